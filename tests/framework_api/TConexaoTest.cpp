#include "framework/api/TConexao.h"
#include "framework/api/TDeDadosParaJSON.h"

#include "platform/Settings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

using namespace trelm;
using trelm::test::FakeAnswer;
using trelm::test::FakeHttpServer;

namespace {

const char* kApiPassword = "s3nh@-da-api";

TEST(IntegracaoLog, OutcomeByStatus)
{
    struct Case {
        int status;
        const char* situacao;
        const char* ultima;
        int resolve;
    } cases[] = {
        {200, "Integração Concluida", "Integração OK", 0},
        {299, "Integração Concluida", "Integração OK", 0},
        {300, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {404, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
        {10060, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {60, "ERRO DESCONHECIDO", "Integração com pendências", 1},
    };
    for (const Case& c : cases) {
        const DesfechoIntegracao d = DesfechoPorStatus(c.status);
        EXPECT_EQ(d.situacao, QString::fromUtf8(c.situacao)) << c.status;
        EXPECT_EQ(d.ultimaMensagem, QString::fromUtf8(c.ultima)) << c.status;
        EXPECT_EQ(d.resolveIntegracao, c.resolve) << c.status;
    }
}

TEST(IntegracaoLog, OperationWordsAndEnvelope)
{
    const std::pair<const char*, const char*> words[] = {
        {"I", "INCLUSÃO"}, {"insert", "INCLUSÃO"}, {"U", "ALTERAÇÃO"}, {"G", "CONSULTA"},
        {"D", "EXCLUSÃO"}, {"P", "PATCH"}, {"", "PATCH"}};
    for (const auto& [letter, word] : words)
        EXPECT_EQ(IdentificadorOperacao(QString::fromUtf8(letter)), QString::fromUtf8(word)) << letter;

    const std::pair<const char*, const char*> operations[] = {
        {"D", "delete"}, {"I", "insert"}, {"U", "update"}, {"X", "update"}, {"", "update"}};
    for (const auto& [letter, word] : operations)
        EXPECT_EQ(TConexao::RetornaOperacao(QString::fromUtf8(letter)), QString::fromUtf8(word)) << letter;

    EXPECT_EQ(ObjetoErro(QStringLiteral("URL API não informado.")).toStdString(),
              R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");

    nlohmann::ordered_json dados;
    dados["z"] = 1;
    dados["a"] = "ção";
    EXPECT_EQ(MontaEnvelope(QStringLiteral("AcertoPecuarista"), QStringLiteral("insert"), 77, dados).dump(),
              R"({"documento":"AcertoPecuarista","operacao":"insert","id_integracao":77,"dados":{"z":1,"a":"ção"}})");
}

TEST(IntegracaoLog, FieldMapEntry)
{
    TDeDadosParaJSON e(QStringLiteral("VALOR_TITULO"), TJSONTipoCampo::tpMoney, QStringLiteral("valor"));
    EXPECT_EQ(e.NomeColunaDataSet(), QStringLiteral("VALOR_TITULO"));
    EXPECT_EQ(e.NomeColunaAPI(), QStringLiteral("valor"));
    EXPECT_EQ(e.TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
    e.SetNomeColunaDataSet(QString());
    e.SetNomeColunaAPI(QStringLiteral("v"));
    e.SetTipoDoCampoJSON(TJSONTipoCampo::tpString);
    EXPECT_TRUE(e.NomeColunaDataSet().isEmpty());
    EXPECT_EQ(e.NomeColunaAPI(), QStringLiteral("v"));
    EXPECT_EQ(e.TipoDoCampoJSON(), TJSONTipoCampo::tpString);
}

// The module's session ("Data_Base") on a fresh test database, the integration console holding
// the API "TolvemarWebhooks" (address of a fake peer) and its resource "AcertoPecuarista".
class TConexaoTest : public trelm::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        auto& settings = platform::Settings::instance();
        settings.setOverride("TRELM_HTTP_CA_FILE", FakeHttpServer::caFile());
        settings.setOverride("TRELM_USER_ROLE_PASSWORD", test::setting("TRELM_USER_ROLE_PASSWORD"));
        // The fake peers that speak plain http live on the loopback: an in-house address.
        settings.setOverride("TRELM_HTTP_PLAIN_HOSTS", "localhost, 127.0.0.1");

        hostConnection_ = db().connect();
        dataBase_.adopt(hostConnection_);
        dataBase_.setParams({
            QStringLiteral("SERVER NAME=%1:%2/%3")
                .arg(QString::fromStdString(test::setting("TRELM_PGHOST")),
                     QString::fromStdString(test::setting("TRELM_PGPORT")),
                     QString::fromStdString(db().name())),
            QStringLiteral("USER NAME=") + QString::fromStdString(test::setting("TRELM_TEST_USER")),
            QStringLiteral("PASSWORD=") + QString::fromStdString(test::setting("TRELM_TEST_PASSWORD")),
            QStringLiteral("DEFAULT COMPANY=1")});
        dataBase_.execute(QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY ")
                          + QString::fromStdString(test::setting("TRELM_USER_ROLE_PASSWORD")));

        db().adminExec(std::string("insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                                   " values (1, 'TolvemarWebhooks', 'http://127.0.0.1:9/', ' integrador ', ' ")
                       + kApiPassword + " ');"
                       "insert into trelm_mat.integracao_api (id_integracao_api, nome, url) values (2, 'Outra', null);"
                       "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                       " nome_recurso, stored_procedure) values (10, 1, 'AcertoPecuarista', 'webhooks/acerto'),"
                       " (11, 1, 'OrdemCompraAnimais', null), (20, 2, 'Desligado', 'x')");
    }

    void TearDown() override
    {
        dataBase_.close();
        PQfinish(hostConnection_);
        platform::Settings::instance().clearOverrides();
        DatabaseTest::TearDown();
    }

    void pointApiTo(const std::string& url)
    {
        db().adminExec("update trelm_mat.integracao_api set url = '" + url + "' where id_integracao_api = 1");
    }

    std::string logValue(const std::string& column, const std::string& chave, const std::string& order = "desc")
    {
        return db().adminValue("select " + column + " from trelm_mat.integracao_log where chave = '" + chave
                               + "' order by id_integracao_log " + order + " limit 1");
    }
    int logCount(const std::string& where = "true")
    {
        return std::stoi(db().adminValue("select count(*) from trelm_mat.integracao_log where " + where));
    }

    static nlohmann::ordered_json document(long long id)
    {
        nlohmann::ordered_json dados;
        dados["id_acerto"] = id;
        dados["cnpj"] = "12345678000199";
        return MontaEnvelope(QStringLiteral("AcertoPecuarista"), QStringLiteral("insert"), id, dados);
    }

    PGconn* hostConnection_ = nullptr;
    db::Session dataBase_;
};

TEST_F(TConexaoTest, OwnConnectionWithTheProductRole)
{
    TConexao api(dataBase_);
    const db::Result own = api.Conexao().execute(QStringLiteral("SELECT current_user, pg_backend_pid() FROM dual"));
    const db::Result host = dataBase_.execute(QStringLiteral("SELECT pg_backend_pid() FROM dual"));
    EXPECT_EQ(own.value(0, 0).toString(), QStringLiteral("trelm_user"));
    EXPECT_NE(own.value(0, 1), host.value(0, 0));

    dataBase_.setParams({QStringLiteral("SERVER NAME=") + dataBase_.param(QStringLiteral("SERVER NAME")),
                         QStringLiteral("USER NAME=") + dataBase_.param(QStringLiteral("USER NAME")),
                         QStringLiteral("PASSWORD=senha-errada-123")});
    try {
        TConexao refused(dataBase_);
        FAIL() << "connected with a wrong password";
    } catch (const db::DatabaseError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(u"senha-errada-123"));
    }
}

TEST_F(TConexaoTest, ResourceLookups)
{
    TConexao api(dataBase_);
    struct Case {
        const char* api;
        const char* recurso;
        bool enabled;
        const char* servico;
    } cases[] = {
        {"TolvemarWebhooks", "AcertoPecuarista", true, "webhooks/acerto"},
        {"tolvemar", "ACERTOPECUARISTA", true, "webhooks/acerto"},       // API name contained, case ignored
        {"TolvemarWebhooks", "OrdemCompraAnimais", true, "OrdemCompraAnimais"}, // no path: the name
        {"TolvemarWebhooks", "Inexistente", false, "Inexistente"},
        {"Outra", "Desligado", false, "Desligado"},                      // API without address
        {"%", "AcertoPecuarista", false, "AcertoPecuarista"},            // no pattern matching
    };
    for (const Case& c : cases) {
        EXPECT_EQ(api.RecursoHabilitado(QString::fromUtf8(c.api), QString::fromUtf8(c.recurso)), c.enabled)
            << c.api << "/" << c.recurso;
        EXPECT_EQ(api.RetornaNomeServico(QString::fromUtf8(c.api), QString::fromUtf8(c.recurso)),
                  QString::fromUtf8(c.servico)) << c.api << "/" << c.recurso;
    }
}

TEST_F(TConexaoTest, RequestCarriesTheDocumentMethodAndHeaders)
{
    FakeHttpServer peer(FakeHttpServer::Tls::Trusted);
    peer.answer(200, R"({"status":"OK","message":"recebido"})");
    pointApiTo(peer.baseUrl() + "/"); // a trailing "/" is not doubled
    TConexao api(dataBase_);
    const std::pair<const char*, const char*> methods[] = {{"I", "POST"}, {"U", "PUT"}, {"D", "DELETE"}};
    for (const auto& [letter, method] : methods) {
        int status = 0;
        EXPECT_EQ(api.RequestJson(QStringLiteral("TolvemarWebhooks"), QString::fromLatin1(letter),
                                  QStringLiteral("webhooks/acerto"), QStringLiteral("5"), document(5), status,
                                  QStringLiteral("I"), QStringLiteral("N")),
                  QStringLiteral("OK"));
        EXPECT_EQ(status, 200);
    }
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& r = requests[i];
        EXPECT_EQ(r.method, methods[i].second);
        EXPECT_EQ(r.path, "/webhooks/acerto");
        EXPECT_EQ(r.body, document(5).dump());
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("Content-Encoding"), "UTF-8");
        EXPECT_EQ(r.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
        // Trimmed credentials: "integrador:s3nh@-da-api".
        EXPECT_EQ(r.header("Authorization"), "Basic aW50ZWdyYWRvcjpzM25oQC1kYS1hcGk=");
    }
}

// Each answer of the API, or failure to reach it, ends in its log row and resource state.
TEST_F(TConexaoTest, EveryAnswerEndsInItsLogRow)
{
    FakeHttpServer peer;
    FakeHttpServer slow;
    FakeAnswer late;
    late.delay = std::chrono::milliseconds(3000);
    late.body = R"({"status":"OK","message":"tarde"})";
    slow.answer(late);
    FakeHttpServer rogue(FakeHttpServer::Tls::SelfSigned);
    test::RefusedPort refused;

    const QString outOfPattern = QStringLiteral(
        "Atenção Json fora do padrão esperado pelo Tolvemar ERP! Campos esperados: status e message, por favor verifique!");
    struct Case {
        const char* name;
        std::string url;
        int httpStatus;
        std::string body;
        const char* operacao;
        const char* jsonRetorno;
        // expected
        bool raises;
        QString result;   // the result, or the raised message (prefix for transport failures)
        int statusCode;
        const char* situacao;
        const char* ultima;
        int resolve;
        const char* jsonRetornoLogged; // "" = null, "=" = the answer as sent by the peer
        const char* mensagemLogged;    // "" = null, "=" = as json_retorno
    } cases[] = {
        {"ok under mensagem", peer.baseUrl(), 200, R"({"status":"OK","mensagem":"feito"})", "I", "N",
         false, QStringLiteral("OK"), 200, "Integração Concluida", "Integração OK", 0,
         R"({"status":"OK","message":"feito"})", "="},
        {"ok whole answer", peer.baseUrl(), 200, R"({"status":"OK","message":"feito"})", "I", "S",
         false, QString::fromUtf8(R"({"status":"OK","message":"feito"})"), 200, "Integração Concluida",
         "Integração OK", 0, "=", "="},
        {"no status pair", peer.baseUrl(), 200, R"({"dados":{"status":1},"message":"x"})", "I", "N",
         false, QString::fromUtf8(R"({"dados":{"status":1},"message":"x"})"), 200, "Integração Concluida",
         "Integração OK", 0, "=", "="},
        {"refused document", peer.baseUrl(), 200, R"({"status":"Erro","message":"Acerto inválido"})", "I", "N",
         true, QStringLiteral("Acerto inválido"), 200, "Integração Pendente (Cliente)",
         "Integração com pendências", 1, "=", "Acerto inválido"},
        {"refused, whole answer", peer.baseUrl(), 200, R"({"status":"Erro","message":"Acerto inválido"})", "I",
         "S", false, QString::fromUtf8(R"({"status":"Erro","message":"Acerto inválido"})"), 200,
         "Integração Pendente (Cliente)", "Integração com pendências", 1, "=", "Acerto inválido"},
        {"out of pattern", peer.baseUrl(), 200, R"({"resultado":"ok"})", "I", "N",
         true, outOfPattern, 200, "Integração Pendente (Cliente)", "Integração com pendências", 1, "=",
         "Atenção Json fora do padrão esperado pelo Tolvemar ERP! Campos esperados: status e message, por favor verifique!"},
        {"words but no JSON", peer.baseUrl(), 200, "<html>status message</html>", "I", "N",
         true, outOfPattern, 200, "Integração Pendente (Cliente)", "Integração com pendências", 1, "=",
         "Atenção Json fora do padrão esperado pelo Tolvemar ERP! Campos esperados: status e message, por favor verifique!"},
        {"403 empty", peer.baseUrl(), 403, "  ", "I", "N",
         false, ObjetoErro(QStringLiteral("403 : Permissão negada")), 403, "Integração Pendente (Cliente)",
         "Integração com pendências", 1, "", ""},
        {"500", peer.baseUrl(), 500, "falha interna", "I", "N",
         false, QStringLiteral("falha interna"), 500, "Integração Pendente (Servidor)",
         "Integração com pendências", 1, "", ""},
        {"connection refused", refused.baseUrl(), 0, "", "I", "N",
         true, QStringLiteral("Socket Error # 10061 "), 10061, "Conexão Recusada (Servidor não está online)",
         "Não Houve Integração", 1, "{\"errorCode\"", "="},
        {"slow answer", slow.baseUrl(), 0, "", "I", "N",
         true, QStringLiteral("Socket Error # 10060 "), 404, "Integração Pendente (Cliente)",
         "Integração com pendências", 1, "{\"errorCode\"", "="},
        {"untrusted certificate", rogue.baseUrl(), 0, "", "I", "N",
         true, QStringLiteral("Certificado do servidor não é confiável"), 404, "Integração Pendente (Cliente)",
         "Integração com pendências", 1, "{\"errorCode\"", "="},
        {"query letter sends nothing", peer.baseUrl(), 200, R"({"status":"OK","message":"x"})", "G", "N",
         true, outOfPattern, 0, "Integração Pendente (Cliente)", "Integração com pendências", 1, "{\"errorCode\"",
         "="},
    };

    int key = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string chave = std::to_string(++key);
        pointApiTo(c.url);
        peer.answer(c.httpStatus, c.body);
        const std::size_t before = peer.requests().size();
        TConexao api(dataBase_);
        api.setTimeouts(2000, 500);
        int status = -1;
        QString result;
        bool raised = false;
        try {
            result = api.RequestJson(QStringLiteral("TolvemarWebhooks"), QString::fromLatin1(c.operacao),
                                     QStringLiteral("webhooks/acerto"), QString::fromStdString(chave),
                                     document(key), status, QStringLiteral("I"), QString::fromLatin1(c.jsonRetorno));
        } catch (const EIntegracaoAPI& e) {
            raised = true;
            result = e.message();
        }
        EXPECT_EQ(raised, c.raises);
        if (c.httpStatus == 0 && std::string(c.operacao) != "G") {
            EXPECT_TRUE(result.startsWith(c.result)) << result.toStdString(); // transport failures
        } else {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(status, c.statusCode);
        if (std::string(c.operacao) == "G") {
            EXPECT_EQ(peer.requests().size(), before);
        }

        // One row per call, never a concluded row for a refused document.
        EXPECT_EQ(logCount("chave = '" + chave + "'"), 1);
        EXPECT_EQ(logValue("situacao", chave), c.situacao);
        EXPECT_EQ(logValue("identificador", chave), "INCLUSÃO");
        EXPECT_EQ(logValue("resolve_integracao", chave), std::to_string(c.resolve));
        EXPECT_EQ(logValue("id_integracao_recurso", chave), "10");
        EXPECT_EQ(logValue("json_envio", chave), document(key).dump());
        const std::string retorno = logValue("json_retorno", chave);
        const std::string expectedRetorno = std::string(c.jsonRetornoLogged) == "=" ? c.body : c.jsonRetornoLogged;
        if (std::string(c.jsonRetornoLogged).rfind("{\"errorCode\"", 0) == 0)
            EXPECT_EQ(retorno.rfind(expectedRetorno, 0), 0u) << retorno;
        else
            EXPECT_EQ(retorno, expectedRetorno);
        const std::string mensagem = logValue("mensagem_retorno", chave);
        EXPECT_EQ(mensagem, std::string(c.mensagemLogged) == "=" ? retorno : c.mensagemLogged);
        EXPECT_EQ(db().adminValue("select ultima_mensagem from trelm_mat.integracao_recurso"
                                  " where id_integracao_recurso = 10"), c.ultima);
    }
    EXPECT_TRUE(rogue.requests().empty());
    // No secret reached the log.
    EXPECT_EQ(logCount(std::string("coalesce(json_envio, '') || coalesce(json_retorno, '') || "
                                   "coalesce(mensagem_retorno, '') like '%") + kApiPassword + "%'"), 0);
}

TEST_F(TConexaoTest, LaterCallResolvesThePendingOneAndKeepsTheResourceTime)
{
    FakeHttpServer peer;
    pointApiTo(peer.baseUrl());
    TConexao api(dataBase_);
    QDateTime now(QDate(2026, 3, 2), QTime(10, 0, 0));
    api.setClock([&now] { return now; });
    int status = 0;
    auto call = [&](const char* metodoLog, const QString& chave) {
        try {
            api.RequestJson(QStringLiteral("TolvemarWebhooks"), QStringLiteral("I"), QStringLiteral("WEBHOOKS/ACERTO"),
                            chave, document(9), status, QString::fromLatin1(metodoLog), QStringLiteral("N"));
        } catch (const EIntegracaoAPI&) {
        }
    };
    peer.answer(500, "fora");
    call("I", QStringLiteral("9"));
    const std::string firstId = logValue("id_integracao_log", "9");
    EXPECT_EQ(db().adminValue("select to_char(ponteiro_integracao, 'YYYY-MM-DD HH24:MI:SS') from"
                              " trelm_mat.integracao_recurso where id_integracao_recurso = 10"),
              "2026-03-02 10:00:00");

    now = now.addSecs(3600);
    call("D", QStringLiteral("9")); // another operation word: resolves nothing
    EXPECT_EQ(logValue("resolve_integracao", "9", "asc"), "1");

    now = now.addSecs(3600);
    peer.answer(200, R"({"status":"OK","message":"ok"})");
    call("I", QStringLiteral("9"));
    const std::string lastId = logValue("id_integracao_log", "9");
    EXPECT_EQ(db().adminValue("select resolve_integracao || '/' || id_resolve_integracao from trelm_mat.integracao_log"
                              " where id_integracao_log = " + firstId),
              "0/" + lastId);
    EXPECT_EQ(logValue("situacao", "9"), "Integração Concluida");
    EXPECT_EQ(logValue("to_char(timestamp_log, 'HH24:MI')", "9"), "12:00");
    // The resource keeps the time and outcome of the call that found no pending row.
    EXPECT_EQ(db().adminValue("select to_char(ponteiro_integracao, 'HH24:MI') || ' ' || ultima_mensagem from"
                              " trelm_mat.integracao_recurso where id_integracao_recurso = 10"),
              "11:00 Integração com pendências");
}

TEST_F(TConexaoTest, LogSurvivesTheCallersRollback)
{
    FakeHttpServer peer;
    peer.answer(200, R"({"status":"OK","message":"ok"})");
    pointApiTo(peer.baseUrl());
    dataBase_.startTransaction();
    dataBase_.execute(QStringLiteral("UPDATE trelm_mat.integracao_recurso SET ultima_mensagem = 'do chamador'"
                                     " WHERE id_integracao_recurso = 11"));
    {
        TConexao api(dataBase_);
        int status = 0;
        EXPECT_EQ(api.RequestJson(QStringLiteral("TolvemarWebhooks"), QStringLiteral("I"),
                                  QStringLiteral("webhooks/acerto"), QStringLiteral("31"), document(31), status,
                                  QStringLiteral("I"), QStringLiteral("N")),
                  QStringLiteral("OK"));
    }
    dataBase_.rollback();
    EXPECT_EQ(logCount("chave = '31'"), 1);
    EXPECT_EQ(db().adminValue("select coalesce(ultima_mensagem, '-') from trelm_mat.integracao_recurso"
                              " where id_integracao_recurso = 11"), "-");
}

TEST_F(TConexaoTest, NothingSentOrLoggedWithoutAddressOrResource)
{
    FakeHttpServer peer;
    peer.answer(200, R"({"status":"OK","message":"ok"})");
    TConexao api(dataBase_);
    int status = 0;
    // An API without address: the error object, nothing sent, nothing logged.
    db().adminExec("update trelm_mat.integracao_api set url = null where id_integracao_api = 1");
    EXPECT_EQ(api.RequestJson(QStringLiteral("TolvemarWebhooks"), QStringLiteral("I"), QStringLiteral("webhooks/acerto"),
                              QStringLiteral("1"), document(1), status, QStringLiteral("I"), QStringLiteral("N")),
              ObjetoErro(QStringLiteral("URL API não informado.")));
    EXPECT_EQ(api.RequestJson(QStringLiteral("Ninguem"), QStringLiteral("I"), QStringLiteral("webhooks/acerto"),
                              QStringLiteral("1"), document(1), status, QStringLiteral("I"), QStringLiteral("N")),
              ObjetoErro(QStringLiteral("URL API não informado.")));
    // A service path that no resource has: sent, but not logged.
    pointApiTo(peer.baseUrl());
    EXPECT_EQ(api.RequestJson(QStringLiteral("TolvemarWebhooks"), QStringLiteral("I"), QStringLiteral("outro/caminho"),
                              QStringLiteral("1"), document(1), status, QStringLiteral("I"), QStringLiteral("N")),
              QStringLiteral("OK"));
    EXPECT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(logCount(), 0);
}

TEST_F(TConexaoTest, CredentialsNeverGoInTheClearToAnAddressNotAllowed)
{
    FakeHttpServer peer;
    peer.answer(200, R"({"status":"OK","message":"ok"})");
    pointApiTo(peer.baseUrl());
    TConexao api(dataBase_);
    auto envia = [&] {
        int status = 0;
        return api.RequestJson(QStringLiteral("TolvemarWebhooks"), QStringLiteral("I"), QStringLiteral("webhooks/acerto"),
                               QStringLiteral("1"), document(1), status, QStringLiteral("I"), QStringLiteral("N"));
    };
    struct Caso { const char* hosts; bool envia; };
    const Caso casos[] = {{"", false}, {"localhost", false}, {"127.0.0.10", false}, {" 127.0.0.1 ", true},
                          {"erp.interno,127.0.0.1", true}};
    std::size_t enviadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hosts);
        platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", c.hosts);
        if (c.envia) {
            EXPECT_EQ(envia(), QStringLiteral("OK"));
            ++enviadas;
        } else {
            try {
                envia();
                ADD_FAILURE() << "sent";
            } catch (const EIntegracaoAPI& e) {
                const QString m = QString::fromUtf8(e.what());
                EXPECT_TRUE(m.contains(u"webhooks/acerto") && m.contains(u"http://") && m.contains(u"TRELM_HTTP_PLAIN_HOSTS"))
                    << e.what();
            }
        }
        EXPECT_EQ(peer.requests().size(), enviadas);
    }
    EXPECT_EQ(logCount(), int(enviadas)); // what was refused was neither sent nor logged

    // Without credentials there is nothing to protect: plain http goes.
    platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "");
    db().adminExec("update trelm_mat.integracao_api set usuario = null, senha = null where id_integracao_api = 1");
    EXPECT_EQ(envia(), QStringLiteral("OK"));
    EXPECT_EQ(peer.requests().size(), enviadas + 1);
    EXPECT_TRUE(peer.requests().back().header("Authorization").empty());
}

} // namespace
