/*
 * Checks the check-digit functions, from the plain modulus 10 and 11 sums up to whole bank slip
 * barcodes and typed lines. Expected values are mostly fixed numbers that can be recomputed by
 * hand. The barcode and typed-line tests share the slips in kSlips and break them one digit at a
 * time with withDigitChanged, to show which positions are covered. Malformed input has two
 * outcomes that callers must tell apart: a false result or std::invalid_argument.
 */
#include "framework/utils/CheckDigits.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trelm::utils;

namespace {

// Published bank slips: the typed line and the barcode that it stands for.
struct Slip {
    const char* line;
    const char* barcode;
};
// The line has 47 digits and the barcode 44. In the first slip, the line's fields 001905009,
// 4014481606 and 0680935031 are followed by their check digits 5, 9 and 4. Then come the general
// check digit 3 and fourteen digits, which the barcode holds right after 0019.
constexpr Slip kSlips[] = {
    {"00190500954014481606906809350314337370000000100", "00193373700000001000500940144816060680935031"},
    {"23793381286000782713695000063305975520000370000", "23799755200003700003381260007827139500006330"},
};

// Positions count from 1, as on a printed slip. The digit goes up by one and 9 wraps to 0, so the
// result always differs from the input.
QString withDigitChanged(QString text, int position)
{
    const int d = text[position - 1].digitValue();
    text[position - 1] = QChar(u'0' + (d + 1) % 10);
    return text;
}

} // namespace

