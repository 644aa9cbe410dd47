#pragma once
// The stubs of an invoice run: the list of NF-e stubs to be signed, the stubs still missing for
// the customers of the loadings, and the return voucher of a customer return with credit.

#include "platform/report/BandReport.h"

#include <QImage>
#include <QStringList>

namespace trelm::edoc {

// The NF-e under key 13 with an outgoing invoice, by loading, date and number.
QStringList SqlCanhotos();
// A page per loading, one stub to sign per note with the access key in bars.
report::BandReport relatorioCanhotos(const report::DataSource& dados);

// The open invoices of every customer with an invoice in a loading under key 14 whose stub has
// no number and left at least the company's days of tolerance ago.
QStringList SqlCanhotosPendentes();
report::BandReport relatorioCanhotosPendentes(const report::DataSource& dados, const QImage& logo);

// The voucher of the note (parameter ID_NOTAFISCAL) when it is the entry invoice of a return
// with credit not yet used.
QStringList SqlVoucher();
report::BandReport relatorioVoucher(const report::DataSource& dados, const QImage& logo);

} // namespace trelm::edoc
