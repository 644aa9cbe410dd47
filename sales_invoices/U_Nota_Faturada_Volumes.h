#pragma once
// "Alterar Volumes Nota Fiscal Saída": the number of volumes of the loading's notes typed in a
// grid over the invoiced-notes window's own list, saved by the editor's save (with the list's
// checks before each row is written).

#include "framework/forms/U_DetailGrid2.h"

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Nota_Faturada;

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Volumes(TF_Nota_Faturada& browse);

    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
};

} // namespace trelm
