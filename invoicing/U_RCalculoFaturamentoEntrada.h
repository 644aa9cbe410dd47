#pragma once
// "Imprime Documentos Financeiros" of the recalculation over the tax price list: the promissory
// notes of the settlement's "R" instalments, once for each of its invoices, issued by the
// current company with the chosen issuer.

#include "invoicing/C_RFaturamentoEntrada.h"

#include <QVariant>

namespace trelm {

class TF_RCalculoFaturamentoEntrada : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    TF_RCalculoFaturamentoEntrada(const QVariant& idAcerto, QWidget* parent = nullptr);

    void FormShow() override;
    void Imprime(bool visualizar);

private:
    QVariant idAcerto_;
};

} // namespace trelm
