#pragma once
// The base of single windows: an exit button and an Esc menu item that close the window, and
// Enter moving to the next control (a grid moves to its next column, a memo keeps its line
// break).

#include "framework/forms/U_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace trelm {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Sair1 = nullptr;

    virtual void B_SairClick();

protected:
    // Lets the calling window repaint before this one is built.
    void FormCreate();
};

} // namespace trelm
