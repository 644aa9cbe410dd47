#include "platform/db/Session.h"

#include "platform/Settings.h"
#include "platform/db/ClientEncoding.h"
#include "platform/db/DbLink.h"
#include "platform/db/OracleSql.h"
#include "platform/db/Partes.h"
#include "platform/db/PlsqlBlock.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <libpq-fe.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace trelm::db {

namespace {

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114,
              kTimestampTz = 1184, kInterval = 1186, kNumeric = 1700;

QString errorField(const PGresult* r, int field, const ClientEncoding& encoding = ClientEncoding())
{
    const char* v = r ? PQresultErrorField(r, field) : nullptr;
    return v ? encoding.decode(v) : QString();
}

// Oracle reports unquoted names in upper case; PostgreSQL folds them to lower case.
QString oracleName(const char* pgName, const ClientEncoding& encoding)
{
    const QString n = encoding.decode(pgName);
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

// Date-times of a result, read from the text the server writes in any of its date styles: ISO
// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+zz]", SQL "DD/MM/YYYY[ HH:MM:SS...]", German "DD.MM.YYYY...",
// and Postgres "Www DD Mon HH:MM:SS[.ffffff] YYYY" (a date alone "DD-MM-YYYY"), the day before
// the month or after it as the connection's order says. An adopted connection keeps the style
// its host gave it. Building one in a time zone costs far more than reading its text, and a
// column's values repeat (dates without a time, one day's movements): equal texts share one
// value, kept in a small table that forgets on collision.
class DateTimeReader {
public:
    DateTimeReader(size_t values, bool dayFirst)
        : slots_(std::bit_ceil(std::clamp<size_t>(values, 1, kMaxSlots))), mask_(slots_.size() - 1), dayFirst_(dayFirst)
    {
    }

    // The value as a QVariant, so that each row's copy is a plain share of the cached one.
    const QVariant& read(const char* p)
    {
        int y = 0, mo = 0, d = 0;
        int h = 0, mi = 0, s = 0, ms = 0;
        const auto skip = [&p] {
            if (*p)
                ++p;
        };
        const auto time = [&] {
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
                while (*p >= '0' && *p <= '9')
                    ++p;
            }
        };
        if (*p >= '0' && *p <= '9') {
            const char* start = p;
            const int first = digits(p, 4);
            if (p - start == 4) { // ISO
                y = first;
                if (*p == '-')
                    ++p;
                mo = digits(p, 2);
                if (*p == '-')
                    ++p;
                d = digits(p, 2);
            } else { // SQL, German, or a Postgres-style date: two numbers and the year
                skip();
                const int second = digits(p, 2);
                skip();
                y = digits(p, 4);
                const bool german = start[2] == '.';
                d = german || dayFirst_ ? first : second;
                mo = german || dayFirst_ ? second : first;
            }
            if (*p == ' ' || *p == 'T') {
                ++p;
                time();
            }
        } else { // Postgres: "Wed 17 Dec 07:37:16.5 1997" or "Wed Dec 17 07:37:16.5 1997"
            while (*p && *p != ' ')
                ++p;
            while (*p == ' ')
                ++p;
            if (*p >= '0' && *p <= '9') {
                d = digits(p, 2);
                skip();
                mo = month(p);
            } else {
                mo = month(p);
                skip();
                d = digits(p, 2);
            }
            skip();
            time();
            while (*p == ' ')
                ++p;
            y = digits(p, 4);
        }
        // Every part fits its bits: 4 digits in 14, 3 in 10, 2 in 7.
        const quint64 key = quint64(y) << 45 | quint64(mo) << 38 | quint64(d) << 31 | quint64(h) << 24 |
                            quint64(mi) << 17 | quint64(s) << 10 | quint64(ms);
        Slot& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> 32 & mask_];
        if (slot.key != key) {
            // In the system's time zone: the same wall clock and instant as a local time, without
            // the C library's time-zone lookup that a local time costs on every value.
            static const QTimeZone zone = QTimeZone::systemTimeZone();
            slot.value = QVariant(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), zone));
            slot.key = key;
        }
        return slot.value;
    }

private:
    static constexpr size_t kMaxSlots = 4096;
    struct Slot {
        quint64 key = ~quint64(0);
        QVariant value;
    };
    // "Jan".."Dec" at p (p moves past it); 0 for another text.
    static int month(const char*& p)
    {
        static const char names[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
        for (int m = 0; m < 12; ++m)
            if (std::strncmp(p, names + 3 * m, 3) == 0) {
                p += 3;
                return m + 1;
            }
        while (*p && *p != ' ')
            ++p;
        return 0;
    }

    std::vector<Slot> slots_;
    size_t mask_;
    bool dayFirst_;
};

// Whether the connection's date style writes the day before the month (SQL and Postgres
// styles; ISO and German fix the order themselves).
bool dayFirstOf(const PGconn* conn)
{
    const char* style = conn ? PQparameterStatus(conn, "DateStyle") : nullptr;
    return !style || std::strstr(style, "DMY") != nullptr;
}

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
        return dates.read(v);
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
    // The text is made in the variant's own place: no share taken and dropped on the way.
    QVariant text(QMetaType::fromType<QString>());
    *static_cast<QString*>(text.data()) = readText(v, len);
    return text;
}



struct BoundValues {
    std::vector<std::string> text;
    std::vector<QByteArray> bytes;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
};

class SessionCatalog : public Catalog {
public:
    explicit SessionCatalog(std::function<PGresult*(const char*, const QString&, const QString&)> query)
        : query_(std::move(query))
    {
    }
    bool schemaExists(const QString& schema) override
    {
        return cached(schemas_, schema, [&] { return !rows("select 1 from pg_namespace where nspname = $1", schema).isEmpty(); });
    }
    QStringList packageSchemas(const QString& package) override
    {
        return cached(packages_, package, [&] {
            return rows("select nspname from pg_namespace where nspname like '%\\_\\_' || $1", package);
        });
    }
    QStringList sequenceSchemas(const QString& sequence) override
    {
        return cached(sequences_, sequence, [&] {
            return rows("select n.nspname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                        "where c.relkind = 'S' and c.relname = $1", sequence);
        });
    }
    char routineKind(const QString& schema, const QString& routine) override
    {
        return cached(routines_, schema + QLatin1Char('.') + routine, [&] {
            const QStringList found = rows("select p.prokind::text from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                                           "where n.nspname = $1 and p.proname = $2 limit 1", schema, routine);
            return found.isEmpty() || found[0].isEmpty() ? char(0) : found[0][0].toLatin1();
        });
    }
    QStringList argumentModes(const QString& schema, const QString& routine) override
    {
        return cached(modes_, schema + QLatin1Char('.') + routine, [&] {
            return rows("select coalesce(array_to_string(p.proargmodes, ''), repeat('i', p.pronargs))"
                        " from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
                        " where n.nspname = $1 and p.proname = $2", schema, routine);
        });
    }
    bool columnExists(const QString& column) override
    {
        return cached(columns_, column, [&] {
            return !rows("select 1 from pg_attribute a join pg_class c on c.oid = a.attrelid"
                         " join pg_namespace n on n.oid = c.relnamespace"
                         " where a.attname = $1 and a.attnum > 0 and not a.attisdropped"
                         " and c.relkind in ('r', 'v', 'm', 'f', 'p')"
                         " and n.nspname not in ('pg_catalog', 'information_schema') limit 1", column).isEmpty();
        });
    }
    void clear()
    {
        columns_.clear();
        modes_.clear();
        schemas_.clear();
        packages_.clear();
        sequences_.clear();
        routines_.clear();
    }

private:
    // Each answer asked once per connection.
    template <typename T, typename Query>
    static T cached(QHash<QString, T>& cache, const QString& key, Query query)
    {
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
        const T value = query();
        cache.insert(key, value);
        return value;
    }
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
    QHash<QString, bool> schemas_, columns_;
    QHash<QString, QStringList> packages_, sequences_, modes_;
    QHash<QString, char> routines_;
};

void quietNotices(void*, const char*) {}

} // namespace

struct Session::Impl : BlockHost {
    Session* self = nullptr;
    PGconn* conn = nullptr;
    bool foreign = false;
    bool inTx = false;
    QStringList params;
    std::function<void(Session&)> afterConnect;
    std::function<void(const QString&)> watcher;
    Oid dateOid = kTimestamp;
    // The connection's client encoding, in which the module's texts are sent and read: its id
    // as libpq reports it, followed on every statement (a host may change it between calls).
    int encodingId = 6;  // UTF8
    ClientEncoding encoding;
    int savepoints = 0;
    int deferredCommits = 0;  // holdBlockCommits() depth
    int scopes = 0;                       // open TransactionScopes
    unsigned long long txSerial = 0;      // grows whenever a transaction of the session ends
    SessionCatalog catalog{[this](const char* sql, const QString& a, const QString& b) { return catalogQuery(sql, a, b); }};
    OracleTranslator translator{catalog};
    QHash<QString, std::shared_ptr<const Translation>> cache;
    static constexpr qsizetype kMaxPrepared = 500;
    QHash<QByteArray, QByteArray> preparedStatements;  // text + bind types -> name on this connection
    LinkSet links;

    // --- connection helpers ---------------------------------------------------------------
    void forget()
    {
        links.clear();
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
        preparedStatements.clear();
        catalog.clear();
        savepoints = 0;
        // The module's own connection writes text dates day first, as the product's Brazilian
        // settings have them; a host's connection keeps the style its host gave it (results are
        // read in any style, and bound dates travel in ISO form, which every style accepts).
        if (!foreign)
            PQclear(PQexec(conn, "set datestyle = 'ISO, DMY'"));
        // A host's connection keeps its client encoding too: the module converts its own texts
        // to and from it (textCodec()), and the host's statements go on in the encoding they use.
        followEncoding();
        PGresult* r = PQexec(conn, "select to_regtype('oracle.date')::oid");
        dateOid = kTimestamp;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
            dateOid = static_cast<Oid>(std::strtoul(PQgetvalue(r, 0, 0), nullptr, 10));
        PQclear(r);
    }
    // The connection's client encoding now; checked without a round trip, since libpq follows
    // every change the server reports.
    void followEncoding()
    {
        const int id = conn ? PQclientEncoding(conn) : 6;
        if (id != encodingId) {
            encodingId = id;
            encoding = ClientEncoding(QByteArray(pg_encoding_to_char(id)));
        }
    }
    // An encoding the module cannot convert fails each statement, before it is sent.
    const ClientEncoding& textCodec()
    {
        followEncoding();
        if (!encoding.valid())
            throw DatabaseError(QStringLiteral("A codificação %1 da conexão com o banco de dados não é suportada.")
                                    .arg(QString::fromLatin1(encoding.name())),
                                QStringLiteral("22023"));
        return encoding;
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
            const QString detail = conn ? encoding.decode(PQerrorMessage(conn)).trimmed() : QString();
            return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida%1")
                                     .arg(detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
                                 QString::fromLatin1(DatabaseError::kConnectionLost), shown, origin, true);
        }
        QString message = errorField(r, PG_DIAG_MESSAGE_PRIMARY, encoding);
        if (message.isEmpty())
            message = encoding.decode(PQerrorMessage(conn)).trimmed();
        QString state = errorField(r, PG_DIAG_SQLSTATE);
        if (state.isEmpty())
            state = QStringLiteral("XX000");
        return DatabaseError(message, state, shown, origin);
    }

