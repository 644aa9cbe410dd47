#pragma once
// The receipt the rancher signs for an advance paid on a cattle purchase order ("adiantamento
// para compras futuras"): one page with two copies, filled from what the purchase-order windows
// hand over.

#include "invoicing/JanelasAcerto.h"
#include "platform/report/BandReport.h"

#include <QImage>

class QWidget;

namespace trelm {

class TF_RAdiantamentoRecibo {
public:
    // `logotipo`: the company logo (a null image prints none).
    TF_RAdiantamentoRecibo(invoicing::ReciboAdiantamentoOrdem recibo, const QImage& logotipo);

    const report::BandReport& Relatorio() const { return relatorio_; }
    // The value in words, in capitals between parentheses.
    const QString& ValorExtenso() const { return extenso_; }
    // The report in the preview window, modally.
    void Preview(QWidget* dono) const;

private:
    invoicing::ReciboAdiantamentoOrdem recibo_;
    QString extenso_;
    report::BandReport relatorio_;
};

// Shows the advance receipt with the current company's logo (registered for the order windows).
void MostraReciboAdiantamento(QWidget* dono, const invoicing::ReciboAdiantamentoOrdem& recibo);

} // namespace trelm
