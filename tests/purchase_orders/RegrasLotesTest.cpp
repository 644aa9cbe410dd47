// The batch pages' arithmetic and decision tables.

#include "purchase_orders/RegrasLotes.h"

#include <gtest/gtest.h>

namespace trelm::purchase_orders {
namespace {

// The expected figures are worked by hand, so a change in the rounding rule or in the order of the
// deductions shows up as a different number.
TEST(RegrasLotesTest, RoundingTotalsAndNetWeights)
{
    // 0.125 and 0.375 are exact in binary, so both are true ties, and a tie goes to the even last
    // digit: 0.125 gives 0.12 and 0.375 gives 0.38. Rounding halves up would give 0.13 for the
    // first.
    EXPECT_DOUBLE_EQ(Redonda(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(Redonda(2, 0.375), 0.38);
    EXPECT_DOUBLE_EQ(TotalLinha(100.125, 10.00, false), 1001.25);
    // With the last argument true the product is divided by 15: 100.125 × 10 / 15 = 66.75. The
    // weight is not cut to two decimals before multiplying, which would give 66.70 or 66.80.
    EXPECT_DOUBLE_EQ(TotalLinha(100.125, 10.00, true), 66.75);
    // Live weight saved: 1000 kg, 3 % applied, 50 % yield, 5 kg off.
    EXPECT_DOUBLE_EQ(PesoLiquidoVivoGravacao(1000, 3, 50.0, 5), 480);
    // Without a yield the weight part counts as zero, but the 5 kg are still taken off. The result
    // is not held at zero, so callers can receive a negative weight.
    EXPECT_DOUBLE_EQ(PesoLiquidoVivoGravacao(1000, 3, std::nullopt, 5), -5);
    // While editing: the applied discount wins over the typification's, then the kilograms.
    EXPECT_DOUBLE_EQ(PesoLiquidoVivo(1000, 3, 10, 5), 965);
    // An applied discount of 0 falls back to the typification's 10 %: 1000 - 100 = 900.
    EXPECT_DOUBLE_EQ(PesoLiquidoVivo(1000, 0, 10, 0), 900);
    // The percentage comes off before the kilogram: 500 - 10 - 1 = 489. The other order would give
    // 499 × 0.98 = 489.02.
    EXPECT_DOUBLE_EQ(PesoLiquidoCarcaca(500, 2, 1), 489);
}

TEST(RegrasLotesTest, CalculatedPriceBonusAndFunrural)
{
    struct Caso {
        // desconto is a percentage of the negotiated price, while tipo decides whether bonus is
        // read as an amount or as a percentage.
        double negociado, desconto;
        const char* tipo;
        double bonus, esperado;
    } casos[] = {
        {250.00, 2, "V", 0, 245.00},  // 2 % of 250,00 is 5,00
        {250.00, 0, "V", 3, 253.00},  // a value per unit
        {250.00, 0, "P", 2, 255.00},  // a percentage of the price
        {250.00, 2, "", 2, 250.00},   // any other kind is a percentage
    };
    // The last row shows that both percentages are taken from the negotiated price: 250 - 5 + 5 =
    // 250.00. A bonus on the discounted 245.00 would add 4.90 and give 249.90.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(UnitarioCalculado(c.negociado, c.desconto, QString::fromLatin1(c.tipo), c.bonus), c.esperado)
            << c.tipo << c.bonus;
    EXPECT_DOUBLE_EQ(*FunruralLinha(1000, 1.5, true, false), 15);
    // A rate of 0 does not mean a funrural of zero here: 2.3 % is charged instead, so 1000 gives
    // 23.
    EXPECT_DOUBLE_EQ(*FunruralLinha(1000, 0, true, false), 23); // no rate on the order
    // The result is an optional, and these two checks ask for no value at all, which differs from
    // a funrural of 0. Either flag is enough to switch it off.
    EXPECT_FALSE(FunruralLinha(1000, 1.5, false, false));
    EXPECT_FALSE(FunruralLinha(1000, 1.5, true, true));
    // Both percentages apply to the 300 and are then added: 300 + 3 + 6 = 309. Compounding them
    // would give 309.06.
    EXPECT_DOUBLE_EQ(ValorBaseContrato(300, 1, 2, "P"), 309);
    // The fixed 10 does not enlarge the base of the percentage: 300 + 10 + 5 % of 300 = 325, not
    // 325.50.
    EXPECT_DOUBLE_EQ(ValorNegociadoContrato(300, 10, "V", 5, "P"), 325);
}

TEST(RegrasLotesTest, BatchTotalsWithAndWithoutTheBonusProgramme)
{
    // The three figures are percentages of the batch value after funrural. With 10000 - 230 = 9770
    // they give 97.70, 195.40 and 293.10.
    const BonusLote bonus{.fidelidade = 1, .ue = 2, .qualidade = 3};
    struct Caso {
        // ue has an effect only together with programa: the first row has it on without the
        // programme and gets no bonus. acertado at 0 means no settled funrural, so the 230 passed
        // in the call is deducted.
        bool programa, ue;
        double acertado, fidelidade, bonusUE, qualidade, liquido;
    } casos[] = {
        {false, true, 0, 0, 0, 0, 9770},
        {true, false, 0, 97.70, 0, 293.10, 10160.80},
        {true, true, 0, 97.70, 195.40, 293.10, 10356.20},
        {true, true, 100, 99, 198, 297, 10494}, // the settled funrural wins
    };
    for (const Caso& c : casos) {
        const TotaisLote t = CalculaTotaisLote(10000, 230, c.acertado, bonus, c.programa, c.ue);
        EXPECT_DOUBLE_EQ(t.bonusFidelidade, c.fidelidade);
        EXPECT_DOUBLE_EQ(t.bonusUE, c.bonusUE);
        EXPECT_DOUBLE_EQ(t.bonusQualidade, c.qualidade);
        // In the last row the settled 100 replaces the 230 and also moves the base of the bonuses:
        // 9900 + 99 + 198 + 297 = 10494.
        EXPECT_NEAR(t.valorLiquido, c.liquido, 1e-9) << c.programa << c.ue << c.acertado;
    }
}

// The arguments are the heads settled so far, the line's old quantity, its new quantity and the
// weighed heads. The check is total - old + new <= weighed, so here 10 - 6 + 7 = 11 is refused.
TEST(RegrasLotesTest, SettlementHeadsMoveBetweenLinesButNeverExceedTheWeighedHeads)
{
    // 10 weighed heads, 6 + 4 settled.
    EXPECT_FALSE(QuantidadePermitida(10, 6, 7, 10)); // raising one line
    EXPECT_TRUE(QuantidadePermitida(10, 6, 5, 10));  // lowering it first
    // Reaching the limit exactly is allowed: 9 - 4 + 5 = 10. Lowering one line first is what makes
    // room for raising the other.
    EXPECT_TRUE(QuantidadePermitida(9, 4, 5, 10));   // then raising the other
}

TEST(RegrasLotesTest, ButtonsOfTheSettlementPageByBatchState)
{
    using M = ModoLiberacao;
    struct Caso {
        // Flags left out of a row keep the defaults of EstadoLote, so each row names just the ones
        // that matter to it. The empty state stands for no batch, and there everything is off.
        EstadoLote lote;
        bool precos, liberacao;
        M modo;
        // An unreleased batch offers price changes, release and commission together once its
        // slaughter is closed, or earlier when pesoMorto is false. Releasing it turns the release
        // button into an undo, and an active settlement takes that away too.
        bool classificacaoDesabilitada, romaneio, comissao;
    } casos[] = {
        {{}, false, false, M::Inalterado, true, false, false},
        {{.existe = true, .acertoEncerrado = true, .encerradoAbate = true}, false, false, M::Inalterado, true, true, false},
        {{.existe = true, .encerradoAbate = false, .pesoMorto = true}, false, false, M::Inalterado, false, true, false},
        {{.existe = true, .encerradoAbate = false, .pesoMorto = false}, true, true, M::Liberar, false, true, true},
        {{.existe = true, .encerradoAbate = true}, true, true, M::Liberar, false, true, true},
        {{.existe = true, .encerradoAbate = true, .liberado = true}, false, true, M::Desfazer, false, true, false},
        {{.existe = true, .encerradoAbate = true, .liberado = true, .acertoAtivo = true}, false, false, M::Inalterado, false,
         true, false},
    };
    // The rows have no name, so their index is printed to tell which one failed.
    int i = 0;
    for (const Caso& c : casos) {
        const BotoesAcerto b = BotoesPorLote(c.lote);
        EXPECT_EQ(b.alteraPrecos, c.precos) << i;
        EXPECT_EQ(b.liberacao, c.liberacao) << i;
        EXPECT_EQ(b.modo, c.modo) << i;
        EXPECT_EQ(b.desabilitaClassificacao, c.classificacaoDesabilitada) << i;
        EXPECT_EQ(b.romaneio, c.romaneio) << i;
        EXPECT_EQ(b.comissao, c.comissao) << i;
        ++i;
    }
}

TEST(RegrasLotesTest, CancelAndReturnButtons)
{
    struct Caso {
        bool alcada;
        double quantidade;
        bool linhas;
        const char* situacao;
        // Visible and enabled are separate answers. A received head or listed price lines leave
        // the button in view but disabled, while a missing alcada hides both buttons.
        bool cancela, retorna, habilitados;
    } casos[] = {
        {false, 0, false, "A", false, false, false},
        {true, 0, false, "A", true, false, true},
        {true, 0, false, "C", false, true, true},
        {true, 1, false, "A", true, false, false}, // one received head
        {true, 0, true, "C", false, true, false},  // price lines listed
    };
    for (const Caso& c : casos) {
        // The state picks the button: "A" shows cancel and "C" shows return, so the two are not
        // shown together in these rows.
        const BotoesCancelamento b = BotoesCancelamentoLote(c.alcada, true, c.quantidade, c.linhas, c.situacao);
        EXPECT_EQ(b.cancelaVisivel, c.cancela) << c.situacao << c.quantidade;
        EXPECT_EQ(b.retornaVisivel, c.retorna);
        EXPECT_EQ(b.habilitados, c.habilitados);
    }
}

TEST(RegrasLotesTest, EditableColumnsOnEnteringAndOnMoving)
{
    // Columns: quantidadeAcerto, descontoEfetuado, especiePauta, especieNota, classificacao, quantidade,
    // pesoBruto, unitario.
    struct Caso {
        const char* nome;
        ContextoEdicao c;
        // The same context can answer differently on entering and on moving: a live line with
        // quota 2 and permission has unitario editable on entering and locked on moving.
        bool entrando;
        // quantidade and pesoBruto open for live lines only, and weighing at receiving or
        // segmenting by destination closes them again. A condemnation line keeps pesoBruto open
        // but closes the settled heads, the discount, the classification and quantidade.
        bool acerto, desconto, pauta, nota, classe, qtde, peso, unitario;
    } casos[] = {
        {"carcass without permission", {}, true, true, true, true, true, false, false, false, false},
        {"carcass with permission", {.permissao = 1}, true, true, true, true, true, false, false, false, true},
        {"carcass, quota without release", {.validarCotaOC = 1, .permissao = 1}, true, true, true, true, true, false,
         false, false, false},
        {"carcass moving, released", {.liberado = true, .permiteAlterarPrecos = true}, false, true, true, false, false,
         false, false, false, true},
        {"carcass moving, quota 2", {.validarCotaOC = 2, .permiteAlterarPrecos = true}, false, true, true, true, true,
         false, false, false, false},
        {"discount control", {.controleDesconto = 1, .permissao = 1}, true, true, false, true, true, false, false, false,
         false},
        {"live line", {.ordemVivo = true, .linhaVivo = true}, true, true, true, true, true, true, true, true, true},
        {"live line, moving, weighed at receiving", {.ordemVivo = true, .linhaVivo = true, .liberado = true,
                                                     .pesagemItemRecebimento = 1},
         false, true, true, true, true, true, false, false, true},
        {"live condemnation line", {.ordemVivo = true, .linhaVivo = true, .condenacao = true}, true, false, false, true,
         true, false, false, true, true},
        {"carcass line of a live order, released, moving", {.ordemVivo = true, .liberado = true}, false, true, true,
         false, true, false, false, false, true},
        {"live, quota 2 with permission entering", {.ordemVivo = true, .linhaVivo = true, .validarCotaOC = 2,
                                                    .permissao = 1},
         true, true, true, true, true, true, true, true, true},
        {"live, quota 2 moving", {.ordemVivo = true, .linhaVivo = true, .validarCotaOC = 2, .permissao = 1}, false,
         true, true, true, true, true, true, true, false},
        {"live, segmented by destination", {.ordemVivo = true, .linhaVivo = true, .segmentarVivoDestino = 1}, true,
         true, true, true, true, true, false, false, true},
    };
    for (const Caso& k : casos) {
        const ColunasEditaveis e = ColunasEditaveisPreco(k.c, k.entrando);
        SCOPED_TRACE(k.nome);
        // funrural has no column in the table because it is expected to be editable in every row.
        EXPECT_TRUE(e.funrural);
        EXPECT_EQ(e.quantidadeAcerto, k.acerto);
        EXPECT_EQ(e.descontoEfetuado, k.desconto);
        EXPECT_EQ(e.especiePauta, k.pauta);
        EXPECT_EQ(e.especieNota, k.nota);
        EXPECT_EQ(e.classificacao, k.classe);
        EXPECT_EQ(e.quantidade, k.qtde);
        EXPECT_EQ(e.pesoBruto, k.peso);
        EXPECT_EQ(e.unitario, k.unitario);
    }
}

TEST(RegrasLotesTest, ContractPrices)
{
    // Arrobas are kept to one decimal: 2000 / 15 = 133.33 gives 133.3.
    EXPECT_DOUBLE_EQ(PesoArroba(2000), 133.3);
    struct Caso {
        const char* nome;
        double abate, hedge, mediaHedge;
        bool aVista;
        double indicadores, base, ajustePrazo, acerto;
    } casos[] = {
        {"no carcass", 0, 50, 310, false, -50, 0, 10, 10},
        {"all covered", 100, 100, 310, false, 0, 310, 10, 310 + 10 + 3.1},
        {"none covered", 100, 0, 0, true, 100, 300, 0, 300 + 10 + 3},
        {"half", 100, 50, 320, false, 50, 310, 10, 310 + 10 + 3.1},
        {"nothing at all", 0, 0, 0, false, 0, 0, 10, 10},
    };
    for (const Caso& c : casos) {
        // The base is an average weighted by arrobas: with half of 100 hedged at 320 and the rest
        // at the indicator's 300, (50 × 320 + 50 × 300) / 100 = 310. To it are added the
        // adjustment of 10 and 1 % of the base. With no carcass the base is 0 and nothing is
        // divided.
        const PrecosContrato p = CalculaPrecosContrato(c.abate, 300, c.hedge, c.mediaHedge, 10, "V", 1, c.aVista);
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(p.pesoIndicadores, c.indicadores);
        EXPECT_DOUBLE_EQ(p.base, c.base);
        EXPECT_DOUBLE_EQ(p.ajustePrazo, c.ajustePrazo);
        EXPECT_DOUBLE_EQ(p.valorAcerto, c.acerto);
    }
    // Kind "P": 300 + 6 + the funrural increase.
    EXPECT_DOUBLE_EQ(CalculaPrecosContrato(10, 300, 0, 0, 2, "P", 1, false).valorAcerto, 300 + 6 + 3);
    EXPECT_DOUBLE_EQ(*ArrobasAplicadas(250, 2 * 150), 250);
    // The smaller of the two amounts is applied, and a first amount of 0 gives no value rather
    // than 0.
    EXPECT_DOUBLE_EQ(*ArrobasAplicadas(400, 300), 300);
    EXPECT_FALSE(ArrobasAplicadas(0, 300));
}

TEST(RegrasLotesTest, PriceChecksOfTheRelease)
{
    using F = FalhaPreco;
    struct Caso {
        const char* nome;
        // Prices left out of a row are zero or unset. The first row has no quota price, and with
        // quota control on that alone refuses it, although its unit value equals the calculated
        // one.
        LinhaLiberacao l;
        bool aVista, cota;
        F falha;
        double valor;
    } casos[] = {
        {"no quota of the date", {.valorUnitario = 10, .unitarioCalculado = 10}, true, true, F::SemCota, 0},
        {"cash above the quota", {.valorOriginal = 12, .precoAVista = 11, .precoAPrazo = 13}, true, true, F::AcimaCota, 11},
        {"term compared with the term price", {.valorOriginal = 12, .precoAVista = 11, .precoAPrazo = 13}, false, true,
         F::Nenhuma, 0},
        {"adjusted above quota without release", {.valorUnitario = 12, .unitarioCalculado = 10, .precoAVista = 11},
         true, true, F::SemLiberacao, 11},
        {"adjusted above the release", {.valorUnitario = 12, .unitarioCalculado = 10, .precoAVista = 11,
                                        .liberado = 11.5},
         true, true, F::AcimaLiberacao, 11.5},
        {"within the release", {.valorUnitario = 12, .unitarioCalculado = 10, .precoAVista = 11, .liberado = 12}, true,
         true, F::Nenhuma, 0},
        {"not above the calculation passes whatever the quota", {.valorUnitario = 20, .unitarioCalculado = 20,
                                                                 .precoAVista = 11},
         true, true, F::Nenhuma, 0},
        {"without quota control a raise needs a release", {.valorUnitario = 12, .unitarioCalculado = 10}, true, false,
         F::SemLiberacao, 0},
    };
    for (const Caso& c : casos) {
        // Two comparisons are at work: valorOriginal against the quota price of the payment kind,
        // and valorUnitario against unitarioCalculado. Only a raise over the calculated price asks
        // for a release, which is why 20 against 20 passes with a quota of 11.
        const ResultadoPreco r = ValidaPrecoLinha(c.l, c.aVista, c.cota);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r.falha, c.falha);
        // valor carries the limit that was broken, the quota price or the released price, and
        // stays 0 when there is no such limit to report.
        EXPECT_DOUBLE_EQ(r.valor, c.valor);
    }
}

} // namespace
} // namespace trelm::purchase_orders
