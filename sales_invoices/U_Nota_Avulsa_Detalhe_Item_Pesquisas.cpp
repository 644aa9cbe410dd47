// The line editor's pick lists (product or service, CFOP, situation codes, rubro) and its keys:
// F3 in a code field opens its list, and Enter in the description is swallowed (Ctrl+Enter
// starts a new line).
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "platform/ui/ExceptionGuard.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {

// Enter alone does nothing in the description; Ctrl+Enter breaks the line.
class EnterNoMemo : public QObject {
public:
    // The memo is both the parent and the watched object, so the filter is destroyed with it and
    // the bare "new" in ligaPesquisas needs no matching delete.
    explicit EnterNoMemo(QPlainTextEdit* memo) : QObject(memo), memo_(memo) { memo->installEventFilter(this); }
    // Returning false lets the memo handle the event as usual; returning true uses it up.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(e);
        // Qt reports the main key as Key_Return and the one on the numeric pad as Key_Enter, so
        // both are tested.
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        // The modifier is tested as a bit, so Ctrl+Shift+Enter also breaks the line. The break
        // goes in at the cursor and replaces any selected text.
        if (tecla->modifiers() & Qt::ControlModifier)
            memo_->insertPlainText(QStringLiteral("\n"));
        // Reached with or without Ctrl, so the memo never adds a second break of its own.
        return true;
    }

private:
    // Not owned: the memo is this object's parent and outlives it.
    QPlainTextEdit* memo_;
};

// Shared by the ICMS situation and rubro lists. The code is the first column, which is what the 1
// passed to EscolheNaLista refers to.
const QString kSqlSituacaoIcms = QString::fromUtf8(
    "SELECT /*PRG# 4489*/ Codigo_Situacao_Tributaria \"Situação Tributária\", Descricao \"Descrição\"\n"
    "  FROM TRELM_FIS.Situacao_Tributaria");
// Serves both the PIS and the COFINS button; only the column written afterwards differs.
const QString kSqlSituacaoPisCofins = QString::fromUtf8(
    "SELECT /*PRG# 4489*/ CODIGO_SITUACAO_PIS_COFINS \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
    "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
    " WHERE OPERACAO = 'S'");

} // namespace

