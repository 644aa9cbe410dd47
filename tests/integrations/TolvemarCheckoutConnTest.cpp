// The integration-console REST connector of the card checkout against a local fake peer: the
// address it calls, the method of each operation letter and the JSON body each carries, the
// authentication, the expired-link answer, the failures it returns (never raises) and the log
// rows, which never fail a call.

#include "integrations/TolvemarCheckoutConn.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/RawHttpPeer.h"

#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

namespace trelm::test {
namespace {

using integrations::TAutenticacao;
using integrations::TTolvemarCheckoutConn;

class CheckoutConn : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "127.0.0.1");
        fake.answerWith([this](const RecordedRequest& r) {
            pedidos.push_back(r);
            FakeAnswer a;
            a.status = status;
            a.body = corpo;
            return a;
        });
        db().adminExec("insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token) values "
                       "(70, 'CHECKOUT', '" + fake.baseUrl() + "/api/', ' loja ', ' s3nh@ ', ' tok-123 '), "
                       "(71, 'SEM URL', null, null, null, null);"
                       "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                       "stored_procedure) values (701, 70, 'LinkPagamento', 'links'), (711, 71, 'LinkPagamento', 'links')");
    }
    void TearDown() override
    {
        platform::Settings::instance().clearOverrides();
        Database1Test::TearDown();
    }

    QString chama(TTolvemarCheckoutConn& c, const char* operacao, const char* parametro = "", int idApi = 70,
                  bool vigencia = false, TAutenticacao aut = TAutenticacao::BASIC)
    {
        resposta.clear();
        codigo = 0;
        return c.RequestJson(idApi, QString::fromLatin1(operacao), QStringLiteral("links"),
                             QStringLiteral("LinkPagamento"), QStringLiteral("5501"), QStringLiteral(R"({"a":1})"),
                             QString::fromLatin1(parametro), codigo, resposta, QString::fromLatin1(operacao), aut,
                             vigencia, false);
    }
    std::string ultimo(const char* coluna)
    {
        return admin(std::string("select ") + coluna + " from trelm_mat.integracao_log order by id_integracao_log desc limit 1");
    }

    RawHttpPeer fake; // reads a GET's body too
    std::vector<RecordedRequest> pedidos;
    int status = 200;
    std::string corpo = R"({"ok":true})";
    int codigo = 0;
    QString resposta;
};

TEST_F(CheckoutConn, MethodsAddressesAndTheLogRows)
{
    TTolvemarCheckoutConn c(sessao());
    struct {
        const char* operacao;
        const char* parametro;
        const char* metodo;
        const char* caminho;
        const char* palavra;
    } casos[] = {
        {"I", "", "POST", "/api/links", "INCLUSÃO"},
        {"U", "77", "PUT", "/api/links/77", "ALTERAÇÃO"},
        {"G", "77", "GET", "/api/links/77", "CONSULTA"},
        {"D", "77", "DELETE", "/api/links/77", "EXCLUSÃO"},
        {"P", "77", "PATCH", "/api/links/77", "PATCH"},
    };
    for (const auto& x : casos) {
        SCOPED_TRACE(x.operacao);
        EXPECT_EQ(chama(c, x.operacao, x.parametro), QStringLiteral("OK"));
        EXPECT_EQ(codigo, 200);
        EXPECT_EQ(resposta, QStringLiteral(R"({"ok":true})"));
        ASSERT_FALSE(pedidos.empty());
        EXPECT_EQ(pedidos.back().method, x.metodo);
        EXPECT_EQ(pedidos.back().path, x.caminho); // one "/" though the url ends in one
        // Every method carries the JSON with its content type, a read included.
        EXPECT_EQ(pedidos.back().body, R"({"a":1})");
        EXPECT_EQ(pedidos.back().header("Content-Type"), "application/json");
        EXPECT_EQ(ultimo("identificador"), x.palavra);
        EXPECT_EQ(ultimo("situacao"), "Integração Concluida");
        EXPECT_EQ(ultimo("chave"), "5501");
    }
    EXPECT_EQ(pedidos[0].header("Authorization").rfind("Basic ", 0), 0u);
    EXPECT_EQ(admin("select ultima_mensagem from trelm_mat.integracao_recurso where id_integracao_recurso = 701"),
              "Integração OK");
    chama(c, "G", "", 70, false, TAutenticacao::OAUTH2);
    EXPECT_EQ(pedidos.back().header("Authorization"), "Bearer tok-123");
}

