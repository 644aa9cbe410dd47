/*
 * Adds the exit button and its menu item to the frame. The button's lambda calls the virtual
 * B_SairClick(), so an override in a derived window replaces the plain close.
 */
#include "framework/forms/U_Single_Form5.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace trelm {

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    // Comes before the controls: handlers run by it find B_Sair still null.
    FormCreate();
    B_Sair = NovoBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                       [this] { B_SairClick(); });
    PopupMenu1 = NovoMenu(QStringLiteral("PopupMenu1"), true);
    Sair1 = NovoItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    setKeyPreview({.memoKeepsEnter = true, .gridMovesColumn = true});
}

void TF_Single_Form5::FormCreate() { QApplication::processEvents(); }

void TF_Single_Form5::B_SairClick() { close(); }

} // namespace trelm
