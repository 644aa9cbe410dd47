#include "platform/ui/DataGrid.h"

#include "platform/dataset/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace trelm::ui {

// A strip drawn in line with the view's columns: the bands above, the footer below.
class GridStrip : public QWidget {
public:
    GridStrip(DataGrid* grid, bool footer) : QWidget(grid), grid_(grid), footer_(footer)
    {
        setFixedHeight(fontMetrics().height() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QTableView* view = grid_->view();
        QHeaderView* header = view->horizontalHeader();
        const int offset = view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0;
        const int left = offset + view->frameWidth();
        p.fillRect(rect(), palette().button());
        auto cell = [&](int first, int last) {
            const int x = left + header->sectionViewportPosition(first);
            const int right = left + header->sectionViewportPosition(last) + header->sectionSize(last);
            return QRect(x, 0, right - x, height() - 1);
        };
        GridModel* model = grid_->model();
        if (footer_) {
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString text = model->footerText(c);
                if (text.isEmpty())
                    continue;
                const QRect r = cell(c, c);
                p.drawRect(r);
                p.drawText(r.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
            }
        } else {
            for (const GridBand& b : model->bands()) {
                if (b.columnCount < 1 || b.firstColumn + b.columnCount > model->columnCount())
                    continue;
                const QRect r = cell(b.firstColumn, b.firstColumn + b.columnCount - 1);
                p.drawRect(r);
                p.drawText(r, Qt::AlignCenter, b.title);
            }
        }
    }

private:
    DataGrid* grid_;
    bool footer_;
};

namespace {

// The editor of a ButtonEdit cell: the text with a button at its right that ends the edit and
// runs the column's button.
class ButtonEditDelegate : public QStyledItemDelegate {
public:
    ButtonEditDelegate(GridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        const GridColumn& col = model_->columns()[size_t(index.column())];
        if (line && !col.editMask.isEmpty())
            line->setInputMask(format::toQtInputMask(col.editMask));
        if (line && col.maxLength > 0)
            line->setMaxLength(col.maxLength);
        if (!line || col.kind != GridColumn::ButtonEdit)
            return editor;
        QAction* button = line->addAction(line->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::TrailingPosition);
        const int row = index.row();
        const int column = index.column();
        QPointer<GridModel> model = model_;
        auto* self = const_cast<ButtonEditDelegate*>(this);
        connect(button, &QAction::triggered, line, [self, line, model, row, column] {
            emit self->closeEditor(line, QAbstractItemDelegate::RevertModelCache);
            if (model)
                model->clickButton(row, column);
        });
        return line;
    }

    // A masked cell hands over its text with the blanks, which the model reads as the mask does.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && !model_->columns()[size_t(index.column())].editMask.isEmpty()) {
            model->setData(index, line->displayText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GridModel* model_;
};

} // namespace

DataGrid::DataGrid(GridModel* model, QWidget* parent)
    : QWidget(parent), model_(model), view_(new QTableView(this)), bands_(new GridStrip(this, false)),
      footer_(new GridStrip(this, true))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bands_);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    setFocusProxy(view_);
    view_->setModel(model);
    view_->setItemDelegate(new ButtonEditDelegate(model, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setSectionsClickable(true);
    // A column sized by its content reads the first rows only: a long list opens as fast.
    view_->horizontalHeader()->setResizeContentsPrecision(200);
    applyWidths();

    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guarded([this](int section) { model_->clickTitle(section); }));
    connect(model, &GridModel::currentRowChanged, this, &DataGrid::followQuery);
    connect(model, &GridModel::footerChanged, this, &DataGrid::refreshStrips);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { followQuery(model_->query()->recNo()); });
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::refreshStrips);
    // A column the user sized keeps its width when the rows are read again.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (!sizing_ && column >= 0) {
            userSized_.resize(std::max(userSized_.size(), size_t(column) + 1), false);
            userSized_[size_t(column)] = true;
        }
    });
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::fitContentColumns);
    connect(model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        // A new set of columns: none sized by the user yet.
        userSized_.assign(size_t(std::max(model_->columnCount(), 0)), false);
        sizeColumns(first, last);
    });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::refreshStrips);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guarded([this](const QModelIndex& current) {
                if (following_ || !current.isValid())
                    return;
                dataset::Query* q = model_->query();
                if (q && q->isActive() && q->recNo() != current.row()) {
                    try {
                        q->setRecNo(current.row());
                    } catch (...) {
                        // The pending row could not be posted: the grid stays on it.
                        followQuery(q->recNo());
                        throw;
                    }
                }
            }));
    view_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, guarded([this](const QPoint& at) {
                if (QMenu* menu = filterMenu(view_->horizontalHeader()->logicalIndexAt(at)))
                    menu->popup(view_->horizontalHeader()->mapToGlobal(at));
            }));
    connect(model, &GridModel::filtersChanged, this, &DataGrid::applyFilters);
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::applyFilters);
    connect(model, &QAbstractItemModel::rowsInserted, this, &DataGrid::applyFilters);
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        if (model_->isFiltered())
            applyFilters();
    });
    refreshStrips();
    followQuery(model->query()->recNo());
}

