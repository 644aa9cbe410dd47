#pragma once

#include "platform/db/Params.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::db {

// One column of a result, named as Oracle would name it: unquoted names (which PostgreSQL folds
// to lower case) come back in upper case; names holding upper-case letters, blanks or accents
// (quoted aliases such as "Data" or "Número Ordem Compra") come back as written.
struct Column {
    QString name;
    FieldType type = FieldType::Unknown;
    unsigned int pgType = 0;  // PostgreSQL type oid (a domain's base type)
    int size = 0;             // declared length of varchar/char columns, else 0
    int precision = 0;        // numeric(p,s): p; 0 when not declared
    int scale = -1;           // numeric(p,s): s; -1 when not declared
};

// The rows of one statement, fully fetched, with typed values:
// Integer -> qlonglong, Float -> double, DateTime -> QDateTime (the wall clock as stored, in the
// system's time zone, so it compares with local times),
// String/Memo -> QString, Blob -> QByteArray, Boolean -> bool; SQL NULL -> a null QVariant of the
// column's type (QVariant::isNull() is true).
class Result {
public:
    Result() = default;
    Result(const Result&) = default;
    Result(Result&&) noexcept = default;
    Result& operator=(const Result&) = default;
    Result& operator=(Result&&) noexcept = default;
    ~Result();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const std::vector<Column>& columns() const { return columns_; }
    const Column& column(int index) const { return columns_.at(index); }
    // Index of a column by name, without regard to case; -1 when there is none.
    int indexOf(const QString& name) const;

    const std::vector<QVariant>& row(int index) const { return rows_.at(index); }
    const QVariant& value(int row, int column) const { return rows_.at(row).at(column); }
    // Throws DatabaseError when the column does not exist.
    QVariant value(int row, const QString& column) const;
    bool isNull(int row, int column) const { return value(row, column).isNull(); }

    // Rows touched by INSERT/UPDATE/DELETE (and rows returned by a query); 0 otherwise.
    long long rowsAffected() const { return rowsAffected_; }

    // For the session: filling a result.
    void setColumns(std::vector<Column> columns) { columns_ = std::move(columns); }
    void addRow(std::vector<QVariant> row) { rows_.push_back(std::move(row)); }
    void setRowsAffected(long long n) { rowsAffected_ = n; }
    std::vector<std::vector<QVariant>>& rows() { return rows_; }
    const std::vector<std::vector<QVariant>>& rows() const { return rows_; }

private:
    std::vector<Column> columns_;
    std::vector<std::vector<QVariant>> rows_;
    long long rowsAffected_ = 0;
};

} // namespace trelm::db
