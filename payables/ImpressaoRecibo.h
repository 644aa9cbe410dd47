#pragma once
// The payment receipts as band reports: layouts B to F one receipt per page with its copies
// ("1ª Via", "2ª Via") one above the other, layout A one receipt per payable.

#include "payables/ReciboPagamento.h"
#include "platform/report/BandReport.h"

#include <QImage>

#include <memory>

namespace trelm::payables {

// The report over the receipts (kept alive by the returned holder).
struct RelatorioRecibo {
    std::vector<Recibo> recibos;
    EmpresaRecibo empresa;
    LayoutRecibo layout = LayoutRecibo::A;
    report::TableData linhas;
    report::BandReport relatorio;
};
std::unique_ptr<RelatorioRecibo> MontaRelatorioRecibo(std::vector<Recibo> recibos, const EmpresaRecibo& empresa,
                                                      LayoutRecibo layout, const QImage& logotipo);

} // namespace trelm::payables
