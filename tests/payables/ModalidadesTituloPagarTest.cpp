// The payment-method lines of a payable: the rules by paying bank as a table, the cap of the
// lines against the net value, the slip value, the Bradesco account digits, the wallet value,
// rounding halves to even, the payee's document and the totals that leave out rejected lines.
#include "tests/payables/TituloPagarFixture.h"

#include "framework/utils/CheckDigits.h"
#include "payables/ModalidadesTituloPagar.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using payables::ContextoModalidade;
using payables::LinhaModalidade;

ContextoModalidade contexto()
{
    ContextoModalidade c;
    c.nova = true;
    c.valor = 1000;
    c.valorAberto = 1000;
    c.valorAtualizado = 1010;
    c.valorLiquido = 1010;
    return c;
}

LinhaModalidade linha(int banco, const char* modalidade, std::initializer_list<std::pair<const char*, QVariant>> campos = {})
{
    LinhaModalidade l;
    l[QStringLiteral("CODIGO_BANCO_MODALIDADE")] = banco;
    l[QStringLiteral("MODALIDADE_PAGAMENTO")] = QLatin1String(modalidade);
    l[QStringLiteral("VALOR")] = 100;
    l[QStringLiteral("CODIGO_BANCO_FORNECEDOR")] = banco;
    for (const auto& [c, v] : campos)
        l[QLatin1String(c)] = v;
    return l;
}

