/*
 * Presents the records of a query as a Qt table and writes cell edits back into it. Cell values
 * are read from the query on request, while the model keeps its own row count, column
 * declarations, filters and a footer cache. Signals for reset, changed, inserted and removed rows
 * end in touched(), which marks the footer cache stale. fieldIndex() ties a column to its field by
 * name, and reading, editing, footers and filters all go through it. Filters leave the rows in the
 * model: rowPasses() only answers whether a row matches.
 */
#include "platform/ui/GridModel.h"

#include <QDateTime>
#include <QFont>
#include <QSet>

#include <algorithm>

#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ItemRoles.h"

namespace trelm::ui {

using dataset::Query;

GridModel::GridModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    // The count is held here instead of being read from the query in rowCount(), so that it
    // changes exactly between the begin and end calls Qt requires around an insertion or removal.
    shownRows_ = query->recordCount();
    connect(query, &Query::dataReset, this, &GridModel::reset);
    connect(query, &Query::rowChanged, this, [this](int row) {
        // A grid without columns would ask for column -1 as the last cell, so it emits nothing for
        // the cells. The footers are still marked stale.
        if (row >= 0 && row < shownRows_ && !columns_.empty())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        touched();
    });
    connect(query, &Query::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++shownRows_;
        endInsertRows();
        touched();
    });
    connect(query, &Query::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --shownRows_;
        endRemoveRows();
        touched();
    });
    connect(query, &Query::currentChanged, this, &GridModel::currentRowChanged);
}

// Re-reads the count inside the reset bracket, so views drop their old indexes before they see the
// new size. query_ is a QPointer and turns null once the query is destroyed, which leaves an empty
// grid.
void GridModel::reset()
{
    beginResetModel();
    shownRows_ = query_ ? query_->recordCount() : 0;
    endResetModel();
    touched();
}

// Only flags the cache; the totals are computed when footerValue() is next called, so a burst of
// row changes costs one pass per read and not one per change.
void GridModel::touched()
{
    footerDirty_ = true;
    emit footerChanged();
}

// Returns the new column's index. columns_, footers_ and filters_ share that index and must grow
// together, or the filter and footer loops would run past the shorter one. The footer cache is not
// resized here: the dirty flag makes footerValue() rebuild it at the new size.
int GridModel::addColumn(const GridColumn& column)
{
    beginInsertColumns({}, int(columns_.size()), int(columns_.size()));
    columns_.push_back(column);
    footers_.emplace_back();
    filters_.emplace_back();
    endInsertColumns();
    footerDirty_ = true;
    return int(columns_.size()) - 1;
}

int GridModel::addColumn(const QString& fieldName, const QString& title, bool readOnly)
{
    GridColumn c;
    c.fieldName = fieldName;
    c.title = title;
    c.readOnly = readOnly;
    return addColumn(c);
}

