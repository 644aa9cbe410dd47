/*
 * Lays out text for fixed columns, parses and rounds numbers, folds accents and encodes texts. The
 * aligners build on TiraEspacos and ReplicaCaracter, and their truncating variants go through
 * cutOr, which either cuts or hands over to the plain aligner. SHA1Texto yields raw bytes that
 * DigestParaHex can turn into text. The accent table is built on the first call of TiraAcentos and
 * only read afterwards.
 */
#include "framework/utils/Utils.h"

#include <QLocale>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace trelm::utils {

namespace {

// Only the plain space counts as a blank; tabs and line breaks stay in the text.
qsizetype leadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

qsizetype trailingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[text.size() - 1 - i] == u' ')
        ++i;
    return i;
}

} // namespace

namespace {

// The first width characters of the trimmed text when it is longer than width, else the text
// laid out by align.
QString cutOr(const QString& text, int width, QString (*align)(const QString&, int))
{
    // The cut is decided on the trimmed length, but align receives the untrimmed text because it
    // counts its filling from that length.
    const QString trimmed = TiraEspacos(text);
    if (trimmed.size() > width)
        return trimmed.left(std::max(width, 0));
    return align(text, width);
}

} // namespace

QString SomenteNumeros(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

QString TiraEspacos(const QString& text)
{
    return TiraEspacosDireita(TiraEspacosEsquerda(text));
}

QString TiraEspacosEsquerda(const QString& text)
{
    return text.mid(leadingBlanks(text));
}

QString TiraEspacosDireita(const QString& text)
{
    return text.left(text.size() - trailingBlanks(text));
}

QString ReplicaCaracter(QChar c, int count)
{
    // The aligners rely on this guard: width minus length is negative for a text longer than the
    // width, and nothing is added then.
    return count > 0 ? QString(count, c) : QString();
}

QString ReplicaTexto(const QString& text, int count)
{
    return count > 0 ? text.repeated(count) : QString();
}

QString AlinhaDireita(const QString& text, int width)
{
    // With width 5, " ab" gets 5 - 3 = 2 blanks before "ab", so the result has 4 characters.
    return ReplicaCaracter(u' ', width - int(text.size())) + TiraEspacos(text);
}

QString AlinhaDireitaTrunca(const QString& text, int width)
{
    return cutOr(text, width, &AlinhaDireita);
}

QString AlinhaEsquerda(const QString& text, int width)
{
    return TiraEspacos(text) + ReplicaCaracter(u' ', width - int(text.size()));
}

QString AlinhaEsquerdaTrunca(const QString& text, int width)
{
    return cutOr(text, width, &AlinhaEsquerda);
}

QString Centraliza(const QString& text, int width)
{
    // Fills the left side only, half rounded down: "abc" in width 10 gets 3 blanks before it and
    // none after.
    return ReplicaCaracter(u' ', (width - int(text.size())) / 2) + TiraEspacos(text);
}

QString ZerosEsquerda(const QString& text, int width)
{
    return ReplicaCaracter(u'0', width - int(text.size())) + TiraEspacos(text);
}

QString ApagaTexto(const QString& text, int position, int count)
{
    if (position < 1 || position > text.size() || count <= 0)
        return text;
    QString out = text;
    out.remove(position - 1, count);
    return out;
}

QString FormataQuinzeDigitos(const QString& text)
{
    // Kept as digits rather than read into a floating number, so long numbers lose nothing.
    QString digits = SomenteNumeros(text);
    // Zeros already present go before the filling is counted: "00012-3" becomes 123 behind twelve
    // zeros. More than fifteen significant digits are not cut, and a text without digits gives
    // fifteen zeros.
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    digits.remove(0, zeros);
    return ReplicaCaracter(u'0', 15 - int(digits.size())) + digits;
}

double TextoParaNumero(const QString& text, double defaultValue, QChar decimalSeparator)
{
    if (decimalSeparator != u',')
        return defaultValue;
    QString t = text.trimmed();
    // The thousands dots must go before the comma turns into a dot, or the decimal point would be
    // removed with them: "1.234,56" becomes "1234,56", then "1234.56".
    t.remove(u'.');
    t.replace(u',', u'.');
    // Refusing other letters keeps out words such as "inf" and "nan", which a floating-point
    // parser may accept.
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return defaultValue;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : defaultValue;
}

double Arredonda(int decimals, double value)
{
    const double scale = std::pow(10.0, decimals);
    // With 2 decimals, 0.125 becomes 12.5, then 12, then 0.12, while 0.375 gives 0.38. nearbyint
    // follows the current rounding mode, which is half to even by default.
    return std::nearbyint(value * scale) / scale;
}

PartesDataHora DecodificaDataHora(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return {std::uint16_t(d.year()), std::uint16_t(d.month()), std::uint16_t(d.day()),
            std::uint16_t(t.hour()), std::uint16_t(t.minute()), std::uint16_t(t.second()),
            std::uint16_t(t.msec())};
}

QString NomeMesExtenso(int month)
{
    static const char* const names[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                          "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (month < 1 || month > 12)
        throw std::out_of_range("Mês inválido: " + std::to_string(month) + ".");
    return QString::fromUtf8(names[month - 1]);
}

QVariant Nvl(const QVariant& value, const QVariant& defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

namespace {

// Replacement of each Latin-1 character (0 = kept).
std::array<char16_t, 256> latin1Folding()
{
    std::array<char16_t, 256> t{};
    auto set = [&t](const char16_t* from, char16_t to) {
        // The index is not checked, so the lists below may hold only characters under 256.
        for (; *from; ++from)
            t[*from] = to;
    };
    set(u"ÀÁÂÃÄÅÆ", u'A');
    set(u"àáâãäåæ¦ª", u'a');
    set(u"Ç", u'C');
    set(u"ç¢", u'c');
    set(u"ÈÉÊË", u'E');
    set(u"èéêë", u'e');
    set(u"ÌÍÎÏ¡", u'I');
    set(u"ìíîï", u'i');
    set(u"Ð", u'D');
    set(u"Ñ", u'N');
    set(u"ñ", u'n');
    set(u"ÒÓÔÕÖØ", u'O');
    set(u"òóôõöø§°º", u'o');
    set(u"ÙÚÛ", u'U');
    set(u"ùúûµ", u'u');
    set(u"Ý", u'Y');
    set(u"ýÿ¥", u'y');
    set(u"ß", u'b');
    set(u"²", u'2');
    set(u"³", u'3');
    set(u"\"'£¤©¬±¶¼½¾¿Þþ÷", u' ');
    return t;
}

char16_t foldOutsideLatin1(char16_t c)
{
    switch (c) {
    case u'\u0178': return u'Y'; // Ÿ
    case u'\u0160': return u'S'; // Š
    case u'\u017D': return u'Z'; // Ž
    case u'\u017E': return u'z'; // ž
    case u'\u0192': return u'f'; // ƒ
    case u'\u0152': return u'R'; // Œ
    case u'\u0153': return u'S'; // œ
    case u'\u201D':
    case u'\u2020':
    case u'\u2021': return u' ';
    default: return 0;
    }
}

} // namespace

QString TiraAcentos(const QString& text)
{
    static const std::array<char16_t, 256> folding = latin1Folding();
    QString out = text;
    // One character replaces one character, so the length, and with it any column layout, stays
    // the same.
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const char16_t to = u < 256 ? folding[u] : foldOutsideLatin1(u);
        if (to)
            c = QChar(to);
    }
    return out;
}

Sha1Digest SHA1Texto(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return Sha1::digest(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString DigestParaHex(const Sha1Digest& digest)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Two hex characters for each of the 20 bytes; the text can start uninitialized because the
    // loop writes all 40 positions.
    QString out(40, Qt::Uninitialized);
    for (std::size_t i = 0; i < digest.size(); ++i) {
        out[qsizetype(2 * i)] = QLatin1Char(hex[digest[i] >> 4]);
        out[qsizetype(2 * i + 1)] = QLatin1Char(hex[digest[i] & 0xF]);
    }
    return out;
}

QString Codifica64Texto(const QString& text)
{
    static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    QString out;
    out.reserve(text.size() * 4 / 3 + 1);
    // bits collects 8 bits per character and gives out 6 at a time, count being those still
    // waiting. "A" (01000001) gives 010000 = 16, "G"; the last two bits, filled with zeros on the
    // right, are 010000 again, so the result is "GG".
    std::uint32_t bits = 0;
    int count = 0;
    for (QChar c : text) {
        bits = (bits << 8) | (c.unicode() & 0xFF);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out.append(QLatin1Char(alphabet[(bits >> count) & 0x3F]));
        }
    }
    if (count > 0)
        out.append(QLatin1Char(alphabet[(bits << (6 - count)) & 0x3F]));
    return out;
}

QString CodificaURL(const QString& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Without the cast a byte of 128 or more could be negative and index hex out of range. "ç"
        // is C3 A7 in UTF-8 and becomes "%C3%A7".
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || std::string_view("!$'()*-.@_").find(char(b)) != std::string_view::npos) {
            out.append(QLatin1Char(char(b)));
        } else if (b == ' ') {
            // Since a blank becomes "+", a real plus sign is absent from the list above and goes
            // out as "%2B".
            out.append(u'+');
        } else {
            out.append(u'%');
            out.append(QLatin1Char(hex[b >> 4]));
            out.append(QLatin1Char(hex[b & 0xF]));
        }
    }
    return out;
}

QString CaminhoModulo()
{
    // Looking up this function's own address finds the file that holds this code, not the program
    // that loaded it; a failed lookup gives an empty path.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace trelm::utils
