/*
 * Turns laid-out report pages, measured in millimetres, into pictures, PDF files, PNG files and
 * print jobs. Every output ends in paintPage, which scales the coordinates to device dots and
 * draws the items in list order, so a later item covers an earlier one. PDF and printer output
 * pass through renderToDevice, which sets the page layout before painting starts. Failures to
 * start or save surface as ReportError.
 */
#include "platform/report/Renderer.h"

#include "platform/report/ReportError.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace trelm::report {

namespace {

// Converts lengths, points and rectangles alike. At 600 dpi dpm is 600 / 25.4 = 23.62, so 10 mm
// becomes about 236 dots.
struct Scale {
    double dpm; // device dots per millimetre
    double operator()(double mm) const { return mm * dpm; }
    QRectF operator()(const QRectF& r) const { return QRectF(r.x() * dpm, r.y() * dpm, r.width() * dpm, r.height() * dpm); }
    QPointF operator()(const QPointF& p) const { return QPointF(p.x() * dpm, p.y() * dpm); }
};

void paintText(QPainter& p, const TextItem& t, const Scale& s)
{
    const QRectF r = s(t.rect);
    // The background comes before the test for empty text, so an empty field still shows its
    // coloured area.
    if (t.background.isValid())
        p.fillRect(r, t.background);
    if (t.text.isEmpty())
        return;
    // Clip, font, pen and the translation below last until restore(); left in place they would
    // shift or cut the items that follow.
    p.save();
    if (t.clip)
        p.setClipRect(r);
    if (t.html) {
        QTextDocument doc;
        // The layout needs the target device to turn point sizes into its dots; with the default
        // one, text would be sized for the screen's resolution.
        doc.documentLayout()->setPaintDevice(p.device());
        doc.setDefaultFont(toQFont(t.font));
        doc.setDocumentMargin(0);
        doc.setHtml(t.text);
        doc.setTextWidth(r.width());
        p.translate(r.topLeft());
        // Unclipped text may run below its rectangle, so the drawn area then takes the document's
        // full height after wrapping.
        doc.drawContents(&p, QRectF(0, 0, r.width(), t.clip ? r.height() : doc.size().height()));
    } else {
        p.setFont(QFont(toQFont(t.font), p.device()));
        p.setPen(t.color);
        int flags = t.alignment;
        if (t.wordWrap)
            flags |= Qt::TextWordWrap;
        else
            flags |= Qt::TextSingleLine;
        p.drawText(r, flags, t.text);
    }
    p.restore();
}

// The widths are relative: bars at even indexes, gaps at odd ones, together filling the rectangle.
// Widths 2, 1, 1 across 40 dots give a unit of 10: black from 0 to 20, a gap to 30, black to 40.
void paintBars(QPainter& p, const BarsItem& b, const Scale& s)
{
    double total = 0;
    for (double w : b.widths)
        total += w;
    // No widths, or only zeros, would make the division below one by zero.
    if (total <= 0)
        return;
    const QRectF r = s(b.rect);
    const double unit = r.width() / total;
    // Hard edges: a blurred bar edge is what makes a scanner misread the code.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    double x = r.left();
    for (size_t i = 0; i < b.widths.size(); ++i) {
        const double w = b.widths[i] * unit;
        if (i % 2 == 0)
            p.fillRect(QRectF(x, r.top(), w, r.height()), Qt::black);
        x += w;
    }
    p.restore();
}

} // namespace

void paintPage(QPainter& p, const Page& page, double dpi)
{
    const Scale s{dpi / 25.4};
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            paintText(p, *t, s);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            QPen pen(l->color);
            // A pen is at least one dot wide, so hairlines stay visible at low resolution: 0.1 mm
            // at 150 dpi would be 0.59 dots.
            pen.setWidthF(std::max(s(l->widthMm), 1.0));
            // A flat cap ends the line exactly at its end points instead of half a pen width
            // beyond.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(s(l->from), s(l->to));
        } else if (const auto* b = std::get_if<BoxItem>(&item)) {
            const QRectF r = s(b->rect);
            p.setBrush(b->fill.isValid() ? QBrush(b->fill) : Qt::NoBrush);
            if (b->penWidthMm > 0) {
                QPen pen(b->penColor);
                pen.setWidthF(std::max(s(b->penWidthMm), 1.0));
                p.setPen(pen);
            } else {
                p.setPen(Qt::NoPen);
            }
            if (b->radiusMm > 0)
                p.drawRoundedRect(r, s(b->radiusMm), s(b->radiusMm));
            else
                p.drawRect(r);
            // Only the brush is reset here; lines, boxes and plain text each set their own pen
            // before drawing.
            p.setBrush(Qt::NoBrush);
        } else if (const auto* im = std::get_if<ImageItem>(&item)) {
            if (im->image.isNull())
                continue;
            QRectF r = s(im->rect);
            if (im->keepAspect) {
                // The picture is fitted into the rectangle and stays at its top left: 200 x 100
                // pixels in a square of 100 dots become 100 x 50, with the space left below.
                QSizeF sz = QSizeF(im->image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                r = QRectF(r.topLeft(), sz);
            }
            p.drawImage(r, im->image);
        } else if (const auto* bars = std::get_if<BarsItem>(&item)) {
            paintBars(p, *bars, s);
        }
    }
}

