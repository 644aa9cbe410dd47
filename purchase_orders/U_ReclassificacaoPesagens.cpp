/*
 * Lets the user correct the species, grading and quality of a batch's weighings, and closes the
 * batch. Showing the form builds the grid columns with their pick lists and opens the query, whose
 * afterOpen attaches the cell checks. Edits stay in the query's cache until the confirm button
 * collects the rows and hands them to AplicaReclassificacao; the query is then reloaded, whether
 * that succeeded or failed. Closing the batch is a separate step that may first ask for the dead
 * animals.
 */
#include "purchase_orders/U_ReclassificacaoPesagens.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/ReclassificacaoPesagens.h"
#include "purchase_orders/U_LoteAbateQuantidadeMortos.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace trelm {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The pick list of a lookup column: "id - description" shown, the id stored.
void listaDe(ui::GridColumn& coluna, const QString& sql, const db::Params& p = {})
{
    // The statement must return the id in column 0 and the description in column 1.
    const db::Result r = Database1().execute(sql, p, QStringLiteral("TF_ReclassificacaoPesagens"));
    for (int i = 0; i < r.rowCount(); ++i) {
        // Items and values are appended in pairs, since a shown entry is matched to its id by
        // position: id 3 with "Boi" shows "3 - Boi" and stores 3.
        coluna.pickItems << r.value(i, 0).toString() + QStringLiteral(" - ") + r.value(i, 1).toString();
        coluna.pickValues << r.value(i, 0);
    }
}

// Fields whose new values pass through ChecaCelula.
const char* const kCamposChecados[] = {"ESPECIE_A", "TIPIFICACAO_A", "QUALIDADE_A", "TIPIFICACAO_B", "QUALIDADE_B",
                                       "CLASSIFICACAO"};

} // namespace

// Sets up the query and grid without loading data; that waits for FormShow, when the columns are
// known. `informarMortos` is kept for the closing of the batch.
TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(const QVariant& lote, bool informarMortos, QWidget* parent)
    : TF_Single_Form5(parent), lote_(lote), informarMortos_(informarMortos)
{
    setObjectName(QStringLiteral("F_ReclassificacaoPesagens"));
    setWindowTitle(u("Reclassificação Pesagens"));
    btnConfirmar = NovoBotao(ToolBar1, QStringLiteral("btnConfirmar"), u("&Confirmar Alterações"), QString(),
                             [this] { btnConfirmarClick(); });
    btnEncerrar = NovoBotao(ToolBar1, QStringLiteral("btnEncerrar"), u("&Encerrar Lote"), QString(),
                            [this] { btnEncerrarClick(); });
    Q_Pesagens = new dataset::Query(&Database1(), this);
    Q_Pesagens->setObjectName(QStringLiteral("Q_Pesagens"));
    Q_Pesagens->setSql(purchase_orders::SqlPesagensReclassificacao());
    // Posting a row keeps it in memory, so changes reach the database through the confirm button
    // and can be dropped with cancelUpdates.
    Q_Pesagens->setCachedUpdates(true);
    Q_Pesagens->afterOpen = [this](dataset::Query& q) {
        for (const char* campo : kCamposChecados)
            q.fieldByName(QLatin1String(campo)).onValidate = [this, campo](dataset::Field&, const QVariant& valor) {
                // With the band B columns hidden the user couldn't correct their values, so they
                // aren't checked.
                if (!mostraBandaB && (QLatin1String(campo) == QLatin1String("TIPIFICACAO_B") ||
                                      QLatin1String(campo) == QLatin1String("QUALIDADE_B")))
                    return;
                // Throwing from the validation rejects the value and carries the message to the
                // user.
                if (const auto erro = purchase_orders::ChecaCelula(QLatin1String(campo), valor))
                    throw std::runtime_error(erro->toStdString());
            };
        for (const char* campo : {"PESO_A", "PESO_B", "PESO_TOTAL"})
            q.fieldByName(QLatin1String(campo)).displayFormat = QStringLiteral("##,###,##0.00");
        // A batch with no weighings can still be closed; one whose rows carry a closing date
        // cannot.
        btnEncerrar->setEnabled(q.isEmpty() || q.fieldByName(QStringLiteral("DATA_ENCERRAMENTO")).isNull());
    };
    Modelo = new ui::GridModel(Q_Pesagens, this);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    PanelAguarde = new QLabel(u("... Aguarde atualizando registros para precificação do lote"), Corpo);
    PanelAguarde->setObjectName(QStringLiteral("PanelAguarde"));
    PanelAguarde->hide();
    auto* layout = new QVBoxLayout(Corpo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PanelAguarde);
    resize(900, 520);
}

