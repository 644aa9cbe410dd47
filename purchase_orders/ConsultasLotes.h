#pragma once
// The statements of the editor's batch pages: the price lines of the current batch and their
// totals, the release checks, the contract prices and hedges. Every value is bound.

#include <QString>
#include <QStringList>

namespace trelm::purchase_orders {

// Q_LoteAbatePreco: parameters ID_LOTE_ABATE, ADIANTAMENTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,
// TIPO_PESO. DESCONTO is the typification's discount, DESCONTO_EFETUADO the line's own.
QStringList SqlLoteAbatePreco();
QStringList AtualizaLoteAbatePreco(); // the write of a saved line, keyed by the key as read
// The batch totals per invoice species: ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,
// ALIQUOTA, TIPO_PESO; one row with the sums, the settled funrural and the bonus percentages.
QString SqlTotaisLote();
// Per-batch weight totals over the lines of a weight kind with weight: ID_LOTE_ABATE, TIPO_PESO.
QString SqlPesoLote();
// Sum of the advances of the batch's settlements that are not cancelled: ID_LOTE_ABATE.
QString SqlAdiantamentoLote();
// Weighings of the batch (the weighing report) and those marked as modified: ID_LOTE_ABATE.
QStringList SqlCarcacaPesagem();
QStringList SqlPesagensModificadas();
// Carcass weight of at most QUANTIDADE weighings of the line's kind: ID_LOTE_ABATE,
// ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_ESPECIE_GADO, ID_QUALIDADE_CARCACA, QUANTIDADE.
QString SqlPesoPesagensLinha();
QString SqlLoteLiberado();            // DATA_LIBERACAO_FAT, _WF of ID_LOTE_ABATE
QString SqlPrecoItemEspecie();         // VALOR_ARROBA of the order's item: ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO
QString SqlLinhaLiberada();            // newest PRECO_LIBERADO of ID_LOTE_ABATE_PRECO (none: no row)
QString AtualizaSituacaoItens();       // SITUACAO of every item: ID_ORDEM_COMPRA_GADO, SITUACAO
QString SqlPermissaoPrecosLote();      // PERMITE_ALTERAR_PRECOS_LOTE of USUARIO

// Pick lists of the price grid.
QString PesquisaClassificacaoLinha();  // ID_ESPECIE_GADO, CODIGO_EMPRESA
QString PesquisaTipificacao();
QString PesquisaQualidade();

// Release for invoicing.
QString SqlCurraisSemLote();           // ID_ORDEM_COMPRA_GADO
QString SqlLinhaSemTabelaDesconto();   // ID_ORDEM_COMPRA_GADO
QString SqlCompletudeLinhas();         // ID_LOTE_ABATE, TIPO_PESO, SITUACAO_LOTE
QString SqlDivergenciaVivoMorto();     // ID_LOTE_ABATE
QString SqlFormasPagamento();          // ID_ORDEM_COMPRA_GADO: distinct cash and term forms
QString BlocoLiberarFaturamento();
QString BlocoDesfazerLiberacaoFaturamento();
QString BlocoLiberarAcerto();
QString BlocoReprocessaAlcada();
QString AtualizaSituacaoLote();        // SITUACAO, ID_LOTE_ABATE
QString SqlRecebido();                 // ID_ORDEM_COMPRA_GADO: received items
QString SqlExisteLote();               // ID_ORDEM_COMPRA_GADO

// Contract prices.
QString SqlContratoMP();               // CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL, DATA_ABATE
QString SqlDiasUteis();                // CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL
QStringList SqlIndice();               // Q_Indice: ID_CONTRATO_MP, DATA_INICIAL, DATA_FINAL
QString SqlValorIndicadores();         // the same window: averages
QStringList SqlContratoHedge();        // Q_ContratoHedge: ID_ORDEM_COMPRA_GADO
QString SqlTotalHedge();               // H and the weighted price: ID_ORDEM_COMPRA_GADO
QString SqlPesoAbate();                // kilograms weighed: ID_ORDEM_COMPRA_GADO
QString SqlLoteSemEncerramento();      // ID_ORDEM_COMPRA_GADO
QString PesquisaHedge();               // ID_PECUARISTA, DATA_ABATE, ID_ORDEM_COMPRA_GADO
QStringList SqlContratoVenda();        // Q_ContratoVenda: ID_ORDEM_COMPRA_GADO
QString InsereIndicadorOrdem();        // a frozen indicator
QString ExcluiIndicadoresOrdem();      // ID_ORDEM_COMPRA_GADO

} // namespace trelm::purchase_orders
