/*
 * Runs the detail window of a real settlement on the header window's own row, Q_OutroAcerto, which
 * is read through acerto(), changed through poe() and saved by GravaCabecalho. Adding or removing
 * a batch sums the batches into running totals kept in this window and copies the result into that
 * row. The working deductions, the batch count and the removal flag exclusao live in the header
 * instead, so both windows depend on them being kept in step. Payment lines, advances and
 * occurrences are separate lists tied to the settlement by ID_ACERTO and are reopened after
 * changes. The larger writes keep the former values or use a transaction, so that a failure can be
 * undone on screen too.
 */
#include "invoicing/U_ItemFaturamentoDetalheSituacao.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoDesconto.h"
#include "invoicing/AcertoRealSQL.h"
#include "invoicing/CalculoPautaSQL.h"
#include "invoicing/ItemAcertoRealSQL.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "invoicing/U_DetalheAcertoFormaPagamentoSituacao.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_FaturamentoDetalheSituacao.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTabWidget>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

namespace trelm {

using namespace invoicing;
namespace rsql = invoicing::item_acerto_real_sql;

namespace {

// Starts a parameter set with one Float value; callers chain further ones with set().
db::Params numero(const char* nome, const QVariant& v) { return db::Params().set(nome, v, db::FieldType::Float); }
QVariant primeiro(const db::Result& r) { return r.rowCount() > 0 ? r.value(0, 0) : QVariant(); }

const QString kNaoPermitida = QStringLiteral("Operação não Permitida!");

// A natural-person rancher ("F") is stored with the running subtotal as gross value, any other
// with the net value.
bool pecuaristaPessoaFisica(const QVariant& codigoEntidade)
{
    const db::Result entidade = Database1().execute(item_acerto_sql::Entidade(3332), numero("CODIGO_ENTIDADE", codigoEntidade));
    // An entity that is not found counts as not being a natural person, so its settlement is
    // stored with the net value.
    return entidade.rowCount() > 0 && entidade.value(0, 1).toString() == QLatin1String("F");
}

// The settlement row's values before a change; put back when the change could not be written,
// so that the row left in editing (and the header's own save after it) does not carry what the
// database refused.
class ValoresAnteriores {
public:
    ValoresAnteriores() = default;
    ValoresAnteriores(dataset::Query& q, const QStringList& campos) { guarda(q, campos); }
    // Replaces whatever was held before. Names the query has no field for are skipped here, so
    // repoe() only meets fields that exist.
    void guarda(dataset::Query& q, const QStringList& campos)
    {
        q_ = &q;
        valores_.clear();
        for (const QString& c : campos)
            if (dataset::Field* f = q.findField(c))
                valores_.append({c, f->value()});
    }
    // Does nothing when no values were kept or the query has been closed. A row that went back to
    // browsing is put into editing again and stays there: the values return to the row only, and
    // nothing is written to the database.
    void repoe() const
    {
        if (!q_ || !q_->isActive() || valores_.isEmpty())
            return;
        if (q_->state() == dataset::State::Browse)
            q_->edit();
        for (const auto& [campo, valor] : valores_)
            q_->fieldByName(campo).setValue(valor);
    }

private:
    // Not owned; the query must outlive this object.
    dataset::Query* q_ = nullptr;
    QList<QPair<QString, QVariant>> valores_;
};

// The real settlement as the advance-deduction dialog sees it: the real header's settlement row,
// and the detail's lists when the dialog was opened from the detail.
class DescontoAcertoReal : public AcertoDesconto {
public:
    // The detail pointer is null when the dialog was opened from the header alone. Both windows
    // are only referred to, so they must outlive the dialog that holds this object.
    DescontoAcertoReal(TF_FaturamentoDetalheSituacao& h, TF_ItemFaturamentoDetalheSituacao* d) : h_(h), d_(d) {}
    QVariant OrdemCompra() const override { return h_.CampoOrdem(QStringLiteral("Número Ordem Compra")); }
    QVariant CodigoPecuarista() const override { return h_.CampoOrdem(QStringLiteral("Código Pecuarista")); }
    QVariant Empresa() const override { return h_.CampoOrdem(QStringLiteral("Empresa")); }
    QString RessarcimentoAutomatico() const override { return QStringLiteral("N"); }
    QVariant Campo(const QString& nome) const override
    {
        dataset::Field* f = h_.Q_OutroAcerto->findField(nome);
        // A field the row does not have reads as 0 and not as null, so the dialog can calculate
        // with it.
        return f ? f->value() : QVariant(0);
    }
    QVariant NotaEntradaAtual() const override { return Campo(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")); }
    double ValorNotaAtual() const override { return 0; }
    double AdiantamentoNotaAtual() override { return 0; }
    // These values go into the header window's members and not into the row, so they are kept even
    // when there is no settlement yet. adicionaLote later takes desconto_pf and adiantamento from
    // there for the next batch.
    void PoeValoresTrabalho(double despesa, double adiantamentoIcms, double adiantamentoCompra) override
    {
        h_.desconto_pf = despesa;
        h_.adiantamento = adiantamentoIcms;
        h_.adiantamento_compra = adiantamentoCompra;
    }
    ValoresTrabalho LeValoresTrabalho() const override { return {h_.desconto_pf, h_.adiantamento, h_.adiantamento_compra}; }
    double Parametro(const QString& nome) const override
    {
        dataset::Query& p = *h_.Q_Parametros;
        // A parameter list that is closed or empty, or that lacks the field, gives 0.
        dataset::Field* f = p.isActive() && !p.isEmpty() ? p.findField(nome) : nullptr;
        return f ? f->asFloat() : 0;
    }
    void Grava(const QList<QPair<QString, QVariant>>& valores) override
    {
        // The header's "Parametros" on an order without real settlements has no row to write:
        // editing the empty list would insert a settlement outside "Inclui Acerto". The chosen
        // values stay in the header's working values for the next settlement.
        if (semAcerto())
            return;
        dataset::Query& q = *h_.Q_OutroAcerto;
        if (q.state() == dataset::State::Browse)
            q.edit();
        QStringList campos;
        for (const auto& [campo, valor] : valores)
            campos.append(campo);
        // The old values are kept before the first one is overwritten, so that Recarrega can put
        // back what the row held when this save began.
        anteriores_.guarda(q, campos);
        for (const auto& [campo, valor] : valores)
            if (dataset::Field* f = q.findField(campo))
                f->setValue(valor);
        // From here novo() answers false, so the detail no longer treats the settlement as a new
        // one.
        h_.situacao_outroacerto = QStringLiteral("A");
        // When the detail is open the save goes through it, because GravaCabecalho also reopens
        // the payment lines that the header's save may have rewritten.
        if (d_)
            d_->GravaCabecalho();
        else
            h_.GravaAcerto();
    }
    void Recarrega() override
    {
        if (semAcerto())
            return;
        // A refused write may have left its values pending in the row's cache: the row takes
        // back what it held before.
        dataset::Query& q = *h_.Q_OutroAcerto;
        if (q.state() == dataset::State::Browse)
            q.edit();
        anteriores_.repoe();
    }
    void ReabreAdiantamentos() override
    {
        // AtivaQuery reopens both the batches and the advances. Without a detail window there are
        // no lists to refresh.
        if (d_)
            d_->AtivaQuery();
    }
    void Gerando(bool) override {}

private:
    // An insert in progress is not a browse state, so a settlement being included counts as
    // present although the list may still be empty. Only a closed list, or an empty one at rest,
    // counts as no settlement.
    bool semAcerto() const
    {
        const dataset::Query& q = *h_.Q_OutroAcerto;
        return !q.isActive() || (q.state() == dataset::State::Browse && q.isEmpty());
    }
    TF_FaturamentoDetalheSituacao& h_;
    TF_ItemFaturamentoDetalheSituacao* d_;
    ValoresAnteriores anteriores_;
};

} // namespace

// Adapts the inherited detail window to the real settlement: it binds the fields to the header's
// row, hides what does not apply, gives the lists their own statements and connects the buttons.
// It reads ID_ACERTO from the header at the end, so the header's row must already be open and
// positioned when the window is created.
TF_ItemFaturamentoDetalheSituacao::TF_ItemFaturamentoDetalheSituacao(TF_FaturamentoDetalheSituacao* cabecalho)
    : TCF_ItemFaturamentoDetalhe(cabecalho)
    , cabecalho_(cabecalho)
{
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheSituacao"));
    setWindowTitle(QStringLiteral("Detalhes do Acerto"));
    dataset::Query* q = cabecalho_->Q_OutroAcerto;
    // The window has no main dataset of its own. What is typed here is at once in the header's
    // row, and a save by either window writes it.
    MainTable = q;
    ui::FieldBinding::dateEdit(DBDateEdit1, q, QStringLiteral("DATA"));
    ui::FieldBinding::lineEdit(DBEdit1, q, QStringLiteral("CODIGO_ENTIDADE"));
    ui::FieldBinding::lineEdit(DBEdit2, q, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    ui::FieldBinding::dateEdit(E_DataIcms, q, QStringLiteral("DATA_ICMS"));
    ui::FieldBinding::lineEdit(E_CidadeIcms, q, QStringLiteral("CIDADE_ICMS"));
    ui::FieldBinding::lineEdit(E_EspecieIcms, q, QStringLiteral("ESPECIE_ICMS"));
    ui::FieldBinding::lineEdit(E_SerieIcms, q, QStringLiteral("SERIE_ICMS"));
    ui::FieldBinding::memo(M_DocumentoIcms, q, QStringLiteral("DOCUMENTO_ICMS"));
    DBEdit1->setReadOnly(true);
    DBEdit2->setReadOnly(true);
    for (QLineEdit* e : {E_CidadeIcms, E_EspecieIcms, E_SerieIcms})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // setText moves the cursor to the end, so its place is kept and put back; otherwise
            // typing in the middle of a word would jump. textEdited is emitted only for the user's
            // typing, so setText does not call this handler again.
            const int c = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(c);
        });
    // What belongs to settlements with invoices has no place here.
    GB_NotaTerceiros->setVisible(false);
    for (QWidget* w : CamposNotaTerceiros)
        w->setVisible(false);
    // Nor do the ordinary settlement's totals: the values here are those of the batches.
    if (!ValoresTotais.isEmpty())
        for (QGridLayout* g : GB_Faturamento->findChildren<QGridLayout*>())
            if (g->indexOf(ValoresTotais.first()) >= 0)
                for (int i = 0; i < g->count(); ++i)
                    if (QWidget* w = g->itemAt(i)->widget())
                        w->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(B_CalcularTFSA), static_cast<QWidget*>(btnFundepec),
                       static_cast<QWidget*>(btnDisponibilidadeCaixa), static_cast<QWidget*>(P_SemFinanceiro)})
        w->setVisible(false);
    PageControl2->setTabVisible(PageControl2->indexOf(TS_Devolucoes), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TS_Documentos), false);

    // The lists of the real settlement.
    Q_LotesAbatidos->setSql(rsql::LotesAbatidos());
    Q_FormaPagamento->setSql(rsql::FormaPagamento());
    Q_AdiantamentosNotaEntrada->setSql(rsql::AdiantamentosNotaEntrada());
    // The update statements are taken as a copy, only the delete is replaced, and the copy is set
    // back, so the other statements stay as the inherited window left them. SpeedButton8Click runs
    // the same delete directly.
    dataset::UpdateSql adiantamentos = Q_AdiantamentosNotaEntrada->updateSql();
    adiantamentos.deleteSql = rsql::ExcluiAdiantamentos().split(QLatin1Char('\n'));
    Q_AdiantamentosNotaEntrada->setUpdateSql(adiantamentos);
    Q_OcorrenciaAcerto->setSql(rsql::OcorrenciaAcerto());
    Q_FormaPagamento->afterInsert = [this](dataset::Query&) { Q_FormaPagamentoAfterInsert(); };
    Q_FormaPagamento->beforePost = [this](dataset::Query&) { Q_FormaPagamentoBeforePost(); };
    Q_OcorrenciaAcerto->afterInsert = [this](dataset::Query&) { Q_OcorrenciaAcertoAfterInsert(); };
    Q_OcorrenciaAcerto->beforePost = [this](dataset::Query&) { Q_OcorrenciaAcertoBeforePost(); };
    Q_OcorrenciaAcerto->afterPost = [this](dataset::Query&) { Q_OcorrenciaAcertoAfterPost(); };
    Q_OcorrenciaAcerto->afterDelete = [this](dataset::Query&) { Q_OcorrenciaAcertoAfterDelete(); };

    // The order of the tests matters: the current row is white while the grid has the focus, and
    // only the other rows show debits in red and credits in blue. A line whose type is not filled
    // yet keeps the default colour.
    DBGrid4->model()->foreground = [this](int linha, int) -> std::optional<QColor> {
        if (DBGrid4->view()->hasFocus() && linha == Q_OcorrenciaAcerto->recNo())
            return QColor(Qt::white);
        const QString tipo = Q_OcorrenciaAcerto->valueAt(linha, QStringLiteral("TIPO")).toString();
        if (tipo == QLatin1String("D"))
            return QColor(Qt::red);
        if (tipo == QLatin1String("C"))
            return QColor(Qt::blue);
        return std::nullopt;
    };
    // Leaving the code column sideways looks the code up; moving up or down within the column does
    // not. The connection belongs to the view's present selection model, and giving the view
    // another model later would create a new one and lose this check without notice.
    connect(DBGrid4->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (anterior.isValid() && atual.column() != anterior.column() &&
                    anterior.column() == DBGrid4->model()->columnOf(QStringLiteral("CODIGO_OCORRENCIA")))
                    ui::guarded([this] { DBGrid4ColExit(); })();
            });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), DBGrid4->view(), nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, ui::guarded([this] { PesquisaOcorrencia(); }));
    // The code's cell button opens the same pick list.
    ui::GridColumn& codigo = DBGrid4->model()->column(DBGrid4->model()->columnOf(QStringLiteral("CODIGO_OCORRENCIA")));
    codigo.kind = ui::GridColumn::ButtonEdit;
    codigo.onButton = [this] { ui::guarded([this] { PesquisaOcorrencia(); })(); };
    // The payment columns depend on the current line, so they are set again on each move as well
    // as on opening.
    Q_FormaPagamento->afterScroll = [this](dataset::Query&) { AjustaColunasPagamento(); };
    Q_FormaPagamento->afterOpen = [this](dataset::Query&) { AjustaColunasPagamento(); };

    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    connect(AdicionaLote1, &QAction::triggered, this, ui::guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton6Click(); }));
    connect(ExcluiLote1, &QAction::triggered, this, ui::guarded([this] { SpeedButton6Click(); }));
    connect(SpeedButton12, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton12Click(); }));
    connect(SpeedButton9, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton9Click(); }));
    // F3 presses the button instead of calling the search itself. A disabled button ignores the
    // click, so a closed settlement, which disables the button, blocks F3 as well.
    auto* f3Pecuarista = new QShortcut(QKeySequence(Qt::Key_F3), DBEdit1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3Pecuarista, &QShortcut::activated, SpeedButton12, &QToolButton::click);
    auto* f3Propriedade = new QShortcut(QKeySequence(Qt::Key_F3), DBEdit2, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3Propriedade, &QShortcut::activated, SpeedButton9, &QToolButton::click);
    // Inclusion, change and removal share one handler, so the saving of a new settlement before it
    // and the refresh after it are written once.
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(AcaoPagamento::Inclui); }));
    connect(SpeedButton5, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(AcaoPagamento::Altera); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(AcaoPagamento::Exclui); }));
    // The payment grid and the menu's add, modify and delete open the same editor.
    connect(DBGrid2->view(), &QTableView::doubleClicked, this, ui::guarded([this] { SpeedButton1Click(AcaoPagamento::Altera); }));
    const std::pair<QAction*, AcaoPagamento> menu[] = {
        {Adiciona1, AcaoPagamento::Inclui}, {Modifica1, AcaoPagamento::Altera}, {Exclui1, AcaoPagamento::Exclui}};
    for (const auto& [acao, tipo] : menu)
        if (acao)
            connect(acao, &QAction::triggered, this, ui::guarded([this, tipo] { SpeedButton1Click(tipo); }));
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton8, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton8Click(); }));
    connect(SpeedButton7, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton7Click(); }));
    connect(SpeedButton10, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton10Click(); }));
    connect(SpeedButton11, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton11Click(); }));
    SpeedButton11->setVisible(true);
    // This window's buttons and columns read as the offer's items.
    const std::pair<QToolButton*, const char*> rotulos[] = {
        {SpeedButton1, "Inclui Item na Oferta"}, {SpeedButton3, "Inclui Item na Oferta"}, {SpeedButton7, "Inclui Item na Oferta"},
        {SpeedButton5, "Altera Item da Oferta"}, {SpeedButton11, "Altera Item da Oferta"},
        {SpeedButton2, "Exclui Item da Oferta"}, {SpeedButton8, "Exclui Item da Oferta"}, {SpeedButton10, "Exclui Item da Oferta"}};
    for (const auto& [botao, rotulo] : rotulos) {
        botao->setText(QString::fromUtf8(rotulo));
        botao->setToolTip(botao->text());
    }
    // The inherited column stays where it is but now shows ID_LOTE_ABATE, the field by which
    // SpeedButton6Click identifies the batch to remove.
    DBGrid1->model()->column(DBGrid1->model()->columnOf(QStringLiteral("NUMERO_LOTE"))).fieldName = QStringLiteral("ID_LOTE_ABATE");
    if (const int bruto = DBGrid2->model()->columnOf(QStringLiteral("VALOR_BRUTO")); bruto >= 0)
        DBGrid2->model()->column(bruto).title = QStringLiteral("Valor Total");
    AliquotaFunrural1 = new QAction(QStringLiteral("Aliquota Funrural"), this);
    AliquotaFunrural1->setObjectName(QStringLiteral("AliquotaFunrural1"));
    AliquotaFunrural1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    AliquotaFunrural1->setShortcutContext(Qt::WindowShortcut);
    // The action is put in no menu here; adding it to the window is what makes Ctrl+A reach it.
    addAction(AliquotaFunrural1);
    connect(AliquotaFunrural1, &QAction::triggered, this, ui::guarded([this] { AliquotaFunrural1Click(); }));

    // Creation: the batches the settlement has now.
    lotesAoAbrir_ = int(primeiro(Database1().execute(rsql::ContaLotes(), numero("ID_ACERTO", acerto("ID_ACERTO")))).toDouble());
    cabecalho_->conta_lotes = lotesAoAbrir_;
}

