/*
 * Edits SQL text held as a list of lines: plain substitution, optional sections switched on and
 * off, and the ORDER BY at the end replaced. Section switching joins the lines with newlines,
 * works on one string and splits it again, so a marker pair may span several lines, while
 * replaceInLines matches only within one line. rewriteOrderBy finds its place by the marker
 * comment that an earlier call appended, so a repeated sort replaces the previous one. Nothing is
 * remembered between calls except in the text itself.
 */
#include "platform/dataset/SqlLines.h"

namespace trelm::dataset {

QString replaceText(const QString& text, const QString& from, const QString& to)
{
    // An empty search text would match at pos without moving it, and the loop would never end.
    if (from.isEmpty())
        return text;
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = text.indexOf(from, pos, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += text.mid(pos, at - pos) + to;
        pos = at + from.size();
    }
    return out + text.mid(pos);
}

void replaceInLines(QStringList& lines, const QString& from, const QString& to)
{
    for (QString& line : lines)
        line = replaceText(line, from, to);
}

QString switchSections(const QString& input, const QStringList& names, bool enable)
{
    QString text = input;
    for (const QString& name : names) {
        const QString activeOpen = "/*" + name + "(I)*/";
        const QString activeClose = "/*" + name + "(F)*/";
        const QString offOpen = "/*" + name + "(R)";
        const QString offClose = name + "(R)*/";
        const QString& findOpen = enable ? offOpen : activeOpen;
        const QString& findClose = enable ? offClose : activeClose;
        const QString& newOpen = enable ? activeOpen : offOpen;
        const QString& newClose = enable ? activeClose : offClose;
        // Each pass gives one section its other form, whose opening marker findOpen does not
        // match, so searching again from the start moves on to the next section.
        for (;;) {
            const qsizetype open = text.indexOf(findOpen);
            if (open < 0)
                break;
            const qsizetype close = text.indexOf(findClose, open + findOpen.size());
            if (close < 0)
                break;
            QString inner = text.mid(open + findOpen.size(), close - open - findOpen.size());
            // Switching off turns ":ID" into "::ID", and a "::" cast into "::::"; halving the
            // pairs on the way back restores both exactly.
            inner = enable ? replaceText(inner, "::", ":") : replaceText(inner, ":", "::");
            text = text.left(open) + newOpen + inner + newClose + text.mid(close + findClose.size());
        }
    }
    return text;
}

void switchSections(QStringList& lines, const QStringList& names, bool enable)
{
    lines = switchSections(lines.join('\n'), names, enable).split('\n');
}

void rewriteOrderBy(QStringList& lines, const QString& fieldName, OrderByStyle style, const QString& direction)
{
    const QString quoted = '"' + fieldName + '"';
    if (style == OrderByStyle::Toggle || style == OrderByStyle::Plain) {
        QString suffix;
        if (style == OrderByStyle::Toggle) {
            const bool ascending = lines.join('\n').contains("ORDER BY " + quoted + " ASC /* ORDER ASC */");
            // No sort yet, or a sort on another field, counts as not ascending, so the first click
            // gives ASC.
            suffix = ascending ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */";
        }
        QString text = lines.join('\n');
        const qsizetype marker = text.indexOf(kOrderByMarker);
        if (marker >= 0)
            text = text.left(marker);
        else
            text = "SELECT * FROM (" + text + ") X";
        lines = text.split('\n');
        // Cutting just before the marker keeps the newline ahead of it, which split turns into an
        // empty last line.
        if (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        lines << kOrderByMarker << "ORDER BY " + quoted + suffix;
        return;
    }
    qsizetype found = -1;
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(kOrderByMarker)) {
            found = i;
            break;
        }
    const bool cut = found > 0; // a marker on the very first line counts as not found
    if (cut)
        lines = lines.mid(0, found);
    const bool hasWhere = lines.join('\n').contains(kWhereMarker);
    if (!hasWhere && (style == OrderByStyle::Browse || !cut))
        lines << kWhereMarker;
    lines << kOrderByMarker << "ORDER BY " + quoted + direction;
}

} // namespace trelm::dataset