void DataGrid::applyFilters()
{
    const bool filtered = model_->isFiltered();
    for (int r = 0; r < model_->rowCount(); ++r)
        view_->setRowHidden(r, filtered && !model_->rowPasses(r));
    // The query's cursor stays on a row the grid shows.
    const QModelIndex current = view_->currentIndex();
    if (filtered && (!current.isValid() || view_->isRowHidden(current.row())))
        for (int r = 0; r < model_->rowCount(); ++r)
            if (!view_->isRowHidden(r)) {
                view_->setCurrentIndex(model_->index(r, std::max(0, current.column())));
                break;
            }
}

QMenu* DataGrid::filterMenu(int column)
{
    if (!model_->filtersEnabled() || column < 0 || column >= model_->columnCount())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList kept = model_->columnFilter(column);
    QAction* todos = menu->addAction(QStringLiteral("(Todos)"));
    todos->setCheckable(true);
    todos->setChecked(kept.isEmpty());
    menu->addSeparator();
    for (const QString& text : model_->distinctTexts(column)) {
        QAction* a = menu->addAction(text.isEmpty() ? QStringLiteral("(Vazios)") : text);
        a->setData(text);
        a->setCheckable(true);
        a->setChecked(kept.contains(text));
    }
    QPointer<GridModel> model = model_;
    connect(menu, &QMenu::triggered, this, guarded([menu, todos, model, column](QAction* chosen) {
                if (!model)
                    return;
                QStringList values;
                if (chosen != todos)
                    for (QAction* a : menu->actions())
                        if (a != todos && a->isCheckable() && a->isChecked())
                            values << a->data().toString();
                for (QAction* a : menu->actions())
                    if (a != todos)
                        a->setChecked(a->isCheckable() && values.contains(a->data().toString()) && chosen != todos);
                todos->setChecked(values.isEmpty());
                model->setColumnFilter(column, values);
            }));
    return menu;
}

int DataGrid::titleWidth(int column) const
{
    QHeaderView* header = view_->horizontalHeader();
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (title.trimmed().isEmpty())
        return 0;
    // The title's text, its margins and room for the sort mark.
    QStyleOptionHeader option;
    option.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    const int mark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header);
    return header->fontMetrics().horizontalAdvance(title) + 2 * margin + mark + 4;
}

void DataGrid::applyWidths() { sizeColumns(0, model_->columnCount() - 1); }

void DataGrid::fitContentColumns() { sizeColumns(0, model_->columnCount() - 1, true); }

void DataGrid::sizeColumns(int first, int last, bool contentOnly)
{
    userSized_.resize(size_t(std::max(model_->columnCount(), 0)), false);
    sizing_ = true;
    for (int c = std::max(first, 0); c <= last && c < model_->columnCount(); ++c) {
        if (view_->isColumnHidden(c) || (contentOnly && userSized_[size_t(c)]))
            continue;
        // The window's width, or the view's usual one; wider where the title or the first rows'
        // texts need it.
        const int given = model_->columns()[size_t(c)].width;
        int width = std::max(given > 0 ? given : view_->horizontalHeader()->defaultSectionSize(), titleWidth(c));
        if (model_->rowCount() > 0) {
            const int content = std::min(static_cast<QAbstractItemView*>(view_)->sizeHintForColumn(c), kContentWidthLimit);
            width = given > 0 ? std::max(width, content) : std::max({titleWidth(c), content, 24});
        }
        if (contentOnly && width <= view_->columnWidth(c))
            continue; // a reading never narrows a column
        view_->setColumnWidth(c, width);
    }
    sizing_ = false;
}

void DataGrid::followQuery(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    following_ = true;
    const int column = std::max(0, view_->currentIndex().column());
    view_->setCurrentIndex(model_->index(row, std::min(column, std::max(0, model_->columnCount() - 1))));
    following_ = false;
}

void DataGrid::refreshStrips()
{
    bool anyFooter = false;
    for (int c = 0; c < model_->columnCount() && !anyFooter; ++c)
        anyFooter = !model_->footerText(c).isEmpty();
    footer_->setVisible(anyFooter);
    bands_->setVisible(!model_->bands().empty());
    footer_->update();
    bands_->update();
}

void DataGrid::nextColumn()
{
    const int columns = model_->columnCount();
    if (columns == 0)
        return;
    QModelIndex current = view_->currentIndex();
    const int row = current.isValid() ? current.row() : std::max(0, model_->query()->recNo());
    const int next = current.isValid() ? (current.column() + 1) % columns : 0;
    view_->setCurrentIndex(model_->index(row, next));
}

} // namespace trelm::ui
