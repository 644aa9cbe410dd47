/*
 * Keeps the links between an invoice line and the notes it exports from, in two lists that write
 * to the same table: incoming notes and batch remittances. The editor reaches the tab through two
 * hooks, one that sets it up for the current line and one that checks the exported quantity.
 * Setting up decides which pages show and opens their lists; every button then saves the line
 * first, runs a dialog on the list and reads the list again. New links are filled in and checked
 * by the events of the queries, so the rules hold whichever dialog posts. A failed check shows its
 * message and aborts, which also stops a new line or the closing of the editor.
 */
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item_Exportacao.h"

#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ExportacaoItemNota.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/U_NotaAvulsaDetalheItemExportacaoRemessa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_item_exportacao.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm::sales_invoices {

namespace {

const char* const kFormatoQuantidade = "###,###0.000";

// Describes one grid column, read-only because links are changed through the dialogs. The title is
// taken as UTF-8 for its accents.
ui::GridColumn coluna(const char* campo, const char* titulo, int largura)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(campo);
    c.title = QString::fromUtf8(titulo);
    c.readOnly = true;
    c.width = largura;
    return c;
}

} // namespace

// The order matters: the pages and the dialogs are built on the queries, so criaQueries comes
// first. The hooks come last, when all they use exists. They hold this object's pointer, so they
// may be called only while the tab lives.
AbaExportacaoItem::AbaExportacaoItem(TF_Nota_Avulsa_Detalhe_Item& editor, TF_Nota_Avulsa_Detalhe& cabecalho)
    : QWidget(editor.PageControl1)
    , editor_(editor)
    , cabecalho_(cabecalho)
{
    setObjectName(QStringLiteral("TabSheetExport"));
    criaQueries();
    criaPaginas();
    QTabWidget* abas = editor_.PageControl1;
    abas->insertTab(abas->indexOf(editor_.tsImpostos) + 1, this, QString::fromUtf8("Exportação"));
    abas->setTabVisible(abas->indexOf(this), false);
    // The dialogs live as long as the editor.
    F_Nota_Avulsa_Detalhe_item_exportacao = new TF_Nota_Avulsa_Detalhe_item_exportacao(
        *Q_ItemExportacao, [this] { return item("CODIGO_PRODUTO"); }, [this] { return chaveItem(); }, &editor_);
    F_NotaAvulsaDetalheItemExportacaoRemessa = new TF_NotaAvulsaDetalheItemExportacaoRemessa(*Q_ItemExportacaoSaida, &editor_);
    editor_.ganchos.configurarAbaExportacao = [this] { configurarAbaExportacao(); };
    editor_.ganchos.validarQuantidadeExportada = [this] { validarQuantidadeExportada(); };
}

AbaExportacaoItem::~AbaExportacaoItem() = default;

