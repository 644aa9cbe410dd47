// Anonymous blocks: calls with IN/OUT binds, DML, COMMIT and ROLLBACK with Oracle's meaning,
// package variables, local variables and EXCEPTION WHEN OTHERS.
#include "SessionFixture.h"

#include "platform/db/OracleSql.h"

#include <gtest/gtest.h>

using trelm::db::DatabaseError;
using trelm::db::FieldType;
using trelm::db::Params;

namespace {

// Runs PL/SQL text through a session and checks both what comes back in the binds and what the
// database keeps. A test opens the session with session(), sends blocks and plain statements
// through execute(), and reads OUT values from the same Params it passed in. committed() then
// lists the ids stored in the work table, which tells finished work from pending work. Whether
// startTransaction() came first matters: without it a block's work is stored when the block ends,
// with it the work waits for a commit or a rollback. The nesting test at the end builds its texts
// with repeated() and checks depth rather than data.
class BlockTest : public trelm::test::SessionTest {};

TEST_F(BlockTest, CallsPackageRoutinesAndReturnsOutValues)
{
    createComplemento();
    auto s = session();
    // SET_EMPRESA with the company bound as floating point, read back by GET_EMPRESA.
    Params company;
    company.set("empresa", 3.0);
    s->execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", company);
    EXPECT_EQ(s->execute("select TRELM.PKG_TRELM.Get_Empresa EMPRESA from dual").value(0, "EMPRESA").toLongLong(), 3);

    Params p;
    // One bind for each direction: base goes in as 4.5, situacao goes in as "A" and returns as
    // "A-OK", and numero has no input, so setOut gives its type. The 45.0 expected back is ten
    // times base.
    p.set("base", 4.5).setInOut("situacao", QStringLiteral("A")).setOut("numero", FieldType::Float);
    s->execute("begin trelm_fin.pkg_teste.complemento(:base, :situacao, :numero); end;", p);
    // The bind was set as "situacao" and is read as "SITUACAO", so a lookup by name must ignore
    // case.
    EXPECT_EQ(p.value("SITUACAO").toString(), QStringLiteral("A-OK"));
    EXPECT_EQ(p.value("numero").toDouble(), 45.0);

    // Assignment of a function's value to an OUT bind, and a call without parentheses.
    Params out;
    out.setOut("e", FieldType::Integer);
    s->execute("begin TRELM.SET_NLS_PARAMETERS; :e := trelm.pkg_trelm.get_empresa; end;", out);
    EXPECT_EQ(out.value("e"), QVariant(qlonglong(3)));
    // TO_DATE has no format here, so the result rests on the date format set by SET_NLS_PARAMETERS
    // in the block above. Day first, '01/02/2020' is 1 February; month first would give
    // 2020-01-02.
    EXPECT_EQ(s->execute("select to_char(to_date('01/02/2020'), 'YYYY-MM-DD') x from dual").value(0, 0).toString(),
              QStringLiteral("2020-02-01"));
}

TEST_F(BlockTest, PackageVariablesAndLocalVariablesLiveAsOracleHasThem)
{
    auto s = session();
    EXPECT_EQ(s->execute("SELECT NVL(trelm.pkg_trelm.get_NO_INSERT,0) NO_INSERT FROM DUAL").value(0, 0).toLongLong(), 0);
    s->execute("begin TRELM.PKG_TRELM.NO_INSERT := 1; end;");
    EXPECT_EQ(s->execute("SELECT NVL(trelm.pkg_trelm.get_NO_INSERT,0) NO_INSERT FROM DUAL").value(0, 0).toLongLong(), 1);
    // The setting belongs to this session only.
    auto other = session();
    // Without NVL the unset variable shows as NULL. A 1 here would mean that package state leaks
    // from s to another session.
    EXPECT_TRUE(other->execute("select trelm.pkg_trelm.get_no_insert x from dual").value(0, 0).isNull());

    Params p;
    p.set("nome", QStringLiteral("Lote")).setOut("id", FieldType::Integer);
    // The sequence gives 1 to v_id, the row is stored with id 1, v_dobro goes from 0 to 2, and :id
    // returns 2. The text mixes an IN bind inside an INSERT with an OUT bind as the target of an
    // assignment.
    s->execute("declare\n  v_id number;\n  v_dobro number := 0;\nbegin\n"
               "  select trelm.sq_teste_db.nextval into v_id from dual;\n"
               "  insert into trelm.teste_db (id, nome) values (v_id, :nome);\n"
               "  v_dobro := v_id * 2;\n"
               "  :id := v_dobro;\nend;", p);
    EXPECT_EQ(p.value("id"), QVariant(qlonglong(2)));
    EXPECT_EQ(committed(), "1");
}

TEST_F(BlockTest, CommitInsideABlockCommitsTheCallersOpenTransactionAndWorkGoesOn)
{
    auto s = session();
    s->startTransaction();
    s->execute("insert into trelm.teste_db (id) values (1)");
    s->execute("begin insert into trelm.teste_db (id) values (2); commit; end;");
    // The COMMIT inside the block stores rows 1 and 2, yet the caller still has a transaction
    // open, so its own later commit() or rollback() has something to act on.
    EXPECT_TRUE(s->inTransaction());
    EXPECT_EQ(committed(), "1,2");
    s->execute("insert into trelm.teste_db (id) values (3)");
    // Row 3 came after the block's COMMIT, so it is the one row this rollback can undo.
    s->rollback();
    EXPECT_FALSE(s->inTransaction());
    EXPECT_EQ(committed(), "1,2");

    // A COMMIT sent as a statement does the same.
    s->startTransaction();
    s->execute("insert into trelm.teste_db (id) values (30)");
    s->execute("COMMIT");
    EXPECT_TRUE(s->inTransaction());
    s->execute("insert into trelm.teste_db (id) values (31)");
    s->rollback();
    EXPECT_EQ(committed(), "1,2,30");
    // Takes row 30 out again, or the last list of this test would be "1,2,6,30".
    db().adminExec("delete from trelm.teste_db where id = 30");

    // ROLLBACK inside a block undoes all pending work of the session, the block's too.
    s->startTransaction();
    s->execute("insert into trelm.teste_db (id) values (4)");
    // Row 4 was pending before the block and row 5 is added inside it; the ROLLBACK drops both.
    // Row 6 comes after it and is kept by the caller's commit.
    s->execute("begin insert into trelm.teste_db (id) values (5); rollback; insert into trelm.teste_db (id) values (6); end;");
    s->commit();
    EXPECT_EQ(committed(), "1,2,6");
}

TEST_F(BlockTest, ExceptionHandlerUndoesOnlyTheFailedStatement)
{
    auto s = session();
    s->startTransaction();
    s->execute("insert into trelm.teste_db (id) values (1)");
    // The DELETE matches no row, which is no error. Row 3 goes in, 'x' fails as a number, control
    // jumps past 99 to the handler, and row 4 follows. Row 3 has to survive: a PL/pgSQL block with
    // a handler would undo everything since its own BEGIN, while Oracle undoes the failed
    // statement alone.
    s->execute("begin\n delete trelm.teste_db where id = 0;\n insert into trelm.teste_db (id) values (2);\n begin\n"
               "  insert into trelm.teste_db (id) values (3);\n  insert into trelm.teste_db (id) values ('x');\n"
               "  insert into trelm.teste_db (id) values (99);\n"
               " exception when others then\n  insert into trelm.teste_db (id) values (4);\n end;\nend;");
    s->commit();
    EXPECT_EQ(committed(), "1,2,3,4");

    // The audit block: its insert fails (text too long), the handler swallows it, nothing stays.
    Params log;
    log.set("form", QString(200, QLatin1Char('F'))).set("action", QStringLiteral("I")).set("log", QStringLiteral("x"));
    // The same text runs twice, first with a form of 200 characters and then with a short one. The
    // COMMIT stands after the INSERT in the inner block, so it is skipped when the INSERT fails;
    // the second run shows that the swallowed error left the session usable.
    const char* gravaLog = "begin\n begin\n  insert into TRELM.LOG_TRELM (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                           "    values (USER, sysdate, :form, :action, :log ); \n  commit;\n"
                           " EXCEPTION WHEN others THEN\n   null;\n end;\nend;";
    s->execute(gravaLog, log);
    EXPECT_EQ(db().adminValue("select count(*) from trelm.log_trelm"), "0");
    log.set("form", QStringLiteral("TF_Teste"));
    s->execute(gravaLog, log);
    EXPECT_EQ(db().adminValue("select usuario || '/' || form from trelm.log_trelm"),
              QString::fromStdString(trelm::test::setting("TRELM_TEST_USER")).toUpper().toStdString() + "/TF_Teste");
}

TEST_F(BlockTest, AnUnhandledErrorUndoesTheWholeBlockAndKeepsThePreviousWork)
{
    auto s = session();
    const char* failing = "begin insert into trelm.teste_db (id) values (10); insert into trelm.teste_db (id) values ('x'); end;";
    // With no transaction open, the block is a unit of its own: row 10 was valid but goes with the
    // failing row.
    EXPECT_THROW(s->execute(failing), DatabaseError);
    EXPECT_EQ(committed(), "");

    s->startTransaction();
    s->execute("insert into trelm.teste_db (id) values (1)");
    try {
        s->execute(failing, Params(), "Q_Bloco");
        ADD_FAILURE() << "the block did not fail";
    } catch (const DatabaseError& e) {
        // 22P02 is PostgreSQL's code for text that cannot be read as the wanted type, here 'x' as
        // a number. The origin is the name passed to execute(), and the statement is the text as
        // the caller wrote it, not a translated form.
        EXPECT_EQ(e.sqlState(), QStringLiteral("22P02"));
        EXPECT_EQ(e.origin(), QStringLiteral("Q_Bloco"));
        EXPECT_EQ(e.statement(), QString::fromLatin1(failing));
    }
    // PostgreSQL refuses further statements in a transaction after an error, so this insert works
    // only if the failed block was undone back to the point where it began.
    s->execute("insert into trelm.teste_db (id) values (2)");
    s->commit();
    EXPECT_EQ(committed(), "1,2");

    // RAISE in a handler passes the error on.
    EXPECT_THROW(s->execute("begin insert into trelm.teste_db (id) values ('y'); exception when others then raise; end;"),
                 DatabaseError);
}

} // namespace

