// The order editor's "Lotes Abate" offscreen over the demo orders: the settlement road of a
// carcass order (batches, a price edited after the second login, the release refused and passed,
// its undo, "Acerto"), the release's refusals, the guard before a first batch, the cancel and
// return of a batch, and the contract page (indicators, hedges, "Liberar Acerto").

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_ReclassificacaoPesagens.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QKeySequence>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

using namespace trelm;

namespace {

// Each test drives the real order editor over the demo database. edita opens an order, runs the
// test's first function while the editor is up and lets the second one script the dialog answers
// in the order the clicks raise them. Results are read twice, from the editor's datasets and
// buttons and by SQL through the helpers below, so a value that is shown but not stored is
// noticed. Tests that enter the price editing mode call direitos() first, and changes to the demo
// rows go through adminExec before the editor reads them.
class LotesAbateTest : public test::EditorOrdemCompraTest {
protected:
    // Gives the session's user an employee row with permite_alterar_precos_lote set to 1. It has
    // to run before btnAlteraPrecos is clicked, since the tests that expect the editing mode rely
    // on this right.
    void direitos()
    {
        db().adminExec("insert into trelm_rh.funcionario (username, permite_alterar_precos_lote) values ('" +
                       UsuarioAtual().toStdString() + "', 1)");
    }
    // Reads one column of a batch as text, with null turned into an empty string, so comparing
    // with "" asks whether the column is unset. The column name goes into the SQL as it is and
    // must be a real column of lote_abate.
    std::string lote(int id, const char* coluna)
    {
        return valor(std::string("select coalesce(") + coluna + "::text, '') from trelm_pec.lote_abate where id_lote_abate = " +
                     std::to_string(id));
    }
    // Joins the distinct states of the order's items, so a single letter means that no item
    // differs: "L" is a complete release, while a partial one would read "A,L".
    std::string situacaoItens(int ordem)
    {
        return valor("select string_agg(distinct situacao, ',') from trelm_pec.item_ordem_compra_gado"
                     " where id_ordem_compra_gado = " + std::to_string(ordem));
    }
    // Looks at the read-only flag of the model's column, which the editing mode switches, and not
    // at a cell or at the dataset. The answer therefore holds for the whole column, whatever the
    // current record is.
    static bool editavel(TF_OrdemCompraDetalhe& e, const char* campo)
    {
        return !e.ModeloPrecos->column(e.ModeloPrecos->columnOf(QString::fromLatin1(campo))).readOnly;
    }
};

// Follows one batch, 33001 of order 3300, through the whole road in a single editor session. The
// steps build on each other: the price raised to 320 is what the first release refuses, and the
// release is what the undo takes back.
TEST_F(LotesAbateTest, SettlementRoadEditsAPriceReleasesTheBatchUndoesItAndOpensTheSettlements)
{
    direitos();
    QVariant acertos;
    // The hook stands in for the settlement list window and just records the order it was asked
    // for. It captures a local variable by reference, so it has to be cleared before the test
    // returns; otherwise a later call would write to a dead variable.
    invoicing::Janelas_Acerto().acertosOrdem = [&](QWidget*, const QVariant& ordem) { acertos = ordem; };
    lista().form = "F";
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            ASSERT_EQ(e.Q_LoteAbate->recordCount(), 2);
            EXPECT_EQ(e.Q_LoteAbate->fieldByName("QUANTIDADE").asInteger(), 12);
            EXPECT_EQ(e.Q_LoteAbate->fieldByName("SITUACAO_LOTE_GRID").asString(), "ABATIDO");
            EXPECT_EQ(e.Q_LoteAbate->fieldByName("CURRAL").asString(), "14");
            EXPECT_EQ(e.Q_LoteAbate->fieldByName("SITUACAO_LOTE_DESCRICAO").asString(), QString::fromUtf8("Não"));
            EXPECT_TRUE(e.btnAlteraPrecos->isEnabled());
            EXPECT_TRUE(e.btnLiberaFaturamento->isEnabled());
            // True means that the next click on btnLiberaFaturamento releases, and false that it
            // undoes a release. The flag thus tells the button's direction, not that the batch is
            // already released.
            EXPECT_TRUE(e.liberado_faturamento);
            EXPECT_TRUE(e.btnLiberaFaturamento->text().isEmpty()); // a picture only, forward to release
            // Equal cache keys mean that both icons have the same contents, so this tells which
            // picture the button shows without comparing pixels.
            EXPECT_EQ(e.btnLiberaFaturamento->icon().cacheKey(), e.ImageAvanca.cacheKey());
            ASSERT_EQ(e.Q_LoteAbatePreco->recordCount(), 1);
            // 3 300 kg at 310,00 the arroba.
            EXPECT_EQ(e.L_ValorBruto->text(), "68.200,00");
            EXPECT_FALSE(editavel(e, "VALOR_UNITARIO"));

            // A second login that does not connect leaves the grid read-only.
            e.btnAlteraPrecos->click();
            // The first scripted dialog is rejected, so the login fails and the flag stays false.
            // The two checks that follow make sure that no column was opened on the way.
            EXPECT_FALSE(e.login_alteracao_LoteAbatePreco);
            EXPECT_FALSE(editavel(e, "VALOR_UNITARIO"));
            EXPECT_FALSE(editavel(e, "QUANTIDADE_ACERTO"));
            // The editing mode after the second login, the adjusted price raised.
            e.btnAlteraPrecos->click();
            ASSERT_TRUE(e.login_alteracao_LoteAbatePreco);
            EXPECT_TRUE(editavel(e, "VALOR_UNITARIO"));
            EXPECT_TRUE(editavel(e, "QUANTIDADE_ACERTO"));
            EXPECT_FALSE(editavel(e, "PESO"));
            EXPECT_FALSE(editavel(e, "TOTAL"));
            // Fewer settled heads: the net weight of at most that many weighings of the line's kind.
            e.Q_LoteAbatePreco->fieldByName("QUANTIDADE_ACERTO").setValue(6);
            // Half of the 12 heads brings half of the 3300 kg: 1650 kg / 15 = 110 @, and 110 x
            // 310,00 = 34 100,00. Setting the count back to 12 must restore the full weight, so
            // the weight is worked out again from the weighings and not scaled down for good.
            EXPECT_DOUBLE_EQ(e.Q_LoteAbatePreco->fieldByName("PESO_LIQUIDO").asFloat(), 1650.0);
            EXPECT_DOUBLE_EQ(e.Q_LoteAbatePreco->fieldByName("TOTAL").asFloat(), 34100.0);
            e.Q_LoteAbatePreco->fieldByName("QUANTIDADE_ACERTO").setValue(12);
            EXPECT_DOUBLE_EQ(e.Q_LoteAbatePreco->fieldByName("PESO_LIQUIDO").asFloat(), 3300.0);
            e.Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").setValue(320.0);
            // 3300 kg / 15 = 220 @, and 220 x 320,00 = 70 400,00. The total follows the price as
            // soon as the field is set, before the post.
            EXPECT_DOUBLE_EQ(e.Q_LoteAbatePreco->fieldByName("TOTAL").asFloat(), 70400.0);
            e.Q_LoteAbatePreco->post();
            EXPECT_EQ(valor("select valor_unitario::text from trelm_pec.lote_abate_preco where id_lote_abate_preco = 330011"),
                      "320");
            // The gross value label is refreshed by the post, going from 68 200,00 to 70 400,00
            // without the batch being opened again.
            EXPECT_EQ(e.L_ValorBruto->text(), "70.400,00");

            // Released above the calculated price without a price release: refused, items 'A'.
            e.btnLiberaFaturamento->click();
            // The refusal must leave the release date empty and the items in "A", so a release
            // that fails halfway would show up here.
            EXPECT_EQ(lote(33001, "data_liberacao_fat"), "");
            EXPECT_EQ(situacaoItens(3300), "A");
            // With the line's release the batch passes: released, items 'L', button in undo mode.
            db().adminExec("insert into trelm_pec.lote_abate_preco_liberado (id_lote_abate_preco, preco_liberado)"
                           " values (330011, 330)");
            // The release of 330 covers the price of 320, so the same click that was refused now
            // goes through. The price itself was not touched in between.
            e.btnLiberaFaturamento->click();
            EXPECT_NE(lote(33001, "data_liberacao_fat"), "");
            EXPECT_EQ(situacaoItens(3300), "L");
            EXPECT_FALSE(e.liberado_faturamento);
            // Releasing also ends the editing mode, so prices cannot be changed on a released
            // batch. After the undo the price button is enabled again, but editing would need a
            // new login.
            EXPECT_FALSE(e.login_alteracao_LoteAbatePreco);
            EXPECT_FALSE(e.btnAlteraPrecos->isEnabled());
            EXPECT_FALSE(editavel(e, "VALOR_UNITARIO"));
            EXPECT_EQ(e.btnLiberaFaturamento->toolTip(),
                      QString::fromUtf8("Desfaz Liberação da Ordem de Compra para o Faturamento."));
            EXPECT_EQ(e.btnLiberaFaturamento->icon().cacheKey(), e.ImageRetorna.cacheKey());
            // The undo.
            e.btnLiberaFaturamento->click();
            EXPECT_EQ(lote(33001, "data_liberacao_fat"), "");
            EXPECT_TRUE(e.liberado_faturamento);
            EXPECT_TRUE(e.btnAlteraPrecos->isEnabled());

            // "Acerto" is for the calculated orders of an installation that invoices from the order;
            // its list opens for this one all the same.
            EXPECT_FALSE(e.btnAcerto->isEnabled());
            // The handler is called directly because click() does nothing on a disabled button.
            // The order it passes on reaches the hook set at the start and is checked after the
            // editor has closed.
            e.btnAcertoClick();
            // The EU mark and the settlement note are written at once.
            e.Q_LoteAbate->edit();
            e.Q_LoteAbate->fieldByName("HABILITADO_UE").setValue("1");
            e.Q_LoteAbate->fieldByName("OBSERVACOES_ACERTO").setValue("Conferido");
            e.Q_LoteAbate->post();
            EXPECT_EQ(lote(33001, "habilitado_ue"), "1");
            EXPECT_EQ(lote(33001, "observacoes_acerto"), "Conferido");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            // The answers follow the clicks: a rejected login, an accepted login, the release with
            // its refusal, the release that passes, and the undo. A new click in the test needs
            // its answer at the same place in this chain.
            d.modal([](QDialog& w) { w.reject(); });
            test::EntraComSenhaDaSessao(d);
            d.yes("Deseja liberar a ordem de compra para o faturamento?")
                .ok(QString::fromUtf8("É Necessário Fazer a Liberação de Preço para este Lote!"))
                .yes("Deseja liberar a ordem de compra para o faturamento?")
                .yes(QString::fromUtf8("Deseja desfazer a liberação da ordem de compra para o faturamento?"));
        });
    EXPECT_EQ(acertos.toInt(), 3300);
    invoicing::Janelas_Acerto().acertosOrdem = {};
}

// The price-list species offered are those of the classes of the order's lines, so a line without
// one can be given it and the release's completeness check passes.
TEST_F(LotesAbateTest, PriceListSpeciesComeFromTheLinesClassesAndOnePickedLetsTheReleasePass)
{
    direitos();
    // Both lines lose their species, but just 330011 gets one back below. Batch 33001 has that
    // single price line, so its release passes although 330021 is still without a species.
    db().adminExec("update trelm_pec.lote_abate_preco set especie_pauta = null where id_lote_abate_preco in (330011, 330021)");
    // The cell takes and offers descriptions while the table stores ids, so the texts are read
    // from the database instead of being spelled out here.
    const QString boi = QString::fromStdString(valor("select descricao from trelm_pec.especie_gado where id_especie_gado = 1"));
    const QString vaca = QString::fromStdString(valor("select descricao from trelm_pec.especie_gado where id_especie_gado = 2"));
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            const int coluna = e.ModeloPrecos->columnOf("ESPECIE_PAUTA");
            const QStringList oferecidas = e.ModeloPrecos->column(coluna).pickItems;
            EXPECT_TRUE(oferecidas.contains(boi) && oferecidas.contains(vaca)) << oferecidas.join(", ").toStdString();
            e.btnAlteraPrecos->click();
            ASSERT_TRUE(e.login_alteracao_LoteAbatePreco);
            // The value goes in through the model, as the grid's editor would put it, so the
            // translation from the description to the id is tested too. The row is the dataset's
            // recNo, which keeps the cell on the current price line.
            ASSERT_TRUE(e.ModeloPrecos->setData(e.ModeloPrecos->index(e.Q_LoteAbatePreco->recNo(), coluna), boi, Qt::EditRole));
            executa([&] { e.Q_LoteAbatePreco->post(); });
            EXPECT_EQ(valor("select coalesce(especie_pauta::text, '') from trelm_pec.lote_abate_preco"
                            " where id_lote_abate_preco = 330011"),
                      "1");
            // With the species missing, this click would end in the message "Existe Classificação
            // sem Espécie Pauta Preenchida.", which the refusals test covers.
            e.btnLiberaFaturamento->click();
            EXPECT_NE(lote(33001, "data_liberacao_fat"), "");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            test::EntraComSenhaDaSessao(d);
            d.yes("Deseja liberar a ordem de compra para o faturamento?");
        });
}

// The settlement road saves the header when "Lotes Abate" comes forward; the order's own
// receiving, flagged as its main rancher's, must not refuse that save.
TEST_F(LotesAbateTest, TheOrdersOwnReceivingLetsTheSettlementRoadSaveAndShowTheBatches)
{
    db().adminExec("update trelm_pec.recebimento_gado set pecuarista_principal = 1 where id_ordem_compra_gado = 3300");
    lista().form = "F";
    edita(3300, [&](TF_OrdemCompraDetalhe& e) {
        // Another page is brought forward first, because a tab widget reports a change just when
        // the current page really changes. Without this step the switch to TabSheet12 might be no
        // change and would save nothing.
        e.PageControl2->setCurrentWidget(e.TabSheet2);
        // Leaves a pending change in the header, so that the switch of page has something to save.
        lista().MainTable->fieldByName(QString::fromUtf8("Observação")).setValue("Conferida no acerto");
        e.PageControl2->setCurrentWidget(e.TabSheet12);
        // Read while the editor is still open, so the value can only have come from the save made
        // by the change of page, not from the close.
        EXPECT_EQ(valor("select observacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300"),
                  "Conferida no acerto");
        EXPECT_EQ(e.Q_LoteAbate->recordCount(), 2);
        e.B_Sair->click();
    });
}

