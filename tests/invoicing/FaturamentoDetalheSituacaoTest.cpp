// The real-settlement header offscreen on demo order 1007 (no producer invoices, real
// settlement 210): the list per batch, the payment lines a new settlement takes from its order,
// the later post, deletion with what hangs on a settlement, release.

#include "invoicing/RegrasAcertoReal.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_FaturamentoDetalheSituacao.h"
#include "invoicing/U_FaturamentoEntradaAtalhos.h"
#include "tests/invoicing/DetalheFixture.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Fixture that holds one real-settlement window at a time. A test changes the demo rows with
// sql(), opens the window with abreReal(), queues the answers to the dialogs it expects and only
// then clicks, because a modal dialog blocks the click until its scripted handler has closed it.
class SituacaoTest : public test::DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        // The detail is a plain record editor here: the test sets the values it would compute.
        Janelas_Acerto().itemFaturamentoDetalheSituacao = [](QWidget* dono) -> TF_DetailGrid5* {
            return new TF_DetailGrid5(dono);
        };
    }
    // The main list is moved to the order first, because the window shows the order the main list
    // stands on. A second call builds the new window before real_ drops the old one, so a
    // reference kept from an earlier call is dead afterwards.
    TF_FaturamentoDetalheSituacao& abreReal(int ordem)
    {
        posiciona(ordem);
        real_ = std::make_unique<TF_FaturamentoDetalheSituacao>(principal_.get(), principal_.get());
        real_->show();
        return *real_;
    }
    // The window was built on principal_, which belongs to the base fixture, so it is destroyed
    // before the base takes down its part.
    void TearDown() override
    {
        real_.reset();
        DetalheTest::TearDown();
    }
    void sql(const std::string& s) { db().adminExec(s); }
    // Saves the open editor with the settlement's net value.
    void gravaCom(test::ScriptedDialogs& dialogos, double liquido)
    {
        // This only queues the handler, so gravaCom has to come before the click that opens the
        // editor. The net value is captured by copy because the handler runs after gravaCom has
        // returned, while real_ is looked up through the fixture at that later moment.
        dialogos.modal([this, liquido](QDialog& d) {
            // The reference cast throws if some other dialog opens in the editor's place, so a
            // wrong window cannot pass as a saved one.
            auto& e = dynamic_cast<TF_DetailGrid5&>(d);
            // The value goes straight into the window's dataset, since the plain editor has no
            // calculation that would fill it. It must be there before the save is clicked.
            real_->Q_OutroAcerto->fieldByName("VALOR_LIQUIDO").setValue(liquido);
            e.B_Grava->click();
        });
    }
    std::unique_ptr<TF_FaturamentoDetalheSituacao> real_;
};

// First the real way in, through the button of the shortcuts window, then the same window built
// directly to see how the list reacts to the order's batches.
TEST_F(SituacaoTest, OpensFromTheShortcutsWindowAndListsEachSettlementOncePerBatch)
{
    posiciona(1007);
    test::ScriptedDialogs dialogos;
    // Set inside the handler and checked after the click. Without it the test would pass with none
    // of the handler's checks run if the window never opened.
    bool visto = false;
    dialogos.modal([&](QDialog& d) {
        auto& h = dynamic_cast<TF_FaturamentoDetalheSituacao&>(d);
        visto = true;
        EXPECT_EQ(h.windowTitle(), "Detalhes do Faturamento de Entrada");
        EXPECT_EQ(h.Q_OutroAcerto->recordCount(), 1);
        EXPECT_EQ(h.Q_OutroAcerto->fieldByName("ID_ACERTO").value().toInt(), 210);
        // Release is meant for closed settlements, and 210 is still open here.
        EXPECT_FALSE(h.B_LiberarAcerto->isEnabled());
        // The order's panel shows the main list's order and cannot be typed in.
        auto* numero = h.findChild<QLineEdit*>(QStringLiteral("E_Número Ordem Compra"));
        auto* pecuarista = h.findChild<QLineEdit*>(QStringLiteral("E_Pecuarista"));
        ASSERT_TRUE(numero && pecuarista);
        EXPECT_EQ(numero->text(), "1007");
        EXPECT_FALSE(pecuarista->text().isEmpty());
        EXPECT_TRUE(pecuarista->isReadOnly());
        // Ends the modal loop, so that the click on B_AcertoReal can return.
        d.reject();
    }, "F_FaturamentoDetalheSituacao");
    principal_->F_FaturamentoEntradaAtalhos->B_AcertoReal->click();
    EXPECT_TRUE(visto);

    // A second batch lists it twice; none, not at all.
    sql("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) select 10072, 1007, data from"
        " trelm_pec.lote_abate where id_lote_abate = 10071");
    // One settlement times two batches (10071 and its copy 10072) gives two rows, both for
    // settlement 210.
    EXPECT_EQ(abreReal(1007).Q_OutroAcerto->recordCount(), 2);
    sql("delete from trelm_pec.lote_abate where id_ordem_compra_gado = 1007");
    // The window keeps what it has read, so the list has to be read again to notice the deleted
    // batches. Settlement 210 is still in its table; it only has no batch left to be listed by.
    real_->AtivaQueryAcerto();
    EXPECT_EQ(real_->Q_OutroAcerto->recordCount(), 0);
}