void TF_ReclassificacaoPesagens::FormShow()
{
    TF_Single_Form5::FormShow();
    // Read before the columns are built and the query opens: it decides the hidden columns, the
    // band B checks and what the confirm button passes on.
    mostraBandaB = BuscaCampo("TRELM_PEC.PARAMETROS", "UTILIZA_DESCLASSIFICACAO_BANDA", "CODIGO_EMPRESA", "", EmpresaAtual())
                       .toInt() == 1;
    // The lookup lists, and the classes of the batch's company.
    db::Params pl;
    pl.set(QStringLiteral("ID_LOTE_ABATE"), lote_, db::FieldType::Integer);
    // The classes come from the company of the batch's order, which may differ from the current
    // company used for the band parameter above.
    const db::Result empresa = Database1().execute(
        QStringLiteral("SELECT O.CODIGO_EMPRESA FROM TRELM_PEC.LOTE_ABATE L JOIN TRELM_PEC.ORDEM_COMPRA_GADO O"
                       " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"), pl);
    db::Params pc;
    // If the batch has no order row, the company goes in as null.
    pc.set(QStringLiteral("CODIGO_EMPRESA"), empresa.rowCount() ? empresa.value(0, 0) : QVariant(), db::FieldType::Integer);
    ui::GridColumn especie{.fieldName = "ESPECIE_A", .title = u("Espécie"), .kind = ui::GridColumn::PickList, .width = 120};
    ui::GridColumn tipA{.fieldName = "TIPIFICACAO_A", .title = u("Tipificação"), .kind = ui::GridColumn::PickList, .width = 120};
    ui::GridColumn qualA{.fieldName = "QUALIDADE_A", .title = u("Qualidade"), .kind = ui::GridColumn::PickList, .width = 100};
    ui::GridColumn classe{.fieldName = "CLASSIFICACAO", .title = u("Classificação Pesagem"), .kind = ui::GridColumn::PickList,
                          .readOnly = true, .width = 140};
    listaDe(especie, purchase_orders::SqlEspeciesAtivas());
    listaDe(tipA, purchase_orders::SqlTipificacoesAtivas());
    listaDe(qualA, purchase_orders::SqlQualidades());
    listaDe(classe, purchase_orders::SqlClassesEmpresa(), pc);
    // Copied after the lists are loaded, so band B gets the same choices as band A without further
    // queries.
    ui::GridColumn tipB = tipA, qualB = qualA;
    tipB.fieldName = QStringLiteral("TIPIFICACAO_B");
    qualB.fieldName = QStringLiteral("QUALIDADE_B");
    // Columns are rebuilt on each showing; without this they would be added a second time.
    Modelo->clearColumns();
    Modelo->addColumn({.fieldName = "SEQ", .title = u("Seq."), .readOnly = true, .width = 50});
    Modelo->addColumn(especie);
    Modelo->addColumn(tipA);
    Modelo->addColumn(qualA);
    Modelo->addColumn({.fieldName = "PESO_A", .title = u("Peso Banda A"), .readOnly = true, .width = 90});
    // The index is kept to hide band B below. The quality column must stay right after this one,
    // as it is reached as colunaB + 1.
    const int colunaB = Modelo->addColumn(tipB);
    Modelo->addColumn(qualB);
    Modelo->addColumn({.fieldName = "PESO_B", .title = u("Peso Banda B"), .readOnly = true, .width = 90});
    Modelo->addColumn({.fieldName = "PESO_TOTAL", .title = u("Peso Total"), .readOnly = true, .width = 90});
    Modelo->addColumn(classe);
    DBGrid1->view()->setColumnHidden(colunaB, !mostraBandaB);
    DBGrid1->view()->setColumnHidden(colunaB + 1, !mostraBandaB);
    AbrePesagens();
}

// Loads the batch's rows afresh; used on showing and after each confirmation.
void TF_ReclassificacaoPesagens::AbrePesagens()
{
    Q_Pesagens->close();
    Q_Pesagens->setParam(QStringLiteral("ID_LOTE_ABATE"), lote_, db::FieldType::Integer);
    Q_Pesagens->open();
}

// Sends the whole grid, including unchanged rows, to AplicaReclassificacao and then reloads.
void TF_ReclassificacaoPesagens::btnConfirmarClick()
{
    dataset::Query& q = *Q_Pesagens;
    // The row being edited must be posted first, or its last change would be missing from the
    // collected rows. A failure here happens before the controls are disabled, so nothing needs
    // undoing.
    if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert)
        q.post();
    q.disableControls();
    // Shared by the success and failure paths: it drops the cached edits, reloads the rows and
    // re-enables the controls, which would otherwise stay disabled.
    const auto reabre = [&] {
        PanelAguarde->hide();
        q.cancelUpdates();
        AbrePesagens();
        q.enableControls();
    };
    try {
        std::vector<purchase_orders::LinhaReclassificacao> linhas;
        linhas.reserve(size_t(q.recordCount()));
        for (int i = 0; i < q.recordCount(); ++i)
            linhas.push_back({q.valueAt(i, QStringLiteral("ID_CARCACA_PESAGEM")), q.valueAt(i, QStringLiteral("ESPECIE_A")),
                              q.valueAt(i, QStringLiteral("TIPIFICACAO_A")), q.valueAt(i, QStringLiteral("QUALIDADE_A")),
                              q.valueAt(i, QStringLiteral("TIPIFICACAO_B")), q.valueAt(i, QStringLiteral("QUALIDADE_B")),
                              q.valueAt(i, QStringLiteral("PESO_TOTAL")).toDouble(),
                              q.valueAt(i, QStringLiteral("DESCRICAO_ESPECIE")).toString()});
        const QVariant empresa = q.isEmpty() ? QVariant() : q.valueAt(0, QStringLiteral("CODIGO_EMPRESA"));
        PanelAguarde->show();
        // Paints the notice immediately, because the update below blocks the event loop.
        PanelAguarde->repaint();
        purchase_orders::AplicaReclassificacao(lote_, empresa, linhas, mostraBandaB);
        // Hidden before the message, so the wait notice doesn't stay up behind it.
        PanelAguarde->hide();
        ui::information(u("Carcaças Abatidas atualizadas com Sucesso!"));
    } catch (...) {
        // After a failure the user's edits are discarded as well, and the grid shows what the
        // database holds. The error is then rethrown for the caller to report.
        reabre();
        throw;
    }
    reabre();
}

