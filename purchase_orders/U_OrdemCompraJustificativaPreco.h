#pragma once
// "Justifique Negociação Acima da Tabela de Preços": why an order closes with prices above the
// price table. "&Confirmar" gives the typed text; "C&ancelar" and closing the window give none
// (`confirmou` false), and the caller stops the closing.

#include "framework/forms/U_Single_Form5.h"

class QPlainTextEdit;

namespace trelm {

class TF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget* parent = nullptr);

    QToolButton* bCancelar = nullptr;
    QPlainTextEdit* MemoJustificativa = nullptr;
    bool confirmou = false;

    void B_SairClick() override;
    void bCancelarClick();
};

} // namespace trelm
