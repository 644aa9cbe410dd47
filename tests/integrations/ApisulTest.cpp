// The monitoring request (SMP) of layout "A" against a local fake of the risk-management SOAP
// service: the request the send posts (golden file), what the answers leave on the romaneio, the
// refusals, faults and missing answers, the search and the cancel, and the call log rows, which
// never carry the service's token.

#include "tests/support/TestSettings.h"
#include "integrations/MonitoramentoRegras.h"
#include "integrations/MonitoramentoViagens.h"
#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "platform/soap/Runtime.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoSMP.h"
#include "tests/integrations/MonitoramentoFixture.h"
#include "tests/support/fakes/FakeSoapServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QMap>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using integrations::kAzul;
using integrations::kPreto;
using integrations::kVerde;
using integrations::kVermelho;

// Prefix of the SOAP actions. With the operation's name appended it is also the key under which
// the fake keeps an answer, so each operation needs its own respond() call.
const std::string kAcao = "http://tempuri.org/ISMP/";
// Data contract namespaces: resposta() binds this one to prefix a and kMensagem to b, while
// kModelo is bound to c only inside the answer of the search. An element under the wrong prefix
// belongs to another contract.
const char* const kRetorno = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno";
const char* const kMensagem = "http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno";
const char* const kModelo = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";

// A WCF answer of `operacao` whose result holds `conteudo` (elements of the result's contract).
std::string resposta(const std::string& operacao, const std::string& conteudo)
{
    // The prefixes are declared on the result element, so conteudo can use a:, b: and i: without
    // declaring them. It is inserted as it stands and must be well-formed XML.
    return FakeSoapServer::envelope("<" + operacao + "Response xmlns=\"http://tempuri.org/\"><" + operacao
                                    + "Result xmlns:a=\"" + kRetorno + "\" xmlns:b=\"" + kMensagem + "\" xmlns:i=\""
                                    + "http://www.w3.org/2001/XMLSchema-instance\">" + conteudo + "</" + operacao
                                    + "Result></" + operacao + "Response>");
}

// Builds one list of messages, such as MensagensErro, from pairs of code and text. The order of
// the pairs is kept, and it matters: the last success code becomes the romaneio's status. Texts
// are not escaped, so they cannot hold < or &.
std::string mensagens(const char* lista, const std::vector<std::pair<int, std::string>>& itens)
{
    std::string s = std::string("<b:") + lista + ">";
    for (const auto& [codigo, texto] : itens)
        s += "<b:RetornoMensagem><b:Codigo>" + std::to_string(codigo) + "</b:Codigo><b:Mensagem>" + texto
             + "</b:Mensagem></b:RetornoMensagem>";
    return s + "</b:" + lista + ">";
}

