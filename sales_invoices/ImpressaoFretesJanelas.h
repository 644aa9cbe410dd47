#pragma once
// What the freight documents browse prints and opens for its manifests: the built-in freight
// form, a new cargo manifest of the document under the cursor and its manifest conference report.

#include <QList>

namespace trelm {
class TF_Fretes_CTRC;
}

namespace trelm::sales_invoices {

void ImprimeFormularioFretes(TF_Fretes_CTRC& browse, const QList<int>& linhas, bool imprimir);
void AbreManifestoFrete(TF_Fretes_CTRC& browse);
void ImprimeRelatorioManifestoFrete(TF_Fretes_CTRC& browse);

} // namespace trelm::sales_invoices
