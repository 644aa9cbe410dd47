#pragma once
// "Pesquisa CEP": the postal-code lookup. Consulta asks the service for one code without
// showing the window; Pesquisa shows the search by address and looks the chosen code up.

#include "edoc/ConsultaCep.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace trelm {

class TF_CEP : public QDialog {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* parent = nullptr);

    // 0 known (Dados filled), -1 unknown to the service, 9 the call failed.
    int Consulta(const QString& pCEP);
    // The search window, modal: "&OK" looks the chosen code up and returns Consulta's result;
    // otherwise -2.
    int Pesquisa();
    void Inicializa();

    edoc::TDadosCEP Dados;

    QLineEdit* edtMunic = nullptr;
    QLineEdit* edtUf = nullptr;
    QLineEdit* edtEnd = nullptr;
    QLineEdit* edtBairro = nullptr;
    QSpinBox* spnLimite = nullptr;
    QTableWidget* Resultados = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancela = nullptr;
    QPushButton* btnLocalizar = nullptr;

    void Localizar();

private:
    void ok();
    int resultadoOk_ = -2;
};

} // namespace trelm
