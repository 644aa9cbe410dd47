#pragma once
// "Detalhes Item": one item of an invoiced note on the invoicing editor's item query, and its
// weighings (one row per weighed lot), written as they are posted or deleted. The weighings
// must agree with the item's quantity before a new item is started and before closing.

#include "framework/forms/U_DetailGrid2.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida& editor);

    TF_Faturamento_Nota_Saida& F_Faturamento_Nota_Saida;
    dataset::Query* Q_Item_Lote = nullptr;

    QLineEdit* DBEdit_Produto = nullptr;
    QToolButton* b_produto = nullptr;
    QLabel* DescricaoProduto = nullptr;
    QLineEdit* DBEdit_Quantidade = nullptr;
    QLineEdit* DBEdit_ValorUnitario = nullptr;
    QLabel* LabelDesconto = nullptr;
    QLabel* LabelPercentual = nullptr;
    QLineEdit* DBEdit_Desconto = nullptr;
    QLineEdit* DBEdit_Peso = nullptr;
    QLineEdit* DBEdit_Pauta = nullptr;
    QLineEdit* DBEdit_ValorTotal = nullptr;
    QButtonGroup* RadioUnidade = nullptr; // 0 "Peso", 1 "Unidade"
    QGroupBox* Pesagens = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Modifica = nullptr;
    QToolButton* B_Exclui = nullptr;
    ui::GridModel* ModeloPesagens = nullptr;
    ui::DataGrid* DBGridPesagens = nullptr;

    // The item's value from quantity or weight, unit price and discount.
    void Valor_Total();
    // False (after the message, with the item back in edit) when the weighings disagree.
    bool Verifica_Pesagens();

    void B_NovoClick() override;
    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    dataset::Query& item() const;
    QString ramo() const;
    // Adds a change of the weighings to the note's net weight.
    void somaPesoLiquido(double diferenca);
};

} // namespace trelm
