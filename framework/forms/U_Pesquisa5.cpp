/*
 * Sets up a modeless tool window with a pop-up menu, and places it anew whenever it is shown.
 */
#include "framework/forms/U_Pesquisa5.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace trelm {

TF_Pesquisa5::TF_Pesquisa5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    // CustomizeWindowHint drops the default title-bar buttons; only the caption is asked for.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    PopupMenu1 = NovoMenu(QStringLiteral("PopupMenu1"), true);
    Sair1 = NovoItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape),
                     std::function<void()>([] {}));
    Localizar1 = NovoItem(PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                          QKeySequence(Qt::Key_F9), std::function<void()>([] {}));
}

// move() places the frame, title bar included, so the centring uses frameGeometry(). With no
// screen at all the window stays where it is.
void TF_Pesquisa5::showEvent(QShowEvent* evento)
{
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
    TF_Global_Form5::showEvent(evento);
}

} // namespace trelm
