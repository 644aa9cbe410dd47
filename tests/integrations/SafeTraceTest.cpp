// The traceability remittance over the demo's plant 5: the XML of an order traced from its boxes
// to the animals (local, linked-plant and second-level boning parts), and the sending through
// the built library against a local fake of the service.

#include "tests/support/TestSettings.h"
#include "framework/trelm/Database1.h"
#include "integrations/EnvioSafeTrace.h"
#include "integrations/RemessaSafeTrace.h"
#include "platform/Settings.h"
#include "platform/db/TransactionScope.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeSoapServer.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>

namespace trelm::test {
namespace {

using namespace trelm::integrations;

class SafeTraceTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        DefinePastaDLLSafeTrace(QString::fromStdString(trelm::test::binaryPath("bin")));
    }
    void TearDown() override
    {
        DefinePastaDLLSafeTrace({});
        Database1Test::TearDown();
    }
    std::string xmlDoPedido(double pedido)
    {
        const auto raiz = MontaRemessaSafeTrace(sessao(), pedido, 6101);
        if (raiz->pedidos.itens().size() != 1)
            return "pedidos: " + std::to_string(raiz->pedidos.itens().size());
        return GeraXMLSafeTrace(*raiz->pedidos.itens().front()).toStdString();
    }
};

const char* kDeclaracao = "<?xml version=\"1.0\"?>";

std::string entrada(const char* animal, const char* banda, const char* dentes, const char* sexo, const char* peso, const char* tabela,
                    const char* desossa, const char* lote, const char* quarto)
{
    return std::string("<entrada><codigoArquivo>1</codigoArquivo><numeroPedido>") + tabela +
           "</numeroPedido><dataAbate>2026-12-09 06:00:00 UTC</dataAbate><loteAbate>12</loteAbate><sequencialAbateLote>" + animal +
           "</sequencialAbateLote><sexo>" + sexo + "</sexo><idBanda>" + banda + "</idBanda><qtdeDentes>" + dentes +
           "</qtdeDentes><acabamento>GORDURA MEDIANA (3)</acabamento><pesoCarcacaQuente>" + peso +
           "</pesoCarcacaQuente><dataDesossa>" + desossa + "</dataDesossa><loteDesossa>" + lote + "</loteDesossa><nomeQuarto>" +
           quarto +
           "</nomeQuarto><sifFrigorifico>4507</sifFrigorifico><razaosocialFrigorifico>FRIGORIFICO RASTREIO LTDA</razaosocialFrigorifico>"
           "<cnpjFrigorifico>5111222000133</cnpjFrigorifico><ufFrigorifico>MS</ufFrigorifico><municipioFrigorifico>CAMPO GRANDE"
           "</municipioFrigorifico><nomePropriedade>FAZENDA SANTA LUZIA</nomePropriedade><razaoSocialPropriedade>JOAO PEREIRA DA SILVA"
           "</razaoSocialPropriedade><cnpjPropriedade>1234567890</cnpjPropriedade><ufPropriedade>MS</ufPropriedade><nirfPropriedade>"
           "7.123.456-0</nirfPropriedade><municipioPropriedade>RIO VERDE DE MATO GROSSO</municipioPropriedade><latitudePropriedade>"
           "-18.9181</latitudePropriedade><longitudePropriedade>-54.8442</longitudePropriedade><CAR>MS-5007406-ABCD1234</CAR>"
           "<codPropriedade>6101</codPropriedade><nfPropriedade>4521</nfPropriedade><GTA>0456789</GTA><sifDesossa>4507</sifDesossa>"
           "</entrada>";
}

