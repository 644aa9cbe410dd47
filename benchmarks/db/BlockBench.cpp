// An anonymous block looping over 10,000 rows with one UPDATE each, run by the session's block
// interpreter (its rows in batches, and row by row), against the same work done by a PL/pgSQL
// function in the server. The counter ratio of BM_BlockVsServerFunction is (block time) /
// (function time).
// Needs the test cluster and its template database (run the tests once, or scripts/db.sh).
//   build/benchmarks/db/db_block_bench
#include "BenchSession.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using trelm::db::Params;
using trelm::db::Session;

constexpr int kRows = 10000;

struct Fixture {
    trelm::test::TestDatabase db;
    Session session;
    Fixture()
    {
        db.adminExec("set role trelm;"
                     "create table trelm.bench_laco (id numeric(10) primary key, valor numeric(15,2));"
                     "insert into trelm.bench_laco select g, 0 from generate_series(1, " + std::to_string(kRows) + ") g;"
                     "create function trelm.bench_laco_servidor(p_fator numeric) returns numeric language plpgsql as $$"
                     " declare r record; begin"
                     "  for r in select id from trelm.bench_laco order by id loop"
                     "    update trelm.bench_laco set valor = valor + p_fator where id = r.id;"
                     "  end loop;"
                     "  return 0; end $$;"
                     "analyze trelm.bench_laco;");
        trelm::bench::openSession(session, db);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString kBlock = QStringLiteral(
    "begin\n"
    "  for r in (select id from trelm.bench_laco order by id) loop\n"
    "    update trelm.bench_laco set valor = valor + :fator where id = r.id;\n"
    "  end loop;\n"
    "end;");
// The same with an IF around the UPDATE: the rows can no longer go in batches, each costs its
// round trip (the condition is decided without one).
const QString kBlockRowByRow = QStringLiteral(
    "begin\n"
    "  for r in (select id from trelm.bench_laco order by id) loop\n"
    "    if r.id > 0 then\n"
    "      update trelm.bench_laco set valor = valor + :fator where id = r.id;\n"
    "    end if;\n"
    "  end loop;\n"
    "end;");
const QString kFunction = QStringLiteral("SELECT trelm.bench_laco_servidor(:fator) X FROM DUAL");

Params factor()
{
    Params p;
    p.set(QStringLiteral("fator"), 0.01);
    return p;
}

void BM_BlockLoop(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = factor();
    for (auto _ : state)
        f.session.execute(kBlock, p);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BlockLoop)->Unit(benchmark::kMillisecond);

void BM_ServerFunction(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = factor();
    for (auto _ : state)
        f.session.execute(kFunction, p);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ServerFunction)->Unit(benchmark::kMillisecond);

void BM_BlockLoopRowByRow(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = factor();
    for (auto _ : state)
        f.session.execute(kBlockRowByRow, p);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BlockLoopRowByRow)->Unit(benchmark::kMillisecond);

// Both interleaved, so that the server's and the machine's drift hits them alike; argument 1:
// the row-by-row block.
void BM_BlockVsServerFunction(benchmark::State& state)
{
    Fixture& f = fixture();
    const Params p = factor();
    const QString& text = state.range(0) ? kBlockRowByRow : kBlock;
    using clock = std::chrono::steady_clock;
    clock::duration block{}, function{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        f.session.execute(text, p);
        const auto t1 = clock::now();
        f.session.execute(kFunction, p);
        const auto t2 = clock::now();
        block += t1 - t0;
        function += t2 - t1;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(block).count() / std::chrono::duration<double>(function).count();
}
BENCHMARK(BM_BlockVsServerFunction)->Arg(0)->Arg(1)->ArgName("row_by_row")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
