#pragma once
// The order of the returned goods: the dataset the order entry types it on, how a new order is
// numbered and filled, and the checks run before it is written.

#include "platform/dataset/Query.h"

#include <QString>
#include <QVariant>

namespace trelm::returns {

// What the checks read of the order entry that is editing the order (the entry implements it).
class EntradaPedido {
public:
    virtual ~EntradaPedido() = default;
    // "E" sales-team filtering, "R" region filtering, anything else neither.
    virtual QString vFiltro_digitacao_pedido() const = 0;
    // Billing species authorised per customer instead of per representative.
    virtual bool especie_pagamento_cliente() const = 0;
    // Whether the price-table button is enabled.
    virtual bool tabelaPrecoHabilitada() const = 0;
    // VISUALIZAR_PEDIDOS of the entry's permission query.
    virtual int visualizarPedidos() const = 0;
    // Gives the focus to the sales-team field.
    virtual void focaEquipeVenda() = 0;
};

// Q_Pedido's statement (parameter SEQUENCIAL_PEDIDO) and UPD_Pedido.
QStringList SqlPedido();
dataset::UpdateSql AtualizacaoPedido();
// Prepares a query as Q_Pedido (statement, cached updates, update statements).
void ConfiguraPedido(dataset::Query& q);

// A new order of company `empresa`: its number from the company's order sequence (the default
// one when the company names none), the defaults, and the order occurrence row when the
// installation controls order numbering (written at once). Returns the new order's key;
// `controlaNumeracao` receives the installation's switch.
double NovoPedido(dataset::Query& q, qlonglong empresa, int& controlaNumeracao);

// The checks before the order is written, in their order: each refusal shows its message and
// aborts the post silently. Fills the order's sales form, region, team, price table, payment
// condition and section as the checks find them.
void VerificaPedido(dataset::Query& q, EntradaPedido& entrada);

} // namespace trelm::returns
