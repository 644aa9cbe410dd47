#pragma once
// Opens the bank register (the browse of banks) as a modal window created for this showing.

class QWidget;

namespace trelm::payment_methods {
void AbreCadastroBancos(QWidget* dono);
} // namespace trelm::payment_methods
