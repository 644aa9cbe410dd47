// The small dialogs of the e-document window: observations, the form number, the NFS-e key in
// the manager's own database, the receipts' choice.

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "platform/Settings.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/GridModel.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Sets the dialogs' widgets, clicks their buttons and reads the outcome from the dialog or from
// the database. For the observations, marca opens order 1014 and leaves ticked the notes a case
// wants, the button or gravaObservacoes works on that selection, and observacao reads back what
// was stored. Answers to message boxes are queued in a ScriptedDialogs before the click or call
// that raises them. The NFS-e key cases use a second database, which the dialog finds through a
// setting.
class DialogosEdocTest : public test::EdocTest {
protected:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    QString observacao(int nota)
    {
        return exec("SELECT OBSERVACOES_ADICIONAIS FROM TRELM_MAT.NOTA_ENTRADA WHERE ID_NOTA_FISCAL = :N",
                    db::Params().set("N", nota))
            .value(0, 0)
            .toString();
    }
    // The order 1014's notes with only `ids` ticked.
    void marca(TF_eDoc& janela, std::initializer_list<int> ids)
    {
        ASSERT_TRUE(janela.preparaOrdemCompra(1014));
        dataset::Query& q = *janela.Q_OrdemCompra;
        for (int i = 0; i < q.recordCount(); ++i) {
            q.setRecNo(i);
            q.edit();
            // The window opens with some notes already ticked, so each row gets an explicit 1 or
            // 0. An empty list therefore unticks the whole order.
            q.fieldByName("SEL").setValue(std::find(ids.begin(), ids.end(), q.valueAt(i, "ID_NOTA_FISCAL").toInt())
                                                  != ids.end()
                                              ? 1
                                              : 0);
            q.post();
        }
    }
};

TEST_F(DialogosEdocTest, ObservationsOfOneOrSeveralNotesAndAFailureUndoesThemAll)
{
    // This must come before marca, which opens the order: the later cases write 9108 and 9208
    // together and need both notes open to change.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 9208");
    TF_eDoc janela;
    marca(janela, {9108});
    {
        test::ScriptedDialogs d;
        // The handler runs inside the click below, while the modal dialog is open, so it has to do
        // all the typing and saving itself.
        d.modal([](QDialog& w) {
            auto& o = static_cast<TF_eDocObservacao&>(w);
            EXPECT_FALSE(o.DBMemo1->isReadOnly());
            o.DBMemo1->setPlainText("Entregar na portaria 2");
            o.B_Grava->click();
        }, "F_eDocObservacao");
        janela.btnObservacoesOrdemCompra->click();
    }
    EXPECT_EQ(observacao(9108), "Entregar na portaria 2");

    marca(janela, {9108, 9208});
    // Built directly instead of through the button, so that the return value of gravaObservacoes
    // can be checked. The text passed here is the one saved.
    TF_eDocObservacao o(janela, "ne", "Lote 7", &janela);
    {
        test::ScriptedDialogs d;
        d.no("Existe mais de uma NFe selecionada");
        EXPECT_FALSE(o.gravaObservacoes());
    }
    // Answering no leaves both notes alone; 9208 had no observation, and a null column reads as an
    // empty string.
    EXPECT_EQ(observacao(9208), "");
    {
        test::ScriptedDialogs d;
        d.yes();
        EXPECT_TRUE(o.gravaObservacoes());
    }
    EXPECT_EQ(observacao(9108), "Lote 7");
    EXPECT_EQ(observacao(9208), "Lote 7");

    // The second note's update fails: the first is undone with it.
    db().adminExec("create function trelm_mat.recusa_obs() returns trigger language plpgsql as $$ begin "
                   "if new.id_nota_fiscal = 9208 then raise exception 'recusada'; end if; return new; end $$;"
                   "create trigger recusa_obs before update on trelm_mat.nota_entrada for each row "
                   "execute function trelm_mat.recusa_obs();");
    o.DBMemo1->setPlainText("Outra");
    {
        test::ScriptedDialogs d;
        d.yes();
        d.ok("Problemas ao gravar Observações!");
        EXPECT_FALSE(o.gravaObservacoes());
    }
    // The trigger lets 9108 through and raises on 9208. Had each note been saved on its own, 9108
    // would now hold "Outra".
    EXPECT_EQ(observacao(9108), "Lote 7");

    // A cancelled first note: read only.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 1007");
    // Marked after the status update, because the order has to be read again for the window to see
    // the note as cancelled.
    marca(janela, {1007});
    test::ScriptedDialogs d;
    d.modal([](QDialog& w) {
        EXPECT_TRUE(static_cast<TF_eDocObservacao&>(w).DBMemo1->isReadOnly());
        w.close();
    }, "F_eDocObservacao");
    janela.btnObservacoesOrdemCompra->click();
}

TEST_F(DialogosEdocTest, ObservationsRefuseAnEmptySelectionAndNotesNotTyped)
{
    TF_eDoc janela;
    marca(janela, {});
    test::ScriptedDialogs d;
    d.ok("Selecione uma nota para prosseguir!");
    janela.btnObservacoesOrdemCompra->click();
    // One note that may be changed is not enough: 9108 alone opens the dialog in the test above,
    // but with 1007 beside it the whole selection is refused.
    marca(janela, {1007, 9108}); // authorised and typed
    d.ok("Somente é permitido alterar observações de notas fiscais em digitaçao!");
    janela.btnObservacoesOrdemCompra->click();
}

