// What the trip-monitoring clients send with a credential: over https always, over plain http
// only to the hosts the installation names. Trafegus (basic user and password), the token request
// of Ravex and PathFind (user and password in its body), the SOAP services' ports (their logins
// and tokens in every message) and the traceability service (the company's password).

#include "integrations/LeitorCarnesWS.h"
#include "platform/soap/Runtime.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoSMP.h"
#include "service_proxies/tipos/ApisulLog_Integracao_Modelo_Chamada.h"
#include "tests/integrations/MonitoramentoFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace trelm::test {
namespace {

// Runs four clients against a local fake server and checks whether a request leaves the program,
// given the address scheme and the hosts named in a setting. SetUp registers the service proxies
// on the global SOAP runtime after the base fixture is ready, and TearDown undoes that before the
// base closes. A client's failure can surface as window lines or as an exception text, so tudo
// joins both into one string and the checks need not know which path was taken.
class CredenciaisIntegracoesTest : public MonitoramentoTest {
protected:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        service_proxies::initializeAll(soap::Runtime::global());
        platform::Settings::instance().setOverride("TRELM_HTTP_CA_FILE", FakeHttpServer::caFile());
    }
    void TearDown() override
    {
        service_proxies::finalizeAll();
        soap::Runtime::global().releaseAll();
        MonitoramentoTest::TearDown();
    }
    // The progress lines and the failure texts, together.
    QString tudo(const QString& erro) const { return textos().join(QLatin1Char('\n')) + QLatin1Char('\n') + erro; }
};

TEST_F(CredenciaisIntegracoesTest, EachClientSendsItsCredentialOnlyOverAProtectedAddress)
{
    struct Cliente {
        const char* nome;
        // Points the client at `base` and runs it; a failure it raised, as text.
        std::function<QString(const std::string& base)> roda;
    };
    // Shared by reference between the first two clients, so each run inserts its own API row: 101
    // to 104 for Trafegus, then 105 to 108 for Ravex. A reused id would leave rows pointing at the
    // address of an earlier peer.
    int api = 100;
    const Cliente clientes[] = {
        {"Trafegus (basic)",
         [this, &api](const std::string& base) {
             ++api;
             console(api, base, {{"Authenticate", "/login"}, {"BuscarVeiculo", "/veiculos/"}});
             // Layout and API id must be in the table before logica() runs, because it calls
             // FormShow, after which vIdApi already holds the chosen API.
             db().adminExec("update trelm_ven.parametros set layout_integracao = 'T', id_api_carga_trafegus = "
                            + std::to_string(api));
             logica().btn_EnviaClick();
             return QString();
         }},
        {"Ravex (pedido de token)",
         [this, &api](const std::string& base) {
             ++api;
             console(api, base, {{"Authenticate", "/token"}, {"obterRotas", "/rotas?"}});
             db().adminExec("update trelm_ven.parametros set layout_integracao = 'X', id_api_ravex = " + std::to_string(api));
             logica().btnProcessaRetornoClick();
             return QString();
         }},
        {"porta SOAP do serviço de SMP (token)",
         [](const std::string& base) {
             auto porta = service_proxies::GetISMP(false, QString::fromStdString(base) + QStringLiteral("/smp"));
             service_proxies::smp_chamada::BuscaSMPModeloIntegracao busca;
             // The SOAP port reports failure by throwing, while the two window clients above
             // return an empty text and leave theirs in linhas.
             try {
                 porta->BuscaSMP(123456, &busca);
             } catch (const std::exception& e) {
                 return QString::fromUtf8(e.what());
             }
             return QString();
         }},
        {"rastreabilidade (senha da empresa)",
         [](const std::string& base) {
             // This client gets a runtime of its own, registered on each run and gone when the
             // lambda returns, so it does not depend on what SetUp put in the global one.
             soap::Runtime runtime;
             integrations::RegistraLeitorCarnesWS(runtime);
             try {
                 integrations::ChamaLeitorCarnesWS(runtime, QString::fromStdString(base) + QStringLiteral("/ws"),
                                                   QStringLiteral("<remessa/>"), QStringLiteral("1"), QStringLiteral("s3nh@"));
             } catch (const std::exception& e) {
                 return QString::fromUtf8(e.what());
             }
             return QString();
         }},
    };
    struct Caso {
        FakeHttpServer::Tls tls;
        const char* hosts;
        bool envia;
    };
    const Caso casos[] = {{FakeHttpServer::Tls::None, "127.0.0.1", true},
                          {FakeHttpServer::Tls::None, "", false},
                          {FakeHttpServer::Tls::None, "outro.interno", false},
                          {FakeHttpServer::Tls::Trusted, "", true}};
    for (const Cliente& cliente : clientes) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(cliente.nome) + (caso.tls == FakeHttpServer::Tls::None ? " http" : " https") + " ["
                         + caso.hosts + "]");
            FakeHttpServer peer(caso.tls);
            // The 500 answer makes no exchange succeed; what counts is only whether a request
            // arrived.
            peer.answer(500, "{}");
            platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", caso.hosts);
            linhas.clear();
            // The client runs while the argument is evaluated, before tudo reads the window lines,
            // so the text holds what this run wrote. Clearing linhas first keeps out the refusals
            // of earlier cases.
            const QString texto = tudo(cliente.roda(peer.baseUrl()));
            if (caso.envia) {
                EXPECT_FALSE(peer.requests().empty()) << texto.toStdString();
                // The run may still fail because of the 500, but not with the refusal that names
                // the setting.
                EXPECT_FALSE(texto.contains(QLatin1String("TRELM_HTTP_PLAIN_HOSTS"))) << texto.toStdString();
            } else {
                // An empty request list shows that the refusal came before anything was sent, not
                // after a first attempt.
                EXPECT_TRUE(peer.requests().empty());
                EXPECT_TRUE(texto.contains(QLatin1String("usa http:// sem criptografia"))
                            && texto.contains(QLatin1String("TRELM_HTTP_PLAIN_HOSTS")))
                    << texto.toStdString();
                EXPECT_FALSE(texto.contains(QLatin1String("s3nh@")));
            }
        }
    }
}

} // namespace
} // namespace trelm::test
