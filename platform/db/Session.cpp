#include "platform/db/Session.h"

#include "platform/Settings.h"
#include "platform/db/OracleSql.h"
#include "platform/format/Format.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <libpq-fe.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <optional>
#include <string>

namespace trelm::db {

namespace {

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114,
              kTimestampTz = 1184, kInterval = 1186, kNumeric = 1700;

QString errorField(const PGresult* r, int field)
{
    const char* v = r ? PQresultErrorField(r, field) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// Oracle reports unquoted names in upper case; PostgreSQL folds them to lower case.
QString oracleName(const char* pgName)
{
    const QString n = QString::fromUtf8(pgName);
    for (QChar c : n)
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_') ||
              c == QLatin1Char('$') || c == QLatin1Char('#') || c == QLatin1Char('?')))
            return n;
    return n.toUpper();
}

int digits(const char*& p, int n)
{
    int v = 0;
    for (int i = 0; i < n && *p >= '0' && *p <= '9'; ++i, ++p)
        v = v * 10 + (*p - '0');
    return v;
}

// Date-times of a result, read from "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+zz]" as written by the
// server with DateStyle ISO. Building one in a time zone costs far more than reading its text,
// and a column's values repeat (dates without a time, one day's movements): equal texts share
// one value, kept in a small table that forgets on collision.
class DateTimeReader {
public:
    explicit DateTimeReader(size_t values)
        : slots_(std::bit_ceil(std::clamp<size_t>(values, 1, kMaxSlots))), mask_(slots_.size() - 1)
    {
    }

    QDateTime read(const char* p)
    {
        const int y = digits(p, 4);
        if (*p == '-')
            ++p;
        const int mo = digits(p, 2);
        if (*p == '-')
            ++p;
        const int d = digits(p, 2);
        int h = 0, mi = 0, s = 0, ms = 0;
        if (*p == ' ' || *p == 'T') {
            ++p;
            h = digits(p, 2);
            if (*p == ':')
                ++p;
            mi = digits(p, 2);
            if (*p == ':')
                ++p;
            s = digits(p, 2);
            if (*p == '.') {
                ++p;
                const char* q = p;
                ms = digits(p, 3);
                for (int k = static_cast<int>(p - q); k < 3; ++k)
                    ms *= 10;
            }
        }
        // Every part fits its bits: 4 digits in 14, 3 in 10, 2 in 7.
        const quint64 key = quint64(y) << 45 | quint64(mo) << 38 | quint64(d) << 31 | quint64(h) << 24 |
                            quint64(mi) << 17 | quint64(s) << 10 | quint64(ms);
        Slot& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> 32 & mask_];
        if (slot.key != key) {
            // In the system's time zone: the same wall clock and instant as a local time, without
            // the C library's time-zone lookup that a local time costs on every value.
            static const QTimeZone zone = QTimeZone::systemTimeZone();
            slot.value = QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), zone);
            slot.key = key;
        }
        return slot.value;
    }

private:
    static constexpr size_t kMaxSlots = 4096;
    struct Slot {
        quint64 key = ~quint64(0);
        QDateTime value;
    };
    std::vector<Slot> slots_;
    size_t mask_;
};

// A number written by the server ("12.5", "-3", "+02", "NaN", "Infinity"), read alike whatever
// the C locale's decimal point; *end (when given) is where it stops, p when there is none.
double readNumber(const char* p, const char** end = nullptr)
{
    const char* start = *p == '+' ? p + 1 : p;
    double d = 0;
    auto [ptr, ec] = std::from_chars(start, start + std::strlen(start), d);
    if (end)
        *end = ptr == start ? p : ptr;
    if (ec == std::errc::result_out_of_range)
        return std::strtod(p, nullptr);  // beyond a double: infinity or zero, as strtod gives
    return ptr == start ? 0 : d;
}

// An interval as the server writes it ("3 days 04:05:06", "-1 days +02:00:00", "12:00:00") in
// days: Oracle's DATE - DATE is a number of days, and orafce's date arithmetic can leave plain
// timestamps whose difference PostgreSQL gives as an interval.
double intervalDays(const char* p)
{
    double days = 0;
    while (*p) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        const char* end = nullptr;
        const double n = readNumber(p, &end);
        if (end == p)
            break;
        if (*end == ':') {
            const bool negative = *p == '-';
            const char* q = (*p == '-' || *p == '+') ? p + 1 : p;
            const double h = readNumber(q, &end);
            const double mi = *end == ':' ? readNumber(end + 1, &end) : 0;
            const double sec = *end == ':' ? readNumber(end + 1, &end) : 0;
            const double frac = (h * 3600 + mi * 60 + sec) / 86400.0;
            days += negative ? -frac : frac;
            p = end;
            continue;
        }
        p = end;
        while (*p == ' ')
            ++p;
        if (std::strncmp(p, "day", 3) == 0)
            days += n;
        else if (std::strncmp(p, "year", 4) == 0)
            days += n * 365;
        else if (std::strncmp(p, "mon", 3) == 0)
            days += n * 30;
        while (*p && *p != ' ')
            ++p;
    }
    return days;
}

