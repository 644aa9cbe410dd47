// The freight-payment card operator's transactional service: no encoding, an empty SOAP action.
#include "service_proxies/Modulos.h"
#include "service_proxies/Proxies.h"

namespace trelm::service_proxies::WS_PamCard {

namespace {

int g_contador = 0;

} // namespace

const soap::InterfaceDescriptor WSTransacional = {"WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", kDeclaracoesWS_PamCard, kNumDeclaracoesWS_PamCard};

void initialization(soap::Runtime& runtime)
{
    inicializaModulo(g_contador, runtime, {"WS_PamCard", &WSTransacional, "Pamcard", "", "", false, true,
                     kOperacoesWS_PamCard, kNumOperacoesWS_PamCard, kTiposWS_PamCard, kNumTiposWS_PamCard});
}

void finalization() { finalizaModulo(g_contador); }

} // namespace trelm::service_proxies::WS_PamCard
