#include "framework/reports/PrintFormSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace trelm::reports {

bool runGuarded(QWidget* window, bool& busy, const std::function<void()>& action)
{
    if (QWidget* focused = window->focusWidget())
        focused->clearFocus();
    if (busy)
        return false;
    busy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{busy};
    if (action)
        action();
    return true;
}

EnterAsTab::EnterAsTab(QWidget* window, bool memoKeepsEnter)
    : QObject(window), window_(window), memoKeepsEnter_(memoKeepsEnter)
{
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_ || widget != QApplication::focusWidget())
        return false;
    // The key reaches the grid through its viewport or an open editor.
    for (QWidget* w = widget; w && w != window_; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* model = view->model();
            const QModelIndex current = view->currentIndex();
            if (!model || !current.isValid())
                return false;
            const int columns = model->columnCount(current.parent());
            const int next = current.column() + 1 < columns ? current.column() + 1 : 0;
            view->setCurrentIndex(model->index(current.row(), next, current.parent()));
            return true;
        }
        if (memoKeepsEnter_ && (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)))
            return false;
    }
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(window_) &&
                               next->isEnabled() && next->window() == window_))
        next = next->nextInFocusChain();
    next->setFocus(Qt::TabFocusReason);
    return true;
}

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace trelm::reports
