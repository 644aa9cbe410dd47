#pragma once

#include "platform/report/DataSource.h"
#include "platform/report/Page.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace trelm::report {

class BandContext;

// Text markers replaced when the report is laid out: the page number and the page count.
QString pageNumberMark();
QString pageCountMark();

enum class ElementKind { Label, Field, RichText, Line, Box, Image, Bars };

// One thing printed on a band. Rectangles are millimetres: x from the page's left margin,
// y from the band's top.
struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    QRectF rect;
    bool visible = true;

    // Label: fixed text (may hold the page marks). Field: the value of `field` on the current
    // row, through `format` when given, else as the data source shows it. Either one: `compute` replaces the text when set.
    // RichText: `text` is HTML holding merge fields {{FIELD}}, filled from the current row or,
    // when given, from `merge`; merged values are escaped.
    QString text;
    QString field;
    std::function<QString(const QVariant&)> format;
    std::function<QString(const BandContext&)> compute;
    std::function<QString(const QString& field, const BandContext&)> merge;
    FontSpec font;
    int alignment = 0x0001 | 0x0080; // left | top
    bool wordWrap = false;
    bool autoHeight = false; // grows downwards to fit its text (the band stretches with it)
    bool clip = false;
    QColor color = Qt::black;
    QColor background;

    // Line (from rect.topLeft() to rect.bottomRight()), box.
    double penWidthMm = 0.2;
    QColor penColor = Qt::black;
    QColor fill;

    // Image (stretched unless keepAspect); bars (see BarsItem).
    QImage image;
    bool keepAspect = false;
    std::vector<double> bars;
    // Bars: the row's bars at print time (a number printed as bars), in place of `bars`.
    std::function<std::vector<double>(const BandContext&)> barsFrom;

    static Element label(const QString& name, const QRectF& rect, const QString& text, FontSpec font = {},
                         int alignment = 0x0001 | 0x0080);
    static Element dataField(const QString& name, const QRectF& rect, const QString& field, FontSpec font = {},
                             int alignment = 0x0001 | 0x0080);
    static Element richText(const QString& name, const QRectF& rect, const QString& html, FontSpec font = {});
    static Element hline(double x1, double x2, double y, double widthMm = 0.2);
    static Element line(const QPointF& from, const QPointF& to, double widthMm = 0.2);
    static Element box(const QRectF& rect, double penWidthMm = 0.2, QColor fill = {});
    static Element picture(const QString& name, const QRectF& rect, const QImage& image = {}, bool keepAspect = false);
    static Element barcode(const QString& name, const QRectF& rect, std::vector<double> widths);
};

class BandReport;

struct Band {
    double height = 0; // millimetres
    std::vector<Element> elements;
    bool visible = true;
    bool stretch = false;      // grows to fit elements with autoHeight
    bool atPageBottom = false; // placed at the foot of the page (a form's stub)
    std::function<void(BandContext&)> beforePrint;
    // A band that prints a whole report of its own (its column header, groups, details and
    // summary) in its place; kept on one page when `keepTogether`.
    std::shared_ptr<BandReport> subReport;
    bool keepTogether = false;

    Element& add(Element e);
    Element* element(const QString& name);
    bool isEmpty() const { return !subReport && elements.empty() && height <= 0; }
};

struct Group {
    QString keyField;
    std::function<QVariant(const DataSource&, int row)> key; // wins over keyField
    Band header;
    Band footer;
    bool keepTogether = false; // the whole group on one page when it fits on one
    bool newPage = false;      // every group starts a page
};

// What a before-print hook sees and may change for the band being printed.
class BandContext {
public:
    int row() const { return row_; }
    const DataSource* data() const { return data_; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const; // as the data source shows it
    // Rows of the group a group header or footer belongs to (first..last), else the row itself.
    int groupFirstRow() const { return first_; }
    int groupLastRow() const { return last_; }

    void setText(const QString& element, const QString& text);
    void setVisible(const QString& element, bool visible);
    void setImage(const QString& element, const QImage& image);
    void setBandVisible(bool visible) { bandVisible_ = visible; }
    bool bandVisible() const { return bandVisible_; }

private:
    friend class LayoutEngine;
    struct Override {
        std::optional<QString> text;
        std::optional<bool> visible;
        std::optional<QImage> image;
    };
    const DataSource* data_ = nullptr;
    int row_ = -1;
    int first_ = -1, last_ = -1;
    bool bandVisible_ = true;
    QHash<QString, Override> overrides_;
};

// A banded report: page header on every page, title once under the first page's header,
// column header on every page, groups with header and footer, detail bands per row, summary bands after the
// last row, page footer at the foot of every page.
class BandReport {
public:
    QString title;
    PageSetup setup;
    const DataSource* data = nullptr; // rows the details walk (not owned); none: details print once
    bool printIfEmpty = true;         // without rows: title, headers, footers and summary still print
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;

    Band titleBand;
    Band pageHeader;
    Band columnHeader;
    std::vector<Group> groups;  // outermost first
    std::vector<Band> details;  // printed in order for every row
    std::vector<Band> summary;
    Band pageFooter;

    std::function<void()> beforePrint; // once, before anything is laid out

    Band& detail(); // the first detail band, created on demand
    Document render() const;
};

} // namespace trelm::report
