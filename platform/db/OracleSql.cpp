/*
 * Rewrites Oracle SQL as PostgreSQL SQL by walking tokens, without building a syntax tree.
 * tokenize cuts the text up, blanks and comments included; Translator::run then looks at the first
 * word and hands a block to parseBlock, fills in a role change, builds a one-statement block for
 * COMMIT or ROLLBACK, or passes a plain statement to sqlOf. There emitRange appends the output
 * token by token and calls itself for nested pieces, while bind names, the transaction flag and
 * the nesting depth are kept in the Translator they share. Constructs recognised as unsupported
 * end in a DatabaseError that carries the redacted statement.
 */
#include "platform/db/OracleSql.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/PlsqlBlock.h"

#include <QRegularExpression>

namespace trelm::db {

namespace {

// The statement passes through redact first, because a refused SET ROLE may hold a password and
// the exception carries the text onward.
[[noreturn]] void refuse(const QString& message, const QString& statement)
{
    throw DatabaseError(message, QString::fromLatin1(DatabaseError::kRefused), OracleTranslator::redact(statement));
}

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// A "$" or "#" may continue a name but not begin one, so "$1" in the source is not read as a word.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Words that end a FROM item: after a derived table they show that it has no alias.
bool endsFromItem(const Token& t)
{
    // Only words that can follow a FROM item belong here. AS is left out on purpose: in "(SELECT
    // ...) AS x" it introduces an alias, and listing it would put a second alias before it.
    static const char* const words[] = {"WHERE", "GROUP", "ORDER", "UNION", "INTERSECT", "EXCEPT", "MINUS",
                                        "CONNECT", "START", "HAVING", "JOIN", "INNER", "LEFT", "RIGHT", "FULL",
                                        "CROSS", "NATURAL", "ON", "USING", "FETCH", "OFFSET", "FOR", "WINDOW",
                                        "LIMIT"};
    if (t.kind != Token::Word)
        return false;
    for (const char* w : words)
        if (t.is(w))
            return true;
    return false;
}

// Oracle's functions of text whose empty result is NULL there, and '' in PostgreSQL.
bool emptyResultIsNull(const QString& upperName)
{
    // The comparison is exact, so the caller must pass the name in upper case, as dottedName
    // returns it.
    static const char* const names[] = {"TRIM", "LTRIM", "RTRIM", "SUBSTR", "SUBSTRB", "LPAD", "RPAD", "TRANSLATE",
                                        "REGEXP_REPLACE", "REGEXP_SUBSTR", "CONCAT"};
    for (const char* n : names)
        if (upperName == QLatin1String(n))
            return true;
    return false;
}

// "||" and "**" do not match: tokenize delivers each of them as one token of two characters.
bool isArithmetic(const Token& t)
{
    return t.kind == Token::Punct && (t.text == QLatin1String("+") || t.text == QLatin1String("-") ||
                                      t.text == QLatin1String("*") || t.text == QLatin1String("/"));
}

// A token that can end the left operand of a binary operator.
bool endsOperand(const Token& t)
{
    // The test goes by token kind alone, so a keyword counts as an operand as much as a column
    // name does.
    return t.kind == Token::Word || t.kind == Token::Quoted || t.kind == Token::String || t.kind == Token::Number ||
           t.kind == Token::Bind || t.isPunct(")");
}

// Translates one source text. sqlOf resets the binds and the transaction flag, so their values
// belong to the latest statement; the alias counter is not reset and keeps rising over the
// object's life.
class Translator {
public:
    Translator(Catalog& catalog, const QString& source, std::vector<Token> tokens)
        : catalog_(catalog), source_(source), t_(std::move(tokens))
    {
    }

    Translation run();
    // The tokens as one statement (a block's).
    SqlText whole(const QString& prefix, const QString& suffix) { return sqlOf(0, size(), prefix, suffix); }

private:
    // --- token navigation (OracleSql.h) ----------------------------------------------------
    size_t size() const { return t_.size(); }
    bool significant(size_t i) const { return t_[i].kind != Token::Space && t_[i].kind != Token::Comment; }
    // Given a position at or past end, this hands it back unchanged. nextSig can therefore answer
    // more than end, which is why callers test ">= end" and not "== end".
    size_t skip(size_t i, size_t end) const { return skipBlanks(t_, i, end); }
    size_t nextSig(size_t i, size_t end) const { return skip(i + 1, end); }
    // Answers size_t(-1) when nothing but blanks and comments lies between begin and i; test for
    // that before indexing t_.
    size_t prevSig(size_t i, size_t begin) const { return previousToken(t_, i, begin); }
    // Index of the ")" matching the "(" at i; throws when there is none before end.
    size_t matching(size_t i, size_t end) const
    {
        const size_t close = closingParen(t_, i, end);
        if (close >= end)
            refuse(QStringLiteral("Parêntese sem fechamento no comando"), source_);
        return close;
    }
    QStringList chain(size_t i, size_t end, size_t* after, bool* quoted) const { return dottedName(t_, i, end, after, quoted); }

