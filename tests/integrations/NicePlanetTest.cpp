// The supplier-monitoring client against a local fake of the service: the authentication and its
// log copies without secrets, a new request and a consultation filling the answer record, the
// failures that end in the record with a warning box, and the small text routines.

#include "integrations/NicePlanetAPI.h"
#include "platform/Settings.h"
#include "platform/db/Session.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeHttpServer.h"
#include "tests/support/fakes/ProxyInEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

namespace trelm::test {
namespace {

using integrations::tNicePlanetAPI;

// The text of the box that ends a successful call. It holds accented letters, so tests turn it
// into a QString with fromUtf8; fromLatin1 would garble them.
const char* const kSucesso = "Operação realizada com sucesso!";

// Fixture for the tests that talk to the service. The fake answers from the respostas map and
// files each request in pedidos, so a test changes one answer, calls the client, then checks three
// places: the returned record, the requests sent and the rows of integracao_log.
class NicePlanet : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "127.0.0.1");
        // The key is the method, a space and the path. The path is the resource's stored_procedure
        // joined to the API's url, plus the request id where there is one: "GET /consultas/4321"
        // comes from 'consultas' and id 4321.
        respostas = {
            {"POST /auth", R"({"X-Token":"tk-1","message":""})"},
            {"POST /solicitacoes", R"({"error":false,"insert_id":4321,"status_solicitacao":"0",)"
                                   R"("data_solicitacao":"2024-03-05 14:20:00","data_conclusao":"","status":"ok"})"},
            {"GET /consultas/4321", R"([{"status":"ok","status_solicitacao":"2","parecer":"Sem pendências",)"
                                    R"("data_conclusao":"2024-03-06 09:00:00"}])"},
            {"GET /monitoramentos/4321",
             R"([{"situacao":1,"id":777,"biomas":"Cerrado","latitude":"-15 30 10","longitudeDecimal":-47.5,)"
             R"("data_monitoramento":"2024-03-06 08:30:00","parecer":"Liberada","PDF":"https:\\/\\/srv\\/r.pdf"}])"},
        };
        // The map is looked up when a request arrives, not here, so a test may change respostas at
        // any time. The request is recorded before the lookup, which means one that has no answer
        // and gets a 404 with an empty body is still counted.
        fake.answerWith([this](const RecordedRequest& r) {
            pedidos.push_back(r);
            FakeAnswer a;
            const auto it = respostas.find(r.method + " " + r.path);
            a.status = it == respostas.end() ? 404 : 200;
            a.body = it == respostas.end() ? std::string() : it->second;
            return a;
        });
        // Three orders for three situations: 900 has a property with both service ids and a
        // registered rancher, 901 a property with a code but a null link id, 902 a property with
        // neither. The failure cases depend on these gaps, so filling in a null here changes their
        // outcome.
        db().adminExec(
            "insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio) values "
            "(80, 'SMGEO', '" + fake.baseUrl() + "/', 'compras@frigo', 's3nh@', 'frigo');"
            "insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) values (801, 80, 'Autenticacao', 'auth'), (802, 80, 'solicitacao', 'solicitacoes'), "
            "(803, 80, 'solicitacao_consulta', 'consultas'), (804, 80, 'monitoramento', 'monitoramentos');"
            "insert into trelm_pec.parametro_ordem_compra_gado (codigo_empresa, niceplanet_id_api) values (1, 80);"
            "insert into trelm_pec.propriedade_rural (id_propriedade_rural, id_entidade, codigo_fazenda_integracao, "
            "id_integracao_vinculo) values (10, 500, 'F-10', 'V-10'), (11, 501, 'F-11', null), (12, 502, null, null);"
            "insert into trelm_pec.pecuarista (id_pecuarista, id_entidade, id_integracao) values (1, 500, 'P-1');"
            "insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, "
            "id_entidade_proprietario) values (900, 10, 500), (901, 11, 501), (902, 12, 502)");
    }

    // Runs one call as company user. An empty solicitacao asks for a new request and a filled one
    // consults that request. The fixed arguments "55", "1" and "Urgente" can be found again in the
    // body sent to /solicitacoes.
    tNicePlanetAPI::TMonitoramento pede(const char* ordem, const char* propriedade, const char* solicitacao = "",
                                        const char* car = "MT-123")
    {
        // A new client for each call, so nothing held by an earlier client, such as its token, can
        // reach the next one.
        tNicePlanetAPI c(sessao());
        return c.obterMonitoramento(QString::fromUtf8(car), QStringLiteral("55"), QString::fromLatin1(ordem),
                                    QString::fromLatin1(solicitacao), true, QStringLiteral("1"),
                                    QStringLiteral("Urgente"), QString::fromLatin1(propriedade));
    }
    // Reads one column of the log counting back from the newest row: 0 is the last one written, 1
    // the one before it. The text goes into the SQL as it stands, so pass only column names or
    // expressions written in the test.
    std::string log(const char* coluna, int deTras = 0)
    {
        return admin(std::string("select ") + coluna + " from trelm_mat.integracao_log order by id_integracao_log desc "
                     "limit 1 offset " + std::to_string(deTras));
    }

    FakeHttpServer fake;
    // Grows through the whole test, with no reset between calls. Clear it before a call whose
    // requests are to be counted or indexed from 0.
    std::vector<RecordedRequest> pedidos;
    std::map<std::string, std::string> respostas;
};

TEST_F(NicePlanet, ANewRequestAndItsConsultation)
{
    ScriptedDialogs dialogos;
    // Two answers because pede runs twice below and each successful call shows its own box.
    dialogos.ok(QString::fromUtf8(kSucesso)).ok(QString::fromUtf8(kSucesso));

    const auto n = pede("900", "10");
    // An ASSERT, since the lines below index the vector and would read past its end if a request
    // were absent.
    ASSERT_EQ(pedidos.size(), 2u);
    const auto auth = nlohmann::json::parse(pedidos[0].body);
    EXPECT_EQ(auth["senha"], "s3nh@");
    EXPECT_EQ(auth["email"], "compras@frigo");
    EXPECT_EQ(pedidos[1].header("X-Token"), "tk-1");
    // Both sides are parsed, so member order does not matter but an extra or absent member does.
    // P-1 and F-10 are the service's ids, found through order 900 and property 10; the CAR given
    // to the call is not part of this body.
    EXPECT_EQ(nlohmann::json::parse(pedidos[1].body),
              nlohmann::json::parse(R"({"pecuarista":"P-1","propriedade":"F-10","unidade_origem":"55",)"
                                    R"("prioridade":"1","observacoes":"Urgente"})"));
    // The reply carries insert_id as a number, while the record keeps it as text.
    EXPECT_EQ(n.idSolicitacao, QStringLiteral("4321"));
    EXPECT_EQ(n.status_solicitacao, QStringLiteral("0"));
    EXPECT_EQ(n.status_solicitacao_descricao, QStringLiteral("Em Aberto"));
    EXPECT_EQ(n.data_solicitacao, QDateTime(QDate(2024, 3, 5), QTime(14, 20)));
    // The reply's data_conclusao is an empty string, which has to give an invalid date and not an
    // error.
    EXPECT_FALSE(n.data_conclusao.isValid());
    EXPECT_TRUE(n.smessage.isEmpty());
    // The newest row belongs to the operation, and its key names the id the service has just
    // given. The authentication's row, one step back, has only the order as key.
    EXPECT_EQ(log("chave"), "idSolicitacao: 4321");
    EXPECT_EQ(log("situacao"), "Executada");
    // The authentication's row keeps no secret.
    EXPECT_EQ(log("chave", 1), "OC 900");
    // The request itself did carry the password, as checked above; only the logged copy has it
    // blanked. The member stays in the JSON with an empty value, and the token in the logged
    // answer is treated the same way.
    EXPECT_EQ(nlohmann::json::parse(log("json_envio", 1))["senha"], "");
    EXPECT_EQ(nlohmann::json::parse(log("json_retorno", 1))["X-Token"], "");

    pedidos.clear();
    // With a request id and property "0" the call consults instead of creating. It takes three
    // requests: authentication, the state of the request, then its monitoring.
    const auto c = pede("900", "0", "4321");
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[1].path, "/consultas/4321");
    EXPECT_EQ(pedidos[2].path, "/monitoramentos/4321");
    EXPECT_EQ(c.status_solicitacao_descricao, QStringLiteral("Respondida"));
    // The two descriptions come from different answers: status_solicitacao "2" of the consultation
    // reads "Respondida", while situacao 1 of the monitoring reads "Liberado".
    EXPECT_EQ(c.status_monitoramento_descricao, QStringLiteral("Liberado"));
    EXPECT_EQ(c.data_conclusao, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    EXPECT_EQ(c.data_monitoramento, QDateTime(QDate(2024, 3, 6), QTime(8, 30)));
    EXPECT_EQ(c.monitoramento, QStringLiteral("777"));
    EXPECT_EQ(c.bioma, QStringLiteral("Cerrado"));
    // The service sends this one as a JSON number, -47.5, and it has to come out as text with a
    // decimal point.
    EXPECT_EQ(c.longitudeDecimal, QStringLiteral("-47.5"));
    // Both answers have a parecer. The consultation's "Sem pendências" gives way to the
    // monitoring's "Liberada".
    EXPECT_EQ(c.parecer, QStringLiteral("Liberada"));
    // The fake's text doubles each backslash, so parsing the JSON still leaves
    // https:\/\/srv\/r.pdf. The expected value shows that the client removes those leftover
    // backslashes itself.
    EXPECT_EQ(c.pdf, QStringLiteral("https://srv/r.pdf"));
    EXPECT_TRUE(c.anotacoes.isEmpty());
    EXPECT_EQ(log("chave", 1), "idSolicitacao: 4321"); // the consultation's own row
    EXPECT_EQ(log("identificador"), "Ordem Compra Gado - 900");
}

