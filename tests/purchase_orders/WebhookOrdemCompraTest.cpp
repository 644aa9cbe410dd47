// The "OrdemCompraAnimais" document and its post inside the approval, against a local fake of the
// company's integration API: key order and value rules, "delete" on undo, and a refused document
// or an unreachable API leaving the order closed.

#include "framework/login/C_Login.h"
#include "platform/Settings.h"
#include "purchase_orders/WebhookOrdemCompra.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/TestSettings.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::purchase_orders;
using trelm::test::FakeHttpServer;

namespace {

// Checks the JSON document built for purchase order 3001 and what its post does to the approval.
// The fixture prepares the order, a payment form and the user's permission. One test then calls
// the document builder directly, while the others click the approve button with scripted dialogs.
// Those tests must call apiEm before aprova, since the address to post to is read from the
// database. Results are read back from the order's row and from the requests the fake server
// recorded.
class WebhookOrdemCompraTest : public test::OrdemCompraTestBase {
protected:
    void SetUp() override
    {
        OrdemCompraTestBase::SetUp();
        auto& settings = platform::Settings::instance();
        settings.setOverride("TRELM_USER_ROLE_PASSWORD", test::setting("TRELM_USER_ROLE_PASSWORD"));
        db().adminExec("insert into trelm_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, '" +
                       UsuarioAtual().toStdString() + "')");
        // Order 3001 with one payment form.
        db().adminExec("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3001;"
                       "insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra,"
                       " id_ordem_compra_gado, codigo_forma_pagamento, sequencial_especie_titulo, data, porcentagem)"
                       " values (99001, 3001, 2, 1, date '2024-04-04', 100)");
    }
    void TearDown() override
    {
        // Drops the password override set in SetUp, so it does not carry over into later tests in
        // the same process.
        platform::Settings::instance().clearOverrides();
        OrdemCompraTestBase::TearDown();
    }
    // Inserts row 901 as well as setting the address, so it is meant to run once per test. A later
    // change of address needs only the update. The resource has the same name as the document's
    // "documento" key, and its stored_procedure holds the path, seen by the server as
    // /webhooks/ordem.
    void apiEm(const std::string& url)
    {
        // The demo's webhook service, given an address and the order resource.
        db().adminExec("update trelm_mat.integracao_api set url = '" + url + "' where id_integracao_api = 1;"
                       "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                       " stored_procedure) values (901, 1, 'OrdemCompraAnimais', 'webhooks/ordem')");
    }
    std::string situacao() { return valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3001"); }
    // The dialogs open inside the click, so the answers are queued beforehand in the order they
    // are needed: password, question, then whatever depois adds. The same button approves and
    // undoes; pergunta tells which question is expected for the order's present state.
    void aprova(const std::function<void(test::ScriptedDialogs&)>& depois = {}, const char* pergunta = "Deseja aprovar")
    {
        ordem(3001);
        test::ScriptedDialogs d;
        test::EntraComSenhaDaSessao(d);
        d.yes(QString::fromUtf8(pergunta));
        if (depois)
            depois(d);
        lista().B_Aprovar->click();
    }
};

TEST_F(WebhookOrdemCompraTest, DocumentKeysTypesAndEmptyArrays)
{
    // Fixes the inputs the expectations rest on: plain dates, a timestamp with an hour, null
    // columns and no monitoring row.
    db().adminExec("update trelm_pec.ordem_compra_gado set data_emissao = date '2024-03-01',"
                   " data_embarque = timestamp '2024-03-04 06:30:00', data_abate = date '2024-03-05',"
                   " id_destino_abate = null, rastreado = null where id_ordem_compra_gado = 3001;"
                   "delete from trelm_pec.ordem_compra_monitoramento where id_ordem_compra_gado = 3001");
    // ordered_json keeps the keys in insertion order. Plain nlohmann::json would sort them,
    // putting "dados" first, and the order checks below would mean nothing.
    const nlohmann::ordered_json doc = DocumentoOrdemCompraAnimais("3001", "insert");
    std::vector<std::string> chaves;
    for (const auto& [k, v] : doc.items())
        chaves.push_back(k);
    EXPECT_EQ(chaves, (std::vector<std::string>{"documento", "operacao", "id_integracao", "dados"}));
    EXPECT_EQ(doc["documento"], "OrdemCompraAnimais");
    EXPECT_EQ(doc["id_integracao"], 3001);
    const auto& dados = doc["dados"];
    std::vector<std::string> campos;
    for (const auto& [k, v] : dados.items())
        campos.push_back(k);
    EXPECT_EQ(campos, (std::vector<std::string>{"codigo_empresa", "documento", "cnpj", "id_propriedade_rural", "data_emissao",
                                                "data_embarque", "data_abate", "tipo_abate", "rastreado", "id_procedencia",
                                                "peso_morto", "pesar_balancao", "funrural_livre", "id_monitoramento",
                                                "forma_pagamento", "itens"}));
    // The order number is text here but a number in id_integracao. The JSON comparison tells
    // "3001" from 3001, so these lines fix the types too.
    EXPECT_EQ(dados["documento"], "3001");
    EXPECT_EQ(dados["codigo_empresa"], 1);
    // A date column still gets a time part, midnight, while data_embarque keeps its 06:30.
    EXPECT_EQ(dados["data_abate"], "2024-03-05 00:00:00");
    EXPECT_EQ(dados["data_embarque"], "2024-03-04 06:30:00");
    EXPECT_EQ(dados["id_procedencia"], 0);
    // The null column becomes the number 0, whereas the missing monitoring below becomes an empty
    // string.
    EXPECT_EQ(dados["rastreado"], 0);
    EXPECT_EQ(dados["id_monitoramento"], "");
    // Compared as text to fix key order and number format as well: porcentagem is a floating-point
    // value, so 100 prints as 100.0.
    EXPECT_EQ(dados["forma_pagamento"].dump(),
              R"([{"codigo_forma_pagamento":2,"codigo_especie_titulo":1,"data_pagamento":"2024-04-04 00:00:00","porcentagem":100.0}])");
    const auto& item = dados["itens"].at(0);
    // The database works out the expected total, rounded to two decimals: 10.123 * 3 * 1 = 30.369
    // gives 30.37. The subquery must return a single row, so the order needs exactly one item.
    EXPECT_EQ(item["valor_total"].get<double>(),
              std::stod(valor("select round(peso_medio * valor_arroba * quantidade, 2) from trelm_pec.item_ordem_compra_gado"
                              " where id_ordem_compra_gado = 3001")));
    // No payment forms, no items: no keys.
    db().adminExec("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3001;"
                   "delete from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3001");
    const nlohmann::ordered_json vazio = DocumentoOrdemCompraAnimais("3001", "delete");
    EXPECT_FALSE(vazio["dados"].contains("forma_pagamento"));
    EXPECT_FALSE(vazio["dados"].contains("itens"));
    // The operation comes from the caller, not from the order's state: nothing was approved in
    // this test.
    EXPECT_EQ(vazio["operacao"], "delete");
    // The type matters: std::stoi would throw std::invalid_argument, which is not a runtime_error,
    // so a bare conversion error would fail here.
    EXPECT_THROW(DocumentoOrdemCompraAnimais("abc", "insert"), std::runtime_error);
}

TEST_F(WebhookOrdemCompraTest, ApprovalPostsInsertAndItsUndoPostsDelete)
{
    FakeHttpServer api;
    api.answer(200, R"({"status":"OK","message":"recebido"})");
    apiEm(api.baseUrl());
    aprova();
    EXPECT_EQ(situacao(), "AP");
    // The order is now "AP", so the same click asks to undo. The empty function tests false in
    // aprova and adds no dialog.
    aprova({}, "Deseja desfazer aprova");
    EXPECT_EQ(situacao(), "FE");
    const auto pedidos = api.requests();
    // Exactly one post per click. ASSERT stops the test here, before the indexing below could run
    // past the end.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].path, "/webhooks/ordem");
    EXPECT_EQ(nlohmann::json::parse(pedidos[0].body)["operacao"], "insert");
    EXPECT_EQ(nlohmann::json::parse(pedidos[1].body)["operacao"], "delete");
    EXPECT_EQ(nlohmann::json::parse(pedidos[1].body)["dados"]["documento"], "3001");
}

TEST_F(WebhookOrdemCompraTest, ARefusedDocumentOrAnUnreachableApiLeavesTheOrderClosed)
{
    {
        FakeHttpServer api;
        // The HTTP code is 200 as in the accepted case, so the refusal can only be told from
        // "status" in the body.
        api.answer(200, R"({"status":"Erro","message":"fornecedor desconhecido"})");
        apiEm(api.baseUrl());
        aprova([](test::ScriptedDialogs& d) { d.ok("Erro ao comunicar com o WebHooks "); });
        EXPECT_EQ(situacao(), "FE");
        // The refused approval must leave no history row either, not just an unchanged situation.
        EXPECT_EQ(valor("select count(*) from trelm_pec.historico_aprovacao_compra where id_ordem_compra_gado = 3001"), "0");
    }
    test::RefusedPort fechada;
    // Only the address changes; the resource row added by apiEm stays in use, so the post is still
    // attempted.
    db().adminExec("update trelm_mat.integracao_api set url = '" + fechada.baseUrl() + "' where id_integracao_api = 1");
    aprova([](test::ScriptedDialogs& d) { d.ok("Erro ao comunicar com o WebHooks "); });
    EXPECT_EQ(situacao(), "FE");
    EXPECT_EQ(ordem(3001).fieldByName(QString::fromUtf8("Situação")).asString(), "FE");
}

} // namespace
