/*
 * Runs a select through a session, keeps the whole result in memory as rows with a cursor, and
 * lets callers edit it through named fields. Edits go into editBuffer_ and reach the row in
 * post(), which either writes them to the database at once or, with cached updates, marks the row
 * for applyUpdates() and commitUpdates(). A Field holds no value of its own: it reads through
 * currentValues(), so the same object shows the cursor's row, the edit buffer, or a row being
 * calculated or written. Moving the cursor first settles an open edit, and signals let controls
 * and detail queries follow.
 */
#include "platform/dataset/Query.h"
#include "platform/dataset/QueriesOpen.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/OracleSql.h"
#include "platform/db/Partes.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace trelm::dataset {

using db::FieldType;

namespace {

QString upper(const QString& s) { return s.toUpper(); }

// The name of a bind token, without its colon.
QString bindName(const db::Token& t) { return t.text.startsWith(':') ? t.text.mid(1) : t.text; }

// True when the text holds only comments and blanks.
bool commentOnly(const QString& text)
{
    static const QRegularExpression comments(R"(/\*.*?\*/|--[^\n]*)", QRegularExpression::DotMatchesEverythingOption);
    QString rest = text;
    rest.remove(comments);
    return !text.trimmed().isEmpty() && rest.trimmed().isEmpty();
}

bool plainRowStatement(const QString& text)
{
    static const QRegularExpression re(R"(^\s*(?:/\*.*?\*/\s*)*(update|delete)\b)",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

// Compares a row's value with the wanted value for locate(). Null equals only null. If either side
// is text both are compared as text, where partial means that `a` starts with `b`. Numbers are
// compared as doubles, so a whole 5 equals 5.0.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive, bool partial)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto ta = a.typeId();
    if (ta == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const QString sa = a.toString(), sb = b.toString();
        const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? sa.startsWith(sb, cs) : sa.compare(sb, cs) == 0;
    }
    if (ta == QMetaType::QDateTime || ta == QMetaType::QDate)
        return a.toDateTime() == b.toDateTime();
    if (ta == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toDouble() == b.toDouble();
}

} // namespace

// --- UpdateSql -----------------------------------------------------------------------------

const QStringList& UpdateSql::sql(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Insert: return insertSql;
    case UpdateKind::Delete: return deleteSql;
    case UpdateKind::Modify: break;
    }
    return modifySql;
}

// Table T with key ID and fields ID and NAME gives "update T set ID = :ID, NAME = :NAME where ID =
// :OLD_ID"; bindsFor() fills the names later. The where part uses OLD_ names so that a row whose
// key was edited is still found by the key the database holds.
UpdateSql UpdateSql::forTable(const QString& table, const QStringList& keyFields, const QStringList& fields)
{
    UpdateSql u;
    QStringList sets, where, values;
    for (const QString& f : fields) {
        sets << f + " = :" + f;
        values << ":" + f;
    }
    for (const QString& k : keyFields)
        where << k + " = :OLD_" + k;
    // Joined and split again so that the line breaks inside the set and where parts also make
    // separate entries in the list.
    u.modifySql = QStringList{"update " + table, "   set " + sets.join(",\n       "), " where " + where.join("\n   and ")}
                      .join('\n')
                      .split('\n');
    u.insertSql = QStringList{"insert into " + table, "  (" + fields.join(", ") + ")", "values", "  (" + values.join(", ") + ")"};
    u.deleteSql = QStringList{"delete from " + table, " where " + where.join("\n   and ")}.join('\n').split('\n');
    return u;
}

// --- Field ---------------------------------------------------------------------------------

Field::Field(Query* query, int index, QString name, FieldType type, int size, bool calculated)
    : query_(query), index_(index), name_(std::move(name)), type_(type), size_(size), calculated_(calculated)
{
}

// Without a current row currentValues() is empty, so the index lies past its end and the value is
// null.
QVariant Field::value() const
{
    const auto& values = query_->currentValues();
    return index_ < int(values.size()) ? values[index_] : QVariant();
}

bool Field::isNull() const { return value().isNull(); }

void Field::setValue(const QVariant& v) { query_->setFieldValue(index_, v); }

// During an edit this is the value last posted; in browse state it is the value before the first
// cached change, if the row has one. With A posted as B and C now typed, it gives B, and after
// cancel() it gives A.
QVariant Field::oldValue() const
{
    const Query& q = *query_;
    // While applyRow() runs its handler the row being written need not be the cursor's row, so
    // that row's own original values are used.
    if (q.calcTarget_ && q.updateOriginal_)
        return index_ < int(q.updateOriginal_->size()) ? (*q.updateOriginal_)[index_] : QVariant();
    if (q.cur_ < 0 || q.cur_ >= int(q.rows_.size()))
        return {};
    const auto& row = q.rows_[q.cur_];
    if (q.state_ == State::Browse && row.original && index_ < int(row.original->size()))
        return (*row.original)[index_];
    return index_ < int(row.values.size()) ? row.values[index_] : QVariant();
}

// Outside edit and insert nothing counts as changed. A new row has no earlier values to compare
// with, so there a non-null value is a change, defaults set by onNewRecord included.
bool Field::changed() const
{
    const Query& q = *query_;
    if (q.state_ != State::Edit && q.state_ != State::Insert)
        return false;
    const QVariant now = value();
    if (q.state_ == State::Insert)
        return !now.isNull();
    const QVariant before = oldValue();
    return now.isNull() != before.isNull() || (!now.isNull() && now != before);
}

// Converts a value to the field's own type, so that what setFieldValue() stores does not depend on
// what the caller passed. Null stays null and does not become 0. Dates and numbers turn into each
// other through the day count.
QVariant Field::coerce(const QVariant& v) const
{
    if (v.isNull() || !v.isValid())
        return {};
    const auto t = v.typeId();
    const bool isText = t == QMetaType::QString;
    if (isText && v.toString().isEmpty() && type_ != FieldType::Blob)
        return {}; // an empty text is null, as on the product's database
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        if (isText)
            return v;
        if (t == QMetaType::QDateTime || t == QMetaType::QDate)
            return format::dateTimeToStr(v.toDateTime());
        if (t == QMetaType::Double || t == QMetaType::Float)
            return format::floatToStr(v.toDouble());
        return v.toString();
    case FieldType::Integer:
        if (isText) // a whole number, never a typed fraction rounded away
            return qlonglong(format::toInt(v.toString()));
        if (t == QMetaType::Double || t == QMetaType::Float)
            return qlonglong(format::toWhole(v.toDouble()));
        return v.toLongLong();
    case FieldType::Float:
        if (isText)
            return format::toFloat(v.toString());
        if (t == QMetaType::QDateTime || t == QMetaType::QDate)
            return format::toDayCount(v.toDateTime());
        return v.toDouble();
    case FieldType::DateTime:
        if (isText)
            return format::toDateTime(v.toString());
        if (t == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong)
            return format::fromDayCount(v.toDouble());
        return v.toDateTime();
    case FieldType::Blob:
        return isText ? QVariant(v.toString().toUtf8()) : QVariant(v.toByteArray());
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::Unknown:
        break;
    }
    return v;
}

