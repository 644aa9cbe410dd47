// The figures of a settlement's incoming invoice without a database: the items per species, the
// invoice totals under the configuration variants and which numbering the invoice takes.

#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/ItensNotaAcerto.h"

#include <gtest/gtest.h>

using namespace trelm::invoicing;

namespace {

TEST(ItensNotaAcerto, WithoutDebitTheSubtotalIsRoundedAndTheUnitHasSixDecimals)
{
    EntradaItensNota e;
    e.loteIntegral = true;
    e.linhas = {{1, 20, 3, 3, 1000.004}, {1, 10, 2, 2, 500}};
    const auto itens = CalculaItensNota(e);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].especie, 10) << "species-key order";
    EXPECT_DOUBLE_EQ(itens[1].subtotal, 1000.00);
    EXPECT_DOUBLE_EQ(itens[1].valorUnitario, 333.333333);
    EXPECT_DOUBLE_EQ(itens[0].valorUnitario, 250);
}

// The debit is shared by heads, with the fraction rounded to two decimals before it is applied:
// 1/3 becomes 0.33, so the second and third rows lose 33.00 each. The first row loses the rest,
// 100 - 66 = 34. Rounding just the resulting amount would take 33.33 and miss these figures.
TEST(ItensNotaAcerto, TheComplementDebitLeavesItsRemainderOnTheFirstRow)
{
    EntradaItensNota e;
    e.loteIntegral = true;
    e.linhas = {{1, 1, 1, 1, 500}, {1, 2, 1, 1, 500}, {1, 3, 1, 1, 500.4}};
    e.debitoComplemento = 100;
    const auto itens = CalculaItensNota(e);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_DOUBLE_EQ(itens[0].subtotal, 466.00);
    EXPECT_DOUBLE_EQ(itens[1].subtotal, 467.00);
    EXPECT_DOUBLE_EQ(itens[2].subtotal, 467.40);
    EXPECT_DOUBLE_EQ(itens[2].valorUnitario, 467.4);
}

TEST(ItensNotaAcerto, ADebitOfOddCentsLeavesTheItemsExactlyOnce)
{
    // 100.01 over three heads: 33.00 on two rows (a third of it, in cents) and 34.01 on the first.
    EntradaItensNota e;
    e.loteIntegral = true;
    e.linhas = {{1, 1, 1, 1, 500}, {1, 2, 1, 1, 500}, {1, 3, 1, 1, 500}};
    e.debitoComplemento = 100.01;
    const auto itens = CalculaItensNota(e);
    ASSERT_EQ(itens.size(), 3u);
    // 0.33 of 100.01 is 33.0033, rounded to 33.00, and 100.01 - 66.00 leaves 34.01 here. The three
    // subtotals add up to 1399.99, which is 1500.00 less the whole debit.
    EXPECT_NEAR(itens[0].subtotal, 465.99, 1e-9);
    EXPECT_NEAR(itens[1].subtotal, 467.00, 1e-9);
    EXPECT_NEAR(itens[2].subtotal, 467.00, 1e-9);
}

// loteIntegral is not set here, so a row counts what remains after its fourth figure: 10 - 4 = 6.
// The second row has nothing left (5 - 5) and then counts in full, 5. The third is worth 0 but
// still adds its 4 heads. All three share species 1 and fold into one item of 600 + 300 + 0.
TEST(ItensNotaAcerto, ASplitBatchIsInvoicedForWhatIsLeftToSettle)
{
    EntradaItensNota e;
    e.linhas = {{1, 1, 10, 4, 600}, {2, 1, 5, 5, 300}, {3, 1, 4, 4, 0}};
    const auto itens = CalculaItensNota(e);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_DOUBLE_EQ(itens[0].quantidade, 6 + 5 + 4);
    EXPECT_DOUBLE_EQ(itens[0].subtotal, 900);
}

