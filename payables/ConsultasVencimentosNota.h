#pragma once
// The statements of an incoming invoice's due dates: the advance and contract payables that may
// pay it, what is already paid through TRELM_MAT.VENCIMENTOS_NOTA, the new payable's number,
// linking and unlinking. Values are always bound.

#include <QStringList>

namespace trelm::payables {

// Open advance and contract payables of suppliers related to :CGC in companies related to
// :CODIGO_EMPRESA.
QStringList SqlTituloAdiantamento();
// Sum of VALOR_PAGO of the invoice's instalment rows (:SEQUENCIAL_NOTA_ENTRADA); with
// `semTributacao` only those whose payable is not tied to a tax line.
QStringList SqlPagoVencimentosNota(bool semTributacao);
// TRELM_FIN.COMPLEMENTO_TITULO with the company's complement text (:P_SEQUENCIAL_NOTA_ENTRADA,
// :CODIGO_EMPRESA, :P_NUMERO_COMPLEMENTO -> :P_COMPLEMENTO_TITULO_NUMERO).
QStringList SqlComplementoTitulo();
// The advance payable :SEQUENCIAL_TITULO_PAGAR now pays the invoice :SEQUENCIAL_NOTA_ENTRADA.
QStringList SqlLigaTituloNota();
// An advance or contract payable no longer pays the invoice (:SEQUENCIAL_TITULO_PAGAR,
// :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR).
QStringList SqlDesligaTituloNota();

} // namespace trelm::payables
