// The delivery receipts and the pallet receipt from the e-document window.

#include "edoc/CanhotosEdoc.h"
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

#include <memory>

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

namespace {

std::unique_ptr<dataset::Query> abreConsulta(const char* nome, const QStringList& sql)
{
    auto q = std::make_unique<dataset::Query>(&Database1());
    q->setObjectName(QString::fromLatin1(nome));
    q->setSql(sql);
    return q;
}

} // namespace

void TF_eDoc::imprimeRelacaoCanhotos(bool visualiza)
{
    const db::Result selecionadas =
        Database1().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"));
    LimpaClausulaIn(13);
    for (int i = 0; i < selecionadas.rowCount(); ++i)
        InsereClausulaIn(13, selecionadas.value(i, 0));
    const auto q = abreConsulta("Q_Canhotos", edoc::SqlCanhotos());
    q->open();
    if (q->isEmpty())
        return;
    const report::QueryData dados(*q);
    const report::BandReport r = edoc::relatorioCanhotos(dados);
    if (visualiza) {
        TF_Preview preview(this);
        preview.Execute(r);
        return;
    }
    QPrinter impressora;
    if (ui::dialogs().print(ui::PrintRequest{QStringLiteral("Relação de Canhotos"), &impressora}))
        report::printDocument(r.render(), impressora);
}

void TF_eDoc::visualizaCanhotosPendentes()
{
    const auto q = abreConsulta("Q_Relatorio", edoc::SqlCanhotosPendentes());
    q->open();
    if (q->isEmpty())
        return;
    const report::QueryData dados(*q);
    TF_Preview preview(this);
    preview.Execute(edoc::relatorioCanhotosPendentes(dados, LogotipoEmpresa()));
}

void TF_eDoc::visualizaVoucher(const QVariant& idNotaFiscal)
{
    const auto q = abreConsulta("QVoucher", edoc::SqlVoucher());
    q->setParam(QStringLiteral("ID_NOTAFISCAL"), idNotaFiscal, db::FieldType::Float);
    q->open();
    if (q->isEmpty())
        return;
    const report::QueryData dados(*q);
    TF_Preview preview(this);
    preview.Execute(edoc::relatorioVoucher(dados, LogotipoEmpresa()));
}

} // namespace trelm
