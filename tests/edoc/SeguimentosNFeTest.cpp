// The follow-ups of the NF-e on a loading: the supplier-pay calls around a send in their order
// (and the pre-authorisation that stops it), the card pre-authorisation checks, the trips of
// loadings with pending notes, and the carrier e-mail queued per address in lists of ten.

#include "edoc/JanelasEdoc.h"
#include "edoc/OperacoesEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/Tx2NFeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// The fiscal note that most tests send or check; the SQL texts below also write it out as 990002.
constexpr int kVenda = 990002;

// Sets up one note sold on loading 7001 and a real TF_eDoc window that is never shown. The outside
// services are replaced at two places: the card, trip and traceability calls are functions in
// Janelas_Edoc() that a test can exchange, and the credit service leaves its calls in a table. The
// tests then judge by the note's situation, the recorded calls and the window's log.
class SeguimentosNFeTest : public test::Tx2NFeTest {
protected:
    void SetUp() override
    {
        test::Tx2NFeTest::SetUp();
        notaExportacao();
        // D is the starting point of the send tests: a successful send takes the note to A, and a
        // follow-up that fails puts it at P.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 990002");
        // A copy of the current functions, taken before any is replaced, so that TearDown can
        // restore them for the tests that follow.
        anteriores_ = edoc::Janelas_Edoc();
        // The card checkout records its calls beside the credit service's.
        const auto registra = [](const char* rotina) {
            // Builds a fake card function that records its name and answers with respostaCartao as
            // it stands at the time of the call. It writes to the table of the credit service's
            // calls, with the same sequence, so that one query gives the order across both
            // services. The column ID_NOTA_FISCAL holds the order number here; the tests read back
            // just the routine.
            return [rotina](const QString& pedido, QString&) {
                Database1().execute(QStringLiteral("INSERT INTO TRELM_VEN.SUPPLIER_PAY_CHAMADA (ID_CHAMADA, ROTINA,"
                                                   " ID_NOTA_FISCAL) VALUES (TRELM_VEN.SQ_SUPPLIER_PAY_CHAMADA.NEXTVAL,"
                                                   " :R, :P)"),
                                    db::Params().set("R", QString::fromUtf8(rotina)).set("P", pedido.toDouble()));
                return respostaCartao;
            };
        };
        edoc::Janelas_Edoc().consultarPagamentoCartao = registra("consultarpagamento");
        edoc::Janelas_Edoc().capturarTransacaoCartao = registra("capturartransacao");
        exec("INSERT INTO TRELM_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, SUPPLIER_ENVIO_NFE_FSDA) VALUES (1, 0)");
        exec("INSERT INTO TRELM_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API)"
             " VALUES (77, 'CARTAO', 'CT', 1)");
        exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7001, 1)");
        // Analysis 2 and species 77, a card with API integration, make this sale subject to both
        // the credit service and the card.
        venda(kVenda, 99001, 2, 77);
        janela_ = std::make_unique<TF_eDoc>();
    }
    void TearDown() override
    {
        // The window goes first, while the functions it may call are still in place. Then the
        // functions are restored, and the base fixture is taken down last.
        janela_.reset();
        edoc::Janelas_Edoc() = anteriores_;
        // The answer is static and would otherwise carry over into the next test.
        respostaCartao = QStringLiteral("OK");
        test::Tx2NFeTest::TearDown();
    }
    db::Result q(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // Note `nota` of loading 7001 sold to a customer of credit analysis `analise`, paid by species `especie`.
    void venda(int nota, int pedido, int analise, int especie)
    {
        // One set of values serves the three inserts, each of which uses part of it. The order
        // number is also the customer's code, so two sales in a test need different order numbers.
        const db::Params p =
            db::Params().set("N", nota).set("P", pedido).set("A", analise).set("E", especie);
        q("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, FORMA_ANALISE_CREDITO, ID_TIPO_ANALISE_CREDITO)"
          " VALUES (:P, 'CLIENTE', :A, 1)", p);
        q("INSERT INTO TRELM_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
          " SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA) VALUES (:P, :P, 1, :P, 7001, :E)", p);
        q("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,"
          " SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (:N, :N, 7001, :P, 1, :P)", p);
    }
    QStringList chamadas()
    {
        QStringList r;
        // ID_CHAMADA comes from a sequence, so this order is the order in which the calls were
        // made.
        const db::Result c = q("SELECT ROTINA FROM TRELM_VEN.SUPPLIER_PAY_CHAMADA ORDER BY ID_CHAMADA");
        for (int i = 0; i < c.rowCount(); ++i)
            r << c.value(i, 0).toString();
        return r;
    }
    QString situacao(int nota = kVenda)
    {
        return q("SELECT SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N", db::Params().set("N", nota))
            .value(0, 0)
            .toString();
    }
    // Counts the requests whose path ends in the given text, whatever stands before it. The length
    // is compared first because the subtraction is unsigned and would wrap round for a shorter
    // path.
    int pedidos(const std::string& fim)
    {
        int n = 0;
        for (const auto& r : manager().requisicoes())
            n += r.path.size() >= fim.size() && r.path.compare(r.path.size() - fim.size(), fim.size(), fim) == 0;
        return n;
    }
    QString log() const { return janela_->RichProgresso->toPlainText(); }
    // The loading's window, not shown, with its notes ticked.
    void abreRomaneio()
    {
        // The window takes its loadings from the list under key 14, so the list is cleared and
        // filled before the window is asked to open them.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 7001);
        ASSERT_TRUE(janela_->abreRomaneio());
    }
    // The notes as the window's selection (key 1).
    dataset::Query* seleciona(const std::vector<int>& notas)
    {
        LimpaClausulaIn(1);
        for (int n : notas)
            InsereClausulaIn(1, n);
        // The query reads the list under key 1 when it opens, so it has to be closed and opened
        // again to see the new notes. It belongs to the window; callers just use the pointer.
        janela_->Q_NFeSelecionada->close();
        janela_->Q_NFeSelecionada->open();
        return janela_->Q_NFeSelecionada;
    }

    // Static, so that the fake card functions can read it without holding the fixture. "OK" means
    // success, and any other text is the error of the service.
    static inline QString respostaCartao = QStringLiteral("OK");
    edoc::JanelasEdoc anteriores_;
    std::unique_ptr<TF_eDoc> janela_;
};

