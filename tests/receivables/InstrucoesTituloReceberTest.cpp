// The "Instruções" tab of the receivable editor: adding through the instruction dialog (the
// receivable re-read with what the instruction changed), the refusals of a post, the
// last-in-first-out deletion of instructions that change the receivable, the button states and
// the note viewer.
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "receivables/InstrucoesTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {

// Exercises adding, deleting and viewing the instructions of one receivable, mostly through the
// real editor. A test queues its work as a function for the detail window with edita(); that
// function runs when B_AlteraClick opens the window, so local data it refers to has to live until
// that call returns. Inside it, further dialogs are queued before each click, and the dataset
// shown is compared with the database row. Two tests stand apart and need no database: the rule
// that sets up the complement field and the scroll bar of the note viewer.
class InstrucoesTituloReceberTest : public TituloReceberDetalheTest {
protected:
    void SetUp() override
    {
        TituloReceberDetalheTest::SetUp();
        // Each code stands for one behaviour: 10 changes the abatement and 11 the value, 12 takes
        // no argument and needs approval, 13 changes the species, 14 takes a date, and 16 is not
        // offered in the receivable's editor.
        db().adminExec("insert into trelm_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, atualiza_titulo, "
                       "campo_modificacao, complemento, tipo_complemento, visivel_titulo_receber, necessita_aprovacao) values "
                       "(10, 'CONCEDER ABATIMENTO', 1, 'A', 1, 'N', 1, 0), (11, 'ALTERAR VALOR', 1, 'V', 1, 'N', 1, 0), "
                       "(12, 'PROTESTAR', 0, null, 0, null, 1, 1), (13, 'TROCAR ESPECIE', 0, 'I', 0, null, 1, 0), "
                       "(14, 'PRORROGAR VENCIMENTO', 0, null, 1, 'D', 1, 0), (15, 'BAIXAR', 0, null, 0, null, 1, 0), "
                       "(16, 'OCULTA', 0, null, 0, null, 0, 0)");
        // Once an instruction has rows here, only the users named in them may give it. Code 15
        // lists another user, so the current one is refused, while codes 10 and 12 have none and
        // are open.
        db().adminExec("insert into trelm_fin.instrucao_cobranca_usuario (codigo_instrucao_cobranca, usuario) values (15, 'OUTRO')");
        db().adminExec("update trelm_rh.funcionario set permite_excluir_instrucoes = 1");
    }
    std::string titulo(const char* coluna)
    {
        // The cast fixes two decimals, so amounts compare as text: 25.5 reads "25.50". The column
        // name goes straight into the statement and has to be a literal from the tests.
        return valor(std::string("select ") + coluna + "::numeric(15,2) from trelm_fin.titulo_receber where sequencial_titulo_receber = 1");
    }
    // Gives the instruction `codigo` in the dialog, with `complemento` typed, and saves it.
    static std::function<void(QDialog&)> instrucao(int codigo, const char* complemento = nullptr)
    {
        // The complement is captured as a pointer and read later, when the dialog opens, so it has
        // to outlive this call; string literals do.
        return [codigo, complemento](QDialog& w) {
            auto& d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(w);
            d.MainTable->fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).setValue(codigo);
            try {
                // Setting the field does not move the focus, so the exit handler that checks the
                // code and prepares the complement is called by hand, before the complement is
                // typed.
                d.DBEdit1Exit();
                if (complemento)
                    d.edtComplemento->setText(QString::fromUtf8(complemento));
                // Both the exit handler and the save may refuse by throwing Abort. It is caught
                // here so that the steps below still run and the dialog does not stay open.
                d.B_Grava->click();
            } catch (const platform::Abort&) {
            }
            if (d.isVisible()) { // refused: nothing stays pending
                // The pending row is cancelled before closing, so the close finds no unsaved
                // change to deal with.
                d.MainTable->cancel();
                d.close();
            }
        };
    }
};

TEST(ComplementoInstrucao, PorTipoDeArgumento)
{
    struct Caso {
        bool tem;
        const char* tipo;
        const char* mascara;
        const char* complemento; // nullptr: none written
        bool habilitado, leitura;
    };
    // Having no argument outweighs the type: the first row is a date type but gets ".", no mask
    // and a closed field. Type V is enabled yet read-only with "." already written, while D, C and
    // N are left for the user to fill in.
    const Caso casos[] = {{false, "D", "", ".", false, false},
                          {true, "D", "00/00/9999;_", nullptr, true, false},
                          {true, "C", "", nullptr, true, false},
                          {true, "V", "", ".", true, true},
                          {true, "N", "", nullptr, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.tem ? " com" : " sem"));
        receivables::InstrucaoCobranca i;
        i.temComplemento = c.tem;
        i.tipoComplemento = QString::fromLatin1(c.tipo);
        const receivables::ComplementoInstrucao r = receivables::ComplementoDaInstrucao(i);
        EXPECT_EQ(r.mascara, QString::fromLatin1(c.mascara));
        // No text written and a text of "." are different results: the first leaves the field as
        // it is, so presence is checked before the content.
        EXPECT_EQ(r.complemento.has_value(), c.complemento != nullptr);
        if (c.complemento)
            EXPECT_EQ(*r.complemento, QString::fromLatin1(c.complemento));
        EXPECT_EQ(r.habilitado, c.habilitado);
        EXPECT_EQ(r.somenteLeitura, c.leitura);
    }
    // A date complement takes only the masked form.
    QLineEdit data;
    // In a Qt mask 0 is an optional digit and 9 a required one. "3112" fills day and month but
    // leaves the year blank, so it is refused. The mask checks the form, not the calendar:
    // 99/99/2027 would fit.
    data.setInputMask(QStringLiteral("00/00/9999;_"));
    data.setText(QStringLiteral("31/12/2027"));
    EXPECT_TRUE(data.hasAcceptableInput());
    data.setText(QStringLiteral("3112"));
    EXPECT_FALSE(data.hasAcceptableInput());
}

