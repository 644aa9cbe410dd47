/*
 * Checks when changes made in a query reach the table and what stays pending when they do not.
 * With cached updates a post only records the change; applyUpdates runs the statements row by row,
 * and commitUpdates then clears the pending marks. Most tests compare the table through items(),
 * which reads as the administrator and so does not depend on what the query believes. Error cases
 * also check that the edit or the pending rows survive for another try.
 */
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "tests/platform_dataset/DatasetFixture.h"

#include <gtest/gtest.h>

using namespace trelm;
using dataset::Query;
using dataset::State;
using dataset::UpdateAction;
using dataset::UpdateKind;
using dataset::UpdateSql;

using CachedUpdatesTest = trelm::test::DatasetTest;

namespace {

// Parameters take the row's present values, and those with the OLD_ prefix the values before the
// change. The key is found through OLD_ID so that an update may change the key itself. The update
// leaves id_pai alone; the insert writes it.
UpdateSql itemUpdates()
{
    UpdateSql u;
    u.modifySql = {"update trelm.ds_item", "   set id = :ID, nome = :NOME, valor = :VALOR", " where id = :OLD_ID"};
    u.insertSql = {"insert into trelm.ds_item (id, id_pai, nome, valor)", "values (:ID, :ID_PAI, :NOME, :VALOR)"};
    u.deleteSql = {"delete from trelm.ds_item where id = :OLD_ID"};
    return u;
}

} // namespace

TEST_F(CachedUpdatesTest, ApplyRunsTheUpdateStatementsWithOldValuesInOrder)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    q->setUpdateSql(itemUpdates());
    std::vector<std::string> applied;
    // Notes the kind and key of each row as it is applied, and leaves the action untouched so that
    // the statement still runs.
    q->onUpdateRecord = [&](Query& d, UpdateKind kind, UpdateAction&) {
        applied.push_back(std::to_string(int(kind)) + ":" + d.fieldByName("id").asString().toStdString());
    };
    q->open();

    // Change the key itself: the statement finds the row by its old key.
    q->edit();
    // The update must look for 10, the old key, while setting 12.
    q->fieldByName("id").setValue(12);
    q->fieldByName("valor").setAsString("1.234,5");
    q->post();
    // The last row is 20, Novilha; its removal is also just recorded for now.
    q->last();
    q->remove();
    q->append();
    q->fieldByName("id").setValue(40);
    q->fieldByName("id_pai").setValue(3);
    q->fieldByName("nome").setValue("Bezerro");
    q->post();
    // Three posted changes and still the original table: nothing has been applied.
    EXPECT_EQ(items(), "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-");

    q->applyUpdates();
    EXPECT_EQ(applied, (std::vector<std::string>{"0:12", "2:20", "1:40"})); // modify, delete, insert
    EXPECT_TRUE(q->updatesPending()); // until committed
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    // Row 10 became 12 with 1234.50, 20 is gone and 40 has no value.
    EXPECT_EQ(items(), "11:Vaca:200.25,12:Boi:1234.50,40:Bezerro:-");
}

TEST_F(CachedUpdatesTest, CommittingUnappliedChangesWritesThem)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    // Names the table, its key and the columns to write, from which the query makes its own
    // statements.
    q->setUpdateTable("trelm.ds_item", {"ID"}, {"ID", "NOME", "VALOR"});
    q->open();
    q->edit();
    q->fieldByName("nome").setValue("Boi Magro");
    q->post();
    // Called without applyUpdates before it, so the commit has to apply the pending change itself.
    q->commitUpdates();
    EXPECT_EQ(items(), "10:Boi Magro:100.50,11:Vaca:200.25,20:Novilha:-");
    // Applied and committed once only.
    q->commitUpdates();
    // Nothing is pending any more, so neither call may change the table again.
    q->applyUpdates();
    EXPECT_EQ(items(), "10:Boi Magro:100.50,11:Vaca:200.25,20:Novilha:-");
}

// A failure halfway through must leave every row ready to be applied again, including those whose
// statements had succeeded.
TEST_F(CachedUpdatesTest, FailureStopsTheApplyWithTheRowPendingAndRollbackAllowsARetry)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    q->setUpdateSql(itemUpdates());
    q->open();
    q->edit();
    q->fieldByName("nome").setValue("Boi Gordo");
    q->post();
    q->append();
    q->fieldByName("id").setValue(11); // duplicate key
    q->post();

    // Without the transaction, the update of row 10 would stay in the table when the insert after
    // it fails.
    session().startTransaction();
    EXPECT_THROW(q->applyUpdates(), db::DatabaseError);
    session().rollback();
    // The rollback undid the update of row 10, so the query must still count it as unsaved.
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(items(), "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-");

    // The user corrects the row and saves again: everything is applied anew.
    q->last();
    q->edit();
    // The last row is the appended one; 41 is a free key.
    q->fieldByName("id").setValue(41);
    q->post();
    session().startTransaction();
    q->applyUpdates();
    session().commit();
    // Clears the pending marks only after the database has committed; done earlier, a failed
    // commit would lose track of the changes.
    q->commitUpdates();
    EXPECT_EQ(items(), "10:Boi Gordo:100.50,11:Vaca:200.25,20:Novilha:-,41:-:-");
}

TEST_F(CachedUpdatesTest, UpdateErrorHandlerDecides)
{
    // Fail passes the database error on, Abort turns it into platform::Abort, Skip leaves the row
    // and goes on, and Applied counts it as written. Row 50 comes after the failing row, so it
    // reaches the table only with the last two.
    struct Case {
        UpdateAction action;
        bool raises, aborts;
        const char* rows;
        bool pending;
    } cases[] = {
        {UpdateAction::Fail, true, false, "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-", true},
        {UpdateAction::Abort, false, true, "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-", true},
        {UpdateAction::Skip, false, false, "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-,50:-:-", true},
        {UpdateAction::Applied, false, false, "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-,50:-:-", false},
    };
    for (const auto& c : cases) {
        // Each turn starts without the row 50 that an earlier turn may have inserted.
        db().adminExec("delete from trelm.ds_item where id = 50");
        auto q = itemsQuery();
        q->setCachedUpdates(true);
        q->setUpdateSql(itemUpdates());
        int calls = 0;
        q->onUpdateError = [&](Query&, const std::exception&, UpdateKind kind, UpdateAction& action) {
            ++calls;
            EXPECT_EQ(kind, UpdateKind::Insert);
            action = c.action;
        };
        q->open();
        q->append();
        // Key 10 exists, so this insert fails and the handler is asked; 50 is free and raises no
        // error, hence the single call expected.
        q->fieldByName("id").setValue(10); // duplicate
        q->post();
        q->append();
        q->fieldByName("id").setValue(50);
        q->post();
        bool raised = false, aborted = false;
        try {
            q->applyUpdates();
            // Commits only when the apply is meant to come to its end.
            if (!c.raises && !c.aborts)
                q->commitUpdates();
        } catch (const platform::Abort&) {
            aborted = true;
        } catch (const db::DatabaseError&) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises) << int(c.action);
        EXPECT_EQ(aborted, c.aborts) << int(c.action);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(items(), c.rows) << int(c.action);
        // The commit has already run and leaves nothing pending, not even the skipped row.
        if (c.action == UpdateAction::Skip)
            EXPECT_FALSE(q->updatesPending()); // committed after the skip
        else
            EXPECT_EQ(q->updatesPending(), c.pending) << int(c.action);
    }
}

TEST_F(CachedUpdatesTest, ARowChangedByAnotherUserIsNotSilentlyLost)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    q->setUpdateSql(itemUpdates());
    q->open();
    // The key moves from 10 to 99 behind the query's back, so its update finds no row. The
    // database does not count that as an error, so the query has to raise its own.
    db().adminExec("update trelm.ds_item set id = 99 where id = 10");
    q->edit();
    q->fieldByName("nome").setValue("Boi Gordo");
    q->post();
    EXPECT_THROW(q->applyUpdates(), dataset::DatasetError);
    EXPECT_TRUE(q->updatesPending());
}

// Statements made of nothing but a comment let a query serve as a grid of criteria: rows are
// added, removed and committed without a table behind them.
TEST_F(CachedUpdatesTest, CommentOnlyStatementsKeepAWorkTableInMemory)
{
    Query criteria(&session());
    // The condition is never true, so the select yields no rows and just gives the columns their
    // names and text type.
    criteria.setSql(QStringList{"select  rpad(' ',2) conector, ", "rpad(' ',30) campo,", "rpad(' ',15) operador,",
                                "rpad(' ',40) valor1,", "rpad(' ',40) valor2", "from dual", "where 1 = 0"});
    criteria.setCachedUpdates(true);
    UpdateSql comments;
    comments.modifySql = {"/* inserido para permitir alterar */"};
    comments.insertSql = {"/* inserido para permitir inserir */"};
    comments.deleteSql = {"/* inserido para permitir excluir */"};
    criteria.setUpdateSql(comments);
    criteria.open();
    EXPECT_TRUE(criteria.isEmpty());
    criteria.append();
    criteria.fieldByName("campo").setValue("NOME");
    criteria.fieldByName("valor1").setValue("Boi");
    criteria.post();
    criteria.append();
    criteria.fieldByName("campo").setValue("VALOR");
    criteria.post();
    criteria.first();
    criteria.remove();
    // There is no statement to run, and the rows count as applied without the error given when an
    // update finds no row.
    criteria.applyUpdates();
    criteria.commitUpdates();
    // Of NOME and VALOR the first was removed, and the other outlives the commit.
    ASSERT_EQ(criteria.recordCount(), 1);
    EXPECT_EQ(criteria.fieldByName("CAMPO").asString(), "VALOR");
}

// Undoes an edit, a removal and an insertion in one call.
TEST_F(CachedUpdatesTest, CancelUpdatesRestoresTheFetchedRows)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    q->setUpdateSql(itemUpdates());
    q->open();
    q->edit();
    q->fieldByName("nome").setValue("Outro");
    q->post();
    q->next();
    q->remove();
    q->append();
    q->fieldByName("id").setValue(60);
    q->post();
    // Boi gets its name back, Vaca returns to its place and row 60 disappears.
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    QStringList names;
    for (q->first(); !q->eof(); q->next())
        names << q->fieldByName("nome").asString();
    EXPECT_EQ(names, (QStringList{"Boi", "Vaca", "Novilha"}));
}

TEST_F(CachedUpdatesTest, WithoutCachedUpdatesPostWritesAtOnceAndAFailureKeepsTheEdit)
{
    auto q = itemsQuery();
    // Cached updates are left off, so each post or remove runs its statement at once.
    q->setUpdateSql(itemUpdates());
    q->open();
    q->edit();
    q->fieldByName("nome").setValue("Boi Gordo");
    q->post();
    EXPECT_EQ(items(), "10:Boi Gordo:100.50,11:Vaca:200.25,20:Novilha:-");
    q->edit();
    q->fieldByName("id").setValue(11); // duplicate key
    // Key 11 is taken. The query stays in Edit with the refused value, so the user can correct it
    // rather than type the row again.
    EXPECT_THROW(q->post(), db::DatabaseError);
    EXPECT_EQ(q->state(), State::Edit);
    EXPECT_EQ(q->fieldByName("id").asInteger(), 11);
    // Gives up the refused key, so the removal that follows acts on row 10 as stored.
    q->cancel();
    q->remove();
    EXPECT_EQ(items(), "11:Vaca:200.25,20:Novilha:-");
}

TEST_F(CachedUpdatesTest, RequiredFieldsAndCalculatedFields)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    // Added before opening, since the field belongs to the query and not to the select.
    q->addCalculatedField("VALOR_DOBRO", db::FieldType::Float);
    q->onCalcFields = [](Query& d) { d.fieldByName("VALOR_DOBRO").setValue(d.fieldByName("VALOR").asFloat() * 2); };
    q->open();
    EXPECT_DOUBLE_EQ(q->fieldByName("valor_dobro").asFloat(), 201);
    q->last();
    // Novilha has a null value, which asFloat reads as 0.
    EXPECT_DOUBLE_EQ(q->fieldByName("valor_dobro").asFloat(), 0);
    q->edit();
    q->fieldByName("valor").setValue(5);
    // Recalculated as soon as valor changes, without waiting for the post.
    EXPECT_DOUBLE_EQ(q->fieldByName("valor_dobro").asFloat(), 10);
    // Outside onCalcFields a calculated field refuses to be written.
    EXPECT_THROW(q->fieldByName("valor_dobro").setValue(1), dataset::DatasetError);
    EXPECT_THROW(q->fieldByName("id").setAsString("1,5"), format::FormatError); // not rounded to 2
    // The point separates thousands, so 1.000 is one thousand and a valid whole number.
    q->fieldByName("id").setAsString("1.000");
    EXPECT_EQ(q->fieldByName("id").asInteger(), 1000);
    q->fieldByName("nome").required = true;
    q->fieldByName("nome").clear();
    try {
        q->post();
        FAIL();
    } catch (const dataset::DatasetError& e) {
        EXPECT_STREQ(e.what(), "Field 'NOME' must have a value");
    }
    // The refused post leaves the row open, so the missing name can still be filled in.
    EXPECT_EQ(q->state(), State::Edit);
}

// A value the caller wrote to the database itself: the row shows it, in edit and after, and it
// is neither a change to save nor overwritten by the row's pending change.
TEST_F(CachedUpdatesTest, AStoredValueIsNoChangeToSave)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    q->setUpdateTable("trelm.ds_item", {"ID"}, {"ID", "NOME", "VALOR"});
    q->open();
    q->edit();
    // Written past the query, which learns of it only from takeStoredValue.
    db().adminExec("update trelm.ds_item set valor = 150 where id = 10");
    q->takeStoredValue("VALOR", 150);
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 150);
    // The stored value replaces the old one as well as the current one, so the two do not differ.
    EXPECT_FALSE(q->fieldByName("valor").changed());
    EXPECT_FALSE(q->modified());
    q->cancel();
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 150) << "cancelling the edit keeps it";
    // A row with a pending change of another field applies the stored value, not the old one.
    q->edit();
    q->fieldByName("nome").setValue("Boi Magro");
    q->post();
    db().adminExec("update trelm.ds_item set valor = 175 where id = 10");
    // The row now has a pending name but is not being edited. VALOR is among the columns the
    // update may write, so a kept 150 could overwrite the 175 in the table.
    q->takeStoredValue("VALOR", 175);
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(items(), "10:Boi Magro:175.00,11:Vaca:200.25,20:Novilha:-");
}
