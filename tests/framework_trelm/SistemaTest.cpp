/*
 * Checks the routines that reach outside the program: opening and printing files, special folders,
 * merging PDFs, a private temporary folder and the export of a grid. No real viewer, printer or
 * dialog takes part: the desktop opener and the program runner are replaced by lambdas, and
 * ScriptedDialogs gives the answers a test has lined up. Files are made in a QTemporaryDir, while
 * merges given no folder land in the system's temporary folder and are removed by hand. A test
 * that replaces the opener, the runner or TMPDIR puts it back at its end, or the change would
 * reach later tests.
 */
#include "framework/trelm/Sistema.h"
#include "platform/report/Xlsx.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace trelm;

TEST(ShellRoutines, OpenAndPrintOnlyExistingFiles)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("nota.pdf");
    // The temporary QFile creates an empty file and closes it when destroyed; the routines only
    // need it to exist.
    QFile(arquivo).open(QIODevice::WriteOnly);
    QStringList abertos, executados;
    report::setDesktopOpener([&](const QString& p) { abertos << p; return true; });
    auto anterior = SubstituiExecutorPrograma([&](const QString& prog, const QStringList& args) {
        executados << prog + " " + args.join(' ');
        return true;
    });
    EXPECT_FALSE(AbreArquivo(dir.filePath("nao.pdf")));
    EXPECT_FALSE(ImprimeArquivo(dir.filePath("nao.pdf")));
    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo, nullptr, "Laser Fiscal"));
    // The calls with nao.pdf left no trace in either list, so a missing file is turned away before
    // a program is started.
    EXPECT_EQ(abertos, QStringList{arquivo});
    // The arguments are joined with blanks, so the printer name shows without quotes. The "--"
    // ends the options, which keeps a path that starts with a dash from being read as one.
    EXPECT_EQ(executados, (QStringList{"lp -- " + arquivo, "lp -d Laser Fiscal -- " + arquivo}));
    report::setDesktopOpener({});
    SubstituiExecutorPrograma(anterior);
}

TEST(ShellRoutines, AFileTheDesktopCannotOpenIsShownByWhereItWasWritten)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("Merge.pdf");
    QFile(arquivo).open(QIODevice::WriteOnly);
    report::setDesktopOpener([](const QString&) { return false; }); // no program for PDF files
    trelm::test::ScriptedDialogs dialogos;
    dialogos.ok("Ele foi gravado em:\n" + arquivo);
    // The result is true even though the opener refused, because the dialog has told the user
    // where the file is.
    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(dialogos.texts().value(0).startsWith("Nenhum programa deste computador abre arquivos \".pdf\""));
    report::setDesktopOpener({});
}

TEST(ShellRoutines, ElevationAndComRegistrationDoNotExistHere)
{
    trelm::test::ScriptedDialogs dialogos;
    dialogos.ok("como administrador").ok("Atenção não foi possível registrar a DLL libc.so.6");
    EXPECT_FALSE(ExecutaComoAdministrador("instalador", "/s"));
    EXPECT_FALSE(RegistraDLL(CaminhoRegsvr32(), "libc.so.6", true, true));
    // Only two dialogs are lined up, for the two calls above; a library that is not on disk gives
    // false with no message.
    EXPECT_FALSE(RegistraDLL("", "/nao/existe/PDFSplitMerge.DLL", true, true)) << "skipped silently";
    EXPECT_TRUE(DLLCarregavel("libc.so.6"));
    EXPECT_FALSE(DLLCarregavel("/nao/existe/pdfkit.dll"));
    EXPECT_EQ(CaminhoRegsvr32(), "");
}

TEST(ShellRoutines, SpecialFolders)
{
    EXPECT_FALSE(PastaEspecial(0x0000).isEmpty());
    EXPECT_FALSE(PastaEspecial(0x0005).isEmpty());
    EXPECT_EQ(PastaEspecial(0x0025), DiretorioSistema());
    EXPECT_EQ(PastaEspecial(0x0023), PastaDadosComuns());
    // A number the routine does not know gives an empty text, not some default folder.
    EXPECT_EQ(PastaEspecial(0x7777), "");
}

namespace {
// Writes a PDF with one page for each entry, numbered from 0. The list must not be empty, since
// its first entry sets the size before the painter starts, and QPdfWriter opens the first page at
// that moment.
void pdf(const QString& path, const QList<QPageSize::PageSizeId>& paginas)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(paginas.first()));
    QPainter p(&w);
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0) {
            // A new size applies from the next page on, so it has to be set before newPage().
            w.setPageSize(QPageSize(paginas[i]));
            w.newPage();
        }
        p.drawText(100, 100, QString::number(i));
    }
}
} // namespace

TEST(ShellRoutines, JuntaPDFsKeepsTheListOrder)
{
    QTemporaryDir dir;
    pdf(dir.filePath("a.pdf"), {QPageSize::A4});
    pdf(dir.filePath("b.pdf"), {QPageSize::A5, QPageSize::Letter});
    // b.pdf is named before a.pdf, against alphabetical order, and has two pages of different
    // sizes, so the widths below show both the order of the files and that of the pages inside a
    // file.
    const QString saida = JuntaPDFs({dir.filePath("b.pdf"), dir.filePath("a.pdf")}, "juntos_teste.pdf");
    EXPECT_EQ(saida, QDir(QDir::tempPath()).filePath("juntos_teste.pdf"));
    QPDF lido;
    lido.processFile(QFile::encodeName(saida).constData());
    auto paginas = QPDFPageDocumentHelper(lido).getAllPages();
    ASSERT_EQ(paginas.size(), 3u);
    // Item 2 of a media box is its right edge, which equals the width here because the left edge
    // is 0.
    std::vector<int> larguras;
    for (auto& p : paginas)
        larguras.push_back(int(p.getMediaBox().getArrayItem(2).getNumericValue()));
    EXPECT_EQ(larguras, (std::vector<int>{420, 612, 595})); // A5, Letter, A4 (points)
    QFile::remove(saida);
    EXPECT_THROW(JuntaPDFs({dir.filePath("nao.pdf")}, "x_teste.pdf"), std::runtime_error);
}

