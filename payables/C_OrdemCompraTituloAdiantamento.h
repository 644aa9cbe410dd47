#pragma once
// The designed controls of "Título Adiantamento": a grid of open advance and contract payables
// (several may be selected) and the button "Adiciona no Vencimento".

#include "framework/forms/U_Single_Form5.h"

class QPushButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TCF_OrdemCompraTituloAdiantamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraTituloAdiantamento(QWidget* parent = nullptr);

    dataset::Query* Q_Titulo_Adiantamento = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QPushButton* B_Adiciona = nullptr;
};

} // namespace trelm
