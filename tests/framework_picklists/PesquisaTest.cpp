/*
 * Drives the pick-list dialogs over five seeded entities, covering search, sorting, multiple
 * selection, keys and menus. A test queues a callback with script.modal and then calls Open; the
 * callback runs while the dialog is up, searches, checks the query, and ends the dialog by a
 * button or a search that closes it. Open then returns the chosen value, or null or no value on
 * cancel. The dialogs are reached by reference through F_ functions and reopened within a test, so
 * text and parameters set before Open take part in it.
 */
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/picklists/U_PesquisaGlobal5Report.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace trelm::test {
namespace {

// The quoted aliases serve as column titles, and tests pick the search column by them. Column 1 is
// the code and column 2 the name, which is what the numbers passed to Open refer to.
const QString kEntidades = QStringLiteral(
    "select codigo_entidade \"Código\", nome \"Nome\" from trelm_ven.entidade");

// One search typed in a pick list and the names it must find.
struct CasoBusca {
    const char* texto;
    // Must match an entry of ComboBox2, such as "Contendo" or ">=".
    const char* operador;
    bool identico; // "&Idêntico", else "&Maiúsculas"
    // Written in sorted order, because nomes sorts what it reads.
    QStringList esperados;
};

class PesquisaTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        // The names are chosen to collide: one has an apostrophe and an accent, two differ only
        // after "Desconto 50", and two start with "Outr". Code 103 is the one inactive row, so
        // filters on ativa give four rows instead of five.
        db().adminExec(
            "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values"
            " (1, 101, 'Fazenda D''Ávila', 1),"
            " (2, 102, 'Desconto 50%', 1),"
            " (3, 103, 'Desconto 50 reais', 0),"
            " (4, 104, 'Outro Pecuarista', 1),"
            " (5, 105, 'Outra Fazenda', 1)");
    }
    void TearDown() override
    {
        // Comes before the base tear-down, so the lists are let go while the database set-up still
        // stands.
        LiberaPesquisas();
        Database1Test::TearDown();
    }
    // Types the search text and runs the search with the given operator and case mode.
    static void pesquisa(TPesquisaBase& d, const QString& texto, const QString& operador,
                         QRadioButton* caso = nullptr)
    {
        // On a combo that is not editable, Qt ignores a text that is not among the entries, so a
        // misspelt operator would leave the former one in force.
        d.ComboBox2->setCurrentText(operador);
        (caso ? caso : d.RB_Maiusculas)->setChecked(true);
        d.Word_Search->setText(texto);
        d.Pesquisa();
    }
    // Sorted so that expectations do not depend on the order in which the database returns the
    // rows.
    static QStringList nomes(dataset::Query& q)
    {
        QStringList r;
        for (int i = 0; i < q.recordCount(); ++i)
            r << q.valueAt(i, QStringLiteral("Nome")).toString();
        r.sort();
        return r;
    }
    // Runs each search; the typed text never reaches the statement.
    static void busca(TPesquisaBase& d, const std::vector<CasoBusca>& casos)
    {
        for (const CasoBusca& c : casos) {
            SCOPED_TRACE(c.texto);
            pesquisa(d, QString::fromUtf8(c.texto), QString::fromLatin1(c.operador),
                     c.identico ? d.RB_Identico : d.RB_Maiusculas);
            EXPECT_EQ(nomes(d.Query), c.esperados);
            // Empty text is left out of the check below, since every string contains the empty
            // one.
            const QString texto = QString::fromUtf8(c.texto).trimmed();
            EXPECT_FALSE(!texto.isEmpty() && d.Query.sqlText().contains(texto));
        }
    }
};

// Searches by name but returns the code: the search column and the result column are separate
// arguments of Open.
TEST_F(PesquisaTest, ReturnsTheChosenValueAndNullOnCancel)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal2& d = F_PesquisaGlobal2();
    script.modal([&](QDialog&) {
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        pesquisa(d, QStringLiteral("pecuarista"), QStringLiteral("Contendo"));
        // A failed ASSERT leaves only this callback, not the test, so the click on OK below it
        // would be skipped.
        ASSERT_EQ(d.Query.recordCount(), 1);
        d.B_Ok->click();
    }, QStringLiteral("F_PesquisaGlobal2"));
    EXPECT_EQ(d.Open(kEntidades, 1, 2, 1, pgWordSearch).toInt(), 104);
    // Open closes the query before returning, so rows have to be read while the dialog is up.
    EXPECT_FALSE(d.Query.isActive());

    script.modal([&](QDialog&) { d.B_Cancela->click(); });
    const QVariant cancelado = d.Open(kEntidades, 1, 2, 1, pgSingle);
    EXPECT_TRUE(cancelado.isNull());
    // The dialog is closed by now and isVisible would be false for any child. isVisibleTo asks
    // whether the panel would show if the dialog did, which proves that pgSingle hides it.
    EXPECT_FALSE(d.PanelPesquisa->isVisibleTo(&d));
}

TEST_F(PesquisaTest, QuotesAndPercentSignsAreSearchedAsValues)
{
    // "=" takes the percent sign literally and finds one row, while "Finalizado" puts a wildcard
    // in front: "%50%" also fits "Desconto 50 reais". The two texts shaped like SQL must find
    // nothing, and the empty text finds all five rows. "OUTR" fails with exact case, as the names
    // are spelt "Outr", whereas "outr" succeeds when case is ignored.
    const std::vector<CasoBusca> casos = {
        {"d'ávila", "Contendo", false, {QStringLiteral("Fazenda D'Ávila")}},
        {"Desconto 50%", "=", true, {QStringLiteral("Desconto 50%")}},
        // A typed "%" is the pattern's own wildcard, inside the bound value.
        {"50%", "Finalizado", true, {QStringLiteral("Desconto 50 reais"), QStringLiteral("Desconto 50%")}},
        {"x' or '1'='1", "Contendo", false, {}},
        {"'; delete from trelm_ven.entidade; --", "=", true, {}},
        {"", "Contendo", false, {QStringLiteral("Desconto 50 reais"), QStringLiteral("Desconto 50%"),
                                  QStringLiteral("Fazenda D'Ávila"), QStringLiteral("Outra Fazenda"),
                                  QStringLiteral("Outro Pecuarista")}},
        {"OUTR", "Iniciado", true, {}},
        {"outr", "Iniciado", false, {QStringLiteral("Outra Fazenda"), QStringLiteral("Outro Pecuarista")}},
    };
    ScriptedDialogs script;
    TF_PesquisaGlobal2& d = F_PesquisaGlobal2();
    script.modal([&](QDialog&) {
        busca(d, casos);
        EXPECT_EQ(d.Query.sql().mid(3, 2),
                  (QStringList{QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("WHERE Upper(CAST(\"Nome\" AS VARCHAR(4000))) LIKE :WordSearch")}));
        d.B_Cancela->click();
    });
    d.Open(kEntidades, 1, 2, 1, pgWordSearch);
    // Five rows still there show that the typed delete was compared as a value and not run.
    EXPECT_EQ(admin("select count(*) from trelm_ven.entidade"), "5");
}

TEST_F(PesquisaTest, NumericColumnsAreSearchedAndSortedByTitle)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal2& d = F_PesquisaGlobal2();
    script.modal([&](QDialog&) {
        d.ComboBox1->setCurrentText(QStringLiteral("Código"));
        // Codes 101 to 105 all start with "10", so the numeric column is matched as text here.
        pesquisa(d, QStringLiteral("10"), QStringLiteral("Iniciado"));
        EXPECT_EQ(d.Query.recordCount(), 5);
        // Leaves 103, 104 and 105.
        pesquisa(d, QStringLiteral("103"), QStringLiteral(">="), d.RB_Identico);
        EXPECT_EQ(d.Query.recordCount(), 3);
        d.OrdenaColuna(1); // by name, ascending; the search stays
        // Of the three rows left, "Desconto 50 reais" comes before both "Outr" names, and the
        // count below shows that sorting kept the condition.
        EXPECT_EQ(d.Query.valueAt(0, QStringLiteral("Nome")).toString(), QStringLiteral("Desconto 50 reais"));
        EXPECT_EQ(d.Query.recordCount(), 3);
        d.B_Cancela->click();
    });
    d.Open(kEntidades, 1, 2, 1, pgWordSearch);
}

TEST_F(PesquisaTest, DatesAreSearchedAsTheyAreShown)
{
    // The grant is needed because the lists query as trelm_user, not as the admin who creates the
    // table. Ana is at midnight, Bia on the same day at 14:30, Caio a year earlier, and Davi has
    // no date and must not turn up in any search.
    db().adminExec("create table trelm.pesquisa_datas (nome varchar(40), data oracle.date);"
                   "grant select on trelm.pesquisa_datas to trelm_user;"
                   "insert into trelm.pesquisa_datas values ('Ana', '2026-03-15'), ('Bia', '2026-03-15 14:30:00'),"
                   " ('Caio', '2025-03-15'), ('Davi', null)");
    // Contendo, Iniciado and Finalizado work on the shown text, day first, so "15/03" finds two
    // years and "2026-03-15" finds nothing. "03/2025" matches at the end, so midnight is shown
    // without a time. "=" and ">" compare the moment: 15/03/2026 means midnight, which equals Ana,
    // while Bia at 14:30 is later.
    const std::vector<CasoBusca> casos = {
        {"15/03/2026", "Contendo", false, {QStringLiteral("Ana"), QStringLiteral("Bia")}},
        {"15/03", "Iniciado", false, {QStringLiteral("Ana"), QStringLiteral("Bia"), QStringLiteral("Caio")}},
        {"03/2025", "Finalizado", true, {QStringLiteral("Caio")}},
        {"14:30", "Contendo", true, {QStringLiteral("Bia")}},
        {"15/03/2026", "=", false, {QStringLiteral("Ana")}},
        {"15/03/2026", "=", true, {QStringLiteral("Ana")}},
        {"15/03/2026", ">", true, {QStringLiteral("Bia")}},
        {"2026-03-15", "Contendo", false, {}},
    };
    ScriptedDialogs script;
    TF_PesquisaGlobal2& d = F_PesquisaGlobal2();
    script.modal([&](QDialog&) {
        d.ComboBox1->setCurrentText(QStringLiteral("Data"));
        busca(d, casos);
        d.B_Cancela->click();
    });
    d.Open(QStringLiteral("select nome \"Nome\", data \"Data\" from trelm.pesquisa_datas"), 1, 1, 1, pgWordSearch);
}

TEST_F(PesquisaTest, NewerPickListClosesByItselfOnASingleRow)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal5& d = F_PesquisaGlobal5();
    script.modal([&](QDialog&) {
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        // The search button is off on opening and must be on once a text has been searched, as
        // checked further down.
        EXPECT_FALSE(d.B_Pesquisa->isEnabled());
        // Sorted by the default sort column.
        EXPECT_EQ(d.Query.valueAt(0, QStringLiteral("Nome")).toString(), QStringLiteral("Desconto 50 reais"));
        pesquisa(d, QStringLiteral("nada"), QStringLiteral("Iniciado"));
        EXPECT_TRUE(d.isVisible()); // none: stays open on an empty grid
        EXPECT_TRUE(d.Query.isEmpty());
        pesquisa(d, QStringLiteral("outr"), QStringLiteral("Iniciado"));
        EXPECT_TRUE(d.isVisible()); // two: stays open on the first
        EXPECT_EQ(d.Query.recNo(), 0);
        EXPECT_TRUE(d.B_Pesquisa->isEnabled());
        d.Query.next();
        // A single match closes the dialog without a click, and Open returns that row's code, 104.
        pesquisa(d, QStringLiteral("outro"), QStringLiteral("Iniciado"));
        EXPECT_FALSE(d.isVisible());
    });
    // The last argument is the default sort column. Sorted by code, the first row would have been
    // 101 rather than the 103 checked on opening.
    EXPECT_EQ(d.Open(kEntidades, 1, 2, 1, pgWordSearch, QStringLiteral("Nome")).toInt(), 104);
}

