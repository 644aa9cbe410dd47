// CT-e through the manager against the fake: the one-by-one and the batch send, resolve with its
// paralysed and unknown-CT-e answers, the status text, the cancellation selection, the e-mail of
// a taker without address, and the denial's replication-mode block.

#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "tests/edoc/CTeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

const QString kChave1 = "52261222333444000181570010000000101000000101";
const QString kChave2 = "52261222333444000181570010000000201000000202";
const QString kChave3 = "52261222333444000181570010000000301000000303";

class EnvioCTeTest : public test::CTeTest {
protected:
    void SetUp() override
    {
        test::CTeTest::SetUp();
        cte(1, "4.00", 0, 1, kChave1, 10);
        cte(2, "4.00", 0, 1, kChave2, 20);
        cte(3, "4.00", 0, 1, kChave3, 30);
        for (int id : {1, 2, 3})
            InsereClausulaIn(15, id);
        janela_ = std::make_unique<TF_eDoc>();
        ASSERT_TRUE(j().abreCTe(false));
    }
    void TearDown() override
    {
        janela_.reset();
        test::CTeTest::TearDown();
    }
    TF_eDoc& j() { return *janela_; }
    void versao(const char* v)
    {
        exec("UPDATE TRELM_NFE.PARAMETROS SET VERSAO_CTE_MODAL = :V", db::Params().set("V", QString::fromLatin1(v)));
        j().Manager().configura(1, QVariant());
    }
    // Ticks the CT-e of the grid and makes them the selection.
    dataset::Query* marca(const std::vector<int>& ids)
    {
        dataset::Query* q = j().Q_Cte;
        for (int i = 0; i < q->recordCount(); ++i) {
            q->locate("ID_CTE", q->valueAt(i, "ID_CTE"));
            q->edit();
            const int id = q->valueAt(i, "ID_CTE").toInt();
            q->fieldByName("SEL").setValue(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            q->post();
        }
        return j().selecionarCTe();
    }
    QString situacao(int id)
    {
        return exec("SELECT SITUACAO FROM TRELM_FIS.CTE WHERE ID_CTE = :I", db::Params().set("I", id)).value(0, 0).toString();
    }
    std::vector<test::EdocRequest> pedidos(const std::string& fim)
    {
        std::vector<test::EdocRequest> r;
        for (const auto& p : manager().requisicoes())
            if (p.path.size() >= fim.size() && p.path.compare(p.path.size() - fim.size(), fim.size(), fim) == 0)
                r.push_back(p);
        return r;
    }
    QString log() const { return janela_->RichProgresso->toPlainText(); }
    // The colour of the first log line that holds `trecho` (invalid when none does).
    QColor corDaLinha(const QString& trecho) const
    {
        for (QTextBlock b = janela_->RichProgresso->document()->begin(); b.isValid(); b = b.next())
            if (b.text().contains(trecho))
                return b.begin().fragment().charFormat().foreground().color();
        return {};
    }
    static test::EdocDocumento resposta(const QString& chave, const char* situacao, const char* motivo)
    {
        test::EdocDocumento d = test::FakeEdocManager::autorizada(chave.toStdString());
        d.situacao = situacao;
        d.xmotivo = motivo;
        return d;
    }
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(EnvioCTeTest, TheSelectionCarriesTheFreightVoucherAndWhetherItWasPrinted)
{
    exec("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (71, 1), (72, 1)");
    exec("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, DATA) "
         "VALUES (1, 71, SYSDATE)");
    // The issuer's city with the issuer entity's state; situation and mode by the e-document names.
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF) VALUES (93001, 93001, 'TRANSPORTES DEMO', 'GO')");
    exec("UPDATE TRELM_FIS.CTE SET EMITENTE_CIDADE = 'RIO VERDE', EMITENTE_ID_ENTIDADE = 93001, SITUACAO = 'A',"
         " FORMA_EMISSAO = 5 WHERE ID_CTE = 2");
    dataset::Query* s = marca({1, 2});
    ASSERT_EQ(s->recordCount(), 2);
    for (int i = 0; i < s->recordCount(); ++i) {
        const bool comVale = s->valueAt(i, "ID_CTE").toInt() == 1;
        EXPECT_EQ(s->valueAt(i, "SEQUENCIAL_CARTA_FRETE").toInt(), comVale ? 71 : 0);
        EXPECT_EQ(s->valueAt(i, "IMPRESSA").toInt(), comVale ? 1 : 0);
    }
    ASSERT_TRUE(s->locate("ID_CTE", 2));
    EXPECT_EQ(s->fieldByName("EMITENTE_CIDADE").asString(), "RIO VERDE - GO");
    EXPECT_EQ(s->fieldByName("SITUACAO_NOTA").asString(),
              exec("SELECT TRELM_NFE.DESCRICAO_SITUACAO('A') FROM DUAL").value(0, 0).toString());
    EXPECT_EQ(s->fieldByName("MODO").asString(), "Contingência FS-DA");
}

// A database refusal of the CT-e's cancellation is raised with the database's own text.
TEST_F(EnvioCTeTest, ARefusedDatabaseCancellationRaisesTheDatabasesOwnText)
{
    try {
        j().registrarCancelamentoCTe(999, QVariant());
        ADD_FAILURE() << "accepted";
    } catch (const edoc::ErroManager& e) {
        EXPECT_TRUE(e.texto().contains("ORA-20001: CTe 999 não encontrado.")) << e.texto().toStdString();
    }
}

TEST_F(EnvioCTeTest, Layout400SendsTickedCTeOneByOneAndLeavesARejectedOneInProcessing)
{
    versao(" 4.00 ");
    manager().enfileira(resposta(kChave3, "REJEITADA", "Rejeicao: IE do tomador invalida"));
    j().enviarCTe(marca({1, 3}));

    const auto envios = pedidos("/cte/envia");
    ASSERT_EQ(envios.size(), 2u);
    for (size_t i = 0; i < envios.size(); ++i) {
        const std::string& texto = envios[i].form.at("arquivo");
        EXPECT_EQ(texto.rfind("Formato=tx2", 0), 0u);
        EXPECT_EQ(texto.find("incluirenviCTe"), std::string::npos);
        EXPECT_NE(texto.find((i == 0 ? kChave1 : kChave3).toStdString()), std::string::npos) << i;
    }
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "D");  // not ticked
    EXPECT_EQ(situacao(3), "P");
    EXPECT_TRUE(log().contains("CTe: 10 : Resultado:"));
    EXPECT_FALSE(log().contains("CTe: 30 : Resultado:"));
    EXPECT_FALSE(exec("SELECT ARQUIVO_CTE FROM TRELM_FIS.CTE WHERE ID_CTE = 1").value(0, 0).toString().isEmpty());
}

// A consult that fails is that CT-e's alone: it stays in processing with its error in red and the
// CT-e after it are still sent. An exception answer to a post still ends the whole send.
TEST_F(EnvioCTeTest, Layout400GoesOnPastAFailedConsultButNotPastARefusedPost)
{
    versao("4.00");
    manager().responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "emailtomador,dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave="
                           + kChave2.toStdString(),
                       "consulta indisponivel", 500);
    j().enviarCTe(marca({1, 2, 3}));

    EXPECT_EQ(pedidos("/cte/envia").size(), 3u);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "P");
    EXPECT_EQ(situacao(3), "A");
    EXPECT_EQ(corDaLinha("consulta indisponivel"), QColor(Qt::red)) << log().toStdString();
    EXPECT_TRUE(log().contains("CTe: 30 : Resultado:")) << log().toStdString();

    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'D'");
    manager().responde("/ManagerAPIWeb/cte/envia", "EXCEPTION|EspdManagerException|Servidor ocupado");
    EXPECT_THROW(j().enviarCTe(marca({1, 2, 3})), std::exception);
    EXPECT_EQ(pedidos("/cte/envia").size(), 4u);
    EXPECT_EQ(situacao(2), "D");
}

TEST_F(EnvioCTeTest, ABatchWhoseCTeAllFailTheirChecksStillPostsTheHeaderAndConsults)
{
    versao("3.00");
    exec("UPDATE TRELM_FIS.CTE SET VERSAO_MODAL = '3.00', ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = 0");
    j().enviarCTe(marca({1, 2}));

    const auto envios = pedidos("/cte/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string& texto = envios[0].form.at("arquivo");
    EXPECT_EQ(texto.rfind("incluirenviCTe\r\nidLote=", 0), 0u) << texto;
    EXPECT_NE(texto.find("versao=3.00\r\nsalvarenviCTe\r\nFormato=tx2"), std::string::npos);
    EXPECT_EQ(texto.find("incluirCTe"), std::string::npos);
    const auto consultas = pedidos("/cte/consulta");
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].params.at("Filtro").rfind("lote=", 0), 0u);
    EXPECT_EQ(situacao(1), "D");
    EXPECT_EQ(situacao(2), "D");
    EXPECT_FALSE(log().contains("Enviando Lote"));
}

