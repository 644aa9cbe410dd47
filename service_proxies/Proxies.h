#pragma once
// The service proxy modules (eight transport-management and document services, then the two
// trip services). Each declares one outside SOAP service and, at start-up,
// registers its interface, operations and XML types with the SOAP runtime, once: a counter per
// module lets only the first initialization through, and its finalization restores the counter
// (it unregisters nothing; the runtime releases its registries itself). Only the two trip
// services are called (ServicoSMP.h, ServicoViagem.h); of the others the modules provide the
// registries' content and the wire form it gives.

#include "platform/soap/Runtime.h"

namespace trelm::service_proxies {

// The modules in their fixed order (finalizeAll runs them in reverse).
void initializeAll(soap::Runtime& runtime);
void finalizeAll();

#define TRELM_MODULO_PROXY(M, I)                   \
    namespace M {                                  \
    extern const soap::InterfaceDescriptor I;      \
    void initialization(soap::Runtime& runtime);   \
    void finalization();                           \
    }
TRELM_MODULO_PROXY(WSCargas, ICargas)
TRELM_MODULO_PROXY(WSNFe, INFe)
TRELM_MODULO_PROXY(WSCTe, ICTe)
TRELM_MODULO_PROXY(WSMDFe, IMDFe)
TRELM_MODULO_PROXY(InvoiceCareServices1, InvoiceCareServicesSoap)
TRELM_MODULO_PROXY(WS_MDE, ISDM)
TRELM_MODULO_PROXY(U_RoterizacaoVisilogWS, VisiLog_Rotas_PRO_WSSoap)
TRELM_MODULO_PROXY(WS_PamCard, WSTransacional)
TRELM_MODULO_PROXY(ApisulLog, ISMP)
TRELM_MODULO_PROXY(SiviraFullWebService, SiviraFullWebServiceSoap)
#undef TRELM_MODULO_PROXY
// The trip service's HTTP GET and POST variants, registered with its port.
namespace SiviraFullWebService {
extern const soap::InterfaceDescriptor SiviraFullWebServiceHttpGet;
extern const soap::InterfaceDescriptor SiviraFullWebServiceHttpPost;
}

} // namespace trelm::service_proxies