TEST_F(NicePlanet, TheOrderEditorsRequestThroughItsSeam)
{
    // The same consultation as above, entered through the free function the order editor uses. No
    // client or session is passed in here, and the answer comes back as a record with a set of
    // named values.
    ScriptedDialogs dialogos;
    dialogos.ok(QString::fromUtf8(kSucesso));
    purchase_orders::ParametrosMonitoramento p;
    p.car = QStringLiteral("MT-123");
    p.unidade_origem = QStringLiteral("55");
    p.id_ordem_compra_gado = QStringLiteral("900");
    p.idSolicitacao = QStringLiteral("4321");
    p.prioridade = QStringLiteral("0");
    p.observacao = QStringLiteral(" ");
    // Property "0" together with a filled idSolicitacao is what makes this a consultation.
    p.id_propriedade_rural = QStringLiteral("0");
    const auto r = integrations::ObterMonitoramentoPropriedade(p);
    // The bare code is handed over here, not its description.
    EXPECT_EQ(r.status_solicitacao, QStringLiteral("2"));
    EXPECT_EQ(r.monitoramento, QStringLiteral("777"));
    EXPECT_EQ(r.resultado.value("LINK_PDF_RESULTADO").toString(), QStringLiteral("https://srv/r.pdf"));
    EXPECT_EQ(r.resultado.value("DATA_MONITORAMENTO").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(8, 30)));
    // Neither answer holds such a date, so the field must be null and not some default date.
    EXPECT_TRUE(r.resultado.value("DATA_CADASTRO_PARTIDA").isNull());
    EXPECT_EQ(r.resultado.value("BIOMA").toString(), QStringLiteral("Cerrado"));
}

// Each request goes on its own: a cookie the authentication's answer sets is not sent with the
// operation's request, and a proxy the environment names is passed by.
TEST_F(NicePlanet, EachRequestGoesOnItsOwnStraightToTheService)
{
    // Takes the place of the fixture's handler, in order to add a header to one answer. Indexing
    // the map gives an empty body for an unknown key, where the fixture's handler would answer
    // 404.
    fake.answerWith([this](const RecordedRequest& r) {
        pedidos.push_back(r);
        FakeAnswer a;
        a.body = respostas[r.method + " " + r.path];
        if (r.path == "/auth")
            a.headers = {{"Set-Cookie", "sessao=smgeo-1; Path=/"}};
        return a;
    });
    // A second fake stands as the proxy. Its only task is to record requests, so one sent through
    // it would show up in its list.
    FakeHttpServer proxy;
    const ProxyInEnvironment ambiente(proxy.baseUrl());
    ScriptedDialogs dialogos;
    dialogos.ok(QString::fromUtf8(kSucesso));

    const auto n = pede("900", "10");
    EXPECT_EQ(n.idSolicitacao, QStringLiteral("4321"));
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].path, "/solicitacoes");
    // The cookie was set with Path=/, so it would also match /solicitacoes. A client that kept
    // cookies between requests would send it back here.
    EXPECT_FALSE(pedidos[1].hasHeader("Cookie"));
    EXPECT_TRUE(proxy.requests().empty());
}

TEST_F(NicePlanet, FailuresEndInTheRecordWithAWarning)
{
    // Each row changes the fixture's data or answers, makes one call and names the message
    // expected. The rows run in order on the same database, and only the answers are restored
    // between them.
    struct {
        const char* nome;
        std::function<void()> prepara;
        const char* ordem;
        const char* propriedade;
        const char* solicitacao;
        const char* car;
        // Used twice: as the text scripted for the warning box and as the start of the message in
        // the record.
        const char* mensagem;
        // "3" when the call fails before the service has given a state. In the "no monitoring" row
        // the consultation has already answered "2", and that value is kept.
        const char* situacaoSolicitacao;
    } casos[] = {
        {"no CAR", [] {}, "900", "10", "", "", "Monitoramento Propriedade Rural - CAR não Informado", "3"},
        {"rancher without service id", [] {}, "901", "11", "", "MT-9",
         "Vínculo não localizado para a propriedade CAR MT-9", "3"},
        {"property without service id", [] {}, "902", "12", "", "MT-9",
         "Propriedade Rural não encontrado para este domínio!", "3"},
        {"service refuses", [this] { respostas["POST /solicitacoes"] = R"({"error":true,"message":"CAR bloqueado"})"; },
         "900", "10", "", "MT-123", "CAR bloqueado", "3"},
        {"no monitoring, insufficient data", [this] {
             // State 3 with a parecer and no monitoring: the message is then the parecer, where
             // the next row, with state 2, gets the general text "Monitoramento não localizado!".
             respostas["GET /consultas/4321"] = R"([{"status_solicitacao":"3","parecer":"CAR sem geometria"}])";
             respostas["GET /monitoramentos/4321"] = "[]";
         }, "900", "0", "4321", "MT-123", "CAR sem geometria", "3"},
        {"no monitoring", [this] { respostas["GET /monitoramentos/4321"] = "[]"; }, "900", "0", "4321", "MT-123",
         "Monitoramento não localizado!", "2"},
        {"no token", [this] { respostas["POST /auth"] = R"({"message":"Usuário inválido"})"; }, "900", "10", "",
         "MT-123", "Usuário inválido", "3"},
        {"refused", [this] {
             // A loopback port where no server is expected, so the connection itself fails. What
             // follows the prefix depends on the transport, hence the check on the start only. The
             // url is not put back, which is why this row has to stay last.
             db().adminExec("update trelm_mat.integracao_api set url = 'http://127.0.0.1:1/' where id_integracao_api = 80");
         }, "900", "10", "", "MT-123", "Autenticação SMGEO - ", "3"},
    };
    for (const auto& x : casos) {
        SCOPED_TRACE(x.nome);
        // Without this a row that wrote nothing to the log would read the failure left by the one
        // before and pass.
        db().adminExec("delete from trelm_mat.integracao_log");
        // A copy of the whole map, put back at the end of the loop. The checks in between are
        // EXPECTs, so a failed one does not skip the restoring.
        const auto salvas = respostas;
        x.prepara();
        ScriptedDialogs dialogos;
        dialogos.ok(QString::fromUtf8(x.mensagem));
        const auto m = pede(x.ordem, x.propriedade, x.solicitacao, x.car);
        EXPECT_TRUE(m.smessage.startsWith(QString::fromUtf8(x.mensagem))) << m.smessage.toStdString();
        EXPECT_EQ(m.status_servico, m.smessage);
        EXPECT_EQ(m.status_monitoramento, QStringLiteral("0"));
        EXPECT_EQ(m.status_solicitacao, QString::fromLatin1(x.situacaoSolicitacao));
        // Descriptions stay empty on failure even where the code has one: "3" would otherwise read
        // "Dados Insuficientes".
        EXPECT_TRUE(m.status_solicitacao_descricao.isEmpty());
        EXPECT_TRUE(m.status_monitoramento_descricao.isEmpty());
        // Without a CAR nothing was asked of the service and no row is written.
        if (*x.car) {
            EXPECT_EQ(log("situacao"), "Falha");
            EXPECT_EQ(log("mensagem_retorno"), m.smessage.toStdString());
        }
        respostas = salvas;
    }
}

