#pragma once
// The tag queries of a CF-e (parameter :P_ID_CUPOM): one column per TX2 key, in the CF-e's
// order, up to the column FIM ("#FIM TAGS#"); columns after it are never written.

#include <QString>

namespace trelm::edoc::sat {

// The receipt C with its terminal PDV, parameters PAR, company E, client CL and rural property
// PR, each of these two with its postal code (CPC, CPP) and town (CIC, CIP): "FROM ..." up to
// the WHERE clause.
QString SQL_CupomOrigem();

QString SQL_TagsSAT();       // the receipt's header
QString SQL_TagsSatItem();   // its items, numbered in order
QString SQL_TagsRecebCupom(); // its payments: card, typed, then cash (with the change)

} // namespace trelm::edoc::sat
