// The order editor's payment forms ("Forma de Pagamento"): rows added and removed by their
// buttons, a form and a title species picked or typed, the checks of a row before it is written
// at once, and the daily purchase cash limit: each row's installment and the cash of its due date,
// the whole-order rewrite after the totals change, the freeze once the order left "PE".

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ConsultasItens.h"
#include "purchase_orders/RegrasItens.h"
#include "purchase_orders/U_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

using namespace purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Positions of the grid's columns. The model, the focus handling and the hiding of columns all use
// these numbers, so their order has to match the order of the model's columns.
enum ColunaPagamento { ColCodigo = 0, ColDescricao, ColEspecie, ColTipo, ColData, ColPercentual, ColParcela, ColCaixa, ColStatus };

// Raises a flag for the time a lookup writes the row.
class Marca {
public:
    // The flag is lowered by the destructor, so it also falls when a lookup leaves by an
    // exception. It is set to false, not back to its former value, so two of these must not be
    // nested on the same flag.
    explicit Marca(bool& flag) : flag_(flag) { flag_ = true; }
    ~Marca() { flag_ = false; }
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;

private:
    bool& flag_;
};

bool emEdicao(const dataset::Query& q) { return q.state() == dataset::State::Edit || q.state() == dataset::State::Insert; }

} // namespace

