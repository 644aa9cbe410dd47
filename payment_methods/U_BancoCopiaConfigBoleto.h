#pragma once
// "Copiar Configuração do Boleto de um Banco para Outro": copies a bank's barcode field layouts
// of the chosen types onto another bank.

#include "framework/forms/Formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace trelm {

class TCF_BancoCopiaConfigBoleto : public TFormulario {
    Q_OBJECT
public:
    explicit TCF_BancoCopiaConfigBoleto(QWidget* parent = nullptr);

    QLabel* L_BancoOrigem = nullptr;
    QLabel* L_NomeOrigem = nullptr;
    QCheckBox* CB_CodigoBarras = nullptr;
    QCheckBox* CB_LinhaDigitavel = nullptr;
    QLineEdit* E_BancoDestino = nullptr;
    QToolButton* SpeedButton_Destino = nullptr;
    QLabel* L_NomeDestino = nullptr;
    QPushButton* B_Ok = nullptr;
    QPushButton* B_Cancela = nullptr;
};

class TF_BancoCopiaConfigBoleto : public TCF_BancoCopiaConfigBoleto {
    Q_OBJECT
public:
    TF_BancoCopiaConfigBoleto(qlonglong bancoOrigem, const QString& nomeOrigem, QWidget* parent = nullptr);

    void B_OkClick();
    void SpeedButton_DestinoClick();
    void E_BancoDestinoExit();

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    qlonglong origem_;
};

} // namespace trelm
