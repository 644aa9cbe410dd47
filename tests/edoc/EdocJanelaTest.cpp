// "Gerenciador e-Doc" offscreen over the demo company's purchase orders and a fake manager: the
// opening routine, the selection in the grid's order, the dispatch to the registered operations,
// the communication-failure panel, the progress log, the printing preference and the audit row.

#include "bank_slips/GerenciadorEdoc.h"
#include "edoc/OperacoesEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// Runs the window through its entry points, buttons and tabs, then checks its widgets and log, the
// requests the fake manager received and the rows left in the database. The window is built at the
// first call of janela(), so a test can prepare its data beforehand. The notes selected in the
// grid travel through the table CLAUSULA_IN under key 1, which selecionarNFe fills and clausula1
// reads back. Registered operations outlive a test, so SetUp takes out the two used here and
// TearDown puts them back once the window is gone.
class EdocJanelaTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        // Today is taken from the database, not from the test machine. An expiry 200 days ahead
        // lies well beyond the 30 notification days of the fixture's settings, and the opening
        // test expects no certificate warning.
        const QDate hoje = sessao().execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
        manager().certificado(hoje.addDays(200).toString("dd/MM/yyyy").toStdString() + " 10:00:00");
        // RegistraOperacao hands back the operation it replaces. An empty one leaves the kind
        // without that operation, which the "não está registrada" case relies on.
        anterior_ = RegistraOperacao(TipoDocumento::NFe, Operacao::Envia, {});
        anteriorResolve_ = RegistraOperacao(TipoDocumento::NFe, Operacao::Resolve, {});
    }
    void TearDown() override
    {
        // The window goes first, while the session and the fake manager it works with still exist.
        janela_.reset();
        RegistraOperacao(TipoDocumento::NFe, Operacao::Envia, anterior_);
        RegistraOperacao(TipoDocumento::NFe, Operacao::Resolve, anteriorResolve_);
        test::EdocTest::TearDown();
    }

    // After janela_.reset() the next call builds a new window, which is how the preference test
    // closes and reopens it.
    TF_eDoc& janela()
    {
        if (!janela_)
            janela_ = std::make_unique<TF_eDoc>();
        return *janela_;
    }
    // The session user as an employee, with or without a stored preference.
    void funcionario(const QVariant& utiliza = QVariant(), const QString& impressora = QString())
    {
        // USER is the name of the database session's user, which ties entity 777 to whoever runs
        // the test. Without a value for utiliza no preference row is created, the starting point
        // for the insert on close.
        sessao().execute("INSERT INTO TRELM_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
                         "VALUES (900, 'TESTE', USER, 777)");
        if (!utiliza.isNull())
            sessao().execute("INSERT INTO TRELM.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                             "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (50, 777, :U, :I)",
                             db::Params().set("U", utiliza).set("I", impressora));
    }
    // An empty log still gives a list of one empty string, so last() can be called on it.
    QStringList linhasLog() { return janela().RichProgresso->toPlainText().split('\n'); }
    // Takes the colour of the first piece of text in the last line, which is enough because a line
    // is written in one colour. The last line must have text: an empty block has no fragment to
    // read.
    QColor corUltimaLinha()
    {
        const QTextBlock b = janela().RichProgresso->document()->lastBlock();
        return b.begin().fragment().charFormat().foreground().color();
    }
    std::vector<int> clausula1()
    {
        std::vector<int> ids;
        const db::Result r = sessao().execute("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1");
        for (int i = 0; i < r.rowCount(); ++i)
            ids.push_back(r.value(i, 0).toInt());
        return ids;
    }

    std::unique_ptr<TF_eDoc> janela_;
    OperacaoEdoc anterior_, anteriorResolve_;
};

TEST_F(EdocJanelaTest, PurchaseOrderEntryShowsOnlyItsTabOverTheOrderNotes)
{
    test::ScriptedDialogs dialogos;
    // The expectations sit in a handler that runs while the window is open. If the window did not
    // open they would be skipped silently, and this flag makes that a failure.
    bool visto = false;
    dialogos.modal([&](QDialog& d) {
        auto& j = static_cast<TF_eDoc&>(d);
        visto = true;
        EXPECT_EQ(j.PageControl1->currentWidget(), j.TabSheetOrdemCompra);
        for (int i = 0; i < j.PageControl1->count(); ++i)
            EXPECT_EQ(j.PageControl1->isTabVisible(i), j.PageControl1->widget(i) == j.TabSheetOrdemCompra) << i;
        EXPECT_EQ(j.Q_OrdemCompra->recordCount(), 3);
        // Notes in processing or typing come ticked.
        int marcados = 0;
        // SEL holds 0 or 1, so the sum is the number of ticked notes.
        for (int i = 0; i < 3; ++i)
            marcados += j.Q_OrdemCompra->valueAt(i, "SEL").toInt();
        EXPECT_EQ(marcados, 2);
        // The fixture stores the host without a scheme; the window completes it to a plain http
        // address.
        EXPECT_EQ(j.ServerURL(), QStringLiteral("http://127.0.0.1:%1").arg(manager().port()));
        EXPECT_FALSE(j.lblInfoDataCertificado->text().isEmpty());
        EXPECT_TRUE(j.lblInfoCertificado->text().isEmpty());
        // The fixture's setting holds two reasons separated by a semicolon, one entry each.
        EXPECT_EQ(j.comboMotivoContingencia->count(), 2);
        // The mode is read at show; the service status is left to "Atualiza".
        for (const auto& r : manager().requisicoes())
            EXPECT_EQ(r.path.find("/status"), std::string::npos) << r.path;
        // isVisibleTo tells whether the control itself has been hidden, whatever the state of the
        // window around it.
        EXPECT_FALSE(j.btnComprovantes->isVisibleTo(&j));
        EXPECT_FALSE(j.pnlStatusComunicacaoManager->isVisibleTo(&j));
        EXPECT_FALSE(j.FSemControle);
        // The model is shown; the note id is a column kept for the selection, not for the eye.
        EXPECT_GE(j.ModeloOrdemCompra->columnOf("MODELO"), 0);
        const int id = j.ModeloOrdemCompra->columnOf("ID_NOTA_FISCAL");
        ASSERT_GE(id, 0);
        EXPECT_TRUE(j.DBTVOrdemCompra->view()->isColumnHidden(id));
        d.close();
    }, "F_eDoc");
    janela().gerenciarOrdemCompra(1014);
    EXPECT_TRUE(visto);
    EXPECT_FALSE(janela().V_ExistGuiaRecolhimento);
    // The certificate was asked for the company's group and CNPJ.
    bool certificado = false;
    for (const auto& r : manager().requisicoes())
        certificado = certificado || r.params.count("GETVENCIMENTOCERTIFICADO");
    EXPECT_TRUE(certificado);

    // An order without notes: nothing to manage.
    test::ScriptedDialogs semNotas;
    // No modal is queued for this order: the warning has to end the call without opening the
    // window.
    semNotas.ok("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    TF_eDoc outra;
    outra.gerenciarOrdemCompra(1002);
    ASSERT_FALSE(semNotas.records().empty());
    EXPECT_EQ(semNotas.records().back().icon, ui::Icon::Warning);
}

TEST_F(EdocJanelaTest, NoteEntryShowsTheRecordViewAndItsCancellation)
{
    // "Feito por" is the user who made the note, not the one who sent it.
    sessao().execute("UPDATE TRELM_NFE.NOTA_FISCAL SET USUARIO_CRIACAO = 'FATURISTA', USUARIO_TRANSMISSAO = 'EXPEDICAO'"
                     " WHERE ID_NOTA_FISCAL = 1006");
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& d) {
        auto& j = static_cast<TF_eDoc&>(d);
        EXPECT_EQ(j.PageControl1->currentWidget(), j.TabSheetNFe);
        EXPECT_FALSE(j.abaNaLinha(j.TabSheetOrdemCompra));
        // 1006 is the note's id and 1007 its printed number. Elsewhere in these tests 1007 is the
        // id of another note, so the two must not be mixed up.
        EXPECT_EQ(j.TabSheetNFe->findChild<QLabel*>("lbl_NUMERO_DOCUMENTO")->text(), "1007");
        EXPECT_EQ(j.TabSheetNFe->findChild<QLabel*>("lbl_SITUACAO_NOTA")->text(), "Cancelada");
        EXPECT_EQ(j.TabSheetNFe->findChild<QLabel*>("lbl_USUARIO_CRIACAO")->text(), "FATURISTA");
        EXPECT_TRUE(j.gbCancelamento->isVisibleTo(&j));
        // The note tab is a record view without a grid, so the answer is null even though a grid
        // is passed in.
        EXPECT_EQ(j.gridAtiva(j.DBTVRomaneio), nullptr);
        // The one note is the selection.
        j.selecionarNFe();
        EXPECT_EQ(clausula1(), (std::vector<int>{1006}));
        d.close();
    }, "F_eDoc");
    janela().gerenciarNFe(1006);
}

TEST_F(EdocJanelaTest, TickedRowsOfAReSortedGridGoToKeyOneInViewOrderAndEnviaHandsThemOver)
{
    // Preparing the order and calling show() leaves the window open without a modal loop, so the
    // test can go on working with it step by step.
    ASSERT_TRUE(janela().preparaOrdemCompra(1014));
    janela().show();
    ui::GridModel& m = *janela().ModeloOrdemCompra;
    const int coluna = m.columnOf("NUMERO_DOCUMENTO");
    m.clickTitle(coluna); // ascending
    m.clickTitle(coluna); // descending
    dataset::Query& q = *janela().Q_OrdemCompra;
    std::vector<int> vista;
    for (int i = 0; i < q.recordCount(); ++i)
        vista.push_back(q.valueAt(i, "ID_NOTA_FISCAL").toInt());
    // The rows are read through the query, not through the view, so this shows that a click on the
    // title reorders the query itself.
    ASSERT_EQ(vista, (std::vector<int>{9208, 9108, 1007}));

    janela().b_DesmarcarTodos->click();
    // The last row is ticked before the first on purpose: the ids must come out as 9208, 1007, in
    // view order, not in the order of the ticks.
    ASSERT_TRUE(m.setData(m.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole));

    std::vector<int> entregues;
    int selecionadas = 0;
    bool botoesDesligados = false;
    // The lambda writes to local variables of this test, so it may run only while the test body
    // does. TearDown registers the earlier operation again.
    RegistraOperacao(TipoDocumento::NFe, Operacao::Envia, [&](TF_eDoc& j) {
        // The buttons are off while an operation runs, which keeps a second click from starting
        // another, and they are on again once it returns.
        botoesDesligados = !j.btnEnvia->isEnabled();
        dataset::Query* s = j.selecionarNFe();
        selecionadas = s->recordCount();
        entregues = clausula1();
    });
    janela().btnEnvia->click();
    EXPECT_EQ(entregues, (std::vector<int>{9208, 1007}));
    EXPECT_EQ(selecionadas, 2);
    EXPECT_TRUE(botoesDesligados);
    EXPECT_TRUE(janela().btnEnvia->isEnabled());

    // A kind without the operation: one red line.
    janela().btnResolve->click();
    // SetUp emptied this slot, so the click ends in the log instead of in an operation.
    EXPECT_EQ(linhasLog().last(), "A resolução de NFe não está registrada.");
    EXPECT_EQ(corUltimaLinha(), QColor(Qt::red));

    // Invert flips every tick.
    janela().b_InverterSelecao->click();
    // The ticks were 1, 0, 1 from the two rows chosen above, so inverting them gives 0, 1, 0.
    EXPECT_EQ(q.valueAt(0, "SEL").toInt(), 0);
    EXPECT_EQ(q.valueAt(1, "SEL").toInt(), 1);
    EXPECT_EQ(q.valueAt(2, "SEL").toInt(), 0);
}

TEST_F(EdocJanelaTest, ActiveQueryGridAndDispatchFollowTheTabs)
{
    ASSERT_TRUE(janela().preparaOrdemCompra(1014));
    EXPECT_EQ(janela().getQueryAtiva(), janela().Q_OrdemCompra);
    EXPECT_EQ(janela().gridAtiva(nullptr), janela().DBTVOrdemCompra);
    EXPECT_EQ(janela().tipoAbaAtiva(), TipoDocumento::NFe);
    // The first query with rows wins whatever tab is showing.
    janela().Q_NFe->setParam("ID_NOTA_FISCAL", 1007);
    // From here two queries hold rows, and Q_NFe is found before Q_OrdemCompra although the
    // order's tab is still showing.
    janela().Q_NFe->open();
    EXPECT_EQ(janela().getQueryAtiva(), janela().Q_NFe);
    janela().PageControl1->setCurrentWidget(janela().TabSheetViagem);
    EXPECT_EQ(janela().tipoAbaAtiva(), TipoDocumento::CTe);
    janela().PageControl1->setCurrentWidget(janela().TabSheetMDFe);
    EXPECT_EQ(janela().tipoAbaAtiva(), TipoDocumento::MDFe);
    janela().PageControl1->setCurrentWidget(janela().TabSheetNFSe);
    EXPECT_EQ(janela().tipoAbaAtiva(), TipoDocumento::NFSe);
    // The same argument comes back on the NFS-e tab and gives null on the note tab below, so the
    // current tab decides whether the grid counts.
    EXPECT_EQ(janela().gridAtiva(janela().cxGridNFSeDBTb), janela().cxGridNFSeDBTb);
    janela().PageControl1->setCurrentWidget(janela().TabSheetNFe);
    EXPECT_EQ(janela().gridAtiva(janela().cxGridNFSeDBTb), nullptr);

    // Reopening with the sent notes ticks them again.
    ASSERT_TRUE(janela().preparaOrdemCompra(1014));
    janela().b_DesmarcarTodos->click();
    // Q_NFe has to be closed, or it would remain the active query and hide the order's query from
    // the reopening.
    janela().Q_NFe->close();
    sessao().execute("DELETE FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1");
    sessao().execute("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1007)");
    // Key 1 was just filled by hand with note 1007, standing for an earlier selection, and must be
    // in place before this query opens.
    janela().Q_NFeSelecionada->open();
    janela().reabrirSelecionandoNFe(janela().Q_NFeSelecionada);
    ASSERT_TRUE(janela().Q_OrdemCompra->locate("ID_NOTA_FISCAL", 1007));
    // All ticks were cleared before, so the 1 can come only from the reopening. locate has moved
    // the query to the note, and the field is read from that row.
    EXPECT_EQ(janela().Q_OrdemCompra->fieldByName("SEL").asInteger(), 1);
}

TEST_F(EdocJanelaTest, FailurePanelTextsAndAManagerThatDoesNotAnswer)
{
    TF_eDoc& j = janela();
    // 99 characters is the longest text shown large: two blank lines above, 12 points, bold,
    // centred. At 100, tested below, it turns to 8 points, plain and left aligned.
    const QString curto(99, QLatin1Char('x'));
    j.exibirFalhaComunicacao(true, curto);
    EXPECT_EQ(j.memoFalhaComunicacao->toPlainText(), "\n\n" + curto);
    EXPECT_EQ(j.memoFalhaComunicacao->font().pointSize(), 12);
    EXPECT_TRUE(j.memoFalhaComunicacao->font().bold());
    // The alignment value can also carry vertical flags, so the mask keeps just the horizontal
    // part for the comparison.
    EXPECT_EQ(j.memoFalhaComunicacao->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(j.pnlStatusComunicacaoManager->isVisibleTo(&j));
    EXPECT_FALSE(j.gbProgresso->isVisibleTo(&j));
    EXPECT_FALSE(j.GroupBoxEdoc->isVisibleTo(&j));
    EXPECT_FALSE(j.btnEnvia->isEnabled());
    // The auxiliary buttons stay usable, and in sight.
    EXPECT_TRUE(j.btnDocumentos->isEnabled());
    EXPECT_TRUE(j.btnDocumentos->isVisibleTo(j.gbGerenciador));
    EXPECT_TRUE(j.gbGerenciador->isVisibleTo(&j));

    const QString longo(100, QLatin1Char('y'));
    // With false the panel is hidden and the controls return, yet the text is still written to the
    // memo.
    j.exibirFalhaComunicacao(false, longo);
    EXPECT_EQ(j.memoFalhaComunicacao->toPlainText(), longo);
    EXPECT_EQ(j.memoFalhaComunicacao->font().pointSize(), 8);
    EXPECT_FALSE(j.memoFalhaComunicacao->font().bold());
    EXPECT_EQ(j.memoFalhaComunicacao->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_FALSE(j.pnlStatusComunicacaoManager->isVisibleTo(&j));
    EXPECT_TRUE(j.GroupBoxEdoc->isVisibleTo(&j));
    EXPECT_TRUE(j.btnEnvia->isEnabled());

    // The manager is away: the window opens on its failure panel and refuses to send.
    test::RefusedPort recusada;
    // The settings row is replaced before the second window is created, so that window tries a
    // port where the connection is refused.
    configuraManager(1, recusada.port());
    test::ScriptedDialogs dialogos;
    // Queued ahead of the window because the certificate is asked for during opening, and with no
    // manager to answer, that message appears first.
    dialogos.ok("Não foi possível localizar o certificado digital");
    dialogos.modal([&](QDialog& d) {
        auto& w = static_cast<TF_eDoc&>(d);
        EXPECT_TRUE(w.FSemControle);
        EXPECT_TRUE(w.pnlStatusComunicacaoManager->isVisibleTo(&w));
        EXPECT_TRUE(w.memoFalhaComunicacao->toPlainText().contains(
            "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [Socket Error # 10061"));
        EXPECT_FALSE(w.memoFalhaComunicacao->toPlainText().contains("demo"));
        d.close();
    }, "F_eDoc");
    TF_eDoc semManager;
    semManager.gerenciarOrdemCompra(1014);
    test::ScriptedDialogs recusa;
    recusa.ok("Não poder ser efetuado o Envio do Documento Fiscal");
    // The handler is called directly because the failure panel disables the button, and click() on
    // a disabled button does nothing. The guard turns the refusal into the message box queued
    // above.
    ui::guard([&] { semManager.btnEnviaClick(); });
}

// A company that transmits but names no manager host cannot reach the manager: the window opens
// on the failure panel with the settings' message, and "Envia" refuses at once.
TEST_F(EdocJanelaTest, ATransmittingCompanyWithoutManagerSettingsOpensOnTheFailurePanel)
{
    sessao().execute("UPDATE TRELM_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    sessao().execute("UPDATE TRELM_NFE.PARAMETROS SET EDOC_HOST = NULL WHERE CODIGO_EMPRESA = 1");
    test::ScriptedDialogs dialogos;
    // The two messages come in this order: the missing host first, then the certificate that could
    // not be looked up.
    dialogos.ok("Atenção! Host não configurado!");
    dialogos.ok("Não foi possível localizar o certificado digital");
    bool visto = false;
    dialogos.modal([&](QDialog& d) {
        auto& w = static_cast<TF_eDoc&>(d);
        visto = true;
        EXPECT_TRUE(w.FSemControle);
        EXPECT_TRUE(w.pnlStatusComunicacaoManager->isVisibleTo(&w));
        EXPECT_TRUE(w.memoFalhaComunicacao->toPlainText().contains(
            "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [Atenção! Host não configurado!]"));
        // A second script is opened inside the handler for the refusal, and its count is checked
        // here before the window closes.
        test::ScriptedDialogs recusa;
        recusa.ok("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.");
        ui::guard([&] { w.btnEnviaClick(); });
        EXPECT_EQ(recusa.remaining(), 0);
        d.close();
    }, "F_eDoc");
    janela().gerenciarOrdemCompra(1014);
    EXPECT_TRUE(visto);
    // The fake manager is running, so an empty list shows that no request reached it during the
    // opening or the refused sending.
    EXPECT_TRUE(manager().requisicoes().empty());
}

TEST_F(EdocJanelaTest, ProgressLogColoursAndTheErrorBoxOnlyForRedLinesIn5860)
{
    TF_eDoc& j = janela();
    j.exibirLog("Configurando Cancelamento...", Qt::black);
    // An empty text still takes a line of its own in the log, as the list below shows.
    j.exibirLog("", QColor(0, 128, 0));
    j.exibirLog("NFe: 1 : Autorizado", QColor(0, 128, 0));
    EXPECT_EQ(linhasLog(), (QStringList{"Configurando Cancelamento...", "", "NFe: 1 : Autorizado"}));
    EXPECT_EQ(corUltimaLinha(), QColor(0, 128, 0));

    // Changed while the window already exists, so exibirLog has to notice the country without a
    // new window being built.
    sessao().execute("UPDATE TRELM.CONFIG_TRELM SET CODIGO_PAIS_EMPRESA = 5860");
    test::ScriptedDialogs dialogos;
    dialogos.ok("Segue abaixo o erro retornado.\rRejeição 539");
    j.exibirLog("Recebendo Retorno...", Qt::black);
    j.exibirLog("NFe: 1 : Autorizado", QColor(0, 128, 0));
    j.exibirLog("Rejeição 539", Qt::red);
    j.exibirLog("", Qt::red);
    // Four lines were written and one box appeared: the black line, the green line and the red
    // line without text raise none.
    EXPECT_EQ(dialogos.records().size(), 1u);
    j.limparLog();
    EXPECT_TRUE(j.RichProgresso->toPlainText().isEmpty());
}

TEST_F(EdocJanelaTest, AnswersReadThroughTheWindowAndItsLog)
{
    ASSERT_TRUE(janela().preparaOrdemCompra(1014));
    test::EdocDocumento d;
    d.chave = "35201212345678000190550010000012081000012080";
    d.nprotenvio = "135";
    d.cstat = "100";
    d.xmotivo = "Autorizado o uso da NF-e";
    d.situacao = "AUTORIZADA";
    d.nnf = "1208";
    d.serie = "1";
    manager().guarda(d);
    // After a resolve the document is consulted anew by its key; the answer text is not read.
    const TRetornoManager r =
        janela().tratarRetornoManager(9208, QString::fromStdString(d.chave), true, "NORMAL", "OK|resolvido");
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    // The id is the one the caller passed. The number in the log line below, 1208, comes from the
    // manager's document instead, so the two differ.
    EXPECT_EQ(r.id_documento, 9208);
    EXPECT_EQ(manager().ultima().params.at("Filtro"), "chave=" + d.chave);
    janela().exibirResultadoRetorno(r, "NFe");
    EXPECT_EQ(linhasLog().last(), "NFe: 1208 : Autorizado o uso da NF-e");
    EXPECT_EQ(corUltimaLinha(), QColor(0, 128, 0));
    // The part after the bar is what reaches the log, with the blanks around it removed.
    janela().validarModo("OK| Modo de emissão alterado ");
    EXPECT_EQ(linhasLog().last(), "Modo de emissão alterado");

    // On the CT-e tab the document is consulted anew with the CT-e consult.
    janela().PageControl1->setCurrentWidget(janela().TabSheetCTe);
    const std::string chaveCTe = "50261212345678000195570010000344021000344025";
    manager().guarda(test::FakeEdocManager::autorizada(chaveCTe));
    const TRetornoManager c = janela().tratarRetornoManager(34402, QString::fromStdString(chaveCTe), true, "", "OK");
    EXPECT_EQ(c.situacao, "A");
    EXPECT_EQ(c.numero_documento, "34402");
    EXPECT_EQ(manager().ultima().path, "/ManagerAPIWeb/cte/consulta");
}

TEST_F(EdocJanelaTest, PreferenceRowInsertedOnCloseAndUnknownPrinterGivesTheFirstItem)
{
    funcionario();
    {
        ASSERT_TRUE(janela().preparaOrdemCompra(1014));
        janela().show();
        EXPECT_FALSE(janela().CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_FALSE(janela().ComboBoxImpressoras->isVisibleTo(&janela()));
        janela().close();
        // Destroying the window makes the next janela() read the stored preference again instead
        // of keeping its state in memory.
        janela_.reset();
    }
    // The unticked box is stored as 0 and the missing printer as null. The null is replaced in the
    // query because it would otherwise make the whole joined text null.
    EXPECT_EQ(admin("SELECT UTILIZA_IMPRESSAO_EDOC || '/' || COALESCE(IMPRESSORA, '<nulo>') FROM "
                    "TRELM.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 777"),
              "0/<nulo>");

    // A stored printer the manager no longer lists: the first item, and the manager's default.
    sessao().execute("UPDATE TRELM.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 1, IMPRESSORA = 'Sumiu'");
    ASSERT_TRUE(janela().preparaOrdemCompra(1014));
    janela().show();
    EXPECT_TRUE(janela().CheckUtilizaImpressaoEdoc->isChecked());
    // The fixture lists three printers separated by semicolons with stray blanks; " Expedição " is
    // offered without them, as the later comparison shows.
    EXPECT_EQ(janela().ComboBoxImpressoras->count(), 3);
    EXPECT_EQ(janela().ComboBoxImpressoras->currentText(), "Padrão");
    // The box shows "Padrão", but the result is empty: the stored name is not passed on, and the
    // printer is left to the manager.
    EXPECT_EQ(janela().getImpressoraEdoc(), "");

    // Choosing a printer keeps it.
    janela().ComboBoxImpressoras->setCurrentIndex(1);
    // setCurrentIndex selects an item without opening or closing the list, so the handler that
    // takes over the choice is called by hand.
    janela().ComboBoxImpressorasCloseUp();
    EXPECT_EQ(janela().getImpressoraEdoc(), "Expedição");
    janela().close();
    EXPECT_EQ(admin("SELECT UTILIZA_IMPRESSAO_EDOC || '/' || IMPRESSORA FROM TRELM.USUARIO_PREFERENCIAS "
                    "WHERE ID_ENTIDADE = 777"),
              "1/Expedição");
    // The second close updated the row made by the first instead of adding another.
    EXPECT_EQ(admin("SELECT COUNT(*) FROM TRELM.USUARIO_PREFERENCIAS"), "1");
}

TEST_F(EdocJanelaTest, AuditRowInsideAnOpenTransactionLeavesItUncommitted)
{
    sessao().startTransaction();
    // This row marks the caller's transaction. admin reads over another connection, so it would
    // see the row if writing the log had committed it.
    sessao().execute("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)");
    janela().Registra_Log_Retorno("F_eDoc", "Envio MDFe", "Lote 12 enviado");
    EXPECT_TRUE(sessao().inTransaction());
    EXPECT_EQ(admin("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 77"), "0");
    // The audit row is already visible to the other connection while the caller's transaction is
    // still open, so it was committed apart from it.
    EXPECT_EQ(admin("SELECT ACTION || ':' || OBSERVACAO FROM TRELM.LOG_TRELM WHERE FORM = 'F_eDoc'"),
              "Envio MDFe:Lote 12 enviado");
    sessao().rollback();
    EXPECT_EQ(admin("SELECT COUNT(*) FROM TRELM.CLAUSULA_IN WHERE CHAVE = 77"), "0");

    // Outside a transaction it stands on its own; an error is ignored.
    janela().Registra_Log_Retorno("F_eDoc", "Resolve", "ok");
    // The count of two includes the row written before the rollback, which therefore survived it.
    EXPECT_EQ(admin("SELECT COUNT(*) FROM TRELM.LOG_TRELM WHERE FORM = 'F_eDoc'"), "2");
    // A form name of 300 characters is the failing case; the test passes if no exception leaves
    // the call.
    janela().Registra_Log_Retorno(QString(300, 'f'), "x", "y");

    // The server date comes from the point-of-sale session the caller gave.
    EXPECT_THROW(janela().fDataServidor(), ErroManager);
    // Until this pointer is set, fDataServidor throws instead of falling back to the local date.
    janela().ConexaoPDV = &sessao();
    EXPECT_TRUE(janela().fDataServidor().isValid());
    EXPECT_FALSE(TF_eDoc::GetNomeDiretorioTemp().isEmpty());
}

// While the window exists the slip printing window finds it: its log, its visible tabs.
TEST_F(EdocJanelaTest, SlipWindowSeesTheManagerWhileItExists)
{
    // No window may be left from an earlier test, which is why TearDown destroys it.
    ASSERT_EQ(bank_slips::F_eDoc(), nullptr);
    TF_eDoc& j = janela();
    bank_slips::GerenciadorEdoc* g = bank_slips::F_eDoc();
    ASSERT_NE(g, nullptr);
    // Creating the window is enough for it to be found, even before it is shown, and it already
    // accepts log lines in that state.
    EXPECT_FALSE(g->Showing());
    g->exibirLog("Falha ao enviar o e-mail do boleto", Qt::red);
    EXPECT_TRUE(linhasLog().contains("Falha ao enviar o e-mail do boleto"));
    j.PageControl1->setTabVisible(j.PageControl1->indexOf(j.TabSheetNFSe), false);
    EXPECT_FALSE(g->TabSheetNFSeVisivel());
    // The window withdraws itself when destroyed. From here g points to an object that is gone and
    // must not be used.
    janela_.reset();
    EXPECT_EQ(bank_slips::F_eDoc(), nullptr);
}

} // namespace
