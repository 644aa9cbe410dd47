#pragma once
// An other-tax line of the invoice (withheld and additional taxes of the company's country),
// typed by hand: the tax type must be one of the country's entry taxes; under NF-e the taxes the
// database generates cannot be typed; types 5 and 6 take a typed value at rate 0, type 7 starts
// with the invoice total as base, the others compute base x rate / 100.

#include "framework/forms/U_DetailGrid5.h"

class QLineEdit;
class QPushButton;

namespace trelm {

class TF_NotaEntradaDetalhe;

class TF_NotaEntradaDetalheOutraTributacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheOutraTributacao(TF_NotaEntradaDetalhe& editor);
    ~TF_NotaEntradaDetalheOutraTributacao() override;

    TF_NotaEntradaDetalhe& Editor;
    QLineEdit* E_Imposto = nullptr;
    QPushButton* B_Imposto = nullptr;
    QLineEdit* E_NomeImposto = nullptr;
    QLineEdit* E_Base = nullptr;
    QLineEdit* E_Aliquota = nullptr;
    QLineEdit* E_Valor = nullptr;

protected:
    void FormShow() override;

private:
    void saidaImposto();
    void calculaValor();
};

} // namespace trelm
