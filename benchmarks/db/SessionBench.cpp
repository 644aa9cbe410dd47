// The SQL adapter's cost per execution against a trivial round trip to the local server.
// Needs the test cluster and its template database (run the tests once, or scripts/db.sh).
//   build/benchmarks/db/db_session_bench
#include "BenchSession.h"

#include "platform/db/OracleSql.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using trelm::db::Params;
using trelm::db::Session;

struct Fixture {
    trelm::test::TestDatabase db;
    PGconn* raw = nullptr;
    PGconn* plain = nullptr;  // a second connection as a client of its own would set it up
    Session session;
    Fixture()
    {
        raw = db.connect();
        PQclear(PQexec(raw, "set search_path = oracle, public, pg_catalog"));
        plain = db.connect();
        PQclear(PQexec(plain, "set role trelm_user; set search_path = oracle, public, pg_catalog; set datestyle = 'ISO, DMY'"));
        trelm::bench::openSession(session, db);
    }
    ~Fixture()
    {
        PQfinish(raw);
        PQfinish(plain);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString kStatement = QStringLiteral(
    "SELECT /*PRG #3321*/ :CODIGO_EMPRESA + 1 EMPRESA, NVL(:TIPO, 'NE') TIPO, SYSDATE \"Data\" FROM DUAL");

// libpq alone: the statement as the adapter sends it, one round trip, values read as text.
void rawRoundTrip(PGconn* c)
{
    static const char* sql = "SELECT   $1 + 1 EMPRESA, COALESCE($2, 'NE') TIPO, public.ora_sysdate() \"Data\" FROM DUAL";
    const Oid types[2] = {1700, 0};
    const char* values[2] = {"1", "NF"};
    PGresult* r = PQexecParams(c, sql, 2, types, values, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(PQgetvalue(r, 0, 0));
    benchmark::DoNotOptimize(PQgetvalue(r, 0, 1));

    PQclear(r);
}

void sessionRoundTrip(Session& s, const Params& p)
{
    auto r = s.execute(kStatement, p);
    benchmark::DoNotOptimize(r.value(0, 0));
}

Params params()
{
    Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), 1.0).set(QStringLiteral("TIPO"), QStringLiteral("NF"));
    return p;
}

void BM_RawLibpq(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        rawRoundTrip(f.raw);
}
BENCHMARK(BM_RawLibpq);

void BM_Session(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = params();
    for (auto _ : state)
        sessionRoundTrip(f.session, p);
}
BENCHMARK(BM_Session);

// Inside a transaction each statement runs under a savepoint of its own (Oracle undoes only a
// failed statement), sent with it in one round trip.
void BM_SessionInTransaction(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = params();
    f.session.startTransaction();
    for (auto _ : state)
        sessionRoundTrip(f.session, p);
    f.session.rollback();
}
BENCHMARK(BM_SessionInTransaction);

// The adapter's work alone: the cached translation of the statement.
void BM_TranslationCached(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.translate(kStatement));
}
BENCHMARK(BM_TranslationCached);

// The adapter's work on a statement it has not seen: a list's statement of the size and kinds
// the module sends (joins, a derived table, NVL, DECODE, TO_CHAR, concatenation, divisions, text
// functions, binds), translated with the names already known.
class KnownNames : public trelm::db::Catalog {
public:
    bool schemaExists(const QString& schema) override
    {
        return schema.startsWith(QLatin1String("trelm")) && !schema.contains(QLatin1String("__"));
    }
    QStringList packageSchemas(const QString&) override { return {}; }
    QStringList sequenceSchemas(const QString&) override { return {QStringLiteral("trelm")}; }
    char routineKind(const QString&, const QString&) override { return 'f'; }
};

