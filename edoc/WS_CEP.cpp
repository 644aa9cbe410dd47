/*
 * Looks up postal codes and addresses through a SOAP service and returns the answers as plain
 * rows. Constant tables describe the returned structure, the operations and their parameters, and
 * RegistraWS_CEP hands them to a SOAP runtime. Both public look-ups go through Chama, which makes
 * sure of the registration, checks the address, sends the call and copies the returned structures
 * into ResultadoCep. Fields and arguments are matched by position, so the order in the tables has
 * to agree with the accessors and the argument lists. The address is read from the settings again
 * for each call.
 */
#include "edoc/WS_CEP.h"

#include "framework/api/TConexao.h"
#include "platform/Settings.h"
#include "platform/http/HttpTransport.h"
#include "platform/soap/Client.h"
#include "platform/soap/Namespaces.h"

#include <QUrl>

#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>

namespace trelm::edoc {

namespace {

using soap::ElementDescriptor;
using soap::ParamDirection;
using soap::ParameterDescriptor;
using soap::ValueKind;

// The order is that of the indices in CepStruct's accessors: text(0) reads cod_munic and text(5)
// reads bairro. Moving an entry alone would return one field under another's name. A new entry
// also needs the count 6 in tipo_CepStruct raised.
const ElementDescriptor kCepStruct[] = {
    {"cod_munic", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"cep", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"endereco", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"uf", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"nome_munic", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"bairro", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
};
// Lets the runtime create the structure without knowing its C++ type. The caller receives a bare
// new object and must take ownership of it.
soap::Contract* criaCepStruct() { return new CepStruct; }

// ConsultaCep passes its arguments without names, so its list must keep this order.
const ParameterDescriptor kConsultaCep[] = {
    {"pHashAut", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"cep", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"pInfo", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
};
// The same rule of order holds for the seven arguments of ConsultaEndereco; limit, the sixth, is
// the one integer among them.
const ParameterDescriptor kConsultaEndereco[] = {
    {"pHashAut", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"endereco", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"bairro", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"nome_munic", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"uf", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"limit", ValueKind::Int, ParamDirection::In, nullptr, nullptr, nullptr},
    {"pInfo", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
};
const ParameterDescriptor kResultado = {nullptr, ValueKind::List, ParamDirection::Out, nullptr, nullptr,
                                        &tipo_CepStructArray};

// The service's generic data-provider operations, declared so that the interface is the
// service's whole; the module calls only the two look-ups.
constexpr ParameterDescriptor texto(const char* nome) { return {nome, ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr}; }
constexpr ParameterDescriptor inteiro(const char* nome, ParamDirection d = ParamDirection::In)
{
    return {nome, ValueKind::Int, d, nullptr, nullptr, nullptr};
}
// Defaults to InOut, unlike texto and inteiro, so an entry written with just a name describes a
// value that travels both ways.
constexpr ParameterDescriptor variante(const char* nome, ParamDirection d = ParamDirection::InOut)
{
    return {nome, ValueKind::AnyType, d, nullptr, nullptr, nullptr};
}
const ParameterDescriptor kVariante = {nullptr, ValueKind::AnyType, ParamDirection::Out, nullptr, nullptr, nullptr};
const ParameterDescriptor kApplyUpdates[] = {texto("ProviderName"), variante("Delta"), inteiro("MaxErrors"),
                                             variante("OwnerData"), inteiro("ErrorCount", ParamDirection::Out)};
const ParameterDescriptor kGetRecords[] = {texto("ProviderName"), inteiro("Count"),
                                           inteiro("Options"), texto("CommandText"), variante("Params"),
                                           variante("OwnerData"), inteiro("RecsOut", ParamDirection::Out)};
const ParameterDescriptor kDataRequest[] = {texto("ProviderName"), variante("Data")};
const ParameterDescriptor kGetParams[] = {texto("ProviderName"), variante("OwnerData")};
const ParameterDescriptor kRowRequest[] = {texto("ProviderName"), variante("Row"), inteiro("RequestType"),
                                           variante("OwnerData")};
const ParameterDescriptor kExecute[] = {texto("ProviderName"), texto("CommandText"), variante("Params"),
                                        variante("OwnerData")};
// The number in each entry is the length of its parameter table and is kept by hand: kGetRecords
// has seven entries, hence 7. Adding a parameter means raising it as well. A null table goes with
// 0, and a null last member means that the operation returns no result.
const soap::OperationDescriptor kOperacoes[] = {
    {"AS_ApplyUpdates", kApplyUpdates, 5, &kVariante},
    {"AS_GetRecords", kGetRecords, 7, &kVariante},
    {"AS_DataRequest", kDataRequest, 2, &kVariante},
    {"AS_GetProviderNames", nullptr, 0, &kVariante},
    {"AS_GetParams", kGetParams, 2, &kVariante},
    {"AS_RowRequest", kRowRequest, 4, &kVariante},
    {"AS_Execute", kExecute, 4, nullptr},
    {"ConsultaCep", kConsultaCep, 3, &kResultado},
    {"ConsultaEndereco", kConsultaEndereco, 7, &kResultado},
};

// Makes one call and turns its answer into rows. It throws before anything is sent when the
// address is not configured or when credentials may not go to it.
std::vector<ResultadoCep> Chama(const QString& operacao, const std::vector<soap::Argument>& argumentos, int timeoutMs)
{
    soap::Runtime& runtime = soap::Runtime::global();
    // Must come before the call, which needs the interface and the types known to the runtime.
    // After the first time it returns early.
    RegistraWS_CEP(runtime);
    HttpTransport http;
    soap::SoapEndpoint endpoint;
    endpoint.url = EnderecoServicoCep();
    endpoint.timeoutMs = timeoutMs;
    // Every operation carries the service's login hash.
    if (!CredenciaisEmClaroPermitidas(QUrl(endpoint.url)))
        throw std::runtime_error(MensagemCredenciaisEmClaro(endpoint.url).toStdString());
    soap::SoapAnswer resposta = soap::call(http, runtime, ISDMCep, endpoint, operacao, argumentos);
    // An answer that is not a list leaves this empty, and list items of another type are skipped,
    // so an empty vector does not by itself tell the caller why there are no rows.
    std::vector<ResultadoCep> linhas;
    if (const auto* lista = std::get_if<soap::ContractList>(&resposta.result))
        for (const auto& item : *lista)
            if (const auto* c = dynamic_cast<const CepStruct*>(item.get()))
                linhas.push_back({c->cod_munic(), c->cep(), c->endereco(), c->uf(), c->nome_munic(), c->bairro()});
    return linhas;
}

} // namespace

const soap::ContractDescriptor tipo_CepStruct = {"urn:ActionWebService", "CepStruct", kCepStruct, 6, nullptr,
                                                 &criaCepStruct};
const soap::ListDescriptor tipo_CepStructArray = {"urn:ActionWebService", "CepStructArray", ValueKind::Contract,
                                                  &tipo_CepStruct, nullptr, "item"};
const soap::InterfaceDescriptor ISDMCep = {"ISDMCep", "{5B1E7C2A-3D4F-4E60-8A71-92B3C4D5E6F7}", kOperacoes,
                                           int(std::size(kOperacoes))};

void RegistraWS_CEP(soap::Runtime& runtime)
{
    // The lock is held until the registrations are finished. Without it, a second thread could
    // find the runtime already in the set and make a call before its types were registered.
    static std::mutex trava;
    static std::set<const soap::Runtime*> feitos;
    std::lock_guard lock(trava);
    // Being in the set is not enough, because it stores bare addresses: a new runtime created
    // where a destroyed one stood would look already registered. The search by name notices this,
    // and the registration is done again.
    if (!feitos.insert(&runtime).second && runtime.interfaceByName(QStringLiteral("ISDMCep")))
        return;
    const QString ns = soap::namespaceUri(QStringLiteral("urn:U_ZEZ-ISDMCep"));
    const QString tipos = soap::namespaceUri(QStringLiteral("urn:ActionWebService"));
    runtime.registerInterface(ISDMCep, ns, QStringLiteral("utf-8"), {}, {});
    // The placeholder stands for the operation being called, so the action for ConsultaCep ends in
    // "#ConsultaCep".
    runtime.registerDefaultSoapAction(ISDMCep, ns + QStringLiteral("#%operationName%"));
    runtime.registerClass(tipo_CepStruct, tipos, QStringLiteral("CepStruct"));
    runtime.registerType(tipo_CepStructArray, tipos, QStringLiteral("CepStructArray"));
}

namespace {

// The postal-code service's host, without a closing "/".
QString hostServicoCep()
{
    const auto servidor = platform::Settings::instance().value("TRELM_CEP_URL");
    if (!servidor || servidor->empty())
        throw std::runtime_error("O endereço do serviço de CEP (TRELM_CEP_URL) não está configurado.");
    QString base = QString::fromStdString(*servidor).trimmed();
    // Removes every closing slash, so "host//" becomes "host". The paths appended by the callers
    // begin with "/" and would otherwise double it.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

QString EnderecoServicoCep() { return hostServicoCep() + QStringLiteral("/WS/ConsultaCepWS.dll/soap/ISDMCep"); }

FormaWsdl WsdlServicoCep()
{
    return {hostServicoCep() + QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/ISDMCep"), QStringLiteral("ISDMCepservice"),
            QStringLiteral("ISDMCepPort")};
}

std::vector<ResultadoCep> ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo, int timeoutMs)
{
    return Chama(QStringLiteral("ConsultaCep"), {pHashAut, cep, pInfo}, timeoutMs);
}

std::vector<ResultadoCep> ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                           const QString& nome_munic, const QString& uf, int limit,
                                           const QString& pInfo, int timeoutMs)
{
    // The cast gives limit the 32-bit integer type that goes with its ValueKind::Int description.
    return Chama(QStringLiteral("ConsultaEndereco"),
                 {pHashAut, endereco, bairro, nome_munic, uf, static_cast<qint32>(limit), pInfo}, timeoutMs);
}

} // namespace trelm::edoc
