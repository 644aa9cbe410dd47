#pragma once
// The e-document folder's registrations: the host stand-in's entry to the e-document manager.
// Called once by the library's start-up (framework/README.md).

namespace trelm::edoc {
void Registra();
} // namespace trelm::edoc
