// The manual-note browse as it opens a month of company 1 with every situation box checked: the
// browse's statement through the session's SQL adapter, over 100,000 generated notes
// (generate_notes.sql beside this file), made the first time they are missing.
//   build/benchmarks/sales_invoices/sales_invoices_browse_benchmark

#include "benchmarks/support/BancoGerado.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

using namespace trelm;

namespace {

const char* kBanco = "trelm_bench_sales_invoices";
PGconn* g_conn = nullptr;

void prepara() { bench::preparaBancoContado(kBanco, "select count(*) from trelm_mat.nota_saida", 120000, "benchmarks/sales_invoices/generate_notes.sql"); }

void AbreMesTodasAsSituacoes(benchmark::State& state)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    sessao.execute(QStringLiteral("DELETE TRELM.CLAUSULA_IN WHERE CHAVE = 0"));
    for (const char* letra : {"P", "D", "G", "I", "C", "R"})
        sessao.execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( 0 , :L )"),
                       db::Params().set(QStringLiteral("L"), QString::fromLatin1(letra)));
    dataset::Query notas(&sessao);
    notas.setSql(sales_invoices::SqlNotaSaida());
    notas.setParam(QStringLiteral("EMPRESA"), 1);
    notas.setParam(QStringLiteral("DATA_INICIAL"), QDateTime(QDate(2026, 3, 1), QTime()));
    notas.setParam(QStringLiteral("DATA_FINAL"), QDateTime(QDate(2026, 3, 31), QTime()));
    for (auto _ : state) {
        notas.close();
        notas.open();
        benchmark::DoNotOptimize(notas.recordCount());
    }
    state.counters["notas"] = notas.recordCount();
    sessao.release();
}
BENCHMARK(AbreMesTodasAsSituacoes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    prepara();
    g_conn = bench::conectaUsuarioTeste(kBanco);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PQfinish(g_conn);
    return 0;
}
