#pragma once

// Anonymous PL/SQL blocks: parsed once per distinct text (the session caches the result with its
// statements) and run statement by statement on the session, each statement through the same
// adapter path as a statement sent alone, kept prepared on the connection: a loop costs at most one
// round trip per statement and row, with no parsing; a loop whose body is plain INSERT, UPDATE and
// DELETE that no handler encloses sends its rows in batches without waiting for each answer (a
// failure undoes the whole block either way). Nothing runs as server-side PL/pgSQL and no second
// SQL dialect is involved: conditions are SQL boolean expressions that the server evaluates, unless
// they only compare the block's own values (SQL%ROWCOUNT, locals, record fields, binds, literals),
// which costs no round trip.
//
// Names: a local variable or a loop record's field is read as a bind. In a statement that reads
// tables Oracle would read a column of the same name instead: a local named as a column of the
// product's tables is refused there (call it v_...).
//
// What a block may hold:
//   DECLARE with scalar types (NUMBER, INTEGER, VARCHAR2, CHAR, DATE, CLOB...), a column's or a
//     variable's %TYPE, CONSTANT, NOT NULL and defaults;
//   INSERT, UPDATE, DELETE, LOCK TABLE, SELECT ... INTO (NO_DATA_FOUND, TOO_MANY_ROWS), calls of
//     package routines (OUT and IN OUT values come back to binds bound OUT or IN OUT and to local
//     variables), assignments to binds, locals and package variables, NULL;
//   IF ... THEN ... ELSIF ... ELSE ... END IF; cursor FOR loops over a query (FOR r IN (SELECT
//     ...) LOOP, with r.column usable inside; the rows are read when the loop starts);
//     LOOP ... EXIT [WHEN ...] ... END LOOP;
//   SQL%ROWCOUNT, SQL%FOUND, SQL%NOTFOUND of the last INSERT/UPDATE/DELETE/SELECT INTO;
//   nested blocks; EXCEPTION WHEN NO_DATA_FOUND | TOO_MANY_ROWS | DUP_VAL_ON_INDEX | OTHERS
//     (joined by OR), RAISE, RAISE of those exceptions, RAISE_APPLICATION_ERROR(-20nnn, text);
//   COMMIT and ROLLBACK anywhere (their meaning: Session.h).
// Anything else (WHILE, numeric FOR, CASE statements, cursors, EXECUTE IMMEDIATE, labels, GOTO,
// user exceptions...) is refused by name before the block runs.
//
// Failures: an error no handler takes undoes the whole block (back to its start or its last
// COMMIT) and reaches the caller; a handled one undoes only its own statement.

#include "platform/db/OracleSql.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trelm::db {

// A value of the block: a local variable, a field of a loop's record or SQL%ROWCOUNT. Statements
// read them as binds whose names start with '#'.
struct Local {
    QVariant value;
    FieldType type = FieldType::Unknown;
};
using Locals = QHash<QString, Local>;

// A condition the runner can decide without the server: comparisons of the block's values and
// literals, IS [NOT] NULL, AND, OR, NOT. Anything it cannot decide goes to the server.
struct Condition {
    enum Op { And, Or, Not, Compare, IsNull, IsNotNull };
    struct Operand {
        enum Kind { Bind, Local, Number, Text, Null };
        Kind kind = Null;
        QString name;      // Bind, Local
        QVariant literal;  // Number (double), Text (QString)
    };
    Op op = Compare;
    std::shared_ptr<const Condition> a, b;  // And, Or, Not (a)
    Operand left, right;                    // Compare, IsNull, IsNotNull (left)
    QString comparison;                     // =, <>, <, >, <=, >=
};

// The predefined exceptions a handler or RAISE may name, and the SQLSTATE that stands for each;
// null for any other name.
struct NamedException {
    const char* name;
    const char* state;
    const char* message;
};
const NamedException* namedException(const QString& name);

struct BlockStatement;
using Statements = std::vector<BlockStatement>;

