// The line editor's stock location (a location of the note's company holding the material), the
// quantity, weight and price kept when their fields are entered, and the "Patrimônio" tab of a
// category that controls assets: the pages "Bens" (assets linked one per unit, written as they are
// added or removed), "Baixa" (the kind of write-off) and "Localização" (cost object, location and
// responsible), shown by the category's asset operation, with their pick lists and exits.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/EstoqueBensItemNota.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

// The values are tab indexes of pcPatrimonio (0, 1, 2), so they must follow the order in which
// criaPatrimonio adds "Bens", "Baixa" and "Localização".
enum PaginaPatrimonio { ppBens, ppBaixa, ppLocalizacao };

} // namespace

// Builds the stock location row and the asset tab and wires their events. It needs the quantity,
// weight and unit price fields, the tsComplemento page and Q_Bens to exist already, since it hangs
// its widgets and handlers on them.
void TF_Nota_Avulsa_Detalhe_Item::criaPatrimonio()
{
    dataset::Query* q = cabecalho_.DS_Item_Servico();
    // The location, under the line's values.
    QWidget* cab = edtQuantidade->parentWidget()->parentWidget();
    edtAlmoxarifado = payables::desenho::edit(cab, "edtAlmoxarifado");
    edtDescricaoAlmoxarifado = payables::desenho::leitura(cab, "edtDescricaoAlmoxarifado");
    btnAlmoxarifadoEstoque = payables::desenho::botao(cab, "btnAlmoxarifadoEstoque");
    static_cast<QFormLayout*>(cab->layout())
        ->addRow(QStringLiteral("Almoxarifado"),
                 payables::desenho::linha(cab, {edtAlmoxarifado, btnAlmoxarifadoEstoque, edtDescricaoAlmoxarifado}));
    // The code is bound as a number and the description as text, both to the item row, so
    // edtAlmoxarifadoExit only has to write the columns.
    ui::FieldBinding::numericEdit(edtAlmoxarifado, q, QStringLiteral("CODIGO_ALMOXARIFADO"));
    ui::FieldBinding::lineEdit(edtDescricaoAlmoxarifado, q, QStringLiteral("DESCRICAO_ALMOXARIFADO"));
    connect(btnAlmoxarifadoEstoque, &QPushButton::clicked, this, ui::guarded([this] { btnAlmoxarifadoEstoqueClick(); }));
    // F3 is accepted here without looking at the button's state, unlike the asset fields below.
    sales_invoices::TeclaF3(edtAlmoxarifado, btnAlmoxarifadoEstoque, [] { return true; });
    sales_invoices::DefineSaidaCampo(*this, edtAlmoxarifado, [this] { edtAlmoxarifadoExit(); });

    // The values the line arithmetic compares with.
    new sales_invoices::AoEntrar(edtQuantidade, [this] { old_quantidade = valor("QUANTIDADE").toDouble(); });
    new sales_invoices::AoEntrar(edtPeso, [this] { old_peso = valor("PESO").toDouble(); });
    new sales_invoices::AoEntrar(edtValorUnitario, [this] { old_unitario = valor("VALOR_UNITARIO").toDouble(); });

    // "Patrimônio".
    using ui::FieldBinding;
    tsPatrimonio = new QWidget(PageControl1);
    tsPatrimonio->setObjectName(QStringLiteral("tsPatrimonio"));
    // The position is looked up from tsComplemento, so the new tab lands just before it whatever
    // other tabs there are. Code that addresses tabs of PageControl1 by a fixed number would be
    // thrown off by this insertion.
    PageControl1->insertTab(PageControl1->indexOf(tsComplemento), tsPatrimonio, QString::fromUtf8("Patrimônio"));
    auto* lp = new QFormLayout(tsPatrimonio);
    pcPatrimonio = new QTabWidget(tsPatrimonio);
    pcPatrimonio->setObjectName(QStringLiteral("pcPatrimonio"));
    // "Bens" takes the grid's own layout.
    for (const char* pagina : {"Bens", "Baixa", "Localização"}) {
        auto* w = new QWidget(pcPatrimonio);
        // The count is read before the page is added: it is 0 for "Bens", which gets no form, and
        // 1 and 2 for "Baixa" and "Localização", which do.
        if (pcPatrimonio->count() > 0)
            new QFormLayout(w);
        pcPatrimonio->addTab(w, QString::fromUtf8(pagina));
    }
    lp->addRow(pcPatrimonio);
    // Hidden until mostraPatrimonio finds a category that controls assets.
    PageControl1->setTabVisible(PageControl1->indexOf(tsPatrimonio), false);
    const auto pagina = [this](PaginaPatrimonio p) { return pcPatrimonio->widget(p); };
    // Valid for ppBaixa and ppLocalizacao only, as "Bens" has no form layout at this point.
    const auto form = [&](PaginaPatrimonio p) { return static_cast<QFormLayout*>(pagina(p)->layout()); };
    // A code with its pick button and, when it has one, its description.
    const auto codigo = [&](PaginaPatrimonio p, const char* rotulo, const char* nome, const char* coluna, const char* descricao,
                            QPushButton*& botao) {
        // The button comes back through the reference parameter and the edit as the return value,
        // so one call fills both members of a pair.
        QLineEdit* e = edit(pagina(p), nome);
        FieldBinding::numericEdit(e, q, QString::fromLatin1(coluna));
        // The object name is built from the edit's name: "edtLocalBem" gives "b_edtLocalBem".
        botao = payables::desenho::botao(pagina(p), (QByteArray("b_") + nome).constData());
        QLineEdit* d = nullptr;
        // Without a description column no read-only field is created, and the row holds just the
        // code and its button.
        if (descricao) {
            d = leitura(pagina(p), (QByteArray(nome) + "_descricao").constData());
            FieldBinding::lineEdit(d, q, QString::fromLatin1(descricao));
        }
        form(p)->addRow(QString::fromUtf8(rotulo), d ? linha(pagina(p), {e, botao, d}) : linha(pagina(p), {e, botao}));
        // The pointer is captured by value because the helper's parameter is gone by the time the
        // key is pressed. The enabled state is read at that moment, so F3 cannot open a list whose
        // button is disabled.
        sales_invoices::TeclaF3(e, botao, [botao] { return botao->isEnabled(); });
        return e;
    };
    const auto texto = [&](PaginaPatrimonio p, const char* rotulo, const char* nome, const char* coluna) {
        QLineEdit* e = edit(pagina(p), nome);
        FieldBinding::lineEdit(e, q, QString::fromLatin1(coluna));
        form(p)->addRow(QString::fromUtf8(rotulo), e);
    };
    edtTipoBaixaBem = codigo(ppBaixa, "Tipo Baixa", "edtTipoBaixaBem", "ID_TIPO_BAIXA_BEM", "DESC_TIPO_BAIXA", b_TipoBaixaBem);
    texto(ppBaixa, "Observação", "edtObservacaoBaixaBem", "OBSERVACAO_BAIXA_BEM");
    edtObjetoCustoBem = codigo(ppLocalizacao, "Objeto Custo", "edtObjetoCustoBem", "CODIGO_OBJETO_CUSTO_BEM", "DESC_OBJETO_CUSTO",
                               b_ObjetoCustoBem);
    edtLocalBem = codigo(ppLocalizacao, "Local", "edtLocalBem", "ID_LOCAL_BEM", "DESC_LOCAL", b_LocalBem);
    // The responsible has no description column, which is why it gets neither an exit handler
    // below nor a lookup after picking.
    edtResponsavelBem = codigo(ppLocalizacao, "Responsável", "edtResponsavelBem", "RESPONSAVEL_BEM", nullptr, b_ResponsavelBem);
    texto(ppLocalizacao, "Observação", "edtObservacaoLocalBem", "OBSERVACAO_LOCAL_BEM");

    // Leaving a code field refreshes its description; the pick buttons reach the same handlers by
    // calling them directly.
    aoSair(edtTipoBaixaBem, [this] { edtTipoBaixaBemExit(); });
    aoSair(edtObjetoCustoBem, [this] { edtObjetoCustoBemExit(); });
    aoSair(edtLocalBem, [this] { edtLocalBemExit(); });
    // Handlers run inside ui::guarded, so an exception thrown in one is dealt with there and does
    // not travel into Qt's event loop.
    const auto liga = [this](QPushButton* botao, void (TF_Nota_Avulsa_Detalhe_Item::*acao)()) {
        connect(botao, &QPushButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(b_TipoBaixaBem, &TF_Nota_Avulsa_Detalhe_Item::b_TipoBaixaBemClick);
    liga(b_ObjetoCustoBem, &TF_Nota_Avulsa_Detalhe_Item::b_ObjetoCustoBemClick);
    liga(b_LocalBem, &TF_Nota_Avulsa_Detalhe_Item::b_LocalBemClick);
    liga(b_ResponsavelBem, &TF_Nota_Avulsa_Detalhe_Item::b_ResponsavelBemClick);

    // "Bens".
    QWidget* bens = pcPatrimonio->widget(ppBens);
    // The model reads Q_Bens directly, so closing and reopening that query is what refreshes the
    // grid.
    auto* modelo = new ui::GridModel(Q_Bens, this);
    modelo->addColumn({.fieldName = QStringLiteral("CODIGO_BEM"), .title = QString::fromUtf8("Código"), .readOnly = true, .width = 120});
    modelo->addColumn({.fieldName = QStringLiteral("DESCRICAO"), .title = QString::fromUtf8("Descrição"), .readOnly = true, .width = 360});
    // Nothing is typed in the grid; links change only through the two buttons.
    modelo->setReadOnly(true);
    B_AdicionaAdiantamento = sales_invoices::BotaoLista(bens, "B_AdicionaAdiantamento", QStringLiteral("+"), QStringLiteral("Inclui Adiantamento"));
    B_ExcluiAdiantamento = sales_invoices::BotaoLista(bens, "B_ExcluiAdiantamento", QStringLiteral("-"), QStringLiteral("Exclui Adiantamento"));
    grdAdiantamento = sales_invoices::GradeComBotoes(bens, modelo, "grdAdiantamento", {B_AdicionaAdiantamento, B_ExcluiAdiantamento});
    connect(B_AdicionaAdiantamento, &QPushButton::clicked, this, ui::guarded([this] { B_AdicionaAdiantamentoClick(); }));
    connect(B_ExcluiAdiantamento, &QPushButton::clicked, this, ui::guarded([this] { B_ExcluiAdiantamentoClick(); }));
}

// Chooses the pages by the asset operation. "B" shows "Bens" and "Baixa"; "T" shows all three and
// starts on "Bens"; any other value, null included, shows "Bens" and "Localização".
void TF_Nota_Avulsa_Detalhe_Item::mostraPatrimonio(const QVariant& operacao)
{
    // The tab's visibility is set before the early return, so moving to a category without asset
    // control also hides a tab left over from the previous one.
    PageControl1->setTabVisible(PageControl1->indexOf(tsPatrimonio), v_controle_patrimonial == 1);
    if (v_controle_patrimonial != 1)
        return;
    const QString op = operacao.toString();
    pcPatrimonio->setTabVisible(ppBaixa, op == QLatin1String("B") || op == QLatin1String("T"));
    pcPatrimonio->setTabVisible(ppLocalizacao, op != QLatin1String("B"));
    if (op == QLatin1String("T"))
        pcPatrimonio->setCurrentIndex(ppBens);
}

// Lists the kinds of write-off, limited to classification 'T' when the operation is a transfer.
void TF_Nota_Avulsa_Detalhe_Item::b_TipoBaixaBemClick()
{
    focaCampo(edtTipoBaixaBem);
    // The operation comes from the member and not from the row, so it has to be current before the
    // list is opened.
    const bool transferencia = operacao_controle_patrimonial == QLatin1String("T");
    const QVariant escolhido = sales_invoices::EscolheNaLista(
        QString::fromUtf8("SELECT /*PRG# 4489*/ T.DESCRICAO \"Descrição\", T.ID_TIPO_BAIXA_BEM \"Código\"\n"
                          "  FROM TRELM_FIS.TIPO_BAIXA_BEM T%1")
            .arg(transferencia ? QStringLiteral("\n WHERE T.CLASSIFICACAO = 'T'") : QString()),
        2, false);
    // A null result means nothing was chosen. Outside edit mode the choice is dropped and the row
    // is not opened for it.
    if (escolhido.isNull() || !editando())
        return;
    define("ID_TIPO_BAIXA_BEM", escolhido);
    // Writing the column does not make the field lose focus, so the exit is called by hand to fill
    // in the description.
    edtTipoBaixaBemExit();
}

// Looks up the description under the same 'T' condition as the list, so a typed code and a picked
// one are held to the same rule.
void TF_Nota_Avulsa_Detalhe_Item::edtTipoBaixaBemExit()
{
    if (!editando())
        return;
    const bool transferencia = operacao_controle_patrimonial == QLatin1String("T");
    define("DESC_TIPO_BAIXA", BuscaCampo("TRELM_FIS.TIPO_BAIXA_BEM", "Descricao", "ID_TIPO_BAIXA_BEM",
                                         transferencia ? "CLASSIFICACAO = 'T'" : "", valor("ID_TIPO_BAIXA_BEM")));
}

void TF_Nota_Avulsa_Detalhe_Item::b_ObjetoCustoBemClick()
{
    focaCampo(edtObjetoCustoBem);
    // The 2 matches the place of the code in the SELECT, where the description comes first.
    // Swapping the columns means changing this number too.
    const QVariant escolhido = sales_invoices::EscolheNaLista(QStringLiteral("SELECT /*PRG# 4489*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO "
                                                                "\"C\u00f3digo\"\n  FROM TRELM_GER.OBJETO_CUSTO O\n WHERE O.ATIVO = 1"),
                                                 2, false);
    if (escolhido.isNull() || !editando())
        return;
    define("CODIGO_OBJETO_CUSTO_BEM", escolhido);
    edtObjetoCustoBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtObjetoCustoBemExit()
{
    // The ATIVO = 1 condition repeats the list's filter, so a typed code is looked up among the
    // active cost objects only.
    if (editando())
        define("DESC_OBJETO_CUSTO", BuscaCampo("TRELM_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "ATIVO = 1",
                                               valor("CODIGO_OBJETO_CUSTO_BEM")));
}

void TF_Nota_Avulsa_Detalhe_Item::b_LocalBemClick()
{
    focaCampo(edtLocalBem);
    // Offers the locations of the chosen cost object plus those tied to none, so the cost object
    // is best filled in first.
    const QVariant escolhido = sales_invoices::EscolheNaLista(QStringLiteral("SELECT /*PRG# 4489*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"C\u00f3digo\"\n"
                                                                "  FROM TRELM_FIS.LOCAL L\n"
                                                                " WHERE (L.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"
                                                                " OR L.CODIGO_OBJETO_CUSTO IS NULL)"),
                                                 2, false, {{QStringLiteral("CODIGO_OBJETO_CUSTO"), valor("CODIGO_OBJETO_CUSTO_BEM")}});
    if (escolhido.isNull() || !editando())
        return;
    define("ID_LOCAL_BEM", escolhido);
    edtLocalBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtLocalBemExit()
{
    // Fetches the description for the code now in the row, whether it was typed or put there by
    // b_LocalBemClick.
    if (editando())
        define("DESC_LOCAL", BuscaCampo("TRELM_FIS.LOCAL", "DESCRICAO", "ID_LOCAL", "", valor("ID_LOCAL_BEM")));
}

void TF_Nota_Avulsa_Detalhe_Item::b_ResponsavelBemClick()
{
    focaCampo(edtResponsavelBem);
    const QVariant escolhido = sales_invoices::EscolheNaLista(QStringLiteral("SELECT /*PRG# 4489*/ F.CODIGO_FUNCIONARIO \"C\u00f3digo\", F.NOME \"Nome\"\n"
                                                                "  FROM TRELM_RH.FUNCIONARIO F"),
                                                 1, false); // the code: the column is the employee's code
    // The code is all there is to store, so no exit handler follows.
    if (!escolhido.isNull() && editando())
        define("RESPONSAVEL_BEM", escolhido);
}

// Picks a location where the note's company holds the line's material. Both values restrict the
// query, so a line without a material is turned away before the list opens.
void TF_Nota_Avulsa_Detalhe_Item::btnAlmoxarifadoEstoqueClick()
{
    if (valor("CODIGO_MATERIAL").isNull() || valor("CODIGO_MATERIAL").toString().trimmed().isEmpty()) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemSemMaterial));
        // Focus moves only to a field that can take it, as the code may be disabled or on a hidden
        // page.
        if (edtCodigo->isEnabled() && edtCodigo->isVisible())
            edtCodigo->setFocus();
        // Nothing returns after this call: the code below relies on silentAbort leaving the
        // handler.
        platform::silentAbort();
    }
    db::Params p;
    // The company comes from the note's header, while the material comes from the line.
    p.set(QStringLiteral("CODIGO_EMPRESA"), nota("CODIGO_EMPRESA").toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_MATERIAL"), valor("CODIGO_MATERIAL").toDouble(), db::FieldType::Float);
    const QVariant escolhido = F_PesquisaGlobal5().Open(sales_invoices::SqlAlmoxarifadosComEstoque(), 1, 2, 1, pgWordSearch, QString(), p);
    if (escolhido.isNull())
        return;
    // This list opens the row for edit itself, where the asset lists give up if it is not being
    // edited.
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    define("CODIGO_ALMOXARIFADO", escolhido);
    if (edtAlmoxarifado->isVisible())
        edtAlmoxarifado->setFocus();
    // Called directly so that the description is filled and the choice checked against the stock,
    // even if the field could not take focus.
    edtAlmoxarifadoExit();
}

// Checks the location against the stock of the company and material and fills in its description.
// An empty code is accepted, a code not found is cleared, and a code without a material stops the
// exit.
void TF_Nota_Avulsa_Detalhe_Item::edtAlmoxarifadoExit()
{
    const QVariant codigo = valor("CODIGO_ALMOXARIFADO");
    // Null and 0 both mean no location. The description is cleared only if it holds something, so
    // passing through an empty field does not write to the row.
    if (codigo.isNull() || codigo.toDouble() == 0) {
        if (!valor("DESCRICAO_ALMOXARIFADO").isNull())
            define("DESCRICAO_ALMOXARIFADO", QVariant());
        return;
    }
    if (valor("CODIGO_MATERIAL").isNull() || valor("CODIGO_MATERIAL").toString().trimmed().isEmpty()) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemSemMaterial));
        if (edtCodigo->isEnabled() && edtCodigo->isVisible())
            edtCodigo->setFocus();
        platform::silentAbort();
    }
    const auto nome = sales_invoices::NomeAlmoxarifadoComEstoque(*cabecalho_.Q_Item_Servico->session(), codigo, nota("CODIGO_EMPRESA"),
                                                                 valor("CODIGO_MATERIAL"));
    // The result is empty when the location does not hold the material for this company, which
    // leads to the message below.
    if (nome) {
        define("DESCRICAO_ALMOXARIFADO", *nome);
        return;
    }
    ui::messageBox(QString::fromUtf8(sales_invoices::kMensagemAlmoxarifadoNaoLocalizado), QString::fromUtf8(" Atenção "),
                   ui::Icon::Warning, ui::Ok);
    // The user has normally moved on to another field by now, so focus is brought back for a new
    // code.
    if (!edtAlmoxarifado->hasFocus() && edtAlmoxarifado->isVisible())
        edtAlmoxarifado->setFocus();
    // Code and description are cleared together, so the row never keeps a location that failed the
    // check.
    define("DESCRICAO_ALMOXARIFADO", QVariant());
    define("CODIGO_ALMOXARIFADO", QVariant());
}

