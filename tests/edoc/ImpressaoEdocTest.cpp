// Printing from the e-document window against the fake manager: which documents the manager
// renders, the print and PDF runs over notes and manifests with their end-of-run messages and
// joined files, the user's printer in the requests, and the export of a received document's XML.

#include "edoc/ConsultasNFSe.h"
#include "edoc/ImpressaoEdoc.h"
#include "edoc/RelatoriosConferencia.h"
#include "framework/reports/U_Preview.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Xlsx.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/edoc/CTeFixture.h"
#include "tests/edoc/MDFeFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QToolButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// Builds a real PDF in memory holding the given text, so the fake manager can serve a download
// that a PDF reader and the join step can open.
std::string pdfDe(const QString& texto)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter and writer live in their own scope because the PDF is only finished when
        // painting ends. The painter is declared last, so it is destroyed first, and the bytes are
        // read after both are gone.
        QPdfWriter pdf(&buffer);
        QPainter p(&pdf);
        p.drawText(100, 100, texto);
    }
    return bytes.toStdString();
}

// Makes a 44-digit access key from a 25-digit prefix, the number padded to nine digits and a
// ten-digit tail. For example, 3 contributes 000000003, so keys differ only by document number and
// tests can tell from a key which note was requested.
QString chaveNFe(int numero)
{
    return QStringLiteral("5226121234567800019555001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))
           + QStringLiteral("1000000001");
}

TEST(ImpressaoEdocRegras, TheManagerRendersByKindSituationAndMode)
{
    using D = DestinoDocumento;
    using M = ModoImpressao;
    using T = TipoDocumento;
    // One row of the decision table. The braces of a row's document give the situation, the form
    // of emission and two flags. The first flag turns the printing of a cancelled NF-e from
    // refused into the conference report, and the second sends the preview of a typed CT-e to the
    // manual report.
    struct Caso {
        T tipo;
        M modo;
        DocumentoImpressao doc;
        D esperado;
    };
    // Neighbouring rows differ in one value to pin down what decides. A typed NF-e is refused for
    // printing even with the first flag set, yet can be previewed on the conference report, and a
    // typed manifest prints with form 2 but not with form 1.
    const Caso casos[] = {
        {T::NFe, M::Impressao, {"A", 1, 0, 0}, D::Manager},
        {T::NFe, M::Impressao, {"P", 5, 0, 0}, D::Manager}, // contingency in processing
        {T::NFe, M::Impressao, {"C", 1, 1, 0}, D::Conferencia},
        {T::NFe, M::Impressao, {"C", 1, 0, 0}, D::Recusado},
        {T::NFe, M::Impressao, {"D", 1, 1, 0}, D::Recusado},
        {T::NFSe, M::Impressao, {"G", 1, 0, 0}, D::Recusado},
        {T::NFe, M::Visualizacao, {"D", 1, 0, 0}, D::Conferencia},
        {T::NFe, M::Visualizacao, {"C", 1, 0, 0}, D::Conferencia},
        {T::NFSe, M::Visualizacao, {"A", 1, 0, 0}, D::Manager},
        {T::CTe, M::Impressao, {"C", 1, 0, 0}, D::Manager},
        {T::CTe, M::Impressao, {"P", 7, 0, 0}, D::Manager},
        {T::CTe, M::Impressao, {"D", 1, 0, 1}, D::Recusado},
        {T::CTe, M::Visualizacao, {"P", 5, 0, 0}, D::Manager},
        {T::CTe, M::Visualizacao, {"P", 7, 0, 0}, D::Conferencia}, // only contingency 5 downloads
        {T::CTe, M::Visualizacao, {"D", 1, 0, 1}, D::ConferenciaManual},
        {T::MDFe, M::Visualizacao, {"E", 1, 0, 0}, D::Manager},
        {T::MDFe, M::Impressao, {"C", 1, 0, 0}, D::Manager},
        {T::MDFe, M::Impressao, {"D", 2, 0, 0}, D::Manager},
        {T::MDFe, M::Impressao, {"D", 1, 0, 0}, D::Recusado},
    };
    // Every row fails on the same source line, so the streamed kind, mode, situation and form are
    // what identify the broken one.
    for (const Caso& c : casos)
        EXPECT_EQ(destinoDocumento(c.tipo, c.modo, c.doc), c.esperado)
            << int(c.tipo) << " " << int(c.modo) << " " << c.doc.situacao.toStdString() << " " << c.doc.formaEmissao;
}

// The message depends on the refused numbers first, then on whether anything was printed, and last
// on the mode.
TEST(ImpressaoEdocRegras, EndOfRunMessagesAndTheJoinedFileName)
{
    const QString recusa =
        "Os Documentos 3, 7 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
    MensagemFimImpressao m = mensagemFimImpressao({"3", "7"}, false, ModoImpressao::Impressao);
    EXPECT_EQ(m.tipo, MensagemFimImpressao::Tipo::Aviso);
    EXPECT_EQ(m.texto, recusa);
    // With refusals present the text is the same in preview as in print. The second sentence is
    // added only because the flag says that other documents went through, and it is joined by a
    // bare carriage return, so the comparison must keep that character.
    m = mensagemFimImpressao({"3", "7"}, true, ModoImpressao::Visualizacao);
    EXPECT_EQ(m.texto, recusa + "\rOS outros Documentos Selecionados foram impressos!");
    m = mensagemFimImpressao({}, true, ModoImpressao::Impressao);
    EXPECT_EQ(m.tipo, MensagemFimImpressao::Tipo::Informacao);
    EXPECT_EQ(m.texto, "Documentos impressos na impressora padrão!");
    // A preview without refusals stays silent, while the same outcome in print mode confirms the
    // default printer.
    EXPECT_EQ(mensagemFimImpressao({}, true, ModoImpressao::Visualizacao).tipo, MensagemFimImpressao::Tipo::Nenhuma);

    // The stamp is day, month, year, hour, minute and second with leading zeros, so 9:05:07
    // becomes 090507.
    EXPECT_EQ(nomeArquivoJunto("Dactes", QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7))), "Dactes18122026090507.pdf");
    // Dots, slashes and blanks are dropped from the name before the extension is added, so it
    // cannot climb out of its folder. When nothing is left the result is empty, not a bare ".pdf".
    EXPECT_EQ(nomeArquivoPdf("../52 26/x"), "5226x.pdf");
    EXPECT_EQ(nomeArquivoPdf("/.."), "");
}