// Connects each pick button to its list and gives the code fields their F3 key. The widgets must
// exist already, as their pointers are copied here.
void TF_Nota_Avulsa_Detalhe_Item::ligaPesquisas()
{
    new EnterNoMemo(memoDescricao);
    const auto liga = [this](QPushButton* botao, void (TF_Nota_Avulsa_Detalhe_Item::*acao)()) {
        connect(botao, &QPushButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(b_produto, &TF_Nota_Avulsa_Detalhe_Item::b_produtoClick);
    liga(b_NaturezaOperacao, &TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick);
    // Both CFOP buttons run the same handler, which asks campoCfop for the field to focus.
    liga(b_NaturezaOperacaoComplemento, &TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick);
    liga(b_situacao, &TF_Nota_Avulsa_Detalhe_Item::b_situacaoClick);
    liga(SpeedButton8, &TF_Nota_Avulsa_Detalhe_Item::b_situacaoClick);
    liga(SpeedButton4, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton4Click);
    liga(SpeedButton9, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton4Click);
    liga(b_situacao_pis, &TF_Nota_Avulsa_Detalhe_Item::b_situacao_pisClick);
    liga(b_situacao_cofins, &TF_Nota_Avulsa_Detalhe_Item::b_situacao_cofinsClick);
    liga(SpeedButton7, &TF_Nota_Avulsa_Detalhe_Item::SpeedButton7Click);
    const auto sempre = [] { return true; };
    // Two fields may share a button: edtCodigo and edtMaterial both open b_produto's list, which
    // decides by the line's type.
    const std::pair<QLineEdit*, QPushButton*> f3[] = {
        {edtCodigo, b_produto},     {edtMaterial, b_produto},     {DBEdit15, b_NaturezaOperacao}, {DBEdit25, b_situacao},
        {DBEdit18, SpeedButton4},   {DBEdit29, b_situacao_pis},   {DBEdit40, b_situacao_cofins},  {DBEdit47, SpeedButton8},
        {DBEdit48, SpeedButton9},   {DBEdit43, SpeedButton7}};
    for (const auto& [campo, botao] : f3)
        sales_invoices::TeclaF3(campo, botao, sempre);
    QPushButton* cfop = b_NaturezaOperacaoComplemento;
    // On this page F3 obeys the button's state, read at each key press; the fields in the table
    // above always accept it.
    sales_invoices::TeclaF3(edtCfopComplemento, cfop, [cfop] { return cfop->isEnabled(); });
}

// A line of type "S" picks a service material and any other type picks a product. The same test
// chooses the field to focus, the query and the column written, so the three cannot disagree.
void TF_Nota_Avulsa_Detalhe_Item::b_produtoClick()
{
    const bool servico = valor("TIPO").toString() == QLatin1String("S");
    focaCampo(servico ? edtMaterial : edtCodigo);
    // The last argument is true for these two queries, which contain :WordSearch, and false for
    // the lists without it. The column number also differs: the code is first for services and
    // second for products.
    const QVariant escolhido =
        servico ? sales_invoices::EscolheNaLista(QString::fromUtf8("SELECT /*PRG# 4489*/ t.codigo_material \"Código\", t.nome \"Descrição\"\n"
                                            "  FROM TRELM_MAT.MATERIAL t\n"
                                            " WHERE t.tipo_material = 'S' AND t.nome LIKE :WordSearch"),
                          1, true)
                : sales_invoices::EscolheNaLista(QString::fromUtf8("SELECT /*PRG# 4489*/ descricao \"Descrição\", codigo_produto \"Código\"\n"
                                            "  FROM TRELM_VEN.PRODUTO\n"
                                            " WHERE descricao LIKE :WordSearch"),
                          2, true);
    if (escolhido.isNull() || !editando())
        return;
    define(servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO", escolhido);
    // The same exit serves both types, so picking has the effect of typing the code and leaving
    // the field.
    edtCodigoExit();
}

// Lists the outgoing CFOPs, limited by destination when valida_cfop is 1. With any other setting
// "tipo" stays empty and the full list is shown.
void TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick()
{
    focaCampo(campoCfop());
    QString tipo;
    if (cabecalho_.valida_cfop == 1) {
        const auto [ufEmpresa, ufDestino] = ufsDaNota();
        // The equality test comes first. For example, SP to SP gives "DE", SP to EX gives "EI" and
        // SP to RJ gives "FE".
        tipo = ufEmpresa == ufDestino ? QStringLiteral("DE") : ufDestino == QLatin1String("EX") ? QStringLiteral("EI") : QStringLiteral("FE");
    }
    db::Params p;
    // The parameter is set under the same condition that adds its clause to the SQL below; the two
    // must stay in step.
    if (!tipo.isEmpty())
        p.set(QStringLiteral("TIPO_NATUREZA"), tipo, db::FieldType::String);
    // %1 is the heading of the name column and %2 the optional filter, which disappears when
    // "tipo" is empty.
    const QString sql =
        QString::fromUtf8("SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"%1\"\n"
                          "  FROM TRELM_MAT.NATUREZA_OPERACAO\n"
                          " WHERE OPERACAO = 'S'%2\n"
                          " ORDER BY NOME")
            .arg(tipo == QLatin1String("DE") ? QStringLiteral("Nome") : QString::fromUtf8("Descrição"),
                 tipo.isEmpty() ? QString() : QStringLiteral(" AND TIPO_NATUREZA = :TIPO_NATUREZA"));
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, 1, 2, 1, pgWordSearch, QString(), p);
    if (escolhido.isNull() || !editando())
        return;
    define("CODIGO_NATUREZA_OPERACAO", escolhido);
    DBEdit15Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacaoClick()
{
    // The same column is edited on two pages, so focus goes to the field on the page now in front.
    focaCampo(PageControl1->currentWidget() == tsComplemento ? DBEdit47 : DBEdit25);
    const QVariant escolhido = sales_invoices::EscolheNaLista(kSqlSituacaoIcms, 1, false);
    if (escolhido.isNull() || !editando())
        return;
    // The entry handler runs before the new code is written, while the row still holds the old
    // one, just as when the user enters the field and types. Moving it below the define would show
    // it the new code instead.
    DBEdit25Enter();
    define("CODIGO_SITUACAO_TRIBUTARIA", escolhido);
    DBEdit25Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::SpeedButton4Click()
{
    // As with the ICMS situation, the IPI code has a field on each of two pages.
    focaCampo(PageControl1->currentWidget() == tsComplemento ? DBEdit48 : DBEdit18);
    const QVariant escolhido = sales_invoices::EscolheNaLista(QString::fromUtf8("SELECT /*PRG #7424*/ S.CODIGO_SITUACAO_IPI \"Situação Tributária\",\n"
                                                         "       S.DESCRICAO \"Descrição\"\n"
                                                         "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_IPI S\n"
                                                         " WHERE S.OPERACAO = 'S'\n"
                                                         " ORDER BY 1"),
                                       1, false);
    if (escolhido.isNull() || !editando())
        return;
    define("SITUACAO_TRIBUTARIA_IPI", escolhido);
    DBEdit18Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacao_pisClick()
{
    focaCampo(DBEdit29);
    const QVariant escolhido = sales_invoices::EscolheNaLista(kSqlSituacaoPisCofins, 1, false);
    if (escolhido.isNull() || !editando())
        return;
    define("SITUACAO_TRIBUTARIA_PIS", escolhido);
    // Each list ends in the exit of its own field, so whatever follows a typed code also follows a
    // picked one.
    DBEdit29Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacao_cofinsClick()
{
    focaCampo(DBEdit40);
    const QVariant escolhido = sales_invoices::EscolheNaLista(kSqlSituacaoPisCofins, 1, false);
    if (escolhido.isNull() || !editando())
        return;
    define("SITUACAO_TRIBUTARIA_COFINS", escolhido);
    DBEdit40Exit();
}

// Writes the same PIS column as b_situacao_pisClick, but focuses DBEdit43 and finishes with that
// field's exit.
void TF_Nota_Avulsa_Detalhe_Item::SpeedButton7Click()
{
    focaCampo(DBEdit43);
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(QString::fromUtf8("SELECT /*PRG# 4489*/ codigo_situacao_pis_cofins \"Código\", descricao \"Descrição\"\n"
                                                   "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                                                   " WHERE operacao = 'S'\n"
                                                   " ORDER BY 1"),
                                 1, 2, 1, pgWordSearch, QString(), db::Params());
    if (escolhido.isNull() || !editando())
        return;
    define("SITUACAO_TRIBUTARIA_PIS", escolhido);
    DBEdit43Exit();
}

// Uses the ICMS situation list and column, yet finishes with edtRubroExit in place of DBEdit25's
// entry and exit pair.
void TF_Nota_Avulsa_Detalhe_Item::btnRubroClick()
{
    focaCampo(edtRubro);
    const QVariant escolhido = sales_invoices::EscolheNaLista(kSqlSituacaoIcms, 1, false);
    if (escolhido.isNull() || !editando())
        return;
    define("CODIGO_SITUACAO_TRIBUTARIA", escolhido);
    edtRubroExit();
}

} // namespace trelm
