#pragma once
// The client of the trip-monitoring web service (trips with their deliveries, invoices and
// items): the port interface SiviraFullWebServiceSoap and its getter. The endpoint comes from
// the caller (the company's sales parameters); the default one is the setting
// TRELM_SIVIRAFULL_URL, with no built-in address.

#include "service_proxies/PortaSoap.h"
#include "service_proxies/tipos/SiviraFull.h"

namespace trelm::service_proxies {

namespace viagem = SiviraFull;

inline constexpr const char* kEnderecoViagem = "TRELM_SIVIRAFULL_URL";

// The 27 operations; the two the module calls are typed, the others go through chama().
class SiviraFullWebServiceSoap : public PortaSoap {
public:
    using PortaSoap::PortaSoap;
    std::unique_ptr<viagem::Retorno2> ImportarViagem(const QString& login, const QString& senha,
                                                    const viagem::Viagem* v);
    std::unique_ptr<viagem::Retorno2> CancelarViagem(const QString& login, const QString& senha, qint32 idViagem,
                                                    const QString& identificador, const QString& cnpj,
                                                    const QString& anomalia);
};

// An empty address takes the default one (with use-wsdl, its contract "?WSDL" as the WSDL
// location); `transporte` null: the client's own.
std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool useWsdl = false, const QString& endereco = {},
                                                                      HttpTransport* transporte = nullptr);

} // namespace trelm::service_proxies