TEST_F(EnvioCTeTest, ABatchAppliesEachAnswerLineAndAFailingLineDoesNotStopTheNext)
{
    versao("3.00");
    exec("UPDATE TRELM_FIS.CTE SET VERSAO_MODAL = '3.00'");
    // The first CT-e's authorisation date cannot be read: its line fails, the second is applied.
    test::EdocDocumento ruim = test::FakeEdocManager::autorizada(kChave1.toStdString());
    ruim.dtAutorizacao = "99/99/9999 99:99:99";
    manager().enfileira(ruim);
    j().enviarCTe(marca({1, 2}));
    EXPECT_EQ(situacao(2), "A");
    EXPECT_NE(situacao(1), "A");
    EXPECT_TRUE(log().contains("Problemas ao setar a CTe para Autorizada"));
    EXPECT_TRUE(log().contains("CTe 10 adicionado ao lote."));
}

TEST_F(EnvioCTeTest, ResolveCases)
{
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'P'");
    // Already authorised at the manager: stored without a resolve request.
    manager().guarda(test::FakeEdocManager::autorizada(kChave1.toStdString()));
    j().resolverCTe(1, kChave1);
    EXPECT_TRUE(pedidos("/cte/resolve").empty());
    EXPECT_EQ(situacao(1), "A");

    // A paralysed service: discarded, back to typing, the red line.
    manager().guarda(resposta(kChave2, "ENVIADA", "Lote em processamento"));
    manager().responde("/ManagerAPIWeb/cte/resolve", "108|Servico Paralisado Momentaneamente");
    j().resolverCTe(2, kChave2);
    EXPECT_EQ(pedidos("/cte/descarta").size(), 1u);
    EXPECT_EQ(situacao(2), "D");
    EXPECT_TRUE(log().contains("SEFAZ: Serviço paralizado Momentaneamente"));

    // The manager does not know the CT-e: back to typing without a discard.
    manager().guarda(resposta(kChave3, "ENVIADA", "Enviada"));
    manager().responde("/ManagerAPIWeb/cte/resolve", "EXCEPTION|EspdManCTeHandleNotFoundException|CTe nao encontrado");
    j().resolverCTe(3, kChave3);
    EXPECT_EQ(pedidos("/cte/descarta").size(), 1u);
    EXPECT_EQ(situacao(3), "D");

    // FS-DA chosen: the warning and nothing else.
    j().comboModo->setCurrentIndex(1);
    const size_t antes = manager().requisicoes().size();
    {
        test::ScriptedDialogs d;
        d.ok("Somente é possível utilizar o Resolve no modo Normal!");
        j().resolverCTeFacade();
    }
    EXPECT_EQ(manager().requisicoes().size(), antes);
}

TEST_F(EnvioCTeTest, ResolveAppliesTheManagersAnswerOfEachPendingCTe)
{
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE IN (1, 2)");
    // Both still on their way at the manager; the resolve brings one authorisation and one rejection.
    manager().guarda(resposta(kChave1, "ENVIADA", "Enviada"));
    manager().guarda(resposta(kChave2, "ENVIADA", "Enviada"));
    manager().enfileira(test::FakeEdocManager::autorizada(kChave1.toStdString()));
    manager().enfileira(resposta(kChave2, "REJEITADA", "Rejeicao: IE do tomador invalida"));
    j().Q_Cte->close();
    j().Q_Cte->open();
    marca({1, 2});
    j().btnResolve->click();

    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(exec("SELECT NUMERO_PROTOCOLO FROM TRELM_FIS.CTE WHERE ID_CTE = 1").value(0, 0).toString(),
              "150260000000101");
    EXPECT_EQ(situacao(2), "D") << "a rejected CT-e goes back to typing";
    EXPECT_EQ(situacao(3), "D");
    ASSERT_EQ(pedidos("/cte/resolve").size(), 2u);
    const auto descartes = pedidos("/cte/descarta");
    ASSERT_EQ(descartes.size(), 1u);
    EXPECT_EQ(descartes[0].form.at("chaveNota"), kChave2.toStdString());
    EXPECT_TRUE(log().contains("CTe: 10 : Resultado: 100  Autorizado o uso do CT-e")) << log().toStdString();
    EXPECT_TRUE(log().contains("CTe: 20 : Resultado: 100  Rejeicao: IE do tomador invalida")) << log().toStdString();
}