struct Block {
    struct Variable {
        QString name;                       // its bind name: '#' + upper-case name (+ '@n' when it hides another)
        FieldType type = FieldType::Unknown;
        std::shared_ptr<SqlText> initial;   // SELECT of the initial value, or null
        std::shared_ptr<SqlText> typeProbe; // column%TYPE: a query with no rows giving the column's type,
        mutable std::optional<FieldType> probed;  // run once, at the block's first run on the session
    };
    std::vector<Variable> variables;
    Statements body;
    struct Handler {
        QStringList states;                 // SQLSTATEs taken; empty: OTHERS
        Statements body;
    };
    std::vector<Handler> handlers;
};

struct BlockStatement {
    enum Kind { Nested, Null, Commit, Rollback, Sql, Call, Assign, Raise, If, Loop, Exit };
    Kind kind = Null;
    QString source;                       // the statement as written, for messages
    bool guarded = false;                 // a handler of this block encloses it: a failure must undo it alone
    std::shared_ptr<Block> block;         // Nested
    SqlText sql;                          // Sql, Call (CALL/SELECT), Assign (SELECT of the value), Raise (SELECT
                                          // of the message), Loop (the query), Exit (SELECT of the condition)
    QStringList outTargets;               // Sql: INTO targets; Call: each argument's bind or '#'+local name, or ""
    QString argumentModes;                // Call: the routine's mode of each argument ('i', 'o', 'b'); empty: unknown
    enum Target { BindTarget, LocalTarget, PackageTarget };
    Target target = BindTarget;           // Assign
    QString targetName;                   // Assign: bind name, '#'+local, or setting name
    bool countsRows = false;              // Sql: sets SQL%ROWCOUNT

    // Raise: re-raise the error being handled (state empty), a named exception (state, message),
    // or RAISE_APPLICATION_ERROR (code -20nnn, message from sql).
    QString state, message;
    int code = 0;

    // If: the conditions in order, then ELSE; Exit: condition (WHEN) or none.
    struct Branch {
        SqlText condition;
        std::shared_ptr<const Condition> local;  // the same, decided here when it can be
        Statements body;
    };
    std::vector<Branch> branches;
    Statements otherwise;

    // Loop: body; over a query when record is set ('#' + name), its fields as the body uses them.
    Statements body;
    QString record;
    QStringList fields;                   // upper-case names read as record + '.' + name
};

// Parses a block whose BEGIN or DECLARE is at tokens[i]; i ends after its END and ';'. Throws
// DatabaseError (refused) naming what is not supported.
std::shared_ptr<Block> parseBlock(Catalog& catalog, const QString& source, const std::vector<Token>& tokens, size_t& i);

// The SQL of a parsed block, one statement a line (diagnostics and tests).
QStringList describe(const Block& block);

// What running a block needs of its session.
class BlockHost {
public:
    virtual ~BlockHost() = default;
    // Runs one translated statement with the block's binds and locals. protect: under a savepoint
    // of its own, so that a failure undoes it alone and the transaction goes on.
    virtual Result runInBlock(const SqlText& st, const Params* params, const Locals* locals, bool protect,
                              const QString& statement, const QString& origin) = 0;
    // Runs statements, each already run (and so prepared) with the same kinds of values, for the
    // rows [from, to) without waiting for each answer: setRow(r) puts row r's values in locals
    // before its statements are bound. Returns the rows affected by the last statement, or nothing
    // when it could not run them so (nothing was sent). Throws the first failure; the
    // transaction is then aborted and the caller must undo.
    virtual std::optional<long long> runPipelined(const std::vector<const SqlText*>& statements, int from, int to,
                                                  const std::function<void(int)>& setRow, const Params* params,
                                                  const Locals* locals, const QString& statement, const QString& origin) = 0;
    // Transaction control text ("begin", "commit", "savepoint x"...); throws on failure.
    virtual void control(const char* sql, const QString& statement, const QString& origin) = 0;
    // Like control(), but failures are ignored (undoing after an error).
    virtual void controlQuietly(const char* sql) = 0;
    // True when a transaction is open on the server (the caller's, the host's or a scope's).
    virtual bool transactionOpen() = 0;
    // True when the caller asked that blocks leave their COMMIT and ROLLBACK to it.
    virtual bool commitsDeferred() = 0;
};

// Runs a parsed block (PlsqlRun.cpp). OUT values and assigned binds go into params.
void runBlock(const Block& block, BlockHost& host, Params* params, const QString& statement, const QString& origin);

} // namespace trelm::db
