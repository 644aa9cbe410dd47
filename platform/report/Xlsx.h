#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAbstractItemModel;

namespace trelm::report {

class DataSource;

// An Office Open XML spreadsheet (.xlsx) written in one pass. Rows and columns count from 0.
// Errors throw ReportError with a message for the user.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    void addSheet(const QString& name);
    void writeText(int row, int col, const QString& text);
    void writeNumber(int row, int col, double value);
    void writeInteger(int row, int col, qlonglong value);
    void writeDateTime(int row, int col, const QDateTime& value);
    void writeDate(int row, int col, const QDate& value);
    // By the value's type: numbers as numbers, dates as dates, null as a blank cell, the rest as text.
    void writeValue(int row, int col, const QVariant& value);
    void setColumnWidth(int col, double width);
    void close(); // writes the file

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Row 1 the field names, then one row per record with typed cells (numbers, integers, dates).
void writeTableXlsx(const QString& path, const QString& sheetName, const DataSource& data);

// The same from an item model: the horizontal headers, then each row's values (as
// writeModelCells of SheetCells.h reads them).
void writeModelXlsx(const QString& path, const QString& sheetName, const QAbstractItemModel& model);

// Values written by how their text reads (number, then date, then text); columns widen to
// their longest header (+3) or value (+10). `maxColumns` 0 takes every field.
void writeTableXlsxByText(const QString& path, const QString& sheetName, const DataSource& data, int maxColumns);

// A grid's export by the file's extension: ".xlsx" as an Open XML spreadsheet, ".xls" in the old
// binary format (Xls.h); any other extension is refused with the message the user sees.
void exportGridFile(const QString& path, const QAbstractItemModel& model);

// Opens a file with the desktop's default program. Tests replace the opener.
bool openWithDesktop(const QString& path);
using DesktopOpener = std::function<bool(const QString& path)>;
void setDesktopOpener(DesktopOpener opener);

} // namespace trelm::report
