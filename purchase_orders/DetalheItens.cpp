// The order editor's items ("&Itens"): add, change and remove through the item dialog, the
// item's checks and price situation on every post, the order's totals; the negotiated prices and
// the order's discount rows that follow the items' species.

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ConsultasDetalhe.h"
#include "purchase_orders/ConsultasItens.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/RegrasItens.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchase_orders/U_OrdemCompraItens.h"
#include "purchase_orders/U_TabelaDescontoDetalhe.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The origin text only labels the statement, as in the other editor units.
db::Result consulta(const QString& sql, const db::Params& p, const char* origem)
{
    return Database1().execute(sql, p, QString::fromLatin1(origem));
}

// For queries whose first column is a count; a result without rows is taken as 0, so callers can
// compare directly.
qlonglong contagem(const QString& sql, const db::Params& p, const char* origem)
{
    const db::Result r = consulta(sql, p, origem);
    return r.rowCount() ? r.value(0, 0).toLongLong() : 0;
}

// The audit row of a change or removal, written before the command's checks.
void gravaLogItem(const dataset::Query& q)
{
    // Uses the display texts, so the log holds the values as the user saw them. The action is
    // recorded as "update" for removals too.
    GravaLog(u("Espécie: ") + q.fieldByName(u("Espécie do Gado")).displayText() + u(" - Quantidade: ") +
                 q.fieldByName(u("Quantidade")).displayText() + u(" - Peso: ") +
                 q.fieldByName(u("Média de Peso")).displayText() + u(" - Valor: ") +
                 q.fieldByName(u("Valor Arroba")).displayText(),
             QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
}

// Does not return: the abort unwinds out of the event handler, so a refused item is not posted.
// Code after a call may rely on the check having passed.
[[noreturn]] void recusa(const QString& mensagem)
{
    ui::warning(mensagem);
    platform::silentAbort();
}

// Pushes the text in a bound control into its field right away. Only a binding that is a direct
// child of the control is found; a control without one is left alone.
void escreve(QWidget* controle)
{
    if (auto* b = controle->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
}

} // namespace

// --- wiring ------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::conectaItens()
{
    // These handlers form the item's save path: the insert fills defaults, beforePost checks and
    // completes the row, afterPost recalculates the order, and applying the updates calls
    // gravaItem. The same path serves the item dialog and typing in the grid.
    dataset::Query& itens = *Q_Item_Ordem_Compra_Gado;
    itens.afterInsert = [this](dataset::Query&) { Q_Item_Ordem_Compra_GadoAfterInsert(); };
    itens.beforePost = [this](dataset::Query&) { Q_Item_Ordem_Compra_GadoBeforePost(); };
    itens.afterPost = [this](dataset::Query& q) {
        // A change typed in the grid (no item dialog open) is written at once, as the dialog
        // writes its own, before the totals are read back from the stored items.
        if (!F_OrdemCompraItens() && q.updatesPending()) {
            {
                // The inner block ends the transaction before commitUpdates clears the cached
                // change, so a failed write or commit leaves the change pending in the query.
                db::TransactionScope transacao(*q.session());
                q.applyUpdates();
                transacao.commit();
            }
            q.commitUpdates();
        }
        // Reads stored items only. While the dialog is open its row may not be written yet;
        // aposComandoItem recalculates once the dialog is gone.
        CalculaTotais();
    };
    itens.beforeDelete = [this](dataset::Query&) { Q_Item_Ordem_Compra_GadoBeforeDelete(); };
    itens.afterDelete = [this](dataset::Query&) { CalculaTotais(); };
    // Takes over the row writing from the query; the row is marked applied only if gravaItem
    // returns without an exception.
    itens.onUpdateRecord = [this](dataset::Query&, dataset::UpdateKind tipo, dataset::UpdateAction& acao) {
        gravaItem(tipo);
        acao = dataset::UpdateAction::Applied;
    };
    // The head count stands out in bold on a light yellow.
    ModeloItens->background = [this](int, int coluna) -> std::optional<QColor> {
        if (coluna == ModeloItens->columnOf(u("Quantidade")))
            return QColor(255, 255, 210);
        return std::nullopt;
    };
    ModeloItens->bold = [this](int, int coluna) { return coluna == ModeloItens->columnOf(u("Quantidade")); };
    ModeloItens->foreground = [this](int linha, int) -> std::optional<QColor> {
        // Rows in situation "A" turn red, read by row number so that painting does not move the
        // current record.
        if (Q_Item_Ordem_Compra_Gado->valueAt(linha, QStringLiteral("SITUACAO")).toString() == QLatin1String("A"))
            return QColor(Qt::red);
        return std::nullopt;
    };
    // Every click runs through the guard, so an abort or error raised in a command ends there and
    // not in Qt's event loop.
    const auto clique = [this](QToolButton* b, void (TF_OrdemCompraDetalhe::*metodo)()) {
        connect(b, &QToolButton::clicked, this, ui::guarded([this, metodo] { (this->*metodo)(); }));
    };
    clique(SpeedButton6, &TF_OrdemCompraDetalhe::SpeedButton6Click);
    clique(SpeedButton11, &TF_OrdemCompraDetalhe::SpeedButton11Click);
    clique(SpeedButton13, &TF_OrdemCompraDetalhe::SpeedButton13Click);
    clique(cxButtonAlteraPrecoNegociado, &TF_OrdemCompraDetalhe::cxButtonAlteraPrecoNegociadoClick);
    DBGrid13->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid13->view()->addActions({Adiciona1, Modifica1, Exclui1});
    // The menu actions press the buttons instead of calling the commands. Qt ignores click() on a
    // disabled button, so the menu follows the buttons' enabled state without code of its own.
    connect(Adiciona1, &QAction::triggered, SpeedButton6, &QToolButton::click);
    connect(Modifica1, &QAction::triggered, SpeedButton11, &QToolButton::click);
    connect(Exclui1, &QAction::triggered, SpeedButton13, &QToolButton::click);

    clique(btnIncluirTabelaDesconto, &TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick);
    clique(btnAlterarTabelaDesconto, &TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick);
    connect(tbvTabelaDesconto->view(), &QAbstractItemView::doubleClicked, this,
            ui::guarded([this] { btnAlterarTabelaDescontoClick(); }));
    // A percentage saved: the current batch's totals are read again (they are priced with it)
    // and, with the daily purchase limit on, the order's balance follows.
    Q_TabelaDesconto->afterPost = [this](dataset::Query&) {
        AbreTotaisLote();
        const QString situacao = valor("Situação").toString();
        // Orders in situation "PE" or "CA" are left out of the balance update, whatever the
        // parameter says.
        if (parametro("ATIVA_ALCADA_COMPRA_NVL") == 1 && situacao != QLatin1String("PE") && situacao != QLatin1String("CA"))
            ReprocessaSaldoPelaOC(valor("Empresa"), valor("Número Ordem Compra"));
    };
    DBEdit5->installEventFilter(this);
    DefineOnExit(DBEdit5, [this](QWidget*) { DBEdit5Exit(); });
    dataset::Query& precos = *QNegociacaoEspecie;
    // Posting a negotiated price is refused once the order has items; a post that gets through is
    // written at once, so no negotiated price stays pending in the cache.
    precos.beforePost = [this](dataset::Query&) { QNegociacaoEspecieBeforePost(); };
    precos.afterPost = [](dataset::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    // Above table + tolerance in red; the selected row white on dark blue.
    ModeloPrecosNegociados->foreground = [this](int linha, int) -> std::optional<QColor> {
        // The selected row is decided first, since red on dark blue would be hard to read; it
        // therefore does not show whether its price is above the limit.
        if (linha == QNegociacaoEspecie->recNo())
            return QColor(Qt::white);
        const double tabela = QNegociacaoEspecie->valueAt(linha, QStringLiteral("VALOR_TABELA")).toDouble();
        const double margem = QNegociacaoEspecie->valueAt(linha, QStringLiteral("VALOR_MARGEM_NEGOCIACAO")).toDouble();
        const double negociado = QNegociacaoEspecie->valueAt(linha, QStringLiteral("VALOR_NEGOCIADO")).toDouble();
        // With a table price of 200 and a tolerance of 5, 205 stays black and 205.01 turns red.
        // The tiny margin keeps a price exactly on the limit from turning red through rounding.
        return negociado > tabela + margem + 1e-9 ? QColor(Qt::red) : QColor(Qt::black);
    };
    ModeloPrecosNegociados->background = [this](int linha, int) -> std::optional<QColor> {
        if (linha == QNegociacaoEspecie->recNo())
            return QColor(10, 36, 106);
        return std::nullopt;
    };
}

void TF_OrdemCompraDetalhe::gravaItem(dataset::UpdateKind tipo)
{
    dataset::Query& q = *Q_Item_Ordem_Compra_Gado;
    const auto f = [&](const QString& nome) { return q.fieldByName(nome).value(); };
    db::Params p;
    // A removal needs only the key, taken from the old value because that is what the stored row
    // holds.
    if (tipo == dataset::UpdateKind::Delete) {
        p.set(QStringLiteral("OLD_ID_ITEM_ORDEM_COMPRA_GADO"), q.fieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO")).oldValue(),
              db::FieldType::Integer);
        Database1().execute(ExcluiItem(), p, QStringLiteral("Upd_Item_Ordem_Compra"));
        return;
    }
    // These parameters are shared by insert and update. A new editable column goes here and into
    // both statements.
    p.set(QStringLiteral("ID_ESPECIE_GADO"), f(u("Código")), db::FieldType::Integer);
    p.set(QStringLiteral("QUANTIDADE"), f(u("Quantidade")), db::FieldType::Float);
    p.set(QStringLiteral("PESO_MEDIO"), f(u("Média de Peso")), db::FieldType::Float);
    p.set(QStringLiteral("VALOR_ARROBA"), f(u("Valor Arroba")), db::FieldType::Float);
    p.set(QStringLiteral("OBSERVACAO"), f(QStringLiteral("OBSERVACAO")), db::FieldType::String);
    p.set(QStringLiteral("FORMA_PAGAMENTO"), f(QStringLiteral("FORMA_PAGAMENTO")), db::FieldType::String);
    p.set(QStringLiteral("VALOR_PAUTA"), f(u("Valor Pauta")), db::FieldType::Float);
    p.set(QStringLiteral("ID_RACA"), f(QStringLiteral("ID_RACA")), db::FieldType::Integer);
    p.set(QStringLiteral("SITUACAO"), f(QStringLiteral("SITUACAO")), db::FieldType::String);
    p.set(QStringLiteral("ALIQUOTA_COMISSAO"), f(QStringLiteral("ALIQUOTA_COMISSAO")), db::FieldType::Float);
    p.set(QStringLiteral("JUSTIFICATIVA"), f(QStringLiteral("JUSTIFICATIVA")), db::FieldType::String);
    // The key, the order and the creation user and date are sent only on insert; an update cannot
    // move an item to another order or rewrite who created it.
    if (tipo == dataset::UpdateKind::Insert) {
        p.set(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"), f(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO")), db::FieldType::Integer);
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), f(QStringLiteral("ID_ORDEM_COMPRA_GADO")), db::FieldType::Integer);
        p.set(QStringLiteral("USUARIO_CRIACAO"), f(QStringLiteral("USUARIO_CRIACAO")), db::FieldType::String);
        p.set(QStringLiteral("DATA_CRIACAO"), f(QStringLiteral("DATA_CRIACAO")), db::FieldType::DateTime);
        Database1().execute(InsereItem(), p, QStringLiteral("Upd_Item_Ordem_Compra"));
    } else {
        p.set(QStringLiteral("OLD_ID_ITEM_ORDEM_COMPRA_GADO"), q.fieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO")).oldValue(),
              db::FieldType::Integer);
        Database1().execute(AlteraItem(), p, QStringLiteral("Upd_Item_Ordem_Compra"));
    }
}

