// The taxes of a manual note's line beyond rate times base: the interstate DIFAL, the ICMS relief
// and the single-phase ICMS of fuels, as tables of lines, and what they read of the database.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "framework/trelm/Database1.h"
#include "sales_invoices/DesoneracaoItemNota.h"
#include "sales_invoices/DifalItemNota.h"
#include "sales_invoices/EstoqueBensItemNota.h"
#include "sales_invoices/MonofasicoItemNota.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using namespace trelm::sales_invoices;

// The three values are the indicator, the non-taxpayer flag and the final-consumer flag. The first
// two flags steer the path taken: a non-taxpayer gets the single base, a taxpayer who is a final
// consumer follows the group's form, and a taxpayer who resells gets no DIFAL.
const DestinatarioDifal kNaoContribuinte{9, 1, 1};
const DestinatarioDifal kContribuinteFinal{1, 0, 1};
const DestinatarioDifal kContribuinteRevenda{1, 0, 0};

// The base line of the DIFAL table, in round figures: 12% of 1000 is the 120 already charged, and
// the destination rate of 18% leaves 60 to collect. The odd 777 tells a base that was left
// untouched from one that was recomputed or set to 0.
LinhaDifal linhaDifal()
{
    LinhaDifal l;
    l.icms = 12;
    l.base_calculo_icms = 1000;
    l.valor_total = 1000;
    l.valor_icms_nfe = 120;
    l.aliq_icms_interna_uf_destino = 18;
    l.percentual_icms_inter_part = 100;
    l.percentual_combate_pobreza = 2;
    l.base_calculo_icms_uf_destino = 777; // what an earlier run left
    return l;
}

TEST(DifalItemNota, CaminhosPeloDestinatarioEPeloGrupo)
{
    // On the single base, the due amount is the destination rate on the base less the ICMS of the
    // line: 1000 x 18% - 120 = 60, plus a separate 2% poverty fund of 20. The double base first
    // takes the ICMS out and grosses up by both rates: (1000 - 120) / (1 - 0.18 - 0.02) = 1100.
    // Its 80 agrees with 1100 x 20% - 120 - 20, the fund staying at 2% of 1000.
    struct Caso {
        const char* nome;
        std::optional<DestinatarioDifal> destinatario;
        const char* formaGrupo;
        std::function<void(LinhaDifal&)> ajusta;
        double base, destino, origem, fcp;
        const char* forma;
        bool mensagem;
    };
    // Cases without a change still need a callable, since calling an empty std::function throws.
    const auto nada = [](LinhaDifal&) {};
    // A reduction of 10 lowers the base to 900 but not the ICMS deducted, so the result is 900 x
    // 18% - 120 = 42 and not 6% of 900. A 60% share splits the 60 into 36 for the destination and
    // 24 for the origin. A missing rate on either side keeps the old base of 777, while a refused
    // form or a reseller sets it to 0. Equal rates end in N, yet the base and the fund of 20
    // remain.
    const Caso casos[] = {
        {"base unica", kContribuinteFinal, "U", nada, 1000, 60, 0, 20, "U", false},
        {"base dupla", kContribuinteFinal, "D", nada, 1100, 80, 0, 20, "D", false},
        {"nao contribuinte sempre base unica", kNaoContribuinte, "D", nada, 1000, 60, 0, 20, "U", false},
        {"nao contribuinte sem forma no grupo", kNaoContribuinte, "N", nada, 1000, 60, 0, 20, "U", false},
        {"contribuinte final com grupo N", kContribuinteFinal, "N", nada, 0, 0, 0, 0, "N", true},
        {"contribuinte final sem linha no grupo", kContribuinteFinal, "", nada, 0, 0, 0, 0, "N", true},
        {"revenda com grupo U: sem mensagem", kContribuinteRevenda, "U", nada, 0, 0, 0, 0, "N", false},
        {"revenda com grupo N: mensagem", kContribuinteRevenda, "N", nada, 0, 0, 0, 0, "N", true},
        {"sem destinatario", std::nullopt, "U", nada, 0, 0, 0, 0, "N", false},
        {"partilha vazia vale 100", kNaoContribuinte, "U", [](LinhaDifal& l) { l.percentual_icms_inter_part = 0; }, 1000, 60, 0, 20,
         "U", false},
        {"partilha 60/40", kNaoContribuinte, "U", [](LinhaDifal& l) { l.percentual_icms_inter_part = 60; }, 1000, 36, 24, 20, "U",
         false},
        {"reducao da base de destino", kNaoContribuinte, "U", [](LinhaDifal& l) { l.aliq_int_reducao_dest_difal = 10; }, 900, 42, 0,
         18, "U", false},
        {"sem aliquota interna mantem a base", kNaoContribuinte, "U", [](LinhaDifal& l) { l.aliq_icms_interna_uf_destino = 0; }, 777,
         0, 0, 0, "N", false},
        {"sem ICMS mantem a base", kContribuinteFinal, "D", [](LinhaDifal& l) { l.icms = 0; }, 777, 0, 0, 0, "N", false},
        {"diferenca zero termina em N", kNaoContribuinte, "U", [](LinhaDifal& l) { l.aliq_icms_interna_uf_destino = 12; }, 1000, 0, 0,
         20, "N", false},
    };
    for (const Caso& c : casos) {
        LinhaDifal l = linhaDifal();
        l.valor_icms_inter_uf_destino = 5; // an earlier value is never kept on the no-DIFAL paths
        l.valor_icms_inter_uf_rem = 5;
        l.valor_combate_pobreza = 5;
        // Runs after the leftovers are set and before the calculation, so a case can change one
        // input while the rest of the line stays standard.
        c.ajusta(l);
        // The return value only says whether the user must be told that the group has no usable
        // form. It is not a success flag: a reseller with group U gets no DIFAL and no message,
        // and a non-taxpayer with group N gets DIFAL without one.
        const bool mensagem = CalculaDifal(l, c.destinatario, QString::fromLatin1(c.formaGrupo));
        EXPECT_DOUBLE_EQ(l.base_calculo_icms_uf_destino, c.base) << c.nome;
        EXPECT_DOUBLE_EQ(l.valor_icms_inter_uf_destino, c.destino) << c.nome;
        EXPECT_DOUBLE_EQ(l.valor_icms_inter_uf_rem, c.origem) << c.nome;
        EXPECT_DOUBLE_EQ(l.valor_combate_pobreza, c.fcp) << c.nome;
        EXPECT_EQ(l.forma_calculo_difal, QString::fromLatin1(c.forma)) << c.nome;
        EXPECT_EQ(mensagem, c.mensagem) << c.nome;
    }
}

// A single-phase line keeps an ad-rem amount in ICMS and litres in its base: neither is a rate or
// an amount to difference, so it gets no DIFAL, while an ordinary line with the same figures does.
TEST(DifalItemNota, LinhaMonofasicaSemDifal)
{
    struct Caso {
        const char* nome;
        bool monofasica;
        DestinatarioDifal destinatario;
        const char* formaGrupo;
        double icms, base, valorIcms, total, fcp;
        double destino, origem, pobreza, inter;
        const char* forma;
    };
    // The last row repeats the ad-rem figures of the first diesel row with the flag off, which
    // shows that the flag, not the size of the numbers, stops the DIFAL. Its 1033.52 comes from
    // (6000 - 985.60) / 0.82 = 6115.12, of which 18% is 1100.72, less 1.12% of 6000, or 67.20. On
    // ordinary lines the interstate rate is copied from the line's ICMS rate; on single-phase
    // lines it ends at 0.
    const Caso casos[] = {
        {"carne, base unica", false, kNaoContribuinte, "U", 12, 1000, 120, 1000, 2, 60, 0, 20, 12, "U"},
        {"diesel 015, nao contribuinte", true, kNaoContribuinte, "U", 1.12, 880, 985.60, 6000, 0, 0, 0, 0, 0, "N"},
        {"diesel 002, contribuinte final, grupo D", true, kContribuinteFinal, "D", 1.12, 1000, 1120, 6000, 0, 0, 0, 0, 0, "N"},
        {"linha comum com os mesmos numeros, grupo D", false, kContribuinteFinal, "D", 1.12, 880, 985.60, 6000, 0, 1033.52, 0, 0,
         1.12, "D"},
    };
    for (const Caso& c : casos) {
        LinhaDifal l;
        l.monofasica = c.monofasica;
        l.icms = c.icms, l.base_calculo_icms = c.base, l.valor_icms_nfe = c.valorIcms, l.valor_total = c.total;
        l.aliq_icms_interna_uf_destino = 18, l.percentual_combate_pobreza = c.fcp, l.percentual_icms_inter_part = 100;
        // A single-phase line must clear this 5 as well as skip the calculation, or a DIFAL
        // computed before the line became single-phase would stay on it.
        l.valor_icms_inter_uf_destino = 5; // what an earlier run left
        CalculaDifal(l, c.destinatario, QString::fromLatin1(c.formaGrupo));
        EXPECT_DOUBLE_EQ(l.valor_icms_inter_uf_destino, c.destino) << c.nome;
        EXPECT_DOUBLE_EQ(l.valor_icms_inter_uf_rem, c.origem) << c.nome;
        EXPECT_DOUBLE_EQ(l.valor_combate_pobreza, c.pobreza) << c.nome;
        EXPECT_DOUBLE_EQ(l.aliquota_icms_inter, c.inter) << c.nome;
        EXPECT_EQ(l.forma_calculo_difal, QString::fromLatin1(c.forma)) << c.nome;
    }
}

