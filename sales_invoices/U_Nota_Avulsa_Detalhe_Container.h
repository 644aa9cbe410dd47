#pragma once
// "Detalhes Container": one service order and container of a manual note, a record editor over
// the note editor's Q_Container (whose before-post checks the row).

#include "framework/forms/U_DetailGrid2.h"

class QComboBox;
class QLineEdit;

namespace trelm {

class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Container(dataset::Query& containers, QWidget* parent = nullptr);

    QLineEdit* DBEdit1 = nullptr; // NUMERO_OS
    QLineEdit* DBEdit2 = nullptr; // NUMERO_CONTAINER
    QComboBox* DBLookupComboBox1 = nullptr; // TIPO_CONTAINER
    dataset::Query* Q_TipoContainer = nullptr;

protected:
    void FormShow() override;
};

} // namespace trelm
