/*
 * Checks the check-digit routines against tables of digit strings and expected results. Each test
 * walks its table and names the failing input in the message. The routines return text, so the
 * expected values are strings too. A separate test feeds non-digits to the routines, and the last
 * one reaches a digit through TgbBanco instead of calling a routine directly.
 */
#include "bank_slips/CheckDigits.h"
#include "bank_slips/SlipErrors.h"
#include "bank_slips/gbCobranca.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trelm::bank_slips;

namespace {

struct Vetor {
    const char* entrada;
    const char* esperado;
};

// The vectors follow weights 2, 1, 2... from the right, adding the digits of each product; the
// result is what is missing to the next multiple of ten. For 005712345 the digits add up to 23,
// which gives 7; for the 20-digit entry they add up to 80, which gives 0 and not 10.
TEST(CheckDigits, Modulo10)
{
    const Vetor vetores[] = {
        {"001905009", "5"}, // products 18,0,0,5,0,9,2,0,0: digits add up to 25
        {"", "0"},
        {"0", "0"},
        {"1", "8"},          // 2 -> 10 - 2
        {"9", "1"},          // 18 -> 1 + 8 = 9
        {"005712345", "7"},  // agency and account of a bank-341 slip
        {"00571234510912345678", "0"},
    };
    for (const Vetor& v : vetores)
        EXPECT_EQ(Modulo10(QString::fromLatin1(v.entrada)), QString::fromLatin1(v.esperado)) << v.entrada;
}

// Weights run from 2 at the right up to pesoMaximo and then start again at 2. With the last
// argument true both routines return the bare remainder; with false, 11 minus the remainder. They
// part at remainder 0, where Modulo11 gives 0 and Modulo11Variante gives 1; remainder 1 gives 0 in
// both.
TEST(CheckDigits, Modulo11FamilyOverRemaindersZeroOneAndTen)
{
    struct Caso {
        const char* entrada;
        int pesoMaximo;
        const char* semResto;
        const char* resto;
        const char* variante;
    } casos[] = {
        {"14", 9, "0", "0", "1"},       // 4*2 + 1*3 = 11: a multiple of 11
        {"6", 9, "0", "1", "0"},        // 12: remainder 1
        {"5", 9, "1", "10", "1"},       // 10: remainder 10, two characters when asked for
        {"001", 9, "9", "2", "9"},      // check digit of bank 001
        {"237", 9, "2", "9", "2"},
        {"104", 9, "0", "1", "0"},
        {"1111111", 9, "9", "2", "9"},  // weights 2..8: 35
        {"1111111", 7, "4", "7", "4"},  // weights 2..7, 2: 29
        {"", 9, "0", "0", "1"},
    };
    for (const Caso& c : casos) {
        const QString entrada = QString::fromLatin1(c.entrada);
        EXPECT_EQ(Modulo11(entrada, c.pesoMaximo, false), QString::fromLatin1(c.semResto)) << c.entrada;
        EXPECT_EQ(Modulo11(entrada, c.pesoMaximo, true), QString::fromLatin1(c.resto)) << c.entrada;
        EXPECT_EQ(Modulo11Variante(entrada, c.pesoMaximo, false), QString::fromLatin1(c.variante))
            << c.entrada;
        EXPECT_EQ(Modulo11Variante(entrada, c.pesoMaximo, true), QString::fromLatin1(c.resto)) << c.entrada;
    }
    // 7*2 + 3*3 + 2*4 = 31, remainder 9, and 11 - 9 = 2: the same as Modulo11 with a highest
    // weight of 9.
    EXPECT_EQ(Modulo11Base9(QStringLiteral("237")), QStringLiteral("2"));
}

// The result is the last digit of the weighted sum itself, not its complement to ten as in
// Modulo10: 34 gives 4.
TEST(CheckDigits, Modulo10PesosWeighsFromTheLeft)
{
    const Vetor vetores[] = {
        {"1", "0"},                      // the first weight is 0
        {"11", "1"},
        {"0001", "7"},
        {"2222", "4"},                   // 2*(0+1+9+7) = 34
        {"111111111111111111111", "0"},  // the 21 weights add up to 100
    };
    for (const Vetor& v : vetores)
        EXPECT_EQ(Modulo10Pesos(QString::fromLatin1(v.entrada)), QString::fromLatin1(v.esperado)) << v.entrada;
    // One digit more than there are weights raises the error instead of starting the weights
    // again.
    EXPECT_THROW(Modulo10Pesos(QStringLiteral("1111111111111111111111")), ConversionError);
}

TEST(CheckDigits, ANonDigitRaisesTheConversionError)
{
    const std::function<QString(const QString&)> rotinas[] = {
        [](const QString& s) { return Modulo10(s); },
        [](const QString& s) { return Modulo11(s, 9, false); },
        [](const QString& s) { return Modulo11Base9(s); },
        [](const QString& s) { return Modulo11Variante(s, 9, false); },
        [](const QString& s) { return Modulo10Pesos(s); },
    };
    for (const auto& rotina : rotinas) {
        for (const char* texto : {"12a4", " 123", "12.3", "1-"}) {
            try {
                rotina(QString::fromLatin1(texto));
                // Reached only when the routine returned without raising.
                ADD_FAILURE() << texto << " was accepted";
            } catch (const ConversionError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("não é um valor inteiro válido")));
            }
        }
    }
}

// The digits agree with Modulo11 at highest weight 9: 341 gives 1*2 + 4*3 + 3*4 = 26, remainder 4,
// digit 7; 756 gives 55, remainder 0, digit 0.
TEST(CheckDigits, BankCodeDigit)
{
    const Vetor vetores[] = {{"001", "9"}, {"237", "2"}, {"104", "0"}, {"341", "7"}, {"756", "0"}};
    for (const Vetor& v : vetores) {
        trelm::TgbBanco banco;
        banco.setCodigo(QString::fromLatin1(v.entrada));
        EXPECT_EQ(banco.Digito(), QString::fromLatin1(v.esperado)) << v.entrada;
    }
    trelm::TgbBanco vazio;
    // A bank whose code was never set has an empty digit, not "0".
    EXPECT_EQ(vazio.Digito(), QString());
}

} // namespace
