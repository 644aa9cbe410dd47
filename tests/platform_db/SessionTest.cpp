// The session: own and adopted connections, transactions, second sessions, per-session key
// lists, the product role and errors.
#include "SessionFixture.h"

#include "platform/Settings.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using trelm::db::DatabaseError;
using trelm::db::FieldType;
using trelm::db::Params;
using trelm::db::Session;

namespace {

// An empty subclass gives this file a fixture type of its own while inheriting the setup and
// helpers. The tests after the unnamed namespace still find it by its short name, so the whole
// suite shares one class, as GoogleTest requires.
class SessionTest : public trelm::test::SessionTest {};

// The administrator's connection is the witness: committed() sees a row only once the session's
// work is really committed, so the id list shows where each commit happened.
TEST_F(SessionTest, OutsideATransactionEachStatementCommitsInsideOneAFailureUndoesOnlyItself)
{
    auto s = session();
    s->execute("insert into trelm.teste_db (id) values (1)");
    EXPECT_EQ(committed(), "1");

    s->startTransaction();
    // The refused second start must leave the open transaction untouched; rows 2 and 3 below still
    // wait for its commit.
    EXPECT_THROW(s->startTransaction(), DatabaseError);
    s->execute("insert into trelm.teste_db (id) values (2)");
    // PostgreSQL on its own rejects every later statement in a transaction after an error until a
    // rollback. The session has to confine the failure to this one statement, otherwise the select
    // and the insert of 3 would fail too.
    EXPECT_THROW(s->execute("insert into trelm.teste_db (id) values ('x')"), DatabaseError);
    // An invalid QVariant carries no type, and "is null" gives the server no hint either. One row
    // back shows that it was bound as a real null.
    EXPECT_EQ(s->execute("select 1 x from dual where :n is null", Params().set("n", QVariant())).rowCount(), 1);
    s->execute("insert into trelm.teste_db (id) values (3)");
    EXPECT_EQ(committed(), "1");
    s->commit();
    EXPECT_EQ(committed(), "1,2,3");
    // The commit above closed the transaction, so a second one has nothing to end and must be
    // reported.
    EXPECT_THROW(s->commit(), DatabaseError);

    // LOCK TABLE under autocommit is taken and released with its statement.
    s->execute("lock table trelm.teste_db in row share mode");
    // A table lock lasts until its transaction ends, so the explicit transaction is what keeps it
    // in place long enough for the administrator to see it.
    s->startTransaction();
    s->execute("lock table trelm.teste_db in exclusive mode");
    // pg_locks covers the whole server while pg_class describes only the current database, so the
    // database filter keeps a lock held elsewhere from matching by table number.
    EXPECT_EQ(db().adminValue("select count(*) from pg_locks l join pg_class c on c.oid = l.relation "
                              "where l.database = (select oid from pg_database where datname = current_database()) and c.relname = 'teste_db' and l.mode = 'ExclusiveLock'"), "1");
    s->rollback();
}

TEST_F(SessionTest, ASecondSessionCommitsOnItsOwnWhileTheFirstHoldsItsTransaction)
{
    auto first = session();
    auto second = session();
    first->startTransaction();
    first->execute("insert into trelm.teste_db (id) values (1)");
    second->execute("insert into trelm.teste_db (id) values (2)");
    // Row 2 is committed at once because the second session has no transaction open; row 1 stays
    // hidden. The table has no unique key, so the two inserts don't wait for each other.
    EXPECT_EQ(committed(), "2");
    first->rollback();
    EXPECT_EQ(committed(), "2");
}

TEST_F(SessionTest, AnAdoptedHandleRunsInTheHostsTransaction)
{
    PGconn* host = db().connect();
    // Inserted before the host's "begin", so this row commits by itself and survives the rollback
    // at the end. That makes it possible to see that the session's delete was undone.
    PQclear(PQexec(host, "insert into trelm.trelm_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)"));
    PQclear(PQexec(host, "begin"));

    Session s;
    bool afterConnectRan = false;
    // The hook only raises a flag. It must still be false at the end: adopting a connection twice
    // is not connecting, and the host's role is left alone.
    s.setAfterConnect([&](Session&) { afterConnectRan = true; });
    s.adopt(host);
    EXPECT_TRUE(s.isForeign());
    auto rows = s.execute("select * from trelm.trelm_session where name like '*BDE*%' order by n_value");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "C_VALUE").toString(), QStringLiteral("2"));
    s.execute("delete trelm.trelm_session where name like '*BDE*%'");
    s.execute("insert into trelm.teste_db (id) values (7)");
    // Releasing returns the same pointer with the host's transaction still open. After the second
    // adoption the count is 0, because the delete is visible inside that transaction though not
    // yet committed.
    EXPECT_EQ(s.release(), host);
    EXPECT_FALSE(s.isConnected());
    s.adopt(host);
    EXPECT_EQ(s.execute("select count(*) from trelm.trelm_session").value(0, 0).toLongLong(), 0);

    PQclear(PQexec(host, "rollback"));  // the host undoes its transaction: the module's work goes too
    EXPECT_EQ(committed(), "");
    EXPECT_EQ(db().adminValue("select count(*) from trelm.trelm_session"), "1");
    EXPECT_FALSE(afterConnectRan);
    s.close();  // a foreign handle is let go, never closed
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    PQfinish(host);
}

