#pragma once
// The cargo-insurance endorsement of a CT-e: what is sent (the CT-e's XML and the insurer's
// account at the endorsement service), the SOAP call (interface ATMWebSvrPortType, operation
// averbaCTe20, ISO-8859-1) and the reading of the answer.

#include "edoc/FormaWsdl.h"
#include "platform/soap/Client.h"
#include "platform/soap/Runtime.h"

#include <QString>

namespace trelm::edoc {

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TXMLAverbacao {
    QString XML, NumDoc, SerieDoc, FilialDoc, CNPJEmissor, DataAverbacao, HoraAverbacao, ProtocoloAverbacao,
        CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trErroAverbacao;
};

// What one endorsement sends. `retorno`: 1 the insurer uses the service, 0 it does not, -1 the
// CT-e has no insurance row to endorse.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario, senha, codAtm, xmlCte, xmlCteCancel;
    int retorno = -1;
};

extern const soap::InterfaceDescriptor ATMWebSvrPortType;

// Registers the interface with `runtime` (once per runtime object).
void RegistraATMWebSvr(soap::Runtime& runtime);

// The service's SOAP address: the setting TRELM_AVERBACAO_URL (the service's host) followed by
// "/index.soap". Throws std::runtime_error when the setting is missing.
soap::SoapEndpoint ObterServicoAverbacao();
// The client's WSDL form of the same service: "/index.soap?wsdl/averbaCTeRequest" on the host,
// service "ATMWebSvr", port "ATMWebSvrPort". The endorsement itself calls the SOAP address.
FormaWsdl ObterWsdlAverbacao();

// The request of a normal CT-e (type 0) from its first insurance row (lowest id) whose insurer is
// the carrier (responsibility 4) and whose endorsement is not cancelled, with that row's insurer.
TEnvioAverbacao LerDadosEnvioAverbacao(double id_cte);

// Endorses the CT-e (or its cancellation) with the insurer's service when the insurer uses it;
// otherwise answers trNaoPossuiSeguradora or trNaoUtilizaWebService without any request.
// Transport and SOAP faults and an unreadable answer throw.
TXMLAverbacao AverbarCTe(bool cancelamento, double id_cte);

// Reads the service's XML answer. Element names are compared without regard to case. Throws
// std::runtime_error for an answer that is not well-formed XML or has no element of its kind;
// a missing child leaves its field empty. A refusal with code "001" is an endorsement.
TXMLAverbacao LerRetornoAverbacao(const QString& resposta);

} // namespace trelm::edoc
