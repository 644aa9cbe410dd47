#include "platform/format/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace trelm::format;

TEST(Format, FormatFloat)
{
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"##,###,##0.00", 1234.5, "1.234,50"},
        {"##,###,##0.00", 1234567.891, "1.234.567,89"},
        {"##,###,##0.00", 0.5, "0,50"},
        {"##,###,##0.00", 0, "0,00"},
        {"##,###,##0.00", -1234.5, "-1.234,50"},
        {"##,###,##0.00", 123456789012.0, "123.456.789.012,00"}, // more digits than placeholders
        {"#,0.00;-#,0.00", -9876.543, "-9.876,54"},
        {"#,0.00;-#,0.00", 9876.545, "9.876,55"}, // half away from zero, as written
        {",0.00", 1000000, "1.000.000,00"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -1.005, "-1,01"},
        {"0.00", -0.001, "0,00"}, // rounds to zero: no minus
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"00000", 42, "00042"},
        {"000000", 1234567, "1234567"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {",#0.00##", 1234.56789, "1.234,5679"},
        {",#0.00##", 3.1, "3,10"},
        {"########0.00", 1234567.1, "1234567,10"},
        {"0000.0", 12.34, "0012,3"},
        {"00000-000", 12345678, "12345-678"},
        {"'R$ '#,##0.00", 5, "R$ 5,00"},
        {"#,##0.00;(#,##0.00);'zero'", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);'zero'", 0, "zero"},
        {"#,##0.00;;'zero'", -5, "-5,00"}, // empty negative section: the positive one with a minus
        {"0,0", 1234567, "1.234.567"},
        {",0.00;-,0.00", -1234.5, "-1.234,50"},
        {"##,###,##0.0000", 0.12345, "0,1235"},
        {"", 1234.5, "1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(Format, FloatToStrAndBack)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1234,5"}, {3, "3"}, {-0.25, "-0,25"}, {0, "0"}, {0.1 + 0.2, "0,3"}, {1.5e20, "1,5E20"}, {1e-7, "1E-7"},
        {-2.5e-9, "-2,5E-9"}, {1e300, "1E300"}, {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"}, {0.00001, "0,00001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floatToStr(c.value), c.text) << c.value;
        // What is written reads back (to the 15 digits written).
        const auto lido = tryToFloat(QString::fromLatin1(c.text));
        ASSERT_TRUE(lido.has_value()) << c.text;
        EXPECT_NEAR(*lido, c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
}

TEST(Format, WholeNumbersBeyond64BitsAreRefused)
{
    EXPECT_EQ(toWhole(2.5), 2);
    EXPECT_EQ(toWhole(-3.5), -4);
    EXPECT_EQ(toWhole(9223372036854774784.0), Q_INT64_C(9223372036854774784)); // the largest double below 2^63
    EXPECT_EQ(toWhole(-9223372036854775808.0), std::numeric_limits<long long>::min());
    struct Caso { double valor; const char* texto; const char* mensagem; } casos[] = {
        {9223372036854775808.0, "", "'9,22337203685478E18' não é um número inteiro válido"},
        {1e20, "100000000000000000000", "'100000000000000000000' não é um número inteiro válido"},
        {-1e19, "", "'-1E19' não é um número inteiro válido"},
        {std::nan(""), "", "'NAN' não é um número inteiro válido"},
        {HUGE_VAL, "", "'INF' não é um número inteiro válido"},
    };
    for (const Caso& c : casos) {
        try {
            toWhole(c.valor, QString::fromLatin1(c.texto));
            ADD_FAILURE() << c.valor;
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

TEST(Format, TextToNumberWithDecimalComma)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1234,56", 1234.56}, {"1.234,56", 1234.56}, {" -1,5 ", -1.5}, {"+7", 7.0}, {",5", 0.5},
        {"1.234.567", 1234567.0}, {"10,", 10.0},
        {"1.5", std::nullopt}, // a dot is a thousands separator: never read as a decimal point
        {"1,2,3", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {",", std::nullopt},
        {"12.34,5", std::nullopt}, {"1 234", std::nullopt},
        {"1E-6", 1e-6}, {"1,5E20", 1.5e20}, {"-2,5e-9", -2.5e-9}, {"1.234,5E3", 1234500.0},
        {"1E400", std::nullopt}, {"E5", std::nullopt}, {"1E", std::nullopt}, {"1E+", std::nullopt},
    };
    for (const auto& c : cases) {
        auto v = tryToFloat(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
    EXPECT_EQ(tryToInt("1.000"), 1000);
    EXPECT_EQ(tryToInt("-12"), -12);
    EXPECT_FALSE(tryToInt("1,5"));
    EXPECT_EQ(tryToInt("-9.223.372.036.854.775.808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(tryToInt("+9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_FALSE(tryToInt("9223372036854775808"));
    try {
        toFloat("12x");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "'12x' não é um valor numérico válido");
    }
}

TEST(Format, TypedAmountsTakeTheCommaAsDecimalAndTheDotOnlyBetweenThousands)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"100,50", 100.5}, {"1.500,50", 1500.5}, {"1.500", 1500.0}, {"1.234.567,8", 1234567.8},
        {" -2,5 ", -2.5}, {",75", 0.75}, {"10,", 10.0}, {"0", 0.0},
        // a dot out of its place is never a decimal point, nor dropped
        {"100.50", std::nullopt}, {"1500.50", std::nullopt}, {"1.5.0", std::nullopt}, {"1.5", std::nullopt},
        {"12.34,5", std::nullopt}, {"1.500.5", std::nullopt},
        {"1,2,3", std::nullopt}, {"1E5", std::nullopt}, {"R$ 10", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = tryToAmount(QString::fromLatin1(c.text));
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
            EXPECT_DOUBLE_EQ(toAmount(QString::fromLatin1(c.text), QStringLiteral("Despesa")), *c.value) << c.text;
        } else {
            try {
                toAmount(QString::fromLatin1(c.text), QStringLiteral("Despesa"));
                ADD_FAILURE() << c.text << " was read";
            } catch (const FormatError& e) {
                const QString message = QString::fromUtf8(e.what());
                EXPECT_TRUE(message.startsWith(QStringLiteral("Despesa: '"))) << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("1.500,50"))) << message.toStdString();
            }
        }
    }
    EXPECT_EQ(toAmount(QStringLiteral("  "), QStringLiteral("Despesa")), 0.0); // nothing typed
}

TEST(Format, Rounding)
{
    struct Case {
        double value;
        double even, away, cut, tolerant;
    } cases[] = {
        // value    half-even  half-away  truncate  half-up with tolerance
        {0.125, 0.12, 0.13, 0.12, 0.13},
        {0.375, 0.38, 0.38, 0.37, 0.38},
        {0.135, 0.14, 0.14, 0.13, 0.14},
        {2.345, 2.35, 2.35, 2.34, 2.35},
        {2.344, 2.34, 2.34, 2.34, 2.34},
        {1.005, 1.0, 1.01, 1.0, 1.01},
        {0.29, 0.29, 0.29, 0.29, 0.29},
        {-1.235, -1.24, -1.24, -1.23, -1.23},
        {-2.5, -2.5, -2.5, -2.5, -2.5},
        {-1.23, -1.23, -1.23, -1.23, -1.23}, // exact negative values keep their cents
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, 2), c.even) << c.value;
        EXPECT_DOUBLE_EQ(roundHalfAway(c.value, 2), c.away) << c.value;
        EXPECT_DOUBLE_EQ(truncateTo(c.value, 2), c.cut) << c.value;
        EXPECT_DOUBLE_EQ(roundHalfUpTolerant(c.value), c.tolerant) << c.value;
    }
    EXPECT_DOUBLE_EQ(roundHalfEven(2.675, 2), 2.67); // the stored value lies below the half
    EXPECT_DOUBLE_EQ(roundHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(roundHalfEven(3.5, 0), 4);
    EXPECT_DOUBLE_EQ(truncateTo(123.4567, 4), 123.4567);
    EXPECT_DOUBLE_EQ(roundHalfAway(1234.5, 0), 1235);
}

