// The freight-document service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

#include <iterator>

namespace trelm::service_proxies::WSCTe {

namespace {

int g_contador = 0;

// Operations with their result and parameter registrations, in interface order; the empty
// row closes the table.
const RegistroOperacao kOperacoes[] = {
    {nullptr, nullptr, 0, nullptr, 0},
};
constexpr int kNumOperacoes = int(std::size(kOperacoes)) - 1;

} // namespace

const soap::InterfaceDescriptor ICTe = {"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}"};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"WSCTe", &ICTe, "Service", "utf-8", "ICTe/%operationName%", true, true,
                     kOperacoes, kNumOperacoes, kTiposWSCTe, kNumTiposWSCTe});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSCTe
