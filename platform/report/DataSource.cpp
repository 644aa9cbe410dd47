/*
 * Finds report fields by name, reads their values from rows in memory or from a Qt item model, and
 * turns values into display text. Reads by name resolve to an index and then go through the
 * virtual indexed read, so a source only has to supply that one. An unknown field yields an
 * invalid QVariant, which displayText shows as empty.
 */
#include "platform/report/DataSource.h"

#include "platform/format/Format.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>

namespace trelm::report {

int DataSource::fieldIndex(const QString& name) const
{
    // When names differ only in case, the first one wins.
    const QStringList list = fields();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DataSource::caption(int field) const { return fields().value(field); }

QString DataSource::text(int row, int field) const { return displayText(value(row, field)); }

QVariant DataSource::value(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    return i < 0 ? QVariant() : value(row, i);
}

QVariant TableData::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0)
        return {};
    const auto& r = rows_[row];
    // A row may hold fewer values than there are fields; the rest read as invalid.
    return field < static_cast<int>(r.size()) ? r[field] : QVariant();
}

ModelData::ModelData(const QAbstractItemModel* model, QStringList fieldNames, int role)
    : model_(model), role_(role)
{
    // Names are taken once, here, so columns the model gains later stay out of reach of value(). A
    // null model gives no fields and no rows.
    const int n = model_ ? model_->columnCount() : 0;
    for (int c = 0; c < n; ++c) {
        if (c < fieldNames.size() && !fieldNames[c].isEmpty())
            fields_ << fieldNames[c];
        else
            fields_ << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
}

int ModelData::rowCount() const { return model_ ? model_->rowCount() : 0; }

QVariant ModelData::value(int row, int field) const
{
    if (!model_ || field < 0 || field >= fields_.size())
        return {};
    return model_->data(model_->index(row, field), role_);
}

QString displayText(const QVariant& value)
{
    // Must come before the conversions: a null double would otherwise print as a zero.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return format::dateToStr(value.toDate());
    case QMetaType::QDateTime:
        return format::dateTimeToStr(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return format::floatToStr(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace trelm::report