// Fixture of the SMP tests: romaneio 7001 of company 1, with orders 711, 712 and 713 for customers
// 301, 302 and 303, of which only 711 has an invoice. The handlers are pressed on the logic
// object, their calls end at the local fake, and the effects are read back from the progress
// lines, the romaneio and the call log.
class Apisul : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        service_proxies::initializeAll(soap::Runtime::global());
        platform::Settings::instance().setOverride(service_proxies::kEnderecoSMP, fake.url());
        // The console entry holds an address that is not the fake's. The SOAP call takes its
        // address from the setting above, so a request sent to the console's address would not
        // show up in fake.requests().
        console(60, "http://127.0.0.1:9/", {{"SMP", "/smp"}});
        // The data is shaped for the checks: the token has blanks around it but is expected
        // without them, the plate has a hyphen, the departure has a time of day, two streets are
        // too long for their field and customer 303 has no house number. Layout "A" makes the
        // general send button use this service.
        db().adminExec(R"SQL(
update trelm_mat.integracao_api set token = ' 987654 ' where id_integracao_api = 60;
update trelm_ven.parametros set layout_integracao = 'A', id_api_apisul = 60 where codigo_empresa = 1;
insert into trelm_fro.tipo_frota (codigo_tipo, descricao) values (5, 'TRUCK REFRIGERADO');
update trelm_fro.equipamento set codigo_tipo = 5 where codigo_equipamento = 31;
insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, endereco, numero, bairro, cidade, uf, cep, cgc,
                               codigo_cidade)
  values (301, 'MERCADO UM LTDA', 'MERCADO UM', 'AVENIDA DOS BANDEIRANTES DO NORTE CONSTRUÇÃO ABC', '1234', 'CENTRO',
          'SAO PAULO', 'SP', '01234-000', '44.444.444/0001-44', 3550308),
         (302, 'MERCADO DOIS LTDA', 'MERCADO DOIS', 'RUA PROFESSORA MARIA APARECIDA DE OLIVEIRA SANTOS DA SILVA X', '1234',
          'BELA VISTA', 'SAO PAULO', 'SP', '01310-100', '55.555.555/0001-55', 3550308),
         (303, 'MERCADO TRES LTDA', 'MERCADO TRÊS', 'RUA CURTA', null, 'MOOCA', 'SAO PAULO', 'SP', '03100-000',
          '66.666.666/0001-66', 3550308);
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, codigo_motorista,
                                sequencial_transportadora, placa_veiculo, situacao, data_saida, observacoes,
                                status_monitoramento)
  values (7001, 1, 31, 11, 41, 'ABC-1D23', 'A', timestamp '2024-03-05 17:40:00', 'CARGA RESFRIADA', '0');
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento)
  values (711, 1, 301, 7001, 1), (712, 1, 302, 7001, 2), (713, 1, 303, 7001, 3);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, valor_total, situacao)
  values (811, 1, 301, 711, 7001, 1234.5, 'I');
)SQL");
    }

    void TearDown() override
    {
        // The proxies are finalised before the runtime releases its objects, and both steps come
        // before the base fixture is taken down, the reverse of SetUp.
        service_proxies::finalizeAll();
        soap::Runtime::global().releaseAll();
        MonitoramentoTest::TearDown();
    }

    // The logic of the romaneio, authenticated on the resource "SMP" as the window's operations
    // leave it before they press the handlers.
    MonitoramentoViagens& apisul()
    {
        // Returns a reference, so a test that needs another value in a field, such as
        // vCodigoEmpresa, changes it after this call. The progress text is served from the
        // captured lines, since there is no window here to read it from.
        MonitoramentoViagens& l = logica(7001);
        l.textoProgresso = [this] { return textos().join(QLatin1Char('\n')); };
        l.Autenticacao(60, QStringLiteral("SMP"));
        return l;
    }
    // A request "4512/2024" of the romaneio that the service's search finds on its way.
    void solicitacaoEmViagem()
    {
        db().adminExec("update trelm_ven.romaneio set id_integracao_apisul = '4512/2024', status_monitoramento = '3' "
                       "where sequencial_romaneio = 7001");
        fake.respond(kAcao + "BuscaSMP",
                     resposta("BuscaSMP", "<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><a:SMP xmlns:c=\""
                                              + std::string(kModelo) + "\"><c:Status>EM VIAGEM</c:Status></a:SMP>"));
    }
    std::string identidade()
    {
        // Joins identity and status for a single comparison: "4512/2024 3", or "nulo 0" without a
        // request. The coalesce is needed because || with a null would make the whole text null.
        return admin("select coalesce(id_integracao_apisul, 'nulo') || ' ' || coalesce(status_monitoramento, 'nulo') "
                     "from trelm_ven.romaneio where sequencial_romaneio = 7001");
    }
    // The log rows: identifier, situation and what each kept.
    std::vector<std::string> rows()
    {
        // Fetches the whole log as one text, rows joined by # and columns by |, in the order of
        // their ids. Null bodies become empty, since string_agg leaves out a row whose text is
        // null. The split below relies on no logged text holding a #.
        const std::string t = admin("select string_agg(identificador || '|' || situacao || '|' || coalesce(json_envio, '') "
                                    "|| '|' || coalesce(json_retorno, ''), '#' order by id_integracao_log) "
                                    "from trelm_mat.integracao_log");
        std::vector<std::string> r;
        std::string::size_type i = 0;
        // An empty log gives an empty text and no rows. Otherwise each turn takes the piece up to
        // the next #, and the last piece, with no # after it, ends the loop by setting i to npos.
        while (!t.empty() && i != std::string::npos) {
            const auto j = t.find('#', i);
            r.push_back(t.substr(i, j == std::string::npos ? j : j - i));
            i = j == std::string::npos ? j : j + 1;
        }
        return r;
    }
    std::string sentBody(std::size_t i = 0)
    {
        const auto r = fake.requests();
        // A missing request gives an empty text, so a search for a value fails its expectation
        // instead of reading past the end.
        return i < r.size() ? r[i].body : std::string();
    }

    // gtest builds the fixture anew for each test, so requests() starts empty.
    FakeSoapServer fake;
};

// An accepted send. The identity kept on the romaneio is NumeroSMP and AnoSMP joined, 4512/2024;
// IdSMP 88001 does not enter it.
std::string aceita(const std::string& sucessos, const std::string& avisos = "")
{
    return resposta("InsereSMP", "<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk>" + avisos + sucessos
                                     + "<a:AnoSMP>2024</a:AnoSMP><a:IdSMP>88001</a:IdSMP><a:NumeroSMP>4512</a:NumeroSMP>");
}

TEST_F(Apisul, TheRequestOfARomaneioWithThreeCustomersGoesAsTheGoldenFile)
{
    fake.respond(kAcao + "InsereSMP", aceita(mensagens("MensagensSucesso", {{1, "SMP recebida"}})));
    MonitoramentoViagens& l = apisul();
    l.btn_EnviaClick();

    const auto pedidos = fake.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].soapAction, kAcao + "InsereSMP");
    const QByteArray enviado = QByteArray::fromStdString(pedidos[0].body);
    QFile f(QString::fromStdString(trelm::test::sourcePath("tests/integrations/pedidos/InsereSMP.xml")));
    // With TRELM_GRAVA_PEDIDOS set, the golden file is overwritten by the current request instead
    // of compared, so the new file has to be read through before it is kept. The spot checks below
    // run in both modes.
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_PEDIDOS")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(enviado);
    } else {
        // Both sides are trimmed, so a final line break in the file does not count.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(enviado.trimmed()), QString::fromUtf8(f.readAll().trimmed()));
    }
    // What the golden file shows, spelled out.
    const std::string b = pedidos[0].body;
    // The searched texts start inside the tag, so the namespace prefix does not matter. The
    // departure at 17:40 goes out as midnight of its day, with the offset -03:00.
    EXPECT_NE(b.find("DataInicioViagem>2024-03-05T00:00:00.000-03:00</"), std::string::npos) << b;
    EXPECT_NE(b.find("ValorCarga>1234.5</"), std::string::npos);
    EXPECT_NE(b.find("Placa>ABC1D23</"), std::string::npos);
    // 48 + ",1234" = 53 > 50: 44 of the street; 60 of street: 45; no number: ends in the comma.
    EXPECT_NE(b.find(">AVENIDA DOS BANDEIRANTES DO NORTE CONSTRUCAO,1234<"), std::string::npos);
    // The limit leaves 50 - 5 = 45 characters of street. The 45th of the first street is a blank,
    // which is dropped, hence 44; the second street is cut inside SANTOS.
    EXPECT_NE(b.find(">RUA PROFESSORA MARIA APARECIDA DE OLIVEIRA SA,1234<"), std::string::npos);
    EXPECT_NE(b.find(">RUA CURTA,<"), std::string::npos);
    EXPECT_EQ(l.mmRequest.toStdString(), b);
    EXPECT_TRUE(temLinha(QStringLiteral("Enviando Romaneio:7001"), kPreto));
    EXPECT_TRUE(temLinha(QStringLiteral("SMP Inserido"), kVerde));
    EXPECT_TRUE(l.vViagemFaturada);
}

// Each point declares the invoiced value of the orders delivered there: a customer with two
// loading orders (one of them with two orders of equal value) adds all three up, a second
// customer declares only its own note, a cancelled note and a customer without notes count
// nothing, and the points together declare the romaneio's invoiced total once.
TEST_F(Apisul, EachPointDeclaresTheValueOfItsOwnOrders)
{
    // Orders 711 and 714 share customer, loading order and value, so adding distinct values or one
    // row per loading order would lose 1234.50. Customer 301 must reach 1234.50 + 1234.50 + 10.25
    // = 2479.25. Note 816, with situation C, must not add its 999 to the 500 of customer 302.
    db().adminExec(R"SQL(
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento)
  values (714, 1, 301, 7001, 1), (715, 1, 301, 7001, 4);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, valor_total, situacao)
  values (814, 1, 301, 714, 7001, 1234.5, 'I'), (815, 1, 301, 715, 7001, 10.25, 'I'),
         (812, 1, 302, 712, 7001, 500, 'I'), (816, 1, 302, 712, 7001, 999, 'C');
)SQL");
    fake.respond(kAcao + "InsereSMP", aceita(mensagens("MensagensSucesso", {{1, "SMP recebida"}})));
    apisul().btn_EnviaClick();

    const auto pedidos = fake.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // Pairs a point's value with the first Identificador after it, so it depends on ValorCarga
    // coming first, on the prefix n1 and on a body without line breaks, which the dot does not
    // match.
    static const QRegularExpression ponto(
        QStringLiteral("<n1:ValorCarga>([^<]*)</n1:ValorCarga>.*?<n1:Identificador>(\\d+)</"));
    QMap<QString, QString> valores;
    for (auto it = ponto.globalMatch(QString::fromStdString(pedidos[0].body)); it.hasNext();) {
        const auto m = it.next();
        valores.insert(m.captured(2), m.captured(1));
    }
    const QMap<QString, QString> esperado{
        {QStringLiteral("301"), QStringLiteral("2479.25")},
        {QStringLiteral("302"), QStringLiteral("500")},
        {QStringLiteral("303"), QStringLiteral("0")}};
    EXPECT_EQ(valores, esperado);
    // The billing view must give the same total as the points: 2479.25 + 500 + 0.
    EXPECT_EQ(admin("select sum(valor_total_contabil) from trelm_ven.v_relacao_faturamento where sequencial_romaneio = 7001"),
              "2979.25");
}

TEST_F(Apisul, WhatEachAnswerOfTheSendLeavesOnTheRomaneioAndInTheLog)
{
    // statusLog is the status the log row is judged by, not the one on the wire: a refusal arrives
    // with HTTP 200 but is logged as 400, and a missing or nil result as 500. On the romaneio the
    // status stays 0 unless a success entry brings a code; of the codes 1 and 3 the last is kept,
    // and the warning's 7 does not count.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status; // HTTP of the answer
        std::string romaneio;        // id_integracao_apisul and status after
        std::vector<QString> linhas; // red, green or blue lines expected
        int statusLog;               // of the one log row
    } casos[] = {
        {"two success entries: the last code stays",
         aceita(mensagens("MensagensSucesso", {{1, "Recebida"}, {3, "Em monitoramento"}}),
                mensagens("MensagensAviso", {{7, "Sem rota"}})),
         200, "4512/2024 3", {"Código: 1 - Recebida", "Código: 3 - Em monitoramento", "Código: 7 - Sem rota"}, 200},
        {"accepted without success entries: the identity is kept all the same", aceita(""), 200, "4512/2024 0",
         {"SMP Inserido"}, 200},
        {"refused", resposta("InsereSMP", mensagens("MensagensErro", {{12, "Placa inválida"}, {15, "CNPJ inválido"}})
                                              + "<b:TransacaoOk>false</b:TransacaoOk>"),
         200, "nulo 0", {"Código: 12 - Mensagem: Placa inválida", "Código: 15 - Mensagem: CNPJ inválido"}, 400},
        {"a fault", FakeSoapServer::fault("s:Client", "Token expirado"), 500, "nulo 0", {"Erro: Token expirado"}, 500},
        {"no result", FakeSoapServer::envelope("<InsereSMPResponse xmlns=\"http://tempuri.org/\"/>"), 200, "nulo 0",
         {"Erro: O serviço de SMP não devolveu resposta."}, 500},
        {"a nil result",
         FakeSoapServer::envelope("<InsereSMPResponse xmlns=\"http://tempuri.org/\"><InsereSMPResult i:nil=\"true\" "
                                  "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/></InsereSMPResponse>"),
         200, "nulo 0", {"Erro: O serviço de SMP não devolveu resposta."}, 500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without an identity, or the send would stop at "Romaneio já possui SMP"
        // after the first accepted one, and with an empty log, so that exactly one row is
        // expected.
        db().adminExec("update trelm_ven.romaneio set id_integracao_apisul = null, status_monitoramento = '0' "
                       "where sequencial_romaneio = 7001; delete from trelm_mat.integracao_log");
        linhas.clear();
        fake.respond(kAcao + "InsereSMP", c.corpo, c.status);
        apisul().btn_EnviaClick();
        EXPECT_EQ(identidade(), c.romaneio);
        for (const QString& t : c.linhas)
            EXPECT_TRUE(textos().contains(t)) << t.toStdString() << "\n" << textos().join('\n').toStdString();
        const auto r = rows();
        ASSERT_EQ(r.size(), 1u);
        // The row stores a situation, not a status, so the expected status is translated by the
        // program's own mapping and then sought between the bars that rows() writes.
        const std::string situacao = integrations::SituacaoPorStatus(c.statusLog).situacao.toStdString();
        EXPECT_EQ(r[0].rfind("InsereSMP", 0), 0u) << r[0];
        EXPECT_NE(r[0].find("|" + situacao + "|"), std::string::npos) << r[0];
    }
}

TEST_F(Apisul, LineColoursAndTheTokenNeverInTheLog)
{
    fake.respond(kAcao + "InsereSMP", aceita(mensagens("MensagensSucesso", {{1, "Recebida"}}),
                                             mensagens("MensagensAviso", {{7, "Sem rota"}})));
    apisul().btn_EnviaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Código: 1 - Recebida"), kVerde));
    EXPECT_TRUE(temLinha(QStringLiteral("Código: 7 - Sem rota"), kAzul));
    // The request carried the token; the row keeps its element empty.
    EXPECT_NE(sentBody().find(">987654</"), std::string::npos);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].find("987654"), std::string::npos) << r[0];
    EXPECT_NE(r[0].find("<tns:token></tns:token>"), std::string::npos) << r[0];
    // Looks through the whole table and also at mensagem_retorno, which rows() leaves out.
    EXPECT_EQ(admin("select count(*) from trelm_mat.integracao_log where json_envio like '%987654%' "
                    "or json_retorno like '%987654%' or mensagem_retorno like '%987654%'"),
              "0");
}

TEST_F(Apisul, ARomaneioWithoutCarrierOrDepartureIsRefusedBeforeTheCall)
{
    struct {
        const char* sql;
        const char* linha;
    } casos[] = {
        {"update trelm_ven.romaneio set sequencial_transportadora = null where sequencial_romaneio = 7001",
         "Romaneio 7001 sem transportadora: SMP não enviada."},
        {"update trelm_ven.romaneio set data_saida = null where sequencial_romaneio = 7001",
         "Romaneio 7001 sem data de saída: SMP não enviada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        db().adminExec("begin; " + std::string(c.sql) + "; commit;");
        linhas.clear();
        apisul().btn_EnviaClick();
        EXPECT_TRUE(temLinha(QString::fromUtf8(c.linha), kVermelho));
        // Puts both columns back, whichever one the case cleared, so the next case lacks only its
        // own.
        db().adminExec("update trelm_ven.romaneio set sequencial_transportadora = 41, "
                       "data_saida = timestamp '2024-03-05 17:40:00' where sequencial_romaneio = 7001");
    }
    // Checked once after both cases: neither refusal may have reached the service.
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_EQ(identidade(), "nulo 0");
}

TEST_F(Apisul, TheStoredIdentityDecidesSendSearchAndCancel)
{
    // An identity without a year, "4512", blocks the send but gives no number to search or cancel.
    // The null case does not press the send, because that one would go through to the service.
    struct {
        const char* id;
        bool enviaSai; // the send stops with "Romaneio já possui SMP"
        bool temNumero;
    } casos[] = {{"4512/2024", true, true}, {"4512", true, false}, {nullptr, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id ? c.id : "nulo");
        db().adminExec(std::string("update trelm_ven.romaneio set id_integracao_apisul = ")
                       + (c.id ? "'" + std::string(c.id) + "'" : "null") + " where sequencial_romaneio = 7001");
        linhas.clear();
        MonitoramentoViagens& l = apisul();
        if (c.enviaSai) {
            l.btnApisulEnviaClick();
            EXPECT_TRUE(temLinha(QStringLiteral("Romaneio já possui SMP"), kVerde));
        }
        if (!c.temNumero) {
            l.btnApisulBuscaClick();
            l.btnApisulCancelaClick();
            EXPECT_EQ(textos().count(QStringLiteral("Romaneio não possui SMP, necessita ser enviado")), 2);
        }
    }
    EXPECT_TRUE(fake.requests().empty());
}

// The stored identity is read for the window's company only: a romaneio of another company has no
// request to look up or cancel from here.
TEST_F(Apisul, ARomaneioOfAnotherCompanyHasNoRequestHere)
{
    solicitacaoEmViagem();
    MonitoramentoViagens& l = apisul();
    l.vCodigoEmpresa = 2;
    linhas.clear();
    l.btnApisulBuscaClick();
    l.btnApisulCancelaClick();
    // Compares the full list, so any line beyond the two refusals fails.
    EXPECT_EQ(textos(), QStringList(2, QStringLiteral("Romaneio não possui SMP, necessita ser enviado")));
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_EQ(identidade(), "4512/2024 3");
}

TEST_F(Apisul, SearchAndCancel)
{
    solicitacaoEmViagem();
    apisul().btnApisulBuscaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("EM VIAGEM"), kVerde));
    // Number and year of the stored identity; the id is never set, so never sent.
    EXPECT_NE(sentBody().find(">2024</"), std::string::npos) << sentBody();
    EXPECT_NE(sentBody().find(">4512</"), std::string::npos);
    // The two finds above have shown that a body was sent; on an empty one this would hold too.
    EXPECT_EQ(sentBody().find("IdSMP"), std::string::npos);

    // Accepted but not cancelled: nothing at all.
    fake.respond(kAcao + "CancelaSMP", resposta("CancelaSMP", "<b:TransacaoOk>true</b:TransacaoOk>"
                                                              "<a:SMPCancelada>false</a:SMPCancelada>"));
    MonitoramentoViagens& l = apisul();
    // Cleared after apisul(), so that the exact comparison below sees nothing but the cancel's own
    // lines.
    linhas.clear();
    // Counted after the search, so later differences belong to the cancels alone.
    const int antes = linhasLog();
    l.btnApisulCancelaClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Cancelando Romaneio:7001")});
    EXPECT_EQ(linhasLog(), antes);
    EXPECT_EQ(identidade(), "4512/2024 3");

    fake.respond(kAcao + "CancelaSMP", resposta("CancelaSMP", "<b:TransacaoOk>true</b:TransacaoOk>"
                                                              "<a:SMPCancelada>true</a:SMPCancelada>"));
    apisul().btnApisulCancelaClick();
    EXPECT_TRUE(temLinha(QStringLiteral("Cancelamento SMP Concluído"), kVerde));
    // A confirmed cancel frees the romaneio for a new send: the identity is null and the status
    // back at 0.
    EXPECT_EQ(identidade(), "nulo 0");
    EXPECT_EQ(linhasLog(), antes + 1);
}