FieldType columnType(Oid type, int mod, int* size, int* precision, int* scale)
{
    *size = 0;
    *precision = 0;
    *scale = -1;
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return FieldType::Integer;
    case kFloat4:
    case kFloat8:
    case kInterval:
        return FieldType::Float;
    case kNumeric:
        if (mod >= 4) {
            *precision = ((mod - 4) >> 16) & 0xffff;
            *scale = (mod - 4) & 0xffff;
            return *scale == 0 && *precision <= 18 ? FieldType::Integer : FieldType::Float;
        }
        return FieldType::Float;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        return FieldType::DateTime;
    case kBytea:
        return FieldType::Blob;
    case kBool:
        return FieldType::Boolean;
    case kVarchar:
    case kBpchar:
        if (mod >= 4)
            *size = mod - 4;
        return FieldType::String;
    default:
        return FieldType::String;
    }
}

QVariant nullOf(FieldType t)
{
    switch (t) {
    case FieldType::Integer: return QVariant(QMetaType::fromType<qlonglong>());
    case FieldType::Float: return QVariant(QMetaType::fromType<double>());
    case FieldType::DateTime: return QVariant(QMetaType::fromType<QDateTime>());
    case FieldType::Blob: return QVariant(QMetaType::fromType<QByteArray>());
    case FieldType::Boolean: return QVariant(QMetaType::fromType<bool>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

// Text of a column. The product's text is ASCII with accented letters of two bytes: those are
// decoded here at once; anything else (other scripts, symbols, invalid bytes) by Qt.
QString readText(const char* v, int len)
{
    QString out(len, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    const auto* p = reinterpret_cast<const unsigned char*>(v);
    const auto* const end = p + len;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *o++ = b;
            ++p;
        } else if (b >= 0xC2 && b <= 0xDF && end - p > 1 && (p[1] & 0xC0) == 0x80) {
            *o++ = char16_t((b & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else {
            return QString::fromUtf8(v, len);
        }
    }
    out.resize(o - begin);
    return out;
}

// A decimal as the server writes a number ("-1234.56"): with at most 15 digits it is a whole
// number that a double holds exactly, divided by a power of ten that it also holds exactly,
// which rounds once and so gives the nearest double, as a full parser would. false for any
// other text.
bool readDecimal(const char* v, int len, double* out)
{
    const char* p = v;
    const char* const end = v + len;
    const bool negative = p < end && *p == '-';
    p += negative;
    quint64 mantissa = 0;
    int digitCount = 0, decimals = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + quint64(*p - '0');
            ++digitCount;
            decimals += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digitCount == 0 || digitCount > 15)
        return false;
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double d = double(mantissa) / kPowers[decimals];
    *out = negative ? -d : d;
    return true;
}

// How the text of a column becomes a value: chosen once per column of a result.
enum class Reader : unsigned char { Integer, Float, Interval, DateTime, Blob, Boolean, Text };

Reader readerOf(Oid pgType, FieldType t)
{
    if (pgType == kInterval)
        return Reader::Interval;
    switch (t) {
    case FieldType::Integer: return Reader::Integer;
    case FieldType::Float: return Reader::Float;
    case FieldType::DateTime: return Reader::DateTime;
    case FieldType::Blob: return Reader::Blob;
    case FieldType::Boolean: return Reader::Boolean;
    default: return Reader::Text;
    }
}

QVariant readValue(Reader reader, const char* v, int len, DateTimeReader& dates)
{
    switch (reader) {
    case Reader::Integer: {
        long long n = 0;
        auto [ptr, ec] = std::from_chars(v, v + len, n);
        if (ec == std::errc() && ptr == v + len)
            return QVariant(qlonglong(n));
        return QVariant(readNumber(v));
    }
    case Reader::Float: {
        double d = 0;
        if (readDecimal(v, len, &d))
            return QVariant(d);
        auto [ptr, ec] = std::from_chars(v, v + len, d);
        return QVariant(ec == std::errc() && ptr == v + len ? d : readNumber(v));
    }
    case Reader::Interval:
        return QVariant(intervalDays(v));
    case Reader::DateTime:
        return QVariant(dates.read(v));
    case Reader::Blob: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &size);
        QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    case Reader::Boolean:
        return QVariant(v[0] == 't');
    case Reader::Text:
        break;
    }
    return QVariant(readText(v, len));
}

// The type a value binds with when the caller gave none.
FieldType typeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return v.isValid() ? FieldType::String : FieldType::Unknown;
    }
}

// The whole number a value bound or assigned as an integer stands for: a fraction rounds half
// away from zero; a value beyond the 64-bit integers, or a text that is not a whole number, is
// refused rather than taken as some other number.
qlonglong integerOf(const QVariant& value)
{
    const auto refuse = [](const QString& shown) {
        return DatabaseError(QStringLiteral("'%1' não é um número inteiro válido").arg(shown), QStringLiteral("22003"));
    };
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = std::round(value.toDouble());
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        if (!(d >= -kLimit && d < kLimit))
            throw refuse(format::floatToStr(value.toDouble()));
        return qlonglong(d);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (!ok && !value.toString().trimmed().isEmpty())
            throw refuse(value.toString());
        return n;
    }
    default:
        return value.toLongLong();
    }
}

QVariant coerce(const QVariant& v, FieldType t)
{
    if (v.isNull())
        return t == FieldType::Unknown ? v : nullOf(t);
    switch (t) {
    case FieldType::Integer: return QVariant(integerOf(v));
    case FieldType::Float: return QVariant(v.toDouble());
    case FieldType::String:
    case FieldType::Memo: return QVariant(v.toString());
    case FieldType::DateTime: return QVariant(v.toDateTime());
    default: return v;
    }
}

struct BoundValues {
    std::vector<std::string> text;
    std::vector<QByteArray> bytes;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

struct Local {
    QVariant value;
    FieldType type = FieldType::Unknown;
};

class SessionCatalog : public Catalog {
public:
    explicit SessionCatalog(std::function<PGresult*(const char*, const QString&, const QString&)> query)
        : query_(std::move(query))
    {
    }
    bool schemaExists(const QString& schema) override
    {
        auto it = schemas_.find(schema);
        if (it != schemas_.end())
            return *it;
        const bool found = !rows("select 1 from pg_namespace where nspname = $1", schema).isEmpty();
        schemas_.insert(schema, found);
        return found;
    }
    QStringList packageSchemas(const QString& package) override
    {
        auto it = packages_.find(package);
        if (it != packages_.end())
            return *it;
        const QStringList found = rows("select nspname from pg_namespace where nspname like '%\\_\\_' || $1", package);
        packages_.insert(package, found);
        return found;
    }
    QStringList sequenceSchemas(const QString& sequence) override
    {
        auto it = sequences_.find(sequence);
        if (it != sequences_.end())
            return *it;
        const QStringList found = rows("select n.nspname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                       "where c.relkind = 'S' and c.relname = $1", sequence);
        sequences_.insert(sequence, found);
        return found;
    }
    char routineKind(const QString& schema, const QString& routine) override
    {
        const QString key = schema + QLatin1Char('.') + routine;
        auto it = routines_.find(key);
        if (it != routines_.end())
            return *it;
        const QStringList found = rows("select p.prokind::text from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                                       "where n.nspname = $1 and p.proname = $2 limit 1", schema, routine);
        const char kind = found.isEmpty() || found[0].isEmpty() ? 0 : found[0][0].toLatin1();
        routines_.insert(key, kind);
        return kind;
    }
    void clear()
    {
        schemas_.clear();
        packages_.clear();
        sequences_.clear();
        routines_.clear();
    }

private:
    QStringList rows(const char* sql, const QString& a, const QString& b = {})
    {
        PGresult* r = query_(sql, a, b);
        QStringList out;
        for (int i = 0; i < PQntuples(r); ++i)
            out << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        return out;
    }
    std::function<PGresult*(const char*, const QString&, const QString&)> query_;
    QHash<QString, bool> schemas_;
    QHash<QString, QStringList> packages_, sequences_;
    QHash<QString, char> routines_;
};

void quietNotices(void*, const char*) {}

} // namespace

struct Session::Impl {
    Session* self = nullptr;
    PGconn* conn = nullptr;
    bool foreign = false;
    bool inTx = false;
    QStringList params;
    std::function<void(Session&)> afterConnect;
    Oid dateOid = kTimestamp;
    int savepoints = 0;
    int scopes = 0;                       // open TransactionScopes
    unsigned long long txSerial = 0;      // grows whenever a transaction of the session ends
    SessionCatalog catalog{[this](const char* sql, const QString& a, const QString& b) { return catalogQuery(sql, a, b); }};
    OracleTranslator translator{catalog};
    QHash<QString, std::shared_ptr<const Translation>> cache;

    // --- connection helpers ---------------------------------------------------------------
    void forget()
    {
        if (conn && !foreign)
            PQfinish(conn);
        conn = nullptr;
        foreign = false;
        inTx = false;
        ++txSerial;
    }
    void prepareConnection()
    {
        cache.clear();
        catalog.clear();
        savepoints = 0;
        ensureDateStyle();
        if (PQclientEncoding(conn) != 6 /* UTF8 */)
            PQsetClientEncoding(conn, "UTF8");
        PGresult* r = PQexec(conn, "select to_regtype('oracle.date')::oid");
        dateOid = kTimestamp;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
            dateOid = static_cast<Oid>(std::strtoul(PQgetvalue(r, 0, 0), nullptr, 10));
        PQclear(r);
    }
    PGresult* catalogQuery(const char* sql, const QString& a, const QString& b)
    {
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        const char* values[2] = {ua.constData(), ub.constData()};
        const int n = b.isNull() ? 1 : 2;
        PGresult* r = PQexecParams(conn, sql, n, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            DatabaseError e = errorOf(r, QString::fromUtf8(sql), {});
            PQclear(r);
            throw e;
        }
        return r;
    }

    DatabaseError errorOf(const PGresult* r, const QString& statement, const QString& origin) const
    {
        const QString shown = OracleTranslator::redact(statement);
        if (!conn || PQstatus(conn) == CONNECTION_BAD) {
            const QString detail = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
            return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida%1")
                                     .arg(detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
                                 QString::fromLatin1(DatabaseError::kConnectionLost), shown, origin, true);
        }
        QString message = errorField(r, PG_DIAG_MESSAGE_PRIMARY);
        if (message.isEmpty())
            message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        QString state = errorField(r, PG_DIAG_SQLSTATE);
        if (state.isEmpty())
            state = QStringLiteral("XX000");
        return DatabaseError(message, state, shown, origin);
    }

