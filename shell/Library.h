#pragma once

namespace trelm::shell {

// The work behind the three exports (see ModuleEntry.cpp).
void dbSync(void* hostConnection);
void openMainWindow(bool modal);
void libExit();

} // namespace trelm::shell
