// The Oracle-text adapter: what each rule turns the module's SQL into, what it refuses, and how
// bound values and result columns are typed.
#include "SessionFixture.h"

#include <QDateTime>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using trelm::db::DatabaseError;
using trelm::db::FieldType;
using trelm::db::Params;

namespace {

class AdapterTest : public trelm::test::SessionTest {};

// One row of a case table. The second member is the complete translated text in the rewriting
// test, but just a fragment of the error message in the refusal test.
struct Rewrite {
    const char* oracle;
    const char* postgres;
};

// Compares translations as exact text, so blanks, the case of untouched words and the numbering of
// the binds all count. Binds are numbered by first appearance: in the first case :a is $1, :B is
// $2, :A is $1 again and :1 is $3. A rule that changes even the spacing of its output has to be
// matched here.
TEST_F(AdapterTest, RewritesEachOracleConstruct)
{
    // Some rewrites depend on their exact shape. "a * 1.0 / b" keeps the operators' left-to-right
    // order while forcing a fractional result, so 1/24 does not become 0. NULLIF(..., '') turns an
    // empty result into NULL, as Oracle has it. In the block at the end the numbering starts again
    // with each statement: $1 is :n in the update, where r.id and v_n are $2 and $3, but the row
    // count in the "if" and v_n in the assignment.
    const Rewrite cases[] = {
        // binds: case-insensitive names, the same name is the same parameter; "::" is no bind
        {"select :a, :B, :A, :1 from dual", "select $1, $2, $1, $3 from dual"},
        {"select x::text from t where y = :y", "select x::text from t where y = $1"},
        // sequences, also unqualified (found in the product's schemas)
        {"SELECT TRELM.SQ_TESTE_DB.NEXTVAL SEQUENCIAL FROM DUAL", "SELECT nextval('trelm.sq_teste_db') SEQUENCIAL FROM DUAL"},
        {"select sq_teste_db.currval from dual", "select currval('trelm.sq_teste_db') from dual"},
        // SYSDATE, USER, UID; quoted upper-case names are Oracle's unquoted ones
        {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT public.ora_sysdate() \"Data\" FROM DUAL"},
        {"select user \"USER\" from dual", "select public.ora_user() \"user\" from dual"},
        {"select uid \"CODIGO_USER\" from dual", "select public.ora_uid() \"codigo_user\" from dual"},
        {"where username = TRIM(User)", "where username = NULLIF(TRIM(public.ora_user()), '')"},
        {"select SESSIONTIMEZONE DH from dual", "select public.ora_sessiontimezone() DH from dual"},
        // DELETE without FROM
        {"delete trelm.trelm_session where name like '*BDE*%'", "delete FROM trelm.trelm_session where name like '*BDE*%'"},
        {"DELETE FROM trelm.teste_db", "DELETE FROM trelm.teste_db"},
        // package routines, with and without parentheses, three- and two-part names
        {"select TRELM.PKG_TRELM.Get_Empresa EMPRESA from dual", "select trelm__pkg_trelm.get_empresa() EMPRESA from dual"},
        {"SELECT NVL(trelm.pkg_trelm.get_NO_INSERT,0) NO_INSERT from DUAL",
         "SELECT COALESCE(trelm__pkg_trelm.get_no_insert(),0) NO_INSERT from DUAL"},
        {"select trelm.teste_db.id from trelm.teste_db", "select trelm.teste_db.id from trelm.teste_db"},
        // DECODE compares NULL as equal
        {"select decode(:v, 0, 'a', 'b') from dual",
         "select (CASE WHEN ($1) IS NOT DISTINCT FROM (0) THEN ('a') ELSE ('b') END) from dual"},
        // empty text is NULL; comments go; DUAL of SYS and of trelm
        {"select '', 'it''s' from sys.dual", "select NULL, 'it''s' from dual"},
        {"select /*PRG #3336*/ 1 from trelm.dual", "select   1 from trelm.dual"},
        // a derived table gets the alias PostgreSQL needs; one with an alias keeps it
        {"SELECT * FROM (select 1 x from dual) where x = 1", "SELECT * FROM (select 1 x from dual) ora_sub1 where x = 1"},
        {"SELECT T.* FROM (select 1 x from dual) T", "SELECT T.* FROM (select 1 x from dual) T"},
        // Oracle's concatenation, where NULL is empty text
        {"select 'a'||:x || 1 from dual", "select 'a' OPERATOR(public.|||) $1 OPERATOR(public.|||) 1 from dual"},
        // RPAD/LPAD with a literal width have that width
        {"select rpad(' ',2) conector, lpad(x, 5, '0') from dual where 1 = 0",
         "select NULLIF(rpad(' ',2), '')::varchar(2) conector, NULLIF(lpad(x, 5, '0'), '')::varchar(5) from dual where 1 = 0"},
        {"select rpad(x, :n) from dual", "select NULLIF(rpad(x, $1), '') from dual"},
        // text functions that give nothing give NULL; REPLACE with Oracle's NULLs
        {"select substr(trim(x), 2), replace(x, '-') from dual",
         "select NULLIF(substr(NULLIF(trim(x), ''), 2), ''), public.ora_replace(x, '-') from dual"},
        // division never truncates; a text in arithmetic is a number
        {"select a/b, (a + 1) / 2 * 3, x / -y, sysdate + 1/24 from dual",
         "select a * 1.0 / b, (a + 1) * 1.0 / 2 * 3, x * 1.0 / -y, public.ora_sysdate() + 1 * 1.0 / 24 from dual"},
        {"select '1,5' + 1, 2 * '3', 'a' || 'b', date '2024-01-01' + 1 from dual",
         "select public.ora_to_number('1,5') + 1, 2 * public.ora_to_number('3'), 'a' OPERATOR(public.|||) 'b', "
         "date '2024-01-01' + 1 from dual"},
        {"select to_number(x), to_number(x, '9G999D99') from dual",
         "select public.ora_to_number(x), public.ora_to_number(x, '9G999D99') from dual"},
        // PACKAGE.ROUTINE without its schema, also without parentheses; alias.column stays
        {"select pkg_trelm.get_empresa e, t.nome from trelm.teste_db t",
         "select trelm__pkg_trelm.get_empresa() e, t.nome from trelm.teste_db t"},
        // TO_CHAR and TO_DATE with Oracle's formats and conversions
        {"select to_char(x, 'FM9G990D00'), To_Date(:v, 'DD/MM/RR') from dual",
         "select public.ora_to_char(x, 'FM9G990D00'), public.ora_to_date($1, 'DD/MM/RR') from dual"},
        // passed as they are
        {"select 1 from dual fetch first 1 rows only;", "select 1 from dual fetch first 1 rows only"},
        {"lock table /*PRG #3336*/ trelm.teste_db in exclusive mode", "lock table   trelm.teste_db in exclusive mode"},
        // a block: its locals, a loop record's fields and SQL%ROWCOUNT are binds named '#...'
        {"declare v_n number := 0; begin for r in (select id from trelm.teste_db) loop\n"
         " update trelm.teste_db set nome = :n where id = r.id and v_n >= 0; if sql%notfound then v_n := v_n + 1; end if;\n"
         "end loop; end;",
         "SELECT  0\nfor #R in select id from trelm.teste_db\nupdate trelm.teste_db set nome = $1 where id = $2 and $3 >= 0\n"
         "if SELECT CASE WHEN ( ($1=0) ) THEN 1 ELSE 0 END\nSELECT  $1 + 1\nend if\nend loop"},
    };
    auto s = session();
    // translate() gives the text without running the statement, so tables such as t need not
    // exist. The source text is printed with a failure, since the line number is the same for
    // every case.
    for (const Rewrite& c : cases)
        EXPECT_EQ(s->translate(QString::fromUtf8(c.oracle)).toStdString(), c.postgres) << c.oracle;
}

// Each construct must be turned down by the adapter itself, with a message that names it. A syntax
// error from the server would also be a DatabaseError, but would not tell the user which Oracle
// feature is at fault.
TEST_F(AdapterTest, RefusesWhatItDoesNotSupportNamingIt)
{
    const Rewrite cases[] = {
        {"select * from a, b where a.x = b.x (+)", "(+)"},
        {"select * from trelm.teste_db where rownum <= 1", "ROWNUM"},
        {"select rowid from trelm.teste_db", "ROWID"},
        {"select 1 from dual minus select 2 from dual", "MINUS"},
        {"select id from t start with id = 1 connect by prior id = pai", "CONNECT BY"},
        {"select * from trelm.nota@master", "\"MASTER\" não está configurado"},
        {"select * from trelm.nota@master n, trelm.teste_db t where t.id = n.id", "mistura nomes locais (trelm.teste_db)"},
        {"merge into t using s on (t.a = s.a) when matched then update set b = 1", "MERGE"},
        {"select 1 from dual; select 2 from dual", "Mais de um comando"},
        {"alter session set nls_date_format = 'DD/MM/YYYY'", "ALTER"},
        {"truncate table trelm.teste_db", "TRUNCATE"},
        {"rollback to savepoint x", "ROLLBACK com complemento"},
        {"begin while 1 = 1 loop null; end loop; end;", "WHILE"},
        {"begin for i in 1..10 loop null; end loop; end;", "FOR sobre cursor nomeado ou intervalo"},
        {"declare cursor c is select 1 from dual; begin null; end;", "CURSOR"},
        {"begin null; exception when zero_divide then null; end;", "ZERO_DIVIDE"},
        {"declare v trelm.teste_db%rowtype; begin null; end;", "%ROWTYPE"},
        {"declare e exception; begin raise e; end;", "Exceção declarada"},
        {"begin exit; end;", "EXIT fora de um LOOP"},
        {"begin raise; end;", "RAISE fora de um tratador"},
        {"begin raise_application_error(-1, 'x'); end;", "-20999"},
        {"begin case when 1 = 1 then null; end case; end;", "CASE"},
        {"begin <<fim>> null; end;", "Rótulos"},
        {"begin for r in (select 1 x from dual) loop r.x := 2; end loop; end;", "campo de registro"},
        // Oracle would read the column here, not the variable
        {"declare nome varchar2(30); begin delete trelm.teste_db where nome = nome; end;", "nome de uma coluna"},
        {"begin execute immediate 'drop table x'; end;", "EXECUTE"},
        {"begin trelm.pkg_inexistente.faz(1); end;", "PKG_INEXISTENTE"},
        {"select 'sem fim from dual", "sem fechamento"},
        {"select to_number(x, '9D9', 'NLS_NUMERIC_CHARACTERS='',.''') from dual", "TO_NUMBER com parâmetros de NLS"},
    };
    auto s = session();
    for (const Rewrite& c : cases) {
        try {
            // Uses execute() because that is the way callers meet the refusal. refusedByAdapter()
            // then tells it from an error that came from the server.
            s->execute(QString::fromUtf8(c.oracle));
            // ADD_FAILURE records the accepted statement and lets the loop go on, so one run
            // reports all the cases that fail.
            ADD_FAILURE() << "accepted: " << c.oracle;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.refusedByAdapter()) << c.oracle << ": " << e.what();
            EXPECT_NE(e.message().toStdString().find(c.postgres), std::string::npos) << c.oracle << ": " << e.what();
            // The error carries the Oracle text as the caller wrote it, not a partly translated
            // one.
            EXPECT_EQ(e.statement().toStdString(), c.oracle);
        }
    }
}

