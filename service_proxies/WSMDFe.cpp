// The manifest service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::WSMDFe {

namespace {

int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor IMDFe = {"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", kDeclaracoesWSMDFe, kNumDeclaracoesWSMDFe};

void initialization(soap::Runtime& runtime)
{
    // The template's prefix repeats the interface's name, so renaming one means checking the
    // other. Both flags are set: namespace before the action, document style.
    inicializaModulo(g_contador, runtime, {"WSMDFe", &IMDFe, "Service", "utf-8", "IMDFe/%operationName%", true, true,
                     kOperacoesWSMDFe, kNumOperacoesWSMDFe, kTiposWSMDFe, kNumTiposWSMDFe});
}

// Leaves the runtime's registrations in place and only moves the counter.
void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSMDFe
