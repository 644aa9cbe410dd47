// The trip send and cancel of layout "R" against a local fake of the trip-monitoring SOAP
// service: the trip filled from a romaneio with a transshipment, the request and answer copies
// (golden files), what each answer leaves on the romaneio and the messages of each failure.

#include "tests/support/TestSettings.h"
#include "framework/trelm/U_TRELM.h"
#include "integrations/ViagemMonitoramento.h"
#include "platform/soap/Runtime.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoViagem.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeSoapServer.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

namespace sv = service_proxies::SiviraFull;
using integrations::CancelarViagemMonitoramento;
using integrations::EnviarViagemMonitoramento;

// Serves twice: as the XML namespace of the built answers and, with "/" and the operation name
// added, as the key under which the fake finds the answer to a call.
const std::string kNs = "http://sivirafull.com.br/sivirafull/Service.asmx";

// Builds a whole SOAP answer for either operation. The text goes in unescaped, so a message must
// hold no "<" or "&". The Identificador is always 9001, whichever trip was asked for.
std::string retorno(const std::string& operacao, int id, const std::string& mensagem)
{
    return FakeSoapServer::envelope("<" + operacao + "Response xmlns=\"" + kNs + "\"><" + operacao + "Result><Id>"
                                    + std::to_string(id) + "</Id><Mensagem>" + mensagem
                                    + "</Mensagem><Identificador>9001</Identificador></" + operacao + "Result></"
                                    + operacao + "Response>");
}

// The copies show date-times in the machine's local time, carry the endpoint (the fake's port
// changes) and count the days of validity left from now: the golden files hold the date-times as
// UTC, the endpoint as "URL" and the days left to the demo batch's validity (2024-09-01 00:00,
// whole days truncated toward zero, counted here from this machine's clock, the server's) as "DIAS".
QString comoGravado(QString copia, const std::string& url)
{
    copia.replace(QString::fromStdString(url), QStringLiteral("URL"));
    // The validity lies in the past, so the difference is negative. With the clock at 2024-09-03
    // 12:00 it is -216000 seconds, or -2.5 days, and truncation gives -2 where rounding down would
    // give -3.
    const double segundos = double(QDateTime::currentDateTime().secsTo(QDateTime(QDate(2024, 9, 1), QTime(0, 0))));
    const qint64 dias = qint64(std::trunc(segundos / 86400.0));
    // This also checks the count: if the copy holds another number, nothing is replaced and the
    // comparison with the golden file fails.
    copia.replace(QStringLiteral("<DiasValidade>%1</DiasValidade>").arg(dias),
                  QStringLiteral("<DiasValidade>DIAS</DiasValidade>"));
    // The seeded delivery, production and validity dates. They lie days apart while a zone shifts
    // a time by hours, so a text already put back to UTC cannot be matched again by a later turn.
    for (const char* utc : {"2024-03-06 00:00:00", "2024-03-01 00:00:00", "2024-09-01 00:00:00"}) {
        const QDateTime t = QDateTime::fromString(QString::fromLatin1(utc), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // At four hours behind UTC, 2024-03-06 00:00:00 UTC stands in the copy as 2024-03-05
        // 20:00:00, and that is the text to look for. On a machine set to UTC both texts are equal
        // and the replacement changes nothing.
        const QString local = QDateTime(t.date(), t.time(), QTimeZone::utc()).toLocalTime().toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        copia.replace(local, QString::fromLatin1(utc));
    }
    return copia;
}

::testing::AssertionResult confere(const QString& copia, const std::string& url, const char* arquivo)
{
    QFile f(QString::fromStdString(trelm::test::sourcePath("tests/integrations/pedidos/")) + QLatin1String(arquivo));
    const QString texto = comoGravado(copia, url);
    // Recording mode: with the variable set, even to an empty value, the golden file is
    // overwritten and the check succeeds without comparing. A later run without the variable is
    // what tests the content.
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_PEDIDOS")) {
        if (!f.open(QIODevice::WriteOnly))
            return ::testing::AssertionFailure() << "não gravou " << arquivo;
        f.write(texto.toUtf8());
        return ::testing::AssertionSuccess();
    }
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "falta " << arquivo;
    // The file is opened without text translation, so line ends count in the comparison too.
    const QString esperado = QString::fromUtf8(f.readAll());
    if (esperado != texto)
        return ::testing::AssertionFailure() << arquivo << " difere:\n" << texto.toStdString();
    return ::testing::AssertionSuccess();
}

// Seeds one complete trip and points company 2's parameters at the fake, so a test needs to change
// just what its case is about. The send and cancel tests then compare three things: the values
// handed back, the row of romaneio 9001 and the requests the fake received.
class ViagemMonitoramento : public Database1Test {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the inserts below run on its database. The proxies
        // are registered before a test body can make a call.
        Database1Test::SetUp();
        service_proxies::initializeAll(soap::Runtime::global());
        // Romaneio 9001 is the trip, and 9002 is its transshipment, linked by the update once both
        // rows exist. The orders and invoices hang on 9002. Order 901 has a delivery place and a
        // date, order 902 has neither; invoice 953 is cancelled; the batch weight is 0. Each of
        // these gaps drives an expectation in the tests below.
        db().adminExec(R"SQL(
insert into trelm_fin.cidade (id_cidade, codigo_cidade, codigo_municipio_ibge, descricao, uf)
  values (2, 5002704, '5002704', 'CAMPO GRANDE', 'MS');
insert into trelm_fin.cep (cep, codigo_cidade) values ('79000-000', 2);
insert into trelm_fis.empresa (codigo_empresa, cgc, cep) values (2, '77.777.777/0001-77', '79000-000');
insert into trelm_fin.regiao_venda (sequencial_regiao_venda, nome) values (10, 'NORTE');
insert into trelm_ven.entidade (id_entidade, nome, fone) values (921, 'CARLOS MOTORISTA', '67999990000');
insert into trelm_rh.funcionario (codigo_funcionario, id_entidade, nome) values (21, 921, 'CARLOS MOTORISTA');
insert into trelm_pec.pesagem (id_pesagem, peso_bruto) values (31, 18250.5);
insert into trelm_ven.transportadora (sequencial_transportadora, cgc, razao_social) values (42, '88.888.888/0001-88', 'TRANSP');
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, codigo_motorista,
                                placa_veiculo, sequencial_transportadora, id_pesagem, possui_romaneio_transbordo)
  values (9001, 2, 10, 21, 'QWE1R23', 42, 31, 1),
         (9002, 2, 10, 21, 'QWE1R23', 42, null, 0);
update trelm_ven.romaneio set sequencial_romaneio_mestre = 9001, transbordo_carga = 1 where sequencial_romaneio = 9002;
insert into trelm_fin.cliente (codigo_cliente, razao_social, cgc, endereco, numero, bairro, cidade, latitude, longitude)
  values (401, 'SUPERMERCADO NORTE LTDA', '12.345.678/0001-90', 'RUA A', '10', 'CENTRO', 'CAMPO GRANDE', null, null),
         (402, 'ACOUGUE SUL LTDA', '98.765.432/0001-10', 'RUA B', '20', 'VILA', 'DOURADOS', '-22.2', '-54.8');
insert into trelm_fin.local_entrega (sequencial_local_entrega, codigo_local, endereco, numero, bairro, cidade,
                                     latitude, longitude)
  values (51, 5100, 'AV DO DEPOSITO', '500', 'DISTRITO', 'CAMPO GRANDE', '-20.4697', '-54.6201');
insert into trelm_fin.representante (codigo_representante, razao_social, fone, e_mail)
  values (61, 'VENDEDOR UM', '6733334444', 'vendedor@example.com');
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento,
                              sequencial_local_entrega, codigo_representante, data_entrega)
  values (901, 2, 401, 9002, 1, 51, 61, date '2024-03-06'),
         (902, 2, 402, 9002, 2, null, 61, null);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio,
                                  situacao, valor_total, peso_bruto, peso_liquido, nota_saida, serie, data_saida,
                                  observacoes_corpo, observacoes_adicionais)
  values (951, 2, 901, 9002, 'I', 1234.56, 500.25, 480, 1001, '1', date '2024-03-05', 'CORPO', 'ADICIONAL'),
         (952, 2, 902, 9002, 'I', 10.04, 20.04, 19, 1002, '1', date '2024-03-05', null, null),
         (953, 2, 902, 9002, 'C', 99, 1, 1, 1003, '1', date '2024-03-05', null, null);
insert into trelm_mat.unidade_medida (codigo_unidade_medida, descricao) values ('KG', 'QUILOGRAMA')
  on conflict do nothing;
insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida)
  values (71, 7100, 'PICANHA RESFRIADA', 'KG');
insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
                                          peso, valor_unitario)
  values (1, 951, 71, 10, 250.125, 61.5), (2, 951, 71, 5, 125, 61.5);
insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, modo_embarque,
                                   quantidade_peso_bruto)
  values (81, 901, 71, 'B', 380);
insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso, tara_total, quantidade)
  values (91, 81, 0, null, null);
insert into trelm_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, data_producao, data_validade)
  values (93, 91, date '2024-03-01', date '2024-09-01');
)SQL");
        // The address comes from the running fake, so this row cannot be fixed text. The conflict
        // branch sets the same values, so the result is equal whether or not company 2 already had
        // parameters.
        db().adminExec("insert into trelm_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao, "
                       "web_service_url, web_service_usuario, web_service_senha, codigo_cancelamento, "
                       "temperatura_minima, temperatura_maxima, tipo_monitoramento) values (2, 1, 'R', '"
                       + fake.url() + "', 'frigorifico', 's3cr3t-ws', '99', -2, 4, 'REFRIGERADO') "
                       "on conflict (codigo_empresa) do update set utiliza_monitoramento_viagem = 1, "
                       "layout_integracao = 'R', web_service_url = excluded.web_service_url, "
                       "web_service_usuario = excluded.web_service_usuario, web_service_senha = excluded.web_service_senha, "
                       "codigo_cancelamento = '99', temperatura_minima = -2, temperatura_maxima = 4, "
                       "tipo_monitoramento = 'REFRIGERADO'");
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse: first the proxies, then what the SOAP runtime still holds,
        // and the database last.
        service_proxies::finalizeAll();
        soap::Runtime::global().releaseAll();
        Database1Test::TearDown();
    }

    // Reads the row of 9001 as text. By default it gives status and protocol, such as "A 5". The
    // coalesce calls are needed because joining a null would make the whole text null. A caller
    // may pass another select expression; a boolean one comes back as "t" when true.
    std::string romaneio(const char* colunas = "coalesce(status_monitoramento, 'nulo') || ' ' || "
                                               "coalesce(protocolo_envio_moni::text, 'nulo')")
    {
        return admin(std::string("select ") + colunas + " from trelm_ven.romaneio where sequencial_romaneio = 9001");
    }

    // Built with the fixture, before SetUp runs, so its address is known when the parameters are
    // written. Each test gets a new fixture object, so the list of requests starts empty.
    FakeSoapServer fake;
};

// Whole days to the expiry, truncated: the expected values are counted by hand.
TEST(DiasAteValidade, TruncatedFromNow)
{
    // A fixed moment keeps the cases independent of the clock. Ten in the morning makes expiries
    // at midnight fall on part days, where truncating and rounding differ.
    const QDateTime agora(QDate(2026, 3, 5), QTime(10, 0));
    struct Caso {
        QDateTime validade;
        qint32 dias;
    };
    // The tenth day at midnight is 9 days and 14 hours away, so 9. Midnight today is 10 hours ago,
    // so 0 and not -1. Two days and ten hours ago gives -2, where rounding down would give -3. A
    // null expiry gives 0, the same as one due within the day.
    const Caso casos[] = {
        {QDateTime(QDate(2026, 3, 6), QTime(0, 0)), 0},    // tomorrow at midnight, 14 hours away
        {QDateTime(QDate(2026, 3, 15), QTime(0, 0)), 9},   // in ten days
        {QDateTime(QDate(2026, 3, 5), QTime(0, 0)), 0},    // today
        {QDateTime(QDate(2026, 3, 6), QTime(10, 0)), 1},   // exactly one day
        {QDateTime(QDate(2026, 3, 3), QTime(0, 0)), -2},   // two days and ten hours ago
        {QDateTime(), 0},                                  // no expiry
    };
    for (const Caso& c : casos)
        EXPECT_EQ(integrations::DiasAteValidade(agora, c.validade), c.dias) << c.validade.toString().toStdString();
}

// A progress line gives the log the focus when it can take it (shown and enabled).
TEST(AdicionaLogMonitoramento, GivesTheLogTheFocusWhenItCanTakeIt)
{
    QWidget janela;
    auto* outro = new QLineEdit(&janela);
    auto* log = new QTextEdit(&janela);
    janela.show();
    // A widget reports focus only while its window is the active one, so the window is shown and
    // activated before the focus is set.
    QApplication::setActiveWindow(&janela);
    outro->setFocus();
    // A disabled widget cannot hold the focus, so the first line must leave it on the other field.
    log->setEnabled(false);
    integrations::AdicionaLogMonitoramento(log, QStringLiteral("um"), Qt::black);
    EXPECT_TRUE(outro->hasFocus());
    log->setEnabled(true);
    integrations::AdicionaLogMonitoramento(log, QStringLiteral("dois"), Qt::black);
    EXPECT_TRUE(log->hasFocus());
    // The line written while the log was disabled is there as well: being unable to take the focus
    // does not stop the text from being added.
    EXPECT_EQ(log->toPlainText(), QStringLiteral("um\ndois"));
}

// Fills the trip straight from the database, without a call to the service, so a failure here
// points to the filling and not to the sending.
TEST_F(ViagemMonitoramento, DeliveriesPerPlaceOrClientWithOneDecimalSumsFromExactValues)
{
    sv::Viagem v;
    integrations::MontaViagem(v, 9001);
    EXPECT_EQ(v.Identificador(), QStringLiteral("9001"));
    EXPECT_EQ(v.CodigoOrigem(), QStringLiteral("5002704"));
    EXPECT_EQ(v.Destino(), QStringLiteral("NORTE"));
    EXPECT_EQ(v.TemperaturaMinima(), -2);
    ASSERT_TRUE(v.Peso());
    // The gross weight of weighing 31, not the sum of the invoices, which would be 520.29.
    EXPECT_EQ(v.Peso()->text(), QStringLiteral("18250.5"));
    // Only the transshipment's invoices (the romaneio has one); the cancelled invoice is left out.
    const auto entregas = v.Entregas();
    // A fatal check, because the loop below indexes the expected table by the deliveries'
    // position.
    ASSERT_EQ(entregas.size(), 2u);
    // A delivery with a place carries the place's code, 5100, not its key 51; one without carries
    // the client's cgc. Rounding goes half up: 500.25 becomes 500.3, where rounding to even would
    // give 500.2. The decimal stays when it is zero, so 10.04 is "10.0".
    struct {
        const char* codigo;
        const char* valor;
        const char* peso;
        std::size_t notas;
    } esperado[] = {{"5100", "1234.6", "500.3", 1}, {"98.765.432/0001-10", "10.0", "20.0", 1}};
    // The deliveries must come in this order. The second one's order has no delivery date of its
    // own, yet it must show 2024-03-06 like the first.
    for (std::size_t i = 0; i < entregas.size(); ++i) {
        SCOPED_TRACE(esperado[i].codigo);
        EXPECT_EQ(entregas[i]->Codigo(), QString::fromLatin1(esperado[i].codigo));
        EXPECT_EQ(entregas[i]->Valor()->text(), QString::fromLatin1(esperado[i].valor));
        EXPECT_EQ(entregas[i]->Peso()->text(), QString::fromLatin1(esperado[i].peso));
        EXPECT_EQ(entregas[i]->NotasFiscais().size(), esperado[i].notas);
        // The latest delivery date of the trip's invoices, for every delivery.
        EXPECT_EQ(entregas[i]->EstimativaInicio()->text(), QStringLiteral("2024-03-06T00:00:00+00:00"));
    }
    // 1234.56 + 10.04 = 1244.60. Had the cancelled invoice's 99 been counted, this would read
    // 1343.6.
    EXPECT_EQ(v.Valor()->text(), QStringLiteral("1244.6"));
    // Both rows of invoice 951 are for the same product and still stay two items, numbered from 1.
    const auto itens = entregas[0]->NotasFiscais()[0]->Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[1]->Sequencia(), 2);
    // No batch weight: the shipped gross weight of the order's item.
    EXPECT_EQ(itens[0]->PesoTotalBruto()->text().toDouble(), 380.0);
    EXPECT_EQ(itens[0]->FabricadoEm()->text(), QStringLiteral("2024-03-01T00:00:00+00:00"));
}

