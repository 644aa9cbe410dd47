// Anonymous blocks with control flow: IF/ELSIF/ELSE, cursor FOR loops, LOOP/EXIT, SQL%ROWCOUNT,
// declarations, named handlers, RAISE_APPLICATION_ERROR, and COMMIT/ROLLBACK inside loops, alone
// and left to a caller that holds block commits.
#include "SessionFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

using trelm::db::DatabaseError;
using trelm::db::FieldType;
using trelm::db::Params;

namespace {

class BlockControlTest : public trelm::test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Four rows with a null and a date; a keyed table for duplicates.
        db().adminExec("set role trelm;"
                       "insert into trelm.teste_db (id, nome, valor, quantidade, data) values"
                       " (1, 'Boi', 10, 1, timestamp '2024-01-31 10:30:00'), (2, null, null, 2, null),"
                       " (3, 'Vaca', 30.5, 3, timestamp '2024-02-29 00:00:00'), (4, 'Novilho', 40, 4, null);"
                       "create table trelm.teste_bloco (id numeric(10) primary key, origem numeric(10),"
                       "  valor numeric(15,2), nome varchar(30), data date);");
    }

    std::string keyed(const std::string& what = "id::text || ':' || coalesce(origem::text, '-')")
    {
        return db().adminValue("select coalesce(string_agg(" + what + ", ',' order by id), '') from trelm.teste_bloco");
    }
};

struct Case {
    const char* block;
    QVariant x;           // bound as :x
    const char* result;   // :r as text afterwards
};

