// The designed controls of the order editor's item pages: "&Itens", "Preços Negociados",
// "&Tabela de Descontos" and "Forma de Pagamento", with their queries.

#include "framework/trelm/Database1.h"
#include "platform/lang/Language.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/C_OrdemCompraDetalhe.h"
#include "purchase_orders/ConsultasItens.h"
#include "purchase_orders/Desenho.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace purchase_orders;

namespace {

// Builds the controls of four pages of the order window, with small helpers for buttons,
// display-only fields and button bars. Data takes the same path on each page: a query feeds a grid
// model, the model feeds a grid, and the layout stacks that grid under its buttons or header
// fields. Single values skip the model and are bound directly to the order or to a query. Edits to
// negotiated prices, discounts and payment forms are held as cached updates, and the first two get
// their own UPDATE text here. Widgets, models and queries are left in members of the window, and
// no button click is connected in this code.
QString t(const char* pt) { return desenho::t(pt); }

// The object name is the same as the member's name at the calls below, so a button can also be
// found by name. The caption and the tooltip go through t(); the object name does not, and stays
// fixed whatever t() returns.
QToolButton* botao(QWidget* pai, const char* nome, const char* texto, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(t(texto));
    b->setToolTip(t(dica));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Makes a field that shows a value but takes no typing. With largura 0, the default, no width is
// set and the layout decides, which is what the price table's description relies on to stretch.
QLineEdit* leitura(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // Read-only alone would still let Tab and the mouse put the cursor here; without focus the Tab
    // order skips the field.
    e->setFocusPolicy(Qt::NoFocus);
    if (largura)
        e->setFixedWidth(largura);
    return e;
}

// Puts the buttons side by side in the order of the list. They arrive as children of the page and
// are moved to the bar, which from then on owns them and deletes them with itself, so hiding the
// bar hides them too.
QWidget* barraBotoes(QWidget* pai, std::initializer_list<QToolButton*> botoes)
{
    auto* barra = new QWidget(pai);
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : botoes) {
        b->setParent(barra);
        l->addWidget(b);
    }
    // The stretch takes the spare width, so the buttons stay together on the left instead of
    // spreading out.
    l->addStretch(1);
    return barra;
}

} // namespace

