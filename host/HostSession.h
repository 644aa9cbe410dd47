#pragma once

#include <libpq-fe.h>

#include <string>
#include <utility>
#include <vector>

namespace trelm::host {

// What the host hands over to the module as the rows of trelm.trelm_session.
struct HandOver {
    std::vector<std::pair<std::string, std::string>> parameters; // name, value, in order
};

// Writes the hand-over rows ("*BDE*" + name, value, order) on the host's session.
// Returns an empty text on success, else the database's message.
std::string writeHandOver(PGconn* conn, const HandOver& handOver);

// Ends the transaction the hand-over rows were written in, once DBSync returned: committed when
// the module took every row, rolled back when any is left or the transaction failed (DBSync did
// not succeed: the rows, which carry the password, are never committed). Returns false when it
// rolled back; nothing to do outside a transaction.
bool finishHandOver(PGconn* conn);

// Runs a statement without results; returns an empty text on success, else the message.
std::string exec(PGconn* conn, const char* sql);

} // namespace trelm::host
