// The browse windows reach the filter dialogs through their "&Filtro" buttons, and the criteria
// they keep come back on the next use.

#include "framework/filters/U_FiltroGlobal.h"
#include "framework/filters/U_FiltroGlobal2.h"
#include "framework/forms/U_EntryGrid2.h"
#include "framework/forms/U_EntryGrid5.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Creates a small table for the browse windows and connects them with the filter dialogs. Nothing
// is opened here: the windows open their own MainTable when they are shown.
class RegistroFiltrosTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        db().adminExec("create table trelm.filtro_teste (codigo numeric(5), nome varchar(40));"
                       "grant select on trelm.filtro_teste to trelm_user;"
                       "insert into trelm.filtro_teste values (1, 'Ana'), (2, 'Bia'), (3, 'O''Hara')");
        // Without this registration the windows' B_Filtro would not reach the two dialogs under
        // test.
        RegistraDialogosFiltro();
    }
    // Serves both window generations, as it needs nothing but a MainTable. It has to run before
    // show(), which opens the table. The WHERE marker starts with nothing under it.
    template <typename Janela>
    static void prepara(Janela& janela)
    {
        janela.MainTable->setSql(QStringList{QStringLiteral("select codigo, nome from trelm.filtro_teste"),
                                             QStringLiteral("/* Clausula WHERE */"),
                                             QStringLiteral("/* Clausula ORDER BY */"),
                                             QStringLiteral("order by codigo")});
    }
    static int linhas(dataset::Query& q) { return q.recordCount(); }
};

TEST_F(RegistroFiltrosTest, BrowseWindowFiltersThroughTheCriteriaGrid)
{
    ScriptedDialogs script;
    TF_EntryGrid5 janela;
    prepara(janela);
    janela.show();
    ASSERT_EQ(linhas(*janela.MainTable), 3);
    // The dialog is created inside the window's click, so the test reaches it through the
    // callback's argument; the cast relies on it being a TF_FiltroGlobal2.
    script.modal([](QDialog& d) {
        auto& f = static_cast<TF_FiltroGlobal2&>(d);
        f.B_Insere->click();
        f.Q_Criterio.edit();
        // The new row already holds the connector E and the operator IGUAL, so column and value
        // are enough.
        f.Q_Criterio.fieldByName(QStringLiteral("CAMPO")).setValue(QStringLiteral("NOME"));
        f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).setValue(QStringLiteral("O'Hara"));
        f.Q_Criterio.post();
        f.B_Ok->click();
    }, QStringLiteral("F_FiltroGlobal2"));
    janela.B_Filtro->click();
    EXPECT_EQ(linhas(*janela.MainTable), 1);
    // The window keeps its own copy of the criteria, which outlives the dialog and fills the next
    // one.
    EXPECT_EQ(janela.Q_Criterio_Filtro2->recordCount(), 1);

    // The kept criterion comes back in the dialog.
    script.modal([](QDialog& d) {
        auto& f = static_cast<TF_FiltroGlobal2&>(d);
        EXPECT_EQ(f.Q_Criterio.recordCount(), 1);
        EXPECT_EQ(f.Q_Criterio.fieldByName(QStringLiteral("VALOR1")).asString(), QStringLiteral("O'Hara"));
        // Cancelling the second dialog leaves the first filter in force, hence still one row
        // below.
        f.B_Cancela->click();
    });
    janela.B_Filtro->click();
    EXPECT_EQ(linhas(*janela.MainTable), 1);
}

TEST_F(RegistroFiltrosTest, OlderBrowseWindowKeepsTheCriterionAndSortBetweenUses)
{
    ScriptedDialogs script;
    TF_EntryGrid2 janela;
    prepara(janela);
    janela.show();
    script.modal([](QDialog& d) {
        auto& f = static_cast<TF_FiltroGlobal&>(d);
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(QStringLiteral("NOME"), Qt::MatchExactly).value(0));
        // The click opens a value prompt; its answer, "Bia", is queued below, before the window's
        // button is pressed.
        f.botao(QStringLiteral("<>"))->click();
        f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems(QStringLiteral("NOME"), Qt::MatchExactly).value(0));
        f.CheckDecrescente->setChecked(true);
        f.botao(QStringLiteral("&Adiciona >>"))->click();
        d.findChild<QPushButton*>(QStringLiteral("B_Ok"))->click();
    }, QStringLiteral("F_FiltroGlobal"));
    script.type(QStringLiteral("Bia"));
    janela.B_Filtro->click();
    ASSERT_EQ(linhas(*janela.MainTable), 2);
    // Without Bia there remain Ana and O'Hara, and the descending sort puts O'Hara first.
    EXPECT_EQ(janela.MainTable->valueAt(0, QStringLiteral("NOME")).toString(), QStringLiteral("O'Hara"));
    // The kept sort is the list item as a whole in quotes, so here desc stands inside them.
    EXPECT_EQ(janela.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME desc\""));

    script.modal([](QDialog& d) {
        auto& f = static_cast<TF_FiltroGlobal&>(d);
        // The memo comes back from what the window kept, as readable text with the literal and not
        // with a parameter name.
        EXPECT_EQ(f.MemoWhere->toPlainText(), QStringLiteral(" \"NOME\" <> 'Bia'"));
        EXPECT_EQ(f.ListFieldOrderSelect->item(0)->text(), QStringLiteral("NOME desc"));
        f.reject();
    });
    janela.B_Filtro->click();
    EXPECT_EQ(linhas(*janela.MainTable), 2);
}

} // namespace
} // namespace trelm::test
