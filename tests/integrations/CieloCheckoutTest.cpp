// The card checkout against a local fake of the checkout API: the token renewal, the capture's
// address and refusal, the payment read by order number (what it stores and what it leaves),
// the link deletion and the status names.

#include "integrations/CieloCheckout.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace trelm::test {
namespace {

using integrations::TCieloCheckout;

// Fixture of the checkout tests: order 500, numbered 1500 and worth 10.00, with link LK-1, order
// number ON-1 and one history row (A, 10.00, status 1). Title 77 gives its invoice total. The
// token tk-old is valid until tomorrow, so a test that leaves validade_token alone gets no
// renewal. The tests compare what reached the API, kept in pedidos, with what was stored on the
// order and in the history.
class CieloCheckout : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "127.0.0.1");
        // Answers are looked up by method and path without the query, so "?amount=950" finds the
        // same entry as a plain capture; the query is seen in target. An unlisted route gives 404
        // with an empty body, which the expired link test relies on.
        fake.answerWith([this](const RecordedRequest& r) {
            pedidos.push_back(r);
            FakeAnswer a;
            const auto it = respostas.find(r.method + " " + r.path);
            a.status = it == respostas.end() ? 404 : 200;
            a.body = it == respostas.end() ? std::string() : it->second;
            return a;
        });
        // The column stored_procedure holds the path of the resource, appended to the API's url:
        // "orders" leads to /api/orders/ON-1/capture. Resources are found by nome_recurso, so
        // tests add, rename or delete rows to switch a method on or off.
        db().adminExec(
            "insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token) "
            "values (90, 'CHECKOUT', '" + fake.baseUrl() + "/api/', 'loja', 's3nh@', 'tk-old', localtimestamp(0) + interval '1 day');"
            "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) values (901, 90, 'Token', 'oauth/token'), (902, 90, 'CapturarTransacao', 'orders'), "
            "(903, 90, 'ConsultarPagamentoCheckoutOrderNumber', 'orders'), (904, 90, 'ExcluirLinkPagamento', 'links');"
            "insert into trelm_fin.especie_cobranca (id_especie_cobranca, tipo_integracao_api, id_integracao_api) "
            "values (9, 1, 90);"
            "insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, id_especie_cobranca, valor, id_link, "
            "url_link, order_number_link, cartao_situacao) values (500, 1500, 9, 10, 'LK-1', 'https://l/1', 'ON-1', 'P');"
            "insert into trelm_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, "
            "operacao, valor, status) values (nextval('trelm_ven.sq_historico_transacao_cartao'), 500, 'A', 10.00, 1);"
            "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, valor) values (77, 10.00);"
            "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_pedido, sequencial_titulo_receber) "
            "values (1, 500, 77)");
    }

    std::string admin1(const std::string& sql) { return admin(sql); }
    std::string ultimo(const char* coluna)
    {
        // coluna is placed in the query as written, so a test can pass a whole expression that
        // joins several columns. The highest id is the latest row, as the ids come from the
        // sequence.
        return admin(std::string("select ") + coluna + " from trelm_ven.historico_transacao_cartao "
                     "order by id_historico_transacao_cartao desc limit 1");
    }
    std::string historicos() { return admin("select count(*) from trelm_ven.historico_transacao_cartao"); }

    FakeHttpServer fake;
    std::vector<RecordedRequest> pedidos;
    // Starting answers, both successful. Tests add, replace or erase entries, and a change lasts
    // until the end of the same test.
    std::map<std::string, std::string> respostas{
        {"PUT /api/orders/ON-1/capture", R"({"status":2})"},
        {"POST /api/oauth/token", R"({"access_token":"tk-new","expires_in":1200})"},
    };
};