// A live-weight line is saved with its weight less the discount, times the yield, less the
// kilograms; without a yield it is refused instead of being saved with a negative net weight.
TEST_F(LotesAbateTest, LiveWeightLineWithoutYieldIsRefusedAndWithItSavesItsNetWeight)
{
    direitos();
    // The discount of 5 kg matters: without a yield the formula would give 5000 x 0 - 5 = -5 kg,
    // the negative weight the check has to stop.
    db().adminExec("update trelm_pec.lote_abate_preco set percentual_aproveitamento = null, desconto_peso = 5"
                   " where id_lote_abate_preco = 330111");
    // Takes the net weight and the price together as one text, so a single comparison before and
    // after the refused post shows that neither was written.
    const auto linha = [this] {
        return valor("select peso_liquido::numeric(12,2) || ' ' || valor_unitario::numeric(12,2)"
                     " from trelm_pec.lote_abate_preco where id_lote_abate_preco = 330111");
    };
    const std::string antes = linha();
    lista().form = "F";
    edita(
        3301,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.pgPrecos->setCurrentWidget(e.tabPesoVivoPrecos);
            e.btnAlteraPrecos->click();
            ASSERT_TRUE(e.login_alteracao_LoteAbatePreco);
            dataset::Query& q = *e.Q_LoteAbatePreco;
            ASSERT_TRUE(q.locate("ID_LOTE_ABATE_PRECO", 330111));
            // The list's production line 1 weighs the cattle at receiving: the gross weight is its.
            EXPECT_FALSE(editavel(e, "PESO"));
            q.edit();
            // Changes the price so that the post has something to write. If the refusal let the
            // line through, 305.00 would appear in the stored text compared below.
            q.fieldByName("VALOR_UNITARIO").setValue(305.0);
            executa([&] { q.post(); });
            // A refused post keeps the dataset in edit state with the typed values. That is why
            // the yield can be set next without another edit(), and the second post saves the
            // price as well.
            EXPECT_EQ(q.state(), dataset::State::Edit);
            EXPECT_EQ(linha(), antes);
            // With the yield: (5000 - 0 %) x 53 % - 5 kg.
            q.fieldByName("PERCENTUAL_APROVEITAMENTO").setValue(53.0);
            executa([&] { q.post(); });
            // 5000 x 53 % = 2650, less 5 kg = 2645. The state returns to Browse once the post has
            // gone through.
            EXPECT_EQ(q.state(), dataset::State::Browse);
            EXPECT_EQ(valor("select peso_liquido::numeric(12,2)::text from trelm_pec.lote_abate_preco"
                            " where id_lote_abate_preco = 330111"),
                      "2645.00");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            test::EntraComSenhaDaSessao(d);
            // One refusal is scripted for two posts, so the second post has to pass without a
            // message.
            d.ok(QString::fromUtf8("A linha não tem Percentual de Aproveitamento"));
        });
}

// A price above the calculated one needs a release; of the line's releases and the order's the
// newest counts, even when it is lower than an earlier one.
TEST_F(LotesAbateTest, TheNewestPriceReleaseCountsTheLinesOrTheOrders)
{
    // The price of 320 lies between the two release values used below: a release of 330 covers it
    // and one of 300 does not. Which of them counts decides the result.
    db().adminExec("update trelm_pec.lote_abate_preco set valor_unitario = 320 where id_lote_abate_preco = 330011");
    const auto linha = [](int preco) {
        return "insert into trelm_pec.lote_abate_preco_liberado (id_lote_abate_preco, preco_liberado) values (330011, " +
               std::to_string(preco) + ")";
    };
    // Builds the release given to the order as a whole, for one class and payment form. The due
    // date is copied from the order's slaughter date, so it follows the demo data and needs no
    // fixed date here.
    const auto daOrdem = [](int preco) {
        return "insert into trelm_pec.liberacao_cota (codigo_empresa, id_ordem_compra_gado, id_especie_gado,"
               " forma_pagamento, data_vencimento, valor_arroba_liberado) select 1, 3300, 1, 'VI', trunc(data_abate), " +
               std::to_string(preco) + " from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300";
    };
    // In the first and third cases the newest release is the lower one, so a rule that took the
    // highest would pass the first two cases but the first and third would fail under it.
    const struct {
        const char* caso;
        std::string primeira, segunda;
        bool liberado;
    } casos[] = {
        {"the line's 330, then the order's 300", linha(330), daOrdem(300), false},
        {"the order's 300, then the line's 330", daOrdem(300), linha(330), true},
        {"the line's 330, then the line's 300", linha(330), linha(300), false},
    };
    lista().form = "F";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Every round starts from no releases and an unreleased batch. The release date has to be
        // cleared too, because after a case that passed the button would be in undo mode and ask
        // another question.
        db().adminExec("delete from trelm_pec.lote_abate_preco_liberado; delete from trelm_pec.liberacao_cota"
                       " where id_ordem_compra_gado = 3300; update trelm_pec.lote_abate set data_liberacao_fat = null"
                       " where id_lote_abate = 33001");
        // The two inserts are separate calls in this order, which makes the second one the newer
        // release.
        db().adminExec(c.primeira);
        db().adminExec(c.segunda);
        edita(
            3300,
            [&](TF_OrdemCompraDetalhe& e) {
                e.PageControl2->setCurrentWidget(e.TabSheet12);
                e.btnLiberaFaturamento->click();
                e.B_Sair->click();
            },
            [&](test::ScriptedDialogs& d) {
                d.yes("Deseja liberar a ordem de compra para o faturamento?");
                // The confirmation comes in all the cases, the second box just where the newest
                // release is below 320.
                if (!c.liberado)
                    d.ok(QString::fromUtf8("Valor ultrapassa a Liberação de Preço!"));
            });
        EXPECT_EQ(lote(33001, "data_liberacao_fat").empty(), !c.liberado);
    }
}

