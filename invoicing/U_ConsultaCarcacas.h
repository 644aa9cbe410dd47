#pragma once
// "Consulta Classificação das Carcaças": the carcass weighings of the slaughter batches of one
// purchase order, as reclassified (MODIFICADO = 1).

#include "framework/forms/U_Single_Form5.h"

#include <QVariant>

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TF_ConsultaCarcacas : public TF_Single_Form5 {
    Q_OBJECT
public:
    // idOrdemCompra: the order whose carcasses are listed ("Número Ordem Compra" of the main list).
    TF_ConsultaCarcacas(const QVariant& idOrdemCompra, QWidget* parent = nullptr);

    dataset::Query* Q_Carcacas = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

protected:
    void FormShow() override;

private:
    QVariant idOrdemCompra_;
};

} // namespace trelm
