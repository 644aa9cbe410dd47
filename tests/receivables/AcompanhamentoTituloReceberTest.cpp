// The receivable editor's notes rows and collection comments: a note without its day is dropped,
// notes are written with the receivable, comments are added through the follow-up dialog,
// changed only by their author and deleted by the sales parameters' rights.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/ui/DataGrid.h"
#include "receivables/AcompanhamentoTituloReceber.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {

// Exercises comment deletion rights, the reading of stored RTF as text, and the receivable
// editor's notes and comments. The first two tests call plain functions with tables of cases. The
// others hand edita a callback that works on the open editor, and B_AlteraClick then runs it, so
// database rows must be ready before that click. Dialog answers are queued in the shared
// ScriptedDialogs just before the click that needs them, and the tables are read once the editor
// has closed.
TEST(DireitosComentario, ExclusaoPorParametrosDeVenda)
{
    struct Caso {
        // The rows below fill these fields by position, so reordering them changes the cases. The
        // first four are inputs; exclui is the expected answer.
        bool usuario, outros, cobranca, proprio, exclui;
    };
    // The rows fit one rule: one's own comment needs permiteUsuarioExcluir, and otherwise both
    // permiteOutrosExcluir and a collection user are needed. So {false, false, true, true} gives
    // false: being a collection user does not help without the parameter, even on one's own
    // comment.
    const Caso casos[] = {
        {false, false, true, true, false}, {true, false, false, true, true},  {true, false, false, false, false},
        {false, true, true, false, true},  {false, true, false, false, false}, {false, true, false, true, false},
        {true, true, false, true, true},
    };
    for (const Caso& c : casos) {
        receivables::DireitosComentario d;
        d.permiteUsuarioExcluir = c.usuario;
        d.permiteOutrosExcluir = c.outros;
        d.usuarioCobranca = c.cobranca;
        EXPECT_EQ(receivables::PodeExcluirComentario(d, c.proprio), c.exclui)
            << c.usuario << c.outros << c.cobranca << c.proprio;
    }
}

TEST(TextoComentario, RtfLidoComoTextoEOutrosComoEstao)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Cliente prometeu pagar sexta", "Cliente prometeu pagar sexta"},
        {"  {chaves} e \\barras\\ de texto simples", "  {chaves} e \\barras\\ de texto simples"},
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
         "\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20 Cliente pagar\\'e1 na \\b pr\\'f3xima\\b0  semana\\par\r\n"
         "Valor \\{parcial\\}\\tab R\\'24 50\\par\r\n}\r\n",
         "Cliente pagará na próxima semana\nValor {parcial}\tR$ 50"},
        {"{\\rtf1{\\*\\generator Riched20;}\\uc1 Custo \\u8364?10 \\'93ok\\'94\\line fim}", "Custo €10 \u201cok\u201d\nfim"},
    };
    for (const auto& [armazenado, texto] : casos)
        EXPECT_EQ(receivables::TextoComentario(QString::fromUtf8(armazenado)), QString::fromUtf8(texto)) << armazenado;
    // A memo may leave a terminating zero after the document.
    EXPECT_EQ(receivables::TextoComentario(QStringLiteral("{\\rtf1 Ligar}\r\n") + QChar(0)), QStringLiteral("Ligar"));
}