// An unknown column or an unchanged title is ignored, so repeated calls cause no header repaint.
void GridModel::setColumnTitle(int column, const QString& title)
{
    if (column < 0 || column >= int(columns_.size()) || columns_[size_t(column)].title == title)
        return;
    columns_[size_t(column)].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Empties the three parallel lists together, and the bands too, since those refer to columns by
// position.
void GridModel::clearColumns()
{
    beginResetModel();
    columns_.clear();
    footers_.clear();
    filters_.clear();
    bands_.clear();
    endResetModel();
}

// Ignores case; when two columns show the same field, the leftmost is returned.
int GridModel::columnOf(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// A band covers a half-open range: firstColumn 2 with columnCount 3 takes columns 2, 3 and 4, not
// 5. If bands overlap, the one added first wins.
int GridModel::bandOf(int column) const
{
    for (size_t i = 0; i < bands_.size(); ++i)
        if (column >= bands_[i].firstColumn && column < bands_[i].firstColumn + bands_[i].columnCount)
            return int(i);
    return -1;
}

// at() throws std::out_of_range for a column not yet added, so the column must exist before its
// footer is set.
void GridModel::setFooter(int column, FooterKind kind, const QString& format)
{
    footers_.at(size_t(column)) = Footer{kind, format};
    touched();
}

// Fills the cache for all columns at once when it is stale, then answers from it until the next
// touched(). Totals run over every record of the query, whatever the column filters say.
QVariant GridModel::footerValue(int column) const
{
    if (!query_ || column < 0 || column >= int(columns_.size()))
        return {};
    if (footerDirty_) {
        footerCache_.assign(columns_.size(), QVariant());
        for (size_t c = 0; c < columns_.size(); ++c) {
            if (footers_[c].kind == FooterKind::None)
                continue;
            const int f = fieldIndex(int(c));
            // The column keeps the null placed by assign(), which footerText() turns into an empty
            // text.
            if (f < 0)
                continue;
            double sum = 0;
            qlonglong count = 0;
            for (int r = 0; r < query_->recordCount(); ++r) {
                const QVariant v = query_->valueAt(r, f);
                // Nulls count neither in the sum nor in the divisor: 10, null and 20 give a sum of
                // 30, a count of 2 and an average of 15, not 10.
                if (v.isNull())
                    continue;
                ++count;
                sum += v.toDouble();
            }
            switch (footers_[c].kind) {
            case FooterKind::Sum:
                footerCache_[c] = sum;
                break;
            case FooterKind::Average:
                footerCache_[c] = count ? QVariant(sum / double(count)) : QVariant();
                break;
            default:
                footerCache_[c] = count;
                break;
            }
        }
        footerDirty_ = false;
    }
    return footerCache_[size_t(column)];
}

// Sum and Average take the first format that is not empty: the footer's, the column's, then the
// field's, and plain number text if there is none. Count uses only the footer's own, so 12 rows
// under a money column do not read as an amount.
QString GridModel::footerText(int column) const
{
    const QVariant v = footerValue(column);
    if (v.isNull())
        return {};
    const Footer& f = footers_[size_t(column)];
    if (f.kind == FooterKind::Count)
        return f.format.isEmpty() ? QString::number(v.toLongLong()) : format::formatFloat(f.format, v.toDouble());
    QString fmt = f.format;
    if (fmt.isEmpty())
        fmt = columns_[size_t(column)].displayFormat;
    if (fmt.isEmpty() && query_)
        if (auto* field = query_->findField(columns_[size_t(column)].fieldName))
            fmt = field->shownFormat();
    return fmt.isEmpty() ? format::floatToStr(v.toDouble()) : format::formatFloat(fmt, v.toDouble());
}

// The cells' values stay the same, but flags() depends on readOnly_; the signal, with no roles
// listed, makes the views refresh every cell.
void GridModel::setReadOnly(bool on)
{
    readOnly_ = on;
    if (shownRows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1), {});
}

// Looks the name up on each call, so a query whose fields change position still finds the right
// one. Callers treat -1 as a column without data.
int GridModel::fieldIndex(int column) const
{
    if (!query_ || column < 0 || column >= int(columns_.size()))
        return -1;
    const auto* field = query_->findField(columns_[size_t(column)].fieldName);
    return field ? field->index() : -1;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !query_)
        return {};
    const GridColumn& col = columns_[size_t(index.column())];
    const int f = fieldIndex(index.column());
    if (f < 0)
        return {};
    const QVariant v = query_->valueAt(index.row(), f);
    const dataset::Field& field = query_->field(f);
    switch (role) {
    case Qt::DisplayRole:
        if (col.kind == GridColumn::Check)
            return {};
        if (col.kind == GridColumn::PickList) {
            // Without separate stored values the shown texts are the stored ones, so both lists
            // are then the same.
            const QVariantList& values = col.pickValues.isEmpty() ? QVariantList(col.pickItems.begin(), col.pickItems.end()) : col.pickValues;
            // Stops at the shorter list, so a value without a text is never matched. With texts
            // Open and Closed and values 1 and 2, a stored 2 shows Closed; a stored 9 or a null
            // falls through to the field's own text.
            for (int i = 0; i < values.size() && i < col.pickItems.size(); ++i)
                if (!v.isNull() && values[i].toString() == field.stringOf(v))
                    return col.pickItems[i];
        }
        return field.displayTextOf(v, col.displayFormat.isEmpty() ? field.shownFormat() : col.displayFormat);
    case Qt::EditRole:
        if (col.kind == GridColumn::Check)
            return v;
        // The editor works with the shown text, which setData() translates back to the stored
        // value.
        if (col.kind == GridColumn::PickList)
            return data(index, Qt::DisplayRole);
        // A null gives an empty text instead of a mask with blanks in it.
        if (!col.editMask.isEmpty())
            return v.isNull() ? QString() : format::formatMaskText(col.editMask, field.stringOf(v));
        return field.stringOf(v);
    case CellValueRole:
        // Numbers and dates as the query holds them; a date without a time of day as a date, as
        // the grid shows it. The rest (texts, masks, pick lists, ticks) as the edit text.
        if (col.kind == GridColumn::Text && col.editMask.isEmpty() && !v.isNull()) {
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::QDate:
                return v;
            case QMetaType::QDateTime:
                return v.toDateTime().time() == QTime(0, 0) ? QVariant(v.toDateTime().date()) : v;
            default:
                break;
            }
        }
        return data(index, Qt::EditRole);
    case Qt::CheckStateRole:
        if (col.kind != GridColumn::Check)
            return {};
        // Compared as text, so a number 1 in the field matches a checkedValue of "1". Null and any
        // other value show as unticked.
        return !v.isNull() && field.stringOf(v) == col.checkedValue.toString() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (col.alignment)
            return int(col.alignment | Qt::AlignVCenter);
        if (field.type() == db::FieldType::Float || field.type() == db::FieldType::Integer)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (background)
            if (auto c = background(index.row(), index.column()))
                return *c;
        return {};
    case Qt::ForegroundRole:
        if (foreground)
            if (auto c = foreground(index.row(), index.column()))
                return *c;
        return {};
    case Qt::FontRole:
        if (bold && bold(index.row(), index.column())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

// Decides what may be edited; setData() relies on it as its only permission check.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& col = columns_[size_t(index.column())];
    const int f = fieldIndex(index.column());
    const bool editando = query_->state() == dataset::State::Insert || query_->state() == dataset::State::Edit;
    // With autoEdit_ off, a cell also needs the query to be in insert or edit and its cursor to be
    // on this row.
    const bool editable = !readOnly_ && !col.readOnly && f >= 0 && query_->canModify() &&
                          !query_->field(f).readOnly && !query_->field(f).isCalculated() &&
                          (autoEdit_ || (editando && query_->recNo() == index.row()));
    // A check cell is toggled in place and gets no text editor, hence one flag or the other.
    if (editable)
        flags |= col.kind == GridColumn::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

// Converts what the editor delivers into the stored form, then writes it through the query. It
// emits no dataChanged itself: cells are repainted when the query signals rowChanged.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn& col = columns_[size_t(index.column())];
    const int f = fieldIndex(index.column());
    QVariant stored = value;
    if (col.kind == GridColumn::Check) {
        if (role != Qt::CheckStateRole)
            return false;
        stored = value.toInt() == Qt::Checked ? col.checkedValue : col.uncheckedValue;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (col.kind == GridColumn::PickList) {
        // A text outside the list, or a list without separate values, is stored as typed.
        const int i = col.pickItems.indexOf(value.toString());
        if (i >= 0 && i < col.pickValues.size())
            stored = col.pickValues[i];
    } else if (!col.editMask.isEmpty()) {
        const QString typed = format::maskedValue(col.editMask, value.toString());
        // A mask left blank is stored as null, not as an empty text.
        stored = typed.isEmpty() ? QVariant() : QVariant(typed);
    }
    // The query's cursor follows the grid; a change puts the row in edit.
    return guard([&] {
        Query& q = *query_;
        // Moves only when needed, because leaving a row posts its pending changes. The move must
        // come before edit(), which acts on the current row.
        if (q.recNo() != index.row())
            q.setRecNo(index.row());
        q.edit();
        q.field(f).setValue(stored);
    });
}

// Clears the filters in both directions, so a filter set while they were off does not survive
// switching on. Repeating the current state returns early and keeps them.
void GridModel::setFiltersEnabled(bool on)
{
    if (on == filtersEnabled_)
        return;
    filtersEnabled_ = on;
    for (QStringList& f : filters_)
        f.clear();
    emit filtersChanged();
}

// With filters off the list is stored but has no effect, so enable them first.
void GridModel::setColumnFilter(int column, const QStringList& values)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    filters_[size_t(column)] = values;
    emit filtersChanged();
}

QStringList GridModel::columnFilter(int column) const
{
    return column >= 0 && column < int(filters_.size()) ? filters_[size_t(column)] : QStringList();
}

void GridModel::clearFilters()
{
    for (QStringList& f : filters_)
        f.clear();
    emit filtersChanged();
}

bool GridModel::isFiltered() const
{
    if (!filtersEnabled_)
        return false;
    for (const QStringList& f : filters_)
        if (!f.isEmpty())
            return true;
    return false;
}

// Check cells have no display text, so their stored value is used; otherwise they would all
// compare as empty.
QString GridModel::filterText(int row, int column) const
{
    const int f = fieldIndex(column);
    if (f < 0)
        return {};
    const QModelIndex i = index(row, column);
    if (columns_[size_t(column)].kind == GridColumn::Check)
        return query_->field(f).stringOf(query_->valueAt(row, f));
    return data(i, Qt::DisplayRole).toString();
}

// Columns combine with AND, the values within a column with OR. The match is exact and
// case-sensitive, against the same text distinctTexts() offers.
bool GridModel::rowPasses(int row) const
{
    if (!filtersEnabled_)
        return true;
    for (size_t c = 0; c < filters_.size(); ++c)
        if (!filters_[c].isEmpty() && !filters_[c].contains(filterText(row, int(c))))
            return false;
    return true;
}

// Covers rows that other filters exclude as well. Empty cells contribute one empty text.
QStringList GridModel::distinctTexts(int column) const
{
    QSet<QString> seen;
    QStringList texts;
    if (fieldIndex(column) < 0)
        return texts;
    for (int r = 0; r < shownRows_; ++r) {
        const QString t = filterText(r, column);
        if (!seen.contains(t)) {
            seen.insert(t);
            texts.append(t);
        }
    }
    // Locale order keeps accented words beside their plain neighbours instead of after Z.
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return texts;
}

// A negative row runs the handler without moving the cursor. Moving and running share one guard,
// so if the move throws, the handler does not run.
void GridModel::clickButton(int row, int column)
{
    if (column < 0 || column >= int(columns_.size()) || !query_)
        return;
    const GridColumn& col = columns_[size_t(column)];
    if (col.kind != GridColumn::ButtonEdit || !col.onButton)
        return;
    guard([&] {
        if (row >= 0 && query_->recNo() != row)
            query_->setRecNo(row);
        col.onButton();
    });
}

// Row headers go to the base class, which numbers them from 1. A width of 0 gives no size hint, so
// the view's default applies.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& col = columns_[size_t(section)];
    if (role == Qt::DisplayRole)
        return col.title.isEmpty() ? col.fieldName : col.title;
    if (role == Qt::SizeHintRole && col.width > 0)
        return QSize(col.width, 20);
    return {};
}

// Changes no order itself; it only reports the field name for a valid column.
void GridModel::clickTitle(int column)
{
    if (column >= 0 && column < int(columns_.size()))
        emit titleClicked(column, columns_[size_t(column)].fieldName);
}

} // namespace trelm::ui
