#pragma once
// Statements of the slip printing of outgoing notes: the note lists (of a loading, of a loading
// whose notes go to the note's own client, of one manual note), the matrix slip query in its
// two variants, the foreign-index check and the next matrix slip number.

#include <QString>

namespace trelm::sales_invoices {

// Notes of a loading (:ROMANEIO) with open cobrança receivables, once per bank.
QString SqlNotaBoleto();
// The same with the client taken from the note and the order's category.
QString SqlNotaBoletoMarchant();
// One manual note (:SEQUENCIAL_NOTA_SAIDA), receivables related by the note.
QString SqlNotaBoletoAvulsa();

// Matrix slip data (:NUMERO_PRIMEIRO_BOLETO, :BANCO, :DATA_BASE) of the notes the caller's
// restriction names, in the manual-note or the order-note variant. Ends in the WHERE clause so
// that the restriction and the ordering can be appended.
QString SqlImpressaoBoleto(bool notaAvulsa);

// A row when the receivables are kept in a currency index other than 1 (:NOTA 'F' with
// :SEQUENCIAL_ROMANEIO, 'A' with :SEQUENCIAL_NOTA_SAIDA).
QString SqlIndiceBoleto();
// The highest receivable whose bank number has 11 characters, and that number.
QString SqlSequenciaBoleto();
// IMPRIME_BOLETO_LASER of the financial parameters (:CODIGO_EMPRESA).
QString SqlImprimeBoletoLaser();

} // namespace trelm::sales_invoices
