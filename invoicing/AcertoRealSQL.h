#pragma once
// The statements of the real-settlement header (settlements without producer invoice).

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::invoicing::acerto_real_sql {

// The order's real settlements, one row per settlement and slaughter batch of the order
// (:ID_ORDEM_COMPRA_GADO).
QString OutroAcerto();
// Its update statements, by ID_ACERTO.
dataset::UpdateSql AtualizacaoOutroAcerto();
// The header's statements this window shares, under this window's own tag: the company's
// parameters, the order's payment forms (:ID_ORDEM_COMPRA_GADO, :DATA_FATURAMENTO) and the
// owner's relationship of a kind (:ID_ENTIDADE, :CODIGO_TIPO_ENTIDADE).
QString Parametros();
QString FormaPagamentoOC();
QString Entidade();
// The title species not booked (the first of any company's parameters, by key).
QString EspecieTitulo();
// The advances chosen for an order, with whether each stands for a payable (:ID_ORDEM_COMPRA_GADO).
QString TempAdiantamento();
// One advance link of a settlement (:ID, :ID_ACERTO, :VALOR, :CODIGO_EMPENHO,
// :ID_ADIANTAMENTO_COMPRA_GADO, :SEQUENCIAL_TITULO_PAGAR).
QString InsereAdiantamento();
QString LimpaTempAdiantamento();
// One payment line "R" (:ID, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :ESPECIE, :DATA, :PERCENTAGEM,
// :VALOR, :CODIGO_EMPENHO).
QString InsereFormaPagamento();
QString ContaFormasPagamento();      // :ID_ACERTO; the "R" lines
QString RecalculaFormasPagamento();  // :ID_ACERTO, :VALOR_LIQUIDO
// A settlement with what hangs on it, in this order (:ID_ACERTO).
QStringList ExcluiAcertoReal();
QString LiberaAcertoReal();          // :ID_ACERTO

} // namespace trelm::invoicing::acerto_real_sql