TEST_F(Apisul, AFailedSearchOrCancelAbortsTheOperationAfterItsRow)
{
    db().adminExec("update trelm_ven.romaneio set id_integracao_apisul = '4512/2024' where sequencial_romaneio = 7001");
    // Search and cancel run through one loop by pointer to member. Unlike the send, which only
    // reports a fault, these two throw, and their callers must be ready for it.
    struct {
        const char* operacao;
        void (MonitoramentoViagens::*botao)();
        const char* situacao;
    } casos[] = {{"BuscaSMP", &MonitoramentoViagens::btnApisulBuscaClick, "E"},
                 {"CancelaSMP", &MonitoramentoViagens::btnApisulCancelaClick, "E"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.operacao);
        fake.respond(kAcao + c.operacao, FakeSoapServer::fault("s:Server", "SMP inexistente"), 500);
        linhas.clear();
        MonitoramentoViagens& l = apisul();
        EXPECT_ANY_THROW((l.*c.botao)());
        EXPECT_TRUE(temLinha(QStringLiteral("Erro: SMP inexistente"), kVermelho));
    }
    // One row per operation, kept although both ended in an exception. The identity also stays, so
    // the request can still be searched or cancelled later.
    EXPECT_EQ(linhasLog(), 2);
    EXPECT_EQ(identidade(), "4512/2024 0");
}

