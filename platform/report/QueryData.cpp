/*
 * Presents a query's records to reports as a table addressed by row and field index. text() builds
 * on value(), which answers bad indexes with an invalid value, and adds the field's display rules.
 */
#include "platform/report/QueryData.h"

#include "platform/dataset/Query.h"
#include "platform/format/Format.h"

namespace trelm::report {

// A query that is not active counts as having no rows, so value() then returns nothing for any
// index.
int QueryData::rowCount() const { return query_.isActive() ? query_.recordCount() : 0; }

QStringList QueryData::fields() const { return query_.fieldNames(); }

QVariant QueryData::value(int row, int field) const
{
    if (field < 0 || field >= query_.fieldCount() || row < 0 || row >= rowCount())
        return {};
    return query_.valueAt(row, field);
}

// `field` must be a valid index, as it goes to the query unchecked.
QString QueryData::caption(int field) const
{
    const dataset::Field& f = query_.field(field);
    return f.displayLabel.isEmpty() ? f.name() : f.displayLabel;
}

QString QueryData::text(int row, int field) const
{
    // Reading the value first also screens out bad indexes before the field is looked up.
    const QVariant v = value(row, field);
    if (v.isNull() || !v.isValid())
        return {};
    // The field's display rules, applied to a row other than the current one.
    const dataset::Field& f = query_.field(field);
    // A display format on any other type is ignored, and the value goes on to the mask test and
    // then the plain text.
    if (!f.displayFormat.isEmpty()) {
        if (f.type() == db::FieldType::Float || f.type() == db::FieldType::Integer)
            return format::formatFloat(f.displayFormat, v.toDouble());
        if (f.type() == db::FieldType::DateTime)
            return format::formatDateTime(f.displayFormat, v.toDateTime());
    }
    if (!f.editMask.isEmpty() && (f.type() == db::FieldType::String || f.type() == db::FieldType::Unknown))
        return format::formatMaskText(f.editMask, v.toString());
    return displayText(v);
}

} // namespace trelm::report
