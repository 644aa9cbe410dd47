#pragma once
// "Ordem de Entrega": the delivery order of the notes under key 0 of TRELM.CLAUSULA_IN (the
// generated and printed notes of a loading): the company, one group per loading with the
// customer, delivery address, carrier and driver, the items with their boxes, and the
// declaration with the date in words and the two signatures.

#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"

#include <QImage>

#include <memory>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

QString SqlOrdemCarregamento(); // Q_Ordem_Carregamento

struct OrdemCarregamento {
    report::TableData linhas;
    report::BandReport relatorio;
};
std::unique_ptr<OrdemCarregamento> RelatorioOrdemCarregamento(db::Session& sessao, const QImage& logotipo);

} // namespace trelm::sales_invoices
