#pragma once
// "Formulário Inicial": the first number of the pre-printed form of a note printout. The typed
// number comes back as text in the invoiced-notes window's v_aux, whichever button closes it.

#include "framework/forms/U_Filter.h"

class QLineEdit;

namespace trelm {

class TF_Nota_Faturada;

class TF_Numero_Nota : public TFilter {
    Q_OBJECT
public:
    explicit TF_Numero_Nota(TF_Nota_Faturada& browse);

    QLineEdit* CurrencyEdit1 = nullptr;
    bool ok = false;

    void B_OKClick() override;
    void B_CancelaClick() override;

protected:
    void FormShow() override;

private:
    void devolve();
    TF_Nota_Faturada& browse_;
};

} // namespace trelm
