/*
 * Lets a statement name tables on another database as NAME@LINK, and commits the work done there
 * together with the local transaction. splitLink scans the SQL, takes the link name out and
 * returns the text to run on that link. LinkSet opens one Session per link on first use and keeps
 * it in links_, along with the names of the savepoints set on it. Savepoint calls are repeated on
 * each link that has joined the transaction, and commit uses PostgreSQL's two-phase commit around
 * the local commit passed in by the caller.
 */
#include "platform/db/DbLink.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"

#include <QRegularExpression>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

namespace trelm::db {

namespace {

bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }

// A name of the product's own schemas (TRELM, TRELM_VEN, ...): these are the names that must all
// carry the link; aliases, columns, DUAL and the like run wherever the statement runs.
bool productSchema(const QString& part)
{
    // Case is ignored, and one suffix without a further underscore is accepted: trelm_ven matches,
    // TRELM_VEN_X does not.
    static const QRegularExpression schema(QStringLiteral("^TRELM(_[A-Z0-9]+)?$"), QRegularExpression::CaseInsensitiveOption);
    return schema.match(part).hasMatch();
}

// Carries the adapter's own SQLSTATE, so refusedByAdapter() is true for errors raised here.
[[noreturn]] void refuse(const QString& message, const QString& sql)
{
    throw DatabaseError(message, QString::fromLatin1(DatabaseError::kRefused), sql);
}

} // namespace

// Accepts 1 to 30 ASCII characters, the first a letter and the rest letters, digits or
// underscores.
bool isLinkName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    return plain.match(name).hasMatch();
}

// Walks the text once, skipping whatever may contain an "@" that is not a link, and records the
// range of each "@LINK" in cuts. For "SELECT A FROM T@sul" the cut is 15 to 19, the link is SUL
// and the stripped text is "SELECT A FROM T". Returns nullopt when no link is used, and throws
// when a statement would need two databases.
std::optional<LinkedStatement> splitLink(const QString& sql)
{
    if (!sql.contains(QLatin1Char('@')))
        return std::nullopt;
    struct Cut {
        qsizetype from, to;
    };
    std::vector<Cut> cuts;
    QString link, localName;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            for (++i; i < n; ++i) {
                if (sql[i] == QLatin1Char('\'')) {
                    // A doubled quote is a quote inside the literal, so 'a''@b' is skipped as one
                    // string.
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
            }
            ++i;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote or comment takes the rest of the text, so nothing after it is read
            // as a name.
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && identStart(sql[i + 1])) {
            // The bind name is skipped here so that it is not taken for the start of a dotted
            // name.
            for (i += 1; i < n && identPart(sql[i]); ++i) {
            }
        } else if (c.isDigit()) {
            // Letters belong to the number too, so the "e5" of 1e5 is not read as a name.
            for (; i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.')); ++i) {
            }
        } else if (identStart(c)) {
            // A dotted name: schema.table, seq.NEXTVAL, schema.package.routine ...
            const qsizetype start = i;
            int parts = 0;
            QString first;
            for (;;) {
                const qsizetype partStart = i;
                for (; i < n && identPart(sql[i]); ++i) {
                }
                if (parts++ == 0)
                    first = sql.mid(partStart, i - partStart);
                // A dot continues the name only when another part follows, so first keeps the
                // schema and parts counts the pieces: TRELM.ITEM gives TRELM and 2.
                if (i + 1 < n && sql[i] == QLatin1Char('.') && identStart(sql[i + 1]))
                    ++i;
                else
                    break;
            }
            if (i < n && sql[i] == QLatin1Char('@')) {
                qsizetype end = i + 1;
                for (; end < n && identPart(sql[end]); ++end) {
                }
                // Upper case makes "@sul" and "@SUL" the same link in the comparison below and in
                // the result.
                const QString name = sql.mid(i + 1, end - i - 1).toUpper();
                if (name.isEmpty() || !isLinkName(name))
                    refuse(QStringLiteral("Nome de vínculo de banco de dados inválido depois de %1").arg(sql.mid(start, i - start)), sql);
                if (!link.isEmpty() && link != name)
                    refuse(QStringLiteral("A instrução usa dois vínculos de banco de dados (%1 e %2); escreva uma instrução para cada um")
                               .arg(link, name), sql);
                link = name;
                cuts.push_back({i, end});
                i = end;
            } else if (parts >= 2 && productSchema(first) && localName.isEmpty()) {
                // Only remembered for now, because a link may still appear later in the statement;
                // without any link, local names are fine.
                localName = sql.mid(start, i - start);
            }
        } else {
            ++i;
        }
    }
    if (link.isEmpty())
        return std::nullopt;
    if (!localName.isEmpty())
        refuse(QStringLiteral("A instrução mistura nomes locais (%1) e nomes do vínculo de banco de dados %2; escreva uma instrução "
                              "para cada base")
                   .arg(localName, link), sql);
    QString stripped;
    stripped.reserve(sql.size());
    // Copies the stretches between the cuts; the cuts are already in ascending order because the
    // scan runs left to right.
    qsizetype from = 0;
    for (const Cut& cut : cuts) {
        stripped += QStringView(sql).mid(from, cut.from - from);
        from = cut.to;
    }
    stripped += QStringView(sql).mid(from);
    return LinkedStatement{link, stripped};
}

