/*
 * Checks the banded report engine by laying out small in-memory tables and reading the resulting
 * pages back as positioned items. A helper builds the sample table and another wraps it in a
 * report with headers, one group level and totals; most tests adjust that report, call render()
 * and look up texts by page and by millimetre position. The expected numbers come from adding up
 * band heights on an A4 page, so changing a height or the row count in the helpers shifts the
 * expectations of several tests. The later tests build their own reports for merged rich text and
 * nested tables, and the last one turns a rendered document into PDF and PNG files.
 */
#include "platform/report/BandReport.h"
#include "platform/report/Renderer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm::report;

namespace {

// Five groups (A..E) of ten rows, VALOR = 10 each.
TableData sampleRows()
{
    // Rows of one group are adjacent and the codes run on across groups, so A holds 1 to 10, D
    // holds 31 to 40 and E ends at 50. Tests use a code to tell which group a detail line belongs
    // to.
    TableData data({"GRUPO", "CODIGO", "NOME", "VALOR"});
    int code = 1;
    for (const char* g : {"A", "B", "C", "D", "E"})
        for (int i = 0; i < 10; ++i, ++code)
            data.addRow({QString::fromLatin1(g), code, QStringLiteral("Item %1").arg(code), 10.0});
    return data;
}

// The 2:1 shape matches the 30 x 15 mm picture element it is placed in.
QImage logo()
{
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    return img;
}

// Adds VALOR over the rows of the current group, both ends included. It reads the data source and
// not the printed bands, so a hidden detail still counts; group A spans rows 0 to 9 and gives 100.
double sumValor(const BandContext& ctx)
{
    double s = 0;
    for (int r = ctx.groupFirstRow(); r <= ctx.groupLastRow(); ++r)
        s += ctx.data()->value(r, "VALOR").toDouble();
    return s;
}

// A4 portrait, margins 10: page header 20 mm, column header 6, group header 8, detail 5,
// group footer 6, summary 10, page footer 8. Content runs from y 36 to 279.
BandReport sampleReport(const DataSource& data, bool keepTogether)
{
    // The report keeps only a pointer to the data, so the caller's table has to outlive every
    // render() of the returned report.
    BandReport r;
    r.title = "Listagem";
    r.data = &data;
    r.pageHeader.height = 20;
    r.pageHeader.add(Element::label("Titulo", QRectF(0, 0, 150, 8), "Listagem de Itens", FontSpec{"Arial", 14, true}));
    r.pageHeader.add(Element::picture("Logo", QRectF(160, 0, 30, 15)));
    r.pageHeader.add(Element::hline(0, 190, 18));
    // The picture element is created without an image; this hook supplies it by element name when
    // the header prints, so the name here must match the one given to the element.
    r.pageHeader.beforePrint = [](BandContext& ctx) { ctx.setImage("Logo", logo()); };
    r.columnHeader.height = 6;
    r.columnHeader.add(Element::label("HCodigo", QRectF(0, 0, 20, 5), "Código", FontSpec{"Arial", 9, true}));
    r.columnHeader.add(Element::label("HNome", QRectF(25, 0, 100, 5), "Nome", FontSpec{"Arial", 9, true}));
    Group g;
    g.keyField = "GRUPO";
    g.keepTogether = keepTogether;
    g.header.height = 8;
    // add() hands back the element stored in the band, which lets the hook be attached after
    // insertion. The text is then worked out at print time from the current row, replacing the
    // empty label.
    g.header.add(Element::label("Grupo", QRectF(0, 1, 100, 6), {})).compute =
        [](const BandContext& ctx) { return "Grupo: " + ctx.text("GRUPO"); };
    g.footer.height = 6;
    g.footer.add(Element::label("TotalGrupo", QRectF(0, 0, 100, 5), {})).compute =
        [](const BandContext& ctx) { return QStringLiteral("Total do grupo: %1").arg(sumValor(ctx)); };
    // push_back copies the group, so its header and footer have to be complete by this point;
    // later changes to g would not reach the report.
    r.groups.push_back(g);
    Band& d = r.detail();
    d.height = 5;
    d.add(Element::dataField("Codigo", QRectF(0, 0, 20, 5), "CODIGO"));
    d.add(Element::dataField("Nome", QRectF(25, 0, 100, 5), "nome")); // field names ignore case
    Band summary;
    summary.height = 10;
    // The grand total walks the whole table rather than adding up group totals, so it does not
    // depend on which bands were printed. With no rows the loop is skipped and the text ends in 0.
    summary.add(Element::label("TotalGeral", QRectF(0, 2, 100, 6), {})).compute = [](const BandContext& ctx) {
        double s = 0;
        for (int i = 0; i < ctx.data()->rowCount(); ++i)
            s += ctx.data()->value(i, "VALOR").toDouble();
        return QStringLiteral("Total geral: %1").arg(s);
    };
    r.summary.push_back(summary);
    r.pageFooter.height = 8;
    // The two marks stand in for numbers that differ by page or are known only once layout has
    // ended; the rendered text carries the final values, such as "Página: 1 de 2".
    r.pageFooter.add(Element::label("Pagina", QRectF(150, 2, 40, 5),
                                    "Página: " + pageNumberMark() + " de " + pageCountMark(), {}, Qt::AlignRight));
    return r;
}

// Gives the zero-based index of the first page holding the text, or -1 if none does. findText
// matches the whole text, so "2" does not find "21"; a result of 1 also proves that page 0 lacks
// the text.
int pageOf(const Document& doc, const QString& text)
{
    for (int i = 0; i < doc.pageCount(); ++i)
        if (doc.pages[i].findText(text))
            return i;
    return -1;
}

} // namespace

