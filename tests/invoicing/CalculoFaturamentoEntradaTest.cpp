// The recalculation over the tax price list on demo settlement 204 (order 2004, company 2: 12
// settled head of species 2 at the MS tax price 260.00 and 12 % ICMS, a natural-person rancher
// at the configured 1.5 % Funrural): what an update writes, its refusals and its all-or-nothing
// failure, and the window offscreen from the open settlement header.

#include "platform/clock/Clock.h"
#include "platform/format/Format.h"
#include "invoicing/AtualizacaoPauta.h"
#include "invoicing/U_CalculoFaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/db/TransactionScope.h"
#include "tests/invoicing/ItemDetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// These tests call AtualizaAcertoPauta directly, with no window, and judge it by what the tables
// hold afterwards. fonte() supplies the amounts to write and contexto() the rows to write them to.
// Tests that expect nothing to change compare estado() before and after.
class CalculoPautaBancoTest : public test::ItemDetalheTest {
protected:
    void sql(const std::string& s) { db().adminExec(s); }
    // std::stod throws on text that does not begin with a number, so such a result fails the test
    // instead of being compared as 0.
    double num(const std::string& s) { return std::stod(valor(s)); }
    // The ids must point at the rows the tests read back: invoice 6204, batch 20041 and the
    // commitment that adiantamentoFunrural() puts on its row. Changing one here means changing the
    // queries too.
    ContextoAtualizacao contexto()
    {
        ContextoAtualizacao c;
        c.idAcerto = 204;
        c.notaEntrada = 6204;
        c.empresa = 2;
        c.empenhoFunrural = 41020003;
        // The id linking settlement and invoice is looked up rather than fixed, taking the lowest
        // one if there are several.
        c.idAcertoNotaFiscal = std::stoi(valor("select min(id_acerto_nota_fiscal) from trelm_pec.acerto_nota_fiscal where id_acerto = 204"));
        c.lote = 20041;
        // The update puts this value in the batch's integral column: the first test sets the
        // column to 0 and finds 1 afterwards.
        c.situacaoAtual = 1;
        return c;
    }
    // The amounts are worked out by hand. 12 head at 260.00 are 3120.00, of which 12 % ICMS is
    // 374.40 and 1.5 % Funrural is 46.80. Per head that is 260.00 - 31.20 - 3.90 = 224.90, so the
    // items come to 12 x 224.90 = 2698.80, and with the ICMS back on top the subtotal is 3073.20.
    FonteAtualizacao fonte(bool daPauta, double funrural)
    {
        FonteAtualizacao f;
        f.daPauta = daPauta;
        f.subtotal = 3073.20;
        f.valorIcms = 374.40;
        // A Funrural of 0 also zeroes the rate, while the other amounts stay as they are. A test
        // that passes 0 can therefore judge the advance but not whether the totals agree.
        f.aliquotaFunrural = funrural > 0 ? 1.5 : 0;
        f.valorFunrural = funrural;
        f.totalLiquido = 3073.20;
        f.aliquotaIcms = 12;
        f.itens = {{2, 12, 224.90, 12, 2698.80}};
        return f;
    }
    // The Funrural advance on the invoice, to see whether an update touches it.
    void adiantamentoFunrural(double valor)
    {
        // The commitment code must equal empenhoFunrural in contexto(). The fixed id 99001 is how
        // the tests find the row again.
        sql("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
            " codigo_empenho, valor) values (99001, 6204, 41020003, " + std::to_string(valor) + ")");
    }
    // One string holds the settlement, its invoice, the species 2 item and the payment lines, so a
    // single comparison shows whether any of them moved. The payment lines are ordered by id to
    // keep the text stable between calls. In PostgreSQL a null operand makes the whole
    // concatenation null, so a nullable column added here needs a coalesce.
    std::string estado()
    {
        return valor("select a.valor_bruto || '/' || a.valor_liquido || '/' || n.valor_total || '/' || i.valor_unitario || '/' ||"
                     " (select string_agg(valor::text, ',' order by id_acerto_forma_pagamento) from trelm_pec.acerto_forma_pagamento"
                     "   where id_acerto = 204)"
                     " from trelm_pec.acerto a join trelm_mat.nota_entrada n on n.sequencial_nota_entrada = 6204"
                     " join trelm_pec.item_especie_nota i on i.sequencial_nota_entrada = 6204 and i.id_especie_gado = 2"
                     " where a.id_acerto = 204");
    }
};