// Wires the payment rows. A change in a cell goes to the lookups, a post goes through the checks
// in Q_Forma_PagamentoBeforePost, and Q_Forma_PagamentoAfterPost applies the row, which reaches
// the database through gravaFormaPagamento.
void TF_OrdemCompraDetalhe::conectaPagamentos()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    // A new row gets its key from the sequence and its order number at once, so both are there
    // when it is written. The two amounts start at zero until AtualizaParcela fills them.
    q.afterInsert = [this](dataset::Query& f) {
        f.fieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"))
            .setValue(qlonglong(ProximoSequencial("TRELM_PEC.SQ_FORMA_PAGAMENTO_COMPRA")));
        f.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(valor("Número Ordem Compra"));
        f.fieldByName(QStringLiteral("VALOR_PARCELA")).setValue(0);
        f.fieldByName(QStringLiteral("CAIXA_DISPONIVEL")).setValue(0);
    };
    // The formats and the onChange handlers are set after each opening, since AbreFormaPagamento
    // closes and reopens the query often.
    q.afterOpen = [](dataset::Query& f) {
        f.fieldByName(QStringLiteral("VALOR_PARCELA")).displayFormat = QStringLiteral("##,###,##0.00");
        f.fieldByName(QStringLiteral("CAIXA_DISPONIVEL")).displayFormat = QStringLiteral("##,###,##0.00");
        f.fieldByName(QStringLiteral("Data")).editMask = QStringLiteral("##/##/####");
        // A typed form or species runs its lookup as the button does.
        f.fieldByName(u("Código")).onChange = [](dataset::Field&) {
            // The lookup writes Código itself, which fires this handler again; atribuindoPagamento
            // stops that second call. The editor is fetched anew and tested because it may not
            // exist.
            if (TF_OrdemCompraDetalhe* e = F_OrdemCompraDetalhe(); e && !e->atribuindoPagamento())
                e->AplicaFormaPagamento(e->Q_Forma_Pagamento->fieldByName(u("Código")).value(), false);
        };
        // A share typed on a row being edited: its installment follows at once.
        f.fieldByName(QStringLiteral("Percentual")).onChange = [](dataset::Field& campo) {
            TF_OrdemCompraDetalhe* e = F_OrdemCompraDetalhe();
            if (!e || e->atribuindoPagamento() || !emEdicao(campo.query()))
                return;
            // This only informs. The share stays as typed and the installment is still calculated;
            // the refusal belongs to the share check before the post.
            if (campo.asFloat() > 100)
                ui::information(QStringLiteral("> 100"));
            e->AtualizaParcela();
        };
        f.fieldByName(QStringLiteral("ESPECIE_TITULO")).onChange = [](dataset::Field& campo) {
            if (TF_OrdemCompraDetalhe* e = F_OrdemCompraDetalhe(); e && !e->atribuindoPagamento())
                e->AplicaEspecieTitulo(campo.asString());
        };
    };
    q.beforePost = [this](dataset::Query&) { Q_Forma_PagamentoBeforePost(); };
    q.afterPost = [this](dataset::Query&) { Q_Forma_PagamentoAfterPost(); };
    // applyUpdates hands each pending row to this handler, which runs its own statement. Applied
    // tells the dataset that the row needs no statement of its own.
    q.onUpdateRecord = [this](dataset::Query&, dataset::UpdateKind tipo, dataset::UpdateAction& acao) {
        gravaFormaPagamento(tipo);
        acao = dataset::UpdateAction::Applied;
    };
    ModeloFormaPagamento->column(ColCodigo).onButton = [this] { ui::guard([this] { EscolheFormaPagamento(); }); };
    ModeloFormaPagamento->column(ColEspecie).onButton = [this] { ui::guard([this] { EscolheEspecieTitulo(); }); };
    // Painted by the window while the cash limit is on: red text for an exceeded day.
    ModeloFormaPagamento->foreground = [this](int linha, int) -> std::optional<QColor> {
        // With the limit off no colour is given and the grid paints as usual. The row being
        // painted need not be the current one, so its status is read by row number through
        // valueAt.
        if (parametro("ATIVA_ALCADA_COMPRA_NVL") != 1)
            return std::nullopt;
        return Q_Forma_Pagamento->valueAt(linha, QStringLiteral("STATUS_CX")).toString() == QLatin1String("Excedido")
                   ? QColor(Qt::red)
                   : QColor(Qt::black);
    };
    ModeloFormaPagamento->background = [this](int, int) -> std::optional<QColor> {
        if (parametro("ATIVA_ALCADA_COMPRA_NVL") != 1)
            return std::nullopt;
        return QColor(Qt::white);
    };
    // Follows moves between cells of one row. Leaving the due date tests it against the slaughter
    // date; leaving the share or the form code recalculates the installment. Moves to another row
    // are left out here, and the date rule is tested again before the post.
    connect(view_FormaPagamento->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (!anterior.isValid() || atual.row() != anterior.row() || atual.column() == anterior.column())
                    return;
                ui::guard([&] {
                    dataset::Query& f = *Q_Forma_Pagamento;
                    if (!f.isActive() || f.isEmpty())
                        return;
                    if (anterior.column() == ColData && emEdicao(f) && !f.fieldByName(QStringLiteral("Data")).isNull() &&
                        f.fieldByName(QStringLiteral("Data")).asDateTime().date() < campo("Data Abate").asDateTime().date()) {
                        ui::warning(u("A Data do Pagamento não pode ser menor do que a Data do Abate !"));
                        // The move is undone: the focus stays on the due date.
                        view_FormaPagamento->view()->setCurrentIndex(anterior);
                    } else if (anterior.column() == ColPercentual || anterior.column() == ColCodigo)
                        AtualizaParcela();
                });
            });
    // Ties a button to a member function through ui::guarded, so the clicks share the same
    // handling of exceptions.
    const auto clique = [this](QToolButton* b, void (TF_OrdemCompraDetalhe::*metodo)()) {
        connect(b, &QToolButton::clicked, this, ui::guarded([this, metodo] { (this->*metodo)(); }));
    };
    clique(SpeedButton15, &TF_OrdemCompraDetalhe::SpeedButton15Click);
    clique(SpeedButton16, &TF_OrdemCompraDetalhe::SpeedButton16Click);
    clique(btnDisponibilidadeCaixa, &TF_OrdemCompraDetalhe::btnDisponibilidadeCaixaClick);
}

