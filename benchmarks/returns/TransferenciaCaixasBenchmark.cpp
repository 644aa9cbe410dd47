// Moving 1,000 shipped boxes from one local order to another (">>"), as the box window does:
// one block per box, the item refresh and the transfer log, over a test database with the demo
// data (the test template must exist: run the tests once). Each iteration moves the boxes there
// and the next one back. And 200 boxes from a local order to one of the replication master (a
// second test database reached through the link MASTER), committed in two phases; each timed
// move there is followed by an untimed move back.
//   build/benchmarks/returns/returns_box_transfer_benchmark

#include "framework/trelm/Database1.h"
#include "platform/Settings.h"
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
    std::unique_ptr<test::TestDatabase> master;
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
        amb->master = std::make_unique<test::TestDatabase>();
        test::demo::loadDemoData(*amb->master, "database/master");
        platform::Settings::instance().setOverride("TRELM_DBLINK_MASTER", amb->master->name());
        platform::Settings::instance().setOverride("TRELM_USER_ROLE_PASSWORD", test::setting("TRELM_USER_ROLE_PASSWORD"));
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        // The host's parameter lines: the link's session is opened from them.
        amb->sessao.setParams({QStringLiteral("SERVER NAME=%1:%2/%3").arg(PQhost(amb->conexao), PQport(amb->conexao), PQdb(amb->conexao)),
                               QStringLiteral("USER NAME=%1").arg(PQuser(amb->conexao)),
                               QStringLiteral("PASSWORD=%1").arg(PQpass(amb->conexao))});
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

void DuzentasCaixasLocalParaMaster(benchmark::State& state)
{
    ambiente();
    const returns::ModoTransferencia modo{true, false, false};
    const returns::LadoTransferencia local{650, returns::kLocal, 0, 0}, master{661, returns::kRemoto, 0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        // 200 of the local order's boxes (those of the previous benchmark are spread over 650 and 655).
        auto caixas = returns::CaixasDoPedido(650, 0);
        if (caixas.size() < 200) {
            state.SkipWithError("fewer than 200 boxes on the local order");
            break;
        }
        caixas.resize(200);
        state.ResumeTiming();
        const auto r = returns::TransfereCaixas(caixas, caixas, false, local, master, 0, 0, 1, modo);
        state.PauseTiming();
        if (r.movidas != 200)
            state.SkipWithError("not every box moved");
        // Back, untimed: the master's copies of the boxes just moved.
        std::vector<returns::CaixaPedido> volta;
        const db::Result l = Database1().execute(QStringLiteral(
            "SELECT L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO\n"
            "  FROM TRELM_VEN.ITEM_PEDIDO_LOTE@MASTER L, TRELM_VEN.ITEM_PEDIDO@MASTER I\n"
            " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 661"));
        for (int i = 0; i < l.rowCount(); ++i)
            volta.push_back({l.value(i, "ID_ITEM_PEDIDO_LOTE").toLongLong(), l.value(i, "SEQUENCIAL_ITEM_PEDIDO").toLongLong(),
                             l.value(i, "NUMERO_CAIXA").toString(), l.value(i, "SEQUENCIAL_PRODUTO").toLongLong(), QString()});
        returns::TransfereCaixas(volta, volta, false, master, local, 0, 0, 2, modo);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(MilCaixasLocalParaLocal)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(DuzentasCaixasLocalParaMaster)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