QString Field::asString() const { return stringOf(value()); }

QString Field::stringOf(const QVariant& v) const
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return format::dateTimeToStr(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return format::floatToStr(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

qlonglong Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // A temporary Integer field lends its coerce() rules for text and fractions; coerce() looks
    // only at the type, so nothing in the query is touched.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Double)
        return Field(query_, index_, name_, FieldType::Integer, 0, true).coerce(v).toLongLong();
    if (v.typeId() == QMetaType::QDateTime)
        return qlonglong(format::toDayCount(v.toDateTime()));
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return format::toFloat(v.toString());
    if (v.typeId() == QMetaType::QDateTime)
        return format::toDayCount(v.toDateTime());
    return v.toDouble();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // Null gives day zero of the day count, not an invalid date; callers that must tell the two
    // apart test isNull() first.
    if (v.isNull())
        return format::fromDayCount(0);
    if (v.typeId() == QMetaType::QString)
        return format::toDateTime(v.toString());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
        return format::fromDayCount(v.toDouble());
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

// Text counts as true when, trimmed and in upper case, it is TRUE, T, S or 1: " s " is true, "yes"
// is false. Null is false.
bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == "TRUE" || s == "S" || s == "1" || s == "T";
    }
    return v.toBool();
}

void Field::setAsString(const QString& text) { setValue(coerce(text)); }

// Takes the first form that fits the value: the format for numbers and dates, then the edit mask
// for text, then the plain text. A display format has no effect on a text value, so the mask still
// gets its turn.
QString Field::displayTextOf(const QVariant& v, const QString& formatOverride) const
{
    if (v.isNull())
        return {};
    const QString& fmt = formatOverride.isEmpty() ? displayFormat : formatOverride;
    if (!fmt.isEmpty()) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return format::formatFloat(fmt, v.toDouble());
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return format::formatDateTime(fmt, v.toDateTime());
    }
    if (!editMask.isEmpty() && v.typeId() == QMetaType::QString)
        return format::formatMaskText(editMask, v.toString());
    return stringOf(v);
}

// Only a number field with neither a display format nor a mask gets a format derived from its
// name; a setting on the field wins.
QString Field::shownFormat() const
{
    if (!displayFormat.isEmpty() || !editMask.isEmpty() || (type_ != FieldType::Float && type_ != FieldType::Integer))
        return displayFormat;
    return format::numberFormatOfKind(name_);
}

QString Field::editText() const
{
    if (isNull())
        return {};
    if (!editFormat.isEmpty() && (type_ == FieldType::Float || type_ == FieldType::Integer))
        return format::formatFloat(editFormat, asFloat());
    return asString();
}

// --- Query: basics -------------------------------------------------------------------------

namespace {
// Every query alive, for closing them all when their session changes connection. Queries live
// on the user-interface thread; the lock keeps one made elsewhere from corrupting the list.
std::mutex& vivasLock()
{
    static std::mutex m;
    return m;
}
std::unordered_set<Query*>& vivas()
{
    static std::unordered_set<Query*> s;
    return s;
}
} // namespace

void closeAllOn(const db::Session& session)
{
    // Guarded pointers, because a handler run by one close may free or close a query further down
    // the list; each one is tested again when its turn comes.
    std::vector<QPointer<Query>> abertas;
    {
        std::lock_guard lock(vivasLock());
        for (Query* q : vivas())
            if (q->session() == &session && q->isActive())
                abertas.emplace_back(q);
    }
    // Outside the lock: closing may run handlers that make or free queries.
    for (const QPointer<Query>& q : abertas)
        if (q && q->isActive())
            q->close();
}

Query::Query(db::Session* session, QObject* parent) : QObject(parent), session_(session)
{
    std::lock_guard lock(vivasLock());
    vivas().insert(this);
}

Query::~Query()
{
    {
        // Taken off the list before anything is torn down, so that closeAllOn() does not find a
        // query that is being destroyed.
        std::lock_guard lock(vivasLock());
        vivas().erase(this);
    }
    for (auto& c : masterLinks_)
        disconnect(c);
    releaseRows();
}

