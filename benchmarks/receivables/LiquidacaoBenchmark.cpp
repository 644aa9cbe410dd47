// "&Baixar" of the liquidation, kind "Banco", for 500 selected titles, without the windows: the
// store emptied, the keys listed, the species check, the parameters, the 500 proposed lines,
// their reading back, and the bank settlement (one movement, 500 receipts, the titles' balances).
// Each round runs inside a transaction that is rolled back, over the generated receivables of
// the list's benchmark (generate_receivables.sql) in a database of its own.
//   build/benchmarks/receivables/receivables_settlement_benchmark

#include "benchmarks/support/BancoGerado.h"
#include "platform/db/Session.h"
#include "receivables/RecebimentoTitulo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace trelm;

namespace {

// Used both to prepare the database and to connect to it, so the two calls in main cannot drift
// apart.
const char* kBanco = "trelm_bench_receivable_settlement";
// Main opens and closes this connection; the benchmark only borrows it.
PGconn* g_conn = nullptr;

void BaixaBanco500(benchmark::State& state)
{
    db::Session s;
    s.adopt(g_conn);
    // Read once, before the timing. The order by key picks the same titles on each run over the
    // same data, and LIMIT is only a ceiling: with fewer open titles the "titulos" counter shows
    // the real number.
    const auto r = s.execute(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR FROM TRELM_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL "
        "AND CODIGO_EMPRESA_LOCAL = 1 ORDER BY SEQUENCIAL_TITULO_RECEBER LIMIT 500"));
    std::vector<receivables::TituloAberto> titulos;
    for (int i = 0; i < r.rowCount(); ++i) {
        receivables::TituloAberto t;
        t.chave = r.value(i, 0).toLongLong();
        t.valorAberto = t.valorAtualizado = r.value(i, 1).toDouble();
        titulos.push_back(t);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The work up to the rollback belongs to this transaction. The titles were listed once, so
        // they must be open again when the next pass settles them.
        s.startTransaction();
        // The species check and the proposals below use settlement type 999. A row already there
        // is left as it is, and one inserted here goes with the rollback.
        s.execute(QStringLiteral("INSERT INTO TRELM_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, RECEBER, TIPO) "
                                 "VALUES (999, 'BANCO', 1, 'B') ON CONFLICT DO NOTHING"));
        // Ensures a parameter row for company 1, because the result of LeParametrosRecebimento is
        // dereferenced below.
        s.execute(QStringLiteral("INSERT INTO TRELM_FIN.PARAMETROS (CODIGO_EMPRESA) SELECT 1 FROM DUAL WHERE NOT EXISTS "
                                 "(SELECT 1 FROM TRELM_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1)"));
        state.ResumeTiming();
        receivables::PreparaLinhas(s);
        // Old keys under CHAVE 1 are removed first, so that the list holds only the titles of this
        // pass.
        s.execute(QStringLiteral("DELETE FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1"));
        s.execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1, T FROM UNNEST(CAST(:TITULOS AS NUMERIC[])) T"),
                  db::Params().set(QStringLiteral("TITULOS"), [&] {
                      // Builds a PostgreSQL array literal: keys 10 and 11 become {10,11}, which
                      // UNNEST turns into two rows. One statement thus inserts the whole list.
                      QStringList l;
                      for (const auto& t : titulos)
                          l << QString::number(t.chave);
                      return QStringLiteral("{") + l.join(QLatin1Char(',')) + QStringLiteral("}");
                  }()));
        benchmark::DoNotOptimize(receivables::TitulosEspecieProibida(s, 999));
        const auto p = receivables::LeParametrosRecebimento(s, 1);
        receivables::GravaPropostas(s, titulos, *p, 999, QDate(2026, 6, 1), false, 1);
        benchmark::DoNotOptimize(receivables::LeLinhas(s).size());
        receivables::BaixaBanco b;
        b.conta = 1;
        b.data = QDate(2026, 6, 1);
        b.historico = 1;
        b.especie = QStringLiteral("DEP");
        b.documento = QStringLiteral("DIVERSOS");
        benchmark::DoNotOptimize(receivables::GravaBaixaBanco(s, b, 1));
        // The rollback is left out of the time. The timer is started again before the pass ends,
        // because the next one begins by pausing it.
        state.PauseTiming();
        s.rollback();
        state.ResumeTiming();
    }
    state.counters["titulos"] = double(titulos.size());
    // Gives the connection back before the session is destroyed, since main still closes it with
    // PQfinish.
    s.release();
}
BENCHMARK(BaixaBanco500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the connection, which is made to this same database.
    bench::preparaBancoContado(kBanco, "select count(*) from trelm_fin.titulo_receber", 100000,
                               "benchmarks/receivables/generate_receivables.sql");
    g_conn = bench::conectaUsuarioTeste(kBanco);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}
