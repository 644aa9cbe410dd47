#pragma once
// "Detalhes Inconsistência": why a receivable's slip was not made, one reason per row.

#include "framework/forms/C_DetailGrid7.h"

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
}

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Inconsistencias(double chave, QWidget* parent = nullptr);
    dataset::Query* Q_Inconsistencia = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
};

} // namespace trelm
