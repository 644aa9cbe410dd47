#pragma once
// The statements of a manual note's child lists in the note editor: the destination state, the
// tax lines and their generation, the discount spread, the checks made before a line is posted,
// the receivables, the referenced documents, the referenced note, the fiscal coupon and the
// containers. Every value is bound.

#include "platform/dataset/Query.h"

#include <QString>

namespace trelm::sales_invoices {

QString SqlUfNota();              // Q_UF (:sequencial_nota_saida)
// :CODIGO -> TIPO_NATUREZA, NOME as stored, or upper-cased (the tax-line dialog shows it so).
QString SqlNaturezaSaida(bool maiusculas = false);
QString SqlTributacao();          // Q_Tributacao (:sequencial_nota_saida)
dataset::UpdateSql UpdateTributacao();
QString SqlGeraTributacao();      // block, :SEQUENCIAL_NOTA_SAIDA
QString SqlRateioDesconto();      // block, :SEQUENCIAL_NOTA
QString SqlSomaDescontosNota();   // :SEQUENCIAL_NOTA_SAIDA
QString SqlTipoImpostoSaida();    // :CODIGO_EMPRESA, :CODIGO_TIPO_IMPOSTO -> count
QString SqlDescricaoTipoImposto(); // :CODIGO (types typed by hand only)
QString SqlPesquisaNaturezaTributacao(const QString& tipoNatureza); // 'DE', 'FE' or 'EI'
QString SqlPesquisaTipoImposto(); // :codigo_empresa

// Checks of a line before it is posted.
QString SqlPrecoPauta();          // :CODIGO_PRODUTO
QString SqlObjetoCustoAtivo();    // :CODIGO
QString SqlTipoBaixaTransferencia(); // :ID
QString SqlIdBem();               // :CODIGO_BEM
QString SqlSituacaoPisCofins();   // :CODIGO -> DESCRICAO
QString SqlEstoqueMaterial();     // :ALMOXARIFADO, :MATERIAL -> count
QString SqlCfopCombustivel();     // :CFOP
QString SqlAnpProduto();          // :CODIGO_PRODUTO
QString SqlExcluiExportacaoItem(); // :SEQUENCIAL_ITEM

// Receivables.
QString SqlTituloReceberNota();   // Q_Titulo_Receber (:sequencial_nota_saida)
QString SqlSomaTitulosNota();     // :sequencial_nota
QString SqlRecebimentoTitulo();   // :SEQUENCIAL_TITULO_RECEBER -> DATA_LIQUIDACAO, VALOR_RECEBIDO, DATA_BAIXA
QString SqlExcluiTitulo();        // block, :sequencial_titulo_receber

// Referenced documents and note.
QString SqlDocumentosNota();      // Q_NotaSaidaDocumentos (:sequencial_nota_saida)
QString SqlExcluiDocumentoNota(); // block, :id_nota_saida_documentos
QString SqlDocumentosReferenciaveis(); // Q_Documentos
QString SqlInsereDocumentoNota(); // block, :ID, :SEQUENCIAL_NOTA_SAIDA, :ID_NOTA_FISCAL_REFERENCIADA, :CHAVE_ACESSO
QString SqlCnpjCliente();         // :CODIGO_CLIENTE
QString SqlPesquisaNotaReferenciada(bool comSerie); // :SERIE_REFERENCIADA when comSerie
QString SqlNotaPorIdNfe();        // :ID_NOTA_FISCAL
QString SqlNotaPorNumero();       // :CODIGO_EMPRESA, :NOTA_SAIDA, :ESPECIE, :SERIE
QString SqlPesquisaCategoriaEntrada();
QString SqlPesquisaCategoriaSaida();
QString SqlPesquisaEntidadeReferencia();

// Fiscal coupon.
QString SqlPesquisaPdv();         // :CODIGO_EMPRESA
QString SqlPdv();                 // :CODIGO_EMPRESA, :CODIGO_PDV
QString SqlCupons();              // :SEQUENCIAL_PDV, :DATA, :NUMERO, :ID_NOTA

// Containers.
QString SqlContainer();           // Q_Container (:SEQUENCIAL_NOTA_SAIDA)
dataset::UpdateSql UpdateContainer();
QString SqlTipoContainer();

} // namespace trelm::sales_invoices