// Compares whole request paths, so parameter order, letter case and encoding all count. The
// printer name is form-encoded as UTF-8, with the blank as a plus sign, and the CT-e request
// leaves its printer value empty even though one was given.
TEST(ImpressaoEdocRegras, PrintRequestsCarryThePrinterExceptTheCTe)
{
    const DadosRequisicaoImpressao d{"K1", "Expedição 2", "Birigui", "55", "1"};
    EXPECT_EQ(requisicaoImpressao(TipoDocumento::NFe, d).caminho.toStdString(),
              "/ManagerAPIWeb/nfe/imprime?ChaveNota=K1&Impressora=Expedi%C3%A7%C3%A3o+2&ModoImpressao=Impressora"
              "&quantidade=1&Url=0");
    EXPECT_EQ(requisicaoImpressao(TipoDocumento::NFSe, d).caminho.toStdString(),
              "/ManagerAPIWeb/nfse/imprime?NomeCidade=Birigui&NumRPS=55&SerieRPS=1&ChaveNota=K1"
              "&Impressora=Expedi%C3%A7%C3%A3o+2&ModoImpressao=Impressora&quantidade=1&Url=0");
    EXPECT_EQ(requisicaoImpressao(TipoDocumento::CTe, d).caminho.toStdString(),
              "/ManagerAPIWeb/cte/imprime?ChaveNota=K1&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1");
    EXPECT_EQ(requisicaoEnderecoPdf(TipoDocumento::MDFe, d).caminho.toStdString(), "/ManagerAPIWeb/mdfe/imprime?ChaveNota=K1&Url=1");
    // The NF-e address request spells its parameter "url", whereas the manifest one uses "Url".
    // The answers registered further down follow the same spelling for each kind.
    EXPECT_EQ(requisicaoEnderecoPdf(TipoDocumento::NFe, d).caminho.toStdString(),
              "/ManagerAPIWeb/nfe/imprime?ChaveNota=K1&url=1&ModoImpressao=PDF");
}

// Runs the real window against the fake manager, with the program launcher and the desktop opener
// replaced by recorders. Derived tests add their own documents on top of this setup.
class ImpressaoEdocTest : public test::MDFeTest {
protected:
    void SetUp() override
    {
        test::MDFeTest::SetUp();
        // Starts with the cancelled stamp on and PDF printing off. Tests that need the opposite
        // update the row themselves.
        exec("UPDATE TRELM_VEN.PARAMETROS SET UTILIZA_NFE = 1, NFE_TARJA_CANCELADA = 1, IMPRIME_DOCUMENTO_PDF = 0"
             " WHERE CODIGO_EMPRESA = 1");
        // The launcher only notes the command line and reports success. The previous one is kept
        // because the replacement captures this fixture and must not outlive it.
        anteriorExecutor_ = SubstituiExecutorPrograma([this](const QString& programa, const QStringList& args) {
            executados_ << programa + " " + args.join(' ');
            return true;
        });
        report::setDesktopOpener([this](const QString& p) {
            abertos_ << p;
            return true;
        });
        janela_ = std::make_unique<TF_eDoc>();
        janela_->Manager().configura(1, QVariant());
        janela_->carregarImpressoras();
        // Freezes the clock used for joined file names, so a run yields a predictable name such as
        // Danfe18122026101112.pdf.
        janela_->momentoImpressao = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 11, 12)); };
        // Default answer to NF-e print requests. Tests that expect a download register a more
        // specific address for the note's key.
        manager().responde("/ManagerAPIWeb/nfe/imprime", "OK");
    }
    void TearDown() override
    {
        // The window goes first, while the recorders it may still call exist. The hooks are then
        // put back before the fixture they captured is destroyed.
        janela_.reset();
        report::setDesktopOpener({});
        SubstituiExecutorPrograma(anteriorExecutor_);
        test::MDFeTest::TearDown();
    }
    // Inserts a note whose id is also its number and sequence, so the numbers in messages and the
    // ids in key lists can be compared directly. The minutes set only the creation time, which
    // lets a test make creation order differ from number order.
    void nota(int id, const QString& situacao, int minutos)
    {
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, NUMERO_DOCUMENTO,"
             " SERIE, SEQUENCIAL_NOTA, FORMA_EMISSAO, DATA_EMISSAO, DATA_CRIACAO)"
             " VALUES (:I, 1, :S, :K, :I, '1', :I, 1, SYSDATE, :D)",
             db::Params().set("I", id).set("S", situacao).set("K", chaveNFe(id))
                 .set("D", QDateTime(QDate(2026, 12, 18), QTime(8, minutos)), db::FieldType::DateTime));
    }
    // The three notes of a print run: cancelled (created first), authorised and typed.
    dataset::Query* tresNotas()
    {
        nota(1, "A", 2);
        nota(2, "C", 1);
        nota(3, "D", 3);
        // Key 1 is emptied and refilled, then the query is closed and reopened so that it reads
        // the new rows. The ids go in as 3, 1, 2, an order that matches neither number nor
        // creation time.
        LimpaClausulaIn(1);
        for (int id : {3, 1, 2})
            InsereClausulaIn(1, id);
        janela_->Q_NFeSelecionada->close();
        janela_->Q_NFeSelecionada->open();
        return janela_->Q_NFeSelecionada;
    }
    // Returns copies of the recorded requests for one path, in the order they arrived. The path is
    // compared exactly and without parameters, so callers check those through params.
    std::vector<test::EdocRequest> pedidos(const std::string& caminho)
    {
        std::vector<test::EdocRequest> r;
        for (const auto& p : manager().requisicoes())
            if (p.path == caminho)
                r.push_back(p);
        return r;
    }
    // Reads the ids left under key 5, the list that feeds the conference report. They are sorted
    // by number, so insertion order is not tested here.
    QVariantList chave5()
    {
        QVariantList ids;
        const db::Result r = exec("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY NUMERO");
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toInt();
        return ids;
    }
    // Makes the window use the user's own choice of printer. Index 0 is the manager's default
    // entry; in these tests 1 is "Expedição" and 2 is "Faturamento".
    void escolheImpressora(int indice)
    {
        janela_->CheckUtilizaImpressaoEdoc->setChecked(true);
        janela_->ComboBoxImpressoras->setCurrentIndex(indice);
    }
    QString log() const { return janela_->RichProgresso->toPlainText(); }

    // Held by pointer so that SetUp can create it after the hooks are in place and TearDown can
    // destroy it before they are removed.
    std::unique_ptr<TF_eDoc> janela_;
    ExecutorPrograma anteriorExecutor_;
    QStringList executados_, abertos_;
};

// The message expected when note 3 is refused and the rest of the run goes through. The wording
// stays plural even for a single number.
const QString kRecusaNota3 = "Os Documentos 3 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                             "Denegados!\rOS outros Documentos Selecionados foram impressos!";