// --- reads and writes of the header's row ------------------------------------------------------

QVariant TF_ItemFaturamentoDetalheSituacao::acerto(const char* campo) const
{
    dataset::Query* q = cabecalho_->Q_OutroAcerto;
    if (!q->isActive() || (q->isEmpty() && q->state() != dataset::State::Insert))
        return QVariant();
    dataset::Field* f = q->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Opens editing when the row is at rest and leaves it open, so several calls in a row build up one
// change. Nothing reaches the database until GravaCabecalho. Unlike acerto(), it expects the field
// to exist.
void TF_ItemFaturamentoDetalheSituacao::poe(const char* campo, const QVariant& valor)
{
    dataset::Query* q = cabecalho_->Q_OutroAcerto;
    if (q->state() == dataset::State::Browse)
        q->edit();
    q->fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

// The mark belongs to the header, not to the row: "N" stands until a batch is saved or the advance
// dialog writes its values.
bool TF_ItemFaturamentoDetalheSituacao::novo() const { return cabecalho_->situacao_outroacerto == QLatin1String("N"); }
// A null ENCERRADO reads as 0, so a settlement without the mark counts as open.
bool TF_ItemFaturamentoDetalheSituacao::encerrado() const { return acerto("ENCERRADO").toDouble() == 1; }

QVariant TF_ItemFaturamentoDetalheSituacao::Empresa() const { return cabecalho_->CampoOrdem(QStringLiteral("Empresa")); }
QVariant TF_ItemFaturamentoDetalheSituacao::IdAcerto() const { return acerto("ID_ACERTO"); }
double TF_ItemFaturamentoDetalheSituacao::ValorLiquido() const { return acerto("VALOR_LIQUIDO").toDouble(); }

void TF_ItemFaturamentoDetalheSituacao::GravaCabecalho()
{
    cabecalho_->GravaAcerto();
    // The post step may have written or rewritten the payment lines.
    abreFormasPagamento();
}

// The caller owns the returned object, but that object only refers to the two windows, which must
// stay alive while it is used. A null detail is allowed and makes the saves go through the header.
std::unique_ptr<AcertoDesconto> TF_ItemFaturamentoDetalheSituacao::AcertoDescontoReal(TF_FaturamentoDetalheSituacao& cabecalho,
                                                                                     TF_ItemFaturamentoDetalheSituacao* detalhe)
{
    return std::make_unique<DescontoAcertoReal>(cabecalho, detalhe);
}

// --- opening -----------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheSituacao::zeraTotais()
{
    // despesa_tirada is cleared together with the amounts. A sum started anew has not had the
    // expense taken off, and a mark left over from the previous sum would say that it had.
    valor_bruto = subtotal = adiantamento = total_liquido = 0;
    despesa_tirada = false;
}

// The base window opens first; then the totals are set, the lists opened by ID_ACERTO, and a new
// settlement given its owner and property. The exit handlers come last, because they read the
// owner and property that these steps may just have filled in.
void TF_ItemFaturamentoDetalheSituacao::FormShow()
{
    TCF_ItemFaturamentoDetalhe::FormShow();
    abreAdiantamentos();
    abreOcorrencias();
    if (novo()) {
        zeraTotais();
        cabecalho_->exclusao = 0;
    } else {
        // The running totals continue from the stored row, so that a batch added later can be
        // summed onto what the settlement already has.
        subtotal = acerto("VALOR_BRUTO").toDouble();
        total_liquido = acerto("VALOR_LIQUIDO").toDouble();
    }
    AtivaQuery();
    abreFormasPagamento();
    // Without batches both buttons start disabled; DBEdit2Exit enables them once a property is
    // known, since the available batches are searched by property.
    const bool comLotes = !Q_LotesAbatidos->isEmpty();
    SpeedButton4->setEnabled(comLotes && !encerrado());
    SpeedButton6->setEnabled(comLotes && !encerrado());
    PageControl2->setCurrentWidget(TS_Adiantamentos);
    // A new settlement takes the only owner with producer invoices of the order, and a rancher
    // with one property that delivered cattle to the order takes it.
    if (novo()) {
        const QVariant tipo = primeiro(Database1().execute(item_acerto_sql::TipoEntidade(3332), numero("CODIGO_TIPO_POPRIETARIO", 5)));
        const db::Result donos = Database1().execute(item_acerto_sql::ContaEntidade(3332),
                                                     numero("id_tipo_entidade", tipo).set("id_ordem_compra_gado", ordem(), db::FieldType::Float));
        // Only an unambiguous owner is taken. One row with code 41 fills in 41; two rows, or none,
        // leave the field for the user to choose.
        if (donos.rowCount() == 1) {
            poe("CODIGO_ENTIDADE", donos.value(0, 0));
            // Setting the field from code does not leave the edit box, so the name lookup has to
            // be called.
            DBEdit1Exit();
        }
    }
    if (novo() && !acerto("CODIGO_ENTIDADE").isNull()) {
        // The row holds the rancher's code, but the properties are searched by the entity's id, so
        // the code is translated first.
        const QVariant entidade = primeiro(Database1().execute(item_acerto_sql::Entidade(3332), numero("CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE"))));
        const db::Result propriedades =
            Database1().execute(rsql::PropriedadesComRecebimento(),
                                numero("ID_ENTIDADE", entidade).set("ID_ORDEM_COMPRA_GADO", ordem(), db::FieldType::Float));
        if (propriedades.rowCount() == 1)
            poe("ID_PROPRIEDADE_RURAL", propriedades.value(0, 0));
    }
    // A closed settlement can still be looked at, so the lists stay open and only the buttons and
    // actions named here are disabled. Some inherited actions may be null, hence the test.
    if (encerrado()) {
        for (QWidget* w : {static_cast<QWidget*>(SpeedButton12), static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(SpeedButton4),
                           static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton5),
                           static_cast<QWidget*>(SpeedButton2)})
            w->setEnabled(false);
        for (QAction* a : {Novo1, Grava1, AdicionaLote1, ExcluiLote1, Adiciona1, Modifica1, Exclui1})
            if (a)
                a->setEnabled(false);
    }
    // The header's working expense is taken from the stored row, because a batch added later reads
    // desconto_pf and not the field.
    if (!novo())
        cabecalho_->desconto_pf = acerto("VALOR_DESPESAS").toDouble();
    // On a new settlement this step can already write to the database: DBEdit2Exit takes the
    // property's only available batch and saves. It runs after the lock above without undoing it,
    // because DBEdit2Exit leaves the batch buttons alone when the settlement is closed.
    if (!acerto("ID_PROPRIEDADE_RURAL").isNull()) {
        DBEdit1Exit();
        DBEdit2Exit();
    }
}

