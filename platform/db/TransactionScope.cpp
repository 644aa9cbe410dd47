#include "platform/db/TransactionScope.h"

namespace trelm::db {

TransactionScope::TransactionScope(Session& session, Mode mode) : session_(session)
{
    if (mode == TakeOverForeign && session_.openScopes() == 0 && !session_.inTransaction() &&
        session_.inAnyTransaction()) {
        // The host's transaction: the session adopts it as its own (no BEGIN is sent on a
        // connection already in one), so commit() below ends it.
        session_.startTransaction();
        tookOver_ = true;
    } else if (session_.inAnyTransaction()) {
        // Nested scopes are strictly nested, so the depth names each savepoint apart.
        savepoint_ = "trl_scope" + std::to_string(session_.openScopes() + 1);
        session_.setSavepoint(savepoint_);
    } else {
        session_.startTransaction();
    }
    serial_ = session_.transactionSerial();
    // From here on the session counts this scope, and an anonymous block's COMMIT or ROLLBACK
    // is left to it.
    session_.enterScope();
}

TransactionScope::~TransactionScope()
{
    if (!done_) {
        try {
            if (joined()) {
                if (session_.transactionSerial() == serial_ && session_.isConnected())
                    session_.rollbackToSavepoint(savepoint_);
            } else if (session_.inTransaction()) {
                session_.rollback();
            }
        } catch (...) {
            // A lost connection has nothing left to undo; the error that left the scope is the
            // one the caller sees.
        }
    }
    session_.leaveScope();
}

void TransactionScope::commit()
{
    if (done_)
        return;
    if (joined()) {
        // The joined transaction may have been ended by the work inside (a part-way commit):
        // its savepoint went with it.
        if (session_.transactionSerial() == serial_)
            session_.releaseSavepoint(savepoint_);
        done_ = true;
        return;
    }
    done_ = true; // before COMMIT: one that fails has ended the transaction on the server already
    if (session_.inTransaction())
        session_.commit();
}

} // namespace trelm::db
