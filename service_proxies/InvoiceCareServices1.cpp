// The invoice-care service: invoice data by access key, invoice listings.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::InvoiceCareServices1 {

namespace {

// Separate from the counters of other modules, so each one registers independently.
int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor InvoiceCareServicesSoap = {"InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", kDeclaracoesInvoiceCareServices1, kNumDeclaracoesInvoiceCareServices1};

// Registers the interface with its operations and types. The action is the namespace followed by
// the bare operation name, with no interface prefix.
void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"InvoiceCareServices1", &InvoiceCareServicesSoap, "Service", "utf-8", "%operationName%", true, true,
                     kOperacoesInvoiceCareServices1, kNumOperacoesInvoiceCareServices1, kTiposInvoiceCareServices1, kNumTiposInvoiceCareServices1});
}

// Hands back the counter that initialization changed.
void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::InvoiceCareServices1
