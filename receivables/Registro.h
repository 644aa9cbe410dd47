#pragma once
// Registration of the receivables (see README.md).

namespace trelm::receivables {
// The list in the host's menu.
void Registra();
} // namespace trelm::receivables
