#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/Query.h"

namespace trelm::ui {

// One column of a data-aware grid.
struct GridColumn {
    enum Kind { Text, Check, PickList, ButtonEdit };
    QString fieldName;
    QString title;          // the field's name when empty
    Kind kind = Text;
    bool readOnly = false;
    int width = 0;          // pixels; 0 leaves the view's default
    QString displayFormat;  // overrides the field's
    QString editMask;       // Text cells: typed through this mask ("0000000 0"), as a masked edit stores it
    QVariant checkedValue = QStringLiteral("S");   // Check: stored values
    QVariant uncheckedValue = QStringLiteral("N");
    QStringList pickItems;  // PickList: texts shown
    QVariantList pickValues; // PickList: values stored (the texts themselves when empty)
    // ButtonEdit: a text cell with a button at its right (a pick list, usually); the query is on
    // the cell's row when it runs.
    std::function<void()> onButton;
    // The cell text's horizontal alignment; none: numbers to the right, the rest to the left.
    Qt::Alignment alignment = {};
    // Text cells: the most characters the cell takes (0: no limit).
    int maxLength = 0;
};

// A header band over adjacent columns (banded grids).
struct GridBand {
    QString title;
    int firstColumn = 0;
    int columnCount = 1;
};

// Average: the mean of the non-null values (empty when every value is null).
enum class FooterKind { None, Sum, Count, Average };

// A Qt table model over a query: one row per record, the columns the window declares.
// Edits go through the query (edit, field value); the query's cursor follows the grid.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(dataset::Query* query, QObject* parent = nullptr);

    dataset::Query* query() const { return query_; }
    int addColumn(const GridColumn& column);
    int addColumn(const QString& fieldName, const QString& title, bool readOnly = false);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_.at(size_t(index)); }
    // A column's title changed while the grid is shown (the view repaints its header).
    void setColumnTitle(int column, const QString& title);
    void clearColumns();
    // The column showing a field, -1 when none.
    int columnOf(const QString& fieldName) const;

    void addBand(const GridBand& band) { bands_.push_back(band); }
    const std::vector<GridBand>& bands() const { return bands_; }
    // The band a column lies in, -1 when none.
    int bandOf(int column) const;

    // Footer of a column: sum, count or average of the non-null values of every row.
    void setFooter(int column, FooterKind kind, const QString& format = QString());
    QVariant footerValue(int column) const;
    QString footerText(int column) const;

    // The whole grid read-only (the read-only view of the editors).
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    // Off: typing never puts a stored row into edit; only the row the window itself put into
    // insert or edit takes typing.
    void setAutoEdit(bool on) { autoEdit_ = on; }
    bool autoEdit() const { return autoEdit_; }

    // Colours of a row (or cell) decided by the window from the row's values
    // (query()->valueAt(row, ...)); nothing keeps the view's colour.
    std::function<std::optional<QColor>(int row, int column)> background;
    std::function<std::optional<QColor>(int row, int column)> foreground;
    // Bold type of a row (or cell); nothing keeps the view's font.
    std::function<bool(int row, int column)> bold;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Column filters: a column may keep only the rows whose shown text is one of a list of
    // values. They apply only while switched on; switching them off drops every filter.
    void setFiltersEnabled(bool on);
    bool filtersEnabled() const { return filtersEnabled_; }
    // An empty list drops the column's filter.
    void setColumnFilter(int column, const QStringList& values);
    QStringList columnFilter(int column) const;
    void clearFilters();
    bool isFiltered() const;
    // Whether a row passes every column filter (always, with the filters off).
    bool rowPasses(int row) const;
    // The cell's text as a filter compares it (a check column: its stored value).
    QString filterText(int row, int column) const;
    // The distinct texts of a column over every loaded row, sorted.
    QStringList distinctTexts(int column) const;

    // The button of a ButtonEdit cell: moves the query to the row (posting a pending row first)
    // and runs the column's onButton. Errors reach the error window.
    void clickButton(int row, int column);

public slots:
    // A click on a column title: tells the window, which rewrites the ORDER BY.
    void clickTitle(int column);

signals:
    void titleClicked(int column, const QString& fieldName);
    void footerChanged();
    void filtersChanged();
    void currentRowChanged(int row);

private:
    int fieldIndex(int column) const;
    void reset();
    void touched();

    QPointer<dataset::Query> query_;
    std::vector<GridColumn> columns_;
    std::vector<GridBand> bands_;
    struct Footer {
        FooterKind kind = FooterKind::None;
        QString format;
    };
    std::vector<Footer> footers_;
    mutable std::vector<QVariant> footerCache_;
    mutable bool footerDirty_ = true;
    int shownRows_ = 0;
    bool readOnly_ = false;
    bool autoEdit_ = true;
    bool filtersEnabled_ = false;
    std::vector<QStringList> filters_;
};

} // namespace trelm::ui
