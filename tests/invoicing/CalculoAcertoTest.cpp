// The settlement arithmetic on small fixtures: the rate in use, the value of a price row, the
// items per species and per price row, the bonus of a batch, the totals and the incentive.

#include "invoicing/CalculoAcerto.h"

#include <gtest/gtest.h>

using namespace trelm::invoicing;

namespace {

// Checks the settlement arithmetic by calling its functions directly with small input structures,
// with no database or window involved. Many tests change one field and call again, so that the
// difference between two results shows a single rule. The per-item functions return a SubTotal,
// which CalculaTotais takes on to the net value; rates, bonus, incentive, complement and panel are
// checked on their own. Amounts are small enough to work by hand, and sums that may carry binary
// error are compared with a tolerance.
TEST(CalculoAcerto, TaxaFunruralPorSituacao)
{
    struct Caso {
        const char* nome;
        EntradaAliquota e;
        double esperado;
    };
    // The base has no flag set, so it takes the random rate: 2.25 + 137 / 10000 = 2.2637.
    EntradaAliquota base;
    base.tipoEntidade = "F";
    base.situacaoAcerto = "N";
    base.valorRandomico = 137;
    base.aliquotaGravada = 2.2777;
    base.aliquotaConfigurada = 1.5;
    // Works on a copy of the base, so one case's changes never reach the next.
    auto com = [&](auto f) { EntradaAliquota e = base; f(e); return e; };
    // The combined cases fix the precedence. Exemption gives 0 even with the 2.3 box, the
    // configured rate or a recalculation; a recalculation keeps the stored 2.2777 over the
    // configured 1.5; and the configured rate also applies to "J", which otherwise pays 0.
    const Caso casos[] = {
        {"caixa 2.3 marcada", com([](auto& e) { e.utilizar23 = true; }), 2.3},
        {"2.25 + r/10000", base, 2.25 + 137 / 10000.0},
        {"r = 399", com([](auto& e) { e.valorRandomico = 399; }), 2.2899},
        {"acerto com nota usa a gravada", com([](auto& e) { e.situacaoAcerto = "A"; }), 2.2777},
        {"configurada", com([](auto& e) { e.utilizaAliquotaDesconto = true; }), 1.5},
        {"configurada para pessoa juridica", com([](auto& e) { e.utilizaAliquotaDesconto = true; e.tipoEntidade = "J"; }), 1.5},
        {"pessoa juridica sem configuracao", com([](auto& e) { e.tipoEntidade = "J"; }), 0},
        {"livre de funrural", com([](auto& e) { e.funruralLivre = true; e.utilizaAliquotaDesconto = true; }), 0},
        {"livre de funrural com 2.3", com([](auto& e) { e.funruralLivre = true; e.utilizar23 = true; }), 0},
        {"recalculo guarda a gravada", com([](auto& e) { e.somenteGravada = true; e.utilizaAliquotaDesconto = true; }), 2.2777},
        {"recalculo livre de funrural", com([](auto& e) { e.somenteGravada = true; e.funruralLivre = true; }), 0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(AliquotaFunrural(c.e), c.esperado) << c.nome;
}

TEST(CalculoAcerto, ValorDaLinhaPorUnidadeDeCompra)
{
    // "@" prices 15 kg: 480 / 15 = 32, times 300.00 gives 9600.00. "KG" multiplies the weight
    // directly.
    EXPECT_DOUBLE_EQ(ValorLinhaPreco("@", 300.00, 480), 9600.00);
    EXPECT_DOUBLE_EQ(ValorLinhaPreco("KG", 300.00, 480), 144000.00);
}

// The expense is shared in proportion to value: of 100.00, the 300.00 item bears 75.00 and the
// 100.00 item 25.00, leaving 225.00 and 75.00. Funrural stays 0 because no rate is set.
TEST(CalculoAcerto, DespesaRateadaPeloValor)
{
    EntradaItens e;
    e.itens = {{1, 10, 3, 3, 300.00}, {1, 20, 1, 1, 100.00}};
    e.despesa = 100.00;
    e.quantidadeItem = 2;
    const SubTotal s = CalculaSubTotalEspecies(e);
    ASSERT_EQ(s.itens.size(), 2u);
    EXPECT_DOUBLE_EQ(s.itens[0].valor, 225.00);
    EXPECT_DOUBLE_EQ(s.itens[1].valor, 75.00);
    EXPECT_DOUBLE_EQ(s.subtotalNota, 300.00);
    EXPECT_DOUBLE_EQ(s.funrural, 0);
}

// The advance is split equally per item, not by value: 90.00 over three items is 30.00 each,
// making 690.00 with the shares. Less 15.87 of Funrural that is 674.13.
TEST(CalculoAcerto, AdiantamentoIcmsPorItemForaDaRegiaoDE)
{
    EntradaItens e;
    e.itens = {{1, 10, 1, 1, 100}, {1, 20, 1, 1, 200}, {2, 10, 1, 1, 300}};
    e.adiantamentoIcms = 90.00;
    e.quantidadeItem = 3;
    e.aliquota = 2.3;
    SubTotal s = CalculaSubTotalEspecies(e);
    for (const ItemCalculado& i : s.itens)
        EXPECT_DOUBLE_EQ(i.parcelaIcms, 30.00);
    // Funrural on the values with the share; the net without the share leaves it out.
    EXPECT_NEAR(s.funrural, 15.87, 1e-9);          // 2.3% of 690.00
    EXPECT_NEAR(s.subtotalNota, 674.13, 1e-9);
    EXPECT_NEAR(s.subtotalSemAdianta, 586.20, 1e-9); // 600 − 2.3%
    // In this region no share is added to the items, so the nets with and without the advance are
    // the same.
    e.regiaoDE = true;
    s = CalculaSubTotalEspecies(e);
    for (const ItemCalculado& i : s.itens)
        EXPECT_DOUBLE_EQ(i.parcelaIcms, 0);
    EXPECT_NEAR(s.subtotalNota, s.subtotalSemAdianta, 1e-9);
}

// The flag chooses which heads are invoiced. With integral off it is the remainder, 10 − 4 = 6;
// with it on, the 4 settled. The value is divided by that same number, so the item is worth
// 6000.00 either way.
TEST(CalculoAcerto, LoteDivididoFaturaCabecasRestantes)
{
    EntradaItens e;
    e.itens = {{1, 10, 10, 4, 6000.00}};
    e.integral = false;
    e.quantidadeItem = 1;
    SubTotal s = CalculaSubTotalEspecies(e);
    ASSERT_EQ(s.itens.size(), 1u);
    EXPECT_DOUBLE_EQ(s.itens[0].cabecas, 6);
    EXPECT_DOUBLE_EQ(s.itens[0].valor, 6000.00); // 6 heads at 6000 / 6
    e.integral = true;
    s = CalculaSubTotalEspecies(e);
    EXPECT_DOUBLE_EQ(s.itens[0].cabecas, 4);
    EXPECT_DOUBLE_EQ(s.itens[0].valor, 6000.00);
    // Nothing settled: no unit value.
    e.itens = {{1, 10, 10, 0, 6000.00}};
    // integral is still on, so the head count is the 0 settled; the item must come out as 0 rather
    // than divide by it.
    EXPECT_DOUBLE_EQ(CalculaSubTotalEspecies(e).subtotalNota, 0);
}

// The item with species 0 adds neither its 999 nor its 5 heads. The incentive keeps its four
// decimals, so 1000 + 12.3456 is not rounded to cents.
TEST(CalculoAcerto, ItensSemEspecieNaoSomamEIncentivoEntraUmaVez)
{
    EntradaItens e;
    e.itens = {{1, 0, 5, 5, 999}, {1, 10, 2, 2, 1000}};
    e.quantidadeItem = 1;
    e.incentivo = 12.3456;
    const SubTotal s = CalculaSubTotalEspecies(e);
    EXPECT_DOUBLE_EQ(s.subtotalNota, 1012.3456);
    EXPECT_DOUBLE_EQ(s.cabecasLote, 2);
    EntradaTotais t;
    t.subtotal = s;
    // The subtotal already contains the incentive; adding it again here would give 1024.6912.
    EXPECT_DOUBLE_EQ(CalculaTotais(t).subtotal, 1012.3456);
}

// Unlike the per-species calculation, a price row with species 0 counts here: its 100 is part of
// the 15800. Its head also enters the batch count of 5, but with none settled it stays out of the
// invoice count of 4.
TEST(CalculoAcerto, ItensPorLinhaDePreco)
{
    const std::vector<LinhaPreco> linhas = {
        {1, 10, 300, 480, 2, 2}, {1, 10, 300, 150, 1, 1}, {1, 10, 310, 150, 1, 1}, {1, 0, 100, 15, 1, 0}};
    SubTotal s = CalculaSubTotalLinhas(linhas, "@", 2.3, false, 0);
    // 300 × 630/15 = 12600; 310 × 10 = 3100; 100 × 1 = 100
    EXPECT_DOUBLE_EQ(s.funrural, 363.40);
    EXPECT_NEAR(s.subtotalNota, 15800 - 363.40, 1e-9);
    EXPECT_DOUBLE_EQ(s.cabecasLote, 5);
    EXPECT_DOUBLE_EQ(s.cabecasNota, 4);
    // The flag suppresses Funrural although the rate passed is still 2.3.
    s = CalculaSubTotalLinhas(linhas, "@", 2.3, true, 0);
    EXPECT_DOUBLE_EQ(s.funrural, 0);
    EXPECT_DOUBLE_EQ(s.subtotalNota, 15800);
}

TEST(CalculoAcerto, TotaisDentroEForaDoEstado)
{
    EntradaItens e;
    e.itens = {{1, 10, 1, 1, 1000}};
    e.adiantamentoIcms = 100;
    e.quantidadeItem = 1;
    e.aliquota = 2.0;
    EntradaTotais t;
    t.subtotal = CalculaSubTotalEspecies(e);
    t.icmsOrigem = 70;
    t.icmsFrete = 30;
    t.adiantamento = 50;
    Totais dentro = CalculaTotais(t);
    // 1000 less 2% of 1000. The discount below is nevertheless 2% of 1100, the value with the ICMS
    // share.
    EXPECT_DOUBLE_EQ(dentro.subtotal, 980.00);   // without the ICMS share
    EXPECT_DOUBLE_EQ(dentro.desconto, 22.00);    // Funrural on 1100
    EXPECT_DOUBLE_EQ(dentro.despesasAcessorias, 0);
    // The advance of 50 is set but not deducted, since deduzAdiantamento is still off.
    EXPECT_DOUBLE_EQ(dentro.totalLiquido, 980.00);
    t.foraEstado = true;
    Totais fora = CalculaTotais(t);
    // Out of state the subtotal includes the ICMS share: 1100 − 22. The origin ICMS then appears
    // as an accessory expense, which was 0 in state.
    EXPECT_DOUBLE_EQ(fora.subtotal, 1078.00);
    EXPECT_DOUBLE_EQ(fora.despesasAcessorias, 70);
    EXPECT_DOUBLE_EQ(fora.icmsOrigemFrete, 30);
    // DEDUZ_ACERTO_FINAL: the advances come off the net value.
    t.deduzAdiantamento = true;
    t.bonusFidelidade = 10;
    t.bonusQualidade = 5;
    // Both bonuses are added and the advance taken off: 1078 + 15 − 50 = 1043.
    EXPECT_DOUBLE_EQ(CalculaTotais(t).totalLiquido, 1078.00 + 15 - 50);
}

// Rates are percentages of the base. The 0.5 for "ue" joins the loyalty rate when habilitadoUE is
// set, raising it from 1.0 to 1.5 and the bonus from 100.00 to 150.00.
TEST(CalculoAcerto, BonusDoLoteEAcumuloDeLotesAnteriores)
{
    EntradaBonus e;
    e.base = 10000.00;
    e.fidelidade = 1.0;
    e.ue = 0.5;
    e.peso = 0.25;
    e.acabamento = 0.125;
    e.idade = 0.111;
    e.participa = true;
    Bonus b = CalculaBonus(e);
    EXPECT_DOUBLE_EQ(b.fidelidade, 100.00);
    EXPECT_DOUBLE_EQ(b.qualidade, 25.00 + 12.50 + 11.10);
    EXPECT_DOUBLE_EQ(b.percFidelidade, 1.0);
    e.habilitadoUE = true;
    b = CalculaBonus(e);
    EXPECT_DOUBLE_EQ(b.fidelidade, 150.00);
    EXPECT_DOUBLE_EQ(b.percFidelidade, 1.5);
    // With another batch, the stored amounts are added to this batch's own: 150 + 40 and 48.60 +
    // 7.
    e.outroLote = true;
    e.fidelidadeGravada = 40;
    e.qualidadeGravada = 7;
    b = CalculaBonus(e);
    EXPECT_DOUBLE_EQ(b.fidelidade, 190.00);
    EXPECT_DOUBLE_EQ(b.qualidade, 55.60);
    // Without participation this batch earns nothing and its rate is 0, but the 40 stored from the
    // other batch is kept.
    e.participa = false;
    b = CalculaBonus(e);
    EXPECT_DOUBLE_EQ(b.fidelidade, 40);
    EXPECT_DOUBLE_EQ(b.percQualidade, 0);
}

// 0.125 has an exact binary form, so it is a true half and shows the rounding direction. Redonda
// takes the same value to 0.12, so the two roundings are not interchangeable.
TEST(CalculoAcerto, CentsTakeAnExactHalfAwayFromZeroAsTheDatabaseDoes)
{
    // One price row worth 0.125 (price 0.125 × 1 kg): 0.13 as ROUND gives it, not 0.12.
    const SubTotal r = CalculaSubTotalLinhas({LinhaPreco{1, 1, 0.125, 1, 1, 1}}, QStringLiteral("KG"), 0, false, 0);
    EXPECT_DOUBLE_EQ(r.subtotalNota, 0.13);
    // 1% of 12.5 is 0.125 again, so the bonus must follow the same rounding as the price rows.
    EXPECT_DOUBLE_EQ(CalculaBonus(EntradaBonus{.base = 12.5, .fidelidade = 1, .participa = true}).fidelidade, 0.13);
}

// Amounts are held as whole ten-thousandths, so 0.1 + 0.2 is exactly 3000 and can be compared
// without tolerance. Text may use a comma or a point; negative results and text that is no number
// become 0.
TEST(CalculoAcerto, IncentivoEmDecimosDeMilesimo)
{
    EXPECT_EQ((Incentivo::deTexto("0,1") + Incentivo::deTexto("0.2")), Incentivo::deTexto("0.3"));
    EXPECT_EQ((Incentivo::deValor(0.1) + Incentivo::deValor(0.2)).decimosDeMilesimo(), 3000);
    EXPECT_EQ((Incentivo::deValor(0.1) - Incentivo::deValor(0.2)).decimosDeMilesimo(), 0);
    EXPECT_EQ(Incentivo::deValor(-5).decimosDeMilesimo(), 0);
    EXPECT_EQ(Incentivo::deTexto("abc").decimosDeMilesimo(), 0);
    // Text is cut after the fourth decimal, not rounded: rounding would give 123457.
    EXPECT_EQ(Incentivo::deTexto("12,34567").decimosDeMilesimo(), 123456);
    // A value read from the database exactly half-way goes to the even ten-thousandth.
    EXPECT_EQ(Incentivo::deValor(0.12345).decimosDeMilesimo(), 1234);
    // 12.5 goes down to the even 12, while the 3.5 below goes up to the even 4.
    EXPECT_EQ(Incentivo::deValor(0.00125).decimosDeMilesimo(), 12);
    EXPECT_EQ(Incentivo::deValor(0.00035).decimosDeMilesimo(), 4);
}

// Incidence "R" or blank takes the rate of the entity type, 1.5 or 0.2, and ignores the producer's
// own 3.0. Another incidence takes the producer's own rate, where a null variant means none and
// gives 0, as does an unregistered producer.
TEST(CalculoAcerto, TaxaFunruralDoPecuarista)
{
    struct Caso {
        const char* nome;
        bool cadastrado;
        const char* incidencia;
        const char* tipo;
        QVariant propria;
        double esperado;
    };
    const Caso casos[] = {
        {"incidência R, pessoa física", true, "R", "F", QVariant(), 1.5},
        {"incidência vazia conta como R", true, "", "F", QVariant(3.0), 1.5},
        {"incidência R, pessoa jurídica", true, "R", "J", QVariant(3.0), 0.2},
        {"outra incidência: a do pecuarista", true, "F", "F", QVariant(2.0), 2.0},
        {"outra incidência sem taxa própria", true, "F", "J", QVariant(), 0},
        {"sem cadastro de pecuarista", false, "R", "F", QVariant(), 0},
    };
    for (const Caso& c : casos) {
        PecuaristaFunrural p;
        p.cadastrado = c.cadastrado;
        p.incidencia = QString::fromLatin1(c.incidencia);
        p.tipoEntidade = QString::fromLatin1(c.tipo);
        p.aliquotaPropria = c.propria;
        p.funruralPessoaFisica = 1.5;
        p.funruralPessoaJuridica = 0.2;
        EXPECT_DOUBLE_EQ(AliquotaFunruralPecuarista(p), c.esperado) << c.nome;
    }
}


TEST(CalculoAcerto, ComplementoSobreAsNotasDeTerceiros)
{
    EXPECT_DOUBLE_EQ(ValorComplementoNota(48850.00, 0, 0), 48850.00);
    // 48850.00 − 40000.00 + 150.25: the second amount is subtracted and the third added back.
    EXPECT_DOUBLE_EQ(ValorComplementoNota(48850.00, 40000.00, 150.25), 9000.25);
    EXPECT_DOUBLE_EQ(ValorComplementoNota(48850.00, 60000.00, 0), 0) << "never below 0";
}

TEST(CalculoAcerto, PainelSomaAteOLiquidoGravado)
{
    // Worked from the stored figures: 112,850.00 less 100.50 at 2.2876 % and FUNDEPEC 0.2 %.
    EntradaPainel e;
    e.valorNegociado = 112850.00;
    e.funrural = 2579.26;
    e.despesas = 100.50;
    e.fundepec = 220.34;
    e.valorLiquido = 109949.90;
    Painel p = CalculaPainel(e);
    // The deductions explain the stored net exactly: 112850.00 − 2579.26 − 100.50 − 220.34 =
    // 109949.90, so nothing is left for "outros".
    EXPECT_DOUBLE_EQ(p.custoTotal, 112850.00);
    EXPECT_DOUBLE_EQ(p.outros, 0);
    EXPECT_DOUBLE_EQ(p.totalLiquido, 109949.90);
    EXPECT_DOUBLE_EQ(p.totalPagar, 109949.90);
    // An advance the order deducts comes off between the two totals.
    e.adiantamento = 1000;
    e.deduzAdiantamento = true;
    e.valorLiquido = 108949.90;
    p = CalculaPainel(e);
    // The net total is taken before the advance, so it stays at 109949.90 while the stored net is
    // 1000 lower.
    EXPECT_DOUBLE_EQ(p.totalLiquido, 109949.90);
    EXPECT_DOUBLE_EQ(p.adiantamentoDeduzido, 1000);
    EXPECT_DOUBLE_EQ(p.outros, 0);
    // The deduction dialog took it off although the order does not deduct it: the net says so.
    e.deduzAdiantamento = false;
    // The stored net is still 108949.90, lower by exactly the advance, and that outweighs the
    // order's flag.
    EXPECT_TRUE(CalculaPainel(e).deduzido);
    // Not deducted: the net keeps it and the advance is only shown.
    e.valorLiquido = 109949.90;
    p = CalculaPainel(e);
    EXPECT_FALSE(p.deduzido);
    EXPECT_DOUBLE_EQ(p.adiantamentoDeduzido, 0);
    EXPECT_DOUBLE_EQ(p.totalLiquido, 109949.90);
    // What no line explains shows on its own line, so the lines still reach the stored net value.
    e.valorLiquido = 109900.00;
    p = CalculaPainel(e);
    // 109949.90 − 109900.00. The gap is not the advance of 1000, so it counts as unexplained
    // instead of as a deduction.
    EXPECT_DOUBLE_EQ(p.outros, 49.90);
    EXPECT_DOUBLE_EQ(p.custoTotal - 2579.26 - 100.50 - 220.34 - p.outros, p.totalPagar);
}

} // namespace
