/*
 * Checks what the service proxy modules put into a SOAP runtime and that it is taken out again.
 * Most tests fill a Runtime of their own through sp::initializeAll and then read it by position,
 * name, descriptor address or GUID; the start-up test goes through the shell and the global
 * runtime instead, and the enumeration test reads the static descriptors with no runtime at all.
 * The modules' counters are not part of the Runtime, so they outlive a test: every initializeAll
 * needs its own finalizeAll before the next test starts.
 */
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/tipos/Dominio_Enumeradores.h"
#include "service_proxies/tipos/Enumerador.h"
#include "service_proxies/tipos/ObjetosDeValor.h"
#include "service_proxies/tipos/Pamcard.h"
#include "service_proxies/tipos/Rariridoza_Enumeradores.h"
#include "service_proxies/tipos/urn_U_ZEZ.h"
#include "shell/Library.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::soap;
namespace sp = trelm::service_proxies;

namespace {

// The runtime is a member, so each test gets an empty one and can expect absolute totals. TearDown
// runs before the member is destroyed, so finalizeAll still finds the runtime alive.
class Proxies : public ::testing::Test {
protected:
    void SetUp() override { sp::initializeAll(rt); }
    void TearDown() override { sp::finalizeAll(); }
    Runtime rt;
};

TEST_F(Proxies, EveryCatalogueTypeIsRegisteredOnceWithItsGlobalElementAfterIt)
{
    // 372 plus the trip service's five classes that share a name with a namesake holding the fields
    EXPECT_EQ(rt.count(TypeCategory::Contract), 377);
    // A global element is counted apart from its contract, although both kinds of entry are
    // contract descriptors tied together by the base pointer.
    EXPECT_EQ(rt.count(TypeCategory::GlobalElement), 295);
    EXPECT_EQ(rt.count(TypeCategory::List), 146); // the trip port's three array answers twice
    EXPECT_EQ(rt.count(TypeCategory::Enumeration), 105);
    EXPECT_EQ(rt.count(TypeCategory::NamedString), 2);

    const std::vector<TypeEntry> tipos = rt.types();
    QSet<QString> semGlobal;
    // The walk relies on types() keeping registration order. The inner search starts at i + 1, so
    // a global element registered ahead of its contract would not be found and the contract's name
    // would end up in semGlobal.
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        const ContractDescriptor* c = tipos[i].contract();
        // Entries that are not contracts have no descriptor here, and those with a base, global
        // elements among them, are not expected to have a global element of their own.
        if (!c || c->base)
            continue;
        bool achou = false;
        for (std::size_t k = i + 1; k < tipos.size() && !achou; ++k)
            achou = tipos[k].contract() && tipos[k].contract()->base == c;
        // The two trip services' contracts are never a message's root: none has a global element.
        const bool viagens = tipos[i].module == QLatin1String("ApisulLog")
                             || tipos[i].module == QLatin1String("SiviraFullWebService");
        if (!achou && !viagens)
            semGlobal << QString::fromUtf8(c->name);
        // The lookup by name answers the contract, not its global element; a name bound to two
        // classes (the trip service's twins) answers the one registered first.
        std::size_t primeiro = 0;
        // Needs no bound: entry i matches itself, so the search stops at i at the latest. Stopping
        // earlier means an older entry has the same namespace and XML name.
        while (tipos[primeiro].ns != tipos[i].ns || tipos[primeiro].xmlName() != tipos[i].xmlName())
            ++primeiro;
        if (primeiro != i)
            EXPECT_EQ(tipos[i].module, QStringLiteral("SiviraFullWebService")) << c->name;
        auto porNome = rt.lookup(tipos[i].ns, tipos[i].xmlName());
        ASSERT_TRUE(porNome);
        // Compares descriptor addresses, so a different type with the same name does not pass.
        EXPECT_EQ(porNome->type, tipos[primeiro].type) << c->name;
    }
    // The comparison is exact in both directions: it fails when another contract loses its global
    // element and also when one of these three gains one.
    EXPECT_EQ(semGlobal, QSet<QString>({"requestTO", "fieldTO", "NFeStruct"}));
    for (const TypeEntry& e : tipos)
        if (e.category == TypeCategory::Enumeration)
            EXPECT_GT(static_cast<const EnumDescriptor*>(e.type)->count, 0) << e.name.toStdString();
}