TEST_F(InstrucoesTituloReceberTest, AdicionaReleOTituloERecusaOQueNaoSePodeGravar)
{
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [this, &d](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.Q_Instrucao->recordCount(), 0);
        EXPECT_FALSE(e.b_del_instrucao->isEnabled());
        d.modal(instrucao(10, "25,50"), QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
        e.b_add_instrucao->click();
        EXPECT_EQ(titulo("abatimento"), "25.50");
        // The row was re-read inside the instruction's save, without writing the title.
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("ABATIMENTO")).value().toDouble(), 25.5);
        // The title was under edit when the instruction was saved, and the re-read has to leave it
        // so, or the user could not go on editing.
        EXPECT_EQ(e.MainTable->state(), dataset::State::Edit);
        EXPECT_EQ(e.Q_Instrucao->recordCount(), 1);
        EXPECT_EQ(e.Q_Instrucao->fieldByName(QStringLiteral("USERNAME")).asString(), UsuarioAtual());
        EXPECT_TRUE(e.b_del_instrucao->isEnabled());

        // Refused: a species change, an empty date complement, a code not offered here, one the
        // user may not give.
        const std::pair<int, const char*> recusas[] = {
            {13, "Instrução que altera a espécie de cobrança"}, {14, "É necessário preencher o complemento para esta instrução!"},
            {16, "A instrução de cobrança informada não é válida."}, {15, "não tem permissão na instrução de cobrança: \"BAIXAR\""}};
        // All four dialogs and their messages are queued first, in pairs. The four clicks below
        // then use them up in the same order.
        for (const auto& [codigo, mensagem] : recusas) {
            d.modal(instrucao(codigo), QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
            d.answer(ui::mrOk, QString::fromUtf8(mensagem));
        }
        for (int i = 0; i < 4; ++i)
            e.b_add_instrucao->click();
        // Without an argument the complement is "." and the instruction posts.
        d.modal(instrucao(12), QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
        e.b_add_instrucao->click();
    });
    j.B_AlteraClick();
    // An answer left over would mean that an expected dialog or refusal did not appear.
    EXPECT_EQ(d.remaining(), 0);
    // Six instructions were tried and two are stored, so the four refusals wrote nothing. The
    // first comma in the text is the decimal mark of 25,50 and the second separates the rows.
    EXPECT_EQ(valor("select string_agg(codigo_instrucao_cobranca || ':' || complemento, ',' order by sequencial_instrucao_receber) "
                    "from trelm_fin.instrucao_titulo"),
              "10:25,50,12:.");
}

