/*
 * Answers questions about a page's texts and works out page geometry in millimetres. The searches
 * and the plain dump all go through Page::texts(), which returns pointers into `items`, so
 * changing that vector can leave them dangling. The printable area is derived from the oriented
 * page size.
 */
#include "platform/report/Page.h"

#include <algorithm>

namespace trelm::report {

QFont toQFont(const FontSpec& font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

std::vector<const TextItem*> Page::texts() const
{
    std::vector<const TextItem*> out;
    for (const auto& item : items)
        if (const auto* t = std::get_if<TextItem>(&item))
            out.push_back(t);
    return out;
}

// Exact and case-sensitive; with duplicates, the first in `items` order wins, not the first in
// reading order.
const TextItem* Page::findText(const QString& text) const
{
    for (const auto* t : texts())
        if (t->text == text)
            return t;
    return nullptr;
}

std::vector<const TextItem*> Page::textsContaining(const QString& part) const
{
    std::vector<const TextItem*> out;
    for (const auto* t : texts())
        if (t->text.contains(part))
            out.push_back(t);
    return out;
}

QString Page::plainText() const
{
    auto list = texts();
    std::stable_sort(list.begin(), list.end(), [](const TextItem* a, const TextItem* b) {
        // Tops up to 0.5 mm apart count as one line: tops 10.0 and 10.3 with lefts 50 and 20 put
        // the second text first.
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    for (const auto* t : list)
        lines << t->text;
    return lines.join(QLatin1Char('\n'));
}

QSizeF PageSetup::pageSizeMm() const
{
    // The paper may be given either way round; 210 x 297 in landscape gives 297 x 210.
    const double shortSide = std::min(paperMm.width(), paperMm.height());
    const double longSide = std::max(paperMm.width(), paperMm.height());
    return orientation == Orientation::Portrait ? QSizeF(shortSide, longSide) : QSizeF(longSide, shortSide);
}

QRectF PageSetup::printableMm() const
{
    const QSizeF s = pageSizeMm();
    return QRectF(marginLeft, marginTop, s.width() - marginLeft - marginRight, s.height() - marginTop - marginBottom);
}

PageSetup PageSetup::a4() { return PageSetup{}; }

PageSetup PageSetup::letter()
{
    PageSetup s;
    s.paperMm = QSizeF(215.9, 279.4);
    return s;
}

} // namespace trelm::report
