#pragma once
// Until the sales module's return window plays it, the host stand-in's menu offers the return
// wizard over a context built from the demo return's invoice.

#include "returns/JanelasDevolucao.h"

#include <memory>

namespace trelm::db {
class Session;
}

namespace trelm::returns {

// The return's totals from its items, as the return window fills them: an item's DESCONTO is the
// value credited for its returned quantity (TOTAL_DESCONTO_2 sums them), and the item carries the
// invoice's ICMS ST in proportion to its quantity times its unit price in the invoice's products
// (TOTAL_VALOR_ICMS_ST); TOTAL_DESCONTO, what a full return credits the customer, is the two
// together, and so is TOTAL_GERAL; DESCONTO_SOBREPRECO sums what the items were sold above their
// table price. Each total in cents.
void CalculaTotaisDevolucao(ContextoDevolucao& contexto, double totalProdutosNota, double icmsStNota);

// The demo return: its invoice, order, customer, items (returned in full, each credited its
// quantity times its unit price, in cents), its totals, the composition of the agent's commission
// and the company's instruction codes, for the kind given.
std::unique_ptr<ContextoDevolucao> ContextoDaNota(db::Session& sessao, qlonglong notaSaida, int modalidade);
// The invoice of the demo return (the first invoice of an order with returnable items).
qlonglong NotaDemoDevolucao(db::Session& sessao);

} // namespace trelm::returns