TEST(BandReport, HeadersGroupsFootersAndPageNumbersLandOnTheirPages)
{
    const TableData data = sampleRows();
    const Document doc = sampleReport(data, true).render();

    // Stops the test here if the count differs, since the checks below index both pages directly.
    ASSERT_EQ(doc.pageCount(), 2);
    {
        // A title goes once, between the first page's header and its column header.
        BandReport titled = sampleReport(data, true);
        titled.titleBand.height = 10;
        titled.titleBand.add(Element::label("Periodo", QRectF(0, 2, 100, 6), "Período: maio/2024"));
        const Document t = titled.render();
        ASSERT_NE(t.pages[0].findText("Período: maio/2024"), nullptr);
        // The page header ends at 30 mm (10 of margin plus 20), and the label sits 2 mm down in
        // the title band. That 10 mm band then pushes the column header to 40.
        EXPECT_DOUBLE_EQ(t.pages[0].findText("Período: maio/2024")->rect.top(), 30.0 + 2.0);
        EXPECT_DOUBLE_EQ(t.pages[0].findText("Código")->rect.top(), 40.0);
        EXPECT_EQ(pageOf(t, "Período: maio/2024"), 0);
        // Back at 30 mm on the second page, which shows that the title band takes no space there.
        EXPECT_DOUBLE_EQ(t.pages[1].findText("Código")->rect.top(), 30.0);
    }
    for (int p = 0; p < 2; ++p) {
        const Page& page = doc.pages[p];
        const TextItem* title = page.findText("Listagem de Itens");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->rect.topLeft(), QPointF(10, 10));
        EXPECT_TRUE(title->font.bold);
        ASSERT_NE(page.findText("Código"), nullptr);
        EXPECT_DOUBLE_EQ(page.findText("Código")->rect.top(), 30.0);
        const TextItem* number = page.findText(QStringLiteral("Página: %1 de 2").arg(p + 1));
        ASSERT_NE(number, nullptr) << p;
        // The footer band is anchored to the bottom margin at 287 mm, not to the end of the
        // content: it starts at 279 and its label lies 2 mm lower.
        EXPECT_DOUBLE_EQ(number->rect.top(), 287.0 - 8.0 + 2.0);
        bool logoDrawn = false;
        for (const auto& item : page.items)
            if (const auto* im = std::get_if<ImageItem>(&item)) {
                // Item positions are in page coordinates, so the element's (160, 0) becomes (170,
                // 10) once the margins are added.
                logoDrawn = im->name == "Logo" && !im->image.isNull() && im->rect == QRectF(170, 10, 30, 15);
            }
        EXPECT_TRUE(logoDrawn) << p;
    }
    // A, B and C fill 3 x 64 mm of page 1; D does not fit below them and moves whole to page 2.
    EXPECT_EQ(pageOf(doc, "Grupo: C"), 0);
    EXPECT_EQ(pageOf(doc, "Grupo: D"), 1);
    EXPECT_DOUBLE_EQ(doc.pages[1].findText("Grupo: D")->rect.top(), 36.0 + 1.0);
    // Code 31 is the first row of D and item 30 the last of C, so this pair pins the page break
    // exactly between the two groups.
    EXPECT_EQ(pageOf(doc, "31"), 1);
    EXPECT_EQ(pageOf(doc, "Item 30"), 0);
    EXPECT_NE(doc.pages[0].findText("Total do grupo: 100"), nullptr);
    EXPECT_EQ(pageOf(doc, "Total geral: 500"), 1);
    // Details follow each other 5 mm apart under their group header.
    const TextItem* first = doc.pages[0].findText("1");
    const TextItem* second = doc.pages[0].findText("2");
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->rect.top(), 36.0 + 8.0);
    EXPECT_DOUBLE_EQ(second->rect.top() - first->rect.top(), 5.0);
}

