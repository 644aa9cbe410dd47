#pragma once
// The port set-up dialog of the serial readers ("&Leitor" of the payment-method window, the
// cheque reader of the receivables): port, speed, data bits, stop bits, parity and flow control,
// shown over the reader's current settings. Run modally through the dialogs seam.

#include "payment_methods/LeitorCodBar.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace trelm::payment_methods {

class DialogoPortaLeitor : public QDialog {
    Q_OBJECT
public:
    explicit DialogoPortaLeitor(const ConfiguracaoLeitor& atual, QWidget* parent = nullptr);

    // The settings as chosen.
    ConfiguracaoLeitor configuracao() const;

    QComboBox* cbPorta;
    QComboBox* cbVelocidade;
    QComboBox* cbBitsDados;
    QComboBox* cbBitsParada;
    QComboBox* cbParidade;
    QComboBox* cbControleFluxo;
    QPushButton* B_Ok;
    QPushButton* B_Cancelar;

private:
    ConfiguracaoLeitor atual_;
};

} // namespace trelm::payment_methods