TEST_F(AdapterTest, BindsEachTypeAsOracleWould)
{
    auto s = session();
    const QDateTime when(QDate(2024, 1, 31), QTime(10, 30));
    // The length is given because the data holds a zero byte; without it the array would end after
    // "a".
    const QByteArray bytes("a\0b\xff", 4);
    Params p;
    // The set mixes values whose type follows from the QVariant, values with an explicit type, an
    // empty text, an untyped null and a typed null. The later statements use few of these names:
    // extra parameters do no harm, while a missing one is an error.
    p.set("i", 7).set("f", 2.5).set("t", QStringLiteral("ação")).set("d", when).set("b", bytes)
        .set("empty", QString("")).set("n", QVariant()).setNull("ni", FieldType::Integer).set("casas", 2, FieldType::Integer)
        .set("valor", 2.345, FieldType::Float).set("texto_num", QStringLiteral("12"));
    auto r = s->execute("select :i + 1 i, :f + 1 f, upper(:t) t, :d + 1 d, :d - to_date('01/01/2024','DD/MM/YYYY') dias,"
                        " :b b, nvl(:empty, 'NE') e, nvl(:n, 'x') n, nvl(:ni, 5) ni, round(:valor, :casas) r,"
                        " rpad('x', :casas) || '|' pad, :texto_num + 1 conv, 'a' || :n || 2 cat, '' || :empty vazio"
                        " from dual where :n is null", p);
    ASSERT_EQ(r.rowCount(), 1);
    // The comparison is with a qlonglong variant, so the type is checked along with the sum 7 + 1.
    EXPECT_EQ(r.value(0, "I"), QVariant(qlonglong(8)));
    EXPECT_EQ(r.value(0, "F").toDouble(), 3.5);
    EXPECT_EQ(r.value(0, "T").toString(), QStringLiteral("AÇÃO"));
    // Adding 1 to a date adds a day and keeps the time, here across the end of January.
    EXPECT_EQ(r.value(0, "D").toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(10, 30)));
    // From 1 January 00:00 to 31 January 10:30 there are 30 days and 10.5 hours, and 10.5 / 24 =
    // 0.4375.
    EXPECT_NEAR(r.value(0, "DIAS").toDouble(), 30.4375, 1e-6);
    EXPECT_EQ(r.value(0, "B").toByteArray(), bytes);
    // The bound empty text counts as NULL, so nvl() takes its second argument.
    EXPECT_EQ(r.value(0, "E").toString(), QStringLiteral("NE"));
    EXPECT_EQ(r.value(0, "N").toString(), QStringLiteral("x"));
    EXPECT_EQ(r.value(0, "NI").toLongLong(), 5);
    EXPECT_EQ(r.value(0, "R").toDouble(), 2.35);  // half away from zero, as Oracle's NUMBER
    // The width is a bind here. 'x' is padded to two characters, and the bar shows that the
    // trailing blank survives.
    EXPECT_EQ(r.value(0, "PAD").toString(), QStringLiteral("x |"));
    // The parameter is the text "12"; in arithmetic it is read as a number, 12 + 1.
    EXPECT_EQ(r.value(0, "CONV").toLongLong(), 13);
    // In a concatenation NULL adds nothing, so 'a', NULL and 2 give "a2" instead of NULL.
    EXPECT_EQ(r.value(0, "CAT").toString(), QStringLiteral("a2"));
    // Joining two empty texts leaves an empty text, which is NULL again.
    EXPECT_TRUE(r.value(0, "VAZIO").isNull());

    // Date differences are numbers of days, also where orafce's arithmetic left plain timestamps.
    auto days = s->execute("select trunc(:d) - trunc(:d - 3) a, (:d + 1.5) - :d b, trunc(:d) - :d c,"
                           " add_months(to_date('31/01/2024 10:00', 'DD/MM/YYYY HH24:MI'), 1) m from dual", p);
    // Both sides lose their time of day, 31 January against 28 January, which leaves exactly 3
    // days.
    EXPECT_EQ(days.value(0, "A").toDouble(), 3.0);
    EXPECT_EQ(days.value(0, "B").toDouble(), 1.5);
    // Midnight minus 10:30 of the same day is negative: -10.5 / 24.
    EXPECT_NEAR(days.value(0, "C").toDouble(), -0.4375, 1e-9);
    // The month is added to the last day of January, so the result is cut to the last day of
    // February, the 29th in 2024. The time stays at 10:00.
    EXPECT_EQ(days.value(0, "M").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    // The same differences must be plain numbers inside a WHERE too: 1.5 > 1 and 3 = 3 keep the
    // one row.
    EXPECT_EQ(s->execute("select 1 x from dual where (:d + 1.5) - :d > 1 and trunc(:d) - trunc(:d - 3) = 3", p).rowCount(), 1);

    // A missing bind is an error, not a NULL.
    EXPECT_THROW(s->execute("select :nada from dual"), DatabaseError);
}

