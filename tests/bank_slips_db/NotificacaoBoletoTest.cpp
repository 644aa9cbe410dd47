// The slip e-mail: the notification row with its recipients, subject and text (tags replaced),
// the attachment, and what is logged or reported when the company or the payer lack addresses.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/GerenciadorEdoc.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// The tests queue a slip e-mail with GerarNotificacaoEnvioBoleto and read the notification tables,
// or look at how a missing address or setup is reported. That report depends on whether a manager
// window is registered: with one it goes to its log, without one to a dialog or the return value.
// LogFalso stands in for that window; it says it is showing with the NFe tab visible, and keeps
// each line in order, adding " [vermelho]" to red ones so that a text comparison also checks the
// colour.
class LogFalso : public bank_slips::GerenciadorEdoc {
public:
    QStringList log;
    bool Showing() const override { return true; }
    bool TabSheetNFeVisivel() const override { return true; }
    bool TabSheetNFSeVisivel() const override { return false; }
    void exibirLog(const QString& texto, const QColor& cor) override { log << texto + (cor == Qt::red ? " [vermelho]" : ""); }
};

class NotificacaoBoletoTest : public test::ImpressaoBoletoTest {
protected:
    // Builds the chain the e-mail is made from: title 1 leads to note 900, the note to fiscal note
    // 4711, and the client to entity 70 with its addresses. Parameter id_auto_texto = 5 picks the
    // template, whose tags are separated by pipes so that each replaced value can be checked by
    // its position. Of the three addresses two are of type FI and one is CP, which lets a test see
    // that the type filters.
    void SetUp() override
    {
        ImpressaoBoletoTest::SetUp();
        db().adminExec(
            "set role trelm;"
            "insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default) values (1, 'cobranca@frigorifico.com.br');"
            "insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values (5, 1,"
            " 'Boleto <TITULO_NUMERO_NOTA>', '<EMPRESA_CNPJ>|<EMPRESA_RAZAO_SOCIAL>|<EMPRESA_ENDERECO>|<EMPRESA_CEP>|<EMPRESA_UF>|"
            "<EMPRESA_CIDADE>|<CLIENTE_CNPJ>|<CLIENTE_RAZAO_SOCIAL>|<CLIENTE_LISTA_ATRASADOS><CLIENTE_TOTAL_ABERTOS>|"
            "<TITULO_DATA_VENCIMENTO>|<LISTA_ANEXO>');"
            "update trelm_fin.parametros set enviar_email_boleto = 1, id_auto_texto = 5;"
            "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome) values (70, 1500, 'CLIENTE CARNES LTDA');"
            "update trelm_fin.cliente set id_entidade = 70;"
            "insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            "  (1, 70, 'FI', 'financeiro@cliente.com.br'), (2, 70, 'CP', 'compras@cliente.com.br'), (3, 70, 'FI', 'contas@cliente.com.br');"
            "insert into trelm_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao) values (61, 4711, '1', 'A');"
            "update trelm_mat.nota_saida set id_nota_fiscal = 61, situacao = 'I' where sequencial_nota_saida = 900;");
    }
    // Takes any select expression, including count(*). With a plain column it relies on the test
    // having queued a single notification.
    std::string notificacao(const std::string& coluna)
    {
        return admin("select " + coluna + " from trelm.notificacao");
    }
};

TEST_F(NotificacaoBoletoTest, QueuesTheSlipForThePayersFinancialAddresses)
{
    const QString anexo = QDir(QDir::tempPath()).filePath("boleto-1.pdf");
    {
        QFile f(anexo);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 boleto");
    }
    TF_eDocImpressaoBoleto janela;
    EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(1, anexo, true));
    // Both FI addresses are joined by a semicolon and the CP one is left out.
    EXPECT_EQ(notificacao("destinatario"), "financeiro@cliente.com.br;contas@cliente.com.br");
    // The three numbers at the end are the title, the company and the notification process, all 1
    // in this data.
    EXPECT_EQ(notificacao("remetente || ' ' || tabela || ' ' || chave || ' ' || codigo_empresa || ' ' || id_processo_notificacao"),
              "cobranca@frigorifico.com.br TRELM_FIN.TITULO_RECEBER 1 1 1");
    EXPECT_EQ(notificacao("assunto"), "Boleto 4711");
    // The empty field after the client's name is where the overdue list and the open total stood:
    // both tags were replaced by nothing. The last field is the attachment's file name without its
    // folder.
    EXPECT_EQ(notificacao("mensagem"), "11.222.333/0001-44|FRIGORIFICO DEMO SA|ROD BR 163|79100-000|MS|CAMPO GRANDE|"
                                       "12.345.678/0001-90|CLIENTE CARNES LTDA||31/12/2026|boleto-1.pdf");
    // The length proves that the content was stored whole: "%PDF-1.4 boleto" is 15 bytes.
    EXPECT_EQ(admin("select nome_arquivo || ' ' || length(anexo) from trelm.notificacao_anexo"), "boleto-1.pdf 15");
}

