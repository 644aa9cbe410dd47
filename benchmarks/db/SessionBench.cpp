// The SQL adapter's cost per execution against a trivial round trip to the local server.
// Needs the test cluster and its template database (run the tests once, or scripts/db.sh).
//   build/benchmarks/db/db_session_bench
#include "BenchSession.h"

#include "platform/db/OracleSql.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>

namespace {

using trelm::db::Params;
using trelm::db::Session;

struct Fixture {
    trelm::test::TestDatabase db;
    PGconn* raw = nullptr;
    Session session;
    Fixture()
    {
        raw = db.connect();
        PQclear(PQexec(raw, "set search_path = oracle, public, pg_catalog"));
        trelm::bench::openSession(session, db);
    }
    ~Fixture() { PQfinish(raw); }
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

} // namespace

BENCHMARK_MAIN();
