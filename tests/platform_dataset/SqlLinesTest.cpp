/*
 * Checks the text functions that edit a query's SQL as plain strings and line lists, without a
 * database: replacing text, switching marked optional sections off and on, and rewriting the ORDER
 * BY after a title click. Most checks are tables of input and expected text compared exactly, so
 * blanks, case and line breaks count. The list versions change the lines they are given, which is
 * why the tests work on copies where the original is needed again.
 */
#include "platform/dataset/SqlLines.h"

#include <gtest/gtest.h>

using namespace trelm::dataset;

TEST(SqlLines, ReplaceText)
{
    EXPECT_EQ(replaceText("aaa", "a", "aa"), "aaaaaa"); // replaced text is not scanned again
    EXPECT_EQ(replaceText("Abc abc", "abc", "x"), "Abc x"); // case-sensitive
    QStringList lines{":EMPRESA = 1", "and x = :EMPRESA"};
    replaceInLines(lines, ":EMPRESA", "2");
    EXPECT_EQ(lines, (QStringList{"2 = 1", "and x = 2"}));
}

TEST(SqlLines, SwitchSections)
{
    // One call on a single text. With enable false, the (I)/(F) marker pair becomes an (R) pair
    // that encloses the section in a comment and ":P" becomes "::P"; with enable true the same
    // steps run backwards.
    struct Case {
        const char* text;
        QStringList names;
        bool enable;
        const char* expected;
    } cases[] = {
        {"a /*X(I)*/ and b = :P /*X(F)*/ c", {"X"}, false, "a /*X(R) and b = ::P X(R)*/ c"},
        {"a /*X(R) and b = ::P X(R)*/ c", {"X"}, true, "a /*X(I)*/ and b = :P /*X(F)*/ c"},
        // several sections of one name, and two names
        {"/*A(I)*/:a/*A(F)*/ /*B(I)*/:b/*B(F)*/ /*A(I)*/:c/*A(F)*/", {"A", "B"}, false,
         "/*A(R)::aA(R)*/ /*B(R)::bB(R)*/ /*A(R)::cA(R)*/"},
        // an opening marker without its closing one is left alone
        {"/*X(I)*/ :p", {"X"}, false, "/*X(I)*/ :p"},
        // switching off what is already off changes nothing
        {"/*X(R) ::p X(R)*/", {"X"}, false, "/*X(R) ::p X(R)*/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(switchSections(QString(c.text), c.names, c.enable), c.expected) << c.text;

    // Across lines, and back again.
    QStringList lines{"select 1 from dual", "where 1 = 1", "/*F(I)*/", "and a = :A", "/*F(F)*/"};
    const QStringList original = lines;
    switchSections(lines, {"F"}, false);
    EXPECT_EQ(lines, (QStringList{"select 1 from dual", "where 1 = 1", "/*F(R)", "and a = ::A", "F(R)*/"}));
    switchSections(lines, {"F"}, true);
    EXPECT_EQ(lines, original);
}

TEST(SqlLines, TitleClickRewrites)
{
    // Two starting points: a text with both markers, and one with neither, where the rewrite has
    // to add them.
    const QStringList marked{"select a, b", "from t", "/* Clausula WHERE */", "where a > 0", "/* Clausula ORDER BY */",
                             "order by a"};
    const QStringList bare{"select a, b", "from t"};
    // Each case sorts by column B. Toggle reads the present direction from the trailing comment,
    // so "ORDER ASC" turns into DESC and back; without markers it wraps the query as a derived
    // table X and starts with ASC.
    struct Case {
        QStringList sql;
        OrderByStyle style;
        QString direction;
        QStringList expected;
    } cases[] = {
        {marked, OrderByStyle::Browse, {},
         {"select a, b", "from t", "/* Clausula WHERE */", "where a > 0", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
        {marked, OrderByStyle::Browse, " DESC",
         {"select a, b", "from t", "/* Clausula WHERE */", "where a > 0", "/* Clausula ORDER BY */", "ORDER BY \"B\" DESC"}},
        {bare, OrderByStyle::Browse, {},
         {"select a, b", "from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
        // the editor adds the WHERE marker only when it found no ORDER BY marker
        {{"select a", "/* Clausula ORDER BY */", "order by a"}, OrderByStyle::Editor, {},
         {"select a", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
        {{"select a", "/* Clausula ORDER BY */", "order by a"}, OrderByStyle::Browse, {},
         {"select a", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
        // a marker on the first line counts as not found
        {{"/* Clausula ORDER BY */ select a"}, OrderByStyle::Editor, {},
         {"/* Clausula ORDER BY */ select a", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
        {bare, OrderByStyle::Toggle, {}, {"SELECT * FROM (select a, b", "from t) X", "/* Clausula ORDER BY */",
                                          "ORDER BY \"B\" ASC /* ORDER ASC */"}},
        {{"select a", "/* Clausula ORDER BY */", "ORDER BY \"B\" ASC /* ORDER ASC */"}, OrderByStyle::Toggle, {},
         {"select a", "/* Clausula ORDER BY */", "ORDER BY \"B\" DESC /* ORDER DESC */"}},
        {{"select a", "/* Clausula ORDER BY */", "ORDER BY \"B\" DESC /* ORDER DESC */"}, OrderByStyle::Toggle, {},
         {"select a", "/* Clausula ORDER BY */", "ORDER BY \"B\" ASC /* ORDER ASC */"}},
        {marked, OrderByStyle::Plain, {},
         {"select a, b", "from t", "/* Clausula WHERE */", "where a > 0", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
    };
    for (auto& c : cases) {
        QStringList sql = c.sql;
        // The direction is appended as it stands, hence the leading blank in " DESC".
        rewriteOrderBy(sql, "B", c.style, c.direction);
        EXPECT_EQ(sql, c.expected) << c.sql.join(" | ").toStdString();
    }
    // A second click replaces the ORDER BY line.
    QStringList sql = bare;
    // The first call adds the markers and the line for A. The second finds the ORDER BY marker and
    // replaces the line after it, so markers and order lines do not pile up.
    rewriteOrderBy(sql, "A", OrderByStyle::Browse);
    rewriteOrderBy(sql, "B", OrderByStyle::Browse);
    EXPECT_EQ(sql, (QStringList{"select a, b", "from t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}
