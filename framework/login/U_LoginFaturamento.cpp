#include "framework/login/U_LoginFaturamento.h"

#include <QRegion>

namespace trelm {

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginFaturamento"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(400, 240);
}

void TF_LoginFaturamento::showEvent(QShowEvent* event)
{
    // Only a thin strip below the controls belongs to the window: nothing readable shows, while
    // the window keeps the keyboard focus on the password box.
    setMask(QRegion(200, 182, 200, 19));
    TCF_Login::showEvent(event);
}

} // namespace trelm