// An adopted handle keeps the date style its host set; the session reads the dates of a result
// and binds its own dates alike in each of the server's styles and orders.
TEST_F(SessionTest, AnAdoptedHandleKeepsTheHostsDateStyleAndDatesReadTheSame)
{
    PGconn* host = db().connect();
    // Day 5 and month 3 are both valid as either, so reading them in the wrong order would give 3
    // May instead of an error. The .12 seconds in the query must become 120 milliseconds.
    const QDateTime esperado(QDate(2024, 3, 5), QTime(7, 8, 9, 120));
    // One connection goes through all the styles, and each round adopts it anew, so the session
    // has to work from the style in force at that moment.
    for (const char* estilo : {"ISO, MDY", "SQL, DMY", "SQL, MDY", "German, DMY", "Postgres, DMY", "Postgres, MDY"}) {
        PQclear(PQexec(host, (std::string("set datestyle = '") + estilo + "'").c_str()));
        Session s;
        s.adopt(host);
        Params p;
        p.set("d", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), FieldType::DateTime);
        // T tests reading alone. C tests binding alone, since the server itself writes the bound
        // date out as text: 05/03/2024 if it understood 5 March. D goes both ways.
        const auto r = s.execute("select timestamp '2024-03-05 07:08:09.12' t, trunc(:d) d, "
                                 "to_char(:d, 'DD/MM/YYYY') c from dual",
                                 p);
        EXPECT_EQ(r.value(0, "T").toDateTime(), esperado) << estilo << r.value(0, "T").toString().toStdString();
        EXPECT_EQ(r.value(0, "D").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << estilo;
        EXPECT_EQ(r.value(0, "C").toString(), QStringLiteral("05/03/2024")) << estilo;
        // The server reports this setting back to the client, so an exact match shows that the
        // session did not switch the style for its own convenience.
        EXPECT_STREQ(PQparameterStatus(host, "DateStyle"), estilo);
        s.release();
    }
    PQfinish(host);
}

