#pragma once
// The designed controls of "Imprime Documentos Financeiros", shared by the printouts of the
// settlement header, of the real settlements and of the recalculation: the document choice, the
// promissory note's issuer (an entity of type 7) and the contract box of the rural note's second
// model, with what they do alike in the three windows, and the preview or printing of the
// prepared documents.

#include "framework/reports/U_Print_Form5.h"
#include "invoicing/DocumentosFinanceiros.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace trelm {

class TCF_RFaturamentoEntrada : public TF_Print_Form5 {
    Q_OBJECT
public:
    // `tag`: the statement tag of the printout window (none by default).
    explicit TCF_RFaturamentoEntrada(QWidget* parent = nullptr, const QString& tag = QString());

    QButtonGroup* RG_Documento = nullptr;
    QRadioButton* RB_NotaPromissoria = nullptr;
    QRadioButton* RB_NotaPromissoriaRural = nullptr;
    QRadioButton* RB_Recibo = nullptr;
    QLabel* L_Emitente = nullptr;
    QLineEdit* NumEdit1 = nullptr;          // the issuer's entity code
    QToolButton* B_PesquisaEmitente = nullptr;
    QLabel* L_NomeEmitente = nullptr;
    QCheckBox* cbContrato = nullptr;        // "Gerar N.P.R. com Contrato"

    bool v_utiliza_npr_contrato = false;
    invoicing::Documento Documento() const;
    // The chosen issuer (empty until a valid code is typed or picked).
    const invoicing::EmitenteDocumento& Emitente() const { return emitente_; }

    // The document choice: the issuer for the promissory note (with the configured default
    // issuer), the contract box for the rural note when its second model is in use.
    void EscolheDocumento();
    void PesquisaEmitente();
    // Leaving the code box: the entity must be of type 7.
    void NumEdit1Exit();

protected:
    void MostraControlesEmitente(bool mostra);
    // Refuses a promissory note without issuer; true when the choices allow printing.
    bool EmitenteInformado() const;
    // The report of the prepared documents in the preview, or on the printer after its dialog.
    void Apresenta(bool visualizar, invoicing::DocumentosFinanceiros dados);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

protected:
    const QString tag_;

private:
    invoicing::EmitenteDocumento emitente_;
};

} // namespace trelm
