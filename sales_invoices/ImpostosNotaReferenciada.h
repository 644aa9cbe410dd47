#pragma once
// The taxes a new line of a complementary note takes from the electronic note it complements:
// the referenced note's items with their situation codes written as the line keeps them, the
// item to copy from, and which of its columns go to which columns of the line.

#include "platform/db/Result.h"

#include <QString>
#include <QVariant>

#include <span>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// The items of electronic note `idNotaFiscal`: ICMS and IPI codes in three digits, PIS and
// COFINS codes with a leading zero.
db::Result ImpostosNotaComplemento(db::Session& sessao, const QVariant& idNotaFiscal);

// The row of the item of product `produto`, else the first row; -1 when there are no rows.
int ItemReferenciado(const db::Result& itens, const QString& produto);

struct ImpostoCopiado {
    const char* origem;  // column of the referenced item
    const char* destino; // column of the line
};
// The columns copied after the CFOP (which goes first, through its own exit).
std::span<const ImpostoCopiado> ImpostosCopiados();

} // namespace trelm::sales_invoices
