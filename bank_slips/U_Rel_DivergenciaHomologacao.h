#pragma once
// The report of the slip approval's divergences (the session's rows): for each changed slip
// setting its label, the approved and the current value, under the company, bank, agency,
// account and cobrança species. Previewed only; the window itself is never shown.

#include "framework/forms/U_Filter.h"
#include "platform/report/BandReport.h"

#include <memory>

namespace trelm {

namespace dataset {
class Query;
}
namespace report {
class QueryData;
}

class TF_Rel_DivergenciaHomologacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget* parent = nullptr);
    ~TF_Rel_DivergenciaHomologacao() override;

    dataset::Query* Q_DivergenciaHomologacaoBoleto = nullptr;
    report::BandReport ppR_DivergenciaHomologacao;

    // Previews the report of the current divergence rows.
    void Pr_ImprimeDivergenciaHomologacao();
    // Loads the company logo once per report (a failure leaves the report without one).
    void ppR_DivergenciaHomologacaoBeforePrint(report::BandContext& contexto);

    static QString SqlDivergencias();

private:
    void montaRelatorio();

    std::unique_ptr<report::QueryData> dados_;
    QImage logo_;
    int logoTag_ = 0;
};

} // namespace trelm