TEST_F(TituloReceberDetalheTest, NotasGravadasComOTituloESemDiaDescartadas)
{
    db().adminExec("update trelm.config_trelm set codigo_cooperativa = 5");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsObservacoes)));
        dataset::Query& o = *e.Q_Observacao;
        // Adds one note through the button and posts it. A null pointer leaves that field null,
        // which is how the incomplete notes below are made.
        const auto nota = [&](const char* dia, const char* numero, const char* valor) {
            e.b_add_observacao->click();
            o.fieldByName(QStringLiteral("OBSERVACAO1")).setValue(dia ? QVariant(QString::fromLatin1(dia)) : QVariant());
            o.fieldByName(QStringLiteral("OBSERVACAO2")).setValue(QString::fromLatin1(numero));
            o.fieldByName(QStringLiteral("OBSERVACAO4")).setValue(valor ? QVariant(QString::fromLatin1(valor)) : QVariant());
            o.post();
        };
        // "Adiciona" and "Modifica" hand the row to the grid.
        e.PageControl1->setCurrentWidget(e.tsObservacoes);
        // Focus starts on the button, so finding it on the grid afterwards proves that the click
        // moved it.
        e.b_add_observacao->setFocus();
        e.b_add_observacao->click();
        EXPECT_EQ(e.focusWidget(), e.DBGridObservacao->view());
        // Discards the row this click opened, so that it does not enter the count below.
        o.cancel();
        nota("05", "123", "150,00");
        e.b_mod_observacao->setFocus();
        e.b_mod_observacao->click();
        EXPECT_EQ(o.state(), dataset::State::Edit);
        EXPECT_EQ(e.focusWidget(), e.DBGridObservacao->view());
        // Closes the edit the button opened before the next note is added.
        o.post();
        nota(nullptr, "124", "10,00");
        nota("06", "125", nullptr);
        // Three notes were posted and one remains: 124 has no day and 125 has no OBSERVACAO4. Both
        // are already gone before Grava runs.
        EXPECT_EQ(o.recordCount(), 1);
        e.Grava();
    });
    j.B_AlteraClick();
    // A second saved note would show up after a comma, as in "05/123,06/125".
    EXPECT_EQ(valor("select string_agg(observacao1 || '/' || observacao2, ',') from trelm_fin.titulo_receber_observacao "
                    "where sequencial_titulo_receber = 1"),
              "05/123");
}

TEST_F(TituloReceberDetalheTest, ComentariosDoAutorEExclusaoPelosParametros)
{
    db().adminExec("insert into trelm_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, "
                   "comentario, data_ocorrencia, usuario) values (1, 1, 'Cliente prometeu pagar sexta', date '2026-01-05', 'OUTRO')");
    // Both deletion parameters are on, so what the steps below allow depends on who wrote the
    // comment and on whether the user is a collection user.
    db().adminExec("insert into trelm_ven.parametros (codigo_empresa, bo_permite_usuario_excluir, bo_permite_outros_excluir) "
                   "values (1, 1, 1)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsComentarios);
        dataset::Query& c = *e.Q_Comentario;
        EXPECT_EQ(c.recordCount(), 1);
        // Another user's comment: neither changed nor, outside the collection users, deleted.
        d.answer(ui::mrOk, QString::fromUtf8("Apenas o usuário de criação poderá altera-lo!"));
        e.b_Mod_Comentario->click();
        // Refused although bo_permite_outros_excluir is 1, because the user is not yet listed in
        // parametros_usuario_cobranca.
        d.answer(ui::mrOk, QString::fromUtf8("verifique os parametros de \"Crédito e Cobrança\""));
        e.b_Del_comentario->click();
        // A comment of one's own with its next follow-up.
        d.modal([](QDialog& w) {
            // The cast to a reference throws std::bad_cast if another dialog opens, instead of
            // going on with a null pointer.
            auto& a = dynamic_cast<TF_Acompanhamento_Titulo_Receber&>(w);
            EXPECT_FALSE(a.cbProximo->isChecked());
            EXPECT_FALSE(a.dtProximo->isEnabled());
            a.mComentario->setPlainText(QStringLiteral("Ligar novamente"));
            // click() emits clicked as a user's click would, while setChecked() would emit only
            // the toggle signals.
            a.cbProximo->click();
            EXPECT_TRUE(a.dtProximo->isEnabled());
            a.MainTable->fieldByName(QStringLiteral("COMENTARIO")).setValue(QStringLiteral("Ligar novamente"));
            // A date this far ahead remains a future follow-up whenever the test runs.
            a.MainTable->fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).setValue(QDate(2099, 1, 20));
            a.B_Grava->click();
        }, QStringLiteral("F_Acompanhamento_Titulo_Receber"));
        e.b_add_adiciona->click();
        EXPECT_EQ(c.recordCount(), 2);
        // The current row is the new comment, and its author was filled in without the test
        // setting it.
        EXPECT_EQ(c.fieldByName(QStringLiteral("USUARIO")).asString(), UsuarioAtual());
        // One's own comment may be deleted while the parameters allow it.
        d.yes(QStringLiteral("Deseja excluir registro?"));
        // Removes the row just added, the current one; the cursor is then left on the other user's
        // comment, which the next deletion takes.
        e.b_Del_comentario->click();
        EXPECT_EQ(c.recordCount(), 1);
        // A collection user deletes anyone's.
        db().adminExec("insert into trelm_ven.parametros_usuario_cobranca (codigo_empresa, usuario) values (1, upper('"
                       + setting("TRELM_TEST_USER") + "'))");
        // The user became a collection user while the editor was open, so this deletion passes
        // only if the rights are looked up again after that insert.
        d.yes(QStringLiteral("Deseja excluir registro?"));
        e.b_Del_comentario->click();
        EXPECT_EQ(c.recordCount(), 0);
    });
    j.B_AlteraClick();
    // Nothing left in the script means that each expected message and dialog did appear.
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(valor("select count(*) from trelm_fin.comentario_titulo_receber"), "0");
}

