// Calls of the proxies' operations over HTTP against a local SOAP fake: the request each one
// sends (compared with its golden file in pedidos/), the SOAPAction and content type it carries,
// and the canned answer read back. Faults, HTTP errors and a closed port give clear errors that
// never quote the request.
//
// TRELM_GRAVA_PEDIDOS=1 rewrites the golden files from what the calls send.
#include "tests/support/TestSettings.h"
#include "platform/http/HttpTransport.h"
#include "platform/soap/Client.h"
#include "platform/soap/Namespaces.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/tipos/Dominio_Enumeradores.h"
#include "service_proxies/tipos/Pamcard.h"
#include "service_proxies/tipos/Rariridoza_Documentos.h"
#include "service_proxies/tipos/WebService_Carga.h"
#include "service_proxies/tipos/ZUR_WebService.h"
#include "tests/support/fakes/FakeSoapServer.h"

#include <QFile>

#include <gtest/gtest.h>

#include "Listas.h"

using namespace trelm;
using namespace trelm::soap;
namespace sp = trelm::service_proxies;
namespace zur = trelm::service_proxies::ZUR_WebService;

namespace {

// The same document with one element per line, to compare and to read; the bytes of each tag
// and text are kept as they were sent (prefixes and declarations included).
QByteArray indentado(const QByteArray& xml)
{
    // For "<a>x</a>" the pieces are "<a>", "x" and "</a>". Joined again they give the input byte
    // for byte, so the only thing this function adds is layout.
    std::vector<QByteArray> pecas; // tags and texts, in order
    for (qsizetype i = 0; i < xml.size();) {
        // A tag runs up to and including its '>', and a text stops just before the next '<'. When
        // indexOf finds nothing it returns -1, so fim is 0 for a tag and -1 for a text. The next
        // line turns both into "the rest of the input", so i moves forward and the loop ends even
        // on a truncated document.
        const qsizetype fim = xml[i] == '<' ? xml.indexOf('>', i) + 1 : xml.indexOf('<', i);
        const qsizetype ate = fim <= 0 ? xml.size() : fim;
        pecas.push_back(xml.mid(i, ate - i));
        i = ate;
    }
    QByteArray saida;
    int nivel = 0;
    for (std::size_t k = 0; k < pecas.size(); ++k) {
        const QByteArray& p = pecas[k];
        const bool fecha = p.startsWith("</");
        // Only a real opening tag may raise the level: the XML declaration and self-closing tags
        // have no closing tag that would lower it again.
        const bool abre = p.startsWith('<') && !fecha && !p.startsWith("<?") && !p.endsWith("/>");
        // Lowered before the line is written, so that a closing tag lines up with its opening tag.
        if (fecha)
            --nivel;
        // A stray closing tag would take the level below zero; qMax then writes it without
        // indentation.
        saida += QByteArray(qMax(nivel, 0), ' ') + p;
        // An element holding only text stays on one line.
        if (abre && k + 2 < pecas.size() && !pecas[k + 1].startsWith('<') && pecas[k + 2].startsWith("</")) {
            // The opening tag, its text and its closing tag are written together, and k skips the
            // two pieces already used. The level stays as it is because the closing tag won't pass
            // through the decrement above. An empty pair "<a></a>" has no text piece and therefore
            // takes two lines.
            saida += pecas[k + 1] + pecas[k + 2];
            k += 2;
        } else if (abre) {
            ++nivel;
        }
        saida += '\n';
    }
    return saida;
}

::testing::AssertionResult confereComArquivo(const QByteArray& pedido, const char* nome)
{
    // One path serves both modes, so a recording run overwrites the very file that later runs
    // compare with.
    const QString caminho = QString::fromStdString(trelm::test::sourcePath("tests/service_proxies/pedidos/")) + QLatin1String(nome);
    const QByteArray atual = indentado(pedido);
    QFile f(caminho);
    // Being set is enough: an empty value or 0 also turns recording on. Nothing is compared in
    // this mode, so the resulting files have to be read by a person before they are kept.
    if (qEnvironmentVariableIsSet("TRELM_GRAVA_PEDIDOS")) {
        if (!f.open(QIODevice::WriteOnly))
            return ::testing::AssertionFailure() << "não gravou " << caminho.toStdString();
        f.write(atual);
        return ::testing::AssertionSuccess();
    }
    // A missing golden file fails the test instead of being created, so a new operation needs one
    // recording run first.
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "falta o arquivo " << caminho.toStdString();
    const QByteArray esperado = f.readAll();
    // The comparison is of exact bytes, and the file is opened without text mode, so a golden file
    // saved with CRLF line ends would differ. The message carries the whole current request in its
    // indented form, ready to be compared with the file.
    if (esperado != atual)
        return ::testing::AssertionFailure() << nome << " difere:\n" << atual.constData();
    return ::testing::AssertionSuccess();
}

// Googletest builds a new fixture for each test, so the runtime, the fake server and its list of
// received requests start afresh. A test first gives the fake an answer for an action, then goes
// through chama, and last reads back what was sent with unico or fake.requests().
class Chamadas : public ::testing::Test {
protected:
    // The descriptors must be registered before the first call, since chama hands this same
    // runtime to call to write the request and read the answer.
    void SetUp() override { sp::initializeAll(rt); }
    void TearDown() override { sp::finalizeAll(); }

