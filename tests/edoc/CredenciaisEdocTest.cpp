// What the e-document clients send with a credential: over https always, over plain http only to
// the hosts the installation names, never to an address without its scheme; the manager's cookie
// values as they stand, or refused when they would change what the manager reads.

#include "edoc/Averbacao.h"
#include "edoc/ConsultaCadastro.h"
#include "edoc/ManagerEdoc.h"
#include "edoc/WS_CEP.h"
#include "platform/Settings.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trelm;
using namespace trelm::edoc;

namespace {

class CredenciaisEdocTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        platform::Settings::instance().setOverride("TRELM_HTTP_CA_FILE", test::FakeHttpServer::caFile());
    }
    // The company's manager at `host` (with or without its scheme) and `porta`.
    void apontaManager(const QString& host, int porta)
    {
        sessao().execute("UPDATE TRELM_NFE.PARAMETROS SET EDOC_HOST = :H, EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1",
                         db::Params().set("H", host).set("P", QString::number(porta)));
    }
};

// One client pointed at a peer: where the peer listens goes in as the client's own setting, then
// the client runs. The text of its failure, empty when it ran.
struct Cliente {
    const char* nome;
    std::function<void(const QString& esquema, int porta)> aponta;
    std::function<void()> chama;
};

TEST_F(CredenciaisEdocTest, EachClientSendsItsCredentialOnlyOverAProtectedAddress)
{
    auto& ajustes = platform::Settings::instance();
    const Cliente clientes[] = {
        {"Manager eDoc (cookie)",
         [this](const QString& esquema, int porta) { apontaManager(esquema + "127.0.0.1", porta); },
         [] {
             ManagerEdoc m;
             m.configura(1, QVariant());
             m.executa(req::status("nfe"));
         }},
        {"consulta de cadastro do Manager (usuário e senha)",
         [this](const QString& esquema, int porta) { apontaManager(esquema + "127.0.0.1", porta); },
         [] {
             // A document of its own each time: an answer kept from an earlier case is not sent for.
             static int n = 0;
             TXMLCadastro c;
             ConsultaCadastro(QStringLiteral("111111110001%1").arg(10 + n++), QStringLiteral("MS"), c, 3000);
             if (c.MotivoRetorno.contains(QLatin1String("TRELM_HTTP_PLAIN_HOSTS")))
                 throw std::runtime_error(c.MotivoRetorno.toStdString());
         }},
        {"serviço de CEP (hash de acesso)",
         [](const QString& esquema, int porta) {
             platform::Settings::instance().setOverride(
                 "TRELM_CEP_URL", (esquema + QStringLiteral("127.0.0.1:%1/cep.soap").arg(porta)).toStdString());
         },
         [] { ConsultaCep(QStringLiteral("hash-de-acesso"), QStringLiteral("79000000"), QString(), 3000); }},
        {"averbação (usuário e senha)",
         [](const QString& esquema, int porta) {
             platform::Settings::instance().setOverride(
                 "TRELM_AVERBACAO_URL", (esquema + QStringLiteral("127.0.0.1:%1").arg(porta)).toStdString());
         },
         [] { (void)ObterServicoAverbacao(); }},
    };
    struct Caso {
        const char* esquema;
        const char* hosts;
        bool envia;
    };
    const Caso casos[] = {{"http://", "127.0.0.1", true},  {"http://", "", false},    {"http://", "erp.interno", false},
                          {"https://", "", true},          {"https://", "127.0.0.1", true}};
    for (const Cliente& cliente : clientes) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(cliente.nome) + " " + caso.esquema + " [" + caso.hosts + "]");
            const bool tls = QLatin1String(caso.esquema) == QLatin1String("https://");
            test::FakeHttpServer peer(tls ? test::FakeHttpServer::Tls::Trusted : test::FakeHttpServer::Tls::None);
            peer.answer(200, "ok");
            ajustes.setOverride("TRELM_HTTP_PLAIN_HOSTS", caso.hosts);
            cliente.aponta(QString::fromLatin1(caso.esquema), peer.port());
            QString erro;
            try {
                cliente.chama();
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            const bool averbacao = QLatin1String(cliente.nome).startsWith(QLatin1String("averba"));
            if (caso.envia) {
                EXPECT_FALSE(erro.contains(QLatin1String("TRELM_HTTP_PLAIN_HOSTS"))) << erro.toStdString();
                // The insurer's client hands out its endpoint; its operations send through it.
                if (!averbacao) {
                    EXPECT_EQ(peer.requests().size(), 1u) << erro.toStdString();
                }
            } else {
                EXPECT_TRUE(erro.contains(QLatin1String("usa http:// sem criptografia"))
                            && erro.contains(QLatin1String("TRELM_HTTP_PLAIN_HOSTS")))
                    << erro.toStdString();
                EXPECT_TRUE(peer.requests().empty());
            }
        }
    }
    // An address without a scheme would go as plain http: refused like one.
    ajustes.setOverride("TRELM_HTTP_PLAIN_HOSTS", "");
    ajustes.setOverride("TRELM_AVERBACAO_URL", "127.0.0.1:9");
    EXPECT_THROW(ObterServicoAverbacao(), std::runtime_error);
}

