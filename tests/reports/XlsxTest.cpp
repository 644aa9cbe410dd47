/*
 * Exports small tables and grids into temporary folders, then reads each file back with a separate
 * reader, so the checks rest on what was stored and not on what the writer was asked for. The Xlsx
 * tests cover typed and text-based tables, column widths and the choice of format by extension;
 * the Xls tests cover the binary format and its size limits. Refusals are expected as a
 * ReportError: an ADD_FAILURE right after the call turns a silent success into a failed test.
 */
#include "XlsReader.h"
#include "XlsxReader.h"

#include "platform/report/DataSource.h"
#include "platform/report/ReportError.h"
#include "platform/report/Xlsx.h"

#include <QDateTime>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm::report;

namespace {

// The first row gives every column a value of its own type. The second holds nulls and a negative
// fraction, plus the characters & and <, which XML text must escape, so a missing escape would
// break the file or change the name.
TableData typedRows()
{
    TableData data({"NOME", "QUANTIDADE", "VALOR", "EMISSAO", "ALTERACAO"});
    data.addRow({QStringLiteral("Fazenda São João"), 12, 1234.5, QDate(2024, 3, 1),
                 QDateTime(QDate(2024, 3, 1), QTime(14, 30, 0))});
    data.addRow({QStringLiteral("Sítio & <Cia>"), QVariant(), -0.25, QVariant(), QVariant()});
    return data;
}

} // namespace

TEST(Xlsx, TableRowsBecomeTypedCellsUnderTheirFieldNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dados.xlsx");
    writeTableXlsx(path, "Relatório", typedRows());

    const XlsxContent x = readXlsx(path);
    // ASSERT stops the test here, since a file that could not be read would only add misleading
    // cell failures below.
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.sheetNames, QStringList{"Relatório"});
    EXPECT_EQ(x.text(0, 0), "NOME");
    EXPECT_EQ(x.text(0, 4), "ALTERACAO");
    EXPECT_EQ(x.cell(1, 0).type, "s");
    EXPECT_EQ(x.text(1, 0), "Fazenda São João");
    EXPECT_EQ(x.cell(1, 1).type, "n");
    EXPECT_EQ(x.text(1, 1), "12");
    // Stored with a decimal point, whatever separator the screen uses.
    EXPECT_EQ(x.text(1, 2), "1234.5");
    // Dates are serial day numbers with a date format: 1 March 2024 is day 45352.
    EXPECT_EQ(x.text(1, 3), "45352");
    // The number alone would show as 45352; a style other than the default 0 is what sets the date
    // apart.
    EXPECT_NE(x.cell(1, 3).style, 0);
    // 14:30 is 14.5 hours, so the fraction is 14.5 / 24, about 0.604. It is compared as a double
    // because the fraction has no exact decimal text.
    EXPECT_DOUBLE_EQ(x.text(1, 4).toDouble(), 45352 + 14.5 / 24);
    EXPECT_EQ(x.text(2, 0), "Sítio & <Cia>");
    EXPECT_EQ(x.cell(2, 1).type, ""); // null stays a blank cell
    EXPECT_EQ(x.text(2, 2), "-0.25");
}

TEST(Xlsx, ValuesByTheirTextAndColumnsThatOnlyGrow)
{
    // Every value is a string here, so the number and date cells checked below can only come from
    // reading the text. "curto" is shorter than its header and must not narrow the column, while
    // the next row's longer text must widen it.
    TableData data({"DESCRICAO_LONGA_DA_COLUNA", "VALOR", "DATA", "X"});
    data.addRow({QStringLiteral("curto"), QStringLiteral("1.234,50"), QStringLiteral("05/06/2024"), QStringLiteral("a")});
    data.addRow({QStringLiteral("um texto bem mais longo que o título"), QStringLiteral("7"), QVariant(), QVariant()});
    QTemporaryDir dir;
    const QString path = dir.filePath("texto.xlsx");
    // The 3 limits the export to the first three fields, so column X is left out.
    writeTableXlsxByText(path, "Plan1", data, 3);

    const XlsxContent x = readXlsx(path);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text(0, 3), ""); // only the first three fields
    EXPECT_EQ(x.cell(1, 1).type, "n");
    // The dot groups thousands and the comma marks decimals: "1.234,50" becomes 1234.5.
    EXPECT_EQ(x.text(1, 1), "1234.5");
    EXPECT_EQ(x.cell(1, 2).type, "n");
    // The day comes first: 5 June 2024 is 96 days after 1 March, 45352 + 96 = 45448. Read month
    // first, it would be 6 May, 45418.
    EXPECT_EQ(x.text(1, 2), "45448");
    EXPECT_EQ(x.cell(1, 0).type, "s");
    // Header of 25 characters gives 28; a 36-character value later gives 46.
    EXPECT_NEAR(x.columnWidths.value(0), 36 + 10, 1.0);
    // Tested with contains() because value() returns 0 for an absent column and could not tell "no
    // width set" from a width of 0.
    EXPECT_FALSE(x.columnWidths.contains(1));
    EXPECT_NEAR(x.columnWidths.value(2), 20, 1.0);
}