    void ensureConnected()
    {
        if (!conn)
            self->open();
        ensureDateStyle();
    }

    // Dates are read back in ISO form, and a date written as text ("01/02/2024", as the module
    // binds it) is day/month/year, as the product's Brazilian settings have it. Checked before
    // every statement: a host's rollback can undo the setting on an adopted session.
    void ensureDateStyle()
    {
        const char* style = PQparameterStatus(conn, "DateStyle");
        if (!style || std::strcmp(style, "ISO, DMY") != 0)
            PQclear(PQexec(conn, "set datestyle = 'ISO, DMY'"));
    }

    // Runs a command without parameters (transaction control); throws on failure.
    void command(const char* sql, const QString& statement = {}, const QString& origin = {})
    {
        PGresult* r = PQexec(conn, sql);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
            DatabaseError e = errorOf(r, statement.isEmpty() ? QString::fromLatin1(sql) : statement, origin);
            PQclear(r);
            throw e;
        }
        PQclear(r);
    }
    bool inServerTransaction() const { return PQtransactionStatus(conn) == PQTRANS_INTRANS; }

    // --- binding --------------------------------------------------------------------------
    void bindValue(const QVariant& value, FieldType declared, BoundValues& b, size_t k)
    {
        FieldType t = declared == FieldType::Unknown ? typeOf(value) : declared;
        b.formats[k] = 0;
        b.lengths[k] = 0;
        b.values[k] = nullptr;
        std::string& s = b.text[k];
        switch (t) {
        case FieldType::Integer:
            b.types[k] = kInt4;
            if (!value.isNull()) {
                const qlonglong n = integerOf(value);
                if (n < INT32_MIN || n > INT32_MAX)
                    b.types[k] = kInt8;
                s = std::to_string(n);
                b.values[k] = s.c_str();
            }
            break;
        case FieldType::Float:
            b.types[k] = kNumeric;
            if (!value.isNull()) {
                const double d = value.toDouble();
                if (!std::isfinite(d))
                    throw DatabaseError(QStringLiteral("Valor numérico inválido"), QStringLiteral("22P02"));
                char buf[64];
                auto res = std::to_chars(buf, buf + sizeof buf, d);
                s.assign(buf, res.ptr);
                b.values[k] = s.c_str();
            }
            break;
        case FieldType::DateTime:
            b.types[k] = dateOid;
            if (!value.isNull()) {
                const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
                if (dt.isValid()) {
                    s = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
                    b.values[k] = s.c_str();
                }
            }
            break;
        case FieldType::Blob:
            b.types[k] = kBytea;
            if (!value.isNull()) {
                b.bytes[k] = value.toByteArray();
                b.values[k] = b.bytes[k].constData();
                b.lengths[k] = static_cast<int>(b.bytes[k].size());
                b.formats[k] = 1;
            }
            break;
        case FieldType::Boolean:
            b.types[k] = kInt4;
            if (!value.isNull()) {
                s = value.toBool() ? "1" : "0";
                b.values[k] = s.c_str();
            }
            break;
        default:
            // Text goes untyped, so that the server converts it where the statement needs a
            // number or a date, as Oracle does. Oracle's empty text is NULL.
            b.types[k] = 0;
            if (!value.isNull()) {
                const QString str = value.toString();
                if (!str.isEmpty()) {
                    s = str.toStdString();
                    b.values[k] = s.c_str();
                }
            }
            break;
        }
    }

    // Runs a statement so that a failure undoes only its own work. A text bound where PostgreSQL
    // cannot tell its type (":x IS NULL" alone) is sent again as text.
    Result runAtomically(const SqlText& st, const Params* params, const QHash<QString, Local>* locals,
                         const QString& statement, const QString& origin)
    {
        // Inside a transaction a failed statement would abort all of it on PostgreSQL; on Oracle
        // only the statement is undone.
        const bool protect = PQtransactionStatus(conn) == PQTRANS_INTRANS;
        try {
            return run(st, params, locals, statement, origin, false, protect);
        } catch (const DatabaseError& e) {
            if (e.sqlState() != QLatin1String("42P18"))
                throw;
        }
        return run(st, params, locals, statement, origin, true, protect);
    }