// Closes and reopens the batches so that they follow the settlement's present ID_ACERTO and what
// was last written. The advances come with them; payment lines and occurrences have their own
// functions and must be reopened separately.
void TF_ItemFaturamentoDetalheSituacao::AtivaQuery()
{
    Q_LotesAbatidos->close();
    Q_LotesAbatidos->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_LotesAbatidos->open();
    abreAdiantamentos();
}

// The advances need both the entry invoice's number and the settlement's id, so the list has to be
// reopened whenever either of them changes in the row.
void TF_ItemFaturamentoDetalheSituacao::abreAdiantamentos()
{
    Q_AdiantamentosNotaEntrada->close();
    Q_AdiantamentosNotaEntrada->setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), acerto("SEQUENCIAL_NOTA_ENTRADA"), db::FieldType::Float);
    Q_AdiantamentosNotaEntrada->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_AdiantamentosNotaEntrada->open();
}

void TF_ItemFaturamentoDetalheSituacao::abreOcorrencias()
{
    Q_OcorrenciaAcerto->close();
    Q_OcorrenciaAcerto->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_OcorrenciaAcerto->open();
    Q_OcorrenciaAcerto->fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("##,###,##0.00");
    Q_OcorrenciaAcerto->fieldByName(QStringLiteral("DATA")).editMask = QStringLiteral("!99/99/9999;1;_");
}

