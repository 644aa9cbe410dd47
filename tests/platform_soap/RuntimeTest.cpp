/*
 * Checks the mapping between namespace keys and URIs, then the registry that ties XML names and
 * interfaces to descriptors. The registry tests fill a Runtime inside a ModuleScope, which
 * attributes the registrations to a module, and then query it by name, by descriptor address or by
 * GUID. Expected call counts include repeated registrations, while the number of types does not.
 * The descriptors come from the shared test contracts, apart from a few declared here.
 */
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "tests/platform_soap/TestContracts.h"

#include <gtest/gtest.h>

using namespace trelm::soap;
using namespace trelm::soap::teste;

namespace {

// Declares no operations; the registrations below refer to Buscar by name alone.
const InterfaceDescriptor kServico = {"IServico", "{84AE44A1-D31A-3469-0250-07F89224BC94}"};
const NamedStringDescriptor kTexto = {"Service", "Resultado"};

// Runs each row in both directions, so a key and its URI must lead back to each other. A dotted
// key such as CTe's neighbour WebService.Carga.Resumo is appended to the common prefix, while
// urn:U_ZEZ maps to itself.
TEST(SoapNamespaces, KeysAndUris)
{
    struct {
        const char* chave;
        const char* uri;
    } casos[] = {
        {"ObjetosDeValor", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor"},
        {"Rariridoza.Localidade", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Rariridoza.Localidade"},
        {"WebService.Carga.Resumo", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo"},
        {"CTe", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.CTe"},
        {"Dominio.Enumeradores", "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores"},
        {"ZUR.WebService", "http://schemas.datacontract.org/2004/07/ZUR.WebService"},
        {"Arrays", "http://schemas.microsoft.com/2003/10/Serialization/Arrays"},
        {"Message", "http://schemas.microsoft.com/Message"},
        {"Service", "http://tempuri.org/"},
        {"urn:U_ZEZ", "urn:U_ZEZ"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(namespaceUri(QString::fromLatin1(c.chave)), QString::fromLatin1(c.uri));
        EXPECT_EQ(namespaceKey(QString::fromLatin1(c.uri)), QString::fromLatin1(c.chave));
    }
    // The two directions fail differently: a key that can't be mapped throws, an unknown URI gives
    // an empty key.
    EXPECT_THROW(namespaceUri(QStringLiteral("Rariridoza")), std::invalid_argument);
    EXPECT_TRUE(namespaceKey(QStringLiteral("http://example.com/")).isEmpty());
}

TEST(SoapRuntime, LookupsByNameAnswerTheFirstEntryAndByTypeTheTypesOwn)
{
    Runtime rt;
    const QString ns = namespaceUri(QStringLiteral("Pamcard"));
    {
        Runtime::ModuleScope m(rt, QStringLiteral("Primeiro"));
        // The registered name No2 and the XML name No differ on purpose, so that the lookups below
        // show which of them is used.
        rt.registerClass(tipo_No, ns, QStringLiteral("No2"), QStringLiteral("No"));
        rt.registerExternalPropName(tipo_No, QStringLiteral("Filhos"), QStringLiteral("ArrayItemName=Item"));
        // Takes the same namespace and XML name as tipo_No. By name the earlier entry wins, so
        // this one is reached only through its own descriptor.
        rt.registerClass(tipo_No_global, ns, QStringLiteral("No"));
        rt.registerType(tipo_ArrayOfNo, ns, QStringLiteral("ArrayOfNo"));
        rt.registerType(tipo_Cor, ns, QStringLiteral("Cor"));
        rt.registerType(kTexto, namespaceUri(QStringLiteral("Service")), QStringLiteral("Resultado"));
    }
    {
        // A second module declaring the same types adds nothing.
        Runtime::ModuleScope m(rt, QStringLiteral("Segundo"));
        rt.registerClass(tipo_No, ns, QStringLiteral("No2"), QStringLiteral("No"));
        rt.registerClass(tipo_No_global, ns, QStringLiteral("No"));
        rt.registerType(tipo_Cor, ns, QStringLiteral("Cor"));
    }
    // Six calls, one of them the property name, which adds no type; that leaves five types. The
    // three repeated calls of Segundo are counted but add nothing.
    EXPECT_EQ(rt.calls(QStringLiteral("Primeiro")), 6);
    EXPECT_EQ(rt.calls(QStringLiteral("Segundo")), 3);
    EXPECT_EQ(rt.types().size(), 5u);

    // A null tipo means that the name must not be found; the category in that row is not compared.
    struct {
        const char* nome;
        const void* tipo;
        TypeCategory categoria;
    } porNome[] = {
        {"No", &tipo_No, TypeCategory::Contract}, // registered before its global element
        {"ArrayOfNo", &tipo_ArrayOfNo, TypeCategory::List},
        {"Cor", &tipo_Cor, TypeCategory::Enumeration},
        {"Nada", nullptr, TypeCategory::Contract},
    };
    for (const auto& c : porNome) {
        SCOPED_TRACE(c.nome);
        auto e = rt.lookup(ns, QString::fromLatin1(c.nome));
        if (!c.tipo) {
            EXPECT_FALSE(e);
            continue;
        }
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, c.tipo);
        EXPECT_EQ(e->category, c.categoria);
        // The second module declared No and Cor again, yet the entries still belong to the first.
        EXPECT_EQ(e->module, QStringLiteral("Primeiro"));
    }
    // The name alone is not enough: No exists, but in another namespace.
    EXPECT_FALSE(rt.lookup(namespaceUri(QStringLiteral("Service")), QStringLiteral("No")));
    auto global = rt.lookup(&tipo_No_global);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->category, TypeCategory::GlobalElement);
    EXPECT_EQ(global->xmlName(), QStringLiteral("No"));
    EXPECT_EQ(rt.lookup(&tipo_No)->name, QStringLiteral("No2"));
    EXPECT_EQ(rt.lookup(&tipo_No)->xmlName(), QStringLiteral("No"));

    // Item element names: the class's own, its parent's for a global element, else the property.
    EXPECT_EQ(rt.itemElementName(tipo_No, QStringLiteral("Filhos")), QStringLiteral("Item"));
    // Nothing was registered for the global element itself; Item comes from tipo_No, which its
    // descriptor names as parent.
    EXPECT_EQ(rt.itemElementName(tipo_No_global, QStringLiteral("Filhos")), QStringLiteral("Item"));
    EXPECT_EQ(rt.itemElementName(tipo_Pedido, QStringLiteral("itens")), QStringLiteral("itens"));

    EXPECT_EQ(rt.count(TypeCategory::Contract), 1);
    EXPECT_EQ(rt.count(TypeCategory::GlobalElement), 1);
    EXPECT_EQ(rt.count(TypeCategory::NamedString), 1);
    // Drops the item names together with the types, so the last check falls back to the property's
    // own name.
    rt.releaseAll();
    EXPECT_TRUE(rt.isEmpty());
    EXPECT_FALSE(rt.lookup(ns, QStringLiteral("No")));
    EXPECT_EQ(rt.itemElementName(tipo_No, QStringLiteral("Filhos")), QStringLiteral("Filhos"));
}

TEST(SoapRuntime, InterfaceRegistrations)
{
    Runtime rt;
    Runtime::ModuleScope m(rt, QStringLiteral("Modulo"));
    // This has to come first: the other registrations attach to the interface entry and are
    // refused without one.
    rt.registerInterface(kServico, QStringLiteral("http://tempuri.org/"), QStringLiteral("utf-8"), {}, {});
    // Rpc is what an interface gets when nothing else is said; registerInvokeOptions changes it to
    // Document further down.
    EXPECT_EQ(rt.interfaceByName(QStringLiteral("IServico"))->invokeOption, InvokeOption::Rpc);
    rt.registerDefaultSoapAction(kServico, QStringLiteral("http://tempuri.org/IServico/%operationName%"));
    rt.registerInvokeOptions(kServico, InvokeOption::Document);
    // The options are Key=Value text. ReturnName gives the name under which the result is
    // registered as a parameter below.
    rt.registerOperationInfo(kServico, QStringLiteral("Buscar"), {}, QStringLiteral("ReturnName=BuscarResult"),
                             ParamOptional | ParamNillable);
    // Two options in one text, separated by a semicolon; they end up in ns and arrayItemName.
    rt.registerParamInfo(kServico, QStringLiteral("Buscar"), QStringLiteral("lista"), {},
                         QStringLiteral("Namespace=http://schemas.microsoft.com/2003/10/Serialization/Arrays;ArrayItemName=int"),
                         ParamNillable);
    rt.registerParamInfo(kServico, QStringLiteral("Buscar"), QStringLiteral("BuscarResult"), {},
                         QStringLiteral("Namespace=x"), ParamNillable);

    // The GUID is written in lower case here and in upper case in kServico; they match because a
    // QUuid compares by value.
    auto i = rt.interfaceByGuid(QUuid::fromString(QStringLiteral("{84ae44a1-d31a-3469-0250-07f89224bc94}")));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->module, QStringLiteral("Modulo"));
    EXPECT_EQ(i->encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(i->invokeOption, InvokeOption::Document);
    // The operation's name replaces %operationName% in the registered template.
    EXPECT_EQ(i->soapAction(QStringLiteral("Buscar")), QStringLiteral("http://tempuri.org/IServico/Buscar"));
    const OperationEntry* op = i->operation(QStringLiteral("Buscar"));
    ASSERT_TRUE(op);
    EXPECT_EQ(op->returnName, QStringLiteral("BuscarResult"));
    // The two flags given to registerOperationInfo, combined into one number.
    EXPECT_EQ(op->flags, 5);
    // lista and BuscarResult: the result counts as a parameter too.
    ASSERT_EQ(op->parameters.size(), 2u);
    EXPECT_EQ(op->parameter(QStringLiteral("lista"))->arrayItemName, QStringLiteral("int"));
    EXPECT_EQ(op->parameter(QStringLiteral("lista"))->ns, QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"));
    // One call each for the interface, the action, the invoke options and the operation, and two
    // for the parameters.
    EXPECT_EQ(rt.calls(QStringLiteral("Modulo")), 6);
    // Registering against an interface never registered is refused.
    const InterfaceDescriptor outra = {"IOutra", "{00000000-0000-0000-0000-000000000001}"};
    EXPECT_THROW(rt.registerDefaultSoapAction(outra, QString()), SoapError);
}

} // namespace