// A comment stored as RTF reads as its text in the grid and in the dialog; looking at it writes
// nothing, and a change stores the text typed.
TEST_F(TituloReceberDetalheTest, ComentarioRtfMostradoComoTexto)
{
    // \'e0 and \'e3 stand for à and ã, the first \par becomes a line break and the final one adds
    // nothing.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ligar \\'e0s 10h\\par Falar com Jo\\'e3o\\par}";
    // Dollar quoting stores the backslashes and the quotes of \'e0 unchanged. The author is the
    // test user, since others may not change the comment.
    db().adminExec("insert into trelm_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, "
                   "comentario, data_ocorrencia, usuario) values (1, 1, $c$" + rtf + "$c$, date '2026-01-05', upper('"
                   + setting("TRELM_TEST_USER") + "'))");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsComentarios);
        dataset::Query& c = *e.Q_Comentario;
        // A failed ASSERT leaves only this callback; the lines after B_AlteraClick still run.
        ASSERT_EQ(c.recordCount(), 1);
        EXPECT_EQ(c.fieldByName(QStringLiteral("COMENTARIO_MOSTRAR")).asString(), QString::fromUtf8("Ligar às 10h\nFalar com João"));
        // First visit: the dialog is saved with nothing typed.
        d.modal([](QDialog& w) {
            auto& a = dynamic_cast<TF_Acompanhamento_Titulo_Receber&>(w);
            EXPECT_EQ(a.mComentario->toPlainText(), QString::fromUtf8("Ligar às 10h\nFalar com João"));
            a.B_Grava->click();
        }, QStringLiteral("F_Acompanhamento_Titulo_Receber"));
        e.b_Mod_Comentario->click();
        // COMENTARIO must still be the exact RTF. Writing back the text shown would have replaced
        // it and lost the formatting.
        EXPECT_EQ(valor("select comentario from trelm_fin.comentario_titulo_receber"), rtf);
        d.modal([](QDialog& w) {
            auto& a = dynamic_cast<TF_Acompanhamento_Titulo_Receber&>(w);
            a.mComentario->setFocus();
            // insertPlainText writes at the cursor, so it is moved to the end first; otherwise the
            // word could land before the existing text.
            a.mComentario->moveCursor(QTextCursor::End);
            a.mComentario->insertPlainText(QStringLiteral(" amanhã"));
            a.B_Grava->click();
        }, QStringLiteral("F_Acompanhamento_Titulo_Receber"));
        e.b_Mod_Comentario->click();
        // The grid's text follows the change while the editor is still open.
        EXPECT_EQ(c.fieldByName(QStringLiteral("COMENTARIO_MOSTRAR")).asString(),
                  QString::fromUtf8("Ligar às 10h\nFalar com João amanhã"));
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
    // After a real change the column holds plain text with a line feed, no longer RTF, and saving
    // the receivable does not alter it.
    EXPECT_EQ(valor("select comentario from trelm_fin.comentario_titulo_receber"), "Ligar às 10h\nFalar com João amanhã");
}

} // namespace trelm::test
