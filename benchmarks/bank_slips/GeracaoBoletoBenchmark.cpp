// The slip printing window's run for 100 listed titles among the 100,000 generated receivables
// (generate_receivables.sql, as the title query's benchmark): each title numbered, filled,
// rendered to PDF and stored with its typed line; no e-mail, no final print.
//   build/benchmarks/bank_slips/bank_slips_generation_bench
// Aim: under 5 s for the run.

#include "bank_slips/Registro.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "benchmarks/support/BancoGerado.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>

using namespace trelm;

namespace {

const std::string kDatabase = [] {
    const char* name = std::getenv("TRELM_BENCH_BOLETOS_DB");
    return std::string(name && *name ? name : "trelm_bench_boletos");
}();

PGconn* g_conn = nullptr;

void preparaBanco()
{
    const std::string build = "bash '" + test::sourcePath("scripts/db.sh") + "' build " + kDatabase;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + kDatabase);
    PGconn* admin = bench::connect(bench::conninfo(kDatabase, test::setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, "select count(*) from trelm_fin.titulo_receber");
    const bool pronto = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == 100000;
    PQclear(r);
    if (!pronto) {
        std::cerr << "generating 100000 receivables...\n";
        const std::string sql = "begin; set role trelm;" + bench::readFile("benchmarks/bank_slips/generate_receivables.sql") + "commit;";
        r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(admin));
        PQclear(PQexec(admin, "vacuum analyze"));
    }
    PQfinish(admin);
}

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
        preparaBanco();
        g_conn = bench::conectaUsuarioTeste(kDatabase);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    bank_slips::Registra();
    benchmark::RunSpecifiedBenchmarks();
    PQfinish(g_conn);
    return 0;
}
