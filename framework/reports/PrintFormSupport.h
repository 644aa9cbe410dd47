#pragma once

#include <QObject>

#include <functional>

class QToolButton;
class QWidget;

namespace trelm::reports {

// The action guard of the print-option windows: the window's active control lets go of its
// focus (so a pending edit is posted), then the action runs unless one of the window's guarded
// actions is still running; the mark is cleared when the action ends, also on error.
// Returns false when the click was dropped.
bool runGuarded(QWidget* window, bool& busy, const std::function<void()>& action);

// Key preview of the print-option windows: Enter in a grid moves to the next column (from the
// last to the first), in a multi-line text box stays a line break when `memoKeepsEnter`, and
// elsewhere moves the focus to the next control.
class EnterAsTab : public QObject {
public:
    EnterAsTab(QWidget* window, bool memoKeepsEnter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool memoKeepsEnter_;
};

QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint);

} // namespace trelm::reports
