/*
 * Declares the surcharge editor in two layers, the laid-out and bound fields below and the species
 * search and lookup above.
 */
#pragma once
// "Detalhes Acréscimo Pauta": one surcharge of the list's day, its species and amount.

#include "framework/forms/U_DetailGrid5.h"

class QLineEdit;
class QToolButton;

namespace trelm {

class TCF_DetalhesAcrescimoPauta : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_DetalhesAcrescimoPauta(dataset::Query& acrescimos, QWidget* parent = nullptr);

    QLineEdit* DBEdit_Especie = nullptr;
    QToolButton* SpeedButton_Especie = nullptr;
    QLineEdit* DBText_Especie = nullptr;
    QLineEdit* DBEdit_ValorAcrescimo = nullptr;
};

class TF_AcrescimoPautaDetalhe : public TCF_DetalhesAcrescimoPauta {
    Q_OBJECT
public:
    explicit TF_AcrescimoPautaDetalhe(dataset::Query& acrescimos, QWidget* parent = nullptr);

    void SpeedButton_EspecieClick();
    void DBEdit_EspecieExit();

private:
    // The list's own query, held by reference: it must outlive the editor, and changes land on its
    // current row.
    dataset::Query& acrescimos_;
};

} // namespace trelm
