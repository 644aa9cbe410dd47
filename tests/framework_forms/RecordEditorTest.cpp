// The browse window and the record editor over a real table: insert, change, save in one
// transaction (joining the caller's), OnCommit undoing the save, delete with its question, the
// close prompt, and the read-only view of a user without the right to change.

#include "tests/framework_forms/FormsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "platform/ui/Abort.h"

namespace trelm::test {
namespace {

using ui::mrCancel;
using ui::mrNo;
using ui::mrYes;

TEST_F(FormsTest, InsertSavesTheRecordAndTheListShowsIt)
{
    TBrowseClientes browse;
    browse.show();
    ASSERT_EQ(browse.MainTable->recordCount(), 3);
    dialogos.modal([](QDialog& w) {
        auto& editor = static_cast<TEditorCliente&>(w);
        EXPECT_EQ(editor.MainTable->state(), dataset::State::Insert);
        ativa(editor);
        EXPECT_EQ(editor.focusWidget(), editor.E_Nome); // the first field takes the focus
        editor.digitaNome(QStringLiteral("Daniel"));
        editor.B_Grava->click();
    }, QStringLiteral("F_EditorCliente"));
    browse.B_Novo->click();

    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(nomeNoBanco(100), "Daniel");
    EXPECT_EQ(browse.MainTable->recordCount(), 4);
    EXPECT_FALSE(browse.MainTable->updatesPending());
    EXPECT_FALSE(sessao().inTransaction());
}

// A transaction the caller has open is joined: the save neither commits nor undoes the caller's
// earlier work; the caller's own commit (or rollback) decides about both.
TEST_F(FormsTest, SaveJoinsTheCallersOpenTransaction)
{
    for (const bool confirma : {true, false}) {
        TBrowseClientes browse;
        browse.show();
        sessao().startTransaction();
        sessao().execute(QStringLiteral("insert into trelm.teste_forms (id, nome) values (50, 'Antes')"));
        dialogos.modal([](QDialog& w) {
            auto& editor = static_cast<TEditorCliente&>(w);
            editor.digitaNome(QStringLiteral("Carla"));
            editor.B_Grava->click();
        });
        browse.B_Altera->click(); // the first row, Carlos

        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_TRUE(sessao().inTransaction());
        EXPECT_EQ(nomeNoBanco(1), "Carlos"); // nothing committed yet
        if (confirma)
            sessao().commit();
        else
            sessao().rollback();
        EXPECT_EQ(nomeNoBanco(1), confirma ? "Carla" : "Carlos");
        EXPECT_EQ(nomeNoBanco(50), confirma ? "Antes" : "");
        if (confirma) {
            sessao().execute(QStringLiteral("update trelm.teste_forms set nome = 'Carlos' where id = 1"));
            sessao().execute(QStringLiteral("delete trelm.teste_forms where id = 50"));
        }
    }
}

// A failed save inside the caller's transaction undoes the save alone.
TEST_F(FormsTest, FailedSaveInsideTheCallersTransactionKeepsTheCallersWork)
{
    TBrowseClientes browse;
    browse.show();
    browse.preparaEditor = [](TEditorCliente& editor) {
        editor.OnCommit = [](bool) { throw std::runtime_error("Problemas ao gerar a nota"); };
    };
    sessao().startTransaction();
    sessao().execute(QStringLiteral("insert into trelm.teste_forms (id, nome) values (50, 'Antes')"));
    dialogos.modal([](QDialog& w) {
        auto& editor = static_cast<TEditorCliente&>(w);
        editor.digitaNome(QStringLiteral("Carla"));
        editor.B_Grava->click();
        editor.B_Sair->click();
    });
    dialogos.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    browse.B_Altera->click();

    EXPECT_EQ(erros, QStringList{QStringLiteral("Problemas ao gerar a nota")});
    ASSERT_TRUE(sessao().inTransaction());
    sessao().commit();
    EXPECT_EQ(nomeNoBanco(1), "Carlos");
    EXPECT_EQ(nomeNoBanco(50), "Antes");
}

// The host stand-in keeps the transaction open on the connection it handed over: a save the
// user is told of is committed with it (the host's earlier work as well), so the host rolling
// back afterwards takes nothing back; a failed save rolls all of it back, leaving nothing
// pending for a commit the user never asked for.
TEST_F(FormsTest, SaveCommitsTheTransactionTheHostLeftOpen)
{
    for (const bool falha : {false, true}) {
        TBrowseClientes browse;
        browse.show();
        if (falha)
            browse.preparaEditor = [](TEditorCliente& editor) {
                editor.OnCommit = [](bool) { throw std::runtime_error("Problemas ao gerar a nota"); };
            };
        PQclear(PQexec(conn(), "begin"));
        PQclear(PQexec(conn(), "insert into trelm.teste_forms (id, nome) values (50, 'Antes')"));
        dialogos.modal([falha](QDialog& w) {
            auto& editor = static_cast<TEditorCliente&>(w);
            editor.digitaNome(QStringLiteral("Carla"));
            editor.B_Grava->click();
            if (falha)
                editor.B_Sair->click();
        });
        if (falha)
            dialogos.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        browse.B_Altera->click(); // the first row, Carlos

        EXPECT_EQ(erros, falha ? QStringList{QStringLiteral("Problemas ao gerar a nota")} : QStringList{});
        EXPECT_FALSE(sessao().inAnyTransaction());
        PQclear(PQexec(conn(), "rollback")); // the host's later rollback
        EXPECT_EQ(nomeNoBanco(1), falha ? "Carlos" : "Carla");
        EXPECT_EQ(nomeNoBanco(50), falha ? "" : "Antes");
        db().adminExec("update trelm.teste_forms set nome = 'Carlos' where id = 1; delete from trelm.teste_forms where id = 50");
        erros.clear();
    }
}

TEST_F(FormsTest, OnCommitThatRaisesRollsBackAndReturnsToEdit)
{
    TBrowseClientes browse;
    browse.show();
    browse.preparaEditor = [](TEditorCliente& editor) {
        editor.OnCommit = [&editor](bool exclusao) {
            EXPECT_FALSE(exclusao);
            // The record was applied inside the transaction before the hook runs.
            EXPECT_EQ(Database1().execute(QStringLiteral("select nome from trelm.teste_forms where id = 100")).rowCount(), 1);
            throw std::runtime_error("Problemas ao gerar a nota");
        };
    };
    dataset::State estadoAposErro = dataset::State::Inactive;
    QString nomeAposErro;
    dialogos.modal([&](QDialog& w) {
        auto& editor = static_cast<TEditorCliente&>(w);
        editor.digitaNome(QStringLiteral("Daniel"));
        editor.B_Grava->click();
        EXPECT_TRUE(editor.isVisible()); // the editor stays open
        estadoAposErro = editor.MainTable->state();
        nomeAposErro = editor.E_Nome->text();
        editor.B_Sair->click(); // pending record: the close prompt
    });
    dialogos.no(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    browse.B_Novo->click();

    EXPECT_EQ(erros, QStringList{QStringLiteral("Problemas ao gerar a nota")});
    EXPECT_EQ(estadoAposErro, dataset::State::Edit);
    EXPECT_EQ(nomeAposErro, QStringLiteral("Daniel"));
    EXPECT_EQ(linhasNoBanco(), 3);
    EXPECT_FALSE(sessao().inTransaction());
    EXPECT_EQ(browse.MainTable->recordCount(), 3); // "No" discarded the new record
    EXPECT_FALSE(browse.MainTable->updatesPending());
}

TEST_F(FormsTest, DeleteAsksAndDeletesOnlyOnYes)
{
    struct Caso {
        ui::ModalResult resposta;
        int linhas;
    };
    for (const Caso& caso : {Caso{mrNo, 3}, Caso{mrYes, 2}}) {
        TBrowseClientes browse;
        browse.show();
        dialogos.answer(caso.resposta, QStringLiteral("Deseja excluir registro?"));
        browse.B_Exclui->click();
        EXPECT_EQ(linhasNoBanco(), caso.linhas);
        EXPECT_EQ(browse.MainTable->recordCount(), caso.linhas);
        EXPECT_FALSE(sessao().inTransaction());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FormsTest, DeleteWithoutQuestionTakesTheAnswerGiven)
{
    TBrowseClientes browse;
    browse.show();
    TEditorCliente editor(*browse.MainTable);
    EXPECT_EQ(editor.ExcluiRegistro(*browse.MainTable, false, mrNo), mrNo);
    EXPECT_EQ(linhasNoBanco(), 3);
    EXPECT_EQ(editor.ExcluiRegistro(*browse.MainTable, false, mrYes), mrYes);
    EXPECT_EQ(linhasNoBanco(), 2);
    EXPECT_TRUE(dialogos.records().empty());
}

TEST_F(FormsTest, DeleteThatFailsRollsBackAndCancelsTheCache)
{
    TBrowseClientes browse;
    browse.show();
    TEditorCliente editor(*browse.MainTable);
    editor.OnCommit = [](bool) { throw std::runtime_error("Registro em uso"); };
    EXPECT_THROW(editor.ExcluiRegistro(*browse.MainTable, false, mrYes), std::runtime_error);
    EXPECT_EQ(linhasNoBanco(), 3);
    EXPECT_EQ(browse.MainTable->recordCount(), 3);
    EXPECT_FALSE(browse.MainTable->updatesPending());
    EXPECT_FALSE(sessao().inTransaction());
}

TEST_F(FormsTest, ClosePromptWhenAFieldChanged)
{
    struct Caso {
        ui::ModalResult resposta;
        std::string nome;
    };
    for (const Caso& caso : {Caso{mrYes, "Carla"}, Caso{mrNo, "Carlos"}}) {
        SCOPED_TRACE(caso.nome);
        db().adminExec("update trelm.teste_forms set nome = 'Carlos' where id = 1");
        TBrowseClientes browse;
        browse.show();
        bool abertaAposCancelar = false;
        dialogos.modal([&](QDialog& w) {
            auto& editor = static_cast<TEditorCliente&>(w);
            editor.digitaNome(QStringLiteral("Carla"));
            editor.B_Sair->click();
            abertaAposCancelar = editor.isVisible();
            editor.B_Sair->click();
        });
        dialogos.cancel(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        dialogos.answer(caso.resposta, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        browse.B_Altera->click();
        EXPECT_TRUE(abertaAposCancelar);
        EXPECT_EQ(nomeNoBanco(1), caso.nome);
        EXPECT_EQ(browse.MainTable->state(), dataset::State::Browse);
        EXPECT_EQ(browse.MainTable->fieldByName(QStringLiteral("NOME")).asString().toStdString(), caso.nome);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FormsTest, ClosePromptWhenOnlyTheMemoChanged)
{
    TBrowseClientes browse;
    browse.show();
    dialogos.modal([](QDialog& w) {
        auto& editor = static_cast<TEditorCliente&>(w);
        ativa(editor);
        editor.M_Obs->setFocus();
        editor.M_Obs->setPlainText(QStringLiteral("Cliente antigo"));
        editor.B_Sair->click();
    });
    dialogos.yes(QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    browse.B_Altera->click();
    EXPECT_EQ(admin("select obs from trelm.teste_forms where id = 1"), "Cliente antigo");
}

TEST_F(FormsTest, ClosingAnUnchangedRecordAsksNothing)
{
    TBrowseClientes browse;
    browse.show();
    dialogos.modal([](QDialog& w) { static_cast<TEditorCliente&>(w).B_Sair->click(); });
    browse.B_Altera->click();
    EXPECT_EQ(dialogos.records().size(), 1u); // only the editor itself
    EXPECT_EQ(browse.MainTable->state(), dataset::State::Browse);
}

TEST_F(FormsTest, ClosePromptInSpanishAndEnglish)
{
    for (const auto& [idioma, texto] : {std::pair{2, "Desea gravar el registro?"}, std::pair{3, "Do you save record?"}}) {
        lang::Dispatcher::instance().setLanguage(idioma);
        TBrowseClientes browse;
        browse.show();
        dialogos.modal([](QDialog& w) {
            auto& editor = static_cast<TEditorCliente&>(w);
            editor.digitaNome(QStringLiteral("Otro"));
            editor.B_Sair->click();
        });
        dialogos.no(QString::fromUtf8(texto));
        browse.B_Altera->click();
        dialogos.yes(TF_DetailGrid5::IDS_0.in(lang::Language(idioma)));
        browse.B_Exclui->click();
    }
    lang::Dispatcher::instance().setLanguage(1);
    EXPECT_EQ(TF_DetailGrid5::IDS_0.in(lang::Language::Spanish), QStringLiteral("Desea borrar el registro?"));
    EXPECT_EQ(TF_DetailGrid5::IDS_0.in(lang::Language::English), QStringLiteral("Do you delete record?"));
}

TEST_F(FormsTest, UserWithoutUpdateRightGetsTheReadOnlyViewAndANewRecordRestoresIt)
{
    TBrowseClientes browse;
    browse.show();
    TEditorCliente editor(*browse.MainTable);
    int mostrado = 0;
    editor.OnShow = [&] { ++mostrado; };
    editor.B_Novo->setEnabled(true);

    direito("no_update", QStringLiteral("1"));
    // Twice: a second view must not take the first one's switched-off states as the former ones.
    for (int vez = 1; vez <= 2; ++vez) {
        dialogos.modal([&](QDialog&) {
            EXPECT_FALSE(editor.B_Novo->isEnabled());
            EXPECT_FALSE(editor.B_Grava->isEnabled());
            EXPECT_TRUE(editor.B_Sair->isEnabled());
            EXPECT_FALSE(editor.Novo1->isEnabled());
            EXPECT_FALSE(editor.Grava1->isEnabled());
            EXPECT_FALSE(editor.Adiciona1->isEnabled());
            EXPECT_TRUE(editor.Sair1->isEnabled());
            EXPECT_TRUE(editor.G_Detalhe->model()->isReadOnly());
            editor.digitaNome(QStringLiteral("Mudado"));
            editor.B_Sair->click(); // no question for this user
        });
        editor.AlteraRegistro(*browse.MainTable);
        EXPECT_EQ(mostrado, vez); // each call gives the show handler back; the view detaches it
        EXPECT_FALSE(editor.OnShow);
        EXPECT_EQ(browse.MainTable->state(), dataset::State::Browse);
    }
    EXPECT_EQ(nomeNoBanco(1), "Carlos");

    direito("no_update", QStringLiteral("0"));
    dialogos.modal([&](QDialog&) {
        EXPECT_TRUE(editor.B_Novo->isEnabled());
        EXPECT_TRUE(editor.B_Grava->isEnabled());
        EXPECT_TRUE(editor.Novo1->isEnabled());
        EXPECT_TRUE(editor.Grava1->isEnabled());
        EXPECT_TRUE(editor.Adiciona1->isEnabled());
        EXPECT_FALSE(editor.G_Detalhe->model()->isReadOnly());
        editor.B_Sair->click();
    });
    dialogos.no(QStringLiteral("Dados alterados"));
    editor.NovoRegistro(*browse.MainTable);
    EXPECT_EQ(mostrado, 3); // the show handler is back
    EXPECT_EQ(editor.SavedObjectsCount, 0);
    EXPECT_EQ(browse.MainTable->recordCount(), 3);
}

// Each right on each generation of the record editor: the editor's own buttons and save hold
// it; a new record and a delete called by the window's owner are not refused again (the
// owner's disabled button is the guard, and an editor of a record's lines adds and deletes
// lines while the record is only changed).
TEST_F(FormsTest, EachRightHoldsOnEveryRoadOfBothEditorGenerations)
{
    TBrowseClientes browse;
    browse.show();
    const QString recusa = QStringLiteral("Você não tem permissão para");
    const auto zera = [&] {
        for (const char* d : {"no_insert", "no_update", "no_delete"})
            direito(d, QStringLiteral("0"));
    };
    const auto cadaDireito = [&]<class Base>() {
        TEditorClienteDe<Base> editor(*browse.MainTable);

        // No insert: "Novo" and its Insert key are off in the editor, and a forced click is
        // refused; a new record asked for by the owner is inserted.
        zera();
        direito("no_insert", QStringLiteral("1"));
        dialogos.modal([&](QDialog&) {
            EXPECT_FALSE(editor.B_Novo->isEnabled());
            EXPECT_FALSE(editor.Novo1->isEnabled());
            EXPECT_TRUE(editor.B_Grava->isEnabled());
            editor.B_Novo->setEnabled(true); // a derived window's own step switched it back on
            dialogos.ok(recusa + QStringLiteral(" incluir"));
            editor.B_Novo->click();
            EXPECT_EQ(editor.MainTable->state(), dataset::State::Edit);
            editor.digitaNome(QStringLiteral("Alterado"));
            editor.B_Grava->click(); // changing stays allowed
        });
        editor.AlteraRegistro(*browse.MainTable);
        EXPECT_EQ(nomeNoBanco(1), "Alterado");
        dialogos.modal([&](QDialog&) {
            EXPECT_EQ(editor.MainTable->state(), dataset::State::Insert);
            EXPECT_FALSE(editor.B_Novo->isEnabled());
            editor.B_Sair->click();
        });
        dialogos.no(QStringLiteral("Dados alterados"));
        editor.NovoRegistro(*browse.MainTable);
        EXPECT_EQ(linhasNoBanco(), 3);
        // The right back: "Novo" is on again.
        zera();
        dialogos.modal([&](QDialog&) {
            EXPECT_TRUE(editor.Novo1->isEnabled());
            editor.B_Sair->click();
        });
        editor.AlteraRegistro(*browse.MainTable);

        // No update: the read-only view saves through no road (a derived window's own save step).
        direito("no_update", QStringLiteral("1"));
        dialogos.modal([&](QDialog&) {
            editor.digitaNome(QStringLiteral("Sem direito"));
            dialogos.ok(recusa + QStringLiteral(" alterar"));
            EXPECT_THROW(editor.Grava(), platform::Abort);
            editor.B_Sair->click();
        });
        editor.AlteraRegistro(*browse.MainTable);
        EXPECT_EQ(nomeNoBanco(1), "Alterado");

        // No delete: the owner's delete is asked and done as any other.
        zera();
        direito("no_delete", QStringLiteral("1"));
        TF_DetailGrid5& base = editor;
        dialogos.no(QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(base.ExcluiRegistro(*browse.MainTable, true, 0), ui::mrNo);
        EXPECT_EQ(base.ExcluiRegistro(*browse.MainTable, false, ui::mrNo), ui::mrNo);
        EXPECT_EQ(linhasNoBanco(), 3);
        browse.MainTable->last();
        EXPECT_EQ(base.ExcluiRegistro(*browse.MainTable, false, ui::mrYes), ui::mrYes);
        EXPECT_EQ(linhasNoBanco(), 2);
        if constexpr (std::is_same_v<Base, TF_DetailGrid2>) {
            // The older editor asks in Portuguese whatever the interface language.
            lang::Dispatcher::instance().setLanguage(2);
            dialogos.no(QStringLiteral("Deseja excluir registro?"));
            editor.ExcluiRegistro(*browse.MainTable);
            lang::Dispatcher::instance().setLanguage(1);
        }
        db().adminExec("insert into trelm.teste_forms values (3, 'Bruno', null)");
        browse.MainTable->close();
        browse.MainTable->open();
        EXPECT_EQ(linhasNoBanco(), 3);
        EXPECT_FALSE(sessao().inTransaction());
        EXPECT_EQ(dialogos.remaining(), 0);
    };
    {
        SCOPED_TRACE("TF_DetailGrid5");
        cadaDireito.template operator()<TF_DetailGrid5>();
    }
    db().adminExec("update trelm.teste_forms set nome = 'Carlos' where id = 1");
    browse.MainTable->close();
    browse.MainTable->open();
    {
        SCOPED_TRACE("TF_DetailGrid2");
        cadaDireito.template operator()<TF_DetailGrid2>();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FormsTest, ConsultationDisablesSavingOnlyWhileShown)
{
    TBrowseClientes browse;
    browse.show();
    TEditorCliente editor(*browse.MainTable);
    editor.B_Novo->setEnabled(false);
    dialogos.modal([&](QDialog&) {
        EXPECT_FALSE(editor.B_Grava->isEnabled());
        EXPECT_FALSE(editor.Grava1->isEnabled());
        EXPECT_EQ(editor.MainTable->state(), dataset::State::Browse);
        editor.B_Sair->click();
    });
    editor.ConsultaRegistro(*browse.MainTable);
    EXPECT_TRUE(editor.B_Grava->isEnabled());
    EXPECT_TRUE(editor.Grava1->isEnabled());
    EXPECT_FALSE(editor.B_Novo->isEnabled());
}

TEST_F(FormsTest, SavingRunsTheFocusedFieldsExitHandlerOnceWithItsValuePosted)
{
    TBrowseClientes browse;
    browse.show();
    QStringList vistos;
    browse.preparaEditor = [&](TEditorCliente& editor) {
        editor.DefineOnExit(editor.E_Nome, [&](QWidget* sender) {
            EXPECT_EQ(sender, editor.E_Nome);
            vistos << editor.MainTable->fieldByName(QStringLiteral("NOME")).asString();
        });
    };
    dialogos.modal([&](QDialog& w) {
        auto& editor = static_cast<TEditorCliente&>(w);
        editor.digitaNome(QStringLiteral("Carla"));
        editor.ExecutaOnExit();
        EXPECT_EQ(editor.focusWidget(), editor.E_Nome); // the field gets the focus back
        editor.B_Grava->click();
    });
    browse.B_Altera->click();
    EXPECT_EQ(vistos, (QStringList{"Carla", "Carla"})); // once per ExecutaOnExit (the button's own)
    EXPECT_EQ(nomeNoBanco(1), "Carla");
}

TEST_F(FormsTest, NewAndSaveKeepsTheEditorOpenOnAFreshRecord)
{
    TBrowseClientes browse;
    browse.show();
    int mostrado = 0;
    browse.preparaEditor = [&](TEditorCliente& editor) { editor.OnShow = [&] { ++mostrado; }; };
    dialogos.modal([](QDialog& w) {
        auto& editor = static_cast<TEditorCliente&>(w);
        editor.digitaNome(QStringLiteral("Primeiro"));
        editor.B_Novo->click();
        EXPECT_EQ(editor.MainTable->state(), dataset::State::Insert);
        editor.digitaNome(QStringLiteral("Segundo"));
        editor.Grava1->trigger();
    });
    browse.B_Novo->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(mostrado, 2);
    EXPECT_EQ(nomeNoBanco(100), "Primeiro");
    EXPECT_EQ(nomeNoBanco(101), "Segundo");
}

} // namespace
} // namespace trelm::test
