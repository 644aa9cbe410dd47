#include "tests/support/TestSettings.h"
#include "platform/Settings.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/report/MatrixSetupDialog.h"
#include "platform/report/ReportError.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTemporaryDir>

#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace trelm::report;

namespace {

QString golden(const QString& name)
{
    QFile f(QString::fromStdString(trelm::test::sourcePath("tests/reports/golden/")) + name);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing golden file %1>").arg(name);
    return QString::fromUtf8(f.readAll());
}

// Two pages in the manner of the weighing reports: labels and values at fixed columns, a rule,
// one carcass line, the last line of the page, then a second page where a condensed text that
// would fall on another follows it instead.
MatrixPrinter sampleJob()
{
    MatrixPrinter m;
    m.columns = 90;
    m.open();
    m.print(2, 1, "PECUARISTA:");
    m.print(2, 14, QStringLiteral("João da Silva"));
    m.print(2, 65, "LOTE:");
    m.print(2, 70, "12");
    m.print(3, 1, "PROPRIEDADE:");
    m.print(3, 14, "Fazenda Boa Vista");
    m.print(3, 60, "SEQUENCIA:");
    m.print(3, 70, "3");
    m.print(5, 1, QString(74, QChar('-')));
    m.print(6, 1, "0001");
    m.print(6, 9, "123.45");
    m.print(6, 32, "0002");
    m.print(6, 40, "120.00");
    m.print(6, 47, "=");
    m.print(6, 49, "243.45");
    m.print(6, 58, "BOI", MatrixStyle::boldText());
    m.print(66, 1, QStringLiteral("ÚLTIMA LINHA"));
    m.newPage();
    m.print(2, 1, QStringLiteral("Continuação"), MatrixStyle::expandedText());
    m.print(3, 1, "XXXXXXXX");
    m.print(3, 3, "ab", MatrixStyle::condensedText());
    m.close();
    return m;
}

class SpoolerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { trelm::platform::Settings::instance().clearOverrides(); }

    QString script(const QString& name, const QString& body)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        trelm::platform::Settings::instance().setOverride("TRELM_LP_COMMAND", path.toStdString());
        return path;
    }

    static QString messageOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ReportError& e) {
            return e.message();
        }
        return "<no error>";
    }

    QTemporaryDir dir;
};

} // namespace

TEST(MatrixPrinter, PagesMatchTheirGoldenText)
{
    const MatrixPrinter m = sampleJob();
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_EQ(m.pageText(0), golden("matrix_page1.txt"));
    EXPECT_EQ(m.pageText(1), golden("matrix_page2.txt"));
    EXPECT_EQ(m.text(), golden("matrix_page1.txt") + "\n" + golden("matrix_page2.txt") + "\n");

    QTemporaryDir dir;
    const QString file = dir.filePath("romaneio.txt");
    m.writeText(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count('\n'), 2 * 66);
}

TEST(MatrixPrinter, RawJobCarriesThePrinterControls)
{
    const QByteArray raw = sampleJob().raw();
    const QByteArray esc("\x1b");
    // Reset, 1/6 inch lines, 66-line pages, 10 characters per inch.
    EXPECT_TRUE(raw.startsWith(esc + "@" + esc + "2" + esc + "C" + char(66) + esc + "P"));
    // "BOI" at column 58: position 57 x 6/60 inch, in bold.
    EXPECT_TRUE(raw.contains(esc + "$" + char(342 % 256) + char(342 / 256) + esc + "E" + "BOI" + esc + "F"));
    EXPECT_TRUE(raw.contains(esc + "W" + char(1) + "Continuacao" + esc + "W" + char(0)));
    EXPECT_TRUE(raw.contains(QByteArray("\x0f") + "ab" + "\x12"));
    EXPECT_TRUE(raw.contains("ULTIMA LINHA\r\n\f"));
    EXPECT_EQ(raw.count("\r\n\f"), 2); // one form feed per page
    for (const char c : raw)
        EXPECT_GE(static_cast<unsigned char>(c), 0) << "only ASCII reaches the printer";
    EXPECT_FALSE(raw.contains("\xc3"));

    MatrixPrinter small;
    small.linesPerInch = 8;
    small.pitch = MatrixPitch::Cpi12;
    small.open();
    small.print(1, 1, "x");
    EXPECT_TRUE(small.raw().startsWith(esc + "@" + esc + "0" + esc + "C" + char(66) + esc + "M"));
}

