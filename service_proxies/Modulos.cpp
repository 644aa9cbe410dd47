/*
 * Turns static tables describing a SOAP service into registrations on a soap::Runtime.
 * inicializaModulo guards against registering twice, registraModulo enters the interface, its
 * operations and their parameters, and registraTipo then enters each type according to its kind.
 * Table texts are UTF-8 and may be null where a value is optional.
 */
#include "service_proxies/Modulos.h"

#include "platform/soap/Descriptors.h"
#include "platform/soap/Namespaces.h"

namespace trelm::service_proxies {

namespace {

// A null pointer becomes an empty string, so optional table entries need no test of their own.
QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

void registraTipo(soap::Runtime& rt, const RegistroTipo& t)
{
    const QString classe = u8(t.nomeClasse);
    // The external name is given only when it differs from the class name; an empty one means they
    // are equal.
    auto externo = [&classe](const char* xml) {
        const QString x = u8(xml);
        return x == classe ? QString() : x;
    };
    // especie decides what t.tipo is cast to, so a table row whose kind does not match its
    // descriptor would be read as the wrong structure.
    switch (t.especie) {
    case EspecieTipo::Contrato:
    case EspecieTipo::ElementoGlobal: {
        const auto& d = *static_cast<const soap::ContractDescriptor*>(t.tipo);
        rt.registerClass(d, soap::namespaceUri(u8(d.ns)), classe, externo(d.name));
        if (d.base)
            return; // a global element inherits its contract's item element names
        for (int i = 0; i < d.count; ++i) {
            const soap::ElementDescriptor& e = d.elements[i];
            // Only list elements that name their items need the extra entry.
            if (e.kind == soap::ValueKind::List && e.itemElement)
                rt.registerExternalPropName(d, u8(e.name), QStringLiteral("ArrayItemName=") + u8(e.itemElement));
        }
        return;
    }
    case EspecieTipo::Lista: {
        const auto& d = *static_cast<const soap::ListDescriptor*>(t.tipo);
        rt.registerType(d, soap::namespaceUri(u8(d.ns)), classe, externo(d.name));
        return;
    }
    case EspecieTipo::Enumeracao: {
        const auto& d = *static_cast<const soap::EnumDescriptor*>(t.tipo);
        rt.registerType(d, soap::namespaceUri(u8(d.ns)), classe, externo(d.name));
        return;
    }
    case EspecieTipo::TextoNomeado: {
        const auto& d = *static_cast<const soap::NamedStringDescriptor*>(t.tipo);
        rt.registerType(d, soap::namespaceUri(u8(d.ns)), classe, externo(d.name));
        return;
    }
    }
}

} // namespace

void registraModulo(soap::Runtime& rt, const DescricaoModulo& m)
{
    // Opened before anything is registered and held to the end, so all entries below are made
    // within this module's scope.
    soap::Runtime::ModuleScope escopo(rt, u8(m.modulo));
    const soap::InterfaceDescriptor& iface = *m.interface;
    const QString ns = soap::namespaceUri(u8(m.namespaceInterface));
    rt.registerInterface(iface, ns, u8(m.encoding), QString(), QString());
    // With acaoNoNamespace the pattern is put straight after the namespace, with no separator
    // added.
    rt.registerDefaultSoapAction(iface, m.acaoNoNamespace ? ns + u8(m.acao) : u8(m.acao));
    if (m.estiloDocumento)
        rt.registerInvokeOptions(iface, soap::InvokeOption::Document);
    for (int i = 0; i < m.numOperacoes; ++i) {
        const RegistroOperacao& op = m.operacoes[i];
        const QString nome = u8(op.nome);
        rt.registerOperationInfo(iface, nome, QString(), op.retorno ? QStringLiteral("ReturnName=") + u8(op.retorno) : QString(),
                                 op.flags);
        for (int k = 0; k < op.numParametros; ++k) {
            const RegistroParametro& p = op.parametros[k];
            // Only the parts present are joined: both give "Namespace=...;ArrayItemName=...",
            // neither gives an empty string.
            QStringList info;
            if (p.ns)
                info << QStringLiteral("Namespace=") + soap::namespaceUri(u8(p.ns));
            if (p.item)
                info << QStringLiteral("ArrayItemName=") + u8(p.item);
            rt.registerParamInfo(iface, nome, u8(p.nome), QString(), info.join(QLatin1Char(';')), p.flags);
        }
    }
    for (int i = 0; i < m.numTipos; ++i)
        if (m.tipos[i].tipo)
            registraTipo(rt, m.tipos[i]);
}

void inicializaModulo(int& contador, soap::Runtime& runtime, const DescricaoModulo& modulo)
{
    // The test uses the value before the decrement: a first call sees 0, registers and leaves -1;
    // a second sees -1, leaves -2 and registers nothing.
    if (contador-- != 0)
        return;
    registraModulo(runtime, modulo);
}

} // namespace trelm::service_proxies
