#pragma once

#include "platform/db/Session.h"

#include <string>

namespace trelm::db {

// All-or-nothing work on a session: the one way a save or delete is written.
//
//     db::TransactionScope tx(session);
//     ...statements, applyUpdates, hooks...
//     tx.commit();
//
// With no transaction open, the scope starts one and commit() commits it. With one open that
// the session started, or an outer scope's, it joins it through a savepoint and commit()
// releases the savepoint: the caller's work is neither committed nor undone, and its own commit
// or rollback decides about both. Leaving the scope without commit() (an exception, an early
// return) rolls back, to the savepoint when it joined, so the caller's earlier work stays.
// Scopes nest. When the work inside ended the transaction itself (a part-way commit), commit()
// and the rollback leave the session as they find it.
// A transaction that neither this session nor any scope started, the one the host left open on
// the connection it handed over, is owned by the outermost scope: committed by commit() and
// rolled back when the scope is left without it. Work the user is told is saved must not wait
// on a commit that may never come (the host's later rollback would take it back).
// An anonymous block run inside a scope leaves its COMMIT to the scope (its ROLLBACK undoes
// only the block's own work); with no scope and no transaction open, a block commits as written.
// Never throws from its destructor.
class TransactionScope {
public:
    explicit TransactionScope(Session& session);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Makes the work permanent (or part of the joined transaction). Once only.
    void commit();
    // Whether the scope joined an open transaction through a savepoint.
    bool joined() const { return !savepoint_.empty(); }
    // Whether the scope took over a transaction left open by the host.
    bool tookOver() const { return tookOver_; }

private:
    Session& session_;
    std::string savepoint_;      // empty: the scope owns the transaction
    unsigned long long serial_;  // the session's transaction when the scope began
    bool done_ = false;
    bool tookOver_ = false;
};

} // namespace trelm::db
