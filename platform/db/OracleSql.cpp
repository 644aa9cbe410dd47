#include "platform/db/OracleSql.h"

#include "platform/db/DatabaseError.h"

#include <QRegularExpression>

namespace trelm::db {

namespace {

[[noreturn]] void refuse(const QString& message, const QString& statement)
{
    throw DatabaseError(message, QString::fromLatin1(DatabaseError::kRefused), OracleTranslator::redact(statement));
}

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Words that end a FROM item: after a derived table they show that it has no alias.
bool endsFromItem(const Token& t)
{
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

class Translator {
public:
    Translator(Catalog& catalog, const QString& source, std::vector<Token> tokens)
        : catalog_(catalog), source_(source), t_(std::move(tokens))
    {
    }

    Translation run();

private:
    // --- token navigation -----------------------------------------------------------------
    size_t size() const { return t_.size(); }
    bool significant(size_t i) const { return t_[i].kind != Token::Space && t_[i].kind != Token::Comment; }
    size_t skip(size_t i, size_t end) const
    {
        while (i < end && !significant(i))
            ++i;
        return i;
    }
    size_t nextSig(size_t i, size_t end) const { return skip(i + 1, end); }
    size_t prevSig(size_t i, size_t begin) const
    {
        while (i > begin) {
            --i;
            if (significant(i))
                return i;
        }
        return size_t(-1);
    }
    // Index of the ")" matching the "(" at i; throws when there is none before end.
    size_t matching(size_t i, size_t end) const
    {
        int depth = 0;
        for (size_t j = i; j < end; ++j) {
            if (t_[j].isPunct("("))
                ++depth;
            else if (t_[j].isPunct(")") && --depth == 0)
                return j;
        }
        refuse(QStringLiteral("Parêntese sem fechamento no comando"), source_);
    }
    // A dotted name starting at i: its parts (upper case for words) and the index after it.
    QStringList chain(size_t i, size_t end, size_t* after, bool* quoted) const
    {
        QStringList parts;
        *quoted = false;
        size_t j = i;
        for (;;) {
            const Token& tk = t_[j];
            if (tk.kind == Token::Word)
                parts << tk.text.toUpper();
            else {
                parts << tk.text.mid(1, tk.text.size() - 2);
                *quoted = true;
            }
            ++j;
            if (j + 1 < end && t_[j].isPunct(".") &&
                (t_[j + 1].kind == Token::Word || t_[j + 1].kind == Token::Quoted)) {
                ++j;
                continue;
            }
            break;
        }
        *after = j;
        return parts;
    }

    // --- SQL translation ------------------------------------------------------------------
    QString bind(const QString& name)
    {
        int n = binds_.indexOf(name);
        if (n < 0) {
            binds_ << name;
            n = binds_.size() - 1;
        }
        return QLatin1Char('$') + QString::number(n + 1);
    }
    void emitRange(size_t b, size_t e, QString& out);
    void emitDecode(size_t open, size_t close, QString& out);
    QString sequence(const QStringList& parts, bool next);
    SqlText sqlOf(size_t b, size_t e, const QString& prefix = {}, const QString& suffix = {});

    // --- blocks ---------------------------------------------------------------------------
    std::shared_ptr<Block> parseBlock(size_t& i, size_t end);
    void parseStatements(size_t& i, size_t end, std::vector<BlockStatement>& out, bool inHandler);
    BlockStatement parseStatement(size_t& i, size_t end);
    size_t statementEnd(size_t i, size_t end) const;  // index of the ';' ending the statement
    FieldType variableType(size_t b, size_t e);
    QString routineName(const QStringList& parts, const QString& source, char* kind);
    QString statementText(size_t b, size_t e) const
    {
        QString s;
        for (size_t j = b; j < e; ++j)
            s += t_[j].text;
        return s.simplified();
    }

    Catalog& catalog_;
    QString source_;
    std::vector<Token> t_;
    QStringList binds_;
    QSet<QString> locals_;
    bool needsTransaction_ = false;
    int subqueryAliases_ = 0;
};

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

void Translator::emitDecode(size_t open, size_t close, QString& out)
{
    std::vector<std::pair<size_t, size_t>> args;
    size_t start = open + 1;
    int depth = 0;
    for (size_t j = open + 1; j < close; ++j) {
        if (t_[j].isPunct("("))
            ++depth;
        else if (t_[j].isPunct(")"))
            --depth;
        else if (depth == 0 && t_[j].isPunct(",")) {
            args.emplace_back(start, j);
            start = j + 1;
        }
    }
    args.emplace_back(start, close);
    for (auto& [b, e] : args) {
        b = skip(b, e);
        while (e > b && !significant(e - 1))
            --e;
    }
    if (args.size() < 3)
        refuse(QStringLiteral("DECODE com menos de três argumentos"), source_);
    // DECODE compares with NULL as equal, which CASE ... WHEN does not.
    out += QLatin1String("(CASE");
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

void Translator::emitRange(size_t b, size_t e, QString& out)
{
    static const QRegularExpression upperName(QStringLiteral("^[A-Z0-9_$#]+$"));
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
        case Token::String:
            // Oracle's empty text is NULL.
            out += tk.text == QLatin1String("''") ? QStringLiteral("NULL") : tk.text;
            break;
        case Token::Number:
            out += tk.text;
            break;
        case Token::Bind:
            out += bind(tk.text.mid(1).toUpper());
            break;
        case Token::Quoted: {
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
                const size_t p = prevSig(i, b);
                if (p != size_t(-1) && (t_[p].is("FROM") || t_[p].is("JOIN")) && n1 < e &&
                    (t_[n1].is("SELECT") || t_[n1].is("WITH"))) {
                    const size_t close = matching(i, e);
                    out += QLatin1Char('(');
                    emitRange(i + 1, close, out);
                    out += QLatin1Char(')');
                    const size_t after = nextSig(close, e);
                    // A derived table needs an alias in PostgreSQL.
                    if (after >= e || t_[after].kind == Token::Punct || endsFromItem(t_[after]))
                        out += QStringLiteral(" ora_sub%1").arg(++subqueryAliases_);
                    i = close;
                    break;
                }
            }
            if (tk.isPunct("||")) {
                // Oracle's concatenation treats NULL as empty text.
                if (!out.isEmpty() && !out.back().isSpace())
                    out += QLatin1Char(' ');
                out += QLatin1String("OPERATOR(public.|||)");
                if (i + 1 < e && t_[i + 1].kind != Token::Space)
                    out += QLatin1Char(' ');
                break;
            }
            if (tk.isPunct("@"))
                refuse(QStringLiteral("Database link (@) não é suportado"), source_);
            out += tk.text;
            break;
        }
        case Token::Word: {
            size_t after;
            bool quoted;
            const QStringList parts = chain(i, e, &after, &quoted);
            const size_t next = skip(after, e);
            const bool call = next < e && t_[next].isPunct("(");
            const QString& last = parts.last();
            if (parts.size() >= 2 && !quoted && (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL"))) {
                out += sequence(parts, last == QLatin1String("NEXTVAL"));
                i = after - 1;
                break;
            }
            if (parts.size() == 3 && !quoted) {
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
                if (parts[0] == QLatin1String("SYS") &&
                    (parts[1] == QLatin1String("DUAL") || parts[1] == QLatin1String("ALL_USERS"))) {
                    out += parts[1].toLower();
                    i = after - 1;
                    break;
                }
                // PACKAGE.ROUTINE, also without parentheses, where a package of that name exists
                // in one schema (Oracle's public synonyms); otherwise a table or alias and column.
                const size_t prev = prevSig(i, b);
                const bool afterDot = prev != size_t(-1) && t_[prev].isPunct(".");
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
                if (!afterDot && locals_.contains(QLatin1Char('#') + w) && !call) {
                    out += bind(QLatin1Char('#') + w);
                    break;
                }
                if (!afterDot) {
                    if (w == QLatin1String("SYSDATE")) {
                        out += QLatin1String("public.ora_sysdate()");
                        break;
                    }
                    if (w == QLatin1String("USER") && !call) {
                        out += QLatin1String("public.ora_user()");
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
                    if (w == QLatin1String("PRIOR") ||
                        (w == QLatin1String("CONNECT") && next < e && t_[next].is("BY")) ||
                        (w == QLatin1String("START") && next < e && t_[next].is("WITH")))
                        refuse(QStringLiteral("Consulta hierárquica (CONNECT BY) não é suportada"), source_);
                    if (i == first && (w == QLatin1String("MERGE")))
                        refuse(QStringLiteral("MERGE não é suportado"), source_);
                    if (i == first && w == QLatin1String("LOCK"))
                        needsTransaction_ = true;
                    if (call && w == QLatin1String("NVL")) {
                        out += QLatin1String("COALESCE");
                        break;
                    }
                    if (call && (w == QLatin1String("RPAD") || w == QLatin1String("LPAD"))) {
                        // Oracle types RPAD(x, 30) as VARCHAR2(30): empty template queries
                        // ("... where 1 = 0") give their columns that width.
                        const size_t close = matching(next, e);
                        QString width;
                        int depth = 0, commas = 0;
                        size_t second = e;
                        for (size_t j = next + 1; j < close; ++j) {
                            if (t_[j].isPunct("("))
                                ++depth;
                            else if (t_[j].isPunct(")"))
                                --depth;
                            else if (depth == 0 && t_[j].isPunct(",") && ++commas == 1)
                                second = skip(j + 1, close);
                        }
                        if (second < close && t_[second].kind == Token::Number) {
                            size_t after2 = skip(second + 1, close);
                            if ((after2 >= close || t_[after2].isPunct(",")) && !t_[second].text.contains(QLatin1Char('.')))
                                width = t_[second].text;
                        }
                        out += tk.text;
                        out += QLatin1Char('(');
                        emitRange(next + 1, close, out);
                        out += QLatin1Char(')');
                        if (!width.isEmpty() && width.toInt() > 0)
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
                    if (call && w == QLatin1String("DECODE")) {
                        const size_t close = matching(next, e);
                        emitDecode(next, close, out);
                        i = close;
                        break;
                    }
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

// ---------------------------------------------------------------------------------------------
// Anonymous blocks

size_t Translator::statementEnd(size_t i, size_t end) const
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

FieldType Translator::variableType(size_t b, size_t e)
{
    const size_t i = skip(b, e);
    if (i >= e)
        refuse(QStringLiteral("Declaração de variável sem tipo"), source_);
    for (size_t j = i; j < e; ++j)
        if (t_[j].isPunct("%"))
            refuse(QStringLiteral("%TYPE/%ROWTYPE em declaração não é suportado"), source_);
    const Token& w = t_[i];
    if (w.is("NUMBER") || w.is("NUMERIC") || w.is("DECIMAL") || w.is("FLOAT"))
        return FieldType::Float;
    if (w.is("INTEGER") || w.is("INT") || w.is("PLS_INTEGER") || w.is("BINARY_INTEGER") || w.is("SMALLINT"))
        return FieldType::Integer;
    if (w.is("VARCHAR2") || w.is("VARCHAR") || w.is("CHAR") || w.is("NVARCHAR2") || w.is("CLOB") || w.is("LONG"))
        return FieldType::String;
    if (w.is("DATE"))
        return FieldType::DateTime;
    refuse(QStringLiteral("Tipo de variável não suportado no bloco: %1").arg(w.text), source_);
}

std::shared_ptr<Block> Translator::parseBlock(size_t& i, size_t end)
{
    auto block = std::make_shared<Block>();
    i = skip(i, end);
    if (i < end && t_[i].is("DECLARE")) {
        i = skip(i + 1, end);
        while (i < end && !t_[i].is("BEGIN")) {
            const size_t semi = statementEnd(i, end);
            if (t_[i].kind != Token::Word)
                refuse(QStringLiteral("Declaração inválida no bloco: %1").arg(statementText(i, semi)), source_);
            if (t_[i].is("CURSOR") || t_[i].is("TYPE") || t_[i].is("PRAGMA") || t_[i].is("PROCEDURE") ||
                t_[i].is("FUNCTION") || t_[i].is("EXCEPTION"))
                refuse(QStringLiteral("Declaração %1 não é suportada no bloco").arg(t_[i].text.toUpper()), source_);
            Block::Variable v;
            v.name = QLatin1Char('#') + t_[i].text.toUpper();
            size_t typeBegin = skip(i + 1, semi);
            if (typeBegin < semi && t_[typeBegin].is("CONSTANT"))
                typeBegin = skip(typeBegin + 1, semi);
            size_t init = semi;
            for (size_t j = typeBegin; j < semi; ++j)
                if (t_[j].isPunct(":=") || t_[j].is("DEFAULT")) {
                    init = j;
                    break;
                }
            v.type = variableType(typeBegin, init);
            if (init < semi)
                v.initial = std::make_shared<SqlText>(sqlOf(init + 1, semi, QStringLiteral("SELECT ")));
            locals_.insert(v.name);
            block->variables.push_back(std::move(v));
            i = skip(semi + 1, end);
        }
    }
    if (i >= end || !t_[i].is("BEGIN"))
        refuse(QStringLiteral("Bloco sem BEGIN"), source_);
    i = skip(i + 1, end);
    parseStatements(i, end, block->body, false);
    if (i < end && t_[i].is("EXCEPTION")) {
        i = skip(i + 1, end);
        if (i >= end || !t_[i].is("WHEN"))
            refuse(QStringLiteral("EXCEPTION sem WHEN"), source_);
        const size_t what = skip(i + 1, end);
        if (what >= end || !t_[what].is("OTHERS"))
            refuse(QStringLiteral("EXCEPTION WHEN %1 não é suportado: só WHEN OTHERS")
                       .arg(what < end ? t_[what].text.toUpper() : QString()), source_);
        const size_t then = skip(what + 1, end);
        if (then >= end || !t_[then].is("THEN"))
            refuse(QStringLiteral("WHEN OTHERS sem THEN"), source_);
        i = skip(then + 1, end);
        block->hasHandler = true;
        parseStatements(i, end, block->handler, true);
        if (i < end && t_[i].is("WHEN"))
            refuse(QStringLiteral("Mais de um tratador de exceção não é suportado"), source_);
    }
    if (i >= end || !t_[i].is("END"))
        refuse(QStringLiteral("Bloco sem END"), source_);
    i = skip(i + 1, end);
    if (i < end && t_[i].kind == Token::Word && !t_[i].isPunct(";"))
        i = skip(i + 1, end);  // END label
    if (i < end && t_[i].isPunct(";"))
        i = skip(i + 1, end);
    return block;
}

void Translator::parseStatements(size_t& i, size_t end, std::vector<BlockStatement>& out, bool inHandler)
{
    while (true) {
        i = skip(i, end);
        if (i >= end)
            refuse(QStringLiteral("Bloco sem END"), source_);
        if (t_[i].is("END") || t_[i].is("EXCEPTION") || (inHandler && t_[i].is("WHEN")))
            return;
        out.push_back(parseStatement(i, end));
    }
}

QString Translator::routineName(const QStringList& raw, const QString& source, char* kind)
{
    QStringList parts;
    for (const QString& p : raw)
        parts << p.toLower();
    QString schema, name;
    if (parts.size() == 3) {
        schema = parts[0] + QLatin1String("__") + parts[1];
        name = parts[2];
        if (!catalog_.schemaExists(schema))
            refuse(QStringLiteral("Pacote %1.%2 não existe").arg(raw[0], raw[1]), source);
    } else if (parts.size() == 2) {
        if (catalog_.schemaExists(parts[0])) {
            schema = parts[0];
        } else {
            const QStringList schemas = catalog_.packageSchemas(parts[0]);
            if (schemas.size() != 1)
                refuse(QStringLiteral("Rotina %1 não encontrada").arg(raw.join(QLatin1Char('.'))), source);
            schema = schemas[0];
        }
        name = parts[1];
    } else if (parts.size() == 1) {
        name = parts[0];
    } else {
        refuse(QStringLiteral("Nome de rotina não suportado: %1").arg(raw.join(QLatin1Char('.'))), source);
    }
    *kind = schema.isEmpty() ? 'p' : catalog_.routineKind(schema, name);
    if (*kind == 0)
        *kind = 'p';
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

BlockStatement Translator::parseStatement(size_t& i, size_t end)
{
    BlockStatement st;
    const Token& head = t_[i];
    if (head.is("BEGIN") || head.is("DECLARE")) {
        st.kind = BlockStatement::Nested;
        st.source = QStringLiteral("BEGIN ... END");
        st.block = parseBlock(i, end);
        return st;
    }
    static const char* const refused[] = {"IF", "FOR", "WHILE", "LOOP", "CASE", "OPEN", "FETCH", "CLOSE", "EXIT",
                                          "GOTO", "RETURN", "EXECUTE", "SAVEPOINT", "PRAGMA", "FORALL",
                                          "SET", "ALTER", "CREATE", "DROP", "TRUNCATE", "GRANT"};
    for (const char* w : refused)
        if (head.is(w))
            refuse(QStringLiteral("%1 em bloco anônimo não é suportado").arg(QString::fromLatin1(w)), source_);

    const size_t semi = statementEnd(i, end);
    st.source = statementText(i, semi);
    const size_t n1 = nextSig(i, semi);
    auto finish = [&] { i = semi + 1; };

    if (head.is("NULL") && n1 >= semi) {
        st.kind = BlockStatement::Null;
    } else if ((head.is("COMMIT") || head.is("ROLLBACK")) && (n1 >= semi || (t_[n1].is("WORK") && nextSig(n1, semi) >= semi))) {
        st.kind = head.is("COMMIT") ? BlockStatement::Commit : BlockStatement::Rollback;
    } else if (head.is("ROLLBACK")) {
        refuse(QStringLiteral("ROLLBACK TO SAVEPOINT não é suportado"), source_);
    } else if (head.is("RAISE") && n1 >= semi) {
        st.kind = BlockStatement::Raise;
    } else if (head.is("RAISE")) {
        refuse(QStringLiteral("RAISE de exceção nomeada não é suportado"), source_);
    } else if (head.is("SELECT")) {
        // SELECT ... INTO targets FROM ...: the first row's columns go to the targets.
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
        for (size_t j = skip(into + 1, from); j < from; j = skip(j + 1, from)) {
            const Token& tk = t_[j];
            if (tk.kind == Token::Bind)
                st.outTargets << tk.text.mid(1).toUpper();
            else if (tk.kind == Token::Word && locals_.contains(QLatin1Char('#') + tk.text.toUpper()))
                st.outTargets << QLatin1Char('#') + tk.text.toUpper();
            else if (!tk.isPunct(","))
                refuse(QStringLiteral("Destino de SELECT INTO não suportado: %1").arg(tk.text), source_);
        }
        binds_.clear();
        needsTransaction_ = false;
        QString out;
        emitRange(i, into, out);
        out += QLatin1Char(' ');
        emitRange(from, semi, out);
        st.sql.sql = out.trimmed();
        st.sql.binds = binds_;
    } else if (head.is("INSERT") || head.is("UPDATE") || head.is("DELETE") || head.is("LOCK") || head.is("MERGE")) {
        st.kind = BlockStatement::Sql;
        st.sql = sqlOf(i, semi);
    } else if (head.kind == Token::Bind || head.kind == Token::Word || head.kind == Token::Quoted) {
        size_t after = i + 1;
        bool quoted = false;
        QStringList parts;
        if (head.kind == Token::Bind)
            parts << head.text.mid(1).toUpper();
        else
            parts = chain(i, semi, &after, &quoted);
        const size_t op = skip(after, semi);
        if (op < semi && t_[op].isPunct(":=")) {
            st.kind = BlockStatement::Assign;
            if (head.kind == Token::Bind) {
                st.target = BlockStatement::BindTarget;
                st.targetName = parts[0];
                st.sql = sqlOf(op + 1, semi, QStringLiteral("SELECT "));
            } else if (parts.size() == 1 && locals_.contains(QLatin1Char('#') + parts[0])) {
                st.target = BlockStatement::LocalTarget;
                st.targetName = QLatin1Char('#') + parts[0];
                st.sql = sqlOf(op + 1, semi, QStringLiteral("SELECT "));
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
                st.sql = sqlOf(op + 1, semi, QStringLiteral("SELECT set_config('%1', (").arg(st.targetName),
                               QStringLiteral(")::text, false)"));
            } else {
                refuse(QStringLiteral("Variável %1 não declarada").arg(parts.join(QLatin1Char('.'))), source_);
            }
        } else if (head.kind != Token::Bind && !quoted) {
            // A procedure call, with or without arguments.
            char kind = 'p';
            const QString routine = routineName(parts, source_, &kind);
            size_t argsEnd = op;
            if (op < semi) {
                if (!t_[op].isPunct("("))
                    refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
                argsEnd = matching(op, semi);
                if (skip(argsEnd + 1, semi) < semi)
                    refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
                // The argument binds, in order; an OUT value comes back in the column of its turn.
                int depth = 0;
                size_t argStart = op + 1;
                auto takeArg = [&](size_t b, size_t e) {
                    QString name;
                    size_t a = skip(b, e);
                    const size_t arrow = a < e ? nextSig(a, e) : e;
                    if (arrow < e && t_[arrow].isPunct("=>"))
                        a = nextSig(arrow, e);
                    if (a < e && t_[a].kind == Token::Bind && skip(a + 1, e) >= e)
                        name = t_[a].text.mid(1).toUpper();
                    st.outTargets << name;
                };
                for (size_t j = op + 1; j < argsEnd; ++j) {
                    if (t_[j].isPunct("("))
                        ++depth;
                    else if (t_[j].isPunct(")"))
                        --depth;
                    else if (depth == 0 && t_[j].isPunct(",")) {
                        takeArg(argStart, j);
                        argStart = j + 1;
                    }
                }
                if (skip(argStart, argsEnd) < argsEnd)
                    takeArg(argStart, argsEnd);
            }
            st.kind = BlockStatement::Call;
            const QString verb = kind == 'f' ? QStringLiteral("SELECT ") : QStringLiteral("CALL ");
            if (op < semi)
                st.sql = sqlOf(op, argsEnd + 1, verb + routine);
            else
                st.sql = sqlOf(op, op, verb + routine + QLatin1String("()"));
        } else {
            refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
        }
    } else {
        refuse(QStringLiteral("Comando não suportado em bloco anônimo: %1").arg(st.source), source_);
    }
    finish();
    return st;
}

Translation Translator::run()
{
    Translation tr;
    size_t i = skip(0, size());
    if (i >= size())
        refuse(QStringLiteral("Comando vazio"), source_);
    const Token& head = t_[i];
    if (head.is("BEGIN") || head.is("DECLARE")) {
        tr.kind = Translation::AnonymousBlock;
        tr.block = parseBlock(i, size());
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
            tr.role = t_[name].kind == Token::Word ? t_[name].text.toLower()
                                                   : t_[name].text.mid(1, t_[name].text.size() - 2);
            size_t k = nextSig(name, size());
            if (k < size() && t_[k].is("IDENTIFIED")) {
                const size_t by = nextSig(k, size());
                const size_t pw = by < size() ? nextSig(by, size()) : size();
                if (by >= size() || !t_[by].is("BY") || pw >= size())
                    refuse(QStringLiteral("SET ROLE ... IDENTIFIED BY sem senha"), source_);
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
    for (size_t j = i; j < end; ++j)
        if (t_[j].isPunct(";"))
            refuse(QStringLiteral("Mais de um comando no mesmo texto"), source_);
    tr.kind = Translation::Statement;
    tr.statement = sqlOf(0, end);
    return tr;
}

} // namespace

bool Token::is(const char* word) const
{
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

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
    out.replace(re, QStringLiteral("\\1********"));
    return out;
}

} // namespace trelm::db
