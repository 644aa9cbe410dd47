// The TX2 of a point-of-sale receipt of 150 items sent as an NFC-e, over a test database with the
// demo data (the test template must exist: run the tests once). A buyer waits at the till for
// it: it must stay under 300 ms on the local server.
//   build/benchmarks/edoc/edoc_tx2_nfce_benchmark

#include "edoc/GeradorTx2NFCe.h"
#include "platform/db/Session.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>

using namespace trelm;

namespace {

constexpr int kItens = 150;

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
        // The demo receipt 1 grown to 150 lines, each a copy of its first line.
        amb->banco->adminExec("do $$ declare r trelm_pdv.cupom_item; n integer; begin"
                              " select * into r from trelm_pdv.cupom_item where id_cupom = 1 order by sequencial_ins limit 1;"
                              " select count(*) into n from trelm_pdv.cupom_item where id_cupom = 1;"
                              " for g in 1 .. " + std::to_string(kItens) + " - n loop"
                              "   r.sequencial_ins := 1000 + g; insert into trelm_pdv.cupom_item select r.*;"
                              " end loop; end $$");
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        return amb;
    }();
    return *a;
}

void Tx2NFCeDe150Itens(benchmark::State& state)
{
    Ambiente& amb = ambiente();
    // The terminal's session and the module's are the same database here.
    edoc::GeradorTx2NFCe gerador(amb.sessao, amb.sessao);
    edoc::EntradaTx2NFCe entrada;
    entrada.idCupom = 1;
    entrada.tipo = edoc::TTipoEnvioNFCe::teNFCE;
    entrada.versaoXmlNFCe = QStringLiteral("4.00");
    entrada.versaoXml = QStringLiteral("4.00");
    entrada.ambiente = QStringLiteral("H");
    qsizetype linhas = 0;
    for (auto _ : state) {
        const QStringList tx2 = gerador.gerarTX2NFCe(entrada);
        linhas = tx2.size();
        benchmark::DoNotOptimize(linhas);
    }
    if (amb.banco->adminValue("select count(*) from trelm_pdv.cupom_item where id_cupom = 1") != std::to_string(kItens))
        state.SkipWithError("o cupom não tem 150 itens");
    state.counters["linhas"] = double(linhas);
}

} // namespace

BENCHMARK(Tx2NFCeDe150Itens)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
