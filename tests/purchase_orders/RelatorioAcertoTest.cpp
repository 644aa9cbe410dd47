// The settlement report (layout A) of the demo order 3300 (dead weight, bought by the arroba) over
// fixture price lines: two batches whose equal lines merge, a rendering line left out, a
// settlement whose recorded funrural is split over its batches with the cents on the lowest one.

#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/EmailAcerto.h"
#include "purchase_orders/RegrasDetalhe.h"
#include "purchase_orders/RelatorioAcerto.h"
#include "purchase_orders/RelatorioAcertoB.h"
#include "purchase_orders/U_OrdemCompraDetalheRelAdiantamento.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>
#include "tests/invoicing/InvoicingFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// The tests share one small settlement case in the database: order 3300 with batches 33001 and
// 33002. SetUp replaces their price lines, acerto() adds a settlement when a test wants one, and
// each test then changes just the rows its own rule depends on before building the report data.
class RelatorioAcertoTest : public test::InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        db().adminExec("update trelm_pec.parametros set imprime_inss = 1, funrural_pessoa_juridica = 2.05 where codigo_empresa = 1");
        // The rancher must have the funrural itemized, with incidence "R" so that the company's
        // rate applies. With the flag at 0 the rate would be 0 and the tests without a settlement
        // would have no funrural to check.
        db().adminExec("update trelm_pec.pecuarista set destaca_funrural = 1, incidencia_funrural = 'R' where id_entidade = 2");
        // Lines are removed by order and by batch, so that a line linked through just one of the
        // two keys cannot add to the totals below.
        db().adminExec("delete from trelm_pec.lote_abate_preco where id_ordem_compra_gado = 3300"
                       " or id_lote_abate in (33001, 33002)");
        // Leftover links to another settlement would make the batches count as settled in the
        // tests that need them unsettled.
        db().adminExec("delete from trelm_pec.acerto_lote where id_lote_abate in (33001, 33002)");
        // Each value is net weight / 15 × unit value: 2950 gives 59000, 1480 gives 29600 and 985.5
        // at 280 gives 18396, together 106996. The rendering line is worth 190 / 15 × 100 =
        // 1266.6667. The "V" line repeats the fourth one, so counting it by mistake would add
        // another 18396.
        db().adminExec(
            "insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado,"
            " id_classificacao_pesagem, id_tipificacao_gado, quantidade, peso, peso_liquido, valor_unitario, tipo_peso) values"
            " (933001, 33001, 3300, 1, 54, 10, 3000, 2950, 300, 'M'),"
            " (933002, 33001, 3300, 1, 56, 1, 200, 190, 100, 'M'),"   // rendering: only with the option
            " (933003, 33002, 3300, 1, 54, 5, 1500, 1480, 300, 'M'),"  // merges with the first
            " (933004, 33002, 3300, 3, 55, 4, 1000, 985.5, 280, 'M'),"
            " (933005, 33002, 3300, 3, 55, 4, 1000, 985.5, 280, 'V')"); // the other weight kind
    }
    // Settles both batches at 2 % with expenses of 100 and an advance of 500. The funrural amount
    // is passed in apart from the rate, so a test can record a total that differs from what the
    // rate gives. Call it once per test, since the ids are fixed.
    void acerto(double funrural)
    {
        db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, aliquota_funrural, valor_funrural,"
                       " valor_despesas, valor_adiantamento, cancelado) values (933000, 3300, 2, " +
                       std::to_string(funrural) + ", 100, 500, 0)");
        db().adminExec("insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)"
                       " values (933001, 933000, 33001), (933002, 933000, 33002)");
    }
    // Rounds halves away from zero, which is not the ties-to-even rule that Redonda follows. It
    // serves the expected values only.
    static double r2(double v) { return std::round(v * 100) / 100; }
};

TEST(RelatorioAcertoFormato, GrossTotalByCurrency)
{
    struct Caso {
        double valor;
        const char* moeda;
        const char* texto;
    };
    // Reais show at least two decimals and at most four: 12.3 becomes 12,30 and 1234.56789 becomes
    // 1.234,5679. Dollars have two and guaranis none, so 1234567.6 rounds up to 1.234.568.
    for (const Caso& c : {Caso{106996, "REAL", "106.996,00"}, Caso{1234.56789, "REAL", "1.234,5679"},
                          Caso{1234.5, "DOLAR", "USD 1.234,50"}, Caso{1234567.6, "GUARANI", "GS 1.234.568"},
                          Caso{12.3, "REAL", "12,30"}})
        EXPECT_EQ(FormataTotalAcerto(c.valor, QString::fromLatin1(c.moeda)), QString::fromUtf8(c.texto)) << c.moeda;
}

TEST_F(RelatorioAcertoTest, LinesMergeAndASettledFunruralSplitsWithTheCentsOnTheLowestBatch)
{
    // 2 % of 106996 is 2139.92. Recording 2139.97 leaves five cents that no batch's own share
    // explains, and the test follows where they go.
    acerto(2139.97);
    OpcoesAcerto o;
    o.ordem = 3300;
    const DadosAcertoA d = DadosRelatorioA(o);
    // The checks below index both lines, so a wrong count has to stop the test here.
    ASSERT_EQ(d.linhas.size(), 2u);
    EXPECT_EQ(d.linhas[0].tipificacao, "CONSERVA"); // ordered by the typing's sign
    EXPECT_DOUBLE_EQ(d.linhas[0].valor, 18396.0);
    EXPECT_DOUBLE_EQ(d.linhas[0].desconto, 10.0);   // the typing's discount
    EXPECT_DOUBLE_EQ(d.linhas[1].quantidade, 15.0);
    EXPECT_DOUBLE_EQ(d.linhas[1].pesoLiquido, 4430.0);
    EXPECT_DOUBLE_EQ(d.linhas[1].valor, 88600.0);
    EXPECT_DOUBLE_EQ(d.totalGeral, 106996.0);
    // The average is per arroba and weighted by weight: 106996 / (5415.5 / 15) = 296.3604.
    EXPECT_DOUBLE_EQ(d.valorUnitarioMedio, 296.3604);
    EXPECT_DOUBLE_EQ(d.funrural, 2139.97);           // 1180.00 + 959.92 + 0.05
    EXPECT_DOUBLE_EQ(d.adiantamento, 500.0);
    EXPECT_DOUBLE_EQ(d.despesas, 100.0);             // the settlement's expenses, once however many batches
    // 106996 - 100 - 500 - 2139.97 = 104256.03.
    EXPECT_DOUBLE_EQ(d.total, r2(106996 - 100 - 500 - 2139.97));
    EXPECT_EQ(d.lotes, "1, 2");

    // Only the second batch: its own share, the cents stay with the first.
    InsereClausulaIn(1, 33002);
    // The selection itself is stored in the database under key 1, and this flag makes the report
    // read it.
    o.filtraLote = true;
    // With the flag set, the typed advance replaces the settlement's 500, even when the typed
    // amount is 0.
    o.informaAdto = true;
    o.valorAdiantamento = 0;
    // The rendering line belongs to the first batch, so turning the option on must not change the
    // total of the second.
    o.graxaria = true;
    const DadosAcertoA s = DadosRelatorioA(o);
    EXPECT_DOUBLE_EQ(s.totalGeral, 29600 + 18396.0);
    // 2 % of 47996 is 959.92, without the five cents.
    EXPECT_DOUBLE_EQ(s.funrural, 959.92);
    EXPECT_DOUBLE_EQ(s.adiantamento, 0.0);
    EXPECT_EQ(s.lotes, "2");
}

