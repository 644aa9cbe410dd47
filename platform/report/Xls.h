#pragma once

#include <QString>

class QAbstractItemModel;

namespace trelm::report {

// The old binary spreadsheet (.xls): one sheet with the model's horizontal headers in row 1,
// then each row's values (as writeModelCells of SheetCells.h reads them): numbers as number
// cells, dates as numbers in the short-date format, null and empty texts as empty cells, the
// rest as text. The workbook stream is written into an OLE2 compound file. Errors throw
// ReportError with a message for the user.
void writeModelXls(const QString& path, const QString& sheetName, const QAbstractItemModel& model);

} // namespace trelm::report