TEST(ItensNotaAcerto, HeadsAtZeroTakeNoShareOfTheDebitAndReturnsGoBackIn)
{
    // One head of species 1 at 500.00 less a 100.00 return added back as its own head; two
    // rendering heads of species 7 and a species-1 head at 0 by heads: only valued rows share
    // the 100.00 debit.
    EntradaItensNota e;
    e.loteIntegral = true;
    e.unidade = QStringLiteral("KG");
    e.linhas = {{1, 1, 1, 1, 500}, {1, 2, 1, 1, 300}};
    e.valorDevolucao = 100;
    e.adicionais = {{1, 1, 100, 0, QStringLiteral("KG"), 0}, {7, 2, 0, 0, QStringLiteral("CB"), 0},
                    {1, 1, 0, 0, QStringLiteral("CB"), 0}};
    e.debitoComplemento = 100;
    const auto itens = CalculaItensNota(e);
    // Species 1 comes out twice because rows are grouped by species and unit: the head in CB stays
    // apart from the KG row and sorts ahead of it.
    ASSERT_EQ(itens.size(), 4u);
    EXPECT_EQ(itens[0].unidade, "CB");
    EXPECT_DOUBLE_EQ(itens[0].subtotal, 0) << "species 1 by heads";
    EXPECT_DOUBLE_EQ(itens[1].quantidade, 2);
    // The return is first taken off by value: 100 * 500 / 800 = 62.50 leaves 437.50. The extra KG
    // row then adds its 100 and its head to this item, giving it 2 of the 3 valued heads. It bears
    // 100 - 33 = 67 of the debit, since the other valued row is charged the rounded share.
    EXPECT_DOUBLE_EQ(itens[1].subtotal, 437.50 + 100 - 67) << "the first valued row takes the remainder";
    EXPECT_DOUBLE_EQ(itens[2].subtotal, 262.50 - 33) << "a third of the quantities, rounded";
    EXPECT_DOUBLE_EQ(itens[3].subtotal, 0) << "rendering heads";
}

// Returns are shared by value and rounded in cents, unlike the complement debit with its
// two-decimal fraction: 10.00 over three equal rows takes 3.33 from the last two and 3.34 from the
// first. In the second case the row without quantity still has a value of 100, yet it neither
// appears nor dilutes the share, so the remaining row drops to 90.
TEST(ItensNotaAcerto, TheReturnsLeaveTheInvoicedRowsExactlyOnce)
{
    struct Caso {
        const char* nome;
        std::vector<LinhaItemNota> linhas;
        std::vector<double> subtotais;
    };
    const Caso casos[] = {
        {"three species of 100.00: the first row takes the cent", {{1, 1, 1, 1, 100}, {1, 2, 1, 1, 100}, {1, 3, 1, 1, 100}},
         {96.66, 96.67, 96.67}},
        {"a row of no quantity is not invoiced and takes no share", {{1, 1, 1, 1, 100}, {1, 2, 0, 0, 100}}, {90}},
    };
    for (const Caso& c : casos) {
        EntradaItensNota e;
        e.loteIntegral = true;
        e.linhas = c.linhas;
        e.valorDevolucao = 10;
        const auto itens = CalculaItensNota(e);
        ASSERT_EQ(itens.size(), c.subtotais.size()) << c.nome;
        for (size_t i = 0; i < itens.size(); ++i)
            EXPECT_NEAR(itens[i].subtotal, c.subtotais[i], 1e-9) << c.nome << " row " << i;
    }
}