TEST_F(RelatorioAcertoTest, WithoutSettlementTheOrdersRateOnEachLineAndThePageModel)
{
    OpcoesAcerto o;
    o.ordem = 3300;
    o.graxaria = true;
    // The rate is read rather than written as a number, so the expectation follows the company and
    // rancher values set in SetUp.
    const double aliquota = AliquotaFunruralOrdem(3300);
    // With a rate of 0 both sides of the funrural check would be 0 and it would prove nothing.
    ASSERT_GT(aliquota, 0);
    const DadosAcertoA d = DadosRelatorioA(o);
    EXPECT_NEAR(d.totalGeral, 106996.0 + 1266.6667, 1e-6) << "the rendering line included";
    EXPECT_NEAR(d.funrural,
                r2(r2(59000 * aliquota / 100) + r2(1266.6667 * aliquota / 100) + r2(29600 * aliquota / 100) +
                   r2(18396 * aliquota / 100)),
                0.001);
    EXPECT_DOUBLE_EQ(d.adiantamento, 0.0);
    const report::Document doc = RelatorioA(d).render();
    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    EXPECT_NE(p.findText("Acerto"), nullptr);
    EXPECT_NE(p.findText("Moneda:"), nullptr); // the demo's country code is not 55
    EXPECT_FALSE(p.textsContaining("TOLVEMAR Software").empty());
    // The total is formatted the Brazilian way, as the page prints it, so the search does not
    // depend on the machine's locale.
    EXPECT_FALSE(p.textsContaining(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d.total, 'f', 2)).empty());
    EXPECT_EQ(p.findText("Idade"), nullptr); // the age switch is off
}

