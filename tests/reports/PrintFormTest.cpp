/*
 * Drives the print forms, the export dialog and the grid export through their own buttons and
 * methods, with every message box and file dialog answered by a ScriptedDialogs queue. Answers
 * have to be queued before the call that raises the dialogs. Files written to a temporary folder
 * are then read back with readXlsx, readXls or a look at the leading bytes. ErrorCatcher and
 * OpenerSpy replace handlers shared by the whole program, so each undoes its change when it goes
 * out of scope.
 */
#include "XlsReader.h"
#include "XlsxReader.h"

#include "framework/reports/U_ExportaGrid.h"
#include "framework/reports/U_Print_Form.h"
#include "framework/reports/U_Print_Form5.h"
#include "framework/reports/U_RelatorioExportar.h"
#include "platform/lang/Language.h"
#include "platform/report/ReportError.h"
#include "platform/report/Xlsx.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::report;
using trelm::test::ScriptedDialogs;

namespace {

// Readers see the headings as row 0, so Ana is row 1 and Bia row 2 in the checks below.
TableData rows()
{
    TableData data({"NOME", "VALOR"});
    data.addRow({QStringLiteral("Ana"), 10.5});
    data.addRow({QStringLiteral("Bia"), 20.0});
    return data;
}

BandReport simpleReport(const DataSource& data)
{
    BandReport r;
    // Only the address is kept, also in the returned copy, so the caller's data must outlive every
    // use of the report.
    r.data = &data;
    r.detail().height = 6;
    r.detail().add(Element::dataField("NOME", QRectF(0, 0, 50, 5), "NOME"));
    return r;
}

// A file that can't be opened gives the same empty array as an empty one, so a check for "%PDF"
// fails in both cases.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Captures what reaches the error window.
struct ErrorCatcher {
    QStringList messages;
    ui::ErrorHandler previous;
    ErrorCatcher()
    {
        // The handler holds this object's address, so the catcher must stay where it was built for
        // as long as the handler is set.
        previous = ui::setErrorHandler([this](const std::exception_ptr&, const QString& m) { messages << m; });
    }
    // Runs before messages is destroyed, so the handler can't write to a dead list.
    ~ErrorCatcher() { ui::setErrorHandler(previous); }
};

// Stands in for the desktop's file opener: it notes each path and answers with result, which a
// test sets to false to play a machine with no spreadsheet program.
struct OpenerSpy {
    QStringList opened;
    bool result = true;
    OpenerSpy()
    {
        setDesktopOpener([this](const QString& p) {
            opened << p;
            return result;
        });
    }
    ~OpenerSpy() { setDesktopOpener({}); }
};

} // namespace

TEST(PrintForm5, ASecondClickWhileAnActionRunsIsDroppedAndAFailureClearsTheGuard)
{
    ErrorCatcher errors;
    TF_Print_Form5 form;
    EXPECT_EQ(form.windowTitle(), "Relatorio");
    EXPECT_FALSE(form.B_Exportar->isVisibleTo(&form));
    EXPECT_FALSE(form.B_Envia->isVisibleTo(&form));
    EXPECT_EQ(form.B_Visualiza->toolTip(), "Exibir o relatório em vídeo");
    int previews = 0, prints = 0;
    // Makes the first preview throw and the later one succeed, with the same handler.
    bool fail = true;
    form.EventoVisualizaFilho = [&] {
        // The nested clicks below would raise previews to 2 and prints to 1 if the guard let them
        // through.
        ++previews;
        EXPECT_TRUE(form.BotaoClicado);
        form.B_Imprime->click();   // a click arriving while the preview runs
        form.B_Visualiza->click(); // a double click
        if (fail)
            throw std::runtime_error("falha no relatório");
    };
    form.EventoImprimeFilho = [&] { ++prints; };

    // The exception doesn't come out of click(): it ends in the error handler, and the guard must
    // be down again afterwards.
    form.B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(prints, 0);
    EXPECT_FALSE(form.BotaoClicado);
    EXPECT_EQ(errors.messages, QStringList{"falha no relatório"});

    fail = false;
    // Previews goes from 1 to 2 with its nested clicks dropped once more; the print click that
    // follows, with nothing running, is the one that counts.
    form.B_Visualiza->click();
    form.B_Imprime->click();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(prints, 1);
}

