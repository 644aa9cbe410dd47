// EAN-13 and Code 128 bar patterns against the standards' worked examples.

#include "platform/report/CodigoBarras.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using namespace trelm::report;

namespace {

// "1" for each bar module and "0" for each space module.
std::string modulos(const std::vector<double>& barras)
{
    std::string s;
    for (size_t i = 0; i < barras.size(); ++i)
        s += std::string(size_t(barras[i]), i % 2 == 0 ? '1' : '0');
    return s;
}

TEST(CodigoBarras, Ean13CheckDigitsAndTheSymbolOfAWorkedExample)
{
    const struct {
        const char* doze;
        int digito;
    } casos[] = {{"400638133393", 1}, {"590123412345", 7}, {"978020137962", 4}, {"000000000000", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(digitoEAN13(c.doze), c.digito) << c.doze;

    // 4 006381 333931: first digit 4 gives the parities L G L L G G.
    const std::string esperado = std::string("101") + "0001101" + "0100111" + "0101111" + "0111101" + "0001001"
                                 + "0110011" + "01010" + "1000010" + "1000010" + "1000010" + "1110100" + "1000010"
                                 + "1100110" + "101";
    EXPECT_EQ(modulos(barrasEAN13("4006381333931")), esperado);
    // Only the first twelve digits count: a wrong printed check digit is replaced by the right one.
    EXPECT_EQ(modulos(barrasEAN13("4006381333930")), esperado);
    EXPECT_EQ(modulos(barrasEAN13("400638133393")), esperado);
    EXPECT_THROW(barrasEAN13("12345"), ErroCodigoBarras);
    EXPECT_THROW(barrasEAN13("40063813339A1"), ErroCodigoBarras);
}

TEST(CodigoBarras, Code128SymbolsChecksumAndStructure)
{
    // Code set B "PJJ123C": start 104, data, check 55.
    EXPECT_EQ(simbolosCode128("PJJ123C"), (std::vector<int>{104, 48, 42, 42, 17, 18, 19, 35, 55}));
    // Code set C for an even run of digits.
    EXPECT_EQ(simbolosCode128("1234"), (std::vector<int>{105, 12, 34, 82}));
    EXPECT_EQ(simbolosCode128("123").front(), 104);

    const std::vector<double> b = barrasCode128("PJJ123C");
    EXPECT_EQ(b.size(), 9u * 6 + 7);
    EXPECT_EQ(std::accumulate(b.begin(), b.end(), 0.0), 9 * 11 + 13);
    // Start B is 11010010000 and the stop 1100011101011.
    const std::string m = modulos(b);
    EXPECT_EQ(m.substr(0, 11), "11010010000");
    EXPECT_EQ(m.substr(m.size() - 13), "1100011101011");
    // Every symbol has an even number of bar modules.
    for (size_t s = 0; s + 6 <= b.size() - 7; s += 6)
        EXPECT_EQ(int(b[s] + b[s + 2] + b[s + 4]) % 2, 0) << s;
    EXPECT_THROW(barrasCode128(""), ErroCodigoBarras);
    EXPECT_THROW(barrasCode128(QString::fromUtf8("ç")), ErroCodigoBarras);
}

} // namespace
