#pragma once
// Statements over a database link: "TRELM_VEN.ITEM_PEDIDO_LOTE@MASTER", "SEQ.NEXTVAL@MASTER",
// "TRELM.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER". The session runs a statement (or block) whose
// names all carry the same link on the link's own session, with the suffix taken off. What a
// link cannot run that way (local and linked names in one statement, two links) is refused by
// name: such work is written as separate statements, one per side.

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trelm::db {

struct LinkedStatement {
    QString link;  // the link's name, upper case
    QString sql;   // the statement without the link suffixes
};

// Nothing when the statement names no link. Throws DatabaseError (refused) when it names two links
// or mixes names of the product's schemas with and without the link. Literals, quoted names and
// comments are left alone.
std::optional<LinkedStatement> splitLink(const QString& sql);

// A link name as an installation may configure it: a plain identifier.
bool isLinkName(const QString& name);

class Session;

// The link sessions of one session, and how they follow its unit of work: a link session opens a
// transaction when it is first used inside one of the owner's; the owner's savepoints are set,
// released and rolled back on it too; the owner's commit reaches it in two phases (PREPARE
// TRANSACTION on every link, the owner's commit, COMMIT PREPARED), so that work split between
// the two databases is kept or undone as one. Used by Session only.
class LinkSet {
public:
    using Opener = std::function<std::unique_ptr<Session>(const QString& name)>;
    LinkSet();
    ~LinkSet();
    void setOpener(Opener opener);
    // The link's session, opened on first use. joinTransaction: the owner has a transaction of
    // its own open, which the link session then joins.
    Session& session(const QString& name, bool joinTransaction);
    bool anyOpen() const { return !links_.empty(); }
    void savepoint(const std::string& name);
    void releaseSavepoint(const std::string& name);
    void rollbackToSavepoint(const std::string& name);
    // Runs localCommit between the links' prepare and their final commit. A failure before the
    // local commit undoes everything (localRollback undoes the owner's side); one of the local
    // commit rolls the prepared links back; one of a final commit, after the owner committed, is
    // reported naming the prepared transaction left on the link's server.
    void commit(const std::function<void()>& localCommit, const std::function<void()>& localRollback);
    // Undoes the links' open transactions (errors ignored: the owner's rollback decides).
    void rollback();
    void clear();

private:
    struct Link {
        std::unique_ptr<Session> session;
        std::vector<std::string> savepoints;  // set on the link since it joined, oldest first
    };
    Opener opener_;
    std::map<QString, Link> links_;
};

} // namespace trelm::db
