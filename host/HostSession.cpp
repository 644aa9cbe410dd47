/*
 * Writes the hand-over rows on a libpq session and later settles the transaction they sit in.
 * writeHandOver opens no transaction, so the caller begins one first. finishHandOver belongs after
 * the module has read the rows, and it uses exec for the closing statement.
 */
#include "host/HostSession.h"

#include <string>

namespace trelm::host {

std::string exec(PGconn* conn, const char* sql)
{
    PGresult* r = PQexec(conn, sql);
    std::string err;
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        err = PQerrorMessage(conn);
    PQclear(r);
    return err;
}

std::string writeHandOver(PGconn* conn, const HandOver& handOver)
{
    int order = 1;
    for (const auto& [name, value] : handOver.parameters) {
        const std::string rowName = "*BDE*" + name;
        const std::string n = std::to_string(order++);
        // These are bare pointers, so rowName and n must live until the insert has run.
        const char* values[3] = {rowName.c_str(), value.c_str(), n.c_str()};
        PGresult* r = PQexecParams(conn,
            "insert into trelm.trelm_session (name, c_value, n_value) values ($1, $2, $3::numeric)",
            3, nullptr, values, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            return PQerrorMessage(conn);
    }
    return {};
}

bool finishHandOver(PGconn* conn)
{
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    if (status == PQTRANS_IDLE)
        return true;
    bool taken = false;
    // Only a healthy transaction may reach the commit: PostgreSQL answers "commit" on a failed one
    // without an error, yet rolls it back.
    if (status == PQTRANS_INTRANS) {
        // The rows this session wrote and the module did not take (each session sees only its own).
        PGresult* r = PQexec(conn, "select count(*) from trelm.trelm_session where name like '*BDE*%'");
        // If the count itself fails, taken stays false and the rows are rolled back.
        taken = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && std::string(PQgetvalue(r, 0, 0)) == "0";
        PQclear(r);
    }
    if (taken && exec(conn, "commit").empty())
        return true;
    exec(conn, "rollback");
    return false;
}

} // namespace trelm::host