std::string caixa(const char* nota, const char* codigo, const char* nome, const char* peso, const char* id, const char* data,
                  const char* inter, const char* palete)
{
    return std::string("<caixa><codigoArquivo>2</codigoArquivo><numeroPedido>6101</numeroPedido><codigoProduto>") + codigo +
           "</codigoProduto><nomeProduto>" + nome + "</nomeProduto><pesoLiquidoProduto>" + peso + "</pesoLiquidoProduto><idCaixa>" + id +
           "</idCaixa><dataDesossa>" + data + "</dataDesossa><loteDesossa><loteDesossa><inter>" + inter +
           "</inter></loteDesossa></loteDesossa><sifFrigorifico>4507</sifFrigorifico><numeroNota>" + nota + "</numeroNota><palete>" +
           palete + "</palete><cnpjDestino>1234567000190</cnpjDestino></caixa>";
}

std::string pedidoEsperado()
{
    // Entries without repeats, in their key order; the boxes once per outgoing invoice.
    return std::string(kDeclaracao) +
           "<pedido><tipoProteina>BOVINO</tipoProteina><numeroPedido>6101</numeroPedido><emailRetorno>qualidade@rastreio.example"
           "</emailRetorno><sifFrigorifico>4507</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService><entradas>" +
           entrada("31", "1", "4", "M", "142.350", "6101", "2026-12-13 22:15:00 UTC", "6101", "TRASEIRO SERROTE") +
           entrada("32", "2", "0", "F", "1,148.950", "6101", "2026-12-13 22:15:00 UTC", "6101", "TRASEIRO SERROTE") +
           entrada("33", "1", "2", "M", "133.000", "6102", "2026-12-12 21:40:00 UTC", "6102", "DIANTEIRO") + "</entradas><caixas>" +
           caixa("88101", "789123400001", "PICANHA BOVINA RESFRIADA ", "1,234.500", "CX6101000000001", "2026-12-14 08:30:00 UTC",
                 "2026-12-10 UTC", "901") +
           caixa("88102", "789123400001", "PICANHA BOVINA RESFRIADA ", "1,234.500", "CX6101000000001", "2026-12-14 08:30:00 UTC",
                 "2026-12-10 UTC", "901") +
           caixa("88101", "789123400001", "PICANHA BOVINA RESFRIADA ", "18.750", "CX6101000000002", "2026-12-14 08:31:10 UTC",
                 "2026-12-10 UTC", "901") +
           caixa("88102", "789123400001", "PICANHA BOVINA RESFRIADA ", "18.750", "CX6101000000002", "2026-12-14 08:31:10 UTC",
                 "2026-12-10 UTC", "901") +
           "</caixas></pedido>\n";
}

TEST_F(SafeTraceTest, TheOrdersXmlFromItsBoxesToTheAnimals)
{
    EXPECT_EQ(xmlDoPedido(6101), pedidoEsperado());
    // The branch whose head office takes part is there too; a root gives the declaration and
    // `pedidos`.
    const auto raiz = MontaRemessaSafeTrace(sessao(), 0, 6101);
    ASSERT_EQ(raiz->pedidos.itens().size(), 2u);
    EXPECT_EQ(raiz->pedidos.itens()[1]->numeroPedido, QStringLiteral("6102"));
    const QString todo = GeraXMLSafeTrace(*raiz);
    EXPECT_TRUE(todo.startsWith(QLatin1String(kDeclaracao) + QLatin1String("<pedidos><pedido>"))) << todo.left(80).toStdString();
    EXPECT_TRUE(todo.endsWith(QLatin1String("</pedido></pedidos>\n")));
}