    // Arguments go by position, in the order of the operation's parameters, and their C++ types
    // matter. A contract is passed as a pointer to an object the test keeps, which must live until
    // the call returns.
    SoapAnswer chama(const InterfaceDescriptor& iface, const char* operacao, const std::vector<Argument>& args)
    {
        return call(http, rt, iface, SoapEndpoint{QString::fromStdString(fake.url()), 5000, 10000},
                    QString::fromUtf8(operacao), args);
    }
    // The one request the fake got: its body, after checking its action and content type.
    QByteArray unico(const QString& acao)
    {
        const auto pedidos = fake.requests();
        // EXPECT is used because an ASSERT can't return from a function with a result. The empty
        // check below then keeps pedidos[0] within bounds. With more than one request the count
        // fails, but the first body is still returned.
        EXPECT_EQ(pedidos.size(), 1u);
        if (pedidos.empty())
            return {};
        EXPECT_EQ(QString::fromStdString(pedidos[0].soapAction), acao);
        EXPECT_EQ(pedidos[0].contentType, "text/xml; charset=utf-8");
        // The body is returned as it was sent, so a test can search its raw bytes;
        // confereComArquivo does the indenting.
        return QByteArray::fromStdString(pedidos[0].body);
    }

    Runtime rt;
    test::FakeSoapServer fake;
    HttpTransport http;
    // Tests append the rest of the action straight to this URI: "ICargas/AverbarCarga" for an
    // operation with an interface part, or just "ObterDadosNFe" for one without.
    const QString servico = namespaceUri(QStringLiteral("Service"));
};

// Reads a result as the contract class the test expects. The cast isn't checked at run time, so T
// must be the class that the operation's descriptor declares as its result. The reference points
// into the answer, which must outlive it.
template <class T>
T& como(const Value& v)
{
    const auto* p = std::get_if<std::unique_ptr<Contract>>(&v);
    EXPECT_TRUE(p && *p);
    return static_cast<T&>(**p);
}

TEST_F(Chamadas, EndorsingALoadAndItsBooleanResult)
{
    fake.respond(servico.toStdString() + "ICargas/AverbarCarga",
                 test::FakeSoapServer::envelope(
                     "<AverbarCargaResponse xmlns=\"http://tempuri.org/\"><AverbarCargaResult"
                     " xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\""
                     " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>200</a:CodigoMensagem>"
                     "<a:DataRetorno>17/12/2026 10:15:00</a:DataRetorno><a:Mensagem i:nil=\"true\"/>"
                     "<a:Objeto>true</a:Objeto><a:Status>true</a:Status></AverbarCargaResult></AverbarCargaResponse>"));
    // The fifth value is std::monostate, meaning no value, and the golden file fixes how that is
    // written. The enumeration travels as its underlying number in a std::uint8_t, and the amount
    // is parsed from text so that 152340.75 doesn't pass through binary floating point.
    const SoapAnswer r = chama(sp::WSCargas::ICargas, "AverbarCarga",
                               {qint32(81234), qint32(7), QStringLiteral("BK-2026-001"), qint32(9), std::monostate(),
                                std::uint8_t(sp::Dominio_Enumeradores::FormaAverbacaoCTE::Provisoria),
                                *Decimal::parse(QStringLiteral("152340.75"))});
    // unico runs first and checks the action and content type, so this one line covers both the
    // headers and the body.
    EXPECT_TRUE(confereComArquivo(unico(servico + "ICargas/AverbarCarga"), "AverbarCarga.xml"));
    auto& retorno = como<zur::RetornoOfboolean>(r.result);
    EXPECT_TRUE(retorno.Status());
    EXPECT_EQ(retorno.CodigoMensagem(), 200);
    EXPECT_TRUE(retorno.Objeto());
    // The date comes back as the text that was received, not as a converted date value.
    EXPECT_EQ(retorno.DataRetorno(), QStringLiteral("17/12/2026 10:15:00"));
    // The answer holds this element with i:nil="true". Present but nil reads as specified with a
    // null string, which keeps it apart from an element that was left out.
    EXPECT_TRUE(retorno.Mensagem_Specified());
    EXPECT_TRUE(retorno.Mensagem().isNull());
}

TEST_F(Chamadas, APageOfPendingDocumentations)
{
    const std::string acao = servico.toStdString() + "ICargas/BuscarDocumentacoesPendentesIntegracao";
    // The items are in a different namespace (b) from the page around them (a), so the reader has
    // to follow the namespace of the item type. DataRetorno and Mensagem are absent here, which
    // must not stop the rest from being read.
    fake.respond(acao, test::FakeSoapServer::envelope(
                           "<BuscarDocumentacoesPendentesIntegracaoResponse xmlns=\"http://tempuri.org/\">"
                           "<BuscarDocumentacoesPendentesIntegracaoResult"
                           " xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\">"
                           "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens"
                           " xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Rariridoza.Documentos\">"
                           "<b:Protocolos><b:Protocolo>4100</b:Protocolo></b:Protocolos>"
                           "<b:Protocolos><b:Protocolo>5000000001</b:Protocolo></b:Protocolos></a:Itens>"
                           "<a:NumeroTotalDeRegistro>120</a:NumeroTotalDeRegistro></a:Objeto>"
                           "<a:Status>true</a:Status></BuscarDocumentacoesPendentesIntegracaoResult>"
                           "</BuscarDocumentacoesPendentesIntegracaoResponse>"));
    const SoapAnswer r = chama(sp::WSCargas::ICargas, "BuscarDocumentacoesPendentesIntegracao", {qint32(0), qint32(50)});
    EXPECT_TRUE(confereComArquivo(unico(QString::fromStdString(acao)), "BuscarDocumentacoesPendentesIntegracao.xml"));
    auto& retorno = como<zur::RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU>(r.result);
    // A fatal check, because the lines below dereference the page; the size check does the same
    // for the two indexed items.
    ASSERT_TRUE(retorno.Objeto());
    // The total is read from its own element and has no tie to the list: 120 records in all, with
    // two of them on this page.
    EXPECT_EQ(retorno.Objeto()->NumeroTotalDeRegistro(), 120);
    const auto itens = retorno.Objeto()->Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0]->Protocolo(), 4100);
    // 5000000001 is above 2147483647, so this fails if the protocol is ever read into 32 bits.
    EXPECT_EQ(itens[1]->Protocolo(), 5000000001LL);
}

