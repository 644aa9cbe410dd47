// The order editor's rules without a window: items of approved orders, the funrural flag and
// rate, the live-weight results of a batch and of an order, the card's file name.

#include "purchase_orders/RegrasDetalhe.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <gtest/gtest.h>

using namespace trelm::purchase_orders;

namespace {

TEST(RegrasDetalhe, ItemsMayBeAddedToApprovedOrReceivedOrdersWhenQuotasOrSpeciesAreValidated)
{
    struct Caso {
        const char* situacao;
        int cota, especie;
        bool pode;
    } casos[] = {{"PE", 1, 1, false}, {"AP", 1, 0, true}, {"RE", 0, 1, true}, {"RE", 0, 0, false}, {"FE", 1, 1, false},
                 {"AP", 2, 0, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(PodeIncluirItens(c.situacao, c.cota, c.especie), c.pode) << c.situacao << c.cota << c.especie;
    // The assessor's change rewrites rates only then, or for a closed order being modified.
    EXPECT_TRUE(ReescreveComissaoItens("AP", 0, true, 0, "2001", "2002", true));
    EXPECT_FALSE(ReescreveComissaoItens("AP", 0, true, 0, "2001", "2001", true));
    EXPECT_FALSE(ReescreveComissaoItens("AP", 0, true, 1, "2001", "2002", true));
    EXPECT_FALSE(ReescreveComissaoItens("PE", 0, false, 0, "2001", "2002", true));
    EXPECT_TRUE(ReescreveComissaoItens("FE", 5, false, 1, "2001", "2002", true));
    EXPECT_FALSE(ReescreveComissaoItens("AP", 0, true, 0, "2001", "2002", false));
}

TEST(RegrasDetalhe, FunruralRateFromTheRancherAndTheCompany)
{
    auto pecuarista = [](int destaca, const char* pessoa, const char* incidencia, double aliquota) {
        PecuaristaFunrural p;
        p.existe = true;
        p.destacaFunrural = destaca;
        p.tipoPessoa = QString::fromLatin1(pessoa);
        p.incidencia = QString::fromLatin1(incidencia);
        p.aliquota = aliquota;
        return p;
    };
    const AliquotaFunrural inicial{0, QStringLiteral("2.3")};
    struct Caso {
        const char* nome;
        PecuaristaFunrural p;
        bool livre;
        double aliquota;
        QString rotulo;
    } casos[] = {
        {"legal entity", pecuarista(1, "J", "R", 0), false, 1.7, "1.7"},
        {"natural person", pecuarista(1, "F", "R", 0), false, 1.5, "1.5"},
        {"own rate", pecuarista(1, "F", "F", 2.05), false, 2.05, "2.05"},
        {"incidence F without rate", pecuarista(1, "J", "F", 0), false, 0, "0"},
        {"funrural-free", pecuarista(1, "J", "R", 0), true, 0, ""},
        {"not itemized", pecuarista(0, "J", "R", 0), false, 0, "2.3"},
        {"no row", PecuaristaFunrural{}, true, 0, "2.3"},
    };
    for (const Caso& c : casos) {
        const AliquotaFunrural r = CalculaAliquotaFunrural(c.p, 1.5, 1.7, c.livre, inicial);
        EXPECT_DOUBLE_EQ(r.aliquota, c.aliquota) << c.nome;
        EXPECT_EQ(r.rotulo, c.rotulo) << c.nome;
    }
    // The flag when the rancher field is left.
    EXPECT_EQ(FunruralDoPecuarista(pecuarista(1, "J", "R", 0), true).valor, 1);
    EXPECT_EQ(FunruralDoPecuarista(pecuarista(1, "F", "R", 0), true).valor, 0);
    EXPECT_FALSE(FunruralDoPecuarista(pecuarista(1, "J", "R", 0), false).valor);
    EXPECT_EQ(FunruralDoPecuarista(pecuarista(0, "J", "R", 0), false).valor, 0);
    EXPECT_EQ(FunruralDoPecuarista(pecuarista(0, "J", "R", 0), false).visivel, false);
    EXPECT_FALSE(FunruralDoPecuarista(PecuaristaFunrural{}, true).visivel);
}

TEST(RegrasDetalhe, BatchLiveWeightNetAndRealYield)
{
    EXPECT_DOUBLE_EQ(PesoFazendaLiquido(20000, 150), 19850);
    EXPECT_DOUBLE_EQ(RendimentoRealLote(20000, 150, 10820.5), 54.51);
    EXPECT_DOUBLE_EQ(PesoFazendaLiquido(0, 150), 0);
    EXPECT_DOUBLE_EQ(RendimentoRealLote(0, 150, 10820.5), 0);
    EXPECT_DOUBLE_EQ(RendimentoRealLote(150, 150, 100), 0); // net weight 0
    EXPECT_DOUBLE_EQ(RendimentoRealLote(100, 150, 100), 0); // net weight below 0
    EXPECT_DOUBLE_EQ(RendimentoRealLote(20000, 0, 0), 0);
    EXPECT_DOUBLE_EQ(RendimentoRealLote(400, 0, 100.5), 25.12); // 25.125: ties to even
}

class RegrasDetalheBanco : public trelm::test::OrdemCompraTestBase {};

TEST_F(RegrasDetalheBanco, OrderLiveWeightUsesTheNegotiatedYieldRoundedAndKeepsTheScaleWeight)
{
    const auto t = TotaisNegociacaoPesoVivo(3110, 35000, 52.7, 34650);
    ASSERT_TRUE(t);
    // 35 carcasses, 18920.5 kg; 52.7 % is used as 0.53.
    EXPECT_NEAR(t->quebraSobraCb.toDouble(), -10.59, 1e-9);
    EXPECT_NEAR(t->quebraPesoViagemCb.toDouble(), 10, 1e-9);
    EXPECT_NEAR(t->rendimentoReal.toDouble(), 18920.5 / 35000 * 100, 1e-9);
    EXPECT_EQ(t->pesoLiquidoBalancao.toDouble(), 34650);
    EXPECT_NEAR(TotaisNegociacaoPesoVivo(3110, 0, 52.7, 34650)->rendimentoReal.toDouble(), 0, 1e-9);
    // No carcass weighed yet: nothing to recompute.
    EXPECT_FALSE(TotaisNegociacaoPesoVivo(3100, 1000, 52, 900));
    // The funrural rate of an order without an editor: company 1 does not print it.
    EXPECT_DOUBLE_EQ(AliquotaFunruralOrdem(3110), 0);
}

} // namespace
