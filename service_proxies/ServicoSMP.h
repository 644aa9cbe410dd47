#pragma once
// The client of the cargo risk-management service (monitoring requests, "SMP"): the port
// interface ISMP and its getter. The service's address is the installation setting
// TRELM_APISUL_SMP_URL; there is no built-in address.

#include "service_proxies/PortaSoap.h"
#include "service_proxies/tipos/ApisulLog_Integracao_Modelo.h"
#include "service_proxies/tipos/ApisulLog_Integracao_Modelo_Chamada.h"
#include "service_proxies/tipos/ApisulLog_Integracao_Modelo_Retorno.h"
#include "service_proxies/tipos/ApisulLog_Modelo_Retorno.h"

namespace trelm::service_proxies {

namespace smp = ApisulLog_Integracao_Modelo;
namespace smp_chamada = ApisulLog_Integracao_Modelo_Chamada;
namespace smp_retorno = ApisulLog_Integracao_Modelo_Retorno;
namespace smp_mensagem = ApisulLog_Modelo_Retorno;

// The setting that holds the service's SOAP endpoint.
inline constexpr const char* kEnderecoSMP = "TRELM_APISUL_SMP_URL";

// The twelve operations; the three the module calls are typed, the others go through chama().
// Each returns the answer (null when it carried none) or throws soap::SoapError.
class ISMP : public PortaSoap {
public:
    using PortaSoap::PortaSoap;
    std::unique_ptr<smp_retorno::RetornoInsereSMP> InsereSMP(qint32 token, const smp::SMPModeloIntegracao* pedido);
    std::unique_ptr<smp_retorno::RetornoBuscaSMP> BuscaSMP(qint32 token,
                                                           const smp_chamada::BuscaSMPModeloIntegracao* busca);
    std::unique_ptr<smp_retorno::RetornoCancelaSMP> CancelaSMP(qint32 token,
                                                               const smp_chamada::CancelaSMPModeloIntegracao* cancela);
};

// An empty address takes the configured one (with use-wsdl, its contract "?wsdl" as the WSDL
// location); none configured is an error saying so. `transporte` null: the client's own.
std::unique_ptr<ISMP> GetISMP(bool useWsdl = false, const QString& endereco = {}, HttpTransport* transporte = nullptr);

} // namespace trelm::service_proxies