// The normal path. The credit pre-authorisation is renewed before the batch goes out; invoicing,
// payment slips and card capture follow once the note is authorised.
TEST_F(SeguimentosNFeTest, ASendFromALoadingCallsTheCreditServiceAndTheCardInOrder)
{
    abreRomaneio();
    janela_->enviarNFeFacade();
    EXPECT_EQ(situacao(), "A") << log().toStdString();
    // The card is checked before sending only for notes already authorised: none here.
    EXPECT_EQ(chamadas(), QStringList({"revalidarpreautorizacao", "enviarfaturamento", "solicitarboletos",
                                       "capturartransacao"}));
    EXPECT_TRUE(log().contains("Supplier Pay - Faturamento OK"));
    EXPECT_TRUE(log().contains("Integração Vendas Cartão - Transação OK"));
}

// Two failures at different points of the same path. Before the batch, a failure leaves the note
// at D and nothing is sent; after it, the note has already been sent, so it goes to P instead of
// staying authorised.
TEST_F(SeguimentosNFeTest, AFailingPreAuthorisationStopsBeforeTheBatchAndAFailingInvoicingPutsTheNoteBackInP)
{
    abreRomaneio();
    // A row in this table makes the named routine fail with the given message.
    exec("INSERT INTO TRELM_VEN.SUPPLIER_PAY_FALHA (ROTINA, MENSAGEM) VALUES ('revalidarpreautorizacao', 'Limite esgotado')");
    janela_->enviarNFeFacade();
    // (A failing call leaves no record: the failure undoes it.)
    EXPECT_EQ(situacao(), "D");
    // Checked at the server and not just in the log: no batch may have left.
    EXPECT_EQ(pedidos("/nfe/envia"), 0);
    EXPECT_TRUE(chamadas().isEmpty());
    EXPECT_TRUE(log().contains("Limite esgotado"));

    exec("DELETE FROM TRELM_VEN.SUPPLIER_PAY_FALHA");
    exec("DELETE FROM TRELM_VEN.SUPPLIER_PAY_CHAMADA");
    exec("INSERT INTO TRELM_VEN.SUPPLIER_PAY_FALHA (ROTINA, MENSAGEM) VALUES ('enviarfaturamento', 'Servico fora')");
    janela_->enviarNFeFacade();
    // Back in processing for "Resolve"; the slips and the capture no longer find it authorised.
    EXPECT_EQ(situacao(), "P");
    // The server counts over the whole test; the first attempt sent nothing, so this one request
    // belongs to the second.
    EXPECT_EQ(pedidos("/nfe/envia"), 1);
    // The invoicing call is missing although it was made, because its failure undid the record.
    EXPECT_EQ(chamadas(), QStringList({"revalidarpreautorizacao"}));
    EXPECT_TRUE(log().contains("Servico fora"));
}

