// The shipped-box window offscreen over the demo: a clerk's move with the CTRL selection, the
// order checks, and the invoice cancellation's modes (a plain order moves everything at show, a
// composite one waits for the clerk; the undo's answers).

#include "tests/returns/ReturnsFixture.h"

#include "platform/ui/DataGrid.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTableView>

namespace trelm::test {
namespace {

using ExportacaoProdutosTest = ReturnsTest;

std::string caixasDe(TestDatabase& db, int pedido)
{
    return db.adminValue("select string_agg(l.numero_caixa, ',' order by l.numero_caixa) from trelm_ven.item_pedido_lote l"
                         " join trelm_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido"
                         " where i.sequencial_pedido = " + std::to_string(pedido));
}

void digita(QLineEdit* e, const QString& texto, const std::function<void()>& saida)
{
    e->setText(texto);
    saida();
}

TEST_F(ExportacaoProdutosTest, OrderChecks)
{
    TF_ExportacaoProdutosExpedidos w;
    w.show();
    QApplication::processEvents();
    // Outside a return or a cancellation an invoiced origin is not offered.
    dialogos.ok(QStringLiteral("Pedido Inexistente ou já Faturado!"));
    digita(w.nedtPedOrigem, QStringLiteral("650"), [&] { ui::guard([&] { w.nedtPedOrigemExit(); }); });
    digita(w.nedtPedOrigem, QStringLiteral("655"), [&] { w.nedtPedOrigemExit(); });
    EXPECT_EQ(w.lblClienteOrigem->text(), QStringLiteral("CASA DE CARNES BOI GORDO LTDA"));
    dialogos.ok(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    digita(w.nedtPedDestino, QStringLiteral("655"), [&] { ui::guard([&] { w.nedtPedDestinoExit(); }); });
    dialogos.ok(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
    digita(w.nedtPedDestino, QStringLiteral("650"), [&] { ui::guard([&] { w.nedtPedDestinoExit(); }); });
    dialogos.ok(QStringLiteral("Item Pedido inexistente!"));
    digita(w.Edt_ItemOrigem, QStringLiteral("99999"), [&] { ui::guard([&] { w.Edt_ItemOrigemExit(); }); });
    EXPECT_EQ(dialogos.remaining(), 0);
}

// The destination field: emptied while the origin is set it shows "-" and lets the clerk go; both
// empty is refused as equal orders; a value typed again after a 0 is looked up again; an order
// without items answers for any product on the destination side.
TEST_F(ExportacaoProdutosTest, DestinationFieldZeroRememberedAndAnOrderWithoutItems)
{
    db().adminExec("insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, situacao)"
                   " select 6599, codigo_empresa, codigo_cliente, 'A' from trelm_ven.pedido where sequencial_pedido = 655");
    TF_ExportacaoProdutosExpedidos w;
    w.executandoDevolucao = true;
    w.show();
    QApplication::processEvents();
    dialogos.ok(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    digita(w.nedtPedDestino, QString(), [&] { ui::guard([&] { w.nedtPedDestinoExit(); }); });
    EXPECT_EQ(dialogos.remaining(), 0);

    digita(w.nedtPedOrigem, QStringLiteral("650"), [&] { w.nedtPedOrigemExit(); });
    digita(w.nedtPedDestino, QStringLiteral("655"), [&] { w.nedtPedDestinoExit(); });
    const QString cliente = w.lblClienteDestino->text();
    EXPECT_EQ(cliente, QStringLiteral("CASA DE CARNES BOI GORDO LTDA"));
    digita(w.nedtPedDestino, QStringLiteral("0"), [&] { w.nedtPedDestinoExit(); });
    EXPECT_EQ(w.lblClienteDestino->text(), QStringLiteral("-"));
    digita(w.nedtPedDestino, QStringLiteral("655"), [&] { w.nedtPedDestinoExit(); });
    EXPECT_EQ(w.lblClienteDestino->text(), cliente);

    digita(w.nedtPedDestino, QStringLiteral("6599"), [&] { w.nedtPedDestinoExit(); });
    digita(w.Edt_ItemDestino, QStringLiteral("10651"), [&] { w.Edt_ItemDestinoExit(); });
    EXPECT_FALSE(w.lblItemDestino->text().isEmpty());
    EXPECT_TRUE(w.Q_Destino->isActive());
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ExportacaoProdutosTest, ReturnMovesTheSelectedBoxes)
{
    TF_ExportacaoProdutosExpedidos w;
    w.executandoDevolucao = true;
    w.show();
    QApplication::processEvents();
    digita(w.nedtPedOrigem, QStringLiteral("650"), [&] { w.nedtPedOrigemExit(); });
    digita(w.nedtPedDestino, QStringLiteral("655"), [&] { w.nedtPedDestinoExit(); });
    digita(w.Edt_ItemOrigem, QStringLiteral("0"), [&] { w.Edt_ItemOrigemExit(); });
    digita(w.Edt_ItemDestino, QStringLiteral("0"), [&] { w.Edt_ItemDestinoExit(); });
    ASSERT_EQ(w.Q_Origem->recordCount(), 3);
    EXPECT_TRUE(w.btnOrigemDestino->isEnabled());
    EXPECT_FALSE(w.btnDestinoOrigem->isEnabled());
    auto* sel = w.DBGrid_Origem->view()->selectionModel();
    sel->clearSelection();
    const auto* modelo = w.DBGrid_Origem->view()->model();
    const auto linha = [&](int r) { return QItemSelection(modelo->index(r, 0), modelo->index(r, 6)); };
    sel->select(linha(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(linha(2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialogos.yes(QStringLiteral("Deseja transferir as caixas selecionadas"));
    w.btnOrigemDestino->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(caixasDe(db(), 655), "CX0650001,CX0650003");
    EXPECT_EQ(w.Q_Origem->recordCount(), 1);
    EXPECT_EQ(w.Q_Destino->recordCount(), 2);
    EXPECT_TRUE(w.btnDestinoOrigemTodos->isEnabled());
}

TEST_F(ExportacaoProdutosTest, CancellationOfAPlainOrderMovesEverythingAtShow)
{
    // 650 was invoiced and its invoice is cancelled: the boxes go to 655 without a question.
    TF_ExportacaoProdutosExpedidos w;
    dialogos.modal([&](QDialog& d) {
        auto& j = static_cast<TF_ExportacaoProdutosExpedidos&>(d);
        EXPECT_FALSE(j.nedtPedOrigem->isEnabled());
        EXPECT_FALSE(j.btnOrigemDestinoTodos->isEnabled());
        EXPECT_FALSE(j.btnPsqPedOrigem->isEnabled());
        d.close();
    }, QStringLiteral("F_ExportacaoProdutosExpedidos"));
    w.SetarPedidoOrigemDestino(650, 655);
    EXPECT_EQ(caixasDe(db(), 650), "");
    EXPECT_EQ(caixasDe(db(), 655), "CX0650001,CX0650002,CX0650003");
    EXPECT_TRUE(w.vFinalizadaTransferencia);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    // The undo moves them back without a window and lets the cancellation go on.
    TF_ExportacaoProdutosExpedidos desfaz;
    EXPECT_TRUE(desfaz.DesfazerTransferenciaPedidoOrigemDestino(650, 655));
    EXPECT_EQ(caixasDe(db(), 650), "CX0650001,CX0650002,CX0650003");
    EXPECT_TRUE(TF_ExportacaoProdutosExpedidos().DesfazerTransferenciaPedidoOrigemDestino(0, 655));
}

TEST_F(ExportacaoProdutosTest, CancellationOfACompositeOrderWaitsForTheClerk)
{
    db().adminExec("update trelm_ven.produto set romaneio_composicao = 1 where sequencial_produto = 650");
    TF_ExportacaoProdutosExpedidos w;
    dialogos.modal([&](QDialog& d) {
        auto& j = static_cast<TF_ExportacaoProdutosExpedidos&>(d);
        EXPECT_TRUE(j.Edt_ItemOrigem->isEnabled());
        // "<Todos>" is refused on the origin: item by item.
        dialogos.ok(QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
        j.Edt_ItemOrigem->setText(QStringLiteral("0"));
        ui::guard([&] { j.Edt_ItemOrigemExit(); });
        // Product 10651 to the kit 652 of the destination.
        j.Edt_ItemOrigem->setText(QStringLiteral("10651"));
        j.Edt_ItemOrigemExit();
        j.Edt_ItemDestino->setText(QStringLiteral("10652"));
        j.Edt_ItemDestinoExit();
        ASSERT_EQ(j.Q_Origem->recordCount(), 1);
        j.DBGrid_Origem->view()->selectRow(0);
        dialogos.yes(QStringLiteral("Deseja transferir as caixas selecionadas"));
        j.btnOrigemDestino->click();
        d.close();
    }, QStringLiteral("F_ExportacaoProdutosExpedidos"));
    w.SetarPedidoOrigemDestino(650, 655);
    EXPECT_EQ(caixasDe(db(), 655), "CX0650003");
    // Boxes of 650 are left: the transfer is not finished.
    EXPECT_FALSE(w.vFinalizadaTransferencia);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    // The undo of a composite order answers False while the destination still holds a box.
    dialogos.ok(QStringLiteral("Não é possível prosseguir com o Cancelamento"));
    EXPECT_FALSE(TF_ExportacaoProdutosExpedidos().DesfazerTransferenciaPedidoOrigemDestino(650, 655));
    db().adminExec("update trelm_ven.item_pedido_lote set sequencial_item_pedido = 651 where numero_caixa = 'CX0650003'");
    EXPECT_TRUE(TF_ExportacaoProdutosExpedidos().DesfazerTransferenciaPedidoOrigemDestino(650, 655));
}

} // namespace
} // namespace trelm::test