// --- link sessions and the shared unit of work ---------------------------------------------

namespace {

// Sends a transaction-control command on a link's connection; throws its error.
void control(Session& link, const std::string& sql, const QString& name)
{
    PGresult* r = PQexec(link.handle(), sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    QString message;
    QString state = QStringLiteral("XX000");
    if (!ok) {
        // These fields belong to r and must be copied before PQclear. A failure without a server
        // result, such as a dropped connection, has no fields, hence the fallback to
        // PQerrorMessage and XX000.
        const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        const char* st = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        message = QString::fromUtf8(m ? m : PQerrorMessage(link.handle())).trimmed();
        if (st)
            state = QString::fromLatin1(st);
    }
    PQclear(r);
    if (!ok)
        throw DatabaseError(QStringLiteral("Vínculo de banco de dados %1: %2").arg(name, message), state,
                            QString::fromStdString(sql));
}

// For cleanup while another error is already on its way: the result is discarded so that a second
// failure does not replace the first.
void quietly(Session& link, const std::string& sql)
{
    if (link.handle())
        PQclear(PQexec(link.handle(), sql.c_str()));
}

// The session no longer counts a transaction of its own (the server's side was ended apart).
void forgetTransaction(Session& link)
{
    if (!link.inTransaction())
        return;
    try {
        link.rollback();  // the server is idle or the rollback is wanted: either way nothing is lost
    } catch (const DatabaseError&) {
    }
}

// A prepared transaction outlives its connection, so its id must not repeat when a process id is
// reused or the counter restarts; the time covers that, and the counter separates ids made in the
// same millisecond. The result has only letters, digits and underscores, so it can be placed
// between quotes in SQL.
std::string transactionId(Session& link)
{
    static std::atomic<unsigned long long> counter{0};
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return "trelm_" + std::to_string(PQbackendPID(link.handle())) + "_" + std::to_string(now) + "_" + std::to_string(++counter);
}

} // namespace

LinkSet::LinkSet() = default;
LinkSet::~LinkSet() = default;

// Without an opener, session() refuses each link that is not open yet.
void LinkSet::setOpener(Opener opener) { opener_ = std::move(opener); }

// Opens the link on first use and reuses it afterwards. The set owns the Session, so the returned
// reference must not be used after clear(). A refused name is not stored, so a later call asks the
// opener again.
Session& LinkSet::session(const QString& name, bool joinTransaction)
{
    auto it = links_.find(name);
    if (it == links_.end()) {
        std::unique_ptr<Session> s = opener_ ? opener_(name) : nullptr;
        if (!s)
            throw DatabaseError(QStringLiteral("O vínculo de banco de dados \"%1\" não está configurado nesta instalação.").arg(name),
                                QString::fromLatin1(DatabaseError::kRefused));
        it = links_.emplace(name, Link{std::move(s), {}}).first;
    }
    Link& link = it->second;
    if (joinTransaction && !link.session->inTransaction()) {
        link.session->startTransaction();
        // The list starts empty even if the caller already holds savepoints; rollbackToSavepoint
        // recognises a link that joined late by the missing name.
        link.savepoints.clear();
    }
    return *link.session;
}

void LinkSet::savepoint(const std::string& name)
{
    for (auto& [linkName, link] : links_) {
        if (!link.session->inTransaction())
            continue;
        // The Session counts a transaction but the server has none open, and SAVEPOINT is an error
        // outside a transaction block.
        if (PQtransactionStatus(link.session->handle()) == PQTRANS_IDLE)
            control(*link.session, "begin", linkName);
        control(*link.session, "savepoint " + name, linkName);
        // Recorded only after the server accepted it, so the list does not name a savepoint that
        // failed.
        link.savepoints.push_back(name);
    }
}

void LinkSet::releaseSavepoint(const std::string& name)
{
    for (auto& [linkName, link] : links_) {
        // Searched from the back because PostgreSQL resolves a repeated savepoint name to the
        // newest one.
        auto it = std::find(link.savepoints.rbegin(), link.savepoints.rend(), name);
        if (it == link.savepoints.rend() || !link.session->inTransaction())
            continue;
        control(*link.session, "release savepoint " + name, linkName);
        // Releasing a savepoint also ends those set after it: with a, b, c on the list, releasing
        // b leaves only a. The base of a reverse iterator is one place further on, hence
        // std::prev.
        link.savepoints.erase(std::prev(it.base()), link.savepoints.end());
    }
}

void LinkSet::rollbackToSavepoint(const std::string& name)
{
    for (auto& [linkName, link] : links_) {
        if (!link.session->inTransaction())
            continue;
        auto it = std::find(link.savepoints.rbegin(), link.savepoints.rend(), name);
        if (it == link.savepoints.rend()) {
            // The link joined after the savepoint: all it did comes after it.
            forgetTransaction(*link.session);
            link.savepoints.clear();
            continue;
        }
        // ROLLBACK TO keeps the savepoint itself alive, so it is released as well to match the
        // list. PQexec stops at the first failing command and returns its error, so one check
        // covers both.
        control(*link.session, "rollback to savepoint " + name + "; release savepoint " + name, linkName);
        link.savepoints.erase(std::prev(it.base()), link.savepoints.end());
    }
}

void LinkSet::rollback()
{
    for (auto& [linkName, link] : links_) {
        link.savepoints.clear();
        forgetTransaction(*link.session);
    }
}

// First prepares each link, then commits locally, then commits what was prepared. Until
// localCommit returns, any failure undoes the links and is passed on to the caller; after it, the
// local data stays saved even if this method throws.
void LinkSet::commit(const std::function<void()>& localCommit, const std::function<void()>& localRollback)
{
    // Points at the keys of links_, so no link may be removed while commit runs.
    std::vector<std::pair<const QString*, std::string>> prepared;
    auto undoPrepared = [&] {
        for (const auto& [linkName, id] : prepared)
            quietly(*links_.at(*linkName).session, "rollback prepared '" + id + "'");
    };
    try {
        for (auto& [linkName, link] : links_) {
            Session& s = *link.session;
            link.savepoints.clear();
            if (!s.inTransaction())
                continue;
            const PGTransactionStatusType status = PQtransactionStatus(s.handle());
            // The server has no open transaction here, so there is nothing to prepare, only the
            // Session's own count to clear.
            if (status == PQTRANS_IDLE) {
                forgetTransaction(s);
                continue;
            }
            if (status != PQTRANS_INTRANS) {
                forgetTransaction(s);
                throw DatabaseError(QStringLiteral("A transação no vínculo de banco de dados %1 falhou e foi desfeita").arg(linkName),
                                    QStringLiteral("25P02"));
            }
            const std::string id = transactionId(s);
            // After this succeeds the work is stored on the server apart from the connection, and
            // only COMMIT PREPARED or ROLLBACK PREPARED ends it. Servers with
            // max_prepared_transactions at zero refuse the command.
            PGresult* r = PQexec(s.handle(), ("prepare transaction '" + id + "'").c_str());
            // An aborted transaction answers PREPARE with a plain ROLLBACK: that is a failure too.
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "PREPARE TRANSACTION") == 0;
            const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            const QString message = QString::fromUtf8(m ? m : "a transação não pôde ser preparada");
            PQclear(r);
            // Done before the check so that the Session stops counting the transaction whether or
            // not it was prepared.
            forgetTransaction(s);
            if (!ok)
                throw DatabaseError(QStringLiteral("Vínculo de banco de dados %1: %2").arg(linkName, message), QStringLiteral("XX000"));
            prepared.emplace_back(&linkName, id);
        }
    } catch (...) {
        // Has to come before undoPrepared, because PostgreSQL does not run ROLLBACK PREPARED
        // inside a transaction block.
        for (auto& [linkName, link] : links_)
            forgetTransaction(*link.session);
        undoPrepared();
        localRollback();
        throw;
    }
    try {
        localCommit();
    } catch (...) {
        // The local commit failed, so the prepared links must go too; left alone they would keep
        // their locks.
        undoPrepared();
        throw;
    }
    // The local commit can no longer be taken back, so one failing link does not stop the others.
    // The first failure is kept and thrown after the loop, with the prepared id needed to finish
    // that transaction by hand.
    std::optional<DatabaseError> late;
    for (const auto& [linkName, id] : prepared) {
        try {
            control(*links_.at(*linkName).session, "commit prepared '" + id + "'", *linkName);
        } catch (const DatabaseError& e) {
            if (!late)
                late = DatabaseError(QStringLiteral("A gravação foi concluída nesta base, mas não na base do vínculo %1: a transação "
                                                    "preparada %2 ficou pendente no servidor do vínculo (%3)")
                                         .arg(*linkName, QString::fromStdString(id), e.message()),
                                     e.sqlState());
        }
    }
    if (late)
        throw *late;
}

// Destroys the sessions, so references obtained from session() become invalid.
void LinkSet::clear() { links_.clear(); }

} // namespace trelm::db
