/*
 * Writes tables and grids as .xlsx files through libxlsxwriter, and picks the writer for a grid
 * export by file extension. A workbook needs a sheet before any cell is written, and cells go to
 * the sheet added last. They stay in memory until close(), which produces the file and reports its
 * errors, so each export ends with that call. Captions take row 0, hence data row r lands in row r
 * + 1.
 */
#include "platform/report/Xlsx.h"

#include "platform/format/Format.h"
#include "platform/report/DataSource.h"
#include "platform/report/ReportError.h"
#include "platform/report/SheetCells.h"
#include "platform/report/Xls.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace trelm::report {

// A null book means the workbook is closed, which keeps the destructor from closing it again. The
// sheet and formats belong to the book and are freed with it.
struct XlsxWorkbook::Impl {
    QString path;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateTime = nullptr;
    lxw_format* date = nullptr;
    lxw_format* integer = nullptr;
};

namespace {

lxw_datetime toLxw(const QDateTime& dt)
{
    lxw_datetime v{};
    v.year = dt.date().year();
    v.month = dt.date().month();
    v.day = dt.date().day();
    v.hour = dt.time().hour();
    v.min = dt.time().minute();
    // Seconds are a double in the library, so milliseconds become the fraction: 5 s and 250 ms
    // give 5.25.
    v.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return v;
}

// Sheet names may not hold []:*?/\ and are at most 31 characters long.
QString sheetName(QString name)
{
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (auto& c : name)
        if (bad.contains(c))
            c = QLatin1Char('_');
    if (name.isEmpty())
        name = QStringLiteral("Planilha1");
    return name.left(31);
}

// One opener for the whole process, created on first use and empty until setDesktopOpener fills
// it.
DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    lxw_workbook_options options{};
    // With constant memory on, rows would have to be written in order and column widths set before
    // any cell; writeTableXlsxByText widens columns while it writes.
    options.constant_memory = LXW_FALSE;
    d_->book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!d_->book)
        throw ReportError(cannotWriteFile(path));
    // Dates are stored as plain serial numbers, and only the format makes them show as dates.
    d_->dateTime = workbook_add_format(d_->book);
    format_set_num_format(d_->dateTime, "dd/mm/yyyy hh:mm:ss");
    d_->date = workbook_add_format(d_->book);
    format_set_num_format(d_->date, "dd/mm/yyyy");
    d_->integer = workbook_add_format(d_->book);
    // Shows all digits; the general format turns a long integer such as 123456789012 into exponent
    // notation.
    format_set_num_format(d_->integer, "0");
}

// Reached with an open book when close() was not called, for instance when an exception ends an
// export; closing is also what frees the library's memory.
XlsxWorkbook::~XlsxWorkbook()
{
    if (d_->book)
        workbook_close(d_->book); // an error here was not asked for: the file is abandoned
}

void XlsxWorkbook::addSheet(const QString& name)
{
    // The library returns null for a name it refuses, such as one already used in this workbook,
    // and that becomes the error below.
    d_->sheet = workbook_add_worksheet(d_->book, sheetName(name).toUtf8().constData());
    if (!d_->sheet)
        throw ReportError(cannotWriteFile(d_->path));
}

void XlsxWorkbook::writeText(int row, int col, const QString& text)
{
    if (text.isEmpty())
        return;
    worksheet_write_string(d_->sheet, row, col, text.toUtf8().constData(), nullptr);
}

void XlsxWorkbook::writeNumber(int row, int col, double value) { worksheet_write_number(d_->sheet, row, col, value, nullptr); }

void XlsxWorkbook::writeInteger(int row, int col, qlonglong value)
{
    // Cells hold doubles, so integers are exact up to 2^53 in magnitude.
    worksheet_write_number(d_->sheet, row, col, static_cast<double>(value), d_->integer);
}

void XlsxWorkbook::writeDateTime(int row, int col, const QDateTime& value)
{
    if (!value.isValid())
        return;
    lxw_datetime dt = toLxw(value);
    worksheet_write_datetime(d_->sheet, row, col, &dt, d_->dateTime);
}

void XlsxWorkbook::writeDate(int row, int col, const QDate& value)
{
    if (!value.isValid())
        return;
    // Midnight adds no fraction to the serial number, so the cell holds a whole day.
    lxw_datetime dt = toLxw(QDateTime(value, QTime(0, 0)));
    worksheet_write_datetime(d_->sheet, row, col, &dt, d_->date);
}

// The shared template calls back into the write methods above by the value's type; a null value
// leaves the cell untouched.
void XlsxWorkbook::writeValue(int row, int col, const QVariant& v) { writeCellValue(*this, row, col, v); }

