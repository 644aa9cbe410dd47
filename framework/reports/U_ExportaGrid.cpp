/*
 * Asks for a target file and writes a grid's model to it; an empty path means cancelled and ends
 * the export before the write.
 */
#include "framework/reports/U_ExportaGrid.h"

#include "platform/report/Xlsx.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

using namespace trelm;

QString EscolheArquivoExportacao()
{
    ui::FileRequest request;
    request.title = QStringLiteral("Exportar dados do grid");
    request.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    const QString path = ui::dialogs().saveFile(request);
    if (path.isEmpty())
        return {};
    // Asks only when the file exists. An answer other than yes gives the same empty path as a
    // cancelled file dialog.
    if (QFileInfo::exists(path) &&
        ui::messageBox(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), QString(), ui::Icon::Question,
                       ui::Yes | ui::No) != ui::mrYes)
        return {};
    return path;
}

void ExportaGrid(const QAbstractItemModel& grade)
{
    const QString path = EscolheArquivoExportacao();
    if (path.isEmpty())
        return;
    report::exportGridFile(path, grade);
    ui::information(QStringLiteral("Exportação do grid concluída."));
}
