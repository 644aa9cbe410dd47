// The loading tab of "Gerenciador e-Doc" offscreen over a loading fixture: undoing the invoicing
// (the re-delivery question, each row in its own transaction with its own note's retained ICMS-ST
// units, a failing row, the reclassification webhook first), the undo's and the observations'
// selection checks, and the billing date a caller chose.

#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace trelm;

namespace {

// Drives the loading window as a user would, over rows seeded in the test database, and reads the
// tables to see what the undo did. A test first seeds loading 7001 with romaneio() and, when it
// needs retained units, controleIcmsSt(); only then does naJanela() open the window and run the
// test's step inside it. Steps queue the replies to the dialogs before the click that raises them,
// and zero replies remaining shows that each one was used. The window tests share the loading
// number and the note numbering from 70001.
class RomaneioEdocTest : public test::EdocTest {
protected:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    int numero(const QString& sql) { return exec(sql).value(0, 0).toInt(); }

    // Loading 7001 with one order and one outgoing note per entry: the note's situation and
    // whether the order is a re-delivery closed onto this loading.
    void romaneio(const std::vector<std::pair<const char*, bool>>& notas)
    {
        exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7001, 1)");
        int k = 0;
        for (const auto& [situacao, reentrega] : notas) {
            ++k;
            // One number serves as order, note and outgoing note, counted from 70001 in the order
            // of the entries. Tests can therefore name any of the three by its position in the
            // list.
            const db::Params p = db::Params().set("K", 70000 + k).set("S", situacao).set("R", reentrega ? 1 : 0);
            exec("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO,"
                 " SITUACAO, REENTREGA) VALUES (:K, :K, 1, 7001, 'A', :R)", p);
            exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
                 " TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO, DATA_SAIDA_ENTRADA, DATA_CRIACAO)"
                 " VALUES (:K, 1, :S, :K, '1', 1, 10, 1, DATE '2026-12-10', SYSDATE)", p);
            exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,"
                 " SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (:K, :K, 7001, :K, 1)", p);
            // Only a re-delivery gets this control row, tied to loading 7001 and closed with F.
            if (reentrega)
                exec("INSERT INTO TRELM_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO,"
                     " SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (:K, :K, 7001, 'F')", p);
        }
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 7001);
    }
    // Retained ICMS-ST: incoming note 9100 gave 100 units of material 55; each outgoing note used
    // some of them.
    void controleIcmsSt(const std::vector<std::pair<int, int>>& usos)
    {
        exec("INSERT INTO TRELM_MAT.ITEM_ENTRADA (ID_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE)"
             " VALUES (1, 9100, 55, 100)");
        // The rows get ids 9101, 9102 and so on in the order given. Their available units start at
        // 0, so another value found later was written by the undo.
        int id = 0;
        for (const auto& [notaSaida, unidades] : usos)
            exec("INSERT INTO TRELM_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA,"
                 " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS)"
                 " VALUES (9100 + :I, :N, 9100, 55, :U, 0)",
                 db::Params().set("I", ++id).set("N", notaSaida).set("U", unidades));
    }
    // The loading's window shown; `passo` runs while it is open.
    void naJanela(test::ScriptedDialogs& d, const std::function<void(TF_eDoc&)>& passo)
    {
        // Set by the modal handler. Without this check a window that did not open would skip the
        // step and the test would pass with nothing tested.
        bool aberta = false;
        // Registered before gerenciarRomaneio(), because the step has to run while that call is
        // showing the window. The name F_eDoc is what makes the cast to TF_eDoc valid.
        d.modal([&](QDialog& w) {
            aberta = true;
            passo(static_cast<TF_eDoc&>(w));
            // Closing the window ends the modal loop and lets gerenciarRomaneio() return.
            w.close();
        }, "F_eDoc");
        TF_eDoc janela;
        janela.gerenciarRomaneio();
        EXPECT_TRUE(aberta);
    }
    // Writes SEL on every row, 1 for the notes listed and 0 for the others, so ticks from an
    // earlier call do not survive. An empty list clears the whole selection.
    static void marca(TF_eDoc& j, const std::vector<int>& notas)
    {
        dataset::Query& q = *j.Q_Romaneio;
        for (int i = 0; i < q.recordCount(); ++i) {
            // Record positions count from 0 and match the index given to valueAt(). Each row needs
            // its own edit and post around the change.
            q.setRecNo(i);
            q.edit();
            q.fieldByName("SEL").setValue(
                std::find(notas.begin(), notas.end(), q.valueAt(i, "ID_NOTA_FISCAL").toInt()) != notas.end() ? 1 : 0);
            q.post();
        }
    }
    // Counts the undo calls logged in the table. A call that fails does not count: with two rows
    // and the second failing, the result is 1.
    int chamadas() { return numero("SELECT COUNT(*) FROM TRELM_VEN.DESFAZER_FATURAMENTO_CHAMADA"); }
};

