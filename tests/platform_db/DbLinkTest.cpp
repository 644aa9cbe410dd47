// Statements over a database link: how they are split from local ones, and how the link's
// session follows the owner's unit of work (joined transaction, savepoints, two-phase commit).

#include "platform/db/DbLink.h"
#include "platform/db/TransactionScope.h"
#include "tests/platform_db/SessionFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Checks two layers of database link support. The split tests call splitLink() on text alone: it
// gives the link's name and the statement without suffixes, nothing for a local statement, and an
// error when names cannot all run in one place. The session tests then use two real databases,
// where a first statement naming the link makes the session open it through the link opener. From
// there commits, rollbacks and savepoints on the local session must carry to the linked one, which
// the tests check by reading both tables through separate queries.
TEST(DbLinkSplitTest, NamesCarryingOneLinkRunThereWithoutTheSuffix)
{
    struct Caso {
        const char* sql;
        const char* link;  // nullptr: a local statement
        const char* stripped;
    };
    // An @ inside a string literal or after -- is no link, so the first two texts stay local. A
    // link is reported in capitals (pedido@master gives MASTER), the suffix goes from a sequence's
    // NEXTVAL as well as from a table, and binds and literals such as 'b@c' pass unchanged.
    const Caso casos[] = {
        {"select * from trelm_ven.pedido where x = '@MASTER'", nullptr, nullptr},
        {"select email from trelm_fin.cliente where email like '%@empresa.com' -- a@b", nullptr, nullptr},
        {"select p.x from trelm_ven.pedido@master p where p.y = :a", "MASTER",
         "select p.x from trelm_ven.pedido p where p.y = :a"},
        {"insert into TRELM_VEN.ITEM_PEDIDO_LOTE@MASTER (ID) values (TRELM_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER)", "MASTER",
         "insert into TRELM_VEN.ITEM_PEDIDO_LOTE (ID) values (TRELM_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL)"},
        {"begin TRELM.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; end;", "MASTER", "begin TRELM.PKG_RPL.ENABLE_REPLICATION_MODE; end;"},
        {"select '@x' a from dual@MASTER where 'b@c' = :v", "MASTER", "select '@x' a from dual where 'b@c' = :v"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const auto r = db::splitLink(QString::fromUtf8(c.sql));
        // A local case has a null stripped text, so it must leave the loop before the comparisons
        // below.
        if (!c.link) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->link.toStdString(), c.link);
        EXPECT_EQ(r->sql.toStdString(), c.stripped);
    }
}

TEST(DbLinkSplitTest, MixedOrTwoLinksAreRefusedByName)
{
    try {
        db::splitLink(QStringLiteral("select 1 from trelm_ven.pedido@MASTER p, trelm_ven.item_pedido i where i.x = p.x"));
        FAIL() << "mixing local and linked names must be refused";
    } catch (const db::DatabaseError& e) {
        // The message has to name the table that lacks the suffix as well as the link, so that the
        // statement can be found and corrected.
        EXPECT_TRUE(e.message().contains(QLatin1String("trelm_ven.item_pedido"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("MASTER")));
    }
    EXPECT_THROW(db::splitLink(QStringLiteral("select 1 from trelm.a@MASTER, trelm.b@FILIAL")), db::DatabaseError);
}

// A local database and its "master": a second fresh database with the same work table.
class DbLinkSessionTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        master_ = std::make_unique<TestDatabase>();
        // The table is created under the trelm role, and holds just the columns these tests need
        // on the far side.
        master_->adminExec("set role trelm; create table trelm.teste_db (id numeric(10), nome varchar(30));");
        s_ = session();
        // The session calls this with the name after the @. A null result means that the link is
        // unknown, which the FILIAL case turns into an error message.
        s_->setLinkOpener([this](const QString& nome) -> std::unique_ptr<db::Session> {
            if (nome != QLatin1String("MASTER"))
                return nullptr;
            QStringList p = params();
            // The first parameter has the form "something/database". The part before the slash is
            // kept and the database name replaced, so the link reaches the same server but the
            // second database.
            p[0] = p[0].section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + QString::fromStdString(master_->name());
            auto s = std::make_unique<db::Session>();
            s->setParams(p);
            takesRole(*s);
            s->open();
            return s;
        });
    }
    void TearDown() override
    {
        // The opener hands its session over to s_, so a connection to the master may live inside
        // it. s_ therefore goes before the master database, and both go before the base class
        // cleans up.
        s_.reset();
        master_.reset();
        SessionTest::TearDown();
    }
    std::string local() { return committed(); }
    std::string remoto()
    {
        // string_agg gives NULL for an empty table; coalesce turns that into "", which is what the
        // tests compare with.
        return master_->adminValue("select coalesce(string_agg(id::text, ',' order by id), '') from trelm.teste_db");
    }
    // pg_prepared_xacts lists the prepared transactions of the whole server, so the count is
    // narrowed to the master's database.
    std::string pendentes() { return master_->adminValue("select count(*) from pg_prepared_xacts where database = current_database()"); }
    // noMaster true sends the row to the master, by adding the suffix; false keeps it local.
    void insere(int id, bool noMaster)
    {
        s_->execute(QStringLiteral("insert into trelm.teste_db%1 (id) values (:id)").arg(noMaster ? "@MASTER" : ""),
                    db::Params().set(QStringLiteral("id"), id));
    }

    std::unique_ptr<TestDatabase> master_;
    // Declared after master_, so it is also destroyed before it if TearDown did not get that far.
    std::unique_ptr<db::Session> s_;
};