TEST(DialogosEdoc, FormNumberMustBeTypedBack)
{
    TF_eDocValidaNumeroNota d;
    // The caller supplies the expected number; the dialog compares the typed text with it, and
    // both numbers appear in the refusal.
    d.v_numero_nota = 1234;
    d.show();
    test::ScriptedDialogs s;
    s.ok("É necessário informar o número da Nota!");
    d.SpeedButton2->click();
    d.edtNumero->setText("1235");
    s.ok("O Número de Documento informado (1235) não corresponde com a Sequencia correta de Numeração das Notas (1234)");
    d.SpeedButton2->click();
    // A wrong number keeps the dialog open, so the same instance accepts the right one on the next
    // click.
    EXPECT_TRUE(d.isVisible());
    d.edtNumero->setText("1234");
    d.SpeedButton2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(DialogosEdoc, ReceiptsNeedOneBoxAndTellPrintFromPreview)
{
    TF_eDoc_Impressao_Comprovantes d;
    d.show();
    // Both boxes are cleared by hand so that the case does not depend on how they start.
    d.chkComprovanteEntrega->setChecked(false);
    d.chkRelacaoCanhotos->setChecked(false);
    {
        test::ScriptedDialogs s;
        s.ok("Não foi selecionado uma opção para impressão!");
        d.B_Visualiza->click();
        EXPECT_TRUE(d.isVisible());
    }
    d.chkRelacaoCanhotos->setChecked(true);
    d.B_Visualiza->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.vVisualiza);
    d.show();
    // Showing the dialog again clears the true left by the preview, so a reused instance does not
    // carry the earlier choice over.
    EXPECT_FALSE(d.vVisualiza);
    d.B_Imprime->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.vVisualiza);
}

// Stands apart from EdocTest: it needs no window and no fake manager, just a database holding the
// manager's table with one rejected row, 77, and one authorised row, 78.
class ChaveNFSeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_.adminExec("create table public.\"TspdNFSe\" (\"nrps\" varchar(20), \"nnota\" varchar(20), "
                        "\"nprotocolo\" varchar(200), \"dtautorizacao\" timestamp, \"codverificacao\" varchar(50), "
                        "\"situacao\" varchar(20));"
                        "insert into public.\"TspdNFSe\" values ('77', null, null, null, 'X', 'REJEITADA'),"
                        " ('78', null, null, null, 'Y', 'AUTORIZADA');"
                        "grant all on public.\"TspdNFSe\" to public;");
        // The dialog opens its own connection from this setting, so the table and its grant must
        // exist before a button is clicked.
        platform::Settings::instance().setOverride("TRELM_EDOCNFSE_SERVIDOR", base_.conninfo());
    }
    // The settings object is shared by the whole process; an override left behind would send later
    // tests to a database that is gone.
    void TearDown() override { platform::Settings::instance().clearOverrides(); }
    std::string linha(const std::string& nrps)
    {
        // Joining a null in SQL makes the whole result null, so the empty columns are turned into
        // empty text: an untouched row 77 reads "REJEITADA||".
        return base_.adminValue("select \"situacao\" || '|' || coalesce(\"nnota\", '') || '|' || coalesce(\"nprotocolo\", '')"
                                " from public.\"TspdNFSe\" where \"nrps\" = '" + nrps + "'");
    }
    test::TestDatabase base_;
};

TEST_F(ChaveNFSeTest, KeyOfEightAppliedToTheRejectedRowAndNoRowSaysSo)
{
    TF_eDocSetaChaveNFSe d;
    d.edNFSe->setText("77");
    d.show();
    // Seven characters, one short of what the dialog takes. "ABCD-XYZ" has eight and is applied,
    // and the nine of the last case also pass this check.
    d.edtChave->setText("ABC-XYZ");
    {
        test::ScriptedDialogs s;
        s.ok("Informe a chave!");
        d.B_OK->click();
    }
    EXPECT_EQ(linha("77"), "REJEITADA||");
    d.edtChave->setText("ABCD-XYZ");
    {
        test::ScriptedDialogs s;
        s.ok("Ok, chave aplicada!");
        d.B_OK->click();
    }
    const std::string hoje = QDate::currentDate().toString("dd/MM/yyyy").toStdString();
    // The NFS-e number is filled with 77, and the protocol is put together from the key, today's
    // date at zero hours and a fixed tail.
    EXPECT_EQ(linha("77"), "ENVIADA|77|ABCD-XYZ_" + hoje + " 00:00:00_1_2705101");
    EXPECT_EQ(d.linhasAlteradas(), 1);

    // An NFS-e the manager does not hold as rejected: nothing changes, and the dialog says so.
    TF_eDocSetaChaveNFSe outra;
    outra.edNFSe->setText("78");
    outra.show();
    outra.edtChave->setText("ABCD-XYZW");
    test::ScriptedDialogs s;
    s.ok("Nenhuma NFSe rejeitada com o número 78");
    outra.B_OK->click();
    // The update touches a row only while it is rejected, so the authorised 78 keeps its status
    // and its empty number and protocol.
    EXPECT_EQ(linha("78"), "AUTORIZADA||");
    EXPECT_TRUE(outra.isVisible());
}

} // namespace
