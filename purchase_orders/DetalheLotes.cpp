// The order editor's slaughter batches: the guard before a first batch, the batch list of the
// "Acerto" page with its focus-change sequence, the cancel and return for invoicing, the lock of
// the negotiation fields and the buttons of the page by the current batch.

#include "framework/trelm/Database1.h"
#include "framework/trelm/Controles.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "purchase_orders/ConsultasLotes.h"
#include "purchase_orders/RegrasLotes.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

// Column names and messages here hold accented letters, such as "Situação", stored as UTF-8. Pass
// them through this helper, because a Latin-1 conversion would turn them into names that no field
// has.
QString u(const char* s) { return QString::fromUtf8(s); }

db::Params ordemParams(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    return p;
}

// Reads the first cell of the first row as a number. No row, a null or text that isn't a number
// gives 0, so callers can test for existence with "> 0".
long long contagem(const QString& sql, const db::Params& p, const char* nome)
{
    const db::Result r = Database1().execute(sql, p, QString::fromLatin1(nome));
    return r.rowCount() ? r.value(0, 0).toLongLong() : 0;
}

// Changes the Base role alone, on a copy of the widget's own palette, so its text and border
// colours stay as they were.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

} // namespace

// Gives an invalid QVariant when the batch query is closed or empty. Callers rely on this:
// isNull() is then true, toInt() is 0 and toString() is empty, so they can read a field without
// testing for a current batch first.
QVariant TF_OrdemCompraDetalhe::lote(const char* nome) const
{
    if (!Q_LoteAbate->isActive() || Q_LoteAbate->isEmpty())
        return {};
    return Q_LoteAbate->fieldByName(QString::fromUtf8(nome)).value();
}

// Answers whether a first batch may be created for the order, and tells the user why not. Receipt
// is tested before the existing batch because the advice differs: a received order is sent to the
// other program now, an order that has a batch but isn't received has to wait for receipt. An
// order with counts 0 and 0 passes; 0 and 1 stops at the second warning.
bool TF_OrdemCompraDetalhe::LancarLoteAbatePreco(double v_idOrdemCompraGado)
{
    const db::Params p = ordemParams(qlonglong(v_idOrdemCompraGado));
    const QString programa = u("\"Altera Escala do Abate\"");
    if (contagem(SqlRecebido(), p, "Q_Recebido") > 0) {
        ui::warning(u("Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa ") +
                        programa,
                    u("Atenção"));
        return false;
    }
    if (contagem(SqlExisteLote(), p, "Q_ExisteLote") > 0) {
        ui::warning(u("Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo lote, "
                      "somente será possível após o Recebimento do Gado, através do programa ") +
                        programa,
                    u("Atenção"));
        return false;
    }
    return true;
}

// Writes what is still open in the price and batch queries, prices first. Posting normally runs
// the afterPost handlers set in conectaLotes, which already apply and commit the cache, so the
// test for pending updates comes after the post and picks up changes that were left cached.
void TF_OrdemCompraDetalhe::gravaLotes()
{
    for (dataset::Query* q : {Q_LoteAbatePreco, Q_LoteAbate}) {
        if (!q->isActive())
            continue;
        if (q->state() == dataset::State::Edit || q->state() == dataset::State::Insert)
            q->post();
        if (q->updatesPending()) {
            q->applyUpdates();
            q->commitUpdates();
        }
    }
}