// The opposite of the fixture's sale: analysis 1 in place of 2, and a species without API
// integration. The note must still be authorised, so the follow-ups are optional and do not hold
// up the send.
TEST_F(SeguimentosNFeTest, ACustomerWithoutSupplierPayAndASaleWithoutCardMakeNoCall)
{
    exec("UPDATE TRELM_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 1");
    exec("UPDATE TRELM_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 0");
    abreRomaneio();
    janela_->enviarNFeFacade();
    EXPECT_EQ(situacao(), "A");
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(SeguimentosNFeTest, CardPreAuthorisationChecks)
{
    // One state of the order's card history, the answer of the card service, and the log line
    // expected. With a line expected, the note must have gone to P.
    struct Caso {
        const char* nome;
        // Days added to the present moment, so -1 is a validity that ended yesterday.
        int diasVigencia;
        int status;
        double autorizado;
        const char* resposta;
        const char* linha; // empty: the note stays authorised
        int historico = 1;  // 0 no history row, 2 a row without validity
    };
    // Each row after the first changes what is needed to reach one message. The first has an
    // authorised 1000.00 for a note of 1000, so equal values pass; 999.99 is one cent short and is
    // refused.
    const Caso casos[] = {
        {"valida", 5, 2, 1000.00, "OK", ""},
        {"expirada_mesmo_paga", -1, 2, 1000.00, "OK",
         "A Pré Autorização do Cartão de Crédito do Pedido 99001 expirou!"},
        {"negada", 5, 3, 1000.00, "OK", "A Pré Autorização do Cartão de Crédito do Pedido 99001 está com status (Negado)"},
        {"acima_do_autorizado", 5, 7, 999.99, "OK",
         "O Valor da Nota Fiscal (1.000,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (999,99)"},
        {"erro_do_servico", 5, 2, 1000.00, "Pedido não encontrado", "Pedido não encontrado"},
        // No pre-authorisation to show is no valid one: the note is held like an expired one.
        {"sem_historico", 5, 2, 1000.00, "OK", "A Pré Autorização do Cartão de Crédito do Pedido 99001 expirou!", 0},
        {"sem_vigencia", 5, 2, 1000.00, "OK", "A Pré Autorização do Cartão de Crédito do Pedido 99001 expirou!", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before may have left the note at P, so it is put back to A, with the value that
        // the limit is compared with.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A', VALOR_TOTAL = 1000 WHERE ID_NOTA_FISCAL = 990002");
        exec("DELETE FROM TRELM_VEN.HISTORICO_TRANSACAO_CARTAO");
        if (c.historico) {
            // H = 2 stores the row with a NULL validity; otherwise the validity is the present
            // moment plus D days. A second row follows that is three days older, expired, denied
            // and worth 1, yet has the higher id. The valid case passes only if the latest date is
            // chosen, not the highest id.
            q("INSERT INTO TRELM_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,"
              " DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES (1, 99001, 'F', SYSDATE,"
              " CASE WHEN :H = 2 THEN NULL ELSE SYSDATE + :D END, :V, :S)",
              db::Params().set("H", c.historico).set("D", c.diasVigencia).set("V", c.autorizado).set("S", c.status));
            // An older row of the order is not the one read.
            q("INSERT INTO TRELM_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,"
              " DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES (2, 99001, 'F', SYSDATE - 3, SYSDATE - 10, 1, 3)");
        }
        respostaCartao = QString::fromUtf8(c.resposta);
        // Without this, a line left by an earlier case could satisfy the search below; several
        // cases expect the same text.
        janela_->limparLog();
        seleciona({kVenda});
        janela_->consultarPagamentoCartao();
        if (*c.linha) {
            EXPECT_EQ(situacao(), "P");
            EXPECT_TRUE(log().contains(QString::fromUtf8(c.linha))) << log().toStdString();
        } else {
            EXPECT_EQ(situacao(), "A") << log().toStdString();
        }
    }
    // A failed capture puts the note back as well.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 990002");
    respostaCartao = QStringLiteral("Transação já capturada");
    seleciona({kVenda});
    // Called directly, without a send before it, so the move from A to P comes from the failed
    // capture alone.
    janela_->capturarTransacaoCartao();
    EXPECT_EQ(situacao(), "P");
    EXPECT_TRUE(log().contains("Transação já capturada"));
}

// A loading is ready for a trip to be sent or cancelled when none of its notes is pending. Both
// actions are tried first with a note at G and then with the notes at C, so the situation of the
// notes is what makes the difference.
TEST_F(SeguimentosNFeTest, TripsOfLoadingsWithPendingNotesAreNeitherSentNorCancelled)
{
    QStringList viagens;
    // Records the call and fills the two output parameters, the protocol and a message that the
    // window appends to its log line.
    edoc::Janelas_Edoc().enviarViagemMonitoramento = [&](double, double romaneio, int& protocolo, QString& mensagem) {
        viagens << QStringLiteral("envio %1").arg(romaneio);
        protocolo = 55;
        mensagem = QStringLiteral(" protocolo 55");
    };
    edoc::Janelas_Edoc().cancelarViagemMonitoramento = [&](int viagem, const QString& romaneio, double, int& id,
                                                             QString& mensagem) {
        viagens << QStringLiteral("cancela %1 %2").arg(romaneio).arg(viagem);
        id = 1;
        mensagem = QStringLiteral("ok");
    };
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO)"
         " VALUES (5, 'TRANSPORTES', 1)");
    exec("UPDATE TRELM_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5 WHERE SEQUENCIAL_ROMANEIO = 7001");
    // A second note of the loading still to be issued (G).
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO)"
         " VALUES (99100, 7001, 1, 'G')");
    seleciona({kVenda});
    janela_->enviarXMLViagemMonitoramento();
    // Gives the loading a trip on record with protocol 31, so that there is something to cancel
    // and the pending note is what prevents it.
    exec("UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A', PROTOCOLO_ENVIO_MONI = 31");
    janela_->cancelarViagemMonitoramento();
    EXPECT_TRUE(viagens.isEmpty()) << viagens.join('|').toStdString();

    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 7001");
    janela_->cancelarViagemMonitoramento();
    // The status is cleared so that the loading counts as having no trip, and a new one can be
    // sent.
    exec("UPDATE TRELM_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL");
    janela_->enviarXMLViagemMonitoramento();
    // The 31 passed to the cancellation is the protocol stored in the loading's row. The order is
    // that of the two calls above, and the attempts with the pending note have left nothing.
    EXPECT_EQ(viagens.join('|'), "cancela 7001 31|envio 7001");
    EXPECT_TRUE(log().contains("Envio do XML Concluído! protocolo 55"));
}

