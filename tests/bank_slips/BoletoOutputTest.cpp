// The slip's output: PDF in the temporary folder, print and preview through their seams,
// pictures, and sample pictures of a few banks for looking at.
#include "tests/support/TestSettings.h"
#include "bank_slips/SlipErrors.h"
#include "framework/trelm/Sistema.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Printers.h"
#include "platform/report/Renderer.h"
#include "tests/bank_slips/BoletoFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

#include <unistd.h>

using namespace trelm;

namespace {

// The machine's printers as the test sets them; what was printed, on which printer.
class FakePrinters : public report::Printers {
public:
    FakePrinters() : previous_(report::installPrinters(this)) {}
    ~FakePrinters() override { report::installPrinters(previous_); }

    QStringList names() override { return installed; }
    void print(const report::Document& doc, const QString& printer, int copies) override
    {
        jobs.push_back({doc.pageCount(), doc.title, printer, copies});
    }

    struct Job {
        int pages;
        QString title;
        QString printer;
        int copies;
    };
    QStringList installed;
    std::vector<Job> jobs;

private:
    report::Printers* previous_;
};

// Pages of a PDF file as its page objects count them.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(bytes).count(page));
}

class BoletoOutput : public test::BoletoFixture {
protected:
    void SetUp() override
    {
        BoletoFixture::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        tmpAnterior_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", pasta_.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", tmpAnterior_);
        BoletoFixture::TearDown();
    }
    // The slips' files, in the user's own folder of the temporary folder.
    static QString pastaBoletos() { return bank_slips::PastaBoletos(); }
    QStringList arquivos() const { return QDir(pastaBoletos()).entryList(QDir::Files); }

    QTemporaryDir pasta_;
    QByteArray tmpAnterior_;
    FakePrinters impressoras_;
};

} // namespace

