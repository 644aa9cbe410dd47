#pragma once
// "Reclassificação Pesagens": species, typification and quality of each carcass of one batch
// corrected in a grid and applied at once (classes recomputed, the batch's bonuses and weighing
// closing redone), and "&Encerrar Lote", which may first ask for the batch's dead animals.

#include "framework/forms/U_Single_Form5.h"

#include <QVariant>

class QLabel;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_ReclassificacaoPesagens : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The batch and whether closing it asks for its dead animals.
    TF_ReclassificacaoPesagens(const QVariant& lote, bool informarMortos, QWidget* parent = nullptr);

    dataset::Query* Q_Pesagens = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* btnConfirmar = nullptr; // "&Confirmar Alterações"
    QToolButton* btnEncerrar = nullptr;  // "&Encerrar Lote"
    QLabel* PanelAguarde = nullptr;
    bool mostraBandaB = false;

    bool informaMortos() const { return informarMortos_; }

    void AbrePesagens();
    void btnConfirmarClick();
    void btnEncerrarClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    QVariant lote_;
    bool informarMortos_;
};

// The window for the order editor's current batch, shown modally.
void MostraReclassificacaoPesagens(QWidget* dono);

} // namespace trelm
