/*
 * Checks the 44-digit boleto barcode, the bars drawn from it and the typed line that repeats its
 * digits. CodigoBarra turns a filled title into an object holding the digits in Codigo;
 * GerarBarras and Imagem make bars of them, and LinhaDigitavel rearranges them and adds field
 * check digits. CodigoBarra also sets or clears ChaveASBACE on the title, so what an earlier call
 * left there matters. The bar and typed-line tests set Codigo by hand and need no title.
 */
#include "SlipFixture.h"

#include "bank_slips/CheckDigits.h"
#include "bank_slips/SlipErrors.h"
#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class Barcode : public test::SlipFixture {
protected:
    TgbTitulo t;
    void SetUp() override
    {
        SlipFixture::SetUp();
        preencher(t, QStringLiteral("341"));
    }
    // The reference is non-const because CodigoBarra changes the title. A call that succeeds
    // returns a marker text, so a missing refusal shows up as a failed comparison; exceptions
    // other than SlipError pass through.
    static QString erroDe(TgbTitulo& titulo)
    {
        try {
            titulo.CodigoBarra();
        } catch (const bank_slips::SlipError& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }
};

TEST_F(Barcode, FactorAndValuePositions)
{
    // This day is 1000 days after the base date, 07/10/1997, so the factor at index 5 to 8 is
    // 1000. The factor reaches 9999 on 21/02/2025 and restarts at 1000 the next day, which makes
    // the two barcodes identical.
    t.DataVencimento = QDate(2000, 7, 3);
    EXPECT_EQ(t.CodigoBarra().Codigo, QStringLiteral("34196100000001234561090001234501234678900000"));
    t.DataVencimento = QDate(2025, 2, 22); // the factor has rolled over to 1000 again
    EXPECT_EQ(t.CodigoBarra().Codigo, QStringLiteral("34196100000001234561090001234501234678900000"));
    t.ValorDocumento = Moeda();
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QStringLiteral("0000000000"));
}

TEST_F(Barcode, NoDueDateIsFactorZeroAndADateBeforeTheBaseIsRefused)
{
    t.DataVencimento = QDate();
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(codigo.mid(5, 4), QStringLiteral("0000"));
    EXPECT_EQ(codigo.mid(9, 10), t.CodigoBarra().Codigo.mid(9, 10));
    for (const QDate& d : {QDate(1997, 10, 6), QDate(1997, 10, 1), QDate(1996, 1, 1), QDate(1899, 12, 30)}) {
        t.DataVencimento = d;
        EXPECT_EQ(erroDe(t), QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997, a data base do fator "
                                            "de vencimento: o boleto não pode ter essa data.")
                                 .arg(d.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // The base date itself is day zero: it is accepted and gives the same factor as no due date.
    t.DataVencimento = QDate(1997, 10, 7);
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("0000"));
}

TEST_F(Barcode, GeneralCheckDigitZeroBecomesOne)
{
    t.NossoNumero = QStringLiteral("1");
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(codigo, QStringLiteral("34191101600001234561090000000131234678900000"));
    // The check digit sits at index 4 and is cut out before its own sum is taken. The sum gives 0
    // here, while the barcode carries 1.
    EXPECT_EQ(bank_slips::Modulo11(codigo.left(4) + codigo.mid(5), 9, false), QStringLiteral("0"));
}

TEST_F(Barcode, ValueMustFitTenDigits)
{
    t.ValorDocumento = Moeda::deCentavos(Q_INT64_C(9999999999));
    EXPECT_EQ(t.CodigoBarra().Codigo, QStringLiteral("34195101699999999991090001234501234678900000"));

    t.ValorDocumento = Moeda::deCentavos(Q_INT64_C(10000000000));
    // The marker shows that a refused call leaves the key of the title as it was.
    t.ChaveASBACE = QStringLiteral("anterior");
    EXPECT_EQ(erroDe(t), QStringLiteral("O valor do documento (R$ 100.000.000,00) não cabe no código de barras "
                                        "do boleto: o valor deve estar entre R$ 0,00 e R$ 99.999.999,99."));
    EXPECT_EQ(t.ChaveASBACE, QStringLiteral("anterior"));
    t.ValorDocumento = Moeda::deCentavos(-1);
    EXPECT_TRUE(erroDe(t).startsWith(QStringLiteral("O valor do documento (-R$ 0,01) não cabe")));
    // Half a cent below the limit rounds up into it.
    t.ValorDocumento = Moeda::deEscalado(Q_INT64_C(999999999950));
    // Scaled amounts have four decimals: 999999999950 is 99.999.999,9950, which becomes
    // 100.000.000,00 in cents and no longer fits. The range check therefore has to look at the
    // rounded amount.
    EXPECT_TRUE(erroDe(t).startsWith(QStringLiteral("O valor do documento")));
}

TEST_F(Barcode, Bank021KeepsItsKeyOtherBanksClearIt)
{
    preencher(t, QStringLiteral("021"));
    const QString codigo = t.CodigoBarra().Codigo;
    // The key is the 25 digits left after bank, currency, check digit, factor and value (3 + 1 + 1
    // + 4 + 10 = 19).
    EXPECT_EQ(t.ChaveASBACE, codigo.mid(19));
    preencher(t, QStringLiteral("341"));
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());
}