// A text that would strike over one printed before it on its line starts one blank after it
// instead; the blanks of a right-aligned field strike nothing; condensed texts that only meet in
// the character grid of the text pages keep their places on paper.
TEST(MatrixPrinter, ALaterTextNeverStrikesOverAnEarlierOne)
{
    MatrixPrinter m;
    m.lines = 3;
    m.open();
    m.print(1, 20, "20"); // printed first, placed by its column
    m.print(1, 5, "CARNE BOVINA RESFRIADA");
    m.print(2, 1, "Total Pecas: 00016,0");
    m.print(2, 20, "        1902,00");
    m.print(3, 1, "0,00", MatrixStyle::condensedText());
    m.print(3, 4, "9,99", MatrixStyle::condensedText());
    m.close();
    const QStringList linhas = m.pageText(0).split('\n');
    EXPECT_EQ(linhas[0], "    CARNE BOVINA RESFRIADA 20");
    EXPECT_EQ(linhas[1], "Total Pecas: 00016,0       1902,00");
    const QByteArray raw = m.raw();
    const QByteArray esc("\x1b");
    EXPECT_TRUE(raw.contains(esc + "$" + char(162) + char(0) + "20")); // column 28: 27 x 6/60 inch
    EXPECT_TRUE(raw.contains(esc + "$" + char(114) + char(0) + "        1902,00"));
    EXPECT_TRUE(raw.contains(esc + "$" + char(18) + char(0) + "\x0f" "9,99")); // column 4 as laid out
}

TEST(MatrixPrinter, FormsCountingFromLineZeroWithOwnPitchesAndRightAlignedText)
{
    MatrixPrinter m;
    m.lines = 4;
    m.columns = 20;
    m.firstLine = 0;
    m.pitch = MatrixPitch::Cpi20;
    m.open();
    m.print(0, 1, "TOPO");
    m.printRight(1, 10, "12,50");
    m.printRight(2, 3, "ABCDE"); // what falls before the first column is cut
    m.print(3, 2, "doze", MatrixStyle::pitch(12));
    m.close();
    EXPECT_EQ(m.pageText(0), QStringLiteral("TOPO\n     12,50\nCDE\n doze"));
    const QByteArray raw = m.raw();
    // The job at 20 cpi (elite condensed); the text at 12 cpi, then back to the job's pitch.
    EXPECT_TRUE(raw.contains(QByteArray("\x1bM\x0f")));
    EXPECT_TRUE(raw.contains(QByteArray("\x12\x1bM" "doze" "\x12\x1bM\x0f")));
}

TEST(MatrixPrinter, PrintingOutsideAJobIsRefused)
{
    MatrixPrinter m;
    EXPECT_THROW(m.print(1, 1, "x"), ReportError);
    m.open();
    m.print(1, 1, "x");
    m.close();
    EXPECT_THROW(m.newPage(), ReportError);
    EXPECT_EQ(m.pageText(0).section('\n', 0, 0), "x"); // the closed job stays readable
}

TEST_F(SpoolerTest, TheJobReachesTheQueueRawAndFailuresSaySo)
{
    const MatrixPrinter m = sampleJob();
    const QString out = dir.filePath("job.bin");
    script("lp-ok", QStringLiteral("echo \"$@\" > '%1.args'; cat > '%1'").arg(out));
    m.send(MatrixTarget{MatrixTarget::Queue, "EPSON_LX300"});
    QFile job(out), args(out + ".args");
    ASSERT_TRUE(job.open(QIODevice::ReadOnly) && args.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), m.raw());
    EXPECT_EQ(args.readAll().trimmed(), "-d EPSON_LX300 -o raw");

    script("lp-missing-queue", "echo 'lp: The printer or class does not exist.' >&2; exit 1");
    EXPECT_EQ(messageOf([&] { m.send(MatrixTarget{MatrixTarget::Queue, "NAO_EXISTE"}); }),
              QStringLiteral("Não foi possível imprimir na fila \"NAO_EXISTE\": lp: The printer or class does not exist."));

    trelm::platform::Settings::instance().setOverride("TRELM_LP_COMMAND", dir.filePath("no-such-lp").toStdString());
    EXPECT_EQ(messageOf([&] { m.send(MatrixTarget{MatrixTarget::Queue, "EPSON"}); }),
              QStringLiteral("Não foi possível imprimir: o programa de impressão \"%1\" não está disponível neste computador.")
                  .arg(dir.filePath("no-such-lp")));

    EXPECT_EQ(messageOf([&] { m.send(MatrixTarget{MatrixTarget::Queue, "-o evil"}); }),
              QStringLiteral("Nome de fila de impressão inválido: \"-o evil\"."));
}

