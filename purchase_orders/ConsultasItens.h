#pragma once
// The statements of the order editor's items, negotiated prices, discount rows, payment forms and
// the daily purchase cash limit. Every value is bound.

#include <QString>
#include <QStringList>

namespace trelm::purchase_orders {

// Q_Item_Ordem_Compra_Gado, parameter ID_ORDEM_COMPRA_GADO; its rows are written by the three
// statements below (binds by column name).
QStringList SqlItens();
QString InsereItem();
QString AlteraItem();
QString ExcluiItem();
// Q_Totais: one row per stored item with its tax-list row and the property's rates.
QString SqlTotaisItens();
QString SqlLoteEncerrado();       // any closed batch of ID_ORDEM_COMPRA_GADO
QString SqlEspecieRepetida();     // another item of the order with the species
QString SqlPautaEspecie();        // VALOR of the tax list for ID_ESPECIE_GADO and UF
QString SqlCota();                // the newest quota of CODIGO_EMPRESA on DATA for ID_ESPECIE_GADO and UF
QString SqlLiberacaoCota();       // the newest release for the item
QString SqlPrecoOriginacaoItem(); // the species in the order's origination table
QString SqlClassificacaoEspecie();
QString PesquisaEspecieAtiva();
QString PesquisaRaca();

// Negotiated prices and discount rows.
QStringList SqlPrecoOriginacao();  // QPrecoOriginacao, parameter ID_PRECO_ORIGINACAO
QStringList SqlNegociacaoEspecie(); // QNegociacaoEspecie, parameter ID_ORDEM_COMPRA_GADO
QString BlocoCarregarPrecosNegociacao();
QStringList SqlTabelaDesconto();   // Q_TabelaDesconto, parameter ID_ORDEM_COMPRA_GADO
QString SqlTabelasDescontoFaltantes(); // company rows of a species the order lacks
// The bulk addition's candidates: filters ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,
// ID_QUALIDADE_CARCACA (0: any).
QString SqlTabelasDescontoFiltro();
QString InsereTabelaDescontoOrdem(const QString& tag = {}); // tag: the statement tag after BEGIN, if any
QString SqlTabelasDescontoOutroItem();
QString ExcluiTabelasDescontoEspecie();

// Payment forms and the cash limit.
QStringList SqlFormaPagamento();   // Q_Forma_Pagamento, parameters CODIGO_EMPRESA, ID_ORDEM_COMPRA_GADO
QString InsereFormaPagamento();
QString AlteraFormaPagamento();
QString ExcluiFormaPagamento();
QString PesquisaFormaPagamento(bool prazoMinimo); // parameter DIAS_PRAZO_NEGOCIADO when true
QString SqlFormaPagamentoCodigo();
QString PesquisaEspecieTitulo();
QString SqlEspecieTituloCodigo();
QString SqlDiaUtil();              // Q_DiaUtil
QString SqlCaixaDisponivel();      // Q_CaixaDisponivel
QString SqlPorcentagem();          // Q_Porcentagem
QString SqlAcertoEncerradoLote();
QString SqlDiasMinimos();
QString AtualizaParcelaOrdem();
QStringList SqlAlcadaCompraDiaria(); // Q_AlcadaCompraDiaria, parameters codigo_empresa, data_base

} // namespace trelm::purchase_orders
