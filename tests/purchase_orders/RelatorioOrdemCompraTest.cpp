// The order printout and the approval attachment as page models over demo orders, and the
// attachment stored when an order closes (one row per order, replaced by a second closing).

#include "platform/report/Page.h"
#include "purchase_orders/RelatorioOrdemCompra.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

bool contem(const report::Document& d, const QString& parte)
{
    for (const report::Page& p : d.pages)
        if (!p.textsContaining(parte).empty())
            return true;
    return false;
}

class RelatorioOrdemCompraTest : public test::OrdemCompraTestBase {};

TEST_F(RelatorioOrdemCompraTest, PrintoutWithAndWithoutAdvancesAndAttachmentWithAndWithoutJustification)
{
    db().adminExec("delete from trelm_pec.adiantamento_compra_gado where id_ordem_compra_gado in (3000, 3003);"
                   "insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
                   " data_pagamento, tipo, favorecido, valor, deduz_acerto_final) values"
                   " (99001, 3000, current_date, 'PIX', 'FAVORECIDO TESTE', 1500, 1);"
                   "update trelm_pec.ordem_compra_gado set justificativa_acima_tabela = 'Boi de qualidade superior'"
                   " where id_ordem_compra_gado = 3000;"
                   "update trelm_pec.ordem_compra_gado set justificativa_acima_tabela = null where id_ordem_compra_gado = 3003");
    const report::Document com = ImpressaoOrdemCompra(CarregaDadosRelatorio(3000));
    EXPECT_TRUE(contem(com, "Ordem de Compra 3000"));
    EXPECT_TRUE(contem(com, "Adiantamentos"));
    EXPECT_TRUE(contem(com, "FAVORECIDO TESTE"));
    EXPECT_TRUE(contem(com, "TOLVEMAR Software"));
    const report::Document sem = ImpressaoOrdemCompra(CarregaDadosRelatorio(3003));
    EXPECT_FALSE(contem(sem, "Adiantamentos"));
    EXPECT_TRUE(contem(sem, QString::fromUtf8("Espécie do Gado")));

    const report::Document anexo = AnexoAprovacaoOrdemCompra(CarregaDadosRelatorio(3000));
    EXPECT_TRUE(contem(anexo, QString::fromUtf8("Ordem de Compra Nº 3000")));
    EXPECT_TRUE(contem(anexo, QString::fromUtf8("Justificativa Negociação Acima da Tolerância")));
    EXPECT_TRUE(contem(anexo, "Boi de qualidade superior"));
    EXPECT_TRUE(contem(anexo, "Formas de Pagamento"));
    EXPECT_FALSE(contem(AnexoAprovacaoOrdemCompra(CarregaDadosRelatorio(3003)), "Justificativa"));
}

TEST_F(RelatorioOrdemCompraTest, ClosingStoresTheAttachmentAndASecondClosingReplacesIt)
{
    const std::string anexos = "select count(*) from trelm_ger.workflow_anexo where id_tabela_base = 8 and chave = '3000'";
    for (int vez = 0; vez < 2; ++vez) {
        ordem(3000);
        test::ScriptedDialogs d;
        d.yes("Deseja fechar a ordem selecionada?");
        lista().B_Fechar->click();
        ASSERT_EQ(valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"), "FE");
        EXPECT_EQ(valor(anexos), "1");
        d.yes("Deseja desfazer o fechamento?");
        lista().B_Fechar->click();
    }
    EXPECT_EQ(valor("select nome_anexo || '|' || (substr(anexo, 1, 4) = '%PDF'::bytea)::text from trelm_ger.workflow_anexo"
                    " where chave = '3000'"),
              "OC_MATERIA_PRIMA3000|true");
    // Without approvals in use no attachment is stored.
    db().adminExec("delete from trelm_ger.workflow_anexo; update trelm_pec.parametros set aprovacao_ordem_compra = 0");
    EXPECT_FALSE(GerarAnexoParaAprovacao(3000));
    EXPECT_EQ(valor(anexos), "0");
}

} // namespace