TEST_F(ImpressaoEdocTest, APrintRunSendsTheAuthorisedNoteStampsTheCancelledAndRefusesTheTyped)
{
    escolheImpressora(1);
    // The cancelled note's stamped copy goes through the print dialog, here to a PDF file.
    QTemporaryDir dir;
    const QString copia = dir.filePath("cancelada.pdf");
    test::ScriptedDialogs d;
    // The scripted print dialog is accepted and its printer redirected to a file, so the stamped
    // copy can be read back below without a real printer.
    d.ok(kRecusaNota3).print(true, [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(copia);
    });
    janela_->imprimirNotas(tresNotas());

    const auto impressoes = pedidos("/ManagerAPIWeb/nfe/imprime");
    // Stops here unless exactly one request was sent, since the checks below index the first
    // entry. It also shows that notes 2 and 3 never reached the manager as prints.
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].params.at("ChaveNota"), chaveNFe(1).toStdString());
    EXPECT_EQ(impressoes[0].params.at("Impressora"), "Expedição");
    EXPECT_EQ(impressoes[0].params.at("ModoImpressao"), "Impressora");
    // The unit request precedes the prints; no note here has a taxable unit of its own.
    const auto modos = pedidos("/ManagerAPIWeb/nfe/modo");
    ASSERT_EQ(modos.size(), 1u);
    EXPECT_EQ(modos[0].params.at("ImprimirUnidadeTributada"), "0");
    // Only the cancelled note was handed to the conference report; the refused one must not appear
    // in its list.
    EXPECT_EQ(chave5(), QVariantList{2});
    EXPECT_EQ(janela_->legendasDanfeConferencia, QStringList({"Documento", " ", "Cancelado"}));
    auto* relatorios = janela_->findChild<RelatoriosConferencia*>();
    ASSERT_NE(relatorios, nullptr);
    // The captions set on the window must also have reached the report object, which is what draws
    // them.
    EXPECT_EQ(relatorios->legendasDanfe, QStringList({"Documento", " ", "Cancelado"}));
    QFile pdf(copia);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    // With PDF printing off the manager does the printing itself, so no local spooler command is
    // expected.
    EXPECT_TRUE(executados_.isEmpty());
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(ImpressaoEdocTest, ThePdfModeJoinsTheDownloadsIntoOneFilePrintedThroughTheSpooler)
{
    // Changed after SetUp built and configured the window, so the run has to read the parameter
    // when it prints.
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 1");
    escolheImpressora(0); // the first entry is the manager's default printer
    // The item is measured in CX but taxed in KG. That difference is what turns the unit request
    // from "0" in the previous test into "1" here.
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, UNIDADE_TRIBUTAVEL)"
         " VALUES (1, 1, 'CX', 'KG')");
    // The fake manager serves the PDF and returns its address. That address is then the answer for
    // note 1, so the run makes two steps: ask for the address, then download from it.
    const std::string url = manager().serveArquivo("nota1.pdf", pdfDe("DANFE 1"));
    manager().responde("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chaveNFe(1).toStdString() + "&url=1", url);
    test::ScriptedDialogs d;
    d.ok(kRecusaNota3).print(false); // the stamped copy's print dialog, cancelled
    janela_->imprimirNotas(tresNotas());

    const auto impressoes = pedidos("/ManagerAPIWeb/nfe/imprime");
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].params.at("ModoImpressao"), "PDF");
    // The note's item is taxed in another unit: the DANFE prints the taxable unit.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/modo").at(0).params.at("ImprimirUnidadeTributada"), "1");
    const QString junto = QDir(QDir::tempPath()).filePath("Danfe18122026101112.pdf");
    // The default printer gives a command without a printer option. The double dash ends the
    // options, so the file name cannot be read as one.
    EXPECT_EQ(executados_, QStringList{"lp -- " + junto});
    QFile f(junto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    // Cancelling the print dialog does not undo the list: note 2 was already placed under key 5
    // for the report.
    EXPECT_EQ(chave5(), QVariantList{2});
    EXPECT_EQ(d.remaining(), 0);
    // The joined file lies in the shared temporary folder, not in a folder of the test's own, so
    // it is removed by hand.
    f.remove();
}