TEST_F(CieloCheckout, TheCaptureSendsTheInvoiceTotalAndNeverMoreThanWasSent)
{
    TCieloCheckout c(sessao());
    // The invoice total is compared with the 10.00 of the latest history row. An equal total is
    // captured without an amount, a smaller one is sent in cents, 9.50 as 950, and a larger one is
    // refused before any call, which a null alvo marks.
    struct {
        const char* nota;
        const char* alvo;
        const char* resultado;
    } casos[] = {
        {"10.00", "/api/orders/ON-1/capture", "OK"},
        {"9.50", "/api/orders/ON-1/capture?amount=950", "OK"},
        {"10.01", nullptr, "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                           "Verifique."},
    };
    for (const auto& x : casos) {
        SCOPED_TRACE(x.nota);
        // The amount sent is the latest history row's: put it back at 10.00 for each case.
        db().adminExec(std::string("update trelm_fin.titulo_receber set valor = ") + x.nota + ";"
                       "insert into trelm_ven.historico_transacao_cartao (id_historico_transacao_cartao, "
                       "sequencial_pedido, operacao, valor, status) values "
                       "(nextval('trelm_ven.sq_historico_transacao_cartao'), 500, 'A', 10.00, 1)");
        pedidos.clear();
        QString resposta;
        EXPECT_EQ(c.CapturarTransacao(QStringLiteral("500"), resposta), QString::fromUtf8(x.resultado));
        if (!x.alvo) {
            EXPECT_TRUE(pedidos.empty());
            continue;
        }
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0].method, "PUT");
        EXPECT_EQ(pedidos[0].target, x.alvo);
        EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer tk-old");
        EXPECT_EQ(ultimo("operacao || '/' || valor::numeric(10,2) || '/' || status"), std::string("V/") + x.nota + "/2");
        EXPECT_EQ(admin("select cartao_situacao from trelm_ven.pedido where sequencial_pedido = 500"), "A");
    }
    // A capture the API did not authorise is an error and stores nothing.
    respostas["PUT /api/orders/ON-1/capture"] = R"({"status":3})";
    // The last case left the total at 10.01, which would be refused before the call. At 10.00 the
    // request goes out, and the refusal is read from the status 3 in the body, since the HTTP
    // status is 200.
    db().adminExec("update trelm_fin.titulo_receber set valor = 10.00");
    const std::string antes = historicos();
    QString resposta;
    EXPECT_EQ(c.CapturarTransacao(QStringLiteral("500"), resposta),
              QStringLiteral("Erro ao capturar a transação: Transação não autorizada"));
    EXPECT_EQ(historicos(), antes);
}

TEST_F(CieloCheckout, AnExpiredTokenIsRenewedFirst)
{
    TCieloCheckout c(sessao());
    // The cases build on one another and must keep this order. The first stores tk-new with a new
    // validity, the second uses it as it stands, the third clears the validity, which counts as
    // expired, and the last removes the resource needed for the renewal, so the capture is not
    // attempted.
    struct {
        const char* nome;
        const char* prepara;
        const char* resultado;
        const char* bearer;
    } casos[] = {
        {"expired", "update trelm_mat.integracao_api set validade_token = localtimestamp(0) - interval '1 day'", "OK", "Bearer tk-new"},
        {"still valid", "", "OK", "Bearer tk-new"},
        {"no validity", "update trelm_mat.integracao_api set validade_token = null, token = 'x'", "OK", "Bearer tk-new"},
        {"no Token resource",
         "update trelm_mat.integracao_api set validade_token = null; delete from trelm_mat.integracao_recurso "
         "where id_integracao_recurso = 901",
         "Falha ao gerar novo token.", nullptr},
    };
    for (const auto& x : casos) {
        SCOPED_TRACE(x.nome);
        if (*x.prepara)
            db().adminExec(x.prepara);
        pedidos.clear();
        QString resposta;
        // The capture can be repeated because each row it adds holds 10.00, equal to the invoice
        // total.
        EXPECT_EQ(c.CapturarTransacao(QStringLiteral("500"), resposta), QString::fromUtf8(x.resultado));
        if (!x.bearer) {
            EXPECT_TRUE(pedidos.empty());
            continue;
        }
        // The capture is the last request; when the token is renewed, the POST to oauth/token
        // comes before it.
        EXPECT_EQ(pedidos.back().header("Authorization"), x.bearer);
        EXPECT_EQ(admin("select token from trelm_mat.integracao_api where id_integracao_api = 90"), "tk-new");
        EXPECT_EQ(admin("select validade_token > localtimestamp from trelm_mat.integracao_api where id_integracao_api = 90"), "t");
    }
    // The renewal itself went by basic authentication and left no log row.
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where json_retorno like '%tk-new%'"), "0");
}