// Two loadings with one issued note each. Traceability and monitoring both work per loading, so
// the two selected notes must lead to one call for 7001 and one for 7002.
TEST_F(SeguimentosNFeTest, TraceabilityPerLoadingOfIssuedNotesAndTheMonitoringButton)
{
    QStringList remessas;
    // Records the call before it throws, so the failed remittance of 7001 is seen in the list too.
    edoc::Janelas_Edoc().enviarRemessaSafeTrace = [&](QString&, bool gerar, const QVariant&, double romaneio) {
        remessas << QStringLiteral("%1 %2").arg(romaneio).arg(gerar);
        if (romaneio == 7001)
            throw std::runtime_error("recusado");
    };
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7002, 1)");
    venda(880001, 99002, 1, 77);
    q("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (880001, 1, 'A')");
    exec("UPDATE TRELM_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1");
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    // The helper puts every sale on loading 7001, so the second note is moved to 7002 here.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 7002 WHERE ID_NOTA_FISCAL = 880001");
    seleciona({kVenda, 880001});
    janela_->enviarXMLSafeTrace();
    // The first loading's failure is the remittance's own business: no line, the next one follows.
    EXPECT_EQ(remessas, QStringList({"7001 1", "7002 1"}));
    // One line for two remittances: the one that failed must not be reported as done.
    EXPECT_EQ(log().count("Envio do XML Concluído!"), 1);

    QStringList viagens;
    edoc::Janelas_Edoc().enviarViagemMonitoramento = [&](double, double romaneio, int& protocolo, QString&) {
        viagens << QString::number(romaneio);
        protocolo = 1;
    };
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (5, 1)");
    exec("UPDATE TRELM_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5");
    test::ScriptedDialogs d;
    // The answers are given in the order of the questions: the first click is refused and the
    // second confirmed.
    d.no("Confirma o envio do XML Viagem para Monitoramento?");
    d.yes("Confirma o envio do XML Viagem para Monitoramento?");
    // A disabled button ignores click(), so it has to be enabled for the test to reach the
    // question.
    janela_->btnMonitoramento->setEnabled(true);
    janela_->btnMonitoramento->click();
    janela_->btnMonitoramento->click();
    // One entry per loading although the button was clicked twice, so the refused click sent
    // nothing.
    EXPECT_EQ(viagens, QStringList({"7001", "7002"}));
}

