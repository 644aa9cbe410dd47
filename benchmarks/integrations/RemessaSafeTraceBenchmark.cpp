// The traceability remittance of one order with 5,000 boxes and 2,000 entries (quarters of
// 2,000 slaughtered animals boned into the boxes' production table): the model filled from the
// database and its XML written, over a test database with the demo data (the test template must
// exist: run the tests once).
//   build/benchmarks/integrations/integrations_safetrace_benchmark

#include "framework/trelm/Database1.h"
#include "integrations/RemessaSafeTrace.h"
#include "platform/db/Session.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>

#include <memory>

using namespace trelm;

namespace {

// The demo data is loaded into a test database and enlarged with generated rows, once, on the
// first call of ambiente(). Each timed round then builds the whole remittance model from the
// database, checks its size and writes the XML of its first order. Nothing is written back, so the
// rounds need no reset between them.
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
        // One number g ties the rows of a box together: g = 1 gives id 700001 and box CXB00000001
        // in both the order's boxes and the production entries. Pallets hold up to 50 boxes by
        // integer division, so g = 49 falls on 900 and g = 50 on 901. Only 4,998 boxes and 1,997
        // quarters are made here; the remaining two and three must come from the demo data. The
        // closing analyze refreshes the planner's statistics after the bulk inserts.
        amb->banco->adminExec(
            "delete from trelm_mat.nota_saida where sequencial_nota_saida = 6102;"
            "insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, peso,"
            "  quantidade, liberado) select 700000 + g, 6101, 'CXB' || lpad(g::text, 8, '0'), 6101, 18 + g % 7, 1, 1"
            "  from generate_series(1, 4998) g;"
            "insert into trelm_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_pedido_lote, numero_caixa, data_producao,"
            "  data_abate, codigo_sif, id_pallet_expedicao) select 700000 + g, 6101, 700000 + g, 'CXB' || lpad(g::text, 8, '0'),"
            "  timestamp '2026-12-14 08:00:00', date '2026-12-10', '4507', 900 + g / 50 from generate_series(1, 4998) g;"
            "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, peso2)"
            "  select 700000 + g, 130 + g % 40, 128 + g % 40 from generate_series(1, 1997) g;"
            "insert into trelm_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, id_qualidade, codigo_empresa,"
            "  sequencia_abate, sexo, numero_dentes) select 700000 + g, 6101, 700000 + g, 6101, 5, 100 + g, 'M', g % 8"
            "  from generate_series(1, 1997) g;"
            "insert into trelm_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda)"
            "  select 700000 + g, 6110, 700000 + g, 1 + g % 2 from generate_series(1, 1997) g; analyze;");
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        // Code that reaches the database through Database1() instead of a session argument then
        // uses this same session.
        RegistraDatabase1(&amb->sessao);
        return amb;
    }();
    return *a;
}

void RemessaDeUmPedido(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const auto raiz = integrations::MontaRemessaSafeTrace(a.sessao, 6101, 6101);
        // A reference into the model, so raiz must stay alive until the XML is written. It is
        // destroyed at the end of the round, which puts freeing the model inside the measured time
        // too.
        const auto& p = *raiz->pedidos.itens().front();
        // Guards against timing a smaller remittance, for instance after a change to the demo
        // data.
        if (p.caixas.itens().size() != 5000 || p.entradas.itens().size() != 2000)
            state.SkipWithError("not 5,000 boxes and 2,000 entries");
        // Keeps the compiler from dropping the XML, whose value nothing else reads.
        benchmark::DoNotOptimize(integrations::GeraXMLSafeTrace(p));
    }
}

} // namespace

BENCHMARK(RemessaDeUmPedido)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The database is made when the benchmark first calls ambiente(), so a filter that leaves the
    // benchmark out also skips the setup.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
