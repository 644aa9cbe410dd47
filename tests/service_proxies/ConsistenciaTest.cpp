// The generated tables against themselves and against the registries: each module registered on
// its own must know every type its contracts name, under that type's own namespace, and the item
// element of every list property; the element counts and types that callers rely on hold.
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/tipos/Rariridoza_CTe.h"
#include "service_proxies/tipos/Rariridoza_Frete.h"
#include "service_proxies/tipos/Rariridoza_Frota.h"
#include "service_proxies/tipos/Rariridoza_Logistica.h"
#include "service_proxies/tipos/Rariridoza_NFe.h"
#include "service_proxies/tipos/Rariridoza_Pedido.h"
#include "service_proxies/tipos/Rariridoza_Pessoas.h"
#include "service_proxies/tipos/WebService_CTe.h"
#include "service_proxies/tipos/WebService_Carga.h"
#include "service_proxies/tipos/WebService_Carga_Agrupamento.h"
#include "service_proxies/tipos/WebService_MDFe.h"
#include "service_proxies/tipos/WebService_Rest.h"
#include "service_proxies/tipos/WebService_Rest_Quenvira.h"

#include <QHash>
#include <QSet>

#include <cstring>

#include <gtest/gtest.h>

using namespace trelm::soap;
namespace sp = trelm::service_proxies;

