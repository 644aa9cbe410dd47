// NF-e through the manager against the fake: the send rules, a batch authorised, denied or
// answered for a note it does not hold, the EPEC note sent again alone, the resolve cases, the
// XML export of NF-e and NFS-e, and the e-mail re-send per billing address.

#include "edoc/CancelamentoEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "platform/ui/Abort.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/Tx2NFeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// The keys belong to notes 990001 and 990002, numbers 1234 and 501. The digit right after the
// nine-digit number is the emission form, 1 in both; the EPEC test uses the same key with a 4
// there.
const std::string kChave = "50261211222333000181550010000012341000012347";
const std::string kChaveExportacao = "50261211222333000181550020000005011000005019";

// Two notes in typing, 990001 and the export note 990002, stand beside a configured window. The
// tests drive the window's methods directly and then read the outcome from the note's row, the
// fake's request log and the progress text.
class EnvioNFeTest : public test::Tx2NFeTest {
protected:
    void SetUp() override
    {
        test::Tx2NFeTest::SetUp();
        notaExportacao();
        // Both notes are put in typing, the situation from which a send is allowed; tests that
        // need another one set it themselves.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (990001, 990002)");
        janela_ = std::make_unique<TF_eDoc>();
        janela_->Manager().configura(1, QVariant());
    }
    void TearDown() override
    {
        // As in SetUp's reverse order, the window is released before the base fixture is taken
        // down.
        janela_.reset();
        test::Tx2NFeTest::TearDown();
    }
    TF_eDoc& j() { return *janela_; }
    // The notes as the window's selection (key 1).
    dataset::Query* seleciona(const std::vector<int>& ids)
    {
        // The ids are replaced, not added to, and an empty list gives an empty selection. The
        // query belongs to the window and is the same object each time, so a pointer from an
        // earlier call shows the newest selection.
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        j().Q_NFeSelecionada->close();
        j().Q_NFeSelecionada->open();
        return j().Q_NFeSelecionada;
    }
    // The column goes into the SQL as text, which lets a caller pass an expression such as TO_CHAR
    // over a date; the id is bound as a parameter.
    QVariant valor(const char* coluna, int id)
    {
        return sessao()
            .execute(QStringLiteral("SELECT %1 FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I").arg(coluna),
                     db::Params().set("I", id))
            .value(0, 0);
    }
    // Paths are compared by their ending, so "/nfe/envia" is enough and does not match
    // "/nfse/envia". The length is tested first because the sizes are unsigned and the subtraction
    // would wrap round on a shorter path.
    int pedidos(const std::string& fim)
    {
        int n = 0;
        for (const auto& r : manager().requisicoes())
            n += r.path.size() >= fim.size() && r.path.compare(r.path.size() - fim.size(), fim.size(), fim) == 0;
        return n;
    }
    // An authorised document serves as the base, and only the situation and its reason are
    // replaced; the other fields keep what the fake gives an authorised note.
    static test::EdocDocumento resposta(const std::string& chave, const char* situacao, const char* motivo)
    {
        test::EdocDocumento d = test::FakeEdocManager::autorizada(chave);
        d.situacao = situacao;
        d.xmotivo = motivo;
        return d;
    }
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(EnvioNFeTest, SendAndResolveRules)
{
    // K from 1 to 51 makes notes 995001 to 995051 in typing, and K from 52 to 102 makes 995052 to
    // 995102 in processing.
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, DATA_CRIACAO)"
         " SELECT 995000 + K, 1, CASE WHEN K <= 51 THEN 'D' ELSE 'P' END, 1, SYSDATE FROM GENERATE_SERIES(1, 102) K");
    std::vector<int> d50, d51, p51;
    // The lists sit on both sides of the limit: d50 ends at 995050, d51 adds 995051, and p51 runs
    // from 995052 to 995102, all in processing.
    for (int k = 1; k <= 51; ++k) {
        if (k <= 50)
            d50.push_back(995000 + k);
        d51.push_back(995000 + k);
        p51.push_back(995051 + k);
    }
    // The operation is "E" to send or "R" to resolve, and modo is an index in the mode combo,
    // where 0 is normal. The messages are listed in the order in which they must appear.
    struct Caso {
        const char* nome;
        std::vector<int> notas;
        const char* operacao;
        int modo;
        bool valida;
        QStringList mensagens;
    };
    const QString digitacao = QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                                             "resolver caso tenha NFe em Processamento.");
    // Note 995060 is the one in processing (K = 60). The limit of 50 holds for sending and not for
    // resolving, and a wrong situation does not stop the missing reason from being told, whereas
    // too many notes do.
    for (const Caso& c : std::vector<Caso>{
             {"nothing selected", {}, "E", 0, false, {"Atenção! Selecione uma nota para prosseguir! "}},
             // An empty selection still tells the missing reason of a contingency mode (FS-DA).
             {"nothing selected in contingency without reason", {}, "E", 1, false,
              {"Atenção! Selecione uma nota para prosseguir! ", "Atenção! Informe o motivo da Contingência para prosseguir! "}},
             {"nothing selected to resolve", {}, "R", 0, false, {"Atenção! Selecione uma nota para prosseguir! "}},
             {"50 typed notes go", d50, "E", 0, true, {}},
             {"51 are refused", d51, "E", 0, false, {"Atenção! Envio não permitido, selecione no máximo 50 NFe´s"}},
             // Too many notes stop the testing: the missing reason is not told with it.
             {"51 in contingency without reason are refused for their number alone", d51, "E", 1, false,
              {"Atenção! Envio não permitido, selecione no máximo 50 NFe´s"}},
             {"one typed note in contingency without reason", {995001}, "E", 1, false,
              {"Atenção! Informe o motivo da Contingência para prosseguir! "}},
             {"51 may be resolved", p51, "R", 0, true, {}},
             {"a note in processing is not sent", {995001, 995060}, "E", 0, false, {digitacao}},
             {"a typed note is not resolved", {995001}, "R", 0, false,
              {"Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso tenha NFe em "
               "Digitação."}},
             {"contingency without reason", {995001}, "E", 3, false,
              {"Atenção! Informe o motivo da Contingência para prosseguir! "}},
             {"both refusals at once", {995060}, "E", 3, false,
              {digitacao, "Atenção! Informe o motivo da Contingência para prosseguir! "}},
         }) {
        seleciona(c.notas);
        j().comboModo->setCurrentIndex(c.modo);
        // No reason is chosen in any case, so each mode other than normal lacks one. Cases that
        // expect no such message use mode 0 or are stopped earlier by the number of notes.
        j().comboMotivoContingencia->setCurrentIndex(-1);
        test::ScriptedDialogs d;
        for (const QString& m : c.mensagens)
            d.ok(m);
        EXPECT_EQ(j().validarSelecaoEnvioNFe(QString::fromLatin1(c.operacao)), c.valida) << c.nome;
        // A message left over in the script means that the window told fewer refusals than the
        // case expects.
        EXPECT_EQ(d.remaining(), 0) << c.nome;
    }
    // The sends that follow need the normal mode again, as the last case left a contingency mode
    // without a reason.
    j().comboModo->setCurrentIndex(0);

    // On the purchase order's tab an incoming and a return note go one after the other.
    j().PageControl1->setCurrentWidget(j().TabSheetOrdemCompra);
    // Note 995002 now has document type 1 and 995001 does not, which makes the selection a mixed
    // one. The refusal must come before anything is posted.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 995002");
    edoc::TRetornoManager r;
    {
        test::ScriptedDialogs d;
        d.ok("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!");
        j().enviarLoteNFe(seleciona({995001, 995002}), r);
        EXPECT_EQ(pedidos("/nfe/envia"), 0);
    }
    j().PageControl1->setCurrentWidget(j().TabSheetNFe);

    // The manager numbering NF-e itself refuses every send.
    manager().configuracao = "ModoOperacao=Normal\r\nNumeroAutomatico=1\r\n";
    // The refusal arrives as an exception, so reaching FAIL means that the send went through. The
    // note must still be in typing afterwards: the numbering is checked before the note is set to
    // processing.
    try {
        j().enviarLoteNFe(seleciona({990001}), r);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("O ducumento NF-e está com numeração")) << e.what();
    }
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "D");
}

