// The line editor's ICMS relief, over note 305's first line (company 3, situation "020" taxed
// with a base reduction): leaving the reduction recomputes the relieved ICMS.
#include "tests/sales_invoices/ItemNotaJanelaFixture.h"

#include <QLineEdit>

namespace trelm::test {
namespace {

using DesoneracaoItemJanelaTest = ItemNotaJanelaTest;

TEST_F(DesoneracaoItemJanelaTest, ReducaoDaBaseRecalculaADesoneracao)
{
    db().adminExec("update trelm_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa = 3;"
                   "insert into trelm_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria, codigo_beneficio)"
                   " values (3, '020', 'GO-01');"
                   "update trelm_mat.item_nota_servico set quantidade = 10, valor_unitario = 100, valor_total = 1000,"
                   " codigo_situacao_tributaria = '020', aliquota_desoneracao = 12, possui_resolucao_icms_sefaz = 1"
                   " where sequencial_item_nota_servico = 3051");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        QLineEdit* reducao = i.Campos.value(QStringLiteral("reducaoIcms"));
        ASSERT_TRUE(reducao);
        const auto sai = [&](double r) {
            defineLinha(i, "REDUCAO_BASE_ICMS", r);
            i.OnExitDe(reducao)(reducao);
        };
        sai(40);
        EXPECT_NEAR(linha(i, "VALOR_DESONERACAO").toDouble(), 1000.0 * (1 - 0.12 * 0.6) / 0.88 - 1000.0, 1e-9);
        EXPECT_EQ(linha(i, "MOTIVO_DESONERACAO_ICMS").toInt(), 9);
        sai(0);
        EXPECT_DOUBLE_EQ(linha(i, "VALOR_DESONERACAO").toDouble(), 0);
        EXPECT_TRUE(linha(i, "MOTIVO_DESONERACAO_ICMS").isNull());
    });
}

} // namespace
} // namespace trelm::test
