// The module's exported entry points, called by the host in this order: DBSync, then
// Ex_F_Faturamento as often as the user opens the module, then LibExit.
#include "shell/Library.h"

#include <string>

#define TRELM_EXPORT extern "C" __attribute__((visibility("default")))

TRELM_EXPORT void DBSync(void* /*unused*/, void* handle, void* /*unused*/)
{
    trelm::shell::dbSync(handle);
}

TRELM_EXPORT void Ex_F_Faturamento(void* /*unused*/, unsigned char modal)
{
    trelm::shell::openMainWindow(modal != 0);
}

TRELM_EXPORT void LibExit()
{
    trelm::shell::libExit();
}

// Not called by the host ERP: the host stand-in offers the windows that the exports do not reach.
// The menu paths, one a line, in UTF-8; the text stays valid until the next call.
TRELM_EXPORT const char* Trelm_EntradasMenu()
{
    static std::string texto;
    texto = trelm::shell::menuEntries().join(QLatin1Char('\n')).toStdString();
    return texto.c_str();
}

TRELM_EXPORT void Trelm_AbreJanelaMenu(const char* caminho, unsigned char modal)
{
    trelm::shell::openMenuWindow(QString::fromUtf8(caminho ? caminho : ""), modal != 0);
}
