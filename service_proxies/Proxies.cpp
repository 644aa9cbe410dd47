/*
 * Starts and stops the ten proxy modules as one group, stopping in the reverse of the starting
 * order. The two calls must be paired, since each module keeps its own counter: two starts take it
 * from 0 to -2, and only two stops bring it back to 0.
 */
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies {

void initializeAll(soap::Runtime& runtime)
{
    WSCargas::initialization(runtime);
    WSNFe::initialization(runtime);
    WSCTe::initialization(runtime);
    WSMDFe::initialization(runtime);
    InvoiceCareServices1::initialization(runtime);
    WS_MDE::initialization(runtime);
    U_RoterizacaoVisilogWS::initialization(runtime);
    WS_PamCard::initialization(runtime);
    ApisulLog::initialization(runtime);
    SiviraFullWebService::initialization(runtime);
}

void finalizeAll()
{
    SiviraFullWebService::finalization();
    ApisulLog::finalization();
    WS_PamCard::finalization();
    U_RoterizacaoVisilogWS::finalization();
    WS_MDE::finalization();
    InvoiceCareServices1::finalization();
    WSMDFe::finalization();
    WSCTe::finalization();
    WSNFe::finalization();
    WSCargas::finalization();
}

} // namespace trelm::service_proxies