TEST_F(Chamadas, ADeliveryReceiptImageAsBase64)
{
    const std::string acao = servico.toStdString() + "INFe/EnviarStreamImagemCanhoto";
    fake.respond(acao, test::FakeSoapServer::envelope(
                           "<EnviarStreamImagemCanhotoResponse xmlns=\"http://tempuri.org/\"><EnviarStreamImagemCanhotoResult"
                           " xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\"><a:Objeto>tok-77</a:Objeto>"
                           "<a:Status>true</a:Status></EnviarStreamImagemCanhotoResult></EnviarStreamImagemCanhotoResponse>"));
    // The length is given because the bytes include a zero, where a constructor without a length
    // would stop after eight. The zero and the bytes above 0x7F also show that the content is
    // treated as binary and not as text.
    const QByteArray imagem("\x89PNG\r\n\x1a\n\x00\x01\xff", 11);
    const SoapAnswer r = chama(sp::WSNFe::INFe, "EnviarStreamImagemCanhoto", {imagem});
    const QByteArray pedido = unico(QString::fromStdString(acao));
    EXPECT_TRUE(confereComArquivo(pedido, "EnviarStreamImagemCanhoto.xml"));
    // Checked apart from the golden file, so the encoding is still verified during a recording
    // run, when confereComArquivo compares nothing.
    EXPECT_TRUE(pedido.contains(imagem.toBase64()));
    EXPECT_EQ(como<zur::RetornoOfstring>(r.result).Objeto(), QStringLiteral("tok-77"));
}