// The full path of an accepted trip: a positive id in the answer becomes the protocol, and the
// romaneio goes to "A" with the user, the time and both copies.
TEST_F(ViagemMonitoramento, AnAcceptedSendStoresItsCopiesAndProtocol)
{
    fake.respond(kNs + "/ImportarViagem", retorno("ImportarViagem", 5, "OK"));
    QString envio, resposta, mensagem;
    int protocolo = 0;
    EnviarViagemMonitoramento(envio, resposta, protocolo, 2, 9001, true, mensagem);
    // The message joins the answer's id and text with " - "; the same form is used for a refusal.
    EXPECT_EQ(mensagem, QStringLiteral("5 - OK")) << mensagem.toStdString();
    EXPECT_EQ(protocolo, 5);
    EXPECT_EQ(romaneio(), "A 5");
    EXPECT_EQ(romaneio("usuario_envio_monitoramento is not null and data_envio_monitoramento is not null"), "t");
    EXPECT_TRUE(confere(envio, fake.url(), "ImportarViagem.copia.xml"));
    EXPECT_TRUE(confere(resposta, fake.url(), "ImportarViagemResponse.copia.xml"));
    // The columns hold exactly the texts handed to the caller, with the real endpoint and local
    // times; just the golden files use the neutral form.
    EXPECT_EQ(romaneio("xml_envio_monitoramento"), envio.toStdString());
    EXPECT_EQ(romaneio("xml_retorno_monitoramento"), resposta.toStdString());
    // The password goes to the service, never into the copy.
    EXPECT_TRUE(envio.contains(QStringLiteral("<Login>frigorifico</Login><Senha/>")));
    EXPECT_FALSE(envio.contains(QStringLiteral("s3cr3t-ws")));
    const auto pedidos = fake.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    // The real request is checked as well as the copy, since an empty Senha in the copy alone
    // would not show that the service received the password.
    EXPECT_NE(pedidos[0].body.find("s3cr3t-ws"), std::string::npos);
    EXPECT_NE(pedidos[0].body.find("<tns:Valor>1244.6</tns:Valor>"), std::string::npos) << pedidos[0].body;
    // A zero count is sent as an element and not left out.
    EXPECT_NE(pedidos[0].body.find("<tns:QtdCaixas>0</tns:QtdCaixas>"), std::string::npos);
}

// An answer with id 0 is a refusal. It is still a complete exchange, so both copies are stored,
// unlike after a fault.
TEST_F(ViagemMonitoramento, ARefusedSendLeavesP)
{
    // Starts from an earlier accepted send, so the test shows that a refusal clears the old
    // protocol 3 instead of leaving it beside the new status.
    db().adminExec("update trelm_ven.romaneio set status_monitoramento = 'A', protocolo_envio_moni = 3 "
                   "where sequencial_romaneio = 9001");
    fake.respond(kNs + "/ImportarViagem", retorno("ImportarViagem", 0, "Placa sem rastreador"));
    QString envio, resposta, mensagem;
    int protocolo = 0;
    EnviarViagemMonitoramento(envio, resposta, protocolo, 2, 9001, true, mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("0 - Placa sem rastreador"));
    EXPECT_EQ(romaneio(), "P nulo");
    EXPECT_EQ(romaneio("length(xml_envio_monitoramento) > 0 and xml_retorno_monitoramento like '%Placa sem%'"), "t");
}

// Three outcomes: monitoring off or another layout ends silently with an empty message, a missing
// parameter is named in the message, and a fault is reported with its text. In each the romaneio
// stays untouched.
TEST_F(ViagemMonitoramento, ParametersFaultsAndFailuresStoreNothing)
{
    struct {
        const char* nome;
        const char* sql; // run before the send
        bool falha;      // the service answers a fault
        const char* mensagem;
    } casos[] = {
        {"monitoring off", "update trelm_ven.parametros set utiliza_monitoramento_viagem = 0", false, ""},
        {"another layout", "update trelm_ven.parametros set layout_integracao = 'A'", false, ""},
        {"no url", "update trelm_ven.parametros set web_service_url = null", false,
         "URL do webservice não está parametrizado!"},
        {"no user", "update trelm_ven.parametros set web_service_usuario = null", false,
         "O Usuário do webservice não está parametrizado!"},
        {"no password", "update trelm_ven.parametros set web_service_senha = null", false,
         "A Senha do webservice não está parametrizado!"},
        {"a fault", "select 1", true, "Falha no envio do XML. Erro: Viagem sem entregas"},
    };
    // Set once for all cases, because the parameter cases must end before the call. If one went
    // through, its message would be the fault's.
    fake.respond(kNs + "/ImportarViagem", FakeSoapServer::fault("soap:Server", "Viagem sem entregas"), 500);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec("begin; " + std::string(c.sql) + "; commit;");
        QString envio, resposta, mensagem;
        int protocolo = 0;
        EnviarViagemMonitoramento(envio, resposta, protocolo, 2, 9001, true, mensagem);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // The variable starts at 0, so -1 shows that the send set it. That keeps these failures
        // apart from a refusal, which gives 0.
        EXPECT_EQ(protocolo, -1);
        EXPECT_EQ(romaneio(), "nulo nulo");
        EXPECT_EQ(!envio.isEmpty(), c.falha); // the copy made before the call stays
        // Puts back all that a case may have changed, so each case runs with a single thing wrong.
        db().adminExec("update trelm_ven.parametros set utiliza_monitoramento_viagem = 1, layout_integracao = 'R', "
                       "web_service_url = '" + fake.url() + "', web_service_usuario = 'frigorifico', "
                       "web_service_senha = 's3cr3t-ws' where codigo_empresa = 2");
    }
    // The one request belongs to the fault case and proves that the other five never reached the
    // service.
    EXPECT_EQ(fake.requests().size(), 1u);
}

