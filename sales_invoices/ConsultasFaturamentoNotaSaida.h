#pragma once
// The statements of "Detalhes Nota Fiscal" and "Detalhes Item": the note's items (default and
// line-of-business texts), discounts, tax lines, receivables and the weighings of an item.

#include <QString>
#include <QStringList>

namespace trelm::sales_invoices {

// :NOTA. The item value and listed quantity (QUANTIDADE_LISTADA: a weighed item's weighings in
// the default set) follow RegrasFaturamentoNotaSaida.h; QUANTIDADE is the stored one.
QString SqlItemSaida(bool variante);
// The value the invoicing editor gives an item `item` of TRELM_VEN.ITEM_SAIDA_PRODUTO with its
// product `produto` (RegrasFaturamentoNotaSaida.h, ValorItemNotaSaida): quantity, weight or
// weighings at the unit price less the item's discount percent, rounded to the cent, in the set
// of the note's company (the line-of-business one for "FRIG" and "SOAP"). The printouts value
// their lines with it.
QString SqlValorItemSaida(const QString& item, const QString& produto);
QStringList CamposGravadosItemSaida();
// :NOTA
QString SqlDescontoNota();
QString SqlTotalDesconto();
QString SqlTributacaoNota();
// :NOTA, :PEDIDO
QString SqlTitulosNota(bool variante);
// :ITEM
QString SqlItemLote();

// The type of a client's latest entry in its blocking history (the highest id among several of
// that date), for the client named by `cliente` (a column or a parameter).
QString SqlUltimoBloqueio(const QString& cliente);

// Pick lists. Orders of the loading and clients (both-ways search); categories and agents
// (:WordSearch on the description; carriers and collection species are the manual note's); the conditions allowed for a
// client (:CLIENTE); products, those of the order's items when `soDoPedido` (:PEDIDO).
QString SqlPesquisaPedidosRomaneio(qlonglong romaneio);
QString SqlPesquisaClientes(bool doRepresentante, qlonglong pedido);
QString SqlPesquisaCategoriaPedido();
QString SqlPesquisaAgente();
QString SqlPesquisaCondicaoCliente();
QString SqlPesquisaProduto(bool soDoPedido);

} // namespace trelm::sales_invoices
