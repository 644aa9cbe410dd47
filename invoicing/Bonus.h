#pragma once
// The rancher bonus of a purchase order (loyalty bonus) and of its slaughter batches (weight,
// finishing, age and U.E. bonuses): the statements of its windows and the justification rule.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::invoicing::bonus {

// The bonuses of the company's orders: of one order, or of every order when the order is 0.
QStringList Lista();
dataset::UpdateSql AtualizacaoBonus();
// The batch rows of one bonus with their batch numbers.
QStringList Lotes();
dataset::UpdateSql AtualizacaoLote();
// The slaughter batches of an order (:ID_ORDEM_COMPRA_GADO), for the batch search.
QString PesquisaLotes();

// A bonus, and a batch row that is changed, need a justification; a new batch row does not.
bool JustificativaExigida(bool novo, bool lote);
inline constexpr const char* kJustificativa = "É necessário informar a justificativa! ";

} // namespace trelm::invoicing::bonus
