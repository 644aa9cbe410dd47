#pragma once
// A ready client of one registered SOAP interface (what the port getters hand out): the
// service's address, the transport (the caller's, or one of its own freed with the client) and
// a hook that sees each request's text before it goes. A fault the service answers is raised
// with the fault's own text as the message; an answer without its result gives no result.

#include "platform/http/HttpTransport.h"
#include "platform/soap/Client.h"

#include <functional>
#include <memory>

namespace trelm::service_proxies {

class PortaSoap {
public:
    // `transporte` null: the client makes its own. The caller's transport stays the caller's.
    PortaSoap(const soap::InterfaceDescriptor& iface, QString endereco, HttpTransport* transporte);
    PortaSoap(const PortaSoap&) = delete;
    PortaSoap& operator=(const PortaSoap&) = delete;

    const QString& endereco() const { return endereco_; }
    // Set with use-wsdl: where the service's contract is read, and the service and port of it
    // that the client binds to (the calls still go to endereco()).
    QString wsdl;
    QString servicoWsdl;
    QString portaWsdl;
    // Sees the text of every request before it is posted (null: nothing).
    std::function<void(const QString& pedido)> antesDeEnviar;

    // The operation's answer; throws soap::SoapError (a fault: its text as the message).
    soap::SoapAnswer chama(const QString& operacao, const std::vector<soap::Argument>& argumentos);

    // `endereco`, or when empty the installation setting `chave`; none is an error naming the
    // service (`servico`) and the setting.
    static QString enderecoOuConfigurado(const QString& endereco, const char* chave, const QString& servico);

    // A getter's port. With use-wsdl a given address is the contract's own location (only the
    // configured address gets `sufixoWsdl`), the calls go to the service address it stands for,
    // and the client names the contract's service and port.
    template <class T>
    static std::unique_ptr<T> porta(const soap::InterfaceDescriptor& iface, bool useWsdl, const QString& endereco,
                                    const QString& destino, HttpTransport* transporte, const QString& sufixoWsdl,
                                    const QString& servico, const QString& portaWsdl)
    {
        if (!useWsdl)
            return std::make_unique<T>(iface, destino, transporte);
        const QString wsdl = endereco.isEmpty() ? destino + sufixoWsdl : endereco;
        auto p = std::make_unique<T>(iface, semSufixoWsdl(wsdl), transporte);
        p->wsdl = wsdl;
        p->servicoWsdl = servico;
        p->portaWsdl = portaWsdl;
        return p;
    }
    static QString semSufixoWsdl(const QString& wsdl);

    // The result as a contract of type T; null when the answer carried none (or a nil one).
    template <class T>
    static std::unique_ptr<T> resultado(soap::SoapAnswer& a)
    {
        auto* p = std::get_if<std::unique_ptr<soap::Contract>>(&a.result);
        if (!p || !*p)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(p->release()));
    }

private:
    const soap::InterfaceDescriptor& iface_;
    QString endereco_;
    std::unique_ptr<HttpTransport> proprio_;
    HttpTransport* http_;
};

} // namespace trelm::service_proxies
