#pragma once
// The statements of the payables list: its main query with the optional sections that narrow
// it (switched on and off before every opening), the update statements of a payable, the company
// list of the combo and the small reads of the list, its record rules and its receipts.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::payables {

// The 23 optional sections of the main query, in the order they are switched off.
const QStringList& SecoesTituloPagar();

// The payables the session may see, one row per payable, with its derived columns.
QStringList SqlListaTituloPagar();
// Writes a payable by its key; settlement, approval, electronic-payment and audit columns are
// left to the database and the windows that own them.
dataset::UpdateSql UpdateTituloPagar();
// The companies of the combo: "(" code ") " name, and the row 0 "<Todas>".
QString SqlEmpresaTituloPagar();
// ALTERA_TITULO_PAGAR of a company (:CODIGO_EMPRESA).
QString SqlBloqueiaAlteracaoTitulo();

} // namespace trelm::payables
