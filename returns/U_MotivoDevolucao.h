#pragma once
// "Motivo Devolução": the register of the reasons for which customers return goods, listing the
// active or the inactive reasons, with its record editor.

#include "framework/forms/U_EntryGrid2.h"

#include <memory>

class QButtonGroup;
class QRadioButton;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* parent = nullptr);
    ~TF_MotivoDevolucao() override;

    dataset::Query* Q_MotivoDevolucao = nullptr; // the base's MainTable
    QButtonGroup* rdgAtivos = nullptr;           // id 0 "Ativo" (1), id 1 "Inativo" (0)
    QRadioButton* rbAtivo = nullptr;
    QRadioButton* rbInativo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    std::unique_ptr<TF_MotivoDevolucaoDetalhe> F_MotivoDevolucaoDetalhe;

    // The ATIVO value of the selected radio item.
    int AtivoSelecionado() const;
    // Reopens the list with the selected radio item's value.
    void Reabre();
    void rdgAtivosClick();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

protected:
    void FormShow() override;
};

namespace returns {
// The SQL of the reasons list (parameter ATIVO).
QStringList SqlMotivosDevolucao();
// Opens the register modally and frees it.
void AbreMotivosDevolucao(QWidget* dono);
} // namespace returns

} // namespace trelm
