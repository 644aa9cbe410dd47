// The interfaces' operations: what the interface registry holds after start-up (counts, SOAP
// actions, result elements, parameter registrations) and the declarations in position order.
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

#include <map>

#include <gtest/gtest.h>

using namespace trelm::soap;
namespace sp = trelm::service_proxies;

namespace {

// A null pointer gives a null QString, which compares equal to an empty one. The table of
// parameters relies on this for rows that name no item.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Compares two views of the service interfaces: the static descriptors, which hold the declared
// operations, and the entries that initializeAll leaves in the runtime's registry. Tables name an
// interface and an operation, iface fetches the registry entry, and the tests check counts,
// actions, result elements and parameter details against it. The two views can differ, since some
// interfaces declare operations for which nothing is registered. Entries are cached in the
// fixture, so the pointers handed to the tests stay usable until it is destroyed.
class Operacoes : public ::testing::Test {
protected:
    void SetUp() override { sp::initializeAll(rt); }
    void TearDown() override { sp::finalizeAll(); }
    // The registry's copy of the interface, kept for the test's length.
    const InterfaceEntry* iface(const char* nome)
    {
        // Indexing creates an empty slot on the first request for a name, which is then filled
        // from the registry. If the lookup finds nothing the slot stays empty, the caller gets
        // null and a later call looks again.
        auto& e = m_copias[std::string(nome)];
        if (!e)
            e = rt.interfaceByName(u8(nome));
        // A borrowed pointer; the map keeps ownership. Adding further interfaces does not move the
        // entry it points to.
        return e.get();
    }
    Runtime rt;

private:
    // Owns what iface hands out. Without it, the entry returned by interfaceByName would be gone
    // at the end of the call and the tests would hold dangling pointers.
    std::map<std::string, std::unique_ptr<InterfaceEntry>> m_copias;
};

// Interface, SOAP action and invoke options, then per operation its return information and a
// parameter registration per registered parameter, the result element among them.
int registrosDaInterface(const InterfaceEntry& e)
{
    // The 2 stands for the interface and its SOAP action, and the flag adds 1 when invoke options
    // were registered. ISDM has no options and no registered operations, so its total is 2.
    int n = 2 + int(e.invokeOptionRegistered);
    for (const OperationEntry& o : e.operations)
        n += 1 + int(o.parameters.size());
    // For WSTransacional: 3 for the interface, then 1 for the return information of execute and 2
    // for its parameters arg0 and return, 6 in all. For ICargas: 3 + 101 operations + 86
    // parameters + 101 result elements = 291.
    return n;
}

TEST_F(Operacoes, RegistrationCountsAndDeclarations)
{
    // Declared and registered operations are separate columns because they come from different
    // places. ISDM declares 9 operations and registers none, while ICargas has 101 of both.
    struct {
        const char* interface;
        const char* modulo;
        int declaradas;
        int registradas;
        int registros;
        int parametrosRegistrados; // results excluded
    } casos[] = {
        {"ICargas", "WSCargas", 101, 101, 291, 86},
        {"INFe", "WSNFe", 34, 34, 119, 48},
        {"ICTe", "WSCTe", 42, 42, 155, 68},
        {"IMDFe", "WSMDFe", 11, 11, 42, 17},
        {"InvoiceCareServicesSoap", "InvoiceCareServices1", 2, 0, 3, 0},
        {"ISDM", "WS_MDE", 9, 0, 2, 0}, // no invoke options
        {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS", 3, 0, 3, 0},
        {"WSTransacional", "WS_PamCard", 1, 1, 6, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.interface);
        const InterfaceEntry* e = iface(c.interface);
        // Stops the test when the interface is unknown, as everything after it reads through the
        // pointer.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->descriptor->operationCount, c.declaradas);
        EXPECT_EQ(int(e->operations.size()), c.registradas);
        int parametros = 0;
        // The registry lists the result element among the parameters, so one is taken off for an
        // operation with a return name. WSTransacional has 2 entries and 1 real parameter.
        for (const OperationEntry& o : e->operations)
            parametros += int(o.parameters.size()) - (o.returnName.isEmpty() ? 0 : 1);
        EXPECT_EQ(parametros, c.parametrosRegistrados);
        // Ties the columns together: the total is computed from the entry itself, so an error in
        // the operations, parameters or invoke options shows up here too.
        EXPECT_EQ(registrosDaInterface(*e), c.registros);
        // Registered in declaration order, each under its declared name.
        for (std::size_t i = 0; i < e->operations.size(); ++i)
            EXPECT_EQ(e->operations[i].name, u8(e->descriptor->operations[i].name));
    }
    // The manifest module: its 42 interface registrations, then its 164 type registrations.
    EXPECT_EQ(rt.calls(QStringLiteral("WSMDFe")), 206);
    // Calls are counted per module and not per interface. The first 2 is the total of ISDM from
    // the table above, the one interface listed for this module.
    EXPECT_EQ(rt.calls(QStringLiteral("WS_MDE")), 2 + 2);

    // Positions as declared, first and last.
    const InterfaceDescriptor& cargas = sp::WSCargas::ICargas;
    // Positions count from 0, so index 100 is the last of 101 operations. An operation inserted or
    // removed in the middle shifts the later names.
    EXPECT_STREQ(cargas.operations[0].name, "GerarEncaixeRetira");
    EXPECT_STREQ(cargas.operations[50].name, "InformarSinitroAvariaCarga");
    EXPECT_STREQ(cargas.operations[100].name, "AtualizarPrevisaoEntrega");
    EXPECT_STREQ(sp::WSMDFe::IMDFe.operations[10].name, "AtualizarSituacaoMDFeAquaviario");
    // ISDM's in-out and out parameters, and the operation that answers nothing.
    const OperationDescriptor* aplica = sp::WS_MDE::ISDM.operation(QStringLiteral("AS_ApplyUpdates"));
    ASSERT_TRUE(aplica);
    // The count has to be confirmed before positions 3 and 4 are read.
    ASSERT_EQ(aplica->count, 5);
    EXPECT_EQ(aplica->parameters[3].direction, ParamDirection::InOut);
    EXPECT_EQ(aplica->parameters[4].direction, ParamDirection::Out);
    EXPECT_EQ(aplica->result->kind, ValueKind::AnyType);
    EXPECT_EQ(sp::WS_MDE::ISDM.operation(QStringLiteral("AS_Execute"))->result, nullptr);
    EXPECT_EQ(sp::WS_MDE::ISDM.operation(QStringLiteral("XmlArmazenado"))->result->kind, ValueKind::UnsignedByte);
    // One side is made a std::string so that the text is compared; two plain character pointers
    // would be compared by address.
    EXPECT_EQ(sp::WS_MDE::ISDM.operation(QStringLiteral("ConsultaNotasDestinadas"))->result->list->itemContract->name,
              std::string("NFeStruct"));
}

TEST_F(Operacoes, SoapActionsAndResultElements)
{
    const QString servico = namespaceUri(QStringLiteral("Service"));
    const QString envelopes = namespaceUri(QStringLiteral("ZUR.WebService"));
    // The rows cover operations with registered information and operations that are declared but
    // not registered. For the second kind the result is null and the flags and namespace are not
    // looked at.
    struct {
        const char* interface;
        const char* operacao;
        QString acao;
        const char* resultado; // null: no operation information registered
        int flags;
        QString ns;
    } casos[] = {
        {"ICargas", "AtualizarPLPeObejtoPostalCorreios", servico + "ICargas/AtualizarPLPeObejtoPostalCorreios",
         "AtualizarPLPeObejtoPostalCorreiosResult", ParamOptional | ParamNillable, envelopes},
        {"ICargas", "BuscaTiposDeOperacao", servico + "ICargas/BuscaTiposDeOperacao", "BuscaTiposDeOperacaoResult",
         ParamOptional | ParamNillable, envelopes},
        {"ICargas", "InformarSinitroAvariaCarga", servico + "ICargas/InformarSinitroAvariaCarga",
         "InformarSinitroAvariaCargaResult", ParamOptional | ParamNillable, envelopes},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio",
         servico + "INFe/IntegrarNotasFiscaisComAverbacaoeValePedagio", "IntegrarNotasFiscaisComAverbacaoeValePedagioResult",
         ParamOptional | ParamNillable, envelopes},
        {"INFe", "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
         servico + "INFe/ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
         "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatarioResult", ParamOptional | ParamNillable, envelopes},
        {"ICTe", "BuscarCTesPorPeriodoTk", servico + "ICTe/BuscarCTesPorPeriodoTk", "BuscarCTesPorPeriodoTkResult",
         ParamOptional | ParamNillable, envelopes},
        {"IMDFe", "BuscarMDFes", servico + "IMDFe/BuscarMDFes", "BuscarMDFesResult", ParamOptional | ParamNillable, envelopes},
        {"IMDFe", "BuscarMDFesPorCarga", servico + "IMDFe/BuscarMDFesPorCarga", "BuscarMDFesPorCargaResult",
         ParamOptional | ParamNillable, envelopes},
        {"ISDM", "XmlArmazenado", QStringLiteral("urn:U_ZEZ-ISDM#XmlArmazenado"), nullptr, 0, QString()},
        {"InvoiceCareServicesSoap", "ObterDadosNFe", servico + "ObterDadosNFe", nullptr, 0, QString()},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotasPer", servico + "getRotasPer", nullptr, 0, QString()},
        {"WSTransacional", "execute", QString(), "return", ParamOptional | ParamUnqualified, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.operacao);
        const InterfaceEntry* e = iface(c.interface);
        ASSERT_TRUE(e);
        // Looks in the descriptor, not the registry, so it holds for unregistered operations as
        // well. It confirms that the name in the row is a declared one before its action is
        // checked.
        ASSERT_TRUE(e->descriptor->operation(u8(c.operacao)));
        // The action is checked before the split below because it must be available even for an
        // operation with no registered entry, such as XmlArmazenado of ISDM.
        EXPECT_EQ(e->soapAction(u8(c.operacao)), c.acao);
        const OperationEntry* o = e->operation(u8(c.operacao));
        if (!c.resultado) {
            // The absence is part of the expectation: an entry appearing for such an operation is
            // a failure, not an extra.
            EXPECT_FALSE(o);
            continue;
        }
        ASSERT_TRUE(o);
        EXPECT_EQ(o->returnName, u8(c.resultado));
        EXPECT_EQ(o->flags, c.flags);
        EXPECT_TRUE(o->externalName.isEmpty());
        // The result element, registered last, with its namespace and without "optional".
        ASSERT_FALSE(o->parameters.empty());
        // Taken from the end because parameters are kept in the order they were registered. The
        // check above keeps back() from being called on an empty list.
        const ParameterEntry& r = o->parameters.back();
        EXPECT_EQ(r.name, u8(c.resultado));
        EXPECT_EQ(r.ns, c.ns);
        // The operation's own flags include ParamOptional, its result element's do not.
        // ParamOptional with ParamNillable leaves ParamNillable; for WSTransacional, ParamOptional
        // with ParamUnqualified leaves ParamUnqualified.
        EXPECT_EQ(r.flags, c.flags & ~ParamOptional);
    }
    // The two manifest queries differ only by name.
    const InterfaceEntry* mdfe = iface("IMDFe");
    const OperationEntry* a = mdfe->operation(QStringLiteral("BuscarMDFes"));
    const OperationEntry* b = mdfe->operation(QStringLiteral("BuscarMDFesPorCarga"));
    ASSERT_EQ(a->parameters.size(), b->parameters.size());
    // Stops before the last entry, which is the result element and carries a different name in
    // each query. Writing the bound as i + 1 also avoids the wrap-around that size() - 1 would
    // give on an empty list.
    for (std::size_t i = 0; i + 1 < a->parameters.size(); ++i)
        EXPECT_EQ(a->parameters[i].info, b->parameters[i].info);
    // The registry says nothing about parameters that were not registered, so the declarations are
    // compared as well, where every parameter has a place.
    const OperationDescriptor* da = sp::WSMDFe::IMDFe.operation(QStringLiteral("BuscarMDFes"));
    const OperationDescriptor* db = sp::WSMDFe::IMDFe.operation(QStringLiteral("BuscarMDFesPorCarga"));
    ASSERT_EQ(da->count, db->count);
    for (int i = 0; i < da->count; ++i) {
        EXPECT_STREQ(da->parameters[i].name, db->parameters[i].name);
        EXPECT_EQ(da->parameters[i].kind, db->parameters[i].kind);
    }
    // Compares the descriptor pointers, so both queries must refer to the very same contract and
    // not to two that look alike.
    EXPECT_EQ(da->result->contract, db->result->contract);
    // WSTransacional's result items are named fields.
    EXPECT_EQ(iface("WSTransacional")->operation(QStringLiteral("execute"))->parameter(QStringLiteral("return"))->arrayItemName,
              QStringLiteral("fields"));
}

TEST_F(Operacoes, ParameterRegistrations)
{
    // A parameter has an entry only when there is something to record about it, so rows with
    // registrado false expect none. In the other rows there is a namespace, a flag or both. The
    // same name can differ between operations: faixaInicial is registered as nillable in
    // AtualizarFaixaTemperatura and not at all in CriarFaixaTemperatura.
    struct {
        const char* interface;
        const char* operacao;
        const char* parametro;
        bool registrado;
        const char* ns; // namespace key, or null
        int flags;
        // Defaults to null so that only the rows for lists need to give an item name.
        const char* item = nullptr;
    } casos[] = {
        {"ICargas", "AverbarCarga", "forma", true, "Dominio.Enumeradores", 0},
        {"ICargas", "AverbarCarga", "novoValorMercadoria", false, nullptr, 0},
        {"ICargas", "AverbarCarga", "protocoloIntegracaoCarga", false, nullptr, 0},
        {"ICargas", "AverbarCarga", "numeroOrgemServico", true, nullptr, ParamNillable},
        {"ICargas", "BuscarCargasPendentesIntegracao", "inicio", false, nullptr, 0},
        {"ICargas", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true, nullptr, ParamNillable},
        {"ICargas", "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false, nullptr, 0},
        {"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", true, nullptr, ParamNillable},
        {"ICargas", "AtualizarFaixaTemperatura", "faixaFinal", true, nullptr, ParamNillable},
        {"ICargas", "CriarFaixaTemperatura", "faixaInicial", false, nullptr, 0},
        {"ICargas", "CriarFaixaTemperatura", "faixaFinal", false, nullptr, 0},
        {"ICargas", "CriarFaixaTemperatura", "descricao", true, nullptr, ParamNillable},
        {"ICargas", "BuscarDocumentacao", "protocolo", true, "Rariridoza.Documentos", ParamNillable},
        {"ICargas", "AgruparCargas", "ProtocoloCargas", true, "Arrays", ParamNillable, "int"},
        {"ICargas", "VincularCargas", "protocolos", true, "WebService.Carga", ParamNillable, "Protocolos"},
        {"INFe", "EnviarStreamImagemCanhoto", "imagem", true, "Message", 0},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", true, nullptr, ParamNillable},
        {"INFe", "EnviarImagemCanhoto", "numeroNota", false, nullptr, 0},
        {"INFe", "EnvioNFeColeta", "taraContainer", false, nullptr, 0},
        {"INFe", "EnvioNFeColeta", "listaLacres", true, "Arrays", ParamNillable, "string"},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", true, "MDFe", ParamNillable},
        {"ICTe", "QuitarTituloCTe", "valorDesconto", false, nullptr, 0},
        {"ICTe", "IntegrarDadosCTesAnteriores", "Ctes", true, "Rariridoza.CTe", ParamNillable, "CTe"},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", false, nullptr, 0},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", true, "Dominio.Enumeradores", 0},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "protocolo", true, nullptr, ParamNillable},
        {"IMDFe", "EnviarArquivoXMLMDFe", "arquivo", true, "Message", 0},
        {"WSTransacional", "execute", "arg0", true, nullptr, ParamUnqualified},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.operacao) + "." + c.parametro);
        const OperationEntry* o = iface(c.interface)->operation(u8(c.operacao));
        ASSERT_TRUE(o);
        const ParameterEntry* p = o->parameter(u8(c.parametro));
        // Compares presence with the expected value, so a missing entry and an unexpected one both
        // fail. When it passes with a null pointer, the row is done and the loop moves on.
        ASSERT_EQ(bool(p), c.registrado);
        if (!p)
            continue;
        // The row holds a namespace key, which is turned into the full URI before comparing; a
        // null key means the entry must have no namespace.
        EXPECT_EQ(p->ns, c.ns ? namespaceUri(u8(c.ns)) : QString());
        EXPECT_EQ(p->flags, c.flags);
        EXPECT_EQ(p->arrayItemName, u8(c.item));
        EXPECT_TRUE(p->externalName.isEmpty());
        // With no namespace and no item name there is no info text to expect, even if flags are
        // set: arg0 of WSTransacional is unqualified and its info is still empty.
        if (!c.ns && !c.item)
            EXPECT_TRUE(p->info.isEmpty());
    }

    // tipoDocumentoRetorno: the enumeration's namespace, never nillable, in each of its twelve
    // freight-document operations.
    int tipos = 0;
    // Walking the entry by reference works because the fixture keeps the copy. Operations without
    // this parameter are passed over.
    for (const OperationEntry& o : iface("ICTe")->operations)
        if (const ParameterEntry* p = o.parameter(QStringLiteral("tipoDocumentoRetorno"))) {
            ++tipos;
            EXPECT_EQ(p->ns, namespaceUri(QStringLiteral("Rariridoza.Enumeradores")));
            EXPECT_EQ(p->flags, 0);
        }
    // Without this count the loop would also pass if no operation had the parameter.
    EXPECT_EQ(tipos, 12);

    // An operation without parameters: only its return information and its result element.
    for (const char* nome : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                             "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        SCOPED_TRACE(nome);
        const OperationEntry* o = iface("ICargas")->operation(u8(nome));
        ASSERT_TRUE(o);
        // The info text is the return name behind a fixed label, for example
        // "ReturnName=BuscarCargasPorTransportadorResult". Being an exact match, it also shows
        // that nothing else was recorded.
        EXPECT_EQ(o->info, QStringLiteral("ReturnName=") + u8(nome) + QStringLiteral("Result"));
        ASSERT_EQ(o->parameters.size(), 1u);
        EXPECT_EQ(o->parameters[0].name, u8(nome) + QStringLiteral("Result"));
        // The declaration counts real parameters and keeps the result apart, so it says 0 where
        // the registry holds 1 entry.
        EXPECT_EQ(sp::WSCargas::ICargas.operation(u8(nome))->count, 0);
    }
}

} // namespace