void Query::releaseRows()
{
    // Many rows are freed by a few threads: closing or reopening a large list waits for it.
    if (rows_.size() > 1000)
        db::LiberaEmPartes(rows_, db::LinhasPorBloco(static_cast<size_t>(dataFieldCount_)));
    rows_.clear();
}

QStringList Query::paramNames() const { return paramNamesOf(sqlText()); }

// Gives each bind once, in upper case and in order of first appearance: ":id, :Name, :ID" gives
// ID, NAME.
QStringList Query::paramNamesOf(const QString& text)
{
    QStringList names;
    for (const auto& t : db::tokenize(text))
        if (t.kind == db::Token::Bind && !names.contains(bindName(t), Qt::CaseInsensitive))
            names << upper(bindName(t));
    return names;
}

Query& Query::setParam(const QString& name, const QVariant& value, FieldType type)
{
    params_.set(name, value, type);
    return *this;
}

void Query::checkActive() const
{
    if (state_ == State::Inactive)
        throw DatasetError("Cannot perform this operation on a closed dataset");
}

// Cached updates alone are enough to allow editing. A query without update statements then fails
// only when its changes are applied, in runUpdateStatement().
bool Query::canModify() const { return cached_ || hasUpdateSql_; }

void Query::checkCanModify() const
{
    if (!canModify())
        throw DatasetError("Cannot modify a read-only dataset");
}

void Query::setState(State s)
{
    // Listeners hear only of real changes. While controls are disabled the change is silent, and
    // enableControls() sends the state afterwards.
    if (s == state_)
        return;
    state_ = s;
    if (!disabled_)
        emit stateChanged(s);
}

// Decides which values the fields read and write, in order of precedence: the row that calcRow()
// or applyRow() has put in calcTarget_, the edit buffer in edit or insert, and last the stored row
// under the cursor.
std::vector<QVariant>& Query::currentValues()
{
    if (calcTarget_)
        return *calcTarget_;
    if (state_ == State::Edit || state_ == State::Insert)
        return editBuffer_;
    // Returned when there is no current row. It is shared and can be written through the
    // reference, so it is emptied each time.
    static std::vector<QVariant> none;
    none.clear();
    return cur_ >= 0 && cur_ < int(rows_.size()) ? rows_[cur_].values : none;
}

const std::vector<QVariant>& Query::currentValues() const { return const_cast<Query*>(this)->currentValues(); }

Field& Query::field(int index) const
{
    if (index < 0 || index >= int(fields_.size()))
        throw DatasetError("Field index out of range");
    return *fields_[index];
}

Field* Query::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    throw DatasetError(("Field '" + name + "' not found").toStdString());
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->name();
    return names;
}

void Query::addCalculatedField(const QString& name, FieldType type, int size)
{
    calcDefs_.push_back({name, {type, size}}); // takes effect at the next open
}

// The row being edited is read from the buffer, so a grid shows typed values before they are
// posted.
QVariant Query::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(rows_.size()))
        return {};
    const auto& values = (row == cur_ && (state_ == State::Edit || state_ == State::Insert)) ? editBuffer_ : rows_[row].values;
    return fieldIndex >= 0 && fieldIndex < int(values.size()) ? values[fieldIndex] : QVariant();
}

// Points calcTarget_ at the given row while onCalcFields runs, so the handler works on that row
// wherever the cursor stands. Calculated columns start at dataFieldCount_ and are emptied first,
// so one the handler leaves alone does not keep an outdated value. The previous target is put back
// on an exception too, since calls can nest inside applyRow().
void Query::calcRow(std::vector<QVariant>& values)
{
    if (!hasCalcFields())
        return;
    for (int i = dataFieldCount_; i < int(values.size()); ++i)
        values[i] = QVariant();
    std::vector<QVariant>* saved = calcTarget_;
    calcTarget_ = &values;
    try {
        onCalcFields(*this);
    } catch (...) {
        calcTarget_ = saved;
        throw;
    }
    calcTarget_ = saved;
}

void Query::setFieldValue(int index, const QVariant& value)
{
    Field& f = field(index);
    // Inside a calculation or an update handler the value goes straight into the target row: no
    // state check, validation, signals or recalculation, and calculated fields may be written.
    if (calcTarget_) {
        (*calcTarget_)[index] = f.coerce(value);
        return;
    }
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert)
        throw DatasetError("Dataset not in edit or insert mode");
    if (f.isCalculated())
        throw DatasetError(("Field '" + f.name() + "' cannot be modified").toStdString());
    // Validation sees the converted value before the buffer changes, so a handler that throws
    // leaves the old value in place.
    const QVariant v = f.coerce(value);
    if (f.onValidate)
        f.onValidate(f, v);
    editBuffer_[index] = v;
    // Defaults set by onNewRecord do not mark the row as modified. Thus a new row the user never
    // touched is dropped by checkBrowseMode() when the cursor moves, instead of being posted.
    if (!inNewRecord_)
        modified_ = true;
    // Recalculated before the signals and onChange, so that listeners find calculated fields that
    // match the new value.
    calcRow(editBuffer_);
    if (!disabled_) {
        emit fieldChanged(index);
        emit rowChanged(cur_);
    }
    if (f.onChange)
        f.onChange(f);
}

// --- open, close, execute ------------------------------------------------------------------