TEST_F(EnvioNFeTest, ABatchOfTwoEndsAuthorisedWithXmlDateAndProtocol)
{
    edoc::TRetornoManager r;
    // One call takes both notes the whole way: the batch is posted, the answers are consulted, and
    // each note ends with its situation, protocol, date, XML and sender written.
    j().enviarLoteNFe(seleciona({990001, 990002}), r);
    const std::string lote = manager().ultima("/nfe/envia").form.at("arquivo");
    EXPECT_EQ(lote.rfind("NumLote=", 0), 0u);
    EXPECT_NE(lote.find("\r\nFormato=tx2\r\n"), std::string::npos);
    EXPECT_NE(lote.find("ID_A03=NFe" + kChave), std::string::npos);
    EXPECT_NE(lote.find("ID_A03=NFe" + kChaveExportacao), std::string::npos);
    // This line belongs to a note sent again alone, as the EPEC test shows; a normal batch must
    // not carry it.
    EXPECT_EQ(lote.find("ignorarmodo"), std::string::npos);
    for (const auto& [id, chave] : std::vector<std::pair<int, std::string>>{{990001, kChave}, {990002, kChaveExportacao}}) {
        EXPECT_EQ(valor("SITUACAO", id).toString(), "A") << id;
        // The fake's protocol ends with the last five digits of the key: substr(39) of the 44
        // digits gives 12347 for the first note and 05019 for the export note. Two notes with
        // swapped answers would therefore be noticed.
        EXPECT_EQ(valor("NUMERO_PROTOCOLO", id).toString().toStdString(), "1502600000" + chave.substr(39)) << id;
        EXPECT_EQ(valor("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')", id).toString(), "15/12/2026 10:20:30");
        // Both ends are checked, so a stored XML that was cut short would fail.
        EXPECT_TRUE(valor("ARQUIVO_NFE", id).toString().startsWith("<nfeProc")) << id;
        EXPECT_TRUE(valor("ARQUIVO_NFE", id).toString().endsWith("</nfeProc>")) << id;
        EXPECT_EQ(valor("USUARIO_TRANSMISSAO", id).toString().isEmpty(), false) << id;
    }
    EXPECT_EQ(r.situacao, "A");
    // No environment shown: each note's payload takes the one of the manager's NFC-e status.
    EXPECT_EQ(pedidos("/nfce/status"), 2);
}

