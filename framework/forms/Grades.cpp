/*
 * Reopens a query under a new sort order, and prints a grid's rows through the preview window.
 */
#include "framework/forms/Grades.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/report/DataSource.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QTableView>

namespace trelm {

void ReabreOrdenado(dataset::Query& query, const QString& campo, dataset::OrderByStyle estilo, const QString& direcao)
{
    ui::WaitCursor ampulheta;
    QStringList linhas = query.sql();
    // The rewrite works on a copy of the lines while the query is still open, so an error in it
    // leaves the query as it was.
    dataset::rewriteOrderBy(linhas, campo, estilo, direcao);
    query.close();
    query.setSql(linhas);
    query.open();
}

void ImprimeListagem(QTableView& grade, GridKind tipo, const QString& titulo, QWidget* dono, Listagem qual)
{
    if (!grade.model())
        return;
    // The listing gets the address of this object, so it is declared first and destroyed after the
    // listing and its preview.
    report::ModelData dados(grade.model());
    const auto mostra = [&](auto& listagem) {
        listagem.LogotipoEmpresa = [] { return LogotipoEmpresa(); };
        listagem.CriaRelatorio(ListingGrid::fromView(grade, &dados, tipo));
        listagem.setTitle(titulo);
        TF_Preview preview(dono);
        preview.Execute(listagem.report);
    };
    if (qual == Listagem::Antiga) {
        TF_Listagem listagem;
        mostra(listagem);
    } else {
        TF_Listagem5 listagem;
        mostra(listagem);
    }
}

} // namespace trelm