// Each case spoils one condition, tries the release and checks that its message came and that no
// release date was stored. The conditions are put back between cases so that a refusal can have
// just one cause.
TEST_F(LotesAbateTest, ReleaseRefusalsEachWithItsMessage)
{
    struct Caso {
        const char* nome;
        int ordem, idLote;
        // preparo runs before the editor opens and desfaz after the check. An empty desfaz leaves
        // the change in place: the first case touches an order no other case uses, and the payment
        // form case has to stay last because its rows are not put back.
        std::string preparo, desfaz;
        // A part of the message is enough, as the first case shows, whose text starts in the
        // middle of a sentence.
        const char* mensagem;
        bool pergunta; // the confirmation comes before the refusal
    } casos[] = {
        // A carcass batch not closed has its button disabled: the box shows on a live-weight batch.
        {"not closed at slaughter", 3301, 33011,
         "update trelm_pec.lote_abate set data_encerramento = null where id_lote_abate = 33011", "",
         "pois não foi encerrado no Abate.", false},
        {"corral without batch", 3300, 33001,
         "insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade, numero_curral)"
         " values (330011, null, 2, 99)",
         "delete from trelm_pec.lote_abate_curral where numero_curral = 99",
         "Existe Curral não alocado para o Abate:\r99 - ( BOI )", false},
        {"settlement not released", 3300, 33001, "update trelm_pec.ordem_compra_gado set liberado_para_acerto = 0"
                                    " where id_ordem_compra_gado = 3300",
         "update trelm_pec.ordem_compra_gado set liberado_para_acerto = 1 where id_ordem_compra_gado = 3300",
         "Ordem de Compra não liberada para acerto", true},
        {"no tax-list species", 3300, 33001, "update trelm_pec.lote_abate_preco set especie_pauta = null where id_lote_abate_preco = 330011",
         "update trelm_pec.lote_abate_preco set especie_pauta = 1 where id_lote_abate_preco = 330011",
         "Existe Classificação sem Espécie Pauta Preenchida.", true},
        {"no payment form", 3300, 33001, "delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3300", "",
         "É necessário cadastrar a(s) forma(s) de pagamento(s)", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db().adminExec(c.preparo);
        // The preparation changes the tables directly, so the list is opened again before the
        // editor takes the order from it.
        lista();
        reabre();
        edita(
            c.ordem,
            [&](TF_OrdemCompraDetalhe& e) {
                e.PageControl2->setCurrentWidget(e.TabSheet12);
                e.btnLiberaFaturamento->click();
                // The button still points forward after a refusal, so the user can try again once
                // the cause is gone.
                EXPECT_TRUE(e.liberado_faturamento);
                e.B_Sair->click();
            },
            [&](test::ScriptedDialogs& d) {
                // The first two cases are refused before the question is asked and the others
                // after it, so the script also fixes on which side of the confirmation each check
                // stands.
                if (c.pergunta)
                    d.yes("Deseja liberar a ordem de compra para o faturamento?");
                d.ok(QString::fromUtf8(c.mensagem));
            });
        EXPECT_EQ(lote(c.idLote, "data_liberacao_fat"), "");
        if (!c.desfaz.empty())
            db().adminExec(c.desfaz);
    }
}

// The first part calls the guard for three orders from one open editor, since it takes the order
// as an argument. The second part cancels and returns a batch made for the purpose, so the demo
// batches keep their state.
TEST_F(LotesAbateTest, FirstBatchGuardAndCancelAndReturnOfAnEmptyBatch)
{
    // The guard: a received order, an order with a batch and no receipt, an order with neither.
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_FALSE(e.LancarLoteAbatePreco(3300));
            EXPECT_FALSE(e.LancarLoteAbatePreco(3110));
            // No message is scripted for this order: the guard must agree silently.
            EXPECT_TRUE(e.LancarLoteAbatePreco(3100));
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            d.ok(QString::fromUtf8("Esta Ordem de Compra já foi recebida.")).ok(QString::fromUtf8("Já existe um Lote Abate"));
        });

    // A batch without heads or prices may be cancelled and returned while the daily cash limit is on.
    db().adminExec("update trelm_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    // The batch gets neither heads nor price lines, which is the condition for cancelling it. Its
    // number is 3, the one the confirmation texts show, while 33003 is the id.
    db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data)"
                   " values (33003, 3300, 3, 3, trunc(sysdate()))");
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            ASSERT_TRUE(e.Q_LoteAbate->locate("ID_LOTE_ABATE", 33003));
            // isHidden() tells the button's own state, whether or not the window around it is on
            // the screen. The two buttons take turns: an open batch shows the cancel, a cancelled
            // one the return.
            EXPECT_FALSE(e.btnCancelaLote->isHidden());
            EXPECT_TRUE(e.btnRetornaLote->isHidden());
            EXPECT_TRUE(e.btnCancelaLote->isEnabled());
            e.btnCancelaLote->click();
            EXPECT_EQ(lote(33003, "situacao"), "C");
            // Located again, so the checks do not depend on where the cancel left the cursor.
            ASSERT_TRUE(e.Q_LoteAbate->locate("ID_LOTE_ABATE", 33003));
            EXPECT_EQ(e.Q_LoteAbate->fieldByName("SITUACAO_LOTE_DESCRICAO").asString(), "Sim");
            EXPECT_FALSE(e.btnRetornaLote->isHidden());
            e.btnRetornaLote->click();
            EXPECT_EQ(lote(33003, "situacao"), "A");
            // A batch with heads offers the buttons disabled.
            ASSERT_TRUE(e.Q_LoteAbate->locate("ID_LOTE_ABATE", 33001));
            EXPECT_FALSE(e.btnCancelaLote->isEnabled());
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& s) {
            s.yes("Confirma o cancelamento do Lote 3?").yes("Confirma o retono do Lote 3?");
        });
}

