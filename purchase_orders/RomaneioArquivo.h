#pragma once
// The weighing report of one slaughter batch as a plain text file, for the settlement e-mail:
// the default layout (also for "LAYOUT_K" to "LAYOUT_N", which have no file of their own) with
// the text file's header, carcass lines and whole-carcass counts, and layout G with whole
// quantities. Each writer sets up the matrix job, renders the batch from its own queries (no
// editor needed), then writes the pages to the file (or, with `modo` true, shows the job's
// set-up step), and closes the job on every path.

#include <QString>
#include <QStringList>

namespace trelm::report {
class MatrixPrinter;
}

namespace trelm::purchase_orders {

void GravaRomaneioPadraoArquivo(report::MatrixPrinter& rd, bool modo, const QString& arquivo, double empresa, double lote);
void GravaRomaneioLayoutGArquivo(report::MatrixPrinter& rd, bool modo, const QString& arquivo, double lote);

// The weighing files of the batches under key 1 (distinct, ascending, 0 left out) by the
// configured layout, written into `pasta`; their names, in that order. Layout H writes one PDF over
// all the batches.
QStringList AnexaRomaneiosAcerto(report::MatrixPrinter& rd, const QString& pasta, qlonglong ordem, double empresa);

} // namespace trelm::purchase_orders