TEST_F(Proxies, SharedTypesAnswerFromTheFirstModuleAndGlobalElementsFindItemNames)
{
    auto localidade = rt.lookup(namespaceUri(QStringLiteral("ObjetosDeValor")), QStringLiteral("Localidade"));
    ASSERT_TRUE(localidade);
    EXPECT_EQ(localidade->module, QStringLiteral("WSCargas"));
    // The address shows that the entry is the shared descriptor itself and not a second one
    // declared for another module.
    EXPECT_EQ(localidade->type, &sp::ObjetosDeValor::tipo_Localidade);
    // Module class names: the global element takes the plain name; the XML name is the same.
    EXPECT_EQ(localidade->name, QStringLiteral("Localidade2"));
    EXPECT_EQ(localidade->xmlName(), QStringLiteral("Localidade"));
    auto global = rt.lookup(&sp::ObjetosDeValor::tipo_Localidade_global);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->name, QStringLiteral("Localidade"));
    EXPECT_TRUE(global->externalName.isEmpty());

    const auto& cliente = sp::ObjetosDeValor::tipo_Cliente_global;
    // The question is put to the global element's descriptor, not to the contract's, and must
    // still reach the names given to the array members: Subareas answers SubareaCliente, while
    // Cidades answers the general anyType.
    EXPECT_EQ(rt.itemElementName(cliente, QStringLiteral("Cidades")), QStringLiteral("anyType"));
    EXPECT_EQ(rt.itemElementName(cliente, QStringLiteral("Subareas")), QStringLiteral("SubareaCliente"));
    EXPECT_EQ(rt.lookup(&sp::ObjetosDeValor::tipo_Cliente)->module, QStringLiteral("WSCargas"));
    EXPECT_EQ(rt.lookup(&sp::urn_U_ZEZ::tipo_NFeStruct)->module, QStringLiteral("WS_MDE"));
    EXPECT_EQ(rt.lookup(&sp::Pamcard::tipo_requestTO)->module, QStringLiteral("WS_PamCard"));
    // Two contracts with one XML name in two namespaces are two types.
    auto a = rt.lookup(namespaceUri(QStringLiteral("Rariridoza.Financeiro")), QStringLiteral("CentroResultado"));
    auto b = rt.lookup(namespaceUri(QStringLiteral("Rariridoza.ConfiguracaoContabil")), QStringLiteral("CentroResultado"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->type, b->type);
}

TEST_F(Proxies, TheInterfaces)
{
    // This namespace ends in a slash, so the expected actions append "ICargas/Op" directly. The
    // SiviraFull one does not, which is why its row adds "/Op".
    const QString servico = namespaceUri(QStringLiteral("Service"));
    struct {
        const char* nome;
        const char* modulo;
        QString ns;
        const char* encoding;
        QString acao; // of an operation named "Op"
        InvokeOption estilo;
        // Tells a registered invoke option from a default one. In this table Rpc stands exactly in
        // the rows where nothing was registered.
        bool opcoes;
    } casos[] = {
        {"ICargas", "WSCargas", servico, "utf-8", servico + "ICargas/Op", InvokeOption::Document, true},
        {"INFe", "WSNFe", servico, "utf-8", servico + "INFe/Op", InvokeOption::Document, true},
        {"ICTe", "WSCTe", servico, "utf-8", servico + "ICTe/Op", InvokeOption::Document, true},
        {"IMDFe", "WSMDFe", servico, "utf-8", servico + "IMDFe/Op", InvokeOption::Document, true},
        {"InvoiceCareServicesSoap", "InvoiceCareServices1", servico, "utf-8", servico + "Op", InvokeOption::Document, true},
        {"ISDM", "WS_MDE", QStringLiteral("urn:U_ZEZ-ISDM"), "utf-8", QStringLiteral("urn:U_ZEZ-ISDM#Op"), InvokeOption::Rpc, false},
        {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS", servico, "utf-8", servico + "Op", InvokeOption::Document, true},
        {"WSTransacional", "WS_PamCard", namespaceUri(QStringLiteral("Pamcard")), "", QString(), InvokeOption::Document, true},
        {"ISMP", "ApisulLog", servico, "utf-8", servico + "ISMP/Op", InvokeOption::Document, true},
        {"SiviraFullWebServiceSoap", "SiviraFullWebService", namespaceUri(QStringLiteral("SiviraFull")), "utf-8",
         namespaceUri(QStringLiteral("SiviraFull")) + "/Op", InvokeOption::Document, true},
        {"SiviraFullWebServiceHttpGet", "SiviraFullWebService", namespaceUri(QStringLiteral("SiviraFull")), "utf-8",
         QString(), InvokeOption::Rpc, false},
        {"SiviraFullWebServiceHttpPost", "SiviraFullWebService", namespaceUri(QStringLiteral("SiviraFull")), "utf-8",
         QString(), InvokeOption::Rpc, false},
    };
    const auto todas = rt.interfaces();
    // Must be fatal: the loop takes casos[i] by position, and a thirteenth interface would read
    // past the twelve rows.
    ASSERT_EQ(todas.size(), 12u);
    for (std::size_t i = 0; i < todas.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.nome);
        EXPECT_STREQ(todas[i].descriptor->name, c.nome); // in module order
        EXPECT_EQ(todas[i].module, QLatin1String(c.modulo));
        EXPECT_EQ(todas[i].ns, c.ns);
        EXPECT_EQ(todas[i].encoding, QLatin1String(c.encoding));
        EXPECT_EQ(todas[i].soapAction(QStringLiteral("Op")), c.acao);
        EXPECT_EQ(todas[i].invokeOption, c.estilo);
        EXPECT_EQ(todas[i].invokeOptionRegistered, c.opcoes);
        EXPECT_TRUE(todas[i].documentation.isEmpty() && todas[i].externalName.isEmpty());
    }
    EXPECT_EQ(rt.interfaceByGuid(QUuid::fromString(QStringLiteral("{84AE44A1-D31A-3469-0250-07F89224BC94}")))->module,
              QStringLiteral("WSCargas"));
}

