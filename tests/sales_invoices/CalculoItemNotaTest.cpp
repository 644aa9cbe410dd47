// The line arithmetic of a manual note: the two roundings, the currency's decimals, and the line
// computed from quantity or weight and price, or the price from a typed total, as tables of lines.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "sales_invoices/CalculoItemNota.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trelm::test {
namespace {

using sales_invoices::ContextoLinhaNota;
using sales_invoices::LinhaItemNota;

// Truncar and RedondaValores settle ties differently, so swapping one for the other moves a cent
// on exact halves. CasasMoeda gives the number of decimals that a currency rounds to.
TEST(CalculoItemNota, Arredondamentos)
{
    // Despite its name, Truncar rounds to two decimals, with halves going towards positive
    // infinity: 2.345 gives 2.35, but -1.235 gives -1.23 and not -1.24. The 1.005 row matters
    // because the nearest double lies just below 1.005, so scaling by 100, adding a half and
    // flooring would land on 1.00.
    const std::pair<double, double> truncar[] = {{2.345, 2.35}, {2.344, 2.34}, {1.005, 1.01}, {-1.235, -1.23}, {-1.23, -1.23}};
    for (const auto& [valor, esperado] : truncar)
        EXPECT_DOUBLE_EQ(sales_invoices::Truncar(valor), esperado) << valor;
    // 0.125 is exact in binary, so it is a true tie, and the tie goes to the even digit: 0.12,
    // where Truncar's rule would give 0.13.
    EXPECT_DOUBLE_EQ(sales_invoices::RedondaValores(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(sales_invoices::RedondaValores(0.135, 2), 0.14);
    // No decimals come back for 5860 when the second and third arguments match; a different second
    // argument, or 1058 in first place, gives two.
    EXPECT_EQ(sales_invoices::CasasMoeda(5860, 1, 1), 0);
    EXPECT_EQ(sales_invoices::CasasMoeda(5860, 2, 1), 2);
    EXPECT_EQ(sales_invoices::CasasMoeda(1058, 1, 1), 2);
}

using CalculoItemNotaBanco = NotaAvulsaTest;

// For these amounts the database rounds halves up at the decimals asked for, unlike
// RedondaValores, and it needs the fixture's session to do so.
TEST_F(CalculoItemNotaBanco, ArredondamentoDoBancoNasCasasDaMoeda)
{
    EXPECT_DOUBLE_EQ(sales_invoices::arredondarValorMoeda(sessao(), 1234.5, 2), 1234.5);
    // A tie again: rounding half to even would give 12 here.
    EXPECT_DOUBLE_EQ(sales_invoices::arredondarValorMoeda(sessao(), 12.5, 0), 13);
    // The double nearest to 2.675 is slightly below it, so 2.68 shows that the binary remainder
    // does not decide the result.
    EXPECT_DOUBLE_EQ(sales_invoices::arredondarValorMoeda(sessao(), 2.675, 2), 2.68);
}

// One row of a table: prepara fills a line and its context, the calculation changes the line in
// place, and confere reads that line together with the returned result. Both table tests use it,
// since Valor_Total and Valor_Unitario take the same two arguments.
struct CasoLinha {
    const char* nome;
    std::function<void(LinhaItemNota&, ContextoLinhaNota&)> prepara;
    std::function<void(const LinhaItemNota&, const sales_invoices::ResultadoLinhaNota&)> confere;
};

// Starting context for the cases. Rounding goes in as a callback, here RedondaValores with two
// decimals, so the tables run without a database; a case may replace it, as the one for country
// 5860 does with whole units. With FRIG a KG line is priced by weight, where AGRI prices it by
// quantity.
ContextoLinhaNota contextoPadrao()
{
    ContextoLinhaNota c;
    c.ramoAtividade = QStringLiteral("FRIG");
    c.arredondaMoeda = [](double v) { return sales_invoices::RedondaValores(v, 2); };
    return c;
}

// Cases set the fields that matter and leave the rest at their defaults. The zero-value and
// complementary cases rely on this: they set no quantity or price, so the line amounts to zero and
// divisions by it have to be skipped.
TEST(CalculoItemNota, ValorTotalPorLinha)
{
    // UN lines multiply quantity by price, so unidades(10, 10) and unidades(1, 100) both start a
    // line at 100 without involving the weight.
    const auto unidades = [](double q, double vu) {
        return [q, vu](LinhaItemNota& l, ContextoLinhaNota&) {
            l.unidade = QStringLiteral("UN");
            l.quantidade = q;
            l.valor_unitario = vu;
        };
    };
    // Runs a before b, so the second step can overwrite what the first one set. Both are captured
    // by value because the returned function outlives the parameters.
    const auto e = [](std::function<void(LinhaItemNota&, ContextoLinhaNota&)> a, std::function<void(LinhaItemNota&, ContextoLinhaNota&)> b) {
        return [a, b](LinhaItemNota& l, ContextoLinhaNota& c) {
            a(l, c);
            b(l, c);
        };
    };
    // A discount of 10 on 100 becomes 10% and leaves 90. A typed base of 100 at 12.345% keeps
    // 12.345 because the product 1234.5 is rounded before the division by 100. With the double
    // base, the destination base is (100 - 10) / (1 - 0.20) = 112.5; rates of 98 + 2 would make
    // that divisor zero, so the full base of 100 is used. The PIS base loses ICMS 10 and FCP 2,
    // giving 88, while COFINS keeps 100.
    const CasoLinha casos[] = {
        {"KG multiplica o peso e arredonda",
         [](LinhaItemNota& l, ContextoLinhaNota&) { l.unidade = QStringLiteral("kg"); l.quantidade = 3; l.peso = 10.005; l.valor_unitario = 1; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_total, 10.01); }},
        {"KG de AGRI multiplica a quantidade",
         [](LinhaItemNota& l, ContextoLinhaNota& c) { l.unidade = QStringLiteral("KG"); l.quantidade = 3; l.peso = 10.005; l.valor_unitario = 1; c.ramoAtividade = QStringLiteral("AGRI"); },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_total, 3); }},
        {"desconto por valor", e(unidades(10, 10), [](LinhaItemNota& l, ContextoLinhaNota& c) { c.campoDesconto = QStringLiteral("VALOR"); l.desconto_valor = 10; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.desconto_percentual, 10); EXPECT_DOUBLE_EQ(l.valor_total, 90); EXPECT_DOUBLE_EQ(l.base_calculo_pis, 90); }},
        {"desconto por percentual", e(unidades(10, 10), [](LinhaItemNota& l, ContextoLinhaNota& c) { c.campoDesconto = QStringLiteral("PERC"); l.desconto_percentual = 5; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.desconto_valor, 5); EXPECT_DOUBLE_EQ(l.valor_total, 95); }},
        {"sem campo de desconto zera os dois", e(unidades(10, 10), [](LinhaItemNota& l, ContextoLinhaNota&) { l.desconto_valor = 10; l.desconto_percentual = 3; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.desconto_valor, 0); EXPECT_DOUBLE_EQ(l.desconto_percentual, 0); EXPECT_DOUBLE_EQ(l.valor_total, 100); }},
        {"nota de PDV guarda o valor bruto", e(unidades(10, 10), [](LinhaItemNota& l, ContextoLinhaNota& c) { c.campoDesconto = QStringLiteral("VALOR"); l.desconto_valor = 10; c.notaPdv = true; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_total, 100); }},
        {"rateio das despesas e IPI", e(unidades(10, 10), [](LinhaItemNota& l, ContextoLinhaNota& c) { c.totalProdutosNota = 200; c.despesasNota = 20; l.ipi = 10; l.icms = 12; }),
         [](const LinhaItemNota& l, const auto& r) {
             // The line is 100 of the note's 200, so it takes half of the 20 of expenses.
             EXPECT_DOUBLE_EQ(l.despesas_acessorias, 10);
             // 10% of 110: the apportioned expenses belong to the IPI base.
             EXPECT_DOUBLE_EQ(l.ipi_valor, 11);
             EXPECT_DOUBLE_EQ(l.base_calculo_ipi, 110);
             // The IPI of 11 is not added to the ICMS base, or this would be 121.
             EXPECT_DOUBLE_EQ(l.base_calculo_icms, 110);
             EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 13.2);
             EXPECT_DOUBLE_EQ(r.baseCheia, 110);
         }},
        {"nota complementar sem valor de linha guarda o digitado",
         [](LinhaItemNota& l, ContextoLinhaNota& c) { c.notaComplementar = true; l.icms = 12; l.base_calculo_icms = 50; l.valor_icms_nfe = 6; l.ipi_valor = 3; l.base_calculo_pis = 40; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms, 50); EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 6); EXPECT_DOUBLE_EQ(l.ipi_valor, 3); EXPECT_DOUBLE_EQ(l.base_calculo_pis, 40); }},
        {"base digitada arredonda antes de dividir", e(unidades(1, 500), [](LinhaItemNota& l, ContextoLinhaNota&) { l.base_icms_manual = true; l.base_calculo_icms = 100; l.icms = 12.345; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms, 100); EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 12.345); }},
        {"pais 5860 na moeda nacional sem centavos", e(unidades(1, 100.6), [](LinhaItemNota& l, ContextoLinhaNota& c) { l.icms = 12; c.arredondaMoeda = [](double v) { return std::round(v); }; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms, 101); EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 12); }},
        {"diferimento", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota&) { l.icms = 10; l.icms_diferido = 50; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 5); }},
        {"reducao da base", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota&) { l.icms = 10; l.reducao_base_icms = 33.335; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms, 66.66); EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 6.67); }},
        {"base de destino sem mudanca fica", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota&) { l.base_calculo_icms_uf_destino = 80; l.aliq_icms_interna_uf_destino = 18; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms_uf_destino, 80); }},
        {"base de destino com mudanca volta a base cheia", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota& c) { l.base_calculo_icms_uf_destino = 80; l.aliq_icms_interna_uf_destino = 18; c.valoresMudaram = true; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms_uf_destino, 100); }},
        {"base dupla do contribuinte consumidor final", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota& c) { l.icms = 10; l.base_calculo_icms_uf_destino = 80; l.aliq_icms_interna_uf_destino = 18; l.percentual_combate_pobreza = 2; c.valoresMudaram = true; c.contribuinteConsumidorFinal = true; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms_uf_destino, 90 / 0.8); }},
        {"aliquotas de 100 ou mais deixam a base de destino", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota& c) { l.base_calculo_icms_uf_destino = 80; l.aliq_icms_interna_uf_destino = 98; l.percentual_combate_pobreza = 2; c.valoresMudaram = true; c.contribuinteConsumidorFinal = true; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_icms_uf_destino, 100); }},
        {"linha de valor zero nao divide", [](LinhaItemNota& l, ContextoLinhaNota& c) { c.campoDesconto = QStringLiteral("VALOR"); l.desconto_valor = 5; c.despesasNota = 10; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.desconto_percentual, 0); EXPECT_DOUBLE_EQ(l.despesas_acessorias, 0); EXPECT_FALSE(std::isnan(l.valor_total)); }},
        {"ICMS e FCP fora da base do PIS", e(unidades(1, 100), [](LinhaItemNota& l, ContextoLinhaNota& c) { l.icms = 10; l.valor_combate_pobreza = 2; l.aliquota_percentual_pis = 1.65; c.deduzIcmsPis = true; c.deduzFcpPis = true; }),
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.base_calculo_pis, 88); EXPECT_DOUBLE_EQ(l.valor_pis_nfe, 88 * 1.65 / 100); EXPECT_DOUBLE_EQ(l.base_calculo_cofins, 100); }},
    };
    for (const CasoLinha& caso : casos) {
        // The checks sit in lambdas run by one loop, so the trace is what ties a failure to its
        // case.
        SCOPED_TRACE(caso.nome);
        LinhaItemNota l;
        // The defaults go in before prepara runs, so that a case can override them.
        ContextoLinhaNota c = contextoPadrao();
        caso.prepara(l, c);
        // The line is updated in place, so confere has to run after this call.
        const auto r = sales_invoices::Valor_Total(l, c);
        caso.confere(l, r);
    }
}

