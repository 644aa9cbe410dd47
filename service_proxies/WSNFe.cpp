// The invoice service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::WSNFe {

namespace {

int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor INFe = {"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", kDeclaracoesWSNFe, kNumDeclaracoesWSNFe};

void initialization(soap::Runtime& runtime)
{
    // The braces build a temporary description that lasts until the call returns; the tables it
    // points at are global.
    inicializaModulo(g_contador, runtime, {"WSNFe", &INFe, "Service", "utf-8", "INFe/%operationName%", true, true,
                     kOperacoesWSNFe, kNumOperacoesWSNFe, kTiposWSNFe, kNumTiposWSNFe});
}

// Pairs with one initialization, whether or not that one registered anything.
void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSNFe
