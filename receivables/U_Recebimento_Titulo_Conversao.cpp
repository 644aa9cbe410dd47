/*
 * Turns a client's chosen titles (the origins) into new receivables (the destinations), letting
 * the user finish only when both sides add up to the same value. Prepara loads origens_ from the
 * session's scratch lines and opens Q_Destino; it has to run before the grids and totals mean
 * anything. Destination edits go through detalhe on the same Q_Destino, and each handler then
 * recomputes the total and the button states. B_OKClick rereads the origins, compares totals,
 * stores the conversion and has the settlement window execute it. Cancelling or closing deletes
 * the destinations saved so far and resets the scratch lines.
 */
#include "receivables/U_Recebimento_Titulo_Conversao.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "receivables/U_RRelatorioNotaPromissoria.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {
// For labels and messages held as UTF-8 char literals, so that accented letters survive the
// conversion to QString.
QString u(const char* s) { return QString::fromUtf8(s); }
// Always formats the Brazilian way, whatever the system locale: 1234.5 becomes "1.234,50".
QString valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    QToolButton* b = receivables::NovoBotaoTexto(pai, nome, texto);
    b->setToolTip(dica);
    return b;
}

} // namespace

// Both references are kept for the dialog's whole life, so the settlement window and the session
// must outlive it. The constructor only builds widgets and wires handlers; no data is read until
// Prepara.
TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(TF_Recebimento_Titulo& liquidacao, db::Session& sessao,
                                                                 QWidget* parent)
    : TFilter(parent)
    , liquidacao_(liquidacao)
    , sessao_(sessao)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    LbCliente = new QLabel(Corpo);
    LbCliente->setObjectName(QStringLiteral("LbCliente"));

    auto* origem = new QGroupBox(QStringLiteral("Origem"), Corpo);
    DBGrid1 = new QTableWidget(0, 6, origem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Chave"), u("Espécie"), u("Número Titulo"),
                                        QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMinimumSize(560, 140);
    LbTotalOrigem = new QLabel(origem);
    LbTotalOrigem->setObjectName(QStringLiteral("LbTotalOrigem"));
    b_excluiOrigem = botao(origem, "b_excluiOrigem", QStringLiteral("E&xclui"), QStringLiteral("Exclui o registro corrente"));
    auto* vo = new QVBoxLayout(origem);
    vo->addWidget(DBGrid1);
    auto* ro = new QHBoxLayout;
    ro->addWidget(b_excluiOrigem);
    ro->addStretch(1);
    ro->addWidget(new QLabel(QStringLiteral("Total"), origem));
    ro->addWidget(LbTotalOrigem);
    vo->addLayout(ro);

    Q_Destino = new dataset::Query(&sessao_, this);
    Q_Destino->setObjectName(QStringLiteral("Q_Destino"));
    Q_Destino->setSql(receivables::SqlDestinosConversao());
    Q_Destino->setCachedUpdates(true);
    Q_Destino->setUpdateSql(receivables::UpdateDestinosConversao());
    // Runs on every open, so the formats are set again each time Prepara reopens the query.
    // MORA_DIARIA shows four decimals because a daily amount can be tiny: 0.0333 would read as
    // 0.03 with two.
    Q_Destino->afterOpen = [](dataset::Query& q) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            q.fieldByName(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00");
        q.fieldByName(QStringLiteral("MORA_DIARIA")).displayFormat = QStringLiteral(",0.0000");
    };
    modelo_ = new ui::GridModel(Q_Destino, this);
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_EMPRESA", "Empresa"}, std::pair{"SEQUENCIAL_TITULO_RECEBER", "Chave"},
                                        std::pair{"CODIGO_ESPECIE", "Espécie"}, std::pair{"NUMERO_TITULO", "Número Título"},
                                        std::pair{"DATA_VENCIMENTO", "Vencimento"}, std::pair{"VALOR", "Valor"}})
        modelo_->addColumn(QString::fromLatin1(campo), u(titulo), true);
    // Index 5 is VALOR, the sixth column added above; changing the order of that list means
    // changing this index too.
    modelo_->column(5).displayFormat = QStringLiteral(",0.00");
    modelo_->setReadOnly(true);
    auto* destino = new QGroupBox(QStringLiteral("Destino"), Corpo);
    DBGrid2 = new ui::DataGrid(modelo_, destino);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setMinimumSize(560, 140);
    LbTotalDestino = new QLabel(destino);
    LbTotalDestino->setObjectName(QStringLiteral("LbTotalDestino"));
    b_adiciona = botao(destino, "b_adiciona", QStringLiteral("&Adiciona"));
    b_modifica = botao(destino, "b_modifica", QStringLiteral("&Modifica"));
    b_exclui = botao(destino, "b_exclui", QStringLiteral("&Exclui"));
    b_imprime = botao(destino, "b_imprime", QStringLiteral("Im&prime"), QStringLiteral("Imprime os titulos"));
    auto* vd = new QVBoxLayout(destino);
    vd->addWidget(DBGrid2);
    auto* rd = new QHBoxLayout;
    for (QToolButton* b : {b_adiciona, b_modifica, b_exclui, b_imprime})
        rd->addWidget(b);
    rd->addStretch(1);
    rd->addWidget(new QLabel(QStringLiteral("Total"), destino));
    rd->addWidget(LbTotalDestino);
    vd->addLayout(rd);

    auto* v = new QVBoxLayout(Corpo);
    v->addWidget(LbCliente);
    v->addWidget(origem);
    v->addWidget(destino);

    // Ctrl+Delete is bound once per grid, so the same keys act on an origin or on a destination
    // depending on the grid they belong to.
    receivables::AtalhoBotao(DBGrid1, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_excluiOrigem);
    receivables::AtalhoBotao(DBGrid2, QKeySequence(Qt::Key_Insert), b_adiciona);
    receivables::AtalhoBotao(DBGrid2, QKeySequence(Qt::Key_Return), b_modifica);
    receivables::AtalhoBotao(DBGrid2, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_exclui);
    // Each slot is wrapped because Qt does not support exceptions escaping from a slot into its
    // event loop, and these handlers reach the database.
    connect(b_excluiOrigem, &QToolButton::clicked, this, ui::guarded([this] { b_excluiOrigemClick(); }));
    connect(b_adiciona, &QToolButton::clicked, this, ui::guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, ui::guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, ui::guarded([this] { b_excluiClick(); }));
    connect(b_imprime, &QToolButton::clicked, this, ui::guarded([this] { b_imprimeClick(); }));
    // A double click does not pass through the button, so its enabled state is checked here by
    // hand.
    connect(DBGrid2->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
                if (b_modifica->isEnabled())
                    b_modificaClick();
            }));
    // A new destination takes the data of the origin under the cursor and the value still to convert.
    Q_Destino->afterInsert = [this](dataset::Query& q) {
        if (origens_.empty())
            return;
        const int i = DBGrid1->currentRow();
        // The current row is -1 when no origin is selected, and then the first origin supplies the
        // data: with three origins, row 2 uses index 2, while -1 uses index 0. valor_novo_titulo
        // must already be up to date, which b_adicionaClick sees to before it starts the insert.
        receivables::PadroesDestino(sessao_, q, origens_[size_t(i >= 0 && i < int(origens_.size()) ? i : 0)], valor_novo_titulo);
    };
    detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(*Q_Destino, this);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() = default;

