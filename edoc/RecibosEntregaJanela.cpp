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

// Both outputs share one path: the notes are loaded, their orders put under key 13, the
// traceability query opened on that key, and a single document builder handed to the preview or
// the printer. `linhas` goes on to relatorioComprovante, which cuts each note's items into
// receipts with it.
void TF_eDoc::imprimeComprovante(int linhas, bool visualiza)
{
    std::vector<edoc::NotaComprovante> notas = edoc::carregaComprovantes();
    // The orders of the printed receipts are the traceability page's.
    for (const edoc::NotaComprovante& n : notas) {
        // A note without an order gets its receipt all the same; it only adds nothing to the
        // traceability selection.
        const QVariant pedido = n.cabecalho.value(QStringLiteral("SEQUENCIAL_PEDIDO"));
        if (!pedido.isNull())
            InsereClausulaIn(13, pedido);
    }
    dataset::Query rastreabilidade(&Database1());
    rastreabilidade.setObjectName(QStringLiteral("Q_ComprovanteRastreabilidade"));
    rastreabilidade.setSql(edoc::SqlComprovanteRastreabilidade());
    // Opened only after the loop above, because its SQL picks the orders by the rows under key 13.
    rastreabilidade.open();
    // `notas` is moved into the report and must not be read after this. The returned object holds
    // the chunk rows together with the report that walks them, so it has to live as long as
    // anything renders.
    const std::unique_ptr<edoc::RelatorioComprovante> r =
        edoc::relatorioComprovante(std::move(notas), linhas, !rastreabilidade.isEmpty());
    const report::QueryData dadosRastreabilidade(rastreabilidade);
    const QImage logo = rastreabilidade.isEmpty() ? QImage() : LogotipoEmpresa();
    // The traceability pages follow the receipts, each customer on its own.
    const auto documento = [&] {
        // Each call renders afresh. The lambda captures by reference, so it may run only while the
        // report, the query, its data and the logo of this method are alive.
        report::Document d = r->relatorio.render();
        if (!rastreabilidade.isEmpty()) {
            report::Document paginas = edoc::relatorioRastreabilidade(dadosRastreabilidade, logo).render();
            d.pages.insert(d.pages.end(), paginas.pages.begin(), paginas.pages.end());
        }
        return d;
    };
    if (visualiza) {
        TF_Preview preview(this);
        preview.Execute(documento);
        return;
    }
    QPrinter impressora;
    // A refused dialog leaves before anything is rendered.
    if (!ui::dialogs().print(ui::PrintRequest{QStringLiteral("Comprovante de Entrega"), &impressora}))
        return;
    report::printDocument(documento(), impressora);
}

void TF_eDoc::visualizaValePallet(const QVariant& idNotaFiscal)
{
    dataset::Query q(&Database1());
    q.setObjectName(QStringLiteral("Q_ValePallet"));
    q.setSql(edoc::SqlValePallet());
    q.setParam(QStringLiteral("P_ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
    q.open();
    // No rows, as for a cancelled note, means no window and no message.
    if (q.isEmpty())
        return;
    const report::QueryData dados(q);
    TF_Preview preview(this);
    preview.Execute(edoc::relatorioValePallet(dados, LogotipoEmpresa()));
}

namespace {

// The query comes back named and with its SQL but still closed, so that a caller can bind
// parameters before open(), as visualizaVoucher does.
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
    // The selection was already read from key 1 into memory; clearing key 13 keeps rows of an
    // earlier use out of the list.
    LimpaClausulaIn(13);
    for (int i = 0; i < selecionadas.rowCount(); ++i)
        InsereClausulaIn(13, selecionadas.value(i, 0));
    const auto q = abreConsulta("Q_Canhotos", edoc::SqlCanhotos());
    q->open();
    if (q->isEmpty())
        return;
    // Declared before the preview, so the data outlives the window that shows it.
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
    // Bound before open(), which runs the SQL with it.
    q->setParam(QStringLiteral("ID_NOTAFISCAL"), idNotaFiscal, db::FieldType::Float);
    q->open();
    if (q->isEmpty())
        return;
    const report::QueryData dados(*q);
    TF_Preview preview(this);
    preview.Execute(edoc::relatorioVoucher(dados, LogotipoEmpresa()));
}

} // namespace trelm
