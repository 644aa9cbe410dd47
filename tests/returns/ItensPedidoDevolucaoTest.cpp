// The items of the order for returned goods over the demo's open order 655 (contrafilé 650 and the
// kit 652) on price table 650: the check before an item is written as a table of cases, the copy
// of the returned products, and the kit replaced by its components.

#include "tests/returns/ReturnsFixture.h"

#include "framework/trelm/Database1.h"
#include "platform/ui/Abort.h"
#include "returns/ContextoDemo.h"
#include "returns/ItensPedidoDevolucao.h"
#include "returns/JanelasDevolucao.h"
#include "returns/PedidoDevolucao.h"

namespace trelm::test {
namespace {

using namespace trelm::returns;

// The helpers pass state through the three members: abre fills pedido and itens, grava edits the
// row abre located, and the handler set in abre checks that row against entrada. A test therefore
// sets entrada, calls abre, then calls grava.
class ItensPedidoDevolucaoTest : public ReturnsTest {
protected:
    // GoogleTest calls only the most derived SetUp, so the base fixture's has to be invoked by
    // hand, and here it runs before the update.
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // The case table below resets the price table for each case but not the payment condition,
        // which keeps the value given here.
        db().adminExec("update trelm_ven.pedido set sequencial_tabela_preco = 650, sequencial_condicao_pagamento = 650"
                       " where sequencial_pedido = 655");
    }
    // The order and its items opened, the item of `produto` current.
    void abre(int produto)
    {
        pedido = std::make_unique<dataset::Query>(&sessao());
        ConfiguraPedido(*pedido);
        pedido->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), 655, db::FieldType::Float);
        pedido->open();
        itens = std::make_unique<dataset::Query>(&sessao());
        ConfiguraItemPedido(*itens);
        itens->setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), 655, db::FieldType::Float);
        // The lambda captures this rather than the objects, so it reads pedido and entrada as they
        // stand when the post happens. With a refusal the post throws.
        itens->beforePost = [this](dataset::Query& i) { VerificaItemPedido(*pedido, i, entrada); };
        itens->open();
        // A failed ASSERT_TRUE returns from abre only, and it compiles only in a function that
        // returns void.
        ASSERT_TRUE(itens->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto));
    }
    // Posts the unit value; the refusal's message, or "" when it passed.
    QString grava(double unitario)
    {
        itens->edit();
        itens->fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(unitario);
        // Counted before the post, so that an Abort which showed a dialog can be told from one
        // that showed none.
        const size_t antes = dialogos.records().size();
        try {
            // beforePost runs inside post, so a refusal leaves the block before applyUpdates and
            // the edited value is not sent on.
            itens->post();
            itens->applyUpdates();
            itens->commitUpdates();
            return {};
        } catch (const platform::Abort&) {
            // Drops the refused edit so that the dataset does not stay in edit state.
            itens->cancel();
            // "(silent)" matches no expected refusal, so an Abort without a message fails the
            // comparison in the test.
            return dialogos.records().size() == antes ? QStringLiteral("(silent)") : dialogos.records().back().text;
        }
    }

    EntradaItens entrada;
    // Declared before itens, so it is destroyed after it; the handler held by itens dereferences
    // this query.
    std::unique_ptr<dataset::Query> pedido;
    std::unique_ptr<dataset::Query> itens;
};