TEST_F(EnvioCTeTest, StatusTextChoosesTheModeAndCancellationNamesTheCTeNotAuthorised)
{
    manager().status = "[Geral]\r\nAMBIENTE=1 - Produção|\r\nMODOATUAL=SVCSP|\r\nSCAN=INATIVO|\r\nNORMAL=ATIVO|\r\n"
                       "[Estatística]\r\n";
    j().Manager().configura(1, QVariant());
    j().btnAtualizaStatus->setEnabled(true);
    j().consultarStatusCTe();
    EXPECT_EQ(j().comboModo->currentIndex(), 3);
    EXPECT_EQ(j().lblAmbiente->text(), "1 - Produção");
    EXPECT_FALSE(j().btnAtualizaStatus->isEnabled());

    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 1");
    dataset::Query* sel = marca({1, 2});
    test::ScriptedDialogs d;
    d.ok("Não é permitido o cancelamento da(s) CTe(s) 20 pois somente é permitido o cancelamento de CTe Autorizadas!");
    EXPECT_THROW(j().verificaSelecaoCancelamentoCTe(sel), platform::Abort);
    // Through "Cancela" the warning is the whole answer: nothing is added to the progress log.
    marca({1, 2});
    d.ok("Não é permitido o cancelamento da(s) CTe(s) 20 pois somente é permitido o cancelamento de CTe Autorizadas!");
    j().limparLog();
    EXPECT_THROW(j().cancelarFacade(), platform::Abort);
    EXPECT_TRUE(log().trimmed().isEmpty()) << log().toStdString();
    EXPECT_EQ(situacao(1), "A");
}

// The CT-e is committed in processing before the manager is asked; a refused cancellation must
// show it so in the grid, still ticked, with the manager's reason in red.
TEST_F(EnvioCTeTest, AFailedCancellationShowsTheCTeInProcessingStillTicked)
{
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 1");
    j().Q_Cte->close();
    j().Q_Cte->open();
    marca({1});
    j().Manager().configura(1, QVariant());
    manager().responde("/ManagerAPIWeb/cte/cancela", "999|999|Rejeição: prazo de cancelamento esgotado");
    const auto antes = edoc::Janelas_Edoc().cancelamento;
    edoc::Janelas_Edoc().cancelamento = [this](QWidget* dono) -> QDialog* {
        j().dadosCancelamento(QStringLiteral("Frete lançado em duplicidade"), QStringLiteral("D"), 0, 0, 0, true);
        return new QDialog(dono);
    };
    {
        test::ScriptedDialogs d;
        d.yes("Deseja realmente Cancelar esta(s) CTe(s)?");
        d.modalResult(QDialog::Accepted);
        d.ok("Ocorreu um erro durante o cancelamento da CTe.");
        j().cancelarFacade();
        EXPECT_EQ(d.remaining(), 0);
    }
    edoc::Janelas_Edoc().cancelamento = antes;
    EXPECT_EQ(situacao(1), "P");
    ASSERT_TRUE(j().Q_Cte->locate("ID_CTE", 1));
    EXPECT_EQ(j().Q_Cte->fieldByName("SITUACAO").value().toString(), "P");
    EXPECT_EQ(j().Q_Cte->fieldByName("SEL").value().toInt(), 1);
    EXPECT_TRUE(log().contains("Rejeição: prazo de cancelamento esgotado")) << log().toStdString();
}

