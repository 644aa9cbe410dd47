// The manager client against the fake manager: the settings read in order, the base address and
// the cookie, every request's path and body in both form encodings, the configuration and the
// certificate queries, a manager that does not answer, downloads.

#include "edoc/ManagerEdoc.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// Drives the manager client against a local HTTP server that records requests and plays back
// prepared answers. A test calls configura, which reads the address, credentials and delimiter
// from the company's parameter row, then passes a request built by the req functions to executa
// and looks at what the server received or what the client made of the reply. The client keeps the
// settings it has read, so configura must run before the first request and again after the row
// changes. Failures arrive as ErroManager, whose text the tests compare.
class ManagerEdocTest : public test::EdocTest {};

TEST_F(ManagerEdocTest, MissingSettingsInOrderKeepThePreviousConnection)
{
    ManagerEdoc m;
    m.configura(1, QVariant());
    // Kept to show later that a failed configuration does not replace an address that already
    // works.
    const QString anterior = m.ServerURL();
    ASSERT_EQ(anterior, QStringLiteral("http://127.0.0.1:%1").arg(manager().port()));
    EXPECT_EQ(m.delimitador(), "|");

    // Listed in the order in which the client checks the settings; the messages below use the same
    // index.
    const char* colunas[] = {"EDOC_HOST", "EDOC_PORTA", "EDOC_GRUPO", "EDOC_USUARIO", "EDOC_SENHA", "EDOC_DELIMITADOR"};
    const char* mensagens[] = {"Atenção! Host não configurado!",    "Atenção! Porta não configurada!",
                               "Atenção! Grupo não configurado!",   "Atenção! Usuario não configurado!",
                               "Atenção! Senha não configurada!",   "Atenção! Delimitador não configurado!"};
    // Clearing the settings from the last to the first: each time the first missing one is named.
    for (int i = 5; i >= 0; --i) {
        sessao().execute(QStringLiteral("UPDATE TRELM_NFE.PARAMETROS SET %1 = NULL WHERE CODIGO_EMPRESA = 1")
                             .arg(QString::fromLatin1(colunas[i])));
        // A new script for each pass, so the count of one dialog below refers to this pass alone.
        test::ScriptedDialogs dialogos;
        dialogos.ok(QString::fromUtf8(mensagens[i]));
        // Unlike configura, which throws, this call shows the error in a dialog with the given
        // title and returns false.
        EXPECT_FALSE(m.setarParametrosEDoc(1, QVariant(), "Gerenciador e-Doc"));
        // Asserted rather than expected, because the next lines index the first record.
        ASSERT_EQ(dialogos.records().size(), 1u);
        EXPECT_EQ(dialogos.records()[0].title, "Gerenciador e-Doc");
        EXPECT_TRUE(dialogos.records()[0].text.startsWith(
            "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r"));
        // Both the address and the delimiter must survive the failure: settings read before the
        // missing one may not be taken over halfway.
        EXPECT_EQ(m.ServerURL(), anterior);
        EXPECT_EQ(m.delimitador(), "|");
    }
    // A company without any row fails on the host.
    ManagerEdoc outro;
    // The inner catch checks the text and throws again so that EXPECT_THROW can check the type.
    EXPECT_THROW(
        {
            try {
                outro.configura(999, QVariant());
            } catch (const ErroManager& e) {
                EXPECT_EQ(e.texto(), "Atenção! Host não configurado!");
                throw;
            }
        },
        ErroManager);
    // This client was never configured, so there is no earlier address to keep and the URL stays
    // empty.
    EXPECT_TRUE(outro.ServerURL().isEmpty());
}