TEST_F(CheckoutConn, AnExpiredLinkAndTheFailures)
{
    TTolvemarCheckoutConn c(sessao());
    c.setClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone::utc()); });
    // 404 without a body on a link no longer valid: the synthetic answer, in key order.
    status = 404;
    corpo.clear();
    EXPECT_EQ(chama(c, "G", "77", 70, true), QStringLiteral("OK"));
    EXPECT_EQ(resposta.toStdString(),
              R"({"$id":"1","productId":"","createdDate":"2026-12-18T10:00:00.000Z","orders":[{"$id":"2","orderNumber":"",)"
              R"("createdDate":"2026-12-18T10:00:00.000Z","payment":{"$id":"3","price":"0","numberOfPayments":"1",)"
              R"("createdDate":"2026-12-18T10:00:00.000Z","status":"EXPIRED"}}]})");
    // The same 404 with a body is a failure, logged under its status.
    corpo = R"({"message":"not found"})";
    EXPECT_EQ(chama(c, "G", "77", 70, true).toStdString(),
              R"({"errorCode":"404","status":"Erro","message":"Erro ao executar {\"message\":\"not found\"}"})");
    EXPECT_EQ(ultimo("situacao"), "Integração Pendente (Cliente)");

    struct {
        const char* nome;
        std::function<void()> prepara;
        int idApi;
        int codigo;
        const char* situacao;
    } casos[] = {
        {"no url", [] {}, 71, 500, "Integração Pendente (Servidor)"},
        {"refused", [this] { db().adminExec("update trelm_mat.integracao_api set url = 'http://127.0.0.1:1' "
                                            "where id_integracao_api = 70"); },
         70, 0, "ERRO DESCONHECIDO"},  // no answer: the caller's status stays
    };
    for (const auto& x : casos) {
        SCOPED_TRACE(x.nome);
        x.prepara();
        const QString r = chama(c, "I", "", x.idApi);
        EXPECT_TRUE(r.contains(QStringLiteral("\"errorCode\":\"404\""))) << r.toStdString();
        EXPECT_EQ(codigo, x.codigo);
        EXPECT_EQ(ultimo("situacao"), x.situacao);
    }
}

// The connector's own link, dropped by the server between two calls, is opened again by the
// next call.
TEST_F(CheckoutConn, ADroppedLinkReconnectsAtTheNextCall)
{
    TTolvemarCheckoutConn c(sessao());
    ASSERT_EQ(chama(c, "G", "77"), QStringLiteral("OK"));
    const std::string minha = sessao().execute(QStringLiteral("select pg_backend_pid()")).value(0, 0).toString().toStdString();
    const std::string outras = "from pg_stat_activity where datname = current_database() and pid <> pg_backend_pid() "
                               "and pid <> " + minha;
    ASSERT_NE(admin("select count(pg_terminate_backend(pid)) " + outras), "0");
    for (int i = 0; i < 100 && admin("select count(*) " + outras) != "0"; ++i)
        QThread::msleep(20);
    const QString r = chama(c, "G", "77");
    EXPECT_EQ(r, QStringLiteral("OK")) << r.toStdString();
    EXPECT_EQ(codigo, 200);
    EXPECT_EQ(ultimo("situacao"), "Integração Concluida");
}

TEST_F(CheckoutConn, ResourcesAndALogThatFailsNeverFailsTheCall)
{
    TTolvemarCheckoutConn c(sessao());
    EXPECT_TRUE(c.RecursoHabilitado(70, QStringLiteral("linkpagamento")));
    EXPECT_FALSE(c.RecursoHabilitado(71, QStringLiteral("LinkPagamento")));
    EXPECT_EQ(c.RetornaNomeServico(70, QStringLiteral("LinkPagamento")), QStringLiteral("links"));
    EXPECT_EQ(c.RetornaNomeServico(70, QStringLiteral("Token")), QStringLiteral("Token"));
    EXPECT_EQ(TTolvemarCheckoutConn::RetornaHeadJson(QStringLiteral("Pedido"), QStringLiteral("insert"), 5501).dump(),
              R"({"documento":"Pedido","operacao":"insert","id_integracao":5501})");

    db().adminExec("alter sequence trelm_mat.sq_integracao_log rename to sq_integracao_log_fora");
    EXPECT_EQ(chama(c, "I"), QStringLiteral("OK"));
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log"), "0");
    db().adminExec("alter sequence trelm_mat.sq_integracao_log_fora rename to sq_integracao_log");

    // Credentials never go in the clear to a host the installation did not allow.
    platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "");
    pedidos.clear();
    EXPECT_TRUE(chama(c, "I").contains(QStringLiteral("TRELM_HTTP_PLAIN_HOSTS")));
    EXPECT_TRUE(pedidos.empty());
}

} // namespace
} // namespace trelm::test