TEST_F(AdapterTest, ReportsColumnsUnderOracleNamesAndTypes)
{
    auto s = session();
    Params p;
    p.set("id", 1).set("nome", QStringLiteral("Boi")).set("valor", 10.5).set("q", 3.25)
        .set("data", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))).set("arquivo", QByteArray("PDF"));
    // The values go in through binds of the types read back below, so the test covers the way in
    // and out of each column type.
    EXPECT_EQ(s->execute("insert into trelm.teste_db (id, nome, valor, quantidade, data, arquivo) "
                         "values (:id, :nome, :valor, :q, :data, :arquivo)", p).rowsAffected(), 1);
    // The aliases cover the three ways of naming a column: unquoted names are reported in upper
    // case, a quoted name in mixed case stays as written, and a quoted upper-case "NOME" still
    // finds the column that PostgreSQL keeps in lower case. The window count adds an integer that
    // belongs to no table column.
    auto r = s->execute("select id, nome \"Descrição\", valor, quantidade, data, arquivo, \"NOME\" n2, count(*) over () total "
                        "from trelm.teste_db");
    const struct {
        const char* name;
        FieldType type;
    } expected[] = {{"ID", FieldType::Integer},    {"Descrição", FieldType::String}, {"VALOR", FieldType::Float},
                    {"QUANTIDADE", FieldType::Float}, {"DATA", FieldType::DateTime}, {"ARQUIVO", FieldType::Blob},
                    {"N2", FieldType::String},     {"TOTAL", FieldType::Integer}};
    // ASSERT stops the test here if the count differs, because the loop below indexes both the
    // result and the table up to 8.
    ASSERT_EQ(r.columnCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.column(i).name.toStdString(), expected[i].name);
        EXPECT_EQ(r.column(i).type, expected[i].type) << expected[i].name;
    }
    // Size and scale come from the table's declaration: 30 characters for the name, two decimals
    // for the value.
    EXPECT_EQ(r.column(1).size, 30);
    EXPECT_EQ(r.column(2).scale, 2);
    EXPECT_EQ(r.value(0, 0), QVariant(qlonglong(1)));
    // Columns are found by name in any case, accented letters included: "descrição" finds
    // "Descrição".
    EXPECT_EQ(r.value(0, "descrição").toString(), QStringLiteral("Boi"));
    EXPECT_EQ(r.value(0, 2).toDouble(), 10.5);
    EXPECT_EQ(r.value(0, 3).toDouble(), 3.25);
    EXPECT_EQ(r.value(0, 4).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(r.value(0, 5).toByteArray(), QByteArray("PDF"));
    // An unknown column name raises an error and does not read as a null value.
    EXPECT_THROW(r.value(0, "NAO_EXISTE"), DatabaseError);

    // NULLs come back as null values of the column's type.
    auto n = s->execute("select valor, data from trelm.teste_db where 1 = 0 union all select null, null from dual");
    // The first branch of the union selects no rows and just gives the columns their types, so row
    // 0 is the row of nulls.
    EXPECT_TRUE(n.value(0, 0).isNull());
    EXPECT_TRUE(n.value(0, 1).isNull());
}

