/*
 * Runs the criteria-grid filter dialog against a real table and checks the statement it writes
 * back into the query, the parameters it binds and the rows that are left. The tests put rows into
 * Q_Criterio, queue the answer to the modal dialog, and only then call Filtro, which holds the
 * call until the dialog closes. Filtro changes the query it is given, so the SQL, the parameters
 * and the rows are all read from the same tabela_ afterwards. Values are bound as numbered
 * parameters beginning with FILTRO, so typed text stays out of the SQL.
 */
#include "framework/filters/U_FiltroGlobal2.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Owns the test table's query. It is opened in SetUp and shared by the helpers, so a filter
// applied in one step is still in force in the next unless another run replaces it.
class FiltroGlobal2Test : public Database1Test {
protected:
    void SetUp() override
    {
        // The base goes first because db() and sessao() are used right below.
        Database1Test::SetUp();
        // The dates sit on the edges of February 2024: codes 2 and 3 are its first and last day,
        // codes 1 and 4 fall one day outside, so a bound that is off by one changes the result.
        // O'Hara holds a quote, Caio a percent sign, and code 3 has the one null OBS.
        db().adminExec(
            "create table trelm.filtro_teste (codigo numeric(5), nome varchar(40), nascimento date,"
            " valor numeric(12,2), obs varchar(40));"
            "grant select on trelm.filtro_teste to trelm_user;"
            "insert into trelm.filtro_teste values"
            " (1, 'Ana', '2024-01-31', 10.5, 'x'),"
            " (2, 'Bia', '2024-02-01', 20, 'y'),"
            " (3, 'O''Hara', '2024-02-29', 30.25, null),"
            " (4, 'Caio 50%', '2024-03-01', 40, 'z'),"
            " (5, 'Davi', '2024-02-15', 50, 'w')");
        tabela_ = std::make_unique<dataset::Query>(&sessao());
        // The filter works by these marker lines: what stands between the WHERE marker and the
        // ORDER BY marker is replaced by the criteria. The codes are all above 0, so the
        // statement's own condition drops no row and its loss does not change the counts.
        tabela_->setSql(QStringList{QStringLiteral("SELECT codigo, nome, nascimento, valor, obs"),
                                    QStringLiteral("  FROM trelm.filtro_teste"),
                                    QStringLiteral("/* Clausula WHERE */"),
                                    QStringLiteral("WHERE codigo > 0"),
                                    QStringLiteral("/* Clausula ORDER BY */"),
                                    QStringLiteral("ORDER BY codigo")});
        tabela_->open();
    }
    void TearDown() override
    {
        // The query was built on the session, so it is destroyed before the base tears down.
        tabela_.reset();
        Database1Test::TearDown();
    }
    // Posts one criterion row as a user would type it: dates and numbers are passed as text, and a
    // value left out becomes an empty string. OPERADOR is set before the values because changing
    // the operator can clear VALOR1 and VALOR2, as the last test shows.
    void criterio(TF_FiltroGlobal2& f, const char* conector, const char* campo, const char* operador,
                  const char* v1 = "", const char* v2 = "")
    {
        f.Q_Criterio.append();
        f.Q_Criterio.fieldByName(QStringLiteral("CONECTOR")).setValue(QString::fromLatin1(conector));
        f.Q_Criterio.fieldByName(QStringLiteral("CAMPO")).setValue(QString::fromLatin1(campo));
        f.Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).setValue(QString::fromLatin1(operador));
        f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).setValue(QString::fromUtf8(v1));
        f.Q_Criterio.fieldByName(QStringLiteral("VALOR2")).setValue(QString::fromUtf8(v2));
        f.Q_Criterio.post();
    }
    // Reads by row index in the order the query returned the rows, so comparing the list checks
    // the sort as well as the filter.
    QList<int> codigos()
    {
        QList<int> r;
        for (int i = 0; i < tabela_->recordCount(); ++i)
            r << tabela_->valueAt(i, QStringLiteral("CODIGO")).toInt();
        return r;
    }
    // Runs the filter with OK pressed.
    void filtra(TF_FiltroGlobal2& f, ScriptedDialogs& script)
    {
        // Queued before Filtro, since the call does not return until the dialog has been answered.
        script.modal([](QDialog& d) { d.findChild<QToolButton*>(QStringLiteral("B_Ok"))->click(); },
                     QStringLiteral("F_FiltroGlobal2"));
        f.Filtro(*tabela_);
    }
    std::unique_ptr<dataset::Query> tabela_;
};

// Parameters are numbered on from one criterion to the next: the range takes FILTRO1 and FILTRO2,
// the list of three takes FILTRO3 to FILTRO5, and the null test takes none although its VALOR1 is
// filled.
TEST_F(FiltroGlobal2Test, BetweenInAndNullBecomeBoundLinesAndFilterTheRows)
{
    ScriptedDialogs script;
    TF_FiltroGlobal2 f;
    criterio(f, "E", "NASCIMENTO", "ENTRE", "01/02/2024", "29/02/2024");
    // The list may mix bare and quoted items with blanks between them; '3' is still bound as the
    // number 3.
    criterio(f, "E", "CODIGO", "DENTRO", "2, '3', 4");
    // AND binds tighter than OR in SQL, so the three lines read as (date and code) or null OBS.
    criterio(f, "OU", "OBS", "NULO", "ignorado");
    filtra(f, script);

    ASSERT_TRUE(f.OK);
    // The first criterion is written without its connector, though its row holds E, and the
    // statement's own WHERE codigo > 0 gives way to the criteria.
    EXPECT_EQ(tabela_->sql(), (QStringList{QStringLiteral("SELECT codigo, nome, nascimento, valor, obs"),
                                           QStringLiteral("  FROM trelm.filtro_teste"),
                                           QStringLiteral("/* Clausula WHERE */"),
                                           QStringLiteral("WHERE "),
                                           QStringLiteral("  \"NASCIMENTO\" BETWEEN :FILTRO1 AND :FILTRO2"),
                                           QStringLiteral("AND  \"CODIGO\" IN (:FILTRO3, :FILTRO4, :FILTRO5)"),
                                           QStringLiteral("OR  \"OBS\" IS NULL "),
                                           QStringLiteral("/* Clausula ORDER BY */"),
                                           QStringLiteral("ORDER BY codigo")}));
    EXPECT_EQ(tabela_->param(QStringLiteral("FILTRO1")).toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(tabela_->param(QStringLiteral("FILTRO2")).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(tabela_->param(QStringLiteral("FILTRO4")).toDouble(), 3.0);
    // The list values take a Float type, even though the column is a numeric(5) without decimals.
    EXPECT_EQ(tabela_->params().find(QStringLiteral("FILTRO5"))->type, db::FieldType::Float);
    // Both ends of the month included; the IN list keeps 2 and 3; the null OBS adds nothing new.
    EXPECT_EQ(codigos(), (QList<int>{2, 3}));

    // Filtering again replaces the filter lines; no criterion removes the filter.
    f.Q_Criterio.first();
    while (!f.Q_Criterio.isEmpty())
        f.Q_Criterio.remove();
    criterio(f, "E", "VALOR", "MAIOR IGUAL", "30.25");
    filtra(f, script);
    EXPECT_EQ(codigos(), (QList<int>{3, 4, 5}));
    // A count of 1 shows that the second run replaced the block and did not add another one below
    // it.
    EXPECT_EQ(tabela_->sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
    f.Q_Criterio.remove();
    filtra(f, script);
    // With no criteria left, the WHERE marker goes together with the lines under it. The condition
    // that stood there before the first filter does not come back.
    EXPECT_EQ(tabela_->sql(), (QStringList{QStringLiteral("SELECT codigo, nome, nascimento, valor, obs"),
                                           QStringLiteral("  FROM trelm.filtro_teste"),
                                           QStringLiteral("/* Clausula ORDER BY */"),
                                           QStringLiteral("ORDER BY codigo")}));
    EXPECT_EQ(codigos().size(), 5);
}

// The typed text goes through the dialog as a bound value, so quotes and SQL fragments are
// compared with the column as plain characters.
TEST_F(FiltroGlobal2Test, TypedTextIsOnlyEverAValueAndDatesAreSearchedAsShown)
{
    struct Case {
        const char* campo;
        const char* operador;
        const char* valor;
        QList<int> esperados;
    };
    // Empty lists are the expected answer for the SQL fragments: no name equals them or begins
    // with them. For the endings, "ia" fits Bia and not Ana, which leaves code 2.
    const Case cases[] = {
        {"NOME", "IGUAL", "O'Hara", {3}},
        {"NOME", "CONTENDO", "50%", {4}},
        {"NOME", "INICIADO", "'; delete from trelm.filtro_teste; --", {}},
        {"NOME", "IGUAL", "x' or '1'='1", {}},
        {"NOME", "FINALIZADO", "ia", {2}},
        // A piece of a date is looked for in the date as the grid shows it.
        {"NASCIMENTO", "CONTENDO", "/02/2024", {2, 3, 5}},
        {"NASCIMENTO", "INICIADO", "29/02", {3}},
        {"NASCIMENTO", "FINALIZADO", "03/2024", {4}},
        {"NASCIMENTO", "CONTENDO", "2024-02", {}},
    };
    ScriptedDialogs script;
    // The dialog is new for each case but the query is not, so a case also depends on the filter
    // of the case before it being replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        TF_FiltroGlobal2 f;
        criterio(f, "E", c.campo, c.operador, c.valor);
        filtra(f, script);
        EXPECT_TRUE(f.OK);
        EXPECT_EQ(codigos(), c.esperados);
        // The rows alone would not tell a bound value from one pasted into the SQL with its quotes
        // doubled; this check does.
        EXPECT_FALSE(tabela_->sqlText().contains(QString::fromUtf8(c.valor)));
    }
    // Counted through the admin connection, outside the filtered query, to show that the delete
    // text was not run.
    EXPECT_EQ(admin("select count(*) from trelm.filtro_teste"), "5");
}

// A criterion that cannot be used ends the run with an error message and OK false, and the query
// stays open with its old statement and rows.
TEST_F(FiltroGlobal2Test, BadCriteriaLeaveTheQueryAsItWas)
{
    struct Case {
        const char* campo;
        const char* operador;
        const char* valor;
        const char* mensagem;
    };
    // 31/02/2024 has the right shape but is no calendar date, and it gets the message about dates.
    // The other cases share the general message: a number with a comma, a prefix search on a
    // numeric column, a field name with a quote in it that would end the quoted identifier, and an
    // operator the dialog does not accept.
    const Case cases[] = {
        {"NASCIMENTO", "IGUAL", "31/02/2024", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"VALOR", "IGUAL", "10,5", "Erro no Critério de Seleção!"},
        {"VALOR", "IGUAL", "10,500", "Erro no Critério de Seleção!"}, // not ten thousand five hundred
        {"CODIGO", "INICIADO", "1", "Erro no Critério de Seleção!"},
        {"nome\" = nome or \"1", "IGUAL", "x", "Erro no Critério de Seleção!"}, // not a column of the query
        {"NOME", "LIKE", "x", "Erro no Critério de Seleção!"},
    };
    // Taken once for the whole loop, since none of the cases may change the statement.
    const QStringList antes = tabela_->sql();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        ScriptedDialogs script;
        TF_FiltroGlobal2 f;
        criterio(f, "E", c.campo, c.operador, c.valor);
        // The dialog is accepted first and the error message comes after it, so the two answers
        // are queued in that order.
        script.modal([](QDialog& d) { d.accept(); });
        script.ok(QString::fromUtf8(c.mensagem));
        f.Filtro(*tabela_);
        EXPECT_FALSE(f.OK);
        // The message is the last dialog recorded, hence back().
        EXPECT_EQ(script.records().back().icon, ui::Icon::Error);
        EXPECT_EQ(tabela_->sql(), antes);
        EXPECT_TRUE(tabela_->isActive());
        EXPECT_EQ(codigos().size(), 5);
    }
}

TEST_F(FiltroGlobal2Test, TheWindowsOwnParametersStayBoundWhateverTheirNames)
{
    // The window's own parameters may be named like the filter's.
    tabela_->close();
    // The own condition sits inside the subselect, away from the part the filter rewrites. There
    // is no WHERE marker here, so the filter has to work with the ORDER BY marker alone.
    tabela_->setSql(QStringList{QStringLiteral("SELECT * FROM (SELECT codigo, nome, nascimento, valor, obs"),
                                QStringLiteral("  FROM trelm.filtro_teste"),
                                QStringLiteral("  WHERE codigo > :FILTRO_MINIMO AND codigo <> :FILTRO1) X"),
                                QStringLiteral("/* Clausula ORDER BY */"),
                                QStringLiteral("ORDER BY codigo")});
    // Codes above 1 and other than 5 leave 2, 3 and 4 as the starting rows.
    tabela_->setParam(QStringLiteral("FILTRO_MINIMO"), 1, db::FieldType::Integer);
    tabela_->setParam(QStringLiteral("FILTRO1"), 5, db::FieldType::Integer);
    tabela_->open();
    ASSERT_EQ(codigos(), (QList<int>{2, 3, 4}));

    ScriptedDialogs script;
    TF_FiltroGlobal2 f;
    // Of the values 20, 30.25 and 40, the first two are below 35, which leaves codes 2 and 3.
    criterio(f, "E", "VALOR", "MENOR", "35");
    filtra(f, script);
    ASSERT_TRUE(f.OK);
    EXPECT_EQ(codigos(), (QList<int>{2, 3}));
    // FILTRO1 already belongs to the window, so the filter's numbering moves on to FILTRO2.
    // Reusing the name would overwrite the 5 and bring code 5 into the subselect.
    EXPECT_TRUE(tabela_->sqlText().contains(QStringLiteral("\"VALOR\" < :FILTRO2")));
    EXPECT_EQ(tabela_->param(QStringLiteral("FILTRO1")).toInt(), 5);

    // Again, and then without criteria: the old filter's values go, the window's stay.
    f.Q_Criterio.edit();
    // The operator is changed before the value, for the reason given at criterio. Above 25 are
    // 30.25 and 40, so codes 3 and 4 remain.
    f.Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("MAIOR"));
    f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).setValue(QStringLiteral("25"));
    f.Q_Criterio.post();
    filtra(f, script);
    EXPECT_EQ(codigos(), (QList<int>{3, 4}));
    f.Q_Criterio.remove();
    filtra(f, script);
    EXPECT_EQ(codigos(), (QList<int>{2, 3, 4}));
    // The filter's own parameter leaves with its line, while the window's two keep their values.
    EXPECT_FALSE(tabela_->params().contains(QStringLiteral("FILTRO2")));
    EXPECT_EQ(tabela_->param(QStringLiteral("FILTRO_MINIMO")).toInt(), 1);
    EXPECT_EQ(script.texts().count(QStringLiteral("F_FiltroGlobal2")), 3); // no error message
}

