#pragma once
// Statements of the advance-deduction dialog ("Parâmetros para o Acerto"): the advances still
// available to the rancher, the chosen rows of the order's work table and the reads of "&Ok" and
// of closing. Every value is bound.

#include <QString>

namespace trelm::invoicing::desconto_acerto_sql {

// The available advances: :ID_ORDEM_COMPRA_GADO, :CODIGO_PECUARISTA, :CODIGO_EMPRESA.
QString AdiantamentosDisponiveis();
// The balances to reimburse of the chosen advances (same parameters).
QString Ressarcimentos();
QString Escolhidos();             // :ID_ORDEM_COMPRA_GADO
QString AtualizaEscolhido();      // :VALOR, :VALOR_RESSARCIMENTO by :OLD_CODIGO_EMPENHO, :OLD_ID_ADIANTAMENTO_COMPRA_GADO, :OLD_ID_ORDEM_COMPRA_GADO
QString InsereEscolhido();        // the work row's columns
QString ExcluiEscolhido();        // :ID_ORDEM_COMPRA_GADO, :ID_ADIANTAMENTO_COMPRA_GADO, :VALOR, :TIPO (, :CODIGO_EMPENHO)
QString ExcluiEscolhidoComConta();
QString ExcluiEscolhidosTipo(bool compra); // the order's ICMS rows, or its purchase rows: :ID_ORDEM_COMPRA_GADO
QString ExcluiTodosEscolhidos();  // the connection's whole work table
QString DuploLancamento();        // :SEQUENCIAL_NOTA_ENTRADA, :CHAVE
QString UsoEmpenhoOrdem();        // :ID_ORDEM_COMPRA_GADO, :CODIGO_EMPENHO
QString TituloPago();             // :sequencial_titulo_pagar
QString ExcluiVencimentosNota();  // :SEQUENCIAL_TITULO_PAGAR, :SEQUENCIAL_NOTA_ENTRADA
QString ContaNotaTitulo();        // :SEQUENCIAL_TITULO_PAGAR, :SEQUENCIAL_NOTA_ENTRADA
QString DesvinculaTituloNota();   // :SEQUENCIAL_TITULO_PAGAR, :SEQUENCIAL_NOTA_ENTRADA
QString AdiantamentosLancados();  // :ID_ACERTO
QString AdiantamentoLancadoNota(); // :ID_ORDEM_COMPRA_GADO, :SEQUENCIAL_NOTA_ENTRADA

} // namespace trelm::invoicing::desconto_acerto_sql