// The header and items take the environment label's letter ("P" while it is empty); only the
// payment group asks the manager's NFC-e status for the environment when the label is empty.
// Each group shows its letter through a technical note in force in homologation only.
TEST_F(EnvioNFeTest, TheEnvironmentOfTheHeaderItemsAndPayments)
{
    // The payment description and the reduction code are the data the two observed tags are
    // written from. Without them the tags would be missing in either environment and the cases
    // would tell nothing.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET DESCRICAO_PAGAMENTO = 'DEPOSITO EM CONTA' WHERE ID_NOTA_FISCAL = 990001");
    exec("UPDATE TRELM_NFE.ITEM_NOTA SET ALIQUOTA_REDUCAO = 33.33, CODIGO_AJUSTE_REDUCAO = 'MS800001' WHERE ID_ITEM_NOTA = 990011");
    // 2019.001 is in force in homologation from the export note's set-up.
    exec("INSERT INTO TRELM_PDV.NOTA_TECNICA_VIGENCIA (NOTA_TECNICA, VERSAO, CODIGO_EMPRESA, MODELO, AMBIENTE, DATA_VIGENCIA)"
         " VALUES ('2020.006', 1.20, 1, '55', 'H', TO_DATE('01/04/2021', 'DD/MM/YYYY'))");
    const std::string status = "[Geral]\r\nAMBIENTE=%s|\r\nMODOATUAL=Normal|\r\nSCAN=[1] INATIVO|\r\nNORMAL=[1] ATIVO|\r\n";
    // Works on a copy of the template, so the two characters of the mark are there to be replaced
    // on each call.
    auto statusCom = [&](const std::string& ambiente) {
        std::string s = status;
        return s.replace(s.find("%s"), 2, ambiente);
    };
    // The three expected tags stand for the header, the items and the payment group, since each
    // may settle on a different environment for the same note.
    struct Caso {
        const char* nome;
        const char* rotulo;
        std::string statusNFCe;
        const char* cabecalho; // INDINTERMED_B25C: written only while 2020.006 is in force
        const char* item;      // CBENEFRBC_N14A: 2019.001
        const char* pagamento; // XPAG_YA02A: 2020.006 version 1.20
        int pedidosStatus;
    };
    // In the first case the header and item take production from the empty label, while the
    // payment group asks once and learns homologation, so only its tag appears. When a label is
    // shown the manager is set to say the opposite, which proves that the label wins and that no
    // request is made.
    const Caso casos[] = {
        {"no label, homologation at the manager", "", statusCom("Homologacao"), "<none>", "<none>", "DEPOSITO EM CONTA", 1},
        {"no label, no environment at the manager", "", statusCom(""), "<none>", "<none>", "<none>", 1},
        {"homologation shown", "Homologação", statusCom("Producao"), "0", "MS800001", "DEPOSITO EM CONTA", 0},
        {"production shown", "Produção", statusCom("Homologacao"), "<none>", "<none>", "<none>", 0},
        // The manager puts the environment's code before its name.
        {"no label, coded homologation at the manager", "", statusCom("2 - Homologação"), "<none>", "<none>",
         "DEPOSITO EM CONTA", 1},
        {"coded homologation shown", "2 - Homologação", statusCom("1 - Produção"), "0", "MS800001", "DEPOSITO EM CONTA", 0},
        {"coded production shown", "1 - Produção", statusCom("2 - Homologação"), "<none>", "<none>", "<none>", 0},
        {"a code alone shown", "2", statusCom("1 - Produção"), "0", "MS800001", "DEPOSITO EM CONTA", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        manager().responde("/ManagerAPIWeb/nfce/status", c.statusNFCe);
        // Requests add up over the cases, so each case counts from here.
        const int antes = pedidos("/nfce/status");
        j().lblAmbiente->setText(QString::fromUtf8(c.rotulo));
        // A fresh note object per case keeps the text of the previous environment out of the
        // checks.
        edoc::TNFe nfe;
        nfe.id_nota = kNota;
        j().gerarTX2NFe(nfe);
        EXPECT_EQ(test::campo(nfe.NFe, "INDINTERMED_B25C"), QString::fromUtf8(c.cabecalho));
        EXPECT_EQ(test::campo(nfe.NFe, "CBENEFRBC_N14A"), QString::fromUtf8(c.item));
        EXPECT_EQ(test::campo(nfe.NFe, "XPAG_YA02A"), QString::fromUtf8(c.pagamento));
        EXPECT_EQ(pedidos("/nfce/status") - antes, c.pedidosStatus);
    }
}

// A batch that fails, before it is posted (a note without key) or after (an HTTP error, a refusal,
// no answer), leaves the notes it set to processing there, with the error raised: "Resolve"
// brings them back.
TEST_F(EnvioNFeTest, AFailedBatchLeavesItsNotesInProcessingForResolve)
{
    using namespace std::chrono_literals;
    // Each case prepares one way of failing and says how many posts it allows: 0 when the batch
    // stops beforehand, 1 when the manager was reached.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
        const char* situacao;
        int envios;
    };
    const Caso casos[] = {
        {"a note without key stops the batch before it is posted",
         [&] { exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 990002"); },
         "Atenção! A Chave de acesso não foi gerada corretamente!", "P", 0},
        {"the manager answers the send with an HTTP error",
         [&] { manager().responde("/ManagerAPIWeb/nfe/envia", "Internal Server Error", 500); }, "HTTP/1.1 500", "P", 1},
        {"the manager refuses the batch", [&] { manager().responde("/ManagerAPIWeb/nfe/envia", "EXCEPTION|EspdManException|Lote inválido"); },
         "Lote inválido", "P", 1},
        {"the manager does not answer", [&] {
             // The answer is held for 1500 ms against a limit of 300 ms, so the call gives up
             // first. The case names no message, and the check that the error is not empty is what
             // counts for it.
             manager().responde("/ManagerAPIWeb/nfe/envia", "1", 200, 1500ms);
             j().Manager().timeoutMs = 300;
         },
         "", "P", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before left both notes in processing, and a contingency send may have written
        // its mode on them. Situation and mode are reset, then the key that the first case removes
        // is put back.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL IN (990001, 990002)");
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :C WHERE ID_NOTA_FISCAL = 990002",
             db::Params().set("C", QString::fromStdString(kChaveExportacao)));
        // The canned answer and the short time limit of one case would otherwise spoil the next.
        manager().esquece("/ManagerAPIWeb/nfe/envia");
        j().Manager().timeoutMs = 60000;
        // The window sends in a contingency mode.
        j().comboModo->setCurrentIndex(3);
        j().comboMotivoContingencia->setCurrentIndex(0);
        // This runs after the resets above, which would undo what it prepares.
        c.prepara();
        const int antes = pedidos("/nfe/envia");
        QString erro;
        try {
            edoc::TRetornoManager r;
            j().enviarLoteNFe(seleciona({990001, 990002}), r);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        // An empty expected text is contained in any string, so this check is needed beside the
        // next one.
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(pedidos("/nfe/envia") - antes, c.envios);
        // Both notes must be in processing, including 990001 when it is only 990002 that lacks its
        // key: the situation is saved before the batch is complete and is not taken back on
        // failure.
        for (int id : {990001, 990002})
            EXPECT_EQ(valor("SITUACAO", id).toString().toStdString(), c.situacao) << id;
    }
    // Brought back to typing and mended, the notes go again.
    manager().esquece("/ManagerAPIWeb/nfe/envia");
    // The last case left 300 ms here and a contingency mode in the combo, so both are restored
    // before the good send.
    j().Manager().timeoutMs = 60000;
    j().comboModo->setCurrentIndex(0);
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (990001, 990002)");
    edoc::TRetornoManager r;
    j().enviarLoteNFe(seleciona({990001, 990002}), r);
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "A");
    EXPECT_EQ(valor("SITUACAO", 990002).toString(), "A");
}

TEST_F(EnvioNFeTest, DeniedNoteGoesThroughThePackageAndAnUnknownKeyChangesNothing)
{
    // A queued answer is used for the next note sent. DENEGADA ends in situation G, which is
    // neither authorised nor back in typing.
    manager().enfileira(resposta(kChave, "DENEGADA", "Uso Denegado: Irregularidade fiscal do destinatario"));
    edoc::TRetornoManager r;
    j().enviarLoteNFe(seleciona({990001}), r);
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "G");

    // A consult line of another key leaves the note as the batch put it.
    manager().responde("/ManagerAPIWeb/nfe/consulta?Campos=",
                       "1|50261211222333000181550010000099991000099990|100|Autorizado o uso da NF-e|AUTORIZADA|||||1|1|");
    // The consult answers for number 9999, so no line matches note 990002. It stays in processing
    // without an XML, although the line itself says authorised.
    j().enviarLoteNFe(seleciona({990002}), r);
    EXPECT_EQ(valor("SITUACAO", 990002).toString(), "P");
    EXPECT_TRUE(valor("ARQUIVO_NFE", 990002).isNull());
}

