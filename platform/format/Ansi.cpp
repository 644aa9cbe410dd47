/*
 * Converts text between QString and single bytes of the Windows-1252 code page. DeAnsi indexes
 * kCodigos directly by the byte, and ParaAnsi looks characters up in a hash that extras() builds
 * from the same table, so a change to the table reaches both directions.
 */
#include "platform/format/Ansi.h"

#include <QHash>

namespace trelm::platform {

namespace {

// Windows-1252's characters in 0x80-0x9F (five codes are unused).
constexpr char16_t kCodigos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Built on the first call and reused after that; zero entries are skipped, so no character maps to
// an unused code.
const QHash<char16_t, char>& extras()
{
    static const QHash<char16_t, char> m = [] {
        const auto& codigos = kCodigos;
        QHash<char16_t, char> h;
        for (int i = 0; i < 32; ++i)
            if (codigos[i])
                h.insert(codigos[i], char(0x80 + i));
        return h;
    }();
    return m;
}

} // namespace

QByteArray ParaAnsi(const QString& texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    // Goes by UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            saida.append(char(u));
        else
            saida.append(extras().value(u, '?'));
    }
    return saida;
}

QString DeAnsi(const QByteArray& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (const char b : texto) {
        const auto u = static_cast<unsigned char>(b);
        // The five unused codes pass as the control characters of the same number.
        saida.append(u >= 0x80 && u < 0xA0 && kCodigos[u - 0x80] ? QChar(kCodigos[u - 0x80]) : QChar(u));
    }
    return saida;
}

} // namespace trelm::platform
