#pragma once
// The layouts of the settlement's financial documents: each instalment prints its document twice
// on one page ("1ª Via", then "Cópia" / "2ª Via"); the rural note's second model may add the
// contract page. One layout serves the three promissory notes, one the receipts.

#include "invoicing/DocumentosFinanceiros.h"
#include "platform/report/BandReport.h"

#include <memory>

namespace trelm::invoicing {

struct RelatorioDocumentos {
    DocumentosFinanceiros dados;
    report::TableData linhas; // one row per instalment
    report::BandReport relatorio;
};

// The report of the chosen document over the prepared data (receipts need PreparaRecibos first).
std::unique_ptr<RelatorioDocumentos> MontaDocumentosFinanceiros(DocumentosFinanceiros dados);

// A company or registration number written with the pattern "00000000-0" (digits only).
QString NumeroComDigito(const QString& numero);

} // namespace trelm::invoicing