// Follows the e-mail from the selected notes to the queue table. The notes are grouped by loading,
// split into lists of ten, and a message is stored for each list and address.
TEST_F(SeguimentosNFeTest, CarrierEmailInListsOfTenPerAddress)
{
    exec("INSERT INTO TRELM.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO) VALUES (3)");
    // The tags are written in mixed case on purpose; they must be found whatever their case.
    exec("INSERT INTO TRELM.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (40, 3,"
         " 'Carga <Sequencial_Romaneio> placa <PLACA_VEICULO>',"
         " 'Prezados <razao_social_transportadora>, <RAZAO_SOCIAL_EMPRESA> informa:' || CHR(13) || CHR(10) ||"
         " '<lista_dados_notas>')");
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (950, 'TRANSPORTES')");
    exec("INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES"
         " (1, 950, 'FA', 'a@transp.com'), (2, 950, 'FA', 'b@transp.com')");
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENVIAR_EMAIL_TRANSPORTADORA,"
         " ID_AUTO_TEXTO, ID_ENTIDADE) VALUES (5, 'TRANSPORTES', 1, 40, 950), (6, 'SEM EMAIL', 1, 40, NULL)");
    exec("UPDATE TRELM_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5, PLACA_VEICULO = 'ABC1D23'");
    // A second loading (handled first: loadings go in descending order) whose carrier has no address.
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA)"
         " VALUES (7002, 1, 6)");
    // Takes the fixture's note off the loading, so that 7001 has exactly the 23 notes created
    // below.
    exec("UPDATE TRELM_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE ID_NOTA_FISCAL = 990002");
    std::vector<int> notas;
    for (int k = 1; k <= 24; ++k) {
        const int id = 880000 + k;
        q("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
          " DATA_EMISSAO, CHAVE_ACESSO, PESO_BRUTO, VALOR_TOTAL) VALUES (:I, 1, 'A', :K, '1', DATE '2026-12-15',"
          " 'CHAVE' || :K, 100, 1500.5)",
          db::Params().set("I", id).set("K", k));
        // Notes 1 to 23 go to loading 7001 and the last to 7002, whose carrier has no address.
        // That gives one loading that is queued and one that is just reported.
        q("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA)"
          " VALUES (:I, :I, :R, 1)",
          db::Params().set("I", id).set("R", k == 24 ? 7002 : 7001));
        notas.push_back(id);
    }
    janela_->EnviarEmailTransportadora(seleciona(notas));

    EXPECT_TRUE(log().contains("Nenhum e-mail da Transportadora (6) configurado!"));
    EXPECT_TRUE(log().contains("E-mail do Romaneio (7001) enviado para Transportadora (5)."));
    EXPECT_TRUE(log().endsWith("Envio de email para Transportadora finalizado."));
    const db::Result n = q("SELECT DESTINATARIO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO, TIPO, ENVIADO, TABELA"
                           "  FROM TRELM.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    // Traced: 23 notes make three lists, and two addresses make six messages. Loading 7002 adds a
    // log line but no message.
    ASSERT_EQ(n.rowCount(), 6);
    const int esperado[] = {10, 10, 3};
    // The messages alternate between the addresses, so i % 2 gives the address and i / 2 the list:
    // 0 and 1 carry notes 1 to 10, and 4 and 5 the last three. A list goes to both addresses
    // before the next one starts.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n.value(i, 0).toString(), i % 2 ? "b@transp.com" : "a@transp.com");
        EXPECT_EQ(n.value(i, 1).toString(), "Carga 7001 placa ABC1D23");
        const QString corpo = n.value(i, 2).toString();
        EXPECT_TRUE(corpo.startsWith("Prezados TRANSPORTES, ")) << corpo.toStdString();
        EXPECT_EQ(corpo.count("     Nota: "), esperado[i / 2]);
        // Messages 0 to 3 belong to the first two lists and announce a continuation; the last list
        // does not.
        EXPECT_EQ(corpo.endsWith("CONTINUE..."), i < 4);
        EXPECT_EQ(n.value(i, 3).toInt(), 3);
        EXPECT_EQ(n.value(i, 4).toString(), "E");
        EXPECT_EQ(n.value(i, 5).toInt(), 0);
        EXPECT_EQ(n.value(i, 6).toString(), "TRELM_NFE.NOTA_FISCAL");
    }
    // The first message starts with note 1. Its date is written day first, and the lines of the
    // list end in CR LF.
    EXPECT_TRUE(n.value(0, 2).toString().contains("     Data: 15/12/2026\r\n     Chave de Acesso: CHAVE1\r\n"));
}

} // namespace