// Writes one pending row with the statement for its kind. The row is found by the old key, and a
// delete needs nothing else. Fields that only serve the display, such as the description, the days
// and the cash status, are not sent.
void TF_OrdemCompraDetalhe::gravaFormaPagamento(dataset::UpdateKind tipo)
{
    dataset::Query& q = *Q_Forma_Pagamento;
    db::Params p;
    p.set(QStringLiteral("OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA"),
          q.fieldByName(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA")).oldValue(), db::FieldType::Integer);
    if (tipo == dataset::UpdateKind::Delete) {
        Database1().execute(ExcluiFormaPagamento(), p, QStringLiteral("Upd_Forma_Pagamento"));
        return;
    }
    const auto f = [&](const QString& nome) { return q.fieldByName(nome).value(); };
    p.set(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"), f(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA")), db::FieldType::Integer);
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), f(QStringLiteral("ID_ORDEM_COMPRA_GADO")), db::FieldType::Integer);
    p.set(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), f(u("Código")), db::FieldType::Integer);
    p.set(QStringLiteral("PORCENTAGEM"), f(QStringLiteral("Percentual")), db::FieldType::Float);
    p.set(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), f(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")), db::FieldType::Integer);
    p.set(QStringLiteral("FORMA_PAGAMENTO"), f(QStringLiteral("FORMA_PAGAMENTO")), db::FieldType::String);
    p.set(QStringLiteral("DATA"), f(QStringLiteral("Data")), db::FieldType::DateTime);
    p.set(QStringLiteral("VALOR_PARCELA"), f(QStringLiteral("VALOR_PARCELA")), db::FieldType::Float);
    p.set(QStringLiteral("CAIXA_DISPONIVEL"), f(QStringLiteral("CAIXA_DISPONIVEL")), db::FieldType::Float);
    Database1().execute(tipo == dataset::UpdateKind::Insert ? InsereFormaPagamento() : AlteraFormaPagamento(), p,
                        QStringLiteral("Upd_Forma_Pagamento"));
}

// Reloads the rows for the order on screen. The parameters are taken from the order on each call,
// so this must run again after the order gets its number or changes.
void TF_OrdemCompraDetalhe::AbreFormaPagamento()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    q.close();
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
    q.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    q.open();
}

void TF_OrdemCompraDetalhe::SpeedButton15Click()
{
    ModeloFormaPagamento->setReadOnly(false);
    if (!VerificaSituacao(valor("Número Ordem Compra"), false, habilitaBotaoInclui()))
        return;
    // A payment row carries the order's number, so a new order is saved before the first row is
    // added and then put back in edit for the user to go on.
    if (ordem().state() == dataset::State::Insert) {
        Grava();
        ordem().edit();
    }
    dataset::Query& q = *Q_Forma_Pagamento;
    // An inactive or empty query is reopened first, so its parameters hold the number of the order
    // just saved.
    if (!q.isActive() || q.isEmpty())
        AbreFormaPagamento();
    q.append();
    view_FormaPagamento->setFocus();
    view_FormaPagamento->view()->setCurrentIndex(ModeloFormaPagamento->index(q.recNo(), ColCodigo));
}

// Deletes the current row and stores the deletion at once, without waiting for the order to be
// saved.
void TF_OrdemCompraDetalhe::SpeedButton16Click()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    if (!q.isActive() || q.isEmpty())
        return;
    if (!VerificaSituacao(valor("Número Ordem Compra"), false, habilitaBotaoInclui()))
        return;
    // remove only marks the row; applyUpdates sends the delete through gravaFormaPagamento inside
    // the transaction. commitUpdates comes after the commit, so a failed delete is not forgotten
    // as if it had been stored.
    db::TransactionScope transacao(*q.session());
    q.remove();
    q.applyUpdates();
    transacao.commit();
    q.commitUpdates();
}

void TF_OrdemCompraDetalhe::EscolheFormaPagamento()
{
    // The search is narrowed only when all three conditions hold. With the parameters at 2 and 1
    // and 30 negotiated days, the narrowed query gets 30; with 0 days the plain query runs and no
    // parameter is bound.
    const bool minimo = parametroCompra("VALIDAR_COTA_OC") == 2 && parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 &&
                        campo("DIAS_PRAZO_NEGOCIADO").asInteger() > 0;
    db::Params p;
    if (minimo)
        p.set(QStringLiteral("DIAS_PRAZO_NEGOCIADO"), valor("DIAS_PRAZO_NEGOCIADO"), db::FieldType::Integer);
    const QVariant escolhido =
        F_PesquisaGlobal5().Open(PesquisaFormaPagamento(minimo), 1, 2, 3, pgWordSearch, u("Descrição"), p);
    if (escolhido.isNull())
        return;
    AplicaFormaPagamento(escolhido, true);
}