TEST_F(BoletoOutput, PdfOnlyWritesTheFileUnderItsName)
{
    auto t = slip(QStringLiteral("001"));
    QStringList mensagem = {QStringLiteral("de antes")};
    const QString caminho = t->GerarPDF(QStringLiteral("X"), QStringLiteral("E"), mensagem);
    EXPECT_EQ(caminho, pasta_.path() + "/trelm-boletos-" + QString::number(::geteuid()) +
                           "/Tit12345-NF123456-1-17122026093015.pdf");
    EXPECT_EQ(arquivos(), QStringList{"Tit12345-NF123456-1-17122026093015.pdf"});
    // The folder is the user's alone, and nothing else was written beside it.
    EXPECT_EQ(QFile::permissions(pastaBoletos()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(pasta_.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(pdfPages(caminho), 1);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/MediaBox [0 0 595")); // A4: 595 x 842 points
    EXPECT_EQ(mensagem, t->Instrucoes);
    EXPECT_TRUE(impressoras_.jobs.empty());

    // The same second, the same name: the second file gets a name of its own.
    EXPECT_EQ(t->GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagem), caminho.chopped(4) + "-2.pdf");
    EXPECT_EQ(arquivos().size(), 2);

    // Every part on: one PDF page per layout page.
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    EXPECT_EQ(pdfPages(t->GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagem)), 2);
}

TEST_F(BoletoOutput, PdfThenPrintOnThePdfPrinterOrTheDefaultOne)
{
    auto t = slip(QStringLiteral("756"));
    QStringList mensagem;
    impressoras_.installed = {QStringLiteral("Laser Expedição"), QStringLiteral("Gerador pdf do escritório"),
                              QStringLiteral("Outro PDF")};
    const QString caminho = t->GerarPDF(QStringLiteral("I"), QStringLiteral("E"), mensagem);
    EXPECT_TRUE(QFile::exists(caminho));
    ASSERT_EQ(impressoras_.jobs.size(), 1u);
    EXPECT_EQ(impressoras_.jobs[0].printer, "Gerador pdf do escritório");
    EXPECT_EQ(impressoras_.jobs[0].pages, 1);
    EXPECT_EQ(impressoras_.jobs[0].title, " Cobrança - NF123456-1  SICOOB - Sacado: José da Silva Pecuária");

    // Origin "A" leaves the printer as it is: the default one.
    t->GerarPDF(QStringLiteral("I"), QStringLiteral("A"), mensagem);
    ASSERT_EQ(impressoras_.jobs.size(), 2u);
    EXPECT_EQ(impressoras_.jobs[1].printer, "");

    // No printer with "PDF" in its name: the file is written all the same.
    impressoras_.installed = {QStringLiteral("Laser Expedição")};
    t->NumeroDocumento = QStringLiteral("NF2");
    EXPECT_TRUE(QFile::exists(t->GerarPDF(QStringLiteral("I"), QStringLiteral("E"), mensagem)));
    EXPECT_EQ(impressoras_.jobs.back().printer, "");

    // Printing straight away: one copy on the default printer, no file.
    const int antes = int(arquivos().size());
    t->Imprimir();
    EXPECT_EQ(impressoras_.jobs.back().printer, "");
    EXPECT_EQ(impressoras_.jobs.back().copies, 1);
    EXPECT_EQ(int(arquivos().size()), antes);
}

TEST_F(BoletoOutput, PdfThenPreviewAndPreviewAlone)
{
    auto t = slip(QStringLiteral("104"));
    QStringList mensagem;
    test::ScriptedDialogs dialogos;
    auto verPrevia = [&](QDialog& janela) {
        auto& previa = static_cast<TF_Preview&>(janela);
        EXPECT_EQ(previa.pageCount(), 1);
        EXPECT_EQ(previa.CB_Zoom->currentText(), "Página Inteira");
        EXPECT_EQ(previa.windowTitle(), "Cobrança - NF123456-1  Caixa Econ. Federal - Sacado: José da Silva Pecuária");
        EXPECT_NE(previa.document().pages[0].findText(t->CodigoBarra().LinhaDigitavel()), nullptr);
        previa.B_Sair->click();
    };
    dialogos.modal(verPrevia, QStringLiteral("F_Preview"));
    EXPECT_TRUE(QFile::exists(t->GerarPDF(QStringLiteral("V"), QStringLiteral("E"), mensagem)));
    EXPECT_TRUE(impressoras_.jobs.empty());

    dialogos.modal(verPrevia, QStringLiteral("F_Preview"));
    t->Visualizar();
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(BoletoOutput, AFailedFillWritesNoFile)
{
    const struct {
        const char* banco;
        const char* nossoNumero;
        const char* mensagem;
    } casos[] = {
        {"001", "", "Nosso Número em branco ou Inválido ()!"},
        {"001", "000", "Nosso Número em branco ou Inválido (000)!"},
        {"998", "123", "Os boletos para o banco 998 não estão disponíveis"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        auto t = slip(QString::fromUtf8(c.banco));
        t->NossoNumero = QString::fromUtf8(c.nossoNumero);
        QStringList mensagem = {QStringLiteral("linha do chamador")};
        QString caminho;
        try {
            caminho = t->GerarPDF(QStringLiteral("I"), QStringLiteral("E"), mensagem);
            ADD_FAILURE() << "no error";
        } catch (const bank_slips::SlipError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(caminho, "");
        EXPECT_EQ(mensagem, QStringList{"linha do chamador"});
        EXPECT_TRUE(arquivos().isEmpty());
        EXPECT_TRUE(impressoras_.jobs.empty());
    }
}

TEST_F(BoletoOutput, ADocumentNumberThatCannotNameAFileStopsTheSave)
{
    for (const char* numero : {"NF/../../x", "NF:1", "a\\b"}) {
        SCOPED_TRACE(numero);
        auto t = slip(QStringLiteral("001"));
        t->NumeroDocumento = QString::fromUtf8(numero);
        QStringList mensagem;
        EXPECT_THROW(t->GerarPDF(QStringLiteral("X"), QStringLiteral("E"), mensagem), bank_slips::SlipError);
        // The instruction lines were handed over before the rendering.
        EXPECT_EQ(mensagem, t->Instrucoes);
        EXPECT_TRUE(arquivos().isEmpty());
    }
    EXPECT_TRUE(QDir(pasta_.path()).entryList({"x*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(pasta_.path() + "/..").entryList({"x*"}, QDir::Files).isEmpty());
}

// A batch of slips of several banks made in one second, whose numbers run together alike or are
// the same: every file holds its own slip (its own typed line), none another's.
TEST_F(BoletoOutput, SlipsMadeInOneSecondEachGetAFileOfTheirOwn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const char* const numeros[][2] = {{"4", "100003"}, {"41", "00003"}, {"410", "0003"}, {"4", "100003"}};
    std::set<QString> caminhos;
    std::vector<std::pair<QString, QString>> feitos; // file, typed line
    int valor = 0;
    for (const char* banco : {"001", "104", "237", "341", "756"}) {
        for (const auto& n : numeros) {
            auto t = slip(QString::fromLatin1(banco));
            t->NossoNumero = QString::fromLatin1(n[0]);
            t->NumeroDocumento = QString::fromLatin1(n[1]);
            t->ValorDocumento = Moeda::deCentavos(10000 + ++valor); // slips alike in all but their value
            QStringList mensagem;
            const QString caminho = t->GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagem);
            EXPECT_TRUE(caminhos.insert(caminho).second) << caminho.toStdString();
            feitos.emplace_back(caminho, t->CodigoBarra().LinhaDigitavel());
        }
    }
    EXPECT_EQ(arquivos().size(), feitos.size());
    const auto digitos = [](QString texto) { return texto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
    for (const auto& [caminho, linha] : feitos) {
        SCOPED_TRACE(caminho.toStdString());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString texto = digitos(QString::fromUtf8(p.readAllStandardOutput()));
        EXPECT_TRUE(texto.contains(digitos(linha))) << linha.toStdString();
        // and no other slip's line
        for (const auto& [outro, outraLinha] : feitos)
            if (outro != caminho)
                EXPECT_FALSE(texto.contains(digitos(outraLinha))) << outro.toStdString();
    }
    // The merged print of the batch takes its pages from these files, in the user's folder.
    QStringList lista;
    for (const auto& f : feitos)
        lista << f.first;
    const QString junto = JuntaPDFs(lista, QStringLiteral("Merge.pdf"), pastaBoletos());
    EXPECT_EQ(junto, pastaBoletos() + "/Merge.pdf");
    EXPECT_EQ(pdfPages(junto), int(feitos.size()));
}

TEST_F(BoletoOutput, PicturesOfTheSlipAndOfItsCompensationForm)
{
    auto t = slip(QStringLiteral("104")); // the standard layout whatever the bank
    const QImage boleto = t->ImagemBoleto();
    EXPECT_EQ(boleto.format(), QImage::Format_Mono);
    EXPECT_EQ(boleto.size(), QSize(794, 1123));
    const QImage ficha = t->ImagemFichaCompensacao();
    EXPECT_EQ(ficha.format(), QImage::Format_Mono);
    EXPECT_EQ(ficha.size(), QSize(794, 1123 - 719));
    // The bars are in the picture of the compensation form: a dark row near its foot.
    int escuros = 0;
    const int y = ficha.height() - 30;
    for (int x = 0; x < ficha.width(); ++x)
        escuros += qGray(ficha.pixel(x, y)) < 128;
    EXPECT_GT(escuros, 100);
}

TEST_F(BoletoOutput, SamplePicturesForLooking)
{
    const QString pasta = QString::fromStdString(trelm::test::binaryPath("screenshots"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const struct {
        const char* banco;
        int registrada;
        const char* arquivo;
    } amostras[] = {{"001", 1, "boleto_001.png"},
                    {"104", 1, "boleto_104.png"},
                    {"021", 1, "boleto_021.png"},
                    {"399", 0, "boleto_399_sem_registro.png"},
                    {"756", 1, "boleto_756.png"}};
    for (const auto& a : amostras) {
        auto t = slip(QString::fromUtf8(a.banco));
        t->CobrancaRegistrada = a.registrada;
        t->Cedente.EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12 - Distrito Industrial - Campo Grande/MS");
        t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
        t->SacadoAvalista.Nome = QStringLiteral("Cooperativa dos Criadores");
        t->SacadoAvalista.NumeroCPFCGC = QStringLiteral("98765432000110");
        t->ImprimeComprovanteEntrega = aSim;
        const QString arquivo = pasta + u'/' + QString::fromUtf8(a.arquivo);
        QFile::remove(arquivo);
        const report::Document doc = bank_slips::CriarBoletoPreenchido(*t)->Preparar();
        ASSERT_EQ(int(report::writePngs(doc, arquivo.left(arquivo.size() - 4), 110).size()), doc.pageCount());
    }
}
