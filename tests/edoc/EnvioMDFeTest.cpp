// Manifests (MDF-e) through the manager against the fake: the batch with its audit rows, a
// manifest without key, resolve, cancel, close, e-mail, a driver, the service status, and the
// guard an active manifest puts on the cancellation of what it carries.

#include "edoc/CancelamentoEdoc.h"
#include "edoc/RetornoMDFe.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/edoc/MDFeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Drives the TF_eDoc window against a fake manager and a test database, then checks the traces a
// call leaves: the requests the fake recorded, the rows in the tables and audit log, and the text
// in the progress box. A test usually sets a manifest's situation by SQL, tells the fake what it
// knows or should answer, ticks rows through marca and calls a window method. The rows, the fake's
// request list and the window are shared within a test, so request counts are cumulative and
// earlier steps affect later ones. RetornoMDFe, at the end, covers the parsing functions without
// the window.
class EnvioMDFeTest : public test::MDFeTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the rows and the window below are built on it. Ids
        // 1, 2 and 3 carry the numbers 10, 20 and 30, and the tests use both: SQL and situacao
        // take the id, while keys, log lines and messages take the number.
        test::MDFeTest::SetUp();
        mdfe(1, 10);
        mdfe(2, 20);
        mdfe(3, 30);
        for (int id : {1, 2, 3})
            InsereClausulaIn(16, id);
        janela_ = std::make_unique<TF_eDoc>();
        ASSERT_TRUE(j().abreMDFe(false));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, the reverse of SetUp, so that it
        // never outlives what it was opened on.
        janela_.reset();
        test::MDFeTest::TearDown();
    }
    TF_eDoc& j() { return *janela_; }
    // Ticks the manifests of the grid and makes them the selection.
    dataset::Query* marca(const std::vector<int>& ids)
    {
        // Reopening the query makes it read what the test has just changed through exec. Without
        // it the selection checks would see the situation loaded earlier. Rows outside ids get 0,
        // so each call replaces the previous ticks: marca({2}) after marca({1, 2, 3}) leaves only
        // manifest 2 ticked.
        dataset::Query* q = j().Q_MDFe;
        q->close();
        q->open();
        for (int i = 0; i < q->recordCount(); ++i) {
            // valueAt reads row i by index, whereas edit and post work on the current record, so
            // locate has to bring the cursor to that row first.
            q->locate("ID_MDFE", q->valueAt(i, "ID_MDFE"));
            q->edit();
            const int id = q->valueAt(i, "ID_MDFE").toInt();
            q->fieldByName("SEL").setValue(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            q->post();
        }
        return j().selecionarMDFe();
    }
    // Picks the recorded requests whose path ends in fim, so "/mdfe/envia" finds
    // "/ManagerAPIWeb/mdfe/envia". The size test comes first because the subtraction is unsigned
    // and would wrap round on a path shorter than fim. The result covers the whole test so far,
    // not just the last call.
    std::vector<test::EdocRequest> pedidos(const std::string& fim)
    {
        std::vector<test::EdocRequest> r;
        for (const auto& p : manager().requisicoes())
            if (p.path.size() >= fim.size() && p.path.compare(p.path.size() - fim.size(), fim.size(), fim) == 0)
                r.push_back(p);
        return r;
    }
    QString log() const { return janela_->RichProgresso->toPlainText(); }
    // The manager knows the manifest in `palavra` ("AUTORIZADA", "ENVIADA"...).
    void conhecido(int numero, const char* palavra, const char* motivo = "Autorizado o uso do MDF-e")
    {
        test::EdocDocumento d = test::FakeEdocManager::autorizada(test::chaveMDFe(numero).toStdString());
        d.situacao = palavra;
        d.xmotivo = motivo;
        manager().guarda(d);
    }
    // Ordering by the text makes the list independent of the order in which the rows were written,
    // so tests filter or index it without relying on time.
    QStringList auditoria()
    {
        const db::Result r = exec("SELECT OBSERVACAO FROM TRELM.LOG_TRELM WHERE FORM = 'F_eDoc' ORDER BY OBSERVACAO");
        QStringList linhas;
        for (int i = 0; i < r.rowCount(); ++i)
            linhas << r.value(i, 0).toString();
        return linhas;
    }
    std::unique_ptr<TF_eDoc> janela_;
};

