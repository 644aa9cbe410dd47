// Rendering a long band report: laying out its pages and writing them to a PDF file.
#include "platform/report/BandReport.h"
#include "platform/report/Renderer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace trelm::report;

namespace {

// Two groups of 15 rows fill a page: `pages` pages of rows.
TableData rows(int pages)
{
    // The data fields in report() refer to these column names as text, so a renamed column must be
    // changed there too.
    TableData data({"GRUPO", "CODIGO", "NOME", "PESO", "VALOR"});
    // Integer division makes the group key: rows 0 to 14 get 0, rows 15 to 29 get 1. With 200
    // pages this gives 6000 rows in 400 groups.
    for (int i = 0; i < pages * 30; ++i)
        data.addRow({i / 15, i + 1, QStringLiteral("Fazenda São João nº %1").arg(i + 1), 250.0 + i % 90, 1234.5 * i});
    return data;
}

// The report keeps the address of data, not a copy, so the source must outlive it. Both callers
// hold the table in a local declared before the report; a temporary would leave a dangling
// pointer.
BandReport report(const DataSource& data)
{
    // Created on the first call and reused. Its 240 x 120 pixels have the same 2:1 shape as the 30
    // x 15 area it is placed in.
    static const QImage logo = [] {
        QImage img(240, 120, QImage::Format_RGB32);
        img.fill(QColor(30, 60, 150));
        return img;
    }();
    BandReport r;
    r.data = &data;
    r.pageHeader.height = 20;
    r.pageHeader.add(Element::label("Titulo", QRectF(0, 0, 150, 8), "Romaneio de Abate", FontSpec{"Arial", 14, true}));
    r.pageHeader.add(Element::picture("Logo", QRectF(160, 0, 30, 15), logo));
    r.pageHeader.add(Element::hline(0, 190, 18));
    r.columnHeader.height = 6;
    r.columnHeader.add(Element::box(QRectF(0, 0, 190, 6), 0.2, QColor(192, 192, 192)));
    // The first pair is spelled out so that the compiler can deduce the list's type for the
    // others. The x values match the left edges of the detail fields below, and each caption
    // serves as both name and text.
    for (auto [x, caption] : {std::pair{1.0, "Código"}, {25.0, "Nome"}, {120.0, "Peso"}, {150.0, "Valor"}})
        r.columnHeader.add(Element::label(caption, QRectF(x, 0.5, 30, 5), caption, FontSpec{"Arial", 9, true}));
    Group g;
    g.keyField = "GRUPO";
    // A group is 7 + 15 * 5 + 5 = 87 high, so two take 174. With the page header, column header
    // and page footer (20 + 6 + 8) a page comes to 208, and a third group would make it 295.
    g.keepTogether = true;
    g.header.height = 7;
    g.header.add(Element::dataField("G", QRectF(0, 1, 60, 5), "GRUPO", FontSpec{"Arial", 10, true}));
    g.footer.height = 5;
    g.footer.add(Element::hline(0, 190, 0.5));
    r.groups.push_back(g);
    Band& d = r.detail();
    d.height = 5;
    d.add(Element::dataField("C", QRectF(1, 0, 20, 5), "CODIGO"));
    d.add(Element::dataField("N", QRectF(25, 0, 90, 5), "NOME"));
    d.add(Element::dataField("P", QRectF(120, 0, 25, 5), "PESO", {}, Qt::AlignRight | Qt::AlignTop));
    d.add(Element::dataField("V", QRectF(150, 0, 39, 5), "VALOR", {}, Qt::AlignRight | Qt::AlignTop));
    r.pageFooter.height = 8;
    r.pageFooter.add(Element::label("E", QRectF(0, 2, 100, 5), " TRELM - Sistemas Corporativos", FontSpec{"Arial", 8}));
    // Marks are used here because neither the page number nor the total is known while the report
    // is being described.
    r.pageFooter.add(Element::label("P", QRectF(140, 2, 50, 5), "Página: " + pageNumberMark() + " de " + pageCountMark(),
                                    FontSpec{"Arial", 8}, Qt::AlignRight | Qt::AlignTop));
    return r;
}

void BM_LayoutBandReport(benchmark::State& state)
{
    // Table and report are built before the loop, so only the layout and the release of the
    // document are timed.
    const TableData data = rows(static_cast<int>(state.range(0)));
    const BandReport r = report(data);
    for (auto _ : state) {
        Document doc = r.render();
        benchmark::DoNotOptimize(doc.pages.data());
        state.counters["pages"] = doc.pageCount();
    }
}
BENCHMARK(BM_LayoutBandReport)->Arg(200)->Unit(benchmark::kMillisecond);

// The layout is repeated inside the loop, so this time contains that of BM_LayoutBandReport as
// well as the writing of the file.
void BM_BandReportToPdf(benchmark::State& state)
{
    const TableData data = rows(static_cast<int>(state.range(0)));
    const BandReport r = report(data);
    QTemporaryDir dir;
    const QString path = dir.filePath("relatorio.pdf");
    for (auto _ : state) {
        const Document doc = r.render();
        writePdf(doc, path);
        state.counters["pages"] = doc.pageCount();
    }
}
BENCHMARK(BM_BandReportToPdf)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when the application object is constructed, so this must come
    // first. A value already set outside is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
