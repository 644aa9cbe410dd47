/*
 * Takes the Workbook stream out of the compound file with libgsf, cuts it into records, then goes
 * through those records to fill the cell table. Text cells hold only an index, so the shared
 * strings have to come before them in the stream. A failure sets error and ends the reading,
 * leaving in place whatever was gathered until then.
 */
#include "XlsReader.h"

#include <QByteArray>
#include <QFile>

#pragma push_macro("signals")
#undef signals
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#pragma pop_macro("signals")

#include <cstring>

namespace {

// Little-endian reads at a given offset: bytes 09 08 give 0x0809. The caller must keep offsets
// inside the array and the array alive, as only a reference is held.
struct Reader {
    const QByteArray& d;
    qsizetype at = 0;
    quint8 u8(qsizetype p) const { return quint8(d[p]); }
    quint16 u16(qsizetype p) const { return quint16(u8(p) | u8(p + 1) << 8); }
    // The upper half is widened before the shift, since 0x8000 or more shifted by 16 would
    // overflow an int.
    quint32 u32(qsizetype p) const { return quint32(u16(p) | quint32(u16(p + 2)) << 16); }
};

// Success shows in error staying empty, not in the bytes returned: a failed read still returns the
// buffer.
QByteArray workbookStream(const QString& path, QString* error)
{
    GError* e = nullptr;
    GsfInput* file = gsf_input_stdio_new(QFile::encodeName(path).constData(), &e);
    if (!file) {
        *error = e ? QString::fromUtf8(e->message) : QStringLiteral("cannot open");
        if (e)
            g_error_free(e);
        return {};
    }
    GsfInfile* ole = gsf_infile_msole_new(file, &e);
    // Dropped on both outcomes; from here on the file is reached through ole.
    g_object_unref(file);
    if (!ole) {
        *error = e ? QString::fromUtf8(e->message) : QStringLiteral("not a compound file");
        if (e)
            g_error_free(e);
        return {};
    }
    QByteArray out;
    if (GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook")) {
        out.resize(qsizetype(gsf_input_size(stream)));
        if (!gsf_input_read(stream, size_t(out.size()), reinterpret_cast<guint8*>(out.data())))
            *error = QStringLiteral("short Workbook stream");
        g_object_unref(stream);
    } else {
        *error = QStringLiteral("no Workbook stream");
    }
    g_object_unref(ole);
    return out;
}

} // namespace

// Rows differ in length, so the column is checked against its own row. Anything outside gives a
// shared blank cell of kind 0.
const XlsCell& XlsContent::cell(int row, int col) const
{
    static const XlsCell none;
    if (row < 0 || row >= int(cells.size()) || col < 0 || col >= int(cells[size_t(row)].size()))
        return none;
    return cells[size_t(row)][size_t(col)];
}

XlsContent readXls(const QString& path)
{
    XlsContent x;
    const QByteArray d = workbookStream(path, &x.error);
    if (!x.error.isEmpty())
        return x;
    Reader in{d};
    // Every record: type, length, data; CONTINUE records joined to the record before.
    struct Record {
        quint16 type;
        qsizetype pos;
        QByteArray data;
        std::vector<qsizetype> pieces;  // where each continuation starts in data
    };
    std::vector<Record> records;
    // Fewer than four bytes left can't hold a record header, so they end the loop without an
    // error.
    for (qsizetype p = 0; p + 4 <= d.size();) {
        const quint16 type = in.u16(p), len = in.u16(p + 2);
        if (p + 4 + len > d.size()) {
            x.error = QStringLiteral("record past the stream's end");
            return x;
        }
        const QByteArray data = d.mid(p + 4, len);
        if (type == 0x003C && !records.empty()) {
            // Noted before the append, so it is the offset at which the continuation's first byte
            // lands.
            records.back().pieces.push_back(records.back().data.size());
            records.back().data += data;
        } else {
            records.push_back(Record{type, p, data, {}});
        }
        p += 4 + len;
        // A sheet's entry: name length at byte 6, a flag at byte 7 for 16-bit characters, the name
        // from byte 8.
        if (type == 0x0085) {
            Reader r{data};
            const int n = r.u8(6);
            const bool wide = r.u8(7) & 1;
            QString name;
            for (int i = 0; i < n; ++i)
                name += wide ? QChar(r.u16(8 + 2 * i)) : QChar(r.u8(8 + i));
            x.sheetNames << name;
        }
    }
    // The stream must open with a BOF record (0x0809) whose version is 0x0600, BIFF8.
    if (records.empty() || records[0].type != 0x0809 || Reader{records[0].data}.u16(0) != 0x0600) {
        x.error = QStringLiteral("not a BIFF8 workbook");
        return x;
    }
    QStringList sst;
    // Grows the table as needed: row 3 in an empty table makes four rows, the first three without
    // cells.
    auto setCell = [&](int row, int col, XlsCell c) {
        if (int(x.cells.size()) <= row)
            x.cells.resize(size_t(row) + 1);
        auto& line = x.cells[size_t(row)];
        if (int(line.size()) <= col)
            line.resize(size_t(col) + 1);
        line[size_t(col)] = std::move(c);
    };
    for (const Record& rec : records) {
        Reader r{rec.data};
        if (rec.type == 0x00FC) {
            // Shared strings: a text cut at a continuation goes on after a flags byte of its own.
            const quint32 unique = r.u32(4);
            // Past the two counts, total and unique, of four bytes each.
            qsizetype p = 8;
            size_t piece = 0;
            auto nextPiece = [&] { return piece < rec.pieces.size() ? rec.pieces[piece] : rec.data.size(); };
            for (quint32 s = 0; s < unique && p + 3 <= rec.data.size(); ++s) {
                // A string that starts right at a continuation has its normal header there, with
                // no extra flags byte, so that boundary is passed first.
                while (piece < rec.pieces.size() && p >= rec.pieces[piece])
                    ++piece;
                const int cch = r.u16(p);
                bool wide = r.u8(p + 2) & 1;
                // Such strings carry extra data that would put every later string out of step.
                if (r.u8(p + 2) & 0x0C) {
                    x.error = QStringLiteral("rich or phonetic strings are not read");
                    return x;
                }
                p += 3;
                QString text;
                for (int i = 0; i < cch; ++i) {
                    // Five characters cut after two: the byte here sets the width of the other
                    // three, which may differ from that of the first two.
                    if (p == nextPiece()) {
                        wide = r.u8(p) & 1;
                        ++p;
                        ++piece;
                    }
                    text += wide ? QChar(r.u16(p)) : QChar(r.u8(p));
                    p += wide ? 2 : 1;
                }
                sst << text;
            }
        } else if (rec.type == 0x00FD) {
            const quint32 i = r.u32(6);
            setCell(r.u16(0), r.u16(2), XlsCell{'s', i < quint32(sst.size()) ? sst[qsizetype(i)] : QStringLiteral("?sst"), 0, r.u16(4)});
        } else if (rec.type == 0x0203) {
            double v = 0;
            // Byte 6 isn't aligned for a double, so the value is copied out rather than read
            // through a cast pointer.
            std::memcpy(&v, rec.data.constData() + 6, sizeof v);
            setCell(r.u16(0), r.u16(2), XlsCell{'n', {}, v, r.u16(4)});
        }
    }
    return x;
}