TEST_F(EnvioNFeTest, AnEpecNoteAnsweredInProcessingIsDiscardedAndSentAloneOnce)
{
    // Only the digit after the number differs from kChave: 4 in place of 1, in step with
    // FORMA_EMISSAO = 4 written to the note.
    const std::string chaveEpec = "50261211222333000181550010000012344000012347";
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :C, FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 990001",
         db::Params().set("C", QString::fromStdString(chaveEpec)));
    // The first answer leaves the note received with an EPEC event, which makes the window discard
    // it and send it again; the second authorises that new send. Two posts and one discard also
    // show that the repeat happens only once.
    manager().enfileira(resposta(chaveEpec, "RECEBIDA", "Evento EPEC recebido 124"));
    manager().enfileira(resposta(chaveEpec, "AUTORIZADA", "Autorizado o uso da NF-e"));
    edoc::TRetornoManager r;
    j().enviarLoteNFe(seleciona({990001}), r);
    EXPECT_EQ(pedidos("/nfe/envia"), 2);
    EXPECT_EQ(pedidos("/nfe/descarta"), 1);
    EXPECT_EQ(manager().ultima("/nfe/descarta").form.at("chaveNota"), chaveEpec);
    const std::string sozinho = manager().ultima("/nfe/envia").form.at("arquivo");
    // The batch sent alone tells the manager to ignore its mode, the line that a normal batch does
    // not have.
    EXPECT_NE(sozinho.find("\r\nignorarmodo=true"), std::string::npos);
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "A");
    // The note kept its EPEC mode: the window's mode is only written on Normal notes.
    EXPECT_EQ(valor("FORMA_EMISSAO", 990001).toInt(), 4);
}