TEST_F(SessionTest, OpensItsOwnConnectionFromTheParameterLines)
{
    Session s;
    s.setParams(params());
    // The line was written as "USER NAME=", so the lookup must ignore case.
    EXPECT_EQ(s.param("user name").toStdString(), trelm::test::setting("TRELM_TEST_USER"));
    // The parameter lines hold no LANGUAGE, so the second argument comes back as the default.
    EXPECT_EQ(s.param("LANGUAGE", "1"), QStringLiteral("1"));
    int afterConnect = 0;
    // The hook runs statements on the session that is still being opened, and these must not start
    // another connection. The role comes first because the login has no rights of its own to call
    // the package.
    s.setAfterConnect([&](Session& self) {
        ++afterConnect;
        self.execute("SET ROLE TRELM_USER");
        self.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", Params().set("empresa", 2.0));
    });
    // A statement on a closed session connects it first.
    EXPECT_EQ(s.execute("select TRELM.PKG_TRELM.Get_Empresa EMPRESA from dual").value(0, 0).toLongLong(), 2);
    // The select above both opened the session and read the value the hook had stored, so the hook
    // ran before it, and only once.
    EXPECT_EQ(afterConnect, 1);
    EXPECT_FALSE(s.isForeign());

    Session wrong;
    wrong.setParams(params("senha-errada-123"));
    try {
        wrong.open();
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const DatabaseError& e) {
        // The password was part of the parameter lines, yet the error text must not contain it,
        // since such texts end up in logs and on screens.
        EXPECT_EQ(std::string(e.what()).find("senha-errada-123"), std::string::npos);
        EXPECT_FALSE(wrong.isConnected());
    }
}

TEST_F(SessionTest, ClausulaInKeepsEachSessionsRows)
{
    // Both sessions use key 2 in the same view, so only the separation by session keeps 10 and 11
    // apart from 20.
    auto a = session();
    auto b = session();
    const QString insert = QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )");
    const QString select = QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = :Chave ORDER BY NUMERO");
    for (auto* s : {a.get(), b.get()})
        s->execute("DELETE TRELM.CLAUSULA_IN WHERE CHAVE = :Chave", Params().set("Chave", 2));
    // The number is bound as text, so the session has to make it acceptable to a numeric column.
    a->execute(insert, Params().set("CHAVE", 2).set("DADOS", QStringLiteral("10")));
    a->execute(insert, Params().set("CHAVE", 2).set("DADOS", QStringLiteral("11")));
    b->execute(insert, Params().set("CHAVE", 2).set("DADOS", QStringLiteral("20")));
    auto ra = a->execute(select, Params().set("Chave", 2));
    auto rb = b->execute(select, Params().set("Chave", 2));
    ASSERT_EQ(ra.rowCount(), 2);
    EXPECT_EQ(ra.value(1, 0).toDouble(), 11);
    ASSERT_EQ(rb.rowCount(), 1);
    EXPECT_EQ(rb.value(0, 0).toDouble(), 20);
    // Clearing a key touches only the session's own rows; a server routine sees the same rows.
    b->execute("DELETE TRELM.CLAUSULA_IN WHERE CHAVE = :Chave", Params().set("Chave", 2));
    EXPECT_EQ(a->execute(select, Params().set("Chave", 2)).rowCount(), 2);
    // The function runs with its caller's rights and in its caller's session, so called from a it
    // counts the rows 10 and 11.
    db().adminExec("set role trelm; create function trelm.conta_chave(p numeric) returns numeric language sql as "
                   "$$ select count(*) from trelm.clausula_in where chave = p $$");
    EXPECT_EQ(a->execute("select trelm.conta_chave(2) n from dual").value(0, 0).toDouble(), 2);
    // A date bound as text is day/month/year.
    a->execute("INSERT INTO TRELM.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )",
               Params().set("CHAVE", 3).set("DADOS", QStringLiteral("01/02/2024")));
    // Day first, 01/02/2024 is 1 February; month first it would be 2 January, which is also a
    // valid date and would pass unnoticed without this check.
    EXPECT_EQ(a->execute("SELECT DATA FROM TRELM.CLAUSULA_IN WHERE CHAVE = 3").value(0, 0).toDateTime().date(),
              QDate(2024, 2, 1));
    // The product role reaches the rows only through the view.
    EXPECT_THROW(a->execute("select * from trelm.clausula_in_dados"), DatabaseError);
}