// Links one more asset to the line. The link is written at once through the session and does not
// wait for the line to be saved again.
void TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick()
{
    // Pending changes are saved before linking, because the link refers to the line by its
    // SEQUENCIAL_ITEM_NOTA_SERVICO. The row is then put back in edit mode so the user can carry
    // on.
    if (editando())
        Grava();
    if (!editando())
        cabecalho_.Q_Item_Servico->edit();
    // The count comes from the open Q_Bens, so the limit holds only while that query is up to
    // date; this is one more reason to reopen it after each change.
    if (!sales_invoices::CabeOutroBem(Q_Bens->recordCount(), valor("QUANTIDADE").toDouble())) {
        ui::warning(QString::fromUtf8(sales_invoices::kMensagemBensAlemDaQuantidade));
        if (edtQuantidade->isEnabled() && edtQuantidade->isVisible())
            edtQuantidade->setFocus();
        platform::silentAbort();
    }
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), valor("SEQUENCIAL_ITEM_NOTA_SERVICO").toDouble(), db::FieldType::Float);
    const QVariant bem = F_PesquisaGlobal5().Open(sales_invoices::SqlBensDisponiveis(), 3, 1, 1, pgWordSearch, QString(), p);
    // Cancelling the list links nothing and leaves the line in edit mode.
    if (bem.isNull())
        return;
    sales_invoices::VinculaBem(*cabecalho_.Q_Item_Servico->session(), valor("SEQUENCIAL_ITEM_NOTA_SERVICO"), bem);
    // The link was not made through Q_Bens, so the query has to be run again to show it and count
    // it.
    Q_Bens->close();
    Q_Bens->open();
}

// Removes the link under the grid's cursor after confirmation.
void TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick()
{
    // With a closed or empty query there is no current record to take the key from.
    if (!Q_Bens->isActive() || Q_Bens->isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    // The key is that of the link record and not the asset's code.
    sales_invoices::DesvinculaBem(*cabecalho_.Q_Item_Servico->session(), Q_Bens->fieldByName(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM")).value());
    Q_Bens->close();
    Q_Bens->open();
}

} // namespace trelm