TEST_F(RomaneioEdocTest, UntickedRedeliveryAsksAndNoUndoesNothing)
{
    // Notes 70001 in D, then 70002 and 70003 as re-deliveries in A. Only 70003 is left unticked
    // below, and that is enough to raise the second question.
    romaneio({{"D", false}, {"A", true}, {"A", true}});
    test::ScriptedDialogs d;
    naJanela(d, [&](TF_eDoc& j) {
        // A failed ASSERT leaves only this step; the helper still closes the window afterwards.
        ASSERT_EQ(j.Q_Romaneio->recordCount(), 3);
        EXPECT_EQ(j.Q_Romaneio->valueAt(0, "QTDE_REENTREGA").toInt(), 2);
        // A re-delivery in A passes the check; one of the two is ticked.
        marca(j, {70001, 70002});
        // Replies are queued in the order the questions come: the general confirmation, then the
        // re-delivery warning.
        d.yes("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
        d.no("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?");
        j.btnDesfazer->click();
        EXPECT_EQ(d.remaining(), 0);
        // The first answer was yes, so zero calls show that the second question comes before any
        // row is undone.
        EXPECT_EQ(chamadas(), 0);
        // Giving up must leave the window usable.
        EXPECT_TRUE(j.btnEnvia->isEnabled());
    });
}

TEST_F(RomaneioEdocTest, EachRowReadsItsOwnNotesControlAndAFailingRowKeepsTheOnesBefore)
{
    // The first note used no retained units; the next two did. Note 70099, outside the loading,
    // keeps its rows.
    romaneio({{"D", false}, {"D", false}, {"D", false}});
    // Worked on the 100 units of the entry: once 70002 is undone, 20 and 10 are still in use and
    // 70 are free; once 70003 is undone only 10 are, and 90 are free.
    controleIcmsSt({{70002, 30}, {70003, 20}, {70099, 10}});
    test::ScriptedDialogs d;
    naJanela(d, [&](TF_eDoc& j) {
        // Nothing is ticked by the test, yet all three notes are processed, so the rows already
        // count as selected when the window opens.
        d.yes("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
        d.ok("Processamento Concluído!");
        j.btnDesfazer->click();
        EXPECT_EQ(d.remaining(), 0);
    });
    EXPECT_EQ(chamadas(), 3);
    // Second note: the others' 20 + 10 leave 70 on the next row; third: 10 leave 90.
    const db::Result r = exec("SELECT SEQUENCIAL_NOTA_SAIDA, UNIDADES_DISPONIVEIS FROM TRELM_VEN.CONTROLE_ICMSST_RETIDO"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = 9100 ORDER BY ID_CONTROLE_ICMSST_RETIDO");
    // The control rows of the undone notes are gone; the one left belongs to 70099.
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toInt(), 70099);
    EXPECT_EQ(r.value(0, 1).toInt(), 90);
}

TEST_F(RomaneioEdocTest, ASecondRowThatFailsLeavesTheFirstUndoneAndItsOwnRowsInPlace)
{
    // Both rows are processed in order, and the failure is planted on the second, after the first
    // has been completed.
    romaneio({{"D", false}, {"D", false}});
    controleIcmsSt({{70001, 30}, {70002, 20}});
    // Makes the undo of order 70002 fail with this message, which the window then shows as it
    // stands in place of the completion notice.
    exec("INSERT INTO TRELM_VEN.DESFAZER_FATURAMENTO_FALHA (SEQUENCIAL_PEDIDO, MENSAGEM)"
         " VALUES (70002, 'Pedido com carga embarcada')");
    test::ScriptedDialogs d;
    naJanela(d, [&](TF_eDoc& j) {
        d.yes("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
        d.ok("Pedido com carga embarcada");
        j.btnDesfazer->click();
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_TRUE(j.btnDesfazer->isEnabled());
        EXPECT_TRUE(j.btnEnvia->isEnabled());
    });
    // The first row keeps its own transaction. If both shared one, the failure would take back the
    // undo of 70001 as well.
    EXPECT_EQ(chamadas(), 1);
    const db::Result r = exec("SELECT SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS"
                              " FROM TRELM_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_ENTRADA = 9100");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toInt(), 70002);
    // Undoing 70001 left only the 20 units of 70002 in use, so its row got 100 - 20 = 80. The
    // failure of 70002 removes neither the row nor that value.
    EXPECT_EQ(r.value(0, 2).toInt(), 80);
}

TEST_F(RomaneioEdocTest, AWebhookFailureStopsBeforeThePackage)
{
    romaneio({{"D", false}});
    test::FakeHttpServer webhook;
    // The server does answer, but with status 500, so this covers a refused request and not a lost
    // connection.
    webhook.answer(500, R"({"status":"erro","message":"indisponível"})");
    // The fake server is reached over plain HTTP on the local host, which this setting has to
    // list.
    platform::Settings::instance().setOverride("TRELM_HTTP_PLAIN_HOSTS", "127.0.0.1");
    // The first two statements rely on an existing TolvemarWebhooks row: without it the update
    // changes nothing and the INSERT ... SELECT adds no resource. The URL is bound to all of them,
    // though only the first uses it.
    for (const char* sql : {
             "UPDATE TRELM_MAT.INTEGRACAO_API SET URL = :URL WHERE NOME = 'TolvemarWebhooks'",
             "INSERT INTO TRELM_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
             " STORED_PROCEDURE) SELECT 910, ID_INTEGRACAO_API, 'Reclassificacao', 'webhooks/reclassificacao'"
             " FROM TRELM_MAT.INTEGRACAO_API WHERE NOME = 'TolvemarWebhooks'",
             // The order's item is product 1001; its box is of product 1002.
             "INSERT INTO TRELM_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, TIPO_ITEM_EFD) VALUES"
             " (91, 1001, '04'), (92, 1002, '04')",
             "INSERT INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
             " VALUES (900, 70001, 91)",
             "INSERT INTO TRELM_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,"
             " PESO) VALUES (900, 900, 92, 30)"})
        exec(QString::fromUtf8(sql), db::Params().set("URL", QString::fromStdString(webhook.baseUrl())));
    test::ScriptedDialogs d;
    naJanela(d, [&](TF_eDoc& j) {
        // The box holds product 92 while the order item asks for 91, and this difference is what
        // counts as a reclassification.
        EXPECT_TRUE(j.possuiReclassificacao(7001));
        d.yes("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
        // The window shows its own text, not the message in the server's reply.
        d.ok("Erro ao comunicar com o WebHooks");
        j.btnDesfazer->click();
        EXPECT_EQ(d.remaining(), 0);
    });
    // No undo call was made, so the webhook comes before the package and its failure stops the
    // row.
    EXPECT_EQ(chamadas(), 0);
    // One request only: the failed call is not repeated.
    EXPECT_EQ(webhook.requests().size(), 1u);
}

TEST_F(RomaneioEdocTest, UndoAndObservationSelections)
{
    romaneio({{"D", false}, {"A", false}, {"C", false}});
    // The authorised note was invoiced from an order.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 70002");
    test::ScriptedDialogs d;
    naJanela(d, [&](TF_eDoc& j) {
        // Each selection goes through both checks, because what one refuses the other may accept.
        // For the undo, note 70002 in A passes since it was invoiced from an order, but adding
        // 70003 in C refuses the whole selection.
        struct Caso {
            std::vector<int> notas;
            const char* desfazer;    // the undo's refusal; null passes
            const char* observacoes; // the observations' refusal; null passes
        };
        for (const Caso& c : std::vector<Caso>{
                 {{}, "Selecione uma nota para prosseguir!", "Selecione uma nota para prosseguir!"},
                 {{70001}, nullptr, nullptr},
                 {{70001, 70002}, nullptr, "Somente é permitido alterar observações de notas fiscais em digitaçao!"},
                 {{70003}, "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!", nullptr},
                 {{70002, 70003}, "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!", nullptr},
             }) {
            marca(j, c.notas);
            // Taken again after each marca(), since the ticks have just changed; both checks then
            // read this same result.
            dataset::Query* selecionadas = j.selecionarNFe();
            for (const auto& [recusa, verifica] :
                 std::vector<std::pair<const char*, std::function<void()>>>{
                     {c.desfazer, [&] { j.verificaSelecaoFaturamento(selecionadas); }},
                     {c.observacoes, [&] { j.verificaSelecaoObservacoes(selecionadas); }}}) {
                if (recusa) {
                    // Queued before the check runs, because the dialog appears inside it and Abort
                    // is thrown after the reply.
                    d.ok(QString::fromUtf8(recusa));
                    EXPECT_THROW(verifica(), platform::Abort) << recusa;
                } else {
                    EXPECT_NO_THROW(verifica());
                }
                // Abort alone would not prove that the user was told why; an empty queue does.
                EXPECT_EQ(d.remaining(), 0);
            }
        }
    });
}

TEST_F(RomaneioEdocTest, BillingDateChosenByTheCaller)
{
    // One day for each state: P, F and A. Only A accepts billing. P is refused with the same text
    // as 4 December, which has no row.
    exec("INSERT INTO TRELM_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) VALUES"
         " (1, DATE '2026-12-01', 'P'), (1, DATE '2026-12-02', 'F'), (1, DATE '2026-12-03', 'A')");
    TF_eDoc j;
    const QDate aberta(2026, 12, 3);
    struct Caso {
        QDate faturamento, movimento;
        const char* recusa;
    };
    // On the open day the movement date has to match. The day before gives the message about
    // different dates, the day after the one about a later movement.
    for (const Caso& c : std::vector<Caso>{
             {QDate(2026, 12, 4), aberta, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
             {QDate(2026, 12, 1), QDate(2026, 12, 1), "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
             {QDate(2026, 12, 2), QDate(2026, 12, 2), "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
             {aberta, QDate(2026, 12, 2),
              "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
              "principal! (Data Saída Nota: 02/12/2026 Data de Faturamento: 03/12/2026)"},
             {aberta, QDate(2026, 12, 4), "A Data Movimento 04/12/2026 maior que a Data do Faturamento 03/12/2026"},
             {aberta, aberta, nullptr},
         }) {
        // A new script for each row, so a reply left unused cannot answer the next row's dialog.
        test::ScriptedDialogs d;
        if (c.recusa) {
            d.ok(QString::fromUtf8(c.recusa));
            EXPECT_THROW(j.VerificaDataFaturamento(c.faturamento, c.movimento, 1), platform::Abort) << c.recusa;
        } else {
            EXPECT_NO_THROW(j.VerificaDataFaturamento(c.faturamento, c.movimento, 1));
        }
        EXPECT_EQ(d.remaining(), 0);
    }

    // On the loading's notes, only when a caller asked for it: the resolve stops on a closed date.
    romaneio({{"D", false}});
    test::ScriptedDialogs d;
    naJanela(d, [&](TF_eDoc& w) {
        EXPECT_NO_THROW(w.validarDataFaturamento()); // off unless a caller asks for it
        // Switches the check on; the company and the date set next are the values it needs. The
        // date travels as day/month/year text, and 2 December is the day in state F.
        w.vParametroDataFaturamento = 1;
        w.vCodigoEmpresa = 1;
        w.vDataFaturamento = "02/12/2026";
        // This path has its own shorter message, different from the one VerificaDataFaturamento
        // gives for a closed day.
        d.ok("A Data de Faturamento escolhida está Fechada!");
        w.btnResolve->click();
        EXPECT_EQ(d.remaining(), 0);
    });
}

} // namespace
