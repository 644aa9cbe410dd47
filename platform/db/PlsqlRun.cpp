// Running a parsed block (PlsqlBlock.h): statement by statement on the session, the block's values
// kept here and bound to each statement.
#include "platform/db/DatabaseError.h"
#include "platform/db/PlsqlBlock.h"

#include <QDateTime>

#include <unordered_set>

namespace trelm::db {

namespace {

// A value as a condition compares it: null, a number, a date-time or a text; Other when the
// comparison is better left to the server.
struct Value {
    enum Kind { Null, Number, DateTime, Text, Other } kind = Null;
    double number = 0;
    QDateTime dateTime;
    QString text;
};

Value valueOf(const QVariant& v, FieldType declared)
{
    Value out;
    if (!v.isValid() || v.isNull())
        return out;
    const FieldType t = declared == FieldType::Unknown ? typeOf(v) : declared;
    switch (t) {
    case FieldType::Integer:
    case FieldType::Float:
        if (v.typeId() == QMetaType::QString) {
            out.kind = Value::Other;  // text in a number: the server converts it as Oracle does
            break;
        }
        out.kind = Value::Number;
        out.number = v.toDouble();
        break;
    case FieldType::DateTime:
        out.kind = Value::DateTime;
        out.dateTime = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        break;
    case FieldType::String:
    case FieldType::Memo:
        out.text = v.toString();
        // Oracle's empty text is NULL; trailing blanks compare by rules of their own.
        out.kind = out.text.isEmpty() ? Value::Null : out.text.endsWith(QLatin1Char(' ')) ? Value::Other : Value::Text;
        break;
    default:
        out.kind = Value::Other;
        break;
    }
    return out;
}

class Runner {
public:
    Runner(BlockHost& host, Params* params, const QString& statement, const QString& origin)
        : host_(host), params_(params), statement_(statement), origin_(origin)
    {
        Local rows;
        rows.type = FieldType::Integer;
        rows.value = nullOf(FieldType::Integer);
        locals_.insert(QStringLiteral("#SQL%ROWCOUNT"), rows);
    }

    void run(const Block& block)
    {
        implicit_ = !host_.transactionOpen();
        deferred_ = !implicit_ && host_.commitsDeferred();
        host_.control(implicit_ ? "begin" : "savepoint trl_blk", statement_, origin_);
        try {
            this->block(block);
            host_.control(implicit_ ? "commit" : "release savepoint trl_blk", statement_, origin_);
        } catch (const DatabaseError& e) {
            if (!e.connectionLost())
                undo();
            throw;
        } catch (...) {
            undo();
            throw;
        }
    }

private:
    enum class Flow { Next, Exit };

    void undo() { host_.controlQuietly(implicit_ ? "rollback" : "rollback to savepoint trl_blk; release savepoint trl_blk"); }

    // A statement runs under a savepoint of its own when a handler encloses it, and the first time
    // it runs in this block (a failure of an untyped bind is then retried as text).
    Result exec(const SqlText& sql, bool guarded)
    {
        const bool first = ran_.insert(&sql).second;
        return host_.runInBlock(sql, params_, &locals_, guarded || first, statement_, origin_);
    }

    bool holds(const BlockStatement::Branch& b, bool guarded)
    {
        if (b.local) {
            const int v = decide(*b.local);
            if (v != kUndecided)
                return v == 1;
        }
        const Result r = exec(b.condition, guarded);
        return r.rowCount() == 1 && r.value(0, 0).toLongLong() == 1;
    }