    void ensureConnected()
    {
        if (!conn)
            self->open();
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
            if (value.typeId() == QMetaType::QString && !value.isNull()) {
                // A text is read as Oracle reads it (decimal comma), never taken as 0.
                if (value.toString().trimmed().isEmpty())
                    break;
                const std::optional<QString> n = numberText(value.toString());
                if (!n)
                    throw DatabaseError(invalidNumberMessage(value.toString()), QStringLiteral("22P02"));
                s = n->toStdString();
                b.values[k] = s.c_str();
            } else if (!value.isNull()) {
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
                    const QByteArray bytes = textCodec().encode(str);
                    s.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
                    b.values[k] = s.c_str();
                }
            }
            break;
        }
    }

    // Runs a statement so that a failure undoes only its own work. A text bound where PostgreSQL
    // cannot tell its type (":x IS NULL" alone) is sent again as text; one bound where a number
    // goes, as Oracle reads it (runWithNumbers).
    Result runAtomically(const SqlText& st, const Params* params, const Locals* locals,
                         const QString& statement, const QString& origin)
    {
        // Inside a transaction a failed statement would abort all of it on PostgreSQL; on Oracle
        // only the statement is undone.
        const bool protect = PQtransactionStatus(conn) == PQTRANS_INTRANS;
        try {
            return run(st, params, locals, statement, origin, false, protect);
        } catch (const DatabaseError& e) {
            if (e.sqlState() == QLatin1String("22P02"))
                return runWithNumbers(st, params, locals, statement, origin, protect, false, e);
            if (e.sqlState() != QLatin1String("42P18"))
                throw;
        }
        return run(st, params, locals, statement, origin, true, protect);
    }

    // A bound value put in place of what the caller bound (runWithNumbers).
    struct Rebound {
        size_t index;
        std::string text;
        Oid type;
    };

    // The types the server gives a statement's parameters (its unnamed statement prepared and
    // described); empty when it cannot say. Inside a transaction under a savepoint of its own.
    std::vector<Oid> parameterTypes(const QByteArray& sql, const BoundValues& b)
    {
        const bool tx = PQtransactionStatus(conn) == PQTRANS_INTRANS;
        if (tx)
            PQclear(PQexec(conn, "savepoint trl_tipos"));
        std::vector<Oid> types;
        PGresult* r = PQprepare(conn, "", sql.constData(), static_cast<int>(b.types.size()), b.types.data());
        const bool prepared = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (prepared) {
            r = PQdescribePrepared(conn, "");
            if (PQresultStatus(r) == PGRES_COMMAND_OK)
                for (int i = 0; i < PQnparams(r); ++i)
                    types.push_back(PQparamtype(r, i));
            PQclear(r);
        }
        if (tx)
            PQclear(PQexec(conn, prepared ? "release savepoint trl_tipos"
                                          : "rollback to savepoint trl_tipos; release savepoint trl_tipos"));
        return types;
    }

    // PostgreSQL's message for a text that is no number, in Oracle's words.
    static DatabaseError inOracleWords(const DatabaseError& e)
    {
        static const QRegularExpression pg(QStringLiteral(
            "^invalid input syntax for type (?:numeric|integer|bigint|smallint|real|double precision): \"(.*)\"$"));
        if (e.sqlState() != QLatin1String("22P02"))
            return e;
        const QRegularExpressionMatch m = pg.match(e.message());
        if (!m.hasMatch())
            return e;
        return DatabaseError(invalidNumberMessage(m.captured(1)), e.sqlState(), e.statement(), e.origin());
    }

    // Oracle reads a text bound where a number goes with the session's decimal comma; PostgreSQL
    // reads a text bound without a type by the number's own rules and fails on the comma. After
    // such a failure (failure), the server says which binds go where numbers do, and the
    // statement is sent again with those texts read as Oracle reads them. A text that is no
    // number is Oracle's invalid number; nothing to read again, the failure itself.
    Result runWithNumbers(const SqlText& st, const Params* params, const Locals* locals, const QString& statement,
                          const QString& origin, bool protect, bool prepared, const DatabaseError& failure)
    {
        BoundValues b;
        bindAll(st, params, locals, b, statement, origin);
        bool texts = false;
        for (size_t k = 0; k < b.types.size(); ++k)
            texts = texts || (b.types[k] == 0 && b.values[k]);
        if (!texts)
            throw inOracleWords(failure);
        const std::vector<Oid> types = parameterTypes(textCodec().encode(st.sql), b);
        std::vector<Rebound> rebound;
        for (size_t k = 0; k < b.types.size() && k < types.size(); ++k) {
            const Oid t = types[k];
            const bool integral = t == kInt2 || t == kInt4 || t == kInt8;
            if (b.types[k] != 0 || !b.values[k] || !(integral || t == kNumeric || t == kFloat4 || t == kFloat8))
                continue;
            const QString text = encoding.decode(b.text[k].data(), static_cast<qsizetype>(b.text[k].size()));
            const std::optional<QString> n = numberText(text);
            if (!n)
                throw masked(DatabaseError(invalidNumberMessage(text), QStringLiteral("22P02"),
                                           OracleTranslator::redact(statement), origin),
                             params);
            const bool whole = !n->contains(QLatin1Char('.')) && !n->contains(QLatin1Char('e'), Qt::CaseInsensitive);
            rebound.push_back(Rebound{k, n->toStdString(), integral && !whole ? kNumeric : t});
        }
        if (rebound.empty())
            throw inOracleWords(failure);
        try {
            return run(st, params, locals, statement, origin, false, protect, prepared, &rebound);
        } catch (const DatabaseError& e) {
            throw inOracleWords(e);
        }
    }

    // Leaves pipeline mode once every answer was read (whatever is left is dropped).
    void leavePipeline()
    {
        while (!PQexitPipelineMode(conn) && PQstatus(conn) != CONNECTION_BAD) {
            PGresult* rest = PQgetResult(conn);
            if (!rest && !PQexitPipelineMode(conn))
                break;
            PQclear(rest);
        }
    }

    // Runs a statement under a savepoint of its own, sent with it in one round trip (pipeline):
    // SAVEPOINT, the statement, RELEASE. On failure the savepoint is rolled back and the
    // statement's failed result returned. name: run the statement prepared under that name,
    // prepared first (in the same round trip) when prepare is true.
    PGresult* execProtected(const char* sql, int n, const BoundValues& b, const char* name = nullptr, bool prepare = false,
                            bool* prepared = nullptr)
    {
        const std::string sp = "trl_sp" + std::to_string(++savepoints);
        const std::string save = "savepoint " + sp, release = "release savepoint " + sp;
        struct Unwind {
            int& n;
            ~Unwind() { --n; }
        } unwind{savepoints};
        const auto ok = [](PGresult* r) {
            return r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        };
        if (!PQenterPipelineMode(conn)) {
            command(save.c_str());
            PGresult* r = nullptr;
            if (prepare) {
                r = PQprepare(conn, name, sql, n, b.types.data());
                if (ok(r)) {
                    PQclear(r);
                    r = nullptr;
                    if (prepared)
                        *prepared = true;
                }
            }
            if (!r)
                r = name ? PQexecPrepared(conn, name, n, b.values.data(), b.lengths.data(), b.formats.data(), 0)
                         : PQexecParams(conn, sql, n, b.types.data(), b.values.data(), b.lengths.data(), b.formats.data(), 0);
            if (ok(r))
                command(release.c_str());
            else if (PQstatus(conn) != CONNECTION_BAD)
                PQclear(PQexec(conn, ("rollback to savepoint " + sp + "; " + release).c_str()));
            return r;
        }
        PQsendQueryParams(conn, save.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (prepare)
            PQsendPrepare(conn, name, sql, n, b.types.data());
        if (name)
            PQsendQueryPrepared(conn, name, n, b.values.data(), b.lengths.data(), b.formats.data(), 0);
        else
            PQsendQueryParams(conn, sql, n, b.types.data(), b.values.data(), b.lengths.data(), b.formats.data(), 0);
        PQsendQueryParams(conn, release.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(conn);
        const int count = prepare ? 4 : 3;
        PGresult* results[4] = {nullptr, nullptr, nullptr, nullptr};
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
            if (index < count && !results[index])
                results[index] = r;
            else
                PQclear(r);
        }
        leavePipeline();
        // The answer: the first failure (the savepoint's when the transaction was already
        // aborted, the preparation's), else the statement's.
        if (prepare && prepared)
            *prepared = ok(results[1]);
        int answer = count - 2;
        for (int k = 0; k < count - 2; ++k)
            if (!ok(results[k])) {
                answer = k;
                break;
            }
        if (answer > 0 && !ok(results[answer]) && PQstatus(conn) != CONNECTION_BAD)
            PQclear(PQexec(conn, ("rollback to savepoint " + sp + "; " + release).c_str()));
        for (int k = 0; k < count; ++k)
            if (k != answer)
                PQclear(results[k]);
        return results[answer];
    }

    // A block's statement kept prepared on the connection (per text and bind types), so that a
    // loop's rows skip parsing and planning. Under protection (the statement's first run in a
    // block, or a handler around it) a prepared statement that the connection lost or that no
    // longer fits the tables is prepared again.
    PGresult* execPrepared(const QByteArray& sql, const BoundValues& b, bool protect, const QString& statement,
                           const QString& origin, const Params* params)
    {
        const int n = static_cast<int>(b.types.size());
        const QByteArray key = preparedKey(sql, b);
        auto it = preparedStatements.constFind(key);
        if (it != preparedStatements.constEnd()) {
            if (!protect)
                return PQexecPrepared(conn, it->constData(), n, b.values.data(), b.lengths.data(), b.formats.data(), 0);
            PGresult* r = execProtected(sql.constData(), n, b, it->constData());
            const QString state = errorField(r, PG_DIAG_SQLSTATE);
            if (state != QLatin1String("26000") && state != QLatin1String("0A000"))
                return r;
            PQclear(r);
            preparedStatements.erase(it);
        }
        if (preparedStatements.size() >= kMaxPrepared)
            forgetPrepared(statement, origin);
        // Unique in the process: another session may adopt this connection later.
        static std::atomic<quint64> counter{0};
        const QByteArray name = "trl_ps" + QByteArray::number(++counter);
        PGresult* r = nullptr;
        bool prepared = false;
        if (protect) {
            r = execProtected(sql.constData(), n, b, name.constData(), true, &prepared);
        } else {
            PGresult* pr = PQprepare(conn, name.constData(), sql.constData(), n, b.types.data());
            if (PQresultStatus(pr) != PGRES_COMMAND_OK) {
                DatabaseError e = errorOf(pr, statement, origin);
                PQclear(pr);
                throw masked(e, params);
            }
            PQclear(pr);
            prepared = true;
            r = PQexecPrepared(conn, name.constData(), n, b.values.data(), b.lengths.data(), b.formats.data(), 0);
        }
        // Kept once prepared, even when this run failed for its values.
        if (prepared)
            preparedStatements.insert(key, name);
        return r;
    }

    // Deallocates this session's prepared statements that the connection still has (an
    // adopted connection's owner may have dropped them, and may hold statements of its own).
    void forgetPrepared(const QString& statement, const QString& origin)
    {
        QByteArray names;
        for (const QByteArray& name : std::as_const(preparedStatements))
            names += (names.isEmpty() ? "" : ",") + name;
        const QByteArray list = "{" + names + "}";
        const char* values[1] = {list.constData()};
        PGresult* r = PQexecParams(conn, "select name from pg_prepared_statements where name = any($1::text[])", 1, nullptr,
                                   values, nullptr, nullptr, 0);
        QByteArray drop;
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
            drop += QByteArray("deallocate ") + PQgetvalue(r, i, 0) + ";";
        PQclear(r);
        if (!drop.isEmpty())
            command(drop.constData(), statement, origin);
        preparedStatements.clear();
    }

    // The values of a statement's binds: the caller's parameters and the block's locals ('#...').
    void bindAll(const SqlText& st, const Params* params, const Locals* locals, BoundValues& b, const QString& statement,
                 const QString& origin)
    {
        const size_t n = static_cast<size_t>(st.binds.size());
        b.text.resize(n);
        b.bytes.resize(n);
        b.values.resize(n);
        b.lengths.resize(n);
        b.formats.resize(n);
        b.types.resize(n);
        for (size_t k = 0; k < n; ++k) {
            const QString& name = st.binds[static_cast<qsizetype>(k)];
            if (name.startsWith(QLatin1Char('#'))) {
                auto it = locals->constFind(name);
                bindValue(it == locals->constEnd() ? QVariant() : it->value,
                          it == locals->constEnd() ? FieldType::Unknown : it->type, b, k);
                continue;
            }
            const Param* p = params ? params->find(name) : nullptr;
            if (!p)
                throw DatabaseError(QStringLiteral("Parâmetro :%1 sem valor").arg(name), QStringLiteral("07001"),
                                    OracleTranslator::redact(statement), origin);
            bindValue(p->value, p->type, b, k);
        }
    }

    static QByteArray preparedKey(const QByteArray& sql, const BoundValues& b)
    {
        QByteArray key = sql;
        key.append('\0').append(reinterpret_cast<const char*>(b.types.data()),
                                 static_cast<qsizetype>(b.types.size() * sizeof(Oid)));
        return key;
    }

    // prepared: a block's statement (execPrepared).
    // rebound: values put in place of the bound ones.
    Result run(const SqlText& st, const Params* params, const Locals* locals, const QString& statement,
               const QString& origin, bool untypedAsText = false, bool protect = false, bool prepared = false,
               const std::vector<Rebound>* rebound = nullptr)
    {
        const size_t n = static_cast<size_t>(st.binds.size());
        BoundValues b;
        bindAll(st, params, locals, b, statement, origin);
        if (untypedAsText)
            for (Oid& t : b.types)
                if (t == 0)
                    t = 25;  // text
        if (rebound)
            for (const Rebound& v : *rebound) {
                b.text[v.index] = v.text;
                b.values[v.index] = b.text[v.index].c_str();
                b.types[v.index] = v.type;
            }
        const QByteArray sql = textCodec().encode(st.sql);
        if (!prepared && !protect)
            return runStreamed(sql.constData(), static_cast<int>(n), b, statement, origin, params);
        PGresult* r = prepared ? execPrepared(sql, b, protect, statement, origin, params)
                               : execProtected(sql.constData(), static_cast<int>(n), b);
        return finish(r, statement, origin, params);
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

    // How the columns of an answer become typed values: read once from its first result.
    struct Tipagem {
        std::vector<Column> columns;
        std::vector<Reader> readers;
        std::vector<QVariant> nulls;
        int dateColumns = 0;
        bool dayFirst = true;  // the connection's date order, for the date-times' text
        ClientEncoding encoding;  // of the texts

        Tipagem(const PGresult* r, bool dayFirstOrder, const ClientEncoding& textEncoding)
            : dayFirst(dayFirstOrder), encoding(textEncoding)
        {
            const int cols = PQnfields(r);
            columns.resize(static_cast<size_t>(cols));
            readers.resize(static_cast<size_t>(cols));
            nulls.resize(static_cast<size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                Column& col = columns[static_cast<size_t>(c)];
                col.name = oracleName(PQfname(r, c), encoding);
                col.pgType = PQftype(r, c);
                col.type = columnType(col.pgType, PQfmod(r, c), &col.size, &col.precision, &col.scale);
                readers[static_cast<size_t>(c)] = readerOf(col.pgType, col.type);
                nulls[static_cast<size_t>(c)] = nullOf(col.type);
                dateColumns += readers[static_cast<size_t>(c)] == Reader::DateTime;
            }
        }
        // Row i of r, typed, into row (empty).
        void type(const PGresult* r, int i, std::vector<QVariant>& row, DateTimeReader& dates) const
        {
            const int cols = static_cast<int>(columns.size());
            row.reserve(columns.size());
            for (int c = 0; c < cols; ++c) {
                const Reader reader = readers[static_cast<size_t>(c)];
                if (PQgetisnull(r, i, c))
                    row.push_back(nulls[static_cast<size_t>(c)]);
                else if (reader == Reader::Text && !encoding.isUtf8())
                    row.push_back(QVariant(encoding.decode(PQgetvalue(r, i, c), PQgetlength(r, i, c))));
                else
                    row.push_back(readValue(reader, PQgetvalue(r, i, c), PQgetlength(r, i, c), dates));
            }
        }
    };

    static Result convert(PGresult* r, bool dayFirst, const ClientEncoding& encoding)
    {
        Result out;
        const int rows = PQntuples(r);
        Tipagem tipagem(r, dayFirst, encoding);
        auto& data = out.rows();
        data.resize(static_cast<size_t>(rows));
        // Rows [from, to) into their places; each part reads the result (which libpq never
        // changes once made) and writes only its own rows.
        auto part = [&](int from, int to) {
            DateTimeReader dates(size_t(to - from) * size_t(tipagem.dateColumns), tipagem.dayFirst);
            for (int i = from; i < to; ++i)
                tipagem.type(r, i, data[static_cast<size_t>(i)], dates);
        };
        // A large result is typed by a few threads at once: the user waits for the rows, and the
        // values are independent of one another.
        EmPartes(static_cast<size_t>(rows), LinhasPorBloco(tipagem.columns.size()),
                 [&](size_t from, size_t to) { part(int(from), int(to)); });
        out.setColumns(std::move(tipagem.columns));
        const char* affected = PQcmdTuples(r);
        out.setRowsAffected(affected && *affected ? std::atoll(affected) : rows);
        return out;
    }

    // Rows received one by one, then typed together. The received rows are freed by the thread
    // that received them (freeing into another thread's heap would contend for its lock with
    // every allocation of the receiving thread).
    struct LoteDeLinhas {
        std::vector<PGresult*> received;  // one row each
        std::vector<std::vector<QVariant>> rows;
        std::atomic<bool> typed{false};
        LoteDeLinhas() = default;
        LoteDeLinhas(const LoteDeLinhas&) = delete;
        LoteDeLinhas& operator=(const LoteDeLinhas&) = delete;
        ~LoteDeLinhas() { release(); }
        void type(const Tipagem& tipagem)
        {
            DateTimeReader dates(received.size() * size_t(tipagem.dateColumns), tipagem.dayFirst);
            rows.resize(received.size());
            for (size_t i = 0; i < received.size(); ++i)
                tipagem.type(received[i], 0, rows[i], dates);
            typed.store(true, std::memory_order_release);
        }
        void release()
        {
            for (PGresult* r : received)
                PQclear(r);
            received.clear();
        }
    };

    // Runs a statement and reads its answer row by row as the server sends it (libpq's single-row
    // mode). Once the answer proves large, its rows are typed in batches on a few other threads
    // while the rest still arrive: the user waits for the server and the wire, not for a whole
    // answer typed after it came, and the answer is never held whole as text and typed at once.
    // The same rows and values as reading it whole.
    Result runStreamed(const char* sql, int n, const BoundValues& b, const QString& statement, const QString& origin,
                       const Params* params)
    {
        // Not sent: the connection's message says why.
        if (!PQsendQueryParams(conn, sql, n, b.types.data(), b.values.data(), b.lengths.data(), b.formats.data(), 0))
            return finish(PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR), statement, origin, params);
        PQsetSingleRowMode(conn);
        std::optional<Tipagem> tipagem;
        size_t perBatch = 0;
        std::vector<std::unique_ptr<LoteDeLinhas>> batches;  // before the threads: outlives them
        size_t released = 0;                                  // batches before this one were freed
        std::optional<LotesEmParalelo<LoteDeLinhas>> typing;
        PGresult* end = nullptr;
        const auto failed = [](PGresult* r) {
            return PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK;
        };
        while (PGresult* r = PQgetResult(conn)) {
            if (PQresultStatus(r) != PGRES_SINGLE_TUPLE) {
                // The answer's close (its count), or its failure: the first failure is kept.
                if (!end || (!failed(end) && failed(r)))
                    std::swap(end, r);
                PQclear(r);
                continue;
            }
            if (!tipagem) {
                tipagem.emplace(r, dayFirstOf(conn), encoding);
                perBatch = LinhasPorLote(tipagem->columns.size());
            }
            if (batches.empty() || batches.back()->received.size() >= perBatch) {
                if (!batches.empty()) {
                    if (!typing)
                        typing.emplace([&tipagem](LoteDeLinhas& batch) { batch.type(*tipagem); },
                                       LinhasPorBloco(tipagem->columns.size()) / perBatch);
                    typing->entrega(*batches.back());
                    // The rows of the batches typed meanwhile are freed here, in their order.
                    while (released < batches.size() - 1 && batches[released]->typed.load(std::memory_order_acquire))
                        batches[released++]->release();
                }
                batches.push_back(std::make_unique<LoteDeLinhas>());
                batches.back()->received.reserve(perBatch);
            }
            batches.back()->received.push_back(r);
        }
        if (!end || failed(end) || !tipagem) {
            typing.reset();  // the threads stop before the rows they might be typing go
            if (end && !failed(end))
                return finish(end, statement, origin, params);  // no rows: the columns are in the close
            return finish(end ? end : PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR), statement, origin, params);
        }
        // The last batch where its block goes; a single one here.
        if (typing) {
            typing->entrega(*batches.back());
            typing->termina();
        } else {
            batches.back()->type(*tipagem);
        }
        Result out;
        size_t total = 0;
        for (const auto& batch : batches)
            total += batch->rows.size();
        auto& data = out.rows();
        data.reserve(total);
        for (const auto& batch : batches)
            for (auto& row : batch->rows)
                data.push_back(std::move(row));
        out.setColumns(std::move(tipagem->columns));
        const char* affected = PQcmdTuples(end);
        out.setRowsAffected(affected && *affected ? std::atoll(affected) : static_cast<long long>(total));
        PQclear(end);
        return out;
    }

    // The answer of a statement as a result (r freed), or its failure thrown.
    Result finish(PGresult* r, const QString& statement, const QString& origin, const Params* params)
    {
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            DatabaseError e = errorOf(r, statement, origin);
            PQclear(r);
            throw masked(e, params);
        }
        Result out = convert(r, dayFirstOf(conn), encoding);
        PQclear(r);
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

    // --- anonymous blocks (PlsqlBlock.h) --------------------------------------------------
    Result runInBlock(const SqlText& st, const Params* params, const Locals* locals, bool protect,
                      const QString& statement, const QString& origin) override
    {
        if (!protect) {
            try {
                return run(st, params, locals, statement, origin, false, false, true);
            } catch (const DatabaseError& e) {
                throw inOracleWords(e);
            }
        }
        try {
            return run(st, params, locals, statement, origin, false, true, true);
        } catch (const DatabaseError& e) {
            if (e.sqlState() == QLatin1String("22P02"))
                return runWithNumbers(st, params, locals, statement, origin, true, true, e);
            if (e.sqlState() != QLatin1String("42P18"))
                throw;
        }
        return run(st, params, locals, statement, origin, true, true, true);
    }
    std::optional<long long> runPipelined(const std::vector<const SqlText*>& statements, int from, int to,
                                          const std::function<void(int)>& setRow, const Params* params,
                                          const Locals* locals, const QString& statement, const QString& origin) override
    {
        // Each statement prepared under its text and the kinds of its values.
        std::vector<QByteArray> sqls;
        for (const SqlText* st : statements)
            sqls.push_back(textCodec().encode(st->sql));
        std::vector<const QByteArray*> names(statements.size());
        auto nameOf = [&](size_t k, const BoundValues& b) -> const QByteArray* {
            auto it = preparedStatements.constFind(preparedKey(sqls[k], b));
            return it == preparedStatements.constEnd() ? nullptr : &*it;
        };
        setRow(from);
        for (size_t k = 0; k < statements.size(); ++k) {
            BoundValues b;
            bindAll(*statements[k], params, locals, b, statement, origin);
            names[k] = nameOf(k, b);
            if (!names[k])
                return std::nullopt;
        }
        // Batches small enough that neither side's buffers fill while the other waits.
        const int perBatch = std::max(1, 200 / static_cast<int>(statements.size()));
        long long last = 0;
        for (int first = from; first < to; first += perBatch) {
            if (!PQenterPipelineMode(conn))
                throw DatabaseError(QStringLiteral("A conexão não aceitou o envio em lote"), QStringLiteral("08000"),
                                    OracleTranslator::redact(statement), origin);
            std::optional<DatabaseError> failure;
            try {
                for (int row = first; row < std::min(to, first + perBatch); ++row) {
                    setRow(row);
                    for (size_t k = 0; k < statements.size(); ++k) {
                        BoundValues b;
                        bindAll(*statements[k], params, locals, b, statement, origin);
                        const QByteArray* name = nameOf(k, b);
                        if (!name)
                            throw DatabaseError(QStringLiteral("Tipos dos valores mudaram durante o laço"), QStringLiteral("42804"),
                                                OracleTranslator::redact(statement), origin);
                        PQsendQueryPrepared(conn, name->constData(), static_cast<int>(b.values.size()), b.values.data(),
                                            b.lengths.data(), b.formats.data(), 0);
                    }
                }
            } catch (const DatabaseError& e) {
                failure = e;  // what was sent is still answered before the pipeline ends
            }
            PQpipelineSync(conn);
            int nulls = 0;
            for (;;) {
                PGresult* r = PQgetResult(conn);
                if (!r) {
                    if (PQstatus(conn) == CONNECTION_BAD || ++nulls > 1)
                        break;
                    continue;
                }
                nulls = 0;
                const ExecStatusType status = PQresultStatus(r);
                if (status == PGRES_PIPELINE_SYNC) {
                    PQclear(r);
                    break;
                }
                if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                    const char* affected = PQcmdTuples(r);
                    last = affected && *affected ? std::atoll(affected) : PQntuples(r);
                } else if (status != PGRES_PIPELINE_ABORTED && !failure) {
                    failure = masked(errorOf(r, statement, origin), params);
                }
                PQclear(r);
            }
            leavePipeline();
            if (PQstatus(conn) == CONNECTION_BAD && !failure)
                failure = errorOf(nullptr, statement, origin);
            if (failure)
                throw *failure;
        }
        return last;
    }
    void control(const char* sql, const QString& statement, const QString& origin) override
    {
        // A block's COMMIT or ROLLBACK that really ends the transaction (not one left to a scope,
        // which only moves the block's savepoint) counts as an end, so a scope knows its
        // transaction is gone.
        const std::string_view text(sql);
        if (text.starts_with("commit")) {
            ++txSerial;
            links.commit([&] { command(sql, statement, origin); }, [&] { PQclear(PQexec(conn, "rollback")); });
            return;
        }
        if (text.starts_with("rollback") && !text.starts_with("rollback to")) {
            ++txSerial;
            links.rollback();
        }
        command(sql, statement, origin);
    }
    void controlQuietly(const char* sql) override { PQclear(PQexec(conn, sql)); }
    bool transactionOpen() override { return PQtransactionStatus(conn) != PQTRANS_IDLE; }
    bool commitsDeferred() override { return deferredCommits > 0; }

    Result executeOnLink(const LinkedStatement& linked, const QString& sql, const Params* params, Params* writable,
                         const QString& origin)
    {
        if (!inTx && PQtransactionStatus(conn) != PQTRANS_IDLE)
            throw DatabaseError(QStringLiteral("O vínculo de banco de dados %1 não pode participar de uma transação aberta fora "
                                               "deste módulo")
                                    .arg(linked.link),
                                QStringLiteral("25000"), OracleTranslator::redact(sql), origin);
        Session* found = nullptr;
        try {
            found = &links.session(linked.link, inTx);
        } catch (const DatabaseError& e) {
            throw DatabaseError(e.message(), e.sqlState(), OracleTranslator::redact(sql), origin, e.connectionLost());
        }
        Session& link = *found;
        return writable ? link.execute(linked.sql, *writable, origin) : link.execute(linked.sql, *params, origin);
    }

    // params: the values to bind; writable receives OUT values (null: they are dropped).
    Result execute(const QString& sql, const Params* params, Params* writable, const QString& origin)
    {
        if (watcher)
            watcher(sql);
        ensureConnected();
        std::optional<LinkedStatement> linked;
        try {
            linked = splitLink(sql);
        } catch (const DatabaseError& e) {
            throw DatabaseError(e.message(), e.sqlState(), OracleTranslator::redact(sql), origin);
        }
        if (linked)
            return executeOnLink(*linked, sql, params, writable, origin);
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
                runBlock(*tr->block, *this, writable, sql, origin);
            } else {
                Params copy = *params;
                runBlock(*tr->block, *this, &copy, sql, origin);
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
bool Session::isConnected() const
{
    PGconn* c = d->conn;
    if (!c || PQstatus(c) != CONNECTION_OK)
        return false;
    // A connection the server ended since the last statement (a restart, the session ended by an
    // administrator, an idle time-out) shows on its socket: what the server sent last is read
    // without waiting, and libpq marks the connection bad once it meets the end of the stream.
    const int fd = PQsocket(c);
    for (int i = 0; i < 4 && fd >= 0; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
            break;
        if (!PQconsumeInput(c))
            break;
    }
    return PQstatus(c) == CONNECTION_OK;
}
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

void Session::setStatementWatcher(std::function<void(const QString& sql)> watcher) { d->watcher = std::move(watcher); }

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
    d->links.commit(
        [&] {
            if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
                d->command("commit");
        },
        [&] { PQclear(PQexec(d->conn, "rollback")); });
}

