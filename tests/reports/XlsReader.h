#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Reads back an old binary spreadsheet (.xls): the compound file through libgsf's reader, then
// the workbook stream's records (shared strings with their continuations, the sheets, text and
// number cells of the first sheet).
struct XlsCell {
    char kind = 0;  // 's' text, 'n' number, 0 when the cell is absent
    QString text;
    double number = 0;
    int xf = 0;
};

struct XlsContent {
    QStringList sheetNames;
    std::vector<std::vector<XlsCell>> cells;  // first sheet, [row][column]
    QString error;                            // empty when the file read whole

    const XlsCell& cell(int row, int col) const;
};

XlsContent readXls(const QString& path);