// Follows one settlement through two saves. The shares are 50, 30 and 20 percent, so a net value
// of 1000 gives 500, 300 and 200, and a later net value of 900 has to give 450, 270 and 180 in the
// same lines.
TEST_F(SituacaoTest, ANewSettlementTakesItsOrdersPaymentFormsAndALaterPostRewritesThem)
{
    // Three forms: cash (0 days), 30 days and a typed due date (no days).
    sql("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 1007;"
        "insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
        " codigo_forma_pagamento, porcentagem) values (97001, 1007, 3, 50), (97002, 1007, 2, 30), (97003, 1007, 99, 20);"
        "update trelm_pec.parametros set forma_calculo_vencimento = 'A' where codigo_empresa = 1;"
        "update trelm.config_trelm set empenho_a_vista = 11, empenho_a_prazo = 22");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    {
        test::ScriptedDialogs dialogos;
        // Queued before the click below, which does not return until the editor is closed.
        gravaCom(dialogos, 1000);
        h.B_IncluiAcerto->click();
    }
    // The highest number is taken as the new settlement. If nothing had been inserted this would
    // be 210, which the next check rules out before the number is used further.
    const std::string novo = valor("select max(id_acerto) from trelm_pec.acerto where id_ordem_compra_gado = 1007");
    ASSERT_NE(novo, "210");
    // The slaughter date is the base of the due dates. It is read as text so that it can be
    // spliced into the expected string and into the date sum below.
    const std::string abate = valor("select to_char(data_abate, 'YYYY-MM-DD') from trelm_pec.ordem_compra_gado"
                                    " where id_ordem_compra_gado = 1007");
    // All lines are folded into one string, ordered by payment form, so an extra or a lost line
    // fails as well as a wrong value. Form 2 has 30 days: it falls due at the slaughter date plus
    // 30 and takes commitment 22. Forms 3 and 99 count as cash: they fall due on the slaughter
    // date itself with commitment 11.
    EXPECT_EQ(valor("select string_agg(codigo_forma_pagamento || ':' || valor::numeric(12,2) || ':' || codigo_empenho || ':'"
                    " || situacao_pagamento || ':' || to_char(data, 'YYYY-MM-DD'), ' ' order by codigo_forma_pagamento)"
                    " from trelm_pec.acerto_forma_pagamento where id_acerto = " + novo),
              "2:300.00:22:R:" + valor("select to_char(date '" + abate + "' + 30, 'YYYY-MM-DD')") + " 3:500.00:11:R:" + abate +
                  " 99:200.00:11:R:" + abate);
    EXPECT_EQ(h.situacao_outroacerto, "A");

    // A later post: the chosen advance is carried in and the lines follow the new net value.
    // The work rows belong to the connection that chose them: this session's.
    sessao().execute("INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (CODIGO_EMPENHO, ID_ADIANTAMENTO_COMPRA_GADO,"
                     " ID_ORDEM_COMPRA_GADO, TIPO, VALOR) VALUES (5, 777, 1007, 'COMPRA', 100)");
    // The list now holds 210 and the new settlement, and the change button works on the current
    // row, so the new one is made current first.
    ASSERT_TRUE(h.Q_OutroAcerto->locate("ID_ACERTO", std::stoi(novo)));
    {
        test::ScriptedDialogs dialogos;
        gravaCom(dialogos, 900);
        h.B_AlteraAcertoReal->click();
    }
    // Ordered by form 2, 3, 99: 30 percent of 900 is 270, 50 percent is 450 and 20 percent is 180.
    // Three values and no more show that the old lines were replaced, not added to.
    EXPECT_EQ(valor("select string_agg(valor::numeric(12,2)::text, ' ' order by codigo_forma_pagamento)"
                    " from trelm_pec.acerto_forma_pagamento where id_acerto = " + novo),
              "270.00 450.00 180.00");
    // conta takes the text that follows "from" in a count query, so the table and its condition
    // are passed as one string.
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where id_acerto = " + novo + " and id_adiantamento_compra_gado = 777"),
              1);
    // The chosen advances are used up by the post. A row left here would be carried into the next
    // settlement saved from this session.
    EXPECT_EQ(conta("trelm_pec.temp_adiantamento_nota_entrada"), 0);
}

// The save is refused once by the database and then repeated in the same open editor. The second
// save must still create the settlement and its payment lines, as if the first had not happened.
TEST_F(SituacaoTest, AFailedFirstSaveLeavesTheNewSettlementToTheNextSave)
{
    // "not valid" lets the constraint be added over the existing lines, which have positive
    // values, while PostgreSQL still checks it for new ones. A line of 600 or 400 therefore breaks
    // "valor < 0" and the save fails.
    sql("delete from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 1007;"
        "insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
        " codigo_forma_pagamento, porcentagem) values (97001, 1007, 3, 60), (97002, 1007, 2, 40);"
        "update trelm.config_trelm set empenho_a_vista = 11, empenho_a_prazo = 22;"
        // The payment lines cannot be written until the test lifts this.
        "alter table trelm_pec.acerto_forma_pagamento add constraint sem_linhas_teste check (valor < 0) not valid");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    test::ScriptedDialogs dialogos;
    // One handler covers both saves, since the editor stays open between them.
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_DetailGrid5&>(d);
        h.Q_OutroAcerto->fieldByName("VALOR_LIQUIDO").setValue(1000);
        e.B_Grava->click();
        // Refused: nothing stored, the row still in editing in the open editor.
        EXPECT_TRUE(e.isVisible());
        // Still in editing means that the typed net value survives in the row. The second save
        // relies on that, as the test does not set 1000 again.
        EXPECT_EQ(h.Q_OutroAcerto->state(), dataset::State::Edit);
        // Settlement 210 was there before, so it is left out of the count.
        EXPECT_EQ(conta("trelm_pec.acerto where id_ordem_compra_gado = 1007 and id_acerto <> 210"), 0);
        sql("alter table trelm_pec.acerto_forma_pagamento drop constraint sem_linhas_teste");
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
    });
    // Queued after the editor's handler because the refusal appears while the editor is already
    // open. The constraint's name is looked for because PostgreSQL puts it in the error text.
    dialogos.ok("sem_linhas_teste");
    h.B_IncluiAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    const std::string novo = valor("select max(id_acerto) from trelm_pec.acerto where id_ordem_compra_gado = 1007");
    ASSERT_NE(novo, "210");
    EXPECT_EQ(valor("select valor_liquido::numeric(12,2) from trelm_pec.acerto where id_acerto = " + novo), "1000.00");
    // 40 percent of 1000 for form 2 and 60 percent for form 3. Exactly two lines show that the
    // refused attempt left none behind.
    EXPECT_EQ(valor("select string_agg(codigo_forma_pagamento || ':' || valor::numeric(12,2), ' ' order by codigo_forma_pagamento)"
                    " from trelm_pec.acerto_forma_pagamento where situacao_pagamento = 'R' and id_acerto = " + novo),
              "2:400.00 3:600.00");
    EXPECT_EQ(h.situacao_outroacerto, "A");
    EXPECT_EQ(h.Q_OutroAcerto->recordCount(), 2);
}

// Covers the sort by a column title, which must survive a new reading of the list, and the
// shortcut that opens the order.
TEST_F(SituacaoTest, TheListSortsByATitleClickAndCtrlSOpensTheOrder)
{
    // A second real settlement of the order, older than 210.
    sql("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, data, id_propriedade_rural, situacao_acerto, encerrado,"
        " valor_liquido) select 97201, 1007, data - 30, id_propriedade_rural, 'R', 0, 1 from trelm_pec.acerto where id_acerto = 210");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    const auto ids = [&h] {
        QStringList l;
        for (int i = 0; i < h.Q_OutroAcerto->recordCount(); ++i)
            l << h.Q_OutroAcerto->valueAt(i, "ID_ACERTO").toString();
        return l.join(',').toStdString();
    };
    // The older settlement has the higher number, so the order after the click, 97201 before 210,
    // is ascending by date and cannot be mistaken for a sort by number.
    ASSERT_EQ(ids(), "210,97201");
    // The header's signal is emitted directly, with no mouse position to work out. The column is
    // looked up by field name, so moving columns in the grid does not break the test.
    emit h.DBGrid1->view()->horizontalHeader()->sectionClicked(h.ModeloAcerto->columnOf("DATA"));
    EXPECT_EQ(ids(), "97201,210");
    h.AtivaQueryAcerto();
    EXPECT_EQ(ids(), "97201,210") << "the sort lasts while the window lists the order";

    int aberturas = 0;
    QVariant ordem;
    // Stands in for the order editor: it counts the calls and keeps the order it was given, so no
    // real window opens.
    Janelas_Acerto().abreOrdemCompra = [&](QWidget*, const QVariant&, const QVariant&, const QVariant& o) {
        ++aberturas;
        ordem = o;
    };
    ASSERT_TRUE(h.Detalhes1);
    EXPECT_EQ(h.Detalhes1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    h.activateWindow();
    // Qt delivers a shortcut only to the active window, so the key must not be sent before the
    // window has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    QTest::keyClick(h.DBGrid1->view(), Qt::Key_S, Qt::ControlModifier);
    // Exactly one, so that the key press is neither lost nor handled twice.
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(ordem.toInt(), 1007);
}

// Walks the whole path of an advance: chosen in the parameters window, put in the work table, then
// on "&Ok" written to the settlement and linked to it.
TEST_F(SituacaoTest, ParametrosDeductsAnAdvanceOnTheCurrentSettlementInTheRealMode)
{
    // Settlement 210 with the order's batch, and a paid purchase advance of order 1007.
    sql("insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (9961, 210, 10071);"
        "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, origem, valor, data_emissao, data_vencimento,"
        " data_baixa, numero_titulo) values (9962, 1, 'A', 500, current_date - 3, current_date - 3, current_date - 2, 'OC9962');"
        "insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
        " codigo_banco, sequencial_titulo_pagar) values (9962, 1007, 'COMPRA', 500, 1, 9962)");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    ASSERT_TRUE(h.Q_OutroAcerto->locate("ID_ACERTO", 210));
    auto* parametros = h.findChild<QAction*>(QStringLiteral("Parametros1"));
    ASSERT_TRUE(parametros);
    EXPECT_EQ(parametros->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(janela);
            EXPECT_EQ(d.situacao_lote, "R");
            // The list of advances on offer. Row 9962 is found by its key, and its record number
            // then picks the same row in the grid, because the add button works on the grid's
            // selection.
            dataset::Query& a = *d.Q_Adiantamento;
            ASSERT_TRUE(a.locate("CHAVE", 9962));
            d.DBGridDisponiveis->view()->selectRow(a.recNo());
            d.B_Adiciona->click();
            // The add button only writes the work row; the settlement itself is not touched until
            // "&Ok".
            ASSERT_EQ(d.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        "F_FaturamentoDetalheDesconto");
    // Runs the scripted window to its end before returning, so the database can be checked right
    // after it.
    parametros->trigger();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The settlement row took the advance and the advance link came with its post step.
    EXPECT_EQ(valor("select valor_adiantamento::numeric(12,2) || '/' || adiantamento_compra::numeric(12,2)"
                    " from trelm_pec.acerto where id_acerto = 210"),
              "500.00/500.00");
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where id_acerto = 210 and sequencial_titulo_pagar = 9962"), 1);
    EXPECT_EQ(conta("trelm_pec.temp_adiantamento_nota_entrada"), 0);
    EXPECT_EQ(h.Q_OutroAcerto->state(), dataset::State::Browse) << "the list is read again";
}

TEST_F(SituacaoTest, ParametrosOpensAlsoOnAnOrderWithoutRealSettlements)
{
    // The order's only real settlement made an ordinary one: the list is empty.
    sql("update trelm_pec.acerto set situacao_acerto = 'N' where id_acerto = 210");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    ASSERT_EQ(h.Q_OutroAcerto->recordCount(), 0);
    test::ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& janela) {
        EXPECT_EQ(janela.windowTitle(), "Parâmetros para o Acerto");
        janela.reject();
    }, "F_FaturamentoDetalheDesconto");
    auto* parametros = h.findChild<QAction*>(QStringLiteral("Parametros1"));
    ASSERT_TRUE(parametros);
    parametros->trigger();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

// There "&Ok" with an expense writes no settlement of its own: the expense waits in the header
// for the settlement "Inclui Acerto" makes.
TEST_F(SituacaoTest, ParametrosOkOnAnOrderWithoutRealSettlementsInsertsNone)
{
    sql("update trelm_pec.acerto set situacao_acerto = 'N' where id_acerto = 210");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    ASSERT_EQ(h.Q_OutroAcerto->recordCount(), 0);
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(janela);
            d.E_Despesa->setText(QStringLiteral("100,00"));
            // The question appears only when there were advances to choose from. Its answer is
            // queued just in that case, otherwise it would stay unused and fail the check on
            // remaining().
            if (!d.Q_Adiantamento->isEmpty())
                dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        "F_FaturamentoDetalheDesconto");
    h.findChild<QAction*>(QStringLiteral("Parametros1"))->trigger();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(conta("trelm_pec.acerto where id_ordem_compra_gado = 1007 and situacao_acerto = 'R'"), 0);
    EXPECT_EQ(h.Q_OutroAcerto->recordCount(), 0);
    // The expense of 100 is held in the window's own field, as no settlement row exists that could
    // take it.
    EXPECT_DOUBLE_EQ(h.desconto_pf, 100);
}

// Once the advance is in the settlement, a later "Parametros" with an expense only keeps the advance
// once; an expense that is no amount is refused and nothing changes.
TEST_F(SituacaoTest, ALaterOkKeepsTheAdvanceOnceAndRefusesAnExpenseThatIsNoAmount)
{
    // Starts where an earlier "&Ok" would have ended: the advance of 500 is already in the
    // settlement and the expense is still zero.
    sql("insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (9961, 210, 10071);"
        "update trelm_pec.acerto set valor_adiantamento = 500, adiantamento_compra = 500, valor_despesas = 0"
        " where id_acerto = 210");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);
    ASSERT_TRUE(h.Q_OutroAcerto->locate("ID_ACERTO", 210));
    auto* parametros = h.findChild<QAction*>(QStringLiteral("Parametros1"));
    ASSERT_TRUE(parametros);
    // Opens the parameters window, types the expense and confirms. Each call has its own dialog
    // script, so an answer left over from one call cannot serve the next.
    const auto digitaDespesa = [&](const char* texto, bool recusa) {
        test::ScriptedDialogs dialogos;
        dialogos.modal(
            [&](QDialog& janela) {
                auto& d = static_cast<TF_FaturamentoDetalheDesconto&>(janela);
                d.E_Despesa->setFocus();
                // The present text is selected so that the typed one replaces it. Real key presses
                // are sent so that the field handles them as it would a user's.
                d.E_Despesa->selectAll();
                QTest::keyClicks(d.E_Despesa, QString::fromLatin1(texto));
                d.B_Ok->click();
                // A refused amount leaves the window open, and it has to be closed here or the
                // trigger would never return. An accepted one has already closed it.
                if (d.isVisible())
                    d.reject();
            },
            "F_FaturamentoDetalheDesconto");
        if (recusa)
            dialogos.ok(QString::fromUtf8("'%1' não é um valor numérico válido").arg(QString::fromLatin1(texto)));
        parametros->trigger();
        EXPECT_EQ(dialogos.remaining(), 0) << texto;
    };
    const auto gravado = [&] {
        return valor("select valor_adiantamento::numeric(12,2) || '/' || adiantamento_compra::numeric(12,2) || '/' ||"
                     " valor_despesas::numeric(12,2) from trelm_pec.acerto where id_acerto = 210");
    };
    digitaDespesa("12abc", true);
    // "12abc" must not be read as 12, and the refusal must not write half of the change.
    EXPECT_EQ(gravado(), "500.00/500.00/0.00");
    digitaDespesa("100,50", false);
    // The advance stays at 500: it is neither added a second time to make 1000 nor cleared because
    // none was chosen now. Only the expense changes.
    EXPECT_EQ(gravado(), "500.00/500.00/100.50");
}

// One settlement goes through both operations that a closed one allows. It is given one row in
// each of three dependent tables, so that the deletion has something to clear in all of them.
TEST_F(SituacaoTest, AClosedSettlementIsReleasedOrDeletedWithItsDependants)
{
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento)"
        " values (97101, 210, 10, 'R');"
        "insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, id_acerto, valor) values (97101, 210, 5);"
        "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (97101, 210, 10071)");
    TF_FaturamentoDetalheSituacao& h = abreReal(1007);

    // Closed: released.
    sql("update trelm_pec.acerto set encerrado = 1 where id_acerto = 210");
    // The closing was written straight to the database, so the button follows only after the list
    // is read again.
    h.AtivaQueryAcerto();
    EXPECT_TRUE(h.B_LiberarAcerto->isEnabled());
    {
        test::ScriptedDialogs dialogos;
        // The trailing spaces belong to the texts as the window shows them.
        dialogos.yes("Deseja liberar o Acerto selecionado? ");
        dialogos.ok("Acerto Liberado! ");
        h.B_LiberarAcerto->click();
    }
    EXPECT_EQ(valor("select encerrado from trelm_pec.acerto where id_acerto = 210"), "0");
    // The test does not read the list again here, so the release itself has to bring the button up
    // to date.
    EXPECT_FALSE(h.B_LiberarAcerto->isEnabled());

    // Closed again: deleted all the same, with everything that hangs on it.
    sql("update trelm_pec.acerto set encerrado = 1 where id_acerto = 210");
    h.AtivaQueryAcerto();
    {
        test::ScriptedDialogs dialogos;
        dialogos.yes("Deseja excluir registro?");
        h.B_ExcluiAcertoReal->click();
    }
    // The settlement's own row and the three kinds of dependants; the table name is added to the
    // failure so it is clear which one kept a row.
    for (const char* tabela : {"acerto", "acerto_forma_pagamento", "adiantamento_nota_entrada", "acerto_lote"})
        EXPECT_EQ(conta(std::string("trelm_pec.") + tabela + " where id_acerto = 210"), 0) << tabela;
    EXPECT_EQ(h.Q_OutroAcerto->recordCount(), 0);
}

} // namespace
