// A document template merged over 100 rows, one document each, as the template printing does
// before the office program is involved: a DOCX of 400 paragraphs with 20 placeholders, half of
// them split over runs. It must stay under 5 s.
//   build/benchmarks/reports/report_mescla_office_benchmark

#include "platform/report/DocumentoOffice.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace trelm;

namespace {

// One paragraph in twenty holds a placeholder, CAMPO_0 to CAMPO_19. Even numbers sit whole in one
// run and odd ones are split over three: i = 40 gives CAMPO_2 in one piece, while i = 20 gives
// "<", "<CAMPO_1" and ">>" with a spelling mark and bold formatting between them, so the merge has
// to join runs to find the name.
QByteArray corpo()
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                     R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    for (int i = 0; i < 400; ++i) {
        if (i % 20 == 0) {
            const QByteArray n = QByteArray::number(i / 20);
            xml += i % 40 == 0 ? "<w:p><w:r><w:t>Campo &lt;&lt;CAMPO_" + n + "&gt;&gt; do contrato.</w:t></w:r></w:p>"
                               : "<w:p><w:r><w:t>Campo &lt;</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t>&lt;CAMPO_" +
                                     n + "</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>&gt;&gt; do contrato.</w:t></w:r></w:p>";
        } else {
            xml += "<w:p><w:r><w:rPr><w:sz w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\">Cláusula " + QByteArray::number(i) +
                   ": o contratado transporta a carga conforme a ordem de carregamento e as normas vigentes. </w:t></w:r></w:p>";
        }
    }
    return xml + "</w:body></w:document>";
}

void BM_MesclaCemLinhas(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString modelo = dir.filePath("modelo.docx");
    // The template is written once, outside the timing, with just the two parts given here.
    report::gravaZip(modelo, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", corpo()}});
    for (auto _ : state) {
        // One pass is 100 documents, so the reported time is for all of them together.
        for (int linha = 0; linha < 100; ++linha) {
            report::ValoresMarcadores valores;
            // The names must match those written by corpo(). For c = 3 and linha = 7 the value is
            // "VALOR 3 DA LINHA 7".
            for (int c = 0; c < 20; ++c)
                valores.insert(QStringLiteral("CAMPO_%1").arg(c), QStringLiteral("VALOR %1 DA LINHA %2").arg(c).arg(linha));
            // Later passes write to the same 100 paths.
            report::mesclaDocumentoOffice(modelo, dir.filePath(QStringLiteral("doc-%1.docx").arg(linha)), valores);
        }
    }
}
BENCHMARK(BM_MesclaCemLinhas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
