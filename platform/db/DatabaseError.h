#pragma once

#include <QString>

#include <stdexcept>

namespace trelm::db {

// A failure reported by the database or by the SQL adapter. It carries the database's own
// message, its SQLSTATE, the statement as the module wrote it (never the bound values) and
// where it came from (the query or routine that ran it, when the caller said so).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, const QString& sqlState, const QString& statement = {},
                  const QString& origin = {}, bool connectionLost = false);

    // The database's message (first line of libpq's text, without the "ERROR:" prefix).
    const QString& message() const { return message_; }
    // Five-character SQLSTATE; "TRL01" for statements the adapter refuses, "08006" when the
    // connection is lost.
    const QString& sqlState() const { return sqlState_; }
    const QString& statement() const { return statement_; }
    const QString& origin() const { return origin_; }
    bool connectionLost() const { return connectionLost_; }
    // True when the adapter refused the statement before it reached the database.
    bool refusedByAdapter() const { return sqlState_ == QLatin1String(kRefused); }

    static constexpr const char* kRefused = "TRL01";
    static constexpr const char* kConnectionLost = "08006";

private:
    QString message_;
    QString sqlState_;
    QString statement_;
    QString origin_;
    bool connectionLost_;
};

} // namespace trelm::db