    // 1 true, 0 false, -1 unknown (NULL), kUndecided when the server must say.
    static constexpr int kUndecided = 2;
    int decide(const Condition& c) const
    {
        switch (c.op) {
        case Condition::Not: {
            const int a = decide(*c.a);
            return a == kUndecided ? a : a == -1 ? -1 : 1 - a;
        }
        case Condition::And:
        case Condition::Or: {
            const int a = decide(*c.a);
            if (a == kUndecided)
                return a;
            const int b = decide(*c.b);
            if (b == kUndecided)
                return b;
            if (c.op == Condition::And)
                return a == 0 || b == 0 ? 0 : a == -1 || b == -1 ? -1 : 1;
            return a == 1 || b == 1 ? 1 : a == -1 || b == -1 ? -1 : 0;
        }
        case Condition::IsNull:
        case Condition::IsNotNull: {
            Value v;
            if (!operand(c.left, &v))
                return kUndecided;
            return (v.kind == Value::Null) == (c.op == Condition::IsNull) ? 1 : 0;
        }
        case Condition::Compare: {
            Value a, b;
            if (!operand(c.left, &a) || !operand(c.right, &b) || a.kind == Value::Other || b.kind == Value::Other)
                return kUndecided;
            if (a.kind == Value::Null || b.kind == Value::Null)
                return -1;
            if (a.kind != b.kind)
                return kUndecided;
            int order = 0;
            if (a.kind == Value::Number)
                order = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
            else if (a.kind == Value::DateTime)
                order = a.dateTime < b.dateTime ? -1 : a.dateTime > b.dateTime ? 1 : 0;
            else if (c.comparison == QLatin1String("=") || c.comparison == QLatin1String("<>"))
                order = a.text == b.text ? 0 : 1;
            else
                return kUndecided;  // text order follows the server's collation
            const QString& op = c.comparison;
            const bool r = op == QLatin1String("=")    ? order == 0
                         : op == QLatin1String("<>")   ? order != 0
                         : op == QLatin1String("<")    ? order < 0
                         : op == QLatin1String(">")    ? order > 0
                         : op == QLatin1String("<=")   ? order <= 0
                                                       : order >= 0;
            return r ? 1 : 0;
        }
        }
        return kUndecided;
    }

    bool operand(const Condition::Operand& o, Value* out) const
    {
        switch (o.kind) {
        case Condition::Operand::Null:
            *out = Value();
            return true;
        case Condition::Operand::Number:
            out->kind = Value::Number;
            out->number = o.literal.toDouble();
            return true;
        case Condition::Operand::Text:
            out->kind = Value::Text;
            out->text = o.literal.toString();
            if (out->text.endsWith(QLatin1Char(' ')))
                out->kind = Value::Other;
            return true;
        case Condition::Operand::Local: {
            auto it = locals_.constFind(o.name);
            if (it == locals_.constEnd())
                return false;
            *out = valueOf(it->value, it->type);
            return true;
        }
        case Condition::Operand::Bind: {
            const Param* p = params_ ? params_->find(o.name) : nullptr;
            if (!p)
                return false;  // the server reports the missing value
            *out = valueOf(p->value, p->type);
            return true;
        }
        }
        return false;
    }

    void assign(const QString& target, bool local, const QVariant& value)
    {
        if (local) {
            Local& l = locals_[target];
            l.value = coerce(value, l.type);
            return;
        }
        if (!params_)
            return;
        Param* p = params_->find(target);
        if (!p) {
            params_->setOut(target, FieldType::Unknown);
            p = params_->find(target);
        }
        p->value = coerce(value, p->type);
    }

    void setRowCount(long long n) { locals_[QStringLiteral("#SQL%ROWCOUNT")].value = QVariant(qlonglong(n)); }

    DatabaseError error(const QString& message, const QString& state) const
    {
        return DatabaseError(message, state, OracleTranslator::redact(statement_), origin_);
    }
    DatabaseError raise(const NamedException& e) const
    {
        return error(QString::fromUtf8(e.message), QString::fromLatin1(e.state));
    }

    // COMMIT/ROLLBACK inside the block: see Session.h.
    void endTransaction(bool commit)
    {
        if (deferred_) {
            // The caller's transaction stays open: a COMMIT hands the block's work to it, a
            // ROLLBACK undoes the block's work since its start or its last COMMIT.
            host_.control(commit ? "release savepoint trl_blk; savepoint trl_blk" : "rollback to savepoint trl_blk",
                          statement_, origin_);
            return;
        }
        host_.control(commit ? (implicit_ ? "commit; begin" : "commit; begin; savepoint trl_blk")
                             : (implicit_ ? "rollback; begin" : "rollback; begin; savepoint trl_blk"),
                      statement_, origin_);
    }

