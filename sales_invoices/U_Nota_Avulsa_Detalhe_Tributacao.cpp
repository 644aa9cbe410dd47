/*
 * Edits one tax record of a manual note: operation nature, tax, type of taxation, base, rate and
 * amount. The widgets are bound to the header form's Q_Tributacao, so window and header work on
 * the same record. Leaving a field checks or completes it, and a value picked in a search goes
 * through the same exit handler as a typed one. The type of taxation decides which fields are
 * open, how they are coloured and which amounts become 0. Values are written only while the
 * dataset is in edit or insert, and the searches enter edit mode first.
 */
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Tributacao.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "payables/ControlesDesenhados.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/RegrasItensNotaAvulsa.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace trelm {

namespace {

// The window colours the fields take by state.
const QString kJanela = QStringLiteral("background-color: white;");
const QString kMenu = QStringLiteral("background-color: #f0f0f0;");
const QString kBotao = QStringLiteral("background-color: #e0dfe3;");
const QString kInativa = QStringLiteral("background-color: #f4f7fc;");

// These are button positions, not the codes stored in CODIGO_TIPO_TRIBUTACAO. Positions 0, 1, 2
// and 3 go with codes 1, 2, 3 and 5, so code that reads the field compares with 5 where code that
// reaches the button uses Substituicao.
enum { Tributado = 0, Isentas = 1, Outras = 2, Substituicao = 3 };

} // namespace

