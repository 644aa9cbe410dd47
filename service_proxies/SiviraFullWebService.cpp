// The trip-monitoring web service (ASP.NET, SOAP 1.1): trips, their cancellation, registers.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"
#include "service_proxies/ServicoViagem.h"


namespace trelm::service_proxies {

namespace SiviraFullWebService {

namespace {

int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor SiviraFullWebServiceSoap = {"SiviraFullWebServiceSoap",
                                                            "{C3F1A2B4-7D6E-4A58-9B0C-1E2F3A4B5C6D}",
                                                            kDeclaracoesSiviraFullWebService,
                                                            kNumDeclaracoesSiviraFullWebService};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime,
                     {"SiviraFullWebService", &SiviraFullWebServiceSoap, "SiviraFull", "utf-8", "/%operationName%", true,
                      true, kOperacoesSiviraFullWebService, kNumOperacoesSiviraFullWebService,
                      kTiposSiviraFullWebService, kNumTiposSiviraFullWebService});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace SiviraFullWebService

std::unique_ptr<viagem::Retorno> SiviraFullWebServiceSoap::ImportarViagem(const QString& login, const QString& senha,
                                                                          const viagem::Viagem* v)
{
    soap::SoapAnswer a = chama(QStringLiteral("ImportarViagem"), {login, senha, static_cast<const soap::Contract*>(v)});
    return resultado<viagem::Retorno>(a);
}

std::unique_ptr<viagem::Retorno> SiviraFullWebServiceSoap::CancelarViagem(const QString& login, const QString& senha,
                                                                          qint32 idViagem, const QString& identificador,
                                                                          const QString& cnpj, const QString& anomalia)
{
    soap::SoapAnswer a = chama(QStringLiteral("CancelarViagem"), {login, senha, idViagem, identificador, cnpj, anomalia});
    return resultado<viagem::Retorno>(a);
}

std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool useWsdl, const QString& endereco,
                                                                      HttpTransport* transporte)
{
    const QString destino = PortaSoap::enderecoOuConfigurado(endereco, kEnderecoViagem,
                                                             QStringLiteral("serviço de monitoramento de viagens"));
    auto porta = std::make_unique<SiviraFullWebServiceSoap>(SiviraFullWebService::SiviraFullWebServiceSoap, destino, transporte);
    if (useWsdl)
        porta->wsdl = destino + QStringLiteral("?WSDL");
    return porta;
}

} // namespace trelm::service_proxies
