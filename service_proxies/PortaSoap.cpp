#include "service_proxies/PortaSoap.h"

#include "platform/soap/Runtime.h"

namespace trelm::service_proxies {

PortaSoap::PortaSoap(const soap::InterfaceDescriptor& iface, QString endereco, HttpTransport* transporte)
    : iface_(iface), endereco_(std::move(endereco)), proprio_(transporte ? nullptr : std::make_unique<HttpTransport>()),
      http_(transporte ? transporte : proprio_.get())
{
}

soap::SoapAnswer PortaSoap::chama(const QString& operacao, const std::vector<soap::Argument>& argumentos)
{
    soap::SoapEndpoint destino;
    destino.url = endereco_;
    destino.beforeExecute = antesDeEnviar;
    try {
        return soap::call(*http_, soap::Runtime::global(), iface_, destino, operacao, argumentos);
    } catch (const soap::SoapFault& f) {
        throw soap::SoapError(f.text().isEmpty() ? QString::fromUtf8(f.what()) : f.text());
    }
}

} // namespace trelm::service_proxies
