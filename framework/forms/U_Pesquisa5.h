#pragma once
// The base of search dialogs: a tool window that stays on top of its owner, centred on the
// screen, with a pop-up menu "&Sair" (Esc) and "&Localizar" (F9); the derived dialog connects
// "&Localizar" to its search.

#include "framework/forms/U_Global_Form5.h"

class QAction;
class QMenu;

namespace trelm {

class TF_Pesquisa5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* parent = nullptr);

    QMenu* PopupMenu1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* Localizar1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
};

} // namespace trelm
