#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

class QAbstractItemModel;

namespace trelm::report {

// Rows a report walks: fields by name (case-insensitive), values by row.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fields() const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The field's name as shown to the user (a column title); the field's name by default.
    virtual QString caption(int field) const;
    // The value as shown; displayText() of the value by default.
    virtual QString text(int row, int field) const;

    // -1 when the source has no such field.
    int fieldIndex(const QString& name) const;
    QVariant value(int row, const QString& field) const;
};

// Rows held in memory (tests, computed tables, sub-reports).
class TableData : public DataSource {
public:
    TableData() = default;
    explicit TableData(QStringList fields) : fields_(std::move(fields)) {}

    void addRow(std::vector<QVariant> row) { rows_.push_back(std::move(row)); }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QStringList fields() const override { return fields_; }
    QVariant value(int row, int field) const override;
    using DataSource::value;

private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
};

// The rows of an item model; the fields are the horizontal header texts (or, where a column
// has a name given in `fieldNames`, that name). Values are read with `role`.
class ModelData : public DataSource {
public:
    explicit ModelData(const QAbstractItemModel* model, QStringList fieldNames = {}, int role = Qt::DisplayRole);
    int rowCount() const override;
    QStringList fields() const override { return fields_; }
    QVariant value(int row, int field) const override;
    using DataSource::value;

private:
    const QAbstractItemModel* model_;
    QStringList fields_;
    int role_;
};

// A value as a report shows it when no format is given: dates as dd/mm/yyyy, date-times with
// the time when they have one, numbers with a decimal comma, null as empty.
QString displayText(const QVariant& value);

} // namespace trelm::report
