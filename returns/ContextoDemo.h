#pragma once
// Until the sales module's return window plays it, the host stand-in's menu offers the return
// wizard over a context built from the demo return's invoice.

#include "returns/JanelasDevolucao.h"

#include <memory>

namespace trelm::db {
class Session;
}

namespace trelm::returns {

// The demo return: its invoice, order, customer, items (returned in full, without discount) and
// the company's instruction codes, for the kind given.
std::unique_ptr<ContextoDevolucao> ContextoDaNota(db::Session& sessao, qlonglong notaSaida, int modalidade);
// The invoice of the demo return (the first invoice of an order with returnable items).
qlonglong NotaDemoDevolucao(db::Session& sessao);

} // namespace trelm::returns
