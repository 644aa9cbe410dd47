// The bank-slip service's token goes with every request: over https always, over plain http only
// to the hosts the installation names, never to an address without its scheme.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/U_PlugBoleto.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Each case starts a local HTTP or HTTPS server, points the service's addresses at it and runs one
// slip print request. What reached the server, or the error raised instead, tells whether the
// token was allowed to leave. The fixture supplies the database session that the one-row title
// query needs.
class PlugBoletoCredenciaisTest : public test::ImpressaoBoletoTest {};

TEST_F(PlugBoletoCredenciaisTest, TheTokenGoesOnlyOverAProtectedAddress)
{
    auto& s = platform::Settings::instance();
    s.setOverride("CnpjSoftwareHousePlugBoleto", "11222333000144");
    s.setOverride("CnpjCedentePlugBoleto", "99888777000166");
    s.setOverride("TokenPlugBoleto", "0123456789abcdef0123456789abcdef");
    // Lets the client accept the fake server's certificate; without it the https case could fail
    // for a reason unrelated to the rule under test.
    s.setOverride("TRELM_HTTP_CA_FILE", test::FakeHttpServer::caFile());
    dataset::Query titulos(&Database1());
    titulos.setSql("SELECT 1 SEQUENCIAL_TITULO_RECEBER, 'PB1' ID_INTEGRACAO_PLUGBOLETO, 10 VALOR FROM DUAL");
    QTemporaryDir pasta;
    struct Caso {
        test::FakeHttpServer::Tls tls;
        const char* hosts;
        bool semEsquema;
        bool envia;
    };
    // Plain http passes only when the host is listed: an empty list and a list naming another host
    // both refuse. A listed host without its scheme is refused too, while https passes with an
    // empty list.
    const Caso casos[] = {{test::FakeHttpServer::Tls::None, "127.0.0.1", false, true},
                          {test::FakeHttpServer::Tls::None, "", false, false},
                          {test::FakeHttpServer::Tls::None, "outro.interno", false, false},
                          {test::FakeHttpServer::Tls::None, "127.0.0.1", true, false},
                          {test::FakeHttpServer::Tls::Trusted, "", false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tls == test::FakeHttpServer::Tls::None ? "http" : "https") + " [" + c.hosts + "]"
                     + (c.semEsquema ? " sem esquema" : ""));
        test::FakeHttpServer peer(c.tls);
        peer.answer(200, R"({"_dados":[]})");
        std::string base = peer.baseUrl();
        if (c.semEsquema)
            base = base.substr(base.find("://") + 3);
        s.setOverride("UrlBasePlugBoleto", base);
        s.setOverride("UrlImpressaoPlugBoleto", base);
        s.setOverride("TRELM_HTTP_PLAIN_HOSTS", c.hosts);
        QString erro;
        try {
            ImprimirLotePlugBoleto(nullptr, &titulos, QStringLiteral("Salva"), nullptr, pasta.path() + QLatin1Char('/'));
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        if (c.envia) {
            // Has to be an ASSERT, because the next line reads the first request and would run
            // past the end of an empty list.
            ASSERT_FALSE(peer.requests().empty()) << erro.toStdString();
            EXPECT_EQ(peer.requests()[0].header("token-sh"), "0123456789abcdef0123456789abcdef");
        } else {
            EXPECT_TRUE(peer.requests().empty());
            EXPECT_TRUE(erro.contains(QLatin1String("TRELM_HTTP_PLAIN_HOSTS"))) << erro.toStdString();
            // The token is these 16 characters twice, so the search also catches a message that
            // shows only half of it.
            EXPECT_FALSE(erro.contains(QLatin1String("0123456789abcdef")));
        }
    }
}

} // namespace
