// The module's exported entry points, called by the host in this order: DBSync, then
// Ex_F_Faturamento as often as the user opens the module, then LibExit.
#include "shell/Library.h"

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
