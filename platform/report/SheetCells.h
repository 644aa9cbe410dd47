#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/ui/ItemRoles.h"

namespace trelm::report {

// A value into a cell of a spreadsheet writer (one with writeText, writeNumber, writeInteger,
// writeDate and writeDateTime): numbers as numbers, dates as dates, null as an empty cell,
// Booleans as "True" or "False", the rest as text.
template <typename Book>
void writeCellValue(Book& book, int row, int col, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        book.writeNumber(row, col, v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        book.writeInteger(row, col, v.toLongLong());
        break;
    case QMetaType::QDate:
        book.writeDate(row, col, v.toDate());
        break;
    case QMetaType::QDateTime:
        book.writeDateTime(row, col, v.toDateTime());
        break;
    case QMetaType::Bool:
        book.writeText(row, col, v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    default:
        book.writeText(row, col, v.toString());
    }
}

// A grid into the writer's sheet: the horizontal headers in row 0, then each row's values (the
// stored value where the model offers it, else the edit text, else the display text).
template <typename Book>
void writeModelCells(Book& book, const QAbstractItemModel& model)
{
    const int cols = model.columnCount();
    for (int c = 0; c < cols; ++c)
        book.writeText(0, c, model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < cols; ++c) {
            const QModelIndex i = model.index(r, c);
            QVariant v = model.data(i, ui::CellValueRole);
            if (!v.isValid())
                v = model.data(i, Qt::EditRole);
            if (!v.isValid())
                v = model.data(i, Qt::DisplayRole);
            writeCellValue(book, r + 1, c, v);
        }
}

// The message of a file that could not be written, with the reason when there is one.
inline QString cannotWriteFile(const QString& path, const QString& why = {})
{
    QString m = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path);
    if (!why.isEmpty())
        m += QLatin1Char(' ') + why;
    return m;
}

} // namespace trelm::report
