#pragma once
// The payables folder's registrations: the incoming invoice list in the host stand-in's menu.
// Called once by the library's start-up (framework/README.md).

namespace trelm::payables {
void Registra();
} // namespace trelm::payables
