/*
 * Checks how Decimal and DateTime read and write their text forms. The round-trip tests run tables
 * of texts, giving either the expected output or a refusal. Separate tests cover equality of
 * decimals and conversion of date-times to and from Qt.
 */
#include "platform/soap/Values.h"

#include <gtest/gtest.h>

using trelm::soap::DateTime;
using trelm::soap::Decimal;

namespace {

// One row of the tables in both round-trip tests.
struct Caso {
    const char* texto;
    const char* esperado; // null: refused
};

TEST(SoapDecimal, TextsRoundTripOrAreRefused)
{
    // The sign +, surrounding blanks, needless leading zeros and the minus of a zero are dropped,
    // so 007.10 becomes 7.10. Zeros at the end of the fraction stay. The long value has 35 digits,
    // far more than a double can hold.
    const Caso casos[] = {
        {"0", "0"},
        {"1.50", "1.50"},
        {"+1.50", "1.50"},
        {"-0.00", "0.00"},
        {"007.10", "7.10"},
        {".5", "0.5"},
        {"5.", "5"},
        {" 3.25 ", "3.25"},
        {"-12345678901234567890.123456789012345", "-12345678901234567890.123456789012345"},
        {"", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"1e3", nullptr},
        {"1,5", nullptr},
        {"1.2.3", nullptr},
        {"--1", nullptr},
        {"NaN", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = Decimal::parse(QString::fromLatin1(c.texto));
        if (!c.esperado) {
            EXPECT_FALSE(d);
            // parse reports a refusal by an empty result, fromText by throwing.
            EXPECT_THROW(Decimal::fromText(QString::fromLatin1(c.texto)), std::invalid_argument);
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_EQ(d->text(), QString::fromLatin1(c.esperado));
        // The output is already in final form: reading and writing it once more changes nothing.
        EXPECT_EQ(Decimal::fromText(d->text()).text(), d->text());
    }
}

TEST(SoapDecimal, EqualityIgnoresTheScaleOnly)
{
    EXPECT_EQ(Decimal::fromText(u"1.5"), Decimal::fromText(u"1.500"));
    EXPECT_EQ(Decimal::fromText(u"-0"), Decimal());
    EXPECT_FALSE(Decimal::fromText(u"1.5") == Decimal::fromText(u"-1.5"));
    // Guards the zeros before the decimal point: ignoring the scale must not turn 10 into 1.
    EXPECT_FALSE(Decimal::fromText(u"10") == Decimal::fromText(u"1"));
    EXPECT_EQ(Decimal::fromInt(-42).text(), QStringLiteral("-42"));
}

TEST(SoapDateTime, TextsRoundTripOrAreRefused)
{
    // Accepted texts come back unchanged, with their zone and the digits of the fraction. The
    // refused ones include 29 February in a year that isn't leap, an offset one minute beyond
    // 14:00, missing seconds, and a five-digit year that starts with zero.
    const Caso casos[] = {
        {"2024-02-29T23:59:59.1234567-03:00", "2024-02-29T23:59:59.1234567-03:00"},
        {"2024-01-31T12:00:00Z", "2024-01-31T12:00:00Z"},
        {"2024-01-31T12:00:00", "2024-01-31T12:00:00"},
        {"2024-01-31T12:00:00.000+14:00", "2024-01-31T12:00:00.000+14:00"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"12024-05-01T00:00:00", "12024-05-01T00:00:00"},
        {"2023-02-29T00:00:00", nullptr},
        {"2024-04-31T00:00:00", nullptr},
        {"2024-13-01T00:00:00", nullptr},
        {"2024-01-01T24:00:00", nullptr},
        {"2024-01-01T10:60:00", nullptr},
        {"2024-01-01T10:00:00+14:01", nullptr},
        {"2024-01-01T10:00:00+03", nullptr},
        {"2024-01-01T10:00:00.", nullptr},
        {"2024-01-01T10:00", nullptr},
        {"2024-01-01", nullptr},
        {"02024-01-01T00:00:00", nullptr},
        {"0000-01-01T00:00:00", nullptr},
        {"24-01-01T00:00:00", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = DateTime::parse(QString::fromLatin1(c.texto));
        if (!c.esperado) {
            EXPECT_FALSE(d);
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_EQ(d->text(), QString::fromLatin1(c.esperado));
    }
}

TEST(SoapDateTime, KeepsOffsetAndFractionAndConvertsToQt)
{
    const DateTime d = DateTime::fromText(u"2024-03-10T08:30:15.25-03:00");
    EXPECT_EQ(d.zone(), DateTime::Zone::Offset);
    EXPECT_EQ(d.offsetMinutes(), -180);
    // The fraction is kept as digits, not as a number; 25 means a quarter of a second, hence the
    // 250 milliseconds below.
    EXPECT_EQ(d.fraction(), QStringLiteral("25"));
    const QDateTime q = d.toQDateTime();
    // 08:30 at three hours behind UTC is 11:30 UTC.
    EXPECT_EQ(q.toUTC(), QDateTime(QDate(2024, 3, 10), QTime(11, 30, 15, 250), Qt::UTC));

    const QDateTime utc(QDate(2024, 3, 10), QTime(11, 30, 15, 7), Qt::UTC);
    // 7 milliseconds need their leading zeros, giving .007.
    EXPECT_EQ(DateTime::fromQDateTime(utc).text(), QStringLiteral("2024-03-10T11:30:15.007Z"));
    const QDateTime brt(QDate(2024, 3, 10), QTime(8, 30, 0), Qt::OffsetFromUTC, -3 * 3600);
    // With no milliseconds the fraction is left out, and the offset stays as it was instead of
    // being converted to UTC.
    EXPECT_EQ(DateTime::fromQDateTime(brt).text(), QStringLiteral("2024-03-10T08:30:00-03:00"));
}

} // namespace
