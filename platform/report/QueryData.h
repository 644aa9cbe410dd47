#pragma once

#include "platform/report/DataSource.h"

namespace trelm::dataset {
class Query;
}

namespace trelm::report {

// The rows of an open query as a report's data: fields by name, captions from the fields'
// display labels, texts by their display formats. The cursor is not moved.
class QueryData : public DataSource {
public:
    explicit QueryData(const dataset::Query& query) : query_(query) {}
    int rowCount() const override;
    QStringList fields() const override;
    QVariant value(int row, int field) const override;
    QString caption(int field) const override;
    QString text(int row, int field) const override;
    using DataSource::value;

private:
    const dataset::Query& query_;
};

} // namespace trelm::report
