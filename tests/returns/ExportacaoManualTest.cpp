// The manual shipped quantities of the order of returned goods, offscreen over the demo orders.

#include "tests/returns/ReturnsFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/DataGrid.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace trelm::test {
namespace {

using ExportacaoManualTest = ReturnsTest;

TEST_F(ExportacaoManualTest, NoOrderUnderKeyZeroOpensEmpty)
{
    TF_DevolucaoExportacaoProdutosManual w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.nedtPedido->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.Q_Item_Pedido->isActive() && !w.Q_Item_Pedido->isEmpty());
}

TEST_F(ExportacaoManualTest, EverySavedRowInvoicesItsShippedQuantity)
{
    InsereClausulaIn(0, 650);
    TF_DevolucaoExportacaoProdutosManual w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.nedtPedido->text(), QStringLiteral("650"));
    EXPECT_EQ(w.lblCliente->text(), QStringLiteral("CASA DE CARNES BOI GORDO LTDA"));
    dataset::Query& q = *w.Q_Item_Pedido;
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).value().toInt(), 10650);
    // "Quantidade" and "Peso", the editable columns, on a highlighted background.
    const QAbstractItemModel* m = w.DBGrid1->view()->model();
    for (const int coluna : {0, 1, 2, 3})
        EXPECT_EQ(m->index(0, coluna).data(Qt::BackgroundRole).isValid(), coluna >= 2) << coluna;

    // A typed quantity and weight are written as soon as the row is left.
    q.edit();
    q.fieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).setValue(118);
    q.fieldByName(QStringLiteral("QUANTIDADE_PESO")).setValue(2361.4);
    q.next();
    EXPECT_EQ(admin("select quantidade_expedido || '/' || quantidade_peso || '/' || quantidade_faturar"
                    " from trelm_ven.item_pedido where sequencial_item_pedido = 650"),
              "118/2361.4/118");
    // Only the weight changed: the quantity to invoice still follows the shipped quantity.
    db().adminExec("update trelm_ven.item_pedido set quantidade_expedido = 40, quantidade_faturar = 0 where sequencial_item_pedido = 651");
    w.nedtPedidoExit();
    q.last();
    q.edit();
    q.fieldByName(QStringLiteral("QUANTIDADE_PESO")).setValue(612);
    w.close();
    EXPECT_EQ(admin("select quantidade_expedido || '/' || quantidade_peso || '/' || quantidade_faturar"
                    " from trelm_ven.item_pedido where sequencial_item_pedido = 651"),
              "40/612/40");

    // Inserting leaves no new row.
    const int antes = q.recordCount();
    try {
        q.append();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(q.recordCount(), antes);
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 650"), "2");
}

} // namespace
} // namespace trelm::test
