#pragma once
// "Imprime Documentos Financeiros" of the settlement header: the promissory notes, rural
// promissory notes (two models, the second optionally with the purchase contract) and receipts
// of the settlement's instalments, in Spanish for a company of Paraguay.

#include "invoicing/C_RFaturamentoEntrada.h"

#include <QVariant>

#include <functional>

namespace trelm {

// What the printouts read of the windows that open them.
struct ContextoDocumentosFinanceiros {
    QVariant empresa;           // the company selected in the main window
    QVariant ordemCompra;       // the main window's current order
    bool compraTransferencia = false;
    QVariant idAcerto;          // the settlement current in the header
    // Reopens the header's settlement list and goes back to the same settlement.
    std::function<void()> reabreAcertos;
};

class TF_RFaturamentoEntrada : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    TF_RFaturamentoEntrada(ContextoDocumentosFinanceiros contexto, QWidget* parent = nullptr);

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    bool paraguai = false;

    void FormShow() override;
    void Imprime(bool visualizar);

private:
    // The ICMS group of the purchase parameters; false (with the message) when missing.
    bool GrupoIcmsConfigurado() const;
    ContextoDocumentosFinanceiros contexto_;
    int quantidadeParcelas_ = 0;
    double modeloNpr_ = 0;
};

// The printouts window for the settlement header `dono` (nullptr for any other owner).
QDialog* CriaRFaturamentoEntrada(QWidget* dono);

} // namespace trelm