TEST_F(PesquisaTest, MultiSelectReturnsTheTickedActiveRows)
{
    // SEL feeds the tick boxes and ATIVO the active and inactive filters, so neither is offered as
    // a search column.
    const QString sql = QStringLiteral(
        "select 0 SEL, codigo_entidade CODIGO, nome NOME, ativa ATIVO from trelm_ven.entidade");
    ScriptedDialogs script;
    TF_PesquisaGlobal5Report& d = F_PesquisaGlobal5Report();

    // Opens on the active rows; ticking both flags shows all, inactive ones in red.
    d.parametrosPesquisa.Sql = sql;
    // Parameters have to be filled before every Open, because Open puts them back to their
    // defaults.
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    script.modal([&](QDialog&) {
        EXPECT_EQ(d.Query.recordCount(), 4);
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("NOME"));
        EXPECT_EQ(d.ComboBox1->count(), 2); // neither SEL nor the flag
        d.cbInativos->click();
        EXPECT_EQ(d.Query.recordCount(), 5);
        d.Query.locate(QStringLiteral("CODIGO"), 103);
        // recNo counts from zero, so it serves directly as the model row.
        const QModelIndex linha = d.Modelo->index(d.Query.recNo(), 1);
        EXPECT_EQ(d.Modelo->data(linha, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // Unticking the active flag leaves 103 alone, and a single row closes the dialog with that
        // row as the answer although it was never ticked.
        d.cbAtivos->click();
        EXPECT_FALSE(d.isVisible()); // only the inactive one left: the answer at once
    });
    EXPECT_EQ(d.Open(), QStringList{QStringLiteral("103")});
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty()); // parameters back to their defaults

    // Several rows, some ticked.
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Column 2 is the name, so the answer holds names instead of codes.
    d.parametrosPesquisa.ResultField = 2;
    script.modal([&](QDialog&) {
        // Ticks the four active rows, then 102 is unticked. Inverting turns 101, 104, 105 into 102
        // alone, and inverting again brings the three back; they are expected in row order, not
        // sorted by name.
        d.b_SelecionarTodos->click();
        d.Query.locate(QStringLiteral("CODIGO"), 102);
        d.Modelo->setData(d.Modelo->index(d.Query.recNo(), 0), Qt::Unchecked, Qt::CheckStateRole);
        d.b_InverterSelecao->click();
        d.b_InverterSelecao->click();
        d.B_Ok->click();
    });
    EXPECT_EQ(d.Open(), (QStringList{QStringLiteral("Fazenda D'Ávila"), QStringLiteral("Outro Pecuarista"),
                                     QStringLiteral("Outra Fazenda")}));

    // None ticked gives an empty list; cancel gives none.
    for (bool ok : {true, false}) {
        d.parametrosPesquisa.Sql = sql;
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        script.modal([&](QDialog&) { (ok ? d.B_Ok : d.B_Cancela)->click(); });
        const auto r = d.Open();
        // The optional tells the two apart: OK with no tick gives a list of size zero, cancel
        // gives no value.
        EXPECT_EQ(r.has_value(), ok);
        if (r)
            EXPECT_TRUE(r->isEmpty());
    }

    // Neither flag ticked: the search is refused with a message.
    d.parametrosPesquisa.Sql = sql;
    script.modal([&](QDialog&) {
        // The active flag is the one ticked on opening, so this click leaves neither and triggers
        // the message queued below, before the cancel.
        d.cbAtivos->click();
        d.B_Cancela->click();
    });
    script.ok(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    EXPECT_FALSE(d.Open().has_value());
}

// Opened with a text already in the search box: the box has the focus and the first key typed
// replaces the whole text; the current row is white on dark blue, the others black.
TEST_F(PesquisaTest, MultiSelectOpensReadyToTypeWithItsRowColours)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal5Report& d = F_PesquisaGlobal5Report();
    d.parametrosPesquisa.Sql = QStringLiteral("select codigo_entidade CODIGO, nome NOME from trelm_ven.entidade");
    // Set before Open so that the text is already in the box when the dialog appears.
    d.Word_Search->setText(QStringLiteral("Fa"));
    script.modal([&](QDialog&) {
        // focusWidget answers for the active window only, and a test run may not activate the
        // dialog by itself.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_TRUE(d.Word_Search->hasSelectedText());
        // Sent straight to the box. Because its text is selected, the key replaces "Fa" and gives
        // "O", not "FaO".
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_O, Qt::ShiftModifier, QStringLiteral("O"));
        QApplication::sendEvent(d.Word_Search, &tecla);
        EXPECT_EQ(d.Word_Search->text(), QStringLiteral("O"));
        const QPalette cores = d.DBGrid1->view()->palette();
        // Qt paints with the Inactive group when the window loses activation, so both groups need
        // the colours for the current row to keep its look.
        for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(cores.color(grupo, QPalette::Highlight), QColor(10, 36, 106));
            EXPECT_EQ(cores.color(grupo, QPalette::HighlightedText), QColor(Qt::white));
        }
        // The model answers black; the white of the current row comes from the palette's
        // HighlightedText.
        EXPECT_EQ(d.Modelo->data(d.Modelo->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        d.B_Cancela->click();
    });
    EXPECT_FALSE(d.Open().has_value());
}

