#pragma once
// The statements of "Detalhes Nota Fiscal" and "Detalhes Item": the note's items (default and
// line-of-business texts), discounts, tax lines, receivables and the weighings of an item.

#include <QString>
#include <QStringList>

namespace trelm::sales_invoices {

// :NOTA. The item value and listed quantity (QUANTIDADE_LISTADA: a weighed item's weighings in
// the default set) follow RegrasFaturamentoNotaSaida.h; QUANTIDADE is the stored one.
QString SqlItemSaida(bool variante);
QStringList CamposGravadosItemSaida();
// :NOTA
QString SqlDescontoNota();
QString SqlTotalDesconto();
QString SqlTributacaoNota();
// :NOTA, :PEDIDO
QString SqlTitulosNota(bool variante);
// :ITEM
QString SqlItemLote();

} // namespace trelm::sales_invoices