TEST_F(RelatorioAcertoTest, SettledOrderDeductsTaxesLeviesAndTfsaAndAddsBonuses)
{
    acerto(2139.97);
    // The settlement now carries its own levy figures: 1.50 per head for Fundesa, no Fundepec and
    // 1 % for Fundeinfra. Its own invoice is 933100, while the other two are attached through
    // acerto_nota_fiscal.
    db().adminExec("update trelm_pec.acerto set valor_cabeca_fundesa = 1.5, aliquota_fundepec = 0, aliquota_fundeinfra = 1,"
                   " sequencial_nota_entrada = 933100 where id_acerto = 933000");
    // The settlement's invoice, a linked one, and a linked invoice of type "C" that never counts.
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, tipo, desconto_tfsa) values"
                   " (933100, 'N', 5), (933101, 'N', 12.34), (933102, 'C', 99)");
    db().adminExec("insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada)"
                   " values (933101, 933000, 933101), (933102, 933000, 933102)");
    // Tax type 5 feeds the IRRF and type 11 the CSLL, one from the settlement's own invoice and
    // one from a linked invoice, so both sources have to be read. The two 999 rows must stay out:
    // one hangs on the "C" invoice, the other has a different codigo_tipo_tributacao.
    db().adminExec("insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,"
                   " codigo_tipo_imposto, codigo_tipo_tributacao, imposto_creditado) values"
                   " (933100, 933100, 5, 1, 100.5), (933101, 933101, 11, 1, 30.25), (933102, 933102, 5, 1, 999),"
                   " (933103, 933100, 5, 2, 999)");
    // Heads and price-list value of the settlement's own invoice are the base of the levies
    // checked below.
    db().adminExec("insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, quantidade_cabecas,"
                   " valor_pauta) values (933100, 933100, 19, 2000)");
    // Bonus programme: fidelity 1 %; batch 1 enabled for the UE (2 %) with 1 % quality; batch 2 not enabled.
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set programa_bonus = 1 where codigo_empresa = 1");
    // The order has to take part as well as the company having the programme, and the UE bonus
    // also needs the batch's own flag.
    db().adminExec("update trelm_pec.ordem_compra_gado set participa_programa_bonus = 1 where id_ordem_compra_gado = 3300");
    db().adminExec("update trelm_pec.lote_abate set habilitado_ue = 1 where id_lote_abate = 33001");
    db().adminExec("insert into trelm_pec.bonus_pecuarista (id_bonus_pecuarista, id_ordem_compra_gado, bonus_fidelidade)"
                   " values (933000, 3300, 1)");
    // Quality is the sum of the weight, finish and age parts: 0.5 + 0.25 + 0.25 = 1 %. Batch 2
    // also has a UE rate of 2, which must have no effect because that batch is not enabled.
    db().adminExec("insert into trelm_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate,"
                   " bonus_ue, bonus_peso, bonus_acabamento, bonus_idade) values"
                   " (933001, 933000, 33001, 2, 0.5, 0.25, 0.25), (933002, 933000, 33002, 2, 0, 0, 0)");
    // Commission (an entry tied to an outgoing invoice and one of another kind left out), freight
    // of the settlement's invoice and of the order's receiving, the receiving's transit guides.
    db().adminExec("update trelm_pec.parametros set impr_frete_comiss_despesa_gta = 1 where codigo_empresa = 1");
    // Entries count as credit minus debit. Commission is 300 - 50 = 250. Freight is 120 from the
    // linked invoice plus 80 - 20 from the receiving, 180 in all. The 999 rows are the ones to be
    // left out, and one of them would be plain to see in either sum.
    db().adminExec("insert into trelm_ven.conta_corrente_entidade (id_conta_corrente_entidade, tipo_entidade, tipo_lancamento,"
                   " valor_credito, valor_debito, id_acerto, sequencial_nota_saida, sequencial_nota_entrada, id_recebimento_gado)"
                   " values (933001, 10, 'CG', 300, 50, 933000, null, null, null), (933002, 10, 'CG', 999, 0, 933000, 1, null, null),"
                   " (933003, 10, 'FG', 999, 0, 933000, null, null, null), (933004, 7, 'FG', 120, 0, null, null, 933101, null),"
                   " (933005, 7, 'FG', 80, 20, null, null, null, 3300), (933006, 7, 'FG', 999, 0, null, null, 933102, null)");
    db().adminExec("insert into trelm_pec.gta (id_gta, id_recebimento_gado, numero_gta, valor_gta) values"
                   " (933001, 3300, '1001', 45.5), (933002, 3300, '1002', 10)");
    OpcoesAcerto o;
    o.ordem = 3300;
    const DadosAcertoA d = DadosRelatorioA(o);
    EXPECT_DOUBLE_EQ(d.comissao, 250.0);
    EXPECT_DOUBLE_EQ(d.frete, 180.0);
    EXPECT_DOUBLE_EQ(d.gta, 55.5);
    EXPECT_DOUBLE_EQ(d.irrf, 100.5);
    EXPECT_DOUBLE_EQ(d.csll, 30.25);
    // The 12.34 comes from the linked invoice. Neither the 5 on the settlement's own invoice nor
    // the 99 on the "C" one is added.
    EXPECT_DOUBLE_EQ(d.tfsa, 12.34);
    // The printed funrural line includes the TFSA: 2139.97 + 12.34 = 2152.31. The funrural field
    // itself stays without it.
    EXPECT_DOUBLE_EQ(d.funruralImpresso(), r2(2139.97 + 12.34));
    EXPECT_DOUBLE_EQ(d.fundesa, 28.5);       // 19 heads × 1.50
    EXPECT_DOUBLE_EQ(d.fundepec, 0.0);
    EXPECT_DOUBLE_EQ(d.taxaEstadualImpressa(), 28.5);
    EXPECT_DOUBLE_EQ(d.fundeinfra, 380.0);   // 19 × 2000 × 1 %
    // Each line's value net of its funrural share at the settlement's 2 %.
    EXPECT_DOUBLE_EQ(d.bonusFidelidade, 578.20 + 290.08 + 180.28);
    // Batch 1 alone earns it: 2 % of 57820 = 1156.40.
    EXPECT_DOUBLE_EQ(d.bonusUe, 1156.40);
    EXPECT_DOUBLE_EQ(d.bonusQualidade, 578.20);
    // Taxes, advance, expenses and TFSA go off, while bonuses, commission, freight and transit
    // guides are added: 107381.60. The levies follow as a second step, which leaves 106973.10.
    const double liquido =
        r2(106996 - 100 - 500 - 2139.97 - 100.5 - 30.25 + 1048.56 + 1156.40 + 578.20 + 250 + 180 + 55.5 - 12.34);
    EXPECT_NEAR(d.total, r2(liquido - 28.5 - 380), 1e-9);

    // The summary closes the report, so it is looked for on the last page.
    const report::Page p = RelatorioA(d).render().pages.back();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const char* texto : {"Fundesa", "Fundeinfra", "IRRF", "CSLL", "Total Geral", "Bônus U.E.", "Valor Comissão", "Valor GTA"})
        EXPECT_NE(p.findText(QString::fromUtf8(texto)), nullptr) << texto;
    EXPECT_FALSE(p.textsContaining(br.toString(d.funruralImpresso(), 'f', 2)).empty());
    EXPECT_FALSE(p.textsContaining(br.toString(d.total, 'f', 2)).empty());

    // The levies come from the settlement's own invoice for an individual, from the linked ones
    // for a company, never from both.
    db().adminExec("insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, quantidade_cabecas,"
                   " valor_pauta) values (933101, 933101, 10, 1000)");
    // The linked invoice now has items too, yet the figure stays at 380: for an individual they
    // are not read.
    EXPECT_DOUBLE_EQ(DadosRelatorioA(o).fundeinfra, 380.0);
    db().adminExec("update trelm_pec.acerto set acerto_pessoa_juridica = 1 where id_acerto = 933000");
    EXPECT_DOUBLE_EQ(DadosRelatorioA(o).fundeinfra, 100.0); // 10 × 1000 × 1 %
}

// The levy captions of the summary: the company's Fundepec caption, or "Fundesa" when there is a
// FUNDESA value; Fundeinfra always under its own name, whatever caption the company keeps for it.
TEST_F(RelatorioAcertoTest, LevyCaptionsFundepecByTheCompanyOrFundesaAndFundeinfraAlwaysSo)
{
    acerto(2139.97);
    db().adminExec("update trelm_pec.parametros set descricao_campo_fundepec = 'TAXA PECUARIA',"
                   " descricao_campo_fundeinfra = 'TAXA INFRAESTRUTURA' where codigo_empresa = 1");
    struct Caso {
        // Kept as text because it is joined straight into the SQL statement.
        const char* cabecaFundesa;
        bool comFundesa;
        const char* primeira; // the caption of the Fundepec line
    };
    for (const Caso& c : {Caso{"0", false, "TAXA PECUARIA"}, Caso{"1.5", true, "Fundesa"}}) {
        SCOPED_TRACE(c.cabecaFundesa);
        db().adminExec(std::string("update trelm_pec.acerto set valor_cabeca_fundesa = ") + c.cabecaFundesa +
                       " where id_acerto = 933000");
        OpcoesAcerto o;
        o.ordem = 3300;
        const DadosAcertoA d = DadosRelatorioA(o);
        // The caption depends on this value, so the case first makes sure that it reached the
        // branch it is meant to test.
        ASSERT_EQ(d.fundesa > 0, c.comFundesa);
        const report::Page p = RelatorioA(d).render().pages.back();
        EXPECT_NE(p.findText(QString::fromLatin1(c.primeira)), nullptr);
        EXPECT_NE(p.findText(QStringLiteral("Fundeinfra")), nullptr);
        EXPECT_EQ(p.findText(QStringLiteral("TAXA INFRAESTRUTURA")), nullptr);
        // The caption of the other case must be absent, so a summary that printed both would fail.
        EXPECT_EQ(p.findText(QString::fromLatin1(c.comFundesa ? "TAXA PECUARIA" : "Fundesa")), nullptr);
    }
}

TEST_F(RelatorioAcertoTest, UnsettledOrderTakesTheStatesPriceListAndAnEmptyStartedBatchIsLeftOut)
{
    // No settlement is inserted in this test, so the levy rates have to come from the company's
    // parameters.
    db().adminExec("update trelm_pec.parametros set aliquota_fundepec = 0.5, aliquota_fundeinfra = 0 where codigo_empresa = 1");
    // A price-list species of the test's own keeps the demo's price list out of the result. All
    // five lines get it, including the two that the report leaves out.
    db().adminExec("update trelm_pec.lote_abate_preco set especie_pauta = 9901 where id_lote_abate_preco between 933001 and 933005");
    // The price list is kept by state, so the row is inserted for whatever state the order's
    // property lies in, found through its postal code and city. A fixed state would break as soon
    // as the demo property moved.
    db().adminExec("insert into trelm_pec.pauta_compra_gado (uf, especie_pauta, valor)"
                   " select cid.uf, 9901, 1000 from trelm_pec.ordem_compra_gado o"
                   " join trelm_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural"
                   " join trelm_fin.cep c on c.cep = pr.cep join trelm_fin.cidade cid on cid.id_cidade = c.codigo_cidade"
                   " where o.id_ordem_compra_gado = 3300");
    OpcoesAcerto o;
    o.ordem = 3300;
    DadosAcertoA d = DadosRelatorioA(o);
    // The 19 heads are 10 + 5 + 4. The rendering head and the "V" line's four do not count towards
    // the levy.
    EXPECT_DOUBLE_EQ(d.fundepec, 95.0); // 19 heads × 1000 × 0.5 %
    EXPECT_EQ(d.fundesa, 0.0);
    EXPECT_FALSE(d.programaBonus);
    EXPECT_FALSE(d.imprimeFreteGta);

    // The second batch started but its pens hold no head: it leaves the report.
    db().adminExec("update trelm_pec.lote_abate_curral set quantidade = 0 where id_lote_abate = 33002");
    d = DadosRelatorioA(o);
    EXPECT_DOUBLE_EQ(d.totalGeral, 59000.0);
    // Just the 10 heads of the first batch remain: 10 × 1000 × 0.5 % = 50.
    EXPECT_DOUBLE_EQ(d.fundepec, 50.0);
    EXPECT_EQ(d.lotes, "1");
    const report::Page p = RelatorioA(d).render().pages.back();
    EXPECT_EQ(p.findText("Total Geral"), nullptr) << "outside the bonus programme only the value shows";
    EXPECT_EQ(p.findText(QString::fromUtf8("Bônus Fidelidade")), nullptr);
}

TEST_F(RelatorioAcertoTest, SummaryListsFetusWeighingsDueDatesRemarksAndBankAccounts)
{
    // Carcass 7 is inserted before carcass 3 to show that the list is sorted by sequence. The 99
    // of batch 33002 would stand out in the total if that batch were read.
    db().adminExec("insert into trelm_pec.pesagem_feto (id_pesagem_feto, id_lote_abate, sequencia_carcaca, peso, tara,"
                   " data_estorno) values (933001, 33001, 7, 12.5, 0.75, null), (933002, 33001, 9, 10, 0.5, current_date),"
                   " (933003, 33001, 3, 8.25, 0.5, null), (933004, 33002, 1, 99, 1, null)");
    db().adminExec("update trelm_pec.lote_abate set observacoes_acerto = 'Pagamento em duas parcelas' where id_lote_abate = 33002");
    // The demo's accounts for this rancher would otherwise join the two inserted below and spoil
    // the counts.
    db().adminExec("delete from trelm_fin.conta_corrente_entidade where id_entidade = 2");
    db().adminExec("insert into trelm_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco,"
                   " agencia, digito_agencia, conta, digito_conta, tipo_conta, nome, cnpj_cpf_favorecido) values"
                   " (933001, 2, 9331, '1234', '5', '98765', '0', 1, 'TITULAR UM', '11122233344'),"
                   " (933002, 2, 9331, '4321', null, '55555', '1', 2, 'TITULAR DOIS', '11122233344')");
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome) values (9331, 'BANCO DO TESTE')");
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set conta_bancaria_favorecido = 1 where codigo_empresa = 1");
    // A payee account already kept for the order would hide the case in which all the accounts are
    // listed.
    db().adminExec("delete from trelm_pec.acerto_conta_bancaria where id_ordem_compra_gado = 3300");
    OpcoesAcerto o;
    o.ordem = 3300;
    DadosAcertoA d = DadosRelatorioA(o);
    ASSERT_EQ(d.fetos.size(), 2u); // the lowest batch's, the reversed one left out
    EXPECT_EQ(d.fetos[0].sequencia, "3");
    // The gross weight is the stored weight plus the tare: 12.5 + 0.75 = 13.25. The net total
    // printed further down is 12.5 + 8.25 = 20.750.
    EXPECT_DOUBLE_EQ(d.fetos[1].bruto, 13.25);
    EXPECT_EQ(d.vencimentos, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(d.observacoes, "Pagamento em duas parcelas");
    // No payee account on the order: all of the rancher's.
    EXPECT_EQ(d.tituloContasRodape, QString::fromUtf8("Contas Bancárias:  SR2"));
    ASSERT_EQ(d.contasRodape.size(), 2u);
    EXPECT_EQ(d.contasRodape[0].banco, "9331 - BANCO DO TESTE");
    EXPECT_EQ(d.contasRodape[1].tipo, QString::fromUtf8("Poupança"));
    report::Page p = RelatorioA(d).render().pages.back();
    for (const char* texto : {"Pesagem Feto", "Vencimento(s):", "Observações:", "Contas Bancárias:  SR2", "13,250", "20,750"})
        EXPECT_NE(p.findText(QString::fromUtf8(texto)), nullptr) << texto;

    // Once the order names a payee account, the footer lists that one alone instead of both.
    db().adminExec("insert into trelm_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,"
                   " id_conta_corrente_entidade) values (933001, 3300, 933002)");
    d = DadosRelatorioA(o);
    EXPECT_EQ(d.tituloContasRodape, QString::fromUtf8("Contas Bancárias:  SR5"));
    ASSERT_EQ(d.contasRodape.size(), 1u);
    EXPECT_EQ(d.contasRodape[0].conta, "55555");

    // The header option lists the rancher's accounts at the top instead.
    o.contasCabecalho = true;
    // The order still names one payee account, but the header shows both: 1234-5 belongs to the
    // first account and 55555-1 to the second.
    d = DadosRelatorioA(o);
    EXPECT_TRUE(d.contasRodape.empty());
    p = RelatorioA(d).render().pages.front();
    EXPECT_NE(p.findText(QString::fromUtf8("CONTAS BANCÁRIAS")), nullptr);
    EXPECT_NE(p.findText(QString::fromUtf8("Agência: 1234-5")), nullptr);
    EXPECT_NE(p.findText(QString::fromUtf8("Conta Corrente: 55555-1")), nullptr);
}

