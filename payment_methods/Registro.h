#pragma once
// The payment-method folder's registrations: the bank register and the payment-method window in
// the host stand-in's menu. Called once by the library's start-up (framework/README.md).

namespace trelm::payment_methods {
void Registra();
} // namespace trelm::payment_methods