    // --- SQL translation ------------------------------------------------------------------
    QString bind(const QString& name)
    {
        // Parameters are numbered by first appearance and a repeated name reuses its number: ":A +
        // :B + :A" gives "$1 + $2 + $1" with binds A, B. This also lets emitDecode write one
        // expression several times without adding parameters. The caller must supply values in the
        // order of binds_.
        int n = binds_.indexOf(name);
        if (n < 0) {
            binds_ << name;
            n = binds_.size() - 1;
        }
        return QLatin1Char('$') + QString::number(n + 1);
    }
    void emitRange(size_t b, size_t e, QString& out);
    void emitDecode(size_t open, size_t close, QString& out);
    size_t emitListagg(size_t open, size_t close, size_t end, QString& out);
    QString sequence(const QStringList& parts, bool next);
    SqlText sqlOf(size_t b, size_t e, const QString& prefix = {}, const QString& suffix = {});

    QString statementText(size_t b, size_t e) const
    {
        // For error messages only: simplified() folds runs of blanks, those inside literals too,
        // so the result is not fit to be run.
        QString s;
        for (size_t j = b; j < e; ++j)
            s += t_[j].text;
        return s.simplified();
    }

    Catalog& catalog_;
    QString source_;
    std::vector<Token> t_;
    QStringList binds_;
    bool needsTransaction_ = false;
    int subqueryAliases_ = 0;
    // Starts at -1 because emitRange increments it on entry, which puts the outermost call at 0.
    int depth_ = -1;  // emitRange's nesting: 0 for the statement itself
};

// Produces the SQL for tokens b to e, with e excluded. The prefix goes into the output before
// translation starts, so emitRange sees its last character when it decides whether an operator
// needs a blank. Binds and the transaction flag are copied out only after emitRange has collected
// them.
SqlText Translator::sqlOf(size_t b, size_t e, const QString& prefix, const QString& suffix)
{
    binds_.clear();
    needsTransaction_ = false;
    QString out = prefix;
    emitRange(b, e, out);
    out += suffix;
    SqlText s;
    s.sql = out.trimmed();
    s.binds = binds_;
    s.needsTransaction = needsTransaction_;
    return s;
}

// Turns SEQ.NEXTVAL or SCHEMA.SEQ.NEXTVAL into nextval('...') or currval('...'). For the two-part
// form the catalog is asked which schemas hold the sequence: exactly one qualifies the name, while
// none or several leave it bare for the server to resolve. The three-part form is taken at its
// word without a lookup.
QString Translator::sequence(const QStringList& parts, bool next)
{
    QString name;
    if (parts.size() == 2) {
        const QString seq = parts[0].toLower();
        const QStringList schemas = catalog_.sequenceSchemas(seq);
        name = schemas.size() == 1 ? schemas[0] + QLatin1Char('.') + seq : seq;
    } else if (parts.size() == 3) {
        name = parts[0].toLower() + QLatin1Char('.') + parts[1].toLower();
    } else {
        refuse(QStringLiteral("Nome de sequência não suportado: %1").arg(parts.join(QLatin1Char('.'))), source_);
    }
    return QStringLiteral("%1('%2')").arg(next ? QStringLiteral("nextval") : QStringLiteral("currval"), name);
}

// Writes DECODE as a searched CASE. The first argument is emitted again for each search value, and
// each argument gets its own parentheses so that its operators cannot regroup with the text around
// it.
void Translator::emitDecode(size_t open, size_t close, QString& out)
{
    std::vector<std::pair<size_t, size_t>> args = splitArguments(t_, open, close);
    for (auto& [b, e] : args) {
        b = skip(b, e);
        while (e > b && !significant(e - 1))
            --e;
    }
    if (args.size() < 3)
        refuse(QStringLiteral("DECODE com menos de três argumentos"), source_);
    // DECODE compares with NULL as equal, which CASE ... WHEN does not.
    out += QLatin1String("(CASE");
    // Arguments are taken in pairs from index 1, and one left over is the default. DECODE(x, 1,
    // 'a', 'b') has four: k = 1 gives a WHEN, then k = 3 has no partner and becomes the ELSE. With
    // five arguments there are two WHENs and no ELSE, so an unmatched value yields NULL in both
    // dialects.
    size_t k = 1;
    for (; k + 1 < args.size(); k += 2) {
        out += QLatin1String(" WHEN (");
        emitRange(args[0].first, args[0].second, out);
        out += QLatin1String(") IS NOT DISTINCT FROM (");
        emitRange(args[k].first, args[k].second, out);
        out += QLatin1String(") THEN (");
        emitRange(args[k + 1].first, args[k + 1].second, out);
        out += QLatin1Char(')');
    }
    if (k < args.size()) {
        out += QLatin1String(" ELSE (");
        emitRange(args[k].first, args[k].second, out);
        out += QLatin1Char(')');
    }
    out += QLatin1String(" END)");
}

// LISTAGG(x[, sep]) [WITHIN GROUP (ORDER BY ...)] as STRING_AGG. The value is written as Oracle
// writes it (the concatenation's conversions); NULLs are left out, as Oracle leaves them.
// Answers the last token used.
size_t Translator::emitListagg(size_t open, size_t close, size_t end, QString& out)
{
    std::vector<std::pair<size_t, size_t>> args = splitArguments(t_, open, close);
    if (args.empty() || args.size() > 2)
        refuse(QStringLiteral("LISTAGG espera um ou dois argumentos"), source_);
    out += QLatin1String("STRING_AGG(CAST(NULL AS text) OPERATOR(public.|||) (");
    emitRange(args[0].first, args[0].second, out);
    out += QLatin1String("), ");
    if (args.size() == 2)
        emitRange(args[1].first, args[1].second, out);
    else
        out += QLatin1String("''");
    // Without WITHIN GROUP the last token used is the argument list's own ")". Otherwise it moves
    // to the ")" that closes the ordering, so that the caller's loop does not emit those words
    // again.
    size_t last = close;
    const size_t within = nextSig(close, end);
    if (within < end && t_[within].is("WITHIN")) {
        const size_t group = nextSig(within, end);
        const size_t paren = group < end ? nextSig(group, end) : end;
        if (group >= end || !t_[group].is("GROUP") || paren >= end || !t_[paren].isPunct("("))
            refuse(QStringLiteral("LISTAGG ... WITHIN GROUP sem a ordem entre parênteses"), source_);
        // The ordering moves inside the aggregate's parentheses, where PostgreSQL expects it:
        // "LISTAGG(n, ';') WITHIN GROUP (ORDER BY n)" ends as "..., ';' ORDER BY n)". The range
        // starts after the "(" and stops before its ")", so neither is copied.
        last = matching(paren, end);
        out += QLatin1Char(' ');
        emitRange(paren + 1, last, out);
    }
    out += QLatin1Char(')');
    return last;
}

// Appends the translation of tokens b to e, with e excluded. Each case either writes its token and
// leaves i alone, or consumes several and sets i to the last one used, since the loop adds one.
// Lookups backward stop at b and forward at e, so a nested range never sees the tokens around it.
void Translator::emitRange(size_t b, size_t e, QString& out)
{
    static const QRegularExpression upperName(QStringLiteral("^[A-Z0-9_$#]+$"));
    // The depth is lowered in a destructor because the loop has many ways out, exceptions among
    // them. Only ranges translated by a recursive call count as levels; plain parentheses are
    // copied within the same loop and add none.
    struct Level {
        int& depth;
        ~Level() { --depth; }
    } level{++depth_};
    if (depth_ > kMaxNesting)
        refuse(QStringLiteral("O comando passa de %1 níveis de subconsultas e funções aninhadas").arg(kMaxNesting), source_);
    // The first significant token, so that DELETE, LOCK and MERGE act as commands only at the head
    // of the range and remain usable as names further on.
    const size_t first = skip(b, e);
    for (size_t i = b; i < e; ++i) {
        const Token& tk = t_[i];
        switch (tk.kind) {
        case Token::Space:
            out += tk.text;
            break;
        case Token::Comment:
            // Dropped: PostgreSQL nests block comments where Oracle does not.
            out += QLatin1Char(' ');
            break;
        case Token::String: {
            // Oracle's empty text is NULL.
            if (tk.text == QLatin1String("''")) {
                out += QLatin1String("NULL");
                break;
            }
            // A text in arithmetic is a number to Oracle, read with the session's decimal comma
            // (a typed literal, DATE '...' or INTERVAL '...', is not).
            const size_t p = prevSig(i, b), n = nextSig(i, e);
            const bool typed = p != size_t(-1) && (t_[p].is("DATE") || t_[p].is("TIMESTAMP") || t_[p].is("INTERVAL"));
            if (!typed && ((p != size_t(-1) && isArithmetic(t_[p])) || (n < e && isArithmetic(t_[n])))) {
                out += QLatin1String("public.ora_to_number(") + tk.text + QLatin1Char(')');
                break;
            }
            out += tk.text;
            break;
        }
        case Token::Number:
            out += tk.text;
            break;
        case Token::Bind:
            // The colon is dropped and the name upper-cased, so ":id" and ":ID" share one
            // parameter.
            out += bind(tk.text.mid(1).toUpper());
            break;
        case Token::Quoted: {
            // Only a name made wholly of capitals, digits and "_", "$", "#" is lowered; "Nome" or
            // a name with a blank keeps its spelling. The quotes stay on, so a reserved word can
            // still serve as a name.
            const QString inner = tk.text.mid(1, tk.text.size() - 2);
            // Oracle stores unquoted names in upper case: "NOME" is the column nome.
            if (upperName.match(inner).hasMatch())
                out += QLatin1Char('"') + inner.toLower() + QLatin1Char('"');
            else
                out += tk.text;
            break;
        }
        case Token::Punct: {
            if (tk.isPunct("(")) {
                const size_t n1 = nextSig(i, e);
                if (n1 < e && t_[n1].isPunct("+")) {
                    const size_t n2 = nextSig(n1, e);
                    if (n2 < e && t_[n2].isPunct(")"))
                        refuse(QStringLiteral("Junção externa com (+) não é suportada: escreva LEFT/RIGHT JOIN"), source_);
                }
                // A subquery straight after FROM or JOIN is translated here as a unit, because the
                // choice of an alias depends on what follows its closing parenthesis. Other
                // parentheses fall through and are copied.
                const size_t p = prevSig(i, b);
                if (p != size_t(-1) && (t_[p].is("FROM") || t_[p].is("JOIN")) && n1 < e &&
                    (t_[n1].is("SELECT") || t_[n1].is("WITH"))) {
                    const size_t close = matching(i, e);
                    out += QLatin1Char('(');
                    emitRange(i + 1, close, out);
                    out += QLatin1Char(')');
                    // An alias is added at the end of the range, before punctuation, or before a
                    // word that ends the item; another word is taken for the alias already
                    // written. Inner subqueries are emitted first and so get the lower numbers:
                    // two nested ones without aliases become ora_sub1 inside and ora_sub2 outside.
                    const size_t after = nextSig(close, e);
                    // A derived table needs an alias in PostgreSQL.
                    if (after >= e || t_[after].kind == Token::Punct || endsFromItem(t_[after]))
                        out += QStringLiteral(" ora_sub%1").arg(++subqueryAliases_);
                    i = close;
                    break;
                }
            }
            // An operator written in place of the statement's, set off by blanks.
            const auto operador = [&](const char* texto) {
                // The preceding blank is judged from the output and the following one from the
                // source, because the output beyond this point does not exist yet. "a||b" becomes
                // "a OPERATOR(public.|||) b", where without the blanks the words would run
                // together.
                if (!out.isEmpty() && !out.back().isSpace())
                    out += QLatin1Char(' ');
                out += QLatin1String(texto);
                if (i + 1 < e && t_[i + 1].kind != Token::Space)
                    out += QLatin1Char(' ');
            };
            if (tk.isPunct("||")) {
                // Oracle's concatenation treats NULL as empty text.
                operador("OPERATOR(public.|||)");
                break;
            }
            // An "@" inside a text, a quoted name or a comment does not arrive here, since each of
            // those is a single token.
            if (tk.isPunct("@"))
                refuse(QStringLiteral("Database link (@) não é suportado"), source_);
            if (tk.isPunct("/")) {
                // Oracle's division never truncates: the dividend becomes a NUMERIC (the same
                // precedence as "/", so "a + b / c" and "a / b * c" keep their grouping).
                const size_t p = prevSig(i, b), n = nextSig(i, e);
                // "5 / 2" becomes "5 * 1.0 / 2", which is 2.5 where integer division would give 2.
                // A slash without an operand before it, or with nothing after it, is copied as it
                // stands.
                if (p != size_t(-1) && n < e && endsOperand(t_[p])) {
                    operador("* 1.0 /");
                    break;
                }
            }
            out += tk.text;
            break;
        }
        case Token::Word: {
            size_t after;
            bool quoted;
            // The whole dotted name is read at once and the rules are tried from the most specific
            // down. The parts arrive in upper case unless quoted, and a name with a quoted part
            // skips the sequence and package rules, which go by unquoted spelling.
            const QStringList parts = chain(i, e, &after, &quoted);
            const size_t next = skip(after, e);
            const bool call = next < e && t_[next].isPunct("(");
            const QString& last = parts.last();
            // Must come before the package rule: SEQ.NEXTVAL has the same two-part shape as
            // PACKAGE.ROUTINE.
            if (parts.size() >= 2 && !quoted && (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL"))) {
                out += sequence(parts, last == QLatin1String("NEXTVAL"));
                i = after - 1;
                break;
            }
            if (parts.size() == 3 && !quoted) {
                // A package lives in a schema named after its owner and itself, so
                // TRELM.PKG_RPL.ENABLE_REPLICATION_MODE becomes
                // trelm__pkg_rpl.enable_replication_mode. Oracle allows a call without parentheses
                // and PostgreSQL does not, hence the "()" when none follow. If no such schema
                // exists the name is something else, such as schema, table and column, and goes on
                // to be copied.
                const QString pkg = parts[0].toLower() + QLatin1String("__") + parts[1].toLower();
                if (catalog_.schemaExists(pkg)) {
                    out += pkg + QLatin1Char('.') + parts[2].toLower();
                    if (!call)
                        out += QLatin1String("()");
                    i = after - 1;
                    break;
                }
            }
            if (parts.size() == 2 && !quoted) {
                // The SYS prefix is dropped, leaving dual and all_users to be resolved as
                // unqualified names.
                if (parts[0] == QLatin1String("SYS") &&
                    (parts[1] == QLatin1String("DUAL") || parts[1] == QLatin1String("ALL_USERS"))) {
                    out += parts[1].toLower();
                    i = after - 1;
                    break;
                }
                // PACKAGE.ROUTINE, also without parentheses, where a package of that name exists
                // in one schema (Oracle's public synonyms); otherwise a table or alias and column.
                const size_t prev = prevSig(i, b);
                // A name that opens with a quoted part is handled token by token, so its later
                // words come here after a "." and belong to that name; they must not be taken for
                // a package or a built-in.
                const bool afterDot = prev != size_t(-1) && t_[prev].isPunct(".");
                // When the first part is itself a schema, the name is read as schema and object. A
                // package found in no schema or in several is not guessed at: the name is copied.
                if (!afterDot && !catalog_.schemaExists(parts[0].toLower())) {
                    const QStringList schemas = catalog_.packageSchemas(parts[0].toLower());
                    if (schemas.size() == 1) {
                        out += schemas[0] + QLatin1Char('.') + parts[1].toLower();
                        if (!call)
                            out += QLatin1String("()");
                        i = after - 1;
                        break;
                    }
                }
            }
            if (parts.size() == 1) {
                const QString& w = parts[0];
                const size_t prev = prevSig(i, b);
                const bool afterDot = prev != size_t(-1) && t_[prev].isPunct(".");
                // From here on, a rule that only changes a function's name leaves i on that name,
                // and the loop goes on to translate the parentheses and arguments. Rules that
                // rearrange arguments translate them through a nested range and jump to the
                // closing parenthesis.
                if (!afterDot) {
                    if (w == QLatin1String("SYSDATE")) {
                        out += QLatin1String("public.ora_sysdate()");
                        break;
                    }
                    // USER, SESSIONTIMEZONE and UID are values written without parentheses; the
                    // same word followed by "(" is some other routine and keeps its name.
                    if (w == QLatin1String("USER") && !call) {
                        out += QLatin1String("public.ora_user()");
                        break;
                    }
                    if (w == QLatin1String("SESSIONTIMEZONE") && !call) {
                        // The session's offset as a signed "hh:mm", as the e-document events carry it.
                        out += QLatin1String("public.ora_sessiontimezone()");
                        break;
                    }
                    if (w == QLatin1String("UID") && !call) {
                        out += QLatin1String("public.ora_uid()");
                        break;
                    }
                    if (w == QLatin1String("ROWNUM"))
                        refuse(QStringLiteral("ROWNUM não é suportado: use FETCH FIRST n ROWS ONLY"), source_);
                    if (w == QLatin1String("ROWID"))
                        refuse(QStringLiteral("ROWID não é suportado"), source_);
                    if (w == QLatin1String("MINUS"))
                        refuse(QStringLiteral("MINUS não é suportado: use EXCEPT"), source_);
                    // CONNECT and START are refused only together with BY and WITH, so columns of
                    // those names still pass; PRIOR is refused on its own.
                    if (w == QLatin1String("PRIOR") ||
                        (w == QLatin1String("CONNECT") && next < e && t_[next].is("BY")) ||
                        (w == QLatin1String("START") && next < e && t_[next].is("WITH")))
                        refuse(QStringLiteral("Consulta hierárquica (CONNECT BY) não é suportada"), source_);
                    if (i == first && (w == QLatin1String("MERGE")))
                        refuse(QStringLiteral("MERGE não é suportado"), source_);
                    // PostgreSQL accepts LOCK TABLE only inside a transaction block, since the
                    // lock would otherwise end with the statement. The flag tells the caller to
                    // have one open.
                    if (i == first && w == QLatin1String("LOCK"))
                        needsTransaction_ = true;
                    if (call && w == QLatin1String("NVL")) {
                        out += QLatin1String("COALESCE");
                        break;
                    }
                    if (call && w == QLatin1String("REPLACE")) {
                        // A NULL or omitted replacement removes the text; nothing left is NULL.
                        out += QLatin1String("public.ora_replace");
                        break;
                    }
                    if (call && emptyResultIsNull(w)) {
                        const size_t close = matching(next, e);
                        // Oracle types RPAD(x, 30) as VARCHAR2(30): empty template queries
                        // ("... where 1 = 0") give their columns that width.
                        QString width;
                        if (w == QLatin1String("RPAD") || w == QLatin1String("LPAD")) {
                            const auto args = splitArguments(t_, next, close);
                            // The width is taken only if the second argument is one positive whole
                            // number and nothing else: RPAD(x, 30) ends in "::varchar(30)", while
                            // RPAD(x, 10 + 5) and RPAD(x, :n) get no cast. A number too large for
                            // an int converts to 0 and is passed over as well.
                            const size_t second = args.size() >= 2 ? skip(args[1].first, args[1].second) : close;
                            if (second < close && t_[second].kind == Token::Number &&
                                skip(second + 1, args[1].second) >= args[1].second &&
                                !t_[second].text.contains(QLatin1Char('.')) && t_[second].text.toInt() > 0)
                                width = t_[second].text;
                        }
                        out += QLatin1String("NULLIF(");
                        out += tk.text;
                        out += QLatin1Char('(');
                        emitRange(next + 1, close, out);
                        out += QLatin1String("), '')");
                        if (!width.isEmpty())
                            out += QStringLiteral("::varchar(%1)").arg(width);
                        i = close;
                        break;
                    }
                    if (call && (w == QLatin1String("TO_CHAR") || w == QLatin1String("TO_DATE"))) {
                        // Oracle's two-digit years, the session's separators (G, D) and implicit
                        // conversions of the argument (database/schema/011_oracle_compat.sql).
                        out += w == QLatin1String("TO_CHAR") ? QLatin1String("public.ora_to_char")
                                                             : QLatin1String("public.ora_to_date");
                        break;
                    }
                    // One argument or a value with a format is accepted. The count comes from
                    // splitArguments, so commas inside nested calls do not add to it.
                    if (call && w == QLatin1String("TO_NUMBER")) {
                        // The session's decimal comma and group point, also for a format's D and G.
                        if (splitArguments(t_, next, matching(next, e)).size() > 2)
                            refuse(QStringLiteral("TO_NUMBER com parâmetros de NLS não é suportado"), source_);
                        out += QLatin1String("public.ora_to_number");
                        break;
                    }
                    if (call && w == QLatin1String("LISTAGG")) {
                        // The returned index may lie beyond the call's own ")", at the end of a
                        // WITHIN GROUP clause, so i has to come from emitListagg and not from the
                        // matching parenthesis.
                        i = emitListagg(next, matching(next, e), e, out);
                        break;
                    }
                    if (call && w == QLatin1String("DECODE")) {
                        const size_t close = matching(next, e);
                        emitDecode(next, close, out);
                        i = close;
                        break;
                    }
                    // Oracle lets FROM be left out: "DELETE ITEM" becomes "DELETE FROM ITEM". The
                    // blank after DELETE is still copied by the loop, so none is added after FROM.
                    if (i == first && w == QLatin1String("DELETE")) {
                        out += tk.text;
                        if (next >= e || !t_[next].is("FROM"))
                            out += QLatin1String(" FROM");
                        break;
                    }
                }
            }
            for (size_t j = i; j < after; ++j)
                out += t_[j].text;
            i = after - 1;
            break;
        }
        }
    }
}

// Chooses the kind of translation from the first significant word. Order matters at the end: the
// plain statement is what remains after the blocks, role changes, refused commands and transaction
// commands have been dealt with.
Translation Translator::run()
{
    Translation tr;
    size_t i = skip(0, size());
    if (i >= size())
        refuse(QStringLiteral("Comando vazio"), source_);
    const Token& head = t_[i];
    if (head.is("BEGIN") || head.is("DECLARE")) {
        tr.kind = Translation::AnonymousBlock;
        // i must come back just past the block, because the checks below read on from it. One "/"
        // after the block is accepted, as scripts end a block with it; other text is refused so
        // that it is not silently dropped.
        tr.block = parseBlock(catalog_, source_, t_, i);
        if (i < size() && t_[i].isPunct("/"))
            i = skip(i + 1, size());
        if (i < size())
            refuse(QStringLiteral("Texto após o fim do bloco: %1").arg(statementText(i, size())), source_);
        return tr;
    }
    if (head.is("SET")) {
        const size_t r = nextSig(i, size());
        if (r < size() && t_[r].is("ROLE")) {
            const size_t name = nextSig(r, size());
            if (name >= size() || (t_[name].kind != Token::Word && t_[name].kind != Token::Quoted))
                refuse(QStringLiteral("SET ROLE sem nome de role"), source_);
            tr.kind = Translation::SetRole;
            // An unquoted role name is folded to lower case, as PostgreSQL stores such names; a
            // quoted one loses only its outer quotes.
            tr.role = t_[name].kind == Token::Word ? t_[name].text.toLower()
                                                   : t_[name].text.mid(1, t_[name].text.size() - 2);
            size_t k = nextSig(name, size());
            if (k < size() && t_[k].is("IDENTIFIED")) {
                const size_t by = nextSig(k, size());
                const size_t pw = by < size() ? nextSig(by, size()) : size();
                if (by >= size() || !t_[by].is("BY") || pw >= size())
                    refuse(QStringLiteral("SET ROLE ... IDENTIFIED BY sem senha"), source_);
                // The password is a single token. An unquoted one such as abc-1 splits at the "-",
                // and the remainder is then refused below as unsupported text, so a shortened
                // password is never handed on.
                const Token& p = t_[pw];
                // An unquoted password is an Oracle name: upper case. A quoted one is taken as
                // written, a doubled quote standing for one.
                tr.password = p.kind == Token::Quoted
                                  ? p.text.mid(1, p.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""))
                              : p.kind == Token::Word ? p.text.toUpper()
                                                      : p.text;
                tr.hasPassword = true;
                k = nextSig(pw, size());
            }
            if (k < size() && t_[k].isPunct(";"))
                k = nextSig(k, size());
            if (k < size())
                refuse(QStringLiteral("SET ROLE: texto não suportado após a role"), source_);
            return tr;
        }
        refuse(QStringLiteral("SET %1 não é suportado").arg(r < size() ? t_[r].text.toUpper() : QString()), source_);
    }
    // Oracle commits pending work around DDL, while PostgreSQL would keep it in the open
    // transaction, so passing these through would change what a later rollback undoes.
    if (head.is("ALTER") || head.is("CREATE") || head.is("DROP") || head.is("TRUNCATE") || head.is("RENAME") ||
        head.is("GRANT") || head.is("REVOKE") || head.is("COMMENT"))
        refuse(QStringLiteral("%1 não é suportado: DDL no Oracle encerra a transação").arg(head.text.toUpper()), source_);
    if (head.is("SAVEPOINT"))
        refuse(QStringLiteral("SAVEPOINT não é suportado"), source_);
    if (head.is("COMMIT") || head.is("ROLLBACK")) {
        // A COMMIT or ROLLBACK sent as a statement ends all pending work, as one inside a block.
        size_t k = nextSig(i, size());
        if (k < size() && t_[k].is("WORK"))
            k = nextSig(k, size());
        if (k < size() && t_[k].isPunct(";"))
            k = nextSig(k, size());
        if (k < size())
            refuse(QStringLiteral("%1 com complemento não é suportado").arg(head.text.toUpper()), source_);
        tr.kind = Translation::AnonymousBlock;
        // Wrapped as a block with one statement, so the caller meets the same Commit and Rollback
        // kinds as when they stand inside a BEGIN ... END.
        tr.block = std::make_shared<Block>();
        BlockStatement st;
        st.kind = head.is("COMMIT") ? BlockStatement::Commit : BlockStatement::Rollback;
        st.source = head.text;
        tr.block->body.push_back(st);
        return tr;
    }
    size_t end = size();
    // A final ';' is harmless; a second statement is not.
    size_t last = prevSig(end, 0);
    if (last != size_t(-1) && t_[last].isPunct(";"))
        end = last;
    // Semicolons within texts and comments are part of those tokens and do not count. Only one
    // final ";" was cut off above, so "SELECT 1;;" is refused too.
    for (size_t j = i; j < end; ++j)
        if (t_[j].isPunct(";"))
            refuse(QStringLiteral("Mais de um comando no mesmo texto"), source_);
    tr.kind = Translation::Statement;
    tr.statement = sqlOf(0, end);
    return tr;
}

} // namespace

size_t skipBlanks(const std::vector<Token>& t, size_t i, size_t end)
{
    while (i < end && (t[i].kind == Token::Space || t[i].kind == Token::Comment))
        ++i;
    return i;
}

size_t previousToken(const std::vector<Token>& t, size_t i, size_t begin)
{
    while (i > begin) {
        --i;
        if (t[i].kind != Token::Space && t[i].kind != Token::Comment)
            return i;
    }
    return size_t(-1);
}

// Expects i to be at the "(" to match. Depth rises to 1 there, and the ")" that brings it back to
// 0 is the answer; parentheses in literals are hidden inside their tokens. Answers end when the
// text runs out first.
size_t closingParen(const std::vector<Token>& t, size_t i, size_t end)
{
    int depth = 0;
    for (size_t j = i; j < end; ++j) {
        if (t[j].isPunct("("))
            ++depth;
        else if (t[j].isPunct(")") && --depth == 0)
            return j;
    }
    return end;
}

// Reads the dotted name that starts at i, which must be a word or quoted name before end. Dots
// count only without blanks around them, and a trailing dot is left alone. For T.COL the parts are
// T and COL and *after is i + 3, just past the name. One quoted part is enough to set *quoted.
QStringList dottedName(const std::vector<Token>& t, size_t i, size_t end, size_t* after, bool* quoted)
{
    QStringList parts;
    *quoted = false;
    size_t j = i;
    for (;;) {
        const Token& tk = t[j];
        if (tk.kind == Token::Word)
            parts << tk.text.toUpper();
        else {
            parts << tk.text.mid(1, tk.text.size() - 2);
            *quoted = true;
        }
        ++j;
        if (j + 1 < end && t[j].isPunct(".") && (t[j + 1].kind == Token::Word || t[j + 1].kind == Token::Quoted)) {
            ++j;
            continue;
        }
        break;
    }
    *after = j;
    return parts;
}

// Splits what lies between two parentheses at the commas of the outer level: "(a, g(b, c))" gives
// two ranges, "a" and " g(b, c)". Ends are exclusive and blanks are kept. There is always at least
// one range, so an empty "()" yields one empty range and not an empty list.
std::vector<std::pair<size_t, size_t>> splitArguments(const std::vector<Token>& t, size_t open, size_t close)
{
    std::vector<std::pair<size_t, size_t>> args;
    size_t start = open + 1;
    int depth = 0;
    for (size_t j = open + 1; j < close; ++j) {
        if (t[j].isPunct("("))
            ++depth;
        else if (t[j].isPunct(")"))
            --depth;
        else if (depth == 0 && t[j].isPunct(",")) {
            args.emplace_back(start, j);
            start = j + 1;
        }
    }
    args.emplace_back(start, close);
    return args;
}

// Quoted names never match, so a column written "FROM" is not mistaken for the keyword.
bool Token::is(const char* word) const
{
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Each branch adds exactly the characters it consumed, so the token texts joined together give
// back the source; copying names and blanks unchanged relies on this. The order of the branches
// matters, since comments must be recognised before "-" and "/" are taken as operators.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    out.reserve(s.size() / 3 + 4);
    const int n = s.size();
    int i = 0;
    auto add = [&](Token::Kind k, int from, int to) { out.push_back(Token{k, s.mid(from, to - from)}); };
    // The position just past the quote that closes the one at `at`; a doubled quote is one
    // quote inside.
    auto closingQuote = [&](int at, const QString& unclosed) {
        const QChar quote = s[at];
        int k = at + 1;
        for (;;) {
            if (k >= n)
                refuse(unclosed, s);
            // A doubled quote is stepped over as a pair, so 'it''s' is one token. Running out of
            // text is refused, because the rest of the statement would otherwise be swallowed by
            // the literal.
            if (s[k] == quote) {
                if (k + 1 < n && s[k + 1] == quote) {
                    k += 2;
                    continue;
                }
                return k + 1;
            }
            ++k;
        }
    };
    while (i < n) {
        const QChar c = s[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            add(Token::Space, start, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            // The line break stays out of the comment and becomes a blank token of its own.
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            add(Token::Comment, start, i);
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            if (e < 0)
                refuse(QStringLiteral("Comentário sem fechamento"), s);
            i = e + 2;
            add(Token::Comment, start, i);
        } else if (c == QLatin1Char('\'')) {
            i = closingQuote(i, QStringLiteral("Texto entre aspas sem fechamento"));
            add(Token::String, start, i);
        } else if (c == QLatin1Char('"')) {
            // A doubled quote inside a name stands for one quote, as PostgreSQL writes it.
            i = closingQuote(i, QStringLiteral("Nome entre aspas sem fechamento"));
            add(Token::Quoted, start, i);
        } else if (c == QLatin1Char(':')) {
            // "::" and ":=" are tested before binds; otherwise the second colon of "x::text" would
            // start a bind named text. Digits count as name characters, so ":1" is a bind as well.
            if (i + 1 < n && s[i + 1] == QLatin1Char(':')) {
                i += 2;
                add(Token::Punct, start, i);
            } else if (i + 1 < n && s[i + 1] == QLatin1Char('=')) {
                i += 2;
                add(Token::Punct, start, i);
            } else if (i + 1 < n && isWordChar(s[i + 1])) {
                i += 1;
                while (i < n && isWordChar(s[i]))
                    ++i;
                add(Token::Bind, start, i);
            } else {
                ++i;
                add(Token::Punct, start, i);
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == QLatin1Char('.') && !(i + 1 < n && s[i + 1] == QLatin1Char('.'))) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            // The exponent is taken only if a digit follows, with or without a sign: "2E+3" is one
            // number, while "1else" gives the number 1 and the word else.
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            add(Token::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            add(Token::Word, start, i);
        } else {
            // Two-character operators are tried first so that "||" reaches emitRange as one token
            // and can be replaced whole. Any other character becomes a token of its own.
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "=>", "**"};
            bool found = false;
            if (i + 1 < n) {
                for (const char* t : two)
                    if (s[i] == QLatin1Char(t[0]) && s[i + 1] == QLatin1Char(t[1])) {
                        i += 2;
                        found = true;
                        break;
                    }
            }
            if (!found)
                ++i;
            add(Token::Punct, start, i);
        }
    }
    return out;
}

SqlText translateStatement(Catalog& catalog, const QString& source, std::vector<Token> tokens, const QString& prefix,
                           const QString& suffix)
{
    // A fresh Translator per call means that each of a block's statements numbers its binds from
    // $1. The source text serves only the error messages; what is translated are the tokens.
    Translator t(catalog, source, std::move(tokens));
    return t.whole(prefix, suffix);
}

Translation OracleTranslator::translate(const QString& oracleText)
{
    Translator t(catalog_, oracleText, tokenize(oracleText));
    return t.run();
}

QString OracleTranslator::redact(const QString& text)
{
    // A quoted password may hold blanks and doubled quotes: all of it is hidden.
    static const QRegularExpression re(QStringLiteral("(IDENTIFIED\\s+BY\\s+)(\"(?:[^\"]|\"\")*\"?|\\S+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    // The first group is put back and the password replaced by a fixed run of asterisks, which
    // does not show its length. The closing quote is optional in the pattern because tokenize
    // refuses texts with an unclosed quote, and those come through here too.
    out.replace(re, QStringLiteral("\\1********"));
    return out;
}

} // namespace trelm::db