TEST_F(ViagemMonitoramento, Cancel)
{
    // Cancelling starts from an accepted trip, so an unchanged row reads "A 5".
    db().adminExec("update trelm_ven.romaneio set status_monitoramento = 'A', protocolo_envio_moni = 5 "
                   "where sequencial_romaneio = 9001");
    // The cases share the row and run in order. The accepted one comes last because it moves the
    // status to "C"; before it, each case must find "A 5" intact. The protocol of the send stays
    // after a cancel.
    struct {
        const char* nome;
        int id;
        const char* identificador;
        const char* mensagem;
        const char* depois;
    } casos[] = {
        {"refused: nothing changes", 0, "9001", "0 - Viagem em andamento", "A 5"},
        {"an identifier that is not a number: the service is called, nothing stored", 7, "ROM-9001",
         "Falha no envio do XML. Erro: 'ROM-9001' não é um número de romaneio válido", "A 5"},
        {"accepted", 7, "9001", "7 - Cancelada", "C 5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The answer is set anew in each turn, since all cases call the same operation.
        fake.respond(kNs + "/CancelarViagem",
                     retorno("CancelarViagem", c.id, c.id > 0 ? "Cancelada" : "Viagem em andamento"));
        QString resposta, mensagem;
        int id = 0;
        CancelarViagemMonitoramento(5, QString::fromLatin1(c.identificador), QString(), 2, resposta, id, true, mensagem);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // The bad identifier still hands back the service's id 7: the answer was read before the
        // failure, and just the storing did not happen.
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(romaneio(), c.depois);
    }
    EXPECT_EQ(romaneio("usuario_cancelamento_moni is not null"), "t");
    const auto pedidos = fake.requests();
    // Three requests for three cases: the identifier is not checked before the call, so the
    // service may have cancelled a trip whose romaneio keeps its status.
    ASSERT_EQ(pedidos.size(), 3u);
    // The 99 is the company's codigo_cancelamento from the parameters, and the trip id is the
    // protocol given as the first argument.
    EXPECT_NE(pedidos[0].body.find("<tns:Anomalia>99</tns:Anomalia>"), std::string::npos) << pedidos[0].body;
    EXPECT_NE(pedidos[0].body.find("<tns:IdViagem>5</tns:IdViagem>"), std::string::npos);
}

TEST_F(ViagemMonitoramento, ATripWithoutHeaderGoesWithNoMemberSet)
{
    // Without a sales region no header is found for the trip, yet the send does not stop: it goes
    // out with an empty trip.
    db().adminExec("update trelm_ven.romaneio set sequencial_regiao_venda = null where sequencial_romaneio = 9001");
    fake.respond(kNs + "/ImportarViagem", retorno("ImportarViagem", 0, "Viagem vazia"));
    QString envio, resposta, mensagem;
    int protocolo = 0;
    EnviarViagemMonitoramento(envio, resposta, protocolo, 2, 9001, false, mensagem);
    // The at call throws when no request arrived, which fails the test instead of reading past the
    // end.
    const std::string corpo = fake.requests().at(0).body;
    // The request and the copy treat unset members differently. The request leaves out an unset
    // text but sends numbers as 0 and booleans as "false"; the copy writes an empty element for
    // the text and the list, and "False" with a capital.
    EXPECT_EQ(corpo.find("Identificador"), std::string::npos);
    EXPECT_NE(corpo.find("<tns:IdCliente>0</tns:IdCliente>"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("<tns:PossuiOrdemEspecial>false</tns:PossuiOrdemEspecial>"), std::string::npos);
    EXPECT_TRUE(envio.contains(QStringLiteral("<Identificador/>")));
    EXPECT_TRUE(envio.contains(QStringLiteral("<Entregas/>")));
    EXPECT_TRUE(envio.contains(QStringLiteral("<PossuiOrdemEspecial>False</PossuiOrdemEspecial>")));
    EXPECT_EQ(romaneio(), "nulo nulo"); // not stored: store was off
}

} // namespace
} // namespace trelm::test
