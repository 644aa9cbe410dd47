// The settlement e-mail queued for the rancher of the demo order 3100 (JOAO BATISTA: his own
// address and two personal ones; company 1 with a purchasing address; process 8's template).

#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/EmailAcerto.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Fixture for the settlement e-mail. EnviarEmailAcerto is given a callback built by escreve, which
// plays the part of the report writer: it fills a folder and returns the file names to attach. The
// tests then read the queued notification and its attachments back through SQL, so they check what
// was stored and not just the return value.
class EmailAcertoTest : public test::InvoicingTest {
protected:
    std::string valor(const std::string& sql) { return db().adminValue(sql); }
    std::string notificacoes() { return valor("select count(*) from trelm.notificacao where id_processo_notificacao = 8"); }
    // Writes the settlement PDF and one text file per selected batch, remembering the folder.
    EscreveAnexosAcerto escreve(QString* pastaUsada = nullptr, bool falhaNoLote = false)
    {
        // The lambda captures by copy because it runs after escreve has returned. The pointer
        // pastaUsada is copied too, so the QString it points to must live until EnviarEmailAcerto
        // ends.
        return [=](const QString& pasta) {
            // The folder is recorded before any file is written or any exception thrown, so the
            // failing test also learns which folder to look for.
            if (pastaUsada)
                *pastaUsada = pasta;
            QStringList nomes{NomeArquivoAcerto(3100)};
            // The selection is read when the callback runs, not when it is built, so the files
            // follow the batches selected at the moment of sending.
            for (qlonglong lote : LotesSelecionadosAcerto())
                nomes << NomeArquivoRomaneioLote(3100, lote);
            for (const QString& n : nomes) {
                QFile f(QDir(pasta).filePath(n));
                f.open(QIODevice::WriteOnly);
                // Each file holds its own name as content, which lets a test prove that a stored
                // attachment carries the bytes that belong to its name.
                f.write(n.toUtf8());
            }
            // The exception comes after the files are written, so the failure leaves real files
            // for the caller to clean up.
            if (falhaNoLote)
                throw std::runtime_error("falha ao gravar o romaneio");
            return nomes;
        };
    }
};

TEST(EmailAcertoNomes, AttachmentNames)
{
    EXPECT_EQ(NomeArquivoAcerto(3100), "ACERTO_OC3100.PDF");
    EXPECT_EQ(NomeArquivoRomaneioAcerto(3100), "ROMANEIO_DE_ABATE_ACERTO_OC3100.PDF");
    // The batch name joins the order number and "LOTE_" without a separator and ends in lower-case
    // .txt, unlike the two PDF names.
    EXPECT_EQ(NomeArquivoRomaneioLote(3100, 31001), "ROMANEIO_DE_ABATE_ACERTO_OC3100LOTE_31001.txt");
}

TEST_F(EmailAcertoTest, OneNotificationWithPlaceholdersAddressesAndOneFilePerDistinctBatch)
{
    // The selection is unsorted, repeats 31002 and contains a 0. The attachments expected below
    // are one for 31001 and then one for 31002, so the zero and the duplicate must drop out.
    for (int lote : {31002, 31001, 0, 31002})
        InsereClausulaIn(1, lote);
    QString pasta;
    test::ScriptedDialogs d;
    d.yes("Deseja enviar o acerto para o email do Pecuarista?");
    ASSERT_TRUE(EnviarEmailAcerto(3100, escreve(&pasta)));
    EXPECT_FALSE(QDir(pasta).exists()) << "no file left behind";
    // The date is read from the order itself, so the expected subject follows the demo data
    // instead of a fixed day.
    const std::string abate = valor("select to_char(data_abate, 'DD/MM/YYYY') from trelm_pec.ordem_compra_gado"
                                    " where id_ordem_compra_gado = 3100");
    EXPECT_EQ(notificacoes(), "1");
    EXPECT_EQ(valor("select assunto from trelm.notificacao where id_processo_notificacao = 8"),
              "Acerto do abate de " + abate + " - FRIGORIFICO DEMO (CAMPO GRANDE/MS)");
    EXPECT_EQ(valor("select split_part(mensagem, chr(10), 1) from trelm.notificacao where id_processo_notificacao = 8"),
              "Prezado(a) JOAO BATISTA DE OLIVEIRA,");
    EXPECT_EQ(valor("select destinatario from trelm.notificacao where id_processo_notificacao = 8"),
              "joao.oliveira@example.com;joao.batista@fazendasaojoao.example.com;escritorio@fazendasaojoao.example.com");
    // In SQL a null operand makes the whole || chain null, so one missing column fails the
    // comparison. "E0" is tipo E followed by enviado 0: the row is queued and not yet marked as
    // sent.
    EXPECT_EQ(valor("select remetente || '|' || tipo || enviado || '|' || tabela || '|' || chave || '|' || codigo_empresa"
                    " from trelm.notificacao where id_processo_notificacao = 8"),
              "compras@frigorifico.example|E0|TRELM_PEC.LOTE_ABATE|0|1");
    // Ordering by the attachment key checks the sequence of insertion: settlement PDF first, then
    // the batches. convert_from turns the stored bytes back into text to compare them with the
    // name.
    EXPECT_EQ(valor("select string_agg(a.nome_arquivo || ':' || convert_from(a.anexo, 'UTF8') , ',' order by a.id_notificacao_anexo)"
                    " from trelm.notificacao_anexo a join trelm.notificacao n on n.id_notificacao = a.id_notificacao"
                    " where n.id_processo_notificacao = 8"),
              "ACERTO_OC3100.PDF:ACERTO_OC3100.PDF,"
              "ROMANEIO_DE_ABATE_ACERTO_OC3100LOTE_31001.txt:ROMANEIO_DE_ABATE_ACERTO_OC3100LOTE_31001.txt,"
              "ROMANEIO_DE_ABATE_ACERTO_OC3100LOTE_31002.txt:ROMANEIO_DE_ABATE_ACERTO_OC3100LOTE_31002.txt");
}

TEST_F(EmailAcertoTest, SenderFallbackAndTheRefusalsQueueNothing)
{
    // The company's purchasing address is still set here, so the assertion below shows that the
    // process's default sender takes precedence over it.
    db().adminExec("update trelm.processo_notificacao set remetente_default = 'acerto@frigorifico.example'"
                   " where id_processo_notificacao = 8");
    EXPECT_EQ(MontaEmailAcerto(3100).remetente, "acerto@frigorifico.example");
    db().adminExec("update trelm.processo_notificacao set remetente_default = null where id_processo_notificacao = 8");
    // With the default already back to null, this removes the second source of a sender, and
    // sending must be refused.
    db().adminExec("update trelm_fis.empresa set e_mail_comprador = null where codigo_empresa = 1");
    {
        test::ScriptedDialogs d;
        d.yes().ok(u("É necessário configurar o e-mail do Setor de Compras."));
        EXPECT_FALSE(EnviarEmailAcerto(3100, escreve()));
    }
    // The sender is restored first, so that the next refusal can come only from the missing
    // recipient.
    db().adminExec("update trelm_fis.empresa set e_mail_comprador = 'compras@frigorifico.example' where codigo_empresa = 1");
    db().adminExec("update trelm_ven.entidade set e_mail = null where id_entidade = 1");
    // The rancher's addresses come from two tables. Both must be emptied, or the remaining one
    // would still give a recipient.
    db().adminExec("delete from trelm_ven.entidade_email where id_entidade = 1 and tipo_mail = 'PE'");
    {
        test::ScriptedDialogs d;
        d.yes().ok(u("Não existe e-mail cadastrado no cadastro do pecuarista!"));
        EXPECT_FALSE(EnviarEmailAcerto(3100, escreve()));
    }
    {
        test::ScriptedDialogs d;
        // The rancher still has no address at this point, yet just the question is scripted:
        // answering No ends the sending before the addresses are checked.
        d.no("Deseja enviar o acerto");
        EXPECT_FALSE(EnviarEmailAcerto(3100, escreve()));
    }
    EXPECT_EQ(notificacoes(), "0");
}

TEST_F(EmailAcertoTest, AFailedAttachmentLeavesNoNotificationAndNoFile)
{
    InsereClausulaIn(1, 31001);
    QString pasta;
    test::ScriptedDialogs d;
    // The text of the exception thrown by the callback is appended to the fixed prefix and shown
    // to the user, and the call returns false instead of letting the exception through.
    d.yes().ok(u("Erro ao gerar Notificação. Erro: falha ao gravar o romaneio"));
    EXPECT_FALSE(EnviarEmailAcerto(3100, escreve(&pasta, true)));
    EXPECT_EQ(notificacoes(), "0");
    // This count has no process filter, so an attachment row left without its notification would
    // be noticed as well.
    EXPECT_EQ(valor("select count(*) from trelm.notificacao_anexo"), "0");
    EXPECT_FALSE(QDir(pasta).exists());
}

} // namespace
