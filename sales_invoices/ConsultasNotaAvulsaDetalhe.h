#pragma once
// The statements of the manual note editor: its configuration, the category row, the freight
// modes, the look-ups and pick lists of the header fields, and the closing, reopening and
// cancelling blocks. Every value is bound.

#include <QString>

namespace trelm::sales_invoices {

// The session company's NF-e use and the order fields' switch (:EMPRESA).
QString SqlParametrosSessao();
// Q_Parametros of the note's company (:CODIGO_EMPRESA).
QString SqlParametrosNota();
// The category's flags and description (:SEQ).
QString SqlCategoriaNota();
// Q_ModalidadeFrete: CHAVE (stored in TIPO_FRETE), CODIGO, DESCRICAO; :TODOS 1 lists every mode.
QString SqlModalidadeFrete();
// Q_Divergencias (:sequencial_nota_saida).
QString SqlDivergencias();
QString SqlContaDivergencias(); // :SEQUENCIAL_NOTA -> TOTAL
QString SqlContaTitulosNota();  // :SEQUENCIAL_NOTA_SAIDA
QString SqlSituacaoNFeNota();   // :ID_NOTA_FISCAL
QString SqlPaisEmpresa();       // :CODIGO_EMPRESA

// Blocks.
QString SqlGeraTitulo();        // :SEQUENCIAL_NOTA_SAIDA
QString SqlValidaNota();        // :SEQUENCIAL_NOTA
QString SqlRateioFrete();       // :SEQUENCIAL_NOTA
QString SqlAutorizaNFeFora();   // :SEQUENCIAL_NOTA, :SERIE, :CODIGO_EMPRESA, :NUMERO_DOCUMENTO
QString SqlIdNotaFiscal();      // :SEQUENCIAL_NOTA_SAIDA
QString SqlCancelaNFe();        // :id_nota_fiscal ... :sequencia_pedido_destino

// Look-ups of the field exits.
QString SqlCliente();           // :CODIGO_CLIENTE -> RAZAO_SOCIAL, UF, ID_ENTIDADE
QString SqlRelacionamentoEntidade(); // :ID_ENTIDADE, :TIPO -> count
QString SqlPropriedadeCliente();     // :ID_PROPRIEDADE_RURAL, :CODIGO_CLIENTE -> name
QString SqlTransportadora();    // :SEQ -> RAZAO_SOCIAL, ID_ENTIDADE
QString SqlCondicaoPagamento(); // :CODIGO -> DESCRICAO, SEQUENCIAL_CONDICAO_PAGAMENTO
QString SqlPedidoNota();        // :NUMERO_PEDIDO, :CODIGO_EMPRESA
QString SqlPesagem();           // :ID_PESAGEM
QString SqlAtividade();         // :CODIGO

// Pick lists.
QString SqlPesquisaCategoria();   // :codigo_empresa
QString SqlPesquisaCliente();
QString SqlPesquisaPropriedade(); // :codigo_cliente, :WordSearch
QString SqlPesquisaTransportadora();
QString SqlPesquisaCondicao();
QString SqlPesquisaEspecieCobranca();
QString SqlPesquisaPedido();      // :codigo_empresa
QString SqlPesquisaIndice();
QString SqlPesquisaAtividade();
QString SqlPesquisaPesagem();     // :codigo_empresa
QString SqlPesquisaPorto();

} // namespace trelm::sales_invoices
