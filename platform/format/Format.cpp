/*
 * Turns numbers, dates and masked edit text into strings and reads them back. Numbers are printed
 * by way of decimal digits: digitsOf splits the value into digit strings, roundDigits rounds those
 * strings, and applyNumberFormat lays them into the tokens that parseNumberFormat made of one
 * format section. Reading goes through patterns: the try functions return nothing for a text they
 * reject, and their counterparts throw FormatError. Dates are written in one left-to-right scan of
 * the format, and masks are split by EditMask::parse before use. Calls share only constant tables
 * and compiled patterns.
 */
#include "platform/format/Format.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace trelm::format {

namespace {

// A non-negative number as decimal digits, taken with 15 significant digits (what the value
// shows when written), so that 1.005 is 1.005 and not 1.00499999...
struct Digits {
    QString integer;  // no leading zeros; "" for zero
    QString fraction; // no trailing zeros
};

// Prints the magnitude in scientific form and moves the point by the exponent: 1234.5 gives the
// mantissa 123450000000000 and exponent 3, so the point falls after four digits, leaving integer
// "1234" and fraction "5". The sign is dropped, so callers must carry it. Zero, infinities and NaN
// give two empty strings.
Digits digitsOf(double value)
{
    Digits d;
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value))
        return d;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // d.dddddddddddddde[+-]XX
    QString mantissa;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mantissa += QLatin1Char(*p);
    const int exponent = std::atoi(p + 1);
    // value = 0.mantissa × 10^(exponent + 1)
    const int point = exponent + 1;
    QString all = mantissa;
    // A value below 1 needs zeros between the point and its first digit: 0.05 has exponent -2, so
    // point is -1 and one zero goes in front.
    if (point <= 0) {
        d.fraction = QString(-point, '0') + all;
    } else if (point >= all.size()) {
        // The number is longer than the 15 digits held, so zeros fill the rest: 1e20 has point 21
        // and gets six of them.
        d.integer = all + QString(point - all.size(), '0');
    } else {
        d.integer = all.left(point);
        d.fraction = all.mid(point);
    }
    while (d.integer.startsWith('0'))
        d.integer.remove(0, 1);
    while (d.fraction.endsWith('0'))
        d.fraction.chop(1);
    return d;
}

// Adds one to a string of digits.
QString increment(QString digits)
{
    // Nines turn to zeros until a smaller digit takes the carry: "199" becomes "200".
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    // The carry ran off the left end, as in "99" to "100". An empty string also becomes "1", which
    // roundDigits needs to round 0.5 to 1 at zero decimals.
    if (i < 0)
        digits.prepend('1');
    return digits;
}

// Rounds half away from zero to `decimals` fraction digits; the fraction is padded to them.
Digits roundDigits(Digits d, int decimals, bool truncate = false)
{
    // The first dropped digit alone decides, since the digits are already the exact decimal text.
    // It is read by index, so decimals must not be negative.
    if (d.fraction.size() > decimals) {
        const bool up = !truncate && d.fraction[decimals] >= '5';
        d.fraction.truncate(decimals);
        if (up) {
            // Integer and fraction are joined so that a carry can cross the point: 9.99 at one
            // decimal gives "99", then "100", which splits again into "10" and "0".
            QString joined = increment(d.integer + d.fraction);
            d.integer = joined.left(joined.size() - decimals);
            d.fraction = joined.right(decimals);
        }
    }
    d.fraction = d.fraction.leftJustified(decimals, '0');
    while (d.integer.startsWith('0'))
        d.integer.remove(0, 1);
    return d;
}

// Zero keeps no sign, so -0.001 cut to two decimals gives 0 and not -0.
double toDouble(const Digits& d, bool negative)
{
    QString text = (d.integer.isEmpty() ? QStringLiteral("0") : d.integer);
    if (!d.fraction.isEmpty())
        text += '.' + d.fraction;
    const double v = text.toDouble();
    return negative && v != 0 ? -v : v;
}

// Splits at ';' outside quotes.
QStringList sections(const QString& format)
{
    // The list holds at least one section, even for an empty format, so callers may read the first
    // without a check. Quotes stay in the text because parseNumberFormat still has to tell quoted
    // characters from placeholders.
    QStringList list;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            list << current;
            current.clear();
            continue;
        }
        current += c;
    }
    list << current;
    return list;
}

