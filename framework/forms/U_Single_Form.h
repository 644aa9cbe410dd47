#pragma once
// The older single window: an exit button and an Esc menu item; Enter moves to the next control
// everywhere but in a grid, where it moves to the next column (memos included).

#include "framework/forms/U_Global_Form.h"

class QAction;
class QMenu;
class QToolButton;

namespace trelm {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Sair1 = nullptr;
};

} // namespace trelm
