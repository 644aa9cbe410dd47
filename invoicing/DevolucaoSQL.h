#pragma once
// Statements of a settlement's returns: the return lines, the two return invoices (incoming and
// outgoing) with their items and taxation, their numbering and the return occurrence, in the
// product's Oracle text; values always bound.

#include <QString>

namespace trelm::invoicing::devolucao_sql {

QString BloqueiaAcerto();
QString Devolucoes();
QString ParametrosAcerto();
// The return invoices' sales parameters, and the same read by their numbering (its own tag).
QString ParametrosVenda();
QString ParametrosVendaNumeracao();
// The numbering's program tag, also carried by the shared numbering lock and rule.
inline constexpr const char* kEtiquetaNumeracao = "/*PRG #3321*/";
QString DadosTributacao();
QString NotaEntradaDevolucao();
QString AtualizaNotaEntradaDevolucao();
QString InsereNotaEntradaDevolucao();
QString VinculaNotaEntradaDevolucao();
QString ExcluiItensDescricao();
QString InsereItemDescricao();
QString GeraTributacaoAvulsa();
QString BloqueiaNotaEntrada();
QString NotaSaidaDevolucao();
QString InsereNotaSaidaDevolucao();
QString VinculaNotaSaidaDevolucao();
QString AtualizaNotaSaidaDevolucao();
QString NotaProdutorPJ();
QString ExcluiItensServico();
QString InsereItemServico();
QString EspecieVolumes();
QString FechaNotaSaidaDevolucao();
QString AtualizaItensServico();
QString GeraTributacaoSaida();
// Each payment line's share of the returns (VALOR_ABATIMENTO_DEV): the settlement's lines with
// their values, the share written to one line by the outgoing return invoice, and the returns
// grid clearing the shares of all the settlement's lines (null: none) under its own tag.
QString FormasPagamentoAbatimento();
QString AbatimentoFormasPagamento();
QString AbatimentoFormasPagamentoGrade();
QString UfPropriedade();
QString UfEmpresa();
QString NumeroNFeDevolucao();
QString UltimaNotaH2(bool comSerie);
QString ExcluiOcorrenciaDevolucao();
QString ValorDevolucoesUnidade();
QString VinculoNotaPropria();
QString InsereOcorrenciaDevolucao();

// The returns tab of the settlement detail.
QString Devolucao();
QString DevolucaoFinanceiraDefault();
QString UnidadeMedida();
QString Cliente();
QString VinculosNotaAcerto();
QString EspecieNaOrdem();
QString Especie();
QString PesquisaEspecie();
QString ValoresAcerto();
QString RateioFunruralTributacao();

} // namespace trelm::invoicing::devolucao_sql