TEST(BandReport, AGroupSplitsAcrossPagesOnlyWithoutKeepTogether)
{
    struct Case {
        bool keep;
        int headerPage;
        int rowsOfDOnFirstPage;
    };
    const TableData data = sampleRows();
    // Three groups take 192 of the 243 mm available, leaving 51. A kept group needs 64 and moves
    // whole; a split one prints its 8 mm header and then 8 rows of 5 mm in the remaining 43.
    for (const Case c : {Case{true, 1, 0}, Case{false, 0, 8}}) {
        const Document doc = sampleReport(data, c.keep).render();
        EXPECT_EQ(pageOf(doc, "Grupo: D"), c.headerPage) << c.keep;
        int onFirst = 0;
        for (int code = 31; code <= 40; ++code)
            onFirst += doc.pages[0].findText(QString::number(code)) != nullptr;
        EXPECT_EQ(onFirst, c.rowsOfDOnFirstPage) << c.keep;
        // Nothing runs into the footer's space.
        for (const auto* t : doc.pages[0].texts()) {
            // The page number is skipped because it belongs in the footer's space. The small
            // tolerance absorbs rounding in the summed heights.
            if (t->name != "Pagina") {
                EXPECT_LE(t->rect.bottom(), 279.0 + 1e-9) << t->text.toStdString();
            }
        }
    }
}

TEST(BandReport, AReportWithoutRowsPrintsItsFrameOnlyWhenAskedTo)
{
    const TableData empty({"GRUPO", "CODIGO", "NOME", "VALOR"});
    for (const bool printIfEmpty : {true, false}) {
        BandReport r = sampleReport(empty, true);
        // An empty table is still a data source, so this flag decides between no pages at all and
        // a single page with headers, summary and footer but no group bands.
        r.printIfEmpty = printIfEmpty;
        const Document doc = r.render();
        if (!printIfEmpty) {
            EXPECT_EQ(doc.pageCount(), 0);
            continue;
        }
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_NE(doc.pages[0].findText("Listagem de Itens"), nullptr);
        EXPECT_NE(doc.pages[0].findText("Página: 1 de 1"), nullptr);
        EXPECT_NE(doc.pages[0].findText("Total geral: 0"), nullptr);
        EXPECT_TRUE(doc.pages[0].textsContaining("Grupo").empty());
    }
    // Without a data source at all the details print once, filled by their hooks (a receipt).
    BandReport form;
    // The flag is off, yet the receipt prints: having no data source is treated differently from
    // having one with zero rows. The hook then runs with row -1, so it must not read fields by
    // that row.
    form.printIfEmpty = false;
    form.detail().height = 10;
    form.detail().add(Element::label("Valor", QRectF(0, 0, 50, 5), {})).compute = [](const BandContext& ctx) {
        return QStringLiteral("R$ 10,00 (row %1)").arg(ctx.row());
    };
    const Document receipt = form.render();
    ASSERT_EQ(receipt.pageCount(), 1);
    EXPECT_EQ(receipt.pages[0].textsContaining("R$ 10,00").size(), 1u);
    EXPECT_NE(receipt.pages[0].findText("R$ 10,00 (row -1)"), nullptr);
}

