// "Bônus" offscreen on the demo company: the list of one order or of every order, the bonus
// editor's justification rule, and the batch rows written one at a time.

#include "invoicing/U_Bonus.h"
#include "platform/ui/DataGrid.h"
#include "platform/dataset/Query.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Drives the bonus list and its modal editor through their own widgets and compares what they
// stored by reading the tables back with SQL through valor(). The editor tests queue a script for
// "F_BonusDetalhe" first and then click B_Novo or B_Altera, because that click opens the editor
// and the script has to be waiting for it. Inside the script the bonus is edited through the
// list's MainTable, which list and editor share, while batch rows go through the editor's
// Q_BonusLote. Expected messages are queued before the action that raises them.
class BonusTest : public test::InvoicingTest {
protected:
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
};

TEST_F(BonusTest, ListsTheOrdersBonusOrEveryBonusOfTheCompanyWithoutOrder)
{
    // Order 0 stands for "no order": the expected count then joins the orders to keep to company
    // 1, while 1003 counts that order's rows alone.
    const struct {
        int ordem;
        const char* esperado;
    } casos[] = {{1003, "select count(*) from trelm_pec.bonus_pecuarista where id_ordem_compra_gado = 1003"},
                 {0, "select count(*) from trelm_pec.bonus_pecuarista b join trelm_pec.ordem_compra_gado o"
                     " on o.id_ordem_compra_gado = b.id_ordem_compra_gado where o.codigo_empresa = 1"}};
    for (const auto& c : casos) {
        TF_Bonus lista(c.ordem);
        lista.show();
        EXPECT_EQ(std::to_string(lista.MainTable->recordCount()), valor(c.esperado)) << c.ordem;
        // Without this, an empty table would let the comparison above pass as 0 against 0.
        EXPECT_GE(lista.MainTable->recordCount(), 1) << c.ordem;
        EXPECT_EQ(lista.DBLookupComboBox1->currentData().toInt(), 1);
        EXPECT_FALSE(lista.B_Print->isVisible());
    }
}

TEST_F(BonusTest, BonusNeedsAJustificationAndIsWritten)
{
    TF_Bonus lista(1006);
    lista.show();
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_BonusDetalhe&>(d);
        lista.MainTable->fieldByName("BONUS_FIDELIDADE").setValue(300);
        dialogos.answer(ui::mrOk, "É necessário informar a justificativa!");
        e.B_Grava->click();
        // The refused save wrote nothing, and the editor is still open, so the same script can
        // fill in the justification and save again.
        EXPECT_EQ(valor("select count(*) from trelm_pec.bonus_pecuarista where id_ordem_compra_gado = 1006"), "0");
        lista.MainTable->fieldByName("JUSTIFICATIVA").setValue("Cliente antigo");
        e.B_Grava->click();
    }, "F_BonusDetalhe");
    lista.B_Novo->click();
    EXPECT_EQ(valor("select bonus_fidelidade || ' ' || justificativa from trelm_pec.bonus_pecuarista where id_ordem_compra_gado = 1006"),
              "300 Cliente antigo");
}

TEST_F(BonusTest, NewBatchRowNeedsNoJustificationAChangedOneDoesAndEachIsWrittenAtOnce)
{
    TF_Bonus lista(1003);
    lista.show();
    ASSERT_TRUE(lista.MainTable->locate("ID_BONUS_PECUARISTA", 27402));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_BonusDetalhe&>(d);
        dataset::Query& lotes = *e.Q_BonusLote;
        e.B_IncluiLote->click();
        lotes.fieldByName("ID_LOTE_ABATE").setValue(10031);
        lotes.fieldByName("BONUS_PESO").setValue(50);
        lotes.post();
        // The row is in the table right after post(), with no applyUpdates() and no save of the
        // editor. A count of 1 also shows that bonus 27402 had no batch rows before.
        EXPECT_EQ(valor("select count(*) from trelm_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 27402"), "1");

        // The rule applies to changes: the insert above passed with a blank justification, but
        // going from 50 to 70 without one is refused and the stored weight bonus stays 50.
        lotes.edit();
        lotes.fieldByName("BONUS_PESO").setValue(70);
        dialogos.answer(ui::mrOk, "É necessário informar a justificativa!");
        // The refused post leaves by exception; the guard keeps it from ending the script. The row
        // remains in editing with 70 in it, so adding the justification and posting again is
        // enough, without another edit().
        ui::guard([&] { lotes.post(); });
        EXPECT_EQ(valor("select bonus_peso from trelm_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 27402"), "50");
        lotes.fieldByName("JUSTIFICATIVA").setValue("Peso conferido");
        lotes.post();
        EXPECT_EQ(valor("select bonus_peso from trelm_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 27402"), "70");

        // A row still in editing when the editor closes is stored.
        lotes.edit();
        lotes.fieldByName("BONUS_UE").setValue(5);
        // No post() comes before the close. The row already carries "Peso conferido", so storing
        // it on close meets the justification rule.
        e.close();
    }, "F_BonusDetalhe");
    lista.B_Altera->click();
    EXPECT_EQ(valor("select bonus_ue from trelm_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 27402"), "5");

    // Deleting a batch row asks first.
    dialogos.modal([&](QDialog& d) {
        // The editor is opened a second time on the same bonus, and the confirmation has to be
        // queued before the delete button is clicked.
        auto& e = dynamic_cast<TF_BonusDetalhe&>(d);
        dialogos.yes("Deseja excluir registro?");
        e.B_ExcluiLote->click();
        e.close();
    }, "F_BonusDetalhe");
    lista.B_Altera->click();
    EXPECT_EQ(valor("select count(*) from trelm_pec.bonus_pecuarista_lote where id_bonus_pecuarista = 27402"), "0");
}

// A new bonus is stored before its first batch row, so no batch row is left without its bonus; one
// that may not be stored yet (no justification) gets no batch row either.
TEST_F(BonusTest, ANewBonusIsStoredBeforeItsFirstBatchRow)
{
    TF_Bonus lista(1006);
    lista.show();
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_BonusDetalhe&>(d);
        lista.MainTable->fieldByName("BONUS_FIDELIDADE").setValue(120);
        dialogos.answer(ui::mrOk, "É necessário informar a justificativa!");
        // Including a batch row first tries to store the bonus. The missing justification stops
        // that, so the batch dataset must still be empty afterwards.
        e.B_IncluiLote->click();
        EXPECT_EQ(e.Q_BonusLote->recordCount(), 0);
        lista.MainTable->fieldByName("JUSTIFICATIVA").setValue("Entrega pontual");
        e.B_IncluiLote->click();
        // Checked before the batch row is posted: the bonus is already in its table by then, so
        // the batch row has a parent to refer to.
        EXPECT_EQ(valor("select count(*) from trelm_pec.bonus_pecuarista where id_ordem_compra_gado = 1006"), "1");
        e.Q_BonusLote->fieldByName("ID_LOTE_ABATE").setValue(10061);
        e.Q_BonusLote->fieldByName("BONUS_PESO").setValue(15);
        e.Q_BonusLote->post();
        e.close();
    }, "F_BonusDetalhe");
    lista.B_Novo->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // Looks for orphans in the whole batch table, not just under this order.
    EXPECT_EQ(valor("select count(*) from trelm_pec.bonus_pecuarista_lote l where not exists (select 1 from"
                    " trelm_pec.bonus_pecuarista b where b.id_bonus_pecuarista = l.id_bonus_pecuarista)"),
              "0");
    EXPECT_EQ(valor("select b.justificativa || ' ' || l.bonus_peso from trelm_pec.bonus_pecuarista b join"
                    " trelm_pec.bonus_pecuarista_lote l on l.id_bonus_pecuarista = b.id_bonus_pecuarista"
                    " where b.id_ordem_compra_gado = 1006"),
              "Entrega pontual 15");
}

// A batch row's justification is read whole, so changing its bonus keeps all of it.
TEST_F(BonusTest, ChangingABatchBonusKeepsItsWholeJustification)
{
    // Long enough to reveal a text cut short when read: the post below changes the weight bonus
    // alone, and the final check compares the stored length, expecting 20 and 300.
    const std::string longa(300, 'j');
    db().adminExec("insert into trelm_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate,"
                   " bonus_peso, justificativa) values (27499, 27402, 10031, 10, '" + longa + "')");
    TF_Bonus lista(1003);
    lista.show();
    ASSERT_TRUE(lista.MainTable->locate("ID_BONUS_PECUARISTA", 27402));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_BonusDetalhe&>(d);
        ASSERT_TRUE(e.Q_BonusLote->locate("ID_BONUS_PECUARISTA_LOTE", 27499));
        e.Q_BonusLote->edit();
        e.Q_BonusLote->fieldByName("BONUS_PESO").setValue(20);
        // No message is queued, because the row already has its justification and the change needs
        // no new one.
        e.Q_BonusLote->post();
        e.close();
    }, "F_BonusDetalhe");
    lista.B_Altera->click();
    EXPECT_EQ(valor("select bonus_peso || ' ' || length(justificativa) from trelm_pec.bonus_pecuarista_lote"
                    " where id_bonus_pecuarista_lote = 27499"),
              "20 300");
}


// Tabbing into the batch grid saves the bonus and edits the current batch row; a new batch row
// starts on "Lote"; the batch justification takes no more than its 1024 characters.
TEST_F(BonusTest, EnteringTheBatchGridSavesTheBonusAndANewRowStartsOnItsFirstCell)
{
    db().adminExec("insert into trelm_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate,"
                   " bonus_peso, justificativa) values (27498, 27402, 10031, 10, 'conferido')");
    TF_Bonus lista(1003);
    lista.show();
    ASSERT_TRUE(lista.MainTable->locate("ID_BONUS_PECUARISTA", 27402));
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& e = dynamic_cast<TF_BonusDetalhe&>(d);
        lista.MainTable->fieldByName("BONUS_FIDELIDADE").setValue(7.5);
        lista.MainTable->fieldByName("JUSTIFICATIVA").setValue("Revisado");
        QTableView* grade = e.DBGridLote->view();
        // Qt gives keyboard focus to widgets of the active window, so the focus changes below
        // depend on this call.
        QApplication::setActiveWindow(&e);
        // Focus starts on another field so that entering the grid is a real focus change; the tab
        // reason makes it look like the user tabbing in.
        e.E_BonusFidelidade->setFocus();
        grade->setFocus(Qt::TabFocusReason);
        // Focus alone stored the bonus, as B_Grava is not clicked. Both datasets must then be in
        // editing, so the user can go on typing in either.
        EXPECT_EQ(valor("select bonus_fidelidade from trelm_pec.bonus_pecuarista where id_bonus_pecuarista = 27402"), "7.5");
        EXPECT_EQ(lista.MainTable->state(), dataset::State::Edit);
        EXPECT_EQ(e.Q_BonusLote->state(), dataset::State::Edit);
        // Drops the edit that entering the grid opened, before the insert is tried.
        e.Q_BonusLote->cancel();

        // Starts away from the first column; otherwise finding column 0 after the insert would
        // prove nothing.
        grade->setCurrentIndex(grade->model()->index(0, 3));
        e.B_IncluiLote->click();
        EXPECT_EQ(e.Q_BonusLote->state(), dataset::State::Insert);
        EXPECT_EQ(grade->currentIndex().column(), 0);

        const QModelIndex justificativa = grade->model()->index(grade->currentIndex().row(), 5);
        grade->setCurrentIndex(justificativa);
        grade->edit(justificativa);
        // The view returns the editor it has open for a cell, which makes the length limit
        // readable.
        auto* editor = qobject_cast<QLineEdit*>(grade->indexWidget(justificativa));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->maxLength(), 1024);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // The inserted row has no batch yet, and closing the editor stores a row still in editing,
        // so it is cancelled first.
        e.Q_BonusLote->cancel();
        e.close();
    }, "F_BonusDetalhe");
    lista.B_Altera->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

} // namespace
