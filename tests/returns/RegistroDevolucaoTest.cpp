// The registration of a return over the demo orders: the package's id, one item update per
// returned product, the grouped invoice, the rebate order, and an error that leaves nothing.

#include "tests/returns/ReturnsFixture.h"

#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "returns/ContextoDemo.h"
#include "returns/RegistroDevolucao.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"

namespace trelm::test {
namespace {

using namespace trelm::returns;
using RegistroDevolucaoTest = ReturnsTest;

TEST_F(RegistroDevolucaoTest, RegistersTheReturnAndEveryItem)
{
    auto c = ContextoDaNota(sessao(), 650, 0);
    ASSERT_EQ(c->Pedido, 650);
    ASSERT_EQ(c->Itens.size(), 2u);
    // The first item as the clerk typed it; the second as the demo builds it, credited its
    // 40 x 31.25 (an item's DESCONTO is the value credited for its returned quantity).
    c->Itens[0].DESCONTO = 125.5;
    c->Itens[0].QUANTIDADE = 12;
    RegistraDevolucao(sessao(), *c, 650, 0, QStringLiteral("D"));
    ASSERT_FALSE(c->IdDevolucao.isNull());
    const std::string id = std::to_string(c->IdDevolucao.toLongLong());
    EXPECT_EQ(admin("select sequencial_pedido || '/' || sequencial_nota_saida || '/' || codigo_motivo_devolucao || '/' ||"
                    " coalesce(sequencial_pedido_abatimento::text, 'null') || '/' || tipo_devolucao"
                    " from trelm_ven.devolucao_pedido where id_devolucao_pedido = " + id),
              "650/650/650/null/D");
    EXPECT_EQ(admin("select string_agg(sequencial_produto || ':' || desconto || ':' || quantidade_devolvida || ':' ||"
                    " codigo_motivo_devolucao || ':' || tipo_devolucao, ',' order by sequencial_item_pedido)"
                    " from trelm_ven.item_pedido where sequencial_pedido = 650"),
              "650:125.5:12:650:D,651:1250:40:650:D");
}

// A returned item's DESCONTO is the value credited for its returned quantity, from the return's
// context to the returned order's item and the return detail that lists and totals it. Demo
// invoice 9650 of order 650: 120 kg at 25.00 and 40 kg at 31.25.
TEST_F(RegistroDevolucaoTest, EachItemsCreditIsItsDiscountOnTheOrderAndInTheDetail)
{
    struct Caso {
        const char* nome;
        bool soDezQuilosDoPrimeiro;
        std::vector<double> creditos; // the context's items
        double total;                 // TOTAL_DESCONTO_2
        const char* itensPedido;      // product:desconto:quantidade_devolvida of order 650
        QStringList detalhe;          // "Desconto" of the detail's returned items
        const char* totalDetalhe;     // DESCONTO_TOTAL
    };
    const Caso casos[] = {
        {"both items in full", false, {3000, 1250}, 4250, "650:3000:120,651:1250:40", {"1.250,00", "3.000,00"}, "4250"},
        // The other item keeps what it had: nothing.
        {"10 kg of the first item", true, {250}, 250, "650:250:10,651:-:-", {"250,00"}, "250"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        db().adminExec("update trelm_ven.item_pedido set desconto = null, quantidade_devolvida = null where sequencial_pedido = 650");
        auto c = ContextoDaNota(sessao(), 650, 0);
        if (k.soDezQuilosDoPrimeiro) {
            c->RemoverItem(1);
            c->Itens[0].QUANTIDADE = 10;
            c->Itens[0].DESCONTO = 250; // as the return window credits 10 kg at 25.00
            CalculaTotaisDevolucao(*c, 4250, 0);
        }
        std::vector<double> creditos;
        for (const ItemDevolucao& i : c->Itens)
            creditos.push_back(i.DESCONTO);
        EXPECT_EQ(creditos, k.creditos);
        EXPECT_DOUBLE_EQ(c->TOTAL_DESCONTO_2, k.total);
        RegistraDevolucao(sessao(), *c, 650, 0, QStringLiteral("D"));
        EXPECT_EQ(admin("select string_agg(sequencial_produto || ':' || coalesce(desconto::text, '-') || ':' ||"
                        " coalesce(quantidade_devolvida::text, '-'), ',' order by sequencial_item_pedido)"
                        " from trelm_ven.item_pedido where sequencial_pedido = 650"),
                  k.itensPedido);
        TF_AprovacaoTituloPagarDetalhe detalhe;
        detalhe.titulo_historico = true;
        detalhe.AbreDevolucao(7401, 650);
        dataset::Query& q = *detalhe.Q_Comissao;
        QStringList descontos;
        for (q.first(); !q.eof(); q.next())
            descontos << q.fieldByName(QStringLiteral("DESCONTO")).displayText();
        descontos.sort();
        EXPECT_EQ(descontos, k.detalhe);
        q.first();
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCONTO_TOTAL")).asString().toStdString(), k.totalDetalhe);
    }
}

TEST_F(RegistroDevolucaoTest, GroupedReturnTakesTheDistributionInvoiceWithReceivables)
{
    auto agrupado = ContextoDaNota(sessao(), 652, 0);
    EXPECT_EQ(agrupado->PedidoAgrupado, 1);
    EXPECT_EQ(NotaDaDevolucao(sessao(), *agrupado).toLongLong(), 653);
    // Without a distribution order holding receivables the return keeps its own invoice.
    auto sozinho = ContextoDaNota(sessao(), 650, 0);
    sozinho->PedidoAgrupado = 1;
    EXPECT_EQ(NotaDaDevolucao(sessao(), *sozinho).toLongLong(), 650);
    RegistraDevolucao(sessao(), *agrupado, 651, 0, QStringLiteral("Q"));
    EXPECT_EQ(admin("select sequencial_nota_saida || tipo_devolucao from trelm_ven.devolucao_pedido where id_devolucao_pedido = "
                    + std::to_string(agrupado->IdDevolucao.toLongLong())),
              "653Q");
}

TEST_F(RegistroDevolucaoTest, RebateOrderOfTheCustomerAndAgentWithOpenReceivables)
{
    EXPECT_TRUE(PedidoAbatimentoValido(sessao(), 4101, 12, 654));
    EXPECT_FALSE(PedidoAbatimentoValido(sessao(), 4101, 12, 651)); // no receivable
    EXPECT_FALSE(PedidoAbatimentoValido(sessao(), 4102, 12, 654)); // another customer
    EXPECT_FALSE(PedidoAbatimentoValido(sessao(), 4101, 15, 654)); // another agent
    const db::Result lista = sessao().execute(SqlPedidosAbatimento(4101, 12));
    QList<qlonglong> pedidos;
    for (int i = 0; i < lista.rowCount(); ++i)
        pedidos << lista.value(i, "Pedido").toLongLong();
    EXPECT_TRUE(pedidos.contains(654));
    EXPECT_FALSE(pedidos.contains(651));
    auto c = ContextoDaNota(sessao(), 650, 8);
    RegistraDevolucao(sessao(), *c, 650, 654, QStringLiteral("O"));
    EXPECT_EQ(admin("select sequencial_pedido_abatimento from trelm_ven.devolucao_pedido where id_devolucao_pedido = "
                    + std::to_string(c->IdDevolucao.toLongLong())),
              "654");
}

TEST_F(RegistroDevolucaoTest, AFailingItemLeavesNoReturnAndNoUpdatedItem)
{
    const auto nada = [&] {
        EXPECT_EQ(admin("select count(*) from trelm_ven.devolucao_pedido"), "0");
        EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 650 and quantidade_devolvida is not null"), "0");
    };
    auto c = ContextoDaNota(sessao(), 650, 0);
    c->Itens.push_back({999, 0, 1});
    try {
        RegistraDevolucao(sessao(), *c, 650, 0, QStringLiteral("D"));
        FAIL() << "the unknown product was accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Produto 999 não pertence ao pedido 650")))
            << e.what();
    }
    EXPECT_TRUE(c->IdDevolucao.isNull());
    EXPECT_FALSE(sessao().inTransaction());
    nada();

