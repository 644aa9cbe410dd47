// The transaction scope on the real server: commit, rollback on exception, taking over the
// caller's or the host's open transaction, nesting, and a part-way commit inside.
#include "SessionFixture.h"

#include "platform/db/TransactionScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using trelm::db::Session;
using trelm::db::TransactionScope;

namespace {

class TransactionScopeTest : public trelm::test::SessionTest {
protected:
    static void insere(Session& s, int id)
    {
        s.execute("insert into trelm.teste_db (id) values (:id)", trelm::db::Params().set("id", id));
    }
};

TEST_F(TransactionScopeTest, CommitsWhenToldAndRollsBackOnException)
{
    auto s = session();
    {
        TransactionScope tx(*s);
        EXPECT_FALSE(tx.joined());
        EXPECT_EQ(s->openScopes(), 1);
        insere(*s, 1);
        insere(*s, 2);
        EXPECT_EQ(committed(), "");
        tx.commit();
    }
    EXPECT_EQ(committed(), "1,2");
    EXPECT_FALSE(s->inTransaction());
    EXPECT_EQ(s->openScopes(), 0);

    EXPECT_THROW(
        {
            TransactionScope tx(*s);
            insere(*s, 3);
            throw std::runtime_error("falhou");
        },
        std::runtime_error);
    {
        TransactionScope tx(*s); // left without commit(): an early return
        insere(*s, 4);
    }
    EXPECT_EQ(committed(), "1,2");
    EXPECT_FALSE(s->inAnyTransaction());
}

// A transaction left open outside any scope (one the caller started, or the host's on an
// adopted connection) is taken over by the outermost scope: its commit commits the earlier work
// with its own, and its rollback undoes both. Nothing waits on a commit that may never come.
TEST_F(TransactionScopeTest, TheOutermostScopeTakesOverTheCallersOrTheHostsTransaction)
{
    auto proprio = session();
    PGconn* host = db().connect();
    Session adotada;
    adotada.adopt(host);
    const auto abre = [&](Session* s, int id) {
        if (s == proprio.get()) {
            s->startTransaction();
            insere(*s, id);
        } else {
            PQclear(PQexec(host, "begin"));
            PQclear(PQexec(host, ("insert into trelm.teste_db (id) values (" + std::to_string(id) + ")").c_str()));
            EXPECT_FALSE(adotada.inTransaction());
            EXPECT_TRUE(adotada.inAnyTransaction());
        }
    };
    for (Session* s : {proprio.get(), &adotada}) {
        const int base = s == proprio.get() ? 10 : 110;
        abre(s, base);
        {
            TransactionScope tx(*s);
            EXPECT_FALSE(tx.joined());
            insere(*s, base + 1);
            tx.commit();
        }
        EXPECT_FALSE(s->inAnyTransaction());
        abre(s, base + 2);
        {
            TransactionScope falha(*s);
            EXPECT_FALSE(falha.joined());
            insere(*s, base + 3);
        }
        EXPECT_FALSE(s->inAnyTransaction());
    }
    // The host rolling back afterwards takes nothing back.
    PQclear(PQexec(host, "rollback"));
    EXPECT_EQ(committed(), "10,11,110,111");
    adotada.release();
    PQfinish(host);
}

TEST_F(TransactionScopeTest, NestedScopesCommitOrUndoTheirOwnPart)
{
    auto s = session();
    {
        TransactionScope fora(*s);
        insere(*s, 1);
        {
            TransactionScope dentro(*s);
            EXPECT_TRUE(dentro.joined());
            EXPECT_EQ(s->openScopes(), 2);
            insere(*s, 2);
            {
                TransactionScope maisDentro(*s);
                insere(*s, 3);
                maisDentro.commit();
            }
            dentro.commit();
        }
        {
            TransactionScope desfeito(*s);
            insere(*s, 4);
            {
                TransactionScope confirmado(*s);
                insere(*s, 5);
                confirmado.commit();
            }
        } // undone with what its inner scope committed into it
        EXPECT_EQ(committed(), "");
        fora.commit();
    }
    EXPECT_EQ(committed(), "1,2,3");

    // An outer scope left without commit() undoes what inner scopes committed.
    {
        TransactionScope fora(*s);
        TransactionScope dentro(*s);
        insere(*s, 6);
        dentro.commit();
    }
    EXPECT_EQ(committed(), "1,2,3");
    EXPECT_FALSE(s->inAnyTransaction());
}

// Work that ends the transaction itself (a part-way commit) leaves the scope nothing to do, and
// a statement that fails inside a scope undoes itself alone, as on any open transaction.
TEST_F(TransactionScopeTest, PartWayCommitAndFailedStatementInside)
{
    auto s = session();
    {
        TransactionScope fora(*s);
        TransactionScope dentro(*s);
        insere(*s, 1);
        s->commit();
        insere(*s, 2); // committed by itself now
        EXPECT_THROW(s->execute("insert into trelm.teste_db (id) values ('x')"), trelm::db::DatabaseError);
        dentro.commit();
        fora.commit();
    }
    EXPECT_EQ(committed(), "1,2");
    {
        TransactionScope tx(*s);
        insere(*s, 3);
        EXPECT_THROW(s->execute("insert into trelm.teste_db (id) values ('x')"), trelm::db::DatabaseError);
        insere(*s, 4);
        tx.commit();
    }
    EXPECT_EQ(committed(), "1,2,3,4");
}

// A block run inside a scope leaves its COMMIT to the scope: the scope left without commit()
// undoes the block's work too; with no scope, the same block commits as written.
TEST_F(TransactionScopeTest, ABlocksCommitInsideAScopeIsLeftToTheScope)
{
    auto s = session();
    const QString bloco = "BEGIN INSERT INTO trelm.teste_db (id) VALUES (:id); COMMIT; END;";
    {
        TransactionScope tx(*s);
        s->execute(bloco, trelm::db::Params().set("id", 1));
        EXPECT_TRUE(s->inAnyTransaction());
        EXPECT_EQ(committed(), "");
    }
    EXPECT_EQ(committed(), "");
    {
        TransactionScope tx(*s);
        s->execute(bloco, trelm::db::Params().set("id", 2));
        tx.commit();
    }
    EXPECT_EQ(committed(), "2");
    s->execute(bloco, trelm::db::Params().set("id", 3));
    EXPECT_EQ(committed(), "2,3");
    EXPECT_FALSE(s->blockCommitsHeld());
}

} // namespace
