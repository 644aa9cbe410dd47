#pragma once
// Registration of the manual outgoing notes (see README.md).

namespace trelm::sales_invoices {
// The browse in the host's menu.
void Registra();
} // namespace trelm::sales_invoices
