#pragma once
// The statements of the receivable editor's pick lists and field exits. Values of the title
// (company, client, bank) are always bound parameters.

#include <QString>

namespace trelm::receivables {

// Pick lists (the search text is :WordSearch where the list searches by word).
QString SqlPesquisaEmpresa();
QString SqlPesquisaEspecieTitulo();
QString SqlPesquisaCliente(bool comCgc);
// :CLIENTE when `porCliente` (agents related to the title's client only).
QString SqlPesquisaAgente(bool porCliente);
// :EMPRESA when `planoUnificado` (leaf accounting accounts of the company or its parents).
QString SqlPesquisaEmpenho(bool planoUnificado);
// :CONTA_CONTABIL when `daConta` (cost objects linked to that account only).
QString SqlPesquisaObjetoCusto(bool daConta);
// The same active cost objects for the pick list that searches by column and operator (no word
// bind, no order of its own).
QString SqlListaObjetoCusto(bool daConta);
QString SqlPesquisaEspecieCobranca();
QString SqlPesquisaBanco();
QString SqlPesquisaIndice();
// :BANCO, and :EMPRESA_LOCAL when `porEmpresaLocal`.
QString SqlPesquisaContaCorrente(bool porEmpresaLocal);

// :CONTA, :EMPRESA -> the accounting account of the code for the company or a company it is a
// branch of: CODIGO_EMPENHO, POSSUI_CENTRO_CUSTO, POSSUI_OBJETO_CUSTO, CODIGO_OBJETO_CUSTO,
// CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO.
QString SqlContaContabilTitulo();
// :CONTA, :EMPRESA -> POSSUI_FILHOS, ATIVO, TIPO_EMPENHO_FINANCEIRO under the unified chart.
QString SqlSituacaoContaContabil();
// :BANCO, and :EMPRESA when `porEmpresa` -> SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA of the bank's own account.
QString SqlContaDoBanco(bool porEmpresa);
// :BANCO, :NUMERO, and :EMPRESA_LOCAL when `porEmpresaLocal` -> count of the bank's accounts with that number.
QString SqlContasComNumero(bool porEmpresaLocal);
// :INDICE -> the server date, " - R$ " and the index's value today.
QString SqlCotacaoDia();
// :INDICE, :HOJE (issue date), :ORIGEM, :VALOR -> VALOR_CAMBIO (the value itself for an invoiced
// title), COTACAO_HOJE (the previous day's rate when none that day), VALOR_INDICE_HOJE (0 when none).
QString SqlCotacaoTitulo();
// :CHAVE, :INDICE -> the open value of the title times the index at its due date.
QString SqlValorLucroPerda();

} // namespace trelm::receivables