TEST_F(CalculoPautaBancoTest, AnUpdateWritesTheSettlementItsInvoiceItemsAndPaymentLines)
{
    // The advance starts at 99, a value the update would not produce, so finding 46.80 later
    // proves it was written.
    adiantamentoFunrural(99);
    // The column starts at 0 so that the 1 read at the end can come only from the update.
    sql("update trelm_pec.lote_abate set integral = 0 where id_lote_abate = 20041");
    // 12 of the batch's 20 head settled: the head still to settle are counted next.
    const std::optional<int> situacao = AtualizaAcertoPauta(fonte(true, 46.80), contexto(), 1);
    // The optional is tested for presence, not for its number: the expected result 0 still counts
    // as success. It has to be an ASSERT because the next line dereferences it.
    ASSERT_TRUE(situacao);
    EXPECT_EQ(*situacao, 0);
    EXPECT_EQ(valor("select valor_bruto || '/' || icms_origem || '/' || aliquota_funrural || '/' || valor_funrural || '/' ||"
                    " valor_liquido from trelm_pec.acerto where id_acerto = 204"),
              "3073.2/374.4/1.5/46.8/3073.2");
    EXPECT_EQ(valor("select valor_total || '/' || valor_icms || '/' || aliquota_icms || '/' || total_produtos"
                    " from trelm_mat.nota_entrada where sequencial_nota_entrada = 6204"),
              "3073.2/374.4/12/3073.2");
    EXPECT_EQ(valor("select quantidade || '/' || valor_unitario || '/' || valor_total from trelm_pec.item_especie_nota"
                    " where sequencial_nota_entrada = 6204 and id_especie_gado = 2"),
              "12/224.9/2698.8");
    EXPECT_EQ(num("select valor from trelm_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 99001"), 46.80);
    // Both 50 % lines of the invoice follow the net value; the batch takes the state it had.
    EXPECT_EQ(valor("select string_agg(valor::text, ',') from trelm_pec.acerto_forma_pagamento where id_acerto = 204"),
              "1536.6,1536.6");
    EXPECT_EQ(valor("select integral from trelm_pec.lote_abate where id_lote_abate = 20041"), "1");
}

TEST_F(CalculoPautaBancoTest, TheFunruralAdvanceFollowsOnlyAPositiveTaxListValueButAlwaysTheCalculation)
{
    // A rancher that is not a natural person has no Funrural: 0 from the values list leaves the
    // advance as it was, 0 from the calculation writes it.
    struct Caso {
        bool daPauta;
        double esperado;
    } casos[] = {{true, 99}, {false, 0}};
    // The row is inserted once and both cases share it, so their order matters: the values list
    // must come first and leave 99, because the calculation then overwrites it with 0.
    adiantamentoFunrural(99);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.daPauta);
        ASSERT_TRUE(AtualizaAcertoPauta(fonte(c.daPauta, 0), contexto(), 1));
        EXPECT_EQ(num("select valor from trelm_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 99001"), c.esperado);
    }
}

TEST_F(CalculoPautaBancoTest, AnEmptySourceIsRefusedAndAFailureMidwayLeavesEverythingAsBefore)
{
    const std::string antes = estado();
    // The batch's state is kept separately because estado() does not include it. The coalesce lets
    // a null be told apart from a written value.
    const std::string integral = valor("select coalesce(integral::text, '-') from trelm_pec.lote_abate where id_lote_abate = 20041");
    test::ScriptedDialogs dialogos;
    // The expected message is queued before the call that raises it. A remaining count of 0
    // afterwards shows that it really appeared.
    dialogos.ok(QString::fromUtf8(kFonteVazia));
    FonteAtualizacao vazia = fonte(true, 46.80);
    // Only the items are removed. The totals stay filled in, so the refusal depends on the missing
    // items and not on zero amounts.
    vazia.itens.clear();
    EXPECT_FALSE(AtualizaAcertoPauta(vazia, contexto(), 1));
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(estado(), antes);

    // The taxation fails at the last step, after the package blocks that commit on their own.
    sql("create or replace procedure trelm_mat__pkg_tributacao_entrada.calcula_outros_impostos(p_sequencial_nota_entrada numeric)"
        " language plpgsql as $$ begin raise exception 'falha de tributação'; end $$");
    // The two failures reach the caller differently: a refused source returns an empty optional
    // after a message, while a database error comes out as an exception.
    EXPECT_THROW(AtualizaAcertoPauta(fonte(true, 46.80), contexto(), 1), db::DatabaseError);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(valor("select coalesce(integral::text, '-') from trelm_pec.lote_abate where id_lote_abate = 20041"), integral);
}

