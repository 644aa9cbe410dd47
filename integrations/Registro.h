#pragma once
// The integrations folder's registrations: the trip-monitoring window in the e-document
// manager's windows. Called once by the library's start-up (framework/README.md).

namespace trelm::integrations {
void Registra();
} // namespace trelm::integrations
