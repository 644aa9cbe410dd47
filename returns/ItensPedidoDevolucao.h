#pragma once
// The items of the order typed for returned goods: their dataset, the copy of the returned
// products into the order, the replacement of a composite product by its components, and the
// check of an item's price against the order's price table before it is written.

#include "platform/dataset/Query.h"

#include <QString>
#include <QVariant>

namespace trelm::returns {

class ContextoDevolucao;

// Money rounding of the price checks and of the grid's running total: two decimals, ties to even.
double Arredonda2(double valor);

// The product's prices in the order's price table, as the price package gives them.
struct PrecosTabela {
    double PRECO_MINIMO = 0;
    double TABELA_PRECO_BASE = 0;       // 0: the table follows no base table
    QVariant SEQUENCIAL_PRODUTO_BASE;   // null: the base table does not price the product
    QVariant NUMERO_TABELA_BASE;
    double PRECO_BASE = 0;
    double PRECO_LIBERADO = 0;
    double PRECO_PROMOCAO = 0;
    QVariant PESO_MINIMO_NEGOCIADO;
};

// The refusal of a unit value against the table's prices; empty when the value passes.
QString RecusaPreco(const PrecosTabela& precos, double valorUnitario, const QString& codigoProduto);

// Q_Item_Pedido (parameter SEQUENCIAL_PEDIDO) and UpdQ_Item_Pedido (no insert: items come only
// from the adding and composition steps).
QStringList SqlItemPedido();
dataset::UpdateSql AtualizacaoItemPedido();
void ConfiguraItemPedido(dataset::Query& itens);

// What the item check reads of the order entry.
struct EntradaItens {
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    int Modalidade = 0;
};

// The check before an item is posted: unit type, item limit, the product in the order's price
// table, the price check when the installation uses price tables, the re-invoicing table price
// and the table price of composed commissions. A refusal shows its message and aborts the post.
void VerificaItemPedido(dataset::Query& pedido, dataset::Query& item, const EntradaItens& entrada);

// Copies the returned products not yet on the order into it; returns how many were added. An
// error of the "already on the order" lookup stops the adding (nothing is added twice).
int AdicionaItensDevolucao(db::Session& sessao, const ContextoDevolucao& contexto, double pedido);

// Replaces the item `sequencialItem` (product `produto`) by the components of the product, with
// quantity and price 0 and the unit type given. False (and nothing changed) when the product has
// no components.
bool SubstituiPorComposicao(db::Session& sessao, double pedido, double sequencialItem, double produto,
                            const QString& tipoUnidade);

} // namespace trelm::returns
