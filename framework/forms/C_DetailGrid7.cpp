/*
 * Builds the tool bar and two pop-up menus of a small editor window. The entries of the first menu
 * are tied to the tool-bar buttons, so the buttons have to be created first; the entries of the
 * grid menu have no button. Clicks on new and close go through virtual methods that a derived
 * window can override.
 */
#include "framework/forms/C_DetailGrid7.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace trelm {

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent)
    : TCF_Global_Form7(parent)
{
    B_Novo = NovoBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"),
                       [this] { B_NovoClick(); });
    // Unlike its neighbours, this button gets no handler here, so the derived window has to
    // connect it.
    B_Grava = NovoBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    B_Sair = NovoBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       [this] { B_SairClick(); });
    Detail_PopupMenu = NovoMenu(QStringLiteral("Detail_PopupMenu"), true);
    Novo1 = NovoItem(Detail_PopupMenu, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = NovoItem(Detail_PopupMenu, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                      B_Grava);
    Sair1 = NovoItem(Detail_PopupMenu, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                     B_Sair);
    Child_PopupMenu = NovoMenu(QStringLiteral("Child_PopupMenu"), false);
    Adiciona1 = NovoItemGrade(Child_PopupMenu, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1 = NovoItemGrade(Child_PopupMenu, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui1 = NovoItemGrade(Child_PopupMenu, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TCF_DetailGrid7::B_NovoClick()
{
    // Without a show handler the click does nothing.
    if (OnShow)
        OnShow();
}

} // namespace trelm