void XlsxWorkbook::setColumnWidth(int col, double width)
{
    worksheet_set_column(d_->sheet, col, col, width, nullptr);
}

// Call it once, after the last write. The book is detached first because workbook_close frees it
// even on failure; otherwise the destructor would free it again while the exception unwinds.
void XlsxWorkbook::close()
{
    lxw_workbook* book = d_->book;
    d_->book = nullptr;
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw ReportError(cannotWriteFile(d_->path, QString::fromUtf8(lxw_strerror(err))));
}

void writeTableXlsx(const QString& path, const QString& name, const DataSource& data)
{
    XlsxWorkbook book(path);
    book.addSheet(name);
    const int cols = static_cast<int>(data.fields().size());
    for (int c = 0; c < cols; ++c)
        book.writeText(0, c, data.caption(c));
    for (int r = 0; r < data.rowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            const QVariant v = data.value(r, c);
            // Strings and Booleans take the display text, so a field's display format shows;
            // numbers and dates stay typed for the spreadsheet to calculate with. A null value
            // without a type falls to the default and leaves a blank cell.
            switch (v.typeId()) {
            case QMetaType::QString:
            case QMetaType::Bool:
                book.writeText(r + 1, c, data.text(r, c)); // other fields as their display text
                break;
            default:
                book.writeValue(r + 1, c, v);
            }
        }
    book.close();
}

void writeModelXlsx(const QString& path, const QString& name, const QAbstractItemModel& model)
{
    XlsxWorkbook book(path);
    book.addSheet(name);
    writeModelCells(book, model);
    book.close();
}

// A maxColumns of zero or less means all fields; a larger number than there are fields is cut to
// their count.
void writeTableXlsxByText(const QString& path, const QString& name, const DataSource& data, int maxColumns)
{
    XlsxWorkbook book(path);
    book.addSheet(name);
    const int fieldCount = static_cast<int>(data.fields().size());
    const int cols = maxColumns > 0 ? std::min(maxColumns, fieldCount) : fieldCount;
    std::vector<double> widths(cols, 8.43); // the spreadsheet's standard column width
    // Columns only grow. A 12-character caption exceeds 8.43 and sets 15; a 14-character text then
    // changes nothing, while one of 16 sets 26. The margin keeps the width from being set again
    // for each slightly longer text.
    auto widen = [&](int c, double w) {
        if (w > widths[c]) {
            widths[c] = w;
            book.setColumnWidth(c, w);
        }
    };
    for (int c = 0; c < cols; ++c) {
        const QString name = data.caption(c);
        book.writeText(0, c, name);
        if (name.size() > widths[c])
            widen(c, name.size() + 3);
    }
    for (int r = 0; r < data.rowCount(); ++r) {
        for (int c = 0; c < cols; ++c) {
            const QVariant v = data.value(r, c);
            if (v.isNull() || !v.isValid())
                continue;
            const QString text = data.text(r, c);
            // "A value whose text reads as a number is a number, else one that reads as a date a
            // date": typed values are taken as they are, texts as they read.
            const bool typedNumber = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                                     v.typeId() == QMetaType::LongLong;
            const bool typedDate = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
            if (typedNumber) {
                book.writeNumber(r + 1, c, v.toDouble());
            } else if (const auto number = typedDate ? std::nullopt : format::tryToFloat(text)) {
                book.writeNumber(r + 1, c, *number);
            } else if (typedDate) {
                // A pure date gets midnight and the date-and-time format, so it shows 00:00:00.
                book.writeDateTime(r + 1, c, v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
            } else if (const auto when = format::tryToDateTime(text)) {
                book.writeDateTime(r + 1, c, *when);
            } else {
                book.writeText(r + 1, c, text);
            }
            if (text.size() > widths[c])
                widen(c, text.size() + 10);
        }
    }
    book.close();
}

void exportGridFile(const QString& path, const QAbstractItemModel& model)
{
    // Upper case makes the test ignore case, and only the part after the last dot counts:
    // "a.b.xlsx" gives XLSX. A path with no extension ends in the error.
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("XLSX")) {
        writeModelXlsx(path, QStringLiteral("Planilha1"), model);
        return;
    }
    if (ext == QLatin1String("XLS")) {
        writeModelXls(path, QStringLiteral("Planilha1"), model);
        return;
    }
    throw ReportError(QStringLiteral("Extensão de arquivo não suportada!"));
}

// An installed opener replaces the desktop entirely, and its result is returned as is.
bool openWithDesktop(const QString& path)
{
    if (opener())
        return opener()(path);
    // A file URL needs an absolute path; a relative one would lose the current directory.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// Setting an empty opener brings back the desktop's own handling.
void setDesktopOpener(DesktopOpener o) { opener() = std::move(o); }

} // namespace trelm::report
