// The line editor's single-phase fuel ICMS, over note 305's first line (product 901 sharing the
// material of group 40's product, region 3): the ICMS situation exit loads the group row's rates
// and computes the values, the rate and ad-rem exits recompute them, and leaving for an ordinary
// situation clears every single-phase column.
#include "tests/sales_invoices/ItemNotaJanelaFixture.h"

#include <QGroupBox>
#include <QLineEdit>

namespace trelm::test {
namespace {

using MonofasicoItemJanelaTest = ItemNotaJanelaTest;

TEST_F(MonofasicoItemJanelaTest, SituacaoMonofasicaCalculaEUmaComumLimpa)
{
    db().adminExec("insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao,"
                   " codigo_tipo_reducao, substituicao_tributaria, tributacao_monofasica)"
                   " values ('015', 'MONOFASICA COM RETENCAO', 1, 0, 0, 1);"
                   "update trelm_ven.produto set codigo_produto_anp = '210203001', indice_mistura = 12 where sequencial_produto = 901;"
                   "insert into trelm_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, destino,"
                   " sequencial_categoria_pedido, codigo_situacao_tributaria, aliquota, reducao, adremicmsreten, motredadrem,"
                   " aliquota_destino) values (4002, 40, '3', 1, '015', 1.12, 0, 1.12, 9, 100);"
                   "update trelm_mat.item_nota_servico set sequencial_produto = 901, quantidade = 1000, valor_unitario = 6,"
                   " valor_total = 6000, codigo_situacao_tributaria = '020' where sequencial_item_nota_servico = 3051");
    item([&](TF_Nota_Avulsa_Detalhe_Item& i) {
        ASSERT_TRUE(i.pnlMonofasico->isVisibleTo(&i));
        i.DBEdit25Enter();
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("015"));
        i.DBEdit25Exit();
        const std::pair<const char*, double> esperado[] = {{"ICMS", 1.12},           {"BASE_CALCULO_ICMS", 880},
                                                           {"VALOR_ICMS_NFE", 985.6}, {"QBCMONORETEN", 120},
                                                           {"ADREMICMSRETEN", 1.12},  {"VICMSMONORETEN", 134.4},
                                                           {"PERCENTUAL_INDICE_MISTURA", 12}, {"PERCENTUAL_DESTINO", 100}};
        for (const auto& [coluna, v] : esperado)
            EXPECT_NEAR(linha(i, coluna).toDouble(), v, 1e-9) << coluna;
        // The situation's description on the ICMS page narrows beside the panel.
        EXPECT_EQ(i.edtDescricaoSituacaoIcms->maximumWidth(), 170);

        // The ad-rem rate typed again: the values follow it.
        defineLinha(i, "ICMS", 2);
        i.saidaAliquotaIcms(true);
        EXPECT_NEAR(linha(i, "VALOR_ICMS_NFE").toDouble(), 1760, 1e-9);
        // A retention ad-rem typed on the panel: its value follows.
        QLineEdit* reten = i.Campos.value(QStringLiteral("ADREMICMSRETEN"));
        defineLinha(i, "ADREMICMSRETEN", 2);
        i.OnExitDe(reten)(reten);
        EXPECT_NEAR(linha(i, "VICMSMONORETEN").toDouble(), 240, 1e-9);

        i.DBEdit25Enter();
        defineLinha(i, "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("020"));
        i.DBEdit25Exit();
        for (const char* coluna : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
            EXPECT_DOUBLE_EQ(linha(i, coluna).toDouble(), 0) << coluna;
        EXPECT_EQ(linha(i, "MOTREDADREM").toInt(), 9);
        EXPECT_EQ(i.edtDescricaoSituacaoIcms->maximumWidth(), 238);
        EXPECT_EQ(i.edtDescricaoSituacaoIcms->text(), QStringLiteral("COM REDUCAO DE BASE"));
        EXPECT_FALSE(i.Campos.value(QStringLiteral("ADREMICMSRETEN"))->isEnabled());
    });
}

} // namespace
} // namespace trelm::test
