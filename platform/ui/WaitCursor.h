#pragma once

#include <QApplication>

namespace trelm::ui {

// The hourglass while a long step runs; the previous cursor comes back when the step ends,
// also through an exception.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace trelm::ui
