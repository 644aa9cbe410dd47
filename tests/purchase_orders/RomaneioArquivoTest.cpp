// The weighing report files of the settlement e-mail over the weighing fixture's batch: the
// default layout's text file (also for "LAYOUT_K"), the company line of "LAYOUT_A", layout G with
// whole quantities, and the job closed when writing fails.

#include "framework/trelm/U_TRELM.h"
#include "platform/report/MatrixPrinter.h"
#include "purchase_orders/EmailAcerto.h"
#include "purchase_orders/RomaneioArquivo.h"
#include "purchase_orders/RelatorioAcertoRomaneio.h"
#include "purchase_orders/RomaneioDados.h"
#include "tests/purchase_orders/RomaneioFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace trelm::test {
namespace {

using namespace purchase_orders;

// A file that can't be opened gives an empty string, the same as an empty file, so a missing
// report shows up as a failed comparison with the printed text and not as an error here.
QString le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The same batch goes out by two routes, the direct writer and the e-mail's attachment step. The
// first job's text serves as the yardstick for both files.
TEST_F(RomaneioTest, TextFileOfTheDefaultLayoutAlsoForLayoutKAndTheCompanyOfLayoutA)
{
    QTemporaryDir pasta;
    report::MatrixPrinter rd;
    GravaRomaneioPadraoArquivo(rd, false, pasta.filePath("a.txt"), 1, kLote);
    EXPECT_FALSE(rd.isOpen());
    // The golden text "arquivo" is shared with the matrix tests, which print it through
    // ImprimeRomaneioPadrao with OpcoesRomaneioArquivo(). A change to the file's look has to suit
    // both tests.
    confere("arquivo", paginas(rd));
    EXPECT_EQ(le(pasta.filePath("a.txt")), rd.text());

    // "LAYOUT_K" has no file of its own: the e-mail writes the default one.
    config("LAYOUT_ROMANEIO_ORDEM_COMPRA", "LAYOUT_K");
    InsereClausulaIn(1, kLote);
    // The entry with batch 0 must not yield an attachment: the list expected below holds one name,
    // that of kLote.
    InsereClausulaIn(1, 0);
    report::MatrixPrinter email;
    const QStringList nomes = AnexaRomaneiosAcerto(email, pasta.path(), 47000, 1);
    // This has to stop the test on a mismatch, because nomes[0] is read next.
    ASSERT_EQ(nomes, QStringList{NomeArquivoRomaneioLote(47000, kLote)});
    EXPECT_EQ(le(pasta.filePath(nomes[0])), rd.text());

    // This column picks the sub-layout and is separate from the one set to "LAYOUT_K" above, which
    // stays as it is. The default layout's writer is called directly here.
    config("layout_pesagem_carcaca", "LAYOUT_A");
    report::MatrixPrinter a;
    GravaRomaneioPadraoArquivo(a, false, pasta.filePath("b.txt"), 1, kLote);
    const QString empresa = RazaoSocialRomaneio(1);
    // An empty name would equal a blank first line after trimming, and the comparison below would
    // prove nothing.
    ASSERT_FALSE(empresa.isEmpty());
    const QString linha1 = a.pageText(0).split(QLatin1Char('\n')).value(0);
    EXPECT_EQ(linha1.trimmed(), report::foldToAscii(empresa).trimmed());
    // An index above 0 means that blanks stand before the name; trimming both sides in the check
    // above hides them.
    EXPECT_GT(linha1.indexOf(report::foldToAscii(empresa).trimmed()), 0) << "centred";
}

TEST_F(RomaneioTest, LayoutGFileCountsWholeAndAFailedWriteClosesTheJob)
{
    QTemporaryDir pasta;
    report::MatrixPrinter rd;
    GravaRomaneioLayoutGArquivo(rd, false, pasta.filePath("g.txt"), kLote);
    const QString texto = le(pasta.filePath("g.txt"));
    // Cuts the text from the label to the end of its line, so that digits elsewhere in the report
    // can't satisfy the checks below.
    const QString total = texto.mid(texto.indexOf(QStringLiteral("TOTAL GERAL:"))).section(QLatin1Char('\n'), 0, 0);
    EXPECT_FALSE(total.isEmpty());
    EXPECT_TRUE(total.contains(QStringLiteral("0008"))) << total.toStdString();
    // "0008,0" also contains "0008", so the check above would pass with decimals too. Both decimal
    // separators are ruled out here.
    EXPECT_FALSE(total.contains(QStringLiteral("0008,0")) || total.contains(QStringLiteral("0008.0"))) << total.toStdString();

    report::MatrixPrinter falha;
    // QTemporaryDir creates only its own folder, so "nao/existe" is absent and the file can't be
    // opened for writing. The error has to reach the caller, and the job must be closed on that
    // path too.
    EXPECT_ANY_THROW(GravaRomaneioPadraoArquivo(falha, false, pasta.filePath("nao/existe/x.txt"), 1, kLote));
    EXPECT_FALSE(falha.isOpen());
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

using namespace purchase_orders;

TEST_F(RomaneioTest, LayoutHIsOnePdfOverEverySelectedBatchWithTotalGeralBeforeTheSpecies)
{
    const DadosLayoutH um = LeDadosLayoutH(kLote);
    // Passing one batch twice makes the expected result easy to derive: detail rows, heads and
    // weights double, while the summary tables keep their row counts because the groups are the
    // same.
    const DadosLayoutH dois = DadosRomaneioAcerto({kLote, kLote});
    EXPECT_EQ(dois.linhas->rowCount(), 2 * um.linhas->rowCount());
    EXPECT_EQ(dois.quantidade, 2 * um.quantidade);
    EXPECT_DOUBLE_EQ(dois.total, 2 * um.total);
    ASSERT_EQ(dois.especies->rowCount(), um.especies->rowCount());
    // The loop below reads both tables with one index, so their row counts must agree first.
    ASSERT_EQ(dois.totalGeral->rowCount(), um.totalGeral->rowCount());
    for (int i = 0; i < um.totalGeral->rowCount(); ++i)
        EXPECT_DOUBLE_EQ(dois.totalGeral->value(i, "QUANTIDADE").toDouble(), 2 * um.totalGeral->value(i, "QUANTIDADE").toDouble());

    const report::Document doc =
        RelatorioRomaneioAcerto(dois, QImage(), QStringLiteral("OPERADOR"), QDateTime(QDate(2026, 11, 21), QTime(8, 5))).render();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_NE(doc.pages[0].findText(QStringLiteral("Romaneo de Faena")), nullptr);
    // "Total Geral" is laid out before the species table's summary.
    int paginaGeral = -1, paginaEspecies = -1;
    double yGeral = 0, yEspecies = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // The test for a negative page keeps the first hit, so later pages can't overwrite the
        // position found.
        if (const report::TextItem* t = doc.pages[p].findText(QStringLiteral("Total Geral")); t && paginaGeral < 0) {
            paginaGeral = p;
            yGeral = t->rect.top();
        }
        const auto e = doc.pages[p].textsContaining(QStringLiteral("Quantidade de Animais:"));
        if (!e.empty() && paginaEspecies < 0) {
            paginaEspecies = p;
            yEspecies = e.front()->rect.top();
        }
    }
    ASSERT_GE(paginaGeral, 0);
    ASSERT_GE(paginaEspecies, 0);
    // Heights compare only within one page, so the page number decides first and the top edge only
    // when both texts share a page.
    EXPECT_TRUE(paginaGeral < paginaEspecies || (paginaGeral == paginaEspecies && yGeral < yEspecies));

    config("LAYOUT_ROMANEIO_ORDEM_COMPRA", "LAYOUT_H");
    InsereClausulaIn(1, kLote);
    QTemporaryDir pasta;
    report::MatrixPrinter rd;
    const QStringList nomes = AnexaRomaneiosAcerto(rd, pasta.path(), 47000, 1);
    // One PDF stands for the whole order: its name is built from the order number alone, unlike
    // the text file, whose name also takes the batch.
    ASSERT_EQ(nomes, QStringList{NomeArquivoRomaneioAcerto(47000)});
    QFile pdf(pasta.filePath(nomes[0]));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}

} // namespace
} // namespace trelm::test
