#include "shell/Library.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace trelm::shell {

namespace {
void* g_hostConnection = nullptr;
}

void dbSync(void* hostConnection)
{
    g_hostConnection = hostConnection;
}

void openMainWindow(bool modal)
{
    auto* w = new QMainWindow;
    w->setObjectName("F_FaturamentoEntrada");
    w->setWindowTitle(QStringLiteral("Faturamento de Entrada"));
    w->setCentralWidget(new QLabel(QStringLiteral("Faturamento de Entrada")));
    w->resize(1024, 700);
    if (!modal) {
        w->show();
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec();
}

void libExit()
{
    g_hostConnection = nullptr;
}

} // namespace trelm::shell
