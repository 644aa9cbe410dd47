#pragma once
// Every statement of the incoming invoice editor and its line dialogs, in the product's Oracle
// text; values are always bound.

#include <QStringList>

namespace trelm::payables {

// Editor queries (parameter SEQUENCIAL_NOTA_ENTRADA unless stated).
QStringList SqlItemNota();
QStringList SqlItemEspecieNota();
QStringList SqlTributacaoNota();
QStringList SqlOutraTributacao();      // + CODIGO_PAIS
QStringList SqlTituloPagarNota();      // + CODIGO_EMPRESA
QStringList SqlAcertoNota();
QStringList SqlConsultaAcerto();
QStringList SqlOutrosImpostos();
QStringList SqlParametrosNota();       // CODIGO_EMPRESA
QStringList SqlTributacaoUruguai();
QStringList SqlCalculaOutrosImpostos();
// GerarTributacao: the cattle invoice's and the service invoice's generation (NOTA_ENTRADA,
// CODIGO_EMPRESA).
QStringList SqlGeraTributacaoFaturamento();
QStringList SqlGeraTributacaoAvulsa();

// Single reads.
QStringList SqlPaisEmpresa();          // CODIGO_EMPRESA -> CODIGO_PAIS
QStringList SqlUsoInternoSituacao();
QStringList SqlNotaDuplicada();        // NOTA_ENTRADA, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA
QStringList SqlNaturezasNota();
QStringList SqlNaturezaOperacao();     // CODIGO_NATUREZA_OPERACAO -> NOME, TIPO_NATUREZA
QStringList SqlUFFornecedor();         // CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL
QStringList SqlFornecedor();           // CODIGO_FORNECEDOR
QStringList SqlNomeCategoriaAtiva();       // SEQUENCIAL_CATEGORIA_ENTRADA
QStringList SqlConfigNota();

QStringList SqlOrdemCompraNota();
// The empenho under the unified chart: active and a leaf account of the company or of one of its
// head companies (CODIGO_EMPENHO, CODIGO_EMPRESA) -> count.
QStringList SqlEmpenhoContaContabil();
QStringList SqlObjetosCustoConta();    // CONTA -> count of its cost objects      // ID_ORDEM_COMPRA_GADO -> owner's name, currency

// Item lines.
QStringList SqlSituacaoIcmsPadrao();   // SEQUENCIAL_NOTA_ENTRADA
QStringList SqlSituacaoIcms();         // CODIGO
QStringList SqlSituacaoIpi();          // CODIGO
QStringList SqlSituacaoPisCofins();    // CODIGO
QStringList SqlEspecieGado();          // ID_ESPECIE_GADO

// Pick lists of the header (first column: the value taken).
QString PesquisaFornecedor();
QString PesquisaCategoria();
QString PesquisaMoeda();
QString PesquisaCondicaoPagamento();
QString PesquisaTransportadora();
// Empenhos; under the unified chart of accounts only the leaf accounts of the company or of its
// head companies (:CODIGO_EMPRESA).
QString PesquisaEmpenho(bool planoUnificado);
// Active cost objects; with `daConta` only those of the account (:CONTA).
QString PesquisaObjetoCusto(bool daConta);
QString PesquisaPropriedadeRural();          // :ID_ENTIDADE
// Orders not cancelled; with `doFornecedor` only those of the owner :CODIGO_FORNECEDOR.
QString PesquisaOrdemCompra(bool doFornecedor);
// Natures of entry; with the supplier's state known, only the kind that fits (:TIPO_NATUREZA).
QString PesquisaNatureza(bool porTipo);
// Pick lists of the line dialogs.
QString PesquisaUnidade();
QString PesquisaClassificacaoFiscal();
QString PesquisaBaseCredito();
QString PesquisaTipoCredito();
QString PesquisaEspecieGado();
QString PesquisaSituacaoIcms();
QString PesquisaSituacaoIpi();
QString PesquisaSituacaoPisCofins();
QString PesquisaTipoImposto(bool semGerados); // :CODIGO_PAIS

// Other taxes.
QStringList SqlTipoImpostoPais();      // CODIGO_PAIS, CODIGO_TIPO_IMPOSTO

} // namespace trelm::payables
