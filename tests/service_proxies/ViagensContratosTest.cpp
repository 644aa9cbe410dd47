// The contracts of the two trip services on the SOAP runtime: what each writes (unset elements
// absent in the monitoring-request service, numbers and booleans always written in the trip
// service, nil marks, base elements first, item element names), the SOAP actions, the reading
// of a derived answer in wire order, whole trees released, and the port getters' addresses.

#include "platform/Settings.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Xml.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoSMP.h"
#include "service_proxies/ServicoViagem.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace trelm;
using namespace trelm::soap;
namespace sp = trelm::service_proxies;

namespace {

// Wraps a single item in the vector that the array setters take. The item is moved in with
// push_back because a braced list would have to copy it, and a unique_ptr cannot be copied. The
// caller's pointer is null afterwards.
template <class T>
std::vector<std::unique_ptr<T>> um(std::unique_ptr<T> item)
{
    std::vector<std::unique_ptr<T>> l;
    l.push_back(std::move(item));
    return l;
}

// The contract written on its own, its namespace prefix taken off to read it plainly.
std::string escrito(const Contract& c) { return toXml(c).replace("n1:", "").toStdString(); }

TEST(ViagensContratos, WhatEachContractWrites)
{
    // Each row builds a contract, writes it and searches the text. A fragment in presentes that
    // spans several tags also fixes their order and that nothing stands between them; a bare name
    // in ausentes rules the element out in whatever form it might take.
    struct Caso {
        const char* nome;
        // A factory and not a finished object, so the contract is built when its row runs and
        // belongs to the loop. The lambdas return the concrete class, which converts to the base
        // pointer.
        std::function<std::unique_ptr<Contract>()> monta;
        std::vector<const char*> presentes;
        std::vector<const char*> ausentes;
    } casos[] = {
        {"an empty monitoring request has no child at all",
         [] { return std::make_unique<sp::smp::SMPModeloIntegracao>(); }, {"/>"},
         {"AnoSMP", "IdSMP", "Motoristas", "nil"}},
        {"empty, zero and false are written once set",
         [] {
             // In this service it is the setter call that makes an element appear, not its value:
             // the zeros below are written although the empty request above wrote nothing. The
             // empty text is not a null one, so it gives an empty element without a nil mark.
             auto s = std::make_unique<sp::smp::SMPModeloIntegracao>();
             s->SetObservacao(QStringLiteral(""));
             s->SetIdTipoOperacao(0);
             s->SetNumeroSMP(0);
             return s;
         },
         {"<IdTipoOperacao>0</IdTipoOperacao>", "<NumeroSMP>0</NumeroSMP>", "<Observacao/>"},
         {"AnoSMP", "CNPJ"}},
        {"a nillable text set to null carries nil",
         [] {
             auto s = std::make_unique<sp::smp::SMPModeloIntegracao>();
             // QString() is null, unlike the empty literal in the row above, and that difference
             // decides between nil="true" and a plain empty element.
             s->SetManifesto(QString());
             return s;
         },
         {"Manifesto", "nil=\"true\""}, {}},
        {"arrays name their items after the item type",
         [] {
             auto s = std::make_unique<sp::smp::SMPModeloIntegracao>();
             s->SetVeiculos(um(std::make_unique<sp::smp::VeiculoModeloIntegracao>()));
             // The point is filled before it is moved into the request, since p is null after the
             // move.
             auto p = std::make_unique<sp::smp::SMPPontoModeloIntegracao>();
             p->SetCoordenadas(um(std::make_unique<sp::smp::Coordenada>()));
             s->SetPontos(um(std::move(p)));
             return s;
         },
         {"<Veiculos><VeiculoModeloIntegracao/></Veiculos>", "<Coordenadas><Coordenada/></Coordenadas>"}, {}},
        {"a derived request writes its base's elements first",
         [] {
             auto p = std::make_unique<sp::smp::SMPPontoReprogramacaoModeloIntegracao>();
             // The setters are called in the opposite order to the expected text: StatusPonto
             // first, then Apelido. The output follows the declared elements, base class first,
             // and not the order of the calls.
             p->SetStatusPonto(4);
             p->SetApelido(QStringLiteral("CD"));
             return p;
         },
         {"<Apelido>CD</Apelido><StatusPonto>4</StatusPonto>"}, {}},
        {"an empty trip writes its numbers and booleans and nothing else",
         [] { return std::make_unique<sp::viagem::Viagem>(); },
         {"<IdCliente>0</IdCliente>", "<ViagemPrioritaria>0</ViagemPrioritaria>", "<QtdCaixas>0</QtdCaixas>",
          "<PossuiOrdemEspecial>false</PossuiOrdemEspecial>"},
         {"Identificador", "Entregas", "Peso", "EstimativaInicio", "nil"}},
        {"the trip service's explicit item names",
         [] {
             auto p = std::make_unique<sp::viagem::programacao>();
             // The wrapper keeps its lower-case member name while the item inside takes the name
             // of its type.
             p->Setdestinatarios(um(std::make_unique<sp::viagem::DestinatarioProgramacao>()));
             return p;
         },
         {"<destinatarios><DestinatarioProgramacao/></destinatarios>"}, {}},
        {"a trip's deliveries, invoices and items",
         [] {
             auto v = std::make_unique<sp::viagem::Viagem>();
             auto e = std::make_unique<sp::viagem::Entrega>();
             auto n = std::make_unique<sp::viagem::NotaFiscal>();
             // The tree is joined from the innermost level outwards, item to invoice to delivery
             // to trip, as each move empties the local pointer. The Sequencia elements expected
             // below are never set; they appear because this service writes its numbers
             // regardless.
             n->SetItens(um(std::make_unique<sp::viagem::Item>()));
             e->SetNotasFiscais(um(std::move(n)));
             v->SetEntregas(um(std::move(e)));
             return v;
         },
         {"<Entregas><Entrega><Sequencia>0</Sequencia>", "<NotasFiscais><NotaFiscal>", "<Itens><Item><Sequencia>0"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The temporary contract lives until the end of this statement, and escrito returns a text
        // of its own, so x stays valid through the searches.
        const std::string x = escrito(*c.monta());
        for (const char* p : c.presentes)
            EXPECT_NE(x.find(p), std::string::npos) << p << "\n" << x;
        for (const char* a : c.ausentes)
            EXPECT_EQ(x.find(a), std::string::npos) << a << "\n" << x;
    }
}

TEST(ViagensContratos, ADerivedAnswerReadsItsBaseElementsFirst)
{
    // The two namespaces mark the two levels: elements with the b prefix belong to the base class,
    // those without a prefix to the derived answer.
    const QByteArray xml =
        "<RetornoInsereSMP xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno\""
        " xmlns:b=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\">"
        "<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk>"
        "<b:MensagensAviso><b:RetornoMensagem><b:Codigo>7</b:Codigo><b:Mensagem>aviso</b:Mensagem></b:RetornoMensagem>"
        "</b:MensagensAviso><b:MensagensSucesso><b:RetornoMensagem><b:Codigo>1</b:Codigo><b:Mensagem>ok</b:Mensagem>"
        "</b:RetornoMensagem><b:RetornoMensagem><b:Codigo>3</b:Codigo><b:Mensagem i:nil=\"true\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/></b:RetornoMensagem></b:MensagensSucesso>"
        "<AnoSMP>2024</AnoSMP><IdSMP>88001</IdSMP><NumeroSMP>4512</NumeroSMP></RetornoInsereSMP>";
    const auto lido = fromXml(xml, sp::smp_retorno::tipo_RetornoInsereSMP);
    // The cast is valid because the descriptor handed to fromXml decides which class is built. The
    // reference borrows from lido, which must outlive it.
    const auto& r = static_cast<const sp::smp_retorno::RetornoInsereSMP&>(*lido);
    const QStringList ordem{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso", "AnoSMP", "IdSMP",
                            "NumeroSMP"};
    // The derived class counts its base's elements as its own: positions 0 to 3 come from the base
    // and 4 to 6 are AnoSMP, IdSMP and NumeroSMP.
    for (int i = 0; i < r.elementCount(); ++i)
        EXPECT_EQ(QString::fromUtf8(r.element(i).name), ordem[i]);
    EXPECT_TRUE(r.TransacaoOk());
    // An empty element is still a received one: the list has no items but is marked as specified,
    // which sets it apart from an element that never came.
    EXPECT_TRUE(r.MensagensErro_Specified());
    EXPECT_TRUE(r.MensagensErro().empty());
    // Fatal because the next checks take the second message by index.
    ASSERT_EQ(r.MensagensSucesso().size(), 2u);
    EXPECT_EQ(r.MensagensSucesso()[1]->Codigo(), 3);
    // A nil element is read back as a null text, the counterpart of writing null as nil.
    EXPECT_TRUE(r.MensagensSucesso()[1]->Mensagem().isNull());
    EXPECT_EQ(r.MensagensAviso()[0]->Mensagem(), QStringLiteral("aviso"));
    EXPECT_EQ(QStringLiteral("%1/%2").arg(r.NumeroSMP()).arg(r.AnoSMP()), QStringLiteral("4512/2024"));
    EXPECT_EQ(r.IdSMP(), 88001);
}

// The release hook is a plain function without state of its own, so the count has to live outside
// it and be reset before each tree.
int g_liberados = 0;
void conta(const Contract&, const QString&) { ++g_liberados; }

TEST(ViagensContratos, WholeTreesAreReleasedOnce)
{
    test_hooks::setReleaseHook(&conta);
    g_liberados = 0;
    {
        // The inner block ends the tree's life before the count is read.
        auto s = std::make_unique<sp::smp::SMPModeloIntegracao>();
        s->SetDataInicioViagem(DateTime::fromText(u"2024-03-05T00:00:00.000-03:00"));
        s->SetVeiculos(um(std::make_unique<sp::smp::VeiculoModeloIntegracao>()));
        s->SetMotoristas(um(std::make_unique<sp::smp::MotoristaModeloIntegracao>()));
        s->SetRastreadores(um(std::make_unique<sp::smp::RastreadorModeloIntegracao>()));
        auto p = std::make_unique<sp::smp::SMPPontoModeloIntegracao>();
        auto carga = std::make_unique<sp::smp::SMPPontoCargaModeloIntegracao>();
        // Decimal and DateTime values are released through the same hook as the other contracts,
        // so each one set here adds to the count.
        carga->SetValorCarga(Decimal::fromText(u"1234.5"));
        p->SetCargas(um(std::move(carga)));
        p->SetCoordenadas(um(std::make_unique<sp::smp::Coordenada>()));
        p->SetDocumentos(um(std::make_unique<sp::smp::SMPPontoDocumentoSMPModeloIntegracao>()));
        s->SetPontos(um(std::move(p)));
    }
    // date-time, vehicle, driver, tracker, point; the point's cargo (and its decimal),
    // coordinate and document
    EXPECT_EQ(g_liberados, 9);
    g_liberados = 0;
    {
        auto v = std::make_unique<sp::viagem::Viagem>();
        std::vector<std::unique_ptr<sp::viagem::Entrega>> entregas;
        for (int i = 0; i < 2; ++i) {
            auto e = std::make_unique<sp::viagem::Entrega>();
            auto n = std::make_unique<sp::viagem::NotaFiscal>();
            auto item = std::make_unique<sp::viagem::Item>();
            item->SetValidoAte(DateTime::fromText(u"2024-09-01T00:00:00Z"));
            n->SetItens(um(std::move(item)));
            e->SetNotasFiscais(um(std::move(n)));
            e->SetValor(Decimal::fromText(u"10.0"));
            entregas.push_back(std::move(e));
        }
        v->SetEntregas(std::move(entregas));
    }
    // per delivery: itself, its value, its invoice, the invoice's item and the item's date
    EXPECT_EQ(g_liberados, 10);
    // The hook is shared by the whole process; left in place, it would go on counting in later
    // tests.
    test_hooks::setReleaseHook(nullptr);
}

// These tests use the global runtime because the port getters take no runtime argument.
class ViagensPortas : public ::testing::Test {
protected:
    void SetUp() override { sp::initializeAll(Runtime::global()); }
    // Runs even after a fatal assertion in a test, so address overrides and registrations do not
    // leak into the next one. After finalizeAll has put the counters back, releaseAll empties the
    // global runtime.
    void TearDown() override
    {
        platform::Settings::instance().clearOverrides();
        sp::finalizeAll();
        Runtime::global().releaseAll();
    }
};

TEST_F(ViagensPortas, SoapActionsAndResultRegistrations)
{
    const Runtime& rt = Runtime::global();
    const auto smp = rt.interfaceByName(QStringLiteral("ISMP"));
    const auto viagem = rt.interfaceByName(QStringLiteral("SiviraFullWebServiceSoap"));
    ASSERT_TRUE(smp && viagem);
    EXPECT_EQ(smp->soapAction(QStringLiteral("InsereSMP")), QStringLiteral("http://tempuri.org/ISMP/InsereSMP"));
    EXPECT_EQ(viagem->soapAction(QStringLiteral("ImportarViagem")),
              QStringLiteral("http://sivirafull.com.br/sivirafull/Service.asmx/ImportarViagem"));
    // Twelve operations registered in the runtime, the same number that the static descriptor
    // declares further down.
    EXPECT_EQ(smp->operations.size(), 12u);
    const OperationEntry* insere = smp->operation(QStringLiteral("InsereSMP"));
    ASSERT_TRUE(insere);
    EXPECT_EQ(insere->returnName, QStringLiteral("InsereSMPResult"));
    // The result is kept among the operation's parameters, under the name given by returnName.
    const ParameterEntry* resultado = insere->parameter(QStringLiteral("InsereSMPResult"));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->ns, namespaceUri(QStringLiteral("ApisulLog.Integracao.Modelo.Retorno")));
    // The namespace belongs to the single operation's result: two operations of one interface
    // answer types from different namespaces.
    EXPECT_EQ(smp->operation(QStringLiteral("InserePreSMP"))->parameter(QStringLiteral("InserePreSMPResult"))->ns,
              namespaceUri(QStringLiteral("ApisulLog.Negocio.Integracao.Modelo.Retorno")));
    EXPECT_EQ(sp::ApisulLog::ISMP.operationCount, 12);
    EXPECT_EQ(sp::SiviraFullWebService::SiviraFullWebServiceSoap.operationCount, 27);
    // An empty monitoring request goes as its element with no child elements.
    sp::smp::SMPModeloIntegracao vazio;
    // The arguments carry no names; they are matched by position, so 5 becomes the token and the
    // contract the smp element. The cast gives the list the base pointer type, and the object
    // stays owned by this test.
    const SoapRequest r = buildRequest(rt, sp::ApisulLog::ISMP, QStringLiteral("InsereSMP"),
                                       {qint32(5), static_cast<const Contract*>(&vazio)});
    EXPECT_TRUE(r.body.contains("<tns:token>5</tns:token>"));
    // The pattern lets attributes through but demands a self-closing tag, which proves that there
    // are no children.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<tns:smp[^>]*/>")).match(QString::fromUtf8(r.body)).hasMatch())
        << r.body.toStdString();
}

TEST_F(ViagensPortas, TheGettersAddresses)
{
    // An empty setting counts as no address, and the getter throws instead of handing out a port.
    // The setting is read on each call, so the next override takes effect at once.
    platform::Settings::instance().setOverride(sp::kEnderecoSMP, "");
    EXPECT_THROW(sp::GetISMP(), SoapError);
    platform::Settings::instance().setOverride(sp::kEnderecoSMP, "https://smp.example.test/ApisulLog.Integracao.SMP.svc");
    EXPECT_EQ(sp::GetISMP()->endereco(), QStringLiteral("https://smp.example.test/ApisulLog.Integracao.SMP.svc"));
    EXPECT_TRUE(sp::GetISMP()->wsdl.isEmpty());
    const auto comWsdl = sp::GetISMP(true);
    // With use-wsdl the location is the configured address plus "?wsdl", while the address for the
    // calls stays without it. The service and port names are filled in this mode.
    EXPECT_EQ(comWsdl->wsdl, QStringLiteral("https://smp.example.test/ApisulLog.Integracao.SMP.svc?wsdl"));
    EXPECT_EQ(comWsdl->endereco(), QStringLiteral("https://smp.example.test/ApisulLog.Integracao.SMP.svc"));
    EXPECT_EQ(comWsdl->servicoWsdl + QLatin1Char(' ') + comWsdl->portaWsdl, QStringLiteral("SMP BasicHttpBinding_ISMP"));
    // A given address with use-wsdl is the contract's location as it stands.
    const auto dado = sp::GetISMP(true, QStringLiteral("http://127.0.0.1:1/smp.svc?wsdl"));
    EXPECT_EQ(dado->wsdl, QStringLiteral("http://127.0.0.1:1/smp.svc?wsdl"));
    // The call address is the given location cut at the query: "/smp.svc?wsdl" becomes "/smp.svc".
    EXPECT_EQ(dado->endereco(), QStringLiteral("http://127.0.0.1:1/smp.svc"));
    // The earlier use-wsdl calls leave no trace: a plain call again has no service name.
    EXPECT_TRUE(sp::GetISMP()->servicoWsdl.isEmpty());
    // A given address wins over the setting, which is still in force here.
    EXPECT_EQ(sp::GetISMP(false, QStringLiteral("http://127.0.0.1:1/x"))->endereco(), QStringLiteral("http://127.0.0.1:1/x"));

    platform::Settings::instance().setOverride(sp::kEnderecoViagem, "");
    EXPECT_THROW(sp::GetSiviraFullWebServiceSoap(), SoapError);
    platform::Settings::instance().setOverride(sp::kEnderecoViagem, "https://viagens.example.test/sivirafull/Service.asmx");
    const auto viagem = sp::GetSiviraFullWebServiceSoap(true);
    // The same rules for the trip service, except that its suffix is the upper-case "?WSDL" and
    // the port chosen from the contract is the one ending in Soap12.
    EXPECT_EQ(viagem->wsdl, QStringLiteral("https://viagens.example.test/sivirafull/Service.asmx?WSDL"));
    EXPECT_EQ(viagem->endereco(), QStringLiteral("https://viagens.example.test/sivirafull/Service.asmx"));
    EXPECT_EQ(viagem->servicoWsdl + QLatin1Char(' ') + viagem->portaWsdl,
              QStringLiteral("SiviraFullWebService SiviraFullWebServiceSoap12"));
    const auto viagemDada = sp::GetSiviraFullWebServiceSoap(true, QStringLiteral("http://127.0.0.1:1/s.asmx?WSDL"));
    EXPECT_EQ(viagemDada->wsdl, QStringLiteral("http://127.0.0.1:1/s.asmx?WSDL"));
    // The upper-case query is cut off in the same way.
    EXPECT_EQ(viagemDada->endereco(), QStringLiteral("http://127.0.0.1:1/s.asmx"));
    EXPECT_TRUE(sp::GetSiviraFullWebServiceSoap()->portaWsdl.isEmpty());
}

} // namespace