// Brings the page in line with the batch that has just become current. The order of steps matters:
// the carcass weighings are opened before their weights are summed, and the prices are opened
// before the quantity is read and before the cancel and return buttons are decided, since those
// ask whether price rows exist.
void TF_OrdemCompraDetalhe::Q_LoteAbateAfterScroll()
{
    const QVariant idLote = loteAtual();
    // 1.
    Q_CarcacaPesagem->close();
    Q_CarcacaPesagem->setParam(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer);
    Q_CarcacaPesagem->open();
    // 2.
    AbreLoteAbatePreco();
    // 3: the buttons of the page and the commission value by the batch's state.
    EstadoLote estado;
    estado.existe = !idLote.isNull();
    // The batch fields are read for an existing batch; otherwise the flags keep the defaults of
    // EstadoLote and BotoesPorLote decides from existe being false.
    if (estado.existe) {
        estado.acertoEncerrado = lote("EXISTE_ACERTO").toInt() == 1;
        // Slaughter counts as closed when both the closing date and the closing user are filled.
        // For the release below, one of the two dates is enough.
        estado.encerradoAbate = !lote("DATA_ENCERRAMENTO").isNull() && !lote("USUARIO_ENCERRAMENTO").toString().isEmpty();
        estado.pesoMorto = valor("Peso Morto").toInt() != 0;
        estado.liberado = !lote("DATA_LIBERACAO_FAT").isNull() || !lote("DATA_LIBERACAO_FAT_WF").isNull();
        estado.acertoAtivo = lote("ACERTO_ATIVO").toInt() == 1;
    }
    const BotoesAcerto b = BotoesPorLote(estado);
    btnAlteraPrecos->setEnabled(b.alteraPrecos);
    btnLiberaFaturamento->setEnabled(b.liberacao);
    // This step can turn the button off but doesn't turn it back on; moving to another batch
    // leaves it disabled as far as this method goes.
    if (b.desabilitaClassificacao)
        btnAlterarClassificacao->setEnabled(false);
    btnImprimeRomaneio->setEnabled(b.romaneio);
    btnImprimirAcerto->setEnabled(true);
    ckbImprimirReciboUnico->setEnabled(true);
    // With Inalterado, the release button and the negotiation fields keep the state the previous
    // batch gave them. Otherwise both follow one flag, so an offer to release goes together with
    // unlocked fields.
    if (b.modo != ModoLiberacao::Inalterado) {
        const bool liberar = b.modo == ModoLiberacao::Liberar;
        ModoBotaoLiberacao(liberar);
        liberaDadosNegociacao(liberar);
    }
    HabilitaValorComissao(b.comissao);
    // 4.
    AbreTotaisLote();
    Q_PesagensModificadas->close();
    Q_PesagensModificadas->setParam(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer);
    Q_PesagensModificadas->open();
    // Adds both weights of each carcass, a null counting as 0. Two carcasses of 120 + 118 and 130
    // + 0 give 368, which becomes peso_inicial; a batch without weighings gives 0.
    double peso = 0;
    for (int i = 0; i < Q_CarcacaPesagem->recordCount(); ++i)
        peso += Q_CarcacaPesagem->valueAt(i, QStringLiteral("PESO1")).toDouble() +
                Q_CarcacaPesagem->valueAt(i, QStringLiteral("PESO2")).toDouble();
    peso_inicial = peso;
    if (Q_LoteAbatePreco->isActive() && !Q_LoteAbatePreco->isEmpty()) {
        const double total = Q_LoteAbatePreco->fieldByName(QStringLiteral("QUANTIDADE_TOTAL")).asFloat();
        // A total of zero or null leaves quantidade_inicial at its earlier value, unlike
        // peso_inicial, which is replaced on each scroll.
        if (total > 0)
            quantidade_inicial = total;
    }
    // 5.
    const int colunaUE = ModeloLotes->columnOf(QStringLiteral("HABILITADO_UE"));
    // The EU mark can be edited in the grid when the batch's property is itself enabled for the
    // EU. A null counts as 0 here and locks the column.
    ModeloLotes->column(colunaUE).readOnly = estado.existe && lote("PROPRIEDADE_HABILITADO_UE").toInt() == 0;
    // 6.
    VisibilidadeCancelamentoLote();
}

