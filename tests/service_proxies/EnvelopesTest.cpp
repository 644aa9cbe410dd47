// The result and paging envelopes: their names follow the service's naming rule, they write only
// what was set, and they release their payload (a page first, then its items).
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/Xml.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/tipos/Rariridoza_Documentos.h"
#include "service_proxies/tipos/WebService_Carga.h"
#include "service_proxies/tipos/WebService_Carga_Resumo.h"
#include "service_proxies/tipos/ZUR_WebService.h"

#include <QMap>

#include <gtest/gtest.h>

#include "Listas.h"

using namespace trelm::soap;
namespace sp = trelm::service_proxies;
namespace zur = trelm::service_proxies::ZUR_WebService;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The suffix of a member's name: it depends only on the namespace of its payload or item type.
const QMap<QString, QString> kSufixos = {
    {"WebService.Carga", "VQbIXuKl"},         {"Rariridoza.Carga", "YCIsJlsP"},
    {"Rariridoza.Documentos", "oGuvdyq5"},    {"Rariridoza.Pedido", "knUzgH84"},
    {"WebService.Pedido", "R2jBdO9H"},        {"WebService.Carga.Resumo", "pqvO6z3K"},
    {"WebService.CargaCancelamento", "g6I2ue_Sm"}, {"Arrays", "uHEDJ7Dj"},
    {"Rariridoza.Enumeradores", "TRAZTvlX"},  {"Dominio.Enumeradores", "CgwIm_SdB"},
    {"Rariridoza.NFe", "6G1AQy_Sx"},          {"WebService.NFe", "gj5B5PAD"},
    {"WebService.CTe", "pIzbOyUQ"},           {"Rariridoza.CTe", "_S2VakUsz"},
    {"WebService.MDFe", "UBGeyIFJ"},          {"ZUR.WebService", "51p1vPsU"},
};

// The payload's part of the name: its XML name and the suffix of its namespace (none for the
// built-in types).
QString nomeDaCarga(ValueKind kind, const char* nome, const char* ns)
{
    // Built-in kinds return before the namespace is looked at, which is why callers may pass null
    // for both names with them. Other kinds join name and suffix: Protocolos from
    // Rariridoza.Documentos gives "ProtocolosoGuvdyq5".
    switch (kind) {
    case ValueKind::Boolean: return QStringLiteral("boolean");
    case ValueKind::Int: return QStringLiteral("int");
    case ValueKind::String: return QStringLiteral("string");
    default: break;
    }
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. For an unknown namespace value() then yields an empty suffix.
    EXPECT_TRUE(kSufixos.contains(u8(ns))) << ns;
    return u8(nome) + kSufixos.value(u8(ns));
}