    // Runs a statement under a savepoint of its own, sent with it in one round trip (pipeline):
    // SAVEPOINT, the statement, RELEASE. On failure the savepoint is rolled back and the
    // statement's failed result returned.
    PGresult* execProtected(const char* sql, int n, const BoundValues& b)
    {
        const std::string sp = "trl_sp" + std::to_string(++savepoints);
        const std::string save = "savepoint " + sp, release = "release savepoint " + sp;
        struct Unwind {
            int& n;
            ~Unwind() { --n; }
        } unwind{savepoints};
        if (!PQenterPipelineMode(conn)) {
            command(save.c_str());
            PGresult* r = PQexecParams(conn, sql, n, b.types.data(), b.values.data(), b.lengths.data(), b.formats.data(), 0);
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK)
                command(release.c_str());
            else if (PQstatus(conn) != CONNECTION_BAD)
                PQclear(PQexec(conn, ("rollback to savepoint " + sp + "; " + release).c_str()));
            return r;
        }
        PQsendQueryParams(conn, save.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(conn, sql, n, b.types.data(), b.values.data(), b.lengths.data(), b.formats.data(), 0);
        PQsendQueryParams(conn, release.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(conn);
        PGresult* results[3] = {nullptr, nullptr, nullptr};
        int index = 0, nulls = 0;
        for (;;) {
            PGresult* r = PQgetResult(conn);
            if (!r) {
                if (PQstatus(conn) == CONNECTION_BAD || ++nulls > 1)
                    break;
                ++index;  // the end of one query's results
                continue;
            }
            nulls = 0;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            if (index < 3 && !results[index])
                results[index] = r;
            else
                PQclear(r);
        }
        while (!PQexitPipelineMode(conn) && PQstatus(conn) != CONNECTION_BAD) {
            PGresult* rest = PQgetResult(conn);
            if (!rest && !PQexitPipelineMode(conn))
                break;
            PQclear(rest);
        }
        PGresult* stmt = results[1];
        const auto ok = [](PGresult* r) {
            return r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        };
        if (!ok(results[0])) {
            // The savepoint itself failed (a transaction already aborted): its error is the answer.
            PQclear(stmt);
            PQclear(results[2]);
            return results[0];
        }
        PQclear(results[0]);
        if (!ok(stmt) && PQstatus(conn) != CONNECTION_BAD)
            PQclear(PQexec(conn, ("rollback to savepoint " + sp + "; " + release).c_str()));
        PQclear(results[2]);
        return stmt;
    }

    Result run(const SqlText& st, const Params* params, const QHash<QString, Local>* locals, const QString& statement,
               const QString& origin, bool untypedAsText = false, bool protect = false)
    {
        const size_t n = static_cast<size_t>(st.binds.size());
        BoundValues b;
        b.text.resize(n);
        b.bytes.resize(n);
        b.values.resize(n);
        b.lengths.resize(n);
        b.formats.resize(n);
        b.types.resize(n);
        for (size_t k = 0; k < n; ++k) {
            const QString& name = st.binds[static_cast<qsizetype>(k)];
            if (name.startsWith(QLatin1Char('#'))) {
                const Local& l = locals->value(name);
                bindValue(l.value, l.type, b, k);
                continue;
            }
            const Param* p = params ? params->find(name) : nullptr;
            if (!p)
                throw DatabaseError(QStringLiteral("Parâmetro :%1 sem valor").arg(name), QStringLiteral("07001"),
                                    OracleTranslator::redact(statement), origin);
            bindValue(p->value, p->type, b, k);
        }
        if (untypedAsText)
            for (Oid& t : b.types)
                if (t == 0)
                    t = 25;  // text
        const QByteArray sql = st.sql.toUtf8();
        PGresult* r = protect ? execProtected(sql.constData(), static_cast<int>(n), b)
                              : PQexecParams(conn, sql.constData(), static_cast<int>(n), b.types.data(), b.values.data(),
                                             b.lengths.data(), b.formats.data(), 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            DatabaseError e = errorOf(r, statement, origin);
            PQclear(r);
            throw masked(e, params);
        }
        Result out = convert(r);
        PQclear(r);
        return out;
    }

    // The database may quote a value it could not take: secrets never reach the message.
    static DatabaseError masked(const DatabaseError& e, const Params* params)
    {
        if (!params)
            return e;
        QString message = e.message();
        for (const Param& p : params->items()) {
            const QString v = p.secret ? p.value.toString() : QString();
            if (!v.isEmpty())
                message.replace(v, QStringLiteral("********"));
        }
        if (message == e.message())
            return e;
        return DatabaseError(message, e.sqlState(), e.statement(), e.origin(), e.connectionLost());
    }

    static Result convert(PGresult* r)
    {
        Result out;
        const int cols = PQnfields(r);
        const int rows = PQntuples(r);
        std::vector<Column> columns(static_cast<size_t>(cols));
        std::vector<Reader> readers(static_cast<size_t>(cols));
        std::vector<QVariant> nulls(static_cast<size_t>(cols));
        int dateColumns = 0;
        for (int c = 0; c < cols; ++c) {
            Column& col = columns[static_cast<size_t>(c)];
            col.name = oracleName(PQfname(r, c));
            col.pgType = PQftype(r, c);
            col.type = columnType(col.pgType, PQfmod(r, c), &col.size, &col.precision, &col.scale);
            readers[static_cast<size_t>(c)] = readerOf(col.pgType, col.type);
            nulls[static_cast<size_t>(c)] = nullOf(col.type);
            dateColumns += readers[static_cast<size_t>(c)] == Reader::DateTime;
        }
        DateTimeReader dates(size_t(rows) * size_t(dateColumns));
        auto& data = out.rows();
        data.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            std::vector<QVariant>& row = data.emplace_back();
            row.reserve(static_cast<size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(r, i, c))
                    row.push_back(nulls[static_cast<size_t>(c)]);
                else
                    row.push_back(readValue(readers[static_cast<size_t>(c)], PQgetvalue(r, i, c), PQgetlength(r, i, c), dates));
            }
        }
        out.setColumns(std::move(columns));
        const char* affected = PQcmdTuples(r);
        out.setRowsAffected(affected && *affected ? std::atoll(affected) : rows);
        return out;
    }