TEST_F(RelatorioAcertoTest, LayoutANamesTheRancherAndPropertyOfTheFirstBatchsReceivingAlsoInTheEmail)
{
    // The first batch was received from another owner's property.
    db().adminExec("update trelm_pec.recebimento_gado set id_entidade_proprietario = 11, id_propriedade_rural = 4"
                   " where id_recebimento_gado = 3300");
    // Both names are read from the database, so the test does not depend on how the demo data
    // spells them.
    const QString outro = QString::fromStdString(db().adminValue("select nome from trelm_ven.entidade where id_entidade = 11"));
    const QString propriedade =
        QString::fromStdString(db().adminValue("select descricao from trelm_pec.propriedade_rural where id_propriedade_rural = 4"));
    OpcoesAcerto o;
    o.ordem = 3300;
    const DadosAcertoA d = DadosRelatorioA(o);
    EXPECT_EQ(d.pecuarista, outro);
    EXPECT_EQ(d.propriedade, propriedade);
    // "UF:" prints the state's name, not its code.
    const QString estado = QString::fromStdString(db().adminValue(
        "select e.nome from trelm_pec.propriedade_rural pr join trelm_fin.cep cp on cp.cep = pr.cep"
        " join trelm_fin.cidade c on c.id_cidade = cp.codigo_cidade join trelm_mat.estado e on e.uf = c.uf"
        " where pr.id_propriedade_rural = 4"));
    // A name longer than two letters rules out that the table merely holds the code, in which case
    // the next check could not tell name from code.
    ASSERT_GT(estado.size(), 2);
    EXPECT_EQ(d.uf, estado);
    // Settlement layout "A" (company 1): the e-mail greets the same rancher.
    db().adminExec("insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default)"
                   " select 8, 'acerto@frigorifico.example' where not exists"
                   " (select 1 from trelm.processo_notificacao where id_processo_notificacao = 8);"
                   "insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)"
                   " select 99801, 8, 'Acerto', 'Prezado(a) <NOME_PECUARISTA>,' where not exists"
                   " (select 1 from trelm.auto_texto where id_processo_notificacao = 8)");
    // The rancher's name takes the place of the tag in the message text. The inserts above run
    // only where the process or its text does not exist yet, so existing rows stay as they are.
    EXPECT_TRUE(MontaEmailAcerto(3300).mensagem.contains(outro)) << MontaEmailAcerto(3300).mensagem.toStdString();
}

TEST_F(RelatorioAcertoTest, LayoutBOneReceiptPerBatchOrOneForAllWithTheSettlementsRate)
{
    acerto(2139.97);
    const std::string q1 = db().adminValue("select min(id_qualidade_carcaca) from trelm_pec.qualidade_carcaca");
    const std::string q2 = db().adminValue("select max(id_qualidade_carcaca) from trelm_pec.qualidade_carcaca");
    // With just one quality in the table all lines would fall into the same group and the summary
    // by quality could not be tested.
    ASSERT_NE(q1, q2);
    db().adminExec("update trelm_pec.lote_abate_preco set id_qualidade_carcaca = " + q1 +
                   " where id_lote_abate_preco in (933001, 933002, 933003)");
    db().adminExec("update trelm_pec.lote_abate_preco set id_qualidade_carcaca = " + q2 + " where id_lote_abate_preco = 933004");
    OpcoesAcerto o;
    o.ordem = 3300;
    DadosAcertoB d = DadosRelatorioB(o, false);
    ASSERT_EQ(d.grupos.size(), 2u);
    struct Caso {
        double valor, funrural, liquido;
        const char* lote;
    };
    // The order's advance is deducted once, on the first receipt.
    const Caso casos[] = {{59000, 1180.00, 59000 - 1180.00 - 500}, {47996, 959.92, 47996 - 959.92}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(d.grupos[i].valor, casos[i].valor) << i;
        EXPECT_DOUBLE_EQ(d.grupos[i].funrural, casos[i].funrural) << i;
        EXPECT_NEAR(d.grupos[i].valorLiquido, casos[i].liquido, 1e-9) << i;
    }
    EXPECT_EQ(d.grupos[1].lote, "2 / 2");
    EXPECT_DOUBLE_EQ(d.totalGeral, 106996.0);
    // 5415.5 kg are 361.03 arrobas, and over 19 heads that makes 19.00 each.
    EXPECT_DOUBLE_EQ(d.mediaArrobaCabeca, 19.0);
    EXPECT_DOUBLE_EQ(d.valorUnitarioMedio, 296.3604);
    ASSERT_EQ(d.grupos[0].qualidades.size(), 1u);
    EXPECT_DOUBLE_EQ(d.grupos[0].qualidades[0].percentual, 100.0);
    const report::Document doc = RelatorioB(d).render();
    ASSERT_EQ(doc.pageCount(), 2) << "each receipt starts a page";
    for (const char* texto : {"Lote / Sequencia:", "2 / 2", "Valor Líquido:", "Resumo por Acabamento de Carcaça", "FundePec:"})
        EXPECT_NE(doc.pages[1].findText(QString::fromUtf8(texto)), nullptr) << texto;

    // One receipt for every batch: sequence 0, the batches' funrurals summed, all qualities.
    o.reciboUnico = true;
    // Data has to be built again after each change of option, since d holds the result of the
    // earlier call.
    d = DadosRelatorioB(o, false);
    ASSERT_EQ(d.grupos.size(), 1u);
    EXPECT_EQ(d.grupos[0].sequencia, 0);
    // 1180.00 + 959.92, so the combined receipt agrees with the two separate ones rather than with
    // the recorded 2139.97.
    EXPECT_DOUBLE_EQ(d.grupos[0].funrural, 2139.92);
    EXPECT_NEAR(d.grupos[0].valorLiquido, 106996 - 2139.92 - 500, 1e-9);
    ASSERT_EQ(d.grupos[0].qualidades.size(), 2u);
    EXPECT_DOUBLE_EQ(d.grupos[0].qualidades[0].quantidade, 15.0);
    // The share is by heads, rounded to a whole number: 15 of 19 is 78.95, shown as 79. By weight
    // it would be about 82.
    EXPECT_DOUBLE_EQ(d.grupos[0].qualidades[0].percentual, 79.0);
    EXPECT_DOUBLE_EQ(d.grupos[0].qualidades[1].percentual, 21.0);
    EXPECT_EQ(RelatorioB(d).render().pageCount(), 1);

    // Bought by the kilogram: the settlement's rate is charged on net weight × unit value.
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set unidade_compra = 'K' where codigo_empresa = 1");
    o.reciboUnico = false;
    d = DadosRelatorioB(o, false);
    ASSERT_EQ(d.grupos.size(), 2u);
    // The weight is not divided by 15 here: 2950 × 300 × 2 % = 17700. For the second batch, (1480
    // × 300 + 985.5 × 280) × 2 % = 14398.80.
    EXPECT_DOUBLE_EQ(d.grupos[0].funrural, 17700.00);
    EXPECT_DOUBLE_EQ(d.grupos[1].funrural, 14398.80);
}