// One piece of a parsed section: placeholder is filled only for Digit, and text only for Literal.
struct Token {
    enum Kind { Literal, Digit, Point } kind;
    QChar placeholder; // '0' or '#'
    QString text;
};

// A parsed section. "##,###,##0.00" gives 8 integer placeholders, firstZero 7, 2 fraction
// placeholders, minFraction 2 and thousands set.
struct NumberFormat {
    std::vector<Token> tokens;
    bool thousands = false;
    int intPlaceholders = 0;
    int firstZero = -1; // index among the integer placeholders of the first '0'
    int fracPlaceholders = 0;
    // Position of the last '0' after the point, counted from 1, so "0.0#" gives 1 and "0.#0" gives
    // 2; trailing zeros are cut no further than this.
    int minFraction = 0;
};

NumberFormat parseNumberFormat(const QString& section)
{
    NumberFormat f;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == '\'' || c == '"') {
            // A quote that is never closed takes the rest of the section as literal text.
            const qsizetype end = section.indexOf(c, i + 1);
            const QString text = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            f.tokens.push_back({Token::Literal, {}, text});
            i = end < 0 ? section.size() : end;
        } else if (c == '0' || c == '#') {
            f.tokens.push_back({Token::Digit, c, {}});
            if (afterPoint) {
                ++f.fracPlaceholders;
                if (c == '0')
                    f.minFraction = f.fracPlaceholders;
            } else {
                if (c == '0' && f.firstZero < 0)
                    f.firstZero = f.intPlaceholders;
                ++f.intPlaceholders;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            f.tokens.push_back({Token::Point, {}, {}});
        } else if (c == ',') {
            // One comma before the point turns grouping on for the whole integer part, wherever it
            // stands; the dots are placed by counting digits. After the point a comma is dropped.
            if (!afterPoint)
                f.thousands = true;
        } else {
            f.tokens.push_back({Token::Literal, {}, QString(c)});
        }
    }
    return f;
}

// Expects rounded to hold exactly fracPlaceholders fraction digits, as roundDigits leaves it.
// Walks the tokens from left to right, filling the integer placeholders so that the last one
// receives the units digit.
QString applyNumberFormat(const NumberFormat& f, const Digits& rounded, bool minus)
{
    QString fraction = rounded.fraction;
    while (fraction.size() > f.minFraction && fraction.endsWith('0'))
        fraction.chop(1);
    // Zeros are forced from the first '0' placeholder to the point: "##0" has 3 placeholders and
    // firstZero 2, so one digit is shown and 0 prints as "0", while "###" prints no digit for it.
    const int shownZeros = f.firstZero < 0 ? 0 : f.intPlaceholders - f.firstZero;
    const QString& digits = rounded.integer;
    QString integer = digits.size() >= shownZeros ? digits : QString(shownZeros - digits.size(), '0') + digits;

    QString out;
    if (minus)
        out += '-';
    int placeholder = 0;   // integer placeholders seen
    int fracIndex = 0;     // fraction placeholders seen
    bool afterPoint = false;
    bool printed = false;  // some digit written
    const int len = int(integer.size());
    auto emitDigit = [&](int pos) { // pos: index into `integer`
        out += integer[pos];
        printed = true;
        // A dot follows a digit when the digits still to come are a multiple of three: in 1234 the
        // 1 has three to its right and becomes "1.".
        const int fromRight = len - 1 - pos;
        if (f.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += '.';
    };
    for (const Token& t : f.tokens) {
        switch (t.kind) {
        case Token::Literal:
            // Literals before the first placeholder are always written, but one between integer
            // placeholders waits until a digit has been printed, so "##-##" shows 5 as "5" and not
            // "-5".
            if (afterPoint || printed || placeholder == 0)
                out += t.text;
            break;
        case Token::Point:
            afterPoint = true;
            // The comma goes with the fraction: 2 under "0.###" has its zeros trimmed away and
            // prints as "2".
            if (!fraction.isEmpty())
                out += ',';
            break;
        case Token::Digit:
            if (afterPoint) {
                if (fracIndex < fraction.size())
                    out += fraction[fracIndex];
                ++fracIndex;
            } else {
                const int slot = f.intPlaceholders - 1 - placeholder; // from the right
                // The first placeholder also writes the digits that have no placeholder of their
                // own, so 1234 under "0" prints in full.
                if (placeholder == 0)
                    for (int pos = 0; pos < len - f.intPlaceholders; ++pos)
                        emitDigit(pos);
                // Placeholders beyond the number's length print nothing; the zeros a '0' requires
                // were already added to integer.
                if (slot < len)
                    emitDigit(len - 1 - slot);
                ++placeholder;
            }
            break;
        }
    }
    return out;
}

} // namespace