TEST_F(BlockControlTest, EachConstructAloneGivesOraclesResult)
{
    const Case cases[] = {
        // IF / ELSIF / ELSE, decided here (binds, literals) and by the server (functions)
        {"begin if :x > 5 then :r := 'a'; elsif :x > 1 then :r := 'b'; else :r := 'c'; end if; end;", 7, "a"},
        {"begin if :x > 5 then :r := 'a'; elsif :x > 1 then :r := 'b'; else :r := 'c'; end if; end;", 3, "b"},
        {"begin if :x > 5 then :r := 'a'; elsif :x > 1 then :r := 'b'; else :r := 'c'; end if; end;", 0, "c"},
        {"begin if :x > 5 then :r := 'a'; elsif :x > 1 then :r := 'b'; else :r := 'c'; end if; end;", QVariant(), "c"},
        {"begin if not (:x = 1) then :r := 'diferente'; else :r := 'igual ou nulo'; end if; end;", QVariant(), "igual ou nulo"},
        {"begin if :x is null or :x = 'A' then :r := 'sim'; end if; end;", QStringLiteral("A"), "sim"},
        {"begin if upper(:x) = 'BOI' and length(:x) = 3 then :r := 'boi'; end if; end;", QStringLiteral("boi"), "boi"},
        {"begin if :x in (select nome from trelm.teste_db) then :r := 'existe'; end if; end;", QStringLiteral("Vaca"), "existe"},
        // SQL%ROWCOUNT, SQL%FOUND, SQL%NOTFOUND after UPDATE, DELETE, INSERT ... SELECT, SELECT INTO
        {"begin update trelm.teste_db set quantidade = quantidade + 1 where id > :x; :r := sql%rowcount; end;", 1, "3"},
        {"begin delete trelm.teste_db where valor is null; :r := SQL%ROWCOUNT; end;", QVariant(), "1"},
        {"begin insert into trelm.teste_bloco (id, origem) select id + :x, id from trelm.teste_db where valor > 20;"
         " :r := sql%rowcount; end;", 100, "2"},
        {"begin update trelm.teste_db set nome = 'x' where id = :x; if sql%notfound then :r := 'nenhum'; "
         "elsif sql%found then :r := 'achou'; end if; end;", 99, "nenhum"},
        {"declare v number; begin select valor into v from trelm.teste_db where id = :x; :r := sql%rowcount || '/' || v; end;",
         3, "1/30,5"},  // numbers become text with the Brazilian decimal comma
        // declarations: defaults, CONSTANT, %TYPE of a column and of a variable
        {"declare v_total number := :x * 2; k constant integer := 3; begin :r := v_total + k; end;", 5, "13"},
        {"declare v trelm.teste_db.valor%type; w v%type default 1.25; begin select valor into v from trelm.teste_db"
         " where id = :x; :r := v + w; end;", 3, "31.75"},
        // a text put into a numeric %TYPE variable becomes its number
        {"declare v trelm.teste_db.id%type; w v%type; begin v := :x; w := :x; :r := v || '|' || w; end;",
         QStringLiteral("041"), "41|41"},
        {"declare d trelm.teste_db.data%type; begin select data into d from trelm.teste_db where id = :x;"
         " :r := to_char(d + 1, 'DD/MM/YYYY HH24:MI'); end;", 1, "01/02/2024 10:30"},
        // a table alias named as a local stays an alias
        {"declare t number := 1; begin select count(*) into :r from trelm.teste_db t where t.id > t; end;", QVariant(), "3"},
        // an alias named as a local stays an alias
        {"declare v_qtd number; begin select count(*) as v_qtd into v_qtd from trelm.teste_db where id > :x;"
         " :r := v_qtd; end;", 1, "3"},
        // a nested block's variable hides the outer one while it lasts
        {"declare v integer := 1; begin declare v integer := 2; begin :r := v; end; :r := :r || v; end;", QVariant(), "21"},
        // SELECT INTO raises NO_DATA_FOUND and TOO_MANY_ROWS, each taken by its handler
        {"declare v number; begin select id into v from trelm.teste_db where id = :x; :r := 'achou';"
         " exception when no_data_found then :r := 'nada'; when too_many_rows then :r := 'muitos'; end;", 99, "nada"},
        {"declare v number; begin select id into v from trelm.teste_db where id > :x; :r := 'achou';"
         " exception when no_data_found then :r := 'nada'; when too_many_rows then :r := 'muitos'; end;", 0, "muitos"},
        {"begin insert into trelm.teste_bloco (id) values (:x); insert into trelm.teste_bloco (id) values (:x);"
         " exception when no_data_found or dup_val_on_index then :r := 'duplicado'; end;", 1, "duplicado"},
        {"begin raise no_data_found; exception when others then :r := 'outros'; end;", QVariant(), "outros"},
        // loops
        {"declare i integer := 0; begin loop i := i + 1; exit when i >= :x; end loop; :r := i; end;", 4, "4"},
        {"declare i integer := 0; begin loop i := i + 1; if i = :x then exit; end if; end loop; :r := i; end;", 2, "2"},
        {"begin for r in (select id, valor from trelm.teste_db where id <= :x order by id) loop"
         " :r := nvl(:r, 0) + nvl(r.valor, 0); end loop; end;", 3, "40.5"},
        {"begin for r in (select id from trelm.teste_db order by id) loop exit when r.id > :x; :r := r.id; end loop; end;",
         2, "2"},
        {"begin for r in (select id from trelm.teste_db order by id) loop\n"
         " delete trelm.teste_bloco where id = r.id; update trelm.teste_db set quantidade = :x where id >= r.id; end loop;\n"
         " :r := sql%rowcount; select sum(quantidade) into :r2 from trelm.teste_db; :r := :r || '/' || :r2; end;", 5, "1/20"},
        {"begin for r in (select id from trelm.teste_db where 1 = 0) loop :r := 'entrou'; end loop; :r := nvl(:r, 'vazio');"
         " end;", QVariant(), "vazio"},
    };
    for (const Case& c : cases) {
        auto s = session();
        s->startTransaction();
        Params p;
        p.set("x", c.x).setOut("r", FieldType::String).setOut("r2", FieldType::String);
        try {
            s->execute(QString::fromUtf8(c.block), p);
            EXPECT_EQ(p.value("r").toString().toStdString(), c.result) << c.block << " with " << c.x.toString().toStdString();
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << c.block << ": " << e.what() << " / " << e.message().toStdString();
        }
        s->rollback();
    }
}