TEST_F(Chamadas, TheFreightCardRequestIsABareUnqualifiedRun)
{
    fake.respond("", test::FakeSoapServer::envelope(
                         "<ns2:executeResponse xmlns:ns2=\"urn:trelm:pamcard:transacional\"><return>"
                         "<fields><key>mensagem.codigo</key><value>0</value></fields>"
                         "<fields><key>viagem.id</key><value>99817</value></fields></return></ns2:executeResponse>"));
    sp::Pamcard::requestTO pedido;
    pedido.Setcontext(QStringLiteral("InsertFreightContract"));
    // Builds one key and value pair on the heap; the unique_ptr passes its ownership to the list
    // given to Setfields.
    auto campo = [](const char* k, const char* v) {
        auto f = std::make_unique<sp::Pamcard::fieldTO>();
        f->Setkey(QString::fromUtf8(k));
        f->Setvalue_(QString::fromUtf8(v));
        return f;
    };
    // The order of the fields is part of what is compared, since the golden file holds them in
    // this sequence.
    pedido.Setfields(sp::teste::lista<sp::Pamcard::fieldTO>(campo("viagem.contratante.documento.numero", "12345678000190"),
                                                             campo("viagem.cartao.numero", "4111"),
                                                             campo("viagem.valor", "1500.00")));
    // The request object stays on the stack and only its address is passed. The cast to the base
    // pointer selects the contract alternative of Argument.
    const SoapAnswer r = chama(sp::WS_PamCard::WSTransacional, "execute", {static_cast<const Contract*>(&pedido)});
    EXPECT_TRUE(confereComArquivo(unico(QString()), "execute.xml"));
    // The repeated elements inside "return" come back directly as a list of contracts, with no
    // object standing for "return" itself.
    const auto* campos = std::get_if<ContractList>(&r.result);
    ASSERT_TRUE(campos);
    ASSERT_EQ(campos->size(), 2u);
    // The list holds base pointers, so the item is cast to the class the descriptor declares.
    // Checking the second item shows that the run of elements is read beyond the first and in
    // order.
    const auto& segundo = static_cast<const sp::Pamcard::fieldTO&>(*(*campos)[1]);
    EXPECT_EQ(segundo.key(), QStringLiteral("viagem.id"));
    EXPECT_EQ(segundo.value_(), QStringLiteral("99817"));
}

TEST_F(Chamadas, TheStoredInvoiceInRpcStyleAndItsByte)
{
    fake.respond("urn:U_ZEZ-ISDM#XmlArmazenado",
                 test::FakeSoapServer::envelope(
                     "<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_ZEZ-ISDM\""
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><return"
                     " xsi:type=\"xsd:unsignedByte\">7</return></NS1:XmlArmazenadoResponse>"));
    // In this style the action has the form "urn:...#operation", unlike the service URI plus path
    // used by the ICargas tests.
    const SoapAnswer r = chama(sp::WS_MDE::ISDM, "XmlArmazenado",
                               {QStringLiteral("FRIGORIFICO"), QStringLiteral("35261212345678000190550010000012341000012345")});
    EXPECT_TRUE(confereComArquivo(unico(QStringLiteral("urn:U_ZEZ-ISDM#XmlArmazenado")), "XmlArmazenado.xml"));
    // get_if asks for exactly std::uint8_t: the same 7 held as an int or in a QVariant would fail.
    const auto* byte = std::get_if<std::uint8_t>(&r.result);
    ASSERT_TRUE(byte);
    EXPECT_EQ(*byte, 7);
}