// Creates the widgets, binds them to the header's query and then connects the handlers. The header
// is kept by reference and its Q_Tributacao is used here, so that query must exist already and the
// header must outlive this window.
TF_Nota_Avulsa_Detalhe_Tributacao::TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe& cabecalho, QWidget* parent)
    : TF_DetailGrid2(parent)
    , cabecalho_(cabecalho)
{
    using payables::desenho::edit;
    using payables::desenho::leitura;
    using payables::desenho::linha;
    setObjectName(QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao"));
    setWindowTitle(QString::fromUtf8("Tributação Nota Avulsa"));
    resize(620, 400);
    QWidget* c = Corpo;
    auto* f = new QFormLayout(c);
    DBEdit1 = edit(c, "DBEdit1");
    b_nop = payables::desenho::botao(c, "b_nop");
    edtNomeNatureza = leitura(c, "edtNomeNatureza");
    f->addRow(QString::fromUtf8("Natureza Operação"), linha(c, {DBEdit1, b_nop, edtNomeNatureza}));
    DBEdit3 = edit(c, "DBEdit3");
    b_imposto = payables::desenho::botao(c, "b_imposto");
    edtDescricaoImposto = leitura(c, "edtDescricaoImposto");
    f->addRow(QStringLiteral("Imposto"), linha(c, {DBEdit3, b_imposto, edtDescricaoImposto}));
    AdrockDBRadioGroup2 = new QGroupBox(QStringLiteral("Tipo"), c);
    AdrockDBRadioGroup2->setObjectName(QStringLiteral("AdrockDBRadioGroup2"));
    TipoTributacao = new QButtonGroup(AdrockDBRadioGroup2);
    auto* lt = new QHBoxLayout(AdrockDBRadioGroup2);
    const char* const tipos[] = {"Tributado", "Isentas", "Outras", "Substituição Tributária"};
    // The index serves as button id and as place in the list of codes given to the binding below.
    // Captions, ids and codes must stay in the same order: index 3, "Substituição Tributária",
    // belongs to code 5.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(tipos[i]), AdrockDBRadioGroup2);
        r->setObjectName(QStringLiteral("rbTipo%1").arg(i));
        lt->addWidget(r);
        TipoTributacao->addButton(r, i);
        // Each radio button gets the exit handler, since the focus can leave the group from
        // whichever one has it.
        DefineOnExit(r, [this](QWidget*) { AdrockDBRadioGroup2Exit(); });
    }
    f->addRow(AdrockDBRadioGroup2);
    lblBase = new QLabel(QString::fromUtf8("Base Cálculo"), c);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    DBEdit4 = edit(c, "DBEdit4");
    f->addRow(lblBase, DBEdit4);
    DBEdit5 = edit(c, "DBEdit5");
    f->addRow(QString::fromUtf8("Alíquota"), DBEdit5);
    DBEdit6 = edit(c, "DBEdit6");
    f->addRow(QStringLiteral("Valor"), DBEdit6);
    DBEdit7 = edit(c, "DBEdit7");
    f->addRow(QString::fromUtf8("Alíquota Correspondente"), DBEdit7);
    DBMemo1 = new QPlainTextEdit(c);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    f->addRow(QString::fromUtf8("Observações"), DBMemo1);

    dataset::Query* q = cabecalho_.Q_Tributacao;
    using ui::FieldBinding;
    FieldBinding::numericEdit(DBEdit1, q, QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    FieldBinding::lineEdit(edtNomeNatureza, q, QStringLiteral("NOME_NATUREZA_OPERACAO"));
    FieldBinding::numericEdit(DBEdit3, q, QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    FieldBinding::lineEdit(edtDescricaoImposto, q, QStringLiteral("DESCRICAO_TIPO_IMPOSTO"));
    FieldBinding::radioGroup(TipoTributacao, AdrockDBRadioGroup2, q, QStringLiteral("CODIGO_TIPO_TRIBUTACAO"),
                             QVariantList{1, 2, 3, 5});
    FieldBinding::numericEdit(DBEdit4, q, QStringLiteral("BASE_CALCULO"));
    FieldBinding::numericEdit(DBEdit5, q, QStringLiteral("ALIQUOTA"));
    FieldBinding::numericEdit(DBEdit6, q, QStringLiteral("IMPOSTO_DEBITADO"));
    FieldBinding::numericEdit(DBEdit7, q, QStringLiteral("ALIQUOTA_ICMS_CORRESP"));
    FieldBinding::memo(DBMemo1, q, QStringLiteral("OBSERVACOES"));

    connect(b_nop, &QPushButton::clicked, this, ui::guarded([this] { b_nopClick(); }));
    connect(b_imposto, &QPushButton::clicked, this, ui::guarded([this] { b_impostoClick(); }));
    connect(TipoTributacao, &QButtonGroup::idClicked, this, ui::guarded([this](int) { AdrockDBRadioGroup2Click(); }));
    sales_invoices::DefineSaidaCampo(*this, DBEdit1, [this] { DBEdit1Exit(); });
    sales_invoices::DefineSaidaCampo(*this, DBEdit3, [this] { DBEdit3Exit(); });
    sales_invoices::DefineSaidaCampo(*this, DBEdit5, [this] { DBEdit5Exit(); });
    sales_invoices::TeclaF3(DBEdit1, b_nop, [this] { return b_nop->isEnabled(); });
    sales_invoices::TeclaF3(DBEdit3, b_imposto, [this] { return b_imposto->isEnabled(); });
    FirstTabField = DBEdit1;
}

QVariant TF_Nota_Avulsa_Detalhe_Tributacao::valor(const char* campo) const
{
    const auto* f = cabecalho_.Q_Tributacao->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// A missing column is skipped silently. The method does not enter edit mode itself, so callers
// check editando or call edit first.
void TF_Nota_Avulsa_Detalhe_Tributacao::define(const char* campo, const QVariant& v)
{
    if (auto* f = cabecalho_.Q_Tributacao->findField(QString::fromLatin1(campo)))
        f->setValue(v);
}

// A new record counts as being edited, just like an existing one that is being changed.
bool TF_Nota_Avulsa_Detalhe_Tributacao::editando() const
{
    const auto s = cabecalho_.Q_Tributacao->state();
    return s == dataset::State::Edit || s == dataset::State::Insert;
}

void TF_Nota_Avulsa_Detalhe_Tributacao::focaNatureza()
{
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
}

// Applies the state of the record to the fields once the base form is shown. Both calls style
// DBEdit5, so the order counts: for type 5 the first gives it the button colour and
// HabilitaDesabilita then leaves it disabled in its inactive colour.
void TF_Nota_Avulsa_Detalhe_Tributacao::FormShow()
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    AdrockDBRadioGroup2Exit();
    HabilitaDesabilita();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_nopClick()
{
    focaNatureza();
    const QString destino = cabecalho_.ufNota();
    const QString empresa = cabecalho_.ufEmpresa();
    // The same state is tested first and gives "DE"; otherwise destination "EX" gives "EI" and any
    // other state "FE". From SP, a note to SP searches "DE", one to RJ "FE" and one to EX "EI".
    const QString tipo = empresa == destino ? QStringLiteral("DE") : destino == QLatin1String("EX") ? QStringLiteral("EI") : QStringLiteral("FE");
    const QVariant escolhido = F_PesquisaGlobal2().Open(sales_invoices::SqlPesquisaNaturezaTributacao(tipo), 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!editando())
        cabecalho_.Q_Tributacao->edit();
    define("CODIGO_NATUREZA_OPERACAO", escolhido);
    // Called directly so that the picked nature is checked against the states and its name filled
    // in, as after typing.
    DBEdit1Exit();
}

// Checks that the nature exists and suits the states of company and destination, and writes its
// name only after both checks have passed. An empty field is let through, so the user can leave
// it.
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit()
{
    if (!editando() || DBEdit1->text().trimmed().isEmpty())
        return;
    // Shows the reason, returns to the field and aborts. The code after a refusal relies on the
    // abort not coming back: it reads row 0, which does not exist when the nature was not found.
    const auto recusa = [this](const QString& texto) {
        ui::error(texto);
        focaNatureza();
        platform::silentAbort();
    };
    const QString destino = cabecalho_.ufNota();
    db::Params p;
    p.set(QStringLiteral("CODIGO"), valor("CODIGO_NATUREZA_OPERACAO"), db::FieldType::Float);
    const db::Result n = cabecalho_.Q_Tributacao->session()->execute(sales_invoices::SqlNaturezaSaida(true), p);
    if (n.rowCount() == 0)
        recusa(QStringLiteral("Natureza de Operação inexistente !"));
    const QString recusada = sales_invoices::RecusaNaturezaPorEstado(cabecalho_.ufEmpresa(), destino, n.value(0, 0).toString());
    if (!recusada.isEmpty())
        recusa(recusada);
    define("NOME_NATUREZA_OPERACAO", n.value(0, 1));
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_impostoClick()
{
    if (DBEdit3->isEnabled() && DBEdit3->isVisible())
        DBEdit3->setFocus();
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    // The search window's own query is reused, so it is closed before its SQL is replaced.
    // ResultField and WordSearch are also set on each use, as another search may have left other
    // values in them.
    pesquisa.Query.close();
    pesquisa.Query.setSql(sales_invoices::SqlPesquisaTipoImposto());
    pesquisa.Query.setParam(QStringLiteral("codigo_empresa"), cabecalho_.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                            db::FieldType::Float);
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = false;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    if (!editando())
        cabecalho_.Q_Tributacao->edit();
    define("CODIGO_TIPO_IMPOSTO", escolhido);
    DBEdit3Exit();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit()
{
    if (editando()) {
        db::Params p;
        p.set(QStringLiteral("CODIGO"), valor("CODIGO_TIPO_IMPOSTO"), db::FieldType::Float);
        const db::Result r = cabecalho_.Q_Tributacao->session()->execute(sales_invoices::SqlDescricaoTipoImposto(), p);
        // An unknown or empty tax code clears the description instead of refusing the code, so the
        // name of the previous tax does not stay beside it.
        define("DESCRICAO_TIPO_IMPOSTO", r.rowCount() ? r.value(0, 0) : QVariant());
    }
    // Leaving the field emptied is leaving it without the ICMS.
    substituicaoPorTipo(true);
}

// Allows the substitution option only for tax type 1. The argument says how an empty tax counts:
// with true it is treated as another tax and the option is closed.
void TF_Nota_Avulsa_Detalhe_Tributacao::substituicaoPorTipo(bool vazioNaoEIcms)
{
    const QVariant tipo = valor("CODIGO_TIPO_IMPOSTO");
    // The whole "or" is the condition of the choice: an empty type takes the argument, a filled
    // one is compared with 1. Type 2 gives true and type 1 gives false.
    const bool outroTipo = tipo.isNull() || tipo.toString().trimmed().isEmpty() ? vazioNaoEIcms : tipo.toInt() != 1;
    // A record that already holds code 5 is moved to 1 before the button is disabled, so the
    // selected option is not one the user can no longer choose.
    if (outroTipo && valor("CODIGO_TIPO_TRIBUTACAO").toInt() == 5 && editando())
        define("CODIGO_TIPO_TRIBUTACAO", 1);
    TipoTributacao->button(Substituicao)->setEnabled(!outroTipo);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::AdrockDBRadioGroup2Click() { HabilitaDesabilita(); }

void TF_Nota_Avulsa_Detalhe_Tributacao::AdrockDBRadioGroup2Exit()
{
    // Any type other than 1, including one not yet chosen, has no rate of its own: the field
    // becomes read-only and the rate 0. DBEdit5Exit is then called so that the tax amount follows
    // the new rate.
    if (valor("CODIGO_TIPO_TRIBUTACAO").toInt() != 1) {
        DBEdit5->setReadOnly(true);
        DBEdit5->setStyleSheet(kBotao);
        if (editando())
            define("ALIQUOTA", 0);
        DBEdit5Exit();
    } else {
        DBEdit5->setReadOnly(false);
        DBEdit5->setStyleSheet(kJanela);
    }
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit()
{
    // The amount is recalculated only when there is a base. With base 0 an amount typed by hand is
    // kept instead of being overwritten.
    if (editando() && valor("BASE_CALCULO").toDouble() != 0)
        define("IMPOSTO_DEBITADO", sales_invoices::ImpostoDebitado(valor("BASE_CALCULO").toDouble(), valor("ALIQUOTA").toDouble()));
}

// Sets label, colours and access of the amount fields from the stored type. It runs when the
// window is shown and on each click in the radio group.
void TF_Nota_Avulsa_Detalhe_Tributacao::HabilitaDesabilita()
{
    const int tipo = valor("CODIGO_TIPO_TRIBUTACAO").toInt();
    const auto campo = [](QLineEdit* e, bool livre, const QString& cor) {
        e->setEnabled(livre);
        e->setStyleSheet(cor);
    };
    // Types 2 and 3 use the base field for the exempt or other value, hence the changed label.
    // Rate and tax are set to 0 and closed, so no earlier amount remains in fields the user cannot
    // reach.
    if (tipo == 2 || tipo == 3) {
        lblBase->setText(tipo == 2 ? QStringLiteral("Valor Isentas") : QStringLiteral("Valor Outras"));
        if (editando()) {
            define("ALIQUOTA", 0);
            define("IMPOSTO_DEBITADO", 0);
        }
        campo(DBEdit5, false, kMenu);
        campo(DBEdit6, false, kMenu);
    } else if (tipo == 5) {
        lblBase->setText(QString::fromUtf8("Base Cálculo"));
        // Under substitution the rate is closed but the tax amount stays open, so it can be typed
        // directly.
        campo(DBEdit5, false, kInativa);
        campo(DBEdit6, true, kJanela);
    } else {
        lblBase->setText(QString::fromUtf8("Base Cálculo"));
        campo(DBEdit5, true, kJanela);
        campo(DBEdit6, true, kJanela);
    }
    const int imposto = valor("CODIGO_TIPO_IMPOSTO").toInt();
    // The corresponding rate is open for tax 1 with any type, and for tax 2 only with types 2 and
    // 3. Tax 2 with type 3 opens it; tax 2 with type 1 closes it and clears what it held.
    const bool correspondente = imposto == 1 || (imposto == 2 && (tipo == 2 || tipo == 3));
    campo(DBEdit7, correspondente, correspondente ? kJanela : kMenu);
    // The null test keeps a record that has nothing to clear from being written to.
    if (!correspondente && editando() && !valor("ALIQUOTA_ICMS_CORRESP").isNull())
        define("ALIQUOTA_ICMS_CORRESP", QVariant());
    substituicaoPorTipo();
}

} // namespace trelm