// One batch with mixed outcomes: 20 is denied and the other two authorised. Each answer must reach
// its own manifest, giving A, G, A, and a denial must not stop the manifest after it.
TEST_F(EnvioMDFeTest, ABatchCarriesOneNumberAndOneFormatLineAndAppliesEachAnswer)
{
    manager().enfileira([] {
        test::EdocDocumento d = test::FakeEdocManager::autorizada(test::chaveMDFe(20).toStdString());
        d.situacao = "DENEGADA";
        d.xmotivo = "Uso Denegado";
        return d;
    }());
    j().enviarLoteMDFe(marca({1, 2, 3}));

    const auto envios = pedidos("/mdfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    const QString texto = QString::fromStdString(envios[0].form.at("arquivo"));
    EXPECT_TRUE(texto.startsWith("Formato=tx2\r\nincluirenviMDFe\r\n"));
    EXPECT_EQ(texto.count("Formato=tx2"), 1);
    // Takes the batch number from the first idLote line: the text after the first "idLote=", cut
    // at the line end. The count then includes the "\r\n", so a number such as 7 cannot match the
    // start of 71. Three matches mean that each manifest carries the same number.
    const QString lote = texto.section("idLote=", 1, 1).section("\r\n", 0, 0);
    EXPECT_EQ(texto.count("idLote=" + lote + "\r\n"), 3);
    EXPECT_EQ(pedidos("/mdfe/consulta").size() >= 3, true);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "G");
    EXPECT_EQ(situacao(3), "A");
    // The replication mode has to be off again once the answers are applied, otherwise later work
    // in the same session would run with it on.
    EXPECT_FALSE(exec("SELECT TRELM.PKG_RPL.REPLICATION_MODE FROM DUAL").value(0, 0).toBool());
    EXPECT_EQ(exec("SELECT NUMERO_PROTOCOLO FROM TRELM_FIS.MDFE WHERE ID_MDFE = 1").value(0, 0).toString(),
              QString::fromStdString(manager().documento(test::chaveMDFe(10).toStdString()).nprotenvio));
    EXPECT_TRUE(log().contains("MDFe 10 adicionado ao lote."));
    EXPECT_TRUE(log().contains("MDFe: 20 : Resultado:"));
    // The audit rows name the last manifest of the batch.
    const QStringList a = auditoria();
    // The post is made once for the batch, so it leaves one "Retorno" row, while the consults are
    // made per manifest and leave three.
    EXPECT_EQ(a.filter("Retorno MDFE - 30 - ").size(), 1);
    EXPECT_EQ(a.filter("Consulta MDFE - 30 - ").size(), 3);
}

// Three manifests ticked on a grid ordered by number downwards whose filter hides one: the
// selection, and so the send, takes the two the grid shows, in the grid's order.
TEST_F(EnvioMDFeTest, OnlyTheTickedManifestsTheGridShowsAreActedOnInItsOrder)
{
    ui::GridModel* modelo = j().ModeloMDFe;
    const int numero = modelo->columnOf("NUMERO_MDFE");
    // The second click on the same title turns the order round to 30, 20, 10. That puts manifest
    // 20 at row 1, which is the row the filter is later checked to have hidden.
    modelo->clickTitle(numero);
    modelo->clickTitle(numero);
    // All three are ticked before the filter goes on, so the hidden manifest still has SEL = 1.
    // Its absence from the selection can then come only from the grid's filter, not from a missing
    // tick.
    marca({1, 2, 3});
    modelo->setFiltersEnabled(true);
    modelo->setColumnFilter(numero, {"10", "30"});
    ASSERT_TRUE(j().cxGridDBTVMDFe->view()->isRowHidden(1));

    dataset::Query* selecionadas = j().selecionarMDFe();
    QVariantList ids;
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        ids << selecionadas->valueAt(i, "ID_MDFE").toInt();
    EXPECT_EQ(ids, QVariantList({3, 1}));

    j().enviarLoteMDFe(selecionadas);
    EXPECT_EQ(situacao(3), "A");
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "D") << "the hidden manifest is not sent";
    EXPECT_FALSE(log().contains("MDFe 20 adicionado ao lote."));
    EXPECT_LT(log().indexOf("MDFe 30 adicionado ao lote."), log().indexOf("MDFe 10 adicionado ao lote."));
}

