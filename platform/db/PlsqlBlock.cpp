/*
 * Turns the tokens of an anonymous PL/SQL block into a tree of statements with translated SQL, and
 * refuses unsupported constructs by throwing DatabaseError. parseBlock starts the Parser, a
 * recursive descent whose methods take the index of the next token and move it past what they
 * read. Names live in a stack of scopes and become binds as a statement's tokens are rewritten, so
 * a variable must be declared before the statements that use it are read. Conditions that merely
 * compare values also get a form that can be decided without the server. With the tree complete,
 * markGuarded flags the statements under handlers; describe flattens a tree into lines.
 */
#include "platform/db/PlsqlBlock.h"

#include "platform/db/DatabaseError.h"


namespace trelm::db {

namespace {

// Being [[noreturn]], it may stand as the last statement of a function that returns a value, as in
// statementEnd, conditionEnd and scalarType. Callers in the parser pass the text of the whole
// block, so the error carries the block in redacted form and not the single statement that failed.
[[noreturn]] void refuse(const QString& message, const QString& statement)
{
    throw DatabaseError(message, QString::fromLatin1(DatabaseError::kRefused), OracleTranslator::redact(statement));
}

// --- parsing ---------------------------------------------------------------------------------

class Parser {
public:
    // The source and the tokens are kept by reference, so both must outlive the parser. The tokens
    // must not change meanwhile, because positions are held as plain indexes into them.
    Parser(Catalog& catalog, const QString& source, const std::vector<Token>& tokens)
        : catalog_(catalog), source_(source), t_(tokens)
    {
    }

    std::shared_ptr<Block> block(size_t& i, size_t end);

private:
    // One visible name, either a scalar variable (record is -1) or the record of a FOR loop. For a
    // record, bind is a prefix: rewrite appends '.' and the field, so column NAME of record R is
    // bound as #R.NAME. The '#' keeps these binds apart from the caller's own, since an Oracle
    // identifier begins with a letter.
    struct Name {
        QString name;  // upper case, as written
        QString bind;  // '#' + name (+ '@n')
        FieldType type = FieldType::Unknown;
        std::shared_ptr<SqlText> typeProbe;  // a column's %TYPE, known when the block runs
        int record = -1;                     // a loop's record: index into records_
    };

    // --- tokens (OracleSql.h) ---------------------------------------------------------------
    size_t skip(size_t i, size_t end) const { return skipBlanks(t_, i, end); }
    // Takes the index of a token already read and gives the next one that is not blank, or a value
    // not below end when there is none. Callers must compare with end before indexing.
    size_t nextSig(size_t i, size_t end) const { return skip(i + 1, end); }
    // Gives size_t(-1) when no significant token stands between begin and i. rewrite depends on
    // that to tell the first word of its range, which has no neighbour to judge it by.
    size_t prevSig(size_t i, size_t begin) const { return previousToken(t_, i, begin); }
    // Refuses where no closing parenthesis is found before end, so callers may use the result as a
    // valid index without testing it.
    size_t matching(size_t i, size_t end) const
    {
        const size_t close = closingParen(t_, i, end);
        if (close >= end)
            refuse(QStringLiteral("Parêntese sem fechamento no bloco"), source_);
        return close;
    }
    QStringList chain(size_t i, size_t end, size_t* after, bool* quoted) const { return dottedName(t_, i, end, after, quoted); }
    // Joins tokens for error messages and for a statement's source field; simplified() folds line
    // breaks and runs of blanks into one space. The SQL that gets translated does not pass through
    // here, as folding would also change blanks inside literals.
    QString text(size_t b, size_t e) const
    {
        QString s;
        for (size_t j = b; j < e; ++j)
            s += t_[j].text;
        return s.simplified();
    }
    // The ';' ending a simple statement.
    size_t statementEnd(size_t i, size_t end) const
    {
        int depth = 0;
        for (size_t j = i; j < end; ++j) {
            if (t_[j].isPunct("("))
                ++depth;
            else if (t_[j].isPunct(")"))
                --depth;
            else if (depth == 0 && t_[j].isPunct(";"))
                return j;
        }
        refuse(QStringLiteral("Comando sem ';' no bloco"), source_);
    }
    // The word that ends a condition (THEN, LOOP), outside parentheses and CASE expressions.
    size_t conditionEnd(size_t i, size_t end, const char* word) const
    {
        int depth = 0, cases = 0;
        for (size_t j = i; j < end; ++j) {
            const Token& tk = t_[j];
            if (tk.isPunct("("))
                ++depth;
            else if (tk.isPunct(")"))
                --depth;
            else if (tk.is("CASE"))
                ++cases;
            else if (tk.is("END") && cases > 0)
                --cases;
            else if (depth == 0 && cases == 0 && tk.is(word))
                return j;
            else if (depth == 0 && tk.isPunct(";"))
                break;
        }
        refuse(QStringLiteral("Condição sem %1 no bloco").arg(QString::fromLatin1(word)), source_);
    }
    // Leaves i on the significant token after the word, which may be end. The argument what names
    // the construct in the error message.
    void expect(size_t& i, size_t end, const char* word, const QString& what)
    {
        i = skip(i, end);
        if (i >= end || !t_[i].is(word))
            refuse(QStringLiteral("%1 sem %2").arg(what, QString::fromLatin1(word)), source_);
        i = skip(i + 1, end);
    }
    // Checks the three parts in order and leaves i after the ';'. A label between LOOP and ';' is
    // refused here, whereas block() accepts one after its END.
    void endOf(size_t& i, size_t end, const char* word)
    {
        // END IF; / END LOOP;
        expect(i, end, "END", QString::fromLatin1(word));
        if (i >= end || !t_[i].is(word))
            refuse(QStringLiteral("%1 sem END %1").arg(QString::fromLatin1(word)), source_);
        i = skip(i + 1, end);
        if (i >= end || !t_[i].isPunct(";"))
            refuse(QStringLiteral("END %1 sem ';'").arg(QString::fromLatin1(word)), source_);
        i = skip(i + 1, end);
    }

    // --- names ----------------------------------------------------------------------------
    const Name* lookup(const QString& upper) const
    {
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (auto n = s->rbegin(); n != s->rend(); ++n)
                if (n->name == upper)
                    return &*n;
        return nullptr;
    }
    // Gives each declaration in the whole block its own bind, even when scopes reuse a name: the
    // first X becomes #X, the second #X@1, the third #X@2. The counter is not lowered when a scope
    // closes, so two sibling blocks do not share a bind either. The reference returned is good
    // until the next declaration in the same scope.
    Name& declare(const QString& upper)
    {
        const int seen = declared_[upper]++;
        Name n;
        n.name = upper;
        n.bind = QLatin1Char('#') + upper + (seen ? QStringLiteral("@%1").arg(seen) : QString());
        scopes_.back().push_back(n);
        return scopes_.back().back();
    }
    static Token bindToken(const QString& name) { return Token{Token::Bind, QLatin1Char(':') + name}; }
    static Token punct(const char* p) { return Token{Token::Punct, QString::fromLatin1(p)}; }

    // The tokens [b, e) with the block's names turned into binds: locals, r.column of loop
    // records, SQL%ROWCOUNT/FOUND/NOTFOUND.
    // sqlStatement: a statement that reads tables (DML, SELECT INTO, a loop's query), where
    // Oracle reads a name as a column before a local variable.
    std::vector<Token> rewrite(size_t b, size_t e, bool sqlStatement = false);
    // Rewrites the names first and translates afterwards, so the translator sees locals as binds.
    // The prefix turns a bare expression into a query: x + 1 with the prefix "SELECT " is read as
    // a SELECT of one value.
    SqlText sql(size_t b, size_t e, const QString& prefix = {}, const QString& suffix = {}, bool sqlStatement = false)
    {
        return translateStatement(catalog_, source_, rewrite(b, e, sqlStatement), prefix, suffix);
    }
    BlockStatement::Branch branch(size_t b, size_t e);

    // --- statements -----------------------------------------------------------------------
    void declarations(size_t& i, size_t end, Block& block);
    FieldType scalarType(size_t b, size_t e);
    // Parses statements until one of the words that end a list (END, EXCEPTION, WHEN, ELSIF, ELSE).
    void statements(size_t& i, size_t end, Statements& out);
    BlockStatement statement(size_t& i, size_t end);
    BlockStatement ifStatement(size_t& i, size_t end);
    BlockStatement loopStatement(size_t& i, size_t end);
    BlockStatement raiseStatement(size_t& i, size_t semi);
    BlockStatement simpleStatement(size_t& i, size_t end);
    QString routineName(const QStringList& parts, char* kind);

    Catalog& catalog_;
    // The whole block's text, used in refusals and handed to the translator along with the tokens.
    const QString& source_;
    const std::vector<Token>& t_;
    // The innermost scope is last. block() and loopStatement() open one on entry and pop it on
    // their normal return; a refusal leaves them in place, as the parser is abandoned then.
    std::vector<std::vector<Name>> scopes_;
    QHash<QString, int> declared_;
    // Grows by one entry for each FOR loop and is not cut back. Names hold an index into it, which
    // stays right when the vector reallocates, as a pointer would not.
    std::vector<QStringList> records_;  // fields read of each loop record
    // How many loops and handler sections enclose the current statement. EXIT needs loops_ above 0
    // and a bare RAISE needs handlers_ above 0. A nested BEGIN does not reset them, so an EXIT
    // inside a block inside a loop is accepted.
    int loops_ = 0, handlers_ = 0;

