#pragma once
// "Consulta Cadastro": the state taxpayer registry lookup of a document through the e-document
// manager. The settlement and the purchase orders use it unshown (ConsultaCNPJ) before they
// accept a rancher that is a legal person; the labels follow the lookup all the same.

#include "edoc/ConsultaCadastro.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace trelm {

class TF_CEP;

class TF_SEFAZ : public QDialog {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* parent = nullptr);

    // 0 registered and enabled, 1 registered and not enabled, -1 no usable answer. Never throws.
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    void Inicializa(double CodigoEmpresa);
    // The interactive lookup: the user picks the state, compares the registry's address with the
    // postal code's and confirms one. Returns Resultado (0, 1 or 3 confirmed; 9, -1 otherwise).
    int ConsultaNovoCNPJ(const QString& CNPJ, double CodigoEmpresa);

    double CodigoEmpresa = 0;
    edoc::TTipoDocumentoConsulta TipoDocumento = edoc::TTipoDocumentoConsulta::tdCNPJ;
    QString Documento;
    int Resultado = -1;
    edoc::TXMLCadastro XMLCadastro;
    // Read time-out of the manager's answer.
    int timeoutMs = 12000;

    QComboBox* cmbUF = nullptr;
    QLabel* LTipoDocumento = nullptr;
    QLineEdit* edDocumento = nullptr;
    QLabel* LProgresso = nullptr;
    QPushButton* btnProsseguir = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    QLabel* L_cep = nullptr;
    QPushButton* btnConfirmar = nullptr;
    TF_CEP* F_CEP = nullptr;

    void Prosseguir();
    void Confirmar();

private:
    void progresso(const QString& linha);
    void mostraPainel(bool mostra);
    int alturaProjetada_ = 0;
};

} // namespace trelm
