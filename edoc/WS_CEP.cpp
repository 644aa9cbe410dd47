#include "edoc/WS_CEP.h"

#include "platform/Settings.h"
#include "platform/http/HttpTransport.h"
#include "platform/soap/Client.h"
#include "platform/soap/Namespaces.h"

#include <mutex>
#include <set>
#include <stdexcept>

namespace trelm::edoc {

namespace {

using soap::ElementDescriptor;
using soap::ParamDirection;
using soap::ParameterDescriptor;
using soap::ValueKind;

const ElementDescriptor kCepStruct[] = {
    {"cod_munic", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"cep", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"endereco", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"uf", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"nome_munic", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"bairro", ValueKind::String, soap::Unqualified, nullptr, nullptr, nullptr, nullptr},
};
soap::Contract* criaCepStruct() { return new CepStruct; }

const ParameterDescriptor kConsultaCep[] = {
    {"pHashAut", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"cep", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
    {"pInfo", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr},
};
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
const soap::OperationDescriptor kOperacoes[] = {
    {"ConsultaCep", kConsultaCep, 3, &kResultado},
    {"ConsultaEndereco", kConsultaEndereco, 7, &kResultado},
};

std::vector<ResultadoCep> Chama(const QString& operacao, const std::vector<soap::Argument>& argumentos, int timeoutMs)
{
    soap::Runtime& runtime = soap::Runtime::global();
    RegistraWS_CEP(runtime);
    HttpTransport http;
    soap::SoapEndpoint endpoint;
    endpoint.url = EnderecoServicoCep();
    endpoint.timeoutMs = timeoutMs;
    soap::SoapAnswer resposta = soap::call(http, runtime, ISDMCep, endpoint, operacao, argumentos);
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
const soap::InterfaceDescriptor ISDMCep = {"ISDMCep", "{5B1E7C2A-3D4F-4E60-8A71-92B3C4D5E6F7}", kOperacoes, 2};

void RegistraWS_CEP(soap::Runtime& runtime)
{
    static std::mutex trava;
    static std::set<const soap::Runtime*> feitos;
    std::lock_guard lock(trava);
    if (!feitos.insert(&runtime).second && runtime.interfaceByName(QStringLiteral("ISDMCep")))
        return;
    const QString ns = soap::namespaceUri(QStringLiteral("urn:U_ZEZ-ISDMCep"));
    const QString tipos = soap::namespaceUri(QStringLiteral("urn:ActionWebService"));
    runtime.registerInterface(ISDMCep, ns, QStringLiteral("utf-8"), {}, {});
    runtime.registerDefaultSoapAction(ISDMCep, ns + QStringLiteral("#%operationName%"));
    runtime.registerClass(tipo_CepStruct, tipos, QStringLiteral("CepStruct"));
    runtime.registerType(tipo_CepStructArray, tipos, QStringLiteral("CepStructArray"));
}

QString EnderecoServicoCep()
{
    const auto servidor = platform::Settings::instance().value("TRELM_CEP_URL");
    if (!servidor || servidor->empty())
        throw std::runtime_error("O endereço do serviço de CEP (TRELM_CEP_URL) não está configurado.");
    QString base = QString::fromStdString(*servidor).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/WS/ConsultaCepWS.dll/soap/ISDMCep");
}

std::vector<ResultadoCep> ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo, int timeoutMs)
{
    return Chama(QStringLiteral("ConsultaCep"), {pHashAut, cep, pInfo}, timeoutMs);
}

std::vector<ResultadoCep> ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                           const QString& nome_munic, const QString& uf, int limit,
                                           const QString& pInfo, int timeoutMs)
{
    return Chama(QStringLiteral("ConsultaEndereco"),
                 {pHashAut, endereco, bairro, nome_munic, uf, static_cast<qint32>(limit), pInfo}, timeoutMs);
}

} // namespace trelm::edoc
