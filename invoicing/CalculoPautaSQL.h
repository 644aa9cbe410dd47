#pragma once
// The statements of the recalculation over the tax price list. Every value is bound.

#include <QString>

namespace trelm::invoicing::calculo_pauta_sql {

// The price rows of the batches in scope with their species' tax price (:UF) and ICMS rate: the
// order form (every batch of :ID_ORDEM_COMPRA_GADO, the rates of the order's producer invoices)
// or the batch form (the batches under key 0 of the key lists, the rates of the producer
// invoices of the rancher :ID_ENTIDADE).
QString Fontes(bool porLote);
// The weighed value (each price row rounded to cents) of the same batches.
QString Romaneio(bool porLote);
// The surcharges of one day (:DATA) per species, with how many the species has that day.
QString AcrescimosDoDia();
// Whether any surcharge exists for a day (:DATA).
QString ExisteAcrescimo();
// The region code of a state (:UF) and the company's state (:CODIGO_EMPRESA).
QString RegiaoUf();
QString UfEmpresa();
// The settlement's slaughtered batches (:ID_ACERTO) of an order that received cattle, while the
// carcass weighing table has rows.
QString LotesAbatidosAcerto();
// INTEGRAL of a batch, and the sums of its price rows' head (:ID_LOTE_ABATE).
QString IntegralLote();
QString SomaQuantidadesLote();
// The first price row of a batch by key (:ID_LOTE_ABATE): QUANTIDADE, QUANTIDADE_ACERTO.
QString PrimeiroPrecoLote(int programa = 3294); // tagged with the program of the window running it
// The title species the parameters mark as not to be booked (the promissory line's); first row used.
QString EspecieTituloNaoContabilizar();
// The settlement's "R" payment lines (:ID_ACERTO) and their insert and update statements (the
// delete is the payment lines' own).
QString FormasPagamento();
QString InsereFormaPagamento();
QString AtualizaFormaPagamento();

// What an update of the settlement writes (N = :SEQUENCIAL_NOTA_ENTRADA).
QString DesfazIrrfCsll();
QString AtualizaAcerto();          // :ID_ACERTO and the values
QString AtualizaAdiantamentoFunrural(); // :SEQUENCIAL_NOTA_ENTRADA, :EMPENHO_FUNRURAL, :VALOR
QString AtualizaNotaEntrada();
QString GeraTributacao();          // with :CODIGO_EMPRESA
QString AtualizaItemEspecie();     // :ID_ESPECIE_GADO and the item's values
QString LinhasPagamentoNota();     // the settlement invoice's lines: :ID_ACERTO_NOTA_FISCAL
QString AtualizaValorLinha();      // :ID_ACERTO_FORMA_PAGAMENTO, :VALOR
QString AtualizaIntegralLote(int programa = 3294); // :ID_LOTE_ABATE, :INTEGRAL
QString CalculaOutrosImpostos();
QString ValoresGravadosAcerto();  // what an update wrote into the settlement: :ID_ACERTO

} // namespace trelm::invoicing::calculo_pauta_sql
