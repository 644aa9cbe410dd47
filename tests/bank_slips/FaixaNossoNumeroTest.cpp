// The slip number range warning: when it shows, what it says, and its result.
#include "bank_slips/U_MensagemNossoNumero.h"

#include <gtest/gtest.h>

using namespace trelm::bank_slips;

namespace {

// Runs AvaliaFaixaNossoNumero over rows on both sides of each limit. The number shown as current
// is the last one used plus one: with 1999 used and a limit of 2000 the text already says the
// range is over, yet the result stays false. The result turns true only when the next number,
// 2001, lies past the limit.
TEST(FaixaNossoNumero, WarningTextsAndResult)
{
    // Lines in the message are separated by a bare carriage return, character 13, and not by a
    // line feed.
    const QString cr(QChar(13));
    const QString fim = cr + cr + "Entre em contato com o Banco BANCO X, para obter uma nova faixa.";
    struct Caso {
        const char* nome;
        QString tipo;
        // These are variants so that a case can pass a null: without an end of range there is no
        // warning, and without a last number counting starts from 0.
        QVariant ultimo, limite;
        int quantidade, flag;
        bool resultado;
        QString mensagem;
    };
    // The early warning depends on the numbers left and on the flag. With 10 as the quantity, 1990
    // leaves 2000 - 1990 = 10 and warns, while 1989 leaves 11 and stays silent. Flag 0 suppresses
    // this early warning but not the one for a range that has ended, as the second case shows.
    const Caso casos[] = {
        {"última do intervalo", "B", 1999.0, 2000.0, 10, 1, false,
         "A faixa de nosso-número acabou!" + cr + "Nosso-Número: " + cr + " Atual  -> 2000" + cr + " Limite -> 2000" + fim},
        {"acabou", "B", 2000.0, 2000.0, 10, 0, true,
         "A faixa de nosso-número acabou!" + cr + "Nosso-Número: " + cr + " Atual  -> 2001" + cr + " Limite -> 2000" + fim},
        {"acabando", "B", 1990.0, 2000.0, 10, 1, false,
         "A faixa de nosso-número atual está acabando!!" + cr + "Nosso-Número: " + cr + " Atual  -> 1991" + cr +
             " Limite -> 2000" + fim},
        {"acabando sem aviso", "B", 1990.0, 2000.0, 10, 0, false, ""},
        {"longe do fim", "B", 1989.0, 2000.0, 10, 1, false, ""},
        {"sem fim", "B", 1999.0, QVariant(), 10, 1, false, ""},
        {"por conta", "C", 2000.0, 2000.0, 10, 1, true,
         "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!" + cr + "Nosso-Número: " + cr +
             " Atual  -> 2001" + cr + " Limite -> 2000" + fim},
        {"por conta acabando", "C", 1995.0, 2000.0, 10, 1, false,
         "A faixa de nosso-número atual da conta corrente 12345-6(COBRANCA) está acabando!!" + cr + "Nosso-Número: " + cr +
             " Atual  -> 1996" + cr + " Limite -> 2000" + fim},
        // another numbering type: the query gives no last number, which counts as 0
        {"outro tipo", "X", QVariant(), 1.0, 0, 0, false,
         "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!" + cr + "Nosso-Número: " + cr +
             " Atual  -> 1" + cr + " Limite -> 1" + fim},
    };
    for (const Caso& c : casos) {
        LinhaBoleto faixa;
        faixa.define("TIPO_NUMERACAO_BOLETO", c.tipo)
            .define("NUMERO_BOLETO", c.ultimo)
            .define("NOSSO_NUMERO_FIM", c.limite)
            .define("QUANTIDADE_RESTA_MSG", double(c.quantidade))
            .define("FLAG_MENSAGEM", double(c.flag))
            .define("NOME_BANCO", "BANCO X")
            .define("NOME_CONTA", "12345-6(COBRANCA)");
        const AvisoFaixaNossoNumero aviso = AvaliaFaixaNossoNumero(faixa);
        EXPECT_EQ(aviso.resultado, c.resultado) << c.nome;
        EXPECT_EQ(aviso.mensagem, c.mensagem) << c.nome;
    }
    // A row with no columns at all must give a false result and not fail.
    EXPECT_FALSE(AvaliaFaixaNossoNumero(LinhaBoleto()).resultado);
}

// DecodeVariant compares its first two arguments and writes the third into r when they are equal,
// otherwise the last one.
TEST(FaixaNossoNumero, DecodeVariant)
{
    QVariant r;
    DecodeVariant(1, 1, "igual", r, "diferente");
    EXPECT_EQ(r.toString(), "igual");
    DecodeVariant(1, 2, "igual", r, "diferente");
    EXPECT_EQ(r.toString(), "diferente");
}

} // namespace
