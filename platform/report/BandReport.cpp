/*
 * Lays a banded report out as pages of positioned items, measured in millimetres. Rendering has
 * two main steps: content walks the rows and turns bands into Instances gathered in Blocks, then
 * place puts the blocks down the pages, opening a new one when the room runs out. In both steps
 * build is where a band meets its row: its hook runs, overrides apply, and texts are resolved and
 * measured. A last pass replaces the page marks, because the number of pages is unknown until all
 * blocks are placed.
 */
#include "platform/report/BandReport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>

namespace trelm::report {

// Private-use characters, which ordinary text does not contain, hold the place of the page number
// and the page count until the pages are complete.
QString pageNumberMark() { return QString(QChar(0xE000)); }
QString pageCountMark() { return QString(QChar(0xE001)); }

namespace {

const QChar kPage(0xE000);
const QChar kPages(0xE001);

constexpr int kMeasureDpi = 300;

// Exists for its resolution alone: text measured against it comes out the same whatever screen or
// printer is in use. 300 / 0.0254 rounds to 11811 dots per metre.
const QImage& measureDevice()
{
    static const QImage img = [] {
        QImage i(8, 8, QImage::Format_RGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

// At 300 dpi, 600 px are 50.8 mm, and mmToPxAt turns 25.4 mm into 300 px.
double pxToMmAt(double px) { return px * 25.4 / kMeasureDpi; }
double mmToPxAt(double mm) { return mm * kMeasureDpi / 25.4; }

// Finds the height a text needs at its fixed width. HTML is laid out by a text document without
// margin; plain text is wrapped inside a rectangle 1e6 px tall, so that the height is not cut
// short.
double measureTextHeightMm(const TextItem& t)
{
    const double widthPx = mmToPxAt(t.rect.width());
    if (t.html) {
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(const_cast<QImage*>(&measureDevice()));
        doc.setDefaultFont(toQFont(t.font));
        doc.setDocumentMargin(0);
        doc.setHtml(t.text);
        doc.setTextWidth(widthPx);
        return pxToMmAt(doc.size().height());
    }
    QFontMetricsF fm(toQFont(t.font), &measureDevice());
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthPx, 1e6), t.alignment | Qt::TextWordWrap, t.text);
    return pxToMmAt(r.height());
}

// Escaping comes first, or the inserted line breaks would be escaped too: "a<b", newline, "c"
// becomes "a&lt;b<br>c".
QString escapeHtml(const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")); }

// A band laid out for one row: items relative to the band's top-left corner.
struct Instance {
    double height = 0;
    // The data row the band was built for, -1 for none; placing the instance makes it the engine's
    // current row.
    int row = -1;
    bool atPageBottom = false;
    std::vector<PageItem> items;
};

// Instances placed one after another. keep asks for them to share a page if one page can hold
// them; a block with pageBreakBefore is just a break and has no parts.
struct Block {
    std::vector<Instance> parts;
    bool keep = false;
    bool pageBreakBefore = false;
    int row = -1; // a group's page break: the row whose group starts the page (its page header shows it)
};

} // namespace

Element Element::label(const QString& name, const QRectF& rect, const QString& text, FontSpec font, int alignment)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = name;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}

Element Element::dataField(const QString& name, const QRectF& rect, const QString& field, FontSpec font, int alignment)
{
    Element e = label(name, rect, QString(), font, alignment);
    e.kind = ElementKind::Field;
    e.field = field;
    return e;
}

Element Element::richText(const QString& name, const QRectF& rect, const QString& html, FontSpec font)
{
    Element e = label(name, rect, html, font);
    e.kind = ElementKind::RichText;
    // Lets the element grow with its merged text, provided its band has stretch set.
    e.autoHeight = true;
    return e;
}

Element Element::hline(double x1, double x2, double y, double widthMm)
{
    return line(QPointF(x1, y), QPointF(x2, y), widthMm);
}

Element Element::line(const QPointF& from, const QPointF& to, double widthMm)
{
    Element e;
    e.kind = ElementKind::Line;
    // The rectangle merely carries the two end points as its top-left and bottom-right corners. A
    // line running up or left gives a negative size, so normalising it would change the line.
    e.rect = QRectF(from, to);
    e.penWidthMm = widthMm;
    return e;
}

Element Element::box(const QRectF& rect, double penWidthMm, QColor fill)
{
    Element e;
    e.kind = ElementKind::Box;
    e.rect = rect;
    e.penWidthMm = penWidthMm;
    e.fill = fill;
    return e;
}

Element Element::picture(const QString& name, const QRectF& rect, const QImage& image, bool keepAspect)
{
    Element e;
    e.kind = ElementKind::Image;
    e.name = name;
    e.rect = rect;
    e.image = image;
    e.keepAspect = keepAspect;
    return e;
}

Element Element::barcode(const QString& name, const QRectF& rect, std::vector<double> widths)
{
    Element e;
    e.kind = ElementKind::Bars;
    e.name = name;
    e.rect = rect;
    e.bars = std::move(widths);
    return e;
}

Element& Band::add(Element e)
{
    elements.push_back(std::move(e));
    return elements.back();
}

// Finds the first element of that name, or null when there is none.
Element* Band::element(const QString& name)
{
    for (auto& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Without data or a row this gives an invalid QVariant, and text() gives an empty string, so hooks
// can ask in bands that have no row.
QVariant BandContext::value(const QString& field) const
{
    return data_ && row_ >= 0 ? data_->value(row_, field) : QVariant();
}

QString BandContext::text(const QString& field) const
{
    if (!data_ || row_ < 0)
        return {};
    const int f = data_->fieldIndex(field);
    return f < 0 ? QString() : data_->text(row_, f);
}

// Overrides are stored by element name in the context of a single build, so the band itself stays
// unchanged for the next row. Elements sharing a name share the override.
void BandContext::setText(const QString& element, const QString& text) { overrides_[element].text = text; }
void BandContext::setVisible(const QString& element, bool visible) { overrides_[element].visible = visible; }
void BandContext::setImage(const QString& element, const QImage& image) { overrides_[element].image = image; }

Band& BandReport::detail()
{
    // Creates the first detail band on demand, so a report with one detail needs no setup for it.
    if (details.empty())
        details.emplace_back();
    return details.front();
}

// Turns a report into pages: bands become instances for their rows, instances are grouped into
// blocks that must stay together, and blocks are placed page by page.
class LayoutEngine {
public:
    explicit LayoutEngine(const BandReport& r) : report_(r) {}

    Document run()
    {
        Document doc;
        doc.title = report_.title;
        doc.setup = report_.setup;
        // Runs before the rows are counted, so the hook can still load or filter the data.
        if (report_.beforePrint)
            report_.beforePrint();
        const int rows = report_.data ? report_.data->rowCount() : 0;
        // A source without rows gives a document with no pages unless printIfEmpty is set; a
        // report with no source at all goes on.
        if (report_.data && rows == 0 && !report_.printIfEmpty)
            return doc;

        // The whole content is built before the first page is opened, so the hooks of details and
        // groups have all run by the time the first page header's hook does.
        std::vector<Block> blocks;
        content(report_, blocks, /*withColumnHeader=*/false);

        const QRectF area = report_.setup.printableMm();
        left_ = area.left();
        top_ = area.top();
        pageBottom_ = area.bottom();
        // Must be set before startPage, which builds the first page header and footer for this
        // row.
        row_ = rows > 0 ? 0 : -1;
        startPage();
        for (auto& b : blocks)
            place(std::move(b));
        finishPage(true);

        // On the second of five pages the marks become 2 and 5.
        const int total = static_cast<int>(pages_.size());
        for (int i = 0; i < total; ++i)
            for (auto& item : pages_[i].items)
                if (auto* t = std::get_if<TextItem>(&item))
                    if (t->text.contains(kPage) || t->text.contains(kPages)) {
                        t->text.replace(kPage, QString::number(i + 1));
                        t->text.replace(kPages, QString::number(total));
                    }
        doc.pages = std::move(pages_);
        return doc;
    }

private:
    // Groups, details and summary of `r` as blocks.
    void content(const BandReport& r, std::vector<Block>& out, bool withColumnHeader)
    {
        const DataSource* data = r.data;
        const int rows = data ? data->rowCount() : 0;
        // A subreport's column header goes out once, as a block ahead of its rows. The main report
        // passes false because startPage draws its column header on each page.
        if (withColumnHeader)
            if (auto ch = build(r.columnHeader, data, rows > 0 ? 0 : -1))
                out.push_back(Block{{std::move(*ch)}, false, false});

        const int levels = static_cast<int>(r.groups.size());
        std::vector<QVariant> keys(levels);
        std::vector<int> groupStart(levels, 0);
        // While collectLevel is 0 or more, instances go here instead of to out. A keepTogether
        // group thus gathers its header, details, inner groups and footer into one block, which
        // closeGroups hands over when it reaches that level.
        Block collecting;
        int collectLevel = -1;

        auto emitOne = [&](std::optional<Instance> inst) {
            if (!inst)
                return;
            if (collectLevel >= 0)
                collecting.parts.push_back(std::move(*inst));
            else
                out.push_back(Block{{std::move(*inst)}, false, false});
        };
        // Inside a collected group just the parts of the block are taken over; the keep flag of
        // the group's own block then governs them.
        auto emitBlock = [&](Block b) {
            if (collectLevel >= 0) {
                for (auto& p : b.parts)
                    collecting.parts.push_back(std::move(p));
            } else {
                out.push_back(std::move(b));
            }
        };
        auto keyOf = [&](int level, int row) -> QVariant {
            const Group& g = r.groups[level];
            if (g.key)
                return g.key(*data, row);
            return data->value(row, g.keyField);
        };
        auto closeGroups = [&](int from, int lastRow) {
            // Inner groups close before outer ones, so their footers nest. A footer is built for
            // the last row of its own group, not for the row that brought the change, and receives
            // the group's range of rows. The collected block is released after that footer, which
            // therefore stays with the group.
            for (int level = levels - 1; level >= from; --level) {
                emitOne(build(r.groups[level].footer, data, lastRow, groupStart[level], lastRow));
                if (collectLevel == level) {
                    out.push_back(std::move(collecting));
                    collecting = Block{};
                    collectLevel = -1;
                }
            }
        };

        for (int row = 0; row < rows; ++row) {
            // Becomes the outermost level whose key differs, or stays at levels when none does.
            // With region at level 0 and city at level 1, a new region gives 0, which closes and
            // reopens both even if the city's key is equal. The loop goes on after a change so
            // that keys is complete for the next row.
            int changed = levels;
            for (int level = 0; level < levels; ++level) {
                const QVariant k = keyOf(level, row);
                if (row == 0 || k != keys[level]) {
                    changed = std::min(changed, level);
                }
                keys[level] = k;
            }
            if (row > 0 && changed < levels)
                closeGroups(changed, row - 1);
            for (int level = (row == 0 ? 0 : changed); level < levels; ++level) {
                const Group& g = r.groups[level];
                groupStart[level] = row;
                // Looked up ahead because the header is built before the group's rows, yet its
                // context must already hold the whole range.
                const int last = groupEnd(r, level, row, rows, keyOf);
                // The break is tested before collecting starts, so a group with both flags gets
                // its break first; inside a collected outer group no break is emitted. A subreport
                // passes -1, which makes the break leave the current row as it is.
                if (g.newPage && collectLevel < 0)
                    out.push_back(Block{{}, false, true, &r == &report_ ? row : -1});
                if (g.keepTogether && collectLevel < 0) {
                    collectLevel = level;
                    collecting = Block{{}, true, false};
                }
                emitOne(build(g.header, data, row, row, last));
            }
            for (const Band& band : r.details) {
                if (band.subReport) {
                    std::vector<Block> sub;
                    subReport(band, sub);
                    for (auto& b : sub)
                        emitBlock(std::move(b));
                } else {
                    emitOne(build(band, data, row));
                }
            }
        }
        // The loop closes a group when the next one begins, so those still open after the last row
        // are closed here.
        if (rows > 0)
            closeGroups(0, rows - 1);
        // A report without rows of its own prints its details once (a form filled by hooks).
        if (!data)
            for (const Band& band : r.details)
                emitOne(build(band, nullptr, -1));

        // Summary bands follow the last group footers and are built for the last row, or for -1
        // when there are no rows.
        for (const Band& band : r.summary) {
            if (band.subReport) {
                subReport(band, out);
            } else if (auto s = build(band, data, rows > 0 ? rows - 1 : -1)) {
                out.push_back(Block{{std::move(*s)}, false, false});
            }
        }
    }

    template <typename KeyOf>
    int groupEnd(const BandReport& r, int level, int row, int rows, KeyOf& keyOf)
    {
        // The group's last row: the row before any key of this level or an outer one changes.
        std::vector<QVariant> k(level + 1);
        // Outer keys count too: a city "Centro" ending region A and another starting region B are
        // two groups, although the inner key is equal.
        for (int l = 0; l <= level; ++l)
            k[l] = keyOf(l, row);
        int last = row;
        for (int next = row + 1; next < rows; ++next) {
            bool same = true;
            for (int l = 0; l <= level && same; ++l)
                same = keyOf(l, next) == k[l];
            if (!same)
                break;
            last = next;
        }
        (void)r;
        return last;
    }

    // Runs once for each row of the parent when the band is a detail, and calls the child's hook
    // each time, so the child can be given other data for each row.
    void subReport(const Band& band, std::vector<Block>& out)
    {
        if (!band.visible)
            return;
        // This context has neither data nor row; just the hook's answer on visibility is used.
        if (band.beforePrint) {
            BandContext ctx;
            band.beforePrint(ctx);
            if (!ctx.bandVisible())
                return;
        }
        const BandReport& child = *band.subReport;
        if (child.beforePrint)
            child.beforePrint();
        // Unlike in run, a child without a source counts as empty, so a form filled by hooks needs
        // printIfEmpty here.
        if ((!child.data || child.data->rowCount() == 0) && !child.printIfEmpty)
            return;
        std::vector<Block> sub;
        content(child, sub, true);
        if (band.keepTogether) {
            // Merges all parts into one block so that place can weigh their total height.
            Block all{{}, true, false};
            for (auto& b : sub)
                for (auto& p : b.parts)
                    all.parts.push_back(std::move(p));
            out.push_back(std::move(all));
        } else {
            for (auto& b : sub)
                out.push_back(std::move(b));
        }
    }

    // Resolves a band for one row into items relative to its corner, or nothing when the band is
    // hidden, has no content or stands for a subreport. first and last default to the row itself,
    // so outside a group header or footer the range is that one row.
    std::optional<Instance> build(const Band& band, const DataSource* data, int row, int first = -1, int last = -1)
    {
        if (!band.visible || band.isEmpty() || band.subReport)
            return std::nullopt;
        BandContext ctx;
        ctx.data_ = data;
        ctx.row_ = row;
        ctx.first_ = first >= 0 ? first : row;
        ctx.last_ = last >= 0 ? last : row;
        // The context is complete before the hook runs, and the elements are read after it, so
        // what the hook overrides takes effect in this same build.
        if (band.beforePrint) {
            band.beforePrint(ctx);
            if (!ctx.bandVisible())
                return std::nullopt;
        }
        Instance inst;
        inst.row = row;
        inst.height = band.height;
        inst.atPageBottom = band.atPageBottom;
        inst.items.reserve(band.elements.size());
        for (const Element& e : band.elements) {
            const BandContext::Override* ov = nullptr;
            if (!ctx.overrides_.isEmpty() && !e.name.isEmpty()) {
                auto it = ctx.overrides_.constFind(e.name);
                if (it != ctx.overrides_.cend())
                    ov = &it.value();
            }
            // The parts of an override are independent: one that sets just a text leaves the
            // element's own visibility in force.
            const bool visible = ov && ov->visible ? *ov->visible : e.visible;
            if (!visible)
                continue;
            switch (e.kind) {
            case ElementKind::Label:
            case ElementKind::Field:
            case ElementKind::RichText: {
                TextItem t;
                t.rect = e.rect;
                t.font = e.font;
                t.alignment = e.alignment;
                t.wordWrap = e.wordWrap || e.autoHeight;
                t.clip = e.clip;
                t.color = e.color;
                t.background = e.background;
                t.name = e.name;
                // An override wins over compute, which wins over the data field or the fixed text.
                if (ov && ov->text) {
                    t.text = *ov->text;
                } else if (e.compute) {
                    t.text = e.compute(ctx);
                } else if (e.kind == ElementKind::Field) {
                    const int f = data && row >= 0 ? fieldIndex(data, e.field) : -1;
                    // A format function is called even for an unknown field or a missing row, with
                    // an invalid QVariant, so it must accept one.
                    if (e.format)
                        t.text = e.format(f >= 0 ? data->value(row, f) : QVariant());
                    else if (f >= 0)
                        t.text = data->text(row, f);
                } else {
                    t.text = e.text;
                }
                if (e.kind == ElementKind::RichText) {
                    t.html = true;
                    t.text = mergeFields(t.text, e, ctx);
                }
                // Measured now because the text is final, merged fields included. The element
                // grows but does not shrink, and the band follows its lower edge: top 2, height 5
                // and a measured 9 put the edge at 11, so a band of 8 becomes 11.
                if (e.autoHeight && band.stretch) {
                    const double h = measureTextHeightMm(t);
                    if (h > t.rect.height())
                        t.rect.setHeight(h);
                    inst.height = std::max(inst.height, t.rect.bottom());
                }
                inst.items.emplace_back(std::move(t));
                break;
            }
            case ElementKind::Line:
                inst.items.emplace_back(LineItem{e.rect.topLeft(), e.rect.bottomRight(), e.penWidthMm, e.penColor});
                break;
            case ElementKind::Box:
                inst.items.emplace_back(BoxItem{e.rect, e.penWidthMm, e.penColor, e.fill, 0.0});
                break;
            case ElementKind::Image:
                inst.items.emplace_back(ImageItem{e.rect, ov && ov->image ? *ov->image : e.image, e.keepAspect, e.name});
                break;
            case ElementKind::Bars:
                inst.items.emplace_back(BarsItem{e.rect, e.barsFrom ? e.barsFrom(ctx) : e.bars});
                break;
            }
        }
        return inst;
    }

    // Remembered by source and name, -1 for unknown fields included, to avoid a lookup for each
    // row. A source must therefore keep its columns in place while the report is rendered.
    int fieldIndex(const DataSource* data, const QString& field)
    {
        const auto key = std::make_pair(data, field);
        auto it = fieldCache_.find(key);
        if (it != fieldCache_.end())
            return it->second;
        const int i = data->fieldIndex(field);
        fieldCache_.emplace(key, i);
        return i;
    }

    static QString mergeFields(const QString& html, const Element& e, const BandContext& ctx)
    {
        // The name is matched lazily so that trailing spaces stay outside it: "{{ Nome }}"
        // captures "Nome".
        static const QRegularExpression re(QStringLiteral("\\{\\{\\s*([A-Za-z0-9_ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú@ ]+?)\\s*\\}\\}"));
        QString out;
        qsizetype pos = 0;
        auto it = re.globalMatch(html);
        while (it.hasNext()) {
            const auto m = it.next();
            out += html.mid(pos, m.capturedStart() - pos);
            const QString field = m.captured(1);
            // The value is escaped whichever way it was obtained, so a "<" or "&" in the data
            // prints as typed and cannot act as markup.
            const QString value = e.merge ? e.merge(field, ctx) : ctx.text(field);
            out += escapeHtml(value);
            pos = m.capturedEnd();
        }
        out += html.mid(pos);
        return out;
    }

    // Pages.
    void startPage()
    {
        // The page is added first because put writes to the last page, and the count tells whether
        // this is the first one.
        pages_.emplace_back();
        y_ = top_;
        const bool first = pages_.size() == 1;
        if (!first || report_.pageHeaderOnFirstPage)
            if (auto h = build(report_.pageHeader, report_.data, currentRow()))
                put(*h, y_), y_ += h->height;
        // The footer's space is kept free on every page.
        footer_ = build(report_.pageFooter, report_.data, currentRow());
        // The footer is built for the row that opens the page but drawn by finishPage. With the
        // printable area ending at 287 and a footer of 10, content stops at 277, even on a last
        // page whose footer is not drawn.
        bottom_ = pageBottom_ - (footer_ ? footer_->height : 0);
        // The title goes once, under the first page's header and above its column header.
        if (first)
            if (auto t = build(report_.titleBand, report_.data, currentRow()))
                put(*t, y_), y_ += t->height;
        if (auto ch = build(report_.columnHeader, report_.data, currentRow()))
            put(*ch, y_), y_ += ch->height;
        // Content starts here, so y_ above this value means the page already holds some; the break
        // tests rely on that to avoid leaving blank pages.
        contentTop_ = y_;
    }

    void finishPage(bool last)
    {
        if (footer_ && (!last || report_.pageFooterOnLastPage))
            put(*footer_, pageBottom_ - footer_->height);
        footer_.reset();
    }

    void newPage()
    {
        finishPage(false);
        startPage();
    }

    int currentRow() const { return row_; }

    // Copies the items, so the instance stays relative, and shifts them to page coordinates. A new
    // kind of PageItem needs a rect or a branch of its own here.
    void put(const Instance& inst, double y)
    {
        auto& items = pages_.back().items;
        const QPointF off(left_, y);
        for (const PageItem& item : inst.items) {
            PageItem moved = item;
            std::visit(
                [&](auto& it) {
                    using T = std::decay_t<decltype(it)>;
                    if constexpr (std::is_same_v<T, LineItem>) {
                        it.from += off;
                        it.to += off;
                    } else {
                        it.rect.translate(off);
                    }
                },
                moved);
            items.push_back(std::move(moved));
        }
    }

    void placeOne(Instance&& inst)
    {
        // Set before a possible newPage, so that the next page's header is built for the row about
        // to land on it.
        if (inst.row >= 0)
            row_ = inst.row;
        // Sits directly above the footer and uses up the page: with y_ at bottom_, the next
        // instance that has a height starts a new one.
        if (inst.atPageBottom) {
            if (y_ + inst.height > bottom_ && y_ > contentTop_)
                newPage();
            put(inst, bottom_ - inst.height);
            y_ = bottom_;
            return;
        }
        // The 1e-6 absorbs rounding in summed heights, which could otherwise push out a band that
        // fits exactly. An instance taller than the page goes onto an empty page as it is, since
        // breaking again would gain no room.
        if (y_ + inst.height > bottom_ + 1e-6 && y_ > contentTop_)
            newPage();
        put(inst, y_);
        y_ += inst.height;
    }

    void place(Block&& b)
    {
        if (b.pageBreakBefore) {
            // On a page still without content the break does nothing, so a first group with
            // newPage leaves no blank page in front.
            if (y_ > contentTop_) {
                if (b.row >= 0)
                    row_ = b.row;
                newPage();
            }
            return;
        }
        if (b.keep && y_ > contentTop_) {
            double total = 0;
            for (const auto& p : b.parts)
                total += p.height;
            const double fresh = bottom_ - contentTop_;
            // Moves on only if that helps: with 80 left of 250, a block of 120 goes to a new page,
            // while one of 300 starts here and is split between its parts.
            if (y_ + total > bottom_ + 1e-6 && total <= fresh + 1e-6)
                newPage();
        }
        for (auto& p : b.parts)
            placeOne(std::move(p));
    }

    const BandReport& report_;
    std::vector<Page> pages_;
    std::optional<Instance> footer_;
    std::map<std::pair<const DataSource*, QString>, int> fieldCache_;
    // The row that page headers, footers and column headers are built for.
    int row_ = -1;
    // bottom_ is pageBottom_ less the footer's height, and y_ is the next free position; both are
    // set anew for each page.
    double left_ = 0, top_ = 0, pageBottom_ = 0, bottom_ = 0, y_ = 0, contentTop_ = 0;
};

// A new engine for each call, so no layout state carries over, and the hooks run again.
Document BandReport::render() const { return LayoutEngine(*this).run(); }

} // namespace trelm::report
