#pragma once
// The statements of the payable editor: pick lists and look-ups of its fields, the default
// collection place, the queries of its tabs and the checks of closing. Values are always bound.

#include <QString>

namespace trelm::payables {

// Pick lists.
QString PesquisaEmpresaTitulo();
QString PesquisaEspecieTitulo();    // :USUARIO
QString PesquisaFornecedorTitulo();
QString PesquisaIndice();
QString PesquisaBanco();            // :wordsearch
QString PesquisaContratoTitulo();   // :CODIGO_FORNECEDOR
QString PesquisaMatricula();        // :CODIGO_EMPRESA
QString PesquisaFavorecido();       // :CODIGO_FORNECEDOR
QString PesquisaOrdemVenda();

// Look-ups.
QString SqlEmpresaPermitida();      // :CODIGO_EMPRESA
QString SqlLocalCobrancaPadrao();   // :CODIGO_EMPRESA, :USUARIO
QString SqlEspeciePermitida();      // :CODIGO_ESPECIE, :USUARIO
QString SqlFornecedorTitulo();      // :CODIGO_FORNECEDOR
QString SqlContratoFornecedor();    // :ID_CONTRATO, :CODIGO_FORNECEDOR
QString SqlFavorecido();            // :CODIGO_FAVORECIDO, :CODIGO_FORNECEDOR
QString SqlCotacaoDia();            // :CODIGO_INDICE
QString SqlCotacaoMoeda();          // :INDICE, :DATA
QString SqlValorAtualizado();       // :CHAVE
QString SqlPedidoCheque();          // :CHAVE
QString SqlDadosIntegracao();       // :CHAVE, :DATA_VENCIMENTO_ORIGINAL
QString SqlAlteraDistribuicao();
QString SqlOrdemVendaCompensada();  // :CHAVE

// Queries of the tabs.
QString SqlHistoricoCancelamentoPagFor(); // :CHAVE
QString SqlParametrosAprovacao();   // :CODIGO_EMPRESA
QString SqlHistoricoAprovacao();    // :CHAVE
QString SqlConversoesDestinoDoTitulo(); // :CHAVE
QString SqlMascaraDocumento();      // :TIPO_PESSOA

// Closing.
QString SqlPrazoMinimo();           // :CODIGO_EMPRESA_LOCAL, :DATA_VENCIMENTO, :DATA_EMISSAO
QString SqlPrazoMinimoEmpenho();    // :CHAVE, :CODIGO_EMPRESA
// Unlinking the payable's invoices (inside the payable's save).
QString SqlDesvinculaNotaTitulo();  // :CHAVE
QString SqlDesvinculaVencimentosNota(); // :CHAVE

} // namespace trelm::payables
