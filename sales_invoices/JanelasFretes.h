#pragma once
// What the freight documents browse opens outside itself and is built elsewhere: the built-in
// freight document form, the cargo manifests and the manifest conference report, registered at
// start-up (a test that empties one gets a plain "not registered" message).

#include <QList>

#include <functional>

namespace trelm {
class TF_Fretes_CTRC;
}

namespace trelm::sales_invoices {

struct JanelasFretes {
    // The built-in form, one page per row of `linhas` (rows of Q_Fretes), printed or previewed.
    std::function<void(TF_Fretes_CTRC& browse, const QList<int>& linhas, bool imprimir)> formularioFrete;
    // "Emissão de Manifesto Carga" for the browse's company, opened on a new manifest.
    std::function<void(TF_Fretes_CTRC& browse)> manifestoCarga;
    // The manifest conference report of the document under the cursor, shown on the screen.
    std::function<void(TF_Fretes_CTRC& browse)> relatorioManifesto;
};
JanelasFretes& Janelas_Fretes();

inline constexpr const char* kTituloFretes = "Conhecimento de Transportes Rodoviário de Cargas";
inline constexpr const char* kTituloFormularioFrete = "Conhecimento de Transporte";
inline constexpr const char* kTituloManifesto = "Emissão de Manifesto Carga";
inline constexpr const char* kTituloRelatorioManifesto = "Conferência do Manifesto";

} // namespace trelm::sales_invoices
