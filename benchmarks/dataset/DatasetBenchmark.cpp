// Opening a query of 100,000 rows of 20 columns on the local server and walking every row.
// Needs the test cluster and its template database (built by the test run: ctest -R database_template).
// Run: build/benchmarks/dataset/dataset_benchmark
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace trelm;

namespace {

constexpr int kRows = 100000;

double residentMb();
// The process before any benchmark ran.
const double kStartMb = residentMb();

// Resident memory of the process, in megabytes.
double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most memory the process ever held resident (the kernel's high-water mark), in megabytes.
double peakResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

test::TestDatabase& database()
{
    static auto db = [] {
        auto d = std::make_unique<test::TestDatabase>();
        std::string columns, values;
        for (int i = 1; i <= 20; ++i) {
            const std::string c = "c" + std::to_string(i);
            switch (i % 4) {
            case 1: columns += c + " numeric(10)"; values += "g"; break;
            case 2: columns += c + " varchar(40)"; values += "'Descrição do item ' || g"; break;
            case 3: columns += c + " numeric(15,2)"; values += "g * 1.25"; break;
            default: columns += c + " date"; values += "date '2024-01-01' + (g % 365)"; break;
            }
            if (i < 20) {
                columns += ", ";
                values += ", ";
            }
        }
        d->adminExec("set role trelm; create table trelm.bench_dataset (" + columns + ");"
                     "insert into trelm.bench_dataset select " + values + " from generate_series(1, " +
                     std::to_string(kRows) + ") g; analyze trelm.bench_dataset;");
        return d;
    }();
    return *db;
}

std::unique_ptr<db::Session> session()
{
    auto s = std::make_unique<db::Session>();
    s->setParams({QStringLiteral("SERVER NAME=%1:%2/%3")
                      .arg(QString::fromStdString(test::setting("TRELM_PGHOST")),
                           QString::fromStdString(test::setting("TRELM_PGPORT")),
                           QString::fromStdString(database().name())),
                  QStringLiteral("USER NAME=") + QString::fromStdString(test::setting("TRELM_TEST_USER")),
                  QStringLiteral("PASSWORD=") + QString::fromStdString(test::setting("TRELM_TEST_PASSWORD"))});
    // The login has no rights of its own: the session takes the product role.
    s->setAfterConnect([](db::Session& self) { self.execute("SET ROLE TRELM_USER"); });
    s->open();
    return s;
}

void OpenAndScroll100kRows(benchmark::State& state)
{
    auto s = session();
    double peak = 0;
    for (auto _ : state) {
        dataset::Query q(s.get());
        q.setSql(QStringList{"select * from trelm.bench_dataset", "order by c1"});
        q.open();
        peak = std::max(peak, residentMb());
        qlonglong sum = 0;
        const auto& id = q.fieldByName("C1");
        for (q.first(); !q.eof(); q.next())
            sum += id.asInteger();
        benchmark::DoNotOptimize(sum);
        if (q.recordCount() != kRows)
            state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = kRows;
    // Resident memory with the 100,000 rows open, over the process as it started; and the
    // highest it went while opening (the fetched text and the typed rows are both held then).
    state.counters["open_rss_MB"] = peak - kStartMb;
    state.counters["peak_rss_MB"] = peakResidentMb() - kStartMb;
}

// The server and the wire alone: the same statement through plain libpq, rows as text.
void LibpqFetch100kRows(benchmark::State& state)
{
    PGconn* c = database().connect();
    for (auto _ : state) {
        PGresult* r = PQexec(c, "select * from trelm.bench_dataset order by c1");
        benchmark::DoNotOptimize(PQntuples(r));
        PQclear(r);
    }
    PQfinish(c);
}

// The session's part: the statement run and its rows fetched and typed.
void SessionFetch100kRows(benchmark::State& state)
{
    auto s = session();
    for (auto _ : state) {
        db::Result r = s->execute("select * from trelm.bench_dataset order by c1");
        benchmark::DoNotOptimize(r.rowCount());
    }
}

// The query's part alone: walking the rows already fetched.
void Scroll100kRows(benchmark::State& state)
{
    auto s = session();
    dataset::Query q(s.get());
    q.setSql(QStringList{"select * from trelm.bench_dataset", "order by c1"});
    q.open();
    const auto& id = q.fieldByName("C1");
    for (auto _ : state) {
        qlonglong sum = 0;
        for (q.first(); !q.eof(); q.next())
            sum += id.asInteger();
        benchmark::DoNotOptimize(sum);
    }
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The dataset against plain libpq on the same statement, taken in turns so that both see the
// same machine: the wall time of each (median of the turns) and their ratio. The dataset's turn
// is the whole of what a user waits for: the rows fetched, typed, walked and freed.
void DatasetVsLibpq(benchmark::State& state)
{
    auto s = session();
    PGconn* c = database().connect();
    const char* sql = "select * from trelm.bench_dataset order by c1";
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    std::vector<double> libpq, dataset;
    for (auto _ : state) {
        auto t0 = Clock::now();
        PGresult* r = PQexec(c, sql);
        benchmark::DoNotOptimize(PQntuples(r));
        PQclear(r);
        libpq.push_back(ms(t0));

        t0 = Clock::now();
        {
            dataset::Query q(s.get());
            q.setSql(QStringList{"select * from trelm.bench_dataset", "order by c1"});
            q.open();
            qlonglong sum = 0;
            const auto& id = q.fieldByName("C1");
            for (q.first(); !q.eof(); q.next())
                sum += id.asInteger();
            benchmark::DoNotOptimize(sum);
        }
        dataset.push_back(ms(t0));
    }
    PQfinish(c);
    state.counters["libpq_ms"] = medianMs(libpq);
    state.counters["dataset_ms"] = medianMs(dataset);
    state.counters["ratio"] = medianMs(dataset) / medianMs(libpq);
}

} // namespace

// The figure that counts first (its memory is measured on a fresh process), then its parts.
BENCHMARK(OpenAndScroll100kRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LibpqFetch100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SessionFetch100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Scroll100kRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DatasetVsLibpq)->Unit(benchmark::kMillisecond)->Iterations(9);

BENCHMARK_MAIN();