TEST_F(DbLinkSessionTest, OutsideATransactionEachSideCommitsAtOnce)
{
    insere(1, true);
    EXPECT_EQ(remoto(), "1");
    EXPECT_EQ(local(), "");
    const db::Result r = s_->execute(QStringLiteral("select count(*) n from trelm.teste_db@MASTER"));
    EXPECT_EQ(r.value(0, "N").toInt(), 1);
    try {
        s_->execute(QStringLiteral("select 1 from trelm.teste_db@FILIAL"));
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("\"FILIAL\" não está configurado"))) << e.message().toStdString();
    }
}

TEST_F(DbLinkSessionTest, CommitAndRollbackReachBothDatabases)
{
    {
        db::TransactionScope t(*s_);
        insere(1, false);
        insere(2, true);
        // Row 2 has been inserted but cannot be seen yet, which shows that the link joined the
        // open transaction rather than committing at once.
        EXPECT_EQ(remoto(), "");
        t.commit();
    }
    EXPECT_EQ(local(), "1");
    EXPECT_EQ(remoto(), "2");
    {
        db::TransactionScope t(*s_);
        insere(3, false);
        insere(4, true);
    }  // left without commit: undone on both sides
    EXPECT_EQ(local(), "1");
    EXPECT_EQ(remoto(), "2");
    // Neither path may leave a prepared transaction behind, since one keeps its locks until
    // somebody ends it.
    EXPECT_EQ(pendentes(), "0");
}

TEST_F(DbLinkSessionTest, AnInnerScopeUndoesItsLinkedWorkOnly)
{
    db::TransactionScope fora(*s_);
    insere(1, true);
    {
        db::TransactionScope dentro(*s_);  // a savepoint, on both sessions
        insere(2, true);
        // Leaving the scope without commit undoes row 2 on the master and row 3 here. Row 5 of the
        // next scope is kept, so the master ends with 1 and 5 and the local table is empty.
        insere(3, false);
    }
    {
        db::TransactionScope dentro(*s_);
        insere(5, true);
        dentro.commit();
    }
    fora.commit();
    EXPECT_EQ(remoto(), "1,5");
    EXPECT_EQ(local(), "");
}

TEST_F(DbLinkSessionTest, ALinkJoiningAfterASavepointIsUndoneWhole)
{
    db::TransactionScope fora(*s_);
    insere(1, false);
    {
        db::TransactionScope dentro(*s_);
        // The savepoint was set before the link had a transaction, so the link has no matching
        // point to return to. Undoing the inner scope must drop all the link's work, and row 3
        // must then be able to join afresh.
        insere(2, true);  // the link's first work, after the savepoint
    }
    insere(3, true);
    fora.commit();
    EXPECT_EQ(local(), "1");
    EXPECT_EQ(remoto(), "3");
}

TEST_F(DbLinkSessionTest, ALocalCommitFailingAfterThePrepareLeavesNeitherSideChanged)
{
    // A deferred check fails at the local COMMIT, after the master's PREPARE.
    db().adminExec("set role trelm;"
                   "create function trelm.recusa_teste() returns trigger language plpgsql as $$"
                   " begin raise exception 'recusado no commit'; end $$;"
                   "create constraint trigger recusa_teste after insert on trelm.teste_db deferrable initially deferred"
                   " for each row when (new.id = 99) execute function trelm.recusa_teste();");
    {
        db::TransactionScope t(*s_);
        // The trigger fires for id 99 alone and is deferred, so the insert succeeds and the error
        // waits for COMMIT.
        insere(99, false);
        insere(7, true);
        EXPECT_THROW(t.commit(), db::DatabaseError);
    }
    EXPECT_EQ(local(), "");
    EXPECT_EQ(remoto(), "");
    // The master had already prepared row 7, so the failed local commit must also roll that
    // prepared transaction back.
    EXPECT_EQ(pendentes(), "0");
    // The sessions go on working.
    insere(8, true);
    EXPECT_EQ(remoto(), "8");
}

TEST_F(DbLinkSessionTest, ABlockCommitCarriesToTheLink)
{
    s_->startTransaction();
    insere(1, true);
    s_->execute(QStringLiteral("begin insert into trelm.teste_db (id) values (2); commit; end;"));
    // The block names no link, yet its COMMIT stores row 1 on the master together with row 2 here.
    // Row 3 belongs to the work begun afterwards and goes with the rollback.
    EXPECT_EQ(remoto(), "1");
    EXPECT_EQ(local(), "2");
    insere(3, true);
    s_->rollback();
    EXPECT_EQ(remoto(), "1");
    EXPECT_EQ(pendentes(), "0");
}

} // namespace
} // namespace trelm::test
