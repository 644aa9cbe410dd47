// The freight-document service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::WSCTe {

namespace {

int g_contador = 0;

} // namespace

// The header's extern declaration gives this const object external linkage; without it the name
// would stay local to this source file.
const soap::InterfaceDescriptor ICTe = {"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", kDeclaracoesWSCTe, kNumDeclaracoesWSCTe};

void initialization(soap::Runtime& runtime)
{
    // "Service" is a namespace key, not the URI itself.
    inicializaModulo(g_contador, runtime, {"WSCTe", &ICTe, "Service", "utf-8", "ICTe/%operationName%", true, true,
                     kOperacoesWSCTe, kNumOperacoesWSCTe, kTiposWSCTe, kNumTiposWSCTe});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSCTe
