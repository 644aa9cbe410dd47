#pragma once
// The second login that guards the release of a settlement, and the slaughter-destination check
// the purchase-order window runs before saving an order.

#include "framework/login/C_Login.h"

namespace trelm {

namespace dataset {
class Query;
}

class TF_LoginOrdemCompra : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* parent = nullptr);

    void B_OkClick() override;
};

// False, after the warning, when the order's destination requires the receipts' signature
// check and the order (new, or with its destination changed) has a receipt whose documents
// were not accepted. `ordem` is the purchase order's dataset in insert or edit state, with the
// fields ID_DESTINO_ABATE and ID_ORDEM_COMPRA_GADO.
bool VerificaProcedencia(dataset::Query& ordem);

} // namespace trelm