void Session::rollback()
{
    if (!d->inTx || !d->conn)
        throw DatabaseError(QStringLiteral("Não há transação ativa nesta sessão"), QStringLiteral("25P01"));
    d->inTx = false;
    ++d->txSerial;
    d->links.rollback();
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        d->command("rollback");
}

bool Session::inTransaction() const { return d->inTx; }

void Session::holdBlockCommits() { ++d->deferredCommits; }

void Session::releaseBlockCommits()
{
    if (d->deferredCommits > 0)
        --d->deferredCommits;
}

bool Session::blockCommitsHeld() const { return d->deferredCommits > 0; }

bool Session::inAnyTransaction() const
{
    return d->inTx || (d->conn && PQtransactionStatus(d->conn) != PQTRANS_IDLE);
}

int Session::openScopes() const { return d->scopes; }
// A block run inside a scope leaves its COMMIT and ROLLBACK to the scope.
void Session::enterScope()
{
    ++d->scopes;
    holdBlockCommits();
}

void Session::leaveScope()
{
    --d->scopes;
    releaseBlockCommits();
}
unsigned long long Session::transactionSerial() const { return d->txSerial; }

void Session::setSavepoint(const std::string& name)
{
    d->ensureConnected();
    // The session believes a transaction open that the server has not begun yet.
    if (PQtransactionStatus(d->conn) == PQTRANS_IDLE)
        d->command("begin");
    d->command(("savepoint " + name).c_str());
    d->links.savepoint(name);
}

void Session::releaseSavepoint(const std::string& name)
{
    d->command(("release savepoint " + name).c_str());
    d->links.releaseSavepoint(name);
}

void Session::rollbackToSavepoint(const std::string& name)
{
    d->command(("rollback to savepoint " + name + "; release savepoint " + name).c_str());
    d->links.rollbackToSavepoint(name);
}

void Session::setLinkOpener(LinkOpener opener) { d->links.setOpener(std::move(opener)); }

QString Session::translate(const QString& sql)
{
    d->ensureConnected();
    auto tr = d->translation(sql);
    if (tr->kind == Translation::Statement)
        return tr->statement.sql;
    if (tr->kind == Translation::SetRole)
        return QStringLiteral("set role %1").arg(tr->role);
    const QStringList lines = describe(*tr->block);
    return lines.join(QLatin1Char('\n'));
}

} // namespace trelm::db