TEST_F(CieloCheckout, APaymentReadByOrderNumber)
{
    TCieloCheckout c(sessao());
    // The status is read without regard to case. PENDING stores nothing, PAID adds an F row with
    // status 2 and sets the card to A, DENIED adds a C row with status 3 and sets it to R. An
    // order without a card situation still gets its history row but keeps the null.
    struct {
        const char* nome;
        const char* cartaoAntes;
        const char* status;
        const char* historico; // nullptr: nothing stored
        const char* cartaoDepois;
    } casos[] = {
        {"pending", "'P'", "PENDING", nullptr, "P"},
        {"paid in lower case", "'P'", "paid", "F/2/7.50/VISA/AUT9", "A"},
        {"denied", "'P'", "DENIED", "C/3/7.50/VISA/AUT9", "R"},
        {"no card situation", "null", "PAID", "F/2/7.50/VISA/AUT9", ""},
    };
    for (const auto& x : casos) {
        SCOPED_TRACE(x.nome);
        db().adminExec(std::string("update trelm_ven.pedido set cartao_situacao = ") + x.cartaoAntes);
        // unitPrice is in cents, 750 for the stored 7.50. It differs from the order's 10.00 and so
        // shows that the value comes from the answer.
        respostas["GET /api/orders/ON-1"] =
            std::string(R"({"cart":{"items":[{"unitPrice":750}]},"payment":{"status":")") + x.status +
            R"(","createdDate":"2026-12-01T10:00:00","finishedDate":"2026-12-01T10:05:00Z","authorizationCode":"AUT9",)"
            R"("brand":"VISA"}})";
        const std::string antes = historicos();
        QString resposta;
        EXPECT_EQ(c.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("500"), resposta), QStringLiteral("OK"));
        EXPECT_FALSE(resposta.isEmpty());
        if (!x.historico) {
            EXPECT_EQ(historicos(), antes);
        } else {
            // The validity further down is compared in days: 360 hours are 15, and the bound of
            // 14.9 leaves a margin of 2.4 hours.
            EXPECT_EQ(ultimo("operacao || '/' || status || '/' || valor::numeric(10,2) || '/' || bandeira || '/' || "
                             "codigo_autorizacao"),
                      x.historico);
            // Valid for 360 hours after the payment was finished.
            EXPECT_EQ(ultimo("(vigencia_autorizacao - data_evento) > 14.9"), "t");
        }
        EXPECT_EQ(admin("select coalesce(cartao_situacao, '') from trelm_ven.pedido where sequencial_pedido = 500"),
                  x.cartaoDepois);
    }
}

