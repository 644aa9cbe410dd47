/*
 * Merges values into small DOCX and ODT packages built in a temporary directory, then reads the
 * zip entries back to check the resulting XML. The fixture writes the template, and each merge
 * test sends its output to a second path. A separate test runs the office program and the print
 * queue wait with a recorder in place, which notes command lines and waits and supplies the queue
 * lengths. That recorder has to exist before the first office call, and its lists are cleared
 * between steps so that each check sees only its own calls.
 */
#include "platform/report/DocumentoOffice.h"
#include "platform/report/ProgramaOffice.h"
#include "platform/report/ReportError.h"
#include "tests/platform/OfficeGravador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace trelm::report {
namespace {

// A placeholder split over three runs (a spelling mark between them), another inside one run, a
// value to escape and an absent column; headers and footers are merged too.
const QByteArray kCorpoDocx =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
    R"(<w:p><w:r><w:t xml:space="preserve">Prezado &lt;</w:t></w:r><w:proofErr w:type="spellStart"/>)"
    R"(<w:r><w:t>&lt;NO</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>ME&gt;&gt;,</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>Empresa: &lt;&lt;empresa&gt;&gt; &lt;&lt;AUSENTE&gt;&gt;</w:t></w:r></w:p>)"
    R"(</w:body></w:document>)";
// This marker sits in a part of its own, so it is replaced only if the merge goes beyond
// word/document.xml.
const QByteArray kCabecalhoDocx =
    R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p><w:r><w:t>&lt;&lt;CIDADE&gt;&gt;</w:t></w:r></w:p></w:hdr>)";
// Here the split marker crosses a nested span rather than sibling runs: "<<NO" is paragraph text,
// "ME" is inside the span and ">>," follows it. The text:s element stands for a space and has to
// survive between the text pieces.
const QByteArray kConteudoOdt =
    R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
    R"(<text:p>Prezado &lt;&lt;NO<text:span text:style-name="T1">ME</text:span>&gt;&gt;,<text:s/>bem-vindo</text:p>)"
    R"(<text:h>Empresa: &lt;&lt;EMPRESA&gt;&gt; &lt;&lt;AUSENTE&gt;&gt;</text:h>)"
    R"(</office:text></office:body></office:document-content>)";
const QByteArray kEstilosOdt =
    R"(<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
    R"(<text:p>&lt;&lt;CIDADE&gt;&gt;</text:p></office:document-styles>)";