// Fills the row from a form code, picked or typed. The query gives code, description, type and
// days, in that order. The due date may then be derived from the days. For a typed code the
// installment is left to the column move or to the post.
void TF_OrdemCompraDetalhe::AplicaFormaPagamento(const QVariant& codigo, bool peloBotao)
{
    dataset::Query& q = *Q_Forma_Pagamento;
    db::Params p;
    p.set(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), codigo, db::FieldType::Integer);
    const db::Result r = Database1().execute(SqlFormaPagamentoCodigo(), p, QStringLiteral("Q_FormaPagamento"));
    // Must be read before DIAS is overwritten below, because the choice to keep the due date
    // compares the days before and after.
    const QVariant diasAntes = q.fieldByName(QStringLiteral("DIAS")).value();
    // Raised until the end of the method, so the field writes below do not start the lookup again
    // through onChange. The query above runs first, so if it fails the row is still untouched.
    const Marca atribuindo(atribuindoPagamento_);
    if (!emEdicao(q))
        q.edit();
    int dias = 0;
    if (r.rowCount()) {
        dias = r.value(0, 3).toInt();
        const QString tipo = r.value(0, 2).toString();
        q.fieldByName(u("Código")).setValue(r.value(0, 0));
        q.fieldByName(u("Descrição")).setValue(r.value(0, 1));
        q.fieldByName(QStringLiteral("FORMA_PAGAMENTO")).setValue(r.value(0, 2));
        q.fieldByName(QStringLiteral("DIAS")).setValue(dias);
        if (tipo == QLatin1String("VI"))
            q.fieldByName(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).setValue(QStringLiteral("A Vista"));
        else if (tipo == QLatin1String("PR"))
            q.fieldByName(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).setValue(QStringLiteral("A Prazo"));
    } else {
        // An unknown code becomes 0, not null. Such a row still goes through the share check
        // before the post and is not among those discarded afterwards.
        q.fieldByName(u("Código")).setValue(0);
        q.fieldByName(u("Descrição")).clear();
        q.fieldByName(QStringLiteral("FORMA_PAGAMENTO")).clear();
        q.fieldByName(QStringLiteral("DIAS")).setValue(0);
    }
    const bool alcada = parametro("ATIVA_ALCADA_COMPRA_NVL") == 1;
    // With the cash limit on, the due date is calculated here and cannot be typed; with it off,
    // the column is open again.
    ModeloFormaPagamento->column(ColData).readOnly = alcada;
    if (!MantemVencimento(q.fieldByName(QStringLiteral("Data")).value(), diasAntes, dias)) {
        // The due date is the slaughter date plus the days of the form: 30 days gives the
        // thirtieth day after slaughter, and 0 gives the slaughter day itself. Without a slaughter
        // date the due date is emptied.
        QDateTime vencimento = campo("Data Abate").asDateTime().addDays(dias);
        if (campo("Data Abate").isNull())
            vencimento = QDateTime();
        // Under the cash limit the calculated date is replaced by the one the working-day query
        // returns for the selected company. If it returns no row, the calculated date stays.
        if (alcada && vencimento.isValid()) {
            db::Params d;
            d.set(QStringLiteral("CODIGO_EMPRESA"), lista_.EmpresaSelecionada(), db::FieldType::Integer);
            d.set(QStringLiteral("DATA"), vencimento, db::FieldType::DateTime);
            const db::Result dia = Database1().execute(SqlDiaUtil(), d, QStringLiteral("Q_DiaUtil"));
            if (dia.rowCount())
                vencimento = dia.value(0, 0).toDateTime();
        }
        q.fieldByName(QStringLiteral("Data")).setValue(vencimento.isValid() ? QVariant(vencimento) : QVariant());
    }
    // Comes after the due date is set, because the available cash is looked up by that date.
    if (peloBotao)
        AtualizaParcela();
}

void TF_OrdemCompraDetalhe::EscolheEspecieTitulo()
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaEspecieTitulo(), 2, 3, 3, pgWordSearch, u("Código"));
    if (escolhido.isNull())
        return;
    // The picked code takes the same path as a typed one, so the sequence number and the code both
    // come from the same lookup.
    AplicaEspecieTitulo(escolhido.toString());
}