// Closing before opening makes a second call read the destinations afresh. The total comes last
// because it is summed from the opened rows.
void TF_Recebimento_Titulo_Conversao::Prepara()
{
    mostraOrigens();
    Q_Destino->close();
    Q_Destino->open();
    mostraTotalDestinos();
}

// Rereads the scratch lines and rebuilds the table in the same order, so table row i is always
// origens_[i]. The delete handler and the insert defaults index the vector by grid row and depend
// on this.
void TF_Recebimento_Titulo_Conversao::mostraOrigens()
{
    origens_ = receivables::LeOrigensConversao(sessao_);
    DBGrid1->setRowCount(int(origens_.size()));
    for (int i = 0; i < int(origens_.size()); ++i) {
        const auto& o = origens_[size_t(i)];
        const QStringList celulas{o.empresa.toString(), QString::number(o.linha.titulo), o.especie, o.numero,
                                  o.vencimento.toString(QStringLiteral("dd/MM/yyyy")), valor(o.aberto)};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    LbTotalOrigem->setText(valor(receivables::TotalOrigens(origens_)));
    if (!origens_.empty()) {
        // The first origin stands for the whole list, since a conversion deals with one client. If
        // the lookup finds no row, the label shows the code with an empty name.
        const QVariant cliente = origens_.front().cliente;
        const db::Result r = sessao_.execute(QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                             db::Params().set(QStringLiteral("C"), cliente, db::FieldType::Float));
        LbCliente->setText(QStringLiteral("Cliente ") + cliente.toString() + QStringLiteral(" - ")
                           + (r.rowCount() ? r.value(0, 0).toString() : QString()));
    }
    b_excluiOrigem->setEnabled(!origens_.empty());
}

// Reads by row index instead of moving the cursor, so the record the user has selected stays
// current for the modify, delete and print handlers. A null VALOR counts as 0.
double TF_Recebimento_Titulo_Conversao::totalDestinos() const
{
    double total = 0;
    for (int i = 0; i < Q_Destino->recordCount(); ++i)
        total += Q_Destino->valueAt(i, QStringLiteral("VALOR")).toDouble();
    return total;
}

void TF_Recebimento_Titulo_Conversao::mostraTotalDestinos()
{
    LbTotalDestino->setText(valor(totalDestinos()));
    // The active test comes first so that a closed query is not asked whether it is empty; closed
    // or empty, the three buttons that need a current record are disabled.
    const bool linhas = Q_Destino->isActive() && !Q_Destino->isEmpty();
    b_modifica->setEnabled(linhas);
    b_exclui->setEnabled(linhas);
    b_imprime->setEnabled(linhas);
}

void TF_Recebimento_Titulo_Conversao::b_excluiOrigemClick()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= int(origens_.size()))
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir registro?"), QString(), ui::No))
        return;
    // The list is reloaded only after the commit. If the removal throws, neither the commit nor
    // the reload is reached and the grid keeps its rows.
    db::TransactionScope tx(sessao_);
    receivables::ExcluiLinha(sessao_, origens_[size_t(i)].linha);
    tx.commit();
    mostraOrigens();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick()
{
    // Worked out before the insert because the afterInsert handler hands it on as the value still
    // to convert. With origins of 1.000,00 and destinations of 400,00 it is 600,00; it goes
    // negative once the destinations exceed the origins.
    valor_novo_titulo = receivables::TotalOrigens(origens_) - totalDestinos();
    detalhe->NovoRegistro(*Q_Destino);
    mostraTotalDestinos();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick()
{
    if (Q_Destino->isEmpty())
        return;
    detalhe->AlteraRegistro(*Q_Destino);
    mostraTotalDestinos();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick()
{
    if (Q_Destino->isEmpty())
        return;
    detalhe->ExcluiRegistro(*Q_Destino);
    mostraTotalDestinos();
}

void TF_Recebimento_Titulo_Conversao::b_imprimeClick()
{
    if (Q_Destino->isEmpty())
        return;
    LimpaClausulaIn(0);
    // The report object is given only the session, so the key of the current destination is placed
    // in list 0 before the report is opened.
    InsereClausulaIn(0, Q_Destino->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value().toLongLong());
    TF_RRelatorioNotaPromissoria nota(sessao_);
    nota.Abre();
    nota.Preview();
}

// Runs in a fixed order: check, store the conversion, execute the settlement, refresh its window,
// close. An exception at any step skips the rest, so the dialog stays open.
void TF_Recebimento_Titulo_Conversao::B_OKClick()
{
    // Stops here only when both sides are empty. With origins of 500,00 and no destination, the
    // totals check below refuses instead, comparing 500,00 with 0.
    if (Q_Destino->isEmpty() && origens_.empty()) {
        ui::error(u(receivables::kConversaoSemDados));
        return;
    }
    // Taken again from the scratch lines so that the comparison and the saving work on what is
    // stored now, not on the list read when the grid was last filled.
    origens_ = receivables::LeOrigensConversao(sessao_);
    if (!receivables::TotaisConferem(receivables::TotalOrigens(origens_), totalDestinos())) {
        ui::warning(u(receivables::kConversaoValorDiferente));
        return;
    }
    QList<qlonglong> destinos;
    for (int i = 0; i < Q_Destino->recordCount(); ++i)
        destinos << Q_Destino->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toLongLong();
    const receivables::OrigemConversao& primeira = origens_.front();
    // The client and the date come from the first origin and are passed once for the whole
    // conversion, along with every origin and every destination key.
    receivables::GravaConversao(sessao_, origens_, destinos, primeira.cliente, primeira.linha.data);
    liquidacao_.b_executaClick();
    liquidacao_.Reativa_Sql();
    done(ui::mrOk);
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick()
{
    // The destinations saved so far go again, and the origins leave the scratch store.
    db::TransactionScope tx(sessao_);
    // The deletes go straight through the session and leave Q_Destino's own rows alone, so the
    // record count and the indexes hold steady during the loop.
    for (int i = 0; i < Q_Destino->recordCount(); ++i)
        sessao_.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                        db::Params().set(QStringLiteral("TITULO"), Q_Destino->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")),
                                         db::FieldType::Float));
    receivables::PreparaLinhas(sessao_);
    tx.commit();
    // Closes with done and not with reject, because reject is overridden to call this method and
    // the two would call each other endlessly. It follows the commit, so a failed delete leaves
    // the dialog open.
    done(ui::mrCancel);
}

// Leaving by the close box or Esc is a "Cancela": the destinations saved so far must not stay
// behind as open receivables beside the origins they were meant to replace.
void TF_Recebimento_Titulo_Conversao::reject()
{
    // Qt calls this directly on Esc or the close box, outside the wrapped button slots, so it
    // needs its own guard against exceptions.
    ui::guard([this] { B_CancelaClick(); });
}

} // namespace trelm