// The gross-up divides by 0.98. In SP the base is the item alone: 1000 / 0.98 = 1020.41. Elsewhere
// the ICMS joins the base and is taken out again: 1100 / 0.98 - 100 = 1022.45. With destaca at 0
// the Funrural is deducted instead, 2 % of 1100, leaving 978.00. Region DE wins over rateia, which
// is on in that case too.
TEST(ItensNotaAcerto, IcmsFunruralAndGrossUp)
{
    struct Caso {
        const char* nome;
        bool regiaoDE, rateia, livre, sp;
        int destaca;
        double esperado;
    };
    // 1000.00 of one species, 100.00 of ICMS at origin, a 2 % Funrural.
    const Caso casos[] = {
        {"ICMS spread into the item", false, true, false, false, 1, 1100.00},
        {"region DE: no ICMS on the items", true, true, false, false, 1, 1000.00},
        {"Funrural off the item and its ICMS", false, false, false, false, 0, 1000.00 - 1100.00 * 0.02},
        {"Funrural-free in SP", false, false, true, true, 1, 1020.41},
        {"Funrural-free elsewhere", false, false, true, false, 1, 1022.45},
    };
    for (const Caso& c : casos) {
        EntradaItensNota e;
        e.loteIntegral = true;
        e.linhas = {{1, 1, 10, 10, 1000}};
        e.adiantamentoIcms = 100;
        e.despesasOrdem = true;
        e.aliquotaFunrural = 2;
        e.regiaoDE = c.regiaoDE;
        e.rateiaIcms = c.rateia;
        e.funruralLivre = c.livre;
        e.estadoSP = c.sp;
        e.destacaFunrural = c.destaca;
        const auto itens = CalculaItensNota(e);
        ASSERT_EQ(itens.size(), 1u) << c.nome;
        EXPECT_NEAR(itens[0].subtotal, c.esperado, 0.001) << c.nome;
    }
}

TEST(TotaisNotaAcerto, ConfigurationVariants)
{
    // The expected figures hang together per case. Mode 1 raises the products to 1020 so that the
    // discount of 20 brings them back to the total of 1000. Mode 2 with deduction puts the 20 in
    // the total and leaves 1020 - 35 = 985 as products, where 35 is 30 + 5 of ICMS. The alteration
    // takes the debit off both figures and the ICMS off the products: 1000 - 100 = 900 and 950 -
    // 100 - 35 = 815.
    struct Caso {
        const char* nome;
        int modo;
        bool deduz, despesas, alteracao;
        double bonus, debito;
        TotaisNota esperado; // despesas, total, descontos, produtos
    };
    // Gross 1000.00, net 950.00, Funrural 20.00, ICMS at origin 30.00 and freight ICMS 5.00.
    const Caso casos[] = {
        {"mode 0, net value", 0, false, false, false, 0, 0, {0, 1000, 0, 950}},
        {"mode 1 with deduction: Funrural as discount", 1, true, false, false, 0, 0, {0, 1000, 20, 1020}},
        {"mode 2 with deduction and accessory expenses", 2, true, true, false, 0, 0, {35, 1020, 0, 985}},
        {"mode 2 without deduction", 2, false, false, false, 0, 0, {0, 1020, 0, 950}},
        {"bonus on the total", 0, false, false, false, 10, 0, {0, 1010, 0, 950}},
        {"new invoice ignores the complement debit", 0, false, true, false, 0, 100, {35, 1000, 0, 950}},
        {"alteration less the debit and the ICMS", 0, false, true, true, 0, 100, {35, 900, 0, 815}},
    };
    for (const Caso& c : casos) {
        EntradaTotaisNota e;
        e.valorBruto = 1000;
        e.valorLiquido = 950;
        e.valorFunrural = 20;
        e.icmsOrigem = 30;
        e.icmsOrigemFrete = 5;
        e.bonusFidelidade = c.bonus;
        e.modoFunrural = c.modo;
        e.deduzAdiantamento = c.deduz;
        e.despesasAcessorias = c.despesas;
        e.alteracao = c.alteracao;
        e.debitoComplemento = c.debito;
        const TotaisNota t = CalculaTotaisNota(e);
        EXPECT_DOUBLE_EQ(t.despesasAcessorias, c.esperado.despesasAcessorias) << c.nome;
        EXPECT_DOUBLE_EQ(t.valorTotal, c.esperado.valorTotal) << c.nome;
        EXPECT_DOUBLE_EQ(t.descontos, c.esperado.descontos) << c.nome;
        EXPECT_DOUBLE_EQ(t.totalProdutos, c.esperado.totalProdutos) << c.nome;
    }
}

