#pragma once
// "Itens da Compra de Gado": the record editor of one item of the order (a species bought, its
// breed, head count, average weight, unit price, payment kind, commission rate and, after
// approval, the justification of a new item). It edits the order editor's item query in place;
// the item's checks and price situation run in that query's before-post step
// (TF_OrdemCompraDetalhe), so they hold for every post of an item.

#include "framework/forms/U_DetailGrid5.h"
#include "purchase_orders/RegrasDetalhe.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace trelm {

class TF_OrdemCompraDetalhe;

// The designed controls.
class TCF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraItens(dataset::Query* itens, QWidget* parent = nullptr);

    QLineEdit* DBEdit5 = nullptr;      // CODIGO_RACA
    QToolButton* b_raca = nullptr;
    QLineEdit* DBEdit_Raca = nullptr;
    QLineEdit* DBEdit1 = nullptr;      // "Código" (species)
    QToolButton* SpeedButton12 = nullptr;
    QLineEdit* DBEdit_Especie = nullptr;
    QLineEdit* DBEdit2 = nullptr;      // "Quantidade"
    QLineEdit* DBEdit3 = nullptr;      // "Média de Peso"
    QLabel* L_Unidade = nullptr;
    QLineEdit* DBEditValorUnitario = nullptr;
    QGroupBox* RG_FormaPagamento = nullptr;
    QButtonGroup* GrupoFormaPagamento = nullptr;
    QLabel* L_Comissao = nullptr;
    QLineEdit* DBEdit6 = nullptr;      // ALIQUOTA_COMISSAO
    QLabel* L_Justificativa = nullptr;
    QPlainTextEdit* mmJustificativa = nullptr;
};

class TF_OrdemCompraItens : public TCF_OrdemCompraItens {
    Q_OBJECT
public:
    explicit TF_OrdemCompraItens(TF_OrdemCompraDetalhe& editor);
    ~TF_OrdemCompraItens() override;

    TF_OrdemCompraDetalhe& Editor;
    // The commission type of the order's assessor while the dialog is open.
    purchase_orders::TComissaoEspecie Comissao;

    void DBEdit1Exit();
    void SpeedButton12Click();
    void DBEdit5Exit();
    void b_racaClick();
    void B_NovoClick() override;

protected:
    void FormShow() override;
};

// The item dialog while it is open.
TF_OrdemCompraItens* F_OrdemCompraItens();

} // namespace trelm