TEST_F(PesquisaTest, SingleSelectAnswersAtOnceWhenTheFirstSearchFindsOneRow)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal5Report& d = F_PesquisaGlobal5Report();
    // The condition leaves one row, and no dialog callback is queued: Open must answer before
    // showing anything.
    d.parametrosPesquisa.Sql = QStringLiteral("select codigo_entidade, nome from trelm_ven.entidade where id_entidade = 4");
    EXPECT_EQ(d.Open(), QStringList{QStringLiteral("104")});
    EXPECT_TRUE(script.records().empty()); // never shown
}

TEST_F(PesquisaTest, OldestPickListBindsTheSearchAndTogglesTheSort)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal& d = F_PesquisaGlobal();
    // This list does not take its SQL through Open. The caller sets session, statement, result
    // column and WordSearch, and the dialog binds :wordsearch.
    d.Query.setSession(&sessao());
    d.Query.setSql(QStringLiteral("select codigo_entidade \"Código\", nome \"Nome\" from trelm_ven.entidade\n"
                                  "WHERE upper(nome) like :wordsearch and ativa = :ativa"));
    // Bound by the caller and must survive the dialog's own binding: the opening shows the four
    // active rows.
    d.Query.setParam(QStringLiteral("ativa"), 1);
    d.ResultField = 2;
    d.WordSearch = true;
    script.modal([&](QDialog&) {
        EXPECT_EQ(d.Query.recordCount(), 4);
        d.RB_Iniciado->setChecked(true);
        // The typed percent sign works as a wildcard, so "Desconto 50 reais" would fit too, but it
        // is inactive and ativa = 1 drops it.
        d.Word_Search->setText(QStringLiteral("desconto 50%"));
        d.B_Pesquisa->click();
        ASSERT_EQ(d.Query.recordCount(), 1);
        // Widens the result to the three active names that contain an "o", so that there is
        // something to sort.
        d.Word_Search->setText(QStringLiteral("o"));
        d.RB_Conteudo->setChecked(true);
        d.B_Pesquisa->click();
        // The first call sorts ascending, the second descending, the third ascending again. The
        // direction shows in the trailing ORDER comment of the statement.
        OrdenaPorTitulo(d.Query, QStringLiteral("Nome"));
        EXPECT_EQ(d.Query.valueAt(0, 1).toString(), QStringLiteral("Desconto 50%"));
        OrdenaPorTitulo(d.Query, QStringLiteral("Nome"));
        EXPECT_EQ(d.Query.valueAt(0, 1).toString(), QStringLiteral("Outro Pecuarista"));
        EXPECT_TRUE(d.Query.sqlText().endsWith(QStringLiteral(" order by \"Nome\" DESC /* ORDER DESC */")));
        OrdenaPorTitulo(d.Query, QStringLiteral("Nome"));
        EXPECT_TRUE(d.Query.sqlText().endsWith(QStringLiteral(" order by \"Nome\" ASC /* ORDER ASC */")));
        // After the third sort the current row is "Desconto 50%". Open returns its column 2, and
        // GetResults still gives column 1 of the same row after the dialog has closed.
        d.B_Ok->click();
    });
    EXPECT_EQ(d.Open().toString(), QStringLiteral("Desconto 50%"));
    EXPECT_EQ(d.GetResults(1).toInt(), 102);

    // A sort the database refuses is undone after the message.
    d.Query.setSql(QStringLiteral("select nome \"Nome\" from trelm_ven.entidade"));
    // The new statement has no placeholders, so the parameters of the former one are dropped
    // before opening.
    d.Query.params().clear();
    d.Query.open();
    script.ok(QStringLiteral("Erro no filtro!"));
    // The unknown column makes the database refuse the statement. The caller gets Abort after the
    // message, with the former SQL back and the query open again.
    EXPECT_THROW(OrdenaPorTitulo(d.Query, QStringLiteral("Inexistente")), platform::Abort);
    EXPECT_EQ(d.Query.sqlText(), QStringLiteral("select nome \"Nome\" from trelm_ven.entidade"));
    EXPECT_TRUE(d.Query.isActive());
}

