// Opening the payables list as the window opens it ("Abertos": open payables not yet due, every
// company, the user's species), through the session's SQL adapter, over 100,000 generated
// payables (generate_payables.sql beside this file), made the first time they are missing. The
// updated, open and settled values of each listed payable are computed by the database per row.
//   build/benchmarks/payables/payables_list_benchmark [--benchmark_filter=...]

#include "payables/ConsultasTituloPagar.h"
#include "payables/PesquisaTituloPagar.h"
#include "platform/dataset/Query.h"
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

// Times the payables list for two choices of what it shows: open payables, and open ones together
// with overdue ones. prepareDatabase fills the database and gives the test user its species, and
// abre then searches in that user's name over the connection main keeps in g_conn. Both sides take
// the name from usuario(), and they must agree, or the species granted would not be those of the
// user searched for.
const char* kDatabase = "trelm_bench_payables_list";
constexpr int kTitulos = 100000;

std::string conninfo(const std::string& user, const std::string& password)
{
    return bench::conninfo(kDatabase, user, password);
}

// Returns the test login in upper case, so that bench becomes BENCH. The cast matters because
// toupper is undefined for a negative char.
std::string usuario()
{
    std::string u = setting("TRELM_TEST_USER");
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

void prepareDatabase()
{
    const std::string build = "bash '" + test::sourcePath("scripts/db.sh") + "' build " + kDatabase;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + std::string(kDatabase));
    PGconn* admin = bench::connect(conninfo(setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, "select count(*) from trelm_fin.titulo_pagar");
    // The value is read after the status has shown that there is one. A count other than 100,000
    // starts the generation.
    const bool ready = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == kTitulos;
    PQclear(r);
    if (!ready) {
        std::cerr << "generating " << kTitulos << " payables...\n";
        // Species 1 and 2 are granted in the same transaction as the payables, so the two are
        // committed together. The user name stands between quotes in the text and must hold none
        // itself.
        const std::string sql = "begin;" + bench::readFile("benchmarks/payables/generate_payables.sql") +
            "insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, '" + usuario() +
            "'), (2, '" + usuario() + "'); commit; analyze;";
        r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        // The message belongs to the connection, not to the result, so it can still be read after
        // PQclear.
        if (!ok)
            throw std::runtime_error(PQerrorMessage(admin));
    }
    PQfinish(admin);
}

PGconn* g_conn = nullptr;

// The three flags are the texts S and N, handed on to the search as they come.
void abre(benchmark::State& state, const char* aberto, const char* liquidado, const char* vencido)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query lista(&sessao);
    for (auto _ : state) {
        lista.close();
        // The search, its statement and its values are built within the timed round, so the figure
        // covers more than the database's work.
        payables::PesquisaTituloPagar p;
        p.hoje = QDate::currentDate();
        p.usuario = QString::fromStdString(usuario());
        p.aberto = QString::fromLatin1(aberto);
        p.liquidado = QString::fromLatin1(liquidado);
        p.vencido = QString::fromLatin1(vencido);
        QStringList sql = payables::SqlListaTituloPagar();
        // The preparation works on the statement and the search together, so it comes before
        // setSql; the values it returns belong to that text and are bound one by one below.
        const db::Params valores = payables::PreparaTituloPagar(sql, p);
        lista.setSql(sql);
        for (const auto& v : valores.items())
            lista.setParam(v.name, v.value, v.type);
        lista.open();
    }
    // Counted after the last round, whose result is still open.
    state.counters["payables"] = lista.recordCount();
    sessao.release();
}

void BM_Abertos(benchmark::State& state) { abre(state, "S", "N", "N"); }
void BM_AbertosEVencidos(benchmark::State& state) { abre(state, "S", "N", "S"); }

BENCHMARK(BM_Abertos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbertosEVencidos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepareDatabase();
        // The connection comes after prepareDatabase, which builds the database it logs in to.
        g_conn = bench::connect(conninfo(setting("TRELM_TEST_USER"), setting("TRELM_TEST_PASSWORD")));
        PQclear(PQexec(g_conn, "set role trelm_user")); // the login has no rights of its own
    } catch (const std::exception& e) {
        std::cerr << "payables_list_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}
