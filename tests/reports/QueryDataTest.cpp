#include "XlsReader.h"
#include "XlsxReader.h"

#include "framework/reports/U_Listagem5.h"

#include "platform/report/BandReport.h"
#include "platform/report/QueryData.h"
#include "platform/report/Xlsx.h"
#include "tests/platform_dataset/DatasetFixture.h"

#include "platform/ui/GridModel.h"

#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::report;

class QueryDataTest : public test::DatasetTest {};

TEST_F(QueryDataTest, ReportsAndSpreadsheetsReadAQueryAsItsFieldsShowIt)
{
    dataset::Query q(&session());
    q.setSql("select id, nome, valor, data from trelm.ds_item order by id");
    q.open();
    q.fieldByName("VALOR").displayFormat = "#,0.00;-#,0.00";
    q.fieldByName("VALOR").displayLabel = "Valor (R$)";
    q.fieldByName("DATA").displayFormat = "dd/mm/yyyy";
    q.next();
    const QueryData data(q);
    ASSERT_EQ(data.rowCount(), 3);

    BandReport r;
    r.data = &data;
    r.detail().height = 5;
    r.detail().add(Element::dataField("V", QRectF(0, 0, 30, 5), "valor"));
    r.detail().add(Element::dataField("D", QRectF(40, 0, 30, 5), "DATA"));
    const Document doc = r.render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NE(doc.pages[0].findText("100,50"), nullptr);
    EXPECT_NE(doc.pages[0].findText("200,25"), nullptr);
    EXPECT_NE(doc.pages[0].findText("05/03/2024"), nullptr);
    EXPECT_EQ(q.recNo(), 1); // the cursor stays where it was

    QTemporaryDir dir;
    const QString path = dir.filePath("itens.xlsx");
    writeTableXlsx(path, "Relatório", data);
    const XlsxContent x = readXlsx(path);
    EXPECT_EQ(x.text(0, 2), "Valor (R$)");
    EXPECT_EQ(x.text(0, 1), "NOME");
    EXPECT_EQ(x.cell(1, 2).type, "n");
    EXPECT_EQ(x.text(1, 2), "100.5");
    EXPECT_EQ(x.text(3, 1), "Novilha");
    EXPECT_EQ(x.cell(3, 2).type, ""); // null value: blank cell
}

// A listing aligns each column by its field, whatever the first row holds: a grid shows its
// values as text, and a first row may be null or there may be no row at all.
TEST_F(QueryDataTest, ListingsAlignColumnsByTheirFields)
{
    dataset::Query q(&session());
    q.setSql("select id, nome, case when id = 10 then null else valor end valor,"
             " case when id = 10 then null else data end data from trelm.ds_item order by id");
    q.open();
    ui::GridModel model(&q);
    for (const char* campo : {"ID", "NOME", "VALOR", "DATA"})
        model.addColumn(campo, campo, true);
    QTableView view;
    view.setModel(&model);
    const ModelData data(&model);

    auto alinhamentos = [&](GridKind kind) {
        const ListingGrid grid = ListingGrid::fromView(view, &data, kind);
        TF_Listagem5 listing;
        listing.CriaRelatorio(grid);
        QStringList r;
        for (const char* campo : {"ID", "NOME", "VALOR", "DATA"}) {
            const Element* e = listing.report.detail().element(QString("D_") + campo);
            r << ((e->alignment & Qt::AlignRight) ? "R" : "L");
        }
        return r.join("");
    };
    EXPECT_EQ(alinhamentos(GridKind::Plain), "RLRL");
    EXPECT_EQ(alinhamentos(GridKind::TableView), "RRRR");

    // The older listing: numbers right also in an empty grid.
    q.close();
    q.setSql("select id, nome, valor, data from trelm.ds_item where 1 = 0");
    q.open();
    const ListingGrid vazia = ListingGrid::fromView(view, &data, GridKind::Plain);
    ASSERT_EQ(vazia.columns.size(), 4u);
    EXPECT_EQ(vazia.columns[0].type, ListFieldType::LargeInt);
    EXPECT_TRUE(vazia.columns[2].alignment & Qt::AlignRight);
    EXPECT_FALSE(vazia.columns[1].alignment & Qt::AlignRight);
    EXPECT_EQ(vazia.columns[3].type, ListFieldType::DateTime);
}

// A grid's export holds its amounts and dates as values a spreadsheet adds up and sorts, not as
// the texts the grid shows them in; a null is a blank cell, a text a text. Both formats.
TEST_F(QueryDataTest, GridExportKeepsAmountsAndDatesAsValues)
{
    dataset::Query q(&session());
    q.setSql("select id, nome, valor, data, data + time '10:30' quando from trelm.ds_item order by id");
    q.open();
    ui::GridModel model(&q);
    for (const char* campo : {"ID", "NOME", "VALOR", "DATA", "QUANDO"})
        model.addColumn(campo, campo, true);
    QTemporaryDir dir;

    struct Caso {
        int row, col;
        char kind;  // 'n' number, 's' text, 0 blank
        double number;
        const char* text;
    };
    // 2024-03-05 is day 45356 of the spreadsheets' calendar, 2024-01-31 day 45322.
    const std::vector<Caso> casos = {
        {1, 0, 'n', 10, ""},        {1, 1, 's', 0, "Boi"},   {1, 2, 'n', 100.5, ""},
        {1, 3, 'n', 45356, ""},     {1, 4, 'n', 45356.4375, ""},
        {2, 2, 'n', 200.25, ""},    {2, 3, 0, 0, ""},        {3, 2, 0, 0, ""},
        {3, 3, 'n', 45322, ""},     {3, 1, 's', 0, "Novilha"},
    };

    const QString xls = dir.filePath("itens.xls");
    exportGridFile(xls, model);
    const XlsContent b = readXls(xls);
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    const QString xlsx = dir.filePath("itens.xlsx");
    exportGridFile(xlsx, model);
    const XlsxContent x = readXlsx(xlsx);
    ASSERT_TRUE(x.ok);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.col);
        EXPECT_EQ(b.cell(c.row, c.col).kind, c.kind);
        EXPECT_EQ(x.cell(c.row, c.col).type, c.kind ? QString(QChar(c.kind)) : QString());
        if (c.kind == 'n') {
            EXPECT_DOUBLE_EQ(b.cell(c.row, c.col).number, c.number);
            EXPECT_DOUBLE_EQ(x.cell(c.row, c.col).value.toDouble(), c.number);
        } else if (c.kind == 's') {
            EXPECT_EQ(b.cell(c.row, c.col).text, QString::fromUtf8(c.text));
            EXPECT_EQ(x.text(c.row, c.col), QString::fromUtf8(c.text));
        }
    }
    // The day alone in the short-date format, with its time in the date-and-time one.
    EXPECT_NE(b.cell(1, 3).xf, b.cell(1, 4).xf);
    EXPECT_NE(b.cell(1, 3).xf, b.cell(1, 2).xf);
}