// Expects the four page widgets, ordem_ and Q_Item_Ordem_Compra_Gado to exist already, since they
// are used as parents, binding source and model source. Call it once per window: each page gets a
// new layout, and Qt refuses a second layout on a widget that already has one. Within a page the
// query comes before its model, and the model before its grid.
void TCF_OrdemCompraDetalhe::montaPaginasItens()
{
    const QString moeda = QStringLiteral("##,###,##0.00");
    const QString quatro = QStringLiteral("##,###,##0.0000");

    // "&Itens".
    ModeloItens = new ui::GridModel(Q_Item_Ordem_Compra_Gado, this);
    // What t() returns is used here as the field name, so it must be exactly the column name the
    // item query gives, accent included. The same holds for the other accented field names in this
    // method.
    ModeloItens->addColumn({.fieldName = t("Código"), .readOnly = true, .width = 50});
    ModeloItens->addColumn({.fieldName = t("Espécie do Gado"), .readOnly = true, .width = 180});
    // Head count, weight and price can be typed in the grid while the grid is not read-only (the
    // freeze of the daily purchase limit decides); the other columns are looked up or stamped by
    // the item's save.
    ModeloItens->addColumn({.fieldName = t("Quantidade"), .width = 80});
    ModeloItens->addColumn({.fieldName = t("Média de Peso"), .width = 90, .displayFormat = quatro});
    ModeloItens->addColumn({.fieldName = t("Valor Pauta"), .readOnly = true, .width = 90, .displayFormat = moeda});
    // The title differs from the field: the screen says "Valor Unitário", but code that looks the
    // column up must ask for "Valor Arroba". Four decimals are shown, as for the average weight,
    // against two for "Valor Pauta".
    ModeloItens->addColumn({.fieldName = t("Valor Arroba"), .title = t("Valor Unitário"), .width = 90,
                            .displayFormat = quatro});
    ModeloItens->addColumn({.fieldName = "DESCRICAO_SITUACAO", .title = t("Situação Preço"), .readOnly = true, .width = 150});
    ModeloItens->addColumn({.fieldName = "ALIQUOTA_COMISSAO", .title = t("Comissão (%)"), .readOnly = true, .width = 90,
                            .displayFormat = moeda});
    // The grid starts locked as a whole. The three columns without a readOnly flag can be typed in
    // only after other code lifts this one.
    ModeloItens->setReadOnly(true);
    DBGrid13 = new ui::DataGrid(ModeloItens, tabItens);
    DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    SpeedButton6 = botao(tabItens, "SpeedButton6", "Incluir", "Inclui Item na Ordem de Compra");
    SpeedButton11 = botao(tabItens, "SpeedButton11", "Alterar", "Altera Item da Ordem de Compra");
    SpeedButton13 = botao(tabItens, "SpeedButton13", "Excluir", "Exclui Item da Ordem de Compra");
    DBEdit_Cabecas = leitura(tabItens, "DBEdit_Cabecas", 90);
    DBEdit_TotalCompra = leitura(tabItens, "DBEdit_TotalCompra", 140);
    auto* itens = new QVBoxLayout(tabItens);
    itens->addWidget(barraBotoes(tabItens, {SpeedButton6, SpeedButton11, SpeedButton13}));
    itens->addWidget(DBGrid13, 1);
    auto* rodape = new QHBoxLayout;
    // A leading stretch pushes the totals to the right edge, the opposite of the button bar, where
    // the stretch comes last.
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(t("Cabeças"), tabItens));
    rodape->addWidget(DBEdit_Cabecas);
    rodape->addWidget(new QLabel(t("Total Compra"), tabItens));
    rodape->addWidget(DBEdit_TotalCompra);
    itens->addLayout(rodape);
    // Both totals are fields of the order's own record, not sums made over the grid. After an item
    // changes they show the new figures only once ordem_ itself holds them.
    ui::FieldBinding::numericEdit(DBEdit_Cabecas, ordem_, QStringLiteral("CABECA"));
    ui::FieldBinding::numericEdit(DBEdit_TotalCompra, ordem_, t("Valor Total"));

    // "Preços Negociados".
    QPrecoOriginacao = novaConsulta("QPrecoOriginacao", SqlPrecoOriginacao());
    QNegociacaoEspecie = novaConsulta("QNegociacaoEspecie", SqlNegociacaoEspecie());
    // Typed prices stay in memory until the updates are applied, and the UPDATE below is what then
    // writes them.
    QNegociacaoEspecie->setCachedUpdates(true);
    {
        dataset::UpdateSql upd;
        // OLD_ asks for the key as it was read, so the row is still found if the field was changed
        // in memory. The leading space before WHERE keeps it apart from the parameter name however
        // the lines are joined.
        upd.modifySql = QStringList{QStringLiteral("UPDATE TRELM_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_NEGOCIADO = :VALOR_NEGOCIADO"),
                                    QStringLiteral(" WHERE ID_PRECO_ORIGINACAO_ITEM_OC = :OLD_ID_PRECO_ORIGINACAO_ITEM_OC")};
        // The insert and delete texts hold only an SQL comment and name no table; this query is
        // meant for changing prices on rows that already exist.
        upd.insertSql = QStringList{QStringLiteral("/* no rows are added here */")};
        upd.deleteSql = QStringList{QStringLiteral("/* no rows are removed here */")};
        QNegociacaoEspecie->setUpdateSql(upd);
    }
    DBEdit_TabelaPreco = leitura(TabSheetPrecosNegociados, "DBEdit_TabelaPreco", 70);
    DBEdit_TabelaPrecoDescricao = leitura(TabSheetPrecosNegociados, "DBEdit_TabelaPrecoDescricao");
    DBEdit_Vigencia = leitura(TabSheetPrecosNegociados, "DBEdit_Vigencia", 170);
    // The label, the field and the word "dias" share one panel, so hiding or disabling the panel
    // acts on all three at once.
    pnlPrecoNegociadoDiasPrazo = new QWidget(TabSheetPrecosNegociados);
    pnlPrecoNegociadoDiasPrazo->setObjectName(QStringLiteral("pnlPrecoNegociadoDiasPrazo"));
    DBEdit5 = new QLineEdit(pnlPrecoNegociadoDiasPrazo);
    DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    DBEdit5->setFixedWidth(60);
    {
        auto* l = new QHBoxLayout(pnlPrecoNegociadoDiasPrazo);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(t("Prazo Pagamento"), pnlPrecoNegociadoDiasPrazo));
        l->addWidget(DBEdit5);
        l->addWidget(new QLabel(t("dias"), pnlPrecoNegociadoDiasPrazo));
    }
    // Unlike the other fields of this header, which show the price table, this one is bound to the
    // order and is left open for typing. A new term is therefore a change to ordem_ and is not
    // saved with the negotiated prices.
    ui::FieldBinding::numericEdit(DBEdit5, ordem_, QStringLiteral("DIAS_PRAZO_NEGOCIADO"));
    cxButtonAlteraPrecoNegociado =
        botao(TabSheetPrecosNegociados, "cxButtonAlteraPrecoNegociado", "Recarregar Preços", "Altera Preço Negociado");
    ModeloPrecosNegociados = new ui::GridModel(QNegociacaoEspecie, this);
    ModeloPrecosNegociados->addColumn({.fieldName = "ID_ESPECIE_GADO", .title = t("Espécie"), .readOnly = true, .width = 60});
    ModeloPrecosNegociados->addColumn({.fieldName = "DESCRICAO", .title = t("Descrição"), .readOnly = true, .width = 200});
    ModeloPrecosNegociados->addColumn({.fieldName = "UNIDADE_COMPRA", .title = t("Unidade"), .readOnly = true, .width = 60});
    ModeloPrecosNegociados->addColumn(
        {.fieldName = "VALOR_TABELA", .title = t("Tabela"), .readOnly = true, .width = 90, .displayFormat = moeda});
    ModeloPrecosNegociados->addColumn({.fieldName = "VALOR_MARGEM_NEGOCIACAO", .title = t("Tolerância"), .readOnly = true,
                                       .width = 90, .displayFormat = moeda});
    // The one column of this grid that can be typed in, matching the one column the UPDATE above
    // sets. If another column is opened for editing, the UPDATE must be extended as well, or its
    // change will not reach the table.
    ModeloPrecosNegociados->addColumn(
        {.fieldName = "VALOR_NEGOCIADO", .title = t("Negociado"), .width = 90, .displayFormat = moeda});
    cxGridDBTableView1 = new ui::DataGrid(ModeloPrecosNegociados, TabSheetPrecosNegociados);
    cxGridDBTableView1->setObjectName(QStringLiteral("cxGridDBTableView1"));
    {
        auto* l = new QVBoxLayout(TabSheetPrecosNegociados);
        auto* cab = new QHBoxLayout;
        cab->addWidget(new QLabel(t("Tabela de Preço"), TabSheetPrecosNegociados));
        cab->addWidget(DBEdit_TabelaPreco);
        // Stretch 1 gives the description the width left over by the fixed fields around it.
        cab->addWidget(DBEdit_TabelaPrecoDescricao, 1);
        cab->addWidget(new QLabel(t("Vigência"), TabSheetPrecosNegociados));
        cab->addWidget(DBEdit_Vigencia);
        cab->addWidget(pnlPrecoNegociadoDiasPrazo);
        cab->addWidget(cxButtonAlteraPrecoNegociado);
        l->addLayout(cab);
        l->addWidget(cxGridDBTableView1, 1);
    }
    ui::FieldBinding::lineEdit(DBEdit_TabelaPreco, QPrecoOriginacao, QStringLiteral("ID_PRECO_ORIGINACAO"));
    ui::FieldBinding::lineEdit(DBEdit_TabelaPrecoDescricao, QPrecoOriginacao, QStringLiteral("DESCRICAO"));
    ui::FieldBinding::lineEdit(DBEdit_Vigencia, QPrecoOriginacao, t("Vigência"));

    // "&Tabela de Descontos".
    Q_TabelaDesconto = novaConsulta("Q_TabelaDesconto", SqlTabelaDesconto());
    Q_TabelaDesconto->setCachedUpdates(true);
    {
        dataset::UpdateSql upd;
        // The date and the user come from the database when the statement runs, not from the row
        // in memory. The grid's "Data Alteração" and "Usuário Alteração" keep their old values
        // until the query is read again.
        upd.modifySql = QStringList{QStringLiteral("UPDATE TRELM_PEC.ORDEM_COMPRA_TABELA_DESCONTO"),
                                    QStringLiteral("   SET PERCENTUAL_DESCONTO = :PERCENTUAL_DESCONTO, DATA_ALTERACAO = SYSDATE,"),
                                    QStringLiteral("       USUARIO_ALTERACAO = USER"),
                                    QStringLiteral(" WHERE ID_OC_TABELA_DESCONTO = :OLD_ID_OC_TABELA_DESCONTO")};
        upd.insertSql = QStringList{QStringLiteral("/* rows come from the company's table */")};
        upd.deleteSql = QStringList{QStringLiteral("/* rows go with the order's items */")};
        Q_TabelaDesconto->setUpdateSql(upd);
    }
    const QString peso = QStringLiteral("##,###,##0.000");
    ModeloTabelaDesconto = new ui::GridModel(Q_TabelaDesconto, this);
    ModeloTabelaDesconto->addColumn({.fieldName = "DESC_ESPECIE_GADO", .title = t("Espécie"), .width = 140});
    ModeloTabelaDesconto->addColumn({.fieldName = "DESC_CLASSIFICACAO_PESAGEM", .title = t("Classificação"), .width = 140});
    ModeloTabelaDesconto->addColumn({.fieldName = "PESO_INICIAL", .title = t("Peso Inicial"), .width = 80, .displayFormat = peso});
    ModeloTabelaDesconto->addColumn({.fieldName = "PESO_FINAL", .title = t("Peso Final"), .width = 80, .displayFormat = peso});
    ModeloTabelaDesconto->addColumn({.fieldName = "ID_TIPIFICACAO_GADO", .title = t("Tipificação"), .width = 70});
    ModeloTabelaDesconto->addColumn({.fieldName = "DESC_TIPIFICACAO_GADO", .title = t("Descrição Tipificação"), .width = 140});
    ModeloTabelaDesconto->addColumn({.fieldName = "DESC_QUALIDADE_CARCACA", .title = t("Qualidade"), .width = 110});
    ModeloTabelaDesconto->addColumn(
        {.fieldName = "PERCENTUAL_DESCONTO", .title = t("% Desconto"), .width = 80, .displayFormat = moeda});
    ModeloTabelaDesconto->addColumn({.fieldName = "DATA_ALTERACAO", .title = t("Data Alteração"), .width = 90});
    ModeloTabelaDesconto->addColumn({.fieldName = "USUARIO_ALTERACAO", .title = t("Usuário Alteração"), .width = 100});
    ModeloTabelaDesconto->addColumn({.fieldName = "DATA_CRIACAO", .title = t("Data Criação"), .width = 90});
    ModeloTabelaDesconto->addColumn({.fieldName = "USUARIO_CRIACAO", .title = t("Usuário Criação"), .width = 100});
    // No column above carries its own readOnly flag, so this is what locks the grid. Lifting it
    // opens all twelve columns, while the UPDATE writes back only PERCENTUAL_DESCONTO.
    ModeloTabelaDesconto->setReadOnly(true);
    tbvTabelaDesconto = new ui::DataGrid(ModeloTabelaDesconto, tabTabelaDesconto);
    tbvTabelaDesconto->setObjectName(QStringLiteral("tbvTabelaDesconto"));
    btnIncluirTabelaDesconto = botao(tabTabelaDesconto, "btnIncluirTabelaDesconto", "Incluir", "Incluir Tabela de Desconto");
    btnAlterarTabelaDesconto = botao(tabTabelaDesconto, "btnAlterarTabelaDesconto", "Alterar", "Alterar Tabela de Desconto");
    {
        auto* l = new QVBoxLayout(tabTabelaDesconto);
        l->addWidget(barraBotoes(tabTabelaDesconto, {btnIncluirTabelaDesconto, btnAlterarTabelaDesconto}));
        l->addWidget(tbvTabelaDesconto, 1);
    }

    // "Forma de Pagamento".
    Q_Forma_Pagamento = novaConsulta("Q_Forma_Pagamento", SqlFormaPagamento());
    Q_Forma_Pagamento->setCachedUpdates(true);
    ModeloFormaPagamento = new ui::GridModel(Q_Forma_Pagamento, this);
    // The code and the title kind have a button in the cell and can be edited, as can
    // "Percentual". The remaining columns are read-only, and the model as a whole is not locked
    // here.
    ModeloFormaPagamento->addColumn({.fieldName = t("Código"), .kind = ui::GridColumn::ButtonEdit, .width = 70});
    ModeloFormaPagamento->addColumn({.fieldName = t("Descrição"), .title = t("Forma de Pagamento"), .readOnly = true, .width = 180});
    ModeloFormaPagamento->addColumn(
        {.fieldName = "ESPECIE_TITULO", .title = t("Espécie"), .kind = ui::GridColumn::ButtonEdit, .width = 70});
    // Kept in the model so that code can read the value, but not meant for the screen; the view
    // hides it below.
    ModeloFormaPagamento->addColumn({.fieldName = "FORMA_PAGAMENTO", .readOnly = true, .width = 0});
    ModeloFormaPagamento->addColumn({.fieldName = "Data", .title = t("Vencimento Previsto"), .readOnly = true, .width = 100});
    ModeloFormaPagamento->addColumn({.fieldName = "Percentual", .width = 80, .displayFormat = moeda});
    ModeloFormaPagamento->addColumn(
        {.fieldName = "VALOR_PARCELA", .title = t("Valor da Parcela"), .readOnly = true, .width = 110, .displayFormat = moeda});
    ModeloFormaPagamento->addColumn({.fieldName = "CAIXA_DISPONIVEL", .title = t("Caixa Disponível"), .readOnly = true,
                                     .width = 110, .displayFormat = moeda});
    ModeloFormaPagamento->addColumn({.fieldName = "STATUS_CX", .title = t("Status Cx"), .readOnly = true, .width = 80});
    view_FormaPagamento = new ui::DataGrid(ModeloFormaPagamento, tabFormaPagamento);
    view_FormaPagamento->setObjectName(QStringLiteral("view_FormaPagamento"));
    // The number is the column's position in the order of the addColumn calls: code 0, description
    // 1, ESPECIE_TITULO 2, FORMA_PAGAMENTO 3. A column inserted before it shifts the count, and
    // this line would then hide the wrong one.
    view_FormaPagamento->view()->setColumnHidden(3, true);
    // Enter is the grid's own here, not the next column as in the window's other grids.
    ui::keepEnter(view_FormaPagamento);
    SpeedButton15 = botao(tabFormaPagamento, "SpeedButton15", "Incluir", "Inclui Forma de Pagamento");
    SpeedButton16 = botao(tabFormaPagamento, "SpeedButton16", "Excluir", "Exclui Forma de Pagamento");
    btnDisponibilidadeCaixa = botao(tabFormaPagamento, "btnDisponibilidadeCaixa", "Disponibilidade", "Disponibilidade de Caixa");
    {
        auto* l = new QVBoxLayout(tabFormaPagamento);
        l->addWidget(barraBotoes(tabFormaPagamento, {SpeedButton15, SpeedButton16, btnDisponibilidadeCaixa}));
        l->addWidget(view_FormaPagamento, 1);
    }
}

} // namespace trelm
