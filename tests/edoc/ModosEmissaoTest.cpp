// The emission modes of "Gerenciador e-Doc": the mode of a combo choice and the manager's words,
// the FS-DA permission and the mode question driven through the combo offscreen against the fake
// manager, the status cool-down and the EPEC watch on their timers, and the note's mode written.

#include "edoc/ModosEmissao.h"
#include "edoc/U_eDoc.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// Checks the plain functions without a window or database: combo choice to mode, mode to the
// manager's word, and the manager's word back to a combo item.
TEST(ModosEmissao, ComboChoiceWordsAndStatusItems)
{
    struct Caso {
        int item;
        const char* texto;
        int codigo;
        const char* descricao;
        const char* palavra;
    };
    // Items 0, 1 and 3 are decided by position, as the odd text on item 1 shows. Item 2 depends on
    // its text, since the same position holds SVC-AN (code 6) or SVC-RS (code 7).
    for (const Caso& c : std::vector<Caso>{
             {0, "Normal", 1, "Normal", "Normal"},
             {1, "Qualquer texto", 5, "FS-DA", "FSDA"},
             {2, "SVC-AN", 6, "SVC-AN", "SVCAN"},
             {2, "SVC-RS", 7, "SVC-RS", "SVCRS"},
             {3, "EPEC", 4, "EPEC", "EPEC"},
             // The design list's third item reads "SCAN": the window counts it as Normal.
             {2, "SCAN", 1, "Normal", "Normal"},
         }) {
        const TFormaEmissao f = formaEmissaoNFe(c.item, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.codigo, c.codigo) << c.texto;
        EXPECT_EQ(f.descricao, QString::fromUtf8(c.descricao)) << c.texto;
        EXPECT_EQ(palavraModoNFe(f.descricao), QString::fromUtf8(c.palavra)) << c.texto;
    }
    // The way back loses detail: SVCAN and SVCRS both give item 2. Case does not matter and "fs"
    // is enough for FS-DA, while a word outside the list, or an empty one, gives -1.
    for (const auto& [palavra, item] : std::vector<std::pair<const char*, int>>{
             {"NORMAL", 0}, {"Normal", 0}, {"FSDA", 1}, {"fs", 1}, {"SVCAN", 2}, {"SVCRS", 2}, {"EPEC", 3},
             {"DPEC", -1}, {"", -1}})
        EXPECT_EQ(itemDoModoManager(QString::fromUtf8(palavra)), item) << palavra;
    // Minutes to milliseconds: 15 * 60 * 1000 = 900000.
    EXPECT_EQ(intervaloControleEpecMs(15), 900000);
}

class ModosEmissaoTest : public test::EdocTest {
protected:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }

    // The purchase order's window shown; `passo` runs while it is open.
    void naJanela(const std::function<void(TF_eDoc&)>& passo, test::ScriptedDialogs* dialogos = nullptr)
    {
        // A script of its own is built just when the caller passes none, so that the window runs
        // under one script and a caller's expected boxes stay in the caller's hands.
        std::optional<test::ScriptedDialogs> proprios;
        if (!dialogos)
            proprios.emplace();
        test::ScriptedDialogs& d = dialogos ? *dialogos : *proprios;
        bool aberta = false;
        // Registered before the window opens, because the steps run from inside the modal call.
        // The cast relies on the name F_eDoc belonging to a TF_eDoc, and the close at the end lets
        // gerenciarOrdemCompra return.
        d.modal([&](QDialog& w) {
            aberta = true;
            passo(static_cast<TF_eDoc&>(w));
            w.close();
        }, "F_eDoc");
        TF_eDoc janela;
        janela.gerenciarOrdemCompra(1014);
        // Without this check a window that did not open would skip the expectations in passo and
        // the test would still pass.
        EXPECT_TRUE(aberta);
    }
    // The user picks an item of the mode combo from its list.
    static void escolhe(TF_eDoc& j, int item)
    {
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand after the index has moved.
        j.comboModo->setCurrentIndex(item);
        emit j.comboModo->activated(item);
    }
    // Counts over the whole list of requests the fake manager has recorded, so expecting 0 also
    // means that no earlier step of the same test changed the mode.
    int pedidosDeModo()
    {
        int n = 0;
        for (const auto& r : manager().requisicoes())
            n += r.params.count("Modo") ? 1 : 0;
        return n;
    }
    void permissaoFSDA(const QVariant& valor)
    {
        // The type is given so that an empty QVariant can be written as NULL. The tests tell three
        // cases apart by this column and the EPEC settings: 0 forbids FS-DA, NULL allows it.
        exec("UPDATE TRELM_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = :V WHERE CODIGO_EMPRESA = 1",
             db::Params().set("V", valor, db::FieldType::Float));
    }
    void controleEpec(int ativa, int minutos)
    {
        // Zero minutes is how the tests express an interval that has not been configured.
        exec("UPDATE TRELM_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = :A, CONTROLE_EPEC_INTERVALO = :M"
             " WHERE CODIGO_EMPRESA = 1",
             db::Params().set("A", ativa).set("M", minutos));
    }
};

