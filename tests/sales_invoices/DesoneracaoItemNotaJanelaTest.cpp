// The line editor's ICMS relief, over note 305's first line (company 3, situation "020" taxed
// with a base reduction, under the resolution): leaving the reduction or the ICMS situation
// recomputes the relieved ICMS; a value exit takes the plain rate for a client with a valid
// SUFRAMA registration or a public body, the benefit's relief otherwise.
#include "tests/sales_invoices/ItemNotaJanelaFixture.h"

#include "platform/ui/Abort.h"

#include <QLineEdit>

namespace trelm::test {
namespace {

using DesoneracaoItemJanelaTest = ItemNotaJanelaTest;

// Shared starting row for the client and situation tests: 10 x 100 gives a line total of 1000,
// with a 12% relief rate and a 40% base reduction. Situation '020' needs its benefit row for
// company 3, because that company is switched to require one.
const char* const kLinhaComBeneficio =
    "update trelm_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa = 3;"
    "insert into trelm_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio)"
    " values (3, '020', 'GO-01');"
    "update trelm_mat.item_nota_servico set quantidade = 10, valor_unitario = 100, valor_total = 1000,"
    " codigo_situacao_tributaria = '020', aliquota_desoneracao = 12, possui_resolucao_icms_sefaz = 1, reducao_base_icms = 40"
    " where sequencial_item_nota_servico = 3051;";
// The reduction leaves 60% of the base taxed, so the effective rate is 0.12 * 0.6 = 0.072. The net
// 928 is grossed up by 1 - 0.12 to about 1054.55, and the relief is the excess over 1000, about
// 54.55.
constexpr double kDesoneracaoReduzida = 1000.0 * (1 - 0.12 * 0.6) / 0.88 - 1000.0;

TEST_F(DesoneracaoItemJanelaTest, ReducaoDaBaseRecalculaADesoneracao)
{
    // Same setup as kLinhaComBeneficio but with no reduction written, since this test enters the
    // reduction itself.
    db().adminExec("update trelm_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa = 3;"
                   "insert into trelm_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio)"
                   " values (3, '020', 'GO-01');"
                   "update trelm_mat.item_nota_servico set quantidade = 10, valor_unitario = 100, valor_total = 1000,"
                   " codigo_situacao_tributaria = '020', aliquota_desoneracao = 12, possui_resolucao_icms_sefaz = 1"
                   " where sequencial_item_nota_servico = 3051");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        QLineEdit* reducao = i.Campos.value(QStringLiteral("reducaoIcms"));
        ASSERT_TRUE(reducao);
        // Writes the field first and then runs the exit handler registered for that edit, so the
        // recalculation sees the new percentage.
        const auto sai = [&](double r) {
            defineLinha(i, "REDUCAO_BASE_ICMS", r);
            i.OnExitDe(reducao)(reducao);
        };
        sai(40);
        EXPECT_NEAR(linha(i, "VALOR_DESONERACAO").toDouble(), 1000.0 * (1 - 0.12 * 0.6) / 0.88 - 1000.0, 1e-9);
        EXPECT_EQ(linha(i, "MOTIVO_DESONERACAO_ICMS").toInt(), 9);
        // Removing the reduction must undo the earlier result: the amount returns to 0 and the
        // reason becomes null, not 0.
        sai(0);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_DESONERACAO").toDouble(), 0);
        EXPECT_TRUE(linha(i, "MOTIVO_DESONERACAO_ICMS").isNull());
    });
}

TEST_F(DesoneracaoItemJanelaTest, SaidaDeValorPeloCliente)
{
    // The cliente text is pasted into a row assignment, so its three values must keep the column
    // order of the update. The plain rate gives 12% of 1000 = 120; a registration with no expiry
    // date does not count as valid and gets the reduced figure.
    struct Caso {
        const char* cliente; // suframa, data_validade_suframa, orgao_publico
        double esperado;
    } casos[] = {{"null, null, 0", kDesoneracaoReduzida},
                 {"'SUF1', date '2026-12-31', 0", 120},
                 {"'SUF1', date '2026-01-31', 0", kDesoneracaoReduzida}, // lapsed before the note's date
                 {"'SUF1', null, 0", kDesoneracaoReduzida},
                 {"null, null, 1", 120}};
    db().adminExec(kLinhaComBeneficio);
    for (const Caso& c : casos) {
        // The stored relief is zeroed for each case so that an earlier case's amount cannot
        // satisfy the check.
        db().adminExec(std::string("update trelm_fin.cliente set (suframa, data_validade_suframa, orgao_publico) = (") + c.cliente +
                       ") where codigo_cliente = 10;"
                       "update trelm_mat.item_nota_servico set valor_desoneracao = 0 where sequencial_item_nota_servico = 3051");
        item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
            ASSERT_TRUE(i.Campos.value(QStringLiteral("valorDesoneracao"))->isVisibleTo(&i));
            i.edtQuantidadeExit();
            EXPECT_NEAR(linha(i, "VALOR_DESONERACAO").toDouble(), c.esperado, 1e-9) << c.cliente;
        });
    }
}

TEST_F(DesoneracaoItemJanelaTest, SituacaoDoIcmsRecalculaETaxaDeCemRecusada)
{
    db().adminExec(kLinhaComBeneficio);
    // Starts from another situation so that entering '020' below is a real change between the
    // enter and exit handlers.
    db().adminExec("update trelm_mat.item_nota_servico set codigo_situacao_tributaria = '000' where sequencial_item_nota_servico = 3051");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        i.DBEdit25Enter();
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("020"));
        defineLinha(i, "REDUCAO_BASE_ICMS", 40);
        i.DBEdit25Exit();
        EXPECT_NEAR(linha(i, "VALOR_DESONERACAO").toDouble(), kDesoneracaoReduzida, 1e-9);
        EXPECT_EQ(linha(i, "DESCRICAO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("COM REDUCAO DE BASE"));

        // At 100 the divisor 1 - rate of the gross-up would be zero; the exit must show the
        // message and abort.
        defineLinha(i, "ALIQUOTA_DESONERACAO", 100);
        d_.ok(QString::fromUtf8("menor que 100"));
        EXPECT_THROW(i.aliquotaDesoneracaoExit(), platform::Abort);
    });
}

} // namespace
} // namespace trelm::test
