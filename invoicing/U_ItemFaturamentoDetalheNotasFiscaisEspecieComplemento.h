#pragma once
// "Detalhes do Acerto - Notas Fiscais - Espécie Complementadas": one line of a complement or own
// settlement invoice (a species with its quantity and value). Under a complement category the
// line carries only a value; otherwise it needs a quantity.

#include "framework/forms/U_DetailGrid5.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

class TF_ItemFaturamentoDetalheNotasFiscais;

class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(TF_ItemFaturamentoDetalheNotasFiscais* nota);

    QLineEdit* DBEditEspecie = nullptr;
    QToolButton* b_especie = nullptr;
    QLabel* L_Descricao = nullptr;
    QLineEdit* DBEditQuantidade = nullptr;
    QLabel* L_ValorUnitario = nullptr;      // "Valor Unitário" or "Valor"
    QLineEdit* DBEditValorUnitario = nullptr;
    QLineEdit* DBEditValorTotal = nullptr;
    bool categoriaComplemento = false;

    void DBEditEspecieExit();
    void b_especieClick();
    void CalculaValorTotal();
    bool ValidaQuantidade();
    void B_GravaClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    dataset::Query& linhas() const;
    TF_ItemFaturamentoDetalheNotasFiscais* nota_;
};

} // namespace trelm