// The canned line starts with the key instead of the batch number. A reader that took the second
// field regardless would consult "Registrada em CONTINGÊNCIA"; the query of the first consult
// shows that the key was found, and the authorised document behind it brings the manifest to A.
TEST_F(EnvioMDFeTest, AContingencyLineOfTheBatchAnswerNamesItsManifestFirst)
{
    const std::string chave = test::chaveMDFe(10).toStdString();
    manager().guarda(test::FakeEdocManager::autorizada(chave));
    manager().responde("/ManagerAPIWeb/mdfe/envia", chave + "|Registrada em CONTINGÊNCIA|999\r\n");
    j().enviarLoteMDFe(marca({1}));
    const auto consultas = pedidos("/mdfe/consulta");
    ASSERT_FALSE(consultas.empty());
    EXPECT_NE(consultas[0].query.find(chave), std::string::npos);
    EXPECT_EQ(situacao(1), "A");
}

TEST_F(EnvioMDFeTest, AManifestWithoutKeyStopsTheBatchBeforeAnyPost)
{
    // The key is one blank, neither null nor zero-length, so the check has to treat blanks as no
    // key.
    exec("UPDATE TRELM_FIS.MDFE SET CHAVE_ACESSO = ' ' WHERE ID_MDFE = 2");
    j().btnAtualizaStatus->setEnabled(false);  // no status query in between
    marca({1, 2, 3});
    {
        test::ScriptedDialogs d;
        j().enviarMDFeFacade();
    }
    EXPECT_TRUE(pedidos("/mdfe/envia").empty());
    // The states show how far the batch got: manifests 1 and 2 were already marked P when the key
    // of 2 stopped it, and 3 was not reached and keeps D. Manifest 1 stays P although nothing was
    // posted for it.
    EXPECT_EQ(situacao(1), "P");
    EXPECT_EQ(situacao(2), "P");
    EXPECT_EQ(situacao(3), "D");
    EXPECT_TRUE(log().contains("Atenção! A Chave de acesso não foi gerada corretamente!"));
}

// The raw answer has to be logged before it is interpreted, because an EXCEPTION answer ends in
// ErroManager. The single audit row also shows that no consult followed. The manifest stays P,
// since a failed send does not tell what became of it.
TEST_F(EnvioMDFeTest, AuditRowsAreWrittenEvenForAFailingAnswer)
{
    manager().responde("/ManagerAPIWeb/mdfe/envia", "EXCEPTION|EspdManagerException|Certificado invalido");
    EXPECT_THROW(j().enviarLoteMDFe(marca({1})), edoc::ErroManager);
    const QStringList a = auditoria();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0], "Retorno MDFE - 10 - EXCEPTION|EspdManagerException|Certificado invalido");
    EXPECT_EQ(situacao(1), "P");
}

TEST_F(EnvioMDFeTest, ResolveIsRefusedInContingencyAndAFailingResolveDiscardsUnlessTheManagerLostIt)
{
    j().comboModo->setCurrentIndex(1);
    // Counts every request, not just resolves, so the refusal must come before any contact with
    // the manager, a consult included.
    const size_t antes = manager().requisicoes().size();
    {
        test::ScriptedDialogs d;
        d.ok("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        j().resolverMDFeFacade();
    }
    EXPECT_EQ(manager().requisicoes().size(), antes);
    j().comboModo->setCurrentIndex(0);

    // The descartes field is the running total of discard requests, not the number for that row.
    // The first failure posts one, giving 1. The second says that the manager does not have the
    // document, so there is nothing to discard and the total remains 1.
    struct Caso {
        int id, numero;
        const char* resposta;
        size_t descartes;
    };
    const Caso casos[] = {
        {1, 10, "EXCEPTION|EspdManagerException|Falha ao resolver", 1},
        {2, 20, "EXCEPTION|EspdManCTeHandleNotFoundException|Documento nao encontrado", 1},
    };
    for (const Caso& c : casos) {
        exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 2 WHERE ID_MDFE = :I", db::Params().set("I", c.id));
        // "ENVIADA" is not a final situation, so the consult does not settle the manifest and the
        // resolve is posted. Both failures end the same way here: back to D, with FORMA_EMISSAO
        // reset from 2 to 1.
        conhecido(c.numero, "ENVIADA", "Enviada");
        manager().responde("/ManagerAPIWeb/mdfe/resolve", c.resposta);
        j().resolverMDFe(c.id, test::chaveMDFe(c.numero));
        EXPECT_EQ(situacao(c.id), "D") << c.numero;
        EXPECT_EQ(exec("SELECT FORMA_EMISSAO FROM TRELM_FIS.MDFE WHERE ID_MDFE = :I", db::Params().set("I", c.id))
                      .value(0, 0).toInt(), 1);
        EXPECT_EQ(pedidos("/mdfe/descarta").size(), c.descartes) << c.numero;
    }
    // A manifest the manager authorised: the consult is applied, no resolve is posted.
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 3");
    // Drops the canned failure left by the loop, which would otherwise still answer a resolve. The
    // count taken below is compared afterwards because the loop has already posted resolves of its
    // own.
    manager().esquece("/ManagerAPIWeb/mdfe/resolve");
    conhecido(30, "AUTORIZADA");
    const size_t resolves = pedidos("/mdfe/resolve").size();
    j().resolverMDFe(3, test::chaveMDFe(30));
    EXPECT_EQ(situacao(3), "A");
    EXPECT_EQ(pedidos("/mdfe/resolve").size(), resolves);

    // Cancelled at the manager: C with its cancellation XML and date, the replication mode off.
    test::EdocDocumento c = test::FakeEdocManager::autorizada(test::chaveMDFe(30).toStdString());
    c.situacao = "CANCELADA";
    c.xmotivo = "Cancelamento de MDF-e homologado";
    c.dtCancelamento = "16/12/2026 09:30:00";
    // The manager hands over the XML inside a CDATA section; the column must hold only the inner
    // document, without the wrapper.
    c.xmlcancdestinatario = "<![CDATA[<procCancMDFe><x/></procCancMDFe>]]>";
    manager().guarda(c);
    // The previous step left manifest 3 in A, so it is set back to P to be resolved again, this
    // time against the cancelled document just stored under the same key.
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 3");
    j().resolverMDFe(3, test::chaveMDFe(30));
    const db::Result m = exec("SELECT SITUACAO_MDFE, XML_CANCELAMENTO, TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI')"
                              " FROM TRELM_FIS.MDFE WHERE ID_MDFE = 3");
    EXPECT_EQ(m.value(0, 0).toString(), "C");
    EXPECT_EQ(m.value(0, 1).toString(), "<procCancMDFe><x/></procCancMDFe>");
    EXPECT_EQ(m.value(0, 2).toString(), "16/12/2026 09:30");
    EXPECT_FALSE(exec("SELECT TRELM.PKG_RPL.REPLICATION_MODE FROM DUAL").value(0, 0).toBool());
}

TEST_F(EnvioMDFeTest, CancelSendsTheJustificationWholeAndOnlyStatus135Cancels)
{
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'A'");
    conhecido(10, "AUTORIZADA");
    conhecido(20, "AUTORIZADA");
    // The justification is shared data that cancelarMDFe reads, so it must be set before the call,
    // and it still holds for the second cancel. The "&" and "=" are there to test the form
    // encoding: sent raw, the value would end at "Carga devolvida ".
    edoc::Dados_Cancelamento().justificativa = "Carga devolvida & refeita: valor=0";
    j().Manager().configura(1, QVariant());
    j().cancelarMDFe(1);
    const auto cancelamentos = pedidos("/mdfe/cancela");
    ASSERT_EQ(cancelamentos.size(), 1u);
    EXPECT_EQ(cancelamentos[0].form.at("Justificativa"), "Carga devolvida & refeita: valor=0");
    EXPECT_EQ(cancelamentos[0].form.at("ChaveNota"), test::chaveMDFe(10).toStdString());
    EXPECT_EQ(cancelamentos[0].form.count("valor"), 0u);
    EXPECT_EQ(situacao(1), "C");
    const db::Result m = exec("SELECT NUMERO_PROTOCOLO_CANCELAMENTO, JUSTIFICATIVA_CANCELAMENTO FROM TRELM_FIS.MDFE"
                              " WHERE ID_MDFE = 1");
    EXPECT_EQ(m.value(0, 0).toString(), "958000000000001");
    EXPECT_EQ(m.value(0, 1).toString(), "Carga devolvida & refeita: valor=0");

    // The answer has an empty first field, then the status, then the reason. With 217 instead of
    // 135 the cancel must throw, and the exception carries only the reason, without status or
    // separators.
    manager().responde("/ManagerAPIWeb/mdfe/cancela", "|217|Rejeicao: MDF-e nao consta na base de dados da SEFAZ");
    try {
        j().cancelarMDFe(2);
        FAIL() << "refused cancel taken";
    } catch (const edoc::ErroManager& e) {
        EXPECT_EQ(e.texto(), "Rejeicao: MDF-e nao consta na base de dados da SEFAZ");
    }
    // Manifest 2 was A before the attempt, and the refusal leaves it P, not A or C. The
    // transaction must also be finished when the exception comes out, or the next operation would
    // inherit it.
    EXPECT_EQ(situacao(2), "P");
    EXPECT_FALSE(sessao().inTransaction());

    // Cancelling a closed manifest is refused by the selection check, naming it.
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 3");
    // marca reopens the query after the update, so the check sees the new E. The dialog has to
    // name the manifest by its number, 30, not by its id, 3.
    dataset::Query* sel = marca({3});
    test::ScriptedDialogs d;
    d.ok("Não é permitido o cancelamento da(s) MDFe(s) 30 pois somente é permitido o cancelamento de MDFe Autorizadas! ");
    EXPECT_THROW(j().verificaSelecaoCancelamentoMDFe(sel), platform::Abort);
}

// Closing needs an authorised manifest on both sides, in the table and at the manager. The post
// alone does not set E: the consult that follows has to report the manifest closed, and the
// closing protocol is kept in its own column.
TEST_F(EnvioMDFeTest, CloseSetsEAfterTheConsultSaysClosed)
{
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 1");
    conhecido(10, "AUTORIZADA");
    j().Manager().configura(1, QVariant());
    j().encerrarMDFe(1);
    const auto encerramentos = pedidos("/mdfe/encerra");
    ASSERT_EQ(encerramentos.size(), 1u);
    const auto& f = encerramentos[0].form;
    EXPECT_EQ(f.at("NumProtocolo"), "952260000000123");
    EXPECT_EQ(f.at("SequenciaEvento"), "1");
    // The state code, 52, equals the first two digits of the city code, 5208707, so the two fields
    // have to describe the same place.
    EXPECT_EQ(f.at("CodUfEncerramento"), "52");
    EXPECT_EQ(f.at("CodMunicipioEncerramento"), "5208707");
    // The event time: the database's, with the session's signed offset.
    EXPECT_TRUE(QString::fromStdString(f.at("DHEvento"))
                    .contains(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}$")))
        << f.at("DHEvento");
    EXPECT_EQ(situacao(1), "E");
    EXPECT_EQ(exec("SELECT NUMERO_PROTOCOLO_ENCERRAMENTO FROM TRELM_FIS.MDFE WHERE ID_MDFE = 1").value(0, 0).toString(),
              "958000000000002");

    // Not authorised: warned and skipped.
    test::ScriptedDialogs d;
    d.ok("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
    j().encerrarMDFe(2);
    // The total still includes the close of manifest 1, so 1 means that the refused call posted
    // nothing. Manifest 2 is still D from the fixture.
    EXPECT_EQ(pedidos("/mdfe/encerra").size(), 1u);
}

TEST_F(EnvioMDFeTest, EmailIsForAuthorisedAndCancelledManifestsOnly)
{
    struct Caso {
        const char* situacao;
        bool permitido;
    };
    for (const Caso c : {Caso{"C", true}, Caso{"A", true}, Caso{"D", false}, Caso{"E", false}}) {
        exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = :S WHERE ID_MDFE = 2", db::Params().set("S", c.situacao));
        // The selection is taken again in each round because the situation has just changed in the
        // table and the check works on the rows already loaded.
        dataset::Query* sel = marca({2});
        test::ScriptedDialogs d;
        if (c.permitido) {
            j().verificaSelecaoReenviarEmailMDFe(sel);
        } else {
            d.ok("Para a(s) mdfe(s) 20 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail "
                 "de MDFes Autorizadas ou Canceladas! ");
            EXPECT_THROW(j().verificaSelecaoReenviarEmailMDFe(sel), platform::Abort) << c.situacao;
        }
    }
    // The issuer's billing address receives it.
    exec("UPDATE TRELM_FIS.MDFE SET EMITENTE_ID_ENTIDADE = 880001 WHERE ID_MDFE = 2");
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (880001, 'EMITENTE')");
    // The issuer has two addresses of different TIPO_MAIL. Only the 'FA' one may be used, and the
    // 'CO' one must not cause a second request.
    exec("INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES"
         " (880001, 880001, 'fiscal@demo.com.br', 'FA'), (880002, 880001, 'outro@demo.com.br', 'CO')");
    j().Manager().configura(1, QVariant());
    j().reenviarEmailMDFe(test::chaveMDFe(20), 2, "20");
    const auto emails = pedidos("/mdfe/email");
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_EQ(emails[0].form.at("EmailDestinatario"), "fiscal@demo.com.br");
    EXPECT_EQ(emails[0].form.at("Assunto"), "Envio de Manifesto Eletrônico de Documentos Fiscais");
    EXPECT_TRUE(log().contains("! MDFe: 20 ! Destinatário :fiscal@demo.com.br"));
}

TEST_F(EnvioMDFeTest, ADriverIsSentWithHisNameWholeAndRecorded)
{
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 1");
    // The entity's name is deliberately different from the employee's. Finding "JOAO & FILHOS=1"
    // in the request shows that the name is read from FUNCIONARIO, while the CPF comes from the
    // linked ENTIDADE. The "&" and "=" must survive the form encoding.
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (880002, 'X', '98765432100')");
    exec("INSERT INTO TRELM_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES (7001, 880002, 'JOAO & FILHOS=1')");
    j().Manager().configura(1, QVariant());
    j().inserirCondutorMDFe(marca({1}), 7001);
    const auto condutores = pedidos("/mdfe/inccond");
    ASSERT_EQ(condutores.size(), 1u);
    EXPECT_EQ(condutores[0].form.at("NomeCondutor"), "JOAO & FILHOS=1");
    EXPECT_EQ(condutores[0].form.at("CPFCondutor"), "98765432100");
    EXPECT_EQ(condutores[0].form.at("Documento"), "ICO");
    EXPECT_EQ(condutores[0].form.at("NumProtocolo"), "952260000000123");
    // The driver is recorded locally once the manager has taken the event, with the same name as
    // was sent. Adding a driver leaves the manifest's own situation at A.
    const db::Result m = exec("SELECT NOME, CPF, ID_ENTIDADE FROM TRELM_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 1");
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.value(0, 0).toString(), "JOAO & FILHOS=1");
    EXPECT_EQ(situacao(1), "A");

    // An employee not found: the red line and nothing sent.
    j().inserirCondutorMDFe(marca({1}), 7999);
    EXPECT_TRUE(log().contains("Condutor 7999não localizado..."));
    EXPECT_EQ(pedidos("/mdfe/inccond").size(), 1u);
}

TEST_F(EnvioMDFeTest, ObservationsAreForTypedManifestsAndGoToEveryTickedOne)
{
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 3");
    // One authorised manifest among those ticked is enough to refuse the whole selection. The
    // abort comes before the editor opens, so manifest 1 gets no text either.
    marca({1, 3});
    test::ScriptedDialogs d;
    d.ok("Somente é permitido alterar observações de MDFe em digitaçao!");
    EXPECT_THROW(j().btnObservacaoMDFeClick(), platform::Abort);

    marca({1, 2});
    // The script is queued before the click because the call blocks while the dialog is open. The
    // function runs inside that dialog, found by its name, and saves through its own button; the
    // yes queued after it answers the question about using the text for the other manifest.
    d.modal(
        [](QDialog& w) {
            auto& o = static_cast<TF_eDocObservacao&>(w);
            o.DBMemo1->setPlainText("Descarga no frigorífico & pesagem");
            o.B_Grava->click();
        },
        "F_eDocObservacao");
    d.yes();  // the same text for both
    j().btnObservacaoMDFeClick();
    const db::Result r = exec("SELECT INFORMACAO_COMPLEMENTAR FROM TRELM_FIS.MDFE ORDER BY ID_MDFE");
    EXPECT_EQ(r.value(0, 0).toString(), "Descarga no frigorífico & pesagem");
    EXPECT_EQ(r.value(1, 0).toString(), "Descarga no frigorífico & pesagem");
    // Manifest 3 was not ticked the second time, so its text stays null.
    EXPECT_TRUE(r.value(2, 0).isNull());
}

TEST_F(EnvioMDFeTest, TheStatusTextSetsLabelsAndMode)
{
    // The values end in "|" or ";|", which must not reach the labels. "NORMAL=1 - Operando;|"
    // loses its code as well and shows "Operando", whereas AMBIENTE keeps its "2 - ".
    manager().status = "[Geral]\r\nAMBIENTE=2 - Homologação|\r\nMODOATUAL=Contingência|\r\nNORMAL=1 - Operando;|\r\n"
                       "[Estatística]\r\nEnviadas=0\r\n";
    j().Manager().configura(1, QVariant());
    // Enabled first so that the check at the end proves the query itself switched the button off.
    j().btnAtualizaStatus->setEnabled(true);
    j().consultarStatusMDFe();
    EXPECT_EQ(j().lblAmbiente->text(), "2 - Homologação");
    EXPECT_EQ(j().comboModo->currentIndex(), 1);
    // The combo counts from 0 and the mode codes from 1, so index 1 stands for code 2.
    EXPECT_EQ(j().obterModoMDFe().codigo, 2);
    EXPECT_EQ(j().lblSefaz->text(), "Operando");
    EXPECT_FALSE(j().btnAtualizaStatus->isEnabled());
}

TEST_F(EnvioMDFeTest, AnActiveManifestGuardsWhatItCarries)
{
    // Manifest 1 carries an invoice, 5008, and a CT-e, 501, so both ways of asking are covered.
    // possuiMDFeAtivo takes the CT-e first and the invoice second, with 0 for the one not asked
    // about.
    exec("INSERT INTO TRELM_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, MODELO_TIPO) VALUES (1, 1, 5008, 3)");
    exec("INSERT INTO TRELM_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE, MODELO_TIPO) VALUES (2, 1, 501, 1)");
    // Active means anything but in typing (D) or cancelled (C). A closed (E) or denied (G)
    // manifest therefore still holds its documents, and so does one waiting for an answer (P).
    const std::pair<const char*, bool> casos[] = {{"P", true}, {"A", true}, {"G", true}, {"E", true},
                                                  {"D", false}, {"C", false}};
    for (const auto& [s, ativo] : casos) {
        exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = :S WHERE ID_MDFE = 1", db::Params().set("S", s));
        QString descricao;
        EXPECT_EQ(j().possuiMDFeAtivo(0, 5008, &descricao), ativo) << s;
        EXPECT_EQ(j().possuiMDFeAtivo(501, 0), ativo) << s;
        EXPECT_FALSE(descricao.isEmpty()) << s;  // the refusal names the manifest's situation
    }
}

TEST(RetornoMDFe, BatchAnswerKeysByTheirLines)
{
    // Which field holds the key is told by the line's first field: an access key there (a
    // contingency or service line), else the batch number with the key after it. Words and
    // digits elsewhere in the line do not move it.
    const struct {
        const char* linha;
        const char* chave;
    } casos[] = {
        {"12|52261222333444000181580010000000101000001101|Lote recebido",
         "52261222333444000181580010000000101000001101"},
        {"12|52261222333444000181580010000000131000001105|Autorizado o uso; emitido apos contingência",
         "52261222333444000181580010000000131000001105"},
        {"12|52261222333444000181580010000000141000001106|RETORNO DA CONTINGÊNCIA OFFLINE",
         "52261222333444000181580010000000141000001106"},
        {"52261222333444000181580010000000111000001103|999|Registrada em CONTINGÊNCIA",
         "52261222333444000181580010000000111000001103"},
        {"52261222333444000181580010000000121000001104|Contingência offline",
         "52261222333444000181580010000000121000001104"},
        {"52261222333444000181580010000000151000001107|999|Servico paralisado momentaneamente",
         "52261222333444000181580010000000151000001107"},
        {"13|52261222333444000181580010000009991000001102|Lote recebido",
         "52261222333444000181580010000009991000001102"},
        {"999|52261222333444000181580010000000161000001108|Lote 999 recebido",
         "52261222333444000181580010000000161000001108"},
        {"12||sem chave", nullptr},
    };
    QStringList resposta, chaves;
    for (const auto& c : casos) {
        // Names the line under test in a failure message, since the checks in the loop are
        // otherwise identical.
        SCOPED_TRACE(c.linha);
        // In "12|5226...1101|Lote recebido" the first field is no 44-digit key, so the second is
        // taken; in "5226...1103|999|..." the first field is the key itself. With "12||sem chave"
        // the second field is empty and the result is an empty list, not a list with an empty
        // string.
        EXPECT_EQ(edoc::chavesLoteMDFe(c.linha, "|"), c.chave ? QStringList{c.chave} : QStringList());
        resposta << c.linha;
        if (c.chave)
            chaves << c.chave;
    }
    // A whole answer gives one key per line, in its order.
    EXPECT_EQ(edoc::chavesLoteMDFe(resposta.join("\r\n") + "\r\n", "|"), chaves);
    // A pending manifest issued in contingency counts as a success for the progress box: its line
    // is green, and the text is built from the document number and the manager's description.
    const edoc::LinhaResultado a = edoc::resultadoMDFe([] {
        edoc::TRetornoManager r;
        r.situacao = "P";
        r.descricaoFormaEmissao = "CONTINGENCIA";
        r.numero_documento = "10";
        r.descricaoRetorno = "MDFe emitido em Contingência";
        return r;
    }());
    EXPECT_EQ(a.texto, "MDFe: 10 : Resultado: MDFe emitido em Contingência");
    EXPECT_EQ(a.cor, QColor(0, 128, 0));
    // The argument is the combo's index, not the mode's code: index 0 gives code 1, and index 1
    // gives contingency.
    EXPECT_EQ(edoc::obterModoMDFe(1).descricao, "CONTINGENCIA");
    EXPECT_EQ(edoc::obterModoMDFe(0).codigo, 1);
}

TEST_F(EnvioMDFeTest, XmlExportAsksFirstAndWritesTheManagersXml)
{
    exec("UPDATE TRELM_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 2");
    marca({2});
    j().Manager().configura(1, QVariant());
    manager().responde("/ManagerAPIWeb/mdfe/xml", "<mdfeProc versao=\"3.00\"/>");
    QTemporaryDir pasta;
    {
        test::ScriptedDialogs d;
        // Answering no must end the export before the manager is asked for anything. The remaining
        // count of 0 proves that the question was really put, so the empty request list is not due
        // to an earlier exit.
        d.no("Deseja realmente Exportar o XML?");
        j().exportarXmlMDFeFacade();
        EXPECT_EQ(d.remaining(), 0);
    }
    EXPECT_TRUE(pedidos("/mdfe/xml").empty());
    {
        test::ScriptedDialogs d;
        // The order matters: the folder is asked for only after the confirmation. The ticks from
        // marca still hold, because the refused run did not change the selection.
        d.yes("Deseja realmente Exportar o XML?").folder(pasta.path());
        j().exportarXmlMDFeFacade();
        EXPECT_EQ(d.remaining(), 0);
    }
    // The file is named after the access key, which keeps exports of several manifests apart in
    // one folder. The content is compared byte for byte, so the XML must be written as received,
    // with no added declaration or line end.
    QFile arquivo(pasta.path() + "/" + test::chaveMDFe(20) + ".xml");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), "<mdfeProc versao=\"3.00\"/>");
    EXPECT_TRUE(log().contains("Xml gerado com Sucesso no caminho: " + pasta.path()));
}

} // namespace
