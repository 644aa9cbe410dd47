/*
 * Describes a one-operation SOAP interface in static tables, registers it in a runtime and calls
 * it. The tables hold the shape of the call, while the namespace and the document style live in
 * the runtime, so registration comes before the first call on that runtime.
 */
#include "integrations/LeitorCarnesWS.h"

#include "framework/api/TConexao.h"
#include "platform/Settings.h"
#include "platform/http/HttpTransport.h"
#include "platform/soap/Client.h"

#include <QUrl>

#include <stdexcept>

namespace trelm::integrations {

namespace {

// The call below passes its arguments by position, so this order must stay xml, codigoEmpresa,
// senha.
const soap::ParameterDescriptor kParametros[] = {
    {"xml", soap::ValueKind::String, soap::ParamDirection::In, nullptr, nullptr, nullptr},
    {"codigoEmpresa", soap::ValueKind::String, soap::ParamDirection::In, nullptr, nullptr, nullptr},
    {"senha", soap::ValueKind::String, soap::ParamDirection::In, nullptr, nullptr, nullptr},
};
const soap::ParameterDescriptor kResultado = {nullptr, soap::ValueKind::String, soap::ParamDirection::Out, nullptr, nullptr, nullptr};
// The 3 is the number of entries in kParametros and changes with it.
const soap::OperationDescriptor kOperacoes[] = {{"xml", kParametros, 3, &kResultado}};

} // namespace

const soap::InterfaceDescriptor LeitorCarnesWS = {"LeitorCarnesWS", "{6B1C2F4E-3A57-4D0B-9E21-7C5A1B9D3E40}", kOperacoes, 1};

void RegistraLeitorCarnesWS(soap::Runtime& runtime)
{
    // Read once, at registration: a later change of the setting has no effect on this runtime.
    const QString ns = QString::fromStdString(platform::Settings::instance().value("TRELM_SAFETRACE_NAMESPACE", ""));
    runtime.registerInterface(LeitorCarnesWS, ns, QStringLiteral("UTF-8"), {}, {});
    runtime.registerInvokeOptions(LeitorCarnesWS, soap::InvokeOption::Document);
    runtime.registerDefaultSoapAction(LeitorCarnesWS, {});
}

QString ChamaLeitorCarnesWS(const soap::Runtime& runtime, const QString& endereco, const QString& xml,
                            const QString& codigoEmpresa, const QString& senha)
{
    // The remittance goes with the company's password.
    if (!CredenciaisEmClaroPermitidas(QUrl(endereco)))
        throw std::runtime_error(MensagemCredenciaisEmClaro(endereco).toStdString());
    HttpTransport http;
    const soap::SoapAnswer resposta =
        soap::call(http, runtime, LeitorCarnesWS, soap::SoapEndpoint{endereco}, QStringLiteral("xml"), {xml, codigoEmpresa, senha});
    // A result of another kind than text gives an empty string, not an error.
    if (const auto* texto = std::get_if<QString>(&resposta.result))
        return *texto;
    return {};
}

} // namespace trelm::integrations