// Collects the facts and leaves the decision to BotoesCancelamentoLote. Without a current batch,
// lote() yields quantity 0 and an empty situation, so no separate case is needed. It must run
// after the prices are opened, because the presence of price rows is one of the facts.
void TF_OrdemCompraDetalhe::VisibilidadeCancelamentoLote()
{
    const BotoesCancelamento b = BotoesCancelamentoLote(
        parametro("ATIVA_ALCADA_COMPRA") == 1, !loteAtual().isNull(), lote("QUANTIDADE").toDouble(),
        Q_LoteAbatePreco->isActive() && !Q_LoteAbatePreco->isEmpty(), lote("SITUACAO_LOTE_ABATE").toString());
    btnCancelaLote->setVisible(b.cancelaVisivel);
    btnRetornaLote->setVisible(b.retornaVisivel);
    btnCancelaLote->setEnabled(b.habilitados);
    btnRetornaLote->setEnabled(b.habilitados);
}

// Remembers the clicked batch when exactly one full row is selected. With none or several
// selected, id_lote_abate keeps the batch it had.
void TF_OrdemCompraDetalhe::DBGridLotesCellClick()
{
    const auto linhas = DBGridLotes->view()->selectionModel()->selectedRows();
    if (linhas.size() == 1)
        id_lote_abate = loteAtual();
}