namespace {

// One module's own tables, as the consistency test registers them. The pointers refer to tables
// defined elsewhere and own nothing, and numTipos must be the length of tipos.
struct Modulo {
    const char* nome;
    const InterfaceDescriptor* interface;
    const sp::RegistroTipo* tipos;
    int numTipos;
};
// A new module needs a row here, or the consistency test won't look at it. The name is used to
// register the module and again to ask the runtime for its number of calls.
const Modulo kModulos[] = {
    {"WSCargas", &sp::WSCargas::ICargas, sp::kTiposWSCargas, sp::kNumTiposWSCargas},
    {"WSNFe", &sp::WSNFe::INFe, sp::kTiposWSNFe, sp::kNumTiposWSNFe},
    {"WSCTe", &sp::WSCTe::ICTe, sp::kTiposWSCTe, sp::kNumTiposWSCTe},
    {"WSMDFe", &sp::WSMDFe::IMDFe, sp::kTiposWSMDFe, sp::kNumTiposWSMDFe},
    {"InvoiceCareServices1", &sp::InvoiceCareServices1::InvoiceCareServicesSoap, sp::kTiposInvoiceCareServices1,
     sp::kNumTiposInvoiceCareServices1},
    {"WS_MDE", &sp::WS_MDE::ISDM, sp::kTiposWS_MDE, sp::kNumTiposWS_MDE},
    {"U_RoterizacaoVisilogWS", &sp::U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap,
     sp::kTiposU_RoterizacaoVisilogWS, sp::kNumTiposU_RoterizacaoVisilogWS},
    {"WS_PamCard", &sp::WS_PamCard::WSTransacional, sp::kTiposWS_PamCard, sp::kNumTiposWS_PamCard},
    {"ApisulLog", &sp::ApisulLog::ISMP, sp::kTiposApisulLog, sp::kNumTiposApisulLog},
    {"SiviraFullWebService", &sp::SiviraFullWebService::SiviraFullWebServiceSoap, sp::kTiposSiviraFullWebService,
     sp::kNumTiposSiviraFullWebService},
};

// Descriptors hold plain char strings while the runtime is queried with QString; this bridges the
// two.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Two classes bound to one XML name read and write the same elements: either may answer for it.
bool gemeos(const ContractDescriptor* a, const void* outro)
{
    const auto* b = static_cast<const ContractDescriptor*>(outro);
    // The pointer a is null when the registry answered with something that isn't a contract, so it
    // is tested before anything else is read. The allowance is limited to plain contracts of one
    // namespace; elsewhere a namesake counts as an error.
    if (!a || a->base || std::strcmp(a->ns, "SiviraFull") != 0 || std::strcmp(a->name, b->name) != 0
        || a->count != b->count)
        return false;
    // The elements must agree one by one in position, name and kind. The same elements in another
    // order don't make twins.
    for (int i = 0; i < a->count; ++i)
        if (std::strcmp(a->elements[i].name, b->elements[i].name) != 0 || a->elements[i].kind != b->elements[i].kind)
            return false;
    return true;
}

// The registry's answer for a type of `ns` named `name` is `tipo` itself, not a namesake.
::testing::AssertionResult resolve(const Runtime& rt, const char* ns, const char* name, const void* tipo)
{
    // Descriptors carry a short namespace key, and the registry is searched by full URI, so the
    // key is translated first.
    auto porNome = rt.lookup(namespaceUri(u8(ns)), u8(name));
    if (!porNome)
        return ::testing::AssertionFailure() << name << " (" << ns << ") não registrado";
    // The descriptor's address is compared, not its name, because names repeat: there is a
    // NotaFiscal in WebService.Carga, in Rariridoza.NFe and in Rariridoza.CTe. A lookup that finds
    // the wrong one would still look right by name.
    if (porNome->type != tipo && !gemeos(porNome->contract(), tipo))
        return ::testing::AssertionFailure() << name << " (" << ns << ") responde por outro tipo";
    return ::testing::AssertionSuccess();
}

TEST(ProxiesConsistencia, EachModuleKnowsEveryTypeItsContractsNameAndEveryItemElement)
{
    int contratos = 0;
    for (const Modulo& m : kModulos) {
        SCOPED_TRACE(m.nome);
        // A new runtime for each module: in a shared one, a type missing from one module would be
        // hidden by another module that registers it.
        Runtime rt;
        sp::registraModulo(rt, {m.nome, m.interface, "Service", "utf-8", "", true, true, nullptr, 0, m.tipos, m.numTipos});
        // Maps a contract to the global element built on it, which is the descriptor whose base
        // points back to that contract.
        QHash<const ContractDescriptor*, const ContractDescriptor*> globais;
        // Filled in a pass of its own because the loop below needs it complete, whatever the order
        // in which the types were registered.
        for (const TypeEntry& t : rt.types())
            if (t.contract() && t.contract()->base)
                globais.insert(t.contract()->base, t.contract());
        int listas = 0;
        for (const TypeEntry& t : rt.types()) {
            const ContractDescriptor* d = t.contract();
            // Global elements are skipped here, as their elements are examined through the
            // contract they are based on; enumerations and lists have no elements to walk.
            if (!d || d->base)
                continue;
            SCOPED_TRACE(d->name);
            // The risk-management contracts' common base carries no element of its own.
            if (std::strcmp(d->name, "BaseModeloIntegracao") != 0)
                EXPECT_GT(d->count, 0) << "sem elementos";
            ++contratos;
            for (int i = 0; i < d->count; ++i) {
                const ElementDescriptor& e = d->elements[i];
                SCOPED_TRACE(e.name);
                // Only contract, enumeration and list elements name another type that must be
                // registered. Simple kinds such as String or Long go straight to the next element.
                if (e.kind == ValueKind::Contract) {
                    EXPECT_TRUE(resolve(rt, e.contract->ns, e.contract->name, e.contract));
                } else if (e.kind == ValueKind::Enum) {
                    EXPECT_TRUE(resolve(rt, e.enumeration->ns, e.enumeration->name, e.enumeration));
                }
                if (e.kind != ValueKind::List)
                    continue;
                // Counted for the check on the number of calls at the end of the module, where one
                // call is expected per list property.
                ++listas;
                EXPECT_TRUE(resolve(rt, e.list->ns, e.list->name, e.list));
                // The item type is checked as well as the list type. Lists of simple values, such
                // as the string and int lists in Arrays, have neither an item contract nor an item
                // enumeration and need nothing more.
                if (e.list->itemContract) {
                    EXPECT_TRUE(resolve(rt, e.list->itemContract->ns, e.list->itemContract->name, e.list->itemContract));
                } else if (e.list->itemEnum) {
                    EXPECT_TRUE(resolve(rt, e.list->itemEnum->ns, e.list->itemEnum->name, e.list->itemEnum));
                }
                // The item element is the item type's XML name (an unbounded list's run of items
                // is named after the property), registered for the property, and found through
                // the global element as well.
                EXPECT_STREQ(e.itemElement, (e.flags & Unbounded) ? e.name : e.list->itemElement);
                // Asks the runtime as well as the descriptor, since the two could disagree: the
                // table may be right while the registration for this property is missing or
                // different.
                EXPECT_EQ(rt.itemElementName(*d, u8(e.name)), u8(e.itemElement));
                // value gives a null pointer for a contract without a global element, and the
                // extra check is then skipped.
                if (const ContractDescriptor* g = globais.value(d)) {
                    EXPECT_EQ(rt.itemElementName(*g, u8(e.name)), u8(e.itemElement));
                }
            }
        }
        // Interface, SOAP action, invoke options, one call per type and one per list property:
        // every module that declares a contract registers its item element names itself.
        EXPECT_EQ(rt.calls(u8(m.nome)), 3 + m.numTipos + listas);
    }
    // Every contract of the catalogue, counted once per module that declares it.
    EXPECT_GT(contratos, 298);
}

namespace wc = sp::WebService_Carga;
namespace rc = sp::Rariridoza_CTe;

TEST(ProxiesConsistencia, ElementCountsTypesAndWireNames)
{
    // Exact sizes of the largest or most easily confused contracts. Adding or removing an element
    // changes the number here, which makes such a change a deliberate one.
    struct {
        const ContractDescriptor& contrato;
        int elementos;
    } contagens[] = {
        {wc::tipo_CargaIntegracao, 269}, {wc::tipo_Pedido, 88},  {wc::tipo_NotaFiscal, 15},
        {wc::tipo_DadosTransporteMaritimo, 32}, {sp::WebService_CTe::tipo_CTe, 127}, {rc::tipo_CTe, 67},
        {sp::Rariridoza_NFe::tipo_NotaFiscal, 90}, {sp::Rariridoza_Pedido::tipo_Produto, 63},
    };
    // The namespace is printed with the name because names repeat with different sizes: CTe has
    // 127 elements in WebService.CTe and 67 in Rariridoza.CTe.
    for (const auto& c : contagens)
        EXPECT_EQ(c.contrato.count, c.elementos) << c.contrato.ns << " " << c.contrato.name;

    // Each element's type, with the namespace it carries: for a list, the list's namespace and
    // its item element.
    struct {
        const ContractDescriptor& contrato;
        // Matched byte by byte with the descriptor, so unusual spellings such as NummeroBooking or
        // MetroCubito have to stay exactly as they are in both places.
        const char* elemento;
        // The same element name can have different kinds: PortOfLoading is a DateTime in the
        // routing contract and a String in the freight one.
        ValueKind tipo;
        // Null in the rows where the kind is all there is to check.
        const char* ns;
        const char* nome;
    } casos[] = {
        {wc::tipo_CargaIntegracao, "ProtocoloCotacao", ValueKind::Long, nullptr, nullptr},
        {rc::tipo_ModalAereo, "NumeroMinuta", ValueKind::Long, nullptr, nullptr},
        {rc::tipo_ModalAereo, "NumeroOperacionalConhecimentoAereo", ValueKind::Long, nullptr, nullptr},
        {sp::WebService_CTe::tipo_CTe, "InticativoRetencaoIss", ValueKind::Boolean, nullptr, nullptr},
        {rc::tipo_DadosAverbacao, "NummeroBooking", ValueKind::String, nullptr, nullptr},
        {sp::Rariridoza_Pedido::tipo_Produto, "MetroCubito", ValueKind::Decimal, nullptr, nullptr},
        {wc::tipo_BookingPortageRoutingInformation, "PortOfoadingLocation", ValueKind::String, nullptr, nullptr},
        {wc::tipo_BookingPortageRoutingInformation, "PortOfLoading", ValueKind::DateTime, nullptr, nullptr},
        {wc::tipo_BookingPortageFreight, "PortOfLoading", ValueKind::String, nullptr, nullptr},
        {wc::tipo_CargaIntegracao, "ExecaoCab", ValueKind::Boolean, nullptr, nullptr},
        {wc::tipo_Pedido, "ExecaoCap", ValueKind::Boolean, nullptr, nullptr},
        {sp::Rariridoza_Frete::tipo_FreteRota, "rotaSemFrete", ValueKind::AnyType, nullptr, nullptr},
        {sp::Rariridoza_Frete::tipo_FreteRota, "tabelas", ValueKind::AnyType, nullptr, nullptr},
        {sp::WebService_CTe::tipo_Titulo, "CTe", ValueKind::Contract, "WebService.CTe", "CTe"},
        {sp::WebService_CTe::tipo_DadosCTes, "ListaCte", ValueKind::List, "Rariridoza.CTe", "CTe"},
        {sp::WebService_CTe::tipo_CTe, "CentroResultado", ValueKind::Contract, "Rariridoza.ConfiguracaoContabil", "CentroResultado"},
        {sp::WebService_CTe::tipo_CamposCCe, "CampoCCe", ValueKind::List, "WebService.CTe", "CampoCCe"},
        {sp::WebService_MDFe::tipo_MDFe, "TransportadoraEmitente", ValueKind::Contract, "Rariridoza.Pessoas", "Empresa"},
        {sp::WebService_MDFe::tipo_MDFeAquaviario, "TransportadoraEmitente", ValueKind::Contract, "ObjetosDeValor", "Empresa"},
        {sp::WebService_MDFe::tipo_MDFe, "ChavesDeCTe", ValueKind::List, "Arrays", "string"},
        {sp::WebService_MDFe::tipo_MDFe, "ProtocolosDeCTe", ValueKind::List, "Arrays", "int"},
        {wc::tipo_CargaIntegracao, "DiasRestricaoEntrega", ValueKind::List, "Rariridoza.Enumeradores", "DiaSemana"},
        {wc::tipo_CargaIntegracao, "NotasFiscais", ValueKind::List, "Rariridoza.NFe", "NotaFiscal"},
        {wc::tipo_CargaIntegracao, "Produtos", ValueKind::List, "Rariridoza.Pedido", "Produto"},
        {wc::tipo_CargaIntegracao, "EmpresaResponsavel", ValueKind::Contract, "Rariridoza.Carga", "EmpresaResponsavel"},
        {wc::tipo_Pedido, "EmpresaResponsavel", ValueKind::Contract, "ObjetosDeValor", "Empresa"},
        {wc::tipo_Pedido, "NotasFiscais", ValueKind::List, "WebService.Carga", "NotaFiscal"},
        {wc::tipo_Pedido, "Produtos", ValueKind::List, "Rariridoza.Carga", "CargaPedidoProduto"},
        {rc::tipo_CTe, "NotasFiscais", ValueKind::List, "Rariridoza.CTe", "NotaFiscal"},
        {rc::tipo_ModalRodoviario, "Motoristas", ValueKind::List, "ObjetosDeValor", "Motorista"},
        {rc::tipo_ModalRodoviario, "Veiculos", ValueKind::List, "Rariridoza.Frota", "Veiculo"},
        {sp::Rariridoza_Frota::tipo_Veiculo, "Reboques", ValueKind::List, "Rariridoza.Frota", "Veiculo"},
        {sp::WebService_Rest::tipo_Veiculo, "Reboques", ValueKind::List, "WebService.Rest", "Veiculo"},
        {sp::WebService_Rest_Quenvira::tipo_Pedido, "TipoPercurso", ValueKind::Contract, "WebService", "TipoPercurso"},
        {sp::WebService_Rest_Quenvira::tipo_Stage, "TipoPercurso", ValueKind::Enum, "Rariridoza.Enumeradores", "Vazio"},
        {sp::Rariridoza_Logistica::tipo_Fronteira, "FronteiraOutroLado", ValueKind::Contract, "Rariridoza.Logistica", "Fronteira"},
        {sp::Rariridoza_Pessoas::tipo_DadosBancarios, "PortadorConta", ValueKind::Contract, "Rariridoza.Pessoas", "Pessoa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.contrato.name) + "." + c.elemento);
        // Finds the element by name and gives its index, or -1 when the contract has none of that
        // name.
        const int i = [&] {
            for (int k = 0; k < c.contrato.count; ++k)
                if (std::strcmp(c.contrato.elements[k].name, c.elemento) == 0)
                    return k;
            return -1;
        }();
        // Fatal because the index is used right away. It ends the whole test, so the rows after a
        // missing element aren't checked in that run.
        ASSERT_GE(i, 0);
        const ElementDescriptor& e = c.contrato.elements[i];
        EXPECT_EQ(e.kind, c.tipo);
        if (!c.ns)
            continue;
        // The pointer to follow depends on the kind, and the last branch takes it to be a list. A
        // row that gives a namespace must therefore be a Contract, an Enum or a List.
        const char* ns = e.kind == ValueKind::Contract ? e.contract->ns
                         : e.kind == ValueKind::Enum   ? e.enumeration->ns
                                                       : e.list->ns;
        // For a list the name compared is that of its item element, not of the list type:
        // ChavesDeCTe expects "string".
        const char* nome = e.kind == ValueKind::Contract ? e.contract->name
                           : e.kind == ValueKind::Enum   ? e.enumeration->name
                                                         : e.itemElement;
        EXPECT_STREQ(ns, c.ns);
        EXPECT_STREQ(nome, c.nome);
        // For contract items the item type must have the same namespace and name as the list's
        // namespace and item element. ListaCte, for example, leads to CTe in Rariridoza.CTe and
        // not to the CTe of WebService.CTe.
        if (e.kind == ValueKind::List && e.list->itemContract) {
            EXPECT_STREQ(e.list->itemContract->ns, c.ns);
            EXPECT_STREQ(e.list->itemContract->name, c.nome);
        }
        // For enumeration items only the name is compared, as with DiaSemana for
        // DiasRestricaoEntrega.
        if (e.kind == ValueKind::List && e.list->itemEnum) {
            EXPECT_STREQ(e.list->itemEnum->name, c.nome);
        }
    }
}

TEST(ProxiesConsistencia, OnlyTheTenBookingContractsAndTheStoredInvoiceRowHaveRequiredElements)
{
    // Here the modules share one runtime, since the rule is about the contracts as a whole and not
    // about what a single module registers.
    Runtime rt;
    sp::initializeAll(rt);
    int bookings = 0;
    for (const TypeEntry& t : rt.types()) {
        // Global elements are left out so that a contract isn't examined a second time through the
        // element based on it.
        const ContractDescriptor* d = t.contract();
        // The trip web service always writes its numbers (tests/integrations cover its wire form).
        if (!d || d->base || std::strcmp(d->ns, "SiviraFull") == 0)
            continue;
        // Both parts are needed: the namespace, and a name whose first 7 characters are "Booking".
        const bool booking = std::strcmp(d->ns, "WebService.Carga") == 0 && std::strncmp(d->name, "Booking", 7) == 0;
        // The bool adds 1 or 0, giving the total that is checked after the loop.
        bookings += booking;
        for (int i = 0; i < d->count; ++i) {
            const ElementDescriptor& e = d->elements[i];
            SCOPED_TRACE(std::string(d->ns) + " " + d->name + "." + e.name);
            if (std::strcmp(d->name, "NFeStruct") == 0) {
                // One row of the received-invoice listing: all fourteen always written.
                EXPECT_EQ(d->count, 14);
                // The flags must equal Required exactly, so an extra Nillable or Unbounded on one
                // of these elements fails as well.
                EXPECT_EQ(e.flags, Required);
                continue;
            }
            // Works in both directions: the elements of a booking contract must be required, and
            // those of the remaining contracts must not be. The conversion to bool turns the
            // masked flag into a plain yes or no.
            EXPECT_EQ(bool(e.flags & Required), booking);
            if (!booking)
                continue;
            // Texts and contracts may be nil; numbers and dates may not.
            const bool nillable = e.kind == ValueKind::String || e.kind == ValueKind::Contract;
            // PortOfLoading shows both cases: as a String in BookingPortageFreight it must be
            // nillable, and as a DateTime in BookingPortageRoutingInformation it must not.
            EXPECT_EQ(bool(e.flags & Nillable), nillable);
        }
    }
    // The loop above uses only EXPECT checks. An ASSERT there would leave the test early and skip
    // this call.
    sp::finalizeAll();
    // An exact count, so a renamed or missing booking contract is noticed; without it the loop
    // could pass by treating none as a booking.
    EXPECT_EQ(bookings, 10);
}

} // namespace
