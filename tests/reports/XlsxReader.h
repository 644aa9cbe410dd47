#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// Reads back what a spreadsheet file holds (through unzip), to check written files.
struct XlsxCell {
    QString type;  // "s" shared string, "n" number, "" when the cell is absent
    QString value; // the text (shared strings resolved) or the number as written
    int style = 0;
};

struct XlsxContent {
    QStringList sheetNames;
    std::vector<std::vector<XlsxCell>> cells; // first sheet, [row][column]
    QMap<int, double> columnWidths;           // 0-based column
    bool ok = false;

    QString text(int row, int col) const;
    const XlsxCell& cell(int row, int col) const;
};

XlsxContent readXlsx(const QString& path);