TEST_F(SessionTest, SetRoleChecksThePasswordAgainstTheSettingAndNeverShowsIt)
{
    auto& settings = trelm::platform::Settings::instance();
    // The settings object is shared by the process, so the override is cleared at the end of the
    // test; otherwise later tests would run with this role password.
    settings.setOverride("TRELM_USER_ROLE_PASSWORD", "ROLESECRET123");
    auto s = session();
    const QString wrong = QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY OUTRASENHA999");
    try {
        s->execute(wrong);
        ADD_FAILURE() << "a wrong role password was accepted";
    } catch (const DatabaseError& e) {
        // 28P01 is PostgreSQL's code for an invalid password.
        EXPECT_EQ(e.sqlState(), QStringLiteral("28P01"));
        EXPECT_FALSE(e.statement().contains(QStringLiteral("OUTRASENHA999")));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("OUTRASENHA999")));
        // Only the password is hidden; the rest of the statement stays readable so that the error
        // can still be traced to it.
        EXPECT_TRUE(e.statement().startsWith(QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY ")));
    }
    s->execute("SET ROLE TRELM_USER IDENTIFIED BY " + QStringLiteral("ROLESECRET123"));
    // current_user follows SET ROLE, and the server folds the unquoted role name to lower case.
    EXPECT_EQ(s->execute("select current_user c from dual").value(0, 0).toString(), QStringLiteral("trelm_user"));
    // USER stays the user who logged in.
    EXPECT_EQ(s->execute("select user u from dual").value(0, 0).toString(),
              QString::fromStdString(trelm::test::setting("TRELM_TEST_USER")).toUpper());
    settings.clearOverrides();
}

TEST_F(SessionTest, IntegerBindsBeyond64BitsAreRefusedNeverWrapped)
{
    auto s = session();
    // Binds any value as an integer and reads it back as text, so that large numbers are compared
    // digit by digit and not through a rounded double.
    auto bound = [&](const QVariant& v) {
        Params p;
        p.set("n", v, FieldType::Integer);
        return s->execute("select :n n from dual", p).value(0, 0).toString();
    };
    EXPECT_EQ(bound(2.5), "3"); // half away from zero
    EXPECT_EQ(bound(-2.5), "-3");
    // This is 2^63 - 1024, the largest double below 2^63; the next one up is already out of range
    // and is in the refused list.
    EXPECT_EQ(bound(9223372036854774784.0), "9223372036854774784");
    EXPECT_EQ(bound(QStringLiteral(" 42 ")), "42");
    // The smallest 64-bit value is built by subtraction because its positive digits alone don't
    // fit the type.
    EXPECT_EQ(bound(QVariant(Q_INT64_C(-9223372036854775807) - 1)), "-9223372036854775808");
    // Each value is paired with its exact message: a decimal comma and at most 15 significant
    // digits for doubles, the original characters for text. The text "1,5" is refused although the
    // double 2.5 above is rounded.
    const std::pair<QVariant, const char*> refused[] = {
        {1e20, "'1E20' não é um número inteiro válido"},
        {-9223372036854775808.0 * 2, "'-1,84467440737096E19' não é um número inteiro válido"},
        {9223372036854775808.0, "'9,22337203685478E18' não é um número inteiro válido"},
        {std::nan(""), "'NAN' não é um número inteiro válido"},
        {QStringLiteral("99999999999999999999"), "'99999999999999999999' não é um número inteiro válido"},
        {QStringLiteral("1,5"), "'1,5' não é um número inteiro válido"},
    };
    for (const auto& [valor, mensagem] : refused) {
        try {
            bound(valor);
            ADD_FAILURE() << mensagem;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message().toStdString(), mensagem);
        }
    }
}

