// The load service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

#include <iterator>

namespace trelm::service_proxies::WSCargas {

namespace {

int g_contador = 0;

// Operations with their result and parameter registrations, in interface order; the empty
// row closes the table.
const RegistroOperacao kOperacoes[] = {
    {nullptr, nullptr, 0, nullptr, 0},
};
constexpr int kNumOperacoes = int(std::size(kOperacoes)) - 1;

} // namespace

const soap::InterfaceDescriptor ICargas = {"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}"};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"WSCargas", &ICargas, "Service", "utf-8", "ICargas/%operationName%", true, true,
                     kOperacoes, kNumOperacoes, kTiposWSCargas, kNumTiposWSCargas});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSCargas
