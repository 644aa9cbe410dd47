#pragma once

// The Oracle-text adapter: turns the module's statements, written as the product's Oracle
// database runs them, into PostgreSQL with the same meaning, or refuses them naming the
// construct. Used by Session; public for its tests.

#include "platform/db/Params.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace trelm::db {

// What the adapter needs to know of the database to resolve Oracle names.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual bool schemaExists(const QString& schema) = 0;                  // lower-case name
    virtual QStringList packageSchemas(const QString& package) = 0;        // schemas "<s>__<package>"
    virtual QStringList sequenceSchemas(const QString& sequence) = 0;      // schemas holding it
    // 'p' procedure, 'f' function, 0 unknown
    virtual char routineKind(const QString& schema, const QString& routine) = 0;
    // The argument modes of each routine of that name, one letter an argument as the server has
    // them ('i' in, 'o' out, 'b' in out, 'v' variadic); empty when unknown.
    virtual QStringList argumentModes(const QString& schema, const QString& routine)
    {
        Q_UNUSED(schema);
        Q_UNUSED(routine);
        return {};
    }
    // True when some table or view of the product's schemas has a column of that (lower-case) name.
    virtual bool columnExists(const QString& column)
    {
        Q_UNUSED(column);
        return false;
    }
};

struct Token {
    enum Kind { Word, Quoted, String, Number, Bind, Punct, Space, Comment };
    Kind kind;
    QString text;  // the token as written (binds without the colon, quoted names without quotes)
    bool is(const char* word) const;  // a word, compared without regard to case
    bool isPunct(const char* p) const { return kind == Punct && text == QLatin1String(p); }
};

// Navigation over tokens: the first significant token (not blank, not comment) from i, the last
// one before i (size_t(-1) when none), the ")" closing the "(" at i (end when none), and the
// dotted name starting at i (its parts, words in upper case; *after is the index after it).
size_t skipBlanks(const std::vector<Token>& tokens, size_t i, size_t end);
size_t previousToken(const std::vector<Token>& tokens, size_t i, size_t begin);
size_t closingParen(const std::vector<Token>& tokens, size_t i, size_t end);
QStringList dottedName(const std::vector<Token>& tokens, size_t i, size_t end, size_t* after, bool* quoted);
// The arguments between the "(" at open and its ")" at close: [begin, end) of each, split at the
// commas outside inner parentheses (one empty range for "()").
std::vector<std::pair<size_t, size_t>> splitArguments(const std::vector<Token>& tokens, size_t open, size_t close);

// How deep a statement's derived tables and special functions, or a block's nested blocks, IFs
// and LOOPs, may go: text stored as data reaches the adapter, and deeper nesting is refused by
// name rather than exhausting the stack.
inline constexpr int kMaxNesting = 64;

// Splits Oracle SQL or PL/SQL text into tokens. Throws DatabaseError on an unterminated literal,
// quoted name or comment.
std::vector<Token> tokenize(const QString& text);

// One PostgreSQL statement with positional parameters: binds[i] is the (upper-case) bind name
// of $i+1. Names that start with '#' are local variables of an anonymous block.
struct SqlText {
    QString sql;
    QStringList binds;
    bool needsTransaction = false;  // LOCK TABLE: runs inside a transaction even under autocommit
};

// A parsed anonymous block, ready to run (PlsqlBlock.h).
struct Block;

struct Translation {
    enum Kind { Statement, AnonymousBlock, SetRole };
    Kind kind = Statement;
    SqlText statement;                    // Statement
    std::shared_ptr<Block> block;         // AnonymousBlock
    QString role;                         // SetRole: lower-case role name
    QString password;                     // SetRole with IDENTIFIED BY (never cached or shown)
    bool hasPassword = false;
};

// Translates the tokens of one statement, between prefix and suffix: the block parser's way to
// the adapter, with the block's own names already turned into binds named '#...'.
SqlText translateStatement(Catalog& catalog, const QString& source, std::vector<Token> tokens,
                           const QString& prefix = {}, const QString& suffix = {});

class OracleTranslator {
public:
    explicit OracleTranslator(Catalog& catalog) : catalog_(catalog) {}
    Translation translate(const QString& oracleText);

    // The statement text with any role password masked, for messages.
    static QString redact(const QString& text);

private:
    Catalog& catalog_;
};

} // namespace trelm::db
