#pragma once
// What happened to one receivable, as its history tab lists it: every receipt, whatever its
// source (bank movement, pre-dated cheque, invoice, the invoice workflow's pending receipts, or
// the receivable settled directly).

#include <QStringList>

namespace trelm::receivables {

QStringList SqlHistoricoRecebimento(); // :CHAVE; ordered by date, then bank

// The borderô that carries the receivable (:BORDERO, :CHAVE), only while its current portfolio
// exists.
QString SqlNegociacaoTitulo();
// The conversions the receivable took part in, as an origin or a destination (:CHAVE).
QString SqlConversoesTitulo();
// The origin items of the conversions in key list 50, and the destination items of one (:CONVERSAO).
QString SqlConversaoOrigens();
QString SqlConversaoDestinos();
// The receivables that took this one's commission through a conversion (:CHAVE).
QString SqlComissaoTransferida();
QString SqlComissaoTitulo();      // :CHAVE
QString SqlCancelamentoBaixa();   // :CHAVE

} // namespace trelm::receivables