TEST(ShellRoutines, JuntaPDFsRefusesANameThatLeavesTheTemporaryFolder)
{
    QTemporaryDir dir;
    pdf(dir.filePath("a.pdf"), {QPageSize::A4});
    const QString alvo = QDir(QDir::tempPath()).filePath("../juntos_fora_teste.pdf");
    // A file left by an earlier run would make the check after the loop fail.
    QFile::remove(alvo);
    // Separators are refused wherever they lead, as are the folder names "." and ".." and the
    // empty name. The backslash is refused too, although Unix allows it in a file name.
    for (const QString nome : {"../juntos_fora_teste.pdf", "sub/x.pdf", "/tmp/x.pdf", "..", ".", "", "a\\..\\b.pdf"}) {
        try {
            JuntaPDFs({dir.filePath("a.pdf")}, nome);
            ADD_FAILURE() << "accepted " << nome.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("não é um nome de arquivo válido")) << e.what();
        }
    }
    EXPECT_FALSE(QFile::exists(alvo));
    // A name with dots that is still a plain file name is fine.
    const QString saida = JuntaPDFs({dir.filePath("a.pdf")}, "..juntos.v2_teste.pdf");
    EXPECT_TRUE(QFile::exists(saida));
    QFile::remove(saida);
}

TEST(ShellRoutines, APrivateTemporaryFolderIsTheUsersAlone)
{
    QTemporaryDir tmp;
    // QDir::tempPath() follows TMPDIR, so the private folders are made inside tmp and go away with
    // it. The old value is kept for the last line.
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    const QString dono = QString::number(::geteuid());
    const QFile::Permissions soDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto permissoes = [&](const QString& p) {
        // Qt also reports what the current user may do through the User flags; without them only
        // the owner, group and other bits are compared.
        return QFile::permissions(p) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };

    // Made when missing, the user's number in its name, only the user may enter it.
    const QString pasta = PastaTemporariaPrivada("trelm-teste");
    EXPECT_EQ(pasta, tmp.path() + "/trelm-teste-" + dono);
    EXPECT_EQ(permissoes(pasta), soDono);
    // One the user made open to others is closed again.
    QFile::setPermissions(pasta, soDono | QFile::ReadOther | QFile::ExeOther | QFile::WriteGroup);
    EXPECT_EQ(PastaTemporariaPrivada("trelm-teste"), pasta);
    EXPECT_EQ(permissoes(pasta), soDono);
    // A link (or a file) in its place is never followed.
    QDir().mkdir(tmp.filePath("alheia"));
    // The link leads to a real folder, so it is the link itself that is refused and not a missing
    // target.
    QFile::link(tmp.filePath("alheia"), tmp.filePath("trelm-link-" + dono));
    EXPECT_THROW(PastaTemporariaPrivada("trelm-link"), std::runtime_error);
    QFile arquivo(tmp.filePath("trelm-arquivo-" + dono));
    arquivo.open(QIODevice::WriteOnly);
    arquivo.close();
    EXPECT_THROW(PastaTemporariaPrivada("trelm-arquivo"), std::runtime_error);

    // The merged file can go there.
    pdf(tmp.filePath("a.pdf"), {QPageSize::A4});
    EXPECT_EQ(JuntaPDFs({tmp.filePath("a.pdf")}, "junto.pdf", pasta), pasta + "/junto.pdf");
    EXPECT_TRUE(QFile::exists(pasta + "/junto.pdf"));
    qputenv("TMPDIR", antes);
}

TEST(ShellRoutines, ExportaGridAsksConfirmsAndWrites)
{
    QTemporaryDir dir;
    QStandardItemModel grade(2, 2);
    grade.setHorizontalHeaderLabels({"Código", "Nome"});
    grade.setItem(0, 0, new QStandardItem("1"));
    grade.setItem(0, 1, new QStandardItem("Fazenda"));
    const QString destino = dir.filePath("grid.xlsx");
    {
        // Each block ends the life of its script before the next one is created.
        trelm::test::ScriptedDialogs dialogos;
        dialogos.saveFile("", "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"); // cancelled
        ExportaGrid(grade);
        dialogos.saveFile(destino).ok("Exportação do grid concluída.");
        ExportaGrid(grade);
        EXPECT_EQ(dialogos.records().at(0).title, "Exportar dados do grid");
    }
    ASSERT_TRUE(QFileInfo::exists(destino));
    // The size is taken before the refused exports and compared at the end, to show that answering
    // no left the existing file as it was.
    const auto tamanho = QFileInfo(destino).size();
    {
        trelm::test::ScriptedDialogs dialogos;
        dialogos.saveFile(destino).no("Arquivo já existe. Deseja substituí-lo?");
        ExportaGrid(grade);
        dialogos.saveFile(dir.filePath("grid.txt"));
        try {
            ExportaGrid(grade);
            ADD_FAILURE() << "exported to .txt";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
        }
    }
    EXPECT_EQ(QFileInfo(destino).size(), tamanho);
}