// The hedge is the only source of a price here. The contract page works out the values when it
// comes forward, and they are read by SQL after the editor has closed, so the test covers the
// saving as well.
TEST_F(LotesAbateTest, WithoutAContractTheOrderTakesTheHedgesAloneAndSavesThem)
{
    // Order 3300 has no contract; the rancher's hedge negotiation covers 100 of its arrobas.
    db().adminExec("insert into trelm_pec.contrato_hedge_negociado_oc (id_contrato_hedge_negociado_oc, id_contrato_hedge_negociado,"
                   " id_ordem_compra_gado, peso_utilizado) values (9971, 1, 3300, 100)");
    // The same weight the order is settled on: both half carcasses of every weighing of its
    // batches, divided by 15 kg and rounded to one decimal. The expected values below are built on
    // it.
    const double arrobas = numero("select round(sum(peso1 + peso2) / 15, 1) from trelm_pec.carcaca_pesagem c"
                                  " join trelm_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate where l.id_ordem_compra_gado = 3300");
    // The order must weigh more than the hedge covers, otherwise no uncovered part would be left
    // to check.
    ASSERT_GT(arrobas, 100);
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.pgContratos->setCurrentWidget(e.tabPrecoContratual);
            EXPECT_TRUE(e.edtBase->text().isEmpty()) << "no contract to show";
            e.B_Sair->click();
        });
    // The 100 @ at 318,00 are spread over the whole weight, as the uncovered arrobas have an
    // average indicator of 0 and add nothing. An order of 400 @, for example, would get 31 800 /
    // 400 = 79,50.
    const double base = 100 * 318 / arrobas;
    EXPECT_NEAR(numero("select media_indicadores from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300"), 0, 1e-9);
    EXPECT_NEAR(numero("select peso_aplicado_contrato from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300"), 100, 1e-9);
    EXPECT_NEAR(numero("select peso_aplicado_indicadores from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300"),
                arrobas - 100, 1e-6);
    EXPECT_NEAR(numero("select valor_base_macho from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300"), base, 1e-6);
    // No term charges come on top here, so the settlement price equals the base; order 3302 in the
    // contract test shows the case with charges.
    EXPECT_NEAR(numero("select valor_fat_acerto from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3300"), base, 1e-6);
    // Shown again with nothing new, the order is left as it is (no question at the close).
    edita(3300, [&](TF_OrdemCompraDetalhe& e) {
        e.pgContratos->setCurrentWidget(e.tabPrecoContratual);
        e.B_Sair->click();
    });
}

TEST_F(LotesAbateTest, CarcassGenerationTakesTheBatchsExpectedHeads)
{
    // The order's own head count says otherwise: the batch row's expected heads count.
    db().adminExec("update trelm_pec.ordem_compra_gado set cabeca = 3 where id_ordem_compra_gado = 3300");
    const int previstas = std::stoi(valor("select sum(quantidade) from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3300"));
    // Makes sure that the two counts differ; if they were equal, the test could not tell which one
    // the dialog took.
    ASSERT_NE(previstas, 3);
    // A count no dialog would propose: if the dialog does not open or has no such spin box, the
    // comparison at the end fails.
    int cabecas = -1;
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            ASSERT_FALSE(e.Q_LoteAbate->isEmpty());
            EXPECT_EQ(e.Q_LoteAbate->fieldByName("QUANTIDADE_PREVISTA").asInteger(), previstas);
            e.SpeedButton2Click();
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal(
                [&](QDialog& w) {
                    if (auto* n = w.findChild<QSpinBox*>("NumEdit1"))
                        cabecas = int(n->value());
                    // The proposed number is all that matters, so the dialog is rejected and no
                    // weighings are generated.
                    w.reject();
                },
                "F_GeraPesagemCarcaca");
        });
    EXPECT_EQ(cabecas, previstas);
}