TEST(DifalItemNota, PaginaPerguntaEAliquotaRecusada)
{
    // The page is shown for the operation codes starting with 6 and 7 and hidden for those
    // starting with 5 and 1. An empty code hides it too, so a line without a code yet is valid
    // input.
    for (const auto& [cfop, mostra] : std::initializer_list<std::pair<const char*, bool>>{
             {"6101", true}, {"7101", true}, {"5101", false}, {"1101", false}, {"", false}})
        EXPECT_EQ(ExibeAbaDifal(QString::fromLatin1(cfop)), mostra) << cfop;

    LinhaDifal l;
    // A line with no DIFAL values raises no question; a single cent in the poverty fund alone is
    // enough to ask before recalculating.
    EXPECT_FALSE(PerguntaRecalculoDifal(l));
    l.valor_combate_pobreza = 0.01;
    EXPECT_TRUE(PerguntaRecalculoDifal(l));

    // The limit is exclusive: 99.99 still leaves a positive divisor for the double base, while 100
    // would leave none.
    EXPECT_FALSE(RecusaAliquotaDestino(99.99));
    EXPECT_TRUE(RecusaAliquotaDestino(100));
    // Should a rate of 100 reach the double base all the same, it ends without DIFAL.
    LinhaDifal cheia = linhaDifal();
    cheia.aliq_icms_interna_uf_destino = 100;
    // With the fund at 0 the divisor is exactly 1 - 1.00 = 0, the division by zero this case is
    // after; the standard 2% would make it negative instead.
    cheia.percentual_combate_pobreza = 0;
    CalculaDifal(cheia, kContribuinteFinal, QStringLiteral("D"));
    EXPECT_EQ(cheia.forma_calculo_difal, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(cheia.valor_icms_inter_uf_destino, 0);
}

// --- ICMS relief.

ContextoDesoneracao elegivel(int tipo)
{
    ContextoDesoneracao c;
    c.tipoTributacao = tipo;
    c.exigeBeneficio = 1;
    c.possuiResolucao = 1;
    c.empresaPossuiBeneficio = true;
    c.codigoAjuste = QStringLiteral("SP10090721");
    return c;
}

TEST(DesoneracaoItemNota, ValorMotivoEAjuste)
{
    // Without a reduction, relief is the tax inside a grossed-up value: 1000 / 0.88 x 0.12 =
    // 136.36 and a fraction. With a reduction of 40, only 60% of the rate applies: 1000 x (1 -
    // 0.072) / 0.88 - 1000 = 54.55, about. A condition that fails clears the old amount together
    // with reason and code, except a missing resolution, which leaves all three as they were.
    struct Caso {
        const char* nome;
        ContextoDesoneracao contexto;
        double reducao, aliquota;
        double anterior; // relief already on the line
        double esperado;
        bool marcado;    // reason 9 and adjustment code set
    };
    ContextoDesoneracao diferido = elegivel(1);
    diferido.diferimento = 1;
    ContextoDesoneracao comReducao = elegivel(1);
    comReducao.tipoReducao = 1;
    ContextoDesoneracao naoExige = elegivel(2);
    naoExige.exigeBeneficio = 0;
    ContextoDesoneracao semBeneficio = elegivel(2);
    semBeneficio.empresaPossuiBeneficio = false;
    ContextoDesoneracao semResolucao = elegivel(2);
    semResolucao.possuiResolucao = 0;
    const Caso casos[] = {
        {"isento", elegivel(2), 0, 12, 0, 1000.0 / 0.88 * 0.12, true},
        {"outras", elegivel(3), 0, 12, 0, 1000.0 / 0.88 * 0.12, true},
        {"tributado com reducao de 40", comReducao, 40, 12, 0, 1000.0 * (1 - 0.12 * 0.6) / 0.88 - 1000.0, true},
        {"tributado com reducao zero limpa", comReducao, 0, 12, 50, 0, false},
        {"tributado diferido", diferido, 0, 12, 0, 1000.0 / 0.88 * 0.12, true},
        {"tributado sem diferimento nem reducao limpa", elegivel(1), 0, 12, 50, 0, false},
        {"produto nao exige beneficio limpa", naoExige, 0, 12, 50, 0, false},
        {"empresa sem beneficio limpa", semBeneficio, 0, 12, 50, 0, false},
        {"sem aliquota limpa", elegivel(2), 0, 0, 50, 0, false},
        {"sem resolucao mantem", semResolucao, 0, 12, 50, 50, true},
    };
    for (const Caso& c : casos) {
        LinhaDesoneracao l;
        l.valor_total = 1000;
        l.aliquota_desoneracao = c.aliquota;
        l.reducao_base_icms = c.reducao;
        l.valor_desoneracao = c.anterior;
        // Earlier relief comes with its reason and code, as a finished line would have them.
        // Without this, the clearing cases would find both null from the start and prove nothing.
        if (c.anterior > 0) {
            l.motivo_desoneracao_icms = 9;
            l.cod_ajuste_icms_desonerado = QStringLiteral("SP10090721");
        }
        CalculaDesoneracao(l, c.contexto, 1000);
        EXPECT_NEAR(l.valor_desoneracao, c.esperado, 1e-9) << c.nome;
        // Reason and code must be null, not 0 or empty text, when there is no relief; they are set
        // and cleared together with the amount.
        EXPECT_EQ(l.motivo_desoneracao_icms.isNull(), !c.marcado) << c.nome;
        EXPECT_EQ(l.cod_ajuste_icms_desonerado.isNull(), !c.marcado) << c.nome;
        if (c.marcado)
            EXPECT_EQ(l.motivo_desoneracao_icms.toInt(), 9) << c.nome;
    }
    // The result is not rounded.
    LinhaDesoneracao l;
    l.valor_total = 1000;
    l.aliquota_desoneracao = 12;
    CalculaDesoneracao(l, elegivel(2), 1000);
    // The exact value is 136.3636 and so on, so equality with 136.36 would mean that the
    // calculation had rounded to cents.
    EXPECT_NE(l.valor_desoneracao, 136.36);
    // A line of no value is left alone; a rate of 100 is refused when typed.
    LinhaDesoneracao zero;
    zero.valor_desoneracao = 7;
    zero.aliquota_desoneracao = 12;
    // The operation value passed is 1000, so it is the line's own total that stops the
    // calculation, and the earlier 7 is kept instead of being cleared.
    CalculaDesoneracao(zero, elegivel(2), 1000);
    EXPECT_DOUBLE_EQ(zero.valor_desoneracao, 7);
    EXPECT_TRUE(RecusaAliquotaDesoneracao(100));
    EXPECT_FALSE(RecusaAliquotaDesoneracao(99));
}

TEST(DesoneracaoItemNota, ValorDaOperacao)
{
    // The figures make each route to the value recognisable: weight times price is 450 x 20 =
    // 9000, quantity times price is 3 x 20 = 60, and the stored total is 8500, which neither
    // product gives. The unit is in lower case to show that the match with KG ignores case.
    LinhaDesoneracao kg;
    kg.unidade = QStringLiteral("kg");
    kg.quantidade = 3, kg.peso = 450, kg.valor_unitario = 20, kg.valor_total = 8500;
    LinhaDesoneracao un = kg;
    un.unidade = QStringLiteral("UN");
    LinhaDesoneracao comDesconto = un;
    comDesconto.desconto_valor = 10;
    // The flags are complementary note, point of sale and fiscal coupon, in that order; the plain
    // note has none of them set.
    const NotaDesoneracao pdv{false, true, false}, pdvCupom{false, true, true}, comum{}, complementar{true, false, false};
    struct Caso {
        const char* nome;
        std::optional<NotaDesoneracao> nota;
        LinhaDesoneracao linha;
        double esperado;
    };
    // The stored total counts for a complementary note, and for a point-of-sale note only while it
    // has neither coupon nor line discount. Otherwise the value is recomputed from the price, by
    // weight for KG and by quantity for other units. Without a note the value is 0.
    const Caso casos[] = {
        {"sem nota", std::nullopt, un, 0},
        {"complementar", complementar, kg, 8500},
        {"ponto de venda sem cupom", pdv, un, 8500},
        {"ponto de venda com cupom", pdvCupom, un, 60},
        {"ponto de venda com desconto", pdv, comDesconto, 60},
        {"comum em KG pelo peso", comum, kg, 9000},
        {"comum pela quantidade", comum, un, 60},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ValorOperacaoDesoneracao(c.nota, c.linha), c.esperado) << c.nome;
}

// --- Single-phase ICMS.

TEST(MonofasicoItemNota, QuantidadeTributavel)
{
    struct Caso {
        const char* unidade;
        const char* tributavel;
        double quantidade, esperado;
    };
    // Only kilograms are converted: 2500 KG are 2.5 TON, and 2 KG are 2000 G. A negative quantity
    // gives 0, and so does MC to KG, a pair without a conversion. Litres against M3 pass through
    // unchanged, so 1000 stays 1000, and an empty taxable unit also keeps the quantity.
    const Caso casos[] = {
        {"KG", "TON", 2500, 2.5}, {"kg", "TON", -1, 0}, {"KG", "G", 2, 2000}, {"KG", "G", 0, 0},
        {"MC", "KG", 10, 0},      {"L", "L", 1000, 1000}, {"L", "M3", 1000, 1000}, {"UN", "", 4, 4},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(QuantidadeTributavel(QString::fromLatin1(c.unidade), QString::fromLatin1(c.tributavel), c.quantidade),
                         c.esperado)
            << c.unidade << "/" << c.tributavel;
}

TEST(MonofasicoItemNota, MisturaEDestinoDosCombustiveis)
{
    AliquotasMonofasicas a;
    a.adRem = 1.12;
    a.reducaoAdRem = 0;
    a.indiceMistura = 12;
    a.motivoReducaoAdRem = 1;
    // The destination share may be stored as a fraction or as a percentage: 0.5 and 50 must both
    // turn the ad-rem rate of 1.12 into 0.56.
    for (const double destino : {0.5, 50.0}) {
        for (const qlonglong anp : {420102004LL, 420102005LL, 420105001LL}) {
            a.destino = destino;
            a.codigoProdutoAnp = anp;
            LinhaMonofasica l;
            // The rates must be applied before the calculation, which reads the retained rate and
            // the mixture index that this call puts on the line.
            AplicaAliquotasMonofasicas(l, a, QStringLiteral("015"), true);
            EXPECT_DOUBLE_EQ(l.adremicmsreten, 0.56) << destino;
            EXPECT_EQ(l.motredadrem, 1);
            // A mixture index of 12 splits the 1000 litres into 880 taxed now and 120 retained.
            // The line's own ICMS is 880 x 1.12 = 985.60; the retained part is charged at its own
            // rate.
            CalculaIcmsMonofasico(l, QStringLiteral("015"), 1000);
            EXPECT_DOUBLE_EQ(l.base_calculo_icms, 880);
            EXPECT_DOUBLE_EQ(l.qbcmonoreten, 120);
            EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 985.6);
            // 0.56 x 120 = 67.20, then half of it for the three fuels.
            EXPECT_DOUBLE_EQ(l.vicmsmonoreten, 33.6) << destino << " " << anp;
        }
    }
    // Another fuel keeps the whole retained value.
    a.destino = 50;
    a.codigoProdutoAnp = 320102001LL;
    LinhaMonofasica l;
    AplicaAliquotasMonofasicas(l, a, QStringLiteral("015"), true);
    CalculaIcmsMonofasico(l, QStringLiteral("015"), 1000);
    EXPECT_DOUBLE_EQ(l.vicmsmonoreten, 67.2);
}

TEST(MonofasicoItemNota, ColunasPorSituacao)
{
    AliquotasMonofasicas a;
    a.adRem = 1.5, a.reducaoAdRem = 10, a.icmsDiferido = 40, a.adRemRetidoAnteriormente = 0.8;
    // Returns a line with a leftover in each single-phase column, so a column that a tax situation
    // should clear or overwrite shows up if it is skipped. The 3 matches no expected result other
    // than the one marked as kept, and the reason 1 differs from the default of 9.
    const auto sujo = [] {
        LinhaMonofasica l;
        l.qbcmonoreten = l.adremicmsreten = l.vicmsmonoreten = 3;
        l.qbcmonoret = l.adremicmsret = l.vicmsmonoret = 3;
        l.vicmsmonoop = l.vicmsmonodif = l.percentual_indice_mistura = l.percentual_destino = 3;
        l.motredadrem = 1;
        return l;
    };
    // Not flagged single-phase: every single-phase column zeroed, though the code ends in 15.
    LinhaMonofasica l = sujo();
    AplicaAliquotasMonofasicas(l, a, QStringLiteral("015"), false);
    for (const double v : {l.qbcmonoreten, l.adremicmsreten, l.vicmsmonoreten, l.qbcmonoret, l.adremicmsret, l.vicmsmonoret,
                           l.vicmsmonoop, l.vicmsmonodif, l.percentual_indice_mistura, l.percentual_destino})
        EXPECT_DOUBLE_EQ(v, 0);
    // The reason does not go to 0 like the amounts: its neutral value is 9.
    EXPECT_EQ(l.motredadrem, 9);

    l = sujo();
    AplicaAliquotasMonofasicas(l, a, QStringLiteral("002"), true);
    EXPECT_DOUBLE_EQ(l.icms, 1.5);
    // Here the whole quantity is the base, with no mixture split: 1000 x 1.5 = 1500.
    CalculaIcmsMonofasico(l, QStringLiteral("002"), 1000);
    EXPECT_DOUBLE_EQ(l.base_calculo_icms, 1000);
    EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 1500);

    l = sujo();
    AplicaAliquotasMonofasicas(l, a, QStringLiteral("053"), true);
    EXPECT_DOUBLE_EQ(l.icms, 1.5);
    EXPECT_DOUBLE_EQ(l.reducao_base_icms, 10);
    EXPECT_DOUBLE_EQ(l.icms_diferido, 40);
    // Applying the rates clears the operation amount, and only the calculation fills it. Between
    // the two calls the line therefore holds no stale 3.
    EXPECT_DOUBLE_EQ(l.vicmsmonoop, 0);
    CalculaIcmsMonofasico(l, QStringLiteral("053"), 1000);
    // The operation is 1000 x 1.5 = 1500; 40% of it, 600, is deferred and 900 remains as the ICMS
    // of the line. The reduction of 10 is carried on the line but does not lower these amounts.
    EXPECT_DOUBLE_EQ(l.vicmsmonoop, 1500);
    EXPECT_DOUBLE_EQ(l.vicmsmonodif, 600);
    EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 900);

    l = sujo();
    AplicaAliquotasMonofasicas(l, a, QStringLiteral("061"), true);
    // Tax retained earlier is not charged again, so the line's own rate, base and ICMS are 0 and
    // the figures go to the ret columns.
    EXPECT_DOUBLE_EQ(l.icms, 0);
    EXPECT_DOUBLE_EQ(l.adremicmsret, 0.8);
    EXPECT_DOUBLE_EQ(l.qbcmonoret, 3); // kept
    EXPECT_DOUBLE_EQ(l.adremicmsreten, 0);
    CalculaIcmsMonofasico(l, QStringLiteral("061"), 1000);
    EXPECT_DOUBLE_EQ(l.base_calculo_icms, 0);
    EXPECT_DOUBLE_EQ(l.valor_icms_nfe, 0);
    // The calculation replaces the kept 3 with the full quantity, and 1000 x 0.8 gives the 800
    // retained earlier.
    EXPECT_DOUBLE_EQ(l.qbcmonoret, 1000);
    EXPECT_DOUBLE_EQ(l.vicmsmonoret, 800);

    EXPECT_TRUE(CaptionsMonofasicas(QStringLiteral("061")));
    // Ending in 61 is not enough for the single-phase captions; the leading digit counts too.
    EXPECT_FALSE(CaptionsMonofasicas(QStringLiteral("161")));

    // The ad-rem exit recomputes only on a change and remembers a positive rate.
    double valor = 1, anterior = 0.5, aliquota = 0.5;
    // Leaving the field with the rate it already had must not touch the amount, even though 100 x
    // 0.5 would be 50: the 1 survives.
    SaidaAdRem(0.5, 100, valor, anterior, aliquota);
    EXPECT_DOUBLE_EQ(valor, 1);
    SaidaAdRem(0.7, 100, valor, anterior, aliquota);
    EXPECT_DOUBLE_EQ(valor, 70);
    EXPECT_DOUBLE_EQ(anterior, 0.7);
    EXPECT_DOUBLE_EQ(aliquota, 0.7);
    // A rate of 0 is a change like the others and brings amount and previous rate to 0, but the
    // remembered rate stays at 0.7, the last positive one.
    SaidaAdRem(0, 100, valor, anterior, aliquota);
    EXPECT_DOUBLE_EQ(valor, 0);
    EXPECT_DOUBLE_EQ(anterior, 0);
    EXPECT_DOUBLE_EQ(aliquota, 0.7);
}