TEST_F(BlockControlTest, ConditionsDecidedWithoutTheServerAgreeWithIt)
{
    // Each condition compares only the block's values: decided without a round trip. The same
    // text asked of the server must give the same answer, NULLs included.
    const char* conditions[] = {":a = :b", ":a <> :b", ":a < :b", ":a >= :b", ":a is null", ":b is not null",
                                "not :a = :b", ":a = 1 or :b = 2", ":a = 1 and :b = 2", "not (:a > 1 and :b < 3)",
                                ":a = -1", ":t = 'Boi'", ":t <> 'Boi'", ":t is null"};
    const QVariant values[] = {QVariant(), QVariant(1), QVariant(2.5), QVariant(qlonglong(2)), QVariant(-1)};
    const QVariant texts[] = {QVariant(), QStringLiteral("Boi"), QStringLiteral(""), QStringLiteral("Vaca")};
    auto s = session();
    for (const char* c : conditions)
        for (const QVariant& a : values)
            for (const QVariant& b : values)
                for (const QVariant& t : texts) {
                    Params p;
                    p.set("a", a).set("b", b).set("t", t).setOut("r", FieldType::Integer);
                    s->execute(QStringLiteral("begin if %1 then :r := 1; else :r := 0; end if; end;").arg(QString::fromUtf8(c)), p);
                    Params q;
                    q.set("a", a).set("b", b).set("t", t);
                    const auto server = s->execute(
                        QStringLiteral("select case when %1 then 1 else 0 end x from dual").arg(QString::fromUtf8(c)), q);
                    EXPECT_EQ(p.value("r").toLongLong(), server.value(0, 0).toLongLong())
                        << c << " a=" << a.toString().toStdString() << " b=" << b.toString().toStdString()
                        << " t=" << t.toString().toStdString();
                }
}

TEST_F(BlockControlTest, RecordFieldsCarryNullsDatesNumbersAndBindsWorkInsideTheLoop)
{
    auto s = session();
    Params p;
    p.set("fator", 2.0).set("sufixo", QStringLiteral("-c"));
    s->execute("begin\n"
               "  for r in (select id, nome, valor, data, quantidade \"Qtd\" from trelm.teste_db order by id) loop\n"
               "    insert into trelm.teste_bloco (id, origem, valor, nome, data)\n"
               "      values (r.id * 10, r.\"Qtd\", r.valor * :fator, r.nome || :sufixo, r.data + 1);\n"
               "  end loop;\n"
               "end;",
               p);
    EXPECT_EQ(keyed("id || '|' || origem || '|' || coalesce(valor::text, '-') || '|' || coalesce(nome, '-') || '|' ||"
                    " coalesce(to_char(data, 'YYYY-MM-DD HH24:MI'), '-')"),
              "10|1|20.00|Boi-c|2024-02-01 10:30,20|2|-|-c|-,30|3|61.00|Vaca-c|2024-03-01 00:00,"
              "40|4|80.00|Novilho-c|-");

    // A field the query does not have is named.
    try {
        s->execute("begin for r in (select id from trelm.teste_db) loop update trelm.teste_db set nome = r.apelido"
                   " where id = r.id; end loop; end;");
        ADD_FAILURE() << "accepted a missing field";
    } catch (const DatabaseError& e) {
        EXPECT_NE(e.message().indexOf(QStringLiteral("APELIDO")), -1) << e.what();
    }
}