TEST_F(ImpressaoEdocTest, AnAddressOutsideTheManagerIsNeverFetched)
{
    exec("UPDATE TRELM_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 1");
    nota(1, "A", 1);
    // The answer looks like a normal address but names another host, so the run must stop before
    // downloading or printing anything.
    manager().responde("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chaveNFe(1).toStdString() + "&url=1",
                       "http://outro.invalid/nota1.pdf");
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 1);
    janela_->Q_NFeSelecionada->close();
    janela_->Q_NFeSelecionada->open();
    // Called directly, the run lets the error through to the caller. The click further down takes
    // the same failure through the button's handler, where it must stay silent.
    EXPECT_THROW(janela_->imprimirNotas(janela_->Q_NFeSelecionada), ErroManager);
    EXPECT_TRUE(executados_.isEmpty());

    // Through "Imprime" the failed run ends without a message and gives the buttons back.
    janela_->Q_NFe->setSql(QStringList{"SELECT 1 SEL, N.* FROM TRELM_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = 1"});
    janela_->Q_NFe->close();
    janela_->Q_NFe->open();
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFe);
    const QString antes = log();
    QStringList erros;
    // Collects whatever reaches the application's error handler during the click. The previous
    // handler is restored right after it, because this one refers to a local list.
    const ui::ErrorHandler anterior =
        ui::setErrorHandler([&erros](const std::exception_ptr&, const QString& m) { erros << m; });
    test::ScriptedDialogs d;
    // A click on a disabled button does nothing in Qt, so the button is enabled first to be sure
    // the handler runs.
    janela_->btnImprime->setEnabled(true);
    janela_->btnImprime->click();
    ui::setErrorHandler(anterior);
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
    EXPECT_EQ(log(), antes);
    // One request comes from the direct call and one from the click. Without this check, a click
    // that did nothing at all would also pass the silent-run checks.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/imprime").size(), 2u) << "the run did reach the manager";
    EXPECT_TRUE(janela_->btnImprime->isEnabled());
    EXPECT_TRUE(executados_.isEmpty());
}

TEST_F(ImpressaoEdocTest, APreviewOfATypedNoteGoesToTheConferenceAndACancelledOneWithoutTheStampStops)
{
    nota(3, "D", 1);
    janela_->Q_NFe->setSql(QStringList{"SELECT N.* FROM TRELM_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = 3"});
    janela_->Q_NFe->close();
    janela_->Q_NFe->open();
    // The current tab decides which kind of document the preview works on, so it must be set
    // before the call.
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFe);
    {
        // The note is shown on the DANFE conference report, one page, under its watermark.
        QStringList textos;
        int paginas = 0;
        test::ScriptedDialogs previa;
        // The callback runs while the preview is open inside previewFacade. It copies out the page
        // count and texts, then presses the exit button, as the call does not return until the
        // dialog closes.
        previa.modal(
            [&](QDialog& w) {
                auto& p = static_cast<TF_Preview&>(w);
                p.NumEdit1Enter();
                paginas = p.pageCount();
                for (const report::TextItem* t : p.document().pages.at(0).texts())
                    textos << t->text;
                p.B_Sair->click();
            },
            "F_Preview");
        janela_->previewFacade();
        EXPECT_EQ(paginas, 1);
        for (const char* t : {"Documento", "para", "Conferência", "3"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    }
    EXPECT_EQ(chave5(), QVariantList{3});
    EXPECT_EQ(janela_->legendasDanfeConferencia, QStringList({"Documento", "para", "Conferência"}));
    EXPECT_TRUE(abertos_.isEmpty());

    // Both changes are needed for the refusal: the note becomes cancelled and the stamp that would
    // allow showing it is switched off.
    exec("UPDATE TRELM_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 0 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 3");
    // Cleared so that the empty list checked at the end proves the refused preview set no
    // captions, rather than showing those of the first run.
    janela_->legendasDanfeConferencia.clear();
    test::ScriptedDialogs d;
    d.ok("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
    janela_->previewFacade();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_TRUE(janela_->legendasDanfeConferencia.isEmpty());
    EXPECT_TRUE(janela_->btnPreview->isEnabled());
}

// An NFS-e preview without the stamp is refused when the conference report's first note (by
// number) is cancelled, whichever note was created first.
TEST_F(ImpressaoEdocTest, AnNFSePreviewIsRefusedWhenTheReportsFirstNoteIsCancelled)
{
    exec("UPDATE TRELM_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 0 WHERE CODIGO_EMPRESA = 1");
    nota(21, "D", 3); // the lower number, created last
    nota(22, "D", 1);
    // Key 20 is the list the NFS-e statement reads here through its CHAVE parameter; it is
    // separate from key 5, which the preview fills.
    LimpaClausulaIn(20);
    InsereClausulaIn(20, 21);
    InsereClausulaIn(20, 22);
    janela_->Q_NFSe->setSql(SqlNFSe());
    janela_->Q_NFSe->setParam(QStringLiteral("CHAVE"), 20, db::FieldType::Integer);
    janela_->PageControl1->setTabVisible(janela_->PageControl1->indexOf(janela_->TabSheetNFSe), true);
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFSe);
    struct Caso {
        const char* nome;
        int cancelada;
        bool recusa;
    };
    for (const Caso& c : {Caso{"the lower-numbered note is cancelled", 21, true},
                          Caso{"only the higher-numbered note is cancelled", 22, false}}) {
        SCOPED_TRACE(c.nome);
        // Sets both notes on every pass, so the second case also turns note 21 back to typed after
        // the first one cancelled it.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = CASE WHEN ID_NOTA_FISCAL = :C THEN 'C' ELSE 'D' END"
             " WHERE ID_NOTA_FISCAL IN (21, 22)",
             db::Params().set("C", c.cancelada));
        dataset::Query* q = janela_->Q_NFSe;
        q->close();
        q->open();
        // Marks every row as selected. The id is read by row index and then located, because edit
        // and post act on the current row. Reopening the query rereads the rows, so the marks are
        // set again on each pass.
        for (int i = 0; i < q->recordCount(); ++i) {
            q->locate("ID_NOTA_FISCAL", q->valueAt(i, "ID_NOTA_FISCAL"));
            q->edit();
            q->fieldByName("SEL").setValue(1);
            q->post();
        }
        test::ScriptedDialogs d;
        bool previa = false;
        // Only the dialog the case expects is scripted: the refusal for note 21, or the preview
        // for note 22, which is closed at once.
        if (c.recusa)
            d.ok("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
        else
            d.modal(
                [&](QDialog& w) {
                    previa = true;
                    static_cast<TF_Preview&>(w).B_Sair->click();
                },
                "F_Preview");
        janela_->previewFacade();
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(previa, !c.recusa);
        // The list holds both notes even when the preview is refused, so it is filled before the
        // check on the first note.
        EXPECT_EQ(chave5(), QVariantList({21, 22}));
    }
}

// Adds a closed manifest, number 10, and a typed one, number 20, listed under key 16 before the
// window opens them. Each run therefore has one document to process and one to refuse.
class ImpressaoMDFeTest : public ImpressaoEdocTest {
protected:
    void SetUp() override
    {
        ImpressaoEdocTest::SetUp();
        mdfe(1, 10, "E");
        mdfe(2, 20, "D");
        for (int id : {1, 2})
            InsereClausulaIn(16, id);
        ASSERT_TRUE(janela_->abreMDFe(false));
        janela_->carregarImpressoras();
        janela_->PageControl1->setCurrentWidget(janela_->TabSheetMDFe);
    }
};

TEST_F(ImpressaoMDFeTest, APreviewOfAClosedAndATypedManifestOpensOneFileAndListsTheTyped)
{
    // Only manifest 10 has an address registered, and the single recorded request below confirms
    // that the typed one was never asked for.
    const std::string url = manager().serveArquivo("mdfe10.pdf", pdfDe("DAMDFE 10"));
    manager().responde("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + test::chaveMDFe(10).toStdString() + "&Url=1", url);
    test::ScriptedDialogs d;
    d.ok("Os Documentos 20 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"
         "\rOS outros Documentos Selecionados foram impressos!");
    janela_->previewFacade();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(abertos_, QStringList{QDir(QDir::tempPath()).filePath("MDFe18122026101112.pdf")});
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/imprime").size(), 1u);
    EXPECT_TRUE(janela_->btnPreview->isEnabled());
    // If nothing was opened, value(0) gives an empty name instead of reading past the end of the
    // list.
    QFile::remove(abertos_.value(0));
}

TEST_F(ImpressaoMDFeTest, APrintCarriesTheChosenPrinterAndAnExceptionAnswerIsRaised)
{
    manager().responde("/ManagerAPIWeb/mdfe/imprime", "OK");
    // Entry 2 of the printer list, whose name must arrive unchanged in the request.
    escolheImpressora(2);
    test::ScriptedDialogs d;
    d.ok("Os Documentos 20 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"
         "\rOS outros Documentos Selecionados foram impressos!");
    janela_->imprimeFacade();
    EXPECT_EQ(d.remaining(), 0);
    const auto impressoes = pedidos("/ManagerAPIWeb/mdfe/imprime");
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].params.at("Impressora"), "Faturamento");
    EXPECT_EQ(impressoes[0].params.at("ChaveNota"), test::chaveMDFe(10).toStdString());

    // The manager reports this failure in the text of its answer, with the prefix before the bar.
    // It must become an exception, and the button must still be enabled afterwards.
    manager().responde("/ManagerAPIWeb/mdfe/imprime", "EXCEPTION|Impressora indisponível");
    EXPECT_ANY_THROW(janela_->imprimeFacade());
    EXPECT_TRUE(janela_->btnImprime->isEnabled());
}

TEST_F(ImpressaoEdocTest, AReceivedDocumentsXmlIsLoggedAsSavedOnlyWhenWritten)
{
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ESPECIE, NOTA_ENTRADA,"
         " CHAVE_ACESSO_NFE, IMPORTADA) VALUES (990001, 1, 'NFE', 4321, :K, 1)",
         db::Params().set("K", chaveNFe(4321)));
    // Stored under the same access key as the incoming invoice above, which is how the export
    // finds the XML.
    exec("INSERT INTO TRELM_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES (:K, 'nfe4321', :X)",
         db::Params().set("K", chaveNFe(4321)).set("X", QByteArray("<nfeProc/>"), db::FieldType::Blob));
    dataset::Query* q = janela_->Q_NotasDestinadas;
    // The aliases give the columns the names NUMERO and CHAVE_ACESSO in place of the table's own.
    q->setSql(QStringList{"SELECT NE.ESPECIE, NE.NOTA_ENTRADA NUMERO, NE.CHAVE_ACESSO_NFE CHAVE_ACESSO, NE.IMPORTADA"
                          "  FROM TRELM_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = 990001"});
    q->open();
    janela_->vTipo = "Exportar";

    test::ScriptedDialogs d;
    // An empty file name stands for a cancelled save dialog, so nothing is written and the log
    // must stay empty.
    d.saveFile(QString());
    janela_->tratarDocumentoDFe(q);
    EXPECT_EQ(log(), "");

    // "Exporta XML" of the incoming-invoice caller saves the received document's XML.
    QTemporaryDir pasta;
    const QString destino = pasta.filePath("saida.xml");
    d.saveFile(destino);
    // Cleared so that the later check proves the button itself set the export type for this
    // caller.
    janela_->vTipo.clear();
    janela_->vIdentificador = "Ex_F_Nota_Entrada_Novo";
    janela_->btnExporta->click();
    EXPECT_EQ(janela_->vTipo, "Exportar");
    EXPECT_EQ(log(), "Documento eletrônico salvo na pasta selecionada...");
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<nfeProc/>");

    // With the XML gone, no save dialog is scripted. The log is compared whole, so the earlier
    // success message must have been replaced rather than added to.
    exec("DELETE FROM TRELM_FIS.MDE_XMLNFE");
    janela_->tratarDocumentoDFe(q);
    EXPECT_EQ(log(), "Documento eletrônico ainda não disponibilizado pela Sefaz...");
    EXPECT_EQ(d.remaining(), 0);
}

// A CT-e preview: the authorised one downloaded and opened, one in contingency 7 on the DACTE
// conference (key 5), a manual one on the manual CT-e report (key 25).
class ImpressaoCTeTest : public test::CTeTest {
protected:
    void SetUp() override
    {
        test::CTeTest::SetUp();
        // A category flagged as manual. CT-e 3 is assigned to it below, which is what sends it to
        // the manual report.
        exec("INSERT INTO TRELM_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_MANUAL) VALUES (1, 1)");
        cte(1, "4.00", 0, 1, "52261222333444000181570010000000101000000101", 10);
        cte(2, "4.00", 0, 1, "52261222333444000181570010000000201000000201", 20);
        cte(3, "4.00", 0, 1, "52261222333444000181570010000000301000000301", 30);
        exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 1");
        // Form 7 in processing is the case that is not downloaded in preview, unlike form 5 in the
        // rules table, so this CT-e goes to the conference.
        exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 7 WHERE ID_CTE = 2");
        exec("UPDATE TRELM_FIS.CTE SET ID_CATEGORIA_CTE = 1 WHERE ID_CTE = 3");
        // Key 15 must be filled before the window opens its CT-e list further down.
        for (int id : {1, 2, 3})
            InsereClausulaIn(15, id);
        report::setDesktopOpener([this](const QString& p) {
            abertos_ << p;
            return true;
        });
        janela_ = std::make_unique<TF_eDoc>();
        ASSERT_TRUE(janela_->abreCTe(false));
        janela_->momentoImpressao = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 11, 12)); };
    }
    void TearDown() override
    {
        janela_.reset();
        report::setDesktopOpener({});
        test::CTeTest::TearDown();
    }
    // Reads the ids under any key, since these tests compare several lists: 5 and 25 for the
    // reports and 16 for the documents dialog.
    QVariantList chave(int k)
    {
        QVariantList ids;
        const db::Result r = exec("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = :K ORDER BY NUMERO",
                                  db::Params().set("K", k));
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toInt();
        return ids;
    }
    // Selects every CT-e by locating each id and then editing the current row. Call it only after
    // the list has been opened.
    void marcaTodos()
    {
        dataset::Query* q = janela_->Q_Cte;
        for (int i = 0; i < q->recordCount(); ++i) {
            q->locate("ID_CTE", q->valueAt(i, "ID_CTE"));
            q->edit();
            q->fieldByName("SEL").setValue(1);
            q->post();
        }
    }
    std::unique_ptr<TF_eDoc> janela_;
    QStringList abertos_;
};