TEST_F(ItensPedidoDevolucaoTest, CheckBeforeAnItemIsWritten)
{
    // An empty recusa means the post must pass. tabela is nullptr for the refused cases, which
    // skips the look at the stored row.
    struct Caso {
        const char* nome;
        std::string preparo;   // as the administrator, before the order is opened
        int limite;
        int modalidade;
        int produto;
        double unitario;
        QString recusa;        // "" passes
        const char* tabela;    // the stored VALOR_UNITARIO_TABELA after a pass
    };
    const QString menor = QStringLiteral("Valor unitário não pode ser menor que %1 !");
    // Order 655 has two items. The limit refuses only on equality: 2 is refused, while 3 and also
    // 1 pass. In the base table case the row inserted for table 660 holds 26, yet the expected
    // minimum is 25,00, so 24.99 is refused against the base price and not against that row.
    const std::vector<Caso> casos = {
        {"below the minimum", "", 30, 0, 650, 24.49, menor.arg(QStringLiteral("24,50")), nullptr},
        {"at the minimum, composed commission takes it", "", 30, 0, 650, 24.50, {}, "24.5"},
        {"composed commission by table price T", "update trelm.config_trelm set valor_unitario_tabela_preco = 'T'", 30, 0, 650, 26,
         {}, "25"},
        {"commission not composed keeps the minimum", "update trelm_fin.tipo_comissao set composicao = 'F'", 30, 0, 650, 26, {},
         "24.5"},
        {"the kit at its minimum", "", 30, 0, 652, 30, {}, "30"},
        {"price check off, composed without T: 0", "update trelm.config_trelm set utiliza_tabela_preco = 0", 30, 0, 650, 1, {}, "0"},
        {"re-invoicing keeps the copied table price", "update trelm_ven.item_pedido set valor_unitario_tabela = 27.75"
                                                      " where sequencial_item_pedido = 656", 30, 1, 650, 25, {}, "27.75"},
        {"items equal to the limit", "", 2, 0, 650, 25, QStringLiteral("Quantidade de itens maior que a quantidade permitida."), nullptr},
        {"one item under the limit", "", 3, 0, 650, 25, {}, "24.5"},
        {"one item over the limit", "", 1, 0, 650, 25, {}, "24.5"},
        {"product not in the order's table", "update trelm_ven.pedido set sequencial_tabela_preco = 660 where sequencial_pedido = 655",
         30, 0, 650, 25, QStringLiteral("Este produto não pertence à esta tabela! "), nullptr},
        {"base table: below the base price", "update trelm_ven.pedido set sequencial_tabela_preco = 660 where sequencial_pedido = 655;"
                                             " insert into trelm_ven.item_preco values (660, 650, 26, 26, 0, 0, null)",
         30, 0, 650, 24.99, menor.arg(QStringLiteral("25,00")), nullptr},
        {"base table: a promotion allows below the base", "update trelm_ven.pedido set sequencial_tabela_preco = 660 where sequencial_pedido = 655",
         30, 0, 652, 28.90, {}, "32"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what earlier cases changed, since they share one database: without it composicao
        // 'F' would leak into the later cases. Deleting product 650 from table 660 makes the "not
        // in the order's table" case hold and leaves room for the later insert. Clearing
        // valor_unitario_tabela keeps an earlier pass from supplying the expected value. A new
        // preparo that touches another column needs its reset here.
        db().adminExec("begin; update trelm.config_trelm set utiliza_tabela_preco = 1, valor_unitario_tabela_preco = null;"
                       " update trelm_fin.tipo_comissao set composicao = 'O' where id_tipo_comissao = 660;"
                       " update trelm_ven.pedido set sequencial_tabela_preco = 650 where sequencial_pedido = 655;"
                       " delete from trelm_ven.item_preco where sequencial_tabela_preco = 660 and sequencial_produto = 650;"
                       " update trelm_ven.item_pedido set valor_unitario_tabela = null where sequencial_pedido = 655; commit;");
        // Runs after the reset, which would overwrite it, and before abre, which reads the
        // prepared rows.
        if (!c.preparo.empty())
            db().adminExec(c.preparo);
        entrada = {c.limite, 0, c.modalidade};
        abre(c.produto);
        // The expected dialog is queued before the post that raises it; a passing case queues
        // none.
        if (!c.recusa.isEmpty())
            dialogos.ok(c.recusa);
        EXPECT_EQ(grava(c.unitario), c.recusa);
        if (c.tabela) {
            EXPECT_EQ(admin("select valor_unitario_tabela from trelm_ven.item_pedido where sequencial_pedido = 655"
                            " and sequencial_produto = " + std::to_string(c.produto)),
                      c.tabela);
        }
    }
    // A passed item is stored as "P"/"U" and keeps the table's minimum weight.
    EXPECT_EQ(admin("select tipo_unidade_medida || '/' || peso_minimo_negociado from trelm_ven.item_pedido where sequencial_item_pedido = 656"),
              "P/100");
}

TEST_F(ItensPedidoDevolucaoTest, ReturnedProductsCopiedOnceAndKitReplacedByItsComponents)
{
    auto contexto = ContextoDaNota(sessao(), 650, 0);
    // Itens[1] is changed below, so a shorter list must stop the test here.
    ASSERT_EQ(contexto->Itens.size(), 2u);
    // The contrafilé is already on order 655; the picanha comes sold by unit with 4 boxes and a
    // billing unit.
    contexto->Itens[1].TIPO_UNIDADE_MEDIDA = QStringLiteral("U");
    // With unit "U" the box count becomes the ordered quantity, the leading 4 in the row checked
    // below.
    contexto->Itens[1].QUANTIDADE_CAIXAS = 4;
    contexto->Itens[1].UNIDADE_MEDIDA_FATURAMENTO = QStringLiteral("CX");
    contexto->Itens[1].VALOR_UNITARIO_TABELA = 31.25;
    // Of the two returned products only 651 is added, because 650 is already on the order. The
    // second call finds both there and returns 0, leaving 2 + 1 = 3 items.
    EXPECT_EQ(AdicionaItensDevolucao(sessao(), *contexto, 655), 1);
    EXPECT_EQ(AdicionaItensDevolucao(sessao(), *contexto, 655), 0);
    EXPECT_EQ(admin("select count(*) from trelm_ven.item_pedido where sequencial_pedido = 655"), "3");
    // Not re-invoicing: the table price is not copied.
    EXPECT_EQ(admin("select quantidade || '/' || valor_unitario || '/' || tipo_unidade_medida || '/' || modo_embarque || '/' || expedido"
                    " || '/' || coalesce(valor_unitario_tabela::text, 'null') from trelm_ven.item_pedido"
                    " where sequencial_pedido = 655 and sequencial_produto = 651"),
              "4/31.25/U/B/1/null");
    // Re-invoicing copies it; a row without billing unit enters at 0.
    db().adminExec("delete from trelm_ven.item_pedido where sequencial_pedido = 655 and sequencial_produto = 651");
    // The earlier copy of 651 had to be deleted first, or the product would be skipped as already
    // present and the new mode would not show.
    contexto->Modalidade = 1;
    contexto->Itens[1].UNIDADE_MEDIDA_FATURAMENTO = QVariant();
    EXPECT_EQ(AdicionaItensDevolucao(sessao(), *contexto, 655), 1);
    EXPECT_EQ(admin("select valor_unitario || '/' || valor_unitario_tabela from trelm_ven.item_pedido"
                    " where sequencial_pedido = 655 and sequencial_produto = 651"),
              "0/31.25");

    // The contrafilé has no components; the kit 652 gives way to its picanha at 0.
    EXPECT_FALSE(SubstituiPorComposicao(sessao(), 655, 656, 650, QStringLiteral("P")));
    // Unlike the copy above, this adds product 651 although the order already has it.
    EXPECT_TRUE(SubstituiPorComposicao(sessao(), 655, 657, 652, QStringLiteral("P")));
    // The kit's row is gone. 651:4:0 is the re-invoiced copy and 651:0:0 the component put in for
    // the kit; sorting by descending quantity fixes the order of these two rows of one product.
    EXPECT_EQ(admin("select string_agg(sequencial_produto || ':' || quantidade || ':' || valor_unitario, ',' order by sequencial_produto, quantidade desc)"
                    " from trelm_ven.item_pedido where sequencial_pedido = 655"),
              "650:120:25.00,651:4:0,651:0:0");
}

} // namespace
} // namespace trelm::test