// Turns a species code into its sequence number and code. The text is trimmed and put in upper
// case, so " dp " is searched as "DP". An emptied cell does no lookup; the empty species is
// refused before the post.
void TF_OrdemCompraDetalhe::AplicaEspecieTitulo(const QString& texto)
{
    const QString codigo = texto.trimmed().toUpper();
    if (codigo.isEmpty())
        return;
    dataset::Query& q = *Q_Forma_Pagamento;
    db::Params p;
    p.set(QStringLiteral("CODIGO_ESPECIE"), codigo, db::FieldType::String);
    const db::Result r = Database1().execute(SqlEspecieTituloCodigo(), p, QStringLiteral("Q_EspecieTitulo"));
    // Keeps the write to ESPECIE_TITULO below from firing its onChange and looking the species up
    // a second time.
    const Marca atribuindo(atribuindoPagamento_);
    if (!emEdicao(q))
        q.edit();
    if (r.rowCount()) {
        q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(r.value(0, 0));
        q.fieldByName(QStringLiteral("ESPECIE_TITULO")).setValue(r.value(0, 1));
    } else {
        q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(0);
        q.fieldByName(QStringLiteral("ESPECIE_TITULO")).clear();
    }
    // Catches the unknown code and also a found species whose number is zero. The abort comes
    // after the fields were reset, so the row shows an empty species instead of the wrong text.
    if (q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).asInteger() == 0) {
        ui::warning(u("Atenção, Espécie é um campo necessário"));
        platform::silentAbort();
    }
}

// Runs the checks of a row in a fixed order and ends by refreshing its installment. A refusal
// shows its message and aborts the post. Except for a closed settlement, the row is not cancelled,
// so the user can correct it.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforePost()
{
    // While the situation is being updated, posts pass without the checks and without a new
    // installment.
    if (lista_.Editor.v_atualizando_situacao)
        return;
    dataset::Query& q = *Q_Forma_Pagamento;
    const auto f = [&](const char* nome) -> dataset::Field& { return q.fieldByName(u(nome)); };
    const auto recusa = [](const QString& mensagem) {
        ui::warning(mensagem);
        platform::silentAbort();
    };
    // 1: a closed settlement of the current batch.
    {
        db::Params p;
        p.set(QStringLiteral("ID_LOTE_ABATE"), loteAtual(), db::FieldType::Integer);
        const db::Result r = Database1().execute(SqlAcertoEncerradoLote(), p, QStringLiteral("Q_AcertoEncerrado"));
        if (r.rowCount() && r.value(0, 0).toLongLong() > 0) {
            ui::warning(u("Operação não Permitida!") + QLatin1Char('\n') + u("Ordem de Compra Faturada!"));
            // A closed settlement cannot be solved by correcting the row, so the edit is thrown
            // away as well. The other refusals leave it in place.
            q.cancel();
            platform::silentAbort();
        }
    }
    // 2. A row without a form skips the shares but goes through the checks below; one that
    // passes them with neither form nor share is discarded after its post.
    if (!f("Código").isNull()) {
        db::Params p;
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        // The stored sum counts as 0 when no row comes back. For a row edited from 40 to 50 in an
        // order whose stored shares add up to 100, the check gets 50, 100 and 40.
        const db::Result r = Database1().execute(SqlPorcentagem(), p, QStringLiteral("Q_Porcentagem"));
        // An edited row counts its stored share out of the sum: what the database holds, not what
        // the cell showed at the last column move (a share typed and tabbed over would pass unseen).
        const QString m = VerificaPercentualForma(q.state() == dataset::State::Insert, f("Percentual").value(),
                                                  r.rowCount() ? r.value(0, 0).toDouble() : 0.0,
                                                  f("Percentual").oldValue().toDouble());
        if (!m.isEmpty())
            recusa(m);
    }
    // 3.
    if (f("DESCRICAO_FORMA_PAGAMENTO").asString() == QLatin1String("A Vista"))
        f("FORMA_PAGAMENTO").setValue(QStringLiteral("VI"));
    else if (f("DESCRICAO_FORMA_PAGAMENTO").asString() == QLatin1String("A Prazo"))
        f("FORMA_PAGAMENTO").setValue(QStringLiteral("PR"));
    // 4.
    if (!f("Data").isNull() && !campo("Data Abate").isNull() &&
        campo("Data Abate").asDateTime().date() > f("Data").asDateTime().date())
        recusa(u("A Data do Pagamento não pode ser menor do que a Data do Abate !"));
    // 5.
    if (f("ESPECIE_TITULO").asString().isEmpty())
        recusa(u("Informe a espécie corretamente !"));
    const int dias = int(f("DIAS").asInteger());
    // 6-7: the minimum days of the commitment code.
    QVariant empenho;
    // A transfer order takes its commitment code from the parameters; others take it by payment
    // type. Anything but "VI", even an empty type, uses EMPENHO_A_PRAZO. Step 3 has to run before
    // this because it may set the type from the description.
    if (campo("COMPRA_TRANSFERENCIA").asInteger() == 1)
        empenho = Q_Parametros->isEmpty() ? QVariant() : Q_Parametros->fieldByName(QStringLiteral("EMPENHO_TRANSFERENCIA")).value();
    else
        empenho = BuscaConfig(f("FORMA_PAGAMENTO").asString() == QLatin1String("VI") ? "EMPENHO_A_VISTA" : "EMPENHO_A_PRAZO");
    // Without a commitment code there are no minimum days to compare, and the check is skipped.
    if (!empenho.isNull() && !empenho.toString().isEmpty()) {
        db::Params p;
        p.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
        p.set(QStringLiteral("CODIGO_EMPENHO"), empenho, db::FieldType::Integer);
        const db::Result r = Database1().execute(SqlDiasMinimos(), p, QStringLiteral("Q_DiasMinimos"));
        const QString m = VerificaDiasMinimos(empenho, r.rowCount() ? r.value(0, 1) : QVariant(),
                                              r.rowCount() ? r.value(0, 0) : QVariant(), dias);
        if (!m.isEmpty()) {
            ui::error(m, windowTitle());
            platform::silentAbort();
        }
    }
    // 8.
    const QString prazo = VerificaPrazoNegociado(parametroCompra("VALIDAR_COTA_OC"), parametroCompra("INFORMAR_PRECO_TABELA_OC"),
                                                 int(campo("DIAS_PRAZO_NEGOCIADO").asInteger()), dias);
    if (!prazo.isEmpty())
        recusa(prazo);
    // 9.
    AtualizaParcela();
}