// Creates both queries with the same settings and events. They differ in their SQL, in the fields
// they write and in the lote flag, which tells the check before posting which kind of link it has.
void AbaExportacaoItem::criaQueries()
{
    db::Session* s = cabecalho_.Q_Item_Servico->session();
    const auto cria = [&](const char* nome, const QString& sql, const QStringList& campos, bool lote) {
        auto* q = new dataset::Query(s, this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        q->setCachedUpdates(true);
        // Both lists write to this one table, found by its own key; only the columns in campos are
        // named for writing, so the descriptive columns of the grids stay out.
        q->setUpdateTable(QStringLiteral("TRELM_MAT.ITEM_NOTA_EXPORTACAO"), {QStringLiteral("ID_ITEM_NOTA_EXPORTACAO")}, campos);
        // The lists do not share all their quantity columns: one grid shows QUANTIDADE, the other
        // QUANTIDADE_LOTE. findField lets the loop skip a column that the opened list lacks.
        q->afterOpen = [](dataset::Query& d) {
            for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE", "QUANTIDADE_LOTE"})
                if (dataset::Field* f = d.findField(QString::fromLatin1(c)))
                    f->displayFormat = QString::fromLatin1(kFormatoQuantidade);
        };
        q->afterInsert = [this](dataset::Query& d) { novoVinculo(d); };
        // The flag is captured by value because the event runs long after the lambda that received
        // it has returned.
        q->beforePost = [this, lote](dataset::Query& d) { checaVinculo(d, lote); };
        return q;
    };
    Q_ItemExportacao = cria("Q_ItemExportacao", SqlVinculosNotaEntrada(), CamposVinculoNotaEntrada(), false);
    Q_ItemExportacaoSaida = cria("Q_ItemExportacaoSaida", SqlVinculosRemessaLote(), CamposVinculoRemessaLote(), true);
}

// Lays out the drawback field on top and below it the two pages, each with a read-only grid and
// three buttons. The queries must already exist, as the grid models are created on them.
void AbaExportacaoItem::criaPaginas()
{
    auto* v = new QVBoxLayout(this);
    auto* topo = new QWidget(this);
    auto* f = new QFormLayout(topo);
    f->setContentsMargins(0, 0, 0, 0);
    edtDrawnback = payables::desenho::edit(topo, "edtDrawnback");
    // This field belongs to the line itself and not to a link, so it is saved with the line and
    // stays usable when the pages below are hidden.
    ui::FieldBinding::lineEdit(edtDrawnback, cabecalho_.Q_Item_Servico, QStringLiteral("NUMERO_DRAWNBACK"));
    f->addRow(QStringLiteral("Drawnback"), edtDrawnback);
    v->addWidget(topo);
    pgExportacao = new QTabWidget(this);
    pgExportacao->setObjectName(QStringLiteral("pgExportacao"));
    v->addWidget(pgExportacao, 1);

    tsNotaEntrada = new QWidget(pgExportacao);
    tsNotaEntrada->setObjectName(QStringLiteral("tsNotaEntrada"));
    pgExportacao->addTab(tsNotaEntrada, QString::fromUtf8("Nota Entrada Referênciada(Exportação Indireta)"));
    auto* entrada = new ui::GridModel(Q_ItemExportacao, this);
    for (const ui::GridColumn& c : {coluna("ESPECIE", "Espécie", 60), coluna("SERIE", "Série", 50), coluna("NOTA_ENTRADA", "Documento", 90),
                                coluna("FORNECEDOR", "Fornecedor", 240), coluna("DATA_ENTRADA", "Emissão", 90),
                                coluna("QUANTIDADE", "Qtd. Compra", 100), coluna("QUANTIDADE_EXPORTADA", "Qtd. Exportada", 100),
                                coluna("NUMERO_RE", "Nro. RE", 120)})
        entrada->addColumn(c);
    entrada->setReadOnly(true);
    btnincluiNEEXP = BotaoLista(tsNotaEntrada, "btnincluiNEEXP", QStringLiteral("+"), QStringLiteral("Inclui Nota Referenciada"));
    btnAlteraItemExp = BotaoLista(tsNotaEntrada, "btnAlteraItemExp", QStringLiteral("..."),
                                  QString::fromUtf8("Altera Nota Relacionada de exportação"));
    btnexcluiItemExp = BotaoLista(tsNotaEntrada, "btnexcluiItemExp", QStringLiteral("-"),
                                  QString::fromUtf8("Exclui Nota Relacionada de Exportação"));
    cxGridExportacao = GradeComBotoes(tsNotaEntrada, entrada, "cxGridExportacao", {btnincluiNEEXP, btnAlteraItemExp, btnexcluiItemExp});

    tsNotaSaida = new QWidget(pgExportacao);
    tsNotaSaida->setObjectName(QStringLiteral("tsNotaSaida"));
    pgExportacao->addTab(tsNotaSaida, QString::fromUtf8("Nota Saída Referênciada (Remessa Formação Lote)"));
    auto* saida = new ui::GridModel(Q_ItemExportacaoSaida, this);
    for (const ui::GridColumn& c : {coluna("ESPECIE", "Espécie", 60), coluna("SERIE", "Série", 50), coluna("NOTA_SAIDA", "Documento", 90),
                                coluna("CLIENTE", "Cliente", 240), coluna("DATA_EMISSAO", "Emissão", 90),
                                coluna("QUANTIDADE_LOTE", "Qtde Lote", 100), coluna("QUANTIDADE_EXPORTADA", "Qtde Exportada", 100),
                                coluna("NUMERO_RE", "Nro. RE", 120)})
        saida->addColumn(c);
    saida->setReadOnly(true);
    btnAddNFRemessaLote = BotaoLista(tsNotaSaida, "btnAddNFRemessaLote", QStringLiteral("+"),
                                     QStringLiteral("Inclui Nota Referenciada de Remessa"));
    btnAlterarSaidaRef = BotaoLista(tsNotaSaida, "btnAlterarSaidaRef", QStringLiteral("..."),
                                    QStringLiteral("Altera Nota Relacionada de Remessa"));
    btnExcluirRemessaLote = BotaoLista(tsNotaSaida, "btnExcluirRemessaLote", QStringLiteral("-"),
                                       QStringLiteral("Exclui Nota Relacionada de Remessa"));
    grdNotaSaida = GradeComBotoes(tsNotaSaida, saida, "grdNotaSaida", {btnAddNFRemessaLote, btnAlterarSaidaRef, btnExcluirRemessaLote});

    // Connects a button to a method of this class through ui::guarded, so that each of the six
    // actions gets the same handling of exceptions.
    const auto liga = [this](QPushButton* b, void (AbaExportacaoItem::*acao)()) {
        connect(b, &QPushButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(btnincluiNEEXP, &AbaExportacaoItem::btnincluiNEEXPClick);
    liga(btnAlteraItemExp, &AbaExportacaoItem::btnAlteraItemExpClick);
    liga(btnexcluiItemExp, &AbaExportacaoItem::btnexcluiItemExpClick);
    liga(btnAddNFRemessaLote, &AbaExportacaoItem::btnAddNFRemessaLoteClick);
    liga(btnAlterarSaidaRef, &AbaExportacaoItem::btnAlterarSaidaRefClick);
    liga(btnExcluirRemessaLote, &AbaExportacaoItem::btnExcluirRemessaLoteClick);
    // A double click edits a remittance link just as its "..." button does; the grid of incoming
    // notes gets no such shortcut here.
    connect(grdNotaSaida->view(), &QTableView::doubleClicked, this, ui::guarded([this] { btnAlterarSaidaRefClick(); }));
    // Connected after both pages were added, since QTabWidget already emits currentChanged when
    // its first page goes in.
    connect(pgExportacao, &QTabWidget::currentChanged, this, ui::guarded([this] { pgExportacaoChange(); }));
}

// Reads a column of the current line, giving an invalid QVariant when the dataset has no such
// field.
QVariant AbaExportacaoItem::item(const char* campo) const
{
    const dataset::Field* f = cabecalho_.Q_Item_Servico->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

QVariant AbaExportacaoItem::chaveItem() const { return item("SEQUENCIAL_ITEM_NOTA_SERVICO"); }

// Reads a list again for the current line. The key parameter is set between closing and opening,
// so the rows always belong to the line that is current at that moment.
void AbaExportacaoItem::reabre(dataset::Query& q)
{
    q.close();
    q.setParam(QStringLiteral("sequencial_item_nota_servico"), chaveItem(), db::FieldType::Float);
    q.open();
}

// Sets the tab up in steps: the tab itself, then the block of two pages, then each page. It stops
// at the first step that is off, and only a list whose page is shown gets opened.
void AbaExportacaoItem::configurarAbaExportacao()
{
    const dataset::Query* nota = cabecalho_.MainTable;
    // The category is taken only from an open header table; otherwise an empty value goes to
    // LeAbaExportacao.
    const dataset::Field* categoria = nota && nota->isActive() ? nota->findField(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")) : nullptr;
    const AbaExportacao a = LeAbaExportacao(*cabecalho_.Q_Item_Servico->session(), categoria ? categoria->value() : QVariant());
    // Remembered before the early returns, so that validarQuantidadeExportada can later tell
    // whether the editor still stands on the line it was set up for.
    itemMostrado_ = chaveItem();
    QTabWidget* abas = editor_.PageControl1;
    abas->setTabVisible(abas->indexOf(this), a.aba);
    if (!a.aba)
        return;
    // Without the pages the tab is left with the drawback field alone. This hidden flag is also
    // what turns the quantity check off.
    pgExportacao->setHidden(!a.paginas);
    if (!a.paginas)
        return;
    pgExportacao->setTabVisible(pgExportacao->indexOf(tsNotaEntrada), a.indireta);
    pgExportacao->setTabVisible(pgExportacao->indexOf(tsNotaSaida), a.lote);
    if (a.indireta)
        reabre(*Q_ItemExportacao);
    if (a.lote)
        reabre(*Q_ItemExportacaoSaida);
}

// Compares the line's quantity with its links, for the line the tab was set up for. It has no
// return value: a clean return means the caller may go on, and a mismatch ends in an abort.
void AbaExportacaoItem::validarQuantidadeExportada()
{
    QTabWidget* abas = editor_.PageControl1;
    // isHidden tells whether the pages were switched off on purpose. isVisible would also be false
    // while another tab is in front, and the check would then be skipped.
    if (!abas->isTabVisible(abas->indexOf(this)) || pgExportacao->isHidden())
        return;
    // A new line given up before it was ever written is no longer the record: nothing to check.
    if (chaveItem() != itemMostrado_)
        return;
    const auto divergencia = DivergenciaQuantidadeExportada(*cabecalho_.Q_Item_Servico->session(), chaveItem(),
                                                            item("CODIGO_UNIDADE_MEDIDA"), item("QUANTIDADE"), item("PESO"));
    if (!divergencia)
        return;
    ui::error(*divergencia);
    platform::silentAbort();
}

// Refreshes the list of the page just brought forward, but only if it is already open. Changing
// which tabs are visible in configurarAbaExportacao can also change the current page, and a list
// not yet opened is left for that method to open.
void AbaExportacaoItem::pgExportacaoChange()
{
    QWidget* pagina = pgExportacao->currentWidget();
    if (pagina == tsNotaEntrada && Q_ItemExportacao->isActive())
        reabre(*Q_ItemExportacao);
    else if (pagina == tsNotaSaida && Q_ItemExportacaoSaida->isActive())
        reabre(*Q_ItemExportacaoSaida);
}

// Fills a new link as soon as it is inserted: its own key from the sequence, the key of the
// current line, and the material that matches the line's product. The line must be in the database
// by then, which gravaItem sees to.
void AbaExportacaoItem::novoVinculo(dataset::Query& q)
{
    const auto define = [&q](const char* campo, const QVariant& v) { q.fieldByName(QString::fromLatin1(campo)).setValue(v); };
    define("ID_ITEM_NOTA_EXPORTACAO", ProximoSequencial("trelm_mat.sq_item_nota_exportacao"));
    define("SEQUENCIAL_ITEM_NOTA_SERVICO", chaveItem());
    define("CODIGO_MATERIAL", MaterialDoProduto(*q.session(), item("CODIGO_PRODUTO")));
}

// Runs before each post of either list. Only a remittance link passes a batch quantity to the
// rule; for an incoming note std::nullopt marks it as not applicable, which differs from a batch
// quantity left empty.
void AbaExportacaoItem::checaVinculo(dataset::Query& q, bool lote)
{
    const auto valor = [&q](const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).value(); };
    const auto recusa = RecusaVinculoExportacao(valor("NUMERO_RE"), valor("QUANTIDADE_EXPORTADA"),
                                                lote ? std::optional<QVariant>(valor("QUANTIDADE_LOTE")) : std::nullopt);
    if (!recusa)
        return;
    ui::error(recusa->mensagem);
    // Only the dialog of incoming notes gets the focus set on the refused field, either the RE
    // number or the exported quantity. For a remittance the message alone tells what is wrong.
    if (!lote) {
        QLineEdit* campo = recusa->campo == CampoVinculo::NumeroRe ? F_Nota_Avulsa_Detalhe_item_exportacao->edtNumeroRe
                                                                   : F_Nota_Avulsa_Detalhe_item_exportacao->edtQuantidadeExportada;
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
    }
    // The abort is what keeps the refused row from being posted, as this event returns nothing to
    // the query.
    platform::silentAbort();
}

// A line that is neither being inserted nor edited has nothing pending and is left alone.
// Otherwise it is saved and put back in edit, so the user can go on typing after the dialog
// closes.
void AbaExportacaoItem::gravaItem()
{
    const auto estado = cabecalho_.Q_Item_Servico->state();
    if (estado != dataset::State::Insert && estado != dataset::State::Edit)
        return;
    editor_.Grava();
    cabecalho_.Q_Item_Servico->edit();
}

// Saves the line, opens the dialog on a new link and reads the list again, so the grid shows the
// joined columns of what was just written.
void AbaExportacaoItem::btnincluiNEEXPClick()
{
    gravaItem();
    F_Nota_Avulsa_Detalhe_item_exportacao->NovoRegistro(*Q_ItemExportacao);
    reabre(*Q_ItemExportacao);
}

// With no link to change the dialog is skipped, yet the line is still saved and the list still
// read again.
void AbaExportacaoItem::btnAlteraItemExpClick()
{
    gravaItem();
    if (Q_ItemExportacao->isActive() && !Q_ItemExportacao->isEmpty())
        F_Nota_Avulsa_Detalhe_item_exportacao->AlteraRegistro(*Q_ItemExportacao);
    reabre(*Q_ItemExportacao);
}

// Saving comes first here too, and the emptiness test keeps the deletion from running without a
// current link.
void AbaExportacaoItem::btnexcluiItemExpClick()
{
    gravaItem();
    if (Q_ItemExportacao->isActive() && !Q_ItemExportacao->isEmpty())
        F_Nota_Avulsa_Detalhe_item_exportacao->ExcluiRegistro(*Q_ItemExportacao, true, 0);
    reabre(*Q_ItemExportacao);
}

// The same course as for an incoming note, on the remittance list and with its own dialog;
// novoVinculo fills the new row here as well.
void AbaExportacaoItem::btnAddNFRemessaLoteClick()
{
    gravaItem();
    F_NotaAvulsaDetalheItemExportacaoRemessa->NovoRegistro(*Q_ItemExportacaoSaida);
    reabre(*Q_ItemExportacaoSaida);
}

// Reached both from the button and from a double click on the grid, so the emptiness test also
// covers a double click with no link loaded.
void AbaExportacaoItem::btnAlterarSaidaRefClick()
{
    gravaItem();
    if (Q_ItemExportacaoSaida->isActive() && !Q_ItemExportacaoSaida->isEmpty())
        F_NotaAvulsaDetalheItemExportacaoRemessa->AlteraRegistro(*Q_ItemExportacaoSaida);
    reabre(*Q_ItemExportacaoSaida);
}

// Deletes the current remittance link after the line is saved, then reads the list again so the
// row leaves the grid.
void AbaExportacaoItem::btnExcluirRemessaLoteClick()
{
    gravaItem();
    if (Q_ItemExportacaoSaida->isActive() && !Q_ItemExportacaoSaida->isEmpty())
        F_NotaAvulsaDetalheItemExportacaoRemessa->ExcluiRegistro(*Q_ItemExportacaoSaida, true, 0);
    reabre(*Q_ItemExportacaoSaida);
}

} // namespace trelm::sales_invoices

namespace trelm {

// The check comes before the base class starts a new line, because afterwards the current record
// would no longer be the line whose links are to be checked.
void TF_Nota_Avulsa_Detalhe_Item::B_NovoClick()
{
    gancho(ganchos.validarQuantidadeExportada);
    TF_DetailGrid2::B_NovoClick();
}

// A mismatch does not come back as false: the hook aborts, so the base class is not reached and
// its prompt is not shown.
bool TF_Nota_Avulsa_Detalhe_Item::FormCloseQuery()
{
    // Before the base's close prompt, as the "new" button does.
    gancho(ganchos.validarQuantidadeExportada);
    return TF_DetailGrid2::FormCloseQuery();
}

} // namespace trelm