TEST_F(SafeTraceTest, EdgesOfTheModel)
{
    // An order without boxes: empty lists and no protein type; no entries query runs.
    db().adminExec("delete from trelm_mat.nota_saida where sequencial_pedido = 6102");
    EXPECT_EQ(xmlDoPedido(6102), std::string(kDeclaracao) +
                                     "<pedido><tipoProteina></tipoProteina><numeroPedido>6102</numeroPedido><emailRetorno>"
                                     "qualidade@rastreio.example</emailRetorno><sifFrigorifico>4507</sifFrigorifico><siglaWebService>"
                                     "SAFETRACE</siglaWebService><entradas/><caixas/></pedido>\n");
    // A boning-only database: the box's slaughter date and SIF from its production order (or
    // nothing when the batch has neither an order nor a received item).
    db().adminExec("update trelm_pcp.ordem_producao set data_abate = date '2026-12-08', sif = '9999' where id_ordem_producao = 6101;"
                   "update trelm_pcp.lote_entrada set data_abate = null where id_lote_entrada = 6102;"
                   "update trelm_pcp.quarteio set id_registro_abate = null; delete from trelm_pec.registro_abate");
    const auto raiz = MontaRemessaSafeTrace(sessao(), 6101, 6101);
    const auto& caixas = raiz->pedidos.itens().front()->caixas.itens();
    ASSERT_EQ(caixas.size(), 4u);
    EXPECT_EQ(caixas[0]->loteDesossa->inter, QStringLiteral("2026-12-10 UTC"));  // the batch's own date first
    EXPECT_EQ(caixas[2]->loteDesossa->inter, QStringLiteral("2026-12-08 UTC"));
    EXPECT_EQ(caixas[2]->sifFrigorifico, QStringLiteral("9999"));
    // A code that is not a whole number fails the generation with the wrapped message.
    db().adminExec("delete from trelm_ven.produto_ean; update trelm_ven.produto set codigo_barra = '78912A' where sequencial_produto = 6101");
    try {
        MontaRemessaSafeTrace(sessao(), 6101, 6101);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Erro na geração dos dados de Integração Safe Trace: '78912A' não é um número inteiro válido");
    }
}

TEST_F(SafeTraceTest, SlaughterRecordsOfAReceivedBatchComeFromThePlantsDatabase)
{
    // The quarters' batch 6110 was received from plant 7, whose database the link PLANTA2 reaches;
    // the local copy lacks the second animal's slaughter record.
    TestDatabase planta;
    demo::loadDemoData(planta);
    db().adminExec("insert into trelm.unidade (codigo_empresa, dblink) values (7, 'PLANTA2');"
                   "update trelm_pcp.lote_entrada set id_item_recepcao_produto = 1 where id_lote_entrada = 6110;"
                   "insert into trelm_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, numero_caixa, codigo_empresa_origem)"
                   " values (6101, 'QT6110', 7);"
                   "delete from trelm_pec.registro_abate where id_registro_abate = 6102");
    try {
        MontaRemessaSafeTrace(sessao(), 6101, 6101);
        FAIL() << "a link that is not configured must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"PLANTA2\""), std::string::npos) << e.what();
    }
    platform::Settings::instance().setOverride("TRELM_DBLINK_PLANTA2", planta.name());
    EXPECT_EQ(xmlDoPedido(6101), pedidoEsperado());
}

// The service: answers each call with the next text of `respostas` (the last one repeated).
class ServicoSafeTrace {
public:
    explicit ServicoSafeTrace(std::vector<std::string> respostas) : respostas_(std::move(respostas))
    {
        http_.answerWith([this](const RecordedRequest&) {
            const size_t n = std::min(chamadas_++, respostas_.size() - 1);
            FakeAnswer a;
            a.contentType = "text/xml; charset=utf-8";
            a.body = FakeSoapServer::envelope("<xmlResponse xmlns=\"http://webservice.safetrace.com.br/\"><xmlResult>" + respostas_[n] +
                                              "</xmlResult></xmlResponse>");
            return a;
        });
    }
    std::string url() const { return http_.baseUrl() + "/LeitorCarnesWS"; }
    std::vector<RecordedRequest> pedidos() const { return http_.requests(); }

private:
    FakeHttpServer http_;
    std::vector<std::string> respostas_;
    std::atomic<size_t> chamadas_{0};
};

