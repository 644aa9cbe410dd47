// The receivables list as it opens: one company's open titles, and a "Favorecido" search over
// every company, through the list's statement and the session's SQL adapter, over 100,000
// generated receivables (generate_receivables.sql beside this file), made when missing.
//   build/benchmarks/receivables/receivables_list_benchmark

#include "benchmarks/support/BancoGerado.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "receivables/ConsultasTituloReceber.h"
#include "receivables/PesquisaTituloReceber.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace trelm;

namespace {

const char* kBanco = "trelm_bench_receivables";
PGconn* g_conn = nullptr;

void prepara() { bench::preparaBancoContado(kBanco, "select count(*) from trelm_fin.titulo_receber", 100000, "benchmarks/receivables/generate_receivables.sql"); }

// Shared body of both benchmarks, which differ only in the search p. A pass covers the whole
// opening: building the statement, binding its values, running it and counting the records.
void abre(benchmark::State& state, const receivables::PesquisaTituloReceber& p)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query titulos(&sessao);
    for (auto _ : state) {
        // Built anew on each pass, so PreparaTituloReceber gets a list that no earlier pass has
        // touched.
        QStringList sql = receivables::SqlTituloReceber();
        const db::Params valores = receivables::PreparaTituloReceber(sql, p);
        // From the second pass on, the dataset is still open from the previous one and is closed
        // before its SQL is replaced.
        titulos.close();
        titulos.setSql(sql);
        for (const auto& v : valores.items())
            titulos.setParam(v.name, v.value, v.type);
        titulos.open();
        benchmark::DoNotOptimize(titulos.recordCount());
    }
    // Read after the loop, while the dataset of the last pass is still open.
    state.counters["titulos"] = titulos.recordCount();
    // Leaves the connection open for the next benchmark and for main, which closes it.
    sessao.release();
}

void AbertosDeUmaEmpresa(benchmark::State& state)
{
    receivables::PesquisaTituloReceber p;
    // A fixed date instead of the current one, so that the search does not change with the day of
    // the run.
    p.hoje = QDate(2026, 1, 1);
    p.empresa = 1;
    abre(state, p);
}
BENCHMARK(AbertosDeUmaEmpresa)->Unit(benchmark::kMillisecond)->Iterations(3);

void PesquisaFavorecido(benchmark::State& state)
{
    receivables::PesquisaTituloReceber p;
    p.hoje = QDate(2026, 1, 1);
    // All three flags are set and no company is given, unlike the benchmark above, which sets the
    // company and leaves the flags at their defaults.
    p.aberto = QStringLiteral("S");
    p.liquidado = QStringLiteral("S");
    p.vencido = QStringLiteral("S");
    p.campo = 4;
    p.operador = QStringLiteral("Contendo");
    p.texto = QStringLiteral("frigorifico");
    abre(state, p);
}
BENCHMARK(PesquisaFavorecido)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The database has to be there before the connection is opened.
    prepara();
    g_conn = bench::conectaUsuarioTeste(kBanco);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PQfinish(g_conn);
    return 0;
}
