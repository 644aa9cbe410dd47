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
// The outermost scope owns the transaction: it starts one or takes over the one open (the
// caller's, or the host's left open on an adopted connection); commit() commits it with the
// caller's earlier work, and leaving without commit() (an exception, an early return) rolls
// all of it back. A scope inside another joins it through a savepoint: commit() releases the
// savepoint, leaving without it rolls back to the savepoint, and the outer scope decides.
// Scopes nest. When the work inside ended the transaction
// itself (a part-way commit), commit() and the rollback leave the session as they find it.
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

private:
    Session& session_;
    std::string savepoint_;      // empty: the scope owns the transaction
    unsigned long long serial_;  // the session's transaction when the scope began
    bool done_ = false;
};

} // namespace trelm::db
