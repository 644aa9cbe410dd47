/*
 * Shows a period as a table with one column per day and one row per position, and paints each
 * item's text as HTML. The setters for period, items, positions and labels store their value and
 * call rebuild(), which recreates all cells. Clicks and drags go the other way: a cell's column
 * becomes a date, itemAt() finds the item, and its key goes to a callback. A drag changes nothing
 * here; onMove is told the new date, and the table follows once setItems() is called again.
 */
#include "platform/ui/Planner.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace trelm::ui {

namespace {

enum Role { ItemIndex = Qt::UserRole + 1 };

// Paints the item's text as rich text, over its background.
class HtmlDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Empty cells keep the standard painting. The others draw everything by hand, so background,
    // selection and grid line must be laid down before the text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const QVariant fundo = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, fundo.isValid() ? fundo.value<QBrush>() : QBrush(Qt::white));
        // A translucent tint, so the item's own background stays visible under the selection.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, QColor(0, 0, 128, 40));
        painter->setPen(Qt::gray);
        // A one-pixel outline extends one pixel beyond the rectangle's width and height, so it is
        // shrunk to stay inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        const QColor cor = index.data(Qt::ForegroundRole).value<QBrush>().color();
        // The colour is set on the body, so markup inside the text can still override it.
        doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(cor.name()));
        doc.setHtml(QStringLiteral("<body>") + text + QStringLiteral("</body>"));
        doc.setTextWidth(option.rect.width());
        // The document draws from its own origin, so the painter moves to the cell first; the clip
        // is then given in those local coordinates and keeps long text out of the cells below.
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        doc.drawContents(painter);
        painter->restore();
    }
};

} // namespace

Planner::Planner(QWidget* parent)
    : QWidget(parent)
    , table_(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    table_->setItemDelegate(new HtmlDelegate(table_));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultSectionSize(112);
    // Per-pixel scrolling makes the scroll bar's value a pixel offset, which scrollToColumn()
    // relies on when it passes a section position.
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Mouse events of a scroll area arrive at its viewport, so the filter for dragging is
    // installed there and not on the table.
    table_->viewport()->installEventFilter(this);
    // Starts on Sunday, the order rebuild() indexes by.
    dayNames_ = {QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
                 QStringLiteral("Quinta"),  QStringLiteral("Sexta"),   QString::fromUtf8("Sábado")};
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Passes a copy of the key, since the handler may replace the items and leave the pointer
        // dangling.
        if (const PlannerItem* item = itemAt(dateOfColumn(column), row); item && onSelect)
            onSelect(QVariant(item->key));
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        const PlannerItem* item = itemAt(dateOfColumn(column), row);
        if (!item)
            return;
        const QVariant key = item->key; // the handlers may reload the items
        if (onSelect)
            onSelect(key);
        if (onDoubleClick)
            onDoubleClick(key);
    });
}

void Planner::setPositions(int rows)
{
    positions_ = rows;
    rebuild();
}

// Resizes the existing columns directly, with no rebuild; the width is kept because rebuild()
// applies it again.
void Planner::setPositionWidth(int width)
{
    width_ = width;
    table_->horizontalHeader()->setDefaultSectionSize(width);
}

void Planner::setDayNames(const QStringList& names)
{
    dayNames_ = names;
    rebuild();
}

void Planner::setDateFormat(const QString& format)
{
    dateFormat_ = format;
    rebuild();
}

void Planner::setMonthYear(int month, int year)
{
    month_ = month;
    year_ = year;
}

void Planner::setPeriod(const QDate& start, const QDate& end)
{
    start_ = start;
    end_ = end;
    rebuild();
}

void Planner::setItems(std::vector<PlannerItem> items)
{
    items_ = std::move(items);
    rebuild();
}

// Returns the first match or null. The pointer is into items_, so it is valid only until
// setItems() runs.
const PlannerItem* Planner::itemAt(const QDate& date, int row) const
{
    for (const PlannerItem& i : items_)
        if (i.date == date && i.row == row)
            return &i;
    return nullptr;
}

// The inverse of columnOf(): column 0 is the first day and column 3 is three days later. Outside
// the period it gives a null date.
QDate Planner::dateOfColumn(int column) const
{
    if (!start_.isValid() || column < 0 || start_.addDays(column) > end_)
        return QDate();
    return start_.addDays(column);
}

// Both ends belong to the period. A return of -1 also tells moveItem() and rebuild() that the date
// is not on show.
int Planner::columnOf(const QDate& date) const
{
    if (!start_.isValid() || !date.isValid() || date < start_ || date > end_)
        return -1;
    return int(start_.daysTo(date));
}