TEST_F(PesquisaTest, OldestPickListGridMenuPressesSearchOkAndCancel)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal& d = F_PesquisaGlobal();
    d.Query.setSession(&sessao());
    d.Query.setSql(QStringLiteral("select codigo_entidade \"Código\", nome \"Nome\" from trelm_ven.entidade\n"
                                  "WHERE upper(nome) like :wordsearch and ativa = 1"));
    d.ResultField = 2;
    d.WordSearch = true;
    ASSERT_NE(d.PopupMenu1, nullptr);
    const QList<QAction*> itens = d.PopupMenu1->actions();
    ASSERT_EQ(itens.size(), 3);
    const std::pair<const char*, QKeySequence> esperados[] = {
        {"&Pesquisar", QKeySequence(Qt::Key_F3)}, {"OK", QKeySequence(Qt::Key_Return)}, {"Cancela", QKeySequence(Qt::Key_Escape)}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(itens[i]->text(), QString::fromLatin1(esperados[i].first));
        EXPECT_EQ(itens[i]->shortcut(), esperados[i].second);
    }
    // With this policy Qt only emits a signal on right click, and showing the menu is left to the
    // dialog.
    EXPECT_EQ(d.DBGrid1->view()->contextMenuPolicy(), Qt::CustomContextMenu);
    for (const bool ok : {true, false}) {
        script.modal([&](QDialog&) {
            d.Word_Search->setText(QStringLiteral("desconto"));
            // Triggering the action does what choosing the menu entry does. "desconto" with ativa
            // = 1 leaves 102 alone, and this list stays open on a single row until OK or cancel is
            // triggered.
            itens[0]->trigger();
            ASSERT_EQ(d.Query.recordCount(), 1);
            itens[ok ? 1 : 2]->trigger();
        });
        const QVariant escolhido = d.Open();
        EXPECT_EQ(escolhido.toString(), ok ? QStringLiteral("Desconto 50%") : QString());
        // A null value also turns into an empty string, so isNull is what tells the cancel apart.
        EXPECT_EQ(escolhido.isNull(), !ok);
    }
}

// The newer lists' grid menu shows the same keys as the oldest one's; Enter in the search box
// still searches (it is not taken as "OK"), and Enter in the grid then picks the current row.
TEST_F(PesquisaTest, NewerPickListMenuShowsItsKeysAndEnterSearchesThenPicks)
{
    ScriptedDialogs script;
    TF_PesquisaGlobal2& d = F_PesquisaGlobal2();
    const QList<QAction*> itens = d.PopupMenu1->actions();
    ASSERT_EQ(itens.size(), 3);
    const std::pair<const char*, QKeySequence> esperados[] = {
        {"&Pesquisar", QKeySequence(Qt::Key_F3)}, {"OK", QKeySequence(Qt::Key_Return)}, {"Cancela", QKeySequence(Qt::Key_Escape)}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(itens[i]->text(), QString::fromLatin1(esperados[i].first));
        EXPECT_EQ(itens[i]->shortcut(), esperados[i].second);
    }
    // Sends the key directly to the given widget, so the outcome depends on which one receives it
    // and not on the window's focus.
    const auto enter = [](QWidget* w) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &tecla);
    };
    QVariant primeiro;
    script.modal([&](QDialog&) {
        d.Word_Search->setText(QStringLiteral("outr"));
        enter(d.Word_Search);
        EXPECT_TRUE(d.isVisible());
        ASSERT_GE(d.Query.recordCount(), 2);
        // Read before Enter picks the row, because the query is closed once Open returns. The
        // variable lives outside the callback for the comparison at the end.
        primeiro = d.Query.field(0).value();
        enter(d.DBGrid1->view());
        EXPECT_FALSE(d.isVisible());
    });
    const QVariant escolhido = d.Open(kEntidades, 1, 2, 1, pgWordSearch);
    EXPECT_FALSE(escolhido.isNull());
    EXPECT_EQ(escolhido, primeiro);
    d.Word_Search->clear();
}

