#pragma once
// The consultation window: search, detail, print and chart buttons that the derived window
// gives their work, and the title-click sort of its grids.

#include "framework/forms/U_Single_Form5.h"

namespace trelm {

namespace dataset {
class Query;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;

    // Takes the focus away from every control; the derived window adds its search.
    virtual void B_LocalizaClick();
    virtual void b_detalheClick() {}
    virtual void b_imprimeClick() {}
    virtual void b_graficoClick() {}

    // Title click of a grid over `query`: sorts by the field, ascending.
    void CliqueTitulo(dataset::Query& query, const QString& campo);
};

} // namespace trelm