// Stores the posted row. A row with neither form nor share is dropped with cancelUpdates and never
// reaches the database.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterPost()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    if (q.fieldByName(u("Código")).isNull() && q.fieldByName(QStringLiteral("Percentual")).isNull()) {
        q.cancelUpdates();
        return;
    }
    {
        // The block ends the transaction before commitUpdates and the reload. If applyUpdates or
        // the commit throws, neither of them runs and the row still counts as pending.
        db::TransactionScope transacao(*q.session());
        q.applyUpdates();
        transacao.commit();
    }
    q.commitUpdates();
    // The reload replaces the local row with what the query now returns for the order.
    AbreFormaPagamento();
}

// Recalculates the available cash, the installment and the status of the current row. It does
// nothing outside an edit, so moving through the cells of a stored row does not change it.
void TF_OrdemCompraDetalhe::AtualizaParcela()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    if (!q.isActive() || !emEdicao(q))
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), lista_.EmpresaSelecionada(), db::FieldType::Integer);
    // The cash belongs to the selected company and to the row's due date, so a new date changes it
    // even if the share stays the same. No row from the query counts as no cash.
    p.set(QStringLiteral("DATA"), q.fieldByName(QStringLiteral("Data")).value(), db::FieldType::DateTime);
    const db::Result r = Database1().execute(SqlCaixaDisponivel(), p, QStringLiteral("Q_CaixaDisponivel"));
    const double caixa = r.rowCount() ? r.value(0, 0).toDouble() : 0.0;
    const double parcela = ValorParcela(q.fieldByName(QStringLiteral("Percentual")).asFloat(), campo("Valor Total").asFloat());
    q.fieldByName(QStringLiteral("CAIXA_DISPONIVEL")).setValue(caixa);
    q.fieldByName(QStringLiteral("VALOR_PARCELA")).setValue(parcela);
    // The status depends on both values, so it is set in the same step; the grid's red text reads
    // this field.
    q.fieldByName(QStringLiteral("STATUS_CX")).setValue(StatusCaixa(parcela, caixa));
}