// These tests drive the window through its buttons, over the header form opened by the base
// fixture. They check both what the window shows and what reaches the database.
class CalculoJanelaTest : public CalculoPautaBancoTest {
protected:
    // The header must be open and standing on settlement 204 before the window is built over it,
    // and lote is set before show(). The position is checked with EXPECT because ASSERT returns no
    // value and cannot be used in a function that returns a reference.
    TF_CalculoFaturamentoEntrada& abreCalculo()
    {
        abreFilial(2004);
        EXPECT_TRUE(posicionaAcerto(204));
        calculo_ = std::make_unique<TF_CalculoFaturamentoEntrada>(&detalhe(), principal_.get());
        calculo_->lote = 20041;
        calculo_->show();
        return *calculo_;
    }
    // The window was given pointers to the detail form and to the main window, so it is destroyed
    // before the base fixture takes its own things down. Left to the destructor, it would outlive
    // that TearDown.
    void TearDown() override
    {
        calculo_.reset();
        CalculoPautaBancoTest::TearDown();
    }
    std::unique_ptr<TF_CalculoFaturamentoEntrada> calculo_;
};

TEST_F(CalculoJanelaTest, ListsTheTaxValuesAndUpdatesTheSettlementFromThem)
{
    TF_CalculoFaturamentoEntrada& c = abreCalculo();
    EXPECT_EQ(c.windowTitle(), "Calculo do Faturamento de Entrada");
    EXPECT_TRUE(c.RadioButton2->isChecked());
    ASSERT_EQ(c.DBGrid1->rowCount(), 1);
    // Column 4 is the unit value, 260.00 less 31.20 ICMS and 3.90 Funrural, shown with a decimal
    // comma.
    EXPECT_EQ(c.DBGrid1->item(0, 4)->text(), "224,90");
    EXPECT_NEAR(c.ValoresPauta().totalLiquido, 3073.20, 1e-9);
    // 81200 is the weighed value, from which the Funrural of the tax price list is taken.
    EXPECT_NEAR(c.ValoresPauta().totalRomaneio, 81200 - 46.80, 1e-9);
    EXPECT_FALSE(c.SpeedButton1->isEnabled());

    c.SpeedButton4->click();
    EXPECT_EQ(valor("select valor_liquido from trelm_pec.acerto where id_acerto = 204"), "3073.2");
    EXPECT_TRUE(c.pauta);
    c.close();
    // The header is read after close(), when its own dataset must already carry the amount and not
    // just the table.
    EXPECT_DOUBLE_EQ(detalhe().Q_Acerto->fieldByName("VALOR_LIQUIDO").asFloat(), 3073.20) << "the header's list shows the update";
}

TEST_F(CalculoJanelaTest, AnUpdateWhileTheDetailEditsTheSettlementSurvivesTheDetailsSaveWithWhatWasTypedThere)
{
    abreFilial(2004);
    ASSERT_TRUE(posicionaAcerto(204));
    // This guards the premise: if the settlement already held 3073.20, the later checks would pass
    // without any update.
    ASSERT_NE(valor("select valor_liquido from trelm_pec.acerto where id_acerto = 204"), "3073.2");
    comDetalhe(detalhe().B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        dataset::Query* q = detalhe().Q_Acerto;
        ASSERT_EQ(q->state(), dataset::State::Edit);
        // This value is typed but not yet posted, so it exists in the edit buffer alone while the
        // update runs.
        q->fieldByName("DOCUMENTO_ICMS").setValue(QStringLiteral("778899"));
        {
            // The window lives in an inner block, so it is closed and destroyed while the detail
            // is still editing.
            TF_CalculoFaturamentoEntrada c(&detalhe(), principal_.get());
            c.lote = 20041;
            c.show();
            c.SpeedButton4->click();
            c.close();
        }
        EXPECT_EQ(q->state(), dataset::State::Edit);
        EXPECT_EQ(q->fieldByName("DOCUMENTO_ICMS").value().toString(), "778899");
        EXPECT_DOUBLE_EQ(q->fieldByName("VALOR_LIQUIDO").asFloat(), 3073.20);
        for (QLabel* l : d.ValoresTotais)
            if (l->property("campo").toString() == QLatin1String("VALOR_LIQUIDO_TELA"))
                EXPECT_EQ(l->text().toStdString(), "3.073,20") << "the detail's panel shows the update";
        // The detail saves its row: the typed document and the update's amounts are both stored.
        db::TransactionScope t(*q->session());
        // The save follows the order post, apply, commit. If the row still held the amounts from
        // before the update, this step would write them back over the new ones.
        q->post();
        q->applyUpdates();
        t.commit();
    });
    EXPECT_EQ(valor("select documento_icms || '/' || valor_bruto || '/' || valor_liquido from trelm_pec.acerto where id_acerto = 204"),
              "778899/3073.2/3073.2");
}

