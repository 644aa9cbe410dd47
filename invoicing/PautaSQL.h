#pragma once
// The statements of the tax price list's surcharges.

#include "platform/dataset/Query.h"

#include <QString>

namespace trelm::invoicing::pauta_sql {

// The surcharges of one day (:DATA, the day as text "DD/MM/YYYY"), with their species.
QString AcrescimosDoDia();
// Their update statements: the day is written back from its text.
dataset::UpdateSql AtualizacaoAcrescimo();
// The species of the pick list ("Código", "Descrição").
QString EspeciesPesquisa();

} // namespace trelm::invoicing::pauta_sql