class EnvioSafeTraceTest : public SafeTraceTest {
protected:
    void aponta(const ServicoSafeTrace& s)
    {
        db().adminExec("update trelm_ven.parametros set url_safe_trace = '" + s.url() + "' where codigo_empresa = 5");
    }
    std::string estado()
    {
        return admin("select coalesce(max(situacao), '-') || '/' || count(data_envio) from trelm_ven.safetrace where sequencial_romaneio = 6101");
    }
    std::string notificacoes()
    {
        return admin("select coalesce(string_agg(concat_ws('|', assunto, mensagem, destinatario, coalesce(remetente, '')), ';'), '')"
                     " from trelm.notificacao where tabela = 'TRELM_VEN.SAFETRACE'");
    }
    std::string envia()
    {
        QString texto;
        try {
            EnviarRemessaSafeTrace(texto, true, 5, 6101);
            return "ok";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    ScriptedDialogs dialogos;
};

TEST_F(EnvioSafeTraceTest, EveryOrderStoredSentAndStamped)
{
    ServicoSafeTrace servico({""});
    aponta(servico);
    EXPECT_EQ(envia(), "ok");
    const auto pedidos = servico.pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    // The order's text as stored, line ends as CRLF, the user as the company code; the branch
    // whose head office takes part is really sent.
    EXPECT_NE(pedidos[0].body.find("&lt;pedido&gt;&lt;tipoProteina&gt;BOVINO"), std::string::npos) << pedidos[0].body.substr(0, 400);
    EXPECT_NE(pedidos[0].body.find("codigoEmpresa>RASTREIO</"), std::string::npos) << pedidos[0].body.substr(0, 300);
    EXPECT_NE(pedidos[1].body.find("&lt;numeroPedido&gt;6102"), std::string::npos);
    // The stored text's final line break ends its last line: one CR LF after the order, no
    // empty line more.
    {
        const std::string& corpo = pedidos[0].body;
        const size_t fim = corpo.rfind("&lt;/pedido&gt;");
        ASSERT_NE(fim, std::string::npos);
        const size_t de = fim + std::string("&lt;/pedido&gt;").size();
        QString resto = QString::fromStdString(corpo.substr(de, corpo.find('<', de) - de));
        resto.replace(QStringLiteral("&#13;"), QStringLiteral("\r")).replace(QStringLiteral("&#xd;"), QStringLiteral("\r"), Qt::CaseInsensitive);
        EXPECT_EQ(resto, QStringLiteral("\r\n"));
    }
    EXPECT_EQ(estado(), "E/1");
    EXPECT_EQ(admin("select string_agg(sequencial_pedido || ':' || situacao || ':' || enviado_manual, ',' order by sequencial_pedido)"
                    " from trelm_ven.safetrace_pedido"),
              "6101:E:0,6102:E:0");
    EXPECT_EQ(admin("select xml_remessa from trelm_ven.safetrace_pedido where sequencial_pedido = 6101"), pedidoEsperado());
    EXPECT_EQ(notificacoes(), "");
}

TEST_F(EnvioSafeTraceTest, TheSecondOfThreeRefusedStopsTheRest)
{
    db().adminExec("insert into trelm_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao,"
                   " sequencial_romaneio) values (6103, 6103, 5, 6101, 'F', 6101)");
    ServicoSafeTrace servico({"", "Estrutura com falha: caixa sem lote", ""});
    aponta(servico);
    EXPECT_EQ(envia(), "Falha no envio do XML. Erro: Estrutura com falha: caixa sem lote Pedido: 6102");
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(estado(), "P/1");
    EXPECT_EQ(admin("select string_agg(sequencial_pedido::text, ',' order by sequencial_pedido) from trelm_ven.safetrace_pedido"),
              "6101,6102");
    // The demo's template, its placeholder written in lower case.
    EXPECT_EQ(notificacoes(), "Rastreabilidade: falha no romaneio|O envio do romaneio 6101 à rastreabilidade falhou. Resposta: "
                              "Estrutura com falha: caixa sem lote|qualidade@rastreio.example|rastreabilidade@rastreio.example");
}

TEST_F(EnvioSafeTraceTest, SettingsAndSwitch)
{
    struct Caso {
        const char* ajuste;
        const char* resposta;
    };
    const Caso casos[] = {
        {"integra_safe_trace = 0", "ok"},
        {"url_safe_trace = null", "URL do webservice não está parametrizado!"},
        {"usuario_safe_trace = null", "O Usuário do webservice não está parametrizado!"},
        {"senha_safe_trace = null", "A Senha do webservice não está parametrizado!"},
        {"destinatario_safe_trace = null",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        db().adminExec(std::string("update trelm_ven.parametros set ") + c.ajuste + " where codigo_empresa = 5");
        EXPECT_EQ(envia(), c.resposta);
        db().adminExec("update trelm_ven.parametros set integra_safe_trace = 1, url_safe_trace = 'http://127.0.0.1:1/x',"
                       " usuario_safe_trace = 'RASTREIO', senha_safe_trace = 'demo-rastreio',"
                       " destinatario_safe_trace = 'qualidade@rastreio.example' where codigo_empresa = 5");
    }
    EXPECT_EQ(estado(), "-/0");
    EXPECT_EQ(notificacoes(), "");
}

TEST_F(EnvioSafeTraceTest, MissingOrBrokenLibrary)
{
    QTemporaryDir pasta;
    DefinePastaDLLSafeTrace(pasta.path());
    db().adminExec("delete from trelm.auto_texto where id_auto_texto = 6101");
    EXPECT_EQ(envia(), "Falha no envio do XML. Erro: DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.");
    EXPECT_EQ(estado(), "P/0");
    // No template: the default subject and message, no sender.
    EXPECT_EQ(notificacoes(), "Falha envio/estrutura Integração Safe Trace|Falha ao enviar o XML de Integração Safe Trace para o "
                              "romanenio 6101.|qualidade@rastreio.example|");

    QFile quebrada(pasta.filePath(QStringLiteral("DLLSafeTrace.so")));
    ASSERT_TRUE(quebrada.open(QIODevice::WriteOnly));
    quebrada.write("isto não é uma biblioteca");
    quebrada.close();
    const std::string falha = envia();
    EXPECT_EQ(falha.rfind("Falha no envio do XML. Erro: ", 0), 0u);
    EXPECT_NE(falha.find("DLLSafeTrace.so"), std::string::npos) << falha;
}

TEST_F(EnvioSafeTraceTest, TheNotificationLeavesTheCallersOpenWorkAlone)
{
    db::TransactionScope chamador(sessao());
    sessao().execute("update trelm_ven.pedido set observacao = 'EM EXPEDICAO' where sequencial_pedido = 6101");
    InsereNotificacaoSafeTrace(QStringLiteral("qualidade@rastreio.example"), QStringLiteral("FALHA X"), 5, 6101, 6101);
    EXPECT_TRUE(sessao().inTransaction());
    EXPECT_EQ(admin("select coalesce(observacao, '-') from trelm_ven.pedido where sequencial_pedido = 6101"), "-");
    EXPECT_EQ(admin("select count(*) from trelm.notificacao where mensagem like '%FALHA X'"), "1");
    chamador.commit();
    EXPECT_EQ(admin("select observacao from trelm_ven.pedido where sequencial_pedido = 6101"), "EM EXPEDICAO");
}

// An order whose XML was never stored is a failure, never an acceptance.
TEST_F(EnvioSafeTraceTest, NothingStoredIsNothingSent)
{
    ServicoSafeTrace servico({""});
    aponta(servico);
    QString texto;
    try {
        EnviarRemessaSafeTrace(texto, false, 5, 6101);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Falha no envio do XML. Erro: O XML do pedido 6101 não foi encontrado: nada foi enviado.");
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace
} // namespace trelm::test