    // Inside a caller's transaction only the registration is undone; the caller's work stays open.
    db::TransactionScope chamador(sessao());
    sessao().execute("update trelm_ven.pedido set observacao = 'DO CHAMADOR' where sequencial_pedido = 650");
    EXPECT_THROW(RegistraDevolucao(sessao(), *c, 650, 0, QStringLiteral("D")), db::DatabaseError);
    EXPECT_TRUE(sessao().inTransaction());
    EXPECT_EQ(sessao().execute("select observacao from trelm_ven.pedido where sequencial_pedido = 650").value(0, "OBSERVACAO").toString(),
              QStringLiteral("DO CHAMADOR"));
    EXPECT_EQ(sessao().execute("select count(*) n from trelm_ven.devolucao_pedido").value(0, "N").toInt(), 0);
    chamador.commit();
    nada();
}

TEST_F(RegistroDevolucaoTest, CategoryAndReason)
{
    EXPECT_EQ(OperacaoCategoriaPedido(sessao(), 651), QStringLiteral("B"));
    EXPECT_EQ(OperacaoCategoriaPedido(sessao(), 650), QStringLiteral("V"));
    EXPECT_EQ(DescricaoMotivo(sessao(), 653), QStringLiteral("PEDIDO EM DUPLICIDADE"));
    EXPECT_EQ(DescricaoMotivo(sessao(), 999), QString());
}

} // namespace
} // namespace trelm::test