// Errors other than the service's refusals end in the record and the failure row as well: a
// database error of the offline lookup, an answer whose "error" member is not a boolean.
TEST_F(NicePlanet, AnyErrorEndsInTheRecord)
{
    // The two errors arise at different points: "database" breaks the lookup of the property's
    // ids, "answer" breaks the reading of what the service returned.
    for (const char* caso : {"database", "answer"}) {
        SCOPED_TRACE(caso);
        db().adminExec("delete from trelm_mat.integracao_log");
        const auto salvas = respostas;
        // Renaming the column makes the client's real query fail in the database. The change
        // reaches the schema, so it has to be undone before the loop goes on.
        if (std::string(caso) == "database")
            db().adminExec("alter table trelm_pec.propriedade_rural rename column id_integracao_vinculo to vinculo_x");
        else
            respostas["POST /solicitacoes"] = R"({"error":0,"insert_id":4321})";
        // No text is scripted, because the wording comes from the database or the JSON library.
        // For the same reason the record's message is only required not to be empty.
        ScriptedDialogs dialogos;
        dialogos.ok();
        const auto m = pede("900", "10");
        EXPECT_FALSE(m.smessage.isEmpty());
        EXPECT_EQ(m.status_solicitacao, QStringLiteral("3"));
        EXPECT_EQ(m.status_monitoramento, QStringLiteral("0"));
        // Holds for the "answer" case as well, although its reply did carry insert_id 4321: a
        // reply that cannot be read in full gives no id.
        EXPECT_TRUE(m.idSolicitacao.isEmpty());
        EXPECT_EQ(log("situacao"), "Falha");
        EXPECT_EQ(log("mensagem_retorno"), m.smessage.toStdString());
        if (std::string(caso) == "database")
            db().adminExec("alter table trelm_pec.propriedade_rural rename column vinculo_x to id_integracao_vinculo");
        respostas = salvas;
    }
}

// The consultation uses three resources in turn. With the last one deleted, the call must stop
// with an error naming it, and must not go on with the resource loaded for the step before.
TEST_F(NicePlanet, AMissingResourceNeverCallsThePreviousOne)
{
    // Without an API named "SMGEO" the missing resource still fails, before any request.
    db().adminExec("update trelm_mat.integracao_api set nome = 'MONITORAMENTO' where id_integracao_api = 80;"
                   "delete from trelm_mat.integracao_recurso where id_integracao_recurso = 804");
    ScriptedDialogs dialogos;
    dialogos.ok(QStringLiteral("Recurso monitoramento não parametrizado"));
    const auto m = pede("900", "0", "4321");
    EXPECT_EQ(m.status_monitoramento, QStringLiteral("0"));
    // Authentication and consultation only. A third entry here would mean that the monitoring step
    // had used some other resource's path.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].path, "/consultas/4321");
}