// A page index out of range gives a null image, not an error. A4 portrait at 150 dpi comes to 1240
// x 1754 pixels.
QImage renderImage(const Document& doc, int pageIndex, double dpi)
{
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return {};
    const QSizeF mm = doc.setup.pageSizeMm();
    QImage img(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // Dots per metre, 5906 for 150 dpi. Fonts in points are sized from the image's own resolution,
    // so it must match the dpi given to paintPage.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds uninitialised pixels.
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, doc.pages[pageIndex], dpi);
    return img;
}

static QPageLayout pageLayoutOf(const Document& doc)
{
    // QPageLayout turns the size itself for Landscape, so it gets the portrait size; a size
    // already turned would be turned twice. ExactMatch keeps custom paper from snapping to a
    // similar standard size.
    const QSizeF portrait = PageSetup{doc.setup.paperMm, Orientation::Portrait}.pageSizeMm();
    QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size,
                       doc.setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void renderToDevice(const Document& doc, QPagedPaintDevice& device, int fromPage, int toPage)
{
    // Converts 1-based pages to indexes, with 0 leaving that end open. Pages 2 to 9 of a five-page
    // document become indexes 1 to 4; with no pages last is -1 and the loop does not run.
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, doc.pageCount()) - 1 : doc.pageCount() - 1;
    device.setPageLayout(pageLayoutOf(doc));
    QPainter p;
    if (!p.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double dpi = device.logicalDpiX();
    for (int i = first; i <= last; ++i) {
        // begin() has already opened the first page, so newPage() comes only between pages;
        // calling it for the first would put a blank sheet in front.
        if (i > first)
            device.newPage();
        paintPage(p, doc.pages[i], dpi);
    }
    p.end();
}

void writePdf(const Document& doc, const QString& path, int resolution)
{
    {
        QPdfWriter writer(path);
        writer.setResolution(resolution);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("TRELM - Sistemas Corporativos"));
        if (doc.pages.empty()) {
            // An empty report still gives a valid file with one blank page.
            writer.setPageLayout(pageLayoutOf(doc));
            QPainter p(&writer);
        } else {
            renderToDevice(doc, writer, 0, 0);
        }
    }
    // Looked at only after the block above has destroyed the writer, when the output is complete.
    // This also covers the empty report, whose painter's start is not tested.
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

// With three pages "rel.png" gives rel_1.png to rel_3.png; a base without the extension gets a
// number even for one page. An empty document returns an empty list, and a failure leaves the
// files already saved in place.
QStringList writePngs(const Document& doc, const QString& basePath, double dpi)
{
    QStringList files;
    QString base = basePath;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        if (doc.pageCount() == 1) {
            if (!renderImage(doc, 0, dpi).save(base, "PNG"))
                throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(base));
            return {base};
        }
        base.chop(4);
    }
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString file = QStringLiteral("%1_%2.png").arg(base).arg(i + 1);
        if (!renderImage(doc, i, dpi).save(file, "PNG"))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file));
        files << file;
    }
    return files;
}

void printDocument(const Document& doc, QPrinter& printer, int fromPage, int toPage)
{
    // Puts the origin at the paper's corner, from which page coordinates are measured, rather than
    // at the printable area's.
    printer.setFullPage(true);
    // A range chosen on the printer counts only when the caller gave no first page; it then
    // replaces toPage as well.
    if (fromPage == 0 && printer.printRange() == QPrinter::PageRange) {
        fromPage = printer.fromPage();
        toPage = printer.toPage();
    }
    renderToDevice(doc, printer, fromPage, toPage);
}

} // namespace trelm::report
