// What Oracle answers where PostgreSQL would answer otherwise or fail: two-digit years, the
// session's number separators, a text compared with a number, and every function of the
// compatibility file called on the server (their bodies are resolved only when called).
#include "SessionFixture.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using trelm::db::DatabaseError;
using trelm::db::FieldType;
using trelm::db::Params;

namespace {

// Compares answers of the translated SQL and of the compatibility functions with those Oracle
// gives. Most tests are tables of an expression and its expected text: a helper runs each
// expression in a select from dual and returns the value, "<null>" or "!" with the error message,
// so that failures can stand in the same table as results. OracleSemanticsTest covers dates,
// formats, text compared with numbers and the function list on the server; OracleArithmeticTest
// covers division, empty text and numbers written as text. Results with separators or dates depend
// on session settings, which several tests set first through SET_NLS_PARAMETERS.
class OracleSemanticsTest : public trelm::test::SessionTest {
protected:
    // The value of a one-column query as text, or "!" + the error message.
    static std::string text(trelm::db::Session& s, const QString& expression, const Params& p = {})
    {
        try {
            // The cast makes the server write the value, so dates arrive as "2026-03-15 00:00:00"
            // whatever their type would be on the client. The expression is put in by a single
            // arg(), whose result is not scanned again, so a LIKE pattern such as '%4,5' inside it
            // is left alone.
            const auto r = s.execute(QStringLiteral("select cast(%1 as varchar(200)) v from dual").arg(expression), p);
            // NULL gets a mark of its own because an empty string would look the same once it is a
            // std::string.
            return r.value(0, 0).isNull() ? std::string("<null>") : r.value(0, 0).toString().toStdString();
        } catch (const DatabaseError& e) {
            return "!" + e.message().toStdString();
        }
    }
};

// Oracle's RR: the two-digit year in the 100 years around the current one.
int rrYear(int yy, int now)
{
    // With now = 2026, century is 20 and inCentury 26: 26 gives 2026, 49 gives 2049, 50 gives 1950
    // and 99 gives 1999. With now = 2051 the window has moved on: 26 gives 2126 and 99 gives 2099.
    // The expected years are computed this way so that the table does not go stale as time passes.
    const int century = now / 100, inCentury = now % 100;
    // Years 00 to 49 belong to the current century while its first half lasts, and to the next
    // century after that.
    if (yy < 50)
        return (inCentury < 50 ? century : century + 1) * 100 + yy;
    // Years 50 to 99 belong to the previous century during the first half of the current one, and
    // to the current century during the second half.
    return (inCentury < 50 ? century - 1 : century) * 100 + yy;
}

TEST_F(OracleSemanticsTest, ToDateReadsTwoDigitYearsAndMissingFieldsAsOracle)
{
    auto s = session();
    const QDate today = QDate::currentDate();
    const int now = today.year();
    // YY takes the current century where RR chooses one: in 2026 "99" is 2099 under YY and 1999
    // under RR. The table has both forms with the same digits to keep the two rules apart.
    const int century = now / 100 * 100;
    // Expected dates are kept as numbers since many of them depend on the day of the run. A single
    // Y takes the current decade, so "6" in 2024 gives 2020 + 6 = 2026. Four digits are accepted
    // under RR and YY and kept as written (1985, 2060), while two digits under YYYY mean the year
    // 26 itself. A format without a year takes the current one, and one without a day takes day 1.
    const struct {
        const char* text;
        const char* format;
        int year;  // the year Oracle gives
        int month, day;
        // An empty {} makes an invalid QTime, which stands for a format without a time and is
        // turned into midnight when the expected text is built.
        QTime time;
    } cases[] = {
        {"15/03/26", "DD/MM/RR", rrYear(26, now), 3, 15, {}},
        {"15/03/49", "DD/MM/RR", rrYear(49, now), 3, 15, {}},
        {"15/03/50", "DD/MM/RR", rrYear(50, now), 3, 15, {}},
        {"15/03/99", "dd/mm/rr", rrYear(99, now), 3, 15, {}},
        {"29/02/00", "DD/MM/RR", rrYear(0, now), 2, 29, {}},
        {"15/03/2060", "DD/MM/RR", 2060, 3, 15, {}},
        {"15/03/26", "DD/MM/RRRR", rrYear(26, now), 3, 15, {}},
        {"15/03/1926", "dd/mm/rrrr", 1926, 3, 15, {}},
        {"15/03/99 10:30", "DD/MM/YY HH24:MI", century + 99, 3, 15, {10, 30}},
        {"15/03/1985", "DD/MM/YY", 1985, 3, 15, {}},
        {"990315", "RRMMDD", rrYear(99, now), 3, 15, {}},
        {"150399", "DDMMYY", century + 99, 3, 15, {}},
        {"15 de 03 de 26", "DD \"de\" MM \"de\" RR", rrYear(26, now), 3, 15, {}},
        {"15/03/6", "DD/MM/Y", now / 10 * 10 + 6, 3, 15, {}},
        {"15/03/26", "DD/MM/YYYY", 26, 3, 15, {}},  // Oracle takes the digits as written
        {"15/03/2026 23:59:58", "DD/MM/YYYY HH24:MI:SS", 2026, 3, 15, {23, 59, 58}},
        {"15/03/2026", "DD-MM-YYYY", 2026, 3, 15, {}},           // any punctuation matches
        {"15-MAR-26", "DD-MON-RR", rrYear(26, now), 3, 15, {}},
        {"15/03/26", "FXDD/MM/RR", rrYear(26, now), 3, 15, {}},
        {"15/03", "DD/MM", now, 3, 15, {}},                      // no year: the current one
        {"2024", "YYYY", 2024, today.month(), 1, {}},            // no month: the current one
        {"10:30", "HH24:MI", now, today.month(), 1, {10, 30}},  // nor month: the current one, day 1
        {"10:30", "FXHH24:MI", now, today.month(), 1, {10, 30}},
    };
    for (const auto& c : cases) {
        const std::string expected =
            QDateTime(QDate(c.year, c.month, c.day), c.time.isValid() ? c.time : QTime(0, 0))
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .toStdString();
        // The same text and format run twice, as literals and as binds. With binds the format is
        // not in the statement's text, so both ways have to reach the same answer by themselves.
        Params p;
        p.set("v", QString::fromUtf8(c.text)).set("f", QString::fromUtf8(c.format));
        // Doubling the single quotes keeps a format with a quote in it inside one SQL literal. The
        // two-argument arg() fills both places in one pass, so neither text can be taken for a
        // place marker of the other.
        const QString literal = QStringLiteral("to_date('%1', '%2')")
                                    .arg(QString::fromUtf8(c.text), QString::fromUtf8(c.format).replace('\'', "''"));
        EXPECT_EQ(text(*s, literal), expected) << c.text << " " << c.format;
        EXPECT_EQ(text(*s, QStringLiteral("to_date(:v, :f)"), p), expected) << c.text << " " << c.format << " (binds)";
    }

    // A date given to TO_DATE is first written in the session's date format (its time goes), a
    // number as its digits; the year twice is an error, as on Oracle.
    s->execute("BEGIN TRELM.SET_NLS_PARAMETERS; END;");
    Params d;
    d.set("d", QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    // The bound value is 10:30 on 15 March. Written in the session's format it is '15/03/2026',
    // which is then read with the mask, so midnight comes back.
    EXPECT_EQ(text(*s, "to_date(:d, 'DD/MM/YYYY')", d), "2026-03-15 00:00:00");
    EXPECT_EQ(text(*s, "to_date(20260315, 'YYYYMMDD')"), "2026-03-15 00:00:00");
    EXPECT_EQ(text(*s, "to_date('15/03/2026')"), "2026-03-15 00:00:00");
    // RR and YYYY would both set the year. Just a part of the message is compared, enough to tell
    // this error from another.
    EXPECT_NE(text(*s, "to_date('15/03/26/2026', 'DD/MM/RR/YYYY')").find("duas vezes"), std::string::npos);

    // In a condition against a date column.
    s->execute("insert into trelm.teste_db (id, data) values (1, to_date('15/03/99', 'DD/MM/RR'))");
    // The row was stored through RR with "99" and is looked up by the full year from rrYear, so
    // both conversions must arrive at the same day and midnight for it to be found.
    EXPECT_EQ(s->execute(QStringLiteral("select id from trelm.teste_db where data = to_date('15/03/%1', 'DD/MM/YYYY')")
                             .arg(rrYear(99, now)))
                  .rowCount(),
              1);
}

TEST_F(OracleSemanticsTest, ToCharWritesOracleYearsAndTheSessionsSeparators)
{
    auto s = session();
    // G and D take their characters from the session, so this must run before any of the
    // conversions below: it gives "." for groups and "," for decimals.
    s->execute("BEGIN TRELM.SET_NLS_PARAMETERS; END;");
    s->execute("insert into trelm.teste_db (id, valor) values (1, 1234.50)");
    // A NULL between two real values lets LISTAGG show that it leaves out the value and its
    // separator too.
    s->execute("insert into trelm.teste_db (id, valor) values (2, null)");
    // A number below one shows the missing leading zero: Oracle's shortest form of 0.25 is ",25".
    s->execute("insert into trelm.teste_db (id, valor) values (3, 0.25)");
    Params p;
    // One set of binds serves the whole table, so an expression that names none or few of them
    // must still run with the rest present.
    p.set("v", 1234.5).set("mascara", QStringLiteral("FM999G999G990D00")).set("numero", QStringLiteral("999G990D00"))
        .set("d", QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    // Without FM the mask's width stays as leading blanks, hence the three before "R$1.234,50";
    // with FM they go. The LPAD row pads "1.234,50" to the 10 characters of the mask '999G990D00'
    // and trims it again. LISTAGG by id descending meets 0.25, NULL and 1234.50, which gives ",25
    // | 1234,5". In 'x' || -0.5 || :v both numbers are written in the short form, so the text is
    // "x-" then ",5" then "1234,5".
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        // G and D: the session's separators
        {"to_char(1234.5, 'FM999G999G990D00')", "1.234,50"},
        {"to_char(1234567.891, 'FM999G999G999D90')", "1.234.567,89"},
        {"to_char(0.5, 'FM9990D000')", "0,500"},
        {"to_char(-1234.5, '9G990D000')", "-1.234,500"},
        {"to_char(1234.5, 'FM999999999D00')", "1234,50"},
        {"to_char(1234, 'FM9G999')", "1.234"},
        {"to_char(:v, :mascara)", "1.234,50"},
        {"trim(lpad(to_char(:v, 'FM' || :numero), length(to_char(:numero))))", "1.234,50"},
        {"(select to_char(valor, 'FM99G999G990D00') from trelm.teste_db where id = 1)", "1.234,50"},
        {"to_char(1.5 * 2, 'FM0D0')", "3,0"},
        // "," and "." are literal
        {"to_char(1234.5, 'FM99990.00')", "1234.50"},
        {"to_char(1234.5, 'FM9,999.00')", "1,234.50"},
        {"to_char(12, 'FM00000000')", "00000012"},
        // without a format: Oracle's shortest form with the decimal comma
        {"to_char(:v)", "1234,5"},
        {"to_char(-0.5)", "-,5"},
        {"(select to_char(valor) from trelm.teste_db where id = 1)", "1234,5"},
        {"to_char(12)", "12"},
        // a text given a number format is a number
        {"to_char('1234,5', 'FM9G990D0')", "1.234,5"},
        // L: the session's currency just before the number
        {"to_char(1234.5, 'L999G999D00')", "   R$1.234,50"},
        {"to_char(1234.5, 'FML999G999D00')", "R$1.234,50"},
        // G with "." or the ISO/dual currency elements: Oracle's error / not supported
        {"to_char(1234.5, '9G999.00')", "!Máscara numérica inválida: G/D misturados com \",\" ou \".\": \"9G999.00\""},
        {"to_char(1234.5, 'C999G999D00')", "!Elemento de moeda (C, U) em máscara numérica não é suportado: \"C999G999D00\""},
        // LISTAGG: values written as Oracle writes them, NULLs left out, in the group's order
        {"(select listagg(valor, ' | ') within group (order by id desc) from trelm.teste_db)", ",25 | 1234,5"},
        {"(select listagg(to_char(id)) within group (order by id) from trelm.teste_db)", "123"},
        // dates: RR and RRRR write the year, quoted text stays
        {"to_char(:d, 'dd/mm/rrrr')", "15/03/2026"},
        {"to_char(:d, 'RR')", "26"},
        {"to_char(:d, 'YYYY \"RR\"')", "2026 RR"},
        {"to_char(:d, 'DD/MM/YYYY HH24:MI')", "15/03/2026 10:30"},
        {"to_char(:d)", "15/03/2026"},
        // numbers and dates written as text where Oracle converts them implicitly
        {"(select upper(valor) from trelm.teste_db where id = 1)", "1234,5"},
        {"(select 'Valor: ' || valor || ' kg' from trelm.teste_db where id = 1)", "Valor: 1234,5 kg"},
        {"'x' || -0.5 || :v", "x-,51234,5"},
        {"12 || '/' || 2026", "12/2026"},
        {"'Data: ' || :d", "Data: 15/03/2026"},
        {"trunc(:d) || ''", "15/03/2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(*s, QString::fromUtf8(c.expression), p), c.expected) << c.expression;
    // LIKE on a number column works on the number's text. Row 1 holds 1234.50, written "1234,5",
    // so the pattern finds it; with a decimal point in the text it would find nothing.
    EXPECT_EQ(s->execute("select id from trelm.teste_db where valor like '%234,5%'").rowCount(), 1);
}

TEST_F(OracleSemanticsTest, ATextComparedWithANumberIsReadAsANumber)
{
    auto s = session();
    // The texts are chosen so that text order and number order disagree: '1' and '01' are equal as
    // numbers only, and '10' sorts before '2' as text but after it as a number. '1,5' is 1.5
    // through the decimal comma, which holds here without a call to SET_NLS_PARAMETERS.
    s->execute("insert into trelm.teste_db (id, nome) select 1, '1' from dual union all select 2, '01' from dual"
               " union all select 3, '10' from dual union all select 4, '2' from dual union all select 5, '1,5' from dual");
    Params p;
    // um goes as floating point and dez as an integer, so the comparison is tried with two numeric
    // types as binds.
    p.set("um", 1.0).set("dez", 10, trelm::db::FieldType::Integer);
    // As numbers, rows 1 to 5 hold 1, 1, 10, 2 and 1.5. So nome > 2 finds row 3 alone, and BETWEEN
    // 1.5 AND 10 finds rows 3, 4 and 5 since both ends count. nome = id finds row 1: row 2 holds 1
    // and row 4 holds 2. The EXISTS case looks for an id above 1 equal to the name, which is true
    // for row 4 with its '2'. The last case compares two texts, so '01' no longer equals '1'.
    const struct {
        const char* condition;
        const char* ids;
    } cases[] = {
        {"nome = 1", "1,2"},
        {"1 = nome", "1,2"},
        {"nome = :um", "1,2"},
        {"nome <> 1", "3,4,5"},
        {"nome != 1", "3,4,5"},
        {"nome > 2", "3"},
        {"nome >= 2", "3,4"},
        {"nome < 2", "1,2,5"},
        {"nome <= 1.5", "1,2,5"},
        {"nome = 1.5", "5"},  // the session's decimal comma
        {"nome in (1, :dez)", "1,2,3"},
        {"nome not in (1, 10)", "4,5"},
        {"nome between 1.5 and :dez", "3,4,5"},
        {"nome not between 1.5 and 10", "1,2"},
        {"nome = id", "1"},
        {"decode(nome, 10, 1, 0) = 1", "3"},
        {"case nome when 2 then 1 else 0 end = 1", "4"},
        {"nome in (select id from trelm.teste_db where id < 3)", "1,2,4"},
        {"exists (select 1 from trelm.teste_db b where b.id = t.nome and b.id > 1)", "4"},
        {"nome = '01'", "2"},  // text with text stays text
    };
    for (const auto& c : cases) {
        // The ORDER BY gives the ids a fixed order, so the joined list can be compared as one
        // string. The condition goes in by arg() once, and the same binds are passed even where it
        // names none.
        const auto r = s->execute(
            QStringLiteral("select id from trelm.teste_db t where %1 order by id").arg(QString::fromUtf8(c.condition)), p);
        QStringList ids;
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toString();
        EXPECT_EQ(ids.join(QLatin1Char(',')).toStdString(), c.ids) << c.condition;
    }
    // Joins, in both directions.
    EXPECT_EQ(s->execute("select a.id from trelm.teste_db a join trelm.teste_db b on a.nome = b.id order by a.id").rowCount(), 3);
    // Three names match an id: '1' and '01' both find row 1 and '2' finds row 2. There is no id 10
    // or 1.5, so rows 3 and 5 drop out, whichever side of the = the text is on.
    EXPECT_EQ(s->execute("select a.id from trelm.teste_db a join trelm.teste_db b on b.id = a.nome order by a.id").rowCount(), 3);

    // A text that is no number under the session's separators is Oracle's error.
    s->execute("insert into trelm.teste_db (id, nome) values (6, '1.5')");
    // Row 6 is added last on purpose: comparing the column with a number reads its text as a
    // number too, so with this row present the numeric conditions above would fail instead of
    // giving their lists.
    try {
        s->execute("select id from trelm.teste_db where nome = 1");
        ADD_FAILURE() << "a text with a decimal point was read as a number";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Número inválido: \"1.5\""));
    }
}

// Oracle's || over two texts runs inside every wide list: the planner must inline it rather than
// call a function per value.
TEST_F(OracleSemanticsTest, TextConcatenationIsInlinedByThePlanner)
{
    // A temporary function runs EXPLAIN and joins the lines of the plan into one string, since
    // adminValue returns a single value. VERBOSE makes the plan print its output expressions,
    // where a call that was not inlined would appear as ora_concat; leaving the costs off removes
    // numbers of no use here.
    const std::string plano = db().adminValue(
        "create function pg_temp.plano() returns text language plpgsql as $$ declare l text; o text := ''; begin "
        "for l in execute 'explain (verbose, costs off) select a ||| b from (values (''x''::text, null::text)) v(a, b)' "
        "loop o := o || l || ' '; end loop; return o; end $$; select pg_temp.plano()");
    EXPECT_EQ(plano.find("ora_concat"), std::string::npos) << plano;
    // Inlining must not change the meaning: 'a' joined with NULL stays 'a', and NULL joined with
    // an empty text is NULL, not '', so COALESCE picks 'nulo'.
    EXPECT_EQ(db().adminValue("select 'a'::text ||| null::text || '/' || coalesce(null::text ||| ''::text, 'nulo')"), "a/nulo");
}

// Every function of the compatibility file, each overload called by its own types, against
// the list the server holds: a body that cannot resolve its operators fails only when called.
TEST_F(OracleSemanticsTest, EveryFunctionOfTheCompatibilityFileAnswersWhenCalled)
{
    auto s = session();
    // Many expected texts below have a decimal comma or a day-first date, so the session's formats
    // must be set before the calls.
    s->execute("BEGIN TRELM.SET_NLS_PARAMETERS; END;");
    const struct {
        // Compared as a string with what regprocedure prints on the server, so it has to be
        // spelled just so, without spaces after commas. A plain "date" is the type oracle.date,
        // and PostgreSQL's own type is written "pg_catalog.date".
        const char* signature;
        // The schema name and the casts pick out one overload. Without them PostgreSQL might
        // choose a built-in function or a neighbouring overload, and the row would pass without
        // having run the body it stands for.
        const char* call;
        // This is what text() returns, so a function whose job is to raise an error is expected
        // with a leading "!". ora_sysdate(), ora_user() and others whose value depends on the run
        // are wrapped in a comparison and expected as "true".
        const char* expected;
    } cases[] = {
        {"add_months(date,integer)", "public.add_months('2024-01-31 10:00'::oracle.date, 1::integer)", "2024-02-29 10:00:00"},
        {"add_months(date,numeric)", "public.add_months('2024-01-31 10:00'::oracle.date, 1.0::numeric)", "2024-02-29 10:00:00"},
        {"last_day(date)", "public.last_day('2024-02-10 10:30'::oracle.date)", "2024-02-29 10:30:00"},
        {"lower(numeric)", "public.lower(1234.5::numeric)", "1234,5"},
        {"lower(timestamp without time zone)", "public.lower('2024-03-15 10:00'::timestamp)", "15/03/2024"},
        {"lpad(text,numeric)", "public.lpad('7', 3::numeric)", "  7"},
        {"lpad(text,numeric,text)", "public.lpad('7', 3::numeric, '0')", "007"},
        {"ora_concat(anynonarray,text)", "public.ora_concat(5::smallint, 'x'::text)", "5x"},
        {"ora_concat(text,anynonarray)", "public.ora_concat('x'::text, 5::smallint)", "x5"},
        {"ora_concat(text,text)", "public.ora_concat('a'::text, null::text)", "a"},
        {"ora_concat(numeric,text)", "public.ora_concat(1.50::numeric, 'x'::text)", "1,5x"},
        {"ora_concat(text,numeric)", "public.ora_concat('x'::text, -0.5::numeric)", "x-,5"},
        {"ora_concat(integer,text)", "public.ora_concat(5::integer, 'x'::text)", "5x"},
        {"ora_concat(text,integer)", "public.ora_concat('x'::text, 5::integer)", "x5"},
        {"ora_concat(bigint,text)", "public.ora_concat(12345678901::bigint, 'x'::text)", "12345678901x"},
        {"ora_concat(text,bigint)", "public.ora_concat('x'::text, 12345678901::bigint)", "x12345678901"},
        {"ora_concat(double precision,text)", "public.ora_concat(1.5::double precision, 'x'::text)", "1,5x"},
        {"ora_concat(text,double precision)", "public.ora_concat('x'::text, 1.5::double precision)", "x1,5"},
        {"ora_concat(timestamp without time zone,text)", "public.ora_concat('2026-03-15 10:00'::timestamp, 'x'::text)",
         "15/03/2026x"},
        {"ora_concat(text,timestamp without time zone)", "public.ora_concat('x'::text, '2026-03-15 10:00'::timestamp)",
         "x15/03/2026"},
        {"ora_concat(pg_catalog.date,text)", "public.ora_concat('2026-03-15'::pg_catalog.date, 'x'::text)", "15/03/2026x"},
        {"ora_concat(text,pg_catalog.date)", "public.ora_concat('x'::text, '2026-03-15'::pg_catalog.date)", "x15/03/2026"},
        {"ora_date_format(text,boolean)", "array_to_string(public.ora_date_format('DD/MM/RR', false), ' ')", "DD/MM/YYYY RR false true true false"},
        {"ora_days_between(date,timestamp without time zone)",
         "public.ora_days_between('2024-01-02 12:00'::oracle.date, '2024-01-01'::timestamp)", "1.5"},
        {"ora_days_between(timestamp without time zone,date)",
         "public.ora_days_between('2024-01-01'::timestamp, '2024-01-02 12:00'::oracle.date)", "-1.5"},
        {"ora_invalid_number(text)", "public.ora_invalid_number('x')", "!Número inválido: \"x\""},
        {"ora_like(numeric,text)", "public.ora_like(1234.5::numeric, '%4,5')", "true"},
        {"ora_like(timestamp without time zone,text)", "public.ora_like('2024-03-15'::timestamp, '15/03%')", "true"},
        {"ora_not_like(numeric,text)", "public.ora_not_like(1234.5::numeric, '%4,5')", "false"},
        {"ora_not_like(timestamp without time zone,text)", "public.ora_not_like('2024-03-15'::timestamp, '15/03%')", "false"},
        {"ora_number_eq_text(numeric,text)", "public.ora_number_eq_text(1.5, '1,5')", "true"},
        {"ora_number_ne_text(numeric,text)", "public.ora_number_ne_text(1, '01')", "false"},
        {"ora_number_lt_text(numeric,text)", "public.ora_number_lt_text(9, '10')", "true"},
        {"ora_number_le_text(numeric,text)", "public.ora_number_le_text(1, '01')", "true"},
        {"ora_number_gt_text(numeric,text)", "public.ora_number_gt_text(9, '10')", "false"},
        {"ora_number_ge_text(numeric,text)", "public.ora_number_ge_text(2, '1,5')", "true"},
        {"ora_number_format(text)", "public.ora_number_format('FM9G990D00')", "FM9G990D00"},
        {"ora_sysdate()", "public.ora_sysdate() = date_trunc('second', statement_timestamp())::timestamp", "true"},
        {"ora_text_eq_number(text,numeric)", "public.ora_text_eq_number('1,5', 1.5)", "true"},
        {"ora_text_ne_number(text,numeric)", "public.ora_text_ne_number('01', 1)", "false"},
        {"ora_text_lt_number(text,numeric)", "public.ora_text_lt_number('10', 9)", "false"},
        {"ora_text_le_number(text,numeric)", "public.ora_text_le_number('9', 10)", "true"},
        {"ora_text_gt_number(text,numeric)", "public.ora_text_gt_number('10', 9)", "true"},
        {"ora_text_ge_number(text,numeric)", "public.ora_text_ge_number('10', 10)", "true"},
        {"ora_to_char(bigint)", "public.ora_to_char(12345678901::bigint)", "12345678901"},
        {"ora_to_char(bigint,text)", "public.ora_to_char(1234::bigint, 'FM9G999')", "1.234"},
        {"ora_to_char(double precision)", "public.ora_to_char(0.25::double precision)", ",25"},
        {"ora_to_char(double precision,text)", "public.ora_to_char(1.5::double precision, 'FM0D00')", "1,50"},
        {"ora_to_char(integer)", "public.ora_to_char(-7::integer)", "-7"},
        {"ora_to_char(integer,text)", "public.ora_to_char(7::integer, 'FM000')", "007"},
        {"ora_to_char(interval,text)", "public.ora_to_char(interval '2 hours', 'HH24')", "02"},
        {"ora_to_char(numeric)", "public.ora_to_char(-0.5::numeric)", "-,5"},
        {"ora_to_char(numeric,text)", "public.ora_to_char(1234.5::numeric, 'FM999G990D00')", "1.234,50"},
        {"ora_to_char(text)", "public.ora_to_char('abc'::text)", "abc"},
        {"ora_to_char(text,text)", "public.ora_to_char('1234,5'::text, 'FM9G990D0')", "1.234,5"},
        {"ora_to_char(timestamp with time zone,text)", "public.ora_to_char('2026-03-15 10:00'::timestamptz, 'DD/MM/RR')",
         "15/03/26"},
        {"ora_to_char(timestamp without time zone)", "public.ora_to_char('2026-03-15 10:00'::timestamp)", "15/03/2026"},
        {"ora_to_char(timestamp without time zone,text)", "public.ora_to_char('2026-03-15 10:00'::timestamp, 'dd/mm/rrrr')",
         "15/03/2026"},
        {"ora_to_date(numeric,text)", "public.ora_to_date(20260315::numeric, 'YYYYMMDD')", "2026-03-15 00:00:00"},
        {"ora_to_date(text)", "public.ora_to_date('15/03/2026'::text)", "2026-03-15 00:00:00"},
        {"ora_to_date(text,text)", "public.ora_to_date('15/03/1999'::text, 'DD/MM/RRRR')", "1999-03-15 00:00:00"},
        {"ora_to_date(timestamp without time zone)", "public.ora_to_date('2026-03-15 10:00'::timestamp)",
         "2026-03-15 00:00:00"},
        {"ora_to_date(timestamp without time zone,text)",
         "public.ora_to_date('2026-03-15 10:00'::timestamp, 'DD/MM/YYYY')", "2026-03-15 00:00:00"},
        {"ora_to_date_read(text,text[])", "public.ora_to_date_read('15/03/2026', array['DD/MM/YYYY', 'RR', 'false', 'true', 'true', 'false'])",
         "2026-03-15 00:00:00"},
        {"ora_to_number(text)", "public.ora_to_number('-1,5')", "-1.5"},
        {"ora_to_number(numeric)", "public.ora_to_number(12.5::numeric)", "12.5"},
        {"ora_to_number(text,text)", "public.ora_to_number('1.234,5'::text, '9G999D9'::text)", "1234.5"},
        {"ora_to_number(numeric,text)", "public.ora_to_number(12.5::numeric, '99D9'::text)", "12.5"},
        {"ora_replace(text,text,text)", "public.ora_replace('abc'::text, 'b'::text, null::text)", "ac"},
        {"ora_sessiontimezone()", "public.ora_sessiontimezone() ~ '^[+-][0-9]{2}:[0-9]{2}$'", "true"},
        {"ora_uid()", "public.ora_uid() > 0", "true"},
        {"ora_user()", "public.ora_user() = upper(session_user)", "true"},
        {"round(date)", "public.round('2024-03-15 13:00'::oracle.date)", "2024-03-16 00:00:00"},
        {"round(date,text)", "public.round('2024-03-20'::oracle.date, 'MM')", "2024-04-01 00:00:00"},
        {"round(numeric,numeric)", "public.round(2.345::numeric, 2::numeric)", "2.35"},
        {"rpad(text,numeric)", "public.rpad('x', 3::numeric) || '|'", "x  |"},
        {"rpad(text,numeric,text)", "public.rpad('x', 3::numeric, '-')", "x--"},
        {"trunc(date)", "public.trunc('2024-03-15 13:00'::oracle.date)", "2024-03-15 00:00:00"},
        {"trunc(date,text)", "public.trunc('2024-03-15 13:00'::oracle.date, 'MM')", "2024-03-01 00:00:00"},
        {"trunc(numeric,numeric)", "public.trunc(2.349::numeric, 2::numeric)", "2.34"},
        {"upper(numeric)", "public.upper(1234.5::numeric)", "1234,5"},
        {"upper(timestamp without time zone)", "public.upper('2024-03-15'::timestamp)", "15/03/2024"},
    };
    // Signatures are gathered while the calls run and then compared with the server's list, so the
    // table cannot fall behind the installed functions without a failure.
    QSet<QString> tested;
    for (const auto& c : cases) {
        tested.insert(QString::fromUtf8(c.signature));
        EXPECT_EQ(text(*s, QString::fromUtf8(c.call)), c.expected) << c.signature;
    }
    // The owner narrows the list to functions belonging to trelm; those that another role has put
    // into the public schema are left out.
    const auto onServer = s->execute("select p.oid::regprocedure::text sig from pg_proc p"
                                     " where p.pronamespace = 'public'::regnamespace and pg_get_userbyid(p.proowner) = 'trelm'");
    QSet<QString> missing;
    for (int i = 0; i < onServer.rowCount(); ++i)
        if (!tested.contains(onServer.value(i, 0).toString()))
            missing.insert(onServer.value(i, 0).toString());
    // A function on the server without a row above fails here by name, so a new overload needs a
    // new row.
    EXPECT_TRUE(missing.isEmpty()) << "functions without a call here: " << QStringList(missing.values()).join(", ").toStdString();
    // The other direction: once nothing is missing, equal counts mean that the table has no
    // signature unknown to the server. tested is a set, so a signature listed twice counts once.
    EXPECT_EQ(onServer.rowCount(), tested.size());

    // The date functions as the module writes them: on SYSDATE, a bound date, a DATE ± days (a
    // plain timestamp for orafce) and TRUNC's result, each also through the operators of the file.
    Params p;
    // A February in a leap year, with a time of day, so that the month's end is the 29th and a
    // lost or kept time shows in the result.
    p.set("d", QDateTime(QDate(2024, 2, 10), QTime(10, 30)));
    // LAST_DAY keeps the time, 29 February 10:30, and less 11 February 10:30 that is exactly 18
    // days. ADD_MONTHS from the last day of a month gives the last day of the other, so one month
    // back is 31 January and not the 29th. Two month ends are a whole month apart, hence 1. ROUND
    // goes down because 10:30 is before noon. SYSDATE moves, so its rows state relations that hold
    // on any day: tomorrow less the month's end is at most 1, reached on the last day.
    const struct {
        const char* expression;
        const char* expected;
    } dates[] = {
        {"last_day(sysdate) >= sysdate", "true"},
        {"to_char(last_day(sysdate), 'MM/YYYY') = to_char(sysdate, 'MM/YYYY')", "true"},
        {"last_day(:d)", "2024-02-29 10:30:00"},
        {"last_day(trunc(:d))", "2024-02-29 00:00:00"},
        {"last_day(:d + 1)", "2024-02-29 10:30:00"},
        {"last_day(to_date('10/02/24', 'DD/MM/RR'))", "2024-02-29 00:00:00"},
        {"last_day(:d) - (:d + 1)", "18"},
        {"(sysdate + 1) - last_day(sysdate) <= 1", "true"},
        {"add_months(last_day(:d), -1)", "2024-01-31 10:30:00"},
        {"add_months(:d + 1, 1)", "2024-03-11 10:30:00"},
        {"months_between(last_day(to_date('15/03/2024', 'DD/MM/YYYY')), last_day(trunc(:d)))", "1"},
        {"trunc(last_day(:d), 'MM')", "2024-02-01 00:00:00"},
        {"round(last_day(:d))", "2024-02-29 00:00:00"},
        {"trunc(:d) - trunc(:d - 3)", "3"},
    };
    for (const auto& c : dates)
        EXPECT_EQ(text(*s, QString::fromUtf8(c.expression), p), c.expected) << c.expression;
}

} // namespace

namespace {

// Unlike the helper of the other class, value() does not cast on the server: it takes the value as
// the client receives it, so the type that the session returns is part of what is tested.
class OracleArithmeticTest : public trelm::test::SessionTest {
protected:
    // The value of a one-column query written as text here ("3.5", "<null>"), or "!" + the
    // error message.
    static std::string value(trelm::db::Session& s, const QString& expression, const Params& p = {})
    {
        try {
            const auto r = s.execute(QStringLiteral("select %1 v from dual").arg(expression), p);
            const QVariant v = r.value(0, 0);
            if (v.isNull())
                return "<null>";
            // Up to 12 significant digits hide the rounding noise of floating point and drop
            // trailing zeros: 250.0 becomes "250" and 333.33 stays as it is.
            if (v.typeId() == QMetaType::Double)
                return QString::number(v.toDouble(), 'g', 12).toStdString();
            return v.toString().toStdString();
        } catch (const DatabaseError& e) {
            return "!" + e.message().toStdString();
        }
    }
    struct Case {
        const char* expression;
        const char* oracle;  // what Oracle answers
    };
    // Stops at no failure: EXPECT_EQ lets the remaining rows run, and the expression is printed to
    // show which one went wrong. The binds in p are passed to each row, whether it names them or
    // not.
    void expectAll(trelm::db::Session& s, const std::vector<Case>& cases, const Params& p = {})
    {
        for (const Case& c : cases)
            EXPECT_EQ(value(s, QString::fromUtf8(c.expression), p), c.oracle) << c.expression;
    }
};

TEST_F(OracleArithmeticTest, DivisionNeverTruncates)
{
    auto s = session();
    // Four rows, so that dividing one count by another gives 1/4 = 0.25 and the count divided by 8
    // gives 0.5. Both would be 0 if the counts were divided as integers.
    s->execute("insert into trelm.teste_db (id) select 1 from dual union all select 2 from dual union all select 3 from dual"
               " union all select 4 from dual");
    Params p;
    // The numbers are bound as integers on purpose, because PostgreSQL divides two integers to an
    // integer: 7/2 would be 3. texto holds the same 7 as text.
    p.set("a", 7, FieldType::Integer).set("b", 2, FieldType::Integer).set("peso", 1000, FieldType::Integer)
        .set("qtd", 3, FieldType::Integer).set("d", QDateTime(QDate(2026, 3, 15), QTime(10, 30)))
        .set("texto", QStringLiteral("7"));
    // The order of evaluation must survive the translation: 12/2/4 is (12/2)/4 = 1.5, while
    // grouping from the right would give 24. In date arithmetic the fraction is part of a day:
    // 1/24 adds an hour, so 10:30 becomes 11:30, and 90/1440 adds an hour and a half, giving
    // 12:00. With integer division both would add nothing.
    expectAll(*s,
              {
                  {"7/2", "3.5"},
                  {"-7 / 2", "-3.5"},
                  {"7/2*2", "7"},          // (7/2)*2, not 7/(2*2)
                  {"1 + 7/2", "4.5"},      // 1 + (7/2)
                  {"12/2/4", "1.5"},       // left to right
                  {"2*7/4", "3.5"},
                  {"ROUND(7/2)", "4"},
                  {"TRUNC(7/2)", "3"},
                  {"ROUND(2/3, 4)", "0.6667"},
                  {"(select count(*) from trelm.teste_db where id = 1) / (select count(*) from trelm.teste_db)", "0.25"},
                  {"(select count(*) / 8 from trelm.teste_db)", "0.5"},
                  {":a/:b", "3.5"},
                  {"TRUNC(:peso/:qtd, 2)", "333.33"},
                  {"ROUND(:peso / (:qtd + 1), 1)", "250"},
                  {":texto / 2", "3.5"},
                  {"'7' / 2", "3.5"},
                  {"TO_CHAR(7/2)", "3,5"},
                  {"TO_CHAR(:d + 1/24, 'DD/MM/YYYY HH24:MI')", "15/03/2026 11:30"},
                  {"TO_CHAR(:d + 90/1440, 'HH24:MI')", "12:00"},
                  {"MOD(7, 2)", "1"},
              },
              p);
    // In a block's assignment and condition too.
    Params out;
    out.setOut("r", FieldType::Float);
    // The condition tests the division as well as the assignment: 3.5 > 3 is true, but a truncated
    // 3 > 3 would be false and :r would not be assigned.
    s->execute("declare v_n integer := 7; begin if v_n / 2 > 3 then :r := v_n / 2; end if; end;", out);
    EXPECT_EQ(out.value("r").toDouble(), 3.5);
}

TEST_F(OracleArithmeticTest, TextFunctionsGivingNothingGiveNull)
{
    auto s = session();
    Params p;
    p.set("brancos", QStringLiteral("   ")).set("numero", QStringLiteral(" 12 ")).set("x", QStringLiteral("abc"));
    // Oracle has no empty text apart from NULL, so a function that leaves nothing must give NULL:
    // SUBSTR past the end, padding to length 0, or TRANSLATE removing a character that has no
    // counterpart. REPLACE treats its NULLs by position: a NULL replacement deletes the matches,
    // while a NULL search text leaves 'abc' as it is. Joining is different again, since the NULL
    // from TRIM vanishes between the brackets and "[]" remains. The last argument adds a NULL bind
    // named nada to p, which goes on holding it.
    expectAll(*s,
              {
                  {"TRIM('   ')", "<null>"},
                  {"TRIM(:brancos)", "<null>"},
                  {"RTRIM('   ')", "<null>"},
                  {"LTRIM('   ')", "<null>"},
                  {"LTRIM('xxx', 'x')", "<null>"},
                  {"TRIM(BOTH '0' FROM '000')", "<null>"},
                  {"SUBSTR('abc', 5)", "<null>"},
                  {"SUBSTR(:x, 4, 2)", "<null>"},
                  {"LPAD('x', 0)", "<null>"},
                  {"RPAD(:x, 0, '*')", "<null>"},
                  {"REPLACE('aaa', 'a')", "<null>"},
                  {"REPLACE('aaa', 'a', '')", "<null>"},
                  {"REPLACE('abc', 'b')", "ac"},
                  {"REPLACE('abc', 'b', NULL)", "ac"},
                  {"REPLACE('abc', NULL, 'x')", "abc"},
                  {"REPLACE(NULL, 'b')", "<null>"},
                  {"REPLACE('abc', 'b', 'B')", "aBc"},
                  {"TRANSLATE('b', 'ab', 'x')", "<null>"},
                  {"TRANSLATE('ab', 'ab', 'x')", "x"},
                  {"CONCAT(:nada, '')", "<null>"},
                  {"REGEXP_REPLACE('123', '[0-9]', '')", "<null>"},
                  {"NVL(TRIM(:brancos), 'S/N')", "S/N"},
                  {"NVL(TRIM(:numero), 'S/N')", "12"},
                  {"CASE WHEN TRIM(:brancos) IS NULL THEN 'vazio' ELSE 'cheio' END", "vazio"},
                  {"CASE WHEN TRIM(:x) IS NOT NULL THEN 'cheio' END", "cheio"},
                  {"LENGTH(TRIM(:brancos))", "<null>"},
                  {"NVL(SUBSTR(:x, 2), '-')", "bc"},
                  {"'[' || TRIM(:brancos) || ']'", "[]"},
              },
              p.set("nada", QVariant()));
    // Stored as NULL, and found as NULL.
    s->execute("insert into trelm.teste_db (id, nome) values (1, TRIM(:brancos))", p);
    // SUBSTR starts at position 9 of a three-letter text, so nothing is left to store.
    s->execute("insert into trelm.teste_db (id, nome) values (2, SUBSTR(:x, 9))", p);
    // The counterpart with a real value: ' 12 ' is trimmed to "12" and filled with zeros to four
    // characters, "1200".
    s->execute("insert into trelm.teste_db (id, nome) values (3, RPAD(TRIM(:numero), 4, '0'))", p);
    // Read by the stored value itself, this shows that rows 1 and 2 hold NULL and not an empty
    // string, which PostgreSQL would keep as a different value.
    EXPECT_EQ(committed("nome is null"), "1,2");
    EXPECT_EQ(s->execute("select id from trelm.teste_db where TRIM(nome) is null").rowCount(), 2);
    EXPECT_EQ(s->execute("select nome from trelm.teste_db where id = 3").value(0, 0).toString(), QStringLiteral("1200"));
}

TEST_F(OracleArithmeticTest, NumbersAsTextUseTheSessionsDecimalComma)
{
    auto s = session();
    s->execute("BEGIN TRELM.SET_NLS_PARAMETERS; END;");
    // A mask with G and D follows the session, so '1.234,5' is 1234.5; a mask with "," and "."
    // takes them literally and reads '1,234.5' as the same number. MI takes a minus after the
    // digits and PR takes angle brackets as one. A text that does not fit its mask is an error:
    // '12345' has too many digits for 999, '1,25' too many decimals for 9D9, and '1.5' has a point
    // where D wants the comma. Text used in arithmetic is converted without a mask, so '1,5' + 1
    // is 2.5.
    expectAll(*s, {
                      {"TO_NUMBER('1.234,5', '9G999D9')", "1234.5"},
                      {"TO_NUMBER('-1.234.567,89', 'FM9G999G999D99')", "-1234567.89"},
                      {"TO_NUMBER('1,5')", "1.5"},
                      {"TO_NUMBER(',5', '9D99')", "0.5"},
                      {"TO_NUMBER('1,234.5', '9,999.9')", "1234.5"},
                      {"TO_NUMBER('R$1.234,50', 'L9G999D99')", "1234.5"},
                      {"TO_NUMBER('12-', '99MI')", "-12"},
                      {"TO_NUMBER('<12>', '99PR')", "-12"},
                      {"TO_NUMBER('007', '000')", "7"},
                      {"TO_NUMBER(1234.5, '9G999D9')", "1234.5"},
                      {"TO_NUMBER(NULL, '999')", "<null>"},
                      {"'1,5' + 1", "2.5"},
                      {"2 * '1,5'", "3"},
                      {"'10' - 1", "9"},
                      {"-'1,5'", "-1.5"},
                      {"ROUND('2,345' * 1, 2)", "2.35"},
                      // what is no number is Oracle's error, never another number
                      {"TO_NUMBER('12345', '999')", "!Número inválido: \"12345\""},
                      {"TO_NUMBER('1,25', '9D9')", "!Número inválido: \"1,25\""},
                      {"TO_NUMBER('1.5', '9D9')", "!Número inválido: \"1.5\""},
                      {"TO_NUMBER('1x2', '999')", "!Número inválido: \"1x2\""},
                      {"TO_NUMBER('1.2.3')", "!Número inválido: \"1.2.3\""},
                      {"'abc' + 1", "!Número inválido: \"abc\""},
                      {"TO_NUMBER('12', '99EEEE')", "!Máscara de TO_NUMBER não suportada: \"99EEEE\""},
                  });

    // Text bound where a number goes: inserted, updated, compared, computed; sent alone and in
    // a transaction, which stays usable.
    const auto texto = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    Params p;
    // These binds are texts with no field type given, so the number has to be worked out from the
    // place where each bind is used.
    p.set("id", texto("1")).set("v", texto("1,5")).set("q", texto("-2,25")).set("ponto", texto("3.5"));
    s->execute("insert into trelm.teste_db (id, valor, quantidade) values (:id, :v, :q)", p);
    // A bound text may have a decimal point as well as a comma: "3.5" is stored as 3.5. A text
    // already stored in a column does not get this latitude, as '1.5' in nome shows in the
    // comparison test above.
    s->execute("insert into trelm.teste_db (id, valor) values (2, :ponto)", p);  // the program's own texts
    s->startTransaction();
    // One bind serves as a number in arithmetic, 1,5 + 1 = 2.5, and another as a key in the
    // condition.
    s->execute("update trelm.teste_db set quantidade = :v + 1 where id = :id", p);
    EXPECT_EQ(s->execute("select id from trelm.teste_db where valor = :v", p).rowCount(), 1);
    s->commit();
    // Read through the admin connection, where numbers are written with a point. quantidade is 2.5
    // and no longer the -2.25 first inserted, so the update was committed.
    EXPECT_EQ(db().adminValue("select valor || ' ' || quantidade || '|' || (select valor from trelm.teste_db where id = 2)"
                              " from trelm.teste_db where id = 1"),
              "1.50 2.5|3.50");
    EXPECT_EQ(value(*s, ":v * 2", p), "3");
    Params f;
    // Here the type is stated as Float while the value is a text. "1,5" becomes 1.5, and a text of
    // blanks becomes NULL rather than an error or a zero.
    f.set("f", texto("1,5"), FieldType::Float).set("vazio", texto("  "), FieldType::Float);
    EXPECT_EQ(value(*s, ":f + 1", f), "2.5");
    EXPECT_EQ(value(*s, ":vazio", f), "<null>");
    // In a block: bound, and assigned to a NUMBER variable.
    Params b;
    b.set("v", texto("0,75")).setOut("r", FieldType::Float);
    // Two conversions in one block: the bound "0,75" goes into a number column, and the literal
    // '1,5' goes into a NUMBER variable, which doubled gives 3.
    s->execute("declare v_n number; begin update trelm.teste_db set valor = :v where id = 2; v_n := '1,5'; :r := v_n * 2; end;", b);
    EXPECT_EQ(b.value("r").toDouble(), 3.0);
    EXPECT_EQ(db().adminValue("select valor from trelm.teste_db where id = 2"), "0.75");

    // A text that is no number: Oracle's error, nothing stored; a transaction goes on.
    const char* invalidos[] = {"1,5x", "1.234,5", "abc", "1,2,3"};
    // One transaction spans the whole loop, so each of the eight failing statements, two for each
    // text, must leave it usable for the next one.
    s->startTransaction();
    for (const char* t : invalidos) {
        Params e;
        e.set("v", texto(t));
        try {
            s->execute("insert into trelm.teste_db (id, valor) values (9, :v)", e);
            ADD_FAILURE() << t << " stored";
        } catch (const DatabaseError& err) {
            EXPECT_EQ(err.message(), QStringLiteral("Número inválido: \"%1\"").arg(QString::fromUtf8(t)));
            // The refused text carries the same SQLSTATE that PostgreSQL uses for text it cannot
            // convert, so callers can test one code for both.
            EXPECT_EQ(err.sqlState(), QStringLiteral("22P02"));
        }
        try {
            // A comparison takes the bind by another route than a column's value does, and must
            // refuse the same text with the same message.
            s->execute("select 1 from dual where 2 = :v", e);
            ADD_FAILURE() << t << " compared";
        } catch (const DatabaseError& err) {
            EXPECT_EQ(err.message(), QStringLiteral("Número inválido: \"%1\"").arg(QString::fromUtf8(t)));
        }
    }
    // p still holds "1,5" under v, so this valid insert in the same transaction shows that the
    // refusals did no lasting harm. Row 9 is absent from the list below.
    s->execute("insert into trelm.teste_db (id, valor) values (3, :v)", p);
    s->commit();
    EXPECT_EQ(committed(), "1,2,3");
    Params ff;
    ff.set("f", texto("1,5x"), FieldType::Float);
    // A stated Float type must not hide the error: a text that is no number gives the same
    // message, and not NULL as the blanks did.
    EXPECT_EQ(value(*s, ":f", ff), "!Número inválido: \"1,5x\"");
}

} // namespace