const QString kListStatement = QStringLiteral(
    "SELECT /*PRG #4410*/ N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\", N.NOTA_ENTRADA \"Nota\", N.SERIE \"Série\",\n"
    "       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') \"Emissão\", NVL(TRIM(E.NOME_FANTASIA), E.RAZAO_SOCIAL) \"Fornecedor\",\n"
    "       DECODE(N.SITUACAO, 'A', 'Aberta', 'F', 'Fechada', 'C', 'Cancelada', 'Outra') \"Situação\",\n"
    "       TO_CHAR(NVL(N.VALOR_TOTAL, 0), 'FM999G999G990D00') \"Valor\", N.PESO_LIQUIDO / NULLIF(N.QUANTIDADE, 0) \"Média\",\n"
    "       ROUND(NVL(T.TOTAL_TITULOS, 0) / 15, 2) \"Arrobas\", SUBSTR(N.OBSERVACAO, 1, 60) || ' ...' \"Observação\",\n"
    "       E.CIDADE || ' - ' || E.UF \"Cidade\", REPLACE(E.CNPJ_CPF, '.') \"Documento\"\n"
    "  FROM TRELM_MAT.NOTA_ENTRADA N\n"
    "  JOIN TRELM.ENTIDADE E ON E.CODIGO_ENTIDADE = N.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN (SELECT SEQUENCIAL_NOTA_ENTRADA, SUM(VALOR) TOTAL_TITULOS, COUNT(*) PARCELAS\n"
    "               FROM TRELM_FIN.TITULO_PAGAR GROUP BY SEQUENCIAL_NOTA_ENTRADA) T\n"
    "    ON T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND N.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL + 1 - 1/86400\n"
    "   AND (:FORNECEDOR IS NULL OR N.CODIGO_FORNECEDOR = :FORNECEDOR)\n"
    "   AND UPPER(NVL(N.OBSERVACAO, ' ')) LIKE :WORDSEARCH\n"
    " ORDER BY N.DATA_EMISSAO DESC, N.NOTA_ENTRADA");

void BM_TranslationUncached(benchmark::State& state)
{
    KnownNames names;
    trelm::db::OracleTranslator translator(names);
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.translate(kListStatement));
}
BENCHMARK(BM_TranslationUncached);

// Reading date-times: 100,000 values that repeat (366 days) and 100,000 that do not (each
// second of a day and more), the latter built one by one in the system's time zone.
void BM_DateTimes(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString sql = state.range(0)
        ? QStringLiteral("select timestamp '2024-01-01' + g * interval '1 second' t from generate_series(1, 100000) g")
        : QStringLiteral("select timestamp '2024-01-01' + (g % 366) * interval '1 day' t from generate_series(1, 100000) g");
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.execute(sql).rowCount());
}
BENCHMARK(BM_DateTimes)->Arg(0)->Arg(1)->ArgName("distinct")->Unit(benchmark::kMillisecond);

// 10,000 rows of Oracle's conversions (number formats with G/D, a two-digit-year TO_DATE, numbers
// and dates joined to text) through the session, against PostgreSQL's own functions on the same
// connection: the cost of Oracle's meaning on the server.
void BM_ConvertedRows(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString oracle = QStringLiteral(
        "select to_char(g * 1.5, 'FM999G999G990D00') valor, 'Nota ' || g || ' de ' || trunc(sysdate) texto,"
        " to_date(mod(g, 28) + 1 || '/03/26', 'DD/MM/RR') data from generate_series(1, 10000) g");
    static const char* builtIn =
        "select to_char(g * 1.5, 'FM999G999G990D00') valor, 'Nota ' || g || ' de ' || current_date texto,"
        " to_timestamp(mod(g, 28) + 1 || '/03/26', 'DD/MM/YY') data from generate_series(1, 10000) g";
    for (auto _ : state) {
        if (state.range(0)) {
            benchmark::DoNotOptimize(f.session.execute(oracle).rowCount());
        } else {
            PGresult* r = PQexec(f.session.handle(), builtIn);
            benchmark::DoNotOptimize(PQntuples(r));
            PQclear(r);
        }
    }
}
BENCHMARK(BM_ConvertedRows)->Arg(0)->Arg(1)->ArgName("oracle")->Unit(benchmark::kMillisecond);

