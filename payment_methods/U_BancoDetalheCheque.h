#pragma once
// "Cheque": the print layout of the bank's cheques on a picture of a cheque, and the six small
// dialogs that place its items (one designed dialog, six captions and column pairs).

#include "framework/forms/U_Single_Form5.h"
#include "platform/dataset/Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace trelm {

// The designed position dialog: "Linha" and "Coluna" of one item, "&Ok" and "&Cancela". The
// values go straight into the bank record as they change; cancelling does not undo them.
class TCF_BancoDetalheChequeValores : public QDialog {
    Q_OBJECT
public:
    TCF_BancoDetalheChequeValores(dataset::Query& bancos, const QString& legenda, const QString& colunaLinha,
                                  const QString& colunaColuna, QWidget* parent = nullptr);

    QSpinBox* SE_Linha = nullptr;
    QSpinBox* SE_Coluna = nullptr;
    QPushButton* B_Ok = nullptr;
    QPushButton* B_Cancela = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
};

#define TRELM_DIALOGO_CHEQUE(Classe)                                                                   \
    class Classe : public TCF_BancoDetalheChequeValores {                                              \
    public:                                                                                            \
        explicit Classe(dataset::Query& bancos, QWidget* parent = nullptr);                            \
    };
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeValores)
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeExtenso1)
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeExtenso2)
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeNominal)
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeData)
TRELM_DIALOGO_CHEQUE(TF_BancoDetalheChequeAno)
#undef TRELM_DIALOGO_CHEQUE

class TCF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_BancoDetalheCheque(dataset::Query& bancos, QWidget* parent = nullptr);

    QLineEdit* DBEdit_QuantidadeLinhas = nullptr;
    QLineEdit* DBEdit_Largura = nullptr;
    QWidget* Cheque = nullptr;
    QPushButton* B_Valor = nullptr;
    QPushButton* B_Extenso1 = nullptr;
    QPushButton* B_Extenso2 = nullptr;
    QPushButton* B_Nominal = nullptr;
    QPushButton* B_Data = nullptr;
    QPushButton* B_Ano = nullptr;
};

class TF_BancoDetalheCheque : public TCF_BancoDetalheCheque {
    Q_OBJECT
public:
    explicit TF_BancoDetalheCheque(dataset::Query& bancos, QWidget* parent = nullptr);

    // Takes what is being typed into the record and closes; closing saves the positions.
    void B_SairClick() override;

protected:
    void FormClose() override;

private:
    template <class Dialogo>
    void abre();
    dataset::Query& bancos_;
};

} // namespace trelm
