/*
 * Drives the text, number, date and encoding helpers of trelm::utils with fixed inputs and
 * compares their results exactly. The helpers are called directly, without a fixture or shared
 * state, so the tests can run in any order. Larger input sets sit in local tables walked by one
 * loop, with the label or input of the case attached to a failure, because the reported line is
 * the same for every row. Accented texts are read as UTF-8, so the source has to stay in that
 * encoding.
 */
#include "framework/utils/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace trelm::utils;

// The results are computed while the table is initialised, so an exception from one helper would
// end the test before any row is compared. Positions in ApagaTexto count from 1: removing 3
// characters from position 2 of "abcdef" leaves "aef", a count past the end stops there, and
// positions 0 and 7 remove nothing. Centraliza pads on the left only, with (7 - 2) / 2 = 2 blanks
// for "ab".
TEST(TextLayout, FillingAlignmentAndCutting)
{
    // The Trunca variants cut to the width, while AlinhaDireita, ZerosEsquerda and
    // FormataQuinzeDigitos return a text that is already too long whole.
    struct Case {
        const char* name;
        QString result;
        const char* expected;
    } cases[] = {
        {"SomenteNumeros", SomenteNumeros(QStringLiteral("12.345-6/a7")), "1234567"},
        {"SomenteNumeros none", SomenteNumeros(QStringLiteral("abc")), ""},
        {"TiraEspacos", TiraEspacos(QStringLiteral("  a b  ")), "a b"},
        {"TiraEspacos tab kept", TiraEspacos(QStringLiteral("\ta ")), "\ta"},
        {"TiraEspacosEsquerda", TiraEspacosEsquerda(QStringLiteral("   x")), "x"},
        {"TiraEspacosDireita", TiraEspacosDireita(QStringLiteral(" x  ")), " x"},
        {"ReplicaCaracter", ReplicaCaracter(u'*', 3), "***"},
        {"ReplicaCaracter 0", ReplicaCaracter(u'*', 0), ""},
        {"ReplicaCaracter <0", ReplicaCaracter(u'*', -2), ""},
        {"ReplicaTexto", ReplicaTexto(QStringLiteral("ab"), 3), "ababab"},
        {"ReplicaTexto <0", ReplicaTexto(QStringLiteral("ab"), -1), ""},
        {"AlinhaDireita", AlinhaDireita(QStringLiteral("abc"), 6), "   abc"},
        // Filling counts the two leading blanks that trimming removes: 8 characters, not 10.
        {"AlinhaDireita blanks", AlinhaDireita(QStringLiteral("  ab"), 10), "      ab"},
        {"AlinhaDireita longer", AlinhaDireita(QStringLiteral("abcdef"), 4), "abcdef"},
        {"AlinhaDireitaTrunca cut", AlinhaDireitaTrunca(QStringLiteral("abcdef"), 4), "abcd"},
        {"AlinhaDireitaTrunca fill", AlinhaDireitaTrunca(QStringLiteral("abc"), 5), "  abc"},
        {"AlinhaEsquerda", AlinhaEsquerda(QStringLiteral("abc"), 6), "abc   "},
        {"AlinhaEsquerdaTrunca cut", AlinhaEsquerdaTrunca(QStringLiteral("abcdef"), 4), "abcd"},
        {"AlinhaEsquerdaTrunca fill", AlinhaEsquerdaTrunca(QStringLiteral("abcdef"), 8), "abcdef  "},
        {"AlinhaEsquerdaTrunca trims", AlinhaEsquerdaTrunca(QStringLiteral(" abc "), 3), "abc"},
        {"Centraliza", Centraliza(QStringLiteral("ab"), 7), "  ab"},
        {"Centraliza narrow", Centraliza(QStringLiteral("abcd"), 2), "abcd"},
        {"ZerosEsquerda", ZerosEsquerda(QStringLiteral("123"), 6), "000123"},
        {"ZerosEsquerda longer", ZerosEsquerda(QStringLiteral("1234"), 2), "1234"},
        {"ApagaTexto", ApagaTexto(QStringLiteral("abcdef"), 2, 3), "aef"},
        {"ApagaTexto past end", ApagaTexto(QStringLiteral("abcdef"), 5, 10), "abcd"},
        {"ApagaTexto position 0", ApagaTexto(QStringLiteral("abcdef"), 0, 2), "abcdef"},
        {"ApagaTexto beyond", ApagaTexto(QStringLiteral("abcdef"), 7, 1), "abcdef"},
        {"FormataQuinzeDigitos", FormataQuinzeDigitos(QStringLiteral("1.2.3-4.5.6")), "000000000123456"},
        {"FormataQuinzeDigitos none", FormataQuinzeDigitos(QStringLiteral("abc")), "000000000000000"},
        {"FormataQuinzeDigitos zeros", FormataQuinzeDigitos(QStringLiteral("000.012")), "000000000000012"},
        {"FormataQuinzeDigitos long", FormataQuinzeDigitos(QStringLiteral("12345678901234567890")), "12345678901234567890"},
        {"NomeMesExtenso", NomeMesExtenso(3), "Março"},
        {"NomeMesExtenso 12", NomeMesExtenso(12), "Dezembro"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected)) << c.name;
    // Months run from 1 to 12; both neighbours of the range must throw.
    EXPECT_THROW(NomeMesExtenso(0), std::out_of_range);
    EXPECT_THROW(NomeMesExtenso(13), std::out_of_range);
}

TEST(Numbers, TextoParaNumeroWithDecimalComma)
{
    struct Case {
        const char* text;
        QChar separator;
        double expected;
    } cases[] = {
        {"1.234,56", u',', 1234.56},
        {"1.234,56", u'.', -1},       // the decimal separator is not a comma: the default
        {"-12,5", u',', -12.5},
        {" 7 ", u',', 7},
        {"1.000.000", u',', 1000000},
        {"", u',', -1},
        {"abc", u',', -1},
        {"1,2,3", u',', -1},
        {"12,5 kg", u',', -1},
        {"inf", u',', -1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextoParaNumero(QString::fromLatin1(c.text), -1, c.separator), c.expected) << c.text;
}

TEST(Numbers, ArredondaTiesToEven)
{
    // 0.125, 0.375 and 1.25 have exact binary forms and so are true ties: 12.5 goes to 12 and 37.5
    // to 38. Rounding halves away from zero would give 0.13 and 1.3.
    struct Case {
        int decimals;
        double value;
        double expected;
    } cases[] = {
        {0, 2.5, 2}, {0, 3.5, 4}, {0, -2.5, -2}, {0, 2.51, 3},
        {2, 0.125, 0.12}, {2, 0.375, 0.38}, {2, 10.0, 10.0}, {1, 1.25, 1.2}, {3, 1.0005, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Arredonda(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

TEST(Dates, DecodificaDataHoraInOrder)
{
    // The parts all differ, so two swapped fields cannot pass.
    const PartesDataHora p = DecodificaDataHora(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 987)));
    EXPECT_EQ(p.ano, 2024);
    EXPECT_EQ(p.mes, 2);
    EXPECT_EQ(p.dia, 29);
    EXPECT_EQ(p.hora, 23);
    EXPECT_EQ(p.minuto, 59);
    EXPECT_EQ(p.segundo, 58);
    EXPECT_EQ(p.milissegundo, 987);
}

TEST(Values, Nvl)
{
    EXPECT_EQ(Nvl(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(Nvl(QVariant(QMetaType::fromType<int>()), 5).toInt(), 5); // a typed null
    // Zero is a value, so the default must not replace it.
    EXPECT_EQ(Nvl(0, 5).toInt(), 0);
    EXPECT_EQ(Nvl(QString(""), "x").toString(), QString(""));
}

TEST(Accents, TiraAcentosFoldsTheTable)
{
    // A fold gives one character for one, so Æ becomes a single A. Ü and ü stay although Ú and ú
    // fold, and Ð folds while ð stays.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"Ação Saída", "Acao Saida"},
        {"ÀÁÂÃÄÅÆ àáâãäåæ¦ª", "AAAAAAA aaaaaaaaa"},
        {"Çç¢", "Ccc"},
        {"ÈÉÊË èéêë ÌÍÎÏ¡ ìíîï Ð Ññ", "EEEE eeee IIIII iiii D Nn"},
        {"ÒÓÔÕÖØ òóôõöø§°º", "OOOOOO ooooooooo"},
        {"ÙÚÛ ùúûµ Üü", "UUU uuuu Üü"},
        {"ÝŸ ýÿ¥ ß ²³", "YY yyy b 23"},
        {"ŠŽžƒŒœ", "SZzfRS"},
        {"a\"b'c£¤©¬±¶¼½¾¿Þþ÷d", "a b c             d"},
        {"x\u201Dy\u2020z\u2021", "x y z "},
        {"× ð \u201C ~ Ω", "× ð \u201C ~ Ω"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TiraAcentos(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(Encodings, Codifica64TextoOwnAlphabetWithoutFiller)
{
    // Three bytes give four symbols, and a remainder of one or two bytes gives two or three. The
    // last row pins the byte encoding: 11 Latin-1 bytes give 15 symbols, where UTF-8 would have 12
    // bytes and give 16.
    struct Case {
        QString text;
        const char* expected;
    } cases[] = {
        {QStringLiteral(""), ""},
        {QStringLiteral("a"), "OG"},
        {QStringLiteral("ab"), "OM8"},
        {QStringLiteral("abc"), "OM9Z"},
        {QStringLiteral("Man"), "JM5k"},
        {QString::fromUtf8("user:senhaé"), "TNDbSZfpPMveOUa"}, // é is the byte 0xE9
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codifica64Texto(c.text).toStdString(), c.expected) << c.text.toStdString();
}

TEST(Encodings, CodificaURL)
{
    // Escapes work on the UTF-8 bytes, unlike Codifica64Texto: é gives two and € three. A blank
    // becomes +, so a literal + must become %2B to stay distinct.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a b~é", "a+b%7E%C3%A9"},
        {"AZaz09!$'()*-.@_", "AZaz09!$'()*-.@_"},
        {"a/b?c=d&e#f%", "a%2Fb%3Fc%3Dd%26e%23f%25"},
        {"\n\t+", "%0A%09%2B"},
        {"ç€", "%C3%A7%E2%82%AC"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodificaURL(QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
}

TEST(Module, CaminhoModuloIsTheModuleLibrary)
{
    // Only the end is compared, since the directory depends on the build.
    EXPECT_TRUE(CaminhoModulo().endsWith(u"/libFaturamento.so")) << CaminhoModulo().toStdString();
}