db::Params Query::bindParams() const
{
    db::Params binds;
    for (const QString& name : paramNames()) {
        // A bind that was never given a value stops the statement here, before it reaches the
        // database.
        const db::Param* p = params_.find(name);
        if (!p)
            throw DatasetError(("No value for parameter '" + name + "'").toStdString());
        // The direction is carried over because execSql() reads OUT values back from these binds.
        switch (p->direction) {
        case db::ParamDirection::Out: binds.setOut(name, p->type); break;
        case db::ParamDirection::InOut: binds.setInOut(name, p->value, p->type); break;
        case db::ParamDirection::In: binds.set(name, p->value, p->type); break;
        }
    }
    return binds;
}

// Executes the select and rebuilds fields and rows from the result. Opening a query that is
// already open with the same text does nothing, even if parameters have changed; to fetch with new
// parameters, close it first or use refresh().
void Query::open()
{
    if (isActive()) {
        if (sql_ == openedSql_)
            return;
        close(); // the text changed since it was opened
    }
    if (!session_)
        throw DatasetError("Query has no database session");
    fire(beforeOpen);
    // Runs after beforeOpen, so for a name found in both, the master's value replaces one the
    // handler set.
    takeMasterParams();
    const db::Params binds = bindParams();
    // Executed before fields and rows are touched, so a failing statement leaves the existing
    // Field objects in place.
    db::Result result = session_->execute(sqlText(), binds, objectName());
    openedSql_ = sql_;

    // Fields: the same objects for the same names, so that properties and bindings survive a
    // reopen (the title-click sort reopens with another ORDER BY).
    std::vector<std::unique_ptr<Field>> fields;
    // Takes over an old field of the same name, ignoring case, and gives it its new position and
    // type. A field taken over leaves a null behind in fields_, which the search skips; with two
    // columns of one name the second therefore gets the second old field or a new one.
    auto reuse = [&](const QString& name, FieldType type, int size, bool calculated) {
        auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) {
            return f && f->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        std::unique_ptr<Field> f;
        if (it != fields_.end()) {
            f = std::move(*it);
            f->index_ = int(fields.size());
            f->type_ = type;
            f->size_ = size;
            f->calculated_ = calculated;
        } else {
            f.reset(new Field(this, int(fields.size()), name, type, size, calculated));
        }
        fields.push_back(std::move(f));
    };
    for (const auto& c : result.columns())
        reuse(c.name, c.type, c.size, false);
    dataFieldCount_ = int(fields.size());
    for (const auto& [name, def] : calcDefs_)
        reuse(name, def.first, def.second, true);
    // Fields that the new result lacks are kept in retired_ rather than freed, so pointers that
    // others hold to them stay valid.
    for (auto& f : fields_)
        if (f)
            retired_.push_back(std::move(f));
    fields_ = std::move(fields);

    rows_.clear();
    deleted_.clear();
    // Bookmarks are fetch positions, so that one taken before a reopen finds the same place.
    nextId_ = 1;
    auto& fetched = result.rows();
    rows_.resize(fetched.size());
    const size_t width = fields_.size();
    for (size_t i = 0; i < fetched.size(); ++i) {
        Row& r = rows_[i];
        r.values = std::move(fetched[i]);
        // Widens the fetched row with null places for the calculated fields, which follow the data
        // columns.
        r.values.resize(width);
        r.id = nextId_++;
    }
    // Set directly instead of through setState(), so that stateChanged goes out below, once
    // cursor, flags and calculated values are ready.
    state_ = State::Browse;
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
    appliedSinceChange_ = false;
    if (hasCalcFields())
        for (Row& r : rows_)
            calcRow(r.values);
    if (!disabled_) {
        emit stateChanged(state_);
        emit dataReset();
    }
    fire(afterOpen);
    // The first row counts as a move: afterScroll runs after afterOpen, and details of this query
    // load their rows.
    afterMove();
}

// Drops an edit in progress and cached changes not yet applied, without posting them; callers that
// want to keep them apply them first. Fields are kept, so bindings survive until the next open.
void Query::close()
{
    if (!isActive())
        return;
    fire(beforeClose);
    editBuffer_.clear();
    releaseRows();
    deleted_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = State::Inactive;
    if (!disabled_) {
        emit stateChanged(state_);
        emit dataReset();
        emit scrolled();
    }
    fire(afterClose);
}

long long Query::execSql()
{
    if (!session_)
        throw DatasetError("Query has no database session");
    db::Params binds = bindParams();
    // The session leaves OUT values in the local binds, not in params_, hence the copy that
    // follows.
    db::Result r = session_->execute(sqlText(), binds, objectName());
    // OUT values of a block go back to the query's parameters.
    for (const auto& p : binds.items())
        if (db::Param* mine = params_.find(p.name))
            mine->value = p.value;
    return r.rowsAffected();
}

// Keeps the place by row position, not by key. From position 9, a reopen that returns 8 rows ends
// on position 7, the last one. Position 0 needs no move, since open() already starts there.
void Query::refresh()
{
    const int row = cur_;
    close();
    open();
    if (row > 0 && !rows_.empty())
        setRecNo(std::min(row, int(rows_.size()) - 1));
}

// --- navigation ----------------------------------------------------------------------------

void Query::afterMove()
{
    // Disabled controls hold back the signals but not the afterScroll handler. Details listen to
    // scrolled, so they reload after that handler has run.
    if (!disabled_)
        emit currentChanged(cur_);
    fire(afterScroll);
    if (!disabled_)
        emit scrolled();
}

void Query::first()
{
    checkActive();
    // Posts or drops an open edit before the cursor moves; if the post throws, the cursor stays on
    // the row being edited.
    checkBrowseMode();
    fire(beforeScroll);
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    afterMove();
}

void Query::last()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    afterMove();
}

