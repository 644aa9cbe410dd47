#pragma once
// "Nota  Entrada Detalhe  Tributação": an ICMS or IPI line of the invoice, typed by hand. One
// instance lives with the invoice editor. The rate, value and corresponding-rate edits follow the
// tax and the taxation type; IPI is never "Substituição Tributária"; the line takes the nature
// of the editor's nature box, which must fit the supplier's and the company's states.

#include "framework/forms/U_DetailGrid2.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace trelm {

class TF_NotaEntradaDetalhe;

class TF_NotaEntradaDetalheTributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheTributacao(TF_NotaEntradaDetalhe& editor);
    ~TF_NotaEntradaDetalheTributacao() override;

    TF_NotaEntradaDetalhe& Editor;
    QButtonGroup* RG_TipoImposto = nullptr; // "ICMS" 1, "IPI" 2
    QButtonGroup* RG_Tipo = nullptr;        // 1 "Tributado" .. 5 "Substituição Tributária"
    QLineEdit* E_Base = nullptr;
    QLineEdit* E_Aliquota = nullptr;
    QLineEdit* E_Valor = nullptr;
    QLineEdit* E_AliquotaCorresp = nullptr;
    QPlainTextEdit* M_Observacoes = nullptr;

    // The field switch of the tax and taxation type chosen.
    void AplicaChave();

protected:
    void FormShow() override;
};

} // namespace trelm
