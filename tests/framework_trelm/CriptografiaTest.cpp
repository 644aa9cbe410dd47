#include "framework/trelm/Criptografia.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {
class Criptografia : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA",
                                                   "TRELM-CHAVE-DEMONSTRACAO-0123456789-ABCDEFGHIJK");
    }
    void TearDown() override { platform::Settings::instance().clearOverrides(); }
};
} // namespace

TEST_F(Criptografia, KnownVectorsOfTheAlgorithm)
{
    // Start 0x10, key "AB": 'a' -> ((0x10 + 0x61) mod 255) xor 'A' = 0x71 ^ 0x41 = 0x30;
    // 'b' -> ((0x30 + 0x62) mod 255) xor 'B' = 0x92 ^ 0x42 = 0xD0; 'c' -> (0xD0 + 0x63) mod 255 = 0x34, xor 'A' = 0x75.
    EXPECT_EQ(CriptografaTextoComInicio("abc", "AB", 0x10), "1030D075");
    EXPECT_EQ(DecriptografaTexto("1030D075", "AB"), "abc");
    // Wrap-around of the modulo 255 (0xFE + 'z') and a value written with a leading zero.
    EXPECT_EQ(CriptografaTextoComInicio("z", "\x01", 0xFE), "FE78");
    EXPECT_EQ(DecriptografaTexto("FE78", "\x01"), "z");
    EXPECT_EQ(CriptografaTextoComInicio("", "AB", 5), "05");
    EXPECT_EQ(DecriptografaTexto("05", "AB"), "");
}

TEST_F(Criptografia, RoundTripThroughTheSettingKey)
{
    for (const QString& texto : {QString("Conta 12345-6|1|2|BANCO"), QString::fromUtf8("ação çé ÿ"), QString()}) {
        const QString c = CriptografaTexto("E", texto, "001");
        EXPECT_EQ(c.size(), 2 + 2 * texto.size());
        EXPECT_EQ(CriptografaTexto("D", c, "001"), texto);
        EXPECT_NE(CriptografaTexto("D", c, "002"), texto.isEmpty() ? "x" : texto);
    }
    EXPECT_EQ(CriptografaTexto("e", "abc", "1"), "");
    EXPECT_EQ(CriptografaTexto("X", "abc", "1"), "");
}

TEST_F(Criptografia, TextsBeyondLatin1ComeBackAsTheyWere)
{
    // A dash, curly quotes, the euro sign and a character outside the basic plane, each after a
    // byte that the byte-wide chain used to fold into another character.
    for (const QString& texto : {QString::fromUtf8("\n–"), QString::fromUtf8("Obs. “pagar até 10” – multa € 5"),
                                 QString::fromUtf8("ação – 😀 ÿ"), QString::fromUtf8("–").repeated(300)}) {
        for (int inicio : {0, 10, 0xFE}) {
            const QString c = CriptografaTextoComInicio(texto, "TRELM", inicio);
            EXPECT_EQ(DecriptografaTexto(c, "TRELM"), texto) << inicio;
        }
        EXPECT_EQ(CriptografaTexto("D", CriptografaTexto("E", texto, ""), ""), texto);
    }
}

TEST_F(Criptografia, MissingKeySettingIsAClearError)
{
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", "");
    EXPECT_THROW(CriptografaTexto("E", "abc", "1"), std::runtime_error);
}