// Scrolls at once and again when the event loop next runs. The delayed call reads firstColumn_ at
// that moment, so after several quick calls the last column wins, and it checks the bounds again
// because a rebuild may have removed columns.
void Planner::scrollToColumn(int column)
{
    if (column < 0 || column >= table_->columnCount())
        return;
    firstColumn_ = column;
    table_->horizontalScrollBar()->setValue(table_->horizontalHeader()->sectionPosition(column));
    // The scroll range follows the layout: set it again once the layout is done.
    QTimer::singleShot(0, this, [this] {
        if (firstColumn_ >= 0 && firstColumn_ < table_->columnCount())
            table_->horizontalScrollBar()->setValue(table_->horizontalHeader()->sectionPosition(firstColumn_));
    });
}

// The column last given to scrollToColumn(); scrolling by hand does not alter it.
int Planner::firstVisibleColumn() const { return firstColumn_; }

// True means onMove was called, not that the item has moved: items_ is left as it was. Read-only
// mode, a date outside the period, an unknown key or the item's present date all give false.
bool Planner::moveItem(const QVariant& key, const QDate& date)
{
    if (readOnly_ || !onMove || columnOf(date) < 0)
        return false;
    for (const PlannerItem& i : items_)
        if (i.key == key) {
            if (i.date == date)
                return false;
            onMove(key, date);
            // Returns straight after the handler, which may have replaced items_ and ended the
            // life of the loop's reference.
            return true;
        }
    return false;
}

// The first replacement creates the breaks that the second removes: "<p>A</p>\r\nB" becomes
// "<p>A</p><br>B", then "<p>A</p>B", which avoids an empty line after the paragraph.
QString Planner::toHtml(const QString& text)
{
    QString html = text;
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    // A block ends its own line.
    html.replace(QStringLiteral("</p><br>"), QStringLiteral("</p>"));
    return html;
}

// Treats a press in one column and a release in another as a move between days. The row is taken
// from the press, so the row of the drop does not matter. Events are passed on, so clicks and
// selection still work.
bool Planner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            pressColumn_ = table_->columnAt(p.x());
            pressRow_ = table_->rowAt(p.y());
        } else if (event->type() == QEvent::MouseButtonRelease && pressColumn_ >= 0) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            const int column = table_->columnAt(p.x());
            if (column >= 0 && column != pressColumn_)
                if (const PlannerItem* item = itemAt(dateOfColumn(pressColumn_), pressRow_))
                    moveItem(QVariant(item->key), dateOfColumn(column));
            // Forgets the press, so a later release without its own press moves nothing.
            pressColumn_ = pressRow_ = -1;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Clears and refills the whole table; labels and widths are applied again because clear() drops
// the headers too.
void Planner::rebuild()
{
    // Both ends count: an end six days after the start gives 7 columns. An invalid or reversed
    // period gives none.
    const int dias = start_.isValid() && end_.isValid() && end_ >= start_ ? int(start_.daysTo(end_)) + 1 : 0;
    const int scroll = table_->horizontalScrollBar()->value();
    table_->clear();
    table_->setColumnCount(dias);
    table_->setRowCount(positions_);
    QStringList titulos;
    for (int c = 0; c < dias; ++c) {
        const QDate d = start_.addDays(c);
        // Qt numbers Monday 1 to Sunday 7, so the remainder puts Sunday at 0 and Saturday at 6. A
        // list without exactly seven names leaves only the date in the header.
        const QString nome = dayNames_.size() == 7 ? dayNames_.at(d.dayOfWeek() % 7) : QString();
        titulos << nome + QLatin1Char('\n') + d.toString(dateFormat_);
    }
    table_->setHorizontalHeaderLabels(titulos);
    table_->horizontalHeader()->setDefaultSectionSize(width_);
    for (size_t k = 0; k < items_.size(); ++k) {
        const PlannerItem& i = items_[k];
        const int c = columnOf(i.date);
        // Items outside the period or the rows stay in items_ and appear once the range includes
        // them.
        if (c < 0 || i.row < 0 || i.row >= positions_)
            continue;
        auto* cell = new QTableWidgetItem(toHtml(i.text));
        cell->setForeground(i.font);
        if (i.background)
            cell->setBackground(*i.background);
        cell->setData(ItemIndex, int(k));
        cell->setToolTip(toHtml(i.text));
        table_->setItem(i.row, c, cell);
    }
    // Puts the user's horizontal position back after the refill.
    table_->horizontalScrollBar()->setValue(scroll);
}

} // namespace trelm::ui