// Closes the batch after a confirmation. A batch already closed, or a dismissed dead-animal
// dialog, leaves it untouched.
void TF_ReclassificacaoPesagens::btnEncerrarClick()
{
    dataset::Query& q = *Q_Pesagens;
    if (!ui::confirm(u("Deseja Encerrar o Lote?")))
        return;
    if (!q.isEmpty() && !q.fieldByName(QStringLiteral("DATA_ENCERRAMENTO")).isNull()) {
        ui::messageBox(u("Atenção!\rEste Lote já foi encerrado."), u("Atenção"), ui::Icon::Warning, ui::Ok);
        return;
    }
    const QVariant empresa = q.isEmpty() ? QVariant() : q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    if (informarMortos_) {
        std::unique_ptr<TF_LoteAbateQuantidadeMortos> mortos(new TF_LoteAbateQuantidadeMortos(this));
        mortos->AbreLote(lote_);
        dataset::Query& m = *mortos->Q_Lote;
        // Gives 0 for a batch without rows, so the totals below can still be computed.
        const auto valor = [&](const char* campo) {
            return q.isEmpty() ? QVariant(0) : q.fieldByName(QLatin1String(campo)).value();
        };
        const double viagem = valor("QUANTIDADE_MORTO").toDouble(), sequestro = valor("QUANTIDADE_MORTOS_SEQUESTRO").toDouble();
        const double pesoViagem = valor("PESO_MORTOS_VIAGEM").toDouble(), pesoSequestro = valor("PESO_MORTOS_SEQUESTRO").toDouble();
        m.fieldByName(QStringLiteral("QTDE_MORTOS_VIAGEM")).setValue(viagem);
        m.fieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO")).setValue(sequestro);
        // The totals are the sum of both causes: 2 dead in transit and 1 in sequestration give 3.
        // The weights are added in the same way.
        m.fieldByName(QStringLiteral("TOTAL_MORTOS")).setValue(viagem + sequestro);
        m.fieldByName(QStringLiteral("PESO_MORTOS_VIAGEM")).setValue(pesoViagem);
        m.fieldByName(QStringLiteral("PESO_MORTOS_SEQUESTRO")).setValue(pesoSequestro);
        m.fieldByName(QStringLiteral("PESO_TOTAL_MORTOS")).setValue(pesoViagem + pesoSequestro);
        m.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        m.fieldByName(QStringLiteral("QTDE_PESADAS")).setValue(valor("PESADAS"));
        // The dialog works on its own query, which is prefilled above from the first values known
        // for the batch's current row.
        mortos->AlteraRegistro(m);
        // Without confirmation the batch must stay open, so EncerraLote isn't reached.
        if (!mortos->vConfirmado)
            return;
    }
    purchase_orders::EncerraLote(lote_, empresa);
    close();
}

// Asks before leaving while a row is in edit or insert state. Refusing keeps the form open;
// accepting cancels that row and leaves the final decision to the base class.
bool TF_ReclassificacaoPesagens::FormCloseQuery()
{
    const dataset::State s = Q_Pesagens->state();
    if (s == dataset::State::Edit || s == dataset::State::Insert) {
        if (!ui::confirm(u("As alterações realizadas não serão salvas. Deseja realmente sair?")))
            return false;
        Q_Pesagens->cancel();
    }
    return TF_Single_Form5::FormCloseQuery();
}

// Opens the form for the batch selected in the order editor. It does nothing without an open
// editor or when the editor has no batch.
void MostraReclassificacaoPesagens(QWidget* dono)
{
    TF_OrdemCompraDetalhe* editor = F_OrdemCompraDetalhe();
    if (!editor || editor->Q_LoteAbatePreco->isEmpty())
        return;
    const QVariant lote = editor->Q_LoteAbatePreco->fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
    // The order's company decides whether its batches close with their dead animals.
    const bool informar = editor->parametro("INFORMAR_ANIMAIS_MORTOS") == 1;
    // The unique_ptr destroys the form once the modal call returns, even if that call throws.
    std::unique_ptr<TF_ReclassificacaoPesagens> janela(new TF_ReclassificacaoPesagens(lote, informar, dono));
    ui::showModal(*janela);
}

} // namespace trelm