QString numberFormatOfKind(const QString& fieldName)
{
    struct Tipo {
        const char* palavra;
        const char* formato;
    };
    // The first word found decides: "PESO_FRETE" is a weight, "VALOR_FRETE" money.
    static const Tipo tipos[] = {
        {"VALOR", "##,###,##0.00"},      {"PRECO", "##,###,##0.00"},    {"PESO", "##,###,##0.000"},
        {"ALIQUOTA", "##,###,##0.00"},   {"PERCENTUAL", "##,###,##0.00"}, {"TOTAL", "##,###,##0.00"},
        {"SUBTOTAL", "##,###,##0.00"},   {"DESCONTO", "##,###,##0.00"}, {"ACRESCIMO", "##,###,##0.00"},
        {"SALDO", "##,###,##0.00"},      {"JUROS", "##,###,##0.00"},    {"MULTA", "##,###,##0.00"},
        {"DESPESA", "##,###,##0.00"},    {"BASE_CALCULO", "##,###,##0.00"}, {"FRETE", "##,###,##0.00"},
        {"QUANTIDADE", "##,###,##0.###"}, {"QTDE", "##,###,##0.###"},  {"QTD", "##,###,##0.###"},
    };
    // Keys, codes and numbers of things are no amounts, whatever else their names say.
    static const char* const naoSao[] = {"ID", "CODIGO", "COD", "NUMERO", "NR", "NUM", "SEQ", "SEQUENCIA", "CHAVE"};
    QString nome = fieldName.trimmed().toUpper();
    nome.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QStringList partes = nome.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return {};
    // The first or last word is enough to rule a name out, before the kinds are looked at:
    // "NUMERO_TOTAL" gets no format although TOTAL is a kind.
    for (const char* n : naoSao)
        if (partes.first() == QLatin1String(n) || partes.last() == QLatin1String(n))
            return {};
    int melhor = -1;
    const char* formato = nullptr;
    // The earliest position in the name wins, not the order of the table. Kinds of one word must
    // equal a whole word of the name, so "TOTALIZADOR" is not a TOTAL.
    for (const Tipo& t : tipos) {
        const QString palavra = QString::fromLatin1(t.palavra);
        // A word of the name (BASE_CALCULO is two), as the name's start when the kind is one word.
        const qsizetype onde = palavra.contains(QLatin1Char('_')) ? nome.indexOf(palavra)
                                                                  : partes.indexOf(palavra);
        if (onde < 0)
            continue;
        // Both sorts of kind need the same unit to be compared, so a character offset is turned
        // into a word index by counting underscores: in "VALOR_BASE_CALCULO" BASE_CALCULO is at 1,
        // and VALOR at 0 wins.
        const int posicao = palavra.contains(QLatin1Char('_'))
                                ? int(nome.left(onde).count(QLatin1Char('_')))
                                : int(onde);
        if (melhor < 0 || posicao < melhor) {
            melhor = posicao;
            formato = t.formato;
        }
    }
    return formato ? QString::fromLatin1(formato) : QString();
}