// --- commands ----------------------------------------------------------------------------

bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC()
{
    // True means the command may go on. With the check switched off, closed batches do not block
    // item changes.
    if (parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") != 1)
        return true;
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    if (contagem(SqlLoteEncerrado(), p, "Q_LoteEncerrado") > 0) {
        ui::messageBox(u("Atenção!! O Lote já foi encerrado."), u("Atenção"), ui::Icon::Warning, ui::Ok);
        return false;
    }
    return true;
}

void TF_OrdemCompraDetalhe::gravaAntesDoItem(bool reabrePagamentos)
{
    // Outside edit mode there is nothing unsaved in the order. Otherwise it is saved first,
    // because item checks and totals query the database by order number, and then put back in edit
    // so the user can carry on.
    if (!editando())
        return;
    Grava();
    ordem().edit();
    // The payment list is reread only on request; the remove command skips it.
    if (reabrePagamentos)
        AbreFormaPagamento();
}

void TF_OrdemCompraDetalhe::aposComandoItem()
{
    // The callback is optional; an editor opened without one only gets its totals recalculated.
    if (OnAtivaAdiantamento)
        OnAtivaAdiantamento(*this);
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::SpeedButton6Click()
{
    // Called before the button's enabled state is tested, and its result also feeds the situation
    // check.
    const bool inclui = habilitaBotaoInclui();
    if (!VerificaSituacao(valor("Número Ordem Compra"), true, inclui))
        return;
    if (!SpeedButton6->isEnabled() || !validarLoteEncerradoComNegociacaoOC())
        return;
    gravaAntesDoItem(true);
    // While the negotiated prices tab is shown, an item needs prices to be graded against. The
    // list is read afresh, and if it is empty the user is sent to the payment term field, whose
    // exit handler saves the order and reads the prices again.
    if (pageControlItens->isTabVisible(pageControlItens->indexOf(TabSheetPrecosNegociados))) {
        ReabreNegociacaoEspecie();
        if (QNegociacaoEspecie->isEmpty()) {
            ui::warning(u("Atenção! Preços negociados não informados!"));
            AbrePrecoOriginacao();
            if (DBEdit5->isEnabled() && DBEdit5->isVisible())
                DBEdit5->setFocus();
            return;
        }
    }
    {
        // The block destroys the dialog before aposComandoItem runs, so the totals are calculated
        // with no item dialog open.
        std::unique_ptr<TF_OrdemCompraItens> dialogo(new TF_OrdemCompraItens(*this));
        dialogo->NovoRegistro(*Q_Item_Ordem_Compra_Gado);
    }
    aposComandoItem();
}

void TF_OrdemCompraDetalhe::SpeedButton11Click()
{
    dataset::Query& q = *Q_Item_Ordem_Compra_Gado;
    if (!q.isActive() || q.isEmpty())
        return;
    // Logged before the button and batch tests, so an attempt that those tests stop is still
    // recorded.
    gravaLogItem(q);
    if (!SpeedButton11->isEnabled() || !validarLoteEncerradoComNegociacaoOC())
        return;
    gravaAntesDoItem(true);
    {
        std::unique_ptr<TF_OrdemCompraItens> dialogo(new TF_OrdemCompraItens(*this));
        // The item dialog already exists when this is called. With the include button disabled the
        // second test is skipped and the call is made directly.
        if (!SpeedButton6->isEnabled() || habilitaBotaoInclui())
            PermiteModificarNegociacao();
        dialogo->AlteraRegistro(q);
    }
    aposComandoItem();
}

void TF_OrdemCompraDetalhe::SpeedButton13Click()
{
    dataset::Query& q = *Q_Item_Ordem_Compra_Gado;
    if (!q.isActive() || q.isEmpty())
        return;
    // Here the situation check comes before the log, so a removal refused for the order's
    // situation leaves no audit row, unlike one stopped by the button or batch tests.
    if (!VerificaSituacao(valor("Número Ordem Compra"), true, habilitaBotaoInclui()))
        return;
    gravaLogItem(q);
    if (!SpeedButton13->isEnabled() || !validarLoteEncerradoComNegociacaoOC())
        return;
    gravaAntesDoItem(false);
    {
        std::unique_ptr<TF_OrdemCompraItens> dialogo(new TF_OrdemCompraItens(*this));
        dialogo->ExcluiRegistro(q, true, 0);
    }
    aposComandoItem();
}

// --- the item's save ---------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterInsert()
{
    dataset::Query& q = *Q_Item_Ordem_Compra_Gado;
    // The key is drawn from the sequence as soon as the row is inserted, because the discount and
    // duplicate checks use it before the item is saved. A cancelled insert leaves its number
    // unused.
    q.fieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))
        .setValue(qlonglong(ProximoSequencial("TRELM_PEC.SQ_ITEM_ORDEM_COMPRA_GADO")));
    q.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(valor("Número Ordem Compra"));
    q.fieldByName(QStringLiteral("FORMA_PAGAMENTO")).setValue(QStringLiteral("VI"));
    q.fieldByName(QStringLiteral("USUARIO_CRIACAO")).setValue(UsuarioAtual());
    q.fieldByName(QStringLiteral("DATA_CRIACAO")).setValue(DataServidor());
    // Starting values only: beforePost may replace the situation and rewrites the description to
    // match.
    q.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("O"));
    q.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).setValue(QStringLiteral("Ok"));
}

