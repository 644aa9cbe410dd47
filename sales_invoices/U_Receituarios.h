#pragma once
// "Receituarios": the agronomic prescriptions of the notes under key 1 of TRELM.CLAUSULA_IN;
// the chosen ones go under key 0 and print through the invoiced-notes window.

#include "framework/forms/U_Single_Form.h"

class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Nota_Faturada;

class TF_Receituarios : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Receituarios(TF_Nota_Faturada& browse);

    dataset::Query* Q_ReceituarioB = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_SelecionarTodos = nullptr;
    QToolButton* B_Imprimir = nullptr;

    void B_SelecionarTodosClick();
    void B_ImprimirClick();

private:
    TF_Nota_Faturada& browse_;
};

} // namespace trelm
