/*
 * Turns an operation name and its arguments into a SOAP call on one interface's address, and any
 * fault into a plain error. An address is settled before the port is built: enderecoOuConfigurado
 * picks the given or the configured one, and semSufixoWsdl cuts a contract location down to the
 * address that takes the calls.
 */
#include "service_proxies/PortaSoap.h"

#include "framework/api/TConexao.h"
#include "platform/Settings.h"
#include "platform/soap/Runtime.h"

#include <QUrl>

namespace trelm::service_proxies {

// `http_` can read `proprio_` because the class declares `proprio_` first. `iface_` is a
// reference, so the descriptor must outlive the port.
PortaSoap::PortaSoap(const soap::InterfaceDescriptor& iface, QString endereco, HttpTransport* transporte)
    : iface_(iface), endereco_(std::move(endereco)), proprio_(transporte ? nullptr : std::make_unique<HttpTransport>()),
      http_(transporte ? transporte : proprio_.get())
{
}

QString PortaSoap::enderecoOuConfigurado(const QString& endereco, const char* chave, const QString& servico)
{
    if (!endereco.isEmpty())
        return endereco;
    // The trim makes a setting of blanks count as not configured; a given address is returned
    // untouched.
    const QString configurado = QString::fromStdString(platform::Settings::instance().value(chave, std::string())).trimmed();
    if (configurado.isEmpty())
        throw soap::SoapError(QStringLiteral("O endereço do %1 não está configurado (%2).").arg(servico, QLatin1String(chave)));
    return configurado;
}

QString PortaSoap::semSufixoWsdl(const QString& wsdl)
{
    // 5 is the length of "?wsdl"; case is ignored, so "Svc.asmx?WSDL" gives "Svc.asmx".
    return wsdl.endsWith(QStringLiteral("?wsdl"), Qt::CaseInsensitive) ? wsdl.chopped(5) : wsdl;
}

soap::SoapAnswer PortaSoap::chama(const QString& operacao, const std::vector<soap::Argument>& argumentos)
{
    // The services' operations carry their login and password, or a token.
    if (!CredenciaisEmClaroPermitidas(QUrl(endereco_)))
        throw soap::SoapError(MensagemCredenciaisEmClaro(endereco_));
    soap::SoapEndpoint destino;
    destino.url = endereco_;
    destino.beforeExecute = antesDeEnviar;
    try {
        return soap::call(*http_, soap::Runtime::global(), iface_, destino, operacao, argumentos);
    } catch (const soap::SoapFault& f) {
        // A fault without text falls back to what(), so the message keeps some cause.
        throw soap::SoapError(f.text().isEmpty() ? QString::fromUtf8(f.what()) : f.text());
    }
}

} // namespace trelm::service_proxies