// With verificaParametro true the reprocessing depends on the ATIVA_ALCADA_COMPRA setting. Cancel
// and return pass false and so run it whatever the setting. In both cases an order in situation PE
// or CA is left alone.
void TF_OrdemCompraDetalhe::ReprocessaAlcadaLote(bool verificaParametro)
{
    if (verificaParametro && parametro("ATIVA_ALCADA_COMPRA") != 1)
        return;
    const QString situacao = valor("Situação").toString();
    if (situacao == QLatin1String("PE") || situacao == QLatin1String("CA"))
        return;
    db::Params p;
    p.set(QStringLiteral("P_CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
        .set(QStringLiteral("P_ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    executaBloco(BlocoReprocessaAlcada(), p);
}

namespace {
// Cancel (situação 'C') or return ('A') of the current batch for invoicing.
void mudaSituacaoLote(TF_OrdemCompraDetalhe& e, const QString& pergunta, const char* situacao)
{
    if (e.Q_LoteAbate->isEmpty())
        return;
    const QString numero = e.Q_LoteAbate->fieldByName(QStringLiteral("NUMERO_LOTE")).asString();
    if (ui::messageBox(pergunta + numero + QStringLiteral("?"), QString(), ui::Icon::Question, ui::Yes | ui::No) !=
        ui::mrYes)
        return;
    // The key is taken before the query is closed below, since it is needed both for the update
    // and to find the same batch again afterwards.
    const QVariant id = e.Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
    e.Q_LoteAbate->disableControls();
    try {
        db::Params p;
        p.set(QStringLiteral("SITUACAO"), QString::fromLatin1(situacao), db::FieldType::String)
            .set(QStringLiteral("ID_LOTE_ABATE"), id, db::FieldType::Integer);
        // The update goes straight to the database and not through the query, so the afterPost
        // handler doesn't run. That is why the reprocessing is called by hand and the query is
        // reopened to show the new situation.
        Database1().execute(AtualizaSituacaoLote(), p, QStringLiteral("/*PRG# 3362*/"));
        e.ReprocessaAlcadaLote(false);
    } catch (...) {
        // A failed update or reprocessing must switch the controls back on before the error
        // travels on, or the grid would stay frozen.
        e.Q_LoteAbate->enableControls();
        throw;
    }
    e.Q_LoteAbate->close();
    e.Q_LoteAbate->open();
    e.Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), id);
    e.Q_LoteAbate->enableControls();
}
} // namespace

void TF_OrdemCompraDetalhe::btnCancelaLoteClick()
{
    mudaSituacaoLote(*this, u("Confirma o cancelamento do Lote "), "C");
}

void TF_OrdemCompraDetalhe::btnRetornaLoteClick()
{
    mudaSituacaoLote(*this, u("Confirma o retono do Lote "), "A");
}

// Locks or unlocks the negotiation fields. Two rules are at work: the first two groups follow
// libera, while the third follows the existence of a slaughter schedule, so a call with true can
// still leave that third group locked.
void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera)
{
    // The element type is spelled out because the widgets are of different classes and the
    // compiler couldn't deduce a common one from the braces.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, SpeedButton12, DBEdit4, b_moeda, DBDate_Embarque,
                                                      DBDate_Abate, RG_TipoAbate, DBEdt_Procedencia, b_destino_abate,
                                                      CB_PesarBalanca, CB_Funrural, CB_CompraTransferencia,
                                                      RG_Negociacao, SpeedButton15, SpeedButton16})
        w->setEnabled(libera);
    for (QLineEdit* e : {DBEdit_PesoOrigem, DBEdit_RendimentoNegociado, DBEdit_PrejuizoLucro, DBEdit_AumentoCusto}) {
        e->setEnabled(libera);
        pinta(e, libera ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    }
    const bool semEscala = !VerificaExisteEscalaAbate(valor("Número Ordem Compra"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton9, DBEdit3, SpeedButton10,
                                                      DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        w->setEnabled(semEscala);
    // The advances' tool panel is usable only with a schedule (the panel itself is switched, so
    // its buttons keep the state the advances page gives them); the advances stay browsable.
    if (QWidget* painel = TabSheet5 ? TabSheet5->findChild<QWidget*>(QStringLiteral("PanelAdiantamento")) : nullptr) {
        painel->setEnabled(!semEscala);
        for (QLineEdit* e : painel->findChildren<QLineEdit*>())
            e->setReadOnly(semEscala);
    }
    // Must come after the loops above, because the colour is taken from the enabled state they
    // have just set. isEnabled() is also false when a parent is disabled, so such a field is
    // painted as locked too.
    for (QLineEdit* e : {DBEdit1, DBEdit4, DBEdt_Procedencia, DBEdit2, DBEdit3, DBEDT_ResponsavelAbate})
        pinta(e, e->isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
}

// Call this once per editor, after the queries, models and widgets exist. The connect calls add
// up, so a second call would run each connected handler twice per event.
void TF_OrdemCompraDetalhe::conectaLotes()
{
    const auto clique = [this](QToolButton* b, void (TF_OrdemCompraDetalhe::*metodo)()) {
        connect(b, &QToolButton::clicked, this, ui::guarded([this, metodo] { (this->*metodo)(); }));
    };
    clique(btnCancelaLote, &TF_OrdemCompraDetalhe::btnCancelaLoteClick);
    clique(btnRetornaLote, &TF_OrdemCompraDetalhe::btnRetornaLoteClick);
    clique(btnAlteraPrecos, &TF_OrdemCompraDetalhe::btnAlteraPrecosClick);
    clique(btnLiberaFaturamento, &TF_OrdemCompraDetalhe::btnLiberaFaturamentoClick);
    clique(btnAlterarClassificacao, &TF_OrdemCompraDetalhe::btnAlterarClassificacaoClick);
    clique(SpeedButton39, &TF_OrdemCompraDetalhe::SpeedButton39Click);
    connect(DBGridLotes->view(), &QAbstractItemView::doubleClicked, this, ui::guarded([this] { SpeedButton39Click(); }));
    connect(Detalhe1, &QAction::triggered, this, ui::guarded([this] { SpeedButton39Click(); }));
    clique(btnLiberarAcerto, &TF_OrdemCompraDetalhe::btnLiberarAcertoClick);
    clique(btnAcerto, &TF_OrdemCompraDetalhe::btnAcertoClick);
    clique(btnAddContrato, &TF_OrdemCompraDetalhe::btnAddContratoClick);
    clique(btnExcluirContrato, &TF_OrdemCompraDetalhe::btnExcluirContratoClick);
    // The weighing report and the settlement reports live in their own units.
    clique(btnImprimeRomaneio, &TF_OrdemCompraDetalhe::SpeedButton3Click);
    clique(SpeedButton2, &TF_OrdemCompraDetalhe::SpeedButton2Click);
    connect(Visualizar1, &QAction::triggered, this, ui::guarded([this] { Visualizar1Click(); }));
    // Scroll signals that arrive while the query is closed, as may happen during a reopen, are
    // ignored; the handler reads fields of the current batch.
    connect(Q_LoteAbate, &dataset::Query::scrolled, this, [this] {
        if (Q_LoteAbate->isActive())
            ui::guard([this] { Q_LoteAbateAfterScroll(); });
    });
    connect(DBGridLotes->view(), &QTableView::clicked, this, [this] { ui::guard([this] { DBGridLotesCellClick(); }); });
    // The EU check box and the settlement note post at once: the cached change is written, the
    // totals read again and the daily balance reprocessed.
    Q_LoteAbate->afterPost = [this](dataset::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
        AbreTotaisLote();
        ReprocessaAlcadaLote(true);
    };
    // Aborting in these hooks keeps the user from adding or removing batches through the query
    // itself.
    Q_LoteAbate->beforeInsert = [](dataset::Query&) { platform::silentAbort(); };
    Q_LoteAbate->beforeDelete = [](dataset::Query&) { platform::silentAbort(); };
    // Posting needs both the EU column and the Edit state. A dataChanged signal that arrives
    // outside editing therefore writes nothing.
    connect(ModeloLotes, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a) {
        if (a.column() == ModeloLotes->columnOf(QStringLiteral("HABILITADO_UE")) &&
            Q_LoteAbate->state() == dataset::State::Edit)
            ui::guard([this] { Q_LoteAbate->post(); });
    });
    // Red marks the situation 'C' that the cancel button writes; a return writes 'A' and the row
    // goes back to black.
    ModeloLotes->foreground = [this](int linha, int) -> std::optional<QColor> {
        return Q_LoteAbate->valueAt(linha, QStringLiteral("SITUACAO_LOTE_ABATE")).toString() == QLatin1String("C")
                   ? QColor(Qt::red)
                   : QColor(Qt::black);
    };
    DefineOnExit(DBMemo_ObservacaoAcerto, [this](QWidget*) {
        if (Q_LoteAbate->isActive() && Q_LoteAbate->state() == dataset::State::Edit)
            Q_LoteAbate->post();
    });

    // Prices.
    connect(pgPrecos, &QTabWidget::currentChanged, this, [this] {
        // Page changes made by code while the editor is hidden or being shown are skipped, so the
        // handler answers the user's own switches.
        if (isVisible() && !mostrando_)
            ui::guard([this] { pgPrecosChange(); });
    });
    connect(pgContratos, &QTabWidget::currentChanged, this, [this] {
        if (isVisible() && !mostrando_)
            ui::guard([this] { pgContratosChange(); });
    });
    Q_LoteAbatePreco->beforeInsert = [](dataset::Query&) { platform::silentAbort(); };
    Q_LoteAbatePreco->beforePost = [this](dataset::Query&) { Q_LoteAbatePrecoBeforePost(); };
    // Prices are written at once like the batches, with the totals read again, but the balance
    // isn't reprocessed here.
    Q_LoteAbatePreco->afterPost = [this](dataset::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
        AbreTotaisLote();
    };
    connect(Q_LoteAbatePreco, &dataset::Query::scrolled, this, [this] {
        if (Q_LoteAbatePreco->isActive())
            ui::guard([this] { Q_LoteAbatePrecoAfterScroll(); });
    });
    connect(DBGridPrecos->view(), &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Keeps the quantity as it stands at the click, before the user types a new one over it.
        if (i.column() == ModeloPrecos->columnOf(QStringLiteral("QUANTIDADE_ACERTO")) && !Q_LoteAbatePreco->isEmpty())
            quantidade_anterior = Q_LoteAbatePreco->fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).asFloat();
    });
    ModeloPrecos->column(ModeloPrecos->columnOf(QStringLiteral("CLASSIFICACAO"))).onButton = [this] {
        ClassificacaoLinhaClick();
    };
    ModeloPrecos->column(ModeloPrecos->columnOf(QStringLiteral("TIPIFICACAO"))).onButton = [this] {
        TipificacaoLinhaClick();
    };
    ModeloPrecos->column(ModeloPrecos->columnOf(QStringLiteral("DESCRICAO"))).onButton = [this] {
        QualidadeLinhaClick();
    };
    // F3 in an editable class, typification or quality cell opens its pick list, as its button does.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), DBGridPrecos->view(), nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut works while the grid itself has the focus. The read-only test makes F3 obey the
    // same lock as the cell, which clicking the button in code might otherwise pass by.
    connect(f3, &QShortcut::activated, this, [this] {
        const QModelIndex i = DBGridPrecos->view()->currentIndex();
        if (i.isValid() && !ModeloPrecos->column(i.column()).readOnly)
            ModeloPrecos->clickButton(i.row(), i.column());
    });
    ModeloPrecos->foreground = [this](int linha, int) -> std::optional<QColor> {
        return Q_LoteAbatePreco->valueAt(linha, QStringLiteral("SITUACAO_APROVACAO")).toString() == QLatin1String("R")
                   ? QColor(Qt::red)
                   : QColor(Qt::black);
    };
    DBGridPrecos->view()->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(10, 36, 106);"
                                                       " selection-color: white; }"));
    Q_ContratoHedge->afterPost = [](dataset::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
}

