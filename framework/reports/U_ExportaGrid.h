#pragma once

#include <QString>

class QAbstractItemModel;

// The export of a grid's rows to a spreadsheet file chosen by the user.

// Asks for the file: a save dialog titled "Exportar dados do grid" offering XLSX and XLS; an
// existing file is replaced only when the user says so. Empty when cancelled or refused.
QString EscolheArquivoExportacao();

// Exports every row of the grid to the chosen file by its extension (".xlsx"; the old ".xls"
// format and any other extension are refused with a message) and says when it is done.
void ExportaGrid(const QAbstractItemModel& grade);
