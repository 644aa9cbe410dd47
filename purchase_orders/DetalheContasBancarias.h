#pragma once
// The order editor's "Contas Bancárias" page (shown when the company records payee accounts on
// its orders): the order's payee accounts, added through "Contas Bancárias do Favorecido" and
// removed one by one; the account itself stays in the rancher's register.

#include <QObject>

class QToolButton;

namespace trelm {
class TF_OrdemCompraDetalhe;
namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}
} // namespace trelm

namespace trelm::purchase_orders {

class AbaContasBancarias : public QObject {
    Q_OBJECT
public:
    explicit AbaContasBancarias(TF_OrdemCompraDetalhe& editor);

    dataset::Query* Q_AcertoContasBancarias = nullptr;
    ui::GridModel* ModeloContasBancarias = nullptr;
    ui::DataGrid* grdContasBancarias = nullptr;
    QToolButton* btn_NovoContaBancaria = nullptr;
    QToolButton* btn_ExcluiContaBancaria = nullptr;

    // The list read again for the order (the editor's show step also enables both buttons).
    void Reabre();
    void btn_NovoContaBancariaClick();
    void btn_ExcluiContaBancariaClick();

private:
    void grava(int tipo);
    TF_OrdemCompraDetalhe& editor_;
};

} // namespace trelm::purchase_orders
