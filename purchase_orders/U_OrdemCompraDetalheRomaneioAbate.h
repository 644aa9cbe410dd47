#pragma once
// "Romaneio Abate": the window that holds the slaughter report of one batch (layout N of the
// weighing report). The order editor creates it for one call of visualizarRomaneio and releases
// it; the window itself is never shown, so its print options stay unused.

#include "framework/reports/U_Print_Form5.h"

namespace trelm {

class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(QWidget* parent = nullptr);

    // Reads the batch's report and previews it in a preview window released afterwards.
    void visualizarRomaneio(double id_lote_abate);
};

} // namespace trelm