// Every bank: the typed line carries the barcode's digits and its own field checks, and the
// barcode its general check digit.
TEST_F(Barcode, TypedLineAndBarcodeAgreeForEveryBank)
{
    for (const QString& classe : TgbRegistroBancos::Registrados()) {
        const QString banco = classe.right(3);
        preencher(t, banco);
        const TgbCobCodBar codigo = t.CodigoBarra();
        const QString& c = codigo.Codigo;
        ASSERT_EQ(c.size(), 44) << qPrintable(banco);
        EXPECT_TRUE(c.startsWith(banco + u'9'));
        EXPECT_EQ(c.mid(5, 4), QStringLiteral("1016"));
        EXPECT_EQ(c.mid(9, 10), QStringLiteral("0000123456"));
        QString corpo = c.left(4) + c.mid(5);
        QString geral = bank_slips::Modulo11(corpo, 9, false);
        EXPECT_EQ(c.mid(4, 1), geral == u"0" ? QStringLiteral("1") : geral) << qPrintable(banco);

        const QString linha = codigo.LinhaDigitavel();
        // 47 digits, three dots and four spaces.
        ASSERT_EQ(linha.size(), 54) << qPrintable(banco);
        const QStringList campos = linha.split(u' ');
        ASSERT_EQ(campos.size(), 5);
        QString digitos = linha;
        digitos.remove(u'.').remove(u' ');
        ASSERT_EQ(digitos.size(), 47);
        // Each of the first three fields ends in the modulo 10 of its other digits.
        for (const auto& [inicio, tamanho] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
            EXPECT_EQ(digitos.mid(inicio + tamanho, 1), bank_slips::Modulo10(digitos.mid(inicio, tamanho)))
                << qPrintable(banco);
        // Puts the typed line back into barcode order, skipping the field check digits at 9, 20
        // and 31: bank and currency, general digit (32), factor and value (33 to 46), then the
        // free digits of the three fields, 5 + 10 + 10.
        const QString reconstruido = digitos.left(4) + digitos.mid(32, 1) + digitos.mid(33, 14)
                                     + digitos.mid(4, 5) + digitos.mid(10, 10) + digitos.mid(21, 10);
        EXPECT_EQ(reconstruido, c) << qPrintable(banco);
        EXPECT_EQ(campos[3], c.mid(4, 1));
    }
}

TEST(BarPattern, KnownCodes)
{
    TgbCobCodBar codigo;
    codigo.Codigo = QStringLiteral("12");
    // 1 = 10001 (bars), 2 = 01001 (spaces), interleaved: 1 0 0 1 0 0 0 0 1 1.
    EXPECT_EQ(codigo.GerarBarras(), QStringLiteral("0000" "1001000011" "100"));
    codigo.Codigo = QStringLiteral("1"); // odd: drawn as 01
    // 0 is 00110 in the bars and 1 is 10001 in the spaces; taken in turn they give 01 00 10 10 01.
    EXPECT_EQ(codigo.GerarBarras(), QStringLiteral("0000" "0100101001" "100"));
    codigo.Codigo = QStringLiteral("90");
    EXPECT_EQ(codigo.GerarBarras(), QStringLiteral("0000" "0010011100" "100"));
    codigo.Codigo = QStringLiteral("1A");
    EXPECT_EQ(codigo.GerarBarras(), QStringLiteral("Erro"));
}

TEST(BarPattern, PictureOfTheBars)
{
    TgbCobCodBar codigo;
    codigo.Codigo = QStringLiteral("12");
    // A wide element is 3 pixels and a narrow one 1. Each digit has two wide and three narrow
    // elements, 9 pixels, so 44 digits take 4 + 396 + 5 = 405.
    const QImage imagem = codigo.Imagem();
    // 0000 | 1 0 0 1 0 0 0 0 1 1 | 1 0 0: 4 + 18 + 5 pixels, black bars and white spaces.
    ASSERT_EQ(imagem.size(), QSize(27, 50));
    const QString esperado = QStringLiteral("BWBW" "BBBWBWWWBWBWBBBWWWBBBWB");
    for (int y : {0, 49}) {
        QString linha;
        for (int x = 0; x < imagem.width(); ++x)
            linha += qGray(imagem.pixel(x, y)) < 128 ? u'B' : u'W';
        EXPECT_EQ(linha, esperado) << y;
    }

    codigo.Codigo = QStringLiteral("34191101600001234561090000000131234678900000");
    EXPECT_EQ(codigo.Imagem().width(), 405);
    codigo.Codigo = QStringLiteral("34X");
    const QImage erro = codigo.Imagem();
    EXPECT_FALSE(erro.isNull());
    EXPECT_EQ(erro.height(), 50);

    // An absurdly long code is refused, never drawn through a null picture.
    codigo.Codigo = QString(3600, u'7');
    // 3600 digits need 32409 pixels and are still drawn; 3700 would need 33309 and are refused.
    EXPECT_EQ(codigo.Imagem().width(), 4 + 3600 * 9 + 5);
    for (qsizetype digitos : {3700, 100000}) {
        codigo.Codigo = QString(digitos, u'7');
        try {
            codigo.Imagem();
            ADD_FAILURE() << digitos << " digits drawn";
        } catch (const bank_slips::SlipError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O código de barras de %1 dígitos é longo demais para ser desenhado.")
                                       .arg(digitos));
        }
    }
}

TEST(TypedLine, CopiesPositionsAndChecksFields)
{
    TgbCobCodBar codigo;
    codigo.Codigo = QStringLiteral("34191101600001234561090000000131234678900000");
    // The first field takes 341910900; doubling every other digit from the right and adding the
    // digits gives 32, and 8 completes it to 40.
    EXPECT_EQ(codigo.LinhaDigitavel(), QStringLiteral("34191.09008 00000.131235 46789.000000 1 10160000123456"));
}

} // namespace