TEST_F(CieloCheckout, DeletingALinkOnlyWhenTheApiWasAsked)
{
    TCieloCheckout c(sessao());
    respostas["DELETE /api/links/LK-1"] = "{}";
    QString resposta;
    EXPECT_EQ(c.ExcluirLinkPagamento(QStringLiteral("500"), resposta), QStringLiteral("OK"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "DELETE");
    // The link is cleared, shown as "-", and the card situation becomes C.
    EXPECT_EQ(admin("select coalesce(id_link, '-') || cartao_situacao from trelm_ven.pedido"), "-C");
    // Operation C with status 5, the code that RetornaStatusPagamento gives for "Voided".
    EXPECT_EQ(ultimo("operacao || status"), "C5");

    // With the resource disabled nothing is called and nothing recorded.
    db().adminExec("update trelm_ven.pedido set id_link = 'LK-2', cartao_situacao = 'P';"
                   "update trelm_mat.integracao_recurso set nome_recurso = 'Outro' where id_integracao_recurso = 904");
    const std::string antes = historicos();
    // The returned text names the resource that was not found. The order must keep its link,
    // because without a call the link still exists at the API.
    EXPECT_TRUE(c.ExcluirLinkPagamento(QStringLiteral("500"), resposta).contains(QStringLiteral("ExcluirLinkPagamento")));
    EXPECT_EQ(historicos(), antes);
    EXPECT_EQ(admin("select id_link || cartao_situacao from trelm_ven.pedido"), "LK-2P");

    // The resource is still renamed here, so these messages come from checks made before it is
    // looked up. "abc" is answered like an unknown order instead of raising. The last case sets
    // tipo_integracao_api back to 1, so that only the link can be at fault, and a link of blanks
    // counts as missing.
    struct {
        const char* pedido;
        const char* prepara;
        const char* erro;
    } erros[] = {
        {"501", "", "Pedido não foi encontrado, Verifique."},
        {"abc", "", "Pedido não foi encontrado, Verifique."},
        {"500", "update trelm_fin.especie_cobranca set tipo_integracao_api = 2",
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {"500", "update trelm_fin.especie_cobranca set tipo_integracao_api = 1; update trelm_ven.pedido set id_link = ' '",
         "ID Link Checkout Cielo não localizado, Verifique."},
    };
    for (const auto& e : erros) {
        SCOPED_TRACE(e.erro);
        if (*e.prepara)
            db().adminExec(e.prepara);
        EXPECT_EQ(c.ExcluirLinkPagamento(QString::fromLatin1(e.pedido), resposta), QString::fromUtf8(e.erro));
    }
}

TEST_F(CieloCheckout, APaymentReadByLinkAndTheExpiredLink)
{
    TCieloCheckout c(sessao());
    db().adminExec("insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) values (905, 90, 'ConsultarPagamentoIDLink', 'links')");
    // Paid: the order number is kept from the answer, the order and its card approved.
    respostas["GET /api/links/LK-1/payments"] =
        R"({"orders":[{"orderNumber":"ON-9","payment":{"status":"Paid","price":"1000","createdDate":"2026-12-01T10:00:00Z"}}]})";
    QString resposta;
    EXPECT_EQ(c.ConsultarPagamentoIDLink(QStringLiteral("500"), resposta), QStringLiteral("OK"));
    // Order number, order situation and card situation joined: ON-9, which replaces the fixture's
    // ON-1, then A and A.
    EXPECT_EQ(admin("select order_number_link || situacao || cartao_situacao from trelm_ven.pedido"), "ON-9AA");
    // The price arrives as the text "1000" in cents and is stored as 10.00. A payment read by link
    // is recorded as P, where the read by order number records F.
    EXPECT_EQ(ultimo("operacao || status || '/' || valor::numeric(10,2)"), "P2/10.00");
    EXPECT_EQ(admin("select trelm__pkg_rpl.replication_mode()"), "f");

    // No orders yet: nothing stored.
    respostas["GET /api/links/LK-1/payments"] = R"({"orders":[]})";
    const std::string antes = historicos();
    EXPECT_EQ(c.ConsultarPagamentoIDLink(QStringLiteral("500"), resposta), QStringLiteral("OK"));
    EXPECT_EQ(historicos(), antes);

    // A link past its validity answered 404 without a body: recorded as expired.
    respostas.erase("GET /api/links/LK-1/payments");
    // The validity of the A row decides what a 404 means. With yesterday's date the link counts as
    // expired and the method still answers OK; order and card become C, and the history gets
    // status 4 with value zero.
    db().adminExec("update trelm_ven.historico_transacao_cartao set vigencia_autorizacao = localtimestamp(0) - "
                   "interval '1 day' where operacao = 'A'");
    EXPECT_EQ(c.ConsultarPagamentoIDLink(QStringLiteral("500"), resposta), QStringLiteral("OK"));
    EXPECT_EQ(admin("select order_number_link || situacao || cartao_situacao from trelm_ven.pedido"), "ON-9CC");
    EXPECT_EQ(ultimo("operacao || status || '/' || valor::numeric(10,2)"), "C4/0.00");

    // The same 404 while the link is still valid is an error.
    db().adminExec("update trelm_ven.historico_transacao_cartao set vigencia_autorizacao = localtimestamp(0) + "
                   "interval '1 day' where operacao = 'A'");
    EXPECT_TRUE(c.ConsultarPagamentoIDLink(QStringLiteral("500"), resposta).contains(QStringLiteral("\"errorCode\"")));
}

TEST_F(CieloCheckout, ThePaymentLinkMadeChangedAndRead)
{
    TCieloCheckout c(sessao());
    // The items take different ways to their value. PICANHA goes by weight: 12.345 kg × 50 =
    // 617.25. LINGUICA goes by the unit: 2 × 20 = 60.00, with a weight of 2 × 1.5 = 3 kg. CARVAO
    // is charged for the 3 units shipped, not the 4 ordered: 3 × 12.5 = 37.50.
    db().adminExec(
        "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
        "stored_procedure) values (906, 90, 'CriarLinkPagamento', 'links'), (907, 90, 'AtualizarLinkPagamento', 'links'),"
        "(908, 90, 'ConsultarLinkPagamento', 'links');"
        "insert into trelm_ven.produto (sequencial_produto, descricao, peso_liquido, codigo_unidade_peso) values "
        "(1, 'PICANHA BOVINA RESFRIADA', null, 'KG'), (2, 'LINGUICA TOSCANA', 1.5, 'KG'), (3, 'CARVAO', 2, 'UN');"
        // weighed on shipping; by the unit at the product's weight; by the unit, shipped without weight
        "insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido, "
        "embalagem, tipo_unidade_medida, quantidade, quantidade_peso, quantidade_expedido, valor_unitario) values "
        "(1, 500, 1, 1, 'L', 'K', 10, 12.345, null, 50), (2, 500, 2, 0, null, 'U', 2, null, null, 20),"
        "(3, 500, 3, 1, 'C', 'U', 4, null, 3, 12.5);"
        "update trelm_ven.pedido set id_link = null, url_link = null, situacao = 'D', cartao_situacao = null, codigo_cliente = 8;"
        "insert into trelm_fin.cliente (codigo_cliente, e_mail) values (8, 'cliente@exemplo.com.br')");
    // Names are cut or padded to 20 characters, numbers are aligned to the right with a decimal
    // comma, and a bar closes each item.
    const std::string descricao = "PICANHA BOVINA RESFR -     12,345(KG) -      R$617,25|"
                                  "LINGUICA TOSCANA     -      3,000(KG) -       R$60,00|"
                                  "CARVAO               -      8,000(KG) -       R$37,50|";
    respostas["POST /api/links"] =
        R"({"id":"LK-9","shortUrl":"https://cielo.local/LK9","price":1000,"expirationDate":"2026-12-20T12:00:00"})";
    QString resposta;
    ASSERT_EQ(c.CriarLinkPagamento(QStringLiteral("500"), resposta), QStringLiteral("OK"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].target, "/api/links");
    // The comparison is exact, so the order of the fields counts too. The price is the order's
    // 10.00 in cents, not the 714.75 that the items add up to. The delimiter j is needed because
    // (1500)" holds the two characters that would end a plain raw string.
    const std::string corpo = R"j({"Type":"Asset","name":"Pedido (1500)","description":")j" + descricao +
                              R"(","showDescription":"true","price":"1000","weight":"19345",)"
                              R"("shipping":{"type":"Free"},"SoftDescriptor":"Pedido1500"})";
    EXPECT_EQ(pedidos[0].body, corpo);
    EXPECT_EQ(admin("select id_link || ' ' || url_link || ' ' || situacao || cartao_situacao from trelm_ven.pedido"),
              "LK-9 https://cielo.local/LK9 EP");
    // The expiration date carries no zone and is taken as UTC; reading it back at UTC keeps the
    // check independent of the session's time zone.
    EXPECT_EQ(ultimo("operacao || status || '/' || valor::numeric(10,2) || '/' || link_preautorizacao || '/' || "
                     "to_char(vigencia_autorizacao at time zone 'UTC', 'YYYY-MM-DD HH24:MI')"),
              "A1/10.00/https://cielo.local/LK9/2026-12-20 12:00");
    // The client is sent the link.
    EXPECT_EQ(admin("select destinatario || ' ' || mensagem from trelm.notificacao where chave = '500'"),
              "cliente@exemplo.com.br Para pagar o pedido 1500 com cartão de crédito, acesse: https://cielo.local/LK9");

    // Changed: PUT to the link, without "showDescription"; without an expiry it holds 360 hours.
    respostas["PUT /api/links/LK-9"] = R"({"id":"LK-9","shortUrl":"https://cielo.local/LK9b","price":"1200"})";
    // Emptied so that only the change's request is counted; the one of the creation is still in
    // the list.
    pedidos.clear();
    ASSERT_EQ(c.AtualizarLinkPagamento(QStringLiteral("500"), resposta), QStringLiteral("OK"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "PUT");
    EXPECT_EQ(pedidos[0].body.find("showDescription"), std::string::npos);
    // 12.00 comes from the price in the answer, here a text where the creation got a number, and
    // not from the order's 10.00. The bound of 14.9 days checks the fallback of 15 days.
    EXPECT_EQ(ultimo("valor::numeric(10,2) || '/' || (vigencia_autorizacao - data > 14.9)"), "12.00/true");
    EXPECT_EQ(admin("select url_link from trelm_ven.pedido"), "https://cielo.local/LK9b");

    // Read with the resource switched off: nothing asked, and an empty answer is not stored.
    db().adminExec("delete from trelm_mat.integracao_recurso where id_integracao_recurso = 908");
    const std::string antes = historicos();
    pedidos.clear();
    // An empty answer is reported to the caller as an error, not as an OK without content.
    EXPECT_EQ(c.ConsultarLinkPagamento(QStringLiteral("500"), resposta),
              QStringLiteral("Retorno da API vazio. Por favor verifique."));
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(historicos(), antes);
}

TEST(CieloCheckoutStatus, TheStatusNames)
{
    // Code 0 stands for a name that is not known. English and Portuguese names lead to the same
    // codes, and case is ignored for plain letters but not for ã: "NÃO FINALIZADO" gives 6, while
    // "Não Finalizado" gives 0.
    const struct {
        const char* nome;
        int codigo;
    } casos[] = {{"PENDING", 1}, {"pendente", 1}, {"Paid", 2}, {"NEGADO", 3}, {"expired", 4}, {"Voided", 5},
                 {"anulado", 5}, {"NOT FINISHED", 6}, {"NÃO FINALIZADO", 6}, {"Não Finalizado", 0},
                 {"authorized", 7}, {"chargeback", 8}, {"outro", 0}, {"", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(TCieloCheckout::RetornaStatusPagamento(QString::fromUtf8(c.nome)), c.codigo) << c.nome;
}

} // namespace
} // namespace trelm::test
