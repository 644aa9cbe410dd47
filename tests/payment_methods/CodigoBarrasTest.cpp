// The slip entry's plain rules: the page of a bank, the entry checks, the typed line turned back
// into its barcode and the split of an entry by a field layout.

#include "payment_methods/CodigoBarras.h"

#include "tests/bank_slips/SlipFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace trelm::test {
namespace {

using namespace trelm::payment_methods;

// A barcode and typed line of the slip engine (Itaú, due 10/03/2025, 1.234,56).
class CodigoBarras : public SlipFixture {
protected:
    void SetUp() override
    {
        SlipFixture::SetUp();
        anterior_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override
    {
        QLocale::setDefault(anterior_);
        SlipFixture::TearDown();
    }
    static TgbCobCodBar codigoDe(const QString& banco)
    {
        TgbTitulo t;
        preencher(t, banco);
        return t.CodigoBarra();
    }
    static QString digitos(QString linha) { return linha.remove(u'.').remove(u' '); }
    QLocale anterior_;
};

TEST_F(CodigoBarras, LinhaDigitavelVoltaAoCodigoDeBarrasEmTodosOsBancos)
{
    const QStringList bancos = TgbRegistroBancos::Registrados();
    ASSERT_FALSE(bancos.isEmpty());
    for (const QString& classe : bancos) {
        const TgbCobCodBar c = codigoDe(classe.right(3));
        const QString linha = digitos(c.LinhaDigitavel());
        ASSERT_EQ(linha.size(), 47) << qPrintable(classe);
        EXPECT_EQ(LinhaDigitavelParaCodigoBarra(linha), c.Codigo) << qPrintable(classe);
        EXPECT_TRUE(VerificaEntradaBoleto(linha, true).isEmpty()) << qPrintable(classe);
        EXPECT_TRUE(VerificaEntradaBoleto(c.Codigo, false).isEmpty()) << qPrintable(classe);
    }
}

TEST_F(CodigoBarras, EntradaRecusadaPorTamanhoOuDigito)
{
    const TgbCobCodBar c = codigoDe(QStringLiteral("341"));
    QString codigoErrado = c.Codigo;
    codigoErrado[4] = QChar(u'0' + (codigoErrado[4].digitValue() + 1) % 10);
    QString linhaErrada = digitos(c.LinhaDigitavel());
    linhaErrada[9] = QChar(u'0' + (linhaErrada[9].digitValue() + 1) % 10);

    const QString tamanhoCodigo = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    const QString digitoCodigo =
        QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    const QString tamanhoLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    const QString digitoLinha = QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
    const struct {
        const char* nome;
        QString entrada;
        bool linha;
        QString erro;
    } casos[] = {
        {"45 caracteres", c.Codigo + u'1', false, tamanhoCodigo},
        {"digito geral errado", codigoErrado, false, digitoCodigo},
        {"codigo certo", c.Codigo, false, QString()},
        {"48 caracteres", digitos(c.LinhaDigitavel()) + u'1', true, tamanhoLinha},
        {"digito de campo errado", linhaErrada, true, digitoLinha},
        {"linha certa", digitos(c.LinhaDigitavel()), true, QString()},
    };
    for (const auto& k : casos)
        EXPECT_EQ(VerificaEntradaBoleto(k.entrada, k.linha), k.erro) << k.nome;
    // The printed line with its dots and blanks is too long; a dot within 47 characters is not a
    // digit, which the check-digit routine refuses.
    EXPECT_EQ(VerificaEntradaBoleto(c.LinhaDigitavel(), true), tamanhoLinha);
    EXPECT_THROW(VerificaEntradaBoleto(c.LinhaDigitavel().left(47), true), std::invalid_argument);
}

TEST_F(CodigoBarras, PaginaPorBancoEMetodo)
{
    EXPECT_EQ(PaginaDoBanco(237, QStringLiteral("CNAB 240"))->entrada, QStringLiteral("edtCodBarBradesco"));
    EXPECT_EQ(PaginaDoBanco(237, QStringLiteral("PAGFOR"))->entrada, QStringLiteral("ed_Codigo_Barra"));
    EXPECT_EQ(PaginaDoBanco(237, QString())->leiaute, QStringLiteral("rg_Linha_Barra"));
    EXPECT_EQ(PaginaDoBanco(104, QString()), nullptr);
    EXPECT_EQ(PaginasBoleto().size(), 13u);

    const struct {
        int banco;
        const char* metodo;
        bool boleto;
    } casos[] = {{1, "30", true},   {1, "3", false},    {33, "11", true},  {41, "31", true},  {41, "3", true},
                 {41, "", false},   {422, "COB", true}, {422, "30", false}, {745, "081", true}, {745, "81", false},
                 {756, "30", true}, {341, "28", true},  {399, "30", false}};
    for (const auto& k : casos)
        EXPECT_EQ(MetodoDeBoleto(*PaginaDoBanco(k.banco, QString()), QString::fromLatin1(k.metodo)), k.boleto)
            << k.banco << " " << k.metodo;
    EXPECT_TRUE(PaginaDoBanco(41, QString())->guarda);
    EXPECT_FALSE(PaginaDoBanco(1, QString())->guarda);
}

TEST_F(CodigoBarras, DivisaoPeloLeiaute)
{
    const QString entrada = QStringLiteral("2379000000000012345ABCDEFGHIJKLMNOPQRSTUVWXY");
    const std::vector<LinhaLeiaute> linhas{
        {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3},
        {QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 10, 10},
        {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso número"), 20, 6},
        {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso número"), 30, 5},
    };
    EXPECT_EQ(UltimaPosicao(linhas), 34);
    const auto campos = DivideEntrada(entrada, linhas, [](const QString& c) { return c == u"CODIGO_BANCO"; });
    ASSERT_EQ(campos.size(), 3u);
    EXPECT_EQ(campos[0].second.toDouble(), 237.0);
    EXPECT_DOUBLE_EQ(campos[1].second.toDouble(), 123.45);
    EXPECT_EQ(FormataReal(campos[1].second.toDouble()), QStringLiteral("123,45"));
    EXPECT_EQ(campos[2].second.toString(), QStringLiteral("ABCDEFKLMNO"));

    // A real column named twice is joined from its formatted value.
    const std::vector<LinhaLeiaute> duas{{QStringLiteral("CODIGO_BANCO"), {}, 1, 3}, {QStringLiteral("CODIGO_BANCO"), {}, 4, 1}};
    EXPECT_EQ(DivideEntrada(entrada, duas, [](const QString&) { return true; })[0].second.toDouble(), 2379.0);
    // A value that is not a number stops the split.
    EXPECT_THROW(DivideEntrada(entrada, {{QStringLiteral("VALOR_DOCUMENTO"), {}, 20, 5}}, {}), std::invalid_argument);

    EXPECT_EQ(MensagemEntradaCurta(44, 40),
              QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                             "desse banco!\rExistem campos parametrizados que vão até a posição 44 e o código de barras "
                             "informado possui apenas 40 posições."));
    EXPECT_EQ(FormataReal(0), QStringLiteral("0"));
    EXPECT_EQ(FormataReal(1234.5), QStringLiteral("1234,5"));
}

} // namespace
} // namespace trelm::test
