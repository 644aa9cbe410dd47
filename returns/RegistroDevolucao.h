#pragma once
// The return wizard's database work without widgets: the registration of the return with the
// update of the returned order's items, the invoice of a grouped return, the returned order's
// category, and the rebate order's pick list and check.

#include "returns/JanelasDevolucao.h"

#include <QVariant>

namespace trelm::db {
class Session;
}

namespace trelm::returns {

// The invoice the return is registered against: for a grouped return, the first invoice of the
// distribution's orders that have receivables (the context's own when there is none).
QVariant NotaDaDevolucao(db::Session& sessao, const ContextoDevolucao& contexto);
// The order whose receivables a return's instructions list: for an order invoiced within a
// distribution, the first of the distribution's orders that has receivables (the returned order
// when there is none); otherwise the returned order.
double PedidoDosTitulos(db::Session& sessao, const ContextoDevolucao& contexto);

// Registers the return (the package's return id goes to the context's IdDevolucao) and updates
// the returned order once per item, all as one unit: a transaction of its own when none is open,
// else a savepoint of the open one. Any error undoes the whole registration, leaves IdDevolucao
// as it was and passes on. `abatimento` 0 means no rebate order.
void RegistraDevolucao(db::Session& sessao, ContextoDevolucao& contexto, const QVariant& motivo,
                       qlonglong abatimento, const QString& letra);

// The operation of the returned order's category ("B" bonus); empty when it has none.
QString OperacaoCategoriaPedido(db::Session& sessao, qlonglong pedido);

// The representative of the returned order (null when the order has none).
QVariant RepresentantePedido(db::Session& sessao, qlonglong pedido);

// The pick list's statement of the rebate orders: orders of the customer and representative with
// at least one open receivable (the two codes enter as numbers).
QString SqlPedidosAbatimento(qlonglong cliente, qlonglong representante);
// Whether `pedido` is such an order.
bool PedidoAbatimentoValido(db::Session& sessao, qlonglong cliente, const QVariant& representante, qlonglong pedido);

// The description of a reason (empty when the code does not exist).
QString DescricaoMotivo(db::Session& sessao, const QVariant& codigo);
// The reasons pick list's statement (every reason, active or not).
QString SqlMotivos();

} // namespace trelm::returns
