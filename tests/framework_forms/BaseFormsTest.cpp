// The browse windows of both generations over a real table (rights, buttons, title-click sort,
// filter, listing), the older editor, and the small bases (Enter, exit, OK/Cancel).

#include "framework/forms/C_DetailGrid7.h"
#include "framework/forms/U_Consult_Form5.h"
#include "framework/forms/U_DetailGrid2.h"
#include "framework/forms/U_EntryGrid2.h"
#include "framework/forms/U_Filter.h"
#include "framework/forms/U_Filter5.h"
#include "framework/forms/U_Single_Form.h"
#include "framework/reports/U_Preview.h"
#include "tests/framework_forms/FormsFixture.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace trelm::test {
namespace {

// The sort stands at the end of the statement, so the last lines are enough to check it.
QStringList ultimasLinhas(const dataset::Query& q, int n) { return q.sql().mid(q.sql().size() - n); }
// Moves the query to its first row and leaves it there. The name tells the order at a glance: Ana
// comes first by rising name, Carlos first by falling name or by ID.
QString primeiroNome(dataset::Query& q)
{
    q.first();
    return q.fieldByName(QStringLiteral("NOME")).asString();
}

// Checks that the buttons and the menu items beside them agree, for combinations of rights with a
// full or an empty list.
TEST_F(FormsTest, BrowseButtonsFollowRightsAndRecords)
{
    struct Caso {
        const char* nome;
        QString noInsert, noUpdate, noDelete;
        bool vazia;
        bool novo, altera, exclui, imprime;
    };
    // The value "1" is what takes a right away; "0", "2" and an empty value allow it. A denied
    // update still leaves B_Altera enabled, because it then opens the record for viewing. In an
    // empty list B_Novo is the one button of the four that stays enabled.
    const Caso casos[] = {
        {"todos os direitos", "", "", "", false, true, true, true, true},
        {"sem inserir e excluir", "1", "0", "1", false, false, true, false, true},
        {"2 e nulo permitem", "2", "", "2", false, true, true, true, true},
        {"sem alterar: abre a consulta", "0", "1", "0", false, true, true, true, true},
        {"lista vazia", "0", "0", "0", true, true, false, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The rights are set before the window is built, so that it finds them when it opens.
        direito("no_insert", caso.noInsert);
        direito("no_update", caso.noUpdate);
        direito("no_delete", caso.noDelete);
        TBrowseClientes browse;
        // The condition goes in at index 1, right after the select line, and before show() opens
        // the query.
        if (caso.vazia)
            browse.MainTable->sql().insert(1, QStringLiteral("where 1 = 0"));
        browse.show();
        EXPECT_EQ(browse.NO_Update, caso.noUpdate == "1");
        EXPECT_EQ(browse.B_Novo->isEnabled(), caso.novo);
        EXPECT_EQ(browse.B_Altera->isEnabled(), caso.altera);
        EXPECT_EQ(browse.B_Exclui->isEnabled(), caso.exclui);
        EXPECT_EQ(browse.B_Print->isEnabled(), caso.imprime);
        EXPECT_EQ(browse.Novo1->isEnabled(), caso.novo);
        EXPECT_EQ(browse.Altera1->isEnabled(), caso.altera);
        EXPECT_EQ(browse.Exclui1->isEnabled(), caso.exclui);
        EXPECT_EQ(browse.Imprime1->isEnabled(), caso.imprime);
        EXPECT_FALSE(browse.B_Pesquisa_Principal->isVisibleTo(&browse));
    }
}

TEST_F(FormsTest, RightsErrorEndsTheOpeningOfTheBrowse)
{
    // With the function gone, asking for the delete right fails while the window is opening.
    db().adminExec("drop function trelm__pkg_trelm.get_no_delete()");
    TBrowseClientes browse;
    browse.show();
    // Lets events that are still waiting run, so that a close queued during show() has taken
    // effect before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(browse.isVisible());
    EXPECT_FALSE(browse.MainTable->isActive());
    // The failure is to be reported once, and not again by later steps of the opening.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("get_no_delete"), Qt::CaseInsensitive)) << erros[0].toStdString();
}

TEST_F(FormsTest, TitleClickRewritesTheOrderBy)
{
    TBrowseClientes browse;
    browse.show();
    browse.Grid->model()->clickTitle(1);
    // The sort line goes under its marker, and both markers stay in place for the next click or
    // filter.
    EXPECT_EQ(ultimasLinhas(*browse.MainTable, 3),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(primeiroNome(*browse.MainTable), QStringLiteral("Ana"));
    browse.Grid->model()->clickTitle(0);
    // The second click replaces the first sort. Were it added, the ORDER BY "NOME" line would
    // still be there and this full comparison would fail.
    EXPECT_EQ(browse.MainTable->sql(), (QStringList{kSqlClientes[0], "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                    "ORDER BY \"ID\""}));
    EXPECT_EQ(primeiroNome(*browse.MainTable), QStringLiteral("Carlos"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FormsTest, TitleClickOnAStatementWithoutMarkersAddsThem)
{
    TBrowseClientes browse;
    browse.MainTable->setSql(QStringList{QStringLiteral("select id, nome from trelm.teste_forms")});
    browse.show();
    browse.Grid->model()->clickTitle(1);
    // Both markers are added, WHERE before ORDER BY, so a later filter finds its place above the
    // sort.
    EXPECT_EQ(browse.MainTable->sql(), (QStringList{"select id, nome from trelm.teste_forms", "/* Clausula WHERE */",
                                                    "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(primeiroNome(*browse.MainTable), QStringLiteral("Ana"));
}

// The window gets a second kind of grid here, linked so that repeated clicks on one title turn the
// direction round.
TEST_F(FormsTest, GridViewHeaderClickTogglesTheDirection)
{
    TBrowseClientes browse;
    auto* modelo = new ui::GridModel(browse.MainTable, &browse);
    modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    browse.cxGridTV = new ui::DataGrid(modelo, browse.Corpo);
    // With true as the second argument the sort lines carry ASC or DESC, which the lines of the
    // plain title click above do not.
    browse.LigaCliqueTitulo(browse.cxGridTV, true);
    browse.show();
    // The first click sorts upwards, the second downwards, and the third starts over.
    const QStringList esperado[] = {{"ORDER BY \"NOME\" ASC"}, {"ORDER BY \"NOME\" DESC"}, {"ORDER BY \"NOME\" ASC"}};
    const QString primeiro[] = {"Ana", "Carlos", "Ana"};
    for (int clique = 0; clique < 3; ++clique) {
        modelo->clickTitle(0);
        EXPECT_EQ(ultimasLinhas(*browse.MainTable, 1), esperado[clique]);
        EXPECT_EQ(primeiroNome(*browse.MainTable), primeiro[clique]);
    }
}

// The older browse window over the same table.
class TBrowseAntigo : public TF_EntryGrid2 {
public:
    // Sets the statement and builds the grid by hand. The column order matters to the tests: index
    // 0 is ID and index 1 is NOME.
    TBrowseAntigo()
    {
        setWindowTitle(QStringLiteral("Clientes"));
        MainTable->setSql(kSqlClientes);
        auto* modelo = new ui::GridModel(MainTable, this);
        modelo->addColumn(QStringLiteral("ID"), QStringLiteral("Código"));
        modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        Grid = new ui::DataGrid(modelo, Corpo);
        LigaCliqueTitulo(Grid);
        // Assigning the handler replaces the one that was there, so it calls MainTableAfterOpen
        // itself to keep the window's own work after an opening.
        MainTable->afterOpen = [this](dataset::Query&) {
            ++aberturas;
            MainTableAfterOpen();
        };
    }
    // Counts the openings of MainTable, so that a test can tell a reopened query from one left
    // alone.
    int aberturas = 0;
};

// In this generation the title click also toggles, and a statement without the ORDER BY marker is
// wrapped as a subselect.
TEST_F(FormsTest, OlderBrowseTitleClickTogglesAndWrapsAStatementWithoutMarker)
{
    TBrowseAntigo browse;
    browse.show();
    // The direction is repeated in a comment at the end of the sort line, so it can be read from
    // the statement itself.
    const char* sufixos[] = {" ASC /* ORDER ASC */", " DESC /* ORDER DESC */", " ASC /* ORDER ASC */"};
    const QString primeiro[] = {"Ana", "Carlos", "Ana"};
    for (int clique = 0; clique < 3; ++clique) {
        browse.Grid->model()->clickTitle(1);
        EXPECT_EQ(browse.MainTable->sql(),
                  (QStringList{kSqlClientes[0], kSqlClientes[1], "/* Clausula ORDER BY */",
                               QStringLiteral("ORDER BY \"NOME\"") + sufixos[clique]}));
        EXPECT_EQ(primeiroNome(*browse.MainTable), primeiro[clique]);
    }
    // The kept sort is the quoted column without its direction.
    EXPECT_EQ(browse.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME\""));

    browse.MainTable->close();
    browse.MainTable->setSql(QStringList{QStringLiteral("select id, nome from trelm.teste_forms")});
    browse.MainTable->open();
    browse.Grid->model()->clickTitle(1);
    // The last sort on this column was ascending too, so a remembered direction would give DESC
    // here. The new statement has no sort line yet and starts again with ASC.
    EXPECT_EQ(browse.MainTable->sql(), (QStringList{"SELECT * FROM (select id, nome from trelm.teste_forms) X",
                                                    "/* Clausula ORDER BY */", "ORDER BY \"NOME\" ASC /* ORDER ASC */"}));
    EXPECT_EQ(primeiroNome(*browse.MainTable), QStringLiteral("Ana"));

    OrdenaGridPorColuna(browse.Grid, 0);
    // Sorting through the function writes no direction at all, but it does update the kept sort.
    EXPECT_EQ(ultimasLinhas(*browse.MainTable, 1), QStringList{"ORDER BY \"ID\""});
    EXPECT_EQ(browse.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"ID\""));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The older browse lists its data-aware grid in the older listing: hidden columns are left out,
// and an empty list prints no page.
TEST_F(FormsTest, OlderBrowsePrintsTheVisibleColumnsAndNothingForAnEmptyList)
{
    for (const bool vazia : {false, true}) {
        TBrowseAntigo browse;
        if (vazia)
            browse.MainTable->sql().insert(1, QStringLiteral("where 1 = 0"));
        browse.show();
        // Hides the ID column in the view only; the model still has it, so the listing has to look
        // at what is visible.
        browse.Grid->view()->setColumnHidden(0, true);
        // Starts at -1 so that a preview that was never shown is not taken for one with no pages.
        // With a full list the same mistake shows up as an empty texto.
        int paginas = -1;
        QString texto;
        dialogos.modal([&](QDialog& w) {
            auto& preview = static_cast<TF_Preview&>(w);
            preview.NumEdit1Enter();
            paginas = preview.pageCount();
            // An empty list gives a document without pages, and pages[0] would then be out of
            // range.
            if (paginas > 0)
                texto = preview.document().pages[0].plainText();
            // Leaving the preview ends the modal loop and lets B_PrintClick return.
            preview.B_SairClick();
        }, QStringLiteral("F_Preview"));
        browse.B_PrintClick();
        // Compares two truth values: no pages exactly when the list is empty.
        EXPECT_EQ(paginas == 0, vazia) << paginas;
        if (!vazia) {
            EXPECT_TRUE(texto.contains(QStringLiteral("Listagem Clientes"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Bruno"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Código"))) << texto.toStdString();
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Unlike the newer window, this one does not look at the number of records, so the test denies two
// rights and empties the list at the same time.
TEST_F(FormsTest, OlderBrowseFollowsOnlyTheRights)
{
    direito("no_update", QStringLiteral("1"));
    direito("no_delete", QStringLiteral("1"));
    TBrowseAntigo browse;
    browse.MainTable->sql().insert(1, QStringLiteral("where 1 = 0"));
    browse.show();
    // With the update right denied the button is renamed for viewing and stays usable.
    EXPECT_EQ(browse.B_Altera->text(), QStringLiteral("&Visualiza"));
    EXPECT_TRUE(browse.B_Altera->isEnabled()); // not by the number of records
    EXPECT_FALSE(browse.B_Exclui->isEnabled());
    EXPECT_FALSE(browse.Exclui1->isEnabled());
    EXPECT_TRUE(browse.B_Novo->isEnabled());
    EXPECT_FALSE(browse.B_Localiza->isVisibleTo(&browse));
    EXPECT_EQ(browse.GetSQLPrincipal(), browse.MainTable->sqlText());
}

TEST_F(FormsTest, OlderFilterReopensOnlyWhenTheStatementChanged)
{
    TPedidoFiltroGlobal recebido;
    TResultadoFiltroGlobal resposta;
    // The lambda refers to local variables of this test, so the previous filter has to be put back
    // before the test ends.
    const FiltroGlobal anterior = RegistraFiltroGlobal([&](const TPedidoFiltroGlobal& pedido, QWidget*) {
        recebido = pedido;
        return resposta;
    });
    TBrowseAntigo browse;
    browse.ULTIMA_CONDICAO_EXTRA = QStringLiteral("ativo = 1");
    browse.show();
    ASSERT_EQ(browse.aberturas, 1);

    // The same statement in capitals counts as unchanged: the table is not reopened, and the new
    // criterion is not kept either.
    resposta.sql = browse.MainTable->sqlText().toUpper();
    resposta.criterio = QStringLiteral("Nome = Ana");
    browse.B_Filtro->click();
    EXPECT_EQ(browse.aberturas, 1);
    EXPECT_TRUE(browse.ULTIMO_CRITERIO_Filtro.isEmpty());
    // The request carries the statement the window started with and its extra condition, from
    // which the filter builds its own.
    EXPECT_EQ(recebido.sqlBase, browse.SQL_INICIAL_Filtro);
    EXPECT_EQ(recebido.condicaoExtra, QStringLiteral("ativo = 1"));

    resposta.sql = QStringLiteral("select id, nome from trelm.teste_forms where nome = :nome");
    // The parameter comes with the answer and has to be bound before the reopening, or :nome would
    // have no value.
    resposta.parametros.set(QStringLiteral("nome"), QStringLiteral("Ana"), db::FieldType::String);
    resposta.orderBy = QStringLiteral("\"NOME\"");
    browse.B_Filtro->click();
    EXPECT_EQ(browse.aberturas, 2);
    EXPECT_EQ(browse.MainTable->recordCount(), 1);
    EXPECT_EQ(browse.ULTIMO_CRITERIO_Filtro, QStringLiteral("Nome = Ana"));
    EXPECT_EQ(browse.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME\""));

    browse.B_Filtro->click();
    EXPECT_EQ(recebido.criterio, QStringLiteral("Nome = Ana")); // the next filter starts from them
    // The base is still the original statement and not the filtered one, so filters do not pile up
    // on each other.
    EXPECT_EQ(recebido.sqlBase, kSqlClientes.join('\n'));
    RegistraFiltroGlobal(anterior);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FormsTest, PrintListsTheGridInThePreview)
{
    // The title depends on the language: with 1 it is "Listagem" before the window's caption, with
    // 3 "Report" directly joined to it.
    for (const auto& [idioma, titulo] : {std::pair{1, "Listagem Clientes"}, std::pair{3, "ReportClientes"}}) {
        lang::Dispatcher::instance().setLanguage(idioma);
        TBrowseClientes browse;
        browse.show();
        QString texto;
        dialogos.modal([&](QDialog& w) {
            auto& preview = static_cast<TF_Preview&>(w);
            preview.NumEdit1Enter();
            // Guards pages[0] against a document without pages; texto then stays empty and the
            // checks below fail with a message instead of a crash.
            if (preview.pageCount() > 0)
                texto = preview.document().pages[0].plainText();
            preview.B_SairClick();
        }, QStringLiteral("F_Preview"));
        browse.B_Print->click();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Bruno"))) << texto.toStdString();
    }
    // The dispatcher is a single shared instance, so the language would otherwise carry over into
    // the tests that follow.
    lang::Dispatcher::instance().setLanguage(1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A filter dialog that changes the criteria it was given and ends with OK or Cancel.
class TFiltroTeste : public TFiltroGlobal2 {
public:
    // Makes a criteria query of its own with the statements of the window's one. Cached updates
    // keep its changes in memory, so they reach the window only if it takes them over.
    TFiltroTeste(TF_EntryGrid5& dono, bool ok) : criterios_(&Database1()), ok_(ok)
    {
        criterios_.setSql(dono.Q_Criterio_Filtro2->sql());
        criterios_.setCachedUpdates(true);
        criterios_.setUpdateSql(dono.Q_Criterio_Filtro2->updateSql());
    }
    dataset::Query& Criterios() override { return criterios_; }
    // Notes how many criteria the window had put in before the call, then adds one, whether or not
    // the dialog ends with OK. The return value is what tells the window to keep them.
    bool Filtra(TF_EntryGrid5&) override
    {
        recebidos = criterios_.recordCount();
        criterios_.append();
        criterios_.fieldByName(QStringLiteral("CAMPO")).setValue(QStringLiteral("NOME"));
        criterios_.post();
        return ok_;
    }
    // Static because the window owns the dialog through a unique_ptr, while the test reads the
    // number after the click.
    inline static int recebidos = -1;

private:
    dataset::Query criterios_;
    bool ok_;
};

TEST_F(FormsTest, FilterKeepsTheCriteriaOnlyWhenItEndsWithOk)
{
    TBrowseClientes browse;
    browse.show();
    struct Caso {
        bool ok;
        int recebidos, lembrados;
    };
    // The runs build on each other. The first gets 0, adds one and keeps 1; the second gets 1 and
    // is cancelled, so its addition is lost and 1 stays; the third gets 1, adds one and keeps 2.
    for (const Caso& caso : {Caso{true, 0, 1}, Caso{false, 1, 1}, Caso{true, 1, 2}}) {
        const FabricaFiltroGlobal2 anterior =
            RegistraFiltroGlobal2([&](TF_EntryGrid5& dono) { return std::make_unique<TFiltroTeste>(dono, caso.ok); });
        browse.B_Filtro->click();
        // Put back right after the click, because the factory refers to the caso of this turn of
        // the loop.
        RegistraFiltroGlobal2(anterior);
        EXPECT_EQ(TFiltroTeste::recebidos, caso.recebidos);
        EXPECT_EQ(browse.Q_Criterio_Filtro2->recordCount(), caso.lembrados);
    }
    EXPECT_EQ(browse.Q_Criterio_Filtro2->fieldByName(QStringLiteral("CAMPO")).asString(), QStringLiteral("NOME"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The smallest editor the tests need: one field bound to NOME of the browse window's own query,
// which therefore has to outlive the editor.
class TEditorAntigo : public TF_DetailGrid2 {
public:
    explicit TEditorAntigo(dataset::Query& tabela)
    {
        E_Nome = new QLineEdit(Corpo);
        ui::FieldBinding::lineEdit(E_Nome, &tabela, QStringLiteral("NOME"));
    }
    QLineEdit* E_Nome;
};

// Covers two habits of the older editor: viewing locks the save commands while it is open and
// enables them afterwards, and deleting asks each time.
TEST_F(FormsTest, OlderEditorViewOnlyEnablesSavingAfterwardsAndDeleteAlwaysAsks)
{
    TBrowseClientes browse;
    browse.show();
    TEditorAntigo editor(*browse.MainTable);
    // Both are switched off first to show that the commands are enabled after viewing whatever
    // their state was before.
    editor.B_Grava->setEnabled(false);
    editor.Novo1->setEnabled(false);
    dialogos.modal([&](QDialog&) {
        EXPECT_FALSE(editor.B_Grava->isEnabled());
        EXPECT_FALSE(editor.Grava1->isEnabled());
        editor.B_Sair->click();
    });
    editor.ConsultaRegistro(*browse.MainTable);
    EXPECT_TRUE(editor.B_Grava->isEnabled());
    EXPECT_TRUE(editor.B_Novo->isEnabled());
    EXPECT_TRUE(editor.Grava1->isEnabled());
    EXPECT_TRUE(editor.Novo1->isEnabled());

    // A "no" leaves the three rows in the table; the same call answered with "yes" leaves two.
    dialogos.no(QStringLiteral("Deseja excluir registro?"));
    editor.ExcluiRegistro(*browse.MainTable);
    EXPECT_EQ(linhasNoBanco(), 3);
    dialogos.yes(QStringLiteral("Deseja excluir registro?"));
    editor.ExcluiRegistro(*browse.MainTable);
    EXPECT_EQ(linhasNoBanco(), 2);
}

TEST_F(FormsTest, OlderEditorSavesThroughItsOverridableGrava)
{
    TBrowseClientes browse;
    browse.show();
    // Overrides Grava to count the calls and passes on to the base, so the record is still saved.
    struct TEditorContado : TEditorAntigo {
        using TEditorAntigo::TEditorAntigo;
        void Grava() override
        {
            ++gravacoes;
            TEditorAntigo::Grava();
        }
        int gravacoes = 0;
    } editor(*browse.MainTable);
    dialogos.modal([&](QDialog&) {
        ativa(editor);
        editor.E_Nome->setFocus();
        editor.E_Nome->setText(QStringLiteral("Carla"));
        // setText does not emit textEdited, which Qt keeps for changes made by the user, so the
        // signal is sent by hand for the binding to see an edit.
        emit editor.E_Nome->textEdited(editor.E_Nome->text());
        editor.E_Nome->clearFocus(); // this generation's close does not post the focused field
        editor.B_Sair->click();      // the prompt's Yes saves through the override
    });
    // Queued before AlteraRegistro, which does not return until the editor is closed and the
    // prompt answered.
    dialogos.yes(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    editor.AlteraRegistro(*browse.MainTable);
    // One call: the prompt goes through the virtual method, and the closing does not save a second
    // time.
    EXPECT_EQ(editor.gravacoes, 1);
    // Looks in the database and not in the data set, so a change that was only posted in memory
    // would not pass.
    EXPECT_EQ(nomeNoBanco(1), "Carla");
}

TEST_F(FormsTest, OlderEditorCloseCountsTheValueStillBeingTyped)
{
    TBrowseClientes browse;
    browse.show();
    TEditorAntigo editor(*browse.MainTable);
    // The same typing as in the test before, but without clearFocus, so the edit is not handed
    // over by leaving the field. The prompt must still appear and its "yes" must store the new
    // name.
    dialogos.modal([&](QDialog&) {
        ativa(editor);
        editor.E_Nome->setFocus();
        editor.E_Nome->setText(QStringLiteral("Carla"));
        emit editor.E_Nome->textEdited(editor.E_Nome->text());
        editor.B_Sair->click(); // the field still has the focus
    });
    dialogos.yes(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    editor.AlteraRegistro(*browse.MainTable);
    EXPECT_EQ(nomeNoBanco(1), "Carla");
}

// Enter in the small bases: next control, next grid column, or a line break in a memo.
TEST(BaseFormsKeys, EnterMovesOnOrKeepsTheLineBreak)
{
    // The windows are made by a function, so each turn gets a fresh one and none is built before
    // its turn.
    struct Caso {
        const char* nome;
        std::function<TFormulario*()> cria;
        // True where Enter in a memo breaks the line and the focus stays; false where it moves on
        // and the text is left empty.
        bool memoQuebraLinha;
    };
    const Caso casos[] = {
        {"TF_Single_Form5", [] { return new TF_Single_Form5; }, true},
        {"TF_Single_Form", [] { return new TF_Single_Form; }, false},
        {"TFilter", [] { return new TFilter; }, true},
        {"TFilter5", [] { return new TFilter5; }, false},
        {"TCF_Global_Form7", [] { return new TCF_Global_Form7; }, false},
        {"TF_DetailGrid5", [] { return new TF_DetailGrid5; }, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<TFormulario> janela(caso.cria());
        // The cast needs each class in the table to derive from TF_Global_Form5, which is where
        // Corpo comes from.
        auto* layout = new QVBoxLayout(static_cast<TF_Global_Form5*>(janela.get())->Corpo);
        auto* a = new QLineEdit;
        auto* memo = new QPlainTextEdit;
        auto* b = new QLineEdit;
        // The memo is put between the two line edits, so that moving on from the first reaches it
        // and moving on from it reaches the last.
        layout->addWidget(a);
        layout->addWidget(memo);
        layout->addWidget(b);
        janela->show();
        // Done before the focus is set, since focusWidget() reports the focus of the active
        // window.
        ativa(*janela);
        // Sends the key straight to the widget and returns after it has been handled, so the focus
        // can be checked on the next line.
        const auto enter = [](QWidget* w) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(w, &tecla);
        };
        a->setFocus();
        enter(a);
        EXPECT_EQ(QApplication::focusWidget(), memo);
        enter(memo);
        // The focus and the text are checked together: a window that broke the line and also moved
        // on would fail one of the two.
        EXPECT_EQ(QApplication::focusWidget(), caso.memoQuebraLinha ? static_cast<QWidget*>(memo) : b);
        EXPECT_EQ(memo->toPlainText(), caso.memoQuebraLinha ? QStringLiteral("\n") : QString());
        janela->close();
    }
}

// Short checks of what the small bases offer without any table: the exit item, the captions, the
// two ways out of the filter and the menu of the small detail form.
TEST(BaseFormsKeys, ExitItemsAndOkCancel)
{
    TF_Single_Form5 simples;
    simples.show();
    EXPECT_EQ(simples.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    simples.Sair1->trigger();
    EXPECT_FALSE(simples.isVisible());

    TF_Single_Form antiga;
    EXPECT_EQ(antiga.Sair1->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(antiga.B_Sair->toolTip(), QStringLiteral("Cerra la pantalla"));

    ScriptedDialogs dialogos;
    for (const bool ok : {true, false}) {
        TFilter5 filtro;
        // SpeedButton2 is the OK and SpeedButton1 the cancel; the click is queued because
        // showModal holds the call until the window closes.
        dialogos.modal([&](QDialog&) { (ok ? filtro.SpeedButton2 : filtro.SpeedButton1)->click(); });
        EXPECT_EQ(ui::showModal(filtro), ok ? QDialog::Accepted : QDialog::Rejected);
    }

    TCF_DetailGrid7 pequeno;
    int preparado = 0;
    // Novo1 has to run the OnShow preparation again for the next record. The form is not shown
    // here, so the one call counted comes from the menu item.
    pequeno.OnShow = [&] { ++preparado; };
    pequeno.Novo1->trigger();
    EXPECT_EQ(preparado, 1);

    TF_Consult_Form5 consulta;
    // isVisibleTo tells whether the button would appear if its window were shown, so the form need
    // not be opened.
    EXPECT_FALSE(consulta.b_grafico->isVisibleTo(&consulta));
    EXPECT_EQ(consulta.B_Localiza->text(), QStringLiteral("&Localizar"));
}

} // namespace
} // namespace trelm::test
