// The slip printing window's title query for 200 listed titles among 100,000 generated
// receivables (generate_receivables.sql beside this file, made the first time they are
// missing), through the session's SQL adapter, value options 0 and 1, titles and notes.
//   build/benchmarks/bank_slips/bank_slips_titles_bench [--benchmark_filter=...]

#include "bank_slips/ConsultasBoleto.h"
#include "benchmarks/bank_slips/BancoBoletos.h"
#include "framework/trelm/TextoSQL.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

#include <cstdlib>
#include <iostream>

using namespace trelm;

namespace {

PGconn* g_conn = nullptr;

void titulos(benchmark::State& state, bool notas, int opcao)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    sessao.execute(QStringLiteral("DELETE FROM TRELM.CLAUSULA_IN WHERE CHAVE IN (9, 10)"));
    // 200 titles (or their notes) spread over the table; every fifth is written off.
    for (int i = 0; i < 200; ++i)
        sessao.execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)"),
                       db::Params().set("CHAVE", notas ? 9 : 10).set("NUMERO", 1 + i * 487));
    QString sql = AlternaTrechosSQL(bank_slips::SqlBoletoLaser(), {"CRITERIO-00", "CRITERIO-01"}, false);
    sql = AlternaTrechosSQL(sql, {notas ? QStringLiteral("CRITERIO-01") : QStringLiteral("CRITERIO-00")}, true);
    sql += notas ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ") : QStringLiteral(" ORDER BY t.sequencial_titulo_receber ");
    const db::Params p = db::Params()
                             .set("DATA_BASE", QDateTime(QDate(2026, 12, 1), QTime(0, 0)), db::FieldType::DateTime)
                             .set("OPCAO_VALOR", opcao, db::FieldType::Integer);
    int linhas = 0;
    for (auto _ : state)
        linhas = sessao.execute(sql, p).rowCount();
    state.counters["titles"] = linhas;
    sessao.release();
}

void BM_TitulosListados(benchmark::State& state) { titulos(state, false, 0); }
void BM_TitulosListadosValorAberto(benchmark::State& state) { titulos(state, false, 1); }
void BM_NotasListadas(benchmark::State& state) { titulos(state, true, 0); }

BENCHMARK(BM_TitulosListados)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitulosListadosValorAberto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotasListadas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        bench::PreparaBancoBoletos();
        g_conn = bench::conectaUsuarioTeste(bench::BancoBoletos());
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    if (std::getenv("TRELM_BENCH_SQL")) {
        // The statement as the server receives it (for EXPLAIN).
        db::Session sessao;
        sessao.adopt(g_conn);
        QString sql = AlternaTrechosSQL(bank_slips::SqlBoletoLaser(), {"CRITERIO-01"}, false);
        std::cout << sessao.translate(sql).toStdString() << '\n';
        sessao.release();
        PQfinish(g_conn);
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    PQfinish(g_conn);
    return 0;
}
