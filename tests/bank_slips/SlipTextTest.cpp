/*
 * Checks, from fixed tables of inputs and expected results, how slip fields are fitted to a width,
 * masked and stripped of zeros, how a due date becomes a factor, and how decimal text becomes
 * money. No test needs a database, a window or the current date, and they share no state, so they
 * can run in any order. The table loops compare with EXPECT and print the input on failure, so one
 * bad row does not hide the rows after it.
 */
#include "bank_slips/Moeda.h"
#include "bank_slips/SlipErrors.h"
#include "bank_slips/SlipText.h"

#include <gtest/gtest.h>

using namespace trelm::bank_slips;

namespace {

// The result is exactly `largura` characters long, whether the text is cut or filled. The fill is
// normalised too: 'x' comes out as 'X', and '-' as a blank although a '-' inside the text is kept.
TEST(SlipText, Formatar)
{
    struct Caso {
        QString texto;
        int largura;
        // True keeps the start of the text and fills on the right; false keeps the end and fills
        // on the left, as numbers need: "7" at width 3 gives "007".
        bool direita;
        QChar preenchimento;
        QString esperado;
    } casos[] = {
        {QStringLiteral("  joão  "), 6, true, u'*', QStringLiteral("JOAO  ")}, // "*" becomes a blank
        {QStringLiteral("12345"), 3, false, u'0', QStringLiteral("345")},      // the last characters
        {QStringLiteral("12345"), 3, true, u'0', QStringLiteral("123")},       // the first characters
        {QStringLiteral("7"), 3, false, u'0', QStringLiteral("007")},
        {QStringLiteral("ab"), 4, true, u'x', QStringLiteral("ABXX")},         // fill upper-cased
        {QStringLiteral("ab"), 4, false, u'-', QStringLiteral("  AB")},
        {QStringLiteral("\t12\n"), 4, false, u'0', QStringLiteral("0012")},    // control characters trimmed
        {QStringLiteral("ação é útil"), 11, true, u' ', QStringLiteral("ACAO E UTIL")},
        {QStringLiteral("ÀÃÇÈÌÑÒÙÜ"), 9, true, u' ', QStringLiteral("AACEINOUU")},
        {QStringLiteral("Å?ßÆ"), 4, true, u' ', QStringLiteral("    ")},      // outside the set: blanks
        {QStringLiteral("a-b/c.d,e(f)"), 12, true, u' ', QStringLiteral("A-B/C.D,E(F)")},
        {QStringLiteral("123"), 0, false, u'0', QString()},
        {QString(), 3, false, u'0', QStringLiteral("000")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Formatar(c.texto, c.largura, c.direita, c.preenchimento), c.esperado) << qPrintable(c.texto);
}

// A leading '!' in the mask lays the digits from the right, so a short CPF "123" ends in "1-23";
// without it they are laid from the left, and "0131" leaves its blanks at the end. Separators are
// written even where no digit falls.
TEST(SlipText, FormatarMascara)
{
    const QString cpf = QStringLiteral("!000\\.000\\.000\\-00;0; ");
    const QString cnpj = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
    const QString cep = QStringLiteral("00000-000;0; ");
    struct Caso {
        QString mascara;
        QString texto;
        QString esperado;
    } casos[] = {
        {cpf, QStringLiteral("12345678901"), QStringLiteral("123.456.789-01")},
        {cnpj, QStringLiteral("12345678000195"), QStringLiteral("12.345.678/0001-95")},
        // A CNPJ kept as a 15-digit number: laid from the right, the leading zero drops out.
        {cnpj, QStringLiteral("012345678000195"), QStringLiteral("12.345.678/0001-95")},
        {cep, QStringLiteral("01310100"), QStringLiteral("01310-100")},
        {cpf, QStringLiteral("123"), QStringLiteral("   .   .  1-23")},
        {cep, QStringLiteral("0131"), QStringLiteral("0131 -   ")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarMascara(c.mascara, c.texto), c.esperado) << qPrintable(c.texto);
}

// Text of zeros alone becomes empty, not "0". The leading letter of "A0012" goes with its zeros,
// while the minus of "00-5" stays.
TEST(SlipText, RemoverZerosEsquerda)
{
    const std::pair<const char*, const char*> casos[] = {
        {"00123", "123"}, {"A0012", "12"}, {"000", ""}, {"00-5", "-5"}, {"", ""}, {"120", "120"}};
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(RemoverZerosEsquerda(QString::fromLatin1(entrada)), QString::fromLatin1(esperado)) << entrada;
}

// The factor counts days from the base and, past 9999, repeats in cycles of 9000: day 10016 gives
// 10016 - 9000 = 1016. One factor therefore stands for several dates: 2000-07-03 and 2025-02-22
// both give "1000".
TEST(SlipText, FatorVencimentoRollsOverAfter9999)
{
    const QDate base(1997, 10, 7);
    const std::pair<QDate, const char*> casos[] = {
        {QDate(2000, 7, 3), "1000"},
        {base, "0"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"}, // the count reaches 10000: the factor restarts
        {QDate(2025, 2, 23), "1001"},
        {QDate(2025, 3, 10), "1016"},
        {base.addDays(18999), "9999"},
        {base.addDays(19000), "1000"}, // and again 9000 days later
    };
    for (const auto& [data, esperado] : casos)
        EXPECT_EQ(FatorVencimento(data), QString::fromLatin1(esperado)) << qPrintable(data.toString(Qt::ISODate));
    // No date: a slip without due date. Before the base there is no factor.
    EXPECT_EQ(FatorVencimento(QDate()), QStringLiteral("0"));
    EXPECT_THROW(FatorVencimento(QDate(1997, 10, 6)), SlipError);
}

TEST(SlipText, MoedaReadsDecimalTextWithoutBinaryFractions)
{
    struct Caso {
        const char* texto;
        // Ten-thousandths as an integer; the cents are rounded from them, so "0.005" is 50 here
        // and 1 cent.
        qint64 escalado;
        qint64 centavos;
    } casos[] = {
        {"1234,56", 12345600, 123456},
        {"1234.56", 12345600, 123456},
        {"0.005", 50, 1},        // half a cent rounds away from zero
        {"-0,005", -50, -1},
        {"0.29", 2900, 29},      // 0.29 has no exact binary form
        {"1,23456", 12346, 123}, // the fifth decimal place rounds the fourth
        {"100000000", 1000000000000, 10000000000},
    };
    for (const Caso& c : casos) {
        const auto valor = Moeda::deTexto(QString::fromLatin1(c.texto));
        // ASSERT, because the lines below dereference `valor`, which is empty when the text was
        // refused.
        ASSERT_TRUE(valor) << c.texto;
        EXPECT_EQ(valor->escalado(), c.escalado) << c.texto;
        EXPECT_EQ(valor->centavos(), c.centavos) << c.texto;
    }
    // Empty text is refused rather than read as zero, as are a second separator, an exponent and a
    // lone sign.
    for (const char* ruim : {"", "abc", "1,2,3", "1e3", "-"})
        EXPECT_FALSE(Moeda::deTexto(QString::fromLatin1(ruim))) << ruim;
    // Trailing zeros are dropped: 67500 is 6.7500 and prints as "6,75", with a comma unless
    // another separator is passed.
    EXPECT_EQ(Moeda::deEscalado(67500).paraTexto(), QStringLiteral("6,75"));
    EXPECT_EQ(Moeda::deEscalado(-1).paraTexto(u'.'), QStringLiteral("-0.0001"));
}

} // namespace