TEST_F(NotificacaoBoletoTest, WithoutPathOrStoredSlipNothingIsAttached)
{
    TF_eDocImpressaoBoleto janela;
    // This overload takes no path, and title 1 has no stored slip to fall back on. The message is
    // still queued, and the attachment tag stays in the text as written because there is no file
    // name to put there.
    EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(1, true));
    EXPECT_EQ(notificacao("count(*)"), "1");
    EXPECT_EQ(admin("select count(*) from trelm.notificacao_anexo"), "0");
    EXPECT_TRUE(QString::fromStdString(notificacao("mensagem")).endsWith("|<LISTA_ANEXO>"));
}

TEST_F(NotificacaoBoletoTest, NothingToSendIsSuccessWithoutAWord)
{
    TF_eDocImpressaoBoleto janela;
    // True means that nothing went wrong, not that a mail was queued; the count of 0 below is what
    // tells the two apart. It covers both ways to send nothing: the last argument false, and then
    // the company parameter switched off.
    EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(1, false));
    db().adminExec("update trelm_fin.parametros set enviar_email_boleto = 0");
    EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(1, true));
    EXPECT_EQ(notificacao("count(*)"), "0");
}

TEST_F(NotificacaoBoletoTest, MissingAddressesAreLoggedOnceInTheManagerAndFailOutsideIt)
{
    db().adminExec("delete from trelm_ven.entidade_email; update trelm.processo_notificacao set remetente_default = null");
    {
        // Receivables screens: nothing queued, and the caller is told.
        TF_eDocImpressaoBoleto janela;
        EXPECT_FALSE(janela.GerarNotificacaoEnvioBoleto(1, true));
    }
    LogFalso edoc;
    // The call returns the manager registered before. It is put back at the end because edoc is a
    // local object and the registration must not outlive it.
    const auto anterior = bank_slips::RegistraGerenciadorEdoc(&edoc);
    // A fresh window is needed, since the report is made once per window and that state lives in
    // the window object.
    TF_eDocImpressaoBoleto janela;
    EXPECT_FALSE(janela.GerarNotificacaoEnvioBoleto(1, true));
    // One call reports both gaps, the sender first and then the recipient, instead of stopping at
    // the first.
    EXPECT_EQ(edoc.log, (QStringList{"É necessário informar o email do remetente(Processo Notificação 1) para a NFe 4711 série 1 [vermelho]",
                                      "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe "
                                      "4711 série 1 [vermelho]"}));
    // The second title lacks addresses as well, yet the call returns true and the log stays at two
    // lines. A caller cannot take true as proof that this title was queued.
    EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(2, true)); // once per window
    EXPECT_EQ(edoc.log.size(), 2);
    EXPECT_EQ(notificacao("count(*)"), "0");
    bank_slips::RegistraGerenciadorEdoc(anterior);
}

TEST_F(NotificacaoBoletoTest, CompanyWithoutNotificationDataIsReportedByMode)
{
    // Taking the client off title 1 is enough to bring up the message about missing notification
    // settings, although the parameters row is still there.
    db().adminExec("update trelm_fin.titulo_receber set codigo_cliente = null where sequencial_titulo_receber = 1");
    {
        TF_eDocImpressaoBoleto janela;
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(1, true));
        EXPECT_EQ(dialogos.records().at(0).icon, ui::Icon::Warning);
        // Same window and same data, but with this flag the problem becomes an exception for the
        // caller instead of a warning followed by true.
        janela.ImpressaoBoletoPelaTelaTituloReceber = true;
        EXPECT_THROW(janela.GerarNotificacaoEnvioBoleto(1, true), std::runtime_error);
    }
    LogFalso edoc;
    const auto anterior = bank_slips::RegistraGerenciadorEdoc(&edoc);
    TF_eDocImpressaoBoleto janela;
    // With a manager registered the text goes to its log as a red line, without the "ATENÇÃO!" the
    // dialog puts in front, and the call still counts as a success.
    EXPECT_TRUE(janela.GerarNotificacaoEnvioBoleto(1, true));
    EXPECT_EQ(edoc.log, QStringList{"Esta empresa não está com parâmetros de Notificação configurados. [vermelho]"});
    bank_slips::RegistraGerenciadorEdoc(anterior);
}

} // namespace
