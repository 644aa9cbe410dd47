// Utility and tax barcodes: the parse with its check digits, value and due date, and the typed
// line's blocks left one by one.

#include "payment_methods/ContasTributos.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using namespace trelm::payment_methods;

// An electricity bill: value kind 6 (modulo 10), segment 3, no date in its free field.
const QString kEnergia = QStringLiteral("83640000001331201380008128846271108013618155");
// Value kind 8 (modulo 11), segment 6: the date 15/01/2030 from character 24.
const QString kSegmento6 = QStringLiteral("86830000001234512345678203001150000000000000");
// Value kind 6, segment 2: the date 15/01/2030 from character 20.
const QString kSegmento2 = QStringLiteral("82680000000500000012030011500000000000000000");

TEST(ContasTributos, DecomposicaoDoCodigoDeBarras)
{
    const QDate emissao(2029, 12, 1);
    const struct {
        const char* nome;
        QString codigo;
        QDate emissao;
        QString erro;
        QString linha;
        double valor;
        QDate vencimento;
    } casos[] = {
        {"modulo 10 sem data", kEnergia, emissao, {}, QStringLiteral("836400000011331201380002812884627116080136181551"), 133.12, {}},
        {"modulo 11, segmento 6", kSegmento6, emissao, {}, QStringLiteral("868300000014234512345675820300115003000000000000"), 123.45, QDate(2030, 1, 15)},
        {"modulo 10, segmento 2", kSegmento2, emissao, {}, QStringLiteral("826800000000500000012038001150000006000000000000"), 50.00, QDate(2030, 1, 15)},
        {"data antes da emissao", kSegmento2, QDate(2030, 2, 1), {}, {}, 50.00, {}},
        {"45 caracteres", kEnergia + u'0', emissao, QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), {}, 0, {}},
        {"digito geral errado", QString(kEnergia).replace(3, 1, u'5'), emissao, kDigitoNaoConfere, {}, 0, {}},
    };
    for (const auto& k : casos) {
        const DecomposicaoFEBRABAN r = DecompoeCodBarFEBRABAN(k.codigo, k.emissao);
        EXPECT_EQ(r.erro, k.erro) << k.nome;
        if (!k.erro.isEmpty())
            continue;
        if (!k.linha.isEmpty())
            EXPECT_EQ(r.codigo.linhaDigitavel(), k.linha) << k.nome;
        EXPECT_DOUBLE_EQ(r.codigo.Valor, k.valor) << k.nome;
        EXPECT_EQ(r.codigo.DataVencimento, k.vencimento) << k.nome;
        EXPECT_EQ(CodBarTemVencimento(k.codigo, k.emissao), k.vencimento.isValid()) << k.nome;
    }
    // Eight zeros are not a date; a value that is not a number is 0; only 44 characters carry a date.
    EXPECT_FALSE(CodBarTemVencimento(kEnergia, emissao));
    EXPECT_FALSE(CodBarTemVencimento(kSegmento2.left(43), emissao));
    EXPECT_DOUBLE_EQ(DecompoeCodBarFEBRABAN(QStringLiteral("8260ABC"), emissao).codigo.Valor, 0);
}

TEST(ContasTributos, BlocosDaLinhaDigitavel)
{
    const QString linha = QStringLiteral("836400000011331201380002812884627116080136181551");
    const std::array<QString, 4> certos{linha.mid(0, 12), linha.mid(12, 12), linha.mid(24, 12), linha.mid(36, 12)};

    SaidaBloco s = VerificaBloco(certos, 3);
    EXPECT_TRUE(s.erro.isEmpty());
    EXPECT_EQ(s.codigoBarra, kEnergia);

    s = VerificaBloco({certos[0], certos[1], QString()}, 1);
    EXPECT_TRUE(s.erro.isEmpty());
    EXPECT_TRUE(s.codigoBarra.isEmpty());

    s = VerificaBloco({QStringLiteral("8364"), QString(), certos[2], QString()}, 2);
    EXPECT_EQ(s.erro, QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique."));
    EXPECT_TRUE(s.aviso);

    s = VerificaBloco({certos[0], certos[1].left(11)}, 1);
    EXPECT_EQ(s.erro, QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."));

    std::array<QString, 4> errado = certos;
    errado[2][11] = u'9';
    s = VerificaBloco(errado, 2);
    EXPECT_EQ(s.erro, QStringLiteral("Atenção! Dígito Verificardo não confere!"));
    EXPECT_FALSE(s.aviso);
    // A check digit that is not a digit counts as 0.
    errado[2][11] = u'x';
    EXPECT_FALSE(VerificaBloco(errado, 2).erro.isEmpty());
    EXPECT_TRUE(VerificaBloco({QString()}, 0).erro.isEmpty());
}

} // namespace
} // namespace trelm::test