// Moves as far as the rows allow and returns the distance really covered. The end is reported only
// on trying to pass it: with 3 rows and the cursor on position 2, next() sets eof_, stays on 2 and
// returns 0. A loop that runs until the end thus visits the last row too.
int Query::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_))
        return 0;
    const int n = int(rows_.size());
    int target = cur_ + distance;
    if (distance > 0) {
        bof_ = false;
        eof_ = target > n - 1;
        target = std::min(target, n - 1);
    } else {
        eof_ = false;
        bof_ = target < 0;
        target = std::max(target, 0);
    }
    const int moved = target - cur_;
    cur_ = target;
    afterMove();
    return moved;
}

void Query::next() { moveBy(1); }
void Query::prior() { moveBy(-1); }

// Positions count from 0 and are clamped to the rows there are; an empty result is left as it is.
void Query::setRecNo(int row)
{
    checkActive();
    checkBrowseMode();
    if (rows_.empty())
        return;
    fire(beforeScroll);
    cur_ = std::clamp(row, 0, int(rows_.size()) - 1);
    bof_ = eof_ = false;
    afterMove();
}

// Searches from the first row, whatever the cursor, for a row in which all the named fields match.
// The names "ID;NAME" with values 7 and "ab", partial and ignoring case, find the row with ID 7
// whose NAME starts with AB. If none matches, the cursor stays where it was, although an open edit
// has already been settled.
bool Query::locate(const QString& names, const QVariantList& values, bool caseInsensitive, bool partialKey)
{
    checkActive();
    checkBrowseMode();
    std::vector<int> indexes;
    for (const QString& n : names.split(';', Qt::SkipEmptyParts))
        indexes.push_back(fieldByName(n.trimmed()).index());
    if (int(indexes.size()) != values.size())
        throw DatasetError("Locate: the number of fields and values differ");
    std::vector<QVariant> wanted;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const Field& f = field(indexes[i]);
        // Partial text keys are compared as given; other values in the field's kind.
        wanted.push_back(partialKey && values[int(i)].typeId() == QMetaType::QString ? values[int(i)] : f.coerce(values[int(i)]));
    }
    fire(beforeScroll);
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool all = true;
        for (size_t i = 0; i < indexes.size() && all; ++i)
            all = sameValue(rows_[r].values[indexes[i]], wanted[i], caseInsensitive, partialKey);
        if (all) {
            cur_ = r;
            bof_ = eof_ = false;
            afterMove();
            return true;
        }
    }
    return false;
}

// Zero means no current row; real ids start at 1. The id belongs to the row rather than its
// position, so inserts and deletes above it do not disturb it.
Query::Bookmark Query::bookmark() const
{
    return cur_ >= 0 && cur_ < int(rows_.size()) ? rows_[cur_].id : 0;
}

bool Query::bookmarkValid(Bookmark b) const
{
    return b != 0 && std::any_of(rows_.begin(), rows_.end(), [b](const Row& r) { return r.id == b; });
}

void Query::gotoBookmark(Bookmark b)
{
    checkActive();
    // Settled before the search, because dropping an untouched insert removes a row and would
    // shift a position found earlier.
    checkBrowseMode();
    const auto it = std::find_if(rows_.begin(), rows_.end(), [b](const Row& r) { return r.id == b; });
    if (it == rows_.end())
        throw DatasetError("Record not found");
    fire(beforeScroll);
    cur_ = int(it - rows_.begin());
    bof_ = eof_ = false;
    afterMove();
}

// --- editing -------------------------------------------------------------------------------

void Query::checkBrowseMode()
{
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Controls hand over text still being typed at this point. That can set modified_, so the
    // signal must come before the test below.
    if (!disabled_)
        emit updateRecordRequested();
    // A changed row is posted; an untouched edit or insert is dropped, as the original
    // component did.
    if (modified_)
        post();
    else
        cancel();
}

// Takes in a value that the database already holds, without marking the row as changed. It goes
// into the stored row, into the original so that undoing changes does not bring the old value
// back, and into the buffer of an open edit so that post() does not overwrite it.
void Query::takeStoredValue(const QString& fieldName, const QVariant& value)
{
    checkActive();
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return;
    Field& f = fieldByName(fieldName);
    const QVariant v = f.coerce(value);
    Row& row = rows_[cur_];
    row.values[f.index()] = v;
    if (row.original)
        (*row.original)[f.index()] = v;
    calcRow(row.values);
    if (state_ == State::Edit) {
        editBuffer_[f.index()] = v;
        calcRow(editBuffer_);
    }
    if (!disabled_) {
        emit fieldChanged(f.index());
        emit rowChanged(cur_);
    }
}

// Starts an edit of the current row, or an insert when there are no rows. Does nothing when an
// edit or insert is already open.
void Query::edit()
{
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (rows_.empty()) {
        insert();
        return;
    }
    checkCanModify();
    fire(beforeEdit);
    // The edit works on a copy, so cancel() only has to throw the buffer away and a failed post
    // leaves the stored row intact.
    editBuffer_ = rows_[cur_].values;
    modified_ = false;
    setState(State::Edit);
    fire(afterEdit);
}

void Query::insert() { beginInsert(false); }
void Query::append() { beginInsert(true); }

// Puts an empty placeholder row into the list and keeps the new values in editBuffer_ until
// post(). The placeholder stands before the current row, or at the end for append().
void Query::beginInsert(bool atEnd)
{
    checkActive();
    checkCanModify();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    // Worked out after checkBrowseMode() and the handlers, since settling an earlier edit can
    // change the rows and the cursor.
    const int position = atEnd || cur_ < 0 ? int(rows_.size()) : cur_;
    Row row;
    row.values.resize(fields_.size());
    row.id = nextId_++;
    row.status = Row::Inserted;
    rows_.insert(rows_.begin() + position, std::move(row));
    cur_ = position;
    bof_ = eof_ = false;
    editBuffer_.assign(fields_.size(), QVariant());
    modified_ = false;
    setState(State::Insert);
    if (!disabled_)
        emit rowInserted(position);
    // Covers only the calculation and onNewRecord; values set in afterInsert count as real
    // changes.
    inNewRecord_ = true;
    try {
        calcRow(editBuffer_);
        fire(onNewRecord);
    } catch (...) {
        // A failing onNewRecord must not leave the placeholder in the list, so the insert is
        // cancelled before the exception goes on.
        inNewRecord_ = false;
        cancel();
        throw;
    }
    inNewRecord_ = false;
    fire(afterInsert);
    afterMove();
}

// Moves the edit buffer into the row. Without cached updates the database is written first; with
// them the row is only marked, and applyUpdates() writes it later. Does nothing in browse state.
void Query::post()
{
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (!disabled_)
        emit updateRecordRequested();
    // Runs before the check on required fields, so the handler can still fill them in, with a
    // number from a sequence for instance.
    fire(beforePost);
    for (int i = 0; i < dataFieldCount_; ++i)
        if (fields_[i]->required && editBuffer_[i].isNull())
            throw DatasetError(("Field '" + fields_[i]->name() + "' must have a value").toStdString());
    Row& row = rows_[cur_];
    const bool inserting = state_ == State::Insert;
    if (cached_) {
        if (inserting) {
            row.status = Row::Inserted;
            // The sequence number gives the row its place in the order of writing. While it is
            // zero, the cache does not count the row as a pending insert.
            row.seq = nextSeq_++;
        } else if (row.status == Row::Unmodified) {
            // Only the first change saves the original and takes a number. A row posted three
            // times gives one update, from the values first read to the last ones. An inserted row
            // edited again stays a single insert with its latest values.
            row.original = std::make_unique<std::vector<QVariant>>(row.values);
            row.status = Row::Modified;
            row.seq = nextSeq_++;
        }
        // New changes exist, so commitUpdates() has to apply before it clears the marks.
        appliedSinceChange_ = false;
    } else {
        // Written at once; a failure leaves the row in edit or insert.
        applyRow(inserting ? UpdateKind::Insert : UpdateKind::Modify, editBuffer_, inserting ? nullptr : &row.values);
        row.status = Row::Unmodified;
    }
    row.values = std::move(editBuffer_);
    editBuffer_.clear();
    modified_ = false;
    setState(State::Browse);
    if (!disabled_)
        emit rowChanged(cur_);
    fire(afterPost);
}

// Gives up the open edit only; changes already posted to the cache stay until cancelUpdates().
void Query::cancel()
{
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    fire(beforeCancel);
    const bool inserting = state_ == State::Insert;
    editBuffer_.clear();
    modified_ = false;
    if (inserting) {
        const int removed = cur_;
        rows_.erase(rows_.begin() + removed);
        // An insert in the middle leaves the cursor on the row that stood there before. After an
        // append to 3 rows the cursor is on 3, which no longer exists, and goes back to 2.
        if (cur_ >= int(rows_.size()))
            cur_ = int(rows_.size()) - 1;
        bof_ = eof_ = rows_.empty();
        setState(State::Browse);
        if (!disabled_) {
            emit rowRemoved(removed);
            emit currentChanged(cur_);
        }
    } else {
        setState(State::Browse);
        if (!disabled_)
            emit rowChanged(cur_);
    }
    fire(afterCancel);
}

// Deletes the current row. In insert state that simply cancels the insert. An open edit is
// discarded, as the delete works from the stored row and not from the buffer.
void Query::remove()
{
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw DatasetError("Cannot perform this operation on an empty dataset");
    checkCanModify();
    fire(beforeDelete);
    fire(beforeScroll);
    const int position = cur_;
    Row& row = rows_[position];
    if (cached_) {
        if (row.status != Row::Inserted) {
            // A row changed earlier keeps the original and the number from its first change, so
            // the delete looks for the key the database knows. A row that is still marked as
            // inserted leaves no entry at all.
            if (row.status == Row::Unmodified) {
                row.original = std::make_unique<std::vector<QVariant>>(row.values);
                row.seq = nextSeq_++;
            }
            deleted_.push_back({std::move(row), position});
        }
        appliedSinceChange_ = false;
    } else {
        // Runs before the row leaves the list, so a delete that fails keeps it on screen.
        applyRow(UpdateKind::Delete, row.values, &row.values);
    }
    rows_.erase(rows_.begin() + position);
    editBuffer_.clear();
    modified_ = false;
    // The next row moves up under the cursor; after deleting the last row the cursor steps back by
    // one.
    if (cur_ >= int(rows_.size()))
        cur_ = int(rows_.size()) - 1;
    bof_ = rows_.empty() || cur_ == 0;
    eof_ = rows_.empty();
    setState(State::Browse);
    if (!disabled_)
        emit rowRemoved(position);
    fire(afterDelete);
    afterMove();
}

// --- cached updates ------------------------------------------------------------------------

void Query::setCachedUpdates(bool on) { cached_ = on; }

void Query::setUpdateTable(const QString& table, const QStringList& keyFields, const QStringList& fields)
{
    QStringList written = fields;
    // An empty list means the data columns of the last open, calculated ones left out, so the
    // query must have been opened before.
    if (written.isEmpty())
        for (int i = 0; i < dataFieldCount_; ++i)
            written << fields_[i]->name();
    setUpdateSql(UpdateSql::forTable(table, keyFields, written));
}