TEST_F(SessionTest, ErrorsCarryTheDatabasesMessageAndALostConnectionSaysSo)
{
    auto s = session();
    Params secret;
    secret.set("senha", QStringLiteral("segredo-do-usuario"));
    try {
        // The third argument names the origin of the statement and comes back through origin().
        s->execute("select * from trelm.nao_existe where x = :senha", secret, "Q_Teste");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("nao_existe")));
        // The statement is reported with its placeholder, not with the bound value.
        EXPECT_EQ(e.statement(), QStringLiteral("select * from trelm.nao_existe where x = :senha"));
        EXPECT_EQ(e.origin(), QStringLiteral("Q_Teste"));
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("segredo")));
        EXPECT_FALSE(e.connectionLost());
    }
    // A secret value the database quotes back is masked.
    try {
        // Text that is no number makes the server quote it in its complaint. setSecret is what
        // tells the session to mask it there.
        s->execute("insert into trelm.teste_db (id) values (:senha)", Params().setSecret("senha", QStringLiteral("Segredo9")));
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22P02"));
        EXPECT_FALSE(e.message().contains(QStringLiteral("Segredo9"))) << e.what();
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(QStringLiteral("Segredo9")));
    }
    // The process number must be read while the connection is alive, since it identifies the
    // backend to end.
    const std::string pid = std::to_string(PQbackendPID(s->handle()));
    db().adminExec("select pg_terminate_backend(" + pid + ")");
    try {
        s->execute("select 1 from dual");
        ADD_FAILURE() << "no error on a lost connection";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
        // The server ends a terminated backend with its own shutdown code, 57P01; callers are to
        // see the connection failure code 08006 instead.
        EXPECT_EQ(e.sqlState(), QStringLiteral("08006"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("perdida")));
    }
}

// isConnected tells the truth: a connection the server ended answers false, before any statement
// finds out, whether the session opened it or adopted it.
TEST_F(SessionTest, IsConnectedAnswersFalseOnceTheServerEndedTheConnection)
{
    // Shared by the opened and the adopted case. It sends no statement after the backend ends, so
    // isConnected has to notice the closed socket by itself.
    const auto perdeSozinha = [this](Session& s) {
        EXPECT_TRUE(s.isConnected());
        const std::string pid = std::to_string(PQbackendPID(s.handle()));
        // The second argument lets the server wait up to 5000 ms for the backend to exit. The loop
        // then allows the socket up to 200 waits of 10 ms, about two seconds.
        db().adminExec("select pg_terminate_backend(" + pid + ", 5000)");
        // The server's end reaches the socket a moment later.
        for (int i = 0; i < 200 && s.isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(s.isConnected());
    };
    auto propria = session();
    propria->execute("select 1 from dual");
    perdeSozinha(*propria);

    PGconn* host = db().connect();
    Session adotada;
    adotada.adopt(host);
    perdeSozinha(adotada);
    // Even a dead connection's handle belongs to the host, so it is released first and then freed
    // by the test.
    adotada.release();
    PQfinish(host);

    // A live connection stays connected, also with a notice waiting unread on its socket.
    auto viva = session();
    // A pending notification makes the socket readable, just as a closed connection does, so
    // readable alone must not be taken for lost. The final select shows that the check left the
    // protocol in step.
    PQclear(PQexec(viva->handle(), "listen teste_conexao"));
    db().adminExec("notify teste_conexao");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(viva->isConnected());
    EXPECT_EQ(viva->execute("select 2 from dual").value(0, 0).toInt(), 2);
}

} // namespace

