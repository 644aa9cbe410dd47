#pragma once
// The purchase-order folder's registrations: the order list in the host stand-in's menu and the
// settlement windows' door to one order. Called once by the library's start-up (see
// framework/Registro.h).

namespace trelm::purchase_orders {
void Registra();
} // namespace trelm::purchase_orders
