#pragma once
// The statements of the invoiced notes of a loading ("Notas Faturadas") and of their
// cancellation. Every value is bound.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::sales_invoices {

// Q_Nota_Fiscal: the loading's notes not typed by hand (:ROMANEIO), seen only by a user with an
// employee row; with the row count (LINHA) and highest number (MAIOR_NOTA) over all rows.
QString SqlNotaFiscal();
dataset::UpdateSql UpdateNotaFiscal(); // Upd_Nota_Fiscal
QString SqlTotalRomaneio();            // Q_Total (:ROMANEIO): value of the notes neither "C" nor "R"
QString SqlPesoRomaneio();             // Q_Peso_Romaneio (:ROMANEIO): PESO of their items
QString SqlParametrosFaturada();       // Q_Parametros (:EMPRESA)
QString SqlRomaneioTransportadora();   // Q_Romaneio (:ROMANEIO): carried by a "TRAN" company of the group
QString SqlVerificaMarchant();         // Q_VerificaMarchant (:ROMANEIO): QUANTIDADE
QString SqlDistribuido();              // Q_Distribuido (:ROMANEIO): QUANTIDADE
QString SqlVerificaBExcluir();         // Q_VerificaBExcluir (:SEQUENCIAL_PEDIDO)
QString SqlNotasAtivasPedido();        // Q_Nota of the cancellation (:SEQUENCIAL_PEDIDO)

// The base statements of a duplicate printout handed to the configured routine: the receivables
// of the notes (number, due date, value, customer). None filters the notes: each ends in a WHERE
// clause to which the routine adds " AND N.SEQUENCIAL_NOTA_SAIDA IN (...)".
QString SqlImpressaoDuplicata();         // Q_Impressao_Duplicata: receivables related to the note
QString SqlImpressaoDuplicataMetodoC();  // Q_Impressao_Duplicata_MetodoC: ... or to its order
QString SqlDuplicataSemTitulo();         // Q_DuplicataSemTitulo: one duplicate of the note's value
QString SqlDuplicataMarchant();          // Q_Duplicata_Marchant: the receivables of the note's order

// The print queries the configured note routines read. Q_Imprime_Nota: the note header (the
// note columns, departure time, payment condition, customer with its entity's address under
// calculo_faturamento "METODO_C"/"METODO_F" and without tax ids when foreign, carrier or
// "O PROPRIO", loading, order data, nature of operation, ICMS, IPI and substitution totals,
// category flags); without a note filter, which the routine adds. The others by
// :SEQUENCIAL_NOTA_SAIDA: Q_Item_Nota the items, Q_Fatura the receivables, Q_Resumo the ICMS lines,
// Q_Ipi the IPI lines.
QString SqlImprimeNota();
QString SqlItemNota();
QString SqlFatura();
QString SqlResumo();
QString SqlIpi();

} // namespace trelm::sales_invoices
