#pragma once
// A day planner: one column per day of a period, a fixed number of rows ("positions") per day,
// and items placed at (day, row) with rich text (HTML, lines separated by CR LF), a font colour
// and an optional background. A double click on an item reports its key; dragging an item to
// another day asks the owner to move it (unless items are read-only); the owner reloads the
// items afterwards, so the planner never moves anything by itself.

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

namespace trelm::ui {

struct PlannerItem {
    QVariant key;
    QDate date;
    int row = 0;
    QString text; // HTML; lines separated by "\r\n"
    QColor font = Qt::black;
    std::optional<QColor> background;
};

class Planner : public QWidget {
    Q_OBJECT
public:
    explicit Planner(QWidget* parent = nullptr);

    void setPositions(int rows);
    int positions() const { return positions_; }
    void setPositionWidth(int width);
    // Names of Sunday..Saturday and the date format of the column titles.
    void setDayNames(const QStringList& names);
    void setDateFormat(const QString& format);
    // The month shown (kept for the owner; the columns follow the period).
    void setMonthYear(int month, int year);
    int month() const { return month_; }
    int year() const { return year_; }

    // The days shown, both included.
    void setPeriod(const QDate& start, const QDate& end);
    QDate periodStart() const { return start_; }
    QDate periodEnd() const { return end_; }
    // Items outside the period or the rows are not shown.
    void setItems(std::vector<PlannerItem> items);
    const std::vector<PlannerItem>& items() const { return items_; }
    const PlannerItem* itemAt(const QDate& date, int row) const;
    // The day of a column, and back (-1 outside the period).
    QDate dateOfColumn(int column) const;
    int columnOf(const QDate& date) const;

    void setItemsReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool itemsReadOnly() const { return readOnly_; }

    // Makes the column the first one visible (once the planner is laid out).
    void scrollToColumn(int column);
    // The column last asked to be the first visible one (-1 before any).
    int firstVisibleColumn() const;

    // Reports a click (the item becomes the current one) and a double click on an item; asks to
    // move an item to another day.
    std::function<void(const QVariant& key)> onSelect;
    std::function<void(const QVariant& key)> onDoubleClick;
    std::function<void(const QVariant& key, const QDate& date)> onMove;

    // Starts a move as a drag would end it (the same checks): true when onMove was asked.
    bool moveItem(const QVariant& key, const QDate& date);

    QTableWidget* table() const { return table_; }

    // The HTML a QTextDocument shows for an item's text.
    static QString toHtml(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QTableWidget* table_;
    int positions_ = 100;
    int width_ = 90;
    QStringList dayNames_;
    QString dateFormat_ = QStringLiteral("dd/MM/yyyy");
    int month_ = 0, year_ = 0;
    QDate start_, end_;
    std::vector<PlannerItem> items_;
    bool readOnly_ = true;
    int pressColumn_ = -1, pressRow_ = -1;
    int firstColumn_ = -1;
};

} // namespace trelm::ui
