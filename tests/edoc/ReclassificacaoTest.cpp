// The stock reclassification document: its JSON per kind as the integration API receives it,
// and the cases that send nothing or answer an error text.

#include "edoc/Reclassificacao.h"
#include "platform/Settings.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class ReclassificacaoTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "127.0.0.1");
        peer_.answer(200, R"({"status":"OK","message":"recebido"})");
        for (const char* sql : {
                 "INSERT INTO TRELM_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'TolvemarWebhooks', :URL)",
                 "INSERT INTO TRELM_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                 " STORED_PROCEDURE) VALUES (10, 1, 'Reclassificacao', 'webhooks/reclassificacao')",
                 // Products: code, tax-file item type, material, warehouse.
                 "INSERT INTO TRELM_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, TIPO_ITEM_EFD, CODIGO_MATERIAL,"
                 " CODIGO_ALMOXARIFADO) VALUES (1, 1001, '04', NULL, NULL), (2, 1002, '04', NULL, NULL),"
                 " (3, 1003, '04', NULL, NULL), (4, 2001, NULL, 500, 7), (5, 1005, NULL, NULL, NULL)",
                 "INSERT INTO TRELM_MAT.COMPOSICAO_MATERIAL (CODIGO_MATERIAL, CODIGO_MATERIAL_COMPOSICAO, QUANTIDADE)"
                 " VALUES (500, 501, 2), (500, 502, NULL)",
                 // OP 10: order of 1001, items 1002, 1003 and 1001 itself (left out).
                 "INSERT INTO TRELM_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, OPERACAO, DATA_CRIACAO) VALUES"
                 " (10, 1, 'C', TIMESTAMP '2026-12-01 08:30:00'), (11, 1, 'D', TIMESTAMP '2026-12-04 06:00:00'),"
                 " (12, 1, 'C', TIMESTAMP '2026-12-05 07:00:00')",
                 "INSERT INTO TRELM_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES"
                 " (100, 10, 1), (110, 11, 4), (120, 12, 1)",
                 "INSERT INTO TRELM_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES"
                 " (1, 10, 2), (2, 10, 3), (3, 10, 1), (4, 12, 1)",
                 "INSERT INTO TRELM_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO,"
                 " CODIGO_ALMOXARIFADO, PESO) VALUES (1, 10, 2, 3, 10.5), (2, 10, 2, 3, 12), (3, 10, 3, 3, 7.25),"
                 " (4, 10, 1, 3, 5), (5, 12, 1, 3, 8)",
                 // EP 11: the deboning of product 2001 (material 500) moved out its parts 501 and 502.
                 "INSERT INTO TRELM_PCP.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO)"
                 " VALUES (1, 110, 4)",
                 "INSERT INTO TRELM_PCP.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_PESAGEM_DESOSSA, CODIGO_MATERIAL,"
                 " CLASSIFICACAO, OPERACAO, QUANTIDADE, PESO) VALUES (1, 1, 501, 'R', 'S', 1, 20),"
                 " (2, 1, 502, 'R', 'S', 1, 5), (3, 1, 501, 'R', 'E', 1, 9), (4, 1, 501, 'X', 'S', 1, 3),"
                 " (5, 1, 501, 'R', 'S', 1, 21)",
                 // NF 60: material 500 bought, its parts 501 and 502 received.
                 "INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                 " NOTA_ENTRADA, SERIE, DATA_ENTRADA) VALUES (60, 1, 9, '123', '1', DATE '2026-12-02')",
                 "INSERT INTO TRELM_MAT.ITEM_ENTRADA (ID_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
                 " QUANTIDADE) VALUES (1, 60, 500, 1)",
                 "INSERT INTO TRELM_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_FORNECEDOR, NUMERO_NOTA,"
                 " SERIE_NOTA) VALUES (70, 9, '123', '1'), (71, 8, '123', '1')",
                 "INSERT INTO TRELM_VEN.ITEM_RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_MATERIAL,"
                 " CODIGO_ALMOXARIFADO, PESO) VALUES (70, 501, 5, 40), (70, 501, 5, 41), (70, 502, 5, 10),"
                 " (71, 501, 5, 99)",
                 // Loading 77: lots of 1002 shipped for an item of 1001 (and one of 1001 itself);
                 // loading 78: no lot with a tax-file type; loading 0: one lot of 1003.
                 "INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_EMISSAO)"
                 " VALUES (50, 77, 1, DATE '2026-12-03'), (51, 78, 1, DATE '2026-12-03'), (52, 0, 2, DATE '2026-12-06')",
                 "INSERT INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                 " VALUES (500, 50, 1), (510, 51, 1), (520, 52, 1)",
                 "INSERT INTO TRELM_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
                 " SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (1, 500, 2, 4, 30), (2, 500, 2, 4, 31.4),"
                 " (3, 500, 1, 4, 9), (4, 510, 5, 4, 10), (5, 520, 3, 2, 15)"}) {
            sessao().execute(QString::fromUtf8(sql),
                             db::Params().set("URL", QString::fromStdString(peer_.baseUrl())));
        }
    }

    std::string envia(const QString& id, const QString& operacao, const QString& tipo)
    {
        return edoc::TReclassificacao(sessao())
            .Post_Reclassificacao(id, operacao, tipo, QStringLiteral("N"))
            .toStdString();
    }

    FakeHttpServer peer_;
};