// Opens the editor once per case and reads just the state of the button. The data is prepared so
// that everything else the button depends on is already in place.
TEST_F(LotesAbateTest, TheSettlementListButtonFollowsTheOrdersState)
{
    // Order 3300 calculated, its price lines complete, a settlement of it with an invoice.
    db().adminExec("update trelm.config_trelm set gera_faturamento_ordem_compra = 1");
    // Fills in just the missing values and leaves lines that already have a species or a discount
    // as they are.
    db().adminExec("update trelm_pec.lote_abate_preco set especie_pauta = coalesce(especie_pauta, id_especie_gado_nota),"
                   " desconto = coalesce(desconto, 0) where id_ordem_compra_gado = 3300");
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, cancelado)"
                   " values (9981, 3300, 'C', 1, 0)");
    db().adminExec("insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota) values (9982, 9981, 'J')");
    // The adjustments add up: none is taken back, so each case runs on the state left by those
    // before it. The fourth case, for example, closes the settlement that got its invoice number
    // in the third, so the order of the rows must be kept.
    const struct {
        const char* caso;
        const char* ajuste;
        bool habilitado;
    } casos[] = {
        {"received, not calculated", "select 1", false},
        {"calculated, its settlement rows without invoice", "update trelm_pec.ordem_compra_gado set situacao = 'AC'"
                                                            " where id_ordem_compra_gado = 3300", true},
        {"an open settlement with invoice comes first", "update trelm_pec.acerto set encerrado = 0, sequencial_nota_entrada = 5003"
                                                        " where id_acerto = 9981", false},
        {"closed, with its invoice", "update trelm_pec.acerto set encerrado = 1 where id_acerto = 9981", true},
        {"invoicing not generated from the order", "update trelm.config_trelm set gera_faturamento_ordem_compra = 0", false},
    };
    for (const auto& c : casos) {
        db().adminExec(c.ajuste);
        // Starts as the opposite of the expected value, so a case whose editor never ran the
        // function fails instead of passing by chance.
        bool habilitado = !c.habilitado;
        edita(3300, [&](TF_OrdemCompraDetalhe& e) {
            habilitado = e.btnAcerto->isEnabled();
            e.B_Sair->click();
        });
        EXPECT_EQ(habilitado, c.habilitado) << c.caso;
    }
}

// One session goes from the indicators alone to the hedge and then to the release and its undo.
// The order of the steps matters, because the hedge has to be added before the release closes the
// contract page to changes.
TEST_F(LotesAbateTest, ContractPricesHedgesAndTheSettlementRelease)
{
    edita(
        3302,
        [&](TF_OrdemCompraDetalhe& e) {
            ASSERT_TRUE(abaVisivel(e.pgContratos, e.tabPrecoContratual));
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.pgContratos->setCurrentWidget(e.tabPrecoContratual);
            // Five working days before yesterday's slaughter, averaged; 2 850 kg weighed = 190 @.
            ASSERT_GE(e.Q_Indice->recordCount(), 5);
            const double media = e.MainTable->fieldByName("MEDIA_INDICADORES").asFloat();
            EXPECT_GT(media, 300);
            // 2850 kg / 15 = 190 @, all of them still priced by the indicators, which is why the
            // base equals the plain average at this point.
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("PESO_APLICADO_INDICADORES").asFloat(), 190);
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("VALOR_BASE_MACHO").asFloat(), media);
            // The hedge of 2 x 150 @ covers the 190 @ left uncovered; the base becomes its price.
            e.btnAddContrato->click();
            ASSERT_EQ(e.Q_ContratoHedge->recordCount(), 1);
            // The hedge offers 300 @ but just the 190 @ still uncovered are taken, so the amount
            // stored is the smaller of the two.
            EXPECT_EQ(valor("select peso_utilizado::text from trelm_pec.contrato_hedge_negociado_oc"
                            " where id_ordem_compra_gado = 3302"),
                      "190");
            // With no arrobas left on the indicators, their average has no weight: 190 x 318 / 190
            // = 318.
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("VALOR_BASE_MACHO").asFloat(), 318);
            // Term payment: 318 + 2,00 + 1,5 %.
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("VALOR_FAT_ACERTO").asFloat(), 318 + 2 + 318 * 1.5 / 100);
            // Nothing left uncovered: nothing stored.
            e.btnAddContrato->click();
            EXPECT_EQ(e.Q_ContratoHedge->recordCount(), 1);

            // "Liberar Acerto" whose package call fails leaves no frozen indicator behind.
            db().adminExec("update trelm_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 3302");
            // The state "FE" set just before makes the release fail after the question was
            // confirmed. The count is taken over the whole table, so a row left behind for any
            // order would show.
            e.btnLiberarAcerto->click();
            EXPECT_EQ(valor("select count(*) from trelm_pec.ordem_compra_gado_indicador"), "0");
            EXPECT_EQ(e.btnLiberarAcerto->text(), "Liberar Acerto");
            db().adminExec("update trelm_pec.ordem_compra_gado set situacao = 'RE' where id_ordem_compra_gado = 3302");
            e.btnLiberarAcerto->click();
            // One indicator row is frozen for each row of the list on the page, so the prices
            // behind the settlement stay fixed.
            EXPECT_EQ(valor("select count(*) from trelm_pec.ordem_compra_gado_indicador where id_ordem_compra_gado = 3302"),
                      std::to_string(e.Q_Indice->recordCount()));
            EXPECT_EQ(valor("select liberado_para_acerto::text from trelm_pec.ordem_compra_gado"
                            " where id_ordem_compra_gado = 3302"),
                      "1");
            EXPECT_EQ(e.btnLiberarAcerto->text(), QString::fromUtf8("Desfazer Liberação Acerto"));
            // Released: hedges can no longer be added, nor the weighings reclassified.
            e.btnAddContrato->click();
            // From the release on, the script holds message boxes and no pick list, so neither of
            // these two clicks may open a dialog to choose from.
            e.btnAlterarClassificacao->click();
            // The undo removes every frozen indicator.
            e.btnLiberarAcerto->click();
            EXPECT_EQ(valor("select count(*) from trelm_pec.ordem_compra_gado_indicador"), "0");
            EXPECT_EQ(e.btnLiberarAcerto->text(), "Liberar Acerto");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            // The pick list opens on both clicks of btnAddContrato; the second time the choice is
            // made as well, and the message about uncovered arrobas comes after it.
            d.modal([](QDialog&) { escolhe(1); })
                .modal([](QDialog&) { escolhe(1); })
                .ok(QString::fromUtf8("Não há arrobas abatidas descobertas"))
                .yes(QString::fromUtf8("Confirma a Liberação do Acerto?"))
                .ok("")
                .yes(QString::fromUtf8("Confirma a Liberação do Acerto?"))
                .ok("Acerto liberado!")
                .ok("Acerto liberado!")
                .yes(QString::fromUtf8("Confirma Desfazer a Liberação do Acerto?"));
        });
}

