#pragma once
// "Detalhes Desconto": one header discount of a manual note (TRELM_MAT.NOTA_SAIDA_DESCONTO),
// a record editor over a caller's query; the percent's exit computes the value from the note's
// products total. The note editor creates it with itself; no command of the note opens it.

#include "framework/forms/U_DetailGrid2.h"

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace trelm {

class TF_Nota_Avulsa_Detalhe_Desconto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `totalProdutos` reads the note's products total.
    TF_Nota_Avulsa_Detalhe_Desconto(dataset::Query& descontos, std::function<double()> totalProdutos, QWidget* parent = nullptr);

    QGroupBox* rgTipo = nullptr;
    QButtonGroup* Tipo = nullptr; // "PR", "ES", "CO", "TR"
    QLineEdit* txtPercentualDesconto = nullptr;
    QLineEdit* txtValorDesconto = nullptr;

    void txtPercentualDescontoExit();
    void calcularValorDesconto();

protected:
    void FormShow() override;

private:
    dataset::Query& descontos_;
    std::function<double()> totalProdutos_;
};

} // namespace trelm
