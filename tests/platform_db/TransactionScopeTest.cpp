// The transaction scope on the real server: commit, rollback on exception, joining the caller's
// or the host's open transaction through a savepoint, nesting, and a part-way commit inside.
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

// The caller's transaction (the module's, or the host's on an adopted connection) is joined
// through a savepoint: a rollback of the scope leaves the caller's earlier work alone, and a
// commit of the scope commits nothing; the caller decides about both.
TEST_F(TransactionScopeTest, JoinsTheCallersOrTheHostsTransactionThroughASavepoint)
{
    auto proprio = session();
    proprio->startTransaction();

    PGconn* host = db().connect();
    PQclear(PQexec(host, "begin"));
    PQclear(PQexec(host, "insert into trelm.teste_db (id) values (100)"));
    Session adotada;
    adotada.adopt(host);
    EXPECT_FALSE(adotada.inTransaction());
    EXPECT_TRUE(adotada.inAnyTransaction());

    for (Session* s : {proprio.get(), &adotada}) {
        const int base = s == proprio.get() ? 10 : 110;
        insere(*s, base);
        {
            TransactionScope falha(*s);
            EXPECT_TRUE(falha.joined());
            insere(*s, base + 1);
        }
        {
            TransactionScope tx(*s);
            insere(*s, base + 2);
            tx.commit();
        }
        EXPECT_TRUE(s->inAnyTransaction());
    }
    EXPECT_EQ(committed(), "");
    proprio->commit();
    EXPECT_EQ(committed(), "10,12");
    adotada.release();
    PQclear(PQexec(host, "commit"));
    EXPECT_EQ(committed(), "10,12,100,110,112");
    PQfinish(host);
}

// A save's scope (TakeOverForeign) owns the transaction the host left open on the connection:
// its commit commits the host's earlier work with its own, its rollback undoes both, and the
// host's rollback afterwards takes nothing back. Inside another scope, or in a transaction the
// session started, it joins through a savepoint as any scope.
TEST_F(TransactionScopeTest, ASaveTakesOverOnlyTheTransactionTheHostLeftOpen)
{
    PGconn* host = db().connect();
    Session adotada;
    adotada.adopt(host);
    const auto hostAbre = [&](int id) {
        PQclear(PQexec(host, "begin"));
        PQclear(PQexec(host, ("insert into trelm.teste_db (id) values (" + std::to_string(id) + ")").c_str()));
    };
    hostAbre(1);
    {
        TransactionScope tx(adotada, TransactionScope::TakeOverForeign);
        EXPECT_TRUE(tx.tookOver());
        EXPECT_FALSE(tx.joined());
        insere(adotada, 2);
        {
            TransactionScope dentro(adotada, TransactionScope::TakeOverForeign);
            EXPECT_TRUE(dentro.joined());
            insere(adotada, 3);
        } // rolled back to its savepoint
        tx.commit();
    }
    EXPECT_FALSE(adotada.inAnyTransaction());
    PQclear(PQexec(host, "rollback"));
    EXPECT_EQ(committed(), "1,2");

    hostAbre(4);
    {
        TransactionScope falha(adotada, TransactionScope::TakeOverForeign);
        insere(adotada, 5);
    }
    EXPECT_FALSE(adotada.inAnyTransaction());
    EXPECT_EQ(committed(), "1,2");

    // The session's own transaction decides, whoever opened the scope.
    adotada.startTransaction();
    {
        TransactionScope tx(adotada, TransactionScope::TakeOverForeign);
        EXPECT_FALSE(tx.tookOver());
        EXPECT_TRUE(tx.joined());
        insere(adotada, 6);
        tx.commit();
    }
    EXPECT_TRUE(adotada.inTransaction());
    adotada.rollback();
    EXPECT_EQ(committed(), "1,2");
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