// Whether closing a batch asks for its dead animals is the order's company's setting, not the
// session's working company's.
TEST_F(LotesAbateTest, TheOrdersCompanyDecidesWhetherClosingABatchAsksForItsDeadAnimals)
{
    // Company 1, the order's, asks for dead animals and the others do not. With the session moved
    // to company 2, the two possible sources of the setting give opposite answers.
    db().adminExec("update trelm_pec.parametros set informar_animais_mortos = case codigo_empresa when 1 then 1 else 0 end");
    // The last argument, false, keeps the setting for the whole database session and not just the
    // transaction, so it has to be put back by hand at the end.
    Database1().execute(QStringLiteral("select set_config('trelm__pkg_trelm.empresa', '2', false)"));
    ASSERT_EQ(EmpresaAtual().toInt(), 2);
    // Stays empty if the dialog never opens, which keeps that failure apart from a dialog that
    // answered false.
    std::optional<bool> informa;
    edita(3300, [&](TF_OrdemCompraDetalhe& e) {
        e.PageControl2->setCurrentWidget(e.TabSheet12);
        test::ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            // The cast to a reference throws if another dialog came up, so the answer can only
            // come from the reclassification window.
            informa = dynamic_cast<TF_ReclassificacaoPesagens&>(w).informaMortos();
            w.reject();
        });
        MostraReclassificacaoPesagens(&e);
        e.B_Sair->click();
    });
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // hand company 2 on to whatever uses the session next.
    Database1().execute(QStringLiteral("select set_config('trelm__pkg_trelm.empresa', '1', false)"));
    ASSERT_TRUE(informa.has_value());
    EXPECT_TRUE(*informa);
}

// F3 in a pick cell of the price grid opens that cell's pick list, as its button does; in a
// read-only cell, or outside the editing mode, it opens nothing.
TEST_F(LotesAbateTest, F3InAPriceCellOpensItsPickListOnlyWhereTheCellIsEditable)
{
    direitos();
    lista().form = "F";
    edita(
        3301,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.pgPrecos->setCurrentWidget(e.tabPesoVivoPrecos);
            dataset::Query& q = *e.Q_LoteAbatePreco;
            QTableView* grade = e.DBGridPrecos->view();
            QShortcut* f3 = nullptr;
            // The shortcut is found by its key among the children of the grid's view, so the test
            // needs no name for it.
            for (QShortcut* s : grade->findChildren<QShortcut*>())
                if (s->key() == QKeySequence(Qt::Key_F3))
                    f3 = s;
            ASSERT_NE(f3, nullptr);
            // Moves the grid to the named column in the row of the current record. F3 works on the
            // current cell, so this has to come before each activation.
            const auto celula = [&](const char* campo) {
                grade->setCurrentIndex(e.ModeloPrecos->index(q.recNo(), e.ModeloPrecos->columnOf(QString::fromLatin1(campo))));
            };
            ASSERT_TRUE(q.locate("ID_LOTE_ABATE_PRECO", 330111));
            // Outside the editing mode the typification cell is read-only: nothing opens.
            celula("TIPIFICACAO");
            // The signal is emitted directly, so the test does not depend on the window having the
            // keyboard focus. The typification must still be 54 afterwards.
            emit f3->activated();
            EXPECT_EQ(q.fieldByName("ID_TIPIFICACAO_GADO").asInteger(), 54);
            e.btnAlteraPrecos->click();
            ASSERT_TRUE(e.login_alteracao_LoteAbatePreco);
            ASSERT_TRUE(q.locate("ID_LOTE_ABATE_PRECO", 330111));
            celula("TIPIFICACAO");
            emit f3->activated(); // the pick list, 55 chosen
            // One choice fills two fields, the id and the text shown in the cell.
            EXPECT_EQ(q.fieldByName("ID_TIPIFICACAO_GADO").asInteger(), 55);
            EXPECT_EQ(q.fieldByName("TIPIFICACAO").asString(), "CON");
            // The total is never typed: F3 there opens nothing.
            celula("TOTAL");
            // The single pick list in the script has been used up by now, so another one opening
            // here would find no answer.
            emit f3->activated();
            // Drops the chosen typification, so the editor closes with no change pending and the
            // demo line keeps its value.
            q.cancel();
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            test::EntraComSenhaDaSessao(d);
            d.modal([](QDialog&) { escolhe(55); });
        });
}

} // namespace