TEST_F(ModosEmissaoTest, TheCompanysStateGivesItsVirtualContingency)
{
    for (const auto& [uf, svc] : std::vector<std::pair<const char*, const char*>>{{"SP", "SVC-AN"}, {"BA", "SVC-RS"}}) {
        exec("UPDATE TRELM_FIS.EMPRESA SET UF = :U WHERE CODIGO_EMPRESA = 1", db::Params().set("U", uf));
        // A new window for each state, created after the update, so that nothing read for SP can
        // carry over to BA.
        TF_eDoc j;
        ASSERT_TRUE(j.preparaOrdemCompra(1014));
        j.carregarModosNFe();
        ASSERT_EQ(j.comboModo->count(), 4);
        EXPECT_EQ(j.comboModo->itemText(1), "FS-DA");
        EXPECT_EQ(j.comboModo->itemText(2), svc) << uf;
        EXPECT_EQ(j.comboModo->itemText(3), "EPEC");
    }
}

// Opens the window twice with different permissions. The forbidden case must be settled inside the
// window, with a box and no request; the allowed one must go through the question and reach the
// manager.
TEST_F(ModosEmissaoTest, ForbiddenFsdaIsGreyAndPutsTheManagersModeBackWithoutARequest)
{
    permissaoFSDA(0);
    test::ScriptedDialogs d;
    naJanela([&](TF_eDoc& j) {
        EXPECT_FALSE(j.vPermiteContigenciaFSDA);
        EXPECT_EQ(j.comboModo->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        // Items that may be chosen carry no colour of their own, so an invalid value here means
        // the grey is set on FS-DA alone and not on the Normal item.
        EXPECT_FALSE(j.comboModo->itemData(0, Qt::ForegroundRole).isValid());
        // The answer is scripted before the choice is made, because the box opens while escolhe is
        // still running.
        d.ok("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        escolhe(j, 1);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        EXPECT_EQ(pedidosDeModo(), 0);
        EXPECT_EQ(d.remaining(), 0);
    }, &d);

    // Null allows it: the question, the manager's word, the reason group.
    permissaoFSDA(QVariant());
    test::ScriptedDialogs s;
    naJanela([&](TF_eDoc& j) {
        EXPECT_TRUE(j.vPermiteContigenciaFSDA);
        EXPECT_FALSE(j.comboModo->itemData(1, Qt::ForegroundRole).isValid());
        // Two boxes in this order: the question before the request goes out, then the notice once
        // the manager has accepted. The notice has a bare carriage return between its sentences,
        // and the text must match it.
        s.yes("Deseja realmente mudar o Modo de Transmissão?");
        s.ok(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA") + QChar(13)
             + "Informe o Motivo da Contingência.");
        escolhe(j, 1);
        EXPECT_EQ(manager().ultima("/nfe/modo").params.at("Modo"), "FSDA");
        EXPECT_TRUE(j.gbMotivoContingencia->isVisibleTo(&j));
        // No reason is chosen until the user picks one.
        EXPECT_EQ(j.getFormaEmissao().codigo, 5);
        EXPECT_EQ(j.getMotivoContingencia(), "");
        // Item 1 is the second reason of the list; item 0, "Sefaz fora do ar", is used by the last
        // test.
        j.comboMotivoContingencia->setCurrentIndex(1);
        EXPECT_EQ(j.getFormaEmissao().MotivoContingencia, "Internet indisponível");
    }, &s);
}

// Three ways for a change of mode to come to nothing: No by mouse, No by keyboard, and a refusal
// by the manager. In all three the combo must end on item 0, the mode the manager is still in.
TEST_F(ModosEmissaoTest, NoAndTheKeyboardKeepTheManagersModeAndARefusalAsksTheStatusAgain)
{
    test::ScriptedDialogs d;
    naJanela([&](TF_eDoc& j) {
        // Answered No: the combo goes back to the manager's mode, nothing is asked of it.
        d.no("Deseja realmente mudar o Modo de Transmissão?");
        escolhe(j, 3);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        EXPECT_EQ(j.getFormaEmissao().codigo, 1);
        // Moving with the keys asks the same question.
        d.no("Deseja realmente mudar o Modo de Transmissão?");
        j.comboModo->setFocus();
        // From item 0 the key would move to item 1, so finding 0 afterwards shows that the choice
        // was undone and not that the key was lost.
        QTest::keyClick(j.comboModo, Qt::Key_Down);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        EXPECT_EQ(pedidosDeModo(), 0);
        EXPECT_EQ(d.remaining(), 0);

        // The manager refuses: the error box, the combo back on its mode, the status asked again.
        manager().responde("/ManagerAPIWeb/nfe/modo?Modo=", "EXCEPTION|EspdManagerException|Modo indisponível");
        // The length of the list before the choice is also the index of the first request made by
        // it. With 4 requests so far, the mode change is number 4 and the status query comes
        // later, hence at least antes + 2 entries.
        const size_t antes = manager().requisicoes().size();
        d.yes("Deseja realmente mudar o Modo de Transmissão?");
        d.ok("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!");
        escolhe(j, 3);
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        const auto pedidos = manager().requisicoes();
        // Has to stop the step on failure, since the next line indexes the list at antes.
        ASSERT_GE(pedidos.size(), antes + 2);
        EXPECT_EQ(pedidos[antes].params.at("Modo"), "EPEC");
        EXPECT_EQ(pedidos.back().path, "/ManagerAPIWeb/nfe/status");
    }, &d);
}

TEST_F(ModosEmissaoTest, ModeReadAtShowAndAManagerAwayRefusesTheDocumentEvents)
{
    // Set before the window opens, because the mode is read while it is being shown.
    manager().configuracao = "ModoOperacao=EPEC\r\nNumeroAutomatico=0\r\n";
    naJanela([&](TF_eDoc& j) {
        EXPECT_EQ(j.comboModo->currentIndex(), 3);
        EXPECT_EQ(j.itemModoManager, 3);
        EXPECT_TRUE(j.gbMotivoContingencia->isVisibleTo(&j));
        EXPECT_EQ(manager().ultima("/nfe/modo").query, "getconfig");
    });

    // Company 1's manager is now pointed at a port that refuses connections, and a second window
    // is opened to meet it.
    test::RefusedPort recusada;
    configuraManager(1, recusada.port());
    test::ScriptedDialogs d;
    d.ok("Não foi possível localizar o certificado digital");
    naJanela([&](TF_eDoc& j) {
        EXPECT_TRUE(j.FSemControle);
        EXPECT_TRUE(j.pnlStatusComunicacaoManager->isVisibleTo(&j));
        // The handlers are called directly through member pointers. Abort can then reach
        // EXPECT_THROW, whereas Qt does not support exceptions passing through a signal's
        // delivery.
        for (const auto& [botao, aviso] : std::vector<std::pair<void (TF_eDoc::*)(), const char*>>{
                 {&TF_eDoc::btnEnviaClick, "Não poder ser efetuado o Envio do Documento Fiscal"},
                 {&TF_eDoc::btnResolveClick, "Não poder ser efetuado o Evento de Resolver"},
                 {&TF_eDoc::btnCancelaClick, "Não poder ser efetuado o Cancelamento do Documento Fiscal"}}) {
            d.ok(QStringLiteral("Atenção! \"%1\"! Processo sem Controle.").arg(QString::fromUtf8(aviso)));
            EXPECT_THROW((j.*botao)(), platform::Abort) << aviso;
        }
        EXPECT_EQ(d.remaining(), 0);
    }, &d);
}

TEST_F(ModosEmissaoTest, StatusCoolDownAndAnEpecManagerStopsIt)
{
    naJanela([&](TF_eDoc& j) {
        ASSERT_TRUE(j.btnAtualizaStatus->isEnabled());
        // Stopped first, so that finding the timer running after the click proves that the click
        // started it.
        j.TimerAtualizaStatus->stop();
        j.btnAtualizaStatus->click();
        EXPECT_EQ(manager().ultima().path, "/ManagerAPIWeb/nfe/status");
        EXPECT_FALSE(j.btnAtualizaStatus->isEnabled());
        EXPECT_TRUE(j.TimerAtualizaStatus->isEnabled());
        // Three minutes: 3 * 60 * 1000 = 180000.
        EXPECT_EQ(j.TimerAtualizaStatus->interval(), 180000);
        // The status query loaded the NF-e list.
        EXPECT_EQ(j.comboModo->itemText(1), "FS-DA");
        // Plays the end of the cool-down without waiting. The button comes back and the timer
        // stays off, so one click gives one tick.
        j.TimerAtualizaStatus->dispara();
        EXPECT_TRUE(j.btnAtualizaStatus->isEnabled());
        EXPECT_FALSE(j.TimerAtualizaStatus->isEnabled());

        // The same click against a manager that reports EPEC. The combo follows the reported mode,
        // and with the timer stopped no tick is pending to enable the button again.
        manager().status = "[Geral]\r\nAMBIENTE=2 - Homologação|\r\nMODOATUAL=EPEC|\r\nSCAN=INATIVO|\r\n"
                           "NORMAL=ATIVO|\r\n[Estatística]\r\n";
        j.btnAtualizaStatus->click();
        EXPECT_EQ(j.comboModo->currentIndex(), 3);
        EXPECT_FALSE(j.TimerAtualizaStatus->isEnabled());
        EXPECT_FALSE(j.btnAtualizaStatus->isEnabled());
    });
}

TEST_F(ModosEmissaoTest, EpecWatchIntervalAlertCountAndItsButton)
{
    // Three NF-e waiting in EPEC, one already authorised, one of another model (the demo's own
    // EPEC notes left aside).
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE FORMA_EMISSAO = 4");
    // The two keys differ in digits 21 and 22, which hold the document model: 55 for NF-e, 65 for
    // NFC-e. Note 9605 uses the second and must stay out of the count.
    const char* chave55 = "35261200000000000100550010000000011000000010";
    const char* chave65 = "35261200000000000100650010000000011000000010";
    for (const auto& [id, situacao, chave] : std::vector<std::tuple<int, const char*, const char*>>{
             {9601, "P", chave55}, {9602, "P", chave55}, {9603, "P", chave55}, {9604, "A", chave55},
             {9605, "P", chave65}})
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO,"
             " NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, DATA_CRIACAO) VALUES (:I, 1, :S, 4, :C, :I, '1', 1, SYSDATE)",
             db::Params().set("I", id).set("S", situacao).set("C", chave));
    // Five notes are inserted, and 9604 (authorised) and 9605 (model 65) drop out, which leaves
    // the 3 of the alert. The watch is switched on before the window opens, since it starts at
    // show.
    controleEpec(1, 15);
    test::ScriptedDialogs d;
    naJanela([&](TF_eDoc& j) {
        EXPECT_TRUE(j.TimerStandBy->isEnabled());
        EXPECT_EQ(j.TimerStandBy->interval(), 900000);
        EXPECT_EQ(j.lblAlerta->text().toStdString(), "Documentos em Contingência não Autorizados: 3 (Transmitir)");
        EXPECT_TRUE(j.pnlAlerta->isVisibleTo(&j));
        // A tick counts again.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (9601, 9602, 9603)");
        // The count reaches zero and the alert goes away. The panel would still show the old
        // number if the tick did not query again.
        j.TimerStandBy->dispara();
        EXPECT_FALSE(j.pnlAlerta->isVisibleTo(&j));
        // Out of Normal mode the alert's button refuses and opens nothing.
        j.comboModo->setCurrentIndex(1);
        d.ok("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique");
        EXPECT_THROW(j.btnContingenciaClick(), platform::Abort);
        EXPECT_EQ(d.remaining(), 0);
    }, &d);

    // No interval: the warning at show, the window opens, FS-DA counts as forbidden.
    controleEpec(1, 0);
    test::ScriptedDialogs s;
    bool aberta = false;
    // Written out instead of using naJanela, which adds the window's entry after whatever its
    // caller has already scripted; here the warning is scripted after it.
    s.modal([&](QDialog& w) {
        aberta = true;
        auto& j = static_cast<TF_eDoc&>(w);
        EXPECT_FALSE(j.TimerStandBy->isEnabled());
        EXPECT_FALSE(j.pnlAlerta->isVisibleTo(&j));
        s.ok("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        escolhe(j, 1);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        w.close();
    }, "F_eDoc");
    s.ok("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!");
    TF_eDoc janela;
    janela.gerenciarOrdemCompra(1014);
    EXPECT_TRUE(aberta);
    // Nothing left over means that both the warning and the FS-DA refusal appeared.
    EXPECT_EQ(s.remaining(), 0);
}

// Follows the choice from the combos to the database: item 3 becomes code 4 and reason item 0
// becomes its text, both read back from the note's own row.
TEST_F(ModosEmissaoTest, TheChosenModeAndReasonAreWrittenToTheNote)
{
    TF_eDoc j;
    ASSERT_TRUE(j.preparaOrdemCompra(1014));
    // The note written to is the one already tied to purchase order 1014, so the test inserts none
    // of its own.
    const int id = j.Q_OrdemCompra->valueAt(0, "ID_NOTA_FISCAL").toInt();
    j.comboModo->setCurrentIndex(3);
    j.comboMotivoContingencia->setCurrentIndex(0);
    TNFe nfe;
    nfe.id_nota = id;
    j.aplicarFormaEmissaoNFe(nfe);
    EXPECT_EQ(nfe.descricaoFormaEmissao, "EPEC");
    const db::Result r = exec("SELECT FORMA_EMISSAO, JUSTIFICATIVA_CONTINGENCIA FROM TRELM_NFE.NOTA_FISCAL"
                              " WHERE ID_NOTA_FISCAL = :I", db::Params().set("I", id));
    EXPECT_EQ(r.value(0, 0).toInt(), 4);
    EXPECT_EQ(r.value(0, 1).toString(), "Sefaz fora do ar");
    // A try block instead of EXPECT_THROW, because the start of the message is checked as well.
    // FAIL covers the case in which the call returns normally.
    try {
        j.setarFormaEmissaoNFe(-1, 4);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Problemas ao setar a forma de Emissão para Contingência! "));
    }
}

} // namespace