TEST_F(BlockControlTest, ALoopWithAnIfAndAHandledExceptionPerRow)
{
    auto s = session();
    Params p;
    p.setOut("nulos", FieldType::Integer).setOut("duplicados", FieldType::Integer);
    // Rows 3 and 4 collide on key 1 (id mod 2 = 1 for 3, 0 for 4... and 1 already taken by row 1).
    s->execute("declare\n"
               "  v_chave number;\n"
               "begin\n"
               "  :nulos := 0; :duplicados := 0;\n"
               "  insert into trelm.teste_bloco (id, origem) values (1, 0);\n"
               "  for r in (select id, valor from trelm.teste_db order by id) loop\n"
               "    if r.valor is null then\n"
               "      :nulos := :nulos + 1;\n"
               "    else\n"
               "      begin\n"
               "        v_chave := mod(r.id, 2);\n"
               "        insert into trelm.teste_bloco (id, origem) values (v_chave, r.id);\n"
               "        update trelm.teste_db set quantidade = 0 where id = r.id;\n"
               "      exception when dup_val_on_index then\n"
               "        :duplicados := :duplicados + 1;\n"
               "      end;\n"
               "    end if;\n"
               "  end loop;\n"
               "end;",
               p);
    EXPECT_EQ(p.value("nulos").toLongLong(), 1);
    EXPECT_EQ(p.value("duplicados").toLongLong(), 2);  // rows 1 and 3 meet key 1
    EXPECT_EQ(keyed(), "0:4,1:0");
    // Only the row whose insert went through ran its update: the failed ones stopped there.
    EXPECT_EQ(committed("quantidade = 0"), "4");
}

TEST_F(BlockControlTest, AnUnhandledErrorInALoopUndoesTheBlockAHandledOneKeepsTheEarlierRows)
{
    auto s = session();
    s->startTransaction();
    s->execute("insert into trelm.teste_bloco (id, origem) values (100, 0)");
    // Row 3 fails (a division by zero): nothing of the block stays, the caller's work does.
    const char* unhandled = "begin for r in (select id from trelm.teste_db order by id) loop\n"
                            "  insert into trelm.teste_bloco (id, origem) values (r.id, r.id + 0 * (1 / (r.id - 3)));\n"
                            "end loop; end;";
    try {
        s->execute(unhandled, Params(), "Q_Laco");
        ADD_FAILURE() << "the block did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
        EXPECT_EQ(e.origin(), QStringLiteral("Q_Laco"));
    }
    EXPECT_TRUE(s->inTransaction());
    s->execute("insert into trelm.teste_bloco (id, origem) values (101, 0)");
    s->commit();
    EXPECT_EQ(keyed(), "100:0,101:0");

    // The same failure taken by a handler around the loop: the rows before it stay (as Oracle,
    // only the failed statement is undone), the rows after it are never reached.
    s->execute("begin for r in (select id from trelm.teste_db order by id) loop\n"
               "  insert into trelm.teste_bloco (id, origem) values (r.id, r.id + 0 * (1 / (r.id - 3)));\n"
               "end loop;\n"
               "exception when others then insert into trelm.teste_bloco (id, origem) values (99, null); end;");
    EXPECT_EQ(keyed(), "1:1,2:2,99:-,100:0,101:0");

    // Without a transaction, the unhandled block leaves nothing.
    db().adminExec("delete from trelm.teste_bloco");
    EXPECT_THROW(s->execute(unhandled), DatabaseError);
    EXPECT_EQ(keyed(), "");
}

TEST_F(BlockControlTest, RaiseApplicationErrorReachesTheCallerAsTheProductsMessages)
{
    auto s = session();
    Params p;
    p.set("saldo", 5);
    try {
        s->execute("begin update trelm.teste_db set valor = 0 where id = 1;\n"
                   "  if :saldo < 10 then raise_application_error(-20001, 'Saldo insuficiente: ' || :saldo); end if; end;",
                   p);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20001: Saldo insuficiente: 5"));
        Params m;
        m.set("m", e.message());
        EXPECT_EQ(s->execute("select trelm.pkg_erro.mensagem_erro(:m) from dual", m).value(0, 0).toString(),
                  QStringLiteral("Saldo insuficiente: 5"));
    }
    EXPECT_EQ(committed("valor = 0"), "") << "the block's update was undone";

    // Taken by WHEN OTHERS, and passed on by RAISE.
    Params q;
    q.setOut("r", FieldType::String);
    s->execute("begin raise_application_error(-20999, 'x'); exception when others then :r := 'tratado'; end;", q);
    EXPECT_EQ(q.value("r").toString(), QStringLiteral("tratado"));
    EXPECT_THROW(s->execute("begin begin raise_application_error(-20002, 'y'); exception when no_data_found then null; end;"
                            " exception when others then raise; end;"),
                 DatabaseError);
}

TEST_F(BlockControlTest, CommitInsideALoopCommitsEachRowAndALaterErrorUndoesOnlyWhatFollows)
{
    auto s = session();
    // Each row committed as it goes; the failure after the loop undoes only the work after the
    // last COMMIT.
    EXPECT_THROW(s->execute("begin for r in (select id from trelm.teste_db order by id) loop\n"
                            "  insert into trelm.teste_bloco (id, origem) values (r.id, r.id); commit;\n"
                            "end loop;\n"
                            "insert into trelm.teste_bloco (id, origem) values (50, 0);\n"
                            "insert into trelm.teste_bloco (id, origem) values (1, 0); end;"),
                 DatabaseError);
    EXPECT_EQ(keyed(), "1:1,2:2,3:3,4:4");

    // Inside the caller's transaction the COMMIT ends it too (the session's meaning).
    db().adminExec("delete from trelm.teste_bloco");
    s->startTransaction();
    s->execute("insert into trelm.teste_bloco (id, origem) values (100, 0)");
    s->execute("begin for r in (select id from trelm.teste_db where id < 3) loop\n"
               "  insert into trelm.teste_bloco (id, origem) values (r.id, r.id); commit; end loop; end;");
    EXPECT_EQ(keyed(), "1:1,2:2,100:0");
    s->rollback();
}

TEST_F(BlockControlTest, ACallerHoldingBlockCommitsKeepsTheBlocksWorkInItsTransaction)
{
    auto s = session();
    // What a transaction scope does: hold block commits while its transaction is open.
    s->startTransaction();
    s->holdBlockCommits();
    EXPECT_TRUE(s->blockCommitsHeld());
    s->execute("insert into trelm.teste_bloco (id, origem) values (100, 0)");
    s->execute("begin for r in (select id from trelm.teste_db where id < 3) loop\n"
               "  insert into trelm.teste_bloco (id, origem) values (r.id, r.id); commit; end loop; end;");
    s->execute("COMMIT");
    EXPECT_EQ(keyed(), "") << "nothing committed behind the caller's back";
    // A ROLLBACK in the block undoes the block's work since its last COMMIT, not the caller's.
    s->execute("begin insert into trelm.teste_bloco (id, origem) values (7, 7); commit;\n"
               "  insert into trelm.teste_bloco (id, origem) values (8, 8); rollback;\n"
               "  insert into trelm.teste_bloco (id, origem) values (9, 9); end;");
    // An unhandled error undoes the block's work since its last COMMIT and nothing else.
    EXPECT_THROW(s->execute("begin insert into trelm.teste_bloco (id, origem) values (10, 10); commit;\n"
                            "  insert into trelm.teste_bloco (id, origem) values (11, 11);\n"
                            "  insert into trelm.teste_bloco (id, origem) values (10, 0); end;"),
                 DatabaseError);
    s->releaseBlockCommits();
    EXPECT_FALSE(s->blockCommitsHeld());
    s->commit();
    EXPECT_EQ(keyed(), "1:1,2:2,7:7,9:9,10:10,100:0");

    // The caller's rollback takes all of it back.
    db().adminExec("delete from trelm.teste_bloco");
    s->startTransaction();
    s->holdBlockCommits();
    s->execute("begin insert into trelm.teste_bloco (id, origem) values (1, 1); commit; end;");
    s->releaseBlockCommits();
    s->rollback();
    EXPECT_EQ(keyed(), "");

    // Held with no transaction open, a block commits as written.
    s->holdBlockCommits();
    s->execute("begin insert into trelm.teste_bloco (id, origem) values (2, 2); commit; end;");
    s->releaseBlockCommits();
    EXPECT_EQ(keyed(), "2:2");
}

} // namespace