    // Blocks, IFs and LOOPs inside one another: a block deeper than kMaxNesting is refused
    // before the parser's own recursion could exhaust the stack.
    int depth_ = 0;
    // Counts one level for as long as the guard lives, so any return from block(), ifStatement()
    // or loopStatement() gives the level back. A new method that recurses into statements() needs
    // a guard too, or its nesting would escape the limit. Copying is deleted because a copy would
    // lower the count twice.
    struct Nesting {
        Parser& p;
        explicit Nesting(Parser& parser) : p(parser)
        {
            if (++p.depth_ > kMaxNesting)
                refuse(QStringLiteral("O bloco passa de %1 níveis de BEGIN, IF e LOOP aninhados").arg(kMaxNesting), p.source_);
        }
        ~Nesting() { --p.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    };
};

// True when a word after this token is a name (an alias, a table), not a value: after a name, a
// literal, a ")" or AS; a value follows an operator, a comma or a keyword that takes one.
bool namesFollow(const Token& t)
{
    static const char* const valueKeywords[] = {
        "SELECT", "WHERE", "AND", "OR", "NOT", "ON", "WHEN", "THEN", "ELSE", "IN", "IS", "LIKE", "BETWEEN", "BY",
        "SET", "VALUES", "HAVING", "DISTINCT", "ALL", "ANY", "SOME", "EXISTS", "CASE", "ESCAPE", "RETURN", "DEFAULT",
        "FIRST", "NEXT", "OFFSET", "LIMIT", "INTERVAL", "MOD", "UNION", "INTERSECT", "EXCEPT"};
    switch (t.kind) {
    case Token::Quoted:
    case Token::Number:
    case Token::String:
    case Token::Bind:
        return true;
    case Token::Punct:
        return t.isPunct(")");
    case Token::Word:
        for (const char* w : valueKeywords)
            if (t.is(w))
                return false;
        return true;
    default:
        return false;
    }
}

// Walks the range once and copies what it does not replace, blanks included, so the rest of the
// statement keeps its text. A word is tested in a fixed order: position of a column or alias, part
// after a dot, SQL% attribute, then a declared name. It also has a side effect: fields read from a
// loop record are added to records_, which loopStatement collects after the body.
std::vector<Token> Parser::rewrite(size_t b, size_t e, bool sqlStatement)
{
    std::vector<Token> out;
    out.reserve(e - b);
    // Places where a word names a column or an alias, never a value: the column list of an
    // INSERT, the targets of an UPDATE's SET, a name after another name (namesFollow).
    size_t columnsFrom = e, columnsTo = e;
    const size_t head = skip(b, e);
    if (head < e && t_[head].is("INSERT")) {
        size_t j = nextSig(head, e);
        if (j < e && t_[j].is("INTO"))
            j = nextSig(j, e);
        // Stops at VALUES or SELECT so that the parentheses of VALUES (...) are not taken for a
        // column list, where a local variable would stay unbound.
        while (j < e && ((t_[j].kind == Token::Word && !t_[j].is("VALUES") && !t_[j].is("SELECT")) ||
                         t_[j].kind == Token::Quoted || t_[j].isPunct(".")))
            j = nextSig(j, e);  // the table and its alias
        if (j < e && t_[j].isPunct("(")) {
            columnsFrom = j;
            columnsTo = matching(j, e);
        }
    }
    const bool update = head < e && t_[head].is("UPDATE");
    bool inSet = false;
    int depth = 0;
    // Parentheses are counted before the early exit for tokens that are not words, since they are
    // such tokens themselves.
    for (size_t i = b; i < e; ++i) {
        const Token& tk = t_[i];
        if (tk.isPunct("("))
            ++depth;
        else if (tk.isPunct(")"))
            --depth;
        if (tk.kind != Token::Word) {
            out.push_back(tk);
            continue;
        }
        // Must come before the column test. In UPDATE t SET, the word SET follows a name, so the
        // column test would copy it and move on without setting inSet. Depth 0 keeps a WHERE
        // inside a subquery from ending the SET list.
        if (update && depth == 0 && (tk.is("SET") || tk.is("WHERE")))
            inSet = tk.is("SET");
        const size_t prev = prevSig(i, b);
        const size_t after = skip(i + 1, e);
        // In UPDATE t SET v = v + 1, w = 2 with a local v, the first v follows SET and precedes
        // '=', so it stays a column. The second v follows '=' and goes on to the lookup. w follows
        // a comma and precedes '=', so it is a column again.
        const bool column = (i > columnsFrom && i < columnsTo) || (prev != size_t(-1) && namesFollow(t_[prev])) ||
                            (inSet && depth == 0 && prev != size_t(-1) && (t_[prev].is("SET") || t_[prev].isPunct(",")) &&
                             after < e && t_[after].isPunct("="));
        if (column || (prev != size_t(-1) && t_[prev].isPunct("."))) {
            out.push_back(tk);
            continue;
        }
        const QString upper = tk.text.toUpper();
        const size_t next = skip(i + 1, e);
        // SQL%FOUND has no bind of its own: it becomes (:#SQL%ROWCOUNT > 0), and SQL%NOTFOUND
        // becomes the same with '='. The parentheses keep the comparison whole when NOT or another
        // operator stands beside it.
        if (upper == QLatin1String("SQL") && next < e && t_[next].isPunct("%")) {
            const size_t attr = skip(next + 1, e);
            const QString rowCount = QStringLiteral("#SQL%ROWCOUNT");
            if (attr < e && t_[attr].is("ROWCOUNT"))
                out.push_back(bindToken(rowCount));
            else if (attr < e && (t_[attr].is("FOUND") || t_[attr].is("NOTFOUND"))) {
                out.push_back(punct("("));
                out.push_back(bindToken(rowCount));
                out.push_back(punct(t_[attr].is("FOUND") ? ">" : "="));
                out.push_back(Token{Token::Number, QStringLiteral("0")});
                out.push_back(punct(")"));
            } else
                refuse(QStringLiteral("Atributo SQL%") + (attr < e ? t_[attr].text.toUpper() : QString()) +
                           QStringLiteral(" não é suportado"),
                       source_);
            // Moves to the attribute so that '%' and the attribute name are not copied a second
            // time.
            i = attr;
            continue;
        }
        const Name* n = lookup(upper);
        if (!n) {
            out.push_back(tk);
            continue;
        }
        if (n->record >= 0) {
            // r.column: one bind per field, set from each row.
            if (next + 1 >= e || !t_[next].isPunct(".") ||
                (t_[next + 1].kind != Token::Word && t_[next + 1].kind != Token::Quoted))
                refuse(QStringLiteral("Registro %1 usado sem campo: use %1.coluna").arg(upper), source_);
            const Token& f = t_[next + 1];
            // A quoted field loses its quotes and is put in upper case, so r.name and r."name"
            // share the bind #R.NAME and one entry in the list of fields.
            const QString field = f.kind == Token::Word ? f.text.toUpper() : f.text.mid(1, f.text.size() - 2).toUpper();
            QStringList& fields = records_[static_cast<size_t>(n->record)];
            if (!fields.contains(field))
                fields << field;
            out.push_back(bindToken(n->bind + QLatin1Char('.') + field));
            i = next + 1;
            continue;
        }
        if (next < e && (t_[next].isPunct("(") || t_[next].isPunct("."))) {
            out.push_back(tk);  // a function, a table alias or a schema of that name
            continue;
        }
        // Oracle would read a column of that name here, where a table has one: such a block
        // would mean something else here, so it is refused.
        if (sqlStatement && catalog_.columnExists(n->name.toLower()))
            refuse(QStringLiteral("A variável %1 tem o nome de uma coluna e o comando lê tabelas: dê outro nome à variável")
                       .arg(n->name),
                   source_);
        out.push_back(bindToken(n->bind));
    }
    return out;
}

// A condition: the server's SELECT, and the same decided here when it only compares values.
class ConditionReader {
public:
    explicit ConditionReader(const std::vector<Token>& tokens)
    {
        for (const Token& t : tokens)
            if (t.kind != Token::Space && t.kind != Token::Comment)
                t_.push_back(t);
    }
    // The whole text must be consumed. For a = 1 followed by something unread, a partial tree
    // would decide a different condition, so null is returned.
    std::shared_ptr<const Condition> read()
    {
        auto c = orExpr();
        return c && i_ == t_.size() ? c : nullptr;
    }

private:
    bool at(const char* word) const { return i_ < t_.size() && t_[i_].is(word); }
    bool atPunct(const char* p) const { return i_ < t_.size() && t_[i_].isPunct(p); }
    std::shared_ptr<const Condition> join(Condition::Op op, std::shared_ptr<const Condition> a,
                                          std::shared_ptr<const Condition> b)
    {
        auto c = std::make_shared<Condition>();
        c->op = op;
        c->a = std::move(a);
        c->b = std::move(b);
        return c;
    }
    std::shared_ptr<const Condition> orExpr()
    {
        auto a = andExpr();
        // Chains lean to the left: a OR b OR c becomes Or(Or(a, b), c). If the right side cannot
        // be read, a turns null, which ends the loop and passes the failure up.
        while (a && at("OR")) {
            ++i_;
            auto b = andExpr();
            a = b ? join(Condition::Or, a, b) : nullptr;
        }
        return a;
    }
    std::shared_ptr<const Condition> andExpr()
    {
        auto a = notExpr();
        while (a && at("AND")) {
            ++i_;
            auto b = notExpr();
            a = b ? join(Condition::And, a, b) : nullptr;
        }
        return a;
    }
    std::shared_ptr<const Condition> notExpr()
    {
        if (at("NOT")) {
            if (depth_ >= kMaxNesting)
                return nullptr;  // deeper: the server decides
            ++i_;
            ++depth_;
            auto a = notExpr();
            --depth_;
            return a ? join(Condition::Not, a, nullptr) : nullptr;
        }
        return primary();
    }
    // An opening parenthesis is read as a grouped condition and not as an operand. (x = 1) is
    // therefore understood, while (x + 1) = 2 gives null and is left to the server.
    std::shared_ptr<const Condition> primary()
    {
        if (atPunct("(")) {
            if (depth_ >= kMaxNesting)
                return nullptr;
            const size_t start = i_;
            ++i_;
            ++depth_;
            auto c = orExpr();
            --depth_;
            if (c && atPunct(")")) {
                ++i_;
                return c;
            }
            i_ = start;
            return nullptr;
        }
        auto c = std::make_shared<Condition>();
        if (!operand(c->left))
            return nullptr;
        if (at("IS")) {
            ++i_;
            c->op = Condition::IsNull;
            if (at("NOT")) {
                ++i_;
                c->op = Condition::IsNotNull;
            }
            if (!at("NULL"))
                return nullptr;
            ++i_;
            return c;
        }
        static const char* const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
        for (const char* op : ops)
            if (atPunct(op)) {
                ++i_;
                c->op = Condition::Compare;
                // Both spellings of "not equal" end up as "<>", so whoever evaluates the
                // comparison has one spelling to handle.
                c->comparison = QString::fromLatin1(op) == QLatin1String("!=") ? QStringLiteral("<>") : QString::fromLatin1(op);
                return operand(c->right) ? c : nullptr;
            }
        return nullptr;
    }
    // Reads one bind, number, string or NULL and steps past it. Arithmetic, function calls and
    // bare column names return false, which makes the whole condition unreadable here.
    bool operand(Condition::Operand& o)
    {
        if (i_ >= t_.size())
            return false;
        const Token& t = t_[i_];
        bool negative = false;
        // A minus sign counts as part of the value just before a number: -5 gives the literal
        // -5.0, while -:X is not read.
        if (t.isPunct("-") && i_ + 1 < t_.size() && t_[i_ + 1].kind == Token::Number) {
            negative = true;
            ++i_;
        }
        const Token& v = t_[i_];
        switch (v.kind) {
        case Token::Bind: {
            const QString name = v.text.mid(1).toUpper();
            // The '#' added by declare() is what separates the block's own variables from binds
            // supplied by the caller.
            o.kind = name.startsWith(QLatin1Char('#')) ? Condition::Operand::Local : Condition::Operand::Bind;
            o.name = name;
            break;
        }
        case Token::Number: {
            bool ok = false;
            const double d = v.text.toDouble(&ok);
            if (!ok)
                return false;
            o.kind = Condition::Operand::Number;
            o.literal = negative ? -d : d;
            break;
        }
        case Token::String:
            // The text still has its quotes, so a size of 2 is the empty literal, which Oracle
            // treats as NULL. In other literals the outer quotes go and doubled ones are halved:
            // 'it''s' becomes it's.
            o.kind = v.text.size() <= 2 ? Condition::Operand::Null : Condition::Operand::Text;
            o.literal = v.text.mid(1, v.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            break;
        case Token::Word:
            if (!v.is("NULL"))
                return false;
            o.kind = Condition::Operand::Null;
            break;
        default:
            return false;
        }
        ++i_;
        return true;
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0;  // parentheses and NOTs
};

// Builds both forms of a condition from the same rewritten tokens. The reader must run before the
// tokens are moved into translateStatement. In the server's form a condition that comes out NULL
// falls to ELSE and gives 0, so unknown counts as not true, as PL/SQL has it for IF and EXIT WHEN.
BlockStatement::Branch Parser::branch(size_t b, size_t e)
{
    if (skip(b, e) >= e)
        refuse(QStringLiteral("Condição vazia no bloco"), source_);
    BlockStatement::Branch br;
    std::vector<Token> tokens = rewrite(b, e);
    br.local = ConditionReader(tokens).read();
    br.condition = translateStatement(catalog_, source_, std::move(tokens), QStringLiteral("SELECT CASE WHEN ("),
                                      QStringLiteral(") THEN 1 ELSE 0 END"));
    return br;
}

// Looks at the first word of the type alone. VARCHAR2(30) gives String and NUMBER(10,0) gives
// Float; length, precision and scale are not kept.
FieldType Parser::scalarType(size_t b, size_t e)
{
    const size_t i = skip(b, e);
    if (i >= e)
        refuse(QStringLiteral("Declaração de variável sem tipo"), source_);
    const Token& w = t_[i];
    if (w.is("NUMBER") || w.is("NUMERIC") || w.is("DECIMAL") || w.is("FLOAT") || w.is("REAL"))
        return FieldType::Float;
    if (w.is("INTEGER") || w.is("INT") || w.is("PLS_INTEGER") || w.is("BINARY_INTEGER") || w.is("SMALLINT") ||
        w.is("NATURAL") || w.is("POSITIVE"))
        return FieldType::Integer;
    if (w.is("VARCHAR2") || w.is("VARCHAR") || w.is("CHAR") || w.is("NVARCHAR2") || w.is("NCHAR"))
        return FieldType::String;
    if (w.is("CLOB") || w.is("LONG"))
        return FieldType::Memo;
    if (w.is("DATE") || w.is("TIMESTAMP"))
        return FieldType::DateTime;
    refuse(QStringLiteral("Tipo de variável não suportado no bloco: %1").arg(w.text.toUpper()), source_);
}

// Reads declarations up to BEGIN, one per ';'. The caller has already opened the scope they go
// into, and each name becomes visible to the declarations after it, for its initial value as well
// as for %TYPE.
void Parser::declarations(size_t& i, size_t end, Block& block)
{
    while (i < end && !t_[i].is("BEGIN")) {
        const size_t semi = statementEnd(i, end);
        if (t_[i].kind != Token::Word)
            refuse(QStringLiteral("Declaração inválida no bloco: %1").arg(text(i, semi)), source_);
        static const char* const refused[] = {"CURSOR", "TYPE", "SUBTYPE", "PRAGMA", "PROCEDURE", "FUNCTION"};
        for (const char* w : refused)
            if (t_[i].is(w))
                refuse(QStringLiteral("Declaração %1 não é suportada no bloco").arg(QString::fromLatin1(w)), source_);
        size_t typeBegin = skip(i + 1, semi);
        if (typeBegin < semi && t_[typeBegin].is("CONSTANT"))
            typeBegin = skip(typeBegin + 1, semi);
        if (typeBegin < semi && t_[typeBegin].is("EXCEPTION"))
            refuse(QStringLiteral("Exceção declarada no bloco não é suportada: %1").arg(t_[i].text.toUpper()), source_);
        size_t init = semi;
        for (size_t j = typeBegin; j < semi; ++j)
            if (t_[j].isPunct(":=") || t_[j].is("DEFAULT")) {
                init = j;
                break;
            }
        Block::Variable v;
        size_t percent = semi;
        // The search for '%' ends where the initial value begins, so SQL%ROWCOUNT used as an
        // initial value is not mistaken for a %TYPE.
        for (size_t j = typeBegin; j < init; ++j)
            if (t_[j].isPunct("%")) {
                percent = j;
                break;
            }
        if (percent < semi) {
            const size_t what = skip(percent + 1, init);
            if (what >= init || !t_[what].is("TYPE"))
                refuse(QLatin1Char('%') + (what < init ? t_[what].text.toUpper() : QString()) +
                           QStringLiteral(" em declaração não é suportado"),
                       source_);
            size_t after;
            bool quoted;
            const QStringList parts = chain(typeBegin, percent, &after, &quoted);
            // One part names a variable declared earlier, whose type or probe is shared. More
            // parts name a column, with everything before the last part as the table: s.t.c%TYPE
            // selects c from s.t.
            if (parts.size() == 1) {
                const Name* other = lookup(parts[0]);
                if (!other || other->record >= 0)
                    refuse(QStringLiteral("%TYPE de %1: variável não declarada").arg(parts[0]), source_);
                v.type = other->type;
                v.typeProbe = other->typeProbe;
            } else {
                // The column's type, read once from a query that returns no row.
                const QString column = parts.last();
                const QString table = QStringList(parts.mid(0, parts.size() - 1)).join(QLatin1Char('.'));
                v.typeProbe = std::make_shared<SqlText>(translateStatement(
                    catalog_, source_, tokenize(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(column, table))));
            }
        } else {
            v.type = scalarType(typeBegin, init);
        }
        // Translated before declare() below, so a variable's own name in its initial value refers
        // to an outer variable, if there is one, and not to itself.
        if (init < semi)
            v.initial = std::make_shared<SqlText>(sql(init + 1, semi, QStringLiteral("SELECT ")));
        Name& n = declare(t_[i].text.toUpper());
        n.type = v.type;
        n.typeProbe = v.typeProbe;
        v.name = n.bind;
        block.variables.push_back(std::move(v));
        i = skip(semi + 1, end);
    }
}

// Reads [DECLARE ...] BEGIN ... [EXCEPTION WHEN ...] END [label] [;] and leaves i on the token
// after it. The scope stays open through the handlers, so they can use the block's variables.
std::shared_ptr<Block> Parser::block(size_t& i, size_t end)
{
    const Nesting nesting(*this);
    auto block = std::make_shared<Block>();
    scopes_.emplace_back();
    i = skip(i, end);
    if (i < end && t_[i].is("DECLARE")) {
        i = skip(i + 1, end);
        declarations(i, end, *block);
    }
    if (i >= end || !t_[i].is("BEGIN"))
        refuse(QStringLiteral("Bloco sem BEGIN"), source_);
    i = skip(i + 1, end);
    statements(i, end, block->body);
    if (i < end && t_[i].is("EXCEPTION")) {
        i = skip(i + 1, end);
        if (i >= end || !t_[i].is("WHEN"))
            refuse(QStringLiteral("EXCEPTION sem WHEN"), source_);
        // Raised for the whole handler section, including blocks nested in it, so that
        // raiseStatement accepts a bare RAISE there.
        ++handlers_;
        while (i < end && t_[i].is("WHEN")) {
            Block::Handler h;
            bool others = false;
            // Collects the exceptions of one WHEN. On each turn i stands on WHEN or on OR, and the
            // step at the top passes over it: WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN gives two
            // states.
            for (;;) {
                i = skip(i + 1, end);
                if (i >= end)
                    refuse(QStringLiteral("WHEN sem exceção"), source_);
                if (t_[i].is("OTHERS"))
                    others = true;
                else if (const NamedException* e = (t_[i].kind == Token::Word ? namedException(t_[i].text) : nullptr))
                    h.states << QString::fromLatin1(e->state);
                else
                    refuse(QStringLiteral("EXCEPTION WHEN %1 não é suportado").arg(t_[i].text.toUpper()), source_);
                i = skip(i + 1, end);
                if (i < end && t_[i].is("OR"))
                    continue;
                break;
            }
            // An empty list of states is the mark of WHEN OTHERS, so states gathered beside OTHERS
            // are dropped. describeBlock reads the mark the same way.
            if (others)
                h.states.clear();
            expect(i, end, "THEN", QStringLiteral("WHEN"));
            statements(i, end, h.body);
            block->handlers.push_back(std::move(h));
        }
        --handlers_;
    }
    if (i >= end || !t_[i].is("END"))
        refuse(QStringLiteral("Bloco sem END"), source_);
    i = skip(i + 1, end);
    if (i < end && t_[i].kind == Token::Word)
        i = skip(i + 1, end);  // END label
    if (i < end && t_[i].isPunct(";"))
        i = skip(i + 1, end);
    scopes_.pop_back();
    return block;
}

// Stops on the closing word without consuming it, and i is then below end. The caller decides
// whether that word fits: ELSE after a loop's body, for instance, is refused by endOf.
void Parser::statements(size_t& i, size_t end, Statements& out)
{
    for (;;) {
        i = skip(i, end);
        if (i >= end)
            refuse(QStringLiteral("Bloco sem END"), source_);
        const Token& t = t_[i];
        if (t.is("END") || t.is("EXCEPTION") || t.is("WHEN") || t.is("ELSIF") || t.is("ELSE"))
            return;
        out.push_back(statement(i, end));
    }
}

BlockStatement Parser::ifStatement(size_t& i, size_t end)
{
    const Nesting nesting(*this);
    BlockStatement st;
    st.kind = BlockStatement::If;
    st.source = QStringLiteral("IF ... END IF");
    // Each turn begins with i on IF or ELSIF. Branches are kept in source order, and the ELSE list
    // goes to otherwise. ELSIF adds no nesting level, since it is handled by this loop and not by
    // recursion.
    for (;;) {
        const size_t then = conditionEnd(i + 1, end, "THEN");
        BlockStatement::Branch br = branch(i + 1, then);
        i = skip(then + 1, end);
        statements(i, end, br.body);
        st.branches.push_back(std::move(br));
        if (t_[i].is("ELSIF"))
            continue;
        if (t_[i].is("ELSE")) {
            i = skip(i + 1, end);
            statements(i, end, st.otherwise);
        }
        break;
    }
    endOf(i, end, "IF");
    return st;
}

// Accepts a plain LOOP and FOR record IN (SELECT ...). The scope opened here holds the loop's
// record, so its name is gone after END LOOP. At the shared part below, i stands on the word LOOP
// in both forms.
BlockStatement Parser::loopStatement(size_t& i, size_t end)
{
    const Nesting nesting(*this);
    BlockStatement st;
    st.kind = BlockStatement::Loop;
    scopes_.emplace_back();
    if (t_[i].is("FOR")) {
        st.source = QStringLiteral("FOR ... LOOP");
        const size_t name = skip(i + 1, end);
        const size_t in = name < end ? skip(name + 1, end) : end;
        if (name >= end || t_[name].kind != Token::Word || in >= end || !t_[in].is("IN"))
            refuse(QStringLiteral("FOR sem IN no bloco"), source_);
        const size_t open = skip(in + 1, end);
        if (open < end && t_[open].is("REVERSE"))
            refuse(QStringLiteral("FOR ... IN REVERSE não é suportado: só FOR registro IN (SELECT ...)"), source_);
        if (open >= end || !t_[open].isPunct("("))
            refuse(QStringLiteral("FOR sobre cursor nomeado ou intervalo não é suportado: só FOR registro IN (SELECT ...)"),
                   source_);
        const size_t close = matching(open, end);
        const size_t first = skip(open + 1, close);
        if (first >= close || !(t_[first].is("SELECT") || t_[first].is("WITH")))
            refuse(QStringLiteral("FOR registro IN (...) sem SELECT"), source_);
        // Translated before the record is declared, so the query cannot read its own row. The same
        // name inside the query means an outer loop's record, if there is one.
        st.sql = sql(open + 1, close, {}, {}, true);
        i = skip(close + 1, end);
        if (i >= end || !t_[i].is("LOOP"))
            refuse(QStringLiteral("FOR sem LOOP"), source_);
        Name& r = declare(t_[name].text.toUpper());
        r.record = static_cast<int>(records_.size());
        records_.emplace_back();
        st.record = r.bind;
    } else {
        st.source = QStringLiteral("LOOP ... END LOOP");
    }
    // The index is taken before the body is read, because inner loops add records of their own.
    // With an outer record at 0 and an inner one at 1, the last index after the body would be the
    // inner loop's.
    const int record = st.record.isEmpty() ? -1 : static_cast<int>(records_.size()) - 1;
    i = skip(i + 1, end);
    ++loops_;
    statements(i, end, st.body);
    --loops_;
    endOf(i, end, "LOOP");
    // Copied after the body, since rewrite adds a field when it first meets it. Taken earlier, the
    // list would lack the fields the body reads.
    if (record >= 0)
        st.fields = records_[static_cast<size_t>(record)];
    scopes_.pop_back();
    return st;
}

// Handles RAISE and RAISE_APPLICATION_ERROR. The second form sets code, which is never 0 there;
// the first leaves code alone and sets state and message, or neither for a bare RAISE. The
// argument semi is the index of the ending ';', and i is moved past it here because
// simpleStatement returns without doing so.
BlockStatement Parser::raiseStatement(size_t& i, size_t semi)
{
    BlockStatement st;
    st.kind = BlockStatement::Raise;
    st.source = text(i, semi);
    const size_t n1 = nextSig(i, semi);
    if (t_[i].is("RAISE")) {
        if (n1 >= semi) {
            if (handlers_ == 0)
                refuse(QStringLiteral("RAISE fora de um tratador de exceção"), source_);
        } else if (const NamedException* e = (t_[n1].kind == Token::Word ? namedException(t_[n1].text) : nullptr); e && nextSig(n1, semi) >= semi) {
            st.state = QString::fromLatin1(e->state);
            st.message = QString::fromUtf8(e->message);
        } else {
            refuse(QStringLiteral("RAISE %1 não é suportado").arg(text(n1, semi).toUpper()), source_);
        }
        i = semi + 1;
        return st;
    }
    // RAISE_APPLICATION_ERROR(-20nnn, message [, keep])
    if (n1 >= semi || !t_[n1].isPunct("("))
        refuse(QStringLiteral("RAISE_APPLICATION_ERROR sem argumentos"), source_);
    const std::vector<std::pair<size_t, size_t>> args = splitArguments(t_, n1, matching(n1, semi));
    size_t c = skip(args[0].first, args[0].second);
    bool negative = false;
    if (c < args[0].second && t_[c].isPunct("-")) {
        negative = true;
        c = nextSig(c, args[0].second);
    }
    const int code = c < args[0].second && t_[c].kind == Token::Number ? t_[c].text.toInt() : 0;
    // The sign is a token of its own, so -20001 arrives as '-' and 20001, and the positive number
    // is stored. A missing or non-integer code has become 0 and fails the range test. The last
    // test refuses an expression such as -20001 + 1.
    if (args.size() < 2 || !negative || code < 20000 || code > 20999 || nextSig(c, args[0].second) < args[0].second)
        refuse(QStringLiteral("RAISE_APPLICATION_ERROR pede um código entre -20999 e -20000 e um texto"), source_);
    st.code = code;
    // The message may be an expression with variables, so it is kept as a query to run when the
    // error is raised. A third argument is accepted but not read.
    st.sql = sql(args[1].first, args[1].second, QStringLiteral("SELECT "));
    i = semi + 1;
    return st;
}

// Chooses the reader by the first word. The refused words must be tested before simpleStatement,
// which takes an unknown word for a procedure: CONTINUE; would otherwise become a CALL of a
// routine named continue.
BlockStatement Parser::statement(size_t& i, size_t end)
{
    const Token& head = t_[i];
    if (head.is("BEGIN") || head.is("DECLARE")) {
        BlockStatement st;
        st.kind = BlockStatement::Nested;
        st.source = QStringLiteral("BEGIN ... END");
        st.block = block(i, end);
        return st;
    }
    if (head.is("IF"))
        return ifStatement(i, end);
    if (head.is("LOOP") || head.is("FOR"))
        return loopStatement(i, end);
    static const char* const refused[] = {"WHILE", "CASE", "OPEN", "FETCH", "CLOSE", "GOTO", "RETURN", "EXECUTE",
                                          "SAVEPOINT", "PRAGMA", "FORALL", "CONTINUE", "SET", "ALTER", "CREATE",
                                          "DROP", "TRUNCATE", "GRANT", "PIPE"};
    for (const char* w : refused)
        if (head.is(w))
            refuse(QStringLiteral("%1 em bloco anônimo não é suportado").arg(QString::fromLatin1(w)), source_);
    if (head.isPunct("<"))
        refuse(QStringLiteral("Rótulos (<<nome>>) em bloco anônimo não são suportados"), source_);
    return simpleStatement(i, end);
}

// Resolves a routine name to lower case and a schema. Three parts s.p.r give s__p.r. With two
// parts the first is tried as a schema and then as a package, so a schema wins over a package of
// the same name; a package must match exactly one schema. A single part is returned unqualified.
QString Parser::routineName(const QStringList& raw, char* kind)
{
    QStringList parts;
    for (const QString& p : raw)
        parts << p.toLower();
    QString schema, name;
    if (parts.size() == 3) {
        schema = parts[0] + QLatin1String("__") + parts[1];
        name = parts[2];
        if (!catalog_.schemaExists(schema))
            refuse(QStringLiteral("Pacote %1.%2 não existe").arg(raw[0], raw[1]), source_);
    } else if (parts.size() == 2) {
        if (catalog_.schemaExists(parts[0])) {
            schema = parts[0];
        } else {
            const QStringList schemas = catalog_.packageSchemas(parts[0]);
            if (schemas.size() != 1)
                refuse(QStringLiteral("Rotina %1 não encontrada").arg(raw.join(QLatin1Char('.'))), source_);
            schema = schemas[0];
        }
        name = parts[1];
    } else if (parts.size() == 1) {
        name = parts[0];
    } else {
        refuse(QStringLiteral("Nome de rotina não suportado: %1").arg(raw.join(QLatin1Char('.'))), source_);
    }
    *kind = schema.isEmpty() ? 'p' : catalog_.routineKind(schema, name);
    // A routine the catalog has no kind for is treated as a procedure, as is an unqualified name,
    // for which no lookup is made.
    if (*kind == 0)
        *kind = 'p';
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

BlockStatement Parser::simpleStatement(size_t& i, size_t end)
{
    BlockStatement st;
    const Token& head = t_[i];
    const size_t semi = statementEnd(i, end);
    st.source = text(i, semi);
    const size_t n1 = nextSig(i, semi);
    // Steps over the ';'. The branches below share it, while raiseStatement, which has its own
    // return, moves i itself.
    auto finish = [&] { i = semi + 1; };

    if (head.is("RAISE") || head.is("RAISE_APPLICATION_ERROR"))
        return raiseStatement(i, semi);
    if (head.is("EXIT")) {
        if (loops_ == 0)
            refuse(QStringLiteral("EXIT fora de um LOOP"), source_);
        st.kind = BlockStatement::Exit;
        if (n1 < semi) {
            if (!t_[n1].is("WHEN"))
                refuse(QStringLiteral("EXIT com rótulo não é suportado"), source_);
            // The condition of EXIT WHEN is stored as a single branch with no body; a plain EXIT
            // has no branches, which is how the two are told apart.
            st.branches.push_back(branch(n1 + 1, semi));
        }
        finish();
        return st;
    }
    if (head.is("NULL") && n1 >= semi) {
        st.kind = BlockStatement::Null;
    } else if ((head.is("COMMIT") || head.is("ROLLBACK")) &&
               (n1 >= semi || (t_[n1].is("WORK") && nextSig(n1, semi) >= semi))) {
        st.kind = head.is("COMMIT") ? BlockStatement::Commit : BlockStatement::Rollback;
    } else if (head.is("ROLLBACK")) {
        refuse(QStringLiteral("ROLLBACK TO SAVEPOINT não é suportado"), source_);
    } else if (head.is("SELECT")) {
        // SELECT ... INTO targets FROM ...: the row's columns go to the targets.
        size_t into = semi, from = semi;
        int depth = 0;
        for (size_t j = i; j < semi; ++j) {
            if (t_[j].isPunct("("))
                ++depth;
            else if (t_[j].isPunct(")"))
                --depth;
            else if (depth == 0 && into == semi && t_[j].is("INTO"))
                into = j;
            else if (depth == 0 && into != semi && t_[j].is("FROM")) {
                from = j;
                break;
            }
        }
        if (into == semi)
            refuse(QStringLiteral("SELECT sem INTO em bloco anônimo"), source_);
        st.kind = BlockStatement::Sql;
        st.countsRows = true;
        // Targets are stored in order, target k for column k: a caller's bind without its colon, a
        // local under its '#' name. A loop record as target is refused, as are fields and other
        // names that are not local variables.
        for (size_t j = skip(into + 1, from); j < from; j = skip(j + 1, from)) {
            const Token& tk = t_[j];
            const Name* n = tk.kind == Token::Word ? lookup(tk.text.toUpper()) : nullptr;
            if (tk.kind == Token::Bind)
                st.outTargets << tk.text.mid(1).toUpper();
            else if (n && n->record < 0)
                st.outTargets << n->bind;
            else if (!tk.isPunct(","))
                refuse(QStringLiteral("Destino de SELECT INTO não suportado: %1").arg(tk.text), source_);
        }
        // Cuts the INTO list out of the statement. SELECT a, b INTO x, y FROM t WHERE id = v
        // becomes SELECT a, b FROM t WHERE id = :#V, with targets #X and #Y. The range before INTO
        // is checked against column names when there is a FROM; without one, no table is read.
        std::vector<Token> tokens = rewrite(i, into, from < semi);
        // Keeps the select list and FROM apart even where no blank stood before INTO.
        tokens.push_back(Token{Token::Space, QStringLiteral(" ")});
        for (Token& t : rewrite(from, semi, true))
            tokens.push_back(std::move(t));
        st.sql = translateStatement(catalog_, source_, std::move(tokens));
    } else if (head.is("INSERT") || head.is("UPDATE") || head.is("DELETE") || head.is("LOCK") || head.is("MERGE")) {
        st.kind = BlockStatement::Sql;
        // LOCK has no row count to report, unlike the other four.
        st.countsRows = !head.is("LOCK");
        st.sql = sql(i, semi, {}, {}, true);
    } else if (head.kind == Token::Bind || head.kind == Token::Word || head.kind == Token::Quoted) {
        size_t after = i + 1;
        bool quoted = false;
        QStringList parts;
        if (head.kind == Token::Bind)
            parts << head.text.mid(1).toUpper();
        else
            parts = chain(i, semi, &after, &quoted);
        const size_t op = skip(after, semi);
        // A quoted name is not looked up as a local, and neither is a dotted one, so local stays
        // null for both.
        const Name* local = parts.size() == 1 && head.kind == Token::Word ? lookup(parts[0]) : nullptr;
        if (op < semi && t_[op].isPunct(":=")) {
            st.kind = BlockStatement::Assign;
            if (head.kind == Token::Bind) {
                st.target = BlockStatement::BindTarget;
                st.targetName = parts[0];
                st.sql = sql(op + 1, semi, QStringLiteral("SELECT "));
            } else if (local && local->record < 0) {
                st.target = BlockStatement::LocalTarget;
                st.targetName = local->bind;
                // Tables are not read directly in an assignment, so the check against column names
                // is left off here.
                st.sql = sql(op + 1, semi, QStringLiteral("SELECT "));
            } else if (parts.size() == 2 && lookup(parts[0]) && lookup(parts[0])->record >= 0) {
                refuse(QStringLiteral("Atribuição a campo de registro não é suportada: %1").arg(parts.join(QLatin1Char('.'))),
                       source_);
            } else if (parts.size() == 3 || parts.size() == 2) {
                // Package variables are settings of the session named "<schema>__<package>.<variable>".
                QString pkg;
                if (parts.size() == 3) {
                    pkg = parts[0].toLower() + QLatin1String("__") + parts[1].toLower();
                    if (!catalog_.schemaExists(pkg))
                        refuse(QStringLiteral("Pacote %1.%2 não existe").arg(parts[0], parts[1]), source_);
                } else {
                    const QStringList schemas = catalog_.packageSchemas(parts[0].toLower());
                    if (schemas.size() != 1)
                        refuse(QStringLiteral("Pacote %1 não encontrado").arg(parts[0]), source_);
                    pkg = schemas[0];
                }
                st.target = BlockStatement::PackageTarget;
                st.targetName = pkg + QLatin1Char('.') + parts.last().toLower();
                // set_config takes text, hence the cast around the whole expression. Its last
                // argument, false, gives the value to the session; true would end it with the
                // transaction.
                st.sql = sql(op + 1, semi, QStringLiteral("SELECT set_config('%1', (").arg(st.targetName),
                             QStringLiteral(")::text, false)"));
            } else {
                refuse(QStringLiteral("Variável %1 não declarada").arg(parts.join(QLatin1Char('.'))), source_);
            }
        } else if (head.kind != Token::Bind && !quoted) {
            // A procedure call, with or without arguments.
            char kind = 'p';
            const QString routine = routineName(parts, &kind);
            size_t argsEnd = op;
            if (op < semi) {
                if (!t_[op].isPunct("("))
                    refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
                argsEnd = matching(op, semi);
                if (skip(argsEnd + 1, semi) < semi)
                    refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
                // The argument binds, in order; an OUT value comes back in the column of its turn.
                bool named = false;
                // Adds exactly one entry per argument. An argument that is just a bind or a local
                // variable gives its name, and anything else an empty string that holds the place:
                // (v, 5, :r) gives #V, empty, R. In p => v, what follows the arrow is examined.
                auto takeArg = [&](size_t b, size_t e) {
                    QString name;
                    size_t a = skip(b, e);
                    const size_t arrow = a < e ? nextSig(a, e) : e;
                    if (arrow < e && t_[arrow].isPunct("=>")) {
                        a = nextSig(arrow, e);
                        named = true;
                    }
                    const Name* local = a < e && t_[a].kind == Token::Word ? lookup(t_[a].text.toUpper()) : nullptr;
                    if (a < e && t_[a].kind == Token::Bind && skip(a + 1, e) >= e)
                        name = t_[a].text.mid(1).toUpper();
                    else if (local && local->record < 0 && skip(a + 1, e) >= e)
                        name = local->bind;
                    st.outTargets << name;
                };
                const auto args = splitArguments(t_, op, argsEnd);
                // Empty parentheses come back as one blank argument, which must not add a target.
                if (args.size() > 1 || skip(args[0].first, args[0].second) < args[0].second)
                    for (const auto& [b, e] : args)
                        takeArg(b, e);
                // Which arguments give values back: the routine of that name and that many
                // arguments (positional ones only).
                const int dot = routine.indexOf(QLatin1Char('.'));
                // Modes are matched by position, so named arguments rule the lookup out. It also
                // needs a schema, hence the dot. The first overload with the same number of
                // arguments is used.
                if (!named && dot > 0 && kind == 'p') {
                    for (const QString& modes : catalog_.argumentModes(routine.left(dot), routine.mid(dot + 1)))
                        if (modes.size() == st.outTargets.size()) {
                            st.argumentModes = modes;
                            break;
                        }
                }
                // A local is kept as a target when its mode is known and is not 'i'. Without known
                // modes it is cleared, so the call does not overwrite it. Binds of the caller are
                // left in place either way, as they do not begin with '#'.
                for (int k = 0; k < st.outTargets.size(); ++k)
                    if (st.outTargets[k].startsWith(QLatin1Char('#')) &&
                        (k >= st.argumentModes.size() || st.argumentModes[k] == QLatin1Char('i')))
                        st.outTargets[k].clear();  // a local read, not written
            }
            st.kind = BlockStatement::Call;
            // A function is run through SELECT, as PostgreSQL's CALL accepts procedures only. The
            // parentheses come from the source, or are added when the call had none.
            const QString verb = kind == 'f' ? QStringLiteral("SELECT ") : QStringLiteral("CALL ");
            if (op < semi)
                st.sql = sql(op, argsEnd + 1, verb + routine);
            else
                st.sql = sql(op, op, verb + routine + QLatin1String("()"));
        } else {
            refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
        }
    } else {
        refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
    }
    finish();
    return st;
}

// Which statements a handler encloses: their failure must undo them alone.
void markGuarded(Statements& list, bool guarded);
// The body is guarded by this block's handlers or by an outer block's. Handler bodies get the
// outer value alone, since a block's handlers do not cover errors raised inside them. With one
// outer handler, both body and handlers of an inner block are guarded.
void markGuarded(Block& block, bool guarded)
{
    markGuarded(block.body, guarded || !block.handlers.empty());
    for (Block::Handler& h : block.handlers)
        markGuarded(h.body, guarded);
}
// Goes down into each place a statement can hold others: a nested block, IF branches, ELSE and a
// loop's body. A new kind of container must be added here, or its statements keep the flag's
// default.
void markGuarded(Statements& list, bool guarded)
{
    for (BlockStatement& st : list) {
        st.guarded = guarded;
        if (st.block)
            markGuarded(*st.block, guarded);
        for (BlockStatement::Branch& b : st.branches)
            markGuarded(b.body, guarded);
        markGuarded(st.otherwise, guarded);
        markGuarded(st.body, guarded);
    }
}

void describeList(const Statements& list, QStringList& lines);
// Lists the queries of the variables first, then the body, then the handlers. A variable with
// neither a %TYPE probe nor an initial value leaves no line.
void describeBlock(const Block& b, QStringList& lines)
{
    for (const auto& v : b.variables) {
        if (v.typeProbe)
            lines << v.typeProbe->sql;
        if (v.initial)
            lines << v.initial->sql;
    }
    describeList(b.body, lines);
    for (const Block::Handler& h : b.handlers) {
        lines << (h.states.isEmpty() ? QStringLiteral("exception when others") : QStringLiteral("exception when ") +
                                                                                      h.states.join(QLatin1String(" or ")));
        describeList(h.body, lines);
    }
}
// Writes one line per simple statement and surrounds IF and LOOP bodies with opening and closing
// lines; nested blocks are flattened without a mark.
void describeList(const Statements& list, QStringList& lines)
{
    for (const BlockStatement& s : list) {
        switch (s.kind) {
        case BlockStatement::Nested: describeBlock(*s.block, lines); break;
        case BlockStatement::Null: lines << QStringLiteral("null"); break;
        case BlockStatement::Commit: lines << QStringLiteral("commit"); break;
        case BlockStatement::Rollback: lines << QStringLiteral("rollback"); break;
        case BlockStatement::Raise:
            lines << (s.code ? QStringLiteral("raise %1: %2").arg(s.code).arg(s.sql.sql) : QStringLiteral("raise %1").arg(s.state));
            break;
        case BlockStatement::If:
            for (size_t k = 0; k < s.branches.size(); ++k) {
                lines << (k ? QStringLiteral("elsif ") : QStringLiteral("if ")) + s.branches[k].condition.sql;
                describeList(s.branches[k].body, lines);
            }
            if (!s.otherwise.empty()) {
                lines << QStringLiteral("else");
                describeList(s.otherwise, lines);
            }
            lines << QStringLiteral("end if");
            break;
        case BlockStatement::Loop:
            lines << (s.record.isEmpty() ? QStringLiteral("loop") : QStringLiteral("for %1 in %2").arg(s.record, s.sql.sql));
            describeList(s.body, lines);
            lines << QStringLiteral("end loop");
            break;
        case BlockStatement::Exit:
            lines << (s.branches.empty() ? QStringLiteral("exit") : QStringLiteral("exit when ") + s.branches[0].condition.sql);
            break;
        // Covers the kinds that are a single piece of SQL: Sql, Assign and Call. Their targets are
        // not shown.
        default: lines << s.sql.sql; break;
        }
    }
}

} // namespace

// Links Oracle's exception names to PostgreSQL's error states, ignoring case, and gives null for
// other names. WHEN and RAISE both use it, so adding an entry makes the name valid in both. The
// pointer leads into a static table and needs no release.
const NamedException* namedException(const QString& name)
{
    static constexpr NamedException exceptions[] = {
        {"NO_DATA_FOUND", "P0002", "SELECT INTO não encontrou registro"},
        {"TOO_MANY_ROWS", "P0003", "SELECT INTO retornou mais de um registro"},
        {"DUP_VAL_ON_INDEX", "23505", "Registro duplicado em índice único"},
    };
    for (const NamedException& e : exceptions)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// On return i stands on the first significant token after the block, or at the end, and text left
// over is for the caller to judge.
std::shared_ptr<Block> parseBlock(Catalog& catalog, const QString& source, const std::vector<Token>& tokens, size_t& i)
{
    Parser p(catalog, source, tokens);
    auto block = p.block(i, tokens.size());
    // Runs on the finished tree, because the parser learns of a block's handlers only after it has
    // read the body they cover. The outermost block begins unguarded.
    markGuarded(*block, false);
    return block;
}

QStringList describe(const Block& block)
{
    QStringList lines;
    describeBlock(block, lines);
    return lines;
}

} // namespace trelm::db
