#pragma once
// "Motivo Devolução Detalhe": creates and changes one return reason of the register's list.

#include "framework/forms/U_DetailGrid2.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace trelm {

class TF_MotivoDevolucao;

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao& lista, dataset::Query& motivos, QWidget* parent = nullptr);

    QLineEdit* DBEdit_Codigo = nullptr;
    QLineEdit* DBEdit_Descricao = nullptr;
    QComboBox* DBLookup_Setor = nullptr;
    QCheckBox* DBCheck_QuebraPeso = nullptr;
    QCheckBox* DBCheck_Confirmar = nullptr;
    QCheckBox* DBCheck_Ativo = nullptr;
    dataset::Query* qrySetorOcorrenciaDevolucao = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TF_MotivoDevolucao& lista_;
    dataset::Query& motivos_;
};

} // namespace trelm
