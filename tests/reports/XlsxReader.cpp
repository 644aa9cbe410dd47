/*
 * Reads a spreadsheet back by having the unzip program print each XML part, then parsing it in
 * memory. Shared strings are collected first because text cells hold only an index into them. ok
 * is set at the very end, so a missing or empty first sheet returns before it.
 */
#include "XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// A timeout, a failed unzip and a missing part all give an empty array. For the shared strings
// that simply means an empty list.
QByteArray entry(const QString& zip, const QString& name)
{
    QProcess p;
    p.start("unzip", {"-p", zip, name});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Letters count in base 26 from A = 1: "AB12" gives 1 * 26 + 2 = 28, so column 27 counted from
// zero. Expects capitals.
int columnOf(const QString& ref)
{
    int col = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        col = col * 26 + (c.toLatin1() - 'A' + 1);
    }
    return col - 1;
}

} // namespace

QString XlsxContent::text(int row, int col) const { return cell(row, col).value; }

// Positions outside the table give a blank cell with static lifetime, so the returned reference
// stays valid.
const XlsxCell& XlsxContent::cell(int row, int col) const
{
    static const XlsxCell none;
    if (row < 0 || row >= static_cast<int>(cells.size()) || col < 0 || col >= static_cast<int>(cells[row].size()))
        return none;
    return cells[row][col];
}

XlsxContent readXlsx(const QString& path)
{
    XlsxContent out;
    QStringList shared;
    {
        QXmlStreamReader x(entry(path, "xl/sharedStrings.xml"));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                // Formatted text is split over several t elements in one si; they are joined,
                // keeping one list entry per index.
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                shared << current;
                inSi = false;
            }
        }
    }
    {
        QXmlStreamReader x(entry(path, "xl/workbook.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                out.sheetNames << x.attributes().value("name").toString();
    }
    const QByteArray sheet = entry(path, "xl/worksheets/sheet1.xml");
    if (sheet.isEmpty())
        return out;
    QXmlStreamReader x(sheet);
    int row = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"col") {
            const int min = x.attributes().value("min").toInt();
            // A col element can span several columns; the width is stored under the first one,
            // counted from zero.
            out.columnWidths[min - 1] = x.attributes().value("width").toDouble();
        } else if (x.name() == u"row") {
            row = x.attributes().value("r").toInt() - 1;
            if (static_cast<int>(out.cells.size()) <= row)
                out.cells.resize(row + 1);
        } else if (x.name() == u"c") {
            const int col = columnOf(x.attributes().value("r").toString());
            XlsxCell c;
            c.type = x.attributes().value("t").toString();
            c.style = x.attributes().value("s").toInt();
            // The format's default: a cell without a t attribute is a number.
            if (c.type.isEmpty())
                c.type = "n";
            // Reads on to the cell's own end tag, so its children never reach the outer loop.
            while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v")
                    c.value = x.readElementText();
            }
            // The value so far is an index; one outside the list gives an empty text.
            if (c.type == "s")
                c.value = shared.value(c.value.toInt());
            auto& r = out.cells[row];
            if (static_cast<int>(r.size()) <= col)
                r.resize(col + 1);
            r[col] = c;
        }
    }
    out.ok = true;
    return out;
}