    Flow block(const Block& b)
    {
        for (const Block::Variable& v : b.variables) {
            Local l;
            l.type = v.type;
            if (v.typeProbe) {
                if (!v.probed) {
                    const Result r = exec(*v.typeProbe, true);
                    v.probed = r.columnCount() ? r.column(0).type : FieldType::Unknown;
                }
                l.type = *v.probed;
            }
            l.value = nullOf(l.type);
            if (v.initial) {
                const Result r = exec(*v.initial, true);
                if (r.rowCount() > 0)
                    l.value = coerce(r.value(0, 0), l.type);
            }
            locals_.insert(v.name, l);
        }
        if (b.handlers.empty())
            return statements(b.body);
        try {
            return statements(b.body);
        } catch (const DatabaseError& e) {
            // Connection losses, and statements the adapter refuses or cannot bind, are not the
            // block's to swallow.
            if (e.connectionLost() || e.refusedByAdapter() || e.sqlState() == QLatin1String("07001"))
                throw;
            const Block::Handler* handler = nullptr;
            for (const Block::Handler& h : b.handlers)
                if (h.states.isEmpty() || h.states.contains(e.sqlState())) {
                    handler = &h;
                    break;
                }
            if (!handler)
                throw;
            std::optional<DatabaseError> outer = raised_;
            raised_ = e;
            const Flow f = statements(handler->body);
            raised_ = outer;
            return f;
        }
    }

    Flow statements(const Statements& list)
    {
        for (const BlockStatement& st : list)
            if (statement(st) == Flow::Exit)
                return Flow::Exit;
        return Flow::Next;
    }

    Flow statement(const BlockStatement& st)
    {
        switch (st.kind) {
        case BlockStatement::Null:
            break;
        case BlockStatement::Nested:
            return block(*st.block);
        case BlockStatement::Commit:
            endTransaction(true);
            break;
        case BlockStatement::Rollback:
            endTransaction(false);
            break;
        case BlockStatement::Raise:
            if (st.code) {
                const Result r = exec(st.sql, st.guarded);
                const QString text = r.rowCount() ? r.value(0, 0).toString() : QString();
                throw error(QStringLiteral("ORA-%1: %2").arg(st.code).arg(text), QStringLiteral("P0001"));
            }
            if (!st.state.isEmpty())
                throw error(st.message, st.state);
            throw *raised_;  // RAISE in a handler: the parser saw to it
        case BlockStatement::Sql: {
            const Result r = exec(st.sql, st.guarded);
            if (!st.outTargets.isEmpty()) {
                setRowCount(r.rowCount() > 1 ? 1 : r.rowCount());
                if (r.rowCount() == 0)
                    throw raise(*namedException(QStringLiteral("NO_DATA_FOUND")));
                if (r.rowCount() > 1)
                    throw raise(*namedException(QStringLiteral("TOO_MANY_ROWS")));
                for (int c = 0; c < st.outTargets.size() && c < r.columnCount(); ++c)
                    assign(st.outTargets[c], st.outTargets[c].startsWith(QLatin1Char('#')), r.value(0, c));
            } else if (st.countsRows) {
                setRowCount(r.rowsAffected());
            }
            break;
        }
        case BlockStatement::Call: {
            const Result r = exec(st.sql, st.guarded);
            if (st.sql.sql.startsWith(QLatin1String("CALL")) && r.rowCount() == 1) {
                // The OUT and IN OUT values come back as one row, in the order of the arguments;
                // a bind receives its value when the caller bound it OUT or IN OUT.
                int c = 0;
                for (int k = 0; k < st.outTargets.size(); ++k) {
                    const QString& name = st.outTargets[k];
                    const bool local = name.startsWith(QLatin1Char('#'));
                    const Param* p = !local && !name.isEmpty() && params_ ? params_->find(name) : nullptr;
                    const bool wanted = local || (p && p->direction != ParamDirection::In);
                    const bool out = st.argumentModes.isEmpty() ? wanted
                                                                : st.argumentModes[k] == QLatin1Char('o') ||
                                                                      st.argumentModes[k] == QLatin1Char('b');
                    if (!out)
                        continue;
                    const int column = c++;
                    if (wanted && column < r.columnCount())
                        assign(name, local, r.value(0, column));
                }
            }
            break;
        }
        case BlockStatement::Assign: {
            const Result r = exec(st.sql, st.guarded);
            if (st.target != BlockStatement::PackageTarget)
                assign(st.targetName, st.target == BlockStatement::LocalTarget, r.rowCount() ? r.value(0, 0) : QVariant());
            break;
        }
        case BlockStatement::If:
            for (const BlockStatement::Branch& b : st.branches)
                if (holds(b, st.guarded))
                    return statements(b.body);
            return statements(st.otherwise);
        case BlockStatement::Exit:
            if (st.branches.empty() || holds(st.branches.front(), st.guarded))
                return Flow::Exit;
            break;
        case BlockStatement::Loop:
            if (st.record.isEmpty()) {
                while (statements(st.body) != Flow::Exit) {
                }
                break;
            }
            return cursorLoop(st);
        }
        return Flow::Next;
    }

