#pragma once
// What the read-only view of a record editor switched off, to be given back later: entry 0
// keeps the window's own show handler; entries 1 to SavedObjectsCount - 1 keep a speed button,
// menu item or data-aware grid with the state it had. The other handler slots are there for
// derived windows.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace trelm {

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
    std::function<void(QWidget*)> OnEnter;
    std::function<void(QWidget*)> OnExit;
    std::function<void(QWidget*, QKeyEvent*)> OnKeyDown;
};

// 513 entries, growing when a window has more components to save.
class TSavedObjects {
public:
    static constexpr int kEntradas = 513;
    TSavedObjects() : entradas_(kEntradas) {}
    TSavedObject& operator[](int i)
    {
        if (i >= int(entradas_.size()))
            entradas_.resize(size_t(i) + 1);
        return entradas_[size_t(i)];
    }
    int size() const { return int(entradas_.size()); }

private:
    std::vector<TSavedObject> entradas_;
};

} // namespace trelm
