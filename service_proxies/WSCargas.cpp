// The load service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::WSCargas {

namespace {

int g_contador = 0;

} // namespace

// Takes the table of declared operations; the registrations made at start-up come from the
// separate kOperacoesWSCargas.
const soap::InterfaceDescriptor ICargas = {"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", kDeclaracoesWSCargas, kNumDeclaracoesWSCargas};

void initialization(soap::Runtime& runtime)
{
    // Each table must go with the count of its own set, as the pointer carries no length.
    inicializaModulo(g_contador, runtime, {"WSCargas", &ICargas, "Service", "utf-8", "ICargas/%operationName%", true, true,
                     kOperacoesWSCargas, kNumOperacoesWSCargas, kTiposWSCargas, kNumTiposWSCargas});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSCargas
