#pragma once
// "Parâmetros de Impressão do Certificado / Guia": the print parameters of a note's sanitary
// inspection certificate or transit guide. The installation's configured routine prints the
// document's lines on RDprint1 from this window: the note's grouped items (Q_Relatorio), the typed
// parameters, its running fields and the totals block of its form.

#include "framework/reports/U_Print_Form.h"
#include "platform/report/MatrixPrinter.h"
#include "sales_invoices/CertificadoInspecao.h"

#include <QVariant>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;

namespace trelm {

namespace dataset {
class Query;
}

// The note a certificate is printed for, and the e-document manager's row it was chosen on.
struct NotaCertificado {
    QVariant empresa;
    QVariant sequencialNotaSaida;
    QVariant notaSaida;
    QString cidadeEdoc;      // CIDADE of the manager's selected note
    QString nomeEmpresaEdoc; // NOME_EMPRESA
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    Q_OBJECT
public:
    TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* parent, NotaCertificado nota,
                                            sales_invoices::LayoutCertificado layout = sales_invoices::LayoutCertificado::instalacao());
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    QGroupBox* rgTipoDocumento;
    QButtonGroup* tipoDocumento_; // 0 guide, 1 certificate; none checked: -1
    QLineEdit* edSerie;
    QLineEdit* edGrau1;
    QLineEdit* edGrau2;
    QSpinBox* edVias;
    QTimeEdit* AdrockDateTimeEdit3;
    QPlainTextEdit* Memo1;
    QLineEdit* edNumeroLacre;
    QLineEdit* edMeioTransporte;
    QLineEdit* edPlaca;
    QLabel* lblSif;
    QLineEdit* EdtSif;
    QLineEdit* edtEstabelecimentoOrigem;

    dataset::Query* Q_Relatorio;
    dataset::Query* Q_Verifica_Imprime_Dados;
    dataset::Query* Q_Parametro_Impressao;
    report::MatrixPrinter RDprint1;

    // Running fields of the configured routine.
    int LinIni = 0, Lin = 0, Col = 0;
    double Total_Quantidade = 0, Total_Peso = 0, Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false, ChecouDiversos = false;
    int layout_comestivel = 0;

    const NotaCertificado& nota() const { return nota_; }
    const sales_invoices::LayoutCertificado& layout() const { return layout_; }

    void VerificaDiversos();
    QString RemoveChar(const QString& Line) const;
    int VerificaProdutoComestivelNaoComestivel();

    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioModelo2();
    void ImprimeTotaisGuiaTransitoModelo1();
    void ImprimeTotaisGuiaTransitoModelo2();
    void ImprimeTotaisGuiaTransitoModelo3();
    void ImprimeTotaisGuiaTransitoModelo4();

    void FormShow() override;
    void Imprime(bool imprimir); // false: to the preview

private:
    sales_invoices::DadosTotaisCertificado dadosTotais() const;
    NotaCertificado nota_;
    sales_invoices::LayoutCertificado layout_;
    QString sqlRelatorio_;    // the design text
    QString sqlAlternativo_;  // grouped by the product's SIF code, for one guide form
};

} // namespace trelm

namespace trelm::sales_invoices {
// The certificate window of the outgoing note of an e-document (shown modally and released);
// a document without a note opens it all the same and its print finds no products.
void AbreCertificadoInspecao(QWidget* dono, const QVariant& idNotaFiscal, const QString& cidade, const QString& nomeEmpresa);
} // namespace trelm::sales_invoices
