#pragma once
// The bank-slip folder's registrations: the bank modules of the slip engine.
// Called once by the library's start-up (framework/README.md).

namespace trelm::bank_slips {
void Registra();
} // namespace trelm::bank_slips