QString formatFloat(const QString& format, double value)
{
    // This must come before any digit work, since digitsOf returns the same empty strings for
    // these values as for zero.
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QStringList parts = sections(format);
    const bool negative = value < 0;
    // A missing or empty negative section leaves a negative number to the positive one, which then
    // gets a minus sign below.
    int index = (negative && parts.size() > 1 && !parts[1].isEmpty()) ? 1 : 0;
    if (parts[index].isEmpty())
        return floatToStr(value);
    NumberFormat f = parseNumberFormat(parts[index]);
    // The rounding is done before the test for zero, so -0.001 under "0.00" counts as zero and
    // prints "0,00" without a sign.
    Digits rounded = roundDigits(digitsOf(value), f.fracPlaceholders);
    const bool zero = rounded.integer.isEmpty() && !rounded.fraction.contains(QRegularExpression("[1-9]"));
    if (zero) {
        if (parts.size() > 2 && !parts[2].isEmpty()) {
            // The zero section may have another number of decimals, so its zeros are made anew
            // from empty digits.
            f = parseNumberFormat(parts[2]);
            rounded = roundDigits(Digits{}, f.fracPlaceholders);
        } else if (index == 1) {
            // A negative value that rounded to zero must not appear in the negative section's
            // style, such as in parentheses, so the positive section is used.
            f = parseNumberFormat(parts[0]);
            rounded = roundDigits(Digits{}, f.fracPlaceholders);
        }
        return applyNumberFormat(f, rounded, false);
    }
    // The negative section brings its own sign: -5 under "0.00;(0.00)" gives "(5,00)", whereas
    // under "0.00" alone it gives "-5,00".
    return applyNumberFormat(f, rounded, negative && index == 0);
}