    // --- statements -----------------------------------------------------------------------
    std::shared_ptr<const Translation> translation(const QString& sql)
    {
        auto it = cache.constFind(sql);
        if (it != cache.constEnd())
            return *it;
        auto tr = std::make_shared<const Translation>(translator.translate(sql));
        if (tr->kind == Translation::SetRole)
            return tr;  // holds a password: never kept
        if (cache.size() > 4000)
            cache.clear();
        cache.insert(sql, tr);
        return tr;
    }

    void setRole(const Translation& tr, const QString& statement, const QString& origin)
    {
        if (tr.hasPassword) {
            // PostgreSQL roles have no password of their own: the password is checked against the
            // installation's setting and the role is enabled through the user's membership.
            const QString key = tr.role.toUpper() + QStringLiteral("_ROLE_PASSWORD");
            const std::optional<std::string> expected = platform::Settings::instance().value(key.toStdString());
            if (!expected || expected->empty())
                throw DatabaseError(QStringLiteral("A senha da role %1 não está configurada (%2)").arg(tr.role.toUpper(), key),
                                    QStringLiteral("28P01"), OracleTranslator::redact(statement), origin);
            const std::string given = tr.password.toStdString();
            bool same = expected->size() == given.size();
            unsigned char diff = 0;
            if (same)
                for (size_t i = 0; i < given.size(); ++i)
                    diff |= static_cast<unsigned char>((*expected)[i] ^ given[i]);
            if (!same || diff != 0)
                throw DatabaseError(QStringLiteral("Senha inválida para a role %1").arg(tr.role.toUpper()),
                                    QStringLiteral("28P01"), OracleTranslator::redact(statement), origin);
        }
        const QByteArray role = tr.role.toUtf8();
        char* quoted = PQescapeIdentifier(conn, role.constData(), static_cast<size_t>(role.size()));
        const std::string sql = std::string("set role ") + quoted;
        PQfreemem(quoted);
        command(sql.c_str(), statement, origin);
    }

    Result runStatement(const Translation& tr, const Params* params, const QString& statement, const QString& origin)
    {
        const SqlText& st = tr.statement;
        if (st.needsTransaction && PQtransactionStatus(conn) == PQTRANS_IDLE) {
            // LOCK TABLE under autocommit: taken and released with the statement, as on Oracle.
            command("begin", statement, origin);
            try {
                Result r = run(st, params, nullptr, statement, origin);
                command("commit", statement, origin);
                return r;
            } catch (...) {
                PQclear(PQexec(conn, "rollback"));
                throw;
            }
        }
        return runAtomically(st, params, nullptr, statement, origin);
    }

    // --- anonymous blocks -----------------------------------------------------------------
    struct BlockRun {
        Params* params = nullptr;
        QHash<QString, Local> locals;
        bool implicit = false;             // the block opened the transaction itself
        std::string blockSavepoint;        // undoes the whole block when it fails
        std::optional<DatabaseError> raised;  // the error being handled (RAISE)
        QString statement, origin;
    };

    void runBlockTop(const Block& block, Params* params, const QString& statement, const QString& origin)
    {
        BlockRun br;
        br.params = params;
        br.statement = statement;
        br.origin = origin;
        br.implicit = PQtransactionStatus(conn) == PQTRANS_IDLE;
        if (br.implicit) {
            command("begin", statement, origin);
        } else {
            br.blockSavepoint = "trl_blk" + std::to_string(++savepoints);
            command(("savepoint " + br.blockSavepoint).c_str(), statement, origin);
        }
        try {
            runBlock(block, br);
            if (br.implicit)
                command("commit", statement, origin);
            else {
                command(("release savepoint " + br.blockSavepoint).c_str(), statement, origin);
                --savepoints;
            }
        } catch (const DatabaseError& e) {
            if (!e.connectionLost()) {
                if (br.implicit)
                    PQclear(PQexec(conn, "rollback"));
                else {
                    --savepoints;
                    PQclear(PQexec(conn, ("rollback to savepoint " + br.blockSavepoint).c_str()));
                    PQclear(PQexec(conn, ("release savepoint " + br.blockSavepoint).c_str()));
                }
            }
            throw;
        }
    }

    // COMMIT/ROLLBACK inside a block end all pending work of the session; the block and the
    // caller's transaction then go on in a new transaction.
    void endTransaction(BlockRun& br, const char* how)
    {
        ++txSerial;
        command(how, br.statement, br.origin);
        command("begin", br.statement, br.origin);
        if (!br.implicit)
            command(("savepoint " + br.blockSavepoint).c_str(), br.statement, br.origin);
    }

    void assign(BlockRun& br, const QString& target, bool local, const QVariant& value)
    {
        if (local) {
            Local& l = br.locals[target];
            l.value = coerce(value, l.type);
            return;
        }
        if (!br.params)
            return;
        Param* p = br.params->find(target);
        if (!p) {
            br.params->setOut(target, FieldType::Unknown);
            p = br.params->find(target);
        }
        p->value = coerce(value, p->type);
    }

    void runBlock(const Block& block, BlockRun& br)
    {
        for (const Block::Variable& v : block.variables) {
            Local l;
            l.type = v.type;
            l.value = nullOf(v.type);
            if (v.initial) {
                Result r = run(*v.initial, br.params, &br.locals, br.statement, br.origin);
                if (r.rowCount() > 0)
                    l.value = coerce(r.value(0, 0), v.type);
            }
            br.locals.insert(v.name, l);
        }
        try {
            runStatements(block.body, br);
        } catch (const DatabaseError& e) {
            if (!block.hasHandler || e.connectionLost())
                throw;
            std::optional<DatabaseError> outer = br.raised;
            br.raised = e;
            runStatements(block.handler, br);
            br.raised = outer;
        }
    }

    void runStatements(const std::vector<BlockStatement>& list, BlockRun& br)
    {
        for (const BlockStatement& st : list) {
            switch (st.kind) {
            case BlockStatement::Null:
                break;
            case BlockStatement::Nested:
                runBlock(*st.block, br);
                break;
            case BlockStatement::Commit:
                endTransaction(br, "commit");
                break;
            case BlockStatement::Rollback:
                endTransaction(br, "rollback");
                break;
            case BlockStatement::Raise:
                if (!br.raised)
                    throw DatabaseError(QStringLiteral("RAISE fora de um tratador de exceção"),
                                        QString::fromLatin1(DatabaseError::kRefused), br.statement, br.origin);
                throw *br.raised;
            case BlockStatement::Sql: {
                Result r = runAtomically(st.sql, br.params, &br.locals, br.statement, br.origin);
                if (!st.outTargets.isEmpty()) {
                    if (r.rowCount() == 0)
                        throw DatabaseError(QStringLiteral("SELECT INTO não encontrou registro"), QStringLiteral("P0002"),
                                            br.statement, br.origin);
                    if (r.rowCount() > 1)
                        throw DatabaseError(QStringLiteral("SELECT INTO retornou mais de um registro"),
                                            QStringLiteral("P0003"), br.statement, br.origin);
                    for (int c = 0; c < st.outTargets.size() && c < r.columnCount(); ++c)
                        assign(br, st.outTargets[c], st.outTargets[c].startsWith(QLatin1Char('#')), r.value(0, c));
                }
                break;
            }
            case BlockStatement::Call: {
                Result r = runAtomically(st.sql, br.params, &br.locals, br.statement, br.origin);
                if (st.sql.sql.startsWith(QLatin1String("CALL")) && r.rowCount() == 1 && br.params) {
                    // The OUT and IN OUT values come back as one row, in the order of the arguments.
                    int c = 0;
                    for (const QString& name : st.outTargets) {
                        if (name.isEmpty())
                            continue;
                        const Param* p = br.params->find(name);
                        if (!p || p->direction == ParamDirection::In)
                            continue;
                        if (c < r.columnCount())
                            assign(br, name, false, r.value(0, c++));
                    }
                }
                break;
            }
            case BlockStatement::Assign: {
                Result r = runAtomically(st.sql, br.params, &br.locals, br.statement, br.origin);
                if (st.target != BlockStatement::PackageTarget)
                    assign(br, st.targetName, st.target == BlockStatement::LocalTarget,
                           r.rowCount() ? r.value(0, 0) : QVariant());
                break;
            }
            }
        }
    }

    // params: the values to bind; writable receives OUT values (null: they are dropped).
    Result execute(const QString& sql, const Params* params, Params* writable, const QString& origin)
    {
        ensureConnected();
        std::shared_ptr<const Translation> tr;
        try {
            tr = translation(sql);
        } catch (const DatabaseError& e) {
            throw DatabaseError(e.message(), e.sqlState(), OracleTranslator::redact(sql), origin, e.connectionLost());
        }
        switch (tr->kind) {
        case Translation::SetRole:
            setRole(*tr, sql, origin);
            return Result();
        case Translation::AnonymousBlock: {
            if (writable) {
                runBlockTop(*tr->block, writable, sql, origin);
            } else {
                Params copy = *params;
                runBlockTop(*tr->block, &copy, sql, origin);
            }
            return Result();
        }
        case Translation::Statement:
        default:
            return runStatement(*tr, params, sql, origin);
        }
    }
};

Session::Session() : d(std::make_unique<Impl>()) { d->self = this; }

Session::~Session() { d->forget(); }

void Session::adopt(PGconn* foreign)
{
    if (d->conn != foreign)
        d->forget();
    d->conn = foreign;
    d->foreign = true;
    d->inTx = false;
    if (foreign)
        d->prepareConnection();
}

PGconn* Session::release()
{
    PGconn* c = d->conn;
    d->conn = nullptr;
    d->foreign = false;
    d->inTx = false;
    return c;
}

