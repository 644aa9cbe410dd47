#pragma once
// The statements of the freight documents browse and its editor.

#include "platform/dataset/Query.h"

#include <QStringList>

namespace trelm::sales_invoices {

// Q_Fretes: an outer select over the documents and their joined names, so that a caller may
// append a WHERE on its columns (the loading view does).
QStringList SqlFretes();
// upd_Fretes: insert, update and delete keyed on ID_FRETE_CTRC (the plate UF is UF_PLACA_V).
dataset::UpdateSql UpdateFretes();
// The condition of the loading view.
inline constexpr const char* kCondicaoRomaneio = "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ";

// Q_FreteCTRCNota and UpdFreteCTRCNota.
QStringList SqlFreteCTRCNota();
dataset::UpdateSql UpdateFreteCTRCNota();

} // namespace trelm::sales_invoices