std::string item(const char* origem, int almoxarifado, const char* destino, const char* quantidade, const char* peso)
{
    const std::string a = std::to_string(almoxarifado);
    return std::string(R"({"codigo_produto_origem":")") + origem + R"(","codigo_almoxarifado_origem":)" + a
           + R"(,"id_endereco_origem":" ","codigo_produto_destino":")" + destino
           + R"(","codigo_almoxarifado_destino":)" + a + R"(,"id_endereco_destino":" ","quantidade":)" + quantidade
           + R"(,"peso":)" + peso + "}";
}

TEST_F(ReclassificacaoTest, TheDocumentOfEachKindIsPostedWithItsItems)
{
    struct Caso {
        const char* tipo;
        const char* id;
        const char* operacao;
        std::string esperado;
    };
    const auto doc = [](const char* operacao, const char* id, const char* cabecalho, const std::string& itens) {
        return std::string(R"({"documento":"Reclassificacao","operacao":")") + operacao + R"(","id_integracao":)" + id
               + R"(,"dados":{)" + cabecalho + R"(,"itens":[)" + itens + "]}}";
    };
    const Caso casos[] = {
        {"OP", "10", "I",
         doc("insert", "10", R"("codigo_empresa":1,"data":"2026-12-01 08:30:00","documento":"OP10")",
             item("1001", 3, "1002", "2", "22.5") + "," + item("1001", 3, "1003", "1", "7.25"))},
        {"NF", "60", "U",
         doc("update", "60", R"("codigo_empresa":1,"data":"2026-12-02 00:00:00","documento":"NE60")",
             item("500", 5, "501", "4", "81") + "," + item("500", 5, "502", "1", "10"))},
        {"FAT", "77", "D",
         doc("delete", "77", R"("codigo_empresa":1,"data":"2026-12-03 00:00:00","documento":"ROM77")",
             item("1002", 4, "1001", "2", "61.4"))},
        {"EP", "11", "I",
         doc("insert", "11", R"("codigo_empresa":1,"data":"2026-12-04 06:00:00","documento":"EP11")",
             item("501", 7, "2001", "2", "41") + "," + item("502", 7, "2001", "1", "5"))},
        // An id that is not a number reads as 0.
        {"FAT", "x1", "I",
         doc("insert", "0", R"("codigo_empresa":2,"data":"2026-12-06 00:00:00","documento":"ROM0")",
             item("1003", 2, "1001", "1", "15"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.id);
        const size_t antes = peer_.requests().size();
        EXPECT_EQ(envia(QString::fromLatin1(c.id), QString::fromLatin1(c.operacao), QString::fromLatin1(c.tipo)), "OK");
        const auto pedidos = peer_.requests();
        ASSERT_EQ(pedidos.size(), antes + 1);
        // A deletion still goes as a POST: the operation travels in the document.
        EXPECT_EQ(pedidos.back().method, "POST");
        EXPECT_EQ(pedidos.back().path, "/webhooks/reclassificacao");
        EXPECT_EQ(pedidos.back().body, c.esperado);
    }
}

TEST_F(ReclassificacaoTest, NothingToSendIsOkAndFailuresComeBackAsText)
{
    // No header: a loading without lots of a tax-file type, an unknown id, an unknown kind.
    EXPECT_EQ(envia("78", "I", "FAT"), "OK");
    EXPECT_EQ(envia("999", "I", "OP"), "OK");
    EXPECT_EQ(envia("10", "I", "XX"), "OK");
    // A header whose only change keeps the product code: no items.
    EXPECT_EQ(envia("12", "I", "OP"), "Não foi encontrado o item para a Reclassificacao informada: 12");
    EXPECT_TRUE(peer_.requests().empty());

    // A refusal of the API is the result, not an exception.
    peer_.answer(200, R"({"status":"Erro","message":"produto inexistente"})");
    const std::string recusa = envia("10", "I", "OP");
    EXPECT_NE(recusa, "OK");
    EXPECT_FALSE(recusa.empty());
    EXPECT_EQ(peer_.requests().size(), 1u);

    // The resource switched off: nothing is read or sent.
    sessao().execute("UPDATE TRELM_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Desligado'");
    EXPECT_EQ(envia("10", "I", "OP"), "OK");
    EXPECT_EQ(peer_.requests().size(), 1u);
}

} // namespace
} // namespace trelm::test