TEST_F(SpoolerTest, SetupSendsWhereTheDialogChoseOrNothingOnCancel)
{
    MatrixPrinter m = sampleJob();
    const QString file = dir.filePath("saida.prn");
    int asked = 0;
    MatrixPrinter::setSetupHandler([&](const MatrixPrinter& job, MatrixTarget& target) {
        ++asked;
        EXPECT_EQ(job.pageCount(), 2);
        if (asked == 1)
            return false;
        target = MatrixTarget{MatrixTarget::File, file};
        return true;
    });
    EXPECT_FALSE(m.setup());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(m.setup());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), m.raw());
    MatrixPrinter::setSetupHandler({});
}

TEST_F(SpoolerTest, TheSetupDialogPreviewsThePagesAndPrintsToAFile)
{
    MatrixPrinter m = sampleJob();
    const QString file = dir.filePath("saida.prn");
    trelm::test::ScriptedDialogs script;
    script.modal(
        [&](QDialog& w) {
            auto& d = static_cast<MatrixSetupDialog&>(w);
            EXPECT_EQ(d.Texto->toPlainText(), golden("matrix_page1.txt"));
            d.Pagina->setValue(2);
            EXPECT_EQ(d.Texto->toPlainText(), golden("matrix_page2.txt"));
            d.RB_Arquivo->setChecked(true);
            d.B_Imprimir->click(); // no file yet
            EXPECT_TRUE(d.isVisible());
            d.B_Arquivo->click();
            d.B_Imprimir->click();
        },
        "F_ImpressaoMatricial");
    script.ok("Informe o arquivo de destino da impressão.");
    script.saveFile(file);
    EXPECT_TRUE(m.setup());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), m.raw());

    script.modal([](QDialog& w) { static_cast<MatrixSetupDialog&>(w).B_Cancelar->click(); }, "F_ImpressaoMatricial");
    EXPECT_FALSE(m.setup());
}

TEST_F(SpoolerTest, ThePreviewShowsThePagesAndPrintsOnlyWhereItMay)
{
    MatrixPrinter m = sampleJob();
    m.title = QStringLiteral("Emissão dos Fretes");
    const QString out = dir.filePath("job.bin");
    script("lp-ok", QStringLiteral("echo \"$@\" > '%1.args'; cat > '%1'").arg(out));
    trelm::test::ScriptedDialogs script;
    // Without printing: the pages, no destination and no print button; nothing is sent.
    script.modal(
        [&](QDialog& w) {
            auto& d = static_cast<MatrixSetupDialog&>(w);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Emissão dos Fretes"));
            EXPECT_EQ(d.Texto->toPlainText(), golden("matrix_page1.txt"));
            EXPECT_FALSE(d.B_Imprimir->isVisibleTo(&d));
            EXPECT_FALSE(d.Fila->isVisibleTo(&d));
            d.B_Cancelar->click();
        },
        "F_VisualizacaoMatricial");
    EXPECT_FALSE(m.preview(false));
    EXPECT_FALSE(QFile::exists(out));
    // With printing: its print button leads to the set-up dialog, which sends the job under its title.
    script.modal([](QDialog& w) { static_cast<MatrixSetupDialog&>(w).B_Imprimir->click(); }, "F_VisualizacaoMatricial");
    script.modal(
        [](QDialog& w) {
            auto& d = static_cast<MatrixSetupDialog&>(w);
            d.Fila->setEditText(QStringLiteral("EPSON"));
            d.B_Imprimir->click();
        },
        "F_ImpressaoMatricial");
    EXPECT_TRUE(m.preview(true));
    QFile args(out + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll().trimmed()), QStringLiteral("-d EPSON -t Emissão dos Fretes -o raw"));
}
