/*
 * Adds an exit button to the frame, with a menu item tied to that same button.
 */
#include "framework/forms/U_Single_Form.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace trelm {

TF_Single_Form::TF_Single_Form(QWidget* parent)
    : TF_Global_Form(parent)
{
    // Handles queued events first. Handlers of other windows can therefore run inside this
    // constructor, while B_Sair and the menu are still null.
    QApplication::processEvents();
    B_Sair = NovoBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Cerra la pantalla"),
                       [this] { B_SairClick(); });
    PopupMenu1 = NovoMenu(QStringLiteral("PopupMenu1"), true);
    Sair1 = NovoItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Salir"), QKeySequence(Qt::Key_Escape), B_Sair);
    setKeyPreview({.memoKeepsEnter = false, .gridMovesColumn = true});
}

} // namespace trelm