void TF_OrdemCompraDetalhe::SpeedButton39Click()
{
    // The double click and the menu action call this method directly, so the button's disabled
    // state has to be tested here to hold for them as well.
    if (!SpeedButton39->isEnabled())
        return;
    // Pending changes of the order are saved before the window opens, and the order goes back into
    // edit so that the user can carry on afterwards.
    if (editando()) {
        Grava();
        colocaEmEdicao();
    }
    TF_OrdemCompra* lista = F_OrdemCompra();
    ContextoEscala c;
    c.ordem = valor("Número Ordem Compra");
    c.pecuarista = valor("PECUARISTA");
    c.linhaOrdem = valor("ID_LINHA_PRODUCAO");
    // The list's production line is used when the list is there and its company query has a row;
    // otherwise the order's own line stands in.
    c.linhaLista = lista && !lista->Q_Empresa->isEmpty()
                       ? lista->Q_Empresa->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value()
                       : valor("ID_LINHA_PRODUCAO");
    c.dataLote = Q_LoteAbate->isEmpty() ? QDate() : lote("DATA").toDate();
    c.dataAbate = valor("Data Abate").toDate();
    // These callbacks let the window use the editor's guard and reload. They capture this editor,
    // which outlives the window because the window is modal and destroyed inside this call.
    c.lancarLoteAbatePreco = [this](double ordem) { return LancarLoteAbatePreco(ordem); };
    c.reabreLotes = [this] {
        Q_LoteAbate->close();
        Q_LoteAbate->open();
    };
    // Sets the order number again before opening, unlike the callback above, and also reloads the
    // prices. It runs after a normal close and after an error, since the window may have changed
    // batches before failing.
    const auto reabre = [this] {
        Q_LoteAbate->close();
        Q_LoteAbate->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        Q_LoteAbate->open();
        AbreLoteAbatePreco();
    };
    try {
        // The unique_ptr destroys the window on leaving the try block, so on an error it is gone
        // before the queries are reopened. Deleting it also detaches it from its Qt parent, which
        // then won't delete it again.
        std::unique_ptr<TF_OrdemCompraAlteraEscalaAbate> janela(new TF_OrdemCompraAlteraEscalaAbate(c, this));
        ui::showModal(*janela);
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}

} // namespace trelm