// Recalculates the installments of the whole order after its total changed. It updates the table
// directly, so the checks and handlers of a post do not run. The rows are read by index and the
// cursor does not move.
void TF_OrdemCompraDetalhe::ReescreveParcelas()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    if (!q.isActive())
        AbreFormaPagamento();
    const double total = campo("Valor Total").asFloat();
    // The grid is switched off for the loop and the reload. The destructor of retoma switches it
    // on again, also when one of the statements throws.
    q.disableControls();
    struct Retoma {
        dataset::Query& q;
        ~Retoma() { q.enableControls(); }
    } retoma{q};
    for (int i = 0; i < q.recordCount(); ++i) {
        db::Params p;
        p.set(QStringLiteral("VALOR_PARCELA"), ValorParcela(q.valueAt(i, QStringLiteral("Percentual")).toDouble(), total),
              db::FieldType::Float);
        // The available cash goes back as the row holds it; only the installment is recalculated
        // here.
        p.set(QStringLiteral("CAIXA_DISPONIVEL"), q.valueAt(i, QStringLiteral("CAIXA_DISPONIVEL")), db::FieldType::Float);
        p.set(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"), q.valueAt(i, QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA")),
              db::FieldType::Integer);
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        Database1().execute(AtualizaParcelaOrdem(), p, QStringLiteral("Q_AtualizaParcela"));
    }
    // The updates went past the dataset, so it is reloaded to show the new installments.
    AbreFormaPagamento();
}

// Locks or unlocks the negotiation by the order's situation. With the cash limit off it returns
// without touching the controls.
void TF_OrdemCompraDetalhe::CongelaAlcada()
{
    if (parametro("ATIVA_ALCADA_COMPRA_NVL") != 1)
        return;
    // The 1 stands for the parameter already tested above. The same result goes to both grids, the
    // negotiated column and the buttons, so an order back in an open situation is unlocked by the
    // same call.
    const bool congela = CongelaNegociacao(1, valor("Situação").toString());
    ModeloItens->setReadOnly(congela);
    ModeloFormaPagamento->setReadOnly(congela);
    colunaNegociadoSomenteLeitura(congela);
    for (QToolButton* b : {SpeedButton6, SpeedButton11, SpeedButton13, cxButtonAlteraPrecoNegociado, SpeedButton15, SpeedButton16})
        b->setEnabled(!congela);
}

// Shows the installment, the available cash, the status and the cash button only while the limit
// is on. The columns are hidden, not removed, so the column numbers stay valid.
void TF_OrdemCompraDetalhe::VisibilidadeAlcada()
{
    const bool alcada = parametro("ATIVA_ALCADA_COMPRA_NVL") == 1;
    for (int c : {int(ColParcela), int(ColCaixa), int(ColStatus)})
        view_FormaPagamento->view()->setColumnHidden(c, !alcada);
    btnDisponibilidadeCaixa->setVisible(alcada);
}

// Opens the cash window for the order's company. If the current row has a due date, the window
// starts from it; otherwise it keeps its own starting date.
void TF_OrdemCompraDetalhe::btnDisponibilidadeCaixaClick()
{
    dataset::Query& q = *Q_Forma_Pagamento;
    std::unique_ptr<TF_DisponibilidadeCaixaDetalhe> janela(new TF_DisponibilidadeCaixaDetalhe(this));
    janela->vCodigoEmpresa = valor("Empresa").toDouble();
    if (q.isActive() && !q.isEmpty() && !q.fieldByName(QStringLiteral("Data")).isNull())
        janela->DefineDataBase(q.fieldByName(QStringLiteral("Data")).asDateTime().date());
    // Runs after the company and the base date are set, so the window opens with the search
    // already done for them.
    janela->B_LocalizaClick();
    ui::showModal(*janela);
}

} // namespace trelm