TEST_F(ImpressaoCTeTest, AuthorisedDownloadsContingencyGoesToTheConferenceAndManualToItsReport)
{
    marcaTodos();
    const std::string url = manager().serveArquivo("cte10.pdf", pdfDe("DACTE 10"));
    manager().responde("/ManagerAPIWeb/cte/imprime?ChaveNota=52261222333444000181570010000000101000000101&url=1", url);
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetCTe);
    motorista(1, 2, "JOSE MOTORISTA");
    motorista(2, 3, "PEDRO MOTORISTA");
    // The contingency CT-e on the DACTE conference report, then the manual one on its own report.
    QStringList titulos, numeros;
    // Serves both previews. It picks texts by element name, because each report has its own title
    // element, and the order in which values are appended records which preview came first.
    auto previa = [&](QDialog& w) {
        auto& p = static_cast<TF_Preview&>(w);
        p.NumEdit1Enter();
        for (const report::TextItem* t : p.document().pages.at(0).texts()) {
            if (t->name == "TituloDacte" || t->name == "TituloCT")
                titulos << t->text;
            if (t->name == "NUMERO_DOCUMENTO")
                numeros << t->text;
        }
        p.B_Sair->click();
    };
    test::ScriptedDialogs d;
    // Two previews are expected one after the other. The titles and numbers below show the
    // contingency CT-e, 20, first and the manual one, 30, second.
    d.modal(previa, "F_Preview").modal(previa, "F_Preview");
    janela_->previewFacade();

    EXPECT_EQ(titulos, QStringList({"DACTE", "CT"}));
    EXPECT_EQ(numeros, QStringList({"20", "30"}));
    // Only the authorised CT-e was downloaded, so a single file is opened even though three were
    // selected.
    EXPECT_EQ(abertos_, QStringList{QDir(QDir::tempPath()).filePath("Dactes18122026101112.pdf")});
    EXPECT_EQ(chave(5), QVariantList{2});
    EXPECT_EQ(chave(25), QVariantList{3});
    EXPECT_TRUE(janela_->btnPreview->isEnabled());
    QFile::remove(abertos_.value(0));
}

TEST_F(ImpressaoCTeTest, TheDocumentsButtonOpensTheDocumentsDialogOverTheSelectedCTe)
{
    marcaTodos();
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetCTe);
    QVariantList naChave16;
    bool botoesDesligados = false;
    test::ScriptedDialogs d;
    // The callback looks at the state while the dialog is open, as the key list and the disabled
    // buttons can only be seen together at that moment. It then closes the dialog so the click can
    // return.
    d.modal([&](QDialog& dialogo) {
        naChave16 = chave(16);
        botoesDesligados = !janela_->btnPreview->isEnabled();
        dialogo.done(0);
    });
    janela_->btnDocumentos->click();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(naChave16, (QVariantList{1, 2, 3}));
    EXPECT_TRUE(botoesDesligados);
    // The buttons were off during the dialog and must be back on after it, even though it closed
    // with result 0.
    EXPECT_TRUE(janela_->btnPreview->isEnabled());
}

TEST_F(ImpressaoCTeTest, TheExtrasControlsFollowTheirSwitches)
{
    QPushButton* integral = janela_->findChild<QPushButton*>("BtnCancelaIntegral");
    QPushButton* documentos = janela_->findChild<QPushButton*>("BtnDocumentosFormulario");
    ASSERT_TRUE(integral && documentos);
    // The first two values are the arguments and the last two the expected states. The full
    // cancellation follows only the first switch, while the documents button is enabled by either:
    // false and true give false and true.
    const struct {
        bool habilitar, casoExcecao, integral, documentos;
    } casos[] = {{true, false, true, true}, {false, true, false, true}, {false, false, false, false}};
    for (const auto& c : casos) {
        janela_->habilitaControlesImpressao(c.habilitar, c.casoExcecao);
        EXPECT_EQ(integral->isEnabled(), c.integral);
        EXPECT_EQ(documentos->isEnabled(), c.documentos);
        // "Formulário" only on the loading tab.
        EXPECT_FALSE(janela_->BtnCancelaFormulario->isEnabled());
    }
}

} // namespace