class DocumentoOfficeTest : public ::testing::Test {
protected:
    QString docx()
    {
        const QString f = dir_.filePath("modelo.docx");
        gravaZip(f, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", kCorpoDocx}, {"word/header1.xml", kCabecalhoDocx}});
        return f;
    }
    // The mimetype entry is listed first because the OpenDocument package format expects it at the
    // start of the archive.
    QString odt()
    {
        const QString f = dir_.filePath("modelo.odt");
        gravaZip(f, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", kConteudoOdt}, {"styles.xml", kEstilosOdt}});
        return f;
    }
    // The keys are upper case while the DOCX body writes one marker as "empresa", so matching has
    // to ignore case. AUSENTE has no key here on purpose.
    const ValoresMarcadores valores_{{"NOME", "JOÃO & FILHOS <LTDA>"}, {"EMPRESA", "FRIGORÍFICO DEMO"}, {"CIDADE", "GOIÂNIA"}};
    QTemporaryDir dir_;
};

TEST_F(DocumentoOfficeTest, DocxJuntaOsPedacosDoMarcadorEEscapaOValor)
{
    const QString saida = dir_.filePath("saida.docx");
    mesclaDocumentoOffice(docx(), saida, valores_);
    EXPECT_EQ(formatoOffice(saida), FormatoOffice::Docx);
    const QString corpo = QString::fromUtf8(leEntradaZip(saida, "word/document.xml"));
    // The whole value lands in the run where the marker opens. "Prezado <", "<NO" and "ME>>," join
    // into one marker, and the first run takes the value with its & and < > escaped.
    EXPECT_TRUE(corpo.contains("<w:t xml:space=\"preserve\">Prezado JOÃO &amp; FILHOS &lt;LTDA&gt;</w:t>")) << corpo.toStdString();
    // The later runs lose only their share of the marker: the middle one ends empty, the last
    // keeps its comma and its bold property.
    EXPECT_TRUE(corpo.contains("<w:t></w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>,</w:t>")) << corpo.toStdString();
    // A marker without a value stays in the text, still escaped, instead of becoming blank.
    EXPECT_TRUE(corpo.contains("Empresa: FRIGORÍFICO DEMO &lt;&lt;AUSENTE&gt;&gt;"));
    EXPECT_TRUE(corpo.contains("<w:proofErr w:type=\"spellStart\"/>"));
    EXPECT_EQ(QString::fromUtf8(leEntradaZip(saida, "word/header1.xml")).count("GOIÂNIA"), 1);
    // The template itself is left as it was.
    EXPECT_EQ(leEntradaZip(docx(), "word/document.xml"), kCorpoDocx);
}

TEST_F(DocumentoOfficeTest, OdtJuntaOsPedacosEGuardaOTipoSemCompressaoPrimeiro)
{
    const QString saida = dir_.filePath("saida.odt");
    mesclaDocumentoOffice(odt(), saida, valores_);
    EXPECT_EQ(entradasZip(saida).value(0), "mimetype");
    const QString corpo = QString::fromUtf8(leEntradaZip(saida, "content.xml"));
    // The span is emptied but not removed, so its style reference and the tag nesting stay valid.
    EXPECT_TRUE(corpo.contains("<text:p>Prezado JOÃO &amp; FILHOS &lt;LTDA&gt;<text:span text:style-name=\"T1\"></text:span>,<text:s/>bem-vindo</text:p>"))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<text:h>Empresa: FRIGORÍFICO DEMO &lt;&lt;AUSENTE&gt;&gt;</text:h>"));
    EXPECT_TRUE(QString::fromUtf8(leEntradaZip(saida, "styles.xml")).contains("<text:p>GOIÂNIA</text:p>"));
}

TEST_F(DocumentoOfficeTest, SemValoresODocumentoFicaIgualEArquivoQueNaoEDocumentoERecusado)
{
    const QString saida = dir_.filePath("igual.odt");
    mesclaDocumentoOffice(odt(), saida, {});
    // With no values the entry must match byte for byte, markers included.
    EXPECT_EQ(leEntradaZip(saida, "content.xml"), kConteudoOdt);
    QFile texto(dir_.filePath("nota.txt"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("nada");
    // Closing flushes the text to disk before formatoOffice opens the same path.
    texto.close();
    EXPECT_EQ(formatoOffice(texto.fileName()), FormatoOffice::Desconhecido);
    EXPECT_THROW(mesclaDocumentoOffice(texto.fileName(), saida, valores_), ReportError);
}

TEST(ProgramaOffice, ConverteSemMacrosEEsperaAFilaEsvaziar)
{
    test::OfficeGravador gravador;
    QTemporaryDir dir;
    const ProgramaOffice office("/usr/bin/soffice");
    const QString pdf = office.convertePdf(dir.filePath("contrato-1.odt"), dir.path());
    EXPECT_EQ(pdf, dir.filePath("contrato-1.pdf"));
    ASSERT_EQ(gravador.chamadas.size(), 1);
    EXPECT_TRUE(gravador.chamadas[0].contains("--headless --convert-to pdf --outdir"));
    // The profile the program runs with keeps macros from running.
    const QString perfil = office.argumentosPerfil().first().section('=', 1);
    // The profile argument has the form name=file URL. Everything after the first "=" is kept, and
    // QUrl turns it into a local path.
    QFile xcu(QUrl(perfil).toLocalFile() + "/user/registrymodifications.xcu");
    ASSERT_TRUE(xcu.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xcu.readAll().contains("<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value>"));

    // Each poll costs one wait of 500: lengths 2, 1, 0 give three waits, and a queue that is empty
    // at once still gives one.
    const struct {
        std::vector<int> fila;
        bool ilegivel;
        std::vector<int> esperas;
    } casos[] = {
        {{2, 1, 0}, false, {500, 500, 500}}, // two polls find jobs
        {{0}, false, {500}},                  // empty at once
        {{3}, true, {500}},                   // a queue that cannot be read ends the wait
    };
    for (const auto& c : casos) {
        gravador.fila = c.fila;
        gravador.filaIlegivel = c.ilegivel;
        // The recorder is shared by the cases, so waits left from the previous one would be
        // counted again.
        gravador.esperas.clear();
        aguardaFilaImpressao("Epson");
        EXPECT_EQ(gravador.esperas, c.esperas);
    }
    EXPECT_TRUE(gravador.chamadas.contains("lpstat -o Epson"));

    // Clearing first makes entry 0 the call made by exibe.
    gravador.chamadas.clear();
    EXPECT_TRUE(office.exibe("/tmp/x.odt"));
    EXPECT_TRUE(gravador.chamadas.value(0).startsWith("inicia /usr/bin/soffice -env:UserInstallation=file://"));
    EXPECT_TRUE(gravador.chamadas.value(0).endsWith("/tmp/x.odt"));

    gravador.chamadas.clear();
    // The first conversion had no source file on disk either. What differs here is the output
    // directory, which does not exist, and the call has to end in ReportError.
    EXPECT_THROW(office.convertePdf(dir.filePath("falta.odt"), dir.filePath("nao-existe")), ReportError);
}

} // namespace
} // namespace trelm::report