TEST_F(AdapterTest, RunsTheSharedRoutinesStatements)
{
    auto s = session();
    // This row goes in through the administrative connection, not through the session under test,
    // and has to be there before the lookup below.
    db().adminExec("insert into trelm.config_trelm (codigo_pais_empresa, ativa_log_auditoria) values (5860, 0)");
    // BuscaCampo binds its key as text; the server converts it where a number is compared.
    Params key;
    // The parameter is named "1", as in the statement's ":1". It is a name like any other, not a
    // position.
    key.set("1", QStringLiteral("5860"));
    EXPECT_EQ(s->execute("SELECT ativa_log_auditoria FROM TRELM.CONFIG_TRELM WHERE codigo_pais_empresa = :1", key)
                  .value(0, 0), QVariant(qlonglong(0)));
    // The session's user, its number and the database clock.
    auto u = s->execute("select user \"USER\" from dual");
    // The alias reaches PostgreSQL as "user" and must come back as USER, the name the callers ask
    // for.
    EXPECT_EQ(u.column(0).name, QStringLiteral("USER"));
    // Oracle reports user names in upper case, so the configured name is raised before comparing.
    EXPECT_EQ(u.value(0, 0).toString(), QString::fromStdString(trelm::test::setting("TRELM_TEST_USER")).toUpper());
    Params name;
    // The name just read becomes the key into all_users, whose number must agree with what uid
    // gives for the same session.
    name.set("usuario", u.value(0, 0));
    EXPECT_EQ(s->execute("select uid \"CODIGO_USER\" from dual").column(0).type, FieldType::Integer);
    EXPECT_EQ(s->execute("select uid \"CODIGO_USER\" from dual").value(0, "CODIGO_USER"),
              s->execute("SELECT user_id id FROM all_users WHERE username = :usuario", name).value(0, "ID"));
    const QDateTime now = s->execute("SELECT SYSDATE \"Data\" FROM DUAL").value(0, "Data").toDateTime();
    // The clocks may differ by less than 18000 seconds either way, which leaves room for a server
    // set to a time zone a few hours from the local one.
    EXPECT_LT(std::llabs(now.secsTo(QDateTime::currentDateTime())), 5 * 3600);
    // Sequences by name, as ProximoSequencial asks for them.
    EXPECT_EQ(s->execute("SELECT TRELM.SQ_TESTE_DB.NEXTVAL SEQUENCIAL FROM DUAL").value(0, 0).toLongLong(), 1);
    // Without its schema the name leads to the same sequence, so it goes on from 1 to 2. Both
    // checks count on a sequence nobody has used before.
    EXPECT_EQ(s->execute("SELECT SQ_TESTE_DB.NEXTVAL SEQUENCIAL FROM DUAL").value(0, 0).toLongLong(), 2);
    // The grids' filter over number and date columns: Oracle compares them as text.
    s->execute("insert into trelm.teste_db (id, valor, data) values (1, 1234.5, to_date('15/03/2024', 'DD/MM/YYYY'))");
    // Runs before the filters, because '%/03/2024%' matches a date only when it is written as
    // day/month/year.
    s->execute("BEGIN TRELM.SET_NLS_PARAMETERS; END;");
    // Searches over the single row with id 1, value 1234.5 and date 15/03/2024. "%234%" is found
    // inside the number's text and "%999%" is not; "1" without wildcards has to match the whole
    // id.
    const struct {
        const char* column;
        const char* search;
        int rows;
    } filters[] = {{"VALOR", "%234%", 1}, {"VALOR", "%999%", 0}, {"DATA", "%/03/2024%", 1}, {"ID", "1", 1}};
    for (const auto& f : filters) {
        Params w;
        w.set("WordSearch", QString::fromLatin1(f.search));
        // The column name cannot be a bind, so it is put into the text between quotes, while the
        // search text stays a parameter.
        const QString sql = QStringLiteral("SELECT * FROM (SELECT id \"ID\", valor \"VALOR\", data \"DATA\" FROM trelm.teste_db)"
                                           " WHERE Upper(\"%1\") LIKE :WordSearch").arg(QLatin1String(f.column));
        EXPECT_EQ(s->execute(sql, w).rowCount(), f.rows) << f.column << " " << f.search;
    }
    // LIKE applied to a number column directly, without Upper around it. 1234.5 holds no 9, so the
    // row is kept.
    EXPECT_EQ(s->execute("select id from trelm.teste_db where valor not like '%9%'").rowCount(), 1);

    // BuscaOperacaoStDief's DECODE with a number bound as floating point.
    Params v;
    // The value is bound as a double and compared with the whole number 0 in the SQL. The types
    // must not keep the two from being equal, so the result is 'sem'.
    v.set("p_valorImposto", 0.0);
    EXPECT_EQ(s->execute("select decode(:p_valorImposto, 0, 'sem', 'com') x from dual", v).value(0, 0).toString(),
              QStringLiteral("sem"));
}

} // namespace