TEST_F(EnvioNFeTest, ResolveCases)
{
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (990001, 990002)");
    // Without a key: back to typing, nothing asked of the manager.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 990002");
    // The selection is made before the requests are counted, so the difference covers the resolve
    // alone.
    seleciona({990002});
    const size_t antes = manager().requisicoes().size();
    j().resolverNFeFacade({990002});
    EXPECT_EQ(valor("SITUACAO", 990002).toString(), "D");
    EXPECT_EQ(manager().requisicoes().size(), antes);
    EXPECT_TRUE(j().RichProgresso->toPlainText().contains("NFe Resolvida!!"));

    // A note the manager no longer knows: typing again, not discarded, its mode kept.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 990001");
    // The manager holds the note as sent and not yet authorised, so a resolve is tried; its answer
    // then names the exception for an unknown handle. That one exception returns the note to
    // typing without a discard.
    manager().guarda(resposta(kChave, "ENVIADA", "Lote em processamento"));
    manager().responde("/ManagerAPIWeb/nfe/resolve", "EXCEPTION|EspdManNFeHandleNotFoundException|Handle não encontrado");
    seleciona({990001});
    j().resolverNFeFacade({990001});
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "D");
    // Mode 4 must outlast the return to typing.
    EXPECT_EQ(valor("FORMA_EMISSAO", 990001).toInt(), 4);
    EXPECT_EQ(pedidos("/nfe/descarta"), 0);
    EXPECT_TRUE(j().RichProgresso->toPlainText().contains("EspdManNFeHandleNotFoundException"));

    // Another refusal discards the note at the manager; when that fails too, the note is still
    // back in typing.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 990001");
    // An exception of another type does lead to a discard. The HTTP 500 given to that discard must
    // not keep the note in processing, and the progress text must still show the first failure.
    manager().responde("/ManagerAPIWeb/nfe/resolve", "EXCEPTION|EspdManException|Falha no resolve");
    manager().responde("/ManagerAPIWeb/nfe/descarta", "Internal Server Error", 500);
    seleciona({990001});
    j().resolverNFeFacade({990001});
    EXPECT_EQ(pedidos("/nfe/descarta"), 1);
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "D");
    EXPECT_TRUE(j().RichProgresso->toPlainText().contains("Falha no resolve"));
    // The failing discard is dropped here, and the failing resolve before the next case, so the
    // fake answers both by itself again.
    manager().esquece("/ManagerAPIWeb/nfe/descarta");

    // A pending note is resolved and consulted again.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 990001");
    manager().esquece("/ManagerAPIWeb/nfe/resolve");
    // The document queued here is what the manager has for the key after the resolve, so the
    // second consult finds the note authorised.
    manager().enfileira(resposta(kChave, "AUTORIZADA", "Autorizado o uso da NF-e"));
    seleciona({990001});
    j().resolverNFeFacade({990001});
    // The count covers the whole test: one resolve for the unknown handle, one for the other
    // refusal and one here. The note without a key asked for none.
    EXPECT_EQ(pedidos("/nfe/resolve"), 3);
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "A");
    // Consulted again after the resolve, and its XML stored.
    const auto todos = manager().requisicoes();
    size_t resolve = 0, consulta = 0;
    // Each index ends on the last request of its kind, so the comparison below holds only if a
    // consult came after the final resolve.
    for (size_t i = 0; i < todos.size(); ++i) {
        if (todos[i].path == "/ManagerAPIWeb/nfe/resolve")
            resolve = i;
        if (todos[i].path == "/ManagerAPIWeb/nfe/consulta")
            consulta = i;
    }
    EXPECT_GT(consulta, resolve);
    EXPECT_TRUE(valor("ARQUIVO_NFE", 990001).toString().startsWith("<nfeProc"));
}