TEST_F(NicePlanet, TheRegisterFamily)
{
    // New and edited ranchers share the path 'pecuaristas', so the HTTP method alone tells them
    // apart. That is why the answers below have one key for POST and another for PUT.
    db().adminExec("insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) values (811, 80, 'pecuarista_novo', 'pecuaristas'), "
                   "(812, 80, 'pecuarista_editar', 'pecuaristas'), (813, 80, 'gta_nova', 'gtas'), "
                   "(814, 80, 'nfe_nova', 'nfes'), (815, 80, 'propriedade_files_novo', 'arquivos')");
    respostas["POST /pecuaristas"] = R"({"error":true,"message":"Já cadastrado","dados":[{"id":55,"status":"ativo"}]})";
    respostas["PUT /pecuaristas"] = R"({"error":false})";
    // The JSON is followed by an HTML comment. The client has to cut it off before parsing, and
    // the cut text is also what it hands back to the caller.
    respostas["POST /gtas"] = R"({"error":false,"insert_id":9}<!-- 0.2 s -->)";
    respostas["POST /nfes"] = R"({"error":true,"message":"NF-e inválida"})";
    respostas["POST /arquivos"] = R"({"error":false,"dados":{"insert_id":3,"url":"https:\/\/f\/a.pdf"}})";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("car.pdf"));
    {
        // The inner block closes the file before the client opens it, so the content has reached
        // the disk by then.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 conteudo");
    }
    tNicePlanetAPI c(sessao());
    QString resposta;
    const auto pec = c.inserirPecuarista(QStringLiteral("1"), QStringLiteral(R"({"cpf":"123"})"), resposta);
    // The reply says error, yet it lists the existing record in dados. The client takes the id 55
    // and status from there, and the log row counts as executed.
    EXPECT_EQ(pec.idPecuarista, QStringLiteral("55")); // already at the service: its id taken
    EXPECT_EQ(pec.status, QStringLiteral("ativo"));
    EXPECT_EQ(log("situacao"), "Executada");
    EXPECT_EQ(log("chave") + "|" + log("identificador"), "PEC 1|Pecuarista - 1");

    // The reply to the PUT has no id, so the one returned is the "55" passed in.
    EXPECT_EQ(c.alterarPecuarista(QStringLiteral("55"), QStringLiteral(R"({"nome":"X"})"), resposta).idPecuarista,
              QStringLiteral("55"));
    EXPECT_EQ(pedidos.back().method, "PUT");

    EXPECT_EQ(c.inserirGTA(QStringLiteral("7"), QStringLiteral(R"({"numero":"1"})"), resposta).idGTA, QStringLiteral("9"));
    EXPECT_EQ(resposta, QStringLiteral(R"({"error":false,"insert_id":9})"));

    // An error with no dados is a true refusal, unlike the rancher above: the id stays empty and
    // the service's message goes to both the status and the log row.
    const auto nfe = c.inserirNFe(QStringLiteral("8"), QStringLiteral(R"({"chave":"1"})"), resposta);
    EXPECT_TRUE(nfe.idNFe.isEmpty());
    EXPECT_EQ(nfe.status, QString::fromUtf8("NF-e inválida"));
    EXPECT_EQ(log("situacao") + "|" + log("mensagem_retorno"), "Falha|NF-e inválida");

    pedidos.clear();
    // The JSON names a file by its path. Qt builds that path with forward slashes, so it can go
    // into the JSON text without escaping.
    const auto arq = c.inserirArquivoPropriedade(
        QStringLiteral("4"), QStringLiteral(R"({"descricao":"Mapa","tipo":2,"file":"%1"})").arg(pdf), resposta);
    EXPECT_EQ(arq.idArquivo, QStringLiteral("3")) << arq.status.toStdString();
    EXPECT_EQ(arq.url, QStringLiteral("https://f/a.pdf"));
    ASSERT_EQ(pedidos.size(), 2u);
    const RecordedRequest& upload = pedidos[1];
    // rfind with position 0 tests for a prefix. The boundary after it is generated by the client,
    // so its value is not compared.
    EXPECT_EQ(upload.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(upload.header("X-Token"), "tk-1");
    // Each member becomes a form part: the number 2 is sent as text, and the path is replaced by
    // the file's content under its bare name, car.pdf.
    for (const char* parte : {"name=\"descricao\"\r\n\r\nMapa\r\n", "name=\"tipo\"\r\n\r\n2\r\n",
                              "name=\"file\"; filename=\"car.pdf\"\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4 conteudo"})
        EXPECT_NE(upload.body.find(parte), std::string::npos) << parte;

    // Refused before anything is sent: an empty JSON, and a record without key. The answer
    // handed back is the error's, not the previous call's.
    struct {
        const char* chave;
        const char* envio;
        const char* status;
    } recusas[] = {{"1", "", "JSON de Envio está vazio."},
                   {"", R"({"cpf":"1"})", "Identificador do registro não informado; nada foi enviado ao serviço."}};
    // The same resposta variable is reused on purpose. It still holds the upload's answer on the
    // first pass, so a call that left it alone would fail the check.
    for (const auto& x : recusas) {
        pedidos.clear();
        const auto r = c.inserirPecuarista(QString::fromLatin1(x.chave), QString::fromLatin1(x.envio), resposta);
        EXPECT_TRUE(r.idPecuarista.isEmpty());
        EXPECT_EQ(r.status, QString::fromUtf8(x.status));
        EXPECT_EQ(resposta, QStringLiteral("{\"Erro\":\"%1\"}").arg(QString::fromUtf8(x.status)));
        // Not even the authentication was sent, so both checks come before any traffic.
        EXPECT_TRUE(pedidos.empty());
    }
}

