#pragma once
// "Quantidade Animais Mortos Lote": the dead animals of a batch (in transit, from its corrals;
// in the isolation pen, informed) checked against its weighings before the batch is closed.

#include "framework/forms/U_DetailGrid5.h"

class QLineEdit;

namespace trelm {

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget* parent = nullptr);

    // The dialog's own LOTE_ABATE row (:ID_LOTE_ABATE); saving writes the two counts.
    dataset::Query* Q_Lote = nullptr;
    QLineEdit* edtMortosViagem = nullptr;
    QLineEdit* edtMortosSequestro = nullptr;
    QLineEdit* edtTotalMortos = nullptr;
    QLineEdit* edtPesoViagem = nullptr;
    QLineEdit* edtPesoSequestro = nullptr;
    QLineEdit* edtPesoTotal = nullptr;

    // The counts passed every check and were written.
    bool vConfirmado = false;

    // Opens the row of the batch and puts it in edit.
    void AbreLote(const QVariant& lote);
    void RecalculaTotal();

protected:
    void FormShow() override;
    void Grava() override;

private:
    void antesDeGravar();
};

} // namespace trelm