// The rules for a new row and for a changed operator are checked on the dialog while it is open,
// so the expectations stand inside the modal callback.
TEST_F(FiltroGlobal2Test, NewRowsAndOperatorChangesFollowTheRules)
{
    ScriptedDialogs script;
    TF_FiltroGlobal2 f;
    script.modal([&](QDialog&) {
        // A new row starts as E, IGUAL and the first column of the query, ready for a value.
        f.B_Insere->click();
        EXPECT_EQ(f.Q_Criterio.fieldByName(QStringLiteral("CONECTOR")).asString(), QStringLiteral("E"));
        EXPECT_EQ(f.Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("IGUAL"));
        EXPECT_EQ(f.Q_Criterio.fieldByName(QStringLiteral("CAMPO")).asString(), QStringLiteral("CODIGO"));
        f.Q_Criterio.edit();
        f.Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("ENTRE"));
        f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).setValue(QStringLiteral("1"));
        f.Q_Criterio.fieldByName(QStringLiteral("VALOR2")).setValue(QStringLiteral("2"));
        // MAIOR takes one value, so leaving ENTRE clears VALOR2 and keeps VALOR1; NULO takes none
        // and clears VALOR1 too.
        f.Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("MAIOR"));
        EXPECT_TRUE(f.Q_Criterio.fieldByName(QStringLiteral("VALOR2")).isNull());
        EXPECT_EQ(f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).asString(), QStringLiteral("1"));
        f.Q_Criterio.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("NULO"));
        EXPECT_TRUE(f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).isNull());
        f.Q_Criterio.post();
        // The row was posted, yet leaving by B_Cancela must not filter: OK stays false and the
        // five rows remain.
        f.B_Cancela->click();
    });
    f.Filtro(*tabela_);
    EXPECT_FALSE(f.OK);
    EXPECT_EQ(codigos().size(), 5);
}

} // namespace
} // namespace trelm::test
