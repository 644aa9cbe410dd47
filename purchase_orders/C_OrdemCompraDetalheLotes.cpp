// The designed controls of the order editor's "Lotes Abate" tab: the page "Acerto" (the batch
// list with its cancel and return buttons and settlement note, the batch price grid on its two
// pages, the buttons and the summary) and the page "Preço Contratual" (indicators, applied hedges
// and the price per arroba for the settlement), with their queries.

#include "framework/trelm/Database1.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/C_OrdemCompraDetalhe.h"
#include "purchase_orders/ConsultasDetalhe.h"
#include "purchase_orders/ReclassificacaoPesagens.h"
#include "purchase_orders/ConsultasLotes.h"
#include "purchase_orders/Desenho.h"

#include <QAction>
#include <QGridLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace purchase_orders;
using desenho::edit;
using desenho::t;

namespace {

// Builds the whole "Lotes Abate" tab in one method: first the queries, then two pages that display
// them. On the settlement page the batch list feeds a note field, and under it stand the price
// grid and a summary made of plain labels; on the contract page two grids stand above a row of
// values. Models and bindings take the query pointers, so the queries have to be created first.
// The summary labels and the contract fields are bound to no dataset, so other code has to fill
// them through the members set here. No button click is connected in this code.
QToolButton* botao(QWidget* pai, const char* nome, const char* texto, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(t(texto));
    b->setToolTip(t(dica));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Makes an empty label for a figure. The minimum width keeps its place in the summary while there
// is no text. setAlignment replaces the whole alignment, so the vertical part has to be named
// again or the figure would no longer be centred beside its caption.
QLabel* valor(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

// Two decimals, used in this file not only for money but also for weights and percentages. A
// change here alters all of those columns, in the price grid as well as on the contract page.
const QString kDinheiro = QStringLiteral("##,###,##0.00");

} // namespace

// Expects TabSheet12 to exist and to have no layout yet, and is meant to run once per window. The
// order of creation matters in several places below, where a position or a height is read from
// what has been added so far.
void TCF_OrdemCompraDetalhe::montaPaginaLotes()
{
    Q_LoteAbate = novaConsulta("Q_LoteAbate", SqlLotesAbate());
    Q_LoteAbate->setCachedUpdates(true);
    // Only the note, the European Union mark and the situation are written back; the rest of the
    // row is for display. The mark reaches the statement as text, because its check column uses
    // "1" and "0": a ticked box gives "1", and TO_NUMBER turns it into 1 for the table.
    Q_LoteAbate->setUpdateSql({.modifySql = {QStringLiteral("UPDATE TRELM_PEC.LOTE_ABATE SET OBSERVACOES_ACERTO = "
                                                            ":OBSERVACOES_ACERTO, HABILITADO_UE = TO_NUMBER(:HABILITADO_UE),"),
                                             QStringLiteral("  SITUACAO = :SITUACAO WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE")}});
    Q_LoteAbatePreco = novaConsulta("Q_LoteAbatePreco", SqlLoteAbatePreco());
    Q_LoteAbatePreco->setCachedUpdates(true);
    // Only a modify statement is supplied, so this query is set up to change existing price rows,
    // not to add or remove them.
    Q_LoteAbatePreco->setUpdateSql({.modifySql = AtualizaLoteAbatePreco()});
    Q_CarcacaPesagem = novaConsulta("Q_CarcacaPesagem", SqlCarcacaPesagem());
    Q_PesagensModificadas = novaConsulta("Q_PesagensModificadas", SqlPesagensModificadas());
    Q_Condenados = novaConsulta("Q_Condenados", {purchase_orders::SqlCondenados()});
    Q_Indice = novaConsulta("Q_Indice", SqlIndice());
    Q_ContratoHedge = novaConsulta("Q_ContratoHedge", SqlContratoHedge());
    Q_ContratoHedge->setCachedUpdates(true);
    // No statement is written out for this query; it gets the table, the key column and the four
    // columns that belong to that table. Of the fields the hedge grid shows, only PESO_UTILIZADO
    // is among them. The code, the note and the values per arroba are therefore display data and
    // not part of the write.
    Q_ContratoHedge->setUpdateTable(QStringLiteral("TRELM_PEC.CONTRATO_HEDGE_NEGOCIADO_OC"),
                                    {QStringLiteral("ID_CONTRATO_HEDGE_NEGOCIADO_OC")},
                                    {QStringLiteral("ID_CONTRATO_HEDGE_NEGOCIADO_OC"),
                                     QStringLiteral("ID_CONTRATO_HEDGE_NEGOCIADO"), QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                                     QStringLiteral("PESO_UTILIZADO")});
    Q_ContratoVenda = novaConsulta("Q_ContratoVenda", SqlContratoVenda());

    auto* lotes = new QVBoxLayout(TabSheet12);
    pgContratos = new QTabWidget(TabSheet12);
    pgContratos->setObjectName(QStringLiteral("pgContratos"));
    tabAcerto = new QWidget(pgContratos);
    tabAcerto->setObjectName(QStringLiteral("tabAcerto"));
    pgContratos->addTab(tabAcerto, t("Acerto"));
    tabPrecoContratual = new QWidget(pgContratos);
    tabPrecoContratual->setObjectName(QStringLiteral("tabPrecoContratual"));
    pgContratos->addTab(tabPrecoContratual, t("Preço Contratual"));
    PanelTipoAbate = new QWidget(TabSheet12);
    PanelTipoAbate->setObjectName(QStringLiteral("PanelTipoAbate"));
    // The panel is created after the tabs but added to the layout first, and the layout order is
    // what puts it above them. It is left empty here.
    lotes->addWidget(PanelTipoAbate);
    lotes->addWidget(pgContratos, 1);

    // --- "Acerto": the batches ------------------------------------------------------------------
    auto* acerto = new QVBoxLayout(tabAcerto);
    auto* caixaLotes = new QGroupBox(t("Lotes"), tabAcerto);
    auto* ll = new QHBoxLayout(caixaLotes);
    ModeloLotes = new ui::GridModel(Q_LoteAbate, this);
    ModeloLotes->addColumn({.fieldName = "NUMERO_LOTE", .title = t("Lote"), .readOnly = true, .width = 50});
    ModeloLotes->addColumn({.fieldName = "PECUARISTA", .title = t("Pecuarista"), .readOnly = true, .width = 160});
    ModeloLotes->addColumn({.fieldName = "PROCEDENCIA", .title = t("Procedência"), .readOnly = true, .width = 140});
    ModeloLotes->addColumn({.fieldName = "ESPECIE", .title = t("Espécie(s)"), .readOnly = true, .width = 120});
    ModeloLotes->addColumn({.fieldName = "QUANTIDADE", .title = t("Qtde Recebida"), .readOnly = true, .width = 70});
    ModeloLotes->addColumn({.fieldName = "QUANTIDADE_GRAXARIA", .title = t("Graxaria"), .readOnly = true, .width = 60});
    ModeloLotes->addColumn({.fieldName = "DATA", .title = t("Data Abate"), .readOnly = true, .width = 80});
    ModeloLotes->addColumn({.fieldName = "SEQUENCIA", .title = t("Sequência"), .readOnly = true, .width = 60});
    ModeloLotes->addColumn({.fieldName = "SITUACAO_LOTE_GRID", .title = t("Situação"), .readOnly = true, .width = 70});
    // The only column of the batch grid that can be changed in place. The checked and unchecked
    // values are strings and must stay numeric text, since the update of Q_LoteAbate passes them
    // through TO_NUMBER.
    ModeloLotes->addColumn({.fieldName = "HABILITADO_UE", .title = t("Habilitado União Européia"),
                            .kind = ui::GridColumn::Check, .width = 80, .checkedValue = QStringLiteral("1"),
                            .uncheckedValue = QStringLiteral("0")});
    ModeloLotes->addColumn({.fieldName = "SITUACAO_LOTE_DESCRICAO", .title = t("Cancelado"), .readOnly = true, .width = 60});
    DBGridLotes = new ui::DataGrid(ModeloLotes, caixaLotes);
    DBGridLotes->setObjectName(QStringLiteral("DBGridLotes"));
    // Several batches can be marked with Ctrl or Shift, and a click marks the whole row. Code
    // acting on the batches has to decide between the selected rows and the current row, which
    // need not be the same.
    DBGridLotes->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridLotes->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    ll->addWidget(DBGridLotes, 1);
    auto* ladoLotes = new QVBoxLayout;
    SpeedButton39 = botao(caixaLotes, "SpeedButton39", "Escala", "Cadastrar Escala de Abate");
    ladoLotes->addWidget(SpeedButton39);
    Detalhe1 = new QAction(t("&Detalhe"), DBGridLotes->view());
    Detalhe1->setObjectName(QStringLiteral("Detalhe1"));
    Detalhe1->setShortcut(QKeySequence(Qt::Key_F3));
    // With the widget context F3 works only while the grid's view has the focus. The shortcut also
    // needs the addAction call below: an action that belongs to no widget does not react to its
    // key.
    Detalhe1->setShortcutContext(Qt::WidgetShortcut);
    DBGridLotes->view()->addAction(Detalhe1);
    btnCancelaLote = botao(caixaLotes, "btnCancelaLote", "Cancelar", "Cancelar o Lote para o faturamento");
    btnRetornaLote = botao(caixaLotes, "btnRetornaLote", "Retornar", "Retornar o Lote para o faturamento");
    ladoLotes->addWidget(btnCancelaLote);
    ladoLotes->addWidget(btnRetornaLote);
    auto* obs = new QGroupBox(t("Observação para o Acerto"), caixaLotes);
    DBMemo_ObservacaoAcerto = new QPlainTextEdit(obs);
    DBMemo_ObservacaoAcerto->setObjectName(QStringLiteral("DBMemo_ObservacaoAcerto"));
    (new QVBoxLayout(obs))->addWidget(DBMemo_ObservacaoAcerto);
    // The memo follows the current row of Q_LoteAbate, so moving to another batch changes the text
    // shown. What is typed becomes a cached change of that row and is written by the query's
    // UPDATE, together with the mark and the situation.
    ui::FieldBinding::memo(DBMemo_ObservacaoAcerto, Q_LoteAbate, QStringLiteral("OBSERVACOES_ACERTO"));
    ladoLotes->addWidget(obs, 1);
    ll->addLayout(ladoLotes);
    // The batches get stretch 2 and the prices, added at the end of this page, get 3. As far as
    // minimum sizes allow, 500 pixels of height are shared as 200 and 300.
    acerto->addWidget(caixaLotes, 2);

    // --- "Acerto": the batch prices -------------------------------------------------------------
    auto* caixaPrecos = new QGroupBox(t("Preços do Lote"), tabAcerto);
    auto* lp = new QVBoxLayout(caixaPrecos);
    auto* barra = new QHBoxLayout;
    btnAlteraPrecos = botao(caixaPrecos, "btnAlteraPrecos", "Altera Preços do Lote", "Altera Preços do Lote ");
    // The release button shows a picture only: forward to release, back to undo.
    ImageAvanca = style()->standardIcon(QStyle::SP_ArrowForward);
    // Both pictures are kept in members, so code that switches the button between release and undo
    // can set either one without asking the style again.
    ImageRetorna = style()->standardIcon(QStyle::SP_ArrowBack);
    btnLiberaFaturamento = botao(caixaPrecos, "btnLiberaFaturamento", "", "Libera Ordem de Compra para o Faturamento.");
    // botao() sets the text-only style, under which an icon is not drawn. This call has to come
    // after it for the arrow to appear.
    btnLiberaFaturamento->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnLiberaFaturamento->setIcon(ImageAvanca);
    btnAlterarClassificacao = botao(caixaPrecos, "btnAlterarClassificacao", "Alterar Classificação",
                                    "Alterar Classificação");
    btnImprimeRomaneio = botao(caixaPrecos, "btnImprimeRomaneio", "Romaneio", "Imprime Romaneio de Abate");
    btnImprimirAcerto = botao(caixaPrecos, "btnImprimirAcerto", "Imprimir Acerto", "Imprimir Acerto");
    SpeedButton2 = botao(caixaPrecos, "SpeedButton2", "Gera Pesagem", "Gera Pesagem das Carcaças");
    // Hidden explicitly, so it stays hidden when the window is shown. It still goes into the bar
    // below and takes no room there until something makes it visible.
    SpeedButton2->setVisible(false);
    Visualizar1 = new QAction(t("Visualizar Tudo"), this);
    Visualizar1->setObjectName(QStringLiteral("Visualizar1"));
    Visualizar1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    // Unlike F3 on the batch grid, this shortcut works wherever the focus is, as long as this
    // window is the active one. The action is added to the window itself and gets no button here.
    Visualizar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Visualizar1);
    ckbImprimirReciboUnico = new QCheckBox(t("Imprimir recibo único"), caixaPrecos);
    ckbImprimirReciboUnico->setObjectName(QStringLiteral("ckbImprimirReciboUnico"));
    btnAcerto = botao(caixaPrecos, "btnAcerto", "Acerto", "Acerto");
    btnAcerto->setEnabled(false); // on only for the orders whose settlements the editor may list
    // The order of this list is the order on the screen. The check box is not a QToolButton and
    // cannot be in the list, so it is placed afterwards.
    for (QToolButton* b : {btnAlteraPrecos, btnLiberaFaturamento, btnAlterarClassificacao, btnImprimeRomaneio,
                           btnImprimirAcerto, btnAcerto, SpeedButton2})
        barra->addWidget(b);
    // The print button is fifth in the list, index 4, so the check box goes in at 5 and pushes
    // btnAcerto to 6 and SpeedButton2 to 7. This must follow the loop: for a widget not yet in the
    // layout indexOf gives -1, and the box would land at the front.
    barra->insertWidget(barra->indexOf(btnImprimirAcerto) + 1, ckbImprimirReciboUnico);
    barra->addStretch(1);
    lp->addLayout(barra);
    pgPrecos = new QTabWidget(caixaPrecos);
    pgPrecos->setObjectName(QStringLiteral("pgPrecos"));
    tabCarcacas = new QWidget(pgPrecos);
    tabCarcacas->setObjectName(QStringLiteral("tabCarcacas"));
    pgPrecos->addTab(tabCarcacas, t("Carcaças Abatidas"));
    tabPesoVivoPrecos = new QWidget(pgPrecos);
    tabPesoVivoPrecos->setObjectName(QStringLiteral("tabPesoVivoPrecos"));
    pgPrecos->addTab(tabPesoVivoPrecos, t("Peso Vivo"));
    // The two pages stay empty and the height is cut to that of the tab bar, so only the tabs are
    // seen and they work as a switch above the one grid below. The height is read after both tabs
    // are added, because it depends on them. Anything placed on the pages would not be visible.
    pgPrecos->setMaximumHeight(pgPrecos->tabBar()->sizeHint().height());
    lp->addWidget(pgPrecos);

    ModeloPrecos = new ui::GridModel(Q_LoteAbatePreco, this);
    // A unit beside its value has no title of its own (a blank one, not its field's name).
    const auto coluna = [this](const char* campo, const char* titulo, int largura, const QString& formato = {},
                               ui::GridColumn::Kind tipo = ui::GridColumn::Text) {
        // Adds one column and returns its index, which the footer of the net weight needs. Each
        // column made this way is read-only, including those with a button or a pick list, so
        // other code must lift the flag before a cell can be typed in. The field name is taken as
        // it stands, while the title goes through t().
        return ModeloPrecos->addColumn({.fieldName = QString::fromUtf8(campo), .title = t(titulo), .kind = tipo,
                                        .readOnly = true, .width = largura, .displayFormat = formato});
    };
    // Head counts keep one decimal in both halves of the grid, so 12.5 shows as such and is not
    // rounded.
    const QString cabecas = QStringLiteral("##,###,##0.0");
    // The field name really contains a space and has to match the column name in the query's
    // result.
    coluna("ESPECIE PESAGEM", "Espécie", 90);
    coluna("CLASSIFICACAO", "Clas.", 90, {}, ui::GridColumn::ButtonEdit);
    coluna("DESCONTO_CLASSIFICACAO", "Desc", 50, kDinheiro);
    coluna("UNIDADE_DESCONTO", " ", 25);
    coluna("TIPIFICACAO", "Tipif.", 45, {}, ui::GridColumn::ButtonEdit);
    coluna("DESCONTO", "Desc(%)", 50, kDinheiro);
    coluna("DESCRICAO", "Qualid", 70, {}, ui::GridColumn::ButtonEdit);
    coluna("IDADE", "Idade", 60);
    coluna("QUANTIDADE", "Qtde", 50, cabecas);
    coluna("PESO", "Peso Bruto", 80, kDinheiro);
    coluna("DESCONTO_PESO", "Desc(Kg)", 60, kDinheiro);
    // "Desc(%)" is also the title of DESCONTO further up, and "Qtde" appears twice as well. Look
    // these columns up by field name, not by title.
    coluna("DESCONTO_EFETUADO", "Desc(%)", 50, kDinheiro);
    coluna("VALOR_BONUS", "Bônus", 60, kDinheiro);
    coluna("UNIDADE_BONUS", " ", 25);
    const int liquido = coluna("PESO_LIQUIDO", "Peso Líq.(Kg)", 90, kDinheiro);
    coluna("RASTREADO", "Ras.", 30);
    // Taken at this point, the count is the index of the next column. Sixteen columns stand before
    // it, 0 to 15, so the invoice part starts at 16. A new weighing column must be added above
    // this line to fall in the right band.
    const int inicioNota = ModeloPrecos->columnCount();
    coluna("QUANTIDADE_ACERTO", "Qtde", 50, cabecas);
    coluna("ESPECIE_PAUTA", "Espécie Pauta", 90, {}, ui::GridColumn::PickList);
    coluna("ID_ESPECIE_GADO_NOTA", "Espécie Nota", 90, {}, ui::GridColumn::PickList);
    coluna("VALOR_BASE", "Valor Base", 70, kDinheiro);
    coluna("VALOR_BONUS_DESCONTO", "Bônus/Desconto", 70, kDinheiro);
    coluna("UNIDADE_BONUS_DESCONTO", " ", 25);
    coluna("LINHA_ABATE", "Classificação", 90);
    coluna("HABILITACAO", "Habilitação", 60);
    coluna("ACRESCIMO_HABILITACAO", "Bônus", 60, kDinheiro);
    coluna("UNIDADE_ACRESCIMO_HABILITACAO", " ", 25);
    coluna("VALOR_NEGOCIADO", "Unit. Negociado", 80, kDinheiro);
    coluna("UNITARIO_CALCULADO", "Unit. Calculado", 80, kDinheiro);
    // Shows at least two decimals and up to six: 10.5 appears as 10.50 and 10.123456 in full. An
    // adjusted price therefore does not look rounded when it has more than two decimals.
    coluna("VALOR_UNITARIO", "Unit. Ajustado", 90, QStringLiteral("##,###,##0.00####"));
    coluna("TOTAL", "Total", 90, QStringLiteral("##,###,##0.0000"));
    coluna("VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural", 70, kDinheiro);
    coluna("PERCENTUAL_ESPECIE", "% Esp.", 50, kDinheiro);
    coluna("PERCENTUAL_TOTAL", "% Total", 50, kDinheiro);
    ModeloPrecos->addBand({.title = t("Pesagem"), .firstColumn = 0, .columnCount = inicioNota});
    // The width is the rest of the columns: 33 in all less the 16 of the weighing part gives 17.
    // Both bands follow by themselves when columns are added above, but only if the bands are set
    // after the last column.
    ModeloPrecos->addBand({.title = t("Nota Fiscal de Entrada"), .firstColumn = inicioNota,
                           .columnCount = ModeloPrecos->columnCount() - inicioNota});
    ModeloPrecos->setFooter(liquido, ui::FooterKind::Sum, QStringLiteral("#,0.00"));
    // The gross weight is found by its field name, the net weight above by the index kept when it
    // was added. Both ways survive a change in the column order, which a fixed number would not.
    ModeloPrecos->setFooter(ModeloPrecos->columnOf(QStringLiteral("PESO")), ui::FooterKind::Sum,
                            QStringLiteral("#,0.00"));
    DBGridPrecos = new ui::DataGrid(ModeloPrecos, caixaPrecos);
    DBGridPrecos->setObjectName(QStringLiteral("DBGridPrecos"));
    lp->addWidget(DBGridPrecos, 1);

    auto* resumo = new QGridLayout;
    const auto par = [&](int linha, int col, const char* rotulo, QLabel*& valorRotulo, const char* nome,
                         QLabel** titulo = nullptr) {
        // Places a caption at the given column and its figure in the next one, and stores the
        // figure's label in the member passed by reference. The caption's own pointer is kept only
        // when titulo is given, for captions that other code needs to reach; the others are owned
        // by the group box alone.
        auto* r = new QLabel(t(rotulo), caixaPrecos);
        if (titulo)
            *titulo = r;
        resumo->addWidget(r, linha, col);
        valorRotulo = valor(caixaPrecos, nome);
        resumo->addWidget(valorRotulo, linha, col + 1);
    };
    par(0, 0, "Valor Bruto", L_ValorBruto, "L_ValorBruto", &L_RotuloValorBruto);
    par(0, 2, "Cabeças", L_Cabecas, "L_Cabecas");
    par(0, 4, "Valor Líquido", L_ValorLiquido, "L_ValorLiquido", &L_RotuloValorLiquido);
    par(1, 0, "Bônus Fidelidade", L_BonusFidelidade, "L_BonusFidelidade", &L_RotuloBonusFidelidade);
    // A pair fills two columns and the percentage takes the third. In this row the groups
    // therefore start at 0, 3 and 6, with the percentages at 2, 5 and 8. The row above has no
    // percentages and steps by two, so its columns do not line up with the same kind of content.
    L_PercFidelidade = valor(caixaPrecos, "L_PercFidelidade");
    resumo->addWidget(L_PercFidelidade, 1, 2);
    par(1, 3, "Bônus U.E.", L_BonusUE, "L_BonusUE", &L_RotuloBonusUE);
    L_PercUE = valor(caixaPrecos, "L_PercUE");
    resumo->addWidget(L_PercUE, 1, 5);
    par(1, 6, "Bônus Qualidade", L_BonusQualidade, "L_BonusQualidade", &L_RotuloBonusQualidade);
    L_PercQualidade = valor(caixaPrecos, "L_PercQualidade");
    resumo->addWidget(L_PercQualidade, 1, 8);
    par(2, 0, "Desconto", L_Desconto, "L_Desconto");
    L_AliquotaLote = valor(caixaPrecos, "L_AliquotaLote");
    // The only summary figure with a text from the start; the other labels made by valor() are
    // empty until they are set.
    L_AliquotaLote->setText(QStringLiteral("2.3"));
    resumo->addWidget(L_AliquotaLote, 2, 2);
    par(2, 3, "Valor Comissão", L_ValorComissaoLote, "L_ValorComissaoLote");
    lp->addLayout(resumo);
    acerto->addWidget(caixaPrecos, 3);

    // --- "Preço Contratual" ---------------------------------------------------------------------
    auto* contrato = new QVBoxLayout(tabPrecoContratual);
    auto* cabecalho = new QHBoxLayout;
    // Appends a caption and a field to a row and stores the field in the member passed by
    // reference. It takes any box layout, so the page header, the two averages and the price row
    // at the bottom share it. The parent must be the widget that holds the layout.
    const auto campo = [&](QBoxLayout* l, QWidget* pai, const char* rotulo, QLineEdit*& e, const char* nome) {
        l->addWidget(new QLabel(t(rotulo), pai));
        e = edit(pai, nome, 110, true);
        l->addWidget(e);
    };
    campo(cabecalho, tabPrecoContratual, "Contrato", edtContrato, "edtContrato");
    campo(cabecalho, tabPrecoContratual, "Vigência", edtVigencia, "edtVigencia");
    // Asks for more than the 110 campo() passes for its fields, as the supplier field does below.
    edtVigencia->setMinimumWidth(170);
    campo(cabecalho, tabPrecoContratual, "Fornecedor", edtFornecedor, "edtFornecedor");
    edtFornecedor->setMinimumWidth(220);
    cabecalho->addStretch(1);
    contrato->addLayout(cabecalho);

    auto* meio = new QHBoxLayout;
    auto* caixaIndicadores = new QGroupBox(t("Média de Indicadores"), tabPrecoContratual);
    auto* li = new QVBoxLayout(caixaIndicadores);
    L_Indicadores = new QLabel(caixaIndicadores);
    L_Indicadores->setObjectName(QStringLiteral("L_Indicadores"));
    li->addWidget(L_Indicadores);
    auto* valoresIndicadores = new QHBoxLayout;
    campo(valoresIndicadores, caixaIndicadores, "Média Indicadores (R$)", edtMediaIndicadores, "edtMediaIndicadores");
    campo(valoresIndicadores, caixaIndicadores, "Peso Aplicado (@)", edtPesoIndicadores, "edtPesoIndicadores");
    li->addLayout(valoresIndicadores);
    ModeloIndice = new ui::GridModel(Q_Indice, this);
    ModeloIndice->addColumn({.fieldName = "Data", .readOnly = true, .width = 80});
    // Accented names are converted from UTF-8 directly here, not through t(), so the field name is
    // the literal as written and must match the query's column.
    ModeloIndice->addColumn({.fieldName = QString::fromUtf8("Índice"), .readOnly = true, .width = 120});
    ModeloIndice->addColumn({.fieldName = "UF", .readOnly = true, .width = 30});
    ModeloIndice->addColumn({.fieldName = QString::fromUtf8("Região"), .readOnly = true, .width = 100});
    ModeloIndice->addColumn({.fieldName = "Macho", .readOnly = true, .width = 70, .displayFormat = kDinheiro});
    // These bands are counted by hand, unlike those of the price grid: date, index, UF and region
    // are columns 0 to 3, and the quotation stands alone at 4. Adding or moving a column means
    // changing both lines.
    ModeloIndice->addBand({.title = t("Indicadores"), .firstColumn = 0, .columnCount = 4});
    ModeloIndice->addBand({.title = t("Cotação"), .firstColumn = 4, .columnCount = 1});
    ModeloIndice->setReadOnly(true);
    DBGridIndice = new ui::DataGrid(ModeloIndice, caixaIndicadores);
    DBGridIndice->setObjectName(QStringLiteral("DBGridIndice"));
    li->addWidget(DBGridIndice, 1);
    meio->addWidget(caixaIndicadores, 1);

    auto* caixaHedge = new QGroupBox(t("Contratos HEDGE"), tabPrecoContratual);
    auto* lh = new QVBoxLayout(caixaHedge);
    auto* valoresHedge = new QHBoxLayout;
    campo(valoresHedge, caixaHedge, "Média Hedge (R$)", edtMediaHedge, "edtMediaHedge");
    campo(valoresHedge, caixaHedge, "Peso Aplicado (@)", edtPesoHedge, "edtPesoHedge");
    btnAddContrato = botao(caixaHedge, "btnAddContrato", "+", "Incluir Contrato Hedge");
    btnExcluirContrato = botao(caixaHedge, "btnExcluirContrato", "-", "Excluir Contrato Hedge");
    valoresHedge->addWidget(btnAddContrato);
    // The hedge grid is locked, so rows are not typed into it; these two buttons are the controls
    // offered for adding and removing a contract.
    valoresHedge->addWidget(btnExcluirContrato);
    lh->addLayout(valoresHedge);
    ModeloHedge = new ui::GridModel(Q_ContratoHedge, this);
    ModeloHedge->addColumn({.fieldName = "ID_CONTRATO_HEDGE", .title = t("ID"), .readOnly = true, .width = 50});
    ModeloHedge->addColumn({.fieldName = "CODIGO_HEDGE", .title = t("Código"), .readOnly = true, .width = 70});
    ModeloHedge->addColumn({.fieldName = "OBSERVACAO", .title = t("Observação"), .readOnly = true, .width = 120});
    ModeloHedge->addColumn({.fieldName = "VALOR_ARROBA", .title = t("Negociação"), .readOnly = true, .width = 70,
                            .displayFormat = kDinheiro});
    // "Macho" is a column without a field: it stays empty.
    ModeloHedge->addColumn({.fieldName = "", .title = t("Macho"), .readOnly = true, .width = 60});
    ModeloHedge->addColumn({.fieldName = "VALOR_ARROBA_LIBERADO", .title = t("Valor@"), .readOnly = true, .width = 70,
                            .displayFormat = kDinheiro});
    ModeloHedge->addColumn({.fieldName = "PESO_UTILIZADO", .title = t("Peso@"), .readOnly = true, .width = 70,
                            .displayFormat = kDinheiro});
    // The seven include the "Macho" column, although it has no field. Removing it would mean
    // lowering the count to 6.
    ModeloHedge->addBand({.title = t("Aplicado"), .firstColumn = 0, .columnCount = 7});
    ModeloHedge->setReadOnly(true);
    DBGridHedge = new ui::DataGrid(ModeloHedge, caixaHedge);
    DBGridHedge->setObjectName(QStringLiteral("DBGridHedge"));
    lh->addWidget(DBGridHedge, 1);
    meio->addWidget(caixaHedge, 1);
    // Only this row has a stretch, so the indicators and the hedges take the spare height while
    // the header and the price box keep their natural size. Inside the row the two boxes share the
    // width equally.
    contrato->addLayout(meio, 1);

    auto* caixaValor = new QGroupBox(t("Valor Arroba para Faturamento"), tabPrecoContratual);
    auto* lv = new QHBoxLayout(caixaValor);
    lv->addWidget(new QLabel(t("Macho:"), caixaValor));
    // The base, the two adjustments and the final value are separate fields with no formula
    // between them here. Code that changes one of them has to refresh the others itself.
    campo(lv, caixaValor, "Base", edtBase, "edtBase");
    campo(lv, caixaValor, "Ajuste Prazo", edtAjustePrazo, "edtAjustePrazo");
    campo(lv, caixaValor, "Ajuste Funrural", edtAjusteFunrural, "edtAjusteFunrural");
    campo(lv, caixaValor, "Valor Acerto (à Vista)", edtValorAcerto, "edtValorAcerto");
    btnLiberarAcerto = botao(caixaValor, "btnLiberarAcerto", "Liberar Acerto", "Liberar Acerto");
    lv->addWidget(btnLiberarAcerto);
    contrato->addWidget(caixaValor);
}

} // namespace trelm
