#pragma once
// Statements of the detail of a settlement without producer invoice. Every value is bound.

#include <QString>

namespace trelm::invoicing::item_acerto_real_sql {

QString LotesAbatidos();        // the settlement's "R" batches: :ID_ACERTO
QString ContaLotes();           // how many: :ID_ACERTO
// The batches of the order a property may still settle (:ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL):
// whole ones in no live settlement, split ones already in one. Ordered by key.
QString LotesDisponiveis();
QString PesquisaLotes();        // those of the order's own property, as a pick list ("Lote", "Data Abate", "Especie", "Quantidade")
// The gross value of a batch cut to cents (:ID_LOTE_ABATE, :CODIGO_EMPRESA).
QString ValorLote();
// The gross value of the settlement's batches over their weighed rows, rounded (:ID_ACERTO).
QString ValorBrutoAcerto();
QString InsereAcertoLote();     // :ID_ACERTO_LOTE, :ID_ACERTO, :ID_LOTE_ABATE
QString ExcluiAcertoLote();     // :ID_ACERTO, :ID_LOTE_ABATE
// The rancher's properties with receptions of the order (:ID_ENTIDADE, :ID_ORDEM_COMPRA_GADO).
QString PropriedadesComRecebimento();
QString PesquisaPecuarista(bool comNotasProdutor);  // the owners (:ID_TIPO_ENTIDADE), with producer invoices of :ID_ORDEM_COMPRA_GADO
QString PesquisaPropriedade(bool comNotasProdutor); // the rancher's properties (:ID_ENTIDADE), the same
QString NotasProdutorOrdem();    // :ID_ORDEM_COMPRA_GADO: how many producer invoices the order has
QString FormaPagamento();       // the "R" lines: :ID_ACERTO
// The advances of the settlement's invoice and of the settlement itself (:SEQUENCIAL_NOTA_ENTRADA, :ID_ACERTO).
QString AdiantamentosNotaEntrada();
QString ExcluiAdiantamentos();  // every advance row of the settlement: :OLD_ID_ACERTO
QString OcorrenciaAcerto();     // :ID_ACERTO
QString SaldoOcorrencias();     // credits less debits of the others: :ID_ACERTO, :ID_OCORRENCIA_ACERTO

} // namespace trelm::invoicing::item_acerto_real_sql