TEST(Xlsx, GridExportWritesXlsxAndRefusesUnknownExtensions)
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Código", "Nome"});
    model.setData(model.index(0, 0), 10, Qt::EditRole);
    model.setData(model.index(0, 1), "Ana");
    model.setData(model.index(1, 0), 11, Qt::EditRole);
    model.setData(model.index(1, 1), "Bia");
    QTemporaryDir dir;

    // The upper-case extension checks that the format is chosen without regard to case.
    const QString ok = dir.filePath("grid.XLSX");
    exportGridFile(ok, model);
    const XlsxContent x = readXlsx(ok);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.text(0, 0), "Código");
    // Row 0 of the file holds the headers, so the model's row 1 is read at row 2.
    EXPECT_EQ(x.text(2, 0), "11");
    EXPECT_EQ(x.text(2, 1), "Bia");

    struct Case {
        const char* file;
        const char* message;
    };
    // A foreign extension and none at all must end in the same message.
    for (const Case c : {Case{"grid.csv", "Extensão de arquivo não suportada!"}, Case{"grid", "Extensão de arquivo não suportada!"}}) {
        const QString path = dir.filePath(c.file);
        try {
            exportGridFile(path, model);
            ADD_FAILURE() << c.file;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // A refused export must leave no file behind.
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(Xlsx, AnUnwritableFileIsReportedPlainly)
{
    try {
        writeTableXlsx("/nonexistent-folder/x.xlsx", "Relatório", typedRows());
        ADD_FAILURE();
    } catch (const ReportError& e) {
        // Only the start is compared, which leaves room for further detail after the sentence.
        EXPECT_TRUE(e.message().startsWith("Não foi possível gravar o arquivo \"/nonexistent-folder/x.xlsx\"."));
    }
}

// The old binary format read back by a reader of its own: every cell as the grid has it. The long
// text crosses the shared-string table's first record into its continuations.
TEST(Xls, GridExportReadsBackCellForCell)
{
    // 3000 + 3 + 2000 = 5003 characters. The two different runs, with "fim" between them, make a
    // lost, repeated or shifted piece show up in the comparison.
    const QString longo = QString(3000, QChar(u'ç')) + QStringLiteral("fim") + QString(2000, QChar(u'ã'));
    QStandardItemModel model(4, 4);
    model.setHorizontalHeaderLabels({"Código", "Nome", "Valor", "Emissão"});
    // Mixes integers, fractions, dates, a null and an empty string. "Fazenda São João" appears
    // twice, so a repeated string must resolve in both places. 1e15 + 0.5 is exact as a double but
    // needs about 16 digits, so a shortened number would be noticed.
    const QVariant linhas[4][4] = {
        {10, QStringLiteral("Fazenda São João"), 1234.5, QDate(2024, 3, 1)},
        {11, QStringLiteral("Sítio Araçá – “Norte”"), -0.25, QVariant()},
        {12, QString(), 0.0, QDateTime(QDate(2024, 3, 1), QTime(18, 0))},
        {13, longo, 1e15 + 0.5, QStringLiteral("Fazenda São João")},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (linhas[r][c].isValid())
                model.setData(model.index(r, c), linhas[r][c], Qt::EditRole);
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.XLS");
    exportGridFile(path, model);

    const XlsContent x = readXls(path);
    ASSERT_EQ(x.error, "");
    EXPECT_EQ(x.sheetNames, QStringList{"Planilha1"});
    // The header row plus four data rows.
    ASSERT_EQ(x.cells.size(), 5u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(x.cell(0, c).kind, 's');
        EXPECT_EQ(x.cell(0, c).text, model.headerData(c, Qt::Horizontal).toString());
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const QVariant& v = linhas[r][c];
            const XlsCell& cell = x.cell(r + 1, c);
            // Date cells match none of these branches, as they are neither strings nor numbers and
            // their text is not empty; they are checked after the loop.
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty()) {
                EXPECT_EQ(cell.kind, 's');
                EXPECT_EQ(cell.text, v.toString());
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double) {
                EXPECT_EQ(cell.kind, 'n');
                // Exact equality is intended: the format stores doubles, so nothing may be
                // rounded.
                EXPECT_EQ(cell.number, v.toDouble());
            } else if (!v.isValid() || v.toString().isEmpty()) {
                EXPECT_EQ(cell.kind, 0) << "an empty grid cell stays empty";
            }
        }
    // Dates are day numbers in a date format: 1 March 2024 is day 45352.
    EXPECT_EQ(x.cell(1, 3).kind, 'n');
    EXPECT_EQ(x.cell(1, 3).number, 45352);
    // 18:00 is three quarters of a day, hence .75.
    EXPECT_EQ(x.cell(3, 3).number, 45352.75);
    EXPECT_NE(x.cell(1, 3).xf, x.cell(1, 0).xf);
}

TEST(Xls, AGridTheFormatCannotHoldOrAnUnwritableFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.xls");
    // Each model is one past a limit: 257 columns against 256, and 65536 rows that become 65537
    // with the header against 65536.
    QStandardItemModel largo(1, 257);
    QStandardItemModel alto(65536, 1);
    for (QStandardItemModel* model : {&largo, &alto}) {
        try {
            exportGridFile(path, *model);
            ADD_FAILURE() << model->rowCount();
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().endsWith("Escolha o formato XLSX.")) << e.message().toStdString();
        }
        // Holds only while nothing has been written to this path, so the refusals must run before
        // the exports at the limits.
        EXPECT_FALSE(QFile::exists(path));
    }
    // At the limits (the header row included) the file is written.
    QStandardItemModel naLargura(1, 256), naAltura(65535, 1);
    for (QStandardItemModel* model : {&naLargura, &naAltura}) {
        exportGridFile(path, *model);
        // remove() succeeds only if the file exists, so it proves the export and clears the path
        // for the next model.
        EXPECT_TRUE(QFile::remove(path)) << model->rowCount();
    }
    // Well within the limits, so the refusal below can only come from the missing folder.
    QStandardItemModel pequeno(1, 1);
    try {
        exportGridFile("/nonexistent-folder/x.xls", pequeno);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), "Não foi possível gravar o arquivo \"/nonexistent-folder/x.xls\".");
    }
}