TEST(ModalidadesTituloPagar, RegrasPorBanco)
{
    struct Caso {
        const char* nome;
        LinhaModalidade l;
        const char* recusa; // empty: accepted; a prefix of the message
    };
    const QVariant pix45[] = {QStringLiteral("03"), QStringLiteral("12345678909"), QStringLiteral("1"), QStringLiteral("10")};
    const Caso casos[] = {
        {"237/45 completo", linha(237, "45", {{"TIPO_CHAVE", pix45[0]}, {"CHAVE_PIX", pix45[1]}, {"TIPO_CONTA", pix45[2]}, {"FINALIDADE_DOC", pix45[3]}}), ""},
        {"237/45 tipo sem chave", linha(237, "45", {{"TIPO_CHAVE", "01"}}), "O tipo de chave está marcado, necessário informar a chave pix."},
        {"237/45 e-mail sem arroba", linha(237, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "fornecedor.com"}}),
         "O padrão do Tipo Chave E-mail está incorreto"},
        {"237/45 CPF com 12", linha(237, "45", {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123456789012"}}),
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"},
        {"237/45 CNPJ com 14", linha(237, "45", {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11222333000181"}, {"TIPO_CONTA", "2"}, {"FINALIDADE_DOC", "10"}}), ""},
        {"237/45 sem tipo de serviço", linha(237, "45", {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678909"}, {"TIPO_CONTA", "1"}}),
         "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45."},
        {"237/47 sem QR", linha(237, "47", {{"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "10"}}),
         "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47."},
        {"341/45 sem serviço", linha(341, "45", {{"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "x"}}),
         "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45."},
        {"341/47 sem QR", linha(341, "47", {{"FINALIDADE_DOC", "10"}}),
         "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47."},
        {"399/03 para o mesmo banco", linha(399, "03"), "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"399/01 para outro banco", linha(399, "01", {{"CODIGO_BANCO_FORNECEDOR", 237}}),
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"399/03 para outro banco", linha(399, "03", {{"CODIGO_BANCO_FORNECEDOR", 237}}), ""},
        {"409/02 fora do Unibanco", linha(409, "02", {{"CODIGO_BANCO_FORNECEDOR", 341}}),
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {"sem banco", linha(0, "01", {{"CODIGO_BANCO_MODALIDADE", QVariant()}}), "É necessário informar o Banco! "},
        {"756/11 sem código de barras", linha(756, "11"), "Atenção! É obrigatório o preenchimento do código de barras."},
        {"756/11 sem vencimento", linha(756, "11", {{"CODIGO_BARRA_BOLETO", "75691234500000100001234567890123456789012345"}}),
         "Atenção! É obrigatório o preenchimento da data vencimento"},
        {"237/31 conta com hífen", linha(237, "31", {{"CONTA_CORRENTE_FORNECEDOR", "12345-6"}}),
         "Atenção! A Conta Corrente informada(12345-6) possui caracteres especiais."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaModalidade l = c.l;
        const auto r = payables::ValidaLinhaModalidade(contexto(), l);
        if (*c.recusa == 0)
            EXPECT_FALSE(r) << (r ? r->mensagem.toStdString() : std::string());
        else {
            ASSERT_TRUE(r);
            EXPECT_TRUE(r->mensagem.startsWith(QString::fromUtf8(c.recusa))) << r->mensagem.toStdString();
        }
    }
}

TEST(ModalidadesTituloPagar, CamposQueAsRegrasMudam)
{
    // The account type of a PIX line is padded.
    LinhaModalidade pix = linha(237, "45", {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678909"}, {"TIPO_CONTA", "2"}, {"FINALIDADE_DOC", "10"}});
    EXPECT_FALSE(payables::ValidaLinhaModalidade(contexto(), pix));
    EXPECT_EQ(pix[QStringLiteral("TIPO_CONTA")].toString(), QStringLiteral("02"));
    // Bradesco modality 31: the digits of agency and account recomputed.
    LinhaModalidade b = linha(237, "31", {{"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"CONTA_CORRENTE_FORNECEDOR", "98765"},
                                          {"DIGITO_AGENCIA_FORNECEDOR", "X"}, {"DIGITO_CONTA_FORNECEDOR", "X"}});
    EXPECT_FALSE(payables::ValidaLinhaModalidade(contexto(), b));
    EXPECT_EQ(b[QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")].toString(), utils::DigitoVerificadoSete(u"1234"));
    EXPECT_EQ(b[QStringLiteral("DIGITO_CONTA_FORNECEDOR")].toString(), utils::DigitoVerificadoSete(u"98765"));
    // Santander outside its slip modalities has no barcode.
    LinhaModalidade s = linha(33, "01", {{"CODIGO_BARRA_BOLETO", "0339"}});
    EXPECT_FALSE(payables::ValidaLinhaModalidade(contexto(), s));
    EXPECT_TRUE(s[QStringLiteral("CODIGO_BARRA_BOLETO")].isNull());
    LinhaModalidade s11 = linha(33, "11", {{"CODIGO_BARRA_BOLETO", "0339"}});
    EXPECT_FALSE(payables::ValidaLinhaModalidade(contexto(), s11));
    EXPECT_EQ(s11[QStringLiteral("CODIGO_BARRA_BOLETO")].toString(), QStringLiteral("0339"));
    // Sicoob outside modality 16: the INSS reference goes.
    LinhaModalidade c = linha(756, "17", {{"NUMERO_REFERENCIA_TRIBUTO", "123"}, {"ID_PARAMETRO_PAGAMENTO_INSS", 4}});
    EXPECT_FALSE(payables::ValidaLinhaModalidade(contexto(), c));
    EXPECT_TRUE(c[QStringLiteral("NUMERO_REFERENCIA_TRIBUTO")].isNull());
    EXPECT_TRUE(c[QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")].isNull());
    EXPECT_EQ(c[QStringLiteral("CODIGO_BANCO")].toString(), QStringLiteral("756"));
}

TEST(ModalidadesTituloPagar, ValoresDaLinha)
{
    // Lines up to the net value to the cent; one cent more is refused.
    ContextoModalidade ctx = contexto();
    ctx.valorTotal = 910;
    ctx.valorBaixado = 0;
    LinhaModalidade l = linha(341, "01", {{"VALOR", 100}});
    EXPECT_FALSE(payables::ValidaLinhaModalidade(ctx, l));
    l[QStringLiteral("VALOR")] = 100.01;
    const auto r = payables::ValidaLinhaModalidade(ctx, l);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
    EXPECT_EQ(r->foco, payables::RecusaModalidade::Foco::Valor);
    // A line being changed counts once.
    ctx.nova = false;
    ctx.valorAnterior = 100;
    ctx.valorTotal = 1010;
    l[QStringLiteral("VALOR")] = 100;
    EXPECT_FALSE(payables::ValidaLinhaModalidade(ctx, l));
    // A slip's value: the face value, the open value or the updated value.
    for (const auto& [documento, aceito] : {std::pair{1010.0, true}, std::pair{1000.0, true}, std::pair{1005.0, false}}) {
        LinhaModalidade b = linha(341, "11", {{"VALOR_DOCUMENTO", documento}, {"CODIGO_BANCO_FORNECEDOR", 341}});
        const auto rb = payables::ValidaLinhaModalidade(contexto(), b);
        EXPECT_EQ(!rb, aceito) << documento;
    }
    // Halves to the even cent.
    EXPECT_DOUBLE_EQ(payables::ArredondaValor(0.125), 0.12);
    EXPECT_DOUBLE_EQ(payables::ArredondaValor(0.135), 0.14);
    EXPECT_DOUBLE_EQ(payables::ArredondaValor(10.004), 10.0);
}

TEST(ModalidadesTituloPagar, CarteiraEDocumento)
{
    // No line: the updated value less what was paid outside lines, never below 0.
    EXPECT_DOUBLE_EQ(*payables::CalculaCarteira(1000, 300, 0, 0, false).valorCarteira, 700);
    EXPECT_DOUBLE_EQ(*payables::CalculaCarteira(1000, 1200, 0, 0, false).valorCarteira, 0);
    // With lines: what the lines (less the rejected) leave.
    const payables::Carteira c = payables::CalculaCarteira(1000, 0, 900, 200, true);
    EXPECT_DOUBLE_EQ(c.restante, 300);
    EXPECT_DOUBLE_EQ(*c.valorCarteira, 300);
    EXPECT_FALSE(payables::CalculaCarteira(100, 100, 50, 0, true).valorCarteira);
    EXPECT_FALSE(payables::ValidaDocumentoFavorecido(false, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("F")));
    EXPECT_FALSE(payables::ValidaDocumentoFavorecido(true, QString(), QString(), QStringLiteral("F")));
    EXPECT_FALSE(payables::ValidaDocumentoFavorecido(true, QStringLiteral("X"), QStringLiteral("123.456.789-09"), QStringLiteral("F")));
    EXPECT_EQ(payables::ValidaDocumentoFavorecido(true, QStringLiteral("X"), QStringLiteral("123.456.789-08"), QStringLiteral("F")),
              QStringLiteral("CPF do Favorecido inválido !"));
    EXPECT_FALSE(payables::ValidaDocumentoFavorecido(true, QStringLiteral("X"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("J")));
    EXPECT_EQ(payables::ValidaDocumentoFavorecido(true, QStringLiteral("X"), QStringLiteral("11111111111111"), QStringLiteral("J")),
              QStringLiteral("CNPJ do Favorecido inválido !"));
}

class ModalidadesTituloPagarBancoTest : public TituloPagarTest {};

TEST_F(ModalidadesTituloPagarBancoTest, TotaisSemRejeitadasEComBaixadas)
{
    db().adminExec("insert into trelm_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor) values "
                   "(1, 1001, 300), (2, 1001, 200), (3, 1001, 100);"
                   "insert into trelm_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, id_titulo_pagar_modalidade, retorno) "
                   "values (1, 2, 'R'), (2, 1, 'O');"
                   "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, valor_bruto, valor_liquido, "
                   "id_titulo_pagar_modalidade) values (90, 1001, 100, 100, 3);");
    dataset::Query q(&sessao());
    q.setSql(payables::SqlTotalModalidade());
    q.setParam(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 1001, db::FieldType::Float);
    q.open();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 400);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")).asFloat(), 100);
}

} // namespace
} // namespace trelm::test