// Checks and completes the item before it is accepted. Empty fields are refused first, then
// unknown codes, a repeated species and a price outside the rules; each refusal aborts, so later
// steps can rely on the earlier ones. Fields set here, such as the race id and the situation, are
// the ones gravaItem later writes.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforePost()
{
    dataset::Query& q = *Q_Item_Ordem_Compra_Gado;
    const auto f = [&](const char* nome) -> dataset::Field& { return q.fieldByName(u(nome)); };
    const bool inserindo = q.state() == dataset::State::Insert;
    // 2.
    const TComissaoEspecie tipo = ComissaoEspecie(campo("Código Assessor").asString());
    // 3.
    const std::pair<const char*, const char*> obrigatorios[] = {
        {"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {"Código", "ATENÇÃO: Espécie não informada! "},
        {"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "}};
    // Only blank values are caught, including text made of spaces; a typed 0 is not blank and
    // passes this test.
    for (const auto& [nome, mensagem] : obrigatorios)
        if (f(nome).asString().trimmed().isEmpty())
            recusa(u(mensagem));
    // 4.
    const QVariant idRaca = BuscaCampo("TRELM_PEC.RACA", "ID_RACA", "CODIGO_RACA", "", f("CODIGO_RACA").asString());
    if (idRaca.isNull())
        recusa(u("Atenção: Raça não cadastrada!"));
    const QVariant especie = f("Código").value();
    if (BuscaCampo("TRELM_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO", "ID_ESPECIE_GADO", "", especie).isNull())
        recusa(u("Atenção: Espécie não cadastrada!"));
    // 5.
    const QVariant especieAnterior = f("Código").oldValue();
    // Compares with the value as read. A new item has no earlier species, so it is handled by the
    // inserting flag instead.
    const bool mudouEspecie = !inserindo && especieAnterior.toLongLong() != especie.toLongLong();
    // An item that keeps its species skips the search. The item's own id is passed along with the
    // order and species.
    if (inserindo || mudouEspecie) {
        db::Params p;
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
        p.set(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"), f("ID_ITEM_ORDEM_COMPRA_GADO").value(), db::FieldType::Integer);
        if (contagem(SqlEspecieRepetida(), p, "Q_EspecieRepetida") > 0) {
            ui::error(u("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."));
            platform::silentAbort();
        }
    }
    // 6.
    f("ID_RACA").setValue(idRaca);
    // 7.
    {
        db::Params p;
        p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
        p.set(QStringLiteral("UF"), valor("UF"), db::FieldType::String);
        const db::Result r = consulta(SqlPautaEspecie(), p, "Q_Pauta");
        // Without a reference price for this species and state the field keeps the value it had.
        if (r.rowCount())
            f("Valor Pauta").setValue(r.value(0, 0));
    }
    // 8: the price situation.
    const int validarCota = parametroCompra("VALIDAR_COTA_OC");
    const double preco = f("Valor Arroba").asFloat();
    if (validarCota == 1) {
        // The quota date is the order's date or the slaughter date, depending on the parameter.
        const QVariant data = parametroCompra("COTA_ABATE_DATA_DIGITACAO") != 0 ? valor("Data") : valor("Data Abate");
        db::Params p;
        p.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
        p.set(QStringLiteral("DATA"), data, db::FieldType::DateTime);
        p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
        p.set(QStringLiteral("UF"), valor("UF"), db::FieldType::String);
        // Optional, so that "no quota registered" reaches the grading as something different from
        // a quota of 0.
        std::optional<CotaPrecos> cota;
        if (const db::Result r = consulta(SqlCota(), p, "Q_Cota"); r.rowCount())
            cota = CotaPrecos{r.value(0, 0).toDouble(), r.value(0, 1).toDouble()};
        // The same parameter set is extended for the release query, which needs the order and
        // payment form on top of the quota's keys.
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        p.set(QStringLiteral("FORMA_PAGAMENTO"), f("FORMA_PAGAMENTO").value(), db::FieldType::String);
        std::optional<LiberacaoCotaPreco> liberacao;
        if (const db::Result r = consulta(SqlLiberacaoCota(), p, "Q_LiberacaoCota"); r.rowCount())
            liberacao = LiberacaoCotaPreco{r.value(0, 0).toString(), r.value(0, 1).toDouble()};
        const dataset::Query* compra = lista_.Q_Parametro_Compra;
        // Strict grading needs "G" in the parameter row; if that query is closed or empty, grading
        // is not strict.
        const bool rigido = compra->isActive() && !compra->isEmpty() &&
                            compra->fieldByName(QStringLiteral("VALIDAR_COTA_METODO")).asString() == QLatin1String("G");
        const GraduacaoCota g = GraduaPrecoCota(f("FORMA_PAGAMENTO").asString(), preco, cota, liberacao, rigido);
        // The grading returns either a refusal text or a situation; the situation is stored only
        // when there is no refusal.
        if (!g.recusa.isEmpty())
            recusa(g.recusa);
        f("SITUACAO").setValue(g.situacao);
    } else if (validarCota == 2 && parametroCompra("INFORMAR_PRECO_TABELA_OC") == 0) {
        db::Params p;
        p.set(QStringLiteral("ID_PRECO_ORIGINACAO"), valor("ID_PRECO_ORIGINACAO"), db::FieldType::Integer);
        p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
        const db::Result r = consulta(SqlPrecoOriginacaoItem(), p, "Q_PrecoOriginacaoItem");
        // In this mode a species missing from the order's price table is refused outright, because
        // there is no price to grade against.
        if (!r.rowCount())
            recusa(u("Atenção! Espécie ") + especie.toString() + u("-") + f("Espécie do Gado").asString() +
                   u(" não localizada na Tabela de Preço Originação ") + valor("ID_PRECO_ORIGINACAO").toString() + u(" - ") +
                   BuscaCampo("TRELM_PEC.PRECO_ORIGINACAO", "DESCRICAO", "ID_PRECO_ORIGINACAO", "",
                              valor("ID_PRECO_ORIGINACAO"))
                       .toString());
        const QString s = GraduaPrecoTabela(r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), preco);
        f("SITUACAO").setValue(s);
        f("DESCRICAO_SITUACAO").setValue(DescricaoSituacaoPreco(s));
    } else if (validarCota == 2) {
        const std::optional<PrecoNegociado> n = NegociacaoEspecie(especie);
        if (!n)
            recusa(u("Atenção! Espécie não informada em \"Preços Negociados\""));
        // The typed price is measured against the table price and tolerance recorded for the
        // order, not against the negotiated price itself.
        const QString s = GraduaPrecoTabela(n->tabela, n->margem, preco);
        f("SITUACAO").setValue(s);
        f("DESCRICAO_SITUACAO").setValue(DescricaoSituacaoPreco(s));
    }
    // 9.
    if (validarCota != 2) {
        const QString s = f("SITUACAO").asString();
        f("DESCRICAO_SITUACAO").setValue(s == QLatin1String("O") || s == QLatin1String("L") ? DescricaoSituacaoPreco(s)
                                                                                              : u("Ag. Liberação"));
    }
    // 10: the discount rows follow the species, inside the item's own save.
    if (parametroCompra("CONTROLE_DESCONTO") == 1) {
        if (inserindo) {
            InsereTabelaDescontoOrdemCompra(valor("Número Ordem Compra"), especie, valor("Empresa"));
        } else if (mudouEspecie) {
            // The old species' rows go first, judged by the old species and this item's id; then
            // the new species' rows are added. An item whose species did not change leaves the
            // discount rows alone.
            ExcluiTabelaDescontoOrdemCompra(f("ID_ITEM_ORDEM_COMPRA_GADO").value(), valor("Número Ordem Compra"),
                                            especieAnterior, valor("Empresa"));
            InsereTabelaDescontoOrdemCompra(valor("Número Ordem Compra"), especie, valor("Empresa"));
        }
    }
    // 11.
    TF_OrdemCompraItens* dialogo = F_OrdemCompraItens();
    if (dialogo && dialogo->isVisible() && !vLiberandoFaturamento && dialogo->mmJustificativa->isVisible() &&
        f("JUSTIFICATIVA").asString().trimmed().isEmpty())
        recusa(u("É necessário informar uma Justificativa para a inclusão do item!"));
    // 12.
    {
        db::Params p;
        p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
        p.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
        // A species without a weighing classification for this company cannot be ordered, so the
        // save stops here.
        if (contagem(SqlClassificacaoEspecie(), p, "Q_ClassificacaoPesagem") == 0)
            recusa(u("Atenção! Não existe classificação pesagem para a Espécie Informada!"));
    }
    // 13.
    if (tipo.utiliza == 1 && f("ALIQUOTA_COMISSAO").isNull())
        f("ALIQUOTA_COMISSAO").setValue(aliquotaComissaoEspecie(tipo.idEspecieComissao, especie.toInt()));
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforeDelete()
{
    // Discount rows exist for the items only while this control is on, so there is nothing to
    // clean up otherwise.
    if (parametroCompra("CONTROLE_DESCONTO") != 1)
        return;
    dataset::Query& q = *Q_Item_Ordem_Compra_Gado;
    // Runs while the row can still be read. Old values are used so that a species changed but not
    // saved does not decide which discount rows are removed.
    ExcluiTabelaDescontoOrdemCompra(q.fieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO")).oldValue(),
                                    valor("Número Ordem Compra"), q.fieldByName(u("Código")).oldValue(), valor("Empresa"));
}

// Rebuilds the order's totals from the items in the database, not from the grid, so pending item
// changes must be applied before calling it.
void TF_OrdemCompraDetalhe::CalculaTotais()
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    const db::Result r = consulta(SqlTotaisItens(), p, "Q_Totais");
    std::vector<ItemTotais> itens;
    // The last five columns are passed on as variants, so a null stays distinguishable from 0 for
    // the calculation.
    for (int i = 0; i < r.rowCount(); ++i)
        itens.push_back({r.value(i, 0).toDouble(), r.value(i, 1).toDouble(), r.value(i, 2).toDouble(), r.value(i, 3),
                         r.value(i, 4), r.value(i, 5), r.value(i, 6), r.value(i, 7)});
    const TotaisOrdem t = CalculaTotaisItens(itens);
    // The fields below can be set only in edit mode. Calling this method therefore leaves the
    // order in edit, even if it was only being viewed.
    colocaEmEdicao();
    // The order keeps the summed amounts next to rates of 0; the amounts cannot be worked back
    // from the order's rates.
    campo("ALIQUOTA_FUNRURAL").setValue(0);
    campo("VALOR_FUNRURAL").setValue(t.funrural);
    campo("ALIQUOTA_ICMS").setValue(0);
    campo("REDUCAO_ICMS").setValue(0);
    campo("VALOR_ICMS").setValue(t.icms);
    campo("Valor Total").setValue(t.valorCompra);
    campo("CABECA").setValue(t.cabecas);
    campo("TOTAL_PAUTA").setValue(t.totalPauta);
    // Comes last, because the instalments are rewritten from the total just stored in the order.
    ReescreveParcelas();
}

// --- negotiated prices -------------------------------------------------------------------

std::optional<TF_OrdemCompraDetalhe::PrecoNegociado> TF_OrdemCompraDetalhe::NegociacaoEspecie(const QVariant& especie)
{
    // Opened only when needed. An open list is used as it stands, so whoever changes the stored
    // prices must call ReabreNegociacaoEspecie first.
    if (!QNegociacaoEspecie->isActive())
        ReabreNegociacaoEspecie();
    dataset::Query& q = *QNegociacaoEspecie;
    // Reads by row number and leaves the selected row where it is, which matters because
    // beforePost calls this during an item save. The first matching species wins.
    for (int i = 0; i < q.recordCount(); ++i)
        if (q.valueAt(i, QStringLiteral("ID_ESPECIE_GADO")).toLongLong() == especie.toLongLong())
            return PrecoNegociado{q.valueAt(i, QStringLiteral("VALOR_TABELA")).toDouble(),
                                  q.valueAt(i, QStringLiteral("VALOR_MARGEM_NEGOCIACAO")).toDouble(),
                                  q.valueAt(i, QStringLiteral("VALOR_NEGOCIADO")).toDouble()};
    return std::nullopt;
}

std::optional<double> TF_OrdemCompraDetalhe::PrecoNegociadoEspecie(const QVariant& especie)
{
    // No negotiated row gives an empty result, which callers can tell apart from a negotiated
    // price of 0.
    if (const auto n = NegociacaoEspecie(especie))
        return n->negociado;
    return std::nullopt;
}

void TF_OrdemCompraDetalhe::AbrePrecoOriginacao()
{
    QPrecoOriginacao->close();
    QPrecoOriginacao->setParam(QStringLiteral("ID_PRECO_ORIGINACAO"), valor("ID_PRECO_ORIGINACAO"), db::FieldType::Integer);
    QPrecoOriginacao->open();
    // The payment term panel appears only for a price table that prices by term; without a table
    // it is hidden.
    pnlPrecoNegociadoDiasPrazo->setVisible(
        !QPrecoOriginacao->isEmpty() && QPrecoOriginacao->fieldByName(QStringLiteral("UTILIZA_PRECO_DIAS_PRAZO")).asInteger() == 1);
}

void TF_OrdemCompraDetalhe::ReabreNegociacaoEspecie()
{
    // The parameter is set while the query is closed, so the list opened next belongs to the order
    // now in the editor.
    QNegociacaoEspecie->close();
    QNegociacaoEspecie->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    QNegociacaoEspecie->open();
}

void TF_OrdemCompraDetalhe::DBEdit5Enter()
{
    if (!editando())
        return;
    // Entering the term field saves the order and returns it to edit, so the price table is opened
    // with the order already stored.
    Grava();
    ordem().edit();
    AbrePrecoOriginacao();
}

void TF_OrdemCompraDetalhe::DBEdit5Exit()
{
    if (!editando())
        return;
    // The typed text is written to the field first; otherwise the test below would judge the
    // previous value.
    escreve(DBEdit5);
    // Zero, negative and blank terms are all cleared, and the negotiated prices are not reread for
    // them.
    if (campo("DIAS_PRAZO_NEGOCIADO").asInteger() <= 0) {
        ui::warning(u("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia "));
        campo("DIAS_PRAZO_NEGOCIADO").clear();
        return;
    }
    // The order is saved before the rereading because the negotiated prices come from the
    // database, where the new term must already be.
    Grava();
    ordem().edit();
    ReabreNegociacaoEspecie();
}

void TF_OrdemCompraDetalhe::cxButtonAlteraPrecoNegociadoClick()
{
    if (!editando())
        return;
    // The block below works on the stored order, so the pending edits go in first; the order
    // returns to edit once it has run.
    Grava();
    db::Params p;
    p.set(QStringLiteral("p_id_ordem_compra_gado"), valor("Número Ordem Compra"), db::FieldType::Integer);
    executaBloco(BlocoCarregarPrecosNegociacao(), p);
    ordem().edit();
    dataset::Query& q = *QNegociacaoEspecie;
    // Reopening loses the selected row, so its key is remembered; 0 means there was no row to
    // return to.
    const qlonglong chave = q.isActive() && !q.isEmpty()
                                ? q.fieldByName(QStringLiteral("ID_PRECO_ORIGINACAO_ITEM_OC")).asInteger()
                                : 0;
    ReabreNegociacaoEspecie();
    if (chave > 0)
        q.locate(QStringLiteral("ID_PRECO_ORIGINACAO_ITEM_OC"), chave);
    // Leaves the selected price ready for typing; posting it then goes through the check for
    // existing items.
    if (!q.isEmpty())
        q.edit();
}

void TF_OrdemCompraDetalhe::QNegociacaoEspecieBeforePost()
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    // Items are graded against these prices when saved, so a price may not change once the order
    // has any item.
    if (contagem(u("SELECT COUNT(*) FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"), p,
                 "Q_ItensOrdem") > 0)
        recusa(u("Atenção! Não é possível alterar a negociação existem itens lançados!"));
}