TEST_F(RelatorioAcertoTest, LayoutBPrintsEachLinesPriceListSpeciesNotItsInvoiceSpecies)
{
    db().adminExec("update trelm_pec.lote_abate_preco set id_especie_gado_nota = 1, especie_pauta = 2"
                   " where id_lote_abate_preco = 933004");
    const QString pauta = QString::fromStdString(db().adminValue("select descricao from trelm_pec.especie_gado where id_especie_gado = 2"));
    const QString nota = QString::fromStdString(db().adminValue("select descricao from trelm_pec.especie_gado where id_especie_gado = 1"));
    // If both species had the same description, the check in the loop could not tell which of the
    // two was printed.
    ASSERT_NE(pauta, nota);
    OpcoesAcerto o;
    o.ordem = 3300;
    const DadosAcertoB d = DadosRelatorioB(o, false);
    // The check sits inside a condition, so a report without the line would pass unnoticed.
    // Counting the hits closes that gap, and a count of 1 also shows that the "V" line with the
    // same classification stays out.
    int vistas = 0;
    for (const auto& g : d.grupos)
        for (const LinhaAcertoB& l : g.linhas)
            if (l.classificacao == QString::fromStdString(db().adminValue(
                                       "select descricao from trelm_pec.classificacao_pesagem where id_classificacao_pesagem = 3"))) {
                EXPECT_EQ(l.especie, pauta);
                ++vistas;
            }
    EXPECT_EQ(vistas, 1);
}

TEST_F(RelatorioAcertoTest, LayoutBSummarisesTheSlaughterRegistrationsByAgeBandYoungestFirst)
{
    // One registration per carcass (the demo's age bands): batch 1 has 7 heads of 2 to 3 years and 5 above 4 (275 kg
    // each), batch 2 6 up to 2 years and 2 of 2 to 3 (215 kg each); one more of batch 2 has no age
    // band nor carcass.
    db().adminExec("insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, id_idade)"
                   " select 900000 + row_number() over (order by id_carcaca_pesagem), id_lote_abate, id_carcaca_pesagem,"
                   "        case when id_lote_abate = 33001 then case when carcaca2 / 2 <= 7 then 3471 else 3472 end"
                   "             else case when carcaca2 / 2 <= 6 then 3473 else 3471 end end"
                   "   from trelm_pec.carcaca_pesagem where id_lote_abate in (33001, 33002)");
    // A registration without carcass adds a head but no weight. It forms a band with an empty name
    // that comes last, and its averages are 0.
    db().adminExec("insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate) values (933009, 33002)");
    struct Linha {
        const char* idade;
        double quantidade, liquido, media, mediaArroba;
    };
    struct Caso {
        bool reciboUnico;
        int grupo;
        std::vector<Linha> linhas;
    };
    // The single receipt joins a band that occurs in both batches: 7 + 2 heads and 1925 + 430 =
    // 2355 kg. Its averages are taken from the sums, 2355 / 9 = 261.67 and 261.67 / 15 = 17.44,
    // not from the batches' averages.
    const Caso casos[] = {
        {false, 0, {{"DE 2 A 3 ANOS", 7, 1925, 275, 18.33}, {"ACIMA DE 4 ANOS", 5, 1375, 275, 18.33}}},
        {false, 1, {{"ATE 2 ANOS", 6, 1290, 215, 14.33}, {"DE 2 A 3 ANOS", 2, 430, 215, 14.33}, {"", 1, 0, 0, 0}}},
        {true, 0, {{"ATE 2 ANOS", 6, 1290, 215, 14.33}, {"DE 2 A 3 ANOS", 9, 2355, 261.67, 17.44},
                   {"ACIMA DE 4 ANOS", 5, 1375, 275, 18.33}, {"", 1, 0, 0, 0}}},
    };
    for (const Caso& c : casos) {
        OpcoesAcerto o;
        o.ordem = 3300;
        o.reciboUnico = c.reciboUnico;
        const DadosAcertoB d = DadosRelatorioB(o, false);
        // The group is indexed just below, so a missing one has to end the test first.
        ASSERT_GT(int(d.grupos.size()), c.grupo);
        const std::vector<ResumoIdadeB>& idades = d.grupos[std::size_t(c.grupo)].idades;
        ASSERT_EQ(idades.size(), c.linhas.size()) << c.reciboUnico << c.grupo;
        for (std::size_t i = 0; i < idades.size(); ++i) {
            EXPECT_EQ(idades[i].idade, QString::fromUtf8(c.linhas[i].idade)) << c.grupo << i;
            EXPECT_DOUBLE_EQ(idades[i].quantidade, c.linhas[i].quantidade) << c.grupo << i;
            EXPECT_DOUBLE_EQ(idades[i].liquido, c.linhas[i].liquido) << c.grupo << i;
            EXPECT_DOUBLE_EQ(idades[i].media, c.linhas[i].media) << c.grupo << i;
            EXPECT_DOUBLE_EQ(idades[i].mediaArroba, c.linhas[i].mediaArroba) << c.grupo << i;
        }
    }

    // The printed block sits beneath the quality summary, one line per band.
    OpcoesAcerto o;
    o.ordem = 3300;
    o.reciboUnico = true;
    const report::Page p = RelatorioB(DadosRelatorioB(o, false)).render().pages.back();
    const report::TextItem* titulo = p.findText(QString::fromUtf8("Resumo por Idade do Animal"));
    const report::TextItem* qualidade = p.findText(QString::fromUtf8("Resumo por Acabamento de Carcaça"));
    // Both titles are dereferenced for their position, hence ASSERT rather than EXPECT.
    ASSERT_NE(titulo, nullptr);
    ASSERT_NE(qualidade, nullptr);
    // Positions grow downwards, so a larger top means further down the page.
    EXPECT_GT(titulo->rect.top(), qualidade->rect.top());
    for (const char* texto : {"ACIMA DE 4 ANOS", "2.355,00", "261,67", "17,44"}) {
        const report::TextItem* t = p.findText(QString::fromUtf8(texto));
        ASSERT_NE(t, nullptr) << texto;
        EXPECT_GT(t->rect.top(), titulo->rect.top()) << texto;
    }
}