TEST(Envelopes, TheSixtyEightNamesFollowTheNamingRule)
{
    Runtime rt;
    sp::initializeAll(rt);
    const QString zurUri = namespaceUri(QStringLiteral("ZUR.WebService"));
    int retornos = 0;
    int paginas = 0;
    // Counts, per paging envelope name, how many result envelopes carry it as their Objeto;
    // checked after the loop.
    QMap<QString, int> paginasComoCarga;
    for (const TypeEntry& t : rt.types()) {
        const ContractDescriptor* d = t.contract();
        // Skips entries without a contract, contracts derived from another, and other namespaces.
        // Whatever remains must be a result or a paging envelope, or the assertion in the else
        // branch stops the test.
        if (!d || d->base || t.ns != zurUri)
            continue;
        const QString nome = u8(d->name);
        SCOPED_TRACE(d->name);
        if (nome.startsWith(QLatin1String("RetornoOf"))) {
            ++retornos;
            // Fatal, because the code below indexes five elements and would read past the array if
            // there were fewer.
            ASSERT_EQ(d->count, 5);
            const char* const ordem[] = {"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"};
            for (int i = 0; i < 5; ++i) {
                EXPECT_STREQ(d->elements[i].name, ordem[i]);
                EXPECT_FALSE(d->elements[i].flags & Required);
            }
            // Index 3 is Objeto, as the order check above has just confirmed.
            const ElementDescriptor& o = d->elements[3];
            QString carga;
            // The payload's name comes from a different descriptor for each kind: contract,
            // enumeration or list. The remaining kinds are built in and have no descriptor to ask.
            switch (o.kind) {
            case ValueKind::Contract:
                carga = nomeDaCarga(o.kind, o.contract->name, o.contract->ns);
                // A payload from the envelopes' own namespace is a page, so its name already ends
                // in a suffix and gains a second one: PaginacaoOfProtocolosoGuvdyq5 becomes
                // RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU.
                if (u8(o.contract->ns) == QLatin1String("ZUR.WebService"))
                    ++paginasComoCarga[u8(o.contract->name)];
                break;
            case ValueKind::Enum: carga = nomeDaCarga(o.kind, o.enumeration->name, o.enumeration->ns); break;
            case ValueKind::List: carga = nomeDaCarga(o.kind, o.list->name, o.list->ns); break;
            default: carga = nomeDaCarga(o.kind, nullptr, nullptr); break;
            }
            EXPECT_EQ(nome, QStringLiteral("RetornoOf") + carga);
            // Objeto may be nil unless it is a boolean, an int or an enumeration.
            const bool valor = o.kind == ValueKind::Boolean || o.kind == ValueKind::Int || o.kind == ValueKind::Enum;
            // Nillable must be exactly the opposite of being a plain value; both directions are
            // checked by one comparison.
            EXPECT_EQ(bool(o.flags & Nillable), !valor);
            EXPECT_EQ(d->elements[0].kind, ValueKind::Int);
            EXPECT_EQ(d->elements[1].kind, ValueKind::String); // the date travels as text
            EXPECT_EQ(d->elements[4].kind, ValueKind::Boolean);
        } else {
            ASSERT_TRUE(nome.startsWith(QLatin1String("PaginacaoOf")));
            ++paginas;
            ASSERT_EQ(d->count, 2);
            const ElementDescriptor& itens = d->elements[0];
            EXPECT_STREQ(itens.name, "Itens");
            EXPECT_STREQ(d->elements[1].name, "NumeroTotalDeRegistro");
            ASSERT_EQ(itens.kind, ValueKind::List);
            EXPECT_TRUE(itens.flags & Nillable);
            const ListDescriptor* l = itens.list;
            // The name is built from the item type, not from the list's own name, unlike a list
            // used directly as Objeto.
            const QString carga = l->itemContract ? nomeDaCarga(ValueKind::Contract, l->itemContract->name, l->itemContract->ns)
                                                  : nomeDaCarga(l->itemKind, nullptr, nullptr);
            EXPECT_EQ(nome, QStringLiteral("PaginacaoOf") + carga);
            // The item element is named after the item type.
            EXPECT_EQ(rt.itemElementName(*d, QStringLiteral("Itens")),
                      l->itemContract ? u8(l->itemContract->name) : QStringLiteral("int"));
        }
    }
    // 49 results and 19 pages add up to the 68 of the test's name. Adding an envelope to the
    // service means changing these counts.
    EXPECT_EQ(retornos, 49);
    EXPECT_EQ(paginas, 19);
    // Each paging envelope is the payload of exactly one result envelope.
    EXPECT_EQ(paginasComoCarga.size(), 19);
    // The size check above would catch a page that no result carries; this loop catches one
    // carried by two.
    for (int n : paginasComoCarga)
        EXPECT_EQ(n, 1);
    sp::finalizeAll();
}

TEST(Envelopes, ANewEnvelopeWritesNothingAndStatusFalseIsWritten)
{
    zur::RetornoOfboolean r;
    // Reads the empty envelope back instead of comparing text, so the check does not depend on how
    // an empty root is written.
    auto vazio = fromXml(toXml(r), zur::tipo_RetornoOfboolean);
    for (int i = 0; i < vazio->elementCount(); ++i)
        EXPECT_FALSE(vazio->isSpecified(i)) << vazio->element(i).name;
    EXPECT_FALSE(toXml(r).contains("Status"));

    r.SetStatus(false);
    const QByteArray xml = toXml(r);
    EXPECT_TRUE(xml.contains("Status>false</")) << xml.constData();
    auto lido = fromXml(xml, zur::tipo_RetornoOfboolean);
    // Status is the fifth element, index 4; the four before it must stay unspecified, so setting
    // one element marks no other.
    EXPECT_TRUE(lido->isSpecified(4));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(lido->isSpecified(i));
    EXPECT_FALSE(static_cast<zur::RetornoOfboolean&>(*lido).Status());
}