// Shares are differences between rounded running totals, so the odd cent falls where the running
// total crosses it and not on a fixed line. Thirds of 100.00 run 33.33, 66.67, 100.00, which gives
// 33.33, 33.34, 33.33. The percentages need not reach 100: 60 and 30 yield 900 of 1000, and
// nothing is pushed onto the last line.
TEST(FormasPagamentoAcerto, AdvanceAndOccurrencesSpreadInCentsAddUp)
{
    struct Caso {
        const char* nome;
        double total;
        std::vector<double> percentuais, esperado;
    };
    const Caso casos[] = {
        {"thirds of 100.00", 100, {33.333, 33.333, 33.334}, {33.33, 33.34, 33.33}},
        {"60 % and 30 % of 1000.00", 1000, {60, 30}, {600, 300}},
        {"a negative balance", -200, {33.333, 33.333, 33.334}, {-66.67, -66.66, -66.67}},
        {"one line", 123.45, {100}, {123.45}},
    };
    for (const Caso& c : casos) {
        const std::vector<double> linhas = RateiaEmCentavos(c.total, c.percentuais);
        ASSERT_EQ(linhas.size(), c.esperado.size()) << c.nome;
        for (size_t i = 0; i < linhas.size(); ++i)
            EXPECT_NEAR(linhas[i], c.esperado[i], 1e-9) << c.nome << " line " << i;
    }
}

// Whether the invoice is numbered by its own key and which series and species it takes are
// separate results: the homologation case does not use the key, yet keeps the settlement's series
// with NF. The two METODO_F cases differ in the accounted category alone, and that switches all
// three results.
TEST(NumeracaoNotaAcerto, WhichNumberSeriesAndSpecies)
{
    struct Caso {
        const char* nome;
        const char* calculo;
        int nfe, ambiente, controla;
        const char* serie;
        bool contabiliza;
        bool proprio;
        const char* serieEsperada;
        const char* especieEsperada;
    };
    const Caso casos[] = {
        {"METODO_C, no NF-e, series 3: own key", "METODO_C", 0, 0, 0, "3", true, true, "3", "NF"},
        {"METODO_C, NF-e in homologation, series 1", "METODO_C", 1, 2, 1, "1", true, false, "1", "NF"},
        {"own numbering, accounted category", "METODO_F", 0, 0, 1, "1", true, false, "MP", "NFE"},
        {"own numbering, category not accounted", "METODO_F", 0, 0, 1, "1", false, true, "1", "NF"},
        {"NF-e in production", "METODO_C", 1, 1, 0, "1", true, false, "MP", "NFE"},
        {"nothing configured", "", 0, 0, 0, "2", true, true, "2", "NF"},
    };
    for (const Caso& c : casos) {
        ConfiguracaoNumeracao n;
        n.calculoFaturamento = QString::fromLatin1(c.calculo);
        n.utilizaNfe = c.nfe;
        n.tipoAmbiente = c.ambiente;
        n.controlaNumeracao = c.controla;
        n.serieAcerto = QString::fromLatin1(c.serie);
        n.serieMateriaPrima = QStringLiteral("MP");
        n.especieMateriaPrima = QStringLiteral("NFE");
        n.categoriaContabiliza = c.contabiliza;
        const EscolhaNumero e = EscolheNumeracao(n);
        EXPECT_EQ(e.proprioSequencial, c.proprio) << c.nome;
        EXPECT_EQ(e.serie, QString::fromLatin1(c.serieEsperada)) << c.nome;
        EXPECT_EQ(e.especie, QString::fromLatin1(c.especieEsperada)) << c.nome;
    }
}

} // namespace