// Instructions that change the receivable come off last-in, first-out, each undoing its change.
TEST_F(InstrucoesTituloReceberTest, ExclusaoNaOrdemInversaDaCriacao)
{
    db().adminExec("insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, "
                   "codigo_instrucao_cobranca, complemento, data, data_criacao) values "
                   "(1, 1, 10, '10,00', now() - interval '2 hours', now() - interval '2 hours'), "
                   "(2, 1, 11, '80', now() - interval '1 hour', now() - interval '1 hour')");
    // Inserting the instructions has already changed the title in the database: the value from
    // 100.00 to 80.00 and the abatement from 0.00 to 10.00. The deletions below start from there.
    ASSERT_EQ(titulo("valor"), "80.00");
    ASSERT_EQ(titulo("abatimento"), "10.00");
    const char* lifo = "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo";
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        struct Passo {
            int chave;
            bool aceita;
            const char* valor;
            const char* abatimento;
        };
        // Key 1 is refused while the newer key 2 exists, and nothing changes. Deleting key 2
        // brings the value back to 100.00 and leaves the abatement at 10.00; key 1 is then the
        // newest and its deletion returns the abatement to 0.00.
        const Passo passos[] = {{1, false, "80.00", "10.00"}, {2, true, "100.00", "10.00"}, {1, true, "100.00", "0.00"}};
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.chave);
            ASSERT_TRUE(e.Q_Instrucao->locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), p.chave));
            // The question comes before the order is checked, so the refused step needs two
            // answers, the Yes and then the refusal.
            d.yes(QStringLiteral("Deseja excluir registro?"));
            if (!p.aceita)
                d.ok(QString::fromUtf8(lifo));
            e.b_del_instrucao->click();
            EXPECT_EQ(titulo("valor"), p.valor);
            EXPECT_EQ(titulo("abatimento"), p.abatimento);
        }
        // The editor's own copy of the title has to follow the database, or a later save could
        // write the old 80.00 back.
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR")).value().toDouble(), 100.0);
        EXPECT_EQ(e.Q_Instrucao->recordCount(), 0);
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// Which rows may be changed or deleted, and the refusals of a delete.
TEST_F(InstrucoesTituloReceberTest, EstadoDosBotoesEExclusoesRecusadas)
{
    db().adminExec("update trelm.config_trelm set aprovacao_pagamento = 1");
    db().adminExec("insert into trelm_fin.remessa (sequencial_remessa, numero_remessa, data) values (1, 501, date '2026-01-05')");
    db().adminExec("insert into trelm_fin.retorno (sequencial_retorno, data) values (1, date '2026-01-06')");
    // Each row differs in one respect: 1 is in a remittance, 2 in a bank return, 3 and 4 have
    // approval status A, and 5 carries the key of a return occurrence. The status is the same in 3
    // and 4, but instruction 12 needs approval and instruction 15 does not.
    db().adminExec("insert into trelm_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, "
                   "codigo_instrucao_cobranca, complemento, data_criacao, sequencial_remessa, sequencial_retorno, situacao_aprovacao, "
                   "id_boletim_ocorrencia_dev, observacao) values "
                   "(1, 1, 12, '.', date '2026-01-01', 1, null, null, null, null), (2, 1, 12, '.', date '2026-01-02', null, 1, null, null, null), "
                   "(3, 1, 12, '.', date '2026-01-03', null, null, 'A', null, null), (4, 1, 15, '.', date '2026-01-04', null, null, 'A', null, null), "
                   "(5, 1, 12, '.', date '2026-01-05', null, null, null, 77, null)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        struct Linha {
            int chave;
            bool exclui, modifica;
        };
        // Being in a remittance or bank return blocks deletion but not changing. Approval status A
        // blocks changing, and only where the instruction needs approval, so row 3 is closed to it
        // and row 4 is not. Row 5 has both buttons open, as its origin is checked on the click.
        const Linha linhas[] = {{1, false, true}, {2, false, true}, {3, true, false}, {4, true, true}, {5, true, true}};
        for (const Linha& l : linhas) {
            SCOPED_TRACE(l.chave);
            ASSERT_TRUE(e.Q_Instrucao->locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), l.chave));
            EXPECT_EQ(e.b_del_instrucao->isEnabled(), l.exclui);
            EXPECT_EQ(e.b_mod_Instrucao->isEnabled(), l.modifica);
        }
        // The user may not give instruction 15; instruction 5 came from a financial return.
        ASSERT_TRUE(e.Q_Instrucao->locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 4));
        // No question is queued here: the missing right to the instruction is found before the
        // user is asked to confirm, unlike the origin of row 5, which is found after.
        d.ok(QString::fromUtf8("não tem permissão na instrução de cobrança.  Por favor, verifique!"));
        e.b_del_instrucao->click();
        ASSERT_TRUE(e.Q_Instrucao->locate(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"), 5));
        d.yes(QStringLiteral("Deseja excluir registro?"));
        d.ok(QString::fromUtf8("Esta instrução foi gerada através da uma devolução financeira"));
        e.b_del_instrucao->click();
        // Taken away while the editor is open, so the refusal proves that the right is read at the
        // click and not kept from when the window was opened. It also comes before the question.
        db().adminExec("update trelm_rh.funcionario set permite_excluir_instrucoes = 0");
        d.ok(QString::fromUtf8("Usuário não possui permissão para excluir a Instrução !"));
        e.b_del_instrucao->click();
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(valor("select count(*) from trelm_fin.instrucao_titulo"), "5");
}

TEST(ObservacaoInstrucao, BarraDeRolagemAcimaDe500Caracteres)
{
    // The two lengths sit on either side of the limit: 500 characters still show no bar, 501 do.
    // The text must also arrive whole, so its length is compared with what was passed in.
    for (const auto& [tamanho, politica] : {std::pair{500, Qt::ScrollBarAlwaysOff}, std::pair{501, Qt::ScrollBarAlwaysOn}}) {
        TF_Titulo_Receber_Novo_Observacao_Instrucao v(QString(tamanho, QLatin1Char('x')));
        EXPECT_EQ(v.DBMemo1->verticalScrollBarPolicy(), politica) << tamanho;
        EXPECT_TRUE(v.DBMemo1->isReadOnly());
        EXPECT_EQ(v.DBMemo1->toPlainText().size(), tamanho);
    }
}

} // namespace trelm::test