TEST_F(NicePlanet, TheOnlineListings)
{
    // Beside the resources, this gives property 10 its CAR and rancher 1 a tax id. The property
    // listing needs both to find the owner of order 900.
    db().adminExec("insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) values (811, 80, 'pecuarista', 'pecuaristas'), (812, 80, 'propriedade', "
                   "'propriedades'), (813, 80, 'vinculos', 'vinculos');"
                   "update trelm_pec.propriedade_rural set numero_car = 'MT-123' where id_propriedade_rural = 10;"
                   "update trelm_pec.pecuarista set cpf_cnpj = '12345678901' where id_pecuarista = 1");
    tNicePlanetAPI c(sessao());
    // The rancher by tax id: a list, "false" and an error object.
    const struct {
        // A bare false means that nothing was found: id and status stay empty and no exception is
        // raised, though the row is logged as a failure. An error object puts its message in the
        // status, with the operation before it and the CPF after it.
        const char* resposta;
        const char* id;
        const char* status;
        const char* situacao;
    } pecuaristas[] = {
        {R"([{"id":55,"status":"Ativo"}])", "55", "Ativo", "Executada"},
        {"false", "", "", "Falha na Execução"},
        {R"({"error":true,"message":"CPF inválido"})", "", "Listar Pecuarista - CPF inválido - CPF: 123", "Falha na Execução"},
    };
    for (const auto& x : pecuaristas) {
        SCOPED_TRACE(x.resposta);
        respostas["POST /pecuaristas"] = x.resposta;
        const auto p = c.listarPecuarista(QStringLiteral("123"), QStringLiteral("900"));
        EXPECT_EQ(p.idPecuarista.toStdString(), x.id);
        EXPECT_EQ(p.status.toStdString(), x.status);
        EXPECT_EQ(log("situacao"), x.situacao);
        EXPECT_EQ(log("chave") + "|" + log("identificador"), "OC 900|Ordem Compra Gado - 900");
    }
    pedidos.clear();
    // An empty CPF is refused through the status, before any request.
    EXPECT_EQ(c.listarPecuarista(QString(), QStringLiteral("900")).status, QStringLiteral("CPF não Informado"));
    EXPECT_TRUE(pedidos.empty());

    // The property; its rancher is the order's owner, asked by the formatted CPF, with the token given.
    respostas["POST /propriedades"] = R"([{"id":"F-77","status":"Regular"}])";
    respostas["POST /pecuaristas"] = R"([{"id":55,"status":"Ativo"}])";
    pedidos.clear();
    // A token is supplied, so no authentication takes place and the first request recorded is
    // already the property's.
    auto p = c.listarPropriedade(QStringLiteral("MT-123"), QStringLiteral("900"), QStringLiteral("tk-9"));
    EXPECT_EQ(p.idPropriedade, QStringLiteral("F-77"));
    EXPECT_EQ(p.pecuarista.idPecuarista, QStringLiteral("55"));
    ASSERT_GE(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].header("X-Token"), "tk-9");
    EXPECT_EQ(nlohmann::json::parse(pedidos[0].body)["car"], "MT-123");
    // The table holds 12345678901 and the service is asked for 123.456.789-01, so the client adds
    // the punctuation.
    EXPECT_EQ(nlohmann::json::parse(pedidos.back().body)["cpf"], "123.456.789-01");

    // An order whose owner has no property of that CAR: the rancher comes from the service's links.
    respostas["GET /vinculos/F-77"] = R"([{"propriedade":"F-1","pecuarista":"9"},{"propriedade":"F-77","pecuarista":"31"}])";
    pedidos.clear();
    // Order 901 belongs to entity 501, whose property has no CAR here, so the owner cannot be
    // found locally. The token is empty too, which makes the client authenticate first.
    p = c.listarPropriedade(QStringLiteral("MT-123"), QStringLiteral("901"), QString());
    // The first link in the list is for F-1 with rancher 9. Taking 31 shows that the link is
    // chosen by property and not by position.
    EXPECT_EQ(p.pecuarista.idPecuarista, QStringLiteral("31"));
    EXPECT_EQ(pedidos.front().path, "/auth");
    EXPECT_EQ(pedidos.back().path, "/vinculos/F-77");
    // A GET has no body, so the log keeps the part added to the resource's path instead.
    EXPECT_EQ(log("json_envio"), "/F-77");

    // A CAR the service does not know.
    respostas["POST /propriedades"] = "FALSE";
    // Unlike the rancher listing, which reports through its record, this one throws when the
    // property is unknown. ADD_FAILURE does not throw, so the handler below cannot hide it.
    try {
        c.listarPropriedade(QStringLiteral("GO-9"), QStringLiteral("900"), QStringLiteral("tk-9"));
        ADD_FAILURE() << "a CAR not found must raise";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Propriedade não encontrada para o car GO-9! Por forvor verifique");
    }
}