namespace {

QString repeated(const char* piece, int times)
{
    QString s;
    const QString p = QString::fromUtf8(piece);
    // Reserving the full size first avoids repeated growth when a piece is copied 100000 times. A
    // count of zero gives an empty string.
    s.reserve(p.size() * times);
    for (int i = 0; i < times; ++i)
        s += p;
    return s;
}

// Text stored as data reaches the parser: nesting at the limit runs, past it (far past it too)
// is refused by name and the process goes on.
TEST_F(BlockTest, NestingPastTheLimitIsRefusedNotACrash)
{
    auto s = session();
    // The expected messages below spell out 64, so they have to change together with this
    // constant.
    const int limit = trelm::db::kMaxNesting;
    const auto blocks = [](int n) { return repeated("BEGIN ", n) + "NULL; " + repeated("END; ", n); };
    // The outer BEGIN is a level too, so n levels take n - 1 IFs: 64 is one block and 63 IFs.
    const auto ifs = [](int n) {
        return "BEGIN " + repeated("IF 1 = 1 THEN ", n - 1) + ":r := 1; " + repeated("END IF; ", n - 1) + "END;";
    };
    // EXIT leaves just the innermost loop, so each enclosing loop needs its own EXIT after the
    // inner END LOOP, or it would run forever. The outermost loop is closed without one, which is
    // why n - 2 pairs are followed by a last END LOOP; n must be at least 2.
    const auto loops = [](int n) {
        return "BEGIN " + repeated("LOOP ", n - 1) + ":r := 2; EXIT; " + repeated("END LOOP; EXIT; ", n - 2) + "END LOOP; END;";
    };
    // Each decode compares 1 with 1 and returns its third argument, so the 7 in the middle comes
    // out through all n levels.
    const auto decodes = [](int n) { return "select " + repeated("decode(1, 1, ", n) + "7" + repeated(", 0)", n) + " v from dual"; };
    const auto derived = [](int n) { return "select * from " + repeated("(select * from ", n) + "dual" + repeated(")", n); };

    EXPECT_NO_THROW(s->execute(blocks(limit)));
    Params p;
    p.setOut("r", FieldType::Integer);
    s->execute(ifs(limit), p);
    EXPECT_EQ(p.value("r").toInt(), 1);
    s->execute(loops(limit), p);
    EXPECT_EQ(p.value("r").toInt(), 2);
    EXPECT_EQ(s->execute(decodes(limit)).value(0, 0).toInt(), 7);
    EXPECT_EQ(s->execute(derived(limit)).rowCount(), 1);

    // One level past the limit tests the boundary; 100000 levels test that the refusal comes
    // before recursion uses up the stack. The mixed text opens three levels per piece and closes
    // none, so depth must be noticed before the missing END. The last text cuts "select " (7
    // characters) and " v from dual" (12) off a query to get a bare expression for an assignment.
    const struct {
        QString text;
        const char* message;
    } past[] = {
        {blocks(limit + 1), "O bloco passa de 64 níveis"},
        {blocks(100000), "O bloco passa de 64 níveis"},
        {ifs(limit + 1), "O bloco passa de 64 níveis"},
        {loops(limit + 1), "O bloco passa de 64 níveis"},
        {"BEGIN " + repeated("IF 1 = 1 THEN LOOP BEGIN ", 30000) + "NULL;", "O bloco passa de 64 níveis"},
        {decodes(limit + 1), "O comando passa de 64 níveis"},
        {decodes(100000), "O comando passa de 64 níveis"},
        {derived(100000), "O comando passa de 64 níveis"},
        {"BEGIN :r := " + decodes(100000).mid(7).chopped(12) + "; END;", "O comando passa de 64 níveis"},
    };
    for (const auto& c : past) {
        try {
            s->execute(c.text, p);
            ADD_FAILURE() << "accepted: " << c.text.left(60).toStdString();
        } catch (const DatabaseError& e) {
            // A server error would also be a DatabaseError, so this flag shows that the text was
            // stopped before it was sent.
            EXPECT_TRUE(e.refusedByAdapter()) << e.what();
            EXPECT_NE(e.message().toStdString().find(c.message), std::string::npos) << e.what();
        }
    }

    // A condition nested deeper than the block decides by itself goes to the server whole.
    s->execute("BEGIN IF " + repeated("(", 100) + "1 = 1" + repeated(")", 100) + " THEN :r := 3; END IF; END;", p);
    EXPECT_EQ(p.value("r").toInt(), 3);
    // The number of NOTs is odd, so the false 1 = 2 turns true and the assignment runs; with an
    // even number r would not become 4.
    s->execute("BEGIN IF " + repeated("NOT ", 101) + "1 = 2 THEN :r := 4; END IF; END;", p);
    EXPECT_EQ(p.value("r").toInt(), 4);
    // Far deeper, the server refuses it; the session goes on.
    EXPECT_THROW(s->execute("BEGIN IF " + repeated("NOT ", 200000) + "1 = 2 THEN :r := 5; END IF; END;", p), DatabaseError);
    EXPECT_EQ(s->execute("select 1 from dual").rowCount(), 1);
}

} // namespace