// The search's own pop-up menu ("Localizar", Enter) runs the search on the typed text and moves
// to the grid, in every pick list; the newer ones also show the grid's menu on the window.
TEST_F(PesquisaTest, SearchMenuSearchesAndMovesToTheGrid)
{
    ScriptedDialogs script;
    const QStringList outros{QStringLiteral("Outra Fazenda"), QStringLiteral("Outro Pecuarista")};
    // Checks the menu at once but only queues the search: nothing runs until the caller opens the
    // list, so each call must be followed by its Open.
    const auto procura = [&](QMenu* menu, QLineEdit* caixa, dataset::Query& q, QTableView* grade, QToolButton* cancela,
                             const char* texto) {
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QString::fromLatin1(texto));
        EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence(Qt::Key_Return));
        // The callback runs after procura has returned, so its parameters are captured by value
        // and the query as a pointer. Only outros is held by reference, as it lives to the end of
        // the test.
        script.modal([&outros, menu, caixa, consulta = &q, grade, cancela](QDialog& janela) {
            QApplication::setActiveWindow(&janela);
            caixa->setText(QStringLiteral("outr"));
            menu->actions()[0]->trigger();
            EXPECT_EQ(nomes(*consulta), outros);
            // The window was made active first, otherwise focusWidget could be null even with the
            // focus set correctly.
            EXPECT_EQ(QApplication::focusWidget(), grade);
            cancela->click();
        });
    };
    // Pairs a list with the widget that carries the search menu, the menu's text and a way to open
    // it, since the lists take their arguments differently.
    struct Caso {
        TPesquisaBase* d;
        QWidget* dono;
        const char* texto;
        std::function<void()> abre;
    };
    TF_PesquisaGlobal2& p2 = F_PesquisaGlobal2();
    TF_PesquisaGlobal5& p5 = F_PesquisaGlobal5();
    TF_PesquisaGlobal5Report& p5r = F_PesquisaGlobal5Report();
    const Caso casos[] = {
        {&p2, p2.PanelPesquisa, "&Localizar", [&] { EXPECT_TRUE(p2.Open(kEntidades, 1, 2, 1, pgWordSearch).isNull()); }},
        {&p5, p5.Word_Search, "Localizar", [&] { EXPECT_TRUE(p5.Open(kEntidades, 1, 2, 3, pgWordSearch, {}).isNull()); }},
        {&p5r, p5r.Word_Search, "Localizar", [&] {
             p5r.parametrosPesquisa.Sql = kEntidades;
             EXPECT_FALSE(p5r.Open().has_value());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.d->objectName().toStdString());
        EXPECT_EQ(c.d->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(c.dono->contextMenuPolicy(), Qt::CustomContextMenu);
        // Queues the callback that the next line's opening consumes; it ends with cancel, which is
        // why the opening functions expect no value.
        procura(c.d->PopupMenu2, c.d->Word_Search, c.d->Query, c.d->DBGrid1->view(), c.d->B_Cancela, c.texto);
        c.abre();
        c.d->Word_Search->clear();
    }

    // Handled apart from the table because its query has to be set up by the caller before
    // opening.
    TF_PesquisaGlobal& p = F_PesquisaGlobal();
    p.Query.setSession(&sessao());
    p.Query.setSql(QStringLiteral("select codigo_entidade \"Código\", nome \"Nome\" from trelm_ven.entidade\n"
                                  "WHERE upper(nome) like :wordsearch"));
    p.WordSearch = true;
    EXPECT_EQ(p.PanelPesquisa->contextMenuPolicy(), Qt::CustomContextMenu);
    procura(p.PopupMenu2, p.Word_Search, p.Query, p.DBGrid1->view(), p.B_Cancela, "&Localizar");
    EXPECT_TRUE(p.Open().isNull());
}

} // namespace
} // namespace trelm::test
