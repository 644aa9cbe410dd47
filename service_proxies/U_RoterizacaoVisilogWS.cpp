// The route-planning service.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

#include <iterator>

namespace trelm::service_proxies::U_RoterizacaoVisilogWS {

namespace {

int g_contador = 0;

// Operations with their result and parameter registrations, in interface order; the empty
// row closes the table.
const RegistroOperacao kOperacoes[] = {
    {nullptr, nullptr, 0, nullptr, 0},
};
constexpr int kNumOperacoes = int(std::size(kOperacoes)) - 1;

} // namespace

const soap::InterfaceDescriptor VisiLog_Rotas_PRO_WSSoap = {"VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}"};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"U_RoterizacaoVisilogWS", &VisiLog_Rotas_PRO_WSSoap, "Service", "utf-8", "%operationName%", true, true,
                     kOperacoes, kNumOperacoes, kTiposU_RoterizacaoVisilogWS, kNumTiposU_RoterizacaoVisilogWS});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::U_RoterizacaoVisilogWS
