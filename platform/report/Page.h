#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace trelm::report {

// Laid-out pages of a laser report. Every position and size is in millimetres from the page's
// top-left corner, so the same pages draw alike on the screen, a printer, a PDF or a picture,
// and tests can ask which text stands where on which page.

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

// The Qt font of a font description (point sizes: the painter's device gives the pixels).
QFont toQFont(const FontSpec& font);

struct TextItem {
    QRectF rect;
    QString text;
    FontSpec font;
    int alignment = 0x0001 | 0x0080; // Qt::AlignLeft | Qt::AlignTop
    bool wordWrap = false;
    bool clip = false;
    bool html = false;               // rich text: `text` holds HTML
    QColor color = Qt::black;
    QColor background;               // invalid: transparent
    QString name;                    // the element it came from (for tests and hooks)
};

struct LineItem {
    QPointF from;
    QPointF to;
    double widthMm = 0.2;
    QColor color = Qt::black;
};

struct BoxItem {
    QRectF rect;
    double penWidthMm = 0.2; // 0: no frame
    QColor penColor = Qt::black;
    QColor fill;             // invalid: not filled
    double radiusMm = 0.0;
};

struct ImageItem {
    QRectF rect;
    QImage image;
    bool keepAspect = false; // false: stretched into the rectangle
    QString name;
};

// Barcode bars: relative widths alternating bar, space, bar... starting with a bar, stretched
// over the rectangle's width.
struct BarsItem {
    QRectF rect;
    std::vector<double> widths;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, ImageItem, BarsItem>;

struct Page {
    std::vector<PageItem> items;

    std::vector<const TextItem*> texts() const;
    // The first text whose content equals `text` (nullptr when none).
    const TextItem* findText(const QString& text) const;
    // Every text containing `part`.
    std::vector<const TextItem*> textsContaining(const QString& part) const;
    // Texts in reading order (top to bottom, then left to right), for plain dumps and searches.
    QString plainText() const;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QSizeF paperMm{210.0, 297.0}; // portrait width x height
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 10.0, marginTop = 10.0, marginRight = 10.0, marginBottom = 10.0;

    QSizeF pageSizeMm() const; // after orientation
    QRectF printableMm() const;

    static PageSetup a4();
    static PageSetup letter();
};

struct Document {
    QString title;
    PageSetup setup;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Millimetres from the layout pixels (96 per inch) that some designed layouts are given in.
constexpr double pxToMm(double px) { return px * 25.4 / 96.0; }

} // namespace trelm::report
