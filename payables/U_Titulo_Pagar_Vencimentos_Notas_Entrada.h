#pragma once
// "Vencimentos da Nota de Entrada": every payable of one incoming invoice, linked to it directly
// or through its due dates, with what is open and settled of each.

#include "framework/forms/U_Single_Form5.h"

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
}

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent = nullptr);

    int pb_Sequencial_Nota_Entrada = 0;
    dataset::Query* Q_VencimentosNotaEntrada = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

protected:
    void FormShow() override;
};

} // namespace trelm
