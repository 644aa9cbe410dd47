#pragma once
// "Atualizar Observação das Notas ": rewrites ("Sobrepor") or extends ("Acrescentar") the body
// remark of the notes selected in "Notas Faturadas"; only notes in "G" are written.

#include "framework/forms/U_Filter.h"

class QPlainTextEdit;
class QRadioButton;

namespace trelm {

class TF_Nota_Faturada;

class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
public:
    explicit TF_AtualizaObservacaoNota(TF_Nota_Faturada& browse);

    QRadioButton* Sobrepor = nullptr;
    QRadioButton* Acrescentar = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    void B_OKClick() override;

protected:
    void FormShow() override;

private:
    TF_Nota_Faturada& browse_;
};

} // namespace trelm