// Both paths interleaved on the session's own connection, so that the server's and the
// machine's drift hits them alike; the counter overhead_pct is (session - libpq) / libpq in
// percent.
void BM_AdapterOverhead(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = params();
    using clock = std::chrono::steady_clock;
    clock::duration raw{}, adapted{};
    bool rawFirst = true;
    for (auto _ : state) {
        // Alternating the order keeps either path from paying for the other's wake-ups.
        const auto t0 = clock::now();
        if (rawFirst)
            rawRoundTrip(f.session.handle());
        else
            sessionRoundTrip(f.session, p);
        const auto t1 = clock::now();
        if (rawFirst)
            sessionRoundTrip(f.session, p);
        else
            rawRoundTrip(f.session.handle());
        const auto t2 = clock::now();
        raw += rawFirst ? t1 - t0 : t2 - t1;
        adapted += rawFirst ? t2 - t1 : t1 - t0;
        rawFirst = !rawFirst;
    }
    state.counters["overhead_pct"] =
        100.0 * (std::chrono::duration<double>(adapted).count() - std::chrono::duration<double>(raw).count()) /
        std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_AdapterOverhead)->MinTime(2.0);

// A window's statement of the common size and shape (about forty lines: derived rows from DUAL
// joined three ways, NVL, DECODE, CASE, EXISTS, a scalar sub-select; five binds of the kinds
// windows bind, one of them NULL) through Session::execute and through plain PQexecParams of the
// session's own translation with the same bound values, interleaved in one run. The counter
// ratio is session / libpq.
const QString kWindowStatement = QStringLiteral(
    "SELECT /*PRG #5120*/ A.CODIGO, A.NOME, NVL(B.VALOR, 0) + :VALOR \"Valor\",\n"
    "       DECODE(A.SITUACAO, 'A', 'Aberta', 'F', 'Fechada', 'Outra') \"Situação\",\n"
    "       CASE WHEN C.QUANTIDADE > :MINIMO THEN 'S' ELSE 'N' END \"Acima\",\n"
    "       NVL(C.QUANTIDADE, 0) * 2 \"Dobro\",\n"
    "       (SELECT MAX(X.CODIGO) FROM (SELECT 1 CODIGO FROM DUAL UNION ALL SELECT 2 FROM DUAL) X\n"
    "         WHERE X.CODIGO <= A.CODIGO) \"Maior\",\n"
    "       NVL(D.DESCRICAO, :TEXTO) \"Descrição\"\n"
    "  FROM (SELECT 1 CODIGO, 'PRIMEIRO' NOME, 'A' SITUACAO FROM DUAL\n"
    "        UNION ALL\n"
    "        SELECT 2, 'SEGUNDO', 'F' FROM DUAL\n"
    "        UNION ALL\n"
    "        SELECT 3, 'TERCEIRO', 'C' FROM DUAL\n"
    "        UNION ALL\n"
    "        SELECT 4, 'QUARTO', 'A' FROM DUAL) A\n"
    "  JOIN (SELECT 1 CODIGO, 10.5 VALOR FROM DUAL\n"
    "        UNION ALL\n"
    "        SELECT 2, 20.25 FROM DUAL\n"
    "        UNION ALL\n"
    "        SELECT 3, NULL FROM DUAL\n"
    "        UNION ALL\n"
    "        SELECT 4, 40 FROM DUAL) B ON B.CODIGO = A.CODIGO\n"
    "  LEFT JOIN (SELECT 1 CODIGO, 5 QUANTIDADE FROM DUAL\n"
    "             UNION ALL\n"
    "             SELECT 3, 15 FROM DUAL) C ON C.CODIGO = A.CODIGO\n"
    "  LEFT JOIN (SELECT 2 CODIGO, 'DOIS' DESCRICAO FROM DUAL\n"
    "             UNION ALL\n"
    "             SELECT 4, 'QUATRO' FROM DUAL) D ON D.CODIGO = A.CODIGO\n"
    " WHERE A.CODIGO >= :INICIAL\n"
    "   AND (:FINAL IS NULL OR A.CODIGO <= :FINAL)\n"
    "   AND EXISTS (SELECT 1 FROM DUAL WHERE A.NOME IS NOT NULL)\n"
    "   AND NVL(A.SITUACAO, 'X') <> 'Z'\n"
    " ORDER BY A.CODIGO");

