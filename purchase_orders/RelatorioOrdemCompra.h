#pragma once
// One purchase order as a laser report: the printout (also the futures acceptance document) and
// the approval attachment stored for the company's approval workflow when the order closes.

#include "platform/report/DataSource.h"
#include "platform/report/Page.h"

#include <QString>
#include <QVariant>

namespace trelm::purchase_orders {

// The report data of one order: a row per item with the order's header and the company, the
// advances, the negotiated prices and the payment forms.
struct DadosRelatorioOrdem {
    report::TableData itens, adiantamentos, precos, formas;
    QString rotuloPrecos; // heading of the negotiated prices
    int aprovacaoOrdemCompra = 0;
};
DadosRelatorioOrdem CarregaDadosRelatorio(const QVariant& ordem);

report::Document ImpressaoOrdemCompra(const DadosRelatorioOrdem& dados);
report::Document AnexoAprovacaoOrdemCompra(const DadosRelatorioOrdem& dados);

// After an order closed: with approvals in use, the attachment replaces the order's row of
// trelm_ger.workflow_anexo. Returns whether one was stored.
bool GerarAnexoParaAprovacao(const QVariant& ordem);
// The futures acceptance document stored in the order's row.
void GravaPDFOrdemCompra(const QVariant& ordem);

} // namespace trelm::purchase_orders