TEST_F(Apisul, TheWindowsEnviaPressesTheSendForLayoutA)
{
    fake.respond(kAcao + "InsereSMP", aceita(mensagens("MensagensSucesso", {{1, "Recebida"}})));
    MonitoramentoViagens& l = apisul();
    l.btn_EnviaClick();
    EXPECT_EQ(fake.requests().size(), 1u);
    EXPECT_EQ(identidade(), "4512/2024 1");
    // Without the address of the service the send says so and sends nothing.
    platform::Settings::instance().setOverride(service_proxies::kEnderecoSMP, "");
    // Without this the send would stop at the identity stored by the first one and never reach the
    // missing address.
    db().adminExec("update trelm_ven.romaneio set id_integracao_apisul = null where sequencial_romaneio = 7001");
    linhas.clear();
    apisul().btn_EnviaClick();
    EXPECT_EQ(fake.requests().size(), 1u);
    EXPECT_TRUE(temLinha(QStringLiteral("Erro: O endereço do serviço de SMP não está configurado (TRELM_APISUL_SMP_URL)."),
                         kVermelho))
        << textos().join('\n').toStdString();
}

TEST_F(Apisul, TheWindowsThreeHiddenApisulButtonsRunTheirOperations)
{
    solicitacaoEmViagem();
    integrations::TF_IntegracaoMonitoramentoViagens janela;
    janela.vCodigoEmpresa() = 1;
    janela.vSequencialRomaneio() = 7001;
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Integração Monioramento de Viagem - ApisulLog"));
    const struct {
        QPushButton* botao;
        const char* nome;
        const char* texto;
    } ocultos[] = {{janela.btnApisulEnvia, "btnApisulEnvia", "Envia Apisul"},
                   {janela.btnApisulBusca, "btnApisulBusca", "Busca Apisul"},
                   {janela.btnApisulCancela, "btnApisulCancela", "Cancela Apisul"}};
    for (const auto& o : ocultos) {
        SCOPED_TRACE(o.nome);
        ASSERT_EQ(janela.findChild<QPushButton*>(QString::fromLatin1(o.nome)), o.botao);
        EXPECT_EQ(o.botao->text(), QString::fromUtf8(o.texto));
        // Checked after show(): before it no child of the window would be visible, and the check
        // would prove nothing.
        EXPECT_FALSE(o.botao->isVisible());
    }
    // Pressed as the main operations press it (after the authentication on "SMP"), "Busca Apisul"
    // searches the request.
    ASSERT_TRUE(janela.Logica().Autenticacao(60, QStringLiteral("SMP")));
    // In Qt, click() works on a hidden button as long as it is enabled, so the operation runs
    // without the button being shown.
    janela.btnApisulBusca->click();
    EXPECT_TRUE(janela.memoRetorno->toPlainText().contains(QStringLiteral("EM VIAGEM")))
        << janela.memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(fake.requests().size(), 1u);
}

} // namespace
} // namespace trelm::test