// Filled by anota while the hook is installed. These tests have no fixture, so each one that needs
// the hook clears this list, installs the hook and removes it itself.
std::vector<QString> g_liberados;
void anota(const Contract& holder, const QString& element)
{
    g_liberados.push_back(u8(holder.descriptor().name) + QLatin1Char('.') + element);
}

TEST(Envelopes, DestroyingAPagedResultReleasesThePageThenItsItems)
{
    auto pagina = std::make_unique<zur::PaginacaoOfProtocolosoGuvdyq5>();
    pagina->SetNumeroTotalDeRegistro(2);
    auto a = std::make_unique<sp::Rariridoza_Documentos::Protocolos>();
    a->SetProtocolo(1);
    auto b = std::make_unique<sp::Rariridoza_Documentos::Protocolos>();
    b->SetProtocolo(5000000000LL);
    // The page takes over both items in argument order, so a becomes Itens[0] and b becomes
    // Itens[1].
    pagina->SetItens(sp::teste::lista<sp::Rariridoza_Documentos::Protocolos>(std::move(a), std::move(b)));
    auto r = std::make_unique<zur::RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU>();
    r->SetObjeto(std::move(pagina));
    r->SetStatus(true);

    g_liberados.clear();
    // Installed only around the reset, so building the envelope cannot add entries to the list.
    test_hooks::setReleaseHook(&anota);
    r.reset();
    test_hooks::setReleaseHook(nullptr);
    // Three entries for the whole tree: the result lets its page go, then the page its two items.
    // The items hold only a number and add no entries of their own.
    const std::vector<QString> esperado = {
        "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU.Objeto",
        "PaginacaoOfProtocolosoGuvdyq5.Itens[0]",
        "PaginacaoOfProtocolosoGuvdyq5.Itens[1]",
    };
    EXPECT_EQ(g_liberados, esperado);

    // A plain payload releases nothing.
    g_liberados.clear();
    test_hooks::setReleaseHook(&anota);
    {
        // The inner block destroys the envelope while the hook is still in place; otherwise the
        // empty list would prove nothing.
        zur::RetornoOfArrayOfstringuHEDJ7Dj textos;
        textos.SetObjeto({QStringLiteral("a"), QStringLiteral("b")});
    }
    test_hooks::setReleaseHook(nullptr);
    EXPECT_TRUE(g_liberados.empty());
}

TEST(Envelopes, NamesakePayloadsAreDifferentContracts)
{
    // Both payloads are called Carga and only the namespace suffix tells the envelopes apart, so
    // the descriptors are compared by address, not by name.
    EXPECT_EQ(zur::tipo_RetornoOfCargaVQbIXuKl.elements[3].contract, &sp::WebService_Carga::tipo_Carga);
    EXPECT_EQ(zur::tipo_RetornoOfCargapqvO6z3K.elements[3].contract, &sp::WebService_Carga_Resumo::tipo_Carga);
    EXPECT_NE(sp::WebService_Carga::tipo_Carga.count, sp::WebService_Carga_Resumo::tipo_Carga.count);

    // The typed setter accepts only its own Carga class at compile time, so the mismatch is tried
    // through exchange, which takes any Contract and has to check the type when it runs.
    zur::RetornoOfCargaVQbIXuKl r;
    auto resumo = std::make_unique<sp::WebService_Carga_Resumo::Carga>();
    sp::WebService_Carga_Resumo::Carga* resumoPtr = resumo.get();
    EXPECT_THROW(r.exchange(3, std::unique_ptr<Contract>(resumo.release())), SoapError);
    delete resumoPtr; // refused: it stayed the caller's
    // A refused exchange must not mark the element as set; the right type is then accepted by the
    // same object.
    EXPECT_FALSE(r.Objeto_Specified());
    r.SetObjeto(std::make_unique<sp::WebService_Carga::Carga>());
    EXPECT_TRUE(r.Objeto_Specified());
}

} // namespace
