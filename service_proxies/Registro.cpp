/*
 * Hands the framework a start callback that fills the global SOAP runtime and a stop callback that
 * empties it.
 */
#include "service_proxies/Registro.h"

#include "framework/Registro.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies {

void Registra()
{
    RegistraObjetoCompartilhado({QStringLiteral("service_proxies"),
                                 [] { initializeAll(soap::Runtime::global()); },
                                 [] {
                                     // Restores the counters only; without it a later start would
                                     // register nothing.
                                     finalizeAll();
                                     soap::Runtime::global().releaseAll();
                                 }});
}

} // namespace trelm::service_proxies