// QLineEdit emits editingFinished on Enter or on losing the focus, and a click() made by code
// doesn't move the focus. The form itself therefore has to end the edit before it calls the
// handler.
TEST(PrintForm5, AClickPostsThePendingEditFirst)
{
    TF_Print_Form5 form;
    auto* edit = new QLineEdit(form.Corpo);
    form.Corpo->layout()->addWidget(edit);
    form.show();
    // The edit can hold the focus, and so lose it, only in an active window.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    int posted = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { ++posted; });
    edit->setText("123");
    // Checked inside the handler because the order matters: a report run before the edit is posted
    // would use the old value.
    form.EventoVisualizaFilho = [&] { EXPECT_EQ(posted, 1); };
    form.B_Visualiza->click();
    EXPECT_EQ(posted, 1);
}

// Three rounds on one path: no file there and no question, an existing file kept on "no", and the
// same file replaced on "yes".
TEST(PrintForm5, PdfExportAsksBeforeOverwriting)
{
    const TableData data = rows();
    const BandReport report = simpleReport(data);
    QTemporaryDir dir;
    const QString path = dir.filePath("rel.pdf");
    TF_Print_Form5 form;
    {
        ScriptedDialogs script;
        script.ok("Relatório exportado com sucesso");
        form.exportar_pdf(report, path);
    }
    ASSERT_TRUE(contents(path).startsWith("%PDF"));
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A marker that is no PDF, so a kept file can be told from a rewritten one.
    f.write("anterior");
    f.close();
    {
        ScriptedDialogs script;
        script.no("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
        form.exportar_pdf(report, path);
        EXPECT_EQ(script.records().size(), 1u);
        EXPECT_EQ(script.records()[0].icon, ui::Icon::Warning);
    }
    EXPECT_EQ(contents(path), "anterior");
    {
        ScriptedDialogs script;
        script.yes("já existe").ok("sucesso");
        form.exportar_pdf(report, path);
    }
    EXPECT_TRUE(contents(path).startsWith("%PDF"));
}

TEST(PrintForm5, SpreadsheetExportOffersToOpenTheFile)
{
    const TableData data = rows();
    QTemporaryDir dir;
    TF_Print_Form5 form;
    OpenerSpy opener;
    // One answer to the offer, whether the opener succeeds, and what must follow from the two.
    struct Case {
        ui::ModalResult answer;
        bool openerWorks;
        QString followUp; // the next message, if any
        int opened;
    };
    const QString cannotStart = "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.";
    int n = 0;
    // "No" never reaches the opener; "yes" calls it once; "yes" with a failing opener also calls
    // it once, then shows the cannot-start message.
    for (const Case& c : {Case{ui::mrNo, true, {}, 0}, Case{ui::mrYes, true, {}, 1}, Case{ui::mrYes, false, cannotStart, 1}}) {
        // A new name each time, plan1 to plan3, keeps an overwrite question from getting into the
        // script.
        const QString path = dir.filePath(QStringLiteral("plan%1.xlsx").arg(++n));
        // The spy is shared by all cases, so its list is emptied to count this case alone.
        opener.opened.clear();
        opener.result = c.openerWorks;
        ScriptedDialogs script;
        script.answer(c.answer, "Exportação concluída! \r\nDeseja visualizar a planilha?");
        if (!c.followUp.isEmpty())
            script.ok(c.followUp);
        form.exportar_excel2(data, path);
        EXPECT_EQ(opener.opened.size(), c.opened) << n;
        // Read back whatever the answer was: declining to view the sheet must not affect the saved
        // file.
        const XlsxContent x = readXlsx(path);
        EXPECT_EQ(x.sheetNames, QStringList{"Relatório"});
        EXPECT_EQ(x.text(2, 0), "Bia");
        EXPECT_EQ(x.text(2, 1), "20");
        EXPECT_EQ(script.records().front().title, ".:: Processo Concluído ::.");
    }
    // With a folder that doesn't exist the error message is the one dialog expected, with no offer
    // to open anything.
    ScriptedDialogs script;
    script.ok("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
    form.exportar_excel2(data, "/nonexistent-folder/plan.xlsx");
}

TEST(PrintForm5, TextTypedSpreadsheetRefusesToOverwriteWhenTold)
{
    const TableData data = rows();
    QTemporaryDir dir;
    const QString path = dir.filePath("velho.xlsx");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior");
    f.close();
    TF_Print_Form5 form;
    {
        ScriptedDialogs script;
        script.no("já existe");
        form.exportar_excel(data, path, 0);
    }
    EXPECT_EQ(contents(path), "anterior");
    {
        ScriptedDialogs script;
        script.yes("já existe").ok("Relatório exportado com sucesso");
        form.exportar_excel(data, path, 1);
    }
    // Had the old text survived, this couldn't be read as a spreadsheet and "Ana" would be
    // missing.
    const XlsxContent x = readXlsx(path);
    EXPECT_EQ(x.text(1, 0), "Ana");
    EXPECT_EQ(x.text(1, 1), ""); // one column only
}

TEST(RelatorioExportar, SavesPdfOrSpreadsheetAndWantsAPath)
{
    const TableData data = rows();
    const BandReport report = simpleReport(data);
    QTemporaryDir dir;
    OpenerSpy opener;
    TF_Print_Form5 form;
    ScriptedDialogs script;
    // The callback runs while exportar_relatorio has the dialog open, and its clicks use up the
    // answers queued below in order: missing path, file choice, declined viewing, PDF success.
    script.modal(
        [&](QDialog& w) {
            auto& d = static_cast<TF_RelatorioExportar&>(w);
            EXPECT_EQ(d.windowTitle(), "Exportar");
            EXPECT_EQ(d.Formato->currentText(), "Excel");
            d.B_Salvar->click(); // no path yet
            d.B_Caminho->click();
            EXPECT_EQ(d.caminho->text(), dir.filePath("saida.xlsx"));
            d.B_Salvar->click();
            // The path has no extension here, yet the file is looked for as saida.pdf at the end:
            // the dialog must add it from the chosen format.
            d.caminho->setText(dir.filePath("saida"));
            d.Formato->setCurrentText("PDF");
            d.B_Salvar->click();
            d.B_Sair->click();
        },
        "F_RelatorioExportar");
    script.ok("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    script.saveFile(dir.filePath("saida.xlsx"));
    script.no("Exportação concluída!");
    script.ok("Relatório exportado com sucesso");
    form.exportar_relatorio(&data, &report, 0);
    EXPECT_EQ(readXlsx(dir.filePath("saida.xlsx")).text(1, 0), "Ana");
    EXPECT_TRUE(contents(dir.filePath("saida.pdf")).startsWith("%PDF"));
}

TEST(PrintForm, ThePrintRightEnablesTheButtons)
{
    for (const bool granted : {true, false}) {
        // Set before the form is built, so that the check is in place whenever the form asks for
        // it.
        TF_Print_Form::setRightsCheck([&](const QString& action, const QString& form) {
            EXPECT_EQ(action, "print");
            EXPECT_EQ(form, "F_Print_Form");
            return granted;
        });
        TF_Print_Form form;
        form.show();
        EXPECT_EQ(form.B_Imprime->isEnabled(), granted);
        EXPECT_EQ(form.B_Visualiza->isEnabled(), granted);
        EXPECT_EQ(form.B_Sair->toolTip(), "Fecha a tela");
    }
    // The last check refers to granted, a variable of the loop that is gone by now, so it must not
    // stay installed.
    TF_Print_Form::setRightsCheck({});
}

// Runs the same keys on both form bases. They differ in the memo: TF_Print_Form5 leaves Enter to
// it as a line break, while TF_Print_Form moves the focus on.
TEST(PrintForms, EnterMovesOnExceptInMemosAndGoesAcrossGridColumns)
{
    struct Case {
        bool newBase;
        bool memoKeepsEnter;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        std::unique_ptr<QDialog> window;
        QWidget* body;
        if (c.newBase) {
            auto* f = new TF_Print_Form5;
            body = f->Corpo;
            window.reset(f);
        } else {
            auto* f = new TF_Print_Form;
            body = f->Corpo;
            window.reset(f);
        }
        // The body may come without a layout; adding a second one to a widget that has one
        // wouldn't work.
        auto* layout = body->layout() ? body->layout() : new QVBoxLayout(body);
        auto* first = new QLineEdit(body);
        auto* second = new QLineEdit(body);
        auto* memo = new QPlainTextEdit(body);
        auto* grid = new QTableView(body);
        QStandardItemModel model(1, 3);
        grid->setModel(&model);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(grid)})
            layout->addWidget(w);
        window->show();
        // hasFocus() is true only in the active window, so the checks below depend on this.
        QApplication::setActiveWindow(window.get());

        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_TRUE(second->hasFocus());

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->hasFocus(), c.memoKeepsEnter);
        // Where the memo keeps Enter, its text becomes a single line break; where the focus moves
        // on, the text must stay empty.
        EXPECT_EQ(memo->toPlainText() == "\n", c.memoKeepsEnter);

        grid->setFocus();
        // Starts in the middle of three columns: the first Enter goes from 1 to 2, the second
        // wraps from 2 to 0.
        grid->setCurrentIndex(model.index(0, 1));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), 2);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), 0);
        window->close();
    }
}

