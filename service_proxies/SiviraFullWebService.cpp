// The trip-monitoring web service (ASP.NET, SOAP 1.1): trips, their cancellation, registers.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoViagem.h"

#include <iterator>


namespace trelm::service_proxies {

namespace SiviraFullWebService {

namespace {

// 0 means that the next initialization registers. Each initialization lowers the counter by 1 and
// each finalization raises it by 1, so it goes 0, -1, -2 over two starts.
int g_contador = 0;

namespace sf = ::trelm::service_proxies::SiviraFull;

// The HTTP GET and POST variants of the port: eleven operations, every parameter a string.
constexpr soap::ParameterDescriptor texto(const char* nome)
{
    // An input has a name and the String kind; the three null pointers say that no type descriptor
    // goes with it.
    return {nome, soap::ValueKind::String, soap::ParamDirection::In, nullptr, nullptr, nullptr};
}
constexpr soap::ParameterDescriptor contrato(const soap::ContractDescriptor& d)
{
    // A result has no name here and points at its contract's descriptor. Only the address is kept,
    // so `d` must be an object that lives as long as the table, never a temporary.
    return {nullptr, soap::ValueKind::Contract, soap::ParamDirection::Out, &d, nullptr, nullptr};
}
constexpr soap::ParameterDescriptor lista(const soap::ListDescriptor& d)
{
    // The list descriptor goes in the last field and the contract field stays null; the kind tells
    // which of the two pointers is filled.
    return {nullptr, soap::ValueKind::List, soap::ParamDirection::Out, nullptr, nullptr, &d};
}
const soap::ParameterDescriptor kCancelaProgramacao[] = {
    texto("Login"), texto("Senha"), texto("CNPJUnidade"), texto("IdUnidade"), texto("cdProgramacao"),
    texto("cdMotivoCancelaProg"), texto("dsDetalhamentoCancela"), texto("dsEmail")};
const soap::ParameterDescriptor kReservas[] = {texto("Login"),     texto("Senha"),     texto("CNPJUnidade"),
                                               texto("IdUnidade"), texto("dtInicial"), texto("dtFinal")};
const soap::ParameterDescriptor kAutenticar[] = {texto("Login"), texto("Senha")};
const soap::ParameterDescriptor kGravarLog[] = {texto("Login"), texto("Senha"), texto("Texto"), texto("Arquivo")};
// Shared by RetornarViagemDevolucao and RetornarAnomalias, so a change here alters both
// operations.
const soap::ParameterDescriptor kPeriodo[] = {texto("Login"),          texto("Senha"),
                                              texto("CNPJEmissor"),    texto("viagemFechadas"),
                                              texto("viagensCanceladas"), texto("periodoHoras")};
// IdViagem is text in these variants, while the typed CancelarViagem of the SOAP port passes it as
// a qint32.
const soap::ParameterDescriptor kCancelarViagem[] = {texto("Login"),         texto("Senha"), texto("IdViagem"),
                                                     texto("Identificador"), texto("Cnpj"),  texto("Anomalia")};
const soap::ParameterDescriptor kEntregues[] = {texto("Login"), texto("Senha"), texto("CNPJEmissor"),
                                                texto("viagemFechadas"), texto("periodoHoras")};
// Shared by RetornarStatusVeiculo and ConsultarPlacaDisponivel, which also share the result
// kResStatus.
const soap::ParameterDescriptor kPlaca[] = {texto("Login"), texto("Senha"), texto("Placa")};
const soap::ParameterDescriptor kCancelarPlanejada[] = {texto("Login"), texto("Senha"), texto("IdViagem"),
                                                        texto("Identificador"), texto("Anomalia")};
// The results are named objects because the operation table stores their addresses. One object can
// serve several operations: kResRetorno is the result of Autenticar, CancelarViagem and
// CancelarViagemPlanejada.
const soap::ParameterDescriptor kResCancela = contrato(sf::tipo_sgrCancelaProgramacaoResult);
const soap::ParameterDescriptor kResReservas = contrato(sf::tipo_sgrRetornaReservasClienteResult);
const soap::ParameterDescriptor kResRetorno = contrato(sf::tipo_Retorno);
const soap::ParameterDescriptor kResDevolucao = lista(sf::tipo_ArrayOfRetornoDevolucao);
const soap::ParameterDescriptor kResAnomalias = lista(sf::tipo_ArrayOfAnomalia);
const soap::ParameterDescriptor kResEntregues = lista(sf::tipo_ArrayOfNotaEntregue);
const soap::ParameterDescriptor kResStatus = contrato(sf::tipo_StatusVeiculo);
// The parameter count comes from the array itself, so kCancelarViagem gives 6 and an added
// parameter is counted without another edit. std::size does not accept a plain pointer, so
// `params` must be a real array. A null `resultado` marks an operation without a result, as with
// GravarLog.
#define TRELM_OP(nome, params, resultado) {nome, params, int(std::size(params)), resultado}
const soap::OperationDescriptor kOperacoesHttp[] = {
    TRELM_OP("sgrCancelaProgramacao", kCancelaProgramacao, &kResCancela),
    TRELM_OP("sgrRetornaReservasCliente", kReservas, &kResReservas),
    TRELM_OP("Autenticar", kAutenticar, &kResRetorno),
    TRELM_OP("GravarLog", kGravarLog, nullptr),
    TRELM_OP("RetornarViagemDevolucao", kPeriodo, &kResDevolucao),
    TRELM_OP("CancelarViagem", kCancelarViagem, &kResRetorno),
    TRELM_OP("RetornarAnomalias", kPeriodo, &kResAnomalias),
    TRELM_OP("RetornarNFsEntregues", kEntregues, &kResEntregues),
    TRELM_OP("RetornarStatusVeiculo", kPlaca, &kResStatus),
    TRELM_OP("ConsultarPlacaDisponivel", kPlaca, &kResStatus),
    TRELM_OP("CancelarViagemPlanejada", kCancelarPlanejada, &kResRetorno),
};
#undef TRELM_OP

} // namespace

// Both HTTP variants point at the same operation table and differ only in name and identifier, so
// an edit to kOperacoesHttp reaches both.
const soap::InterfaceDescriptor SiviraFullWebServiceHttpGet = {"SiviraFullWebServiceHttpGet",
                                                               "{C3F1A2B4-7D6E-4A58-9B0C-1E2F3A4B5C6E}", kOperacoesHttp,
                                                               int(std::size(kOperacoesHttp))};
const soap::InterfaceDescriptor SiviraFullWebServiceHttpPost = {"SiviraFullWebServiceHttpPost",
                                                                "{C3F1A2B4-7D6E-4A58-9B0C-1E2F3A4B5C6F}", kOperacoesHttp,
                                                                int(std::size(kOperacoesHttp))};

const soap::InterfaceDescriptor SiviraFullWebServiceSoap = {"SiviraFullWebServiceSoap",
                                                            "{C3F1A2B4-7D6E-4A58-9B0C-1E2F3A4B5C6D}",
                                                            kDeclaracoesSiviraFullWebService,
                                                            kNumDeclaracoesSiviraFullWebService};

void initialization(soap::Runtime& runtime)
{
    // The test uses the value before the decrement: the first call sees 0 and goes on, the second
    // sees -1 and returns. The guard is written out here, not left to inicializaModulo, because
    // one pass must let three registrations through; a guarded call for each would find 0 only the
    // first time.
    if (g_contador-- != 0)
        return;
    // The fields are positional, and the two adjacent flags are acaoNoNamespace and then
    // estiloDocumento; swapping them would still compile. Here both are set, while the HTTP
    // variants below clear both and bring no operation or type tables.
    registraModulo(runtime, {"SiviraFullWebService", &SiviraFullWebServiceSoap, "SiviraFull", "utf-8",
                             "/%operationName%", true, true, kOperacoesSiviraFullWebService,
                             kNumOperacoesSiviraFullWebService, kTiposSiviraFullWebService, kNumTiposSiviraFullWebService});
    // The HTTP variants: bound, with an empty SOAP action; nothing calls them.
    for (const soap::InterfaceDescriptor* i : {&SiviraFullWebServiceHttpGet, &SiviraFullWebServiceHttpPost})
        registraModulo(runtime, {"SiviraFullWebService", i, "SiviraFull", "utf-8", "", false, false, nullptr, 0,
                                 nullptr, 0});
}

// Must run once for each initialization; an extra call would leave the counter at 1, and the next
// initialization would then register nothing.
void finalization() { finalizaModulo(g_contador); }

} // namespace SiviraFullWebService

std::unique_ptr<viagem::Retorno> SiviraFullWebServiceSoap::ImportarViagem(const QString& login, const QString& senha,
                                                                          const viagem::Viagem* v)
{
    // The arguments carry no names, so their order is what ties them to the operation's
    // parameters. The cast passes the trip as its base contract type.
    soap::SoapAnswer a = chama(QStringLiteral("ImportarViagem"), {login, senha, static_cast<const soap::Contract*>(v)});
    return resultado<viagem::Retorno>(a);
}

std::unique_ptr<viagem::Retorno> SiviraFullWebServiceSoap::CancelarViagem(const QString& login, const QString& senha,
                                                                          qint32 idViagem, const QString& identificador,
                                                                          const QString& cnpj, const QString& anomalia)
{
    soap::SoapAnswer a = chama(QStringLiteral("CancelarViagem"), {login, senha, idViagem, identificador, cnpj, anomalia});
    // The contract is released from `a` into the returned pointer, so the caller becomes its only
    // owner.
    return resultado<viagem::Retorno>(a);
}

std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool useWsdl, const QString& endereco,
                                                                      HttpTransport* transporte)
{
    // Runs before the client is made and also with use-wsdl, so a missing address ends the call
    // here with an error.
    const QString destino = PortaSoap::enderecoOuConfigurado(endereco, kEnderecoViagem,
                                                             QStringLiteral("serviço de monitoramento de viagens"));
    // The template argument is the client class; the first argument is the descriptor of the same
    // name in the inner namespace. With use-wsdl and no given address, a configured "Svc.asmx"
    // gives the contract location "Svc.asmx?WSDL" and calls to "Svc.asmx". The service and port
    // names at the end are stored only with use-wsdl.
    return PortaSoap::porta<SiviraFullWebServiceSoap>(SiviraFullWebService::SiviraFullWebServiceSoap, useWsdl, endereco,
                                                      destino, transporte, QStringLiteral("?WSDL"),
                                                      QStringLiteral("SiviraFullWebService"),
                                                      QStringLiteral("SiviraFullWebServiceSoap12"));
}

} // namespace trelm::service_proxies
