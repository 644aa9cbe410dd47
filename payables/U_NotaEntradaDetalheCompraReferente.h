#pragma once
// "Compra Referente": the text of the purchase the rural promissory note refers to (at most 22
// characters); Enter confirms.

#include "framework/forms/U_Filter5.h"

class QLineEdit;

namespace trelm {

class TF_NotaEntradaDetalheCompraReferente : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheCompraReferente(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
};

} // namespace trelm