// A result large enough to be typed by several threads comes back whole and in order, each row
// typed as a small one is: numbers, texts with accents, dates, nulls. Outside a transaction the
// rows are typed while they still arrive; inside one the answer comes whole: both the same.
TEST_F(SessionTest, ALargeResultIsTypedWholeAndInOrder)
{
    const int rows = 40000;  // 200,000 values: more than one thread's share
    // Nulls fall at different intervals: quantity in each 5th row, date in each 7th, both in row
    // 35. A value shifted to another row or column would therefore show up.
    db().adminExec("set role trelm; insert into trelm.teste_db (id, nome, valor, quantidade, data) "
                   "select g, 'Ação ' || g, g * 1.25, case when g % 5 <> 0 then g end, "
                   "case when g % 7 <> 0 then date '2024-01-01' + g % 400 end "
                   "from generate_series(1, " + std::to_string(rows) + ") g");
    auto s = session();
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        if (inTransaction)
            s->startTransaction();
        const trelm::db::Result r = s->execute("SELECT ID, NOME, VALOR, DATA, QUANTIDADE FROM TRELM.TESTE_DB ORDER BY ID");
        ASSERT_EQ(r.rowCount(), rows);
        ASSERT_EQ(r.rowsAffected(), rows);
        ASSERT_EQ(r.columnCount(), 5);
        EXPECT_EQ(r.column(1).name, QStringLiteral("NOME"));
        // The size comes from the varchar(30) declaration, not from the longest text returned.
        EXPECT_EQ(r.column(1).size, 30);
        EXPECT_EQ(r.column(3).type, FieldType::DateTime);
        const QDate inicio(2024, 1, 1);
        // Fatal assertions stop at the first wrong row instead of printing thousands of failures.
        for (int i = 0; i < rows; ++i) {
            const int g = i + 1;
            ASSERT_EQ(r.value(i, 0).toLongLong(), g) << "row " << i;
            ASSERT_EQ(r.value(i, 1).toString(), QStringLiteral("Ação %1").arg(g)) << "row " << i;
            // Multiples of 1.25 have at most two decimals, so numeric(15,2) stores them unrounded:
            // row 3 gives 3.75.
            ASSERT_DOUBLE_EQ(r.value(i, 2).toDouble(), g * 1.25) << "row " << i;
            if (g % 7 == 0)
                ASSERT_TRUE(r.isNull(i, 3)) << "row " << i;
            else
                ASSERT_EQ(r.value(i, 3).toDateTime().date(), inicio.addDays(g % 400)) << "row " << i;
            ASSERT_EQ(r.isNull(i, 4), g % 5 == 0) << "row " << i;
        }
        if (inTransaction)
            s->rollback();
    }
}

// A statement that fails after many rows were sent and typed reports the failure, not part of
// the rows, and the session goes on; rows returned by a change count as the rows it touched.
TEST_F(SessionTest, AFailureAfterManyRowsIsReportedAndTheSessionGoesOn)
{
    auto s = session();
    try {
        // The division by zero comes only at g = 90000, after 89,999 good rows, so the error
        // arrives when much of the result may already have been received.
        s->execute("select g, 'linha ' || g as texto, 1 / (90000 - g) as r from generate_series(1, 100000) g");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
        EXPECT_FALSE(e.connectionLost());
    }
    // Getting exactly 3 shows that nothing left over from the failed result is read as the answer
    // to this statement.
    EXPECT_EQ(s->execute("select count(*) as n from generate_series(1, 3)").value(0, 0).toLongLong(), 3);
    const trelm::db::Result inserted = s->execute(
        "insert into trelm.teste_db (id, nome) select g, 'n' || g from generate_series(1, 20000) g returning id");
    EXPECT_EQ(inserted.rowCount(), 20000);
    EXPECT_EQ(inserted.rowsAffected(), 20000);
    EXPECT_EQ(inserted.value(19999, 0).toLongLong(), 20000);
    // An empty result still describes its columns, which callers need in order to lay out a table
    // without rows.
    const trelm::db::Result none = s->execute("select id, nome from trelm.teste_db where id < 0");
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columnCount(), 2);
    // The filter keeps the list short; the two ids show that the insert with "returning" was
    // committed like any other statement outside a transaction.
    EXPECT_EQ(committed("id <= 2"), "1,2");
}
