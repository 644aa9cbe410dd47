// The cargo risk-management service (WCF, basic HTTP binding): monitoring requests ("SMP").
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoSMP.h"


namespace trelm::service_proxies {

namespace ApisulLog {

namespace {

// Start count for this module alone; it must begin at 0, the value on which inicializaModulo
// registers.
int g_contador = 0;

} // namespace

// The descriptor shares its name with the proxy class ISMP below; code outside this namespace
// reaches it as ApisulLog::ISMP.
const soap::InterfaceDescriptor ISMP = {"ISMP", "{5B0E3C71-9A2D-4F86-B1C4-2E7D8A6F0C13}", kDeclaracoesApisulLog,
                                        kNumDeclaracoesApisulLog};

void initialization(soap::Runtime& runtime)
{
    // The action pattern is appended to the service namespace, so InsereSMP is sent as
    // ISMP/InsereSMP under it.
    inicializaModulo(g_contador, runtime, {"ApisulLog", &ISMP, "Service", "utf-8", "ISMP/%operationName%", true, true,
                     kOperacoesApisulLog, kNumOperacoesApisulLog, kTiposApisulLog, kNumTiposApisulLog});
}

// Works on the same counter as initialization, so the two calls belong in pairs.
void finalization() { finalizaModulo(g_contador); }

} // namespace ApisulLog

// The request is passed as its soap::Contract base, the form in which the argument list takes
// contracts. The caller owns the returned object; the other two operations work the same way.
std::unique_ptr<smp_retorno::RetornoInsereSMP> ISMP::InsereSMP(qint32 token, const smp::SMPModeloIntegracao* pedido)
{
    soap::SoapAnswer a = chama(QStringLiteral("InsereSMP"), {token, static_cast<const soap::Contract*>(pedido)});
    return resultado<smp_retorno::RetornoInsereSMP>(a);
}

std::unique_ptr<smp_retorno::RetornoBuscaSMP> ISMP::BuscaSMP(qint32 token, const smp_chamada::BuscaSMPModeloIntegracao* busca)
{
    soap::SoapAnswer a = chama(QStringLiteral("BuscaSMP"), {token, static_cast<const soap::Contract*>(busca)});
    return resultado<smp_retorno::RetornoBuscaSMP>(a);
}

std::unique_ptr<smp_retorno::RetornoCancelaSMP> ISMP::CancelaSMP(qint32 token,
                                                                 const smp_chamada::CancelaSMPModeloIntegracao* cancela)
{
    soap::SoapAnswer a = chama(QStringLiteral("CancelaSMP"), {token, static_cast<const soap::Contract*>(cancela)});
    return resultado<smp_retorno::RetornoCancelaSMP>(a);
}

// The endpoint is worked out from endereco and kEnderecoSMP, and both the given and the resulting
// address go to porta with the service and port names.
std::unique_ptr<ISMP> GetISMP(bool useWsdl, const QString& endereco, HttpTransport* transporte)
{
    const QString destino = PortaSoap::enderecoOuConfigurado(endereco, kEnderecoSMP, QStringLiteral("serviço de SMP"));
    return PortaSoap::porta<ISMP>(ApisulLog::ISMP, useWsdl, endereco, destino, transporte, QStringLiteral("?wsdl"),
                                  QStringLiteral("SMP"), QStringLiteral("BasicHttpBinding_ISMP"));
}

} // namespace trelm::service_proxies