Params windowParams()
{
    Params p;
    p.set(QStringLiteral("VALOR"), 1.5)
        .set(QStringLiteral("MINIMO"), 3, trelm::db::FieldType::Integer)
        .set(QStringLiteral("TEXTO"), QStringLiteral("SEM DESCRIÇÃO"))
        .set(QStringLiteral("INICIAL"), 1, trelm::db::FieldType::Integer)
        .setNull(QStringLiteral("FINAL"), trelm::db::FieldType::Integer);
    return p;
}

void BM_WindowStatementOverhead(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = windowParams();
    // The same translation the session sends and the same values, typed as the session types
    // them (numeric, integer, untyped text), by hand on the session's connection.
    const QByteArray sql = f.session.translate(kWindowStatement).toUtf8();
    struct Bound {
        const char* name;
        Oid type;
        const char* value;
    };
    static const Bound byName[] = {{"VALOR", 1700, "1.5"}, {"MINIMO", 23, "3"}, {"TEXTO", 0, "SEM DESCRIÇÃO"},
                                   {"INICIAL", 23, "1"},   {"FINAL", 23, nullptr}};
    // The binds in the order the translation numbers them: each occurrence, or each name once.
    QStringList occurrences;
    const QRegularExpression bind(QStringLiteral(":([A-Z_]+)"));
    for (auto it = bind.globalMatch(kWindowStatement); it.hasNext();)
        occurrences << it.next().captured(1);
    int highest = 0;
    const QRegularExpression number(QStringLiteral("\\$(\\d+)"));
    for (auto it = number.globalMatch(QString::fromUtf8(sql)); it.hasNext();)
        highest = std::max(highest, it.next().captured(1).toInt());
    if (highest != occurrences.size())
        occurrences.removeDuplicates();
    std::vector<Oid> types;
    std::vector<const char*> values;
    for (const QString& name : std::as_const(occurrences))
        for (const Bound& b : byName)
            if (name == QLatin1String(b.name)) {
                types.push_back(b.type);
                values.push_back(b.value);
            }
    auto raw = [&] {
        PGresult* r = PQexecParams(f.plain, sql.constData(), int(values.size()), types.data(),
                                   values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            state.SkipWithError(PQresultErrorMessage(r));
        benchmark::DoNotOptimize(PQgetvalue(r, 0, 0));
        PQclear(r);
    };
    auto session = [&] {
        auto r = f.session.execute(kWindowStatement, p);
        benchmark::DoNotOptimize(r.value(0, 0));
    };
    using clock = std::chrono::steady_clock;
    clock::duration rawTime{}, sessionTime{};
    bool rawFirst = true;
    for (auto _ : state) {
        const auto t0 = clock::now();
        rawFirst ? raw() : session();
        const auto t1 = clock::now();
        rawFirst ? session() : raw();
        const auto t2 = clock::now();
        rawTime += rawFirst ? t1 - t0 : t2 - t1;
        sessionTime += rawFirst ? t2 - t1 : t1 - t0;
        rawFirst = !rawFirst;
    }
    const double rawSeconds = std::chrono::duration<double>(rawTime).count();
    const double sessionSeconds = std::chrono::duration<double>(sessionTime).count();
    state.counters["ratio"] = sessionSeconds / rawSeconds;
    state.counters["libpq_us"] = 1e6 * rawSeconds / double(state.iterations());
    state.counters["session_us"] = 1e6 * sessionSeconds / double(state.iterations());
}
BENCHMARK(BM_WindowStatementOverhead)->Iterations(10000);

} // namespace

BENCHMARK_MAIN();