TEST_F(ManagerEdocTest, CookieCarriesTheCompanyOrTheIssuerCnpj)
{
    // Stored with punctuation on purpose: the cookie must carry the digits alone, 12345678000190.
    sessao().execute("UPDATE TRELM_FIS.EMPRESA SET CGC = '12.345.678/0001-90' WHERE CODIGO_EMPRESA = 1");
    ManagerEdoc m;
    // A null issuer makes the cookie fall back on the company's own CNPJ.
    m.configura(1, QVariant());
    m.executa(req::status("nfe"));
    EXPECT_EQ(manager().ultima().cookie,
              "ManagerAPIWeb=cnpj=12345678000190&grupo=grupo1&usuario=admin&senha=segredo-123;");
    EXPECT_EQ(manager().ultima().header("Accept"), "*/*");
    EXPECT_EQ(manager().ultima().header("Content-Language"), "pt-br");

    // An issuer passed here takes the company's place in the cookie, while the group and the
    // credentials stay the same.
    m.configura(1, QString("99888777000166"));
    m.executa(req::status("cte"));
    EXPECT_EQ(manager().ultima().cookie,
              "ManagerAPIWeb=cnpj=99888777000166&grupo=grupo1&usuario=admin&senha=segredo-123;");
    // The issuer changes the cookie but not the stored parameters, which still hold the company's
    // CNPJ.
    EXPECT_EQ(m.parametros().cnpj, "12345678000190");
    EXPECT_EQ(m.parametros().qtdDiasNotificacao, 30);
}

