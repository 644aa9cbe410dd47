// The weighing report of a batch of 1 000 carcasses of two species: the default matrix layout
// (read and printed) and the laser layout H (read and laid out), each under 1 s.
//   build/benchmarks/purchase_orders/purchase_orders_weighing_report_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/trelm/Database1.h"
#include "platform/report/MatrixPrinter.h"
#include "purchase_orders/RomaneioLaser.h"
#include "purchase_orders/RomaneioMatricial.h"
#include "tests/demo_data/DemoData.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <iostream>

using namespace trelm;

namespace {

// Main's SQL repeats this number as a literal, both as the batch id and as the base of the
// weighing ids, so the two must change together.
constexpr qlonglong kLote = 47901;

void BM_RomaneioPadrao1000Carcacas(benchmark::State& state)
{
    int paginas = 0;
    for (auto _ : state) {
        const purchase_orders::DadosRomaneio d = purchase_orders::LeDadosRomaneio(kLote, false);
        // A new printer on each pass, so that pageCount() covers one report and not the sum of the
        // passes.
        report::MatrixPrinter rd;
        rd.columns = 90;
        rd.open();
        purchase_orders::ImprimeRomaneioPadrao(rd, d);
        rd.close();
        // Overwritten on each pass: the counter shows the pages of the last report printed.
        paginas = rd.pageCount();
    }
    state.counters["pages"] = paginas;
}

BENCHMARK(BM_RomaneioPadrao1000Carcacas)->Unit(benchmark::kMillisecond);

void BM_RomaneioLayoutH1000Carcacas(benchmark::State& state)
{
    int paginas = 0;
    for (auto _ : state) {
        const purchase_orders::DadosLayoutH d = purchase_orders::LeDadosLayoutH(kLote);
        // The report is a temporary that lives until the end of this whole expression, so it still
        // exists while render() and pageCount() run. Both the reading above and the layout are
        // timed.
        paginas = purchase_orders::RelatorioLayoutH(d, QImage(), QStringLiteral("BENCH"), QDateTime::currentDateTime())
                      .render()
                      .pageCount();
    }
    state.counters["pages"] = paginas;
}

BENCHMARK(BM_RomaneioLayoutH1000Carcacas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt's font classes need a QGuiApplication, which a QCoreApplication does not provide, and it
    // has to exist before they are used.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        test::TestDatabase banco;
        test::demo::loadDemoData(banco);
        // The remainders vary the rows without randomness, so each run prints the same report
        // apart from the date. Row c = 7 gets species 2, carcasses 13 and 14, weights 117 and 117,
        // types 55 and 54, quality 25 and classification 4. The second type is filled on one row
        // in seven and null on the rest.
        banco.adminExec(
            "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data) values"
            " (47901, 3300, 9, current_date);"
            "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2,"
            " peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca, id_tipificacao_gado_b, id_classificacao_pesagem)"
            " select 47901000 + c, 47901, 1 + c % 2, 2 * c - 1, 2 * c, 110 + c % 40, 110 + c % 35, 54 + c % 2, 24 + c % 3,"
            " case when c % 7 = 0 then 54 end, 1 + c % 4 from generate_series(1, 1000) c;");
        db::Session sessao;
        bench::openSession(sessao, banco);
        // The read functions take no session argument, so the session is registered, and its
        // company set, before the benchmarks run.
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // Has to come before the end of the block, where sessao is destroyed.
        RegistraDatabase1(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "purchase_orders_weighing_report_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