// Without a justification from the window each CT-e is cancelled with its own stored one (or the
// fixed text when it has none), both in the request and on its row: never with the one before it.
TEST_F(EnvioCTeTest, EachCTeOfACancellationWithoutJustificationKeepsItsOwn)
{
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A'");
    exec("UPDATE TRELM_FIS.CTE SET JUSTIFICATIVA_CANCELAMENTO = 'Frete cobrado em duplicidade' WHERE ID_CTE = 1");
    exec("UPDATE TRELM_FIS.CTE SET JUSTIFICATIVA_CANCELAMENTO = NULL WHERE ID_CTE = 2");
    j().Q_Cte->close();
    j().Q_Cte->open();
    marca({1, 2});
    j().Manager().configura(1, QVariant());
    manager().responde("/ManagerAPIWeb/cte/cancela", "352260000009999|135|Evento registrado e vinculado a CT-e");
    const auto antes = edoc::Janelas_Edoc().cancelamento;
    edoc::Janelas_Edoc().cancelamento = [this](QWidget* dono) -> QDialog* {
        j().dadosCancelamento(QStringLiteral("               "), QStringLiteral("D"), 0, 0, 0, true);
        return new QDialog(dono);
    };
    {
        test::ScriptedDialogs d;
        d.yes("Deseja realmente Cancelar esta(s) CTe(s)?");
        d.modalResult(QDialog::Accepted);
        j().cancelarFacade();
    }
    edoc::Janelas_Edoc().cancelamento = antes;
    const std::vector<test::EdocRequest> cancelamentos = pedidos("/cte/cancela");
    ASSERT_EQ(cancelamentos.size(), 2u);
    const struct {
        int id;
        const char* justificativa;
    } casos[] = {{1, "Frete cobrado em duplicidade"}, {2, "Erro na Digitação da Nota Fiscal"}};
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(situacao(casos[i].id), "C");
        EXPECT_EQ(cancelamentos[i].form.at("Justificativa"), casos[i].justificativa) << casos[i].id;
        EXPECT_EQ(exec("SELECT JUSTIFICATIVA_CANCELAMENTO FROM TRELM_FIS.CTE WHERE ID_CTE = :I",
                       db::Params().set("I", casos[i].id))
                      .value(0, 0)
                      .toString(),
                  QString::fromUtf8(casos[i].justificativa));
    }
}

TEST_F(EnvioCTeTest, ACancellationsResultStaysInTheLogWhenTheEndorsementThatFollowsFails)
{
    // A carrier-insured CT-e: the endorsement runs after the cancellation and fails here, the
    // service having no address.
    exec("INSERT INTO TRELM_FIS.SEGURADORA (ID_SEGURADORA, UTILIZA_WEB_SERVICE, CODIGO_ATM) VALUES (1, 1, 'ATM1')");
    exec("INSERT INTO TRELM_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO) VALUES (11, 1, 1, 4)");
    manager().responde("/ManagerAPIWeb/cte/cancela", "352260000009999|135|Evento registrado e vinculado a CT-e");
    j().Manager().configura(1, QVariant());
    exec("UPDATE TRELM_FIS.CTE SET ESPECIE = 'CTe'");
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 1");
    // Shown, so that ticks in the grid set the buttons.
    j().show();
    j().Q_Cte->close();
    j().Q_Cte->open();
    marca({1});
    j().habilitarBotoes(true, false);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja realmente Cancelar esta(s) CTe(s)?");
        d.modal([](QDialog& janela) {
            auto& c = static_cast<TF_eDocCancelamento&>(janela);
            c.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Frete lançado em duplicidade"));
            c.B_OK->click();
        });
        j().btnCancela->click();
    }
    EXPECT_EQ(situacao(1), "C");
    EXPECT_TRUE(log().contains("Evento registrado e vinculado a CT-e")) << log().toStdString();
    EXPECT_TRUE(log().contains("TRELM_AVERBACAO_URL")) << log().toStdString();
}

TEST_F(EnvioCTeTest, ATakerWithoutBillingMailGetsTheRedLineAndNoRequest)
{
    j().Manager().configura(1, QVariant());
    j().reenviarEmailCTe(kChave1, "FRIGORIFICO DEMO", "10", 987654);
    EXPECT_TRUE(log().contains("Não existe email cadastrado para destinatário: FRIGORIFICO DEMO, cte :10"));
    EXPECT_TRUE(pedidos("/cte/email").empty());
}

TEST_F(EnvioCTeTest, ADenialSwitchesTheReplicationModeOffAlsoWhenItsUpdateFails)
{
    j().setarSituacaoCTeDenegado(1);
    EXPECT_EQ(situacao(1), "G");
    EXPECT_FALSE(exec("SELECT TRELM.PKG_RPL.REPLICATION_MODE FROM DUAL").value(0, 0).toBool());

    // A CT-e the package does not know: the update ran, the package raised, the mode is off.
    try {
        j().setarSituacaoCTeDenegado(999);
        FAIL() << "no error";
    } catch (const edoc::ErroManager& e) {
        EXPECT_TRUE(e.texto().startsWith("Problemas ao setar a CTe para Denegada"));
    }
    EXPECT_FALSE(exec("SELECT TRELM.PKG_RPL.REPLICATION_MODE FROM DUAL").value(0, 0).toBool());
}

} // namespace
