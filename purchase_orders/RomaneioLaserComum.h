#pragma once
// What the laser layouts of the weighing report share: the batch's statements, labels and
// fields of their bands, a column's sum over a group, and the tables printed as sub-reports.

#include "platform/db/Result.h"
#include "platform/report/BandReport.h"

#include <QString>

class QWidget;

#include <QDateTime>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace trelm::purchase_orders::laser {

// A statement with the batch bound as :ID_LOTE_ABATE.
db::Result rodaLote(const QString& sql, qlonglong lote);

// A fixed text; a field of the row, through the number mask when given (right-aligned then).
report::Element rotulo(const QString& nome, const QRectF& r, const QString& texto, bool negrito = false,
                       bool direita = false, double tamanho = 8);
report::Element campo(const QString& nome, const QRectF& r, const QString& campo, const QString& mascara = {},
                      double tamanho = 8);

// The sum of a column over the rows de..ate.
double somaColuna(const report::DataSource* ds, int de, int ate, const char* coluna);

struct Coluna {
    QString titulo;
    const char* campo;
    double x, w;
    QString mascara; // empty: a text, left-aligned
};
// A table over `dados`: its title when given, the heads, a line a row and the closing band.
std::shared_ptr<report::BandReport> tabela(const report::DataSource* dados, const QString& nome, const QString& titulo,
                                           const std::vector<Coluna>& colunas, const report::Band& fecho = {},
                                           double tamanho = 8);
// A band printing the table in its place, kept on one page.
report::Band sub(std::shared_ptr<report::BandReport> r);

// A layout's preview from the print button: the batch's report built by `monta` with the
// company's logo, the session user and the time, or the message when the batch has no rows.
using MontaRelatorio = std::function<report::BandReport(const QImage& logo, const QString& usuario, const QDateTime& emissao)>;
void visualiza(const report::DataSource& linhas, const MontaRelatorio& monta, QWidget* parent);

} // namespace trelm::purchase_orders::laser
