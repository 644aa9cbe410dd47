#pragma once

#include "platform/report/Page.h"

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace trelm::report {

// Draws one page with its top-left corner at the painter's origin, `dpi` device dots per inch.
// Coordinates are turned to device dots here (no world scaling), so fonts keep their point
// sizes on every device.
void paintPage(QPainter& painter, const Page& page, double dpi);

// The page as a picture at `dpi`, white background.
QImage renderImage(const Document& doc, int pageIndex, double dpi = 150.0);

// Writes every page as one PDF page of the document's size and orientation. Throws ReportError
// when the file cannot be written.
void writePdf(const Document& doc, const QString& path, int resolution = 600);

// Writes page i as `<base>_<i+1>.png` (or `base` itself for a one-page document when `base`
// ends in ".png" and the document has a single page). Returns the files written.
QStringList writePngs(const Document& doc, const QString& basePath, double dpi = 150.0);

// Prints pages fromPage..toPage (1-based, 0 = all) on a configured printer.
void printDocument(const Document& doc, QPrinter& printer, int fromPage = 0, int toPage = 0);

// Rendering into any paged device (PDF writer, printer) with the document's page layout.
void renderToDevice(const Document& doc, QPagedPaintDevice& device, int fromPage, int toPage);

} // namespace trelm::report
