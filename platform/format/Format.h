#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

// Number, date and mask texts with the module's fixed Brazilian settings: decimal comma,
// thousands dot, "dd/mm/yyyy" dates, Portuguese month and day names. The machine's locale is
// never consulted.
namespace trelm::format {

// A text that is not a valid number or date; the message is in Portuguese.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- numbers -----------------------------------------------------------------------------

// The number formatted by a format string: "0" digit or zero, "#" digit if present, ","
// thousands separator (written "."), "." decimal point (written ","), text in quotes kept,
// up to three sections "positive;negative;zero". Rounding is half away from zero.
// formatFloat("##,###,##0.00", 1234.5) == "1.234,50".
QString formatFloat(const QString& format, double value);

// The module's display format of a number field that its window gives none, by the kind its
// name tells: money, rates and percentages "##,###,##0.00", weights "##,###,##0.000",
// quantities "##,###,##0.###"; empty for any other name (codes, numbers, keys, counters), which
// show as they are.
QString numberFormatOfKind(const QString& fieldName);

// The shortest text of the value with up to 15 significant digits and a decimal comma
// (1234.5 -> "1234,5", 3 -> "3").
QString floatToStr(double value);

// Text to number: optional blanks and sign, digits with optional thousands dots in groups of
// three, optional decimal comma, optional exponent ("1,5E20", "1E-7": what floatToStr writes
// for very large and very small values). Nothing for any other text (empty included), nor for
// a value beyond the range of a double.
std::optional<double> tryToFloat(const QString& text);
// The same, raising FormatError "'x' não é um valor numérico válido" for a bad text.
double toFloat(const QString& text);
// An amount as a user types it: optional sign, digits, thousands dots only in their place
// (groups of three before the decimal comma: "1.500,50", "1.500"), optional decimal comma.
// Nothing for anything else ("100.50", "1.5.0", "1E5"), which is never read as another number.
std::optional<double> tryToAmount(const QString& text);
// The same, for the field the user typed it in: an empty text is 0; a bad one raises
// FormatError naming `fieldLabel` and saying how to write the amount.
double toAmount(const QString& text, const QString& fieldLabel);
std::optional<long long> tryToInt(const QString& text);
long long toInt(const QString& text);
// The whole number nearest to the value, an exact half to the even one. A value beyond the
// 64-bit integers (or not a number) raises FormatError "'x' não é um número inteiro válido",
// x being `text` when given, else the value as floatToStr writes it.
long long toWhole(double value, const QString& text = {});

// --- rounding ----------------------------------------------------------------------------

// value × 10^decimals to the nearest whole number, an exact half to the even one, divided back
// (2 decimals: 0.125 -> 0.12, 0.375 -> 0.38). The product is taken exactly: 2.675 is stored a
// little below 2.675 and gives 2.67.
double roundHalfEven(double value, int decimals);
// Nearest, halves away from zero, on the value as written with 15 significant digits
// (1.005 -> 1.01 at two decimals).
double roundHalfAway(double value, int decimals);
// Cut toward zero at the decimals (2.349 -> 2.34, -2.349 -> -2.34). The value is first taken
// with 15 significant digits so that 0.29 stays 0.29.
double truncateTo(double value, int decimals);
// Two decimals, half up on the third decimal with a tolerance of 0.0001 on the cents:
// cents = trunc(frac × 100 + 0.0001), plus one cent when the next digit is 5 or more.
// 2.345 -> 2.35, 2.344 -> 2.34, 1.005 -> 1.01; negative values are cut toward zero
// (-1.235 -> -1.23), exact ones kept (-1.23 -> -1.23).
double roundHalfUpTolerant(double value);

// --- dates -------------------------------------------------------------------------------

// Date and time by a format string: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn
// (minutes; "m" right after an hour is minutes too), s ss, z zzz, am/pm, a/p, "/" and ":"
// separators, ddddd (dd/mm/yyyy), t (hh:nn), tt (hh:nn:ss), c (date and time), quoted text.
// An invalid date gives "".
QString formatDateTime(const QString& format, const QDateTime& value);
QString formatDate(const QString& format, const QDate& value);

QString dateToStr(const QDate& date);          // dd/mm/yyyy
QString timeToStr(const QTime& time);          // hh:nn:ss
QString dateTimeToStr(const QDateTime& value); // dd/mm/yyyy, plus " hh:nn:ss" when it has a time

// "d/m/yy", "dd/mm/yyyy", optionally followed by "hh:nn" or "hh:nn:ss". Two-digit years
// 00-49 are 2000-2049, 50-99 are 1950-1999. Nothing for any other text.
std::optional<QDateTime> tryToDateTime(const QString& text);
// The same, raising FormatError "'x' não é uma data válida".
QDateTime toDateTime(const QString& text);
QDate toDate(const QString& text);

QString monthName(int month);      // "janeiro" .. "dezembro"
QString shortMonthName(int month); // "jan" .. "dez"
QString dayName(int dayOfWeek);    // Qt numbering: 1 Monday .. 7 Sunday; "segunda-feira" ..
QString shortDayName(int dayOfWeek);

// Day-count dates: day 0 is 30/12/1899, the fraction is the time of day. A count that no date
// has (beyond 10^11 days, or not a number) gives an invalid date.
double toDayCount(const QDateTime& value);
QDateTime fromDayCount(double days);

// --- edit masks --------------------------------------------------------------------------

// An edit mask "mask;save-literals;blank" ("!99/99/9999;1;_"): 0 digit, 9 optional digit,
// # optional digit or sign, L letter, l optional letter, A letter or digit, a optional,
// C any character, c optional, > upper case, < lower case, <> no change, \ next is literal,
// ! (blanks lead), everything else literal.
struct EditMask {
    QString mask;
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');
    static EditMask parse(const QString& text);
};

// The value laid into the mask; missing characters are shown as the blank.
// formatMaskText("000.000.000-00;0;_", "12345678901") == "123.456.789-01".
QString formatMaskText(const QString& mask, const QString& value);
// The value a field takes from a masked edit's text: the literals removed unless the mask
// saves them, blanks removed, trimmed.
QString maskedValue(const QString& mask, const QString& editText);
// The equivalent Qt input mask for a QLineEdit.
QString toQtInputMask(const QString& mask);

} // namespace trelm::format