void TF_ItemFaturamentoDetalheSituacao::abreFormasPagamento()
{
    Q_FormaPagamento->close();
    Q_FormaPagamento->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_FormaPagamento->open();
}

// --- rancher and property ----------------------------------------------------------------------

QVariant TF_ItemFaturamentoDetalheSituacao::ordem() const { return cabecalho_->CampoOrdem(QStringLiteral("Número Ordem Compra")); }

// Tells whether the order has any producer invoices. Both the rancher's and the property's pick
// lists choose their query by this answer, so the two searches stay consistent with each other.
bool TF_ItemFaturamentoDetalheSituacao::ordemTemNotasProdutor() const
{
    return primeiro(Database1().execute(rsql::NotasProdutorOrdem(), numero("ID_ORDEM_COMPRA_GADO", ordem()))).toDouble() > 0;
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton12Click()
{
    const QVariant tipo = primeiro(Database1().execute(item_acerto_sql::TipoEntidade(3332), numero("CODIGO_TIPO_POPRIETARIO", 5)));
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(rsql::PesquisaPecuarista(ordemTemNotasProdutor()), 1, 2, 3, pgWordSearch, QString(),
                                 numero("ID_TIPO_ENTIDADE", tipo).set("ID_ORDEM_COMPRA_GADO", ordem(), db::FieldType::Float));
    // A cancelled search returns nothing and leaves the present rancher in the row.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poe("CODIGO_ENTIDADE", escolhido);
    DBEdit1Exit();
}

// A code that is null or 0 leaves the name untouched. Otherwise the name is written through poe(),
// so the row goes into editing even when the code has not changed, as happens on opening the
// window.
void TF_ItemFaturamentoDetalheSituacao::DBEdit1Exit()
{
    const QVariant codigo = acerto("CODIGO_ENTIDADE");
    if (codigo.isNull() || codigo.toDouble() == 0)
        return;
    poe("PROPRIETARIO", BuscaCampo("TRELM_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
    DBText1->setText(acerto("PROPRIETARIO").toString());
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton9Click()
{
    // Properties belong to the entity's id, while the row keeps the rancher's code; with no
    // rancher chosen there is no code to translate, so the rancher should be filled in first.
    const QVariant entidade = primeiro(Database1().execute(item_acerto_sql::Entidade(3332), numero("CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE"))));
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(rsql::PesquisaPropriedade(ordemTemNotasProdutor()), 1, 2, 1, pgWordSearch, QString(),
                                 numero("ID_ENTIDADE", entidade).set("ID_ORDEM_COMPRA_GADO", ordem(), db::FieldType::Float));
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poe("ID_PROPRIEDADE_RURAL", escolhido);
    DBEdit2Exit();
}

// Returns the first available batch of the property in this order and puts the number of batches
// in *quantos, which must not be null. The returned batch is a clear choice only when the count is
// 1; with none it is null.
QVariant TF_ItemFaturamentoDetalheSituacao::lotesDisponiveis(int* quantos) const
{
    const db::Result r = Database1().execute(
        rsql::LotesDisponiveis(), numero("ID_ORDEM_COMPRA_GADO", cabecalho_->CampoOrdem(QStringLiteral("Número Ordem Compra")))
                                      .set("ID_PROPRIEDADE_RURAL", acerto("ID_PROPRIEDADE_RURAL"), db::FieldType::Float));
    *quantos = r.rowCount();
    return primeiro(r);
}

// Shows the property's description and enables the batch buttons unless the settlement is closed.
// It is also the point where a new settlement may gain its first batch, so calling it is more than
// a refresh of the screen.
void TF_ItemFaturamentoDetalheSituacao::DBEdit2Exit()
{
    const QVariant propriedade = acerto("ID_PROPRIEDADE_RURAL");
    if (propriedade.isNull())
        return;
    poe("DESCRICAO", BuscaCampo("TRELM_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", propriedade));
    DBText2->setText(acerto("DESCRICAO").toString());
    if (!encerrado()) {
        SpeedButton4->setEnabled(true);
        SpeedButton6->setEnabled(true);
    }
    // A new settlement takes at once the single batch its property may settle.
    if (novo()) {
        int quantos = 0;
        const QVariant lote = lotesDisponiveis(&quantos);
        if (quantos == 1) {
            // Advances already launched block any change of batches, and the automatic choice
            // obeys the same rule as the buttons.
            if (recusaComAdiantamentos())
                return;
            adicionaLote(lote);
        }
    }
}

// --- batches -----------------------------------------------------------------------------------

bool TF_ItemFaturamentoDetalheSituacao::recusaComAdiantamentos()
{
    // The list is reopened first, so the decision rests on the advances now in the database and
    // not on those last shown. A true answer means the caller must stop.
    abreAdiantamentos();
    return RecusaComLancamentos(*Q_AdiantamentosNotaEntrada, QStringLiteral("os Adiantamentos Lançados"), TS_Adiantamentos);
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton4Click()
{
    if (recusaComAdiantamentos())
        return;
    int quantos = 0;
    QVariant lote = novo() ? lotesDisponiveis(&quantos) : QVariant();
    // A settlement that is not new leaves quantos at 0 and so gets the pick list. A new one skips
    // the list only with a single candidate: 1 available batch is taken directly, while 2 open the
    // list.
    if (quantos != 1) {
        lote = F_PesquisaGlobal5().Open(rsql::PesquisaLotes(), 1, 1, 4, pgWordSearch, QString(),
                                        numero("ID_ORDEM_COMPRA_GADO", ordem())
                                            .set("ID_PROPRIEDADE_RURAL", acerto("ID_PROPRIEDADE_RURAL"), db::FieldType::Float));
    }
    // A cancelled search arrives here as an empty value, and adicionaLote returns without saving
    // anything.
    adicionaLote(lote);
}

// Adds one batch to the running totals, writes them to the row, saves, and then marks the batch
// and links it to the settlement. SpeedButton6Click uses it as well, with exclusao at 1, to count
// again each batch that stays: those are already linked, so no link is inserted for them.
void TF_ItemFaturamentoDetalheSituacao::adicionaLote(const QVariant& lote)
{
    struct Fim {
        TF_FaturamentoDetalheSituacao* h;
        // The removal mode ends on every way out, by the early return or an exception too, so a
        // later ordinary addition is not taken for a recount. A caller in removal mode must
        // therefore set exclusao again before each batch.
        ~Fim() { h->exclusao = 0; }
    } fim{cabecalho_};
    // A batch that is not settled whole (or none at all) starts the totals anew; while a batch is
    // removed the totals started anew once and add up every batch that stays.
    if (cabecalho_->exclusao != 1 &&
        (Q_LotesAbatidos->isEmpty() || Q_LotesAbatidos->fieldByName(QStringLiteral("INTEGRAL")).asFloat() == 0))
        zeraTotais();
    if (lote.isNull() || lote.toString().isEmpty() || lote.toDouble() == 0)
        return;
    const db::Params porLote = numero("ID_LOTE_ABATE", lote);
    cabecalho_->NumeroLote = lote.toDouble();
    const QVariant empresa = cabecalho_->CampoOrdem(QStringLiteral("Empresa"));
    const bool utilizaDesconto = cabecalho_->Q_Parametros->isActive() && !cabecalho_->Q_Parametros->isEmpty() &&
                                 cabecalho_->Q_Parametros->fieldByName(QStringLiteral("UTILIZA_ALIQUOTA_DESCONTO")).asFloat() != 0;
    // With the parameter on, ValorCalculado is 0 for an order whose FUNRURAL is 1 and 2.3 for any
    // other. With it off, the value is 2.25 plus a random part: a draw of 120 gives 2.25 + 0.012 =
    // 2.262.
    if (utilizaDesconto)
        cabecalho_->ValorCalculado = cabecalho_->CampoOrdem(QStringLiteral("FUNRURAL")).toDouble() == 1 ? 0 : 2.3;
    else
        cabecalho_->ValorCalculado = 2.25 + platform::random::next(400) / 10000.0;
    PassoLoteReal passo;
    // A batch for which the query finds no value counts as 0 gross and still goes through the rest
    // of the steps.
    passo.bruto = primeiro(Database1().execute(rsql::ValorLote(), db::Params(porLote).set("CODIGO_EMPRESA", empresa, db::FieldType::Float)))
                      .toDouble();
    passo.adiantamentoCabecalho = cabecalho_->adiantamento;
    const db::Result adiantamentos = Database1().execute(item_acerto_sql::Adiantamentos(3332),
                                                         numero("ID_ORDEM_COMPRA_GADO", cabecalho_->CampoOrdem(QStringLiteral("Número Ordem Compra"))));
    // The first advance row of the order decides for the whole settlement; an order without
    // advances deducts nothing.
    passo.deduzAdiantamento = adiantamentos.rowCount() > 0 && adiantamentos.value(0, QStringLiteral("DEDUZ_ACERTO_FINAL")).toDouble() != 0;
    // The stored net value of a settlement that had batches when the detail opened has the
    // expense off already; worked out again from nothing after a removal, it takes it off once.
    passo.semLotesAoAbrir = lotesAoAbrir_ == 0 || cabecalho_->exclusao == 1;
    passo.despesa = cabecalho_->desconto_pf;
    // The running totals and the row's fields are kept separately, before either is changed,
    // because the catch below has to restore both.
    const TotaisReal antes{valor_bruto, subtotal, adiantamento, total_liquido, despesa_tirada};
    const ValoresAnteriores anteriores(*cabecalho_->Q_OutroAcerto,
                                       {QStringLiteral("VALOR_BRUTO"), QStringLiteral("ICMS_ORIGEM"), QStringLiteral("ALIQUOTA_FUNRURAL"),
                                        QStringLiteral("VALOR_FUNRURAL"), QStringLiteral("VALOR_ADIANTAMENTO"), QStringLiteral("VALOR_LIQUIDO"),
                                        QStringLiteral("VALOR_DESPESAS")});
    // SomaLoteReal receives the former totals and this batch's figures and returns new totals,
    // which the members then take over. Keeping despesaTirada among them is what carries the mark
    // from one batch to the next.
    const TotaisReal t = SomaLoteReal(antes, passo);
    valor_bruto = t.valorBruto;
    subtotal = t.subtotal;
    adiantamento = t.adiantamento;
    total_liquido = t.totalLiquido;
    despesa_tirada = t.despesaTirada;
    // The totals are turned into the row's fields here, where the kind of rancher decides which
    // amount is stored as gross. The members keep the unconverted totals for the next batch.
    const ValoresAcertoReal v = ValoresDoAcertoReal(t, pecuaristaPessoaFisica(acerto("CODIGO_ENTIDADE")), cabecalho_->desconto_pf);
    poe("VALOR_BRUTO", v.valorBruto);
    // Tax origin and Funrural go in as 0 on each batch, whatever ValorCalculado was worked out to
    // be above.
    poe("ICMS_ORIGEM", 0);
    poe("ALIQUOTA_FUNRURAL", 0);
    poe("VALOR_FUNRURAL", 0);
    poe("VALOR_ADIANTAMENTO", v.valorAdiantamento);
    poe("VALOR_LIQUIDO", v.valorLiquido);
    poe("VALOR_DESPESAS", v.valorDespesas);
    cabecalho_->conta_lotes += 1;
    try {
        GravaCabecalho();
    } catch (...) {
        // The batch was not taken: neither the row left in editing nor the running totals count
        // it, so that adding it again does not count it twice.
        anteriores.repoe();
        valor_bruto = antes.valorBruto;
        subtotal = antes.subtotal;
        adiantamento = antes.adiantamento;
        total_liquido = antes.totalLiquido;
        despesa_tirada = antes.despesaTirada;
        // The count was raised before the save, so it is lowered again here, and the exception
        // goes on to the caller: the batch must not be marked or linked after a failed save.
        cabecalho_->conta_lotes -= 1;
        throw;
    }
    // Reached only after a save that went through, so a failed first save does not mark the
    // settlement as an existing one here.
    cabecalho_->situacao_outroacerto = QStringLiteral("A");
    // Whole when the batch's first price row has every head settled.
    const db::Result preco = Database1().execute(calculo_pauta_sql::PrimeiroPrecoLote(3332), porLote);
    // With 20 and 20 in the two columns the batch is marked whole with 1, with 20 and 18 it gets
    // 0. A batch without price rows also gets 0.
    const int integral = preco.rowCount() > 0 && preco.value(0, 0).toDouble() == preco.value(0, 1).toDouble() ? 1 : 0;
    Database1().execute(calculo_pauta_sql::AtualizaIntegralLote(3332), db::Params(porLote).set("INTEGRAL", integral, db::FieldType::Float));
    // The link comes after the save because it refers to the settlement's ID_ACERTO, which a new
    // settlement must have in the database first.
    if (cabecalho_->exclusao != 1)
        Database1().execute(rsql::InsereAcertoLote(), db::Params(porLote)
                                                          .set("ID_ACERTO_LOTE", ProximoSequencial("TRELM_PEC.SQ_ACERTO_LOTE"), db::FieldType::Float)
                                                          .set("ID_ACERTO", acerto("ID_ACERTO"), db::FieldType::Float));
    // Brings the batch just linked into the grid, and reopens the advances for the saved row.
    AtivaQuery();
}

// Takes the current batch out of the settlement and then works the totals out again from nothing
// over the batches that stay, instead of subtracting the removed one. Launched advances or an
// empty list stop it before anything is written.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton6Click()
{
    if (recusaComAdiantamentos() || Q_LotesAbatidos->isEmpty())
        return;
    cabecalho_->exclusao = 1;
    struct Fim {
        TF_FaturamentoDetalheSituacao* h;
        ~Fim() { h->exclusao = 0; }
    } fim{cabecalho_};
    // The batch's id is read before the list is reopened, since the field follows the current row
    // and would then name another batch.
    const QVariant lote = Q_LotesAbatidos->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
    // A batch marked as not whole gets its mark back to 1 as it leaves the settlement.
    if (Q_LotesAbatidos->fieldByName(QStringLiteral("INTEGRAL")).asFloat() == 0)
        Database1().execute(calculo_pauta_sql::AtualizaIntegralLote(3332), numero("ID_LOTE_ABATE", lote).set("INTEGRAL", 1, db::FieldType::Float));
    Database1().execute(rsql::ExcluiAcertoLote(), numero("ID_ACERTO", acerto("ID_ACERTO")).set("ID_LOTE_ABATE", lote, db::FieldType::Float));
    abreOcorrencias();
    AtivaQuery();
    // The settlement is worked out again over every batch it keeps (over none: from nothing).
    zeraTotais();
    // The ids are copied first because adicionaLote reopens Q_LotesAbatidos each time, and walking
    // the list itself would lose its place.
    std::vector<QVariant> restantes;
    for (int i = 0; i < Q_LotesAbatidos->recordCount(); ++i)
        restantes.push_back(Q_LotesAbatidos->valueAt(i, QStringLiteral("ID_LOTE_ABATE")));
    // A single 0 makes the loop run once for a settlement left without batches, so that its row is
    // still rewritten and saved.
    if (restantes.empty())
        restantes.push_back(QVariant(0));
    for (const QVariant& l : restantes) {
        cabecalho_->exclusao = 1;
        if (l.toDouble() == 0) {
            // An empty settlement: the totals of a batch without price rows.
            TotaisReal t = SomaLoteReal({}, {0, cabecalho_->adiantamento, false, lotesAoAbrir_ == 0, cabecalho_->desconto_pf});
            valor_bruto = t.valorBruto;
            subtotal = t.subtotal;
            adiantamento = t.adiantamento;
            total_liquido = t.totalLiquido;
            const ValoresAcertoReal v = ValoresDoAcertoReal(t, pecuaristaPessoaFisica(acerto("CODIGO_ENTIDADE")), cabecalho_->desconto_pf);
            poe("VALOR_BRUTO", v.valorBruto);
            poe("VALOR_ADIANTAMENTO", v.valorAdiantamento);
            poe("VALOR_LIQUIDO", v.valorLiquido);
            poe("VALOR_DESPESAS", v.valorDespesas);
            GravaCabecalho();
            cabecalho_->situacao_outroacerto = QStringLiteral("A");
        } else {
            adicionaLote(l);
        }
    }
}

// --- payment lines -----------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheSituacao::SpeedButton1Click(AcaoPagamento acao)
{
    // Payment lines point to the settlement by ID_ACERTO, so a new settlement is saved before its
    // first line.
    if (novo())
        GravaCabecalho();
    {
        TF_DetalheAcertoFormaPagamentoSituacao editor(Q_FormaPagamento, *this, this);
        // editor_ lets Q_FormaPagamentoBeforePost reach the open editor for the chosen title type.
        // Limpa is declared after the editor and so is destroyed before it, which clears the
        // pointer on every way out while the editor still exists.
        editor_ = &editor;
        struct Limpa {
            QPointer<TCF_DetalheAcertoFormaPagamento>& e;
            ~Limpa() { e.clear(); }
        } limpa{editor_};
        if (acao == AcaoPagamento::Inclui) {
            situacao_pagamento = QStringLiteral("N");
            editor.NovoRegistro(*Q_FormaPagamento);
        } else if (acao == AcaoPagamento::Altera) {
            if (Q_FormaPagamento->isEmpty())
                return;
            situacao_pagamento = QStringLiteral("A");
            editor.AlteraRegistro(*Q_FormaPagamento);
        } else {
            if (Q_FormaPagamento->isEmpty())
                return;
            editor.ExcluiRegistro(*Q_FormaPagamento, true, ui::mrNone);
        }
    }
    // The inner block has ended, so the editor bound to this list is gone before the list is
    // closed and reopened.
    abreFormasPagamento();
    // The settlement's row is put back into editing, so that the fields of this window can go on
    // being changed after the payment editor.
    if (cabecalho_->Q_OutroAcerto->state() == dataset::State::Browse)
        cabecalho_->Q_OutroAcerto->edit();
}

// The key is drawn from the sequence as soon as the line is inserted, and the settlement's id
// comes from the header's row, so that row must already be readable when a line is added.
void TF_ItemFaturamentoDetalheSituacao::Q_FormaPagamentoAfterInsert()
{
    dataset::Query& q = *Q_FormaPagamento;
    q.fieldByName(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(acerto("ID_ACERTO"));
    q.fieldByName(QStringLiteral("SITUACAO_PAGAMENTO")).setValue(QStringLiteral("R"));
}

// Runs before any payment line is posted, from the editor or not. With the editor open, the title
// type and the account plan setting come from it; otherwise the setting is read from the
// configuration and the title type stays as it is.
void TF_ItemFaturamentoDetalheSituacao::Q_FormaPagamentoBeforePost()
{
    dataset::Query& q = *Q_FormaPagamento;
    if (editor_)
        q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(editor_->EspecieEscolhida());
    const int unificado = editor_ ? editor_->plano_contas_unificado : BuscaConfig("plano_contas_unificado").toInt();
    const QVariant conta = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value();
    // The account is checked against the company only when the plan is unified and an account was
    // given: an empty account passes, and with unificado at 0 any account does.
    if (unificado == 1 && !conta.isNull() && !ContaContabilDaEmpresa(conta, Empresa())) {
        ui::error(QString::fromUtf8(kContaContabilInvalida));
        // The message has already been shown, so the post is stopped without a second one.
        platform::silentAbort();
    }
}

// --- advances ----------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheSituacao::SpeedButton3Click()
{
    // The batches are read again before the test, so the decision does not rest on an outdated
    // grid.
    AtivaQuery();
    if (Q_LotesAbatidos->isEmpty()) {
        ui::messageBox(kNaoPermitida + QStringLiteral("\nPara Prosseguir Inclua os Lotes neste Acerto."), QStringLiteral("Atenção"),
                       ui::Icon::Warning, ui::Ok);
        return;
    }
    // The dialog works through an object that refers back to this window, so what it saves passes
    // through GravaCabecalho and refreshes the lists here. The window must stay open while the
    // dialog runs.
    TF_FaturamentoDetalheDesconto parametros(AcertoDescontoReal(*cabecalho_, this), this);
    parametros.situacao_lote = QStringLiteral("R");
    ui::showModal(parametros);
    abreAdiantamentos();
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton8Click()
{
    if (Q_AdiantamentosNotaEntrada->isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Confirma a Exclusão dos Adiantamentos deste Acerto?"), QStringLiteral("Atenção"), ui::Icon::Warning,
                       ui::Yes | ui::No) != ui::mrYes)
        return;
    // The transaction undoes only the database; these values undo the row on screen, which poe()
    // changes before the save.
    const ValoresAnteriores anteriores(*cabecalho_->Q_OutroAcerto, {QStringLiteral("VALOR_BRUTO"), QStringLiteral("VALOR_ADIANTAMENTO"),
                                                                    QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("VALOR_DESPESAS"),
                                                                    QStringLiteral("VALOR_FUNRURAL"), QStringLiteral("ADIANTAMENTO_COMPRA")});
    try {
        db::TransactionScope transacao(Database1());
        // The gross value is read from the database and not taken from the running totals, since
        // those may already carry deductions.
        const double bruto = primeiro(Database1().execute(rsql::ValorBrutoAcerto(), numero("ID_ACERTO", acerto("ID_ACERTO")))).toDouble();
        const SemAdiantamentosReal v =
            ValoresSemAdiantamentos(bruto, acerto("ALIQUOTA_FUNRURAL").toDouble(), acerto("ICMS_ORIGEM").toDouble());
        poe("VALOR_BRUTO", v.valorBruto);
        poe("VALOR_ADIANTAMENTO", 0);
        poe("VALOR_LIQUIDO", v.valorLiquido);
        poe("VALOR_DESPESAS", 0);
        poe("VALOR_FUNRURAL", v.valorFunrural);
        poe("ADIANTAMENTO_COMPRA", 0);
        // The advances are deleted inside the same transaction as the settlement's row, so the row
        // cannot keep a deduction whose advances are gone, nor lose one whose advances remain.
        Database1().execute(rsql::ExcluiAdiantamentos(), numero("OLD_ID_ACERTO", acerto("ID_ACERTO")));
        GravaCabecalho();
        transacao.commit();
    } catch (...) {
        anteriores.repoe();
        // These come after repoe(), so the header's working values are taken from the restored
        // row; read before it, they would be the zeros just refused.
        cabecalho_->desconto_pf = acerto("VALOR_DESPESAS").toDouble();
        cabecalho_->adiantamento = acerto("VALOR_ADIANTAMENTO").toDouble();
        abreAdiantamentos();
        throw;
    }
    abreAdiantamentos();
    // The working values are cleared only after the commit. Left as they were, the next batch
    // added would have the removed advance and expense to deduct again.
    cabecalho_->desconto_pf = 0;
    cabecalho_->adiantamento = 0;
}

// --- occurrences -------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheSituacao::SpeedButton7Click()
{
    Q_OcorrenciaAcerto->append();
    DBGrid4->setFocus();
    // The new line's first column becomes current, so typing starts on the line just appended and
    // not on the one that was selected.
    DBGrid4->view()->setCurrentIndex(DBGrid4->model()->index(Q_OcorrenciaAcerto->recNo(), 0));
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton11Click()
{
    if (Q_OcorrenciaAcerto->isEmpty())
        return;
    Q_OcorrenciaAcerto->edit();
    DBGrid4->setFocus();
    // A change starts on the value column, unlike an inclusion, which starts on the first one.
    DBGrid4->view()->setCurrentIndex(DBGrid4->model()->index(Q_OcorrenciaAcerto->recNo(), DBGrid4->model()->columnOf(QStringLiteral("VALOR"))));
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton10Click()
{
    if (Q_OcorrenciaAcerto->isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Confirma a exclusão desta Ocorrência?"), QStringLiteral("Atenção"), ui::Icon::Warning,
                       ui::Yes | ui::No) != ui::mrYes)
        return;
    // Only the list is touched here; Q_OcorrenciaAcertoAfterDelete writes the removal together
    // with the settlement's row.
    Q_OcorrenciaAcerto->remove();
}

// Both keys are filled at once, because the balance check before posting already uses the line's
// own id and the settlement's.
void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterInsert()
{
    dataset::Query& q = *Q_OcorrenciaAcerto;
    q.fieldByName(QStringLiteral("ID_OCORRENCIA_ACERTO")).setValue(ProximoSequencial("Trelm_Pec.Sq_ocorrencia_acerto"));
    q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(acerto("ID_ACERTO"));
}

// Decides whether an occurrence may be posted. The checks run from the cheapest to those that need
// the database, and the first one that fails ends the post, so the user sees one message at a
// time.
void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoBeforePost()
{
    dataset::Query& q = *Q_OcorrenciaAcerto;
    auto vazio = [&q](const char* campo) {
        const QVariant v = q.fieldByName(QString::fromLatin1(campo)).value();
        return v.isNull() || v.toString().trimmed().isEmpty();
    };
    // A line left with these three fields empty is given up and not refused, so leaving a new line
    // untouched brings no message. Spaces alone count as empty.
    if (vazio("DATA") && vazio("CODIGO_OCORRENCIA") && vazio("OBSERVACAO")) {
        q.cancel();
        platform::silentAbort();
    }
    // Never returns normally: silentAbort leaves by an exception, which is why the calls below
    // need no return after them.
    const auto recusa = [](const char* texto) {
        ui::messageBox(QString::fromUtf8(texto), QStringLiteral("Atenção"), ui::Icon::Warning, ui::Ok);
        platform::silentAbort();
    };
    if (vazio("DATA"))
        recusa("Data da Ocorrência não informada!");
    if (vazio("CODIGO_OCORRENCIA"))
        recusa("Código da Ocorrência não informado!");
    if (vazio("OBSERVACAO"))
        recusa("Observação da Ocorrência não informada!");
    // The code is looked up again although leaving its column does it too, because a line can be
    // posted without leaving that column. The lookup also fills TIPO, which the balance check
    // below depends on.
    if (!procuraOcorrencia())
        platform::silentAbort();
    // An empty balance counts as 0. The line's own id goes along with the settlement's, as the
    // value being posted is passed separately to the check.
    const double saldo = primeiro(Database1().execute(rsql::SaldoOcorrencias(),
                                                      numero("ID_ACERTO", acerto("ID_ACERTO"))
                                                          .set("ID_OCORRENCIA_ACERTO", q.fieldByName(QStringLiteral("ID_OCORRENCIA_ACERTO")).value(),
                                                               db::FieldType::Float)))
                             .toDouble();
    if (OcorrenciaDeixaLiquidoNegativo(saldo, q.fieldByName(QStringLiteral("VALOR")).asFloat(),
                                       q.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("D"), acerto("VALOR_LIQUIDO").toDouble()))
        recusa("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor que zero!");
}

// Fills the description and the type from the code and answers false after showing its own
// message, so callers only abort. Any type other than "D" is described as a credit.
bool TF_ItemFaturamentoDetalheSituacao::procuraOcorrencia()
{
    dataset::Query& q = *Q_OcorrenciaAcerto;
    const db::Result ocorrencia =
        Database1().execute(pagamento_acerto_sql::Ocorrencia(), numero("CODIGO_OCORRENCIA", q.fieldByName(QStringLiteral("CODIGO_OCORRENCIA")).value()));
    if (ocorrencia.rowCount() == 0) {
        ui::messageBox(QStringLiteral("Código da Ocorrência não cadastrado!"), QStringLiteral("Atenção"), ui::Icon::Warning, ui::Ok);
        return false;
    }
    q.fieldByName(QStringLiteral("DESCRICAO")).setValue(ocorrencia.value(0, 0));
    q.fieldByName(QStringLiteral("TIPO")).setValue(ocorrencia.value(0, 1));
    q.fieldByName(QStringLiteral("DESCRICAO_TIPO"))
        .setValue(ocorrencia.value(0, 1).toString() == QLatin1String("D") ? QStringLiteral("Débito") : QStringLiteral("Crédito"));
    return true;
}

// An empty code lets the user leave the column; the check before posting will ask for it. A code
// that is not registered stops at once.
void TF_ItemFaturamentoDetalheSituacao::DBGrid4ColExit()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    const bool editando = o.state() == dataset::State::Insert || o.state() == dataset::State::Edit;
    if (!editando || o.fieldByName(QStringLiteral("CODIGO_OCORRENCIA")).asString().trimmed().isEmpty())
        return;
    if (!procuraOcorrencia())
        platform::silentAbort();
}

void TF_ItemFaturamentoDetalheSituacao::PesquisaOcorrencia()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    const int codigo = DBGrid4->model()->columnOf(QStringLiteral("CODIGO_OCORRENCIA"));
    const bool editando = o.state() == dataset::State::Insert || o.state() == dataset::State::Edit;
    // The search works only on a line being edited and with the code cell current, so F3 anywhere
    // else in the grid does nothing.
    if (!editando || DBGrid4->view()->currentIndex().column() != codigo)
        return;
    const QVariant escolhido = F_PesquisaGlobal5().Open(pagamento_acerto_sql::PesquisaOcorrencia(3332), 1, 1, 1, pgWordSearch);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    o.fieldByName(QStringLiteral("CODIGO_OCORRENCIA")).setValue(escolhido);
    // Moving to the note column is more than a convenience: the change of column runs
    // DBGrid4ColExit, which looks up the chosen code and fills its description and type.
    DBGrid4->view()->setCurrentIndex(DBGrid4->model()->index(o.recNo(), DBGrid4->model()->columnOf(QStringLiteral("OBSERVACAO"))));
}

// Shows the advance and occurrence columns only when the current payment line has one of these
// values, and shares out the grid's width accordingly. It can be called at any time: a closed list
// is left alone.
void TF_ItemFaturamentoDetalheSituacao::AjustaColunasPagamento()
{
    if (!Q_FormaPagamento->isActive())
        return;
    const bool comValores = !Q_FormaPagamento->isEmpty() && (Q_FormaPagamento->fieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).asFloat() != 0 ||
                                                             Q_FormaPagamento->fieldByName(QStringLiteral("VALOR_OCORRENCIA")).asFloat() != 0);
    QTableView* v = DBGrid2->view();
    ui::GridModel* m = DBGrid2->model();
    // A width of 0 hides the column and any other shows it again at that width. A column the grid
    // does not have is skipped.
    auto largura = [&](const char* campo, int pixels) {
        const int c = m->columnOf(QString::fromUtf8(campo));
        if (c < 0)
            return;
        v->setColumnHidden(c, pixels == 0);
        if (pixels > 0)
            v->setColumnWidth(c, pixels);
    };
    // No cash availability, no returns here.
    for (const char* campo : {"VALOR_ABATIMENTO_DEV", "CAIXA_DISPONIVEL", "STATUS_CX"})
        largura(campo, 0);
    // Both layouts take up about the same room: the eight columns here add up to 649 pixels and
    // the five of the other branch to 650. A changed width should be made up for in the same set.
    if (comValores) {
        const std::pair<const char*, int> larguras[] = {{"Forma Pagamento", 74}, {"Descrição Espécie Titulo", 95}, {"PERCENTAGEM", 80},
                                                       {"DATA", 78}, {"VALOR_BRUTO", 70}, {"VALOR_ADIANTAMENTO", 80},
                                                       {"VALOR_OCORRENCIA", 82}, {"VALOR_LIQUIDO", 90}};
        for (const auto& [campo, pixels] : larguras)
            largura(campo, pixels);
    } else {
        for (const char* campo : {"VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA"})
            largura(campo, 0);
        const std::pair<const char*, int> larguras[] = {{"Forma Pagamento", 120}, {"Descrição Espécie Titulo", 200}, {"PERCENTAGEM", 100},
                                                       {"DATA", 100}, {"VALOR_LIQUIDO", 130}};
        for (const auto& [campo, pixels] : larguras)
            largura(campo, pixels);
    }
}

void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterPost()
{
    // The occurrence and the settlement row it changes are written together or not at all.
    const QString anterior = cabecalho_->situacao_outroacerto;
    try {
        db::TransactionScope transacao(Database1());
        // The occurrence goes to the database first and the settlement's row after it, so that the
        // header's save already finds the new occurrence within the same transaction.
        Q_OcorrenciaAcerto->applyUpdates();
        cabecalho_->situacao_acerto.clear();
        GravaCabecalho();
        cabecalho_->situacao_acerto = anterior;
        transacao.commit();
    } catch (...) {
        cabecalho_->situacao_outroacerto = anterior;
        cabecalho_->situacao_acerto = anterior;
        // Drops the pending change from the list after the transaction has failed, so that a later
        // post does not send it again.
        Q_OcorrenciaAcerto->cancelUpdates();
        // Reopening may fail too, for instance when the connection is lost. The guard keeps that
        // second error from replacing the first one, which the throw below passes on.
        ui::guard([this] { abreOcorrencias(); });
        throw;
    }
    // The pending changes are cleared only once the transaction is committed; until then
    // cancelUpdates could still take them back.
    Q_OcorrenciaAcerto->commitUpdates();
}

// Follows the same course as after a post, with the removal as the pending change: it is sent, the
// settlement's row is saved, and only then are both committed.
void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoAfterDelete()
{
    // A failure puts the occurrence back and says why.
    const QString anterior = cabecalho_->situacao_outroacerto;
    try {
        db::TransactionScope transacao(Database1());
        Q_OcorrenciaAcerto->applyUpdates();
        cabecalho_->situacao_acerto.clear();
        GravaCabecalho();
        transacao.commit();
    } catch (...) {
        cabecalho_->situacao_outroacerto = anterior;
        cabecalho_->situacao_acerto = anterior;
        Q_OcorrenciaAcerto->cancelUpdates();
        // The list is read again after the cancelled removal, so the grid shows what the database
        // holds.
        ui::guard([this] { abreOcorrencias(); });
        throw;
    }
    cabecalho_->situacao_acerto = anterior;
    Q_OcorrenciaAcerto->commitUpdates();
}

void TF_ItemFaturamentoDetalheSituacao::AliquotaFunrural1Click()
{
    // Shows the rate stored in the settlement's row, not the header's ValorCalculado; it is 0
    // after a batch has been added.
    ui::information(QStringLiteral("Alíquota Funrural: ") + acerto("ALIQUOTA_FUNRURAL").toString());
}

// An occurrence still being typed is posted on closing, so it goes through the usual checks: a
// line with nothing filled in is given up there, and a complete one is written together with the
// settlement's row.
void TF_ItemFaturamentoDetalheSituacao::FormClose()
{
    TCF_ItemFaturamentoDetalhe::FormClose();
    const dataset::State s = Q_OcorrenciaAcerto->state();
    if (s == dataset::State::Insert || s == dataset::State::Edit)
        Q_OcorrenciaAcerto->post();
}

} // namespace trelm
