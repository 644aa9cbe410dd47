// Moving 1,000 shipped boxes from one local order to another (">>"), as the box window does:
// one block per box, the item refresh and the transfer log, over a test database with the demo
// data (the test template must exist: run the tests once). Each iteration moves the boxes there
// and the next one back.
//   build/benchmarks/returns/returns_box_transfer_benchmark

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"
#include "returns/TransferenciaCaixas.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

using namespace trelm;

namespace {

struct Ambiente {
    std::unique_ptr<test::TestDatabase> banco;
    PGconn* conexao = nullptr;
    db::Session sessao;
};

Ambiente& ambiente()
{
    static Ambiente* a = [] {
        auto* amb = new Ambiente;
        amb->banco = std::make_unique<test::TestDatabase>();
        test::demo::loadDemoData(*amb->banco);
        // 1,000 boxes of product 650 on the returned order's item 650.
        amb->banco->adminExec(
            "insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
            "  sequencial_produto, peso, quantidade, liberado) "
            "select 100000 + g, 650, 'CXB' || lpad(g::text, 6, '0'), 650, 20, 1, 1 from generate_series(1, 997) g; analyze;");
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        RegistraDatabase1(&amb->sessao);
        return amb;
    }();
    return *a;
}

void MilCaixasLocalParaLocal(benchmark::State& state)
{
    ambiente();
    const returns::ModoTransferencia modo{true, false, false};
    bool ida = true;
    for (auto _ : state) {
        const double de = ida ? 650 : 655, para = ida ? 655 : 650;
        state.PauseTiming();
        const auto caixas = returns::CaixasDoPedido(de, 0);
        state.ResumeTiming();
        const auto r = returns::TransfereCaixas(caixas, {}, true, {de, returns::kLocal, 0, 0}, {para, returns::kLocal, 0, 0},
                                                0, 0, 1, modo);
        if (r.movidas != 1000)
            state.SkipWithError("not every box moved");
        ida = !ida;
    }
}

} // namespace

BENCHMARK(MilCaixasLocalParaLocal)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
