#pragma once
// "Exportação dos Produtos Expedidos - Manual": the clerk types the shipped quantity and weight
// of each item of the order created for the returned goods, instead of moving boxes.

#include "framework/forms/U_Single_Form.h"
#include "platform/dataset/Query.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* parent = nullptr);

    dataset::Query* Q_Item_Pedido = nullptr;
    QLineEdit* nedtPedido = nullptr;
    QToolButton* btnPsqPedido = nullptr;
    QLabel* lblCliente = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    void btnPsqPedidoClick();
    void nedtPedidoExit();

protected:
    void FormShow() override;
    void FormClose() override;
};

namespace returns {
// The items' statement (parameter sequencial_pedido) and their update statement.
QStringList SqlItensManual();
dataset::UpdateSql AtualizacaoItemManual();
} // namespace returns

} // namespace trelm
