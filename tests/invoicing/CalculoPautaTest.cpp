// The recalculation over the tax price list on small fixtures whose numbers were worked out by
// hand: the region cases with and without the Funrural shown apart, the cut to cents where
// rounding would differ, the mean tax price of a species, the surcharge form, the embedding and
// the promissory note.

#include "invoicing/CalculoPauta.h"

#include <gtest/gtest.h>

using namespace trelm::invoicing;

namespace {

// Two species at 12 % ICMS: 10 head at 100.00 and 5 head at 150.00, all settled.
std::vector<FontePauta> duasEspecies()
{
    return {{1, "BOI", 100.00, 12, 10, false, 10, 10, 0}, {2, "VACA", 150.00, 12, 10, false, 5, 5, 0}};
}

ParametrosPauta parametros(RegiaoPauta regiao, bool destaca)
{
    ParametrosPauta p;
    p.aliquotaFunrural = 2.3;
    p.destacaFunrural = destaca;
    p.valorRomaneio = 2000;
    p.situacao = true;
    p.regiao = regiao;
    return p;
}

struct CasoValores {
    const char* nome;
    RegiaoPauta regiao;
    bool destaca;
    double apurado1, apurado2, total1, subtotal, liquido, diferenca;
};

TEST(CalculoPautaTest, TaxListValuesFollowTheRegionAndWhetherTheFunruralIsShownApart)
{
    const CasoValores casos[] = {
        {"outra, sem destaque", RegiaoPauta::Outra, false, 85.49, 127.99, 854.93, 1704.92, 1704.92, 254.83},
        {"outra, destacado", RegiaoPauta::Outra, true, 88.00, 132.00, 880.00, 1750.00, 1709.75, 250.00},
        {"SP-DE, sem destaque", RegiaoPauta::SpDE, false, 85.73, 128.48, 857.345, 1709.75, 1709.75, 250.00},
        {"SP-DE, destacado", RegiaoPauta::SpDE, true, 88.00, 132.00, 880.00, 1750.00, 1709.75, 250.00},
        {"SP-outra, sem destaque", RegiaoPauta::SpOutra, false, 88.00, 132.00, 880.00, 1750.00, 1750.00, 250.00},
        {"SP-outra, destacado", RegiaoPauta::SpOutra, true, 88.00, 132.00, 880.00, 1750.00, 1709.75, 250.00},
    };
    for (const CasoValores& c : casos) {
        SCOPED_TRACE(c.nome);
        const ValoresPauta v = CalculaValoresPauta(duasEspecies(), parametros(c.regiao, c.destaca));
        ASSERT_EQ(v.especies.size(), 2u);
        EXPECT_NEAR(v.especies[0].valorApurado, c.apurado1, 1e-9);
        EXPECT_NEAR(v.especies[1].valorApurado, c.apurado2, 1e-9);
        EXPECT_NEAR(v.especies[0].valorTotal, c.total1, 1e-9);
        EXPECT_NEAR(v.valorIcms, 210.00, 1e-9);
        EXPECT_NEAR(v.valorFunrural, 40.25, 1e-9);
        EXPECT_NEAR(v.subtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(v.totalLiquido, c.liquido, 1e-9);
        EXPECT_NEAR(v.totalRomaneio, 1959.75, 1e-9);
        EXPECT_NEAR(v.diferenca, c.diferenca, 1e-9);
    }
}

TEST(CalculoPautaTest, UnitValuesAreCutToCentsNotRounded)
{
    // 101.35 less 7 % is 94.2555: cut to 94.25 (rounding would give 94.26); ICMS 21.2835 to 21.28.
    ParametrosPauta p;
    p.destacaFunrural = true;
    p.valorRomaneio = 310;
    p.situacao = true;
    const ValoresPauta v = CalculaValoresPauta({{7, "NOVILHA", 101.35, 7, 1, false, 3, 3, 0}}, p);
    ASSERT_EQ(v.especies.size(), 1u);
    EXPECT_DOUBLE_EQ(v.especies[0].valorApurado, 94.25);
    EXPECT_NEAR(v.especies[0].valorTotal, 282.75, 1e-9);
    EXPECT_NEAR(v.valorIcms, 21.28, 1e-9);
    EXPECT_NEAR(v.subtotal, 304.03, 1e-9);
    EXPECT_NEAR(v.diferenca, 5.97, 1e-9);
}

TEST(CalculoPautaTest, HeadCountsAndTheMeanTaxPriceOverTheGroupsThatHaveHead)
{
    // Batch form: species 1 over three batches, the third with every head settled already.
    std::vector<FontePauta> fontes = {{1, "BOI", 100, 12, 10, false, 4, 1, 0},
                                      {1, "BOI", 100, 12, 11, false, 6, 0, 0},
                                      {1, "BOI", 100, 12, 12, false, 5, 5, 0}};
    ParametrosPauta p;
    p.porLote = true;
    p.situacao = false;  // head still to settle: 3, 6 and 0
    std::vector<GrupoPauta> g = AgrupaPauta(fontes, p);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].quantidade, 9);
    EXPECT_DOUBLE_EQ(g[0].precoPauta, 100);  // the emptied batch does not pull the price down