TEST_F(ManagerEdocTest, EveryRequestPathAndBody)
{
    ManagerEdoc m;
    m.configura(1, QVariant());
    const test::FakeEdocManager& f = manager();
    using Campos = CamposForm;
    const QString chave = "35201212345678000190550010000001231000001230";

    // One request and what the server must see of it: params is the decoded query string and form
    // the decoded body. Being maps, they do not check the order of the fields; the byte
    // comparisons at the end of the test do that.
    struct Caso {
        const char* nome;
        Requisicao r;
        const char* metodo;
        const char* caminho;
        std::map<std::string, std::string> params;
        std::map<std::string, std::string> form;
    };
    // Contains line ends, an ampersand, a plus, a percent sign and equals signs, which would split
    // or alter the body if they were not escaped.
    const QString tx2 = "Formato=tx2\r\nNumLote=77\r\nnatOp_B04=VENDA & REMESSA+1%";
    // Some cases look alike but differ. The lot query asks for xmotivo and nnf where the key query
    // asks for motivo and numero; the city passed for the certificate is sent for nfse and dropped
    // for nfe; getconfig goes without a value in one request and as GetConfig=1 in another. posta
    // runs with its last argument false and true, and both must arrive as plain fields.
    const Caso casos[] = {
        {"envia", req::envia("nfe", tx2), "POST", "/ManagerAPIWeb/nfe/envia", {}, {{"arquivo", tx2.toStdString()}}},
        {"consulta lote", req::consultaLoteNFe("77"), "GET", "/ManagerAPIWeb/nfe/consulta",
         {{"Campos", "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,"
                     "nprotcanc,xmldestinatario"},
          {"Visao", "TspdNFe"}, {"Filtro", "lote=77"}}, {}},
        {"consulta chave", req::consultaChaveNFe(chave), "GET", "/ManagerAPIWeb/nfe/consulta",
         {{"limite", "1"},
          {"Campos", "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,"
                     "nprotcanc"},
          {"Filtro", "chave=" + chave.toStdString()}}, {}},
        {"xml cancelamento", req::consultaXmlCancelamentoNFe(chave), "GET", "/ManagerAPIWeb/nfe/consulta",
         {{"limite", "1"}, {"Campos", "xmlcancdestinatario"}, {"Visao", "TspdNFe"}, {"Filtro", "chave=" + chave.toStdString()}}, {}},
        {"resolve", req::resolve("nfe", chave), "POST", "/ManagerAPIWeb/nfe/resolve", {}, {{"chaveNota", chave.toStdString()}}},
        {"descarta", req::descarta("cte", chave), "POST", "/ManagerAPIWeb/cte/descarta", {}, {{"chaveNota", chave.toStdString()}}},
        {"email (formulário inteiro)",
         req::email("nfe", Campos{{"EmailDestinatario", "a@b.com;c@d.com"}, {"ChaveNota", chave}, {"EmailCCo", ""},
                                  {"EmailCC", ""}, {"Assunto", "NF-e nº 1 & cia"}, {"Texto", "Olá"}, {"AnexaPDF", "1"}}),
         "POST", "/ManagerAPIWeb/nfe/email", {},
         {{"EmailDestinatario", "a@b.com;c@d.com"}, {"ChaveNota", chave.toStdString()}, {"EmailCCo", ""}, {"EmailCC", ""},
          {"Assunto", "NF-e nº 1 & cia"}, {"Texto", "Olá"}, {"AnexaPDF", "1"}}},
        {"xml", req::xml("nfe", chave), "GET", "/ManagerAPIWeb/nfe/xml", {{"ChaveNota", chave.toStdString()}}, {}},
        {"cancela", req::cancela("nfse", Campos{{"ChaveNota", chave}, {"Justificativa", "erro de digitação"}, {"CNPJ", "1"}, {"Grupo", "g"}}),
         "POST", "/ManagerAPIWeb/nfse/cancela", {},
         {{"ChaveNota", chave.toStdString()}, {"Justificativa", "erro de digitação"}, {"CNPJ", "1"}, {"Grupo", "g"}}},
        {"inutiliza", req::inutiliza("nfe", Campos{{"NNFIni", "1"}, {"NNFFin", "3"}}), "POST", "/ManagerAPIWeb/nfe/inutiliza",
         {}, {{"NNFIni", "1"}, {"NNFFin", "3"}}},
        {"status", req::status("nfe"), "GET", "/ManagerAPIWeb/nfe/status", {}, {}},
        {"getconfig", req::modoGetConfig("mdfe"), "GET", "/ManagerAPIWeb/mdfe/modo", {{"getconfig", ""}}, {}},
        {"GetConfig=1", req::modoGetConfig1("nfce"), "GET", "/ManagerAPIWeb/nfce/modo", {{"GetConfig", "1"}}, {}},
        {"modo", req::modo("cte", "FSDA"), "GET", "/ManagerAPIWeb/cte/modo", {{"Modo", "FSDA"}}, {}},
        {"certificado", req::vencimentoCertificado("nfe", "grupo1", "123", "x"), "GET", "/ManagerAPIWeb/nfe/modo",
         {{"GETVENCIMENTOCERTIFICADO", ""}, {"Grupo", "grupo1"}, {"CNPJ", "123"}}, {}},
        {"certificado nfse", req::vencimentoCertificado("nfse", "grupo1", "123", "São Paulo"), "GET",
         "/ManagerAPIWeb/nfse/modo",
         {{"GETVENCIMENTOCERTIFICADO", ""}, {"nomecidade", "São Paulo"}, {"Grupo", "grupo1"}, {"CNPJ", "123"}}, {}},
        {"unidade tributada", req::imprimirUnidadeTributada("1"), "GET", "/ManagerAPIWeb/nfe/modo",
         {{"ImprimirUnidadeTributada", "1"}}, {}},
        {"imprime", req::imprime("mdfe", Campos{{"ChaveNota", chave}, {"Impressora", "Expedição"}, {"Url", "1"}}), "GET",
         "/ManagerAPIWeb/mdfe/imprime",
         {{"ChaveNota", chave.toStdString()}, {"Impressora", "Expedição"}, {"Url", "1"}}, {}},
        {"printmanager", req::printManager(Campos{{"Arquivo", "x.pdf"}}), "POST", "/ManagerAPIWeb/printmanager", {},
         {{"Arquivo", "x.pdf"}}},
        {"exportaxml (formulário inteiro)",
         req::exportaXmlNFSe(Campos{{"DtInicial", "01/12/2026"}, {"DtFinal", "31/12/2026"}, {"NomeCidade", "São Paulo"}}),
         "POST", "/ManagerAPIWeb/nfse/exportaxml", {},
         {{"DtInicial", "01/12/2026"}, {"DtFinal", "31/12/2026"}, {"NomeCidade", "São Paulo"}}},
        {"consulta de outro tipo", req::consulta("cte", Campos{{"Filtro", "chave=1"}}), "GET", "/ManagerAPIWeb/cte/consulta",
         {{"Filtro", "chave=1"}}, {}},
        {"encerra", req::posta("mdfe", "encerra", Campos{{"ChaveNota", "k"}}, false), "POST", "/ManagerAPIWeb/mdfe/encerra",
         {}, {{"ChaveNota", "k"}}},
        {"inccond", req::posta("mdfe", "inccond", Campos{{"ChaveNota", "k"}, {"xNome", "José"}}, true), "POST",
         "/ManagerAPIWeb/mdfe/inccond", {}, {{"ChaveNota", "k"}, {"xNome", "José"}}},
    };
    for (const Caso& c : casos) {
        // Adds the name of the case to a failure, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.nome);
        // The reply is ignored here; this test is about what was sent.
        m.executa(c.r);
        const test::EdocRequest e = f.ultima();
        EXPECT_EQ(e.method, c.metodo);
        EXPECT_EQ(e.path, c.caminho);
        // The whole map is compared, so an extra parameter fails as well as a missing one.
        // Requests with nothing in the query or the body expect an empty map.
        EXPECT_EQ(e.params, c.params);
        EXPECT_EQ(e.form, c.form);
    }

    // The two encodings, byte for byte.
    EXPECT_EQ(camposCodificados({{"a", "x y&z"}, {"b", "ç"}}), QByteArray("a=x+y%26z&b=%C3%A7"));
    // Here the fields are first joined with a carriage return and the result is then encoded as
    // one piece, so the separators are escaped too: = becomes %3D and the carriage return %0D.
    EXPECT_EQ(formularioCodificado({{"a", "x y"}, {"b", "1"}}), QByteArray("a%3Dx+y%0Db%3D1"));
}