// --- What is read of the database.

class ImpostosItemNotaBanco : public NotaAvulsaTest {
protected:
    // The base set-up must come first, because it provides the database that the script is then
    // loaded into. A script that cannot be opened is a fatal failure here, so the test body does
    // not run against missing rows.
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/impostos_item.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db().adminExec(f.readAll().toStdString());
    }
};

TEST_F(ImpostosItemNotaBanco, DestinatarioEFormaDoGrupo)
{
    struct Caso {
        QVariant cliente, fornecedor;
        std::optional<DestinatarioDifal> esperado;
    };
    // The client is looked up before the supplier, which counts when there is no client. Ids of 0
    // and ids without a row both give an empty result, the input on which CalculaDifal ends in N
    // without a message.
    const Caso casos[] = {
        {20, QVariant(), DestinatarioDifal{9, 1, 1}},
        {21, QVariant(), DestinatarioDifal{1, 0, 1}},
        {22, QVariant(), DestinatarioDifal{1, 0, 0}},
        {23, QVariant(), DestinatarioDifal{2, 0, 0}},
        {QVariant(), 24, DestinatarioDifal{1, 0, 0}},
        {21, 24, DestinatarioDifal{1, 0, 1}}, // the client's row first
        {0, 0, std::nullopt},
        {99, QVariant(), std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto d = LeDestinatarioDifal(sessao(), c.cliente, c.fornecedor);
        // Fatal on a mismatch, so that inside the next block the expected value is known to exist
        // whenever the read one does.
        ASSERT_EQ(d.has_value(), c.esperado.has_value()) << c.cliente.toString().toStdString();
        if (d) {
            EXPECT_EQ(d->indicador, c.esperado->indicador) << c.cliente.toString().toStdString();
            EXPECT_EQ(d->naoContribuinte, c.esperado->naoContribuinte);
            EXPECT_EQ(d->consumidorFinal, c.esperado->consumidorFinal);
        }
    }
    // An empty form and a missing row both read as N, so the caller sees one value for no form in
    // the group.
    EXPECT_EQ(FormaCalculoDifalGrupo(sessao(), 1001, QStringLiteral("2"), 1), QStringLiteral("D"));
    EXPECT_EQ(FormaCalculoDifalGrupo(sessao(), 1001, QStringLiteral("3"), 1), QStringLiteral("N")); // empty form
    EXPECT_EQ(FormaCalculoDifalGrupo(sessao(), 1001, QStringLiteral("2"), 2), QStringLiteral("N")); // no row
    EXPECT_EQ(FormaCalculoDifalGrupo(sessao(), 2001, QStringLiteral("2"), 1), QStringLiteral("U"));
}

TEST_F(ImpostosItemNotaBanco, BeneficioEmpresaENota)
{
    const auto b = CarregaBeneficioDesoneracao(sessao(), 2001, QStringLiteral("2"), 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->possuiResolucao, 1);
    EXPECT_DOUBLE_EQ(b->aliquota, 12);
    EXPECT_DOUBLE_EQ(b->reducao, 40);
    EXPECT_EQ(b->codigoAjuste, QStringLiteral("SP10090721"));
    // Each lookup changes one key of the row found above and must find nothing: there is no
    // fallback to a neighbouring row.
    EXPECT_FALSE(CarregaBeneficioDesoneracao(sessao(), 2001, QStringLiteral("3"), 1));
    EXPECT_FALSE(CarregaBeneficioDesoneracao(sessao(), 1001, QStringLiteral("2"), 1));

    // The benefit belongs to the pair of tax situation and company: changing either one alone
    // gives false.
    EXPECT_TRUE(EmpresaPossuiBeneficio(sessao(), QStringLiteral("020"), 1));
    EXPECT_FALSE(EmpresaPossuiBeneficio(sessao(), QStringLiteral("020"), 2));
    EXPECT_FALSE(EmpresaPossuiBeneficio(sessao(), QStringLiteral("040"), 1));

    // Notes 201 to 203 supply the flag combinations that ValorOperacaoDesoneracao tells apart. An
    // unknown note gives an empty result, which that function values at 0.
    const auto pdv = LeNotaDesoneracao(sessao(), 201);
    ASSERT_TRUE(pdv);
    EXPECT_TRUE(pdv->pontoVenda);
    EXPECT_FALSE(pdv->cupom);
    EXPECT_FALSE(pdv->complementar);
    const auto cupom = LeNotaDesoneracao(sessao(), 202);
    ASSERT_TRUE(cupom);
    EXPECT_TRUE(cupom->pontoVenda && cupom->cupom);
    EXPECT_TRUE(LeNotaDesoneracao(sessao(), 203)->complementar);
    EXPECT_FALSE(LeNotaDesoneracao(sessao(), 999));
}

TEST_F(ImpostosItemNotaBanco, AliquotasMonofasicasPeloMaterial)
{
    // The bulk product has no group of its own: the row comes from the product sharing its material.
    const AliquotasMonofasicas a = CarregaAliquotasMonofasicas(sessao(), 1002, QStringLiteral("2"), QStringLiteral("015"));
    EXPECT_DOUBLE_EQ(a.adRem, 1.12);
    EXPECT_DOUBLE_EQ(a.reducaoAdRem, 10);
    EXPECT_DOUBLE_EQ(a.adRemRetidoAnteriormente, 0.9);
    EXPECT_DOUBLE_EQ(a.destino, 50);
    EXPECT_EQ(a.motivoReducaoAdRem, 1);
    EXPECT_DOUBLE_EQ(a.indiceMistura, 12);
    // One of the three fuels whose retained value is halved in the mixture test, so this row leads
    // to that branch.
    EXPECT_EQ(a.codigoProdutoAnp.toLongLong(), 420105001LL);
    const AliquotasMonofasicas b = CarregaAliquotasMonofasicas(sessao(), 1001, QStringLiteral("3"), QStringLiteral("061"));
    EXPECT_EQ(b.motivoReducaoAdRem, 9); // missing reason
    EXPECT_DOUBLE_EQ(b.adRemRetencao, 0.5);
    // No row is not an error: the rates stay at 0 and the reason is 9, the same default as for a
    // row without a reason.
    const AliquotasMonofasicas nenhuma = CarregaAliquotasMonofasicas(sessao(), 1001, QStringLiteral("2"), QStringLiteral("061"));
    EXPECT_DOUBLE_EQ(nenhuma.adRem, 0);
    EXPECT_EQ(nenhuma.motivoReducaoAdRem, 9);
    EXPECT_EQ(nenhuma.codigoProdutoAnp.toInt(), 0);
}

// The demo shows each case: the interstate sale to a final consumer who pays no ICMS, the relief
// benefit company 4 holds, the single-phase diesel, the stocked depot.
using ImpostosItemNotaDemo = Database1Test;

// Uses the plain database fixture, so the rows come from the demo data alone and not from the
// script of the tests above. The demo must be loaded before the first read.
TEST_F(ImpostosItemNotaDemo, CasosDaDemonstracao)
{
    demo::loadDemoData(db());
    db::Session& s = sessao();
    const auto destinatario = LeDestinatarioDifal(s, 4611, QVariant());
    ASSERT_TRUE(destinatario);
    EXPECT_EQ(destinatario->naoContribuinte, 1);
    LinhaDifal l;
    l.icms = 12, l.base_calculo_icms = 1000, l.valor_icms_nfe = 120, l.valor_total = 1000;
    l.aliq_icms_interna_uf_destino = 18, l.percentual_combate_pobreza = 2, l.percentual_icms_inter_part = 100;
    // Chains the calls as the note does: recipient, form of the group, then calculation. The
    // recipient is a non-taxpayer, so U is the result whatever form the group holds, and 1000 x
    // 18% - 120 gives the 60.
    CalculaDifal(l, destinatario, FormaCalculoDifalGrupo(s, 50210, QStringLiteral("5"), 501));
    EXPECT_EQ(l.forma_calculo_difal, QStringLiteral("U"));
    EXPECT_DOUBLE_EQ(l.valor_icms_inter_uf_destino, 60);

    EXPECT_TRUE(EmpresaPossuiBeneficio(s, QStringLiteral("020"), 4));
    const auto beneficio = CarregaBeneficioDesoneracao(s, 50210, QStringLiteral("5"), 501);
    ASSERT_TRUE(beneficio);
    EXPECT_EQ(beneficio->codigoAjuste, QStringLiteral("MS10000021"));

    const AliquotasMonofasicas diesel = CarregaAliquotasMonofasicas(s, 61110, QStringLiteral("5"), QStringLiteral("015"));
    EXPECT_DOUBLE_EQ(diesel.adRem, 1.12);
    EXPECT_DOUBLE_EQ(diesel.indiceMistura, 12);
    // Compared as an optional, so a depot that is not found fails the check instead of being
    // dereferenced.
    EXPECT_EQ(NomeAlmoxarifadoComEstoque(s, 501, 4, 5021), std::optional<QString>(QStringLiteral("DEPOSITO GOIANIA")));
}

} // namespace
} // namespace trelm::test