namespace {

// Many rows at once: date-times that repeat (shared between rows) and that do not (more than
// the reader keeps), with fractions of a second, NULLs among them, numbers and texts, each
// compared with the text the server writes for it.
TEST_F(AdapterTest, ReadsEveryRowOfALargeResultAsTheServerWritesIt)
{
    auto s = session();
    const int rows = 6000;
    // t is built from g % 7, g % 3 and g % 2, so it takes just 42 different values, while u
    // differs in each row and is null in every fourth. n is null in every fifth row and runs from
    // negative to positive, passing 0 near g = 2400. For g = 1, t is 1 January plus one day,
    // 1:30:15.25 and a millisecond: 2 January, 01:30:15.251.
    auto r = s->execute(QStringLiteral(
        "select g, t, case when g % 4 = 0 then null else u end u, n, x,"
        " to_char(t, 'YYYY-MM-DD HH24:MI:SS.MS') t_text, to_char(u, 'YYYY-MM-DD HH24:MI:SS.MS') u_text,"
        " cast(n as varchar(40)) n_text from (select g,"
        "   timestamp '2024-01-01' + (g % 7) * interval '1 day' + (g % 3) * interval '1:30:15.25'"
        "     + (g % 2) * interval '0.001 second' t,"
        "   timestamp '2024-03-01 00:00:00' + g * interval '61.5 seconds' u,"
        "   case when g % 5 = 0 then null else g * 1.25 - 3000 end n,"
        "   'Descrição ' || g x"
        " from generate_series(1, %1) g) v order by g").arg(rows));
    ASSERT_EQ(r.rowCount(), rows);
    EXPECT_EQ(r.column(1).type, FieldType::DateTime);
    // Three digits for the milliseconds, to match the MS in the server's to_char text.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    // Stops after five bad rows, so that a fault common to all rows does not print 6000 messages.
    int failures = 0;
    for (int i = 0; i < rows && failures < 5; ++i) {
        const int g = i + 1;
        // The rows are ordered by g, so row i holds g = i + 1. The null checks come before the
        // value checks, which are skipped for rows expected to be null. Numbers are compared as
        // doubles, since the server's text may carry trailing zeros.
        const bool ok = r.value(i, 0).toLongLong() == g &&
                        r.value(i, 1).toDateTime().toString(format) == r.value(i, "T_TEXT").toString() &&
                        r.value(i, 2).isNull() == (g % 4 == 0) &&
                        (g % 4 == 0 || r.value(i, 2).toDateTime().toString(format) == r.value(i, "U_TEXT").toString()) &&
                        r.value(i, 3).isNull() == (g % 5 == 0) &&
                        (g % 5 == 0 || r.value(i, 3).toDouble() == r.value(i, "N_TEXT").toString().toDouble()) &&
                        r.value(i, 4).toString() == QStringLiteral("Descrição %1").arg(g);
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "row " << g << ": " << r.value(i, 1).toDateTime().toString(format).toStdString() << " "
                          << r.value(i, 2).toDateTime().toString(format).toStdString() << " "
                          << r.value(i, 3).toString().toStdString();
        }
    }
    // The same wall clock as a date-time built here, so that it compares with local times.
    EXPECT_EQ(r.value(0, 1).toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(1, 30, 15, 251)));

    // Numbers at the edges of what a double and a whole number hold, and text beyond accented
    // letters.
    auto e = s->execute("select cast('NaN' as double precision) a, cast('-Infinity' as double precision) b,"
                        " cast(9223372036854775807 as bigint) c, cast('1e-310' as double precision) d,"
                        " 123456789012345678901234567890 f, 0.1 + 0.2 g, -1234567890.12345 h, 1.0000000000000001 i,"
                        " 'Preço: € 5 🐂 ção' j from dual");
    // NaN is not equal to itself, so isnan() is needed in place of a comparison.
    EXPECT_TRUE(std::isnan(e.value(0, 0).toDouble()));
    EXPECT_EQ(e.value(0, 1).toDouble(), -std::numeric_limits<double>::infinity());
    // The largest 64-bit whole number. A double holds whole numbers exactly up to 2^53, so a
    // detour through one would change it.
    EXPECT_EQ(e.value(0, 2), QVariant(qlonglong(9223372036854775807LL)));
    // 1e-310 lies below the smallest normal double. The tolerance accepts the tiny value as well
    // as 0; what matters is that reading it does not fail.
    EXPECT_NEAR(e.value(0, 3).toDouble(), 0, 1e-300);
    // Thirty digits are more than a double can hold, so the nearest double is expected.
    EXPECT_DOUBLE_EQ(e.value(0, 4).toDouble(), 1.2345678901234568e29);
    // The server adds the literals as decimals and gets exactly 0.3. The same sum in doubles would
    // be 0.30000000000000004 and fail this exact comparison.
    EXPECT_EQ(e.value(0, 5).toDouble(), 0.3);
    EXPECT_EQ(e.value(0, 6).toDouble(), -1234567890.12345);
    // The last digit is beyond a double's precision, so both sides round to 1.0.
    EXPECT_EQ(e.value(0, 7).toDouble(), 1.0000000000000001);
    // The ox takes four bytes in UTF-8 and two units in a QString, so this catches a conversion
    // that handles accented letters alone.
    EXPECT_EQ(e.value(0, 8).toString(), QStringLiteral("Preço: € 5 🐂 ção"));
}

} // namespace