// --- discount rows -----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::InsereTabelaDescontoOrdemCompra(const QVariant& ordemCompra, const QVariant& especie,
                                                            const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra, db::FieldType::Integer);
    const db::Result r = consulta(SqlTabelasDescontoFaltantes(), p, "Q_TabelaDescontoFaltante");
    // Adds one row for each table the query returns, with that table's percentage as the starting
    // discount. If nothing is missing the loop does nothing and the list is just reread.
    for (int i = 0; i < r.rowCount(); ++i) {
        db::Params linha;
        linha.set(QStringLiteral("ID_TABELA_DESCONTO"), r.value(i, 0), db::FieldType::Integer);
        linha.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra, db::FieldType::Integer);
        linha.set(QStringLiteral("PERCENTUAL_DESCONTO"), r.value(i, 1), db::FieldType::Float);
        executaBloco(InsereTabelaDescontoOrdem(), linha);
    }
    ReabreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::ExcluiTabelaDescontoOrdemCompra(const QVariant& item, const QVariant& ordemCompra,
                                                            const QVariant& especie, const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"), item, db::FieldType::Integer);
    // The rows are removed only if the count is 0. Otherwise another item still needs them and
    // they stay, so removing one of two items that share a discount table does not take it from
    // the other.
    if (contagem(SqlTabelasDescontoOutroItem(), p, "Q_TabelaDescontoOutroItem") == 0) {
        db::Params d;
        d.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordemCompra, db::FieldType::Integer);
        d.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
        d.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
        executaBloco(ExcluiTabelasDescontoEspecie(), d);
    }
    ReabreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick()
{
    if (!btnIncluirTabelaDesconto->isEnabled())
        return;
    // Destroyed after the dialog declared below it, so the list is reread once the dialog has
    // closed, even if it ended with an exception. The guard keeps an error in that rereading from
    // leaving the destructor.
    struct Reabre {
        TF_OrdemCompraDetalhe& e;
        ~Reabre() { ui::guard([this] { e.ReabreTabelaDesconto(); }); }
    } reabre{*this};
    std::unique_ptr<TF_OrdemCompraDetalheInsereTabelaDesconto> dialogo(new TF_OrdemCompraDetalheInsereTabelaDesconto(*this));
    ui::showModal(*dialogo);
}

void TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick()
{
    if (!btnAlterarTabelaDesconto->isEnabled() || !Q_TabelaDesconto->isActive() || Q_TabelaDesconto->isEmpty())
        return;
    {
        std::unique_ptr<TF_TabelaDescontoDetalhe> dialogo(new TF_TabelaDescontoDetalhe(*this));
        // The dialog is used here just to change the selected percentage, so the commands not
        // needed for that are hidden before it opens.
        dialogo->Grava1->setVisible(false);
        dialogo->B_Novo->setVisible(false);
        dialogo->Novo1->setVisible(false);
        dialogo->AlteraRegistro(*Q_TabelaDesconto);
    }
    // Reread after the dialog is destroyed, so the grid shows the stored percentages and not the
    // dialog's leftovers.
    ReabreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::ReabreTabelaDesconto()
{
    // Called after every change to the discount rows, since they are written by separate
    // statements that this query does not notice.
    Q_TabelaDesconto->close();
    Q_TabelaDesconto->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    Q_TabelaDesconto->open();
}

} // namespace trelm
