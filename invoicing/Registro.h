#pragma once
// The invoicing folder's registrations: the main window that Ex_F_Faturamento opens.
// Called once by the library's start-up (framework/README.md).

namespace trelm::invoicing {
void Registra();
} // namespace trelm::invoicing
