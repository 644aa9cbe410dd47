#include "framework/login/U_LoginFaturamento.h"

#include <QLayout>
#include <QLineEdit>
#include <QRegion>

#include <algorithm>

namespace trelm {

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginFaturamento"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void TF_LoginFaturamento::showEvent(QShowEvent* event)
{
    // Only a thin strip below the controls belongs to the window: nothing readable shows, while
    // the window keeps the keyboard focus on the password box.
    layout()->activate();
    const int topo = std::max(182, Edit2->geometry().bottom() + 8);
    setFixedSize(400, topo + 40);
    setMask(QRegion(200, topo, 200, 19));
    TCF_Login::showEvent(event);
}

} // namespace trelm