TEST_F(Chamadas, ContractAndListParametersCarryTheirTypesNamespacesAndNil)
{
    const std::string acao = servico.toStdString() + "ICargas/AtualizarValorFrete";
    fake.respond(acao, test::FakeSoapServer::envelope(
                           "<AtualizarValorFreteResponse xmlns=\"http://tempuri.org/\"><AtualizarValorFreteResult"
                           " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/></AtualizarValorFreteResponse>"));
    sp::WebService_Carga::Protocolos protocolo;
    // Only one of the protocol numbers is set, so the golden file also fixes what becomes of a
    // property that was not set.
    protocolo.SetprotocoloIntegracaoCarga(81234);
    // The freight value may be nil; the answer's envelope may be nil too.
    const SoapAnswer r = chama(sp::WSCargas::ICargas, "AtualizarValorFrete", {static_cast<const Contract*>(&protocolo), std::monostate()});
    EXPECT_TRUE(confereComArquivo(unico(QString::fromStdString(acao)), "AtualizarValorFrete.xml"));
    // A nil result gives an empty value and no contract object, so callers have to test for
    // monostate before they use como.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.result));

    const std::string vincula = servico.toStdString() + "ICargas/VincularCargas";
    fake.respond(vincula, test::FakeSoapServer::envelope("<VincularCargasResponse xmlns=\"http://tempuri.org/\"/>"));
    sp::WebService_Carga::Protocolos a;
    a.SetprotocoloIntegracaoCarga(1);
    sp::WebService_Carga::Protocolos b;
    b.SetprotocoloIntegracaoCarga(2);
    b.SetprotocoloIntegracaoPedido(20);
    // A list parameter is a vector of plain pointers; a and b remain owned by the test and must
    // outlive the call. Only b has both numbers, so the golden file shows a partly filled item
    // beside a full one.
    const SoapAnswer v = chama(sp::WSCargas::ICargas, "VincularCargas", {std::vector<const Contract*>{&a, &b}});
    // unico expects a single request, and the fake already holds the one from the first call, so
    // the second is read by index.
    const auto pedidos = fake.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_TRUE(confereComArquivo(QByteArray::fromStdString(pedidos[1].body), "VincularCargas.xml"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(v.result)); // an optional result left out

    // A contract of the wrong type is refused before anything is sent.
    sp::Rariridoza_Documentos::Protocolos outro;
    // Both classes are called Protocolos and differ in namespace, so the check has to compare the
    // type itself and not its name.
    EXPECT_THROW((void)chama(sp::WSCargas::ICargas, "AtualizarValorFrete", {static_cast<const Contract*>(&outro), std::monostate()}),
                 SoapError);
    // The count is still 2, which shows that the refusal came before any HTTP traffic.
    EXPECT_EQ(fake.requests().size(), 2u);
}

TEST_F(Chamadas, RpcInOutParametersAreSentAndReadBack)
{
    fake.respond("urn:U_ZEZ-ISDM#AS_GetParams",
                 test::FakeSoapServer::envelope(
                     "<NS1:AS_GetParamsResponse xmlns:NS1=\"urn:U_ZEZ-ISDM\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><return xsi:type=\"xsd:string\">parametros</return>"
                     "<OwnerData xsi:type=\"xsd:int\">42</OwnerData></NS1:AS_GetParamsResponse>"));
    // The second parameter goes both ways: 7 is sent inside a QVariant, and the value the service
    // puts in its place is read from the answer.
    const SoapAnswer r = chama(sp::WS_MDE::ISDM, "AS_GetParams", {QStringLiteral("dspNotas"), QVariant(7)});
    EXPECT_TRUE(confereComArquivo(unico(QStringLiteral("urn:U_ZEZ-ISDM#AS_GetParams")), "AS_GetParams.xml"));
    ASSERT_TRUE(std::holds_alternative<QVariant>(r.result));
    EXPECT_EQ(std::get<QVariant>(r.result).toString(), QStringLiteral("parametros"));
    // The function result and the in-out parameters are kept apart: the first is in r.result, the
    // others are found by parameter name. 42 here, and not 7, proves that the value comes from the
    // answer.
    const Value* dono = r.output(QStringLiteral("OwnerData"));
    ASSERT_TRUE(dono);
    EXPECT_EQ(std::get<QVariant>(*dono).toInt(), 42);
}

TEST_F(Chamadas, FaultsHttpErrorsAndAClosedPortAreClearAndNeverQuoteTheRequest)
{
    const std::string acao = servico.toStdString() + "ObterDadosNFe";
    const std::vector<Argument> args = {QStringLiteral("usuario.fiscal"), QStringLiteral("s3gr3d0-Forte"),
                                        QStringLiteral("35261212345678000190550010000012341000012345")};
    // Turns the outcome of a call into one string that the cases below can compare. A SOAP fault
    // gives "fault|code|text|message", and another SoapError gives its message alone. SoapFault is
    // caught first so that it gets its own form; any other exception escapes and fails the test.
    auto falha = [&](const InterfaceDescriptor& iface, const char* op, const std::vector<Argument>& a) -> std::string {
        try {
            (void)chama(iface, op, a);
        } catch (const SoapFault& f) {
            return std::string("fault|") + f.code().toStdString() + "|" + f.text().toStdString() + "|" + f.what();
        } catch (const SoapError& e) {
            return e.what();
        }
        // A call that succeeds by mistake yields this text, which matches none of the expected
        // messages.
        return "sem erro";
    };

    // The status is 500 but the body is a readable fault, and the fault's code and text must win
    // over the bare status.
    fake.respond(acao, test::FakeSoapServer::fault("soap:Server", "Usuário sem permissão."), 500);
    std::string m = falha(sp::InvoiceCareServices1::InvoiceCareServicesSoap, "ObterDadosNFe", args);
    EXPECT_EQ(m, "fault|soap:Server|Usuário sem permissão.|InvoiceCareServicesSoap.ObterDadosNFe: o serviço respondeu "
                 "com a falha SOAP soap:Server: Usuário sem permissão.");

    // The same action now answers with a page that isn't SOAP and that repeats one of the
    // arguments. Because the whole message is compared, neither the page nor the argument can slip
    // into it unnoticed.
    fake.respond(acao, "<html><body>Internal Server Error s3gr3d0-Forte</body></html>", 500);
    m = falha(sp::InvoiceCareServices1::InvoiceCareServicesSoap, "ObterDadosNFe", args);
    EXPECT_EQ(m, "InvoiceCareServicesSoap.ObterDadosNFe: o serviço respondeu com o código HTTP 500.");

    // A fault with status 200 is a fault all the same; an answer to another operation is refused.
    fake.respond(servico.toStdString() + "IMDFe/BuscarMDFes", test::FakeSoapServer::fault("a:InternalServiceFault", "Erro interno"));
    // rfind with position 0 tests whether the text starts with this prefix; the remainder of the
    // message is left open.
    m = falha(sp::WSMDFe::IMDFe, "BuscarMDFes", {qint32(1), std::uint8_t(0), qint32(0), qint32(10)});
    EXPECT_EQ(m.rfind("fault|a:InternalServiceFault|Erro interno|IMDFe.BuscarMDFes:", 0), 0u) << m;
    fake.respond(servico.toStdString() + "IMDFe/BuscarMDFesPorCarga",
                 test::FakeSoapServer::envelope("<BuscarMDFesResponse xmlns=\"http://tempuri.org/\"/>"));
    // The response element must be named after the operation plus "Response", so an answer meant
    // for BuscarMDFes isn't accepted for BuscarMDFesPorCarga.
    m = falha(sp::WSMDFe::IMDFe, "BuscarMDFesPorCarga", {qint32(1), std::uint8_t(0), qint32(0), qint32(10)});
    EXPECT_EQ(m, "IMDFe.BuscarMDFesPorCarga: a resposta traz o elemento BuscarMDFesResponse em vez de "
                 "BuscarMDFesPorCargaResponse.");

    // Refused before anything is sent: a missing value that may not be nil, a wrong count.
    const std::size_t enviados = fake.requests().size();
    // The second argument has no value, and the message names the parameter in that position, so
    // the caller needn't count.
    m = falha(sp::WSMDFe::IMDFe, "BuscarMDFes", {qint32(1), std::monostate(), qint32(0), qint32(10)});
    EXPECT_EQ(m, "IMDFe.BuscarMDFes: o parâmetro tipoDocumentoRetorno é obrigatório e não foi informado.");
    m = falha(sp::WSMDFe::IMDFe, "BuscarMDFes", {qint32(1)});
    EXPECT_EQ(m, "IMDFe.BuscarMDFes: são esperados 4 argumentos, vieram 1.");
    EXPECT_EQ(fake.requests().size(), enviados);

    // call is used directly below because chama is tied to the address of the fake server.
    test::RefusedPort fechada;
    try {
        (void)call(http, rt, sp::InvoiceCareServices1::InvoiceCareServicesSoap,
                   SoapEndpoint{QString::fromStdString(fechada.baseUrl()), 2000, 2000}, QStringLiteral("ObterDadosNFe"), args);
        ADD_FAILURE() << "sem erro";
    } catch (const SoapError& e) {
        m = e.what();
        // Only the start of the message is compared, so the test doesn't depend on the wording
        // that follows it.
        EXPECT_EQ(m.rfind("InvoiceCareServicesSoap.ObterDadosNFe: não foi possível falar com o serviço", 0), 0u) << m;
    }
}

} // namespace
