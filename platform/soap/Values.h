#pragma once
// The value classes of the SOAP runtime for xsd:decimal and xsd:dateTime. Both keep the exact
// text they were read from (digits, scale, fraction and offset), so a value read from a message
// is written back as the same text; neither goes through binary floating point.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace trelm::soap {

// An exact decimal: sign, integer digits and fraction digits, as in xsd:decimal
// ("-12.3400", "+.5", "7."). The canonical text drops a leading "+", leading zeros of the
// integer part and a trailing "."; it keeps the fraction's zeros (they carry the scale).
class Decimal {
public:
    Decimal() = default; // 0
    // Empty when `text` is not an xsd:decimal.
    static std::optional<Decimal> parse(QStringView text);
    // Throws std::invalid_argument when `text` is not an xsd:decimal.
    static Decimal fromText(QStringView text);
    static Decimal fromInt(qint64 value);

    QString text() const;
    bool isNegative() const { return m_negative; }
    int scale() const { return int(m_fraction.size()); }
    // Same number, whatever the scale: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    bool m_negative = false;
    QString m_integer = QStringLiteral("0"); // no leading zeros, at least one digit
    QString m_fraction;                      // as given
};

// An xsd:dateTime with its fraction of a second and its offset as given
// ("2024-02-29T23:59:59.1234567-03:00", "...Z", or no offset at all).
class DateTime {
public:
    enum class Zone { None, Utc, Offset };

    DateTime() = default; // 0001-01-01T00:00:00
    static std::optional<DateTime> parse(QStringView text);
    static DateTime fromText(QStringView text); // throws std::invalid_argument
    // From a Qt date-time: milliseconds as a 3-digit fraction (none when zero) and the offset
    // of its time zone (UTC gives "Z").
    static DateTime fromQDateTime(const QDateTime& value);

    QString text() const;
    Zone zone() const { return m_zone; }
    int offsetMinutes() const { return m_offsetMinutes; }
    QString fraction() const { return m_fraction; }
    // The instant as a Qt date-time (milliseconds; no offset: local time).
    QDateTime toQDateTime() const;
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.text() == b.text(); }

private:
    int m_year = 1, m_month = 1, m_day = 1, m_hour = 0, m_minute = 0, m_second = 0;
    QString m_fraction; // digits after the point, as given
    Zone m_zone = Zone::None;
    int m_offsetMinutes = 0;
};

} // namespace trelm::soap