TEST_F(RelatorioAcertoTest, LayoutCTakesEveryBatchAndReconcilesTheProducerInvoices)
{
    // The demo's own producer invoices would add to the list and to its sum.
    db().adminExec("delete from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 3300");
    // The higher id goes in first, so the expected "101-1, 102-1" shows that the report sorts the
    // invoices.
    db().adminExec("insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
                   " numero_nota_fiscal_produtor, serie, valor_total) values"
                   " (933002, 3300, 102, '1', 60000.5), (933001, 3300, 101, '1', 50000)");
    InsereClausulaIn(1, 33002);
    OpcoesAcerto o;
    o.ordem = 3300;
    o.filtraLote = true;
    // The same options respect the selection in layout B. That makes the two groups of the next
    // call a rule of layout C and not a failed filter.
    EXPECT_EQ(DadosRelatorioB(o, false).grupos.size(), 1u);
    const DadosAcertoB d = DadosRelatorioB(o, true);
    ASSERT_EQ(d.grupos.size(), 2u) << "the selection is ignored";
    EXPECT_EQ(d.notasRecebidas, "101-1, 102-1");
    EXPECT_EQ(d.valorNotasTexto, "110.000,50");
    // Invoices above the settled value mean a return: 110000.50 - 106996 = 3004.50.
    EXPECT_EQ(d.complemento, QString::fromUtf8("3.004,50 (Devolução)"));
    const report::Page p = RelatorioB(d).render().pages.front();
    EXPECT_NE(p.findText(QString::fromUtf8("Complemento / Devolução: ")), nullptr);
    EXPECT_NE(p.findText(QString::fromUtf8("3.004,50 (Devolução)")), nullptr);

    db().adminExec("update trelm_pec.nota_fiscal_produtor set valor_total = 50000 where id_nota_fiscal_produtor = 933002");
    // Now the invoices add up to 100000, short by 6996, and the difference is printed without a
    // sign as a complement.
    EXPECT_EQ(DadosRelatorioB(o, true).complemento, "6.996,00 (Complemento)");
}

TEST_F(RelatorioAcertoTest, ContractReportPricesTheLinesFromTheOrdersContract)
{
    db().adminExec("update trelm_pec.ordem_compra_gado set valor_base_macho = 300, percentual_acrescimo_funrural = 1.5,"
                   " ajuste_macho_prazo = 2, tipo_ajuste_macho_prazo = 'P' where id_ordem_compra_gado = 3300");
    db().adminExec("update trelm_pec.lote_abate_preco set valor_bonus_desconto = 5, tipo_valor = 'V', acrescimo_habilitacao = 2,"
                   " tp_acrescimo_habilitacao = 'V' where id_lote_abate_preco = 933001");
    // The classification's discount is the weight band's 2 %. The typing's own discount is set to
    // 0 in the next statement, so that the settled price shows the effect of the band alone.
    db().adminExec("update trelm_pec.classificacao_pesagem set tipo_desconto = 'P', desconto = 2 where id_classificacao_pesagem = 1");
    db().adminExec("update trelm_pec.tipificacao_gado set desconto = 0 where id_tipificacao_gado = 54");
    InsereClausulaIn(1, 33001);
    OpcoesAcerto o;
    o.ordem = 3300;
    // Restricting the report to batch 33001 leaves a single line, because its rendering line is
    // not asked for.
    o.filtraLote = true;
    // The third argument selects the contract report, in which the price is built from the order's
    // contract values and the line's stored 300 is not used.
    const DadosAcertoB d = DadosRelatorioB(o, false, true);
    ASSERT_EQ(d.grupos.size(), 1u);
    ASSERT_EQ(d.grupos[0].linhas.size(), 1u);
    const LinhaAcertoB& l = d.grupos[0].linhas[0];
    // Both percentages apply to 300: 4.50 + 6.00.
    EXPECT_DOUBLE_EQ(l.base, 310.5);        // 300 + 1.5 % + 2 %
    EXPECT_DOUBLE_EQ(l.negociado, 317.5);   // + 5 bonus + 2 habilitation
    EXPECT_EQ(l.faixaTexto, "2,00 %");
    // 317.50 × 0.98 = 311.15.
    EXPECT_DOUBLE_EQ(l.valorAcerto, 311.15); // less the band's 2 %
    // Compared at four decimals: 2950 / 15 × 311.15 = 61192.8333.
    EXPECT_NEAR(l.valor, std::round(2950.0 / 15 * 311.15 * 10000) / 10000, 1e-9);
    EXPECT_DOUBLE_EQ(d.mediaNegociado, 317.5);
    const double aliquota = AliquotaFunruralOrdem(3300);
    EXPECT_DOUBLE_EQ(d.grupos[0].funrural, r2(l.valor * aliquota / 100)); // the order's rate, no editor needed
    const report::Document doc = RelatorioB(d).render();
    EXPECT_EQ(doc.setup.orientation, report::Orientation::Landscape);
    for (const char* texto : {"Valor Acerto", "(-) Faixa Peso", "311,15", "Valor Líquido:"})
        EXPECT_NE(doc.pages[0].findText(QString::fromUtf8(texto)), nullptr) << texto;
}

