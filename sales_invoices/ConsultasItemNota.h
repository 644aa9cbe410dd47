#pragma once
// The statements of a manual note's lines: the header's item query Q_Item_Servico (the note's
// lines with their position and the descriptions of their codes) and its update statements.

#include "platform/dataset/Query.h"

#include <QStringList>

namespace trelm::sales_invoices {

// :sequencial_nota_saida.
QStringList SqlItemServico();
// Upd_Item_Servico: the line's own columns; descriptions, position and the database's computed
// values are read only.
dataset::UpdateSql UpdateItemServico();

} // namespace trelm::sales_invoices