TEST_F(Proxies, ASecondInitializationAddsNothing)
{
    const std::size_t tipos = rt.types().size();
    // The call counters show whether the modules' registration code ran again, which an unchanged
    // number of types alone would not tell. One module from each end of the older services is
    // sampled.
    const int chamadas = rt.calls(QStringLiteral("WSCargas")) + rt.calls(QStringLiteral("WS_PamCard"));
    sp::initializeAll(rt);
    EXPECT_EQ(rt.types().size(), tipos);
    EXPECT_EQ(rt.calls(QStringLiteral("WSCargas")) + rt.calls(QStringLiteral("WS_PamCard")), chamadas);
    // The counters went below zero: only as many finalizations as initializations restore them.
    sp::finalizeAll();
}

TEST(ProxiesStartUp, RegisteredAtStartUpAndReleasedAtLibExit)
{
    Runtime& global = Runtime::global();
    // Fatal because the totals below are absolute: anything left in the global runtime by an
    // earlier test would be added to them.
    ASSERT_TRUE(global.isEmpty());
    shell::startUp();
    // One more than the 377 of the proxy modules alone, so start-up registers one contract from
    // elsewhere.
    EXPECT_EQ(global.count(TypeCategory::Contract), 378);
    // the proxy modules' twelve, the traceability service, and the postal-code and endorsement services
    EXPECT_EQ(global.interfaces().size(), 15u);
    shell::libExit();
    EXPECT_TRUE(global.isEmpty());
    // The modules' counters were restored: a new start-up registers again.
    shell::startUp();
    // The same 105 as in the fixture's runtime, so the second start-up registered the full set of
    // enumerations.
    EXPECT_EQ(global.count(TypeCategory::Enumeration), 105);
    shell::libExit();
    EXPECT_TRUE(global.isEmpty());
}

TEST(ProxiesEnumerations, ValueNamesAsDeclared)
{
    namespace re = sp::Rariridoza_Enumeradores;
    namespace de = sp::Dominio_Enumeradores;
    struct {
        const EnumDescriptor& tipo;
        int posicao;
        // UTF-8 bytes. The accented literals are split after \xa7 because the following "a" is a
        // hexadecimal digit and would otherwise be read as part of the escape.
        const char* nome;
    } casos[] = {
        {de::tipo_TipoPagamento, 1, "A_Pagar"},
        {de::tipo_UnidadeMedida, 6, "M3_ST"},
        {de::tipo_TipoSeguro, 4, "Emitente_CTE"},
        {de::tipo_OpcaoSimNao, 0, "Nao"},
        {de::tipo_OpcaoSimNao, 2, "Todos"},
        {de::tipo_StatusMDFe, 0, "Todos"},
        {re::tipo_TipoComponenteFrete, 0, "TODOS"},
        {re::tipo_TipoComponenteFrete, 7, "OUTROS"},
        {re::tipo_ParametroRateioFormula, 0, "todos"},
        {re::tipo_TipoContaBanco, 2, "Poupan\xc3\xa7" "a"},
        {re::tipo_TipoEmbarcacao, 50, "Lan\xc3\xa7" "amentoDeLinhas"},
        {re::tipo_InformacaoManuseio, 15, "Im99"},
        {re::tipo_TipoIntegracao, 0, "NaoInformada"},
        {re::tipo_TipoIntegracao, 116, "Deca"},
        {sp::Enumerador::tipo_OrgaoEmissorRG, 16, "SEJUSP"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stops the test before values is read past its end. Positions count from zero, so 116 is
        // the last one of an enumeration with 117 values.
        ASSERT_LT(c.posicao, c.tipo.count);
        EXPECT_STREQ(c.tipo.values[c.posicao], c.nome);
        // The way back from name to position. The length is in bytes, not characters: "Poupança"
        // has 8 letters but 9 bytes.
        EXPECT_EQ(c.tipo.indexOf(c.nome, int(strlen(c.nome))), c.posicao);
    }
    // Exact sizes catch a value added or lost at the end of a list, which the spot checks by
    // position would miss.
    struct {
        const EnumDescriptor& tipo;
        int valores;
    } contagens[] = {
        {re::tipo_TipoIntegracao, 117}, {re::tipo_TipoEmbarcacao, 56}, {re::tipo_SituacaoCarga, 17},
        {re::tipo_DiaSemana, 7},        {de::tipo_StatusMDFe, 13},     {sp::Enumerador::tipo_OrgaoEmissorRG, 17},
    };
    for (const auto& c : contagens)
        EXPECT_EQ(c.tipo.count, c.valores) << c.tipo.name;
    // Scoped enumerations: the same value name in several of them, each its own.
    EXPECT_EQ(int(de::OpcaoSimNao::Todos), 2);
    EXPECT_EQ(int(de::StatusMDFe::Todos), 0);
    // The enumerator is spelled without the accent that its value name carries; both stand for
    // position 2.
    EXPECT_EQ(int(re::TipoContaBanco::Poupanca), 2);
}

} // namespace