    p.situacao = true;  // settled head: 1, 0 and 5
    g = AgrupaPauta(fontes, p);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].quantidade, 6);

    // Two tax prices of one species are averaged; a species without head leaves no row.
    fontes = {{1, "BOI", 100, 12, 10, false, 4, 4, 0}, {1, "BOI", 120, 12, 10, false, 4, 4, 0},
              {2, "VACA", 150, 12, 10, false, 3, 0, 0}};
    g = AgrupaPauta(fontes, p);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].precoPauta, 110);
    EXPECT_DOUBLE_EQ(g[0].quantidade, 8);

    // Of the two prices only the group with head is left: its head go at its own price (120.00),
    // not at the sum over the remaining groups shared by every group (60.00).
    fontes = {{1, "BOI", 100, 12, 10, false, 4, 0, 0}, {1, "BOI", 120, 12, 10, false, 4, 4, 0}};
    g = AgrupaPauta(fontes, p);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].precoPauta, 120);
    EXPECT_DOUBLE_EQ(g[0].quantidade, 4);
}

TEST(CalculoPautaTest, TheSurchargeFormAddsTheDaysSurchargeToTheNetUnitValueOnly)
{
    std::vector<FontePauta> fontes = duasEspecies();
    fontes[0].acrescimo = 2.5;
    ParametrosPauta p = parametros(RegiaoPauta::Outra, true);
    const ValoresPauta sem = CalculaValoresPauta(fontes, p);
    p.comAcrescimo = true;
    const ValoresPauta com = CalculaValoresPauta(fontes, p);
    EXPECT_DOUBLE_EQ(sem.especies[0].valorApurado, 88.00);
    EXPECT_DOUBLE_EQ(com.especies[0].valorApurado, 90.50);
    EXPECT_DOUBLE_EQ(com.especies[1].valorApurado, 132.00);
    EXPECT_NEAR(com.valorIcms, 210.00, 1e-9);
    EXPECT_NEAR(com.subtotal, 1775.00, 1e-9);
}

TEST(CalculoPautaTest, FunruralFreeOrdersKeepTheWholeWeighedValue)
{
    std::vector<FontePauta> fontes = duasEspecies();
    for (FontePauta& f : fontes)
        f.funruralLivre = true;
    ParametrosPauta p = parametros(RegiaoPauta::Outra, false);
    p.adiantamento = 100;
    const ValoresPauta v = CalculaValoresPauta(fontes, p);
    EXPECT_NEAR(v.totalRomaneio, 2000, 1e-9);
    EXPECT_NEAR(v.totalLiquido, 1604.92, 1e-9);
    EXPECT_NEAR(v.diferenca, 2000 - (1750 - 0 - 100), 1e-9);
}

TEST(CalculoPautaTest, TheEmbeddingSpreadsAShareOfTheDifferencePerSettledHead)
{
    const ParametrosPauta p = parametros(RegiaoPauta::Outra, false);
    const CalculoEmbutido c = CalculaEmbutido(duasEspecies(), p, 50, 254.83);
    ASSERT_EQ(c.especies.size(), 2u);
    EXPECT_NEAR(c.aEmbutir, 127.41, 1e-9);
    EXPECT_NEAR(c.embutirPorCabeca, 8.49, 1e-9);
    EXPECT_NEAR(c.especies[0].valorTotal, 854.93, 1e-9);
    EXPECT_NEAR(c.especies[0].valorUnitarioEmbutido, 93.78, 1e-9);
    EXPECT_NEAR(c.especies[0].valorTotalEmbutido, 937.80, 1e-9);
    EXPECT_NEAR(c.especies[1].valorUnitarioEmbutido, 136.29, 1e-9);
    EXPECT_NEAR(c.especies[1].valorTotalEmbutido, 681.45, 1e-9);
    EXPECT_NEAR(c.valorProdutosNf, 1667.41, 1e-9);
    EXPECT_NEAR(c.valorFunrural, 43.18, 1e-9);
    EXPECT_NEAR(c.subtotal, 1829.25, 1e-9);
    EXPECT_NEAR(c.totalLiquido, 1829.25, 1e-9);
    EXPECT_NEAR(c.np, 127.57, 1e-9);

    // Shown apart, the Funrural leaves the totals unadjusted and comes off the net value.
    const CalculoEmbutido d = CalculaEmbutido(duasEspecies(), parametros(RegiaoPauta::Outra, true), 50, 254.83);
    EXPECT_NEAR(d.especies[0].valorUnitarioEmbutido, 96.49, 1e-9);
    EXPECT_NEAR(d.subtotal, 964.90 + 702.45 + 210, 1e-9);
    EXPECT_NEAR(d.totalLiquido, d.subtotal - 43.18, 1e-9);
    EXPECT_NEAR(d.np, (2000 - 43.18) - d.totalLiquido, 1e-9);

    // A negative share lowers the embedded values below the tax-list values.
    const CalculoEmbutido n = CalculaEmbutido(duasEspecies(), parametros(RegiaoPauta::SpOutra, false), -10, 250);
    EXPECT_LT(n.especies[0].valorUnitarioEmbutido, 88.00);
}

TEST(CalculoPautaTest, TheEmbeddingIsRefusedWithoutSettledHead)
{
    std::vector<FontePauta> fontes = duasEspecies();
    for (FontePauta& f : fontes)
        f.quantidadeAcerto = 0;
    ParametrosPauta p = parametros(RegiaoPauta::Outra, false);
    p.situacao = false;
    EXPECT_THROW(CalculaEmbutido(fontes, p, 50, 250), CalculoPautaErro);
    EXPECT_TRUE(CalculaEmbutido({}, p, 50, 250).especies.empty());
}

TEST(CalculoPautaTest, RegionOfTheRule)
{
    EXPECT_EQ(RegiaoDaPauta("SP", "DE"), RegiaoPauta::SpDE);
    EXPECT_EQ(RegiaoDaPauta("sp", "3"), RegiaoPauta::SpOutra);
    EXPECT_EQ(RegiaoDaPauta("MS", "DE"), RegiaoPauta::Outra);
}

} // namespace