void Session::open()
{
    if (d->conn)
        return;
    // "SERVER NAME" is host[:port][/database], or a libpq connection string.
    const QString server = param(QStringLiteral("SERVER NAME"));
    std::vector<std::string> keys, values;
    auto add = [&](const char* k, const QString& v) {
        if (!v.isEmpty()) {
            keys.emplace_back(k);
            values.push_back(v.toStdString());
        }
    };
    if (server.contains(QLatin1Char('='))) {
        add("dbname", server);
    } else {
        QString hostPort = server, database;
        const int slash = server.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            hostPort = server.left(slash);
            database = server.mid(slash + 1);
        }
        QString host = hostPort, port;
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            host = hostPort.left(colon);
            port = hostPort.mid(colon + 1);
        }
        add("host", host);
        add("port", port);
        add("dbname", database);
    }
    add("user", param(QStringLiteral("USER NAME")));
    add("password", param(QStringLiteral("PASSWORD")));
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* c = PQconnectdbParams(k.data(), v.data(), 1);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        // The password is not part of the message: libpq names the user, never the password.
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(msg),
                            QStringLiteral("08001"));
    }
    PQsetNoticeProcessor(c, quietNotices, nullptr);
    d->conn = c;
    d->foreign = false;
    d->inTx = false;
    d->prepareConnection();
    if (d->afterConnect) {
        try {
            d->afterConnect(*this);
        } catch (...) {
            d->forget();
            throw;
        }
    }
}

void Session::close() { d->forget(); }
bool Session::isConnected() const { return d->conn != nullptr; }
bool Session::isForeign() const { return d->conn && d->foreign; }
PGconn* Session::handle() const { return d->conn; }

void Session::setParams(const QStringList& lines) { d->params = lines; }
const QStringList& Session::params() const { return d->params; }

QString Session::param(const QString& name, const QString& fallback) const
{
    for (const QString& line : d->params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return fallback;
}

void Session::setAfterConnect(std::function<void(Session&)> step) { d->afterConnect = std::move(step); }

Result Session::execute(const QString& sql, Params& params, const QString& origin)
{
    return d->execute(sql, &params, &params, origin);
}

Result Session::execute(const QString& sql, const Params& params, const QString& origin)
{
    return d->execute(sql, &params, nullptr, origin);
}

void Session::startTransaction()
{
    if (d->inTx)
        throw DatabaseError(QStringLiteral("Já existe uma transação ativa nesta sessão"), QStringLiteral("25001"));
    d->ensureConnected();
    if (PQtransactionStatus(d->conn) == PQTRANS_IDLE)
        d->command("begin");
    d->inTx = true;
}

void Session::commit()
{
    if (!d->inTx || !d->conn)
        throw DatabaseError(QStringLiteral("Não há transação ativa nesta sessão"), QStringLiteral("25P01"));
    d->inTx = false;
    ++d->txSerial;
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->command("commit");
}

void Session::rollback()
{
    if (!d->inTx || !d->conn)
        throw DatabaseError(QStringLiteral("Não há transação ativa nesta sessão"), QStringLiteral("25P01"));
    d->inTx = false;
    ++d->txSerial;
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->command("rollback");
}

bool Session::inTransaction() const { return d->inTx; }

bool Session::inAnyTransaction() const
{
    return d->inTx || (d->conn && PQtransactionStatus(d->conn) != PQTRANS_IDLE);
}

int Session::openScopes() const { return d->scopes; }
void Session::enterScope() { ++d->scopes; }
void Session::leaveScope() { --d->scopes; }
unsigned long long Session::transactionSerial() const { return d->txSerial; }

void Session::setSavepoint(const std::string& name)
{
    d->ensureConnected();
    // The session believes a transaction open that the server has not begun yet.
    if (PQtransactionStatus(d->conn) == PQTRANS_IDLE)
        d->command("begin");
    d->command(("savepoint " + name).c_str());
}

void Session::releaseSavepoint(const std::string& name) { d->command(("release savepoint " + name).c_str()); }

void Session::rollbackToSavepoint(const std::string& name)
{
    d->command(("rollback to savepoint " + name + "; release savepoint " + name).c_str());
}

QString Session::translate(const QString& sql)
{
    d->ensureConnected();
    auto tr = d->translation(sql);
    if (tr->kind == Translation::Statement)
        return tr->statement.sql;
    if (tr->kind == Translation::SetRole)
        return QStringLiteral("set role %1").arg(tr->role);
    QStringList lines;
    std::function<void(const Block&)> walk = [&](const Block& b) {
        for (const auto& v : b.variables)
            if (v.initial)
                lines << v.initial->sql;
        auto list = [&](const std::vector<BlockStatement>& sts) {
            for (const auto& s : sts) {
                switch (s.kind) {
                case BlockStatement::Nested: walk(*s.block); break;
                case BlockStatement::Null: lines << QStringLiteral("null"); break;
                case BlockStatement::Commit: lines << QStringLiteral("commit"); break;
                case BlockStatement::Rollback: lines << QStringLiteral("rollback"); break;
                case BlockStatement::Raise: lines << QStringLiteral("raise"); break;
                default: lines << s.sql.sql; break;
                }
            }
        };
        list(b.body);
        if (b.hasHandler) {
            lines << QStringLiteral("exception when others");
            list(b.handler);
        }
    };
    walk(*tr->block);
    return lines.join(QLatin1Char('\n'));
}

} // namespace trelm::db