namespace {

TEST_F(BlockControlTest, LoopStatementsRunPreparedAndSurviveWhatTheConnectionsOwnerDoes)
{
    const char* block = "declare v varchar2(60); begin\n"
                        "  for r in (select id from trelm.teste_db order by id) loop\n"
                        "    select nome into v from trelm.teste_db where id = r.id;\n"
                        "    insert into trelm.teste_bloco (id, origem, nome) values (r.id + :base, r.id, v);\n"
                        "  end loop;\n"
                        "end;";
    PGconn* raw = db().connect();
    {
        trelm::db::Session a;
        a.adopt(raw);
        Params p;
        p.set("base", 0);
        a.execute(block, p);
        // The owner drops every prepared statement of its connection...
        PQclear(PQexec(raw, "deallocate all"));
        p.set("base", 10);
        a.execute(block, p);
        // ...or changes a table so that a prepared query's columns change type.
        db().adminExec("set role trelm; alter table trelm.teste_db alter column nome type text");
        p.set("base", 20);
        a.execute(block, p);
        // Another session adopting the same connection prepares under names of its own.
        trelm::db::Session b;
        b.adopt(raw);
        p.set("base", 30);
        b.execute(block, p);
        a.release();
        b.release();
    }
    PQfinish(raw);
    EXPECT_EQ(keyed("id || ':' || coalesce(nome, '-')"),
              "1:Boi,2:-,3:Vaca,4:Novilho,11:Boi,12:-,13:Vaca,14:Novilho,21:Boi,22:-,23:Vaca,24:Novilho,"
              "31:Boi,32:-,33:Vaca,34:Novilho");
}

} // namespace

namespace {

TEST_F(BlockControlTest, OutArgumentsReachLocalVariablesInTheirTurn)
{
    createComplemento();
    auto s = session();
    Params p;
    // The IN OUT argument bound as IN by the caller still takes its turn: the OUT local after it
    // gets its own value.
    p.set("base", 2).set("situacao", QStringLiteral("B")).setOut("r", FieldType::String);
    s->execute("declare v_sit varchar2(20) := 'A'; v_num number; v_base number := 4;\n"
               "begin\n"
               "  trelm_fin.pkg_teste.complemento(v_base, v_sit, v_num);\n"
               "  :r := v_sit || '/' || v_num;\n"
               "  trelm_fin.pkg_teste.complemento(:base, :situacao, v_num);\n"
               "  :r := :r || '/' || v_num || '/' || :situacao;\n"
               "end;",
               p);
    EXPECT_EQ(p.value("r").toString(), QStringLiteral("A-OK/40/20/B"));
}

} // namespace

namespace {

TEST_F(BlockControlTest, ALongLoopOfPlainStatementsGoesInBatchesAndAFailureInALaterBatchUndoesAll)
{
    db().adminExec("insert into trelm.teste_bloco (id, origem) select g, 0 from generate_series(1, 1000) g");
    auto s = session();
    Params p;
    p.set("fator", 2);
    s->execute("begin for r in (select id from trelm.teste_bloco order by id) loop\n"
               "  update trelm.teste_bloco set origem = r.id * :fator where id = r.id;\n"
               "  insert into trelm.teste_db (id, quantidade) values (r.id + 1000, r.id);\n"
               "end loop; end;",
               p);
    EXPECT_EQ(db().adminValue("select count(*) || '/' || sum(origem) from trelm.teste_bloco where origem = id * 2"),
              "1000/1001000");
    EXPECT_EQ(db().adminValue("select count(*) from trelm.teste_db where id = quantidade + 1000"), "1000");

    // Row 700 fails, in a later batch than the first rows: nothing of the block stays.
    try {
        s->execute("begin for r in (select id from trelm.teste_bloco order by id) loop\n"
                   "  update trelm.teste_bloco set origem = 1 / (700 - r.id) where id = r.id;\n"
                   "end loop; end;");
        ADD_FAILURE() << "the block did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("22012")) << e.what();
    }
    EXPECT_EQ(db().adminValue("select count(*) from trelm.teste_bloco where origem = id * 2"), "1000");
    // The session goes on.
    EXPECT_EQ(s->execute("select count(*) from trelm.teste_bloco").value(0, 0).toLongLong(), 1000);
}

} // namespace
