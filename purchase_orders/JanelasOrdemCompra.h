#pragma once
// What the order list (TF_OrdemCompra) reaches of the windows and steps that plug into it from
// other units: the order editor (TF_OrdemCompraDetalhe) and its state while it lives, and the
// daily purchase limit's reprocessing, registered at start-up. With no editor (a test's case) the
// list's "&Novo" and "&Altera" say it is not registered; with no reprocessing nothing runs.

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace trelm {

class TF_OrdemCompra;

namespace purchase_orders {

// Header fields the checks put the focus on.
enum class CampoCabecalho { Nenhum, Pecuarista, Propriedade, DataAbate, Procedencia };

// The order editor's state that the list's record rules read. The editor fills it while it lives
// on the list's dataset; with no editor every flag is off.
struct EstadoEditor {
    bool v_atualizando_situacao = false; // a state action is posting the order: no header checks
    bool v_modifica = false;             // an approved order is being modified
    bool visivel = false;                // the editor window is showing
    bool habilitaBotaoInclui = false;    // items may be added to an AP or RE order
    qlonglong modificacaoPendente = 0;   // the editor's pending modification number
    std::function<void(CampoCabecalho)> foca; // focuses the field when it can take the focus
};

enum class OperacaoEditor { Novo, Altera };

// Creates the editor owned by the application, runs NovoRegistro or AlteraRegistro on the list's
// MainTable (modally) and releases it, also on error.
using AbreEditorOrdemCompra = std::function<void(TF_OrdemCompra& lista, OperacaoEditor operacao)>;
// Returns the previous one.
AbreEditorOrdemCompra RegistraEditorOrdemCompra(AbreEditorOrdemCompra abre);
const AbreEditorOrdemCompra& EditorOrdemCompra();
inline constexpr const char* kTituloEditorOrdemCompra = "Detalhe das Ordens de Compra de Matéria Prima";

// Recomputes the daily purchase cash balances for an order being modified
// (trelm_pec.pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc).
using ReprocessaSaldoAlcada = std::function<void(const QVariant& empresa, const QVariant& ordem)>;
ReprocessaSaldoAlcada RegistraReprocessaSaldoAlcada(ReprocessaSaldoAlcada passo);
// Runs the registered step; nothing when none is registered.
void ReprocessaSaldoPelaOC(const QVariant& empresa, const QVariant& ordem);

// The weighing reclassification window (TF_ReclassificacaoPesagens) of the editor's current
// batch, shown modally and released. Returns the previous one.
using AbreReclassificacaoPesagens = std::function<void(QWidget* dono)>;
AbreReclassificacaoPesagens RegistraReclassificacaoPesagens(AbreReclassificacaoPesagens abre);
const AbreReclassificacaoPesagens& ReclassificacaoPesagens();

} // namespace purchase_orders
} // namespace trelm