TEST_F(ManagerEdocTest, ConsultLinesFromTheStoreInTheOrderOfCampos)
{
    test::EdocDocumento d;
    d.chave = "35201212345678000190550010000001231000001230";
    d.nprotenvio = "135";
    d.cstat = "100";
    d.xmotivo = "Autorizado o uso da NF-e";
    d.situacao = "AUTORIZADA";
    d.nnf = "123";
    d.serie = "1";
    d.lote = "77";
    // The document must be in the server's store before the queries, which find it by its key and
    // by lot 77.
    manager().guarda(d);
    ManagerEdoc m;
    m.configura(1, QVariant());
    const QString porChave = m.executa(req::consultaChaveNFe(QString::fromStdString(d.chave))).trimmed();
    TRetornoManager r;
    // The parser needs the delimiter the client read from the settings. The function passed last
    // returns its text unchanged.
    validarRetornoConsulta(porChave, r, 1, {m.delimitador(), TipoAba::NFe, [](const QString& l) { return l; }});
    EXPECT_EQ(r.protocolo, "135");
    // The status word is reduced to a letter: AUTORIZADA becomes A.
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.numero_documento, "123");
    const QString porLote = m.executa(req::consultaLoteNFe("77"));
    // The lot query asks for 13 columns, so a line has 12 delimiters; columns without a value must
    // still keep their place.
    EXPECT_EQ(porLote.trimmed().count('|'), 12);
}

