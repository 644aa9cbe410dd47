#include "platform/ui/EnterAsTab.h"

#include "platform/ui/DataGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace trelm::ui {

namespace {

const char* const kKeepsEnter = "trelmKeepsEnter";
const char* const kMovesColumn = "trelmMovesColumnOnEnter";

class EnterFilter : public QObject {
public:
    EnterFilter(QWidget* window, EnterKeys keys) : QObject(window), window_(window), keys_(keys)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || watched != focus || !(focus == window_ || window_->isAncestorOf(focus)) ||
            QApplication::activePopupWidget())
            return false;
        for (QWidget* w = focus; w && w != window_; w = w->parentWidget())
            if (w->property(kKeepsEnter).toBool())
                return false;
        if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) {
            if (keys_.memoKeepsEnter)
                return false;
        }
        for (QWidget* p = focus->parentWidget(); p && p != window_; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return false; // a grid's cell editor: Enter ends the edit first
        if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
            if (keys_.gridMovesColumn || movesColumn(view)) {
                if (auto* grid = qobject_cast<DataGrid*>(view->parentWidget())) {
                    grid->nextColumn();
                    return true;
                }
                if (nextColumn(view))
                    return true;
            }
        }
        moveOn(focus);
        return true;
    }

private:
    bool movesColumn(QWidget* view) const
    {
        for (QWidget* w = view; w && w != window_; w = w->parentWidget())
            if (w->property(kMovesColumn).toBool())
                return true;
        return false;
    }

    // A plain item view: the next column of the current row, from the last back to the first.
    static bool nextColumn(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        const QModelIndex current = view->currentIndex();
        if (!model || !current.isValid())
            return false;
        const int columns = model->columnCount(current.parent());
        view->setCurrentIndex(model->index(current.row(), (current.column() + 1) % columns, current.parent()));
        return true;
    }

    void moveOn(QWidget* from)
    {
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
            if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && window_->isAncestorOf(w) &&
                !w->focusProxy()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    QWidget* window_;
    EnterKeys keys_;
};

} // namespace

void installEnterAsTab(QWidget* window, EnterKeys keys) { new EnterFilter(window, keys); }

void keepEnter(QWidget* control) { control->setProperty(kKeepsEnter, true); }

void moveColumnOnEnter(QWidget* grid) { grid->setProperty(kMovesColumn, true); }

} // namespace trelm::ui
