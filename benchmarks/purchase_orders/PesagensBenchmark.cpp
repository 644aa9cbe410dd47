// Carcass weighings of one batch: a generation of 500 heads (under 1 s) and the apply of a
// reclassification of 1 000 carcasses (under 2 s), each in its one transaction.
//   build/benchmarks/purchase_orders/purchase_orders_weighings_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/trelm/Database1.h"
#include "purchase_orders/GeracaoPesagem.h"
#include "purchase_orders/ReclassificacaoPesagens.h"
#include "tests/demo_data/DemoData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <iostream>

using namespace trelm;

namespace {

// Borrowed from main, which sets it before the benchmarks run and clears it afterwards. It is
// meaningful only while RunSpecifiedBenchmarks is running.
test::TestDatabase* g_banco = nullptr;

void BM_Gera500Cabecas(benchmark::State& state)
{
    // The seed is fixed, so whenever the library calls this function again the generator starts
    // from the same state.
    purchase_orders::GeradorAleatorio gerador(42);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied off the clock, so that ModoGeracao::Novo meets a batch without weighings on
        // later passes as on the first.
        g_banco->adminExec("delete from trelm_pec.carcaca_pesagem where id_lote_abate = 48901");
        state.ResumeTiming();
        purchase_orders::GeracaoPesagens geracao(48901);
        geracao.executa(purchase_orders::ModoGeracao::Novo, {500, 250, 1, QDateTime::currentDateTime()}, gerador);
    }
}

BENCHMARK(BM_Gera500Cabecas)->Unit(benchmark::kMillisecond);

void BM_Reclassifica1000Carcacas(benchmark::State& state)
{
    std::vector<purchase_orders::LinhaReclassificacao> linhas;
    // The ids run from 48902001 to 48903000 and must match the rows main inserts. Row c = 1
    // carries 1 and 271.0, row c = 40 carries 2 and 270.0.
    for (int c = 1; c <= 1000; ++c)
        linhas.push_back({48902000 + c, c % 2 ? 1 : 2, 55, 25, QVariant(), QVariant(), 270.0 + c % 40, QStringLiteral("1-BOI")});
    // The batch is not restored between passes: the same rows are applied again on top of the
    // previous result.
    for (auto _ : state)
        purchase_orders::AplicaReclassificacao(48902, 1, linhas, false);
    state.counters["carcasses"] = double(linhas.size());
}

BENCHMARK(BM_Reclassifica1000Carcacas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        test::TestDatabase banco;
        test::demo::loadDemoData(banco);
        // Batch 48901 gets no weighings, since the generation makes them; 48902 gets 1 000. Each
        // weighing takes two consecutive carcass numbers: c = 1 gives 1 and 2, c = 1000 gives 1999
        // and 2000.
        banco.adminExec(
            "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) values"
            " (48901, 3300, current_date), (48902, 3300, current_date);"
            "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2,"
            " peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca) select 48902000 + c, 48902, 1, 2 * c - 1, 2 * c,"
            " 135 + c % 20, 135 + c % 20, 54, 24 from generate_series(1, 1000) c;"
            "insert into trelm_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, id_lote_abate, sequencia_abate)"
            " select 48902000 + c, 48902000 + c, 48902, c from generate_series(1, 1000) c;");
        g_banco = &banco;
        // Declared after banco, so it is destroyed first, while the test database still exists.
        db::Session sessao;
        bench::openSession(sessao, banco);
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // Unregistered before sessao leaves scope, or the registration would keep a pointer to a
        // destroyed session.
        RegistraDatabase1(nullptr);
        g_banco = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "purchase_orders_weighings_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
