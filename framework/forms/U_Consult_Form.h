#pragma once
// The older consultation window: detail and print buttons that the derived window gives their
// work, a legend and a chart button kept hidden, and the exit button last.

#include "framework/forms/U_Single_Form.h"

namespace trelm {

class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* parent = nullptr);

    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_legenda = nullptr;
    QToolButton* b_grafico = nullptr;

    virtual void b_detalheClick() {}
    virtual void b_imprimeClick() {}
};

} // namespace trelm