TEST_F(CredenciaisEdocTest, ManagerAddressMayBeHttpsAndItsCookieGoesAsItStands)
{
    test::FakeHttpServer seguro(test::FakeHttpServer::Tls::Trusted);
    seguro.answer(200, "AMBIENTE=2|MODOATUAL=Normal|SCAN=X|NORMAL=Y|[Estatística]");
    apontaManager(QStringLiteral("https://127.0.0.1"), seguro.port());
    platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "");
    ManagerEdoc m;
    m.configura(1, QVariant());
    EXPECT_EQ(m.ServerURL(), QStringLiteral("https://127.0.0.1:%1").arg(seguro.port()));
    m.executa(req::status("nfe"));
    ASSERT_EQ(seguro.requests().size(), 1u);
    EXPECT_NE(seguro.requests()[0].header("Cookie").find("&grupo=grupo1&usuario=admin&senha=segredo-123;"),
              std::string::npos);
}

TEST_F(CredenciaisEdocTest, ManagerCredentialsThatWouldBreakTheCookieAreRefused)
{
    // Values the manager reads raw: one holding a separator of the cookie would change what it
    // reads, so the window says so and keeps its previous connection.
    ManagerEdoc m;
    m.configura(1, QVariant());
    const QString anterior = m.ServerURL();
    struct Caso {
        const char* coluna;
        const char* valor;
        const char* nome;
    };
    const Caso casos[] = {{"EDOC_SENHA", "abc&usuario=root", "A senha"}, {"EDOC_SENHA", "a;b", "A senha"},
                          {"EDOC_SENHA", "a=b", "A senha"},              {"EDOC_USUARIO", "adm\r\nX-Outro: 1", "O usuário"},
                          {"EDOC_GRUPO", "g\n2", "O grupo"},             {"EDOC_USUARIO", "ad;min", "O usuário"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor);
        configuraManager(1, manager().port());
        sessao().execute(QStringLiteral("UPDATE TRELM_NFE.PARAMETROS SET %1 = :V WHERE CODIGO_EMPRESA = 1")
                             .arg(QLatin1String(c.coluna)),
                         db::Params().set("V", QString::fromUtf8(c.valor)));
        test::ScriptedDialogs dialogos;
        dialogos.ok(QString::fromUtf8(c.nome) + QStringLiteral(" do Manager eDoc contém &, ;, = ou quebra de linha"));
        EXPECT_FALSE(m.setarParametrosEDoc(1, QVariant(), QStringLiteral("Gerenciador e-Doc")));
        EXPECT_EQ(m.ServerURL(), anterior);
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    // Other characters go as they stand (accents, blanks, other marks).
    configuraManager(1, manager().port());
    sessao().execute("UPDATE TRELM_NFE.PARAMETROS SET EDOC_SENHA = 'sé nha!@#' WHERE CODIGO_EMPRESA = 1");
    m.configura(1, QVariant());
    m.executa(req::status("nfe"));
    const std::string cookie = manager().ultima().header("Cookie");
    EXPECT_NE(cookie.find("&senha=sé nha!@#;"), std::string::npos) << cookie;
    EXPECT_EQ(CookieManager(QStringLiteral("1"), QStringLiteral("g"), QStringLiteral("u"), QStringLiteral("s")),
              QByteArray("Cookie: ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=s;"));
}

} // namespace
