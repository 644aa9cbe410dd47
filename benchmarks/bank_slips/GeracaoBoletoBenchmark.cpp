// The slip printing window's run for 100 listed titles among the 100,000 generated receivables
// (generate_receivables.sql, as the title query's benchmark): each title numbered, filled,
// rendered to PDF and stored with its typed line; no e-mail, no final print.
//   build/benchmarks/bank_slips/bank_slips_generation_bench
// Aim: under 5 s for the run.

#include "bank_slips/Registro.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "benchmarks/bank_slips/BancoBoletos.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>

using namespace trelm;

namespace {

PGconn* g_conn = nullptr;

void BM_GerarBoleto100Titulos(benchmark::State& state)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    db::Session* anterior = RegistraDatabase1(&sessao);
    LimpaClausulaIn(10);
    // 100 open titles of both banks (every fifth generated title is written off).
    int listados = 0;
    for (int t = 1; listados < 100; ++t)
        if (t % 5 != 0) {
            InsereClausulaIn(10, double(t * 7));
            ++listados;
        }
    bool ok = true;
    for (auto _ : state) {
        TF_eDocImpressaoBoleto janela;
        janela.Faturamento = 1;
        janela.ImpressaoBoletoPelaTelaTituloReceber = true;
        ok = janela.GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 12, 1), QTime()), {}, true, false, false) && ok;
    }
    state.counters["ok"] = ok;
    sessao.execute(QStringLiteral("DELETE FROM TRELM_FIN.TITULO_RECEBER_BOLETO"));
    LimpaClausulaIn(10);
    RegistraDatabase1(anterior);
    sessao.release();
}

BENCHMARK(BM_GerarBoleto100Titulos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        bench::PreparaBancoBoletos();
        g_conn = bench::conectaUsuarioTeste(bench::BancoBoletos());
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    bank_slips::Registra();
    benchmark::RunSpecifiedBenchmarks();
    PQfinish(g_conn);
    return 0;
}