bool Query::updatesPending() const
{
    if (!deleted_.empty())
        return true;
    // A row being inserted is not in the cache until it is posted.
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) {
        return r.status == Row::Modified || (r.status == Row::Inserted && r.seq != 0);
    });
}

// Tells what applyUpdates() would do with the current row; nothing for an unchanged row or for an
// insert not yet posted.
std::optional<UpdateKind> Query::updateStatus() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return std::nullopt;
    const Row& r = rows_[cur_];
    if (r.status == Row::Inserted && r.seq != 0)
        return UpdateKind::Insert;
    if (r.status == Row::Modified)
        return UpdateKind::Modify;
    return std::nullopt;
}

// Fills the binds of an update statement by name. If ID was 5 and is now 7, :ID gets 7 and :OLD_ID
// gets 5; with no original, as on an insert, an OLD_ name gets null. A name that is no field falls
// back to the query's own parameters, and one found nowhere is an error.
db::Params Query::bindsFor(const QString& sql, const std::vector<QVariant>& values,
                           const std::vector<QVariant>* original) const
{
    db::Params binds;
    for (const auto& t : db::tokenize(sql)) {
        if (t.kind != db::Token::Bind || binds.contains(bindName(t)))
            continue;
        const QString name = upper(bindName(t));
        const bool old = name.startsWith("OLD_");
        const Field* f = findField(old ? name.mid(4) : name);
        if (!f && old)
            f = findField(name); // a field really named OLD_...
        if (f) {
            // False when the field itself is called OLD_..., which then gives its current value.
            const bool useOld = old && f->name().compare(name, Qt::CaseInsensitive) != 0;
            const QVariant v = useOld ? (original ? (*original)[f->index()] : QVariant()) : values[f->index()];
            binds.set(name, v, f->type());
        } else if (const db::Param* p = params_.find(name)) {
            binds.set(name, p->value, p->type);
        } else {
            throw DatasetError(("Field '" + (old ? name.mid(4) : name) + "' not found").toStdString());
        }
    }
    return binds;
}

void Query::runUpdateStatement(UpdateKind kind, const std::vector<QVariant>& values,
                               const std::vector<QVariant>* original)
{
    if (!hasUpdateSql_)
        throw DatasetError("No update statements for this query");
    const QString text = updateSql_.sql(kind).join('\n');
    if (text.trimmed().isEmpty())
        throw DatasetError("No SQL statement available for this kind of update");
    // Tested before the session, so a work table held in memory can post without a database.
    if (commentOnly(text))
        return; // an in-memory work table: nothing to write
    if (!session_)
        throw DatasetError("Query has no database session");
    const db::Result r = session_->execute(text, bindsFor(text, values, original), objectName());
    // Zero rows from an update or delete means that the old key matched nothing. It is raised as
    // an error so that the lost write does not go unnoticed.
    if (plainRowStatement(text) && r.rowsAffected() == 0)
        throw DatasetError("Update failed: the record was not found or was changed by another user");
}

// Writes one row, giving onUpdateRecord the first chance and onUpdateError the say after a
// failure. Returns false when a handler chose to skip the row. The loop exists for Retry, which
// starts over, onUpdateRecord included.
bool Query::applyRow(UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>* original)
{
    for (;;) {
        try {
            UpdateAction action = UpdateAction::Fail;
            if (onUpdateRecord) {
                // The handler sees the row's values through the fields.
                std::vector<QVariant> copy = values;
                std::vector<QVariant>* saved = calcTarget_;
                const std::vector<QVariant>* savedOriginal = updateOriginal_;
                // The handler gets a copy through the fields: what it assigns there reaches
                // neither the stored row nor the statement run below. The earlier targets are
                // restored on both ways out.
                calcTarget_ = &copy;
                updateOriginal_ = original;
                try {
                    onUpdateRecord(*this, kind, action);
                } catch (...) {
                    calcTarget_ = saved;
                    updateOriginal_ = savedOriginal;
                    throw;
                }
                calcTarget_ = saved;
                updateOriginal_ = savedOriginal;
            }
            switch (action) {
            case UpdateAction::Applied: return true;
            case UpdateAction::Skip: return false;
            case UpdateAction::Abort: throw platform::Abort();
            case UpdateAction::Fail:
            // Without a handler, or when it leaves the action alone, the built-in statement runs.
            case UpdateAction::Retry: break;
            }
            runUpdateStatement(kind, values, original);
            return true;
        } catch (const platform::Abort&) {
            // An abort goes straight to the caller, without asking onUpdateError.
            throw;
        } catch (const std::exception& e) {
            if (!onUpdateError)
                throw;
            UpdateAction action = UpdateAction::Fail;
            onUpdateError(*this, e, kind, action);
            switch (action) {
            case UpdateAction::Retry: continue;
            case UpdateAction::Applied: return true;
            case UpdateAction::Skip: return false;
            case UpdateAction::Abort: throw platform::Abort();
            case UpdateAction::Fail: throw;
            }
        }
    }
}

