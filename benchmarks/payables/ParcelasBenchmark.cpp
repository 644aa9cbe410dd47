// Generating 120 installments, each with ten cost lines, from one payable: the whole series in
// one transaction under the number lock, through the session's SQL adapter and block runner.
// The installments are deleted between runs (outside the timing).
//   build/benchmarks/payables/payables_installments_benchmark [--benchmark_filter=...]

#include "payables/GeracaoParcelas.h"
#include "platform/db/Session.h"
#include "benchmarks/support/BancoGerado.h"
#include "tests/support/TestSettings.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

using namespace trelm;
using trelm::test::setting;

namespace {

// Measures GeraParcelas on a single source payable, number 900000. main resets that payable and
// its costs as the administrator, then opens as the test user the connection that the benchmark
// lends to its session. Supplier 900000 marks what belongs to the run: the cleanup between rounds
// finds the installments by it, so that the next round starts again from the source payable alone.
const char* kDatabase = "trelm_bench_payables_installments";

// Opens a connection for this one call and closes it on success and on failure alike.
void executaAdmin(const std::string& sql)
{
    PGconn* admin = bench::connect(bench::conninfo(kDatabase, setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    // The text is copied before PQfinish, because PQerrorMessage points into memory that goes with
    // the connection.
    const std::string erro = ok ? std::string() : PQerrorMessage(admin);
    PQfinish(admin);
    if (!ok)
        throw std::runtime_error(erro);
}

void prepareDatabase()
{
    const std::string build = "bash '" + test::sourcePath("scripts/db.sh") + "' build " + kDatabase;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + std::string(kDatabase));
    // Numbers from 900000 up are cleared first so that the inserts do not collide with rows of an
    // earlier start, the costs before the payable they belong to. The ten costs, 900001 to 900010,
    // carry 100 each and add up to the payable's 1000.
    executaAdmin("begin;"
                 "delete from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar >= 900000;"
                 "delete from trelm_fin.titulo_pagar where sequencial_titulo_pagar >= 900000;"
                 "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                 "  numero_titulo, sequencial_especie_titulo, codigo_indice, valor, origem, data_emissao, "
                 "  data_vencimento, data_vencimento_original) values (900000, 1, 900000, 'BM-1', 1, 1, 1000, 'M', "
                 "  date '2026-01-02', date '2026-01-10', date '2026-01-10');"
                 "insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
                 "  codigo_empenho, valor, origem) select 900000 + g, 900000, g, 100, 'M' from generate_series(1, 10) g;"
                 "commit;");
}

PGconn* g_conn = nullptr;

void BM_CentoEVinteParcelas(benchmark::State& state)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    payables::PedidoParcelas pedido;
    pedido.titulo = 900000;
    pedido.quantidade = 120;
    pedido.modo = payables::ModoVencimento::ProjecaoDias;
    // The start is the due date given to the source payable in prepareDatabase.
    pedido.inicio = QDate(2026, 1, 10);
    pedido.dias = 30;
    for (auto _ : state) {
        // One round yields 120 payables and 120 x 10 = 1200 cost lines.
        payables::GeraParcelas(sessao, pedido);
        state.PauseTiming();
        // The costs go first, since the subquery finds them through the payables deleted next. The
        // test on 900000 spares the source, and the COMMIT ends the cleanup before the clock runs
        // again.
        sessao.execute(QStringLiteral(
            "BEGIN DELETE FROM TRELM_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR "
            "FROM TRELM_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 900000 AND SEQUENCIAL_TITULO_PAGAR <> 900000); "
            "DELETE FROM TRELM_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 900000 AND SEQUENCIAL_TITULO_PAGAR <> 900000; "
            "COMMIT; END;"));
        state.ResumeTiming();
    }
    // The connection is handed back before the session goes, because main still has to close it.
    sessao.release();
}

BENCHMARK(BM_CentoEVinteParcelas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepareDatabase();
        g_conn = bench::connect(bench::conninfo(kDatabase, setting("TRELM_TEST_USER"), setting("TRELM_TEST_PASSWORD")));
        // The role holds for the life of the connection, so setting it once covers the whole run.
        PQclear(PQexec(g_conn, "set role trelm_user")); // the login has no rights of its own
    } catch (const std::exception& e) {
        std::cerr << "payables_installments_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}