TEST_F(CalculoJanelaTest, BatchModeTakesTheSettlementsClosedBatchesAndTheHeadersBatchSituation)
{
    // The batch situation the header's last batch step read decides which head the lists count.
    abreFilial(2004);
    ASSERT_TRUE(posicionaAcerto(204));
    // With the header's situation at 1, the window is expected to open with situacao_atual 0 and
    // situacao 1.
    detalhe().integralSituacaoLote = 1;
    {
        TF_CalculoFaturamentoEntrada c(&detalhe(), principal_.get());
        c.lote = 20041;
        c.show();
        EXPECT_EQ(c.situacao_atual, 0);
        EXPECT_EQ(c.situacao, 1);
        // Opening the window runs no calculation, so the totals text is still empty.
        EXPECT_EQ(c.L_TotaisCalculo->text(), "");
    }
    // A batch of the settlement still open (not "C") is not in the batch mode's scope.
    db().adminExec("update trelm_pec.lote_abate set situacao_lote = 'A' where id_lote_abate = 20041");
    TF_CalculoFaturamentoEntrada c(&detalhe(), principal_.get());
    c.lote = 20041;
    c.show();
    EXPECT_EQ(c.DBGrid1->rowCount(), 0);
    // The window opens in batch mode, so the order mode has to be chosen. The same open batch then
    // gives one row.
    c.RadioButton1->click();
    EXPECT_EQ(c.DBGrid1->rowCount(), 1) << "the order mode takes every batch of the order";
}

TEST_F(CalculoJanelaTest, TheCalculatedUpdateNeedsARunAndEndsWithAPromissoryLine)
{
    TF_CalculoFaturamentoEntrada& c = abreCalculo();
    const std::string antes = estado();
    test::ScriptedDialogs dialogos;
    dialogos.ok(QString::fromUtf8(kCalculoNaoExecutado));
    // With no calculation run yet, the button answers with the queued message and must write
    // nothing.
    c.SpeedButton2->click();
    EXPECT_EQ(estado(), antes);

    c.CheckBox1->click();
    EXPECT_TRUE(c.SpeedButton1->isEnabled());
    // Ticking the box enables the run, but an empty percentage is still refused and leaves
    // Calculo() without a result.
    dialogos.ok(QStringLiteral("Digite o Percentual!"));
    c.SpeedButton1->click();
    EXPECT_FALSE(c.Calculo());
    c.E_Percentual->setText(QStringLiteral("50"));
    c.SpeedButton1->click();
    ASSERT_TRUE(c.Calculo());
    // np is what the weighed value less the Funrural leaves above the net total. It is the amount
    // expected on the promissory line.
    const double np = c.Calculo()->np;
    EXPECT_TRUE(c.L_TotaisCalculo->text().contains(QStringLiteral("Alíquota ICMS: ") + format::formatFloat(QStringLiteral("##,###,##0.00"), c.Calculo()->aliquotaIcms)))
        << c.L_TotaisCalculo->text().toStdString();

    // The new line takes the note's value; the editor saves it as proposed.
    dialogos.modal([](QDialog& d) { dynamic_cast<TF_DetailGrid5&>(d).B_Grava->click(); }, "F_CalculoDetalheAcertoFormaPagamento");
    c.SpeedButton2->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_NEAR(num("select valor from trelm_pec.acerto_forma_pagamento where id_acerto = 204 and situacao_pagamento = 'R'"), np, 0.005);
    EXPECT_NEAR(num("select valor_liquido from trelm_pec.acerto where id_acerto = 204"), c.Calculo()->totalLiquido, 0.005);
    EXPECT_TRUE(c.SpeedButton5->isEnabled());
}

