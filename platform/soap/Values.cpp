/*
 * Turns xsd:decimal and xsd:dateTime text into stored parts and back, without passing through a
 * floating-point number. In both classes parse does the checking and returns empty on refusal,
 * while fromText calls it and throws instead. What parse normalizes matters later, because text()
 * rebuilds the output from the stored parts and the comparisons work on those parts or on that
 * text. The QDateTime conversions are the lossy edge: they carry milliseconds at best.
 */
#include "platform/soap/Values.h"

#include <QDate>
#include <QRegularExpression>

#include <stdexcept>

namespace trelm::soap {

namespace {

// Returns true for an empty view, which is what lets "7." and ".5" pass in Decimal::parse. The
// range test admits ASCII digits only, where QChar::isDigit would also take digits of other
// scripts.
bool digitos(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    QStringView s = text.trimmed();
    Decimal d;
    if (!s.isEmpty() && (s.front() == QLatin1Char('+') || s.front() == QLatin1Char('-'))) {
        d.m_negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    // Only the first point splits the text: "-012.340" gives "012" and "340" once the sign is
    // gone. In "1.2.3" the second point lands in the fraction and fails the digit check.
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    QStringView inteira = ponto < 0 ? s : s.left(ponto);
    QStringView fracao = ponto < 0 ? QStringView() : s.mid(ponto + 1);
    // One side may be empty but not both, so "", "+" and "." are refused.
    if (inteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    if (!digitos(inteira) || !digitos(fracao))
        return std::nullopt;
    // Stops at the last digit, so "000" becomes "0". operator== compares the integer parts as
    // strings and relies on this.
    while (inteira.size() > 1 && inteira.front() == QLatin1Char('0'))
        inteira = inteira.mid(1);
    d.m_integer = inteira.isEmpty() ? QStringLiteral("0") : inteira.toString();
    d.m_fraction = fracao.toString();
    // A zero has no sign.
    bool zero = d.m_integer == QLatin1String("0");
    for (QChar c : d.m_fraction)
        zero = zero && c == QLatin1Char('0');
    // "-0.00" becomes "0.00", keeping its scale. Otherwise operator==, which compares signs, would
    // hold -0 and 0 to be different.
    if (zero)
        d.m_negative = false;
    return d;
}

Decimal Decimal::fromText(QStringView text)
{
    if (auto d = parse(text))
        return *d;
    throw std::invalid_argument("\"" + text.toString().toStdString() + "\" não é um número decimal");
}

Decimal Decimal::fromInt(qint64 value) { return fromText(QString::number(value)); }

QString Decimal::text() const
{
    QString s = m_negative ? QStringLiteral("-") + m_integer : m_integer;
    if (!m_fraction.isEmpty())
        s += QLatin1Char('.') + m_fraction;
    return s;
}

bool operator==(const Decimal& a, const Decimal& b)
{
    QString fa = a.m_fraction, fb = b.m_fraction;
    while (fa.endsWith(QLatin1Char('0')))
        fa.chop(1);
    while (fb.endsWith(QLatin1Char('0')))
        fb.chop(1);
    return a.m_negative == b.m_negative && a.m_integer == b.m_integer && fa == fb;
}

std::optional<DateTime> DateTime::parse(QStringView text)
{
    static const QRegularExpression forma(QStringLiteral(
        R"(^([1-9][0-9]{4,}|[0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\.([0-9]+))?(Z|[+-][0-9]{2}:[0-9]{2})?$)"));
    const QRegularExpressionMatch m = forma.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    DateTime d;
    // toInt gives 0 when the digits overflow an int, so an oversized year falls to the m_year < 1
    // test below.
    d.m_year = m.captured(1).toInt();
    d.m_month = m.captured(2).toInt();
    d.m_day = m.captured(3).toInt();
    d.m_hour = m.captured(4).toInt();
    d.m_minute = m.captured(5).toInt();
    d.m_second = m.captured(6).toInt();
    d.m_fraction = m.captured(7);
    // The month is tested first because the QDate needs a valid one. The length of a month depends
    // only on whether the year is leap, so 2000 or 2001 stands in for the real year: 2023-02-29 is
    // checked against February 2001, with 28 days, and refused.
    if (d.m_year < 1 || d.m_month < 1 || d.m_month > 12 || d.m_day < 1
        || d.m_day > QDate(QDate::isLeapYear(d.m_year) ? 2000 : 2001, d.m_month, 1).daysInMonth())
        return std::nullopt;
    if (d.m_hour > 23 || d.m_minute > 59 || d.m_second > 59)
        return std::nullopt;
    const QString zona = m.captured(8);
    if (zona == QLatin1String("Z")) {
        d.m_zone = Zone::Utc;
    } else if (!zona.isEmpty()) {
        // "-03:30" gives h = 3 and min = 30, stored as -210: the sign applies to the whole sum.
        // The limit is 840 minutes, so "+14:00" passes and "+14:01" does not.
        const int h = zona.mid(1, 2).toInt(), min = zona.mid(4, 2).toInt();
        if (min > 59 || h * 60 + min > 14 * 60)
            return std::nullopt;
        d.m_zone = Zone::Offset;
        d.m_offsetMinutes = (zona.front() == QLatin1Char('-') ? -1 : 1) * (h * 60 + min);
    }
    return d;
}

DateTime DateTime::fromText(QStringView text)
{
    if (auto d = parse(text))
        return *d;
    throw std::invalid_argument("\"" + text.toString().toStdString() + "\" não é uma data e hora");
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    DateTime d;
    const QDate data = value.date();
    const QTime hora = value.time();
    d.m_year = data.year();
    d.m_month = data.month();
    d.m_day = data.day();
    d.m_hour = hora.hour();
    d.m_minute = hora.minute();
    d.m_second = hora.second();
    // The padding keeps the place value: 7 ms must become "007", since "7" would read as 700 ms.
    if (hora.msec() != 0)
        d.m_fraction = QStringLiteral("%1").arg(hora.msec(), 3, 10, QLatin1Char('0'));
    // A local time keeps Zone::None, which toQDateTime turns back into a local time. Qt gives the
    // offset in seconds, so -10800 is stored as -180.
    if (value.timeSpec() == Qt::UTC) {
        d.m_zone = Zone::Utc;
    } else if (value.timeSpec() != Qt::LocalTime) {
        d.m_zone = Zone::Offset;
        d.m_offsetMinutes = value.offsetFromUtc() / 60;
    }
    return d;
}

QString DateTime::text() const
{
    QString s = QStringLiteral("%1-%2-%3T%4:%5:%6")
                    .arg(m_year, 4, 10, QLatin1Char('0'))
                    .arg(m_month, 2, 10, QLatin1Char('0'))
                    .arg(m_day, 2, 10, QLatin1Char('0'))
                    .arg(m_hour, 2, 10, QLatin1Char('0'))
                    .arg(m_minute, 2, 10, QLatin1Char('0'))
                    .arg(m_second, 2, 10, QLatin1Char('0'));
    if (!m_fraction.isEmpty())
        s += QLatin1Char('.') + m_fraction;
    if (m_zone == Zone::Utc) {
        s += QLatin1Char('Z');
    } else if (m_zone == Zone::Offset) {
        // Splitting the absolute value keeps the sign in one place: -210 gives 210, then 3 and 30,
        // written "-03:30".
        const int m = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
        s += QStringLiteral("%1%2:%3")
                 .arg(m_offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(m / 60, 2, 10, QLatin1Char('0'))
                 .arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    return s;
}

QDateTime DateTime::toQDateTime() const
{
    // A fraction that isn't empty has at least one digit, so two zeros are enough padding: "5"
    // gives 500. Longer ones are cut, not rounded: "1234567" gives 123.
    const int ms = m_fraction.isEmpty() ? 0 : (m_fraction + QStringLiteral("00")).left(3).toInt();
    const QDate data(m_year, m_month, m_day);
    const QTime hora(m_hour, m_minute, m_second, ms);
    switch (m_zone) {
    case Zone::Utc:
        return QDateTime(data, hora, Qt::UTC);
    case Zone::Offset:
        return QDateTime(data, hora, Qt::OffsetFromUTC, m_offsetMinutes * 60);
    case Zone::None:
        break;
    }
    return QDateTime(data, hora);
}

} // namespace trelm::soap