TEST_F(ManagerEdocTest, ConfigurationAndCertificate)
{
    ManagerEdoc m;
    m.configura(1, QVariant());
    manager().configuracao = "ModoOperacao=Normal\r\nNumeroAutomatico=1\r\n";
    // The value returned is that of NumeroAutomatico, not of the mode on the line before it. The
    // type is given in capitals, but the path uses lower case.
    EXPECT_EQ(m.consultarConfiguracaoManager("NFE"), "1");
    EXPECT_EQ(manager().ultima().path, "/ManagerAPIWeb/nfe/modo");
    // For NFSE the result is empty although the server holds the same configuration text.
    EXPECT_EQ(m.consultarConfiguracaoManager("NFSE"), "");

    // Today is taken from the database and cut to midnight, so the offsets below are whole days
    // from that date.
    const QDate hoje = sessao().execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
    // The cases sit on the edges: 30 days gives no notice and 29 is the first that does, 0 has its
    // own wording, and a negative count means expired.
    struct {
        int dias;
        const char* aviso;
    } casos[] = {
        {30, ""},
        {29, "Faltam 29 Dia(s) para vencer o Certificado Digital!"},
        {0, "O Certificado Digital Vence Hoje!"},
        {-2, "O Certificado Digital expirou!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dias);
        // The late hour shows that days are counted by date: a certificate ending today at
        // 23:59:59 gives 0, not 1.
        manager().certificado(hoje.addDays(c.dias).toString("dd/MM/yyyy").toStdString() + " 23:59:59");
        const ManagerEdoc::Certificado cert = m.vencimentoCertificado("nfe");
        EXPECT_EQ(cert.dias, c.dias);
        EXPECT_EQ(cert.aviso, QString::fromUtf8(c.aviso));
        // The red mark starts at the same limit as the notice and stays on after expiry.
        EXPECT_EQ(cert.dataVermelha, c.dias < 30);
        const test::EdocRequest e = manager().ultima();
        EXPECT_EQ(e.params.at("Grupo"), "grupo1");
    }
    // This reply leads to a notice in the result, whereas the exception reply further down is
    // thrown.
    manager().certificado("");
    EXPECT_EQ(m.vencimentoCertificado("nfe").aviso, "Data de Validade do Certificado não encontrada!");
    // The first field is dropped, and the second and third are joined with a space to form the
    // error text.
    manager().responde("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO", "x|EspdManagerException|Certificado ausente");
    try {
        m.vencimentoCertificado("nfe");
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        FAIL();
    } catch (const ErroManager& e) {
        EXPECT_EQ(e.texto(), "EspdManagerException Certificado ausente");
    }
}

TEST_F(ManagerEdocTest, TwoManagersAtOnce)
{
    // The second server has its own port and is assigned to company 2, so each client has a
    // different address to remember.
    test::FakeEdocManager segundo;
    configuraManager(2, segundo.port());
    ManagerEdoc a, b;
    a.configura(1, QVariant());
    b.configura(2, QVariant());
    segundo.status = "AMBIENTE=1|MODOATUAL=EPEC|SCAN=X|NORMAL=Y|[Estatística]";
    // The client configured last is used first, then the other one. If the two shared their
    // settings, the second call would reach the wrong server and also read EPEC.
    EXPECT_EQ(validarStatus(b.executa(req::status("nfe"))).modoAtual, "EPEC");
    EXPECT_EQ(validarStatus(a.executa(req::status("nfe"))).modoAtual, "Normal");
    // One request on each side shows that neither client used the other's server, and that
    // configura itself sends none.
    EXPECT_EQ(manager().requisicoes().size(), 1u);
    EXPECT_EQ(segundo.requisicoes().size(), 1u);
}

TEST_F(ManagerEdocTest, RefusedOrSlowManagerFailsWithoutCredentials)
{
    test::RefusedPort recusada;
    configuraManager(1, recusada.port());
    ManagerEdoc m;
    // Configuring succeeds although nothing accepts connections on the port; the failure appears
    // with the first request.
    m.configura(1, QVariant());
    try {
        m.executa(req::status("nfe"));
        FAIL();
    } catch (const ErroManager& e) {
        // 10061 is the Winsock code for a refused connection; 10060, checked further down, is the
        // one for a time-out.
        EXPECT_TRUE(e.texto().contains("10061")) << e.texto().toStdString();
        // The cookie of the failed request holds the user and the password, and this text may be
        // shown on screen, so neither may appear in it.
        EXPECT_FALSE(e.texto().contains("segredo")) << e.texto().toStdString();
        EXPECT_FALSE(e.texto().contains("admin"));
    }

    configuraManager(1, manager().port());
    // Changing the row is not enough: the client would go on using the refused port until it is
    // configured again.
    m.configura(1, QVariant());
    manager().atraso(std::chrono::milliseconds(1500));
    // The server answers after 1500 ms and the client gives up after 300 ms, so the wait ends on
    // the time-out well before the reply.
    m.timeoutMs = 300;
    try {
        m.executa(req::status("nfe"));
        FAIL();
    } catch (const ErroManager& e) {
        EXPECT_TRUE(e.texto().contains("10060")) << e.texto().toStdString();
        EXPECT_FALSE(e.texto().contains("segredo"));
    }
    // Ends the delay so that later requests to this server are answered at once.
    manager().atraso(std::chrono::milliseconds(0));
}

TEST_F(ManagerEdocTest, DownloadsAFileTheManagerServes)
{
    ManagerEdoc m;
    m.configura(1, QVariant());
    // Holds line feeds, so a download that converted line ends would not match in the comparison
    // below.
    const std::string pdf = "%PDF-1.4\n%fake\n";
    const QString url = QString::fromStdString(manager().serveArquivo("danfe.pdf", pdf));
    QTemporaryDir dir;
    const QString destino = dir.filePath("danfe.pdf");
    m.baixaArquivo(url, destino);
    QFile f(destino);
    // Asserted, because reading from a file that did not open would only give a misleading
    // mismatch.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), pdf);
    // A path the server does not serve must raise an error instead of passing as a finished
    // download.
    EXPECT_THROW(m.baixaArquivo(QString::fromStdString(manager().baseUrl()) + "/arquivos/nada.pdf", destino), ErroManager);
}

} // namespace
