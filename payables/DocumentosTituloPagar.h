#pragma once
// What surrounds a payable, shown read-only by the payable editor: the invoices it pays (or, for
// an advance, how it was compensated), the payables settled with an advance and the advances that
// settled it, its conversion, its cancelled settlements, the exchange rate of its value and all
// payables of an invoice. The statements only.

#include <QString>
#include <QStringList>

namespace trelm::payables {

QStringList SqlNotaEntradaTitulo();        // :SEQUENCIAL_TITULO_PAGAR
QStringList SqlTotalAdiantamento();        // :CHAVE
QStringList SqlTipoBaixa();                // :CHAVE
QStringList SqlTitulosAdiantamento();      // :SEQUENCIAL_TITULO_PAGAR
QStringList SqlConversaoOrigem();          // :SEQUENCIAL_CONVERSAO, :CODIGO_EMPRESA
QStringList SqlConversaoDestino();         // :SEQUENCIAL_CONVERSAO, :CODIGO_EMPRESA
QString SqlConversaoDoTitulo();            // :CHAVE
QStringList SqlHistoricoCancelamento();    // :CHAVE
QStringList SqlCotacao();                  // :ORIGEM, :VALOR, :CODIGO_INDICE, :HOJE
QStringList SqlVencimentosNotaEntrada();   // :SEQUENCIAL_NOTA_ENTRADA

} // namespace trelm::payables
