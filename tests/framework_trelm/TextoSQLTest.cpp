/*
 * Checks the text routines of the module: switching marked sections of SQL on and off, replacing,
 * joining and splitting text, cleaning file names, choosing a station name and comparing an access
 * key with the data typed for an invoice. They are called with fixed input and compared with exact
 * output, without a database. The access keys are not written out whole: comDigito adds the check
 * digit to 43 digits, so a key can be varied and still be valid.
 */
#include "framework/trelm/TextoSQL.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trelm;

namespace {
// A section that is switched on: its two markers, (I) and (F), are closed comments of their own
// and the SQL between them is live.
const QString kSecao = QStringLiteral(
    "select * from trelm_pec.fornecedor f where 1 = 1\n"
    "/*CRITERIO-E(I)*/ and f.codigo = :FORNECEDOR /*CRITERIO-E(F)*/\n"
    "order by 1");
// The same section switched off: both markers become (R), one comment spans the whole section, and
// the colon of the parameter is doubled. Switching on has to undo all three changes.
const QString kSecaoDesligada = QStringLiteral(
    "select * from trelm_pec.fornecedor f where 1 = 1\n"
    "/*CRITERIO-E(R) and f.codigo = ::FORNECEDOR CRITERIO-E(R)*/\n"
    "order by 1");
} // namespace

TEST(AlternaTrechosSQL, SwitchesASectionOffIntoOneCommentAndBackAgain)
{
    const QString off = AlternaTrechosSQL(kSecao, {"CRITERIO-E"}, false);
    EXPECT_EQ(off, kSecaoDesligada);
    EXPECT_EQ(AlternaTrechosSQL(off, {"CRITERIO-E"}, true), kSecao);
    // Switching off twice or on twice changes nothing.
    EXPECT_EQ(AlternaTrechosSQL(off, {"CRITERIO-E"}, false), off);
    EXPECT_EQ(AlternaTrechosSQL(kSecao, {"CRITERIO-E"}, true), kSecao);
}

TEST(AlternaTrechosSQL, EverySectionOfTheNameAndOnlyNamedOnes)
{
    QStringList linhas{"select 1 from dual where 1 = 1",
                       "/*A(I)*/ and x = :X /*A(F)*/",
                       "/*B(I)*/ and y = :Y /*B(F)*/",
                       "/*A(I)*/ and z = :Z /*A(F)*/"};
    // The list overload changes the lines in place. Both A sections change and the B section
    // between them stays live.
    AlternaTrechosSQL(linhas, {"A"}, false);
    EXPECT_EQ(linhas, (QStringList{"select 1 from dual where 1 = 1", "/*A(R) and x = ::X A(R)*/",
                                   "/*B(I)*/ and y = :Y /*B(F)*/", "/*A(R) and z = ::Z A(R)*/"}));
}

TEST(AlternaTrechosSQL, OpeningMarkerWithoutClosingOneIsLeftAlone)
{
    const QString sql = "select 1 from dual /*C(I)*/ where x = :X";
    EXPECT_EQ(AlternaTrechosSQL(sql, {"C"}, false), sql);
    // A closing marker before the opening one does not count as its pair.
    const QString torto = "select 1 /*C(F)*/ from dual /*C(I)*/ where x = :X";
    EXPECT_EQ(AlternaTrechosSQL(torto, {"C"}, false), torto);
}

TEST(SqlText, ReplaceJoinAndSplit)
{
    // Inserted text is not searched again, or replacing "a" with "aa" would never end.
    EXPECT_EQ(SubstituiTexto("aXaXa", "a", "aa"), "aaXaaXaa");
    EXPECT_EQ(SubstituiTexto("Abc abc", "abc", "x"), "Abc x");
    // An empty search text changes nothing.
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    QStringList linhas{"select :A", "from t where a = :A"};
    SubstituiNoSQL(linhas, ":A", ":B");
    EXPECT_EQ(linhas, (QStringList{"select :B", "from t where a = :B"}));

    // Each line is trimmed and joined with one blank. The empty line adds nothing but its own
    // blank, which is why two stand before "where".
    EXPECT_EQ(JuntaLinhas("  select *\r\n  from t \n\n where 1=1  "), "select * from t  where 1=1");
    // Each character of the second argument separates by itself and the line break is dropped. Two
    // separators in a row keep an empty item, so positions are not lost.
    EXPECT_EQ(QuebraLinhas("a;b\r\n|c;;d", ";|"), (QStringList{"a", "b", "c", "", "d"}));
}

TEST(FileNameText, InvalidCharacters)
{
    EXPECT_EQ(TrocaCaracteresInvalidos("a/b:c"), "a-b-c");
    // Nine refused characters give nine dashes, one for each.
    EXPECT_EQ(TrocaCaracteresInvalidos("\"*/:<>?\\|ok"), "---------ok");
    // Here characters are dropped and not replaced: the cedilla letters go while "ã" stays. The
    // blank before the last letter remains, so the result is not trimmed.
    EXPECT_EQ(RemoveCaracteresInvalidos("Ação! <sim>: não? Ç"), "Aão sim não ");
}

TEST(NomeMes, NamesAndRange)
{
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), "Março");
    EXPECT_EQ(NomeMes(12), "Dezembro");
    EXPECT_THROW(NomeMes(0), std::out_of_range);
    EXPECT_THROW(NomeMes(13), std::out_of_range);
}

TEST(NomeEstacao, ClientNameUnlessUnusable)
{
    struct Caso { const char* cliente; const char* esperado; };
    // A client name needs four characters after trimming, so " ab  " fails and "abcd" passes. The
    // fallback is put in capitals and cut to 15 characters. The literal with \xBF is split in two
    // because a hex escape would otherwise swallow the digits 12.
    const Caso casos[] = {
        {"estacao07", "ESTACAO07"},
        {"", "SERVIDOR-FATURA"},
        {"   ", "SERVIDOR-FATURA"},
        {"Console", "SERVIDOR-FATURA"},
        {" Console ", "SERVIDOR-FATURA"},
        {"MS Sans Serif", "SERVIDOR-FATURA"},
        {"abc", "SERVIDOR-FATURA"},
        {" ab  ", "SERVIDOR-FATURA"},
        {"pc?12", "SERVIDOR-FATURA"},
        {"pc\xC3\xBF" "12", "SERVIDOR-FATURA"},
        {"abcd", "ABCD"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeEstacao(QString::fromUtf8(c.cliente), "servidor-faturamento-principal"), c.esperado)
            << c.cliente;
}

namespace {
// Appends a modulo 11 check digit, with weights 2 to 9 repeating from the right. For "19": 9*2 +
// 1*3 = 21, remainder 10, digit 11 - 10 = 1, giving "191".
QString comDigito(const QString& base)
{
    int soma = 0, peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return base + QString::number(soma % 11 <= 1 ? 0 : 11 - soma % 11);
}
// State 35, 03/24, CNPJ 12345678000195, model 55, series 001, number 000012345.
const QString kChave = comDigito("35" "24" "03" "12345678000195" "55" "001" "000012345" "1" "12345678");
// The same with a CPF-sized document 191 and series 891 (contingency range).
const QString kChaveCpf = comDigito("35" "24" "03" "00000000000191" "55" "001" "000012345" "1" "12345678");
const QString kChave891 = comDigito("35" "24" "03" "12345678000195" "55" "891" "000012345" "1" "12345678");
const QString kCab = QString::fromUtf8("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n");
const QString kFim = QString::fromUtf8("Por Favor Corrija a Informação e Tente Novamente!");
} // namespace

TEST(ValidaChaveAcesso, Findings)
{
    QString digitoErrado = kChave;
    // Index 43 is the last of the 44 digits. Adding 1 modulo 10 gives a different digit that is
    // still a digit, 9 becoming 0.
    digitoErrado[43] = QChar('0' + (kChave[43].digitValue() + 1) % 10);
    const QDate marco(2024, 3, 10);
    struct Caso {
        const char* nome; QString chave; QString uf; QString cnpj; QDate data; QString modelo, serie, numero, alt;
        QString esperado;
    };
    // The cases follow the order of the checks: length, then check digit, then the fields, and a
    // failed step hides the later ones, as the "check digit" row shows with its wrong state and
    // model. An empty document ends the comparison early. Numbers are compared by value, so "1"
    // agrees with "001", and only the month and year of the date count.
    const Caso casos[] = {
        {"43 digits", kChave.left(43), "35", "12345678000195", marco, "55", "1", "12345", "",
         QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos\r\n")},
        {"check digit", digitoErrado, "99", "1", marco, "1", "9", "9", "", QString::fromUtf8("Chave de Acesso Inválida!\r\n")},
        {"letters in the key", kChave.left(43) + "X", "35", "1", marco, "55", "1", "1", "", QString::fromUtf8("Chave de Acesso Inválida!\r\n")},
        {"no cnpj: nothing more compared", kChave, "99", "", QDate(2020, 1, 1), "1", "9", "9", "", ""},
        {"all agree (values, padding)", kChave, "35", "12345678000195", marco, "55", "1", "12345", "", ""},
        {"short document padded", kChaveCpf, "35", "191", marco, "55", "001", "000012345", "", ""},
        {"every field differs", kChave, "41", "11111111000111", QDate(2023, 4, 1), "65", "2", "12346", "22222222000122",
         kCab + QString::fromUtf8("   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   CNPJ/CPF inválido\r\n"
                                  "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n") + kFim},
        {"alternative document accepted", kChave, "35", "99999999000199", marco, "55", "1", "12345", "12345678000195", ""},
        {"other issuer without alternative", kChave, "35", "99999999000199", marco, "55", "1", "12345", "",
         kCab + QString::fromUtf8("   CNPJ/CPF inválido\r\n") + kFim},
        {"contingency series skips the document", kChave891, "35", "99999999000199", marco, "55", "891", "12345", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaChaveAcesso(c.chave, c.uf, c.cnpj, c.data, c.modelo, c.serie, c.numero, c.alt), c.esperado)
            << c.nome;
}