// Works the other way round, from a typed total back to the price. The divisor is the quantity, or
// the weight on a KG line; with a zero divisor or on an ICMS transfer the price is left as it was.
TEST(CalculoItemNota, ValorUnitarioDoTotalDigitado)
{
    // In the third case the line takes 100 / 400 of the 40 of expenses, that is 10, and the price
    // undoes both adjustments: (100 - 10 + 20) / 2 = 55. Its typed IPI value of 7 survives because
    // no rate is set. The KG case gives 10 / 3 = 3.33 by weight, where the quantity of 1 would
    // have given 10.
    const CasoLinha casos[] = {
        {"unidades", [](LinhaItemNota& l, ContextoLinhaNota&) { l.unidade = QStringLiteral("UN"); l.quantidade = 10; l.valor_total = 110; l.ipi = 10; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_unitario, 11); EXPECT_DOUBLE_EQ(l.ipi_valor, 11); }},
        {"KG pelo peso", [](LinhaItemNota& l, ContextoLinhaNota&) { l.unidade = QStringLiteral("KG"); l.quantidade = 1; l.peso = 3; l.valor_total = 10; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_unitario, 3.33); }},
        {"despesas e desconto", [](LinhaItemNota& l, ContextoLinhaNota& c) { l.quantidade = 2; l.valor_total = 100; c.totalProdutosNota = 400; c.despesasNota = 40; c.campoDesconto = QStringLiteral("VALOR"); l.desconto_valor = 20; l.ipi_valor = 7; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.despesas_acessorias, 10); EXPECT_DOUBLE_EQ(l.valor_unitario, 55); EXPECT_DOUBLE_EQ(l.ipi_valor, 7); }},
        {"divisor zero guarda o preco", [](LinhaItemNota& l, ContextoLinhaNota&) { l.valor_unitario = 4; l.valor_total = 100; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_unitario, 4); }},
        {"transferencia de ICMS nao calcula", [](LinhaItemNota& l, ContextoLinhaNota& c) { l.quantidade = 10; l.valor_total = 110; c.transferenciaIcms = true; },
         [](const LinhaItemNota& l, auto&) { EXPECT_DOUBLE_EQ(l.valor_unitario, 0); }},
    };
    for (const CasoLinha& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LinhaItemNota l;
        ContextoLinhaNota c = contextoPadrao();
        caso.prepara(l, c);
        const auto r = sales_invoices::Valor_Unitario(l, c);
        caso.confere(l, r);
    }
}

} // namespace
} // namespace trelm::test
