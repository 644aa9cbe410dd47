#pragma once
// The service proxies' registration: the shared object that registers the eight proxy modules
// with the process's SOAP runtime at start-up and releases the runtime's registries at LibExit.
// Called once by the library's start-up (see framework/Registro.h).

namespace trelm::service_proxies {
void Registra();
} // namespace trelm::service_proxies
