#include "platform/report/Xls.h"

#include "platform/report/ReportError.h"
#include "platform/report/SheetCells.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QVariant>

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <cstring>
#include <vector>

namespace trelm::report {

namespace {

// The format's limits: 65,536 rows, 256 columns, 32,767 characters in a cell.
constexpr int kMaxRows = 65536, kMaxColumns = 256, kMaxText = 32767;
// A record's data holds at most this many bytes; what is longer goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;

// Record numbers.
enum : quint16 {
    kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031, kXf = 0x00E0,
    kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C, kDimensions = 0x0200,
    kWindow2 = 0x023E, kLabelSst = 0x00FD, kNumber = 0x0203, kExtSst = 0x00FF
};

// Extended formats: 15 style formats and the cell formats after them (general, short date, date
// and time; 14 and 22 are the built-in number formats of those).
constexpr quint16 kXfGeneral = 15, kXfDate = 16, kXfDateTime = 17;

class Bytes {
public:
    void u8(quint8 v) { data_.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v)
    {
        u16(quint16(v));
        u16(quint16(v >> 16));
    }
    void f64(double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits));
        u32(quint32(bits >> 32));
    }
    void append(const Bytes& other) { data_.append(other.data_); }
    void utf16(QStringView text)
    {
        for (QChar c : text)
            u16(c.unicode());
    }
    qsizetype size() const { return data_.size(); }
    const QByteArray& data() const { return data_; }
    void clear() { data_.clear(); }
    void patchU32(qsizetype at, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            data_[at + i] = char(quint8(v >> (8 * i)));
    }

private:
    QByteArray data_;
};

// The workbook stream, record by record.
class Stream {
public:
    void record(quint16 type, const Bytes& body)
    {
        out_.u16(type);
        out_.u16(quint16(body.size()));
        out_.append(body);
    }
    qsizetype position() const { return out_.size(); }
    void patchU32(qsizetype at, quint32 v) { out_.patchU32(at, v); }
    const QByteArray& data() const { return out_.data(); }

private:
    Bytes out_;
};

void bof(Stream& s, quint16 kind)
{
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(0x00000006);
    s.record(kBof, b);
}

void eof(Stream& s) { s.record(kEof, Bytes()); }

void font(Stream& s)
{
    Bytes b;
    b.u16(200);     // 10 points, in twentieths
    b.u16(0);       // no attributes
    b.u16(0x7FFF);  // the window's text colour
    b.u16(400);     // normal weight
    b.u16(0);       // no super- or subscript
    b.u8(0);        // no underline
    b.u8(0);        // family
    b.u8(0);        // character set
    b.u8(0);
    const QString name = QStringLiteral("Arial");
    b.u8(quint8(name.size()));
    b.u8(0x01);  // UTF-16
    b.utf16(name);
    s.record(kFont, b);
}

void xf(Stream& s, bool style, quint16 numberFormat)
{
    Bytes b;
    b.u16(0);                          // font 0
    b.u16(numberFormat);
    b.u16(style ? 0xFFF5 : 0x0001);    // locked; a style format has no parent, a cell's is style 0
    b.u8(0x20);                        // aligned at the bottom
    b.u8(0);                           // no rotation
    b.u8(0);                           // no indent
    b.u8(style ? 0xF4 : (numberFormat ? 0x04 : 0x00));  // attributes of their own
    b.u32(0);                          // no borders
    b.u32(0);
    b.u16(0x20C0);                     // pattern colours: the window's
    s.record(kXf, b);
}