TEST(Format, FormatDateTime)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9, 45)); // a Tuesday
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"hh:nn:ss", "14:07:09"},
        {"dd/mm/yyyy hh:mm", "05/03/2024 14:07"}, // "mm" after an hour is minutes
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"ddmmyyyyhhmmss", "05032024140709"},
        {"mmmm", "março"},
        {"mmm", "mar"},
        {"ddd", "ter"},
        {"dddd", "terça-feira"},
        {"dd 'de' mmmm 'de' yyyy", "05 de março de 2024"},
        {"h:nn am/pm", "2:07 pm"},
        {"zzz", "045"},
        {"ddddd", "05/03/2024"},
        {"c", "05/03/2024 14:07:09"},
        {"tt", "14:07:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(c.format, t), c.expected) << c.format;
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), "02/01/2024");
    EXPECT_EQ(monthName(12), "dezembro");
}

TEST(Format, TextToDate)
{
    struct Case {
        const char* text;
        QDateTime expected; // invalid: refused
    } cases[] = {
        {"31/12/2024", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"1/2/24", QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
        {"1/2/99", QDateTime(QDate(1999, 2, 1), QTime(0, 0))},
        {"29/02/2024 08:30", QDateTime(QDate(2024, 2, 29), QTime(8, 30))},
        {"29/02/2024 08:30:15", QDateTime(QDate(2024, 2, 29), QTime(8, 30, 15))},
        {"29/02/2023", QDateTime()},
        {"31/04/2024", QDateTime()},
        {"2024-01-01", QDateTime()},
        {"", QDateTime()},
        {"10/10/2024 25:00", QDateTime()},
    };
    for (const auto& c : cases) {
        auto v = tryToDateTime(c.text);
        ASSERT_EQ(v.has_value(), c.expected.isValid()) << c.text;
        if (v) {
            EXPECT_EQ(*v, c.expected) << c.text;
        }
    }
    EXPECT_THROW(toDate("32/01/2024"), FormatError);
}

TEST(Format, DayCountDates)
{
    struct Case {
        double days;
        QDateTime value;
    } cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {2, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {45000.5, QDateTime(QDate(2023, 3, 15), QTime(12, 0))},
        {45000.25, QDateTime(QDate(2023, 3, 15), QTime(6, 0))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromDayCount(c.days), c.value) << c.days;
        EXPECT_DOUBLE_EQ(toDayCount(c.value), c.days) << c.days;
    }
    // A count no date has: an invalid date, never a count cast beyond the integers.
    for (double d : {1e20, -1e300, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(fromDayCount(d).isValid()) << d;
}

TEST(Format, EditMasks)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* shown;
        const char* stored; // what a field takes back from the shown text
    } cases[] = {
        {"!99/99/9999;1;_", "05/03/2024", "05/03/2024", "05/03/2024"},
        {"!99/99/0000;0;", "05032024", "05/03/2024", "05032024"},
        {"00000-000;0; ", "01310100", "01310-100", "01310100"},
        {"99.999.999/9999-99;0;", "12345678000190", "12.345.678/0001-90", "12345678000190"},
        {"999.999.999-99;0;", "1234567", "123.456.7__-__", "1234567"},
        {">LL;0;_", "sp", "SP", "SP"},
        {"\\(00\\) 0000-0000;0;_", "1133334444", "(11) 3333-4444", "1133334444"},
        {"!99/99/9999;1;_", "", "__/__/____", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMaskText(c.mask, c.value), c.shown) << c.mask;
        EXPECT_EQ(maskedValue(c.mask, c.shown), c.stored) << c.mask;
    }
    EXPECT_EQ(toQtInputMask("!99/99/9999;1;_"), "00/00/0000;_");
    EXPECT_EQ(toQtInputMask("00000-000;0; "), "99999-999; ");
    EXPECT_EQ(toQtInputMask(">LL;0;_"), ">AA;_");
}

// The format of a number a window gives none, by the kind its name tells; keys and numbers of
// things keep their plain text.
TEST(Format, NumberFormatOfAFieldByItsKind)
{
    const char* const dinheiro = "##,###,##0.00";
    const char* const peso = "##,###,##0.000";
    const char* const quantidade = "##,###,##0.###";
    const struct {
        const char* campo;
        const char* formato;
    } casos[] = {
        {"VALOR_PEDAGIO", dinheiro},   {"Valor Total", dinheiro},        {"VALOR_FRETE", dinheiro},
        {"TOTAL_PRODUTOS", dinheiro},  {"BASE_CALCULO", dinheiro},       {"ALIQUOTA_ICMS", dinheiro},
        {"PERCENTUAL_DESCONTO", dinheiro}, {"PESO_FRETE", peso},         {"Média de Peso", peso},
        {"QUANTIDADE", quantidade},    {"QTDE_VOLUMES", quantidade},     {"ID_PRECO_FRETE", ""},
        {"CODIGO_NATUREZA_OPERACAO", ""}, {"NUMERO_TITULO", ""},         {"VALOR_ID", ""},
        {"NOTA_SAIDA", ""},            {"KM_ASFALTO", ""},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numberFormatOfKind(QString::fromUtf8(c.campo)), QString::fromLatin1(c.formato)) << c.campo;
    EXPECT_EQ(formatFloat(numberFormatOfKind("VALOR"), 2160), "2.160,00");
    EXPECT_EQ(formatFloat(numberFormatOfKind("QUANTIDADE"), 15), "15");
    EXPECT_EQ(formatFloat(numberFormatOfKind("QUANTIDADE"), 1234.5), "1.234,5");
}