TEST_F(EnvioNFeTest, ExportWritesTheManagersXmlAndTheNfseDownload)
{
    manager().guarda(test::FakeEdocManager::autorizada(kChave));
    QTemporaryDir pasta;
    // The key names the file in the chosen folder, and the XML comes from the document the fake
    // holds. The temporary folder and its files are removed when the test ends.
    j().exportarXmlNFe(QString::fromStdString(kChave), pasta.path(), 990001);
    QFile nfe(pasta.path() + "/" + QString::fromStdString(kChave) + ".xml");
    ASSERT_TRUE(nfe.open(QIODevice::ReadOnly));
    EXPECT_EQ(nfe.readAll().toStdString(), "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + kChave
                                               + "\"/></NFe><protNFe><chNFe>" + kChave + "</chNFe></protNFe></nfeProc>");

    // NFS-e: the file the manager's address serves, under the note's number.
    const std::string xml = "<CompNfse><Numero>1234</Numero><Tomador>JOSÉ</Tomador></CompNfse>";
    // The manager answers with an address, and the export must fetch the file from there. The
    // accented É in the text would show a change of encoding on the way to disk.
    manager().responde("/ManagerAPIWeb/nfse/exportaxml", manager().serveArquivo("nfse-1234.xml", xml, "text/xml"));
    // The tab is made visible first, then current; the current tab is what turns the same call
    // into an NFS-e export.
    j().PageControl1->setTabVisible(j().PageControl1->indexOf(j().TabSheetNFSe), true);
    j().PageControl1->setCurrentWidget(j().TabSheetNFSe);
    // No key is given: the note's id leads to its number, 1234, which is used both in the request
    // and as the file name.
    j().exportarXmlNFe(QString(), pasta.path(), 990001);
    QFile nfse(pasta.path() + "/1234.xml");
    ASSERT_TRUE(nfse.open(QIODevice::ReadOnly));
    EXPECT_EQ(nfse.readAll().toStdString(), xml);
    const auto pedido = manager().ultima("/nfse/exportaxml");
    EXPECT_EQ(pedido.form.at("NInicial"), "1234");
    // The date and town of the request come from the note and its company, not from the arguments.
    EXPECT_EQ(pedido.form.at("DtInicial"), "10/12/2026");
    EXPECT_EQ(pedido.form.at("NomeCidade"), "BIRIGUI");
}

