#pragma once
// The small editor frame: "&Novo" runs the window's show handler (where the derived window
// prepares a new record), "&Grava" is the derived window's, "&Sair" closes; a second pop-up
// menu for the derived window's grids.

#include "framework/forms/C_Global_Form7.h"

class QAction;
class QMenu;
class QToolButton;

namespace trelm {

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* Detail_PopupMenu = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    QMenu* Child_PopupMenu = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    virtual void B_NovoClick();
    virtual void B_SairClick() { close(); }
};

} // namespace trelm
