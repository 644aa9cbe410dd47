/*
 * Checks the query as a cursor with typed fields over a live session, from opening and moving
 * through parameters, edit states and cached updates to master and detail and to SQL text changed
 * between openings. Handlers write to a log or raise a counter, so the order and number of events
 * are tested as well as the resulting rows. Rows count from 0 in id order: 10 Boi, 11 Vaca, 20
 * Novilha, the last without a value. items() gives the table's contents as text, which tells a
 * change in the database from one held in the query.
 */
#include "platform/dataset/SqlLines.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/platform_dataset/DatasetFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace trelm;
using dataset::Query;
using dataset::State;

using QueryTest = trelm::test::DatasetTest;

TEST_F(QueryTest, OpensNavigatesAndReadsTypedFields)
{
    auto q = itemsQuery();
    std::vector<std::string> log;
    q->afterOpen = [&](Query&) { log.push_back("afterOpen"); };
    q->afterScroll = [&](Query& d) { log.push_back("afterScroll " + std::to_string(d.recNo())); };
    q->open();
    q->open(); // opening an open query does nothing
    // afterOpen comes first and the scroll to row 0 follows. The second open() leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"afterOpen", "afterScroll 0"}));
    ASSERT_EQ(q->recordCount(), 3);
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());

    QStringList names;
    // next() on the last row raises Eof without leaving the row, so the loop reads each row once
    // and ends with row 2 current.
    for (q->first(); !q->eof(); q->next())
        names << q->fieldByName("nome").asString();
    EXPECT_EQ(names, (QStringList{"Boi", "Vaca", "Novilha"}));
    EXPECT_EQ(q->recNo(), 2); // Next on the last row sets Eof and stays there
    log.clear();
    q->next();
    EXPECT_TRUE(log.empty()); // already at Eof: no scroll

    q->first();
    // The reference follows the cursor instead of keeping a value. Names are found in any case:
    // "VALOR", "Id" and "valor" all work here.
    auto& valor = q->fieldByName("VALOR");
    EXPECT_EQ(q->fieldByName("Id").asInteger(), 10);
    EXPECT_DOUBLE_EQ(valor.asFloat(), 100.5);
    // asString() does not pad to two decimals, while displayText() follows displayFormat once it
    // is set: "100,5" against "100,50".
    EXPECT_EQ(valor.asString(), "100,5");
    valor.displayFormat = "##,###,##0.00";
    EXPECT_EQ(valor.displayText(), "100,50");
    EXPECT_EQ(q->fieldByName("data").asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(q->fieldByName("data").asString(), "05/03/2024");

    // Nulls read as "", 0 and 30/12/1899.
    ASSERT_TRUE(q->locate("id", 11));
    EXPECT_TRUE(q->fieldByName("data").isNull());
    EXPECT_EQ(q->fieldByName("data").asString(), "");
    EXPECT_EQ(q->fieldByName("data").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // Several fields are separated by semicolons and take their values in the same order. The
    // first flag ignores case, so "novilha" finds "Novilha".
    ASSERT_TRUE(q->locate("ID;NOME", {20, "novilha"}, true));
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 0);
    // A null shows as empty text even with a display format, not as "0,00".
    EXPECT_EQ(q->fieldByName("valor").displayText(), "");
    EXPECT_FALSE(q->locate("nome", "Touro"));
    EXPECT_EQ(q->recNo(), 2); // a failed locate stays
    // The second flag accepts the beginning of a text: "Va" stops at Vaca, the row marked next.
    EXPECT_TRUE(q->locate("nome", "Va", false, true));

    const auto mark = q->bookmark();
    q->last();
    EXPECT_TRUE(q->eof());
    q->gotoBookmark(mark);
    EXPECT_EQ(q->fieldByName("nome").asString(), "Vaca");
    // Refresh keeping the position: the bookmark survives a reopen.
    q->close();
    q->open();
    ASSERT_TRUE(q->bookmarkValid(mark));
    q->gotoBookmark(mark);
    EXPECT_EQ(q->fieldByName("nome").asString(), "Vaca");

    // Errors of the component, with its texts.
    try {
        q->fieldByName("nao_existe");
        FAIL();
    } catch (const dataset::DatasetError& e) {
        EXPECT_STREQ(e.what(), "Field 'nao_existe' not found");
    }
    try {
        q->fieldByName("nome").setValue("x");
        FAIL();
    } catch (const dataset::DatasetError& e) {
        EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
    }
    // Without update statements or cached updates a query is read-only.
    EXPECT_THROW(q->edit(), dataset::DatasetError);

    q->close();
    EXPECT_FALSE(q->isActive());
}

TEST_F(QueryTest, ParametersAreBoundByNameAndCheckedBeforeOpening)
{
    auto q = itemsQuery();
    q->sql()[2] = "/* Clausula WHERE */ where nome = :nome or valor > :minimo";
    // Names come back in upper case and in order of appearance; setParam still takes them in lower
    // case.
    EXPECT_EQ(q->paramNames(), (QStringList{"NOME", "MINIMO"}));
    q->setParam("nome", "Boi");
    EXPECT_THROW(q->open(), dataset::DatasetError); // :minimo has no value
    // A null needs its type spelled out, and it counts as a value for the check before opening.
    // "valor > null" is true for no row, so only nome = 'Boi' selects: one row.
    q->setParam("minimo", QVariant(), db::FieldType::Float);
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    // User text stays a value: quotes and a would-be statement end find nothing.
    q->close();
    q->setParam("nome", "x' or '1'='1");
    q->open();
    EXPECT_EQ(q->recordCount(), 0);
}

TEST_F(QueryTest, ExecSqlRunsStatementsAndBlocksWithOutValues)
{
    Query q(&session());
    q.setSql("update trelm.ds_item set valor = valor + :mais where id_pai = :pai");
    q.setParam("mais", 1.0).setParam("pai", 1);
    // The result is the number of rows changed, the two with id_pai 1.
    EXPECT_EQ(q.execSql(), 2);
    EXPECT_EQ(items(), "10:Boi:101.50,11:Vaca:201.25,20:Novilha:-");

    q.setSql(QStringList{"begin", "  select count(*) into :total from trelm.ds_item;", "end;"});
    // The out parameter is declared with its type before the block runs, and param() reads the
    // result afterwards.
    q.params().setOut("total", db::FieldType::Integer);
    q.execSql();
    EXPECT_EQ(q.param("total").toLongLong(), 3);
}

TEST_F(QueryTest, EventsOfInsertEditPostCancelAndDeleteComeInTheOriginalOrder)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    std::vector<std::string> log;
    // The returned handler holds the log by reference and the name as a pointer. That works
    // because the names are literals and the log is declared after the query but outlives the last
    // event raised here.
    auto note = [&](const char* name) { return [&log, name](Query&) { log.push_back(name); }; };
    q->beforeScroll = note("beforeScroll");
    q->afterScroll = note("afterScroll");
    q->beforeInsert = note("beforeInsert");
    q->onNewRecord = [&](Query& d) {
        log.push_back("onNewRecord");
        d.fieldByName("valor").setValue(1.0); // a default, not a user change
    };
    q->afterInsert = note("afterInsert");
    q->beforeEdit = note("beforeEdit");
    q->afterEdit = note("afterEdit");
    q->beforePost = note("beforePost");
    q->afterPost = note("afterPost");
    q->beforeCancel = note("beforeCancel");
    q->afterCancel = note("afterCancel");
    q->beforeDelete = note("beforeDelete");
    q->afterDelete = note("afterDelete");
    q->open();
    // Drops the scroll event of the opening, so that the lists below start with the call under
    // test.
    log.clear();

    q->insert();
    EXPECT_EQ(q->state(), State::Insert);
    // The default set in onNewRecord does not count as a modification, which is what lets an
    // untouched insert be dropped further down.
    EXPECT_FALSE(q->modified());
    q->fieldByName("id").setValue(30);
    q->fieldByName("nome").setValue("Touro");
    q->post();
    EXPECT_EQ(log, (std::vector<std::string>{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert",
                                             "afterScroll", "beforePost", "afterPost"}));
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_TRUE(q->updatesPending());

    log.clear();
    q->edit();
    // Changes are measured from the last post. "Touro" was posted above, so it is the old value
    // now, although the database has never seen the row.
    EXPECT_FALSE(q->fieldByName("nome").changed());
    q->fieldByName("nome").setValue("Touro Nelore");
    EXPECT_TRUE(q->fieldByName("nome").changed());
    EXPECT_FALSE(q->fieldByName("valor").changed());
    EXPECT_EQ(q->fieldByName("nome").oldValue().toString(), "Touro");
    q->cancel();
    // cancel() goes back to the posted "Touro", not to the state before the insert.
    EXPECT_EQ(q->fieldByName("nome").asString(), "Touro");
    q->remove();
    EXPECT_EQ(log, (std::vector<std::string>{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel", "beforeDelete",
                                             "beforeScroll", "afterDelete", "afterScroll"}));
    EXPECT_EQ(q->recordCount(), 3);

    // A move posts a changed row; an untouched insert is dropped.
    q->first();
    q->edit();
    q->fieldByName("nome").setValue("Boi Gordo");
    // Leaving the row posts it, which the return to Browse and the name read afterwards confirm.
    q->next();
    EXPECT_EQ(q->state(), State::Browse);
    q->first();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Boi Gordo");
    // The new row already holds the default from onNewRecord, yet moving away drops it and the
    // count stays at 3.
    q->append();
    q->first();
    EXPECT_EQ(q->recordCount(), 3);

    // Nothing reached the database.
    EXPECT_EQ(items(), "10:Boi:100.50,11:Vaca:200.25,20:Novilha:-");
}

TEST_F(QueryTest, SilentAbortInBeforePostKeepsTheRowInEdit)
{
    auto q = itemsQuery();
    q->setCachedUpdates(true);
    int afterPosts = 0;
    // The abort leaves post() before the row is stored, so afterPost does not run and no update
    // becomes pending.
    q->beforePost = [](Query& d) {
        if (d.fieldByName("nome").asString().isEmpty())
            platform::silentAbort();
    };
    q->afterPost = [&](Query&) { ++afterPosts; };
    q->open();
    q->edit();
    q->fieldByName("nome").clear();

    test::ScriptedDialogs script; // no message may appear
    // guard() turns the abort into false. The row is still in edit, so the name can be corrected
    // and posted again without a new edit().
    EXPECT_FALSE(ui::guard([&] { q->post(); }));
    EXPECT_EQ(q->state(), State::Edit);
    EXPECT_EQ(afterPosts, 0);
    EXPECT_FALSE(q->updatesPending());

    q->fieldByName("nome").setValue("Boi");
    q->post();
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(q->state(), State::Browse);
}

TEST_F(QueryTest, DetailFollowsItsMaster)
{
    Query master(&session());
    master.setSql("select id, descricao from trelm.ds_pai order by id");
    Query detail(&session());
    detail.setSql("select id, nome from trelm.ds_item where id_pai = :id order by id");
    // The detail's :id takes its value from the master's field of that name. The master is
    // declared first, so it outlives the detail that points to it.
    detail.setMaster(&master);
    int detailOpens = 0;
    detail.afterOpen = [&](Query&) { ++detailOpens; };

    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName("nome").asString(), "Novilha");
    master.next();
    EXPECT_TRUE(detail.isEmpty());
    master.first();
    EXPECT_EQ(detail.recordCount(), 2);
    // One explicit open plus one for each of the three master moves.
    EXPECT_EQ(detailOpens, 4);

    // While a script walks the master with controls disabled, the detail waits.
    master.disableControls();
    // The master stands on a parent without items, but the detail keeps its two old rows until
    // enableControls() lets it catch up.
    master.last();
    EXPECT_EQ(detail.recordCount(), 2);
    master.enableControls();
    EXPECT_TRUE(detail.isEmpty());
}

TEST_F(QueryTest, OptionalSectionsRoundTripOnTheLinesAndHideTheirParameters)
{
    auto q = itemsQuery();
    q->sql()[2] = "/* Clausula WHERE */ where 1 = 1";
    q->sql().insert(3, "/*CRITERIO-E(I)*/ and id_pai = :FORNECEDOR /*CRITERIO-E(F)*/");
    const QStringList original = q->sql();

    dataset::switchSections(q->sql(), {"CRITERIO-E"}, false);
    // Switching off turns the whole section into one SQL comment. The colon is doubled so that the
    // name inside is no longer taken for a parameter.
    EXPECT_EQ(q->sql()[3], "/*CRITERIO-E(R) and id_pai = ::FORNECEDOR CRITERIO-E(R)*/");
    EXPECT_TRUE(q->paramNames().isEmpty());
    q->open();
    EXPECT_EQ(q->recordCount(), 3);
    q->close();

    dataset::switchSections(q->sql(), {"CRITERIO-E"}, true);
    // Switching on restores the text exactly, single colon included.
    EXPECT_EQ(q->sql(), original);
    q->setParam("FORNECEDOR", 2);
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
}

TEST_F(QueryTest, TitleClickRewriteReordersAndKeepsFieldSettings)
{
    auto q = itemsQuery();
    q->open();
    q->fieldByName("valor").displayFormat = "0.00";
    dataset::rewriteOrderBy(q->sql(), "NOME", dataset::OrderByStyle::Browse);
    // mid(3) skips the select, from and WHERE marker lines.
    EXPECT_EQ(q->sql().mid(3), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    q->open(); // the text changed: opened anew
    // Boi comes first by id as well as by name, so the last row is the one that shows the new
    // order: Vaca instead of Novilha.
    EXPECT_EQ(q->fieldByName("nome").asString(), "Boi");
    q->last();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Vaca");
    EXPECT_EQ(q->fieldByName("valor").displayText(), "200,25"); // the same field object
}