QString floatToStr(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // formatFloat returns for these values before it looks at the format, so the two functions do
    // not call each other without end.
    if (!std::isfinite(value))
        return formatFloat({}, value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // Plain digits are used as long as the 15 digits reach the units: 1e14 is written in full and
    // 1e15 as "1E15". At the small end 0.00001 stays plain and 0.000001 becomes "1E-6".
    if (exponent >= 15 || exponent < -5) {
        QString mantissa = QString::fromLatin1(buffer, int(std::strchr(buffer, 'e') - buffer));
        while (mantissa.endsWith('0'))
            mantissa.chop(1);
        if (mantissa.endsWith('.'))
            mantissa.chop(1);
        return sign + mantissa.replace('.', ',') + 'E' + (exponent < 0 ? "-" : "") + QString::number(std::abs(exponent));
    }
    const Digits d = digitsOf(value);
    return sign + (d.integer.isEmpty() ? QStringLiteral("0") : d.integer) + (d.fraction.isEmpty() ? QString() : ',' + d.fraction);
}

std::optional<double> tryToFloat(const QString& text)
{
    // A dot is accepted only before a group of three digits, so "1.500" is 1500 and "1.50" does
    // not match at all.
    static const QRegularExpression re(R"(^\s*([+-]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?(?:[eE]([+-]?\d+))?\s*$)");
    const auto m = re.match(text);
    // Each part of the pattern is optional, so it also matches "", "-" and ","; at least one digit
    // on either side of the comma is required here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString plain = m.captured(2).remove('.');
    if (plain.isEmpty())
        plain = "0";
    if (!m.captured(3).isEmpty())
        plain += '.' + m.captured(3);
    if (!m.captured(4).isEmpty())
        plain += 'e' + m.captured(4);
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return m.captured(1) == "-" ? -v : v;
}

double toFloat(const QString& text)
{
    if (auto v = tryToFloat(text))
        return *v;
    // The message is stored as UTF-8, so what() has to be decoded as UTF-8 to keep its accents.
    throw FormatError(("'" + text + "' não é um valor numérico válido").toStdString());
}

std::optional<double> tryToAmount(const QString& text)
{
    // The pattern of tryToFloat without the exponent. What passes here also passes there, so the
    // value is left to tryToFloat and this step only narrows what is accepted.
    static const QRegularExpression re(R"(^\s*[+-]?(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    return tryToFloat(text);
}

double toAmount(const QString& text, const QString& fieldLabel)
{
    // Blank counts as zero only here; toFloat throws for the same text.
    if (text.trimmed().isEmpty())
        return 0;
    if (auto v = tryToAmount(text))
        return *v;
    throw FormatError((fieldLabel + ": '" + text.trimmed() +
                       "' não é um valor numérico válido. Use a vírgula para os decimais e o ponto só "
                       "entre os milhares, como em 1.500,50.")
                          .toStdString());
}

std::optional<long long> tryToInt(const QString& text)
{
    static const QRegularExpression re(R"(^\s*([+-]?)(\d{1,3}(?:\.\d{3})+|\d+)\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The sign is read with the digits: the smallest integer has no positive counterpart.
    bool ok = false;
    // The dots are dropped first, so "1.500" reads as 1500. A number outside 64 bits fails in
    // toLongLong and gives nothing.
    const long long v = (m.captured(1) + m.captured(2).remove('.')).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

long long toInt(const QString& text)
{
    if (auto v = tryToInt(text))
        return *v;
    throw FormatError(("'" + text + "' não é um número inteiro válido").toStdString());
}

long long toWhole(double value, const QString& text)
{
    const double whole = std::nearbyint(value);
    // 2^63 is exactly representable; every double below it (and at or above -2^63) converts.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well. The cast below would be undefined for a value outside the range.
    if (!(whole >= -kLimit && whole < kLimit))
        throw FormatError(("'" + (text.isEmpty() ? floatToStr(value) : text) + "' não é um número inteiro válido")
                              .toStdString());
    return static_cast<long long>(whole);
}

double roundHalfEven(double value, int decimals)
{
    const double p = std::pow(10.0, decimals);
    const double produto = value * p;
    double inteiro = std::nearbyint(produto); // the default rounding mode sends halves to even
    // A half that only the product's own rounding made (2.675 is stored a little below it, and
    // × 100 rounds up to 267.5): the exact product decides the side.
    if (std::fabs(produto - std::trunc(produto)) == 0.5) {
        // fma computes value × p - produto with a single rounding, which shows which side of the
        // half the true product lies on. For 2.675 it is negative, so 267.5 goes down to 267; for
        // 0.125 it is zero, and 12.5 keeps the even 12.
        const double erro = std::fma(value, p, -produto);
        if (erro > 0)
            inteiro = std::ceil(produto);
        else if (erro < 0)
            inteiro = std::floor(produto);
    }
    return inteiro / p;
}

// The magnitude is rounded and the sign put back, so -1.005 gives -1.01 just as 1.005 gives 1.01.
// An infinity or NaN comes back as 0, because digitsOf has no digits for it.
double roundHalfAway(double value, int decimals)
{
    return toDouble(roundDigits(digitsOf(value), decimals), value < 0);
}

double truncateTo(double value, int decimals)
{
    // Cutting the digit string avoids the binary product: 0.29 × 100 is slightly below 29 in a
    // double and would be cut to 0.28.
    return toDouble(roundDigits(digitsOf(value), decimals, true), value < 0);
}

double roundHalfUpTolerant(double value)
{
    const double whole = std::trunc(value);
    // The tolerance points away from zero: added to a negative fraction it would turn -1.23
    // into -1.22 (a cent lost on exact values).
    const double t = (value - whole) * 100 + (value < 0 ? -0.0001 : 0.0001);
    const double cents = std::trunc(t) / 100;
    // The first digit after the cents. For 1.005, t is about 0.5001, so cents is 0 and next is 5,
    // which adds the cent and gives 1.01. For a negative value next is zero or less, so no cent is
    // ever added.
    const double next = std::trunc((t - std::trunc(t)) * 10);
    const double result = whole + cents + (next >= 5 ? 0.01 : 0);
    return std::round(result * 100) / 100; // the nearest double to the two-decimal value
}

// --- dates -------------------------------------------------------------------------------

namespace {

// These tables hold UTF-8 text, hence fromUtf8 in the lookups below. They start at index 0, while
// the functions take numbers from 1 and return an empty string outside the range.
const std::array<const char*, 12> kMonths{"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                          "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const std::array<const char*, 12> kShortMonths{"jan", "fev", "mar", "abr", "mai", "jun",
                                               "jul", "ago", "set", "out", "nov", "dez"};
// Monday comes first to match QDate::dayOfWeek; another order would shift every name.
const std::array<const char*, 7> kDays{"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                       "sexta-feira", "sábado", "domingo"};
const std::array<const char*, 7> kShortDays{"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// Fills up with zeros but never shortens, so a number wider than width is written whole.
QString pad(int value, int width) { return QString::number(value).rightJustified(width, '0'); }

} // namespace

QString monthName(int month) { return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString(); }
QString shortMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kShortMonths[month - 1]) : QString();
}
QString dayName(int day) { return day >= 1 && day <= 7 ? QString::fromUtf8(kDays[day - 1]) : QString(); }
QString shortDayName(int day) { return day >= 1 && day <= 7 ? QString::fromUtf8(kShortDays[day - 1]) : QString(); }

QString formatDateTime(const QString& format, const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    const QString lower = format.toLower();
    // Decided from the whole format before the scan, because the hour is usually written before
    // the marker is reached.
    const bool twelve = lower.contains("am/pm") || lower.contains("a/p") || lower.contains("ampm");
    QString out;
    QChar lastLetter;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar l = c.toLower();
        qsizetype run = 1;
        // Counts equal letters without regard to case, so "Dd" is the same token as "dd".
        while (i + run < format.size() && format[i + run].toLower() == l)
            ++run;
        if (c == '\'' || c == '"') {
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (l == 'a') {
            const QString rest = lower.mid(i);
            const QString part = time.hour() < 12 ? "am" : "pm";
            // The case of the first letter in the format decides that of the output, so "AM/PM"
            // writes "PM" and "am/pm" writes "pm".
            if (rest.startsWith("am/pm")) {
                out += format[i].isUpper() ? part.toUpper() : part;
                i += 5;
            } else if (rest.startsWith("a/p")) {
                out += format[i].isUpper() ? part.left(1).toUpper() : part.left(1);
                i += 3;
            } else if (rest.startsWith("ampm")) {
                out += part.toUpper();
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (l.isLetter() && QStringLiteral("cdmyhnstz").contains(l)) {
            QChar token = l;
            // Only the last date or time letter counts, and separators leave it unchanged: in
            // "hh:mm" the m means minutes, while in "hh:nn dd/mm" the d comes between and it means
            // the month.
            if (token == 'm' && lastLetter == 'h')
                token = 'n';
            lastLetter = token;
            int hour = time.hour();
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelve) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            switch (token.unicode()) {
            case 'c':
                // Each c stands for itself, so a repeated one writes the date again. The time is
                // left out at midnight, as in dateTimeToStr.
                run = 1;
                out += dateToStr(date);
                if (time != QTime(0, 0))
                    out += ' ' + timeToStr(time);
                break;
            case 'd':
                // The token ends at six letters; a seventh is left for the next pass and starts a
                // new token. Five write the short date, six the long one with the weekday.
                run = std::min<qsizetype>(run, 6);
                if (run == 1)
                    out += QString::number(date.day());
                else if (run == 2)
                    out += pad(date.day(), 2);
                else if (run == 3)
                    out += shortDayName(date.dayOfWeek());
                else if (run == 4)
                    out += dayName(date.dayOfWeek());
                else if (run == 5)
                    out += dateToStr(date);
                else
                    out += dayName(date.dayOfWeek()) + ", " + QString::number(date.day()) + " de " +
                           monthName(date.month()) + " de " + QString::number(date.year());
                break;
            case 'm':
                run = std::min<qsizetype>(run, 4);
                if (run == 1)
                    out += QString::number(date.month());
                else if (run == 2)
                    out += pad(date.month(), 2);
                else if (run == 3)
                    out += shortMonthName(date.month());
                else
                    out += monthName(date.month());
                break;
            case 'y':
                // One or two letters give the last two digits of the year, three or more give
                // four, and the whole run is consumed.
                out += run <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
                break;
            case 'h':
                out += run == 1 ? QString::number(hour) : pad(hour, 2);
                break;
            case 'n':
                run = std::min<qsizetype>(run, 2);
                out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
                break;
            case 's':
                out += run == 1 ? QString::number(time.second()) : pad(time.second(), 2);
                break;
            case 'z':
                out += run >= 3 ? pad(time.msec(), 3) : QString::number(time.msec());
                break;
            case 't':
                run = std::min<qsizetype>(run, 2);
                // Both forms use the 24-hour clock, even when the format has an am/pm marker.
                out += run == 1 ? pad(time.hour(), 2) + ':' + pad(time.minute(), 2) : timeToStr(time);
                break;
            }
            // Uses run after the caps above, so only the letters that were written are skipped.
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString formatDate(const QString& format, const QDate& value)
{
    // The time is set to midnight, so hour tokens in the format print zeros and c prints the date
    // alone.
    return value.isValid() ? formatDateTime(format, QDateTime(value, QTime(0, 0))) : QString();
}

QString dateToStr(const QDate& date)
{
    return date.isValid() ? pad(date.day(), 2) + '/' + pad(date.month(), 2) + '/' + pad(date.year(), 4) : QString();
}

QString timeToStr(const QTime& time)
{
    return time.isValid() ? pad(time.hour(), 2) + ':' + pad(time.minute(), 2) + ':' + pad(time.second(), 2) : QString();
}

QString dateTimeToStr(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    QString text = dateToStr(value.date());
    // Milliseconds count in this test although they are not written, so half a second past
    // midnight still adds " 00:00:00".
    if (value.time() != QTime(0, 0))
        text += ' ' + timeToStr(value.time());
    return text;
}

std::optional<QDateTime> tryToDateTime(const QString& text)
{
    static const QRegularExpression re(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    // The pattern checks only the shape of the text. The day comes first there and last in QDate,
    // and values such as 31/02 or 25:00 are refused by the validity test below.
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    QTime time(0, 0);
    if (!m.captured(4).isEmpty())
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QDateTime toDateTime(const QString& text)
{
    if (auto v = tryToDateTime(text))
        return *v;
    throw FormatError(("'" + text + "' não é uma data válida").toStdString());
}

QDate toDate(const QString& text) { return toDateTime(text).date(); }

double toDayCount(const QDateTime& value)
{
    // An invalid date gives 0, the same count as 30/12/1899 at midnight, so a caller that must
    // tell them apart has to check first.
    if (!value.isValid())
        return 0;
    const double days = double(QDate(1899, 12, 30).daysTo(value.date()));
    // Noon on 01/01/1900 is two days after day 0 plus half a day, which makes 2.5.
    return days + value.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDayCount(double days)
{
    // Beyond some 270 million years (or not a number) there is no date: an invalid one.
    if (!(std::fabs(days) < 1e11))
        return {};
    // floor and not truncation, so the time part is never negative: -0.25 becomes day -1 plus
    // 0.75, which is 29/12/1899 at 18:00, and toDayCount gives -0.25 for it again.
    const double whole = std::floor(days);
    const qint64 ms = std::llround((days - whole) * 86400000.0);
    QDateTime dt(QDate(1899, 12, 30).addDays(qint64(whole)), QTime(0, 0));
    // Added as a duration because rounding can bring ms up to a full day, which then carries into
    // the next date.
    return dt.addMSecs(ms);
}

// --- edit masks --------------------------------------------------------------------------

EditMask EditMask::parse(const QString& text)
{
    // Sections split at ';' that are not escaped by '\'.
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The backslash is kept with its character, since positions and toQtInputMask interpret it
        // later; taking both at once keeps an escaped ';' from ending the section.
        if (text[i] == '\\' && i + 1 < text.size()) {
            current += text[i];
            current += text[++i];
        } else if (text[i] == ';') {
            parts << current;
            current.clear();
        } else {
            current += text[i];
        }
    }
    parts << current;
    EditMask m;
    m.mask = parts[0];
    // A missing or empty section leaves the default of the struct in place. Only "0" turns the
    // literals off, and any other text turns them on.
    if (parts.size() > 1 && !parts[1].isEmpty())
        m.saveLiterals = parts[1] != "0";
    if (parts.size() > 2 && !parts[2].isEmpty())
        m.blank = parts[2][0];
    return m;
}

namespace {

// One character cell of the edit text, in order from the left.
struct MaskPosition {
    bool literal;
    QChar ch;  // the literal, or the placeholder
    int caseMode; // 0 none, 1 upper, 2 lower
};

// The control characters '!', '<' and '>' produce no entry, so entry n stands for character n of
// the edit text; maskedValue depends on this match.
std::vector<MaskPosition> positions(const QString& mask)
{
    std::vector<MaskPosition> list;
    int caseMode = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == '!')
            continue;
        // The pair must be tested before the single '<', or "<>" would switch to lower case and
        // then to upper.
        if (c == '<' && i + 1 < mask.size() && mask[i + 1] == '>') {
            caseMode = 0;
            ++i;
        } else if (c == '>') {
            caseMode = 1;
        } else if (c == '<') {
            caseMode = 2;
        } else if (c == '\\' && i + 1 < mask.size()) {
            // An escaped character becomes a literal even if it is a placeholder letter, so "\0"
            // shows a fixed 0.
            list.push_back({true, mask[++i], 0});
        } else if (QStringLiteral("09#LlAaCc").contains(c)) {
            list.push_back({false, c, caseMode});
        } else {
            list.push_back({true, c, 0});
        }
    }
    return list;
}

QChar applyCase(QChar c, int mode) { return mode == 1 ? c.toUpper() : mode == 2 ? c.toLower() : c; }

} // namespace

QString formatMaskText(const QString& maskText, const QString& value)
{
    const EditMask m = EditMask::parse(maskText);
    QString out;
    qsizetype next = 0;
    for (const MaskPosition& p : positions(m.mask)) {
        if (p.literal) {
            // A value that was saved with its literals has them consumed here so that they are not
            // written twice. If the literal is missing from the value, it is still written and the
            // value does not advance.
            if (m.saveLiterals && next < value.size() && value[next] == p.ch)
                ++next;
            out += p.ch;
        } else {
            // Characters are not checked against the kind of placeholder, and whatever the value
            // has beyond the mask is dropped.
            out += next < value.size() ? applyCase(value[next++], p.caseMode) : m.blank;
        }
    }
    return out;
}

QString maskedValue(const QString& maskText, const QString& editText)
{
    const EditMask m = EditMask::parse(maskText);
    QString out;
    // Without this, an untouched date field would give its bare slashes when literals are saved;
    // it gives an empty string instead.
    bool anyData = false;
    qsizetype i = 0;
    for (const MaskPosition& p : positions(m.mask)) {
        // Text shorter than the mask is read as if blanks followed. The index moves over literals
        // too, since the edit text contains them.
        const QChar c = i < editText.size() ? editText[i] : m.blank;
        ++i;
        if (p.literal) {
            if (m.saveLiterals)
                out += p.ch;
        } else if (c == m.blank || c == ' ') {
            // With literals saved, a blank becomes a space so that later characters keep their
            // place: "12/__/____" gives "12/  /" after trimming. Otherwise it vanishes, and
            // "12_.456" gives "12456".
            if (m.saveLiterals)
                out += ' ';
        } else {
            out += c;
            anyData = true;
        }
    }
    return anyData ? out.trimmed() : QString();
}

QString toQtInputMask(const QString& maskText)
{
    const EditMask m = EditMask::parse(maskText);
    // Characters with a meaning of their own in a Qt mask. As literals they need a backslash: an
    // unescaped B in the source mask is plain text, but Qt would take it as a binary digit.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString out;
    for (qsizetype i = 0; i < m.mask.size(); ++i) {
        const QChar c = m.mask[i];
        switch (c.unicode()) {
        // Dropped, because in a Qt mask '!' would switch case conversion off; that is what "<>" is
        // translated to below.
        case '!': break;
        // The two digits swap roles: Qt uses 9 for a required digit and 0 for an optional one.
        case '0': out += '9'; break;
        case '9': out += '0'; break;
        case '#': out += '#'; break;
        case 'L': out += 'A'; break;
        case 'l': out += 'a'; break;
        case 'A': out += 'N'; break;
        case 'a': out += 'n'; break;
        case 'C': out += 'X'; break;
        case 'c': out += 'x'; break;
        case '>': out += '>'; break;
        case '<':
            if (i + 1 < m.mask.size() && m.mask[i + 1] == '>') {
                out += '!';
                ++i;
            } else {
                out += '<';
            }
            break;
        case '\\':
            // A backslash at the very end has nothing to escape and is left out.
            if (i + 1 < m.mask.size()) {
                const QChar lit = m.mask[++i];
                if (qtSpecial.contains(lit))
                    out += '\\';
                out += lit;
            }
            break;
        default:
            if (qtSpecial.contains(c))
                out += '\\';
            out += c;
        }
    }
    // Qt takes the character after ';' as the blank. The save-literals flag has no counterpart in
    // its mask and is applied by maskedValue.
    return out + ';' + m.blank;
}

} // namespace trelm::format
