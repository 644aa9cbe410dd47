#pragma once
// The laser weighing report (layout H) as the settlement e-mail attaches it: every selected
// batch in one report, titled "Romaneo de Faena", the table "Total Geral" before the species
// table and quantities with one decimal.

#include "purchase_orders/RomaneioLaser.h"

#include <QList>

namespace trelm::purchase_orders {

// The batches' carcasses, species and "Total Geral" summed over all of them, "Total Geral" one
// row per whole carcass whatever the band switch; the header is the first batch's with every
// batch number.
DadosLayoutH DadosRomaneioAcerto(const QList<qlonglong>& lotes);
report::BandReport RelatorioRomaneioAcerto(const DadosLayoutH& dados, const QImage& logo, const QString& usuario,
                                           const QDateTime& emissao);

} // namespace trelm::purchase_orders