TEST_F(EnvioNFeTest, EmailReSendPerBillingAddress)
{
    // Two addresses are of type FA and one of type CO; only the FA ones may receive the invoice.
    exec("INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES"
         " (990001, 990001, 'FA', 'compras@fazenda.com.br'), (990002, 990001, 'FA', 'financeiro@fazenda.com.br'),"
         " (990003, 990001, 'CO', 'contato@fazenda.com.br')");
    j().reenviarEmailNFe(QString::fromStdString(kChave), "JOSE DA SILVA", "1234", 990001);
    std::vector<std::string> destinos;
    // One request goes out per address, so the list also checks their order and that none is
    // repeated.
    for (const auto& r : manager().requisicoes())
        if (r.path == "/ManagerAPIWeb/nfe/email") {
            destinos.push_back(r.form.at("EmailDestinatario"));
            EXPECT_EQ(r.form.at("Assunto"), "NOTA FISCAL ELETRÔNICA : 1234");
            EXPECT_EQ(r.form.at("AnexaPDF"), "1");
        }
    EXPECT_EQ(destinos, (std::vector<std::string>{"compras@fazenda.com.br", "financeiro@fazenda.com.br"}));

    // The log is cleared so that the message looked for can only come from the next call.
    j().limparLog();
    j().reenviarEmailNFe(QString::fromStdString(kChave), "SEM EMAIL", "77", 990099);
    // Still the two requests from before: a note without an address asks nothing of the manager
    // and is only reported.
    EXPECT_EQ(pedidos("/nfe/email"), 2);
    EXPECT_TRUE(j().RichProgresso->toPlainText().contains(
        "Não  existe email cadastrado para destinatário: SEM EMAIL, nota :77"));
    EXPECT_EQ(j().emailsDestinatario(990001).at(1), "1234");
}

