#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

typedef struct pg_conn PGconn;

namespace trelm::db {

// A database session as the module's database component knew it, over libpq.
//
// It either adopts a foreign connection (the host's: statements then run on the host's session
// and inside whatever transaction the host has open; the after-connect step does not run) or
// opens a connection of its own from its parameter lines ("SERVER NAME", "USER NAME",
// "PASSWORD"), then runs the after-connect step. An adopted connection keeps the client encoding
// its owner chose: the session's texts are converted to and from it (ClientEncoding.h), and a
// character the encoding lacks fails the statement before it is sent.
//
// Statements are written as the product's Oracle database runs them; the session's adapter turns
// them into PostgreSQL (":name" binds, sequences, SYSDATE, USER, package routines, anonymous
// blocks...). A statement outside the supported subset fails with a DatabaseError naming it.
//
// Transactions: outside an explicit transaction every statement commits on its own. Inside one,
// a failed statement is undone alone (the transaction stays usable), as on Oracle. A COMMIT or
// ROLLBACK inside an anonymous block ends all pending work of the session; the session then goes
// on in a new transaction, so inTransaction() stays true and a later commit()/rollback() acts on
// what was done after the block. While block commits are held (holdBlockCommits(): a transaction
// scope holds them for its life) a block run inside the open transaction leaves it to the caller
// instead: its COMMIT hands the block's work to the caller's transaction, its ROLLBACK undoes only
// the block's work since its start or its last COMMIT. With no transaction open a block commits
// as written. An error that no handler of the block takes undoes the block (back to its start or
// its last COMMIT) and nothing else. What a block may hold: PlsqlBlock.h.
class Session {
public:
    Session();
    ~Session();  // closes an own connection; never a foreign one
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- connection -----------------------------------------------------------------------
    // Uses a connection owned by someone else. Any connection the session held is let go first
    // (an own one is closed).
    void adopt(PGconn* foreign);
    // Stops using the current connection without closing it and returns it (an own connection
    // passes to the caller). nullptr when there is none.
    PGconn* release();
    // Connects with the parameter lines unless connected, then runs the after-connect step.
    // Throws DatabaseError when the connection is refused (bad user or password included).
    void open();
    // Closes an own connection, lets go of a foreign one.
    void close();
    // Whether the session has a connection that the server has not ended: a connection closed
    // by the server since the last statement answers false (seen without a round trip).
    bool isConnected() const;
    bool isForeign() const;
    PGconn* handle() const;

    // Parameter lines "name=value", as handed over by the host. param() takes the first line of
    // that name (names compared without regard to case); fallback when there is none.
    void setParams(const QStringList& lines);
    const QStringList& params() const;
    QString param(const QString& name, const QString& fallback = {}) const;

    // Runs on this session right after open() connected it (not after adopt()).
    void setAfterConnect(std::function<void(Session&)> step);

    // Shown every statement this session is asked to run, as its caller wrote it, before it
    // runs (the tests read what a window sends); empty: nothing is shown.
    void setStatementWatcher(std::function<void(const QString& sql)> watcher);

    // --- statements -----------------------------------------------------------------------
    // Runs one statement or anonymous block. Connects first (open()) when not connected.
    // OUT and IN OUT values of a block are written back into params.
    // origin: where the statement comes from (a query's name), carried by a DatabaseError.
    Result execute(const QString& sql, Params& params, const QString& origin = {});
    Result execute(const QString& sql, const Params& params = {}, const QString& origin = {});

    // --- transactions ---------------------------------------------------------------------
    // Starting one while one is open is an error ("already in a transaction"), as on the
    // original component: check inTransaction() first.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // A transaction is open on the connection: this session's own, or one that the owner of an
    // adopted connection left open.
    bool inAnyTransaction() const;
    // All-or-nothing work goes through TransactionScope (TransactionScope.h), not the three
    // calls above. How many scopes are open on this session now: work that must leave the end
    // of the transaction to the scope (an anonymous block's COMMIT) asks here.
    int openScopes() const;
    // Block commits held: counted, so scopes may nest; each hold is matched by one release.
    void holdBlockCommits();
    void releaseBlockCommits();
    bool blockCommitsHeld() const;

    // The translation of a statement as this session runs it (for diagnostics and tests).
    QString translate(const QString& sql);

    // --- database links (DbLink.h) -----------------------------------------------------------
    // A statement or block whose names all carry one link ("TRELM_VEN.PEDIDO@MASTER") runs on
    // that link's session, opened by the opener on first use (it throws, or answers null, for a
    // link that is not configured). Inside a transaction of this session the link session joins
    // it: this session's savepoints, commit and rollback (a block's COMMIT and ROLLBACK included)
    // carry to it, the commit in two phases. A transaction this session did not open (the
    // host's) cannot carry a link's work: a link statement is refused while one is open.
    using LinkOpener = std::function<std::unique_ptr<Session>(const QString& name)>;
    void setLinkOpener(LinkOpener opener);

private:
    friend class TransactionScope;
    // For TransactionScope: counts scopes; sets, releases and returns to savepoints of the open
    // transaction; the number of the transaction open now (it changes whenever the session ends
    // one), so that a scope knows whether its savepoint still exists.
    void enterScope();
    void leaveScope();
    void setSavepoint(const std::string& name);
    void releaseSavepoint(const std::string& name);
    void rollbackToSavepoint(const std::string& name);
    unsigned long long transactionSerial() const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace trelm::db