    Flow cursorLoop(const BlockStatement& st)
    {
        // The rows are read at once, as the cursor sees them when it opens; a COMMIT inside the
        // loop does not end it.
        const Result rows = exec(st.sql, st.guarded);
        std::vector<int> columns;
        std::vector<QString> names;
        for (const QString& f : st.fields) {
            const int c = rows.indexOf(f);
            if (c < 0)
                throw error(QStringLiteral("A consulta do laço não tem a coluna %1").arg(f), QStringLiteral("42703"));
            columns.push_back(c);
            names.push_back(st.record + QLatin1Char('.') + f);
            Local& l = locals_[names.back()];
            l.type = rows.column(c).type;
        }
        auto setRow = [&](int r) {
            const std::vector<QVariant>& row = rows.row(r);
            for (size_t k = 0; k < columns.size(); ++k)
                locals_[names[k]].value = row[static_cast<size_t>(columns[k])];
        };
        for (int r = 0; r < rows.rowCount(); ++r) {
            setRow(r);
            if (statements(st.body) == Flow::Exit)
                break;
            if (r == 0 && rows.rowCount() > 1 && pipelinable(st.body)) {
                // The first row prepared the statements: the other rows go without waiting.
                std::vector<const SqlText*> sqls;
                for (const BlockStatement& b : st.body)
                    sqls.push_back(&b.sql);
                const std::optional<long long> last = host_.runPipelined(
                    sqls, 1, rows.rowCount(), setRow, params_, &locals_, statement_, origin_);
                if (last) {
                    setRowCount(*last);
                    break;
                }
            }
        }
        return Flow::Next;
    }

    // A body of plain INSERT, UPDATE and DELETE statements that no handler encloses and that do not
    // read SQL%ROWCOUNT: its rows can go without waiting for each other's answers, as a failure
    // undoes the whole block anyway.
    static bool pipelinable(const Statements& body)
    {
        for (const BlockStatement& b : body)
            if (b.kind != BlockStatement::Sql || !b.countsRows || !b.outTargets.isEmpty() || b.guarded ||
                b.sql.binds.contains(QStringLiteral("#SQL%ROWCOUNT")))
                return false;
        return !body.empty();
    }

    BlockHost& host_;
    Params* params_;
    const QString& statement_;
    const QString& origin_;
    Locals locals_;
    std::unordered_set<const SqlText*> ran_;
    std::optional<DatabaseError> raised_;
    bool implicit_ = false;
    bool deferred_ = false;
};

} // namespace

void runBlock(const Block& block, BlockHost& host, Params* params, const QString& statement, const QString& origin)
{
    Runner(host, params, statement, origin).run(block);
}

} // namespace trelm::db
