#pragma once
// The real settlements' rules without a window: the payment lines a new settlement takes from
// its order's payment forms, the advances chosen for the order carried into a settlement, the
// lines' values following the net value, and deleting an open settlement with what hangs on it.

#include <QDate>
#include <QString>
#include <QVariant>

namespace trelm::invoicing {

// One payment line "R" per payment form of the order: its percentage of the net value, the due
// date from `dataFaturamento` + the form's days, the cash commitment (EMPENHO_A_VISTA) for a form
// of no days, the term one (EMPENHO_A_PRAZO) otherwise. Nothing when the settlement has lines.
void GeraFormasPagamentoReal(const QVariant& idAcerto, const QVariant& ordemCompra, const QDate& dataFaturamento,
                             const QVariant& especieTitulo, double valorLiquido);
// The lines' values at their percentages of the net value.
void RecalculaFormasPagamentoReal(const QVariant& idAcerto, double valorLiquido);
// The advances chosen for the order become the settlement's advance links, and the work rows
// are emptied.
void LevaAdiantamentosReal(const QVariant& idAcerto, const QVariant& ordemCompra);
// Deletes an open real settlement with its payment lines, advance links, occurrences and batch
// links, all or nothing. A closed one is refused with its message (false).
bool ExcluiAcertoReal(const QVariant& idAcerto);
// Reopens a closed real settlement.
void LiberaAcertoReal(const QVariant& idAcerto);

inline constexpr const char* kAcertoRealEncerrado =
    "Este acerto está encerrado e não pode ser excluído. Libere o acerto antes de excluí-lo.";

} // namespace trelm::invoicing