TEST(NicePlanetTextos, TheSmallRoutines)
{
    // Year-month-day becomes day/month/year: 2024-03-05 is the 5th of March and gives 05/03/2024.
    // Blank text gives an empty string.
    EXPECT_EQ(tNicePlanetAPI::ConverteDataAPI(QStringLiteral("2024-03-05 14:20:00")), QStringLiteral("05/03/2024 14:20:00"));
    EXPECT_EQ(tNicePlanetAPI::ConverteDataAPI(QStringLiteral("  ")), QString());
    // The text after the closing brace is dropped. With no braces at all, as in "erro", the result
    // is empty.
    EXPECT_EQ(tNicePlanetAPI::RecortaJSON(QStringLiteral(R"({"insert_id":5}<!-- 0.2s -->)")),
              QStringLiteral(R"({"insert_id":5})"));
    EXPECT_EQ(tNicePlanetAPI::RecortaJSON(QStringLiteral("erro")), QString());
    // Positions count from 1: the last brace of "a}b}" has index 3 and gives 4. That leaves 0 free
    // to mean not found.
    EXPECT_EQ(tNicePlanetAPI::UltimaPosicao(QStringLiteral("a}b}"), u'}'), 4);
    EXPECT_EQ(tNicePlanetAPI::UltimaPosicao(QStringLiteral("ab"), u'}'), 0);
    EXPECT_EQ(tNicePlanetAPI::JSONErro(QStringLiteral("falhou")), QStringLiteral(R"({"Erro":"falhou"})"));
    const struct {
        // The same code reads differently in the two lists: "1" is "Em Análise" for a request but
        // "Liberado" for a monitoring. An unknown code such as "9" gives empty text in both.
        const char* codigo;
        const char* solicitacao;
        const char* monitoramento;
    } codigos[] = {{"0", "Em Aberto", "Em Aberto"}, {"1", "Em Análise", "Liberado"}, {"2", "Respondida", "Alerta"},
                   {"3", "Dados Insuficientes", "Bloqueado"}, {"9", "", ""}, {"", "", ""}};
    for (const auto& c : codigos) {
        EXPECT_EQ(tNicePlanetAPI::DescricaoSituacaoSolicitacao(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.solicitacao));
        EXPECT_EQ(tNicePlanetAPI::DescricaoSituacaoMonitoramento(QString::fromLatin1(c.codigo)),
                  QString::fromUtf8(c.monitoramento));
    }
}

} // namespace
} // namespace trelm::test
