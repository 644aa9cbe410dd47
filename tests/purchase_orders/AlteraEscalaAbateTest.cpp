// The slaughter schedule window of a date and line: moves keep the batch selected, the weighing
// lock, the export history, adding and deleting batches.

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "purchase_orders/U_OrdemCompraAlteraEscalaAbate.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm {
namespace {

class AlteraEscalaAbateTest : public test::InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        exec("insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate,"
             " situacao) values (48301, 1, 1, date '2027-02-10', 'AP'), (48302, 1, 1, date '2027-02-10', 'AP')");
        exec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, numero_lote) values"
             " (48301, 48301, date '2027-02-10', 1, 1), (48302, 48302, date '2027-02-10', 2, 2),"
             " (48303, 48302, date '2027-02-10', 3, 3)");
    }
    void exec(const std::string& sql) { db().adminExec(sql); }
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    // Lists the day's batches in slaughter order, for instance "48301:1 48302:2 48303:3" for the
    // starting rows, so one string shows both order and numbering.
    std::string sequencias()
    {
        return valor("select string_agg(id_lote_abate || ':' || sequencia, ' ' order by sequencia) from trelm_pec.lote_abate"
                     " where data = date '2027-02-10'");
    }
    // Opens the window with `show()`, not as a modal dialog, so the test can call it directly and
    // needs no script. `aceita` is the answer the window gets when it asks for a batch to be
    // added.
    std::unique_ptr<TF_OrdemCompraAlteraEscalaAbate> janela(bool aceita = true)
    {
        ContextoEscala c;
        c.ordem = 48301;
        c.linhaOrdem = 1;
        c.linhaLista = 1;
        c.dataAbate = QDate(2027, 2, 10);
        // The flag is captured by value because the window calls this function after `janela` has
        // returned.
        c.lancarLoteAbatePreco = [aceita](double) { return aceita; };
        auto j = std::make_unique<TF_OrdemCompraAlteraEscalaAbate>(c);
        j->show();
        return j;
    }
    // True only when both move buttons are enabled, so a false result means that at least one of
    // them is off.
    static bool podeMover(TF_OrdemCompraAlteraEscalaAbate& j) { return j.SpeedButton3->isEnabled() && j.SpeedButton1->isEnabled(); }
};

TEST_F(AlteraEscalaAbateTest, MovesKeepTheBatchSelectedAndTheWeighingLocksThem)
{
    auto j = janela();
    ASSERT_EQ(j->MainTable->recordCount(), 3);
    ASSERT_TRUE(podeMover(*j));
    // The middle batch is chosen because it can move both ways.
    ASSERT_TRUE(j->MainTable->locate("ID_LOTE_ABATE", 48302));
    // Swaps 48302 with the batch before it. The cursor must follow the batch and not stay on the
    // row, or the next clicks would move another one.
    j->SpeedButton3->click();
    EXPECT_EQ(sequencias(), "48302:1 48301:2 48303:3");
    EXPECT_EQ(j->MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), 48302);
    // From place 1, two clicks bring 48302 to place 3; the third finds nothing after it and must
    // change neither the numbers nor the selection.
    j->SpeedButton1->click();
    j->SpeedButton1->click();
    j->SpeedButton1->click(); // already last: stays
    EXPECT_EQ(sequencias(), "48301:1 48303:2 48302:3");
    EXPECT_EQ(j->MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), 48302);

    // One carcass weighed that day, on any line of the company, locks the moves when the company
    // closes the schedule at the first weighing.
    exec("insert into trelm_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)"
         " values (48309, 1, 2, date '2027-02-10')");
    exec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) values (48309, 48309, date '2027-02-10')");
    exec("insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) values (4830901, 48309)");
    for (const auto& [parametro, move] : {std::pair{0, true}, std::pair{1, false}}) {
        exec("update trelm_pec.parametros set fechamento_escala_abate = " + std::to_string(parametro) + " where codigo_empresa = 1");
        // A new window is opened for each value, after the parameter has been written, so the
        // state is worked out afresh. The weighing exists in both cases, and only the parameter
        // decides.
        EXPECT_EQ(podeMover(*janela()), move) << parametro;
    }
}

TEST_F(AlteraEscalaAbateTest, TheExportHistoryIsReadOnlyWithTheInacUser)
{
    exec("create schema inac");
    exec("create table inac.historico_exportacao_escala (data_abate timestamp, codigo_empresa numeric)");
    exec("insert into inac.historico_exportacao_escala values ('2027-02-10', 1)");
    // The tables are created through the admin connection, so reading them is granted to everyone,
    // including the session the window uses.
    exec("grant usage on schema inac to public");
    exec("grant select on inac.historico_exportacao_escala to public");
    {
        // The history already has a row for this date and company, yet nothing is locked, because
        // the database does not list the user INAC.
        auto j = janela();
        EXPECT_TRUE(podeMover(*j));
        EXPECT_TRUE(j->B_Novo->isEnabled());
    }
    // This database's users as if it had the user INAC.
    exec("create or replace view public.all_users as select upper(r.rolname)::varchar(128) as username, r.oid::bigint as user_id,"
         " null::oracle.date as created from pg_catalog.pg_roles r where r.rolname !~ '^pg_'"
         " union all select 'INAC'::varchar(128), 0::bigint, null::oracle.date");
    // The history row is the same as before; the only change is that INAC now appears among the
    // users. The menu entries must be locked together with the buttons.
    auto j = janela();
    EXPECT_FALSE(podeMover(*j));
    EXPECT_FALSE(j->B_Novo->isEnabled());
    EXPECT_FALSE(j->B_Exclui->isEnabled());
    EXPECT_FALSE(j->Novo1->isEnabled());
    EXPECT_FALSE(j->Altera1->isEnabled());
    EXPECT_FALSE(j->Exclui1->isEnabled());
}

TEST_F(AlteraEscalaAbateTest, AddingAndDeletingBatches)
{
    {
        // The callback answers no, so the click must leave the three batches as they are.
        auto j = janela(false);
        j->B_NovoClick();
        EXPECT_EQ(j->MainTable->recordCount(), 3);
    }
    auto j = janela();
    j->B_NovoClick();
    EXPECT_EQ(j->MainTable->recordCount(), 4);
    // "4/2" means that the new batch took sequence 4, one after the day's last, and that order
    // 48301 now has two batches, so it went to the order the window was opened for.
    EXPECT_EQ(valor("select max(sequencia) || '/' || count(*) from trelm_pec.lote_abate where id_ordem_compra_gado = 48301"),
              "4/2");

    // A batch with a corral allocation stays; one without goes without a question.
    exec("insert into trelm_pec.lote_abate_curral (id_lote_abate, quantidade) values (48301, 5)");
    // The cursor is put on the batch that has just been given a corral allocation, the one whose
    // deletion must be refused.
    ASSERT_TRUE(j->MainTable->locate("ID_LOTE_ABATE", 48301));
    {
        test::ScriptedDialogs d;
        d.ok(QString::fromUtf8("O Lote não pode ser excluído."));
        j->B_ExcluiClick();
    }
    // This batch has no allocation. No dialog is scripted for it, since the deletion goes through
    // without a question.
    ASSERT_TRUE(j->MainTable->locate("ID_LOTE_ABATE", 48303));
    j->B_ExcluiClick();
    // The filter on the three starting keys leaves out the batch added above, whose key the test
    // does not know.
    EXPECT_EQ(valor("select string_agg(id_lote_abate::text, ',' order by id_lote_abate) from trelm_pec.lote_abate"
                    " where id_lote_abate in (48301, 48302, 48303)"),
              "48301,48302");

    // The first batch of another date gets sequence 1.
    exec("delete from trelm_pec.lote_abate where data = date '2027-02-10'");
    // A date without batches leaves nothing to move, but adding must still work and has no earlier
    // sequence to count from.
    auto vazia = janela();
    EXPECT_FALSE(podeMover(*vazia));
    vazia->B_NovoClick();
    EXPECT_EQ(valor("select sequencia from trelm_pec.lote_abate where data = date '2027-02-10'"), "1");
}

class EscalaDoEditorTest : public test::EditorOrdemCompraTest {};

TEST_F(EscalaDoEditorTest, TheEditorOpensTheScheduleOfTheCurrentBatchsDate)
{
    // Counts the windows actually checked; without it, a schedule that never opened would leave
    // the expectations in the script unrun.
    int vistas = 0;
    const auto confere = [&](QDialog& w) {
        auto& j = dynamic_cast<TF_OrdemCompraAlteraEscalaAbate&>(w);
        // Opened from the editor, the window is tied to the batch's date, so the date cannot be
        // changed.
        EXPECT_FALSE(j.edtData->isEnabled());
        EXPECT_TRUE(j.MainTable->locate("ID_ORDEM_COMPRA_GADO", 3300));
        ++vistas;
        w.close();
    };
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            ASSERT_FALSE(e.Q_LoteAbate->isEmpty());
            e.SpeedButton39->click();
            // The menu entry opens the same window as the button, which accounts for the second
            // scripted dialog.
            e.Detalhe1->trigger();
            e.SpeedButton39->setEnabled(false);
            e.Detalhe1->trigger(); // does nothing while the button is disabled
            // The editor's batch list must still be filled after the schedule window has been
            // opened and closed twice.
            EXPECT_FALSE(e.Q_LoteAbate->isEmpty());
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal(confere, "F_OrdemCompraAlteraEscalaAbate");
            d.modal(confere, "F_OrdemCompraAlteraEscalaAbate");
        });
    EXPECT_EQ(vistas, 2);
}

// The window shows and searches the order's own line, whatever line the list is set to.
TEST_F(EscalaDoEditorTest, AnOrderOfAnotherLineThanTheListsOpensOnItsOwnLine)
{
    db().adminExec("update trelm_pec.ordem_compra_gado set id_linha_producao = 2 where id_ordem_compra_gado = 3300");
    lista().PosicionaLinha(1);
    janela_->MainTable->close();
    purchase_orders::DefineParametros(*janela_->MainTable,
                                      purchase_orders::FiltroCalendario(1, 0, hoje().addDays(-14), hoje().addDays(14)));
    janela_->MainTable->open();
    int vistas = 0;
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.SpeedButton39->click();
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal(
                [&](QDialog& w) {
                    auto& j = dynamic_cast<TF_OrdemCompraAlteraEscalaAbate&>(w);
                    // The window must show 2, the order's line, and finding the order in its table
                    // proves that the search used that line too.
                    EXPECT_EQ(j.DBLookupComboBox1->currentData().toInt(), 2);
                    EXPECT_TRUE(j.MainTable->locate("ID_ORDEM_COMPRA_GADO", 3300));
                    ++vistas;
                    w.close();
                },
                "F_OrdemCompraAlteraEscalaAbate");
        });
    EXPECT_EQ(vistas, 1);
}

} // namespace
} // namespace trelm