TEST_F(CalculoJanelaTest, TwoSurchargesOfOneSpeciesAndDayMakeTheSurchargeUpdateFailWithNothingWritten)
{
    // Both rows are dated today for species 2, with amounts 1.00 and 2.00, so there is no single
    // surcharge to add.
    sql("insert into trelm_pec.acrescimo_pauta (id_acrescimo_pauta, data, id_especie_gado, valor_acrescimo)"
        " values (901, trunc(sysdate()), 2, 1.00), (902, trunc(sysdate()), 2, 2.00)");
    TF_CalculoFaturamentoEntrada& c = abreCalculo();
    // The button is enabled even with the double entry: the conflict is reported on the click, not
    // by disabling it.
    EXPECT_TRUE(c.SpeedButton7->isEnabled());
    const std::string antes = estado();
    test::ScriptedDialogs dialogos;
    dialogos.ok(QStringLiteral("mais de um acréscimo"));
    c.SpeedButton7->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    EXPECT_EQ(estado(), antes);
}


TEST_F(CalculoJanelaTest, ASettlementsStoredRateIsShownAtEveryOpeningAndKeptByTheUpdate)
{
    // A natural-person rancher without a configured rate: the settlement was made at 2.2876 %.
    sql("update trelm_pec.parametros set utiliza_aliquota_desconto = 0 where codigo_empresa = 2");
    sql("update trelm_pec.acerto set aliquota_funrural = 2.2876 where id_acerto = 204");
    abreFilial(2004);
    ASSERT_TRUE(posicionaAcerto(204));
    // The random source is fixed at two different draws. The stored rate must appear with both,
    // which shows that it does not depend on the draw.
    for (const int sorteado : {0, 399}) {
        platform::ScopedSource sorteio(&platform::random::setSource, platform::random::Source([sorteado](int) { return sorteado; }));
        TF_CalculoFaturamentoEntrada c(&detalhe(), principal_.get());
        c.lote = 20041;
        c.show();
        EXPECT_DOUBLE_EQ(c.ValoresPauta().aliquotaFunrural, 2.2876) << sorteado;
        EXPECT_EQ(c.V_AliquotaFunrural->text(), "2,2876");
        // The update runs in the last pass only, so both openings read the settlement with the
        // rate set above.
        if (sorteado == 399) {
            c.SpeedButton4->click();
            // 12 head at 260.00 less 12 % ICMS (2,745.60) plus the ICMS (374.40): 3,120.00 x 2.2876 %, cut.
            EXPECT_EQ(valor("select aliquota_funrural::numeric(7,4) || '/' || valor_funrural::numeric(15,2) from trelm_pec.acerto"
                            " where id_acerto = 204"),
                      "2.2876/71.37");
        }
    }
}


TEST_F(CalculoJanelaTest, TheFunruralFiguresStandBesideTheirCaptionsAndThePercentageTakesTwoDecimals)
{
    // The captions are built from this configured name, so it must be stored before the window
    // opens.
    sql("update trelm_pec.parametros set descricao_funrural = 'Senar' where codigo_empresa = 2");
    TF_CalculoFaturamentoEntrada& c = abreCalculo();
    EXPECT_EQ(c.L_AliquotaFunrural->text(), "Alíquota Senar");
    EXPECT_EQ(c.L_ValorFunrural->text(), "Valor Senar");
    EXPECT_EQ(c.V_AliquotaFunrural->text(), format::formatFloat(QStringLiteral("##,###,##0.0000"), c.ValoresPauta().aliquotaFunrural));
    c.CheckBox1->click();
    // The text is typed key by key because setText() bypasses a line edit's validator. The sign
    // and comma are accepted and the third decimal is dropped, not rounded.
    QTest::keyClicks(c.E_Percentual, QStringLiteral("-12,345"));
    EXPECT_EQ(c.E_Percentual->text(), "-12,34");
    c.E_Percentual->clear();
    QTest::keyClicks(c.E_Percentual, QStringLiteral("50"));
    c.SpeedButton1->click();
    ASSERT_TRUE(c.Calculo());
    EXPECT_EQ(c.V_ValorFunrural->text(), format::formatFloat(QStringLiteral("##,###,##0.00"), c.Calculo()->valorFunrural));
    // The calculated side shows the same rate as the tax list side; only the Funrural amount is
    // taken from the run.
    EXPECT_EQ(c.V_AliquotaFunrural2->text(), c.V_AliquotaFunrural->text());
}

} // namespace
