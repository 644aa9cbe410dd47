// The delivery receipts and the pallet receipt from the e-document window.

#include "edoc/RecibosEntrega.h"
#include "edoc/U_eDoc.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/report/QueryData.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"

#include <QPrinter>

namespace trelm {

void TF_eDoc::imprimeComprovante(int linhas, bool visualiza)
{
    const std::unique_ptr<edoc::RelatorioComprovante> r =
        edoc::relatorioComprovante(edoc::carregaComprovantes(), linhas);
    if (visualiza) {
        TF_Preview preview(this);
        preview.Execute(r->relatorio);
        return;
    }
    QPrinter impressora;
    if (!ui::dialogs().print(ui::PrintRequest{QStringLiteral("Comprovante de Entrega"), &impressora}))
        return;
    report::printDocument(r->relatorio.render(), impressora);
}

void TF_eDoc::visualizaValePallet(const QVariant& idNotaFiscal)
{
    dataset::Query q(&Database1());
    q.setObjectName(QStringLiteral("Q_ValePallet"));
    q.setSql(edoc::SqlValePallet());
    q.setParam(QStringLiteral("P_ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
    q.open();
    if (q.isEmpty())
        return;
    const report::QueryData dados(q);
    TF_Preview preview(this);
    preview.Execute(edoc::relatorioValePallet(dados, LogotipoEmpresa()));
}

} // namespace trelm