// Writes the cached changes but keeps their marks, which only commitUpdates() clears. If a row
// fails, the whole set is therefore still pending and can be applied again after the transaction
// is rolled back.
void Query::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    struct Pending {
        qint64 seq;
        UpdateKind kind;
        // Points into rows_ and deleted_, so update handlers must not add or remove rows while the
        // list is being worked through.
        const std::vector<QVariant>* values;
        const std::vector<QVariant>* original;
    };
    std::vector<Pending> pending;
    for (const Row& r : rows_) {
        if (r.status == Row::Modified)
            pending.push_back({r.seq, UpdateKind::Modify, &r.values, r.original.get()});
        else if (r.status == Row::Inserted && r.seq != 0)
            pending.push_back({r.seq, UpdateKind::Insert, &r.values, nullptr});
    }
    for (const DeletedRow& d : deleted_)
        pending.push_back({d.row.seq, UpdateKind::Delete, &d.row.values, d.row.original.get()});
    // Rows are written in the order they were first changed, not in list order, so a row posted
    // before another that depends on it also reaches the database first.
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    for (const Pending& p : pending)
        applyRow(p.kind, *p.values, p.original);
    appliedSinceChange_ = true;
}

// Makes the current values the new baseline: marks, originals and deleted rows are forgotten. It
// does not commit the database transaction.
void Query::commitUpdates()
{
    checkActive();
    // Applies only if that was not already done since the last change, so the usual pair of
    // applyUpdates() and commitUpdates() writes each row once.
    if (!appliedSinceChange_ && updatesPending())
        applyUpdates();
    for (Row& r : rows_) {
        if (state_ == State::Insert && &r == &rows_[cur_] && r.seq == 0)
            continue; // the row being inserted is not in the cache yet
        r.status = Row::Unmodified;
        r.original.reset();
        r.seq = 0;
    }
    deleted_.clear();
    appliedSinceChange_ = false;
}

// Takes the rows back to the state before the cached changes: inserted rows go, changed ones get
// their originals, deleted ones return.
void Query::cancelUpdates()
{
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    // Goes backwards, so that erasing a row does not shift those still to be visited.
    for (int i = int(rows_.size()) - 1; i >= 0; --i) {
        Row& r = rows_[i];
        if (r.status == Row::Inserted) {
            rows_.erase(rows_.begin() + i);
        } else if (r.status == Row::Modified) {
            r.values = std::move(*r.original);
            r.original.reset();
            r.status = Row::Unmodified;
            r.seq = 0;
            calcRow(r.values);
        }
    }
    // Undone from the last delete to the first, because each position was noted in the list as it
    // stood then. From A, B, C, deleting A and then B notes position 0 twice; B goes back to 0,
    // then A to 0, giving A, B, C again.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Row r = std::move(it->row);
        r.values = std::move(*r.original);
        r.original.reset();
        r.status = Row::Unmodified;
        r.seq = 0;
        // The list may be shorter than at the time of the delete, since inserted rows have just
        // been removed.
        const int at = std::clamp(it->position, 0, int(rows_.size()));
        rows_.insert(rows_.begin() + at, std::move(r));
    }
    deleted_.clear();
    appliedSinceChange_ = false;
    if (cur_ >= int(rows_.size()))
        cur_ = int(rows_.size()) - 1;
    if (cur_ < 0 && !rows_.empty())
        cur_ = 0;
    bof_ = eof_ = rows_.empty();
    if (!disabled_) {
        emit dataReset();
        emit currentChanged(cur_);
        emit scrolled();
    }
}

// --- master-detail -------------------------------------------------------------------------

void Query::setMaster(Query* master)
{
    // Links to an earlier master are cut first, so the detail follows one master at a time; a null
    // master only detaches it. Three signals cover moves, a reopened or closed master, and edits
    // to a linked column.
    for (auto& c : masterLinks_)
        disconnect(c);
    masterLinks_.clear();
    master_ = master;
    if (!master)
        return;
    masterLinks_.push_back(connect(master, &Query::scrolled, this, &Query::masterScrolled));
    masterLinks_.push_back(connect(master, &Query::dataReset, this, &Query::masterScrolled));
    masterLinks_.push_back(connect(master, &Query::fieldChanged, this, &Query::masterFieldChanged));
}

// Copies the master's values into the parameters that share a name with one of its fields. Other
// parameters keep what setParam() gave them, and a closed master changes nothing.
void Query::takeMasterParams()
{
    if (!master_ || !master_->isActive())
        return;
    for (const QString& name : paramNames())
        if (const Field* f = master_->findField(name))
            params_.set(name, f->value(), f->type());
}

void Query::masterScrolled()
{
    // A closed detail stays closed; following the master starts only once someone has opened it.
    if (!isActive())
        return;
    // A detail follows its master: closed and opened again with the master's current values.
    disableControls();
    try {
        // The explicit close is needed because open() returns at once when the text is unchanged,
        // even though the parameters now differ. With controls disabled, listeners see one change
        // instead of an empty list followed by a full one.
        close();
        open();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void Query::masterFieldChanged(int fieldIndex)
{
    if (!master_ || fieldIndex < 0 || fieldIndex >= master_->fieldCount())
        return;
    // Editing a master column reloads the detail only if the detail's SQL has a parameter of that
    // name.
    if (paramNames().contains(master_->field(fieldIndex).name(), Qt::CaseInsensitive))
        masterScrolled();
}

// --- controls ------------------------------------------------------------------------------

void Query::disableControls() { ++disabled_; }

// Calls pair with disableControls() and may nest: after two disables only the second enable sends
// signals. A surplus call is ignored.
void Query::enableControls()
{
    if (disabled_ == 0 || --disabled_ > 0)
        return;
    // Listeners may have missed any kind of change meanwhile, so state, rows and cursor are all
    // announced again.
    emit stateChanged(state_);
    emit dataReset();
    emit currentChanged(cur_);
    emit scrolled();
}

} // namespace trelm::dataset
