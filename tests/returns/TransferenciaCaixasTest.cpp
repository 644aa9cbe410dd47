// Moving shipped boxes between two local orders over the demo: the composite target item, the
// items' shipped quantities, the log and its undo, the refusal list, and all-or-nothing.

#include "tests/returns/ReturnsFixture.h"

#include "integrations/ViagemMonitoramento.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "returns/TransferenciaCaixas.h"

namespace trelm::test {
namespace {

using namespace trelm::returns;
using TransferenciaCaixasTest = ReturnsTest;

// Drives TransfereCaixas between the demo's orders 650 and 655 and reads the outcome back from the
// tables. Each test lists the boxes with CaixasDoPedido and hands over that list with either a
// selection or the flag that takes them all. Results read through admin show only committed work,
// while those read through sessao() also show what an open transaction holds. The tests that call
// for a dialog queue it beforehand, since it opens inside the call.
const LadoTransferencia k650{650, kLocal, 0, 0};
const LadoTransferencia k655{655, kLocal, 0, 0};
// The first flag marks a return. It lets boxes leave the invoiced order 650, which a default
// ModoTransferencia refuses, and it keeps the source items from being recomputed.
const ModoTransferencia kDevolucao{true, false, false};

TEST_F(TransferenciaCaixasTest, AllBoxesToTheReturnOrderAndOneBack)
{
    const auto lista = CaixasDoPedido(650, 0);
    ASSERT_EQ(lista.size(), 3u);
    // The empty selection is valid here only because the next argument, true, takes the whole
    // list; with false the same call is refused.
    const ResultadoTransferencia r = TransfereCaixas(lista, {}, true, k650, k655, 0, 0, 1, kDevolucao);
    EXPECT_EQ(r.movidas, 3);
    EXPECT_TRUE(r.recusa.isEmpty());
    EXPECT_FALSE(sessao().inTransaction());
    // The box of 651 goes to the composite kit 652 of which 651 is a component.
    EXPECT_EQ(admin("select string_agg(numero_caixa || ':' || sequencial_item_pedido, ',' order by numero_caixa)"
                    " from trelm_ven.item_pedido_lote where id_item_pedido_lote between 650 and 652"),
              "CX0650001:656,CX0650002:656,CX0650003:657");
    // The target items are shipped and recomputed; a return leaves the source items alone.
    EXPECT_EQ(admin("select string_agg(sequencial_item_pedido || ':' || coalesce(expedido, 0) || ':' || quantidade_expedido"
                    " || ':' || quantidade_peso, ',' order by sequencial_item_pedido) from trelm_ven.item_pedido"
                    " where sequencial_item_pedido in (650, 651, 656, 657)"),
              "650:0:2:39.9,651:0:1:15.2,656:1:2:39.9,657:1:1:15.2");
    // The same call logs one row per box, with source and target order. The undo below depends on
    // these rows, as it looks for the move in the opposite direction.
    EXPECT_EQ(admin("select string_agg(numero_caixa || ':' || sequencial_pedido_origem || '>' || sequencial_pedido_destino, ','"
                    " order by numero_caixa) from trelm_ven.controle_etiqueta where id_controle_etiqueta >= 700"),
              "CX0650001:650>655,CX0650002:650>655,CX0650003:650>655");

    // One box back along its logged move removes the log row instead of adding one; outside a
    // return the source items are recomputed too.
    const auto destino = CaixasDoPedido(655, 0);
    // Stops the test before destino[0] is read from a list that may be empty.
    ASSERT_EQ(destino.size(), 3u);
    TransfereCaixas(destino, {destino[0]}, false, k655, k650, 0, 0, 0, ModoTransferencia{});
    EXPECT_EQ(admin("select string_agg(numero_caixa, ',' order by numero_caixa) from trelm_ven.controle_etiqueta"
                    " where id_controle_etiqueta >= 700"),
              "CX0650002,CX0650003");
    // Item 656 is now the source and the mode is no return, so it is recomputed from the box it
    // still holds: 39.9 less the 20.1 of CX0650001 gives 19.8.
    EXPECT_EQ(admin("select quantidade_expedido || '/' || quantidade_peso from trelm_ven.item_pedido where sequencial_item_pedido = 656"),
              "1/19.8");
}

// An item shipped in boxes ("B", as the return order's items are) takes its shipped gross weight
// from its boxes, their weight with the packaging weight each box carries, and the trip reads it
// in its batch summary. The return order 655 goes out on romaneio 6550 with its invoice.
TEST_F(TransferenciaCaixasTest, BoxesGiveTheItemItsShippedGrossWeightForTheTrip)
{
    // The invoice ties order 655 to romaneio 6550, the number the trip's summary is asked for
    // further down.
    db().adminExec("update trelm_ven.item_pedido set modo_embarque = 'B' where sequencial_pedido = 655;"
                   " insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa) values (6550, 1);"
                   " insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, situacao, sequencial_romaneio,"
                   " sequencial_pedido) values (6550, 1, 'I', 6550, 655)");
    struct Caso {
        const char* nome;
        const char* embalagem; // PESO_EMBALAGEM of each box
        int deVolta;           // boxes moved back to order 650, the first box first
        const char* bruto;     // QUANTIDADE_PESO_BRUTO of item 656
        qint64 resumo;         // the trip's shipped gross weight of order 655's product 650, in millionths
    };
    // The two boxes weigh 20.1 and 19.8 net. With 0.6 of packaging each the gross is 39.9 + 1.2 =
    // 41.1, and once the first box leaves it is 19.8 + 0.6 = 20.4. The summary holds the same
    // figures times a million, so 20.4 is 20'400'000.
    const Caso casos[] = {
        {"two boxes without packaging weight", "null", 0, "39.9", 39'900'000},
        {"two boxes with 0.6 kg of packaging each", "0.6", 0, "41.1", 41'100'000},
        {"one box moved away again", "0.6", 1, "20.4", 20'400'000},
        {"every box moved away again", "0.6", 2, "0", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts both boxes back on item 650 by plain SQL and clears the logged moves, so that no
        // case starts from what the previous one left. Item 656 keeps its old weight until the
        // next move recomputes it.
        db().adminExec(std::string("update trelm_ven.item_pedido_lote set sequencial_item_pedido = 650, peso_embalagem = ") + c.embalagem +
                       " where id_item_pedido_lote in (650, 651);"
                       " delete from trelm_ven.controle_etiqueta where id_controle_etiqueta >= 700");
        std::vector<CaixaPedido> caixas;
        // Order 650 also holds a box of product 651, which goes to another target item and would
        // not count in the weight of item 656.
        for (const CaixaPedido& x : CaixasDoPedido(650, 0))
            if (x.produto_expedido == 650)
                caixas.push_back(x);
        ASSERT_EQ(caixas.size(), 2u);
        TransfereCaixas(CaixasDoPedido(650, 0), caixas, false, k650, k655, 0, 0, 0, kDevolucao);
        std::vector<CaixaPedido> volta;
        // Takes boxes in list order until deVolta is reached; the cast avoids comparing a signed
        // with an unsigned number.
        for (const CaixaPedido& x : CaixasDoPedido(655, 0))
            if (int(volta.size()) < c.deVolta && x.produto_expedido == 650)
                volta.push_back(x);
        // With deVolta at 0 the call must be skipped, because an empty selection without the
        // take-all flag opens a dialog and aborts. The default mode matters too: as a return, the
        // move would leave item 656 with its old weight.
        if (!volta.empty())
            TransfereCaixas(CaixasDoPedido(655, 0), volta, false, k655, k650, 0, 0, 0, ModoTransferencia{});
        EXPECT_EQ(admin("select quantidade_peso_bruto from trelm_ven.item_pedido where sequencial_item_pedido = 656"), c.bruto);
        const auto resumo = integrations::ResumoLotesViagem(6550);
        const auto linha = resumo.find({655, 650});
        // The trip keeps its entry for the product even when every box has left and the weight is
        // 0. The check also has to stop the test before linha is dereferenced.
        ASSERT_NE(linha, resumo.end());
        EXPECT_EQ(linha->second.pesoEmbarcado, c.resumo);
    }
}

TEST_F(TransferenciaCaixasTest, BoxesOfAProductMissingInTheTargetStay)
{
    // Product 654 is on order 650 but on no item of 655, neither directly nor through a kit. Two
    // boxes of it show that the refusal names a product once, not once per box.
    db().adminExec("insert into trelm_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (690, 650, 654);"
                   " insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao) values (654, 10654, 'COSTELA');"
                   " insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto)"
                   " values (690, 690, 'CX0650090', 654), (691, 690, 'CX0650091', 654)");
    const auto lista = CaixasDoPedido(650, 0);
    ASSERT_EQ(lista.size(), 5u);
    dialogos.ok(QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino"));
    const ResultadoTransferencia r = TransfereCaixas(lista, {}, true, k650, k655, 0, 0, 1, kDevolucao);
    EXPECT_EQ(r.movidas, 3);
    EXPECT_EQ(r.recusa, QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r"
                                       "00010654 - COSTELA\r"));
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido_lote where sequencial_item_pedido = 690"), "2");
    // The three boxes that fitted did move, yet nothing was logged: the same call writes three
    // rows when no product is refused.
    EXPECT_EQ(admin("select count(*) from trelm_ven.controle_etiqueta where id_controle_etiqueta >= 700"), "0");
}

TEST_F(TransferenciaCaixasTest, RefusalsBeforeTheMove)
{
    const auto lista = CaixasDoPedido(650, 0);
    struct Caso {
        std::vector<CaixaPedido> lista;
        std::vector<CaixaPedido> selecionadas;
        LadoTransferencia alvo;
        double origemItem, destinoItem;
        ModoTransferencia modo;
        const char* mensagem;
    };
    // Each row breaks one condition. In the second a source item is chosen without a target item;
    // in the third nothing is selected and the take-all flag is off; in the fourth the target
    // order is 0; in the last the mode is no return.
    const Caso casos[] = {
        {{}, {}, k655, 0, 0, kDevolucao, "Nenhum Registro encontrado para transferir !"},
        {lista, {lista[0]}, k655, 10650, 0, kDevolucao, "Selecione o item de destino!"},
        {lista, {}, k655, 0, 0, kDevolucao, "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada"},
        {lista, {lista[0]}, LadoTransferencia{0, kLocal, 0, 0}, 0, 0, kDevolucao, "É necessário selecionar o pedido para onde"},
        {lista, {lista[0]}, k655, 0, 0, ModoTransferencia{}, "Não é permitido exportar caixas de Pedidos já Faturados!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogos.ok(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(TransfereCaixas(c.lista, c.selecionadas, false, k650, c.alvo, c.origemItem, c.destinoItem, 0, c.modo),
                     platform::Abort);
    }
    // Nothing left in the queue means that each refusal did show its dialog before aborting.
    EXPECT_EQ(dialogos.remaining(), 0);
    // An undo with nothing to move answers quietly.
    EXPECT_EQ(TransfereCaixas({}, {}, true, k655, k650, 0, 0, 2, ModoTransferencia{false, true, true}).movidas, 0);
    // A remote target fails here as a database error and not as a dialog followed by Abort, so
    // nothing is queued for it.
    EXPECT_THROW(TransfereCaixas(lista, {}, true, k650, LadoTransferencia{655, kRemoto, 0, 0}, 0, 0, 1, kDevolucao),
                 db::DatabaseError);
}

TEST_F(TransferenciaCaixasTest, AnErrorUndoesTheWholeMoveAndACallersTransactionStaysOpen)
{
    // The trigger fails for just one of the three boxes, so a move that stopped halfway would
    // leave the others on the wrong item.
    db().adminExec("create function trelm_ven.falha_caixa() returns trigger language plpgsql as $$ begin"
                   " if new.numero_caixa = 'CX0650003' then raise exception 'caixa bloqueada'; end if; return new; end $$;"
                   " create trigger falha_caixa before update on trelm_ven.item_pedido_lote for each row execute function trelm_ven.falha_caixa()");
    const auto lista = CaixasDoPedido(650, 0);
    db::TransactionScope chamador(sessao());
    sessao().execute("update trelm_ven.pedido set observacao = 'CANCELAMENTO' where sequencial_pedido = 655");
    EXPECT_THROW(TransfereCaixas(lista, {}, true, k650, k655, 0, 0, 1, kDevolucao), db::DatabaseError);
    EXPECT_TRUE(sessao().inTransaction());
    // This has to be read through the session: admin sees no uncommitted change, so it would
    // report both boxes in place even if the undo had failed.
    EXPECT_EQ(sessao().execute("select count(*) n from trelm_ven.item_pedido_lote where sequencial_item_pedido = 650").value(0, "N").toInt(), 2);
    EXPECT_EQ(sessao().execute("select observacao from trelm_ven.pedido where sequencial_pedido = 655").value(0, "OBSERVACAO").toString(),
              QStringLiteral("CANCELAMENTO"));

    // A successful move inside the caller's transaction is not committed by the move.
    const std::vector<CaixaPedido> duas(lista.begin(), lista.begin() + 2);
    // These two boxes do not set off the trigger, which also shows that the transaction is still
    // usable after the failed move.
    TransfereCaixas(lista, duas, false, k650, k655, 0, 0, 0, kDevolucao);
    EXPECT_TRUE(sessao().inTransaction());
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido_lote where sequencial_item_pedido = 656"), "0");
    chamador.commit();
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido_lote where sequencial_item_pedido = 656"), "2");
}

} // namespace
} // namespace trelm::test