// The shared string table: cell texts once each, in CONTINUE records past the first record's
// room. A text cut between two records goes on after one byte of flags. Then its index (EXTSST):
// where every dsst-th text starts, in the stream and in its record.
void sst(Stream& s, const QStringList& texts, quint32 cells)
{
    Bytes b;
    b.u32(cells);
    b.u32(quint32(texts.size()));
    quint16 type = kSst;
    auto flush = [&] {
        s.record(type, b);
        b.clear();
        type = kContinue;
    };
    const quint16 perBucket = quint16(std::max<qsizetype>(8, (texts.size() + 127) / 128));
    Bytes index;
    index.u16(perBucket);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        if (b.size() + 3 + (text.isEmpty() ? 0 : 2) > kMaxRecordData)
            flush();
        if (i % perBucket == 0) {
            index.u32(quint32(s.position() + 4 + b.size()));
            index.u16(quint16(4 + b.size()));
            index.u16(0);
        }
        b.u16(quint16(text.size()));
        b.u8(0x01);  // UTF-16
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype room = (kMaxRecordData - b.size()) / 2;
            if (room == 0) {
                flush();
                b.u8(0x01);
                room = (kMaxRecordData - 1) / 2;
            }
            const qsizetype n = std::min(room, text.size() - done);
            b.utf16(QStringView(text).mid(done, n));
            done += n;
        }
    }
    flush();
    s.record(kExtSst, index);
}

struct Cell {
    quint16 row = 0, col = 0, xf = kXfGeneral;
    bool text = false;
    quint32 sst = 0;
    double number = 0;
};

// A date's serial number: days since 30 December 1899, the time of day as the fraction.
double serial(const QDateTime& dt)
{
    static const QDate origin(1899, 12, 30);
    const double ms = dt.time().msecsSinceStartOfDay();
    return double(origin.daysTo(dt.date())) + ms / 86400000.0;
}

// The sheet's cells as the grid's walk gives them (writeModelCells): texts once each in the
// shared string table.
class Sheet {
public:
    void writeText(int r, int c, const QString& text)
    {
        if (text.isEmpty())
            return;
        if (text.size() > kMaxText)
            throw ReportError(QStringLiteral("A célula da linha %1, coluna %2, tem mais de %3 caracteres, que o "
                                             "formato XLS não comporta. Escolha o formato XLSX.")
                                  .arg(r + 1)
                                  .arg(c + 1)
                                  .arg(kMaxText));
        auto it = index_.constFind(text);
        if (it == index_.constEnd()) {
            it = index_.insert(text, quint32(texts.size()));
            texts << text;
        }
        cells.push_back(Cell{quint16(r), quint16(c), kXfGeneral, true, *it, 0});
        ++textCells;
    }
    void writeNumber(int r, int c, double v) { cells.push_back(Cell{quint16(r), quint16(c), kXfGeneral, false, 0, v}); }
    void writeInteger(int r, int c, qlonglong v) { writeNumber(r, c, double(v)); }
    void writeDate(int r, int c, const QDate& v)
    {
        if (v.isValid())
            cells.push_back(Cell{quint16(r), quint16(c), kXfDate, false, 0, serial(v.startOfDay())});
    }
    void writeDateTime(int r, int c, const QDateTime& v)
    {
        if (v.isValid())
            cells.push_back(Cell{quint16(r), quint16(c), kXfDateTime, false, 0, serial(v)});
    }

    QStringList texts;
    std::vector<Cell> cells;
    quint32 textCells = 0;

private:
    QHash<QString, quint32> index_;
};

QByteArray workbook(const QString& sheetName, const QAbstractItemModel& model)
{
    const int rows = model.rowCount() + 1;
    const int cols = model.columnCount();
    if (rows > kMaxRows || cols > kMaxColumns)
        throw ReportError(QStringLiteral("O grid tem %1 linhas e %2 colunas; o formato XLS comporta até %3 linhas e %4 "
                                         "colunas. Escolha o formato XLSX.")
                              .arg(rows - 1)
                              .arg(cols)
                              .arg(kMaxRows - 1)
                              .arg(kMaxColumns));
    Sheet grid;
    writeModelCells(grid, model);

    Stream s;
    // Workbook globals.
    bof(s, 0x0005);
    Bytes codepage;
    codepage.u16(1200);  // texts in UTF-16
    s.record(kCodepage, codepage);
    Bytes window;
    for (quint16 v : {0, 0, 0x25BC, 0x1572, 0x0038, 0, 0, 1, 0x0258})
        window.u16(v);
    s.record(kWindow1, window);
    for (int i = 0; i < 4; ++i)
        font(s);
    for (int i = 0; i < 15; ++i)
        xf(s, true, 0);
    xf(s, false, 0);
    xf(s, false, 14);
    xf(s, false, 22);
    Bytes style;
    style.u16(0x8000);  // built-in style on format 0
    style.u8(0);        // "Normal"
    style.u8(0xFF);
    s.record(kStyle, style);
    Bytes sheet;
    sheet.u32(0);  // the sheet's position, set below
    sheet.u8(0);   // visible
    sheet.u8(0);   // worksheet
    const QString name = sheetName.left(31);
    sheet.u8(quint8(name.size()));
    sheet.u8(0x01);
    sheet.utf16(name);
    const qsizetype sheetPosition = s.position() + 4;
    s.record(kBoundSheet, sheet);
    sst(s, grid.texts, grid.textCells);
    eof(s);

    // The sheet.
    s.patchU32(sheetPosition, quint32(s.position()));
    bof(s, 0x0010);
    Bytes dimensions;
    dimensions.u32(0);
    dimensions.u32(quint32(rows));
    dimensions.u16(0);
    dimensions.u16(quint16(cols));
    dimensions.u16(0);
    s.record(kDimensions, dimensions);
    Bytes window2;
    window2.u16(0x06B6);  // gridlines, headings, zeros, outline; the selected and shown sheet
    window2.u16(0);
    window2.u16(0);
    window2.u32(0x40);
    window2.u16(0);
    window2.u16(0);
    window2.u32(0);
    s.record(kWindow2, window2);
    for (const Cell& cell : grid.cells) {
        Bytes b;
        b.u16(cell.row);
        b.u16(cell.col);
        b.u16(cell.xf);
        if (cell.text) {
            b.u32(cell.sst);
            s.record(kLabelSst, b);
        } else {
            b.f64(cell.number);
            s.record(kNumber, b);
        }
    }
    eof(s);
    QByteArray out = s.data();
    // A workbook stream shorter than 4096 bytes would sit in the compound file's small blocks,
    // which some programs do not read for it.
    if (out.size() < 4096)
        out.append(4096 - out.size(), '\0');
    return out;
}

// GLib objects released when they leave scope.
template <typename T>
struct Ref {
    T* p = nullptr;
    ~Ref()
    {
        if (p)
            g_object_unref(p);
    }
};

} // namespace

void writeModelXls(const QString& path, const QString& sheetName, const QAbstractItemModel& model)
{
    const QByteArray stream = workbook(sheetName, model);
    GError* error = nullptr;
    Ref<GsfOutput> file{gsf_output_stdio_new(QFile::encodeName(path).constData(), &error)};
    if (!file.p) {
        // libgsf's message names the temporary file it writes first; the user chose another.
        if (error)
            g_error_free(error);
        throw ReportError(cannotWriteFile(path));
    }
    Ref<GsfOutfile> ole{gsf_outfile_msole_new(file.p)};
    Ref<GsfOutput> child{gsf_outfile_new_child(ole.p, "Workbook", FALSE)};
    bool ok = child.p && gsf_output_write(child.p, size_t(stream.size()), reinterpret_cast<const guint8*>(stream.constData()));
    if (child.p)
        ok = gsf_output_close(child.p) && ok;
    ok = gsf_output_close(GSF_OUTPUT(ole.p)) && ok;
    if (!ok) {
        const GError* e = gsf_output_error(file.p);
        throw ReportError(cannotWriteFile(path, e ? QString::fromUtf8(e->message) : QString()));
    }
}

} // namespace trelm::report