TEST(BandReport, HooksHideBandsAndElementsAndFooterCanSkipTheLastPage)
{
    const TableData data = sampleRows();
    BandReport r = sampleReport(data, true);
    // The hook runs before each detail row. Hiding the band drops the whole line for even codes,
    // while hiding "Nome" leaves the code of row 1 in place.
    r.detail().beforePrint = [](BandContext& ctx) {
        if (ctx.value("CODIGO").toInt() % 2 == 0)
            ctx.setBandVisible(false);
        if (ctx.value("CODIGO").toInt() == 1)
            ctx.setVisible("Nome", false);
    };
    r.pageFooterOnLastPage = false;
    r.pageHeaderOnFirstPage = false;
    const Document doc = r.render();
    // Hidden bands take no height: 25 details use 125 mm, the group headers and footers 70, the
    // summary 10 and the column header 6, 211 in total. All 50 details would need 336 and
    // overflow. This lone page is both first and last, so both switches apply to it.
    ASSERT_EQ(doc.pageCount(), 1); // half the details fit on one page now
    EXPECT_EQ(doc.pages[0].findText("Listagem de Itens"), nullptr);
    EXPECT_EQ(doc.pages[0].findText("Página: 1 de 1"), nullptr);
    EXPECT_EQ(doc.pages[0].findText("2"), nullptr);
    EXPECT_NE(doc.pages[0].findText("3"), nullptr);
    EXPECT_EQ(doc.pages[0].findText("Item 1"), nullptr);
    // Row 3 prints in full after "Nome" was hidden on row 1 and the band on row 2, so visibility
    // set by a hook lasts for one row only.
    EXPECT_NE(doc.pages[0].findText("Item 3"), nullptr);
}

TEST(BandReport, RichTextMergesEscapedFieldsAndStretchesItsBand)
{
    TableData data({"NOME", "CABECAS"});
    data.addRow({QStringLiteral("Fazenda A & <Filhos>"), 12});
    BandReport r;
    r.data = &data;
    Band& contract = r.detail();
    contract.height = 10;
    contract.stretch = true;
    // The placeholders cover a plain field, one with spaces inside the braces, and EXTRA, which is
    // not a column and can be filled only by the merge hook.
    QString html = "<p>O VENDEDOR <b>{{NOME}}</b> vende {{ CABECAS }} cabeças. {{EXTRA}}</p>";
    for (int i = 0; i < 40; ++i)
        html += "<p>Cláusula de teste com texto bastante longo para ocupar várias linhas do contrato.</p>";
    Element& e = contract.add(Element::richText("Contrato", QRectF(0, 0, 190, 10), html));
    // Once set, the hook answers for every placeholder, so it has to pass ordinary fields on to
    // ctx.text() itself.
    e.merge = [](const QString& field, const BandContext& ctx) {
        return field == "EXTRA" ? QStringLiteral("extra") : ctx.text(field);
    };
    Band after;
    after.height = 5;
    after.add(Element::label("Depois", QRectF(0, 0, 50, 5), "Assinatura"));
    r.details.push_back(after);

    const Document doc = r.render();
    ASSERT_GE(doc.pageCount(), 1);
    const TextItem* rich = doc.pages[0].texts().front();
    ASSERT_TRUE(rich->html);
    // The merged value is escaped while the template's own tags stay markup, so "<Filhos>" in the
    // data shows as text instead of being read as a tag.
    EXPECT_TRUE(rich->text.contains("<b>Fazenda A &amp; &lt;Filhos&gt;</b> vende 12 cabeças. extra"));
    EXPECT_FALSE(rich->text.contains("{{"));
    // Both the band and the element were declared 10 mm high, so a height above 60 can only come
    // from stretching to the text.
    EXPECT_GT(rich->rect.height(), 60.0);
    const int afterPage = pageOf(doc, "Assinatura");
    ASSERT_GE(afterPage, 0);
    // Vertical positions start again on each page, so the two texts are comparable only when they
    // share one. Where the signature lands depends on the font's line heights, hence no fixed
    // page.
    if (afterPage == 0) {
        EXPECT_GE(doc.pages[0].findText("Assinatura")->rect.top(), rich->rect.bottom() - 1e-6);
    }
}

TEST(BandReport, StubAtPageFootAndSubReportKeptTogether)
{
    TableData rows({"N"});
    for (int i = 0; i < 3; ++i)
        rows.addRow({i});
    TableData table({"ESPECIE", "PESO"});
    for (int i = 0; i < 30; ++i)
        table.addRow({QStringLiteral("Espécie %1").arg(i), 100.0 + i});

    // The nested report has its own data source and bands, and the band that prints it holds it
    // through a shared pointer. Its table is referenced by plain pointer and must live until
    // render() returns.
    auto sub = std::make_shared<BandReport>();
    sub->data = &table;
    sub->columnHeader.height = 6;
    sub->columnHeader.add(Element::label("H", QRectF(0, 0, 40, 5), "Espécie"));
    sub->detail().height = 5;
    sub->detail().add(Element::dataField("E", QRectF(0, 0, 40, 5), "ESPECIE"));

    BandReport r;
    r.data = &rows;
    r.detail().height = 80; // three rows: 240 of the 277 mm
    r.detail().add(Element::dataField("N", QRectF(0, 0, 10, 5), "N"));
    Band tables;
    tables.subReport = sub;
    // After the three rows 37 mm remain, less than the table's 6 + 30 x 5. Without this flag the
    // table could start on page 1 and break.
    tables.keepTogether = true;
    Band stub;
    stub.height = 90;
    stub.atPageBottom = true;
    stub.add(Element::label("Ficha", QRectF(0, 0, 100, 5), "Ficha de Compensação"));
    stub.add(Element::barcode("Barras", QRectF(0, 70, 103, 13), {1, 1, 1, 1, 3, 1, 1, 3}));
    // Order matters: the table is placed first, and the stub's page is chosen from the space left
    // after it.
    r.summary = {tables, stub};

    const Document doc = r.render();
    ASSERT_EQ(doc.pageCount(), 2);
    // The species table (156 mm) does not fit under the rows and goes whole to page 2.
    EXPECT_EQ(pageOf(doc, "Espécie"), 1);
    EXPECT_EQ(pageOf(doc, "Espécie 29"), 1);
    EXPECT_DOUBLE_EQ(doc.pages[1].findText("Espécie")->rect.top(), 10.0);
    // The stub needs 90 mm: page 2 has 121 left under the table, and the stub goes to its foot.
    const int stubPage = pageOf(doc, "Ficha de Compensação");
    ASSERT_EQ(stubPage, 1);
    EXPECT_DOUBLE_EQ(doc.pages[stubPage].findText("Ficha de Compensação")->rect.top(), 287.0 - 90.0);
    bool bars = false;
    for (const auto& item : doc.pages[stubPage].items)
        if (const auto* b = std::get_if<BarsItem>(&item)) {
            // The stub starts at 197 mm and the bars lie 70 mm below its top, at 267, which is 20
            // mm above the bottom margin. The eight widths passed in must all arrive.
            bars = b->rect == QRectF(10, 287.0 - 20.0, 103, 13) && b->widths.size() == 8;
        }
    EXPECT_TRUE(bars);
}

TEST(BandReport, RendersToPdfAndPictures)
{
    const TableData data = sampleRows();
    BandReport r = sampleReport(data, true);
    const Document doc = r.render();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listagem.pdf");
    writePdf(doc, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    // The text check runs only where the pdftotext tool is installed; elsewhere the test relies on
    // the file signature alone.
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so two of them mean two pages.
        EXPECT_EQ(text.count(QChar('\f')), 2);
        EXPECT_TRUE(text.contains("Página: 2 de 2"));
        EXPECT_TRUE(text.contains("Grupo: D"));
    }

    const QImage page = renderImage(doc, 0, 100);
    EXPECT_EQ(page.size(), QSize(827, 1169)); // A4 at 100 dpi
    // The title's first letter is drawn near (10 mm, 10 mm); the margin above it stays white.
    auto darkIn = [&](const QRect& area) {
        // Counts pixels darker than mid-grey. QRect's bottom() and right() are the last pixels
        // inside the area, so both loops include them.
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    // At 100 dpi the 10 mm margin is about 39 pixels, so this area begins where the title does,
    // while the 30 rows checked next stay inside the top margin.
    EXPECT_GT(darkIn(QRect(40, 40, 60, 20)), 20);
    EXPECT_EQ(darkIn(QRect(0, 0, 800, 30)), 0);
    const QStringList files = writePngs(doc, dir.filePath("pagina"), 50);
    EXPECT_EQ(files.size(), 2);
    for (const auto& file : files)
        EXPECT_FALSE(QImage(file).isNull());

    // The orientation is read at render time, so the same report is rendered again, and the page
    // size comes out with width and height swapped.
    r.setup.orientation = Orientation::Landscape;
    EXPECT_EQ(renderImage(r.render(), 0, 100).size(), QSize(1169, 827));
}