TEST(ExportaGrid, AsksForTheFileAndWritesEitherFormat)
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"Código", "Nome"});
    // Stored as a number, not as text, so that the .xls check at the end can find 7 in a number
    // cell.
    model.setData(model.index(0, 0), 7, Qt::EditRole);
    model.setData(model.index(0, 1), "Ana");
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("grid.xlsx");
    {
        ScriptedDialogs script;
        script.saveFile(xlsx, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS").ok("Exportação do grid concluída.");
        ExportaGrid(model);
        EXPECT_EQ(script.records().front().title, "Exportar dados do grid");
    }
    EXPECT_EQ(readXlsx(xlsx).text(1, 1), "Ana");
    {
        ScriptedDialogs script; // an existing file kept: nothing more happens
        script.saveFile(xlsx).no("Arquivo já existe. Deseja substituí-lo?");
        ExportaGrid(model);
        // An empty name is how the file dialog reports a cancel; no message is queued, as none may
        // follow.
        script.saveFile(QString()); // cancelled
        ExportaGrid(model);
    }
    const QString xls = dir.filePath("grid.xls");
    {
        ScriptedDialogs script;
        // The same model and call as before: the .xls name is what selects the binary format.
        script.saveFile(xls).ok("Exportação do grid concluída.");
        ExportaGrid(model);
        // Nothing left in the queue proves that both the file dialog and the closing message came
        // up.
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(readXls(xls).cell(1, 1).text, "Ana");
    EXPECT_EQ(readXls(xls).cell(1, 0).number, 7);
}

TEST(PrintForm5, ToolBarFollowsTheInterfaceLanguage)
{
    TF_Print_Form5 form;
    // One form is open before the switch and one is built after it; both must show the Spanish
    // texts.
    lang::Dispatcher::instance().setLanguage(lang::Language::Spanish);
    EXPECT_EQ(form.B_Imprime->text(), "&Imprimir");
    EXPECT_EQ(form.B_Sair->toolTip(), "Cerrar la ventana");
    TF_Print_Form5 created;
    EXPECT_EQ(created.B_Visualiza->text(), "&Visualizar");
    // The dispatcher is shared by the whole program and other tests expect Portuguese texts, so
    // the language is put back, which also checks that an open form follows a second change.
    lang::Dispatcher::instance().setLanguage(lang::Language::Portuguese);
    EXPECT_EQ(form.B_Imprime->text(), "&Imprime");
    EXPECT_EQ(form.B_Envia->toolTip(), "Enviar E-mail");
}
