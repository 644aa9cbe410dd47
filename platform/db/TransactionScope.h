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
// With no transaction open, the scope starts one and commit() commits it. With one open (an
// outer scope's, one the caller started, or the host's on an adopted connection) it joins it
// through a savepoint and commit() releases the savepoint: the caller's work is neither
// committed nor undone, and its own commit or rollback decides about both. Leaving the scope
// without commit() (an exception, an early return) rolls back, to the savepoint when it joined,
// so the caller's earlier work stays. Scopes nest. When the work inside ended the transaction
// itself (a part-way commit), commit() and the rollback leave the session as they find it.
// An anonymous block run inside a scope leaves its COMMIT to the scope (its ROLLBACK undoes
// only the block's own work); with no scope and no transaction open, a block commits as written.
// Never throws from its destructor.
//
// A save the user is told of (the record editor's) is built with TakeOverForeign: a
// transaction that neither this session nor any scope started, the one the host left open on
// the connection it handed over, is then owned by the scope, committed by commit() and rolled
// back when the scope is left without it. The save must not wait on a commit that may never
// come. A transaction the session started, or an outer scope's, is joined as above.
class TransactionScope {
public:
    enum Mode { JoinOpen, TakeOverForeign };
    explicit TransactionScope(Session& session, Mode mode = JoinOpen);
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
