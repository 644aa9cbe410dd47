#pragma once
// The e-document folder's registrations: the host stand-in's entry to the e-document manager
// (the settlement reaches it on a purchase order). Called once by the library's start-up
// (framework/README.md).

namespace trelm::edoc {
void Registra();
} // namespace trelm::edoc
