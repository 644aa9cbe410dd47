#pragma once
// "Imprime Documentos Financeiros" of a settlement without producer invoice: the promissory
// notes, rural promissory notes and receipts of its "R" instalments, always in Portuguese, with
// the company selected in the main window as the issuing firm.

#include "invoicing/C_RFaturamentoEntrada.h"

#include <QVariant>

namespace trelm {

class TF_RFaturamentoEntradaSituacao : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    TF_RFaturamentoEntradaSituacao(const QVariant& empresa, const QVariant& idAcerto, QWidget* parent = nullptr);

    void FormShow() override;
    void Imprime(bool visualizar);

private:
    QVariant empresa_;
    QVariant idAcerto_;
    int quantidadeParcelas_ = 0;
};

// The printouts window for the real-settlement header `dono` (nullptr for any other owner).
QDialog* CriaRFaturamentoEntradaSituacao(QWidget* dono);

} // namespace trelm
