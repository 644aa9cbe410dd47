#pragma once
// What happened to one receivable, as its history tab lists it: every receipt, whatever its
// source (bank movement, pre-dated cheque, invoice, the invoice workflow's pending receipts, or
// the receivable settled directly).

#include <QStringList>

namespace trelm::receivables {

QStringList SqlHistoricoRecebimento(); // :CHAVE; ordered by date, then bank

} // namespace trelm::receivables
