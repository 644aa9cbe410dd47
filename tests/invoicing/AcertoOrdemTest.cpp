// "Acerto" offscreen: the settlements with producer invoice of a purchase order, and the account
// check of a payment line in "Detalhe Acerto".

#include "invoicing/RegrasAcertoReal.h"
#include "invoicing/U_Acerto.h"
#include "invoicing/U_AcertoDetalheItem.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// The tests open the settlement list of one purchase order and, from its change button, the modal
// settlement detail. The order number has to be set before show, which fills the list. Work inside
// the detail happens in a scripted lambda that must be registered before the button is clicked, as
// the click returns only once the lambda has rejected the window. Payment lines are appended to
// the detail's dataset, checked by calling the form's handlers directly, and cancelled again.
class AcertoOrdemTest : public test::InvoicingTest {
protected:
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
};

TEST_F(AcertoOrdemTest, ListsOnlyTheSettlementsWithProducerInvoice)
{
    // Order 1005 has two settled ("C") settlements; order 1007 only a real one ("R").
    const struct {
        int ordem;
        // Counted from the database for 1005, so the test follows the demo data; for 1007 the list
        // must be empty although a settlement exists.
        int acertos;
    } casos[] = {{1005, std::stoi(valor("select count(*) from trelm_pec.acerto where id_ordem_compra_gado = 1005"
                                         " and situacao_acerto = 'C'"))},
                 {1007, 0}};
    for (const auto& c : casos) {
        TF_Acerto lista;
        lista.FIdOrdemCompraGado = c.ordem;
        lista.show();
        EXPECT_EQ(lista.MainTable->recordCount(), c.acertos) << c.ordem;
        // Checked after show, because a widget of a window not yet shown counts as invisible in
        // any case.
        EXPECT_FALSE(lista.B_Novo->isVisible());
        EXPECT_FALSE(lista.B_Exclui->isVisible());
    }
    // Guards the first case: with an expected count of zero, a list that never shows anything
    // would pass both.
    EXPECT_GT(casos[0].acertos, 0);
}

TEST_F(AcertoOrdemTest, PaymentLineAccountMustBeALeafOfTheCompanyOrItsHead)
{
    // Company 2 may use an account that stands in its head company's ledger alone; the deletion
    // below creates just that situation for 41020002.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1");
    // Company 2's own ledger lacks the account; its head company 1 has it.
    db().adminExec("delete from trelm_fis.conta_contabil where codigo_empresa = 2 and conta = 41020002");
    // Makes 4102, the shorter code above 41020002, a known code for the payment line, so that the
    // check has a non-leaf account to refuse.
    db().adminExec("insert into trelm_ger.empenho (codigo_empenho, codigo_grupo_empenho, descricao, ativo, tipo_empenho_financeiro)"
                   " values (4102, 41, 'CUSTO DA MATERIA PRIMA', 1, 1)");
    // Taking the lowest number picks the same order on every run. The order must belong to company
    // 2, whose ledger was just changed.
    const std::string ordem = valor("select min(a.id_ordem_compra_gado) from trelm_pec.acerto a join trelm_pec.ordem_compra_gado o"
                                    " on o.id_ordem_compra_gado = a.id_ordem_compra_gado"
                                    " where o.codigo_empresa = 2 and a.situacao_acerto = 'C'");
    ASSERT_FALSE(ordem.empty());
    TF_Acerto lista;
    lista.FIdOrdemCompraGado = std::stod(ordem);
    lista.show();
    ASSERT_FALSE(lista.MainTable->isEmpty());
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_AcertoDetalhe&>(d);
        EXPECT_EQ(detalhe.Empresa().toInt(), 2);
        dataset::Query& l = *detalhe.Q_FormaPagamento;
        l.append();
        EXPECT_EQ(l.fieldByName("SITUACAO_PAGAMENTO").asString(), "C");
        l.fieldByName("CODIGO_EMPENHO").setValue(41020002);
        // Calls the check itself rather than posting, so the accepted line is not stored either.
        EXPECT_NO_THROW(detalhe.Q_FormaPagamentoBeforePost());
        l.fieldByName("CODIGO_EMPENHO").setValue(4102);
        // The answer is queued just before the second check, since the first one must pass without
        // any message.
        dialogos.ok(QString::fromUtf8(invoicing::kContaContabilInvalida));
        // The refusal shows its message and then aborts, which is what would stop a real post.
        EXPECT_THROW(detalhe.Q_FormaPagamentoBeforePost(), platform::Abort);
        // Drops the appended line before the window closes.
        l.cancel();
        d.reject();
    }, "F_AcertoDetalhe");
    lista.B_Altera->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

// A transfer purchase's payment line is proposed the transfer account of the company's parameters.
TEST_F(AcertoOrdemTest, ATransferPurchaseLineIsProposedTheTransferAccount)
{
    // Both settings are needed: the order is marked as a transfer, and the parameters name the
    // account to propose.
    db().adminExec("update trelm_pec.ordem_compra_gado set compra_transferencia = 1 where id_ordem_compra_gado = 1005;"
                   "update trelm_pec.parametros set empenho_transferencia = 41020006 where codigo_empresa = 1");
    TF_Acerto lista;
    lista.FIdOrdemCompraGado = 1005;
    lista.show();
    ASSERT_FALSE(lista.MainTable->isEmpty());
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& detalhe = dynamic_cast<TF_AcertoDetalhe&>(d);
        // The item form is built directly on the detail's own payment dataset, so the line
        // appended below is the one its handler fills in.
        TF_AcertoDetalheItem item(detalhe.Q_FormaPagamento, detalhe, &detalhe);
        dataset::Query& l = *detalhe.Q_FormaPagamento;
        l.append();
        l.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(1);
        // Leaving the payment form field is what proposes the account, so its handler is called
        // once the field has a value.
        item.DBEdit1Exit();
        EXPECT_EQ(l.fieldByName("CODIGO_EMPENHO").asFloat(), 41020006.0);
        l.cancel();
        d.reject();
    }, "F_AcertoDetalhe");
    lista.B_Altera->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

} // namespace
