// The store of invoices issued to the company (recipient manifestation); rpc style.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::WS_MDE {

namespace {

int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor ISDM = {"ISDM", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", kDeclaracoesWS_MDE, kNumDeclaracoesWS_MDE};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"WS_MDE", &ISDM, "urn:U_ZEZ-ISDM", "utf-8", "urn:U_ZEZ-ISDM#%operationName%", false, false,
                     kOperacoesWS_MDE, kNumOperacoesWS_MDE, kTiposWS_MDE, kNumTiposWS_MDE});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WS_MDE
