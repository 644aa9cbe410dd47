/*
 * Exercises the older filter dialog, in which buttons compose a criterion and a sort, and Filtro
 * returns a new statement and leaves the running of it to the caller. The base statement is
 * wrapped as a subselect, the criterion and sort go outside it, and the values travel separately
 * in ParametersValues. The fixture's aplica plays the part of the caller: it puts the statement
 * and its parameters into the query and reads the codes that come back. Answers to the dialogs are
 * queued before Filtro is called, in the order in which the clicks will ask for them.
 */
#include "framework/filters/U_FiltroGlobal.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// It carries a parameter of its own and no marker comments, so the tests also show that the
// wrapping keeps :limite bound.
const QString kBase = QStringLiteral("SELECT codigo, nome, nascimento, valor FROM trelm.filtro_teste WHERE codigo < :limite");

// Holds the open query that the dialog takes its columns from, and the helpers that drive the
// dialog's lists and buttons.
class FiltroGlobalTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        // Code 9 lies in February and has the highest value, so it would turn up in many of the
        // results if the base statement's limit were lost.
        db().adminExec(
            "create table trelm.filtro_teste (codigo numeric(5), nome varchar(40), nascimento date, valor numeric(12,2));"
            "grant select on trelm.filtro_teste to trelm_user;"
            "insert into trelm.filtro_teste values"
            " (1, 'Ana', '2024-01-31', 10.5), (2, 'Bia', '2024-02-01', 20), (3, 'O''Hara', '2024-02-29', 30.25),"
            " (4, 'Caio', '2024-03-01', 40), (5, 'Davi', '2024-02-15', 50), (9, 'Fora', '2024-02-10', 90)");
        tabela_ = std::make_unique<dataset::Query>(&sessao());
        tabela_->setSql(kBase);
        // With the limit at 9 the base statement gives codes 1 to 5.
        tabela_->setParam(QStringLiteral("limite"), 9);
        tabela_->open();
    }
    void TearDown() override
    {
        // The query goes before the base takes the session down.
        tabela_.reset();
        Database1Test::TearDown();
    }
    // Picks a column by its exact name. value(0) gives a null pointer when nothing matches, where
    // indexing an empty list would fail.
    static void escolhe(QListWidget* lista, const QString& nome)
    {
        lista->setCurrentItem(lista->findItems(nome, Qt::MatchExactly).value(0));
    }
    // What the browse window does with the answer.
    QList<int> aplica(TF_FiltroGlobal& f, const QString& comando)
    {
        tabela_->close();
        tabela_->setSql(comando);
        // The old parameters are dropped before the new ones are bound, so ParametersValues has to
        // bring the base statement's own :limite along with the filter's values.
        tabela_->params().clear();
        for (const db::Param& p : f.ParametersValues.items())
            tabela_->setParam(p.name, p.value, p.type);
        tabela_->open();
        QList<int> r;
        for (int i = 0; i < tabela_->recordCount(); ++i)
            r << tabela_->valueAt(i, QStringLiteral("CODIGO")).toInt();
        return r;
    }
    // The rows left by a criterion of one button on one column with the typed value, OK pressed.
    QList<int> filtraPorUmBotao(const QString& campo, const QString& botao, const QString& valor)
    {
        ScriptedDialogs script;
        TF_FiltroGlobal f;
        f.SQL_MAINTABLE = kBase;
        // The column is chosen before the button is clicked, because the button builds its
        // criterion for the current column and asks for the value at once.
        script.modal([&](QDialog& d) {
            escolhe(f.ListFieldWhere, campo);
            f.botao(botao)->click();
            d.findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
        });
        // This answers the value prompt that the click inside the callback opens; the callback
        // itself does not run until Filtro shows the dialog.
        script.type(valor, campo);
        return aplica(f, f.Filtro(*tabela_, false));
    }
    std::unique_ptr<dataset::Query> tabela_;
};