TEST_F(EnvioNFeTest, CancellationSelectionAndACompanyWithoutNfe)
{
    // The order number does nothing yet; a later case ties a return occurrence to this note
    // through it.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A', SEQUENCIAL_PEDIDO = 990001 WHERE ID_NOTA_FISCAL = 990001");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 990002");
    struct Caso {
        const char* nome;
        std::vector<int> notas;
        std::function<void()> prepara;
        QStringList mensagens; // the last one refuses, unless the list is empty
        const char* tipo;
    };
    const auto nada = [] {};
    // The cases build on one another, as each prepara changes what the earlier ones left in the
    // tables and flags, so their order matters. The flag is "1" whenever 990002 is among the notes
    // and "0" for 990001 alone.
    for (const Caso& c : std::vector<Caso>{
             {"authorised notes pass; an outgoing one sets the flag", {990001, 990002}, nada, {}, "1"},
             {"a typed note is listed", {990001, 990002},
              [&] { exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 990002"); },
              {"Não é permitido o cancelamento da(s) nota(s) 501 pois somente é permitido o cancelamento de notas "
               "fiscais Autorizadas! "}, "1"},
             {"a note in SCAN is always refused", {990001},
              [&] {
                  exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 990002");
                  exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 3 WHERE ID_NOTA_FISCAL = 990001");
              },
              {"Atenção! Para prosseguir altere o modo de emissão para SCAN"}, "0"},
             {"a return occurrence skips its note", {990001},
              [&] {
                  // Mode 1 is restored first, or the SCAN refusal of the case before would come
                  // up. The occurrence then removes the only selected note, which is why the
                  // message for an empty selection follows.
                  exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 990001");
                  exec("INSERT INTO TRELM_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM,"
                       " SEQUENCIAL_PEDIDO) VALUES (1, 990001)");
              },
              {"Nota fiscal [00001234] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
               "Atenção! Selecione uma nota para prosseguir! "}, "0"},
             {"a closed slaughter apuração", {990002},
              [&] { j().V_ValidaSigSifApuracaoFechamentoAbate = true; },
              {"Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF"}, "1"},
             {"ICMS payment slips", {990002},
              [&] {
                  // The flag of the previous case is lowered so that only the payment slips can
                  // refuse.
                  j().V_ValidaSigSifApuracaoFechamentoAbate = false;
                  j().V_ExistGuiaRecolhimento = true;
              },
              {"Guia(s) de Recolhimento de ICMS vinculada(s)"}, "1"},
         }) {
        // The tables are changed before the query is opened, as the selection holds the rows read
        // at that moment.
        c.prepara();
        dataset::Query* selecionadas = seleciona(c.notas);
        test::ScriptedDialogs d;
        for (const QString& m : c.mensagens)
            d.ok(m);
        // A refusal raises Abort after its message, so the caller stops; an accepted selection
        // returns quietly.
        if (c.mensagens.isEmpty())
            EXPECT_NO_THROW(j().verificaSelecaoCancelamento(selecionadas)) << c.nome;
        else
            EXPECT_THROW(j().verificaSelecaoCancelamento(selecionadas), platform::Abort) << c.nome;
        EXPECT_EQ(d.remaining(), 0) << c.nome;
        EXPECT_EQ(j().vTipoDocumentoCancelamento, c.tipo) << c.nome;
    }

    // A company that does not transmit: a note not authorised is refused; an authorised one is
    // cancelled in the database.
    edoc::Dados_Cancelamento() = edoc::DadosCancelamento();
    // These values stand in for the cancellation window. They are shared by the whole program,
    // hence the reset before this block and the one at the end of the test.
    edoc::Dados_Cancelamento().confirmado = true;
    edoc::Dados_Cancelamento().justificativa = "Nota emitida com valor incorreto";
    {
        test::ScriptedDialogs d;
        d.ok("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!");
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 990002");
        j().cancelarNotaSemNFe(990002);
        EXPECT_EQ(valor("SITUACAO", 990002).toString(), "D");
    }
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 990002");
    // The same call that refused the typed note now cancels it, since it is authorised. No request
    // was made in the whole test, so the change happened in the database alone.
    j().cancelarNotaSemNFe(990002);
    EXPECT_EQ(valor("SITUACAO", 990002).toString(), "C");
    EXPECT_EQ(manager().requisicoes().size(), 0u);
    edoc::Dados_Cancelamento() = edoc::DadosCancelamento();
}

TEST_F(EnvioNFeTest, ANoteWithAReturnOccurrenceIsLeftOutOfTheCancellation)
{
    // With this parameter at 0 the company does not transmit, so the confirmed cancellation ends
    // in the database.
    exec("UPDATE TRELM_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A', SEQUENCIAL_PEDIDO = 990001 WHERE ID_NOTA_FISCAL = 990001");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 990002");
    exec("INSERT INTO TRELM_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO)"
         " VALUES (1, 990001)");
    edoc::JanelasEdoc& janelas = edoc::Janelas_Edoc();
    const edoc::JanelasEdoc antes = janelas;
    // The destructor puts back the shared window table and cancellation data even if an exception
    // leaves the test early. It refers to the copy declared before it, which therefore outlives
    // it.
    struct Restaura {
        const edoc::JanelasEdoc& antes;
        ~Restaura()
        {
            edoc::Janelas_Edoc() = antes;
            edoc::Dados_Cancelamento() = edoc::DadosCancelamento();
        }
    } restaura{antes};
    // The cancellation window confirmed by the user.
    janelas.cancelamento = [](QWidget*) -> QDialog* {
        // The data is filled in as if the user had confirmed, and no dialog is handed back to be
        // shown.
        edoc::Dados_Cancelamento().confirmado = true;
        edoc::Dados_Cancelamento().justificativa = "Nota emitida com valor incorreto";
        return nullptr;
    };
    dataset::Query* selecionadas = seleciona({990001, 990002});
    {
        test::ScriptedDialogs d;
        d.ok("contem Ocorrencia de Devolução não podendo ser cancelada!");
        // Note 990001 is dropped with a message, but 990002 remains, so no Abort is raised. The
        // cancellation then works on the same query and must respect what was dropped from it.
        j().verificaSelecaoCancelamento(selecionadas);
        j().gerenciaCancelamento(selecionadas);
        EXPECT_EQ(d.remaining(), 0);
    }
    // Both notes were authorised and selected; only the one without an occurrence may end
    // cancelled.
    EXPECT_EQ(valor("SITUACAO", 990001).toString(), "A");
    EXPECT_EQ(valor("SITUACAO", 990002).toString(), "C");
}

} // namespace