TEST_F(RelatorioAcertoTest, ABatchSettledWithAnotherSelectsBoth)
{
    // The settlement is what ties the two batches together, so it has to exist before the
    // selection is made.
    acerto(2139.97);
    SelecionaLotesAcerto({33002});
    // Key 1 is where the reports look for their selected batches. One batch was given and two are
    // stored.
    EXPECT_EQ(db().adminValue("select count(*) from trelm.clausula_in_dados where chave = 1"), "2");
}

// The typed advance is deducted from what the rancher is paid: anything but a non-negative amount
// with at most two decimals is refused with the field's message, before a report is made or an
// e-mail queued, and never read as another number.
TEST_F(RelatorioAcertoTest, ATypedAdvanceWithADotOutOfPlaceIsRefusedAndNeverReadAsAnotherNumber)
{
    acerto(2139.97);
    TF_OrdemCompraDetalheRelAdiantamento w;
    w.vORDEM_COMPRA = 3300;
    w.VCOD_EMPRESA = 1;
    test::ScriptedDialogs d;
    // The steps are queued here and run when showModal opens the window below, because that call
    // does not return until the window is closed.
    d.modal([&](QDialog& j) {
        auto& r = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(j);
        // Selecting everything first makes the typed text replace what the previous round left in
        // the field.
        const auto digita = [&](const char* texto) {
            r.edtValorAdiantamento->setFocus();
            QTest::keyClick(r.edtValorAdiantamento, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(r.edtValorAdiantamento, QString::fromLatin1(texto));
        };
        // The list covers a dot before the decimals, two dots, three decimals, a minus sign and
        // plain letters.
        for (const char* errado : {"1500.50", "1.5.0", "1.500,505", "-100", "abc"}) {
            digita(errado);
            const QString msg = QStringLiteral("Valor do Adiantamento: '%1' não é um valor numérico válido").arg(QLatin1String(errado));
            // The expected answer is queued before the click, since the message box blocks inside
            // click() until it is answered.
            d.ok(msg);
            r.B_Visualiza->click(); // no preview
            d.ok(msg);
            r.B_Envia->click();     // not even the question of the e-mail
            // Both messages must have been used up. One left over would mean that a button went
            // ahead without refusing the text.
            EXPECT_EQ(d.remaining(), 0) << errado;
            // Dropping the dot as a thousands separator would turn 1500.50 into 150050, a hundred
            // times the amount.
            EXPECT_NE(r.vVALOR_ADIANTAMENTO, 150050.0) << errado;
        }
        struct Certo {
            const char* texto;
            double valor;
        };
        for (const Certo& c : {Certo{"1.500,50", 1500.5}, Certo{"1500,50", 1500.5}, Certo{"0,5", 0.5}}) {
            digita(c.texto);
            // A valid amount opens the preview, which is closed at once. That it was opened shows
            // in the queue being empty afterwards.
            d.modal([](QDialog& preview) { preview.reject(); }, "F_Preview");
            r.B_Visualiza->click();
            EXPECT_DOUBLE_EQ(r.vVALOR_ADIANTAMENTO, c.valor) << c.texto;
            EXPECT_EQ(d.remaining(), 0) << c.texto;
        }
        r.B_Sair->click();
    });
    ui::showModal(w);
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(" | ").toStdString();
    // None of the refused clicks on the e-mail button may have left a notification behind.
    EXPECT_EQ(db().adminValue("select count(*) from trelm.notificacao where id_processo_notificacao = 8"), "0");
}

TEST_F(RelatorioAcertoTest, TheSettlementHeadersEntryQueuesTheReportOfEveryBatchAsPdf)
{
    acerto(2139.97);
    // The window is created without a parent, so the unique_ptr is what deletes it.
    std::unique_ptr<QDialog> janela(RelatorioAcertoEmail(nullptr, 3300, 1));
    auto& w = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(*janela);
    // isHidden tells a control that was hidden on purpose from one that is merely not on screen
    // yet, so it can be checked before the window is shown.
    EXPECT_TRUE(w.B_Imprime->isHidden());
    EXPECT_TRUE(w.B_Visualiza->isHidden());
    EXPECT_TRUE(w.ckbInformaValorAdiantamento->isHidden());
    // No batch filter is set by this entry, yet both batches end up stored under key 1, as checked
    // after the window closes.
    EXPECT_EQ(w.vFILTRA_LOTE_ABATE, 0);
    test::ScriptedDialogs d;
    d.modal([&](QDialog& j) {
        auto& r = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(j);
        EXPECT_EQ(r.vINFORMA_ADTO, 1); // the settlements' advance, put into the hidden edit
        EXPECT_DOUBLE_EQ(r.vVALOR_ADIANTAMENTO, 500.0);
        r.B_Envia->click();
        r.B_Sair->click();
    });
    // The question appears during the click inside the modal above, so its answer has to be queued
    // before showModal is called.
    d.yes("Deseja enviar o acerto para o email do Pecuarista?");
    ui::showModal(w);
    EXPECT_EQ(db().adminValue("select count(*) from trelm.clausula_in_dados where chave = 1"), "2");
    // Joins the file name with the first four bytes of the attachment. "%PDF" is the signature a
    // PDF starts with, so the check covers the content and not just the extension.
    EXPECT_EQ(db().adminValue("select a.nome_arquivo || ':' || encode(substring(a.anexo from 1 for 4), 'escape')"
                              " from trelm.notificacao_anexo a join trelm.notificacao n on n.id_notificacao = a.id_notificacao"
                              " where n.id_processo_notificacao = 8"),
              "ACERTO_OC3300.PDF:%PDF");
}

} // namespace
