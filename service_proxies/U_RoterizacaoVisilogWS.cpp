// The route-planning service.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::U_RoterizacaoVisilogWS {

namespace {

// Changed only through inicializaModulo and finalizaModulo; registration happens when a start
// finds it at 0.
int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor VisiLog_Rotas_PRO_WSSoap = {"VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}", kDeclaracoesU_RoterizacaoVisilogWS, kNumDeclaracoesU_RoterizacaoVisilogWS};

void initialization(soap::Runtime& runtime)
{
    // The action template has no interface prefix here. The first flag makes it follow the default
    // service namespace, the second registers document style.
    inicializaModulo(g_contador, runtime, {"U_RoterizacaoVisilogWS", &VisiLog_Rotas_PRO_WSSoap, "Service", "utf-8", "%operationName%", true, true,
                     kOperacoesU_RoterizacaoVisilogWS, kNumOperacoesU_RoterizacaoVisilogWS, kTiposU_RoterizacaoVisilogWS, kNumTiposU_RoterizacaoVisilogWS});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::U_RoterizacaoVisilogWS