// Follows one criterion from the buttons to the rows: readable text in the memo, parameters in the
// returned statement, and the sorted result at the end.
TEST_F(FiltroGlobalTest, ComposedCriterionAndSortWrapTheBaseStatementWithBoundValues)
{
    ScriptedDialogs script;
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    script.modal([&](QDialog& d) {
        escolhe(f.ListFieldWhere, QStringLiteral("NOME"));
        f.botao(QStringLiteral("="))->click();
        f.botao(QStringLiteral("OU"))->click();
        escolhe(f.ListFieldWhere, QStringLiteral("NASCIMENTO"));
        f.botao(QStringLiteral("Período"))->click();
        // The memo shows the values as literals, with the quote doubled and the dates inside
        // TO_DATE. That text is for reading; the returned statement has FILTRO1 to FILTRO3 in
        // their places.
        EXPECT_EQ(f.MemoWhere->toPlainText(),
                  QStringLiteral(" \"NOME\" = 'O''Hara' OR  \"NASCIMENTO\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY')"
                                 " AND TO_DATE('29/02/2024', 'DD-MM-YYYY')"));
        escolhe(f.ListFieldOrder, QStringLiteral("VALOR"));
        // Checked before the column is added, since the direction becomes part of the added item,
        // "VALOR desc".
        f.CheckDecrescente->setChecked(true);
        f.botao(QStringLiteral("&Adiciona >>"))->click();
        EXPECT_EQ(f.ListFieldOrderSelect->item(0)->text(), QStringLiteral("VALOR desc"));
        // A column taken into the sort leaves the list of available ones, so it cannot be picked
        // twice.
        EXPECT_FALSE(f.ListFieldOrder->findItems(QStringLiteral("VALOR"), Qt::MatchExactly).size());
        d.findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    });
    script.type(QStringLiteral("O'Hara"), QStringLiteral("NOME"));
    // The period button asks twice, start first and then end, both times for the same column.
    script.type(QStringLiteral("01/02/2024"), QStringLiteral("NASCIMENTO"));
    script.type(QStringLiteral("29/02/2024"), QStringLiteral("NASCIMENTO"));
    const QString comando = f.Filtro(*tabela_, false);

    // In the sort only the column name is quoted and desc stays outside the quotes. Both sides are
    // turned into std::string so that a failure prints readable text.
    EXPECT_EQ(comando.toStdString(), (QStringLiteral("SELECT * FROM ( ") + kBase +
                           QStringLiteral(") X where ( \"NOME\" = :FILTRO1 OR  \"NASCIMENTO\" BETWEEN :FILTRO2 AND "
                                          ":FILTRO3)/* Clausula ORDER BY */ order by \"VALOR\" desc")).toStdString());
    EXPECT_EQ(f.ParametersValues.value(QStringLiteral("FILTRO1")).toString(), QStringLiteral("O'Hara"));
    EXPECT_EQ(f.Classificacao, QStringList{QStringLiteral("VALOR desc")});
    // O'Hara is code 3 and the period takes 2, 3 and 5; by falling value, 50, 30.25 and 20, that
    // gives 5, 3, 2.
    EXPECT_EQ(aplica(f, comando), (QList<int>{5, 3, 2})); // the query's own :limite keeps 9 out
}

TEST_F(FiltroGlobalTest, HiddenRunAppliesTheCallersConditionWithoutShowing)
{
    ScriptedDialogs script;
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    // The caller's condition is SQL, not a typed value: it goes into the statement as it is, in
    // parentheses and without a parameter.
    f.CONDICAO_EXTRA = QStringLiteral("codigo > 3");
    const QString comando = f.Filtro(*tabela_, true);
    EXPECT_EQ(comando.toStdString(), (QStringLiteral("SELECT * FROM ( ") + kBase + QStringLiteral(") X where (codigo > 3)")).toStdString());
    EXPECT_TRUE(script.records().empty());
    EXPECT_EQ(aplica(f, comando), (QList<int>{4, 5}));

    // A hidden run whose trial fails keeps the query's statement.
    TF_FiltroGlobal g;
    g.SQL_MAINTABLE = kBase;
    g.CONDICAO_EXTRA = QStringLiteral("coluna_inexistente = 1");
    // Even a hidden run reports a failed trial with a message, so the answer to it has to be
    // queued.
    script.ok(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
    // What comes back is the statement the query holds at this moment, which aplica set just
    // above, and not kBase.
    EXPECT_EQ(g.Filtro(*tabela_, true), tabela_->sqlText());
}

TEST_F(FiltroGlobalTest, TheWindowsOwnParametersStayBoundWhateverTheirNames)
{
    // The window's own parameters may be named like the filter's.
    const QString base = QStringLiteral("SELECT codigo, nome, nascimento, valor FROM trelm.filtro_teste "
                                        "WHERE codigo < :FILTRO_LIMITE AND codigo <> :FILTRO1");
    tabela_->close();
    tabela_->setSql(base);
    tabela_->params().clear();
    // Codes below 9 and other than 3 leave 1, 2, 4 and 5 before any filter.
    tabela_->setParam(QStringLiteral("FILTRO_LIMITE"), 9, db::FieldType::Integer);
    tabela_->setParam(QStringLiteral("FILTRO1"), 3, db::FieldType::Integer);
    tabela_->open();

    ScriptedDialogs script;
    // Builds the criterion directly, the SQL piece first and then its value, and runs hidden, so
    // no button or prompt takes part.
    auto filtra = [&](double minimo) {
        TF_FiltroGlobal f;
        f.SQL_MAINTABLE = base;
        f.Criterio.adicionaSql(QStringLiteral(" \"VALOR\" > "));
        f.Criterio.adicionaValor(minimo, db::FieldType::Float, QString::number(minimo));
        const QString comando = f.Filtro(*tabela_, true);
        // FILTRO1 is the window's, so the filter starts at FILTRO2. On the second call the query
        // still holds the FILTRO2 of the first, and the number must not climb to 3.
        EXPECT_TRUE(comando.contains(QStringLiteral("\"VALOR\" > :FILTRO2"))) << comando.toStdString();
        return aplica(f, comando);
    };
    // Above 15 are 20, 40 and 50; code 3 with 30.25 is kept out by the window's own FILTRO1.
    EXPECT_EQ(filtra(15), (QList<int>{2, 4, 5}));
    EXPECT_EQ(filtra(35), (QList<int>{4, 5}));
    EXPECT_TRUE(script.records().empty());
}

TEST_F(FiltroGlobalTest, TextSearchesFindDatesAsTheyAreShown)
{
    struct Case {
        const char* botao;
        const char* valor;
        QList<int> esperados;
    };
    // The pieces are looked for in DD/MM/YYYY text: 01/02, 29/02 and 15/02 hold "/02/2024", while
    // "2024-02" occurs in none of them.
    const Case cases[] = {
        {"Contendo", "/02/2024", {2, 3, 5}},
        {"Iniciado por", "29/02", {3}},
        {"Finalizado por", "03/2024", {4}},
        {"Contendo", "2024-02", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(filtraPorUmBotao(QStringLiteral("NASCIMENTO"), QString::fromUtf8(c.botao), QString::fromUtf8(c.valor)),
                  c.esperados);
    }
}

// A number typed with a comma is never read with the comma as a thousands separator: "10,500"
// is not ten thousand five hundred. Bound as the text typed, it reads as the session reads a
// number (decimal comma).
TEST_F(FiltroGlobalTest, ANumberIsNeverReadWithAThousandsSeparator)
{
    struct Case {
        const char* valor;
        QList<int> esperados;
    };
    // Blanks around a number do no harm. "10,500" is read as 10.5 and finds code 1, whereas the
    // criteria-grid dialog refuses a number with a comma.
    const Case cases[] = {{"10.5", {1}}, {" 40 ", {4}}, {"10,500", {1}}, {"30,25", {3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(filtraPorUmBotao(QStringLiteral("VALOR"), QStringLiteral("="), QString::fromLatin1(c.valor)), c.esperados);
    }
}

// Walks through the refusals in one sitting of the dialog: no column chosen, an impossible date, a
// cancelled prompt and a text that is no number, then ends with a criterion that works.
TEST_F(FiltroGlobalTest, ValueChecksAndMissingColumns)
{
    ScriptedDialogs script;
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    // The callback runs when Filtro opens the dialog. The answers queued after it have to keep the
    // order of these clicks, because each click uses up the next one.
    script.modal([&](QDialog& d) {
        f.botao(QStringLiteral("="))->click(); // no column chosen
        f.botao(QStringLiteral("Contendo"))->click();
        escolhe(f.ListFieldWhere, QStringLiteral("NASCIMENTO"));
        f.botao(QStringLiteral(">"))->click(); // not a date
        escolhe(f.ListFieldWhere, QStringLiteral("NOME"));
        f.botao(QStringLiteral("<>"))->click(); // cancelled
        // None of the four clicks so far may leave part of a criterion behind.
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
        escolhe(f.ListFieldWhere, QStringLiteral("VALOR"));
        f.botao(QStringLiteral("="))->click(); // not a number: the trial fails and the dialog stays
        d.findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
        EXPECT_TRUE(d.isVisible());
        // Without clearing, the criterion with "dez" would still be there and the next OK would
        // fail on it again.
        f.botao(QStringLiteral("&Limpar"))->click();
        escolhe(f.ListFieldWhere, QStringLiteral("NOME"));
        f.botao(QStringLiteral("Iniciado por"))->click();
        d.findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    });
    script.ok(QStringLiteral("Selecione um campo disponível!"));
    script.ok(QStringLiteral("Nenhum campo foi selecionado !"));
    script.type(QStringLiteral("31/02/2024"), QStringLiteral("NASCIMENTO"));
    script.ok(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
    // An empty optional stands for cancelling the prompt.
    script.type(std::nullopt, QStringLiteral("NOME"));
    script.type(QStringLiteral("dez"), QStringLiteral("VALOR"));
    script.ok(QStringLiteral("Erro no filtro!"));
    script.type(QStringLiteral(" '; drop table trelm.filtro_teste; -- "), QStringLiteral("NOME"));
    const QString comando = f.Filtro(*tabela_, false);
    // A text search casts the column to VARCHAR, whatever its type, before the comparison with
    // like.
    EXPECT_EQ(comando.toStdString(), (QStringLiteral("SELECT * FROM ( ") + kBase +
                           QStringLiteral(") X where ( CAST(\"NOME\" AS VARCHAR(4000)) like :FILTRO1)")).toStdString());
    // The outer blanks are trimmed and the percent sign of "begins with" is added to the bound
    // value, not to the SQL.
    EXPECT_EQ(f.ParametersValues.value(QStringLiteral("FILTRO1")).toString(),
              QStringLiteral("'; drop table trelm.filtro_teste; --%"));
    EXPECT_TRUE(aplica(f, comando).isEmpty());
    // All six rows are still there, code 9 included, since this count does not go through the base
    // statement.
    EXPECT_EQ(admin("select count(*) from trelm.filtro_teste"), "6");
    for (const DialogRecord& r : script.records())
        if (r.kind == DialogKind::Message)
            EXPECT_EQ(r.icon, ui::Icon::Error) << r.text.toStdString();
}

} // namespace
} // namespace trelm::test
