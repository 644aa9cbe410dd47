#pragma once
// The statements of the settlements list of a purchase order and of its payment lines.

#include "platform/dataset/Query.h"

#include <QString>

namespace trelm::invoicing::acerto_ordem_sql {

// The order's settlements with producer invoice (:ID_ORDEM_COMPRA_GADO), one row per batch.
QString Acertos();
// The "C" payment lines of a settlement (:ID_ACERTO) with their form, species and account.
QString FormasPagamento();
dataset::UpdateSql AtualizacaoFormaPagamento();
// The purchase parameters of a company (:CODIGO_EMPRESA).
QString Parametros();

} // namespace trelm::invoicing::acerto_ordem_sql