TEST(CalculaModulo, WeightsAndRemainders)
{
    // Modulus 10 weights run 2, 1, 2, 1 from the right, and the digits of each product are added.
    // For 001905009 that is 9 + 5 + 9 + 2 = 25, and 5 more reach the next multiple of ten.
    struct Case {
        const char* number;
        int modulus;
        int expected;
    } cases[] = {
        {"001905009", 10, 5},   // typed-line fields of the published slips
        {"4014481606", 10, 9},
        {"0680935031", 10, 4},
        {"237933812", 10, 8},
        {"6000782713", 10, 6},
        {"19", 10, 0},          // 1 + (9*2 -> 1+8) = 10: a multiple of ten gives 0
        {"1", 10, 8},
        {"0", 10, 0},
        {"1-9", 10, 0},         // a non-digit is skipped and does not advance the weight
        {"6", 11, 0},           // 6*2 = 12, remainder 1 gives 0
        {"5", 11, 1},           // 10 -> 11 - 10
        {"0", 11, 0},
        {"5206043300991100250655012000000780026730161", 11, 5}, // published fiscal access key
        {"5206.0433.0099", 11, CalculaModulo(u"520604330099", 11)},
        {"123", 7, 0},          // any other modulus
        {"", 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculaModulo(QString::fromLatin1(c.number), c.modulus), c.expected)
            << c.number << " mod " << c.modulus;
}

TEST(Modulo11, PublishedAccessKeysAndRemainder)
{
    struct Case {
        const char* number;
        int highestWeight;
        bool remainderOnly;
        const char* expected;
    } cases[] = {
        {"5206043300991100250655012000000780026730161", 9, false, "5"},
        {"5206043300991100250655012000000780026730161", 9, true, "6"},
        {"1318101792142700012565001000000030988725117", 9, false, "0"}, // remainder 0
        {"4317120736461700013555000000012014100012014", 9, false, "6"},
        {"4317120736461700013555000000012014100012014", 9, true, "5"},
        {"6", 9, false, "0"},                                             // remainder 1
        {"1234567", 7, false, "4"},  // weights 2..7 then 2 again: 106 mod 11 = 7
        {"", 9, true, "0"},
    };
    // Where both forms are listed for a key, remainder and digit add up to 11, such as 6 and 5.
    // Remainders 0 and 1 give "0", because 11 and 10 are not single digits.
    for (const Case& c : cases)
        EXPECT_EQ(Modulo11(QString::fromLatin1(c.number), c.highestWeight, c.remainderOnly), c.expected)
            << c.number;
    // A letter throws here, whereas CalculaModulo skips it.
    EXPECT_THROW(Modulo11(u"12a4", 9, false), std::invalid_argument);
}

TEST(DigitoVerificadoSete, ZeroFilledToSevenDigits)
{
    // The weights go 2 to 7 and start again at 2, which gives 106, remainder 7 and digit 4. Going
    // on to weight 8 would give 112, remainder 2 and digit 9.
    EXPECT_EQ(DigitoVerificadoSete(u"1234567"), "4");
    EXPECT_EQ(DigitoVerificadoSete(u"123"), "6");     // as 0000123: 4 + 6 + 6 = 16, remainder 5
    EXPECT_EQ(DigitoVerificadoSete(u"0000123"), "6");
    EXPECT_EQ(DigitoVerificadoSete(u"0000006"), "0"); // remainder 1
    EXPECT_EQ(DigitoVerificadoSete(u""), "0");
    EXPECT_THROW(DigitoVerificadoSete(u"12345678"), std::invalid_argument);
    EXPECT_THROW(DigitoVerificadoSete(u"12 4"), std::invalid_argument);
}

TEST(ValidaCodigoBarras, PublishedSlipsAndAlteredDigits)
{
    for (const Slip& s : kSlips) {
        const QString barcode = QString::fromLatin1(s.barcode);
        EXPECT_TRUE(ValidaCodigoBarras(barcode)) << s.barcode;
        // Position 5 is the check digit and the others lie in the body. A step of +1 or -9 times a
        // weight from 2 to 9 is not a multiple of 11, so the remainder always changes.
        for (int position : {1, 4, 5, 6, 20, 44})
            EXPECT_FALSE(ValidaCodigoBarras(withDigitChanged(barcode, position))) << s.barcode << " @" << position;
        EXPECT_FALSE(ValidaCodigoBarras(barcode.left(43)));
        EXPECT_FALSE(ValidaCodigoBarras(barcode + u'0'));
    }
    // The length is right here, so the letter throws, while a wrong length above just returns
    // false.
    EXPECT_THROW(ValidaCodigoBarras(u"0019337370000000100050094014481606068093503X"), std::invalid_argument);
}

TEST(ValidaCodigoBarras, RemainderZeroOneOrTenGivesOne)
{
    // Every body whose check digit would be 0, 10 or 11 is checked against 1.
    QString barcode = QString::fromLatin1(kSlips[0].barcode);
    int seen = 0;
    for (int d = 0; d <= 9 && seen < 3; ++d) {
        // The last digit has weight 2, so each step moves the remainder by 2. Ten steps reach ten
        // of the eleven remainders, hence at least two of the three wanted ones.
        barcode[43] = QChar(u'0' + d);
        // The check digit at index 4 is left out of its own sum, so overwriting it below does not
        // disturb later rounds.
        const QString body = barcode.left(4) + barcode.mid(5);
        int sum = 0, w = 2;
        for (qsizetype i = body.size() - 1; i >= 0; --i, w = w == 9 ? 2 : w + 1)
            sum += body[i].digitValue() * w;
        const int r = sum % 11;
        if (r == 0 || r == 1 || r == 10) {
            ++seen;
            barcode[4] = u'1';
            EXPECT_TRUE(ValidaCodigoBarras(barcode)) << barcode.toStdString();
            barcode[4] = u'0';
            EXPECT_FALSE(ValidaCodigoBarras(barcode)) << barcode.toStdString();
        }
    }
    EXPECT_GT(seen, 0);
}

TEST(ValidaLinhaDigitavel, FieldsCheckedOneByOne)
{
    for (const Slip& s : kSlips) {
        const QString line = QString::fromLatin1(s.line);
        EXPECT_TRUE(ValidaLinhaDigitavel(line)) << s.line;
        // A wrong digit in any of the three fields or their check digits.
        for (int position : {1, 9, 10, 11, 20, 21, 22, 31, 32})
            EXPECT_FALSE(ValidaLinhaDigitavel(withDigitChanged(line, position))) << s.line << " @" << position;
        // The general check digit and the due-date and value fields are not examined.
        for (int position : {33, 34, 47})
            EXPECT_TRUE(ValidaLinhaDigitavel(withDigitChanged(line, position))) << s.line << " @" << position;
        EXPECT_TRUE(ValidaLinhaDigitavel(line.left(40)));  // value field cut short
        // These 32 digits are the shortest accepted line, since they end with the third check
        // digit.
        EXPECT_TRUE(ValidaLinhaDigitavel(line.left(32)));
        EXPECT_FALSE(ValidaLinhaDigitavel(line.left(31)));
        EXPECT_FALSE(ValidaLinhaDigitavel(line + u'0'));
    }
    QString letter = QString::fromLatin1(kSlips[0].line);
    letter[14] = u'X';
    EXPECT_THROW(ValidaLinhaDigitavel(letter), std::invalid_argument);
    // The line as printed, with dots and blanks, is not digits only.
    EXPECT_FALSE(ValidaLinhaDigitavel(u"00190.50095 40144.816069 06809.350314 3 37370000000100"));
}
