// The manifest service of the transport-management system.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

#include <iterator>

namespace trelm::service_proxies::WSMDFe {

namespace {

int g_contador = 0;

// Operations with their result and parameter registrations, in interface order; the empty
// row closes the table.
const RegistroOperacao kOperacoes[] = {
    {nullptr, nullptr, 0, nullptr, 0},
};
constexpr int kNumOperacoes = int(std::size(kOperacoes)) - 1;

} // namespace

const soap::InterfaceDescriptor IMDFe = {"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}"};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"WSMDFe", &IMDFe, "Service", "utf-8", "IMDFe/%operationName%", true, true,
                     kOperacoes, kNumOperacoes, kTiposWSMDFe, kNumTiposWSMDFe});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WSMDFe
