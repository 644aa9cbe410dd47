// Numbering one invoice under its series' lock, at 100 and at 100,000 invoices in the series
// (company 1 and company 2 of the database, generate_numbering.sql): the own series the settlement's invoice and the manual
// notes share, the settlement series, the manual note's check at its save, and the own series'
// statement as first written for comparison. Each number is taken in a transaction rolled back
// at once. The figures at 100,000 should be about those at 100.
//   build/benchmarks/payables/payables_numbering_benchmark [--benchmark_filter=...]

#include "benchmarks/support/BancoGerado.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "payables/NumeracaoNota.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "tests/numbering/NumeracaoReferencia.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <stdexcept>

using namespace trelm;

namespace {

const char* kDatabase = "trelm_bench_numbering";

const char* kGerador = "benchmarks/payables/generate_numbering.sql";

std::unique_ptr<db::Session> g_sessao;

int empresa(const benchmark::State& state) { return state.range(0) == 100 ? 1 : 2; }

db::Params serie(int empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Integer);
    p.set(QStringLiteral("ESPECIE"), QStringLiteral("NF"), db::FieldType::String);
    p.set(QStringLiteral("SERIE"), QStringLiteral("1"), db::FieldType::String);
    return p;
}

void confere(benchmark::State& state, double numero)
{
    const double esperado = state.range(0) + 1;
    if (numero != esperado) {
        state.SkipWithError(("number " + std::to_string(numero) + " instead of " + std::to_string(esperado)).c_str());
    }
}

void BM_SeriePropria(benchmark::State& state)
{
    const int e = empresa(state);
    for (auto _ : state) {
        db::TransactionScope t(*g_sessao);
        payables::BloqueiaNumeracao(*g_sessao, e, QStringLiteral("1"));
        confere(state, payables::ProximoNumeroSeriePropria(*g_sessao, {.empresa = e, .especie = QStringLiteral("NF"),
                                                                        .serie = QStringLiteral("1")}));
    }
}
BENCHMARK(BM_SeriePropria)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SerieAcerto(benchmark::State& state)
{
    const int e = empresa(state);
    invoicing::ConfiguracaoNumeracao c;
    c.calculoFaturamento = QStringLiteral("METODO_C");
    c.serieAcerto = QStringLiteral("1");
    for (auto _ : state) {
        db::TransactionScope t(*g_sessao);
        confere(state, invoicing::ProximoNumeroNF(*g_sessao, e, c));
    }
}
BENCHMARK(BM_SerieAcerto)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// The manual note's save: its number checked in both tables of the series under the lock.
void BM_NotaManualConfere(benchmark::State& state)
{
    const int e = empresa(state);
    db::Params p = serie(e);
    p.set(QStringLiteral("NOTA_SAIDA"), double(state.range(0)), db::FieldType::Float);
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 0, db::FieldType::Float);
    for (auto _ : state) {
        db::TransactionScope t(*g_sessao);
        payables::BloqueiaNumeracao(*g_sessao, e, QStringLiteral("1"));
        // The highest number is in use, by an incoming invoice.
        if (g_sessao->execute(sales_invoices::SqlNumeroUsadoSerie(), p).value(0, 0).toInt() != 1)
            state.SkipWithError("the highest number was not found in use");
    }
}
BENCHMARK(BM_NotaManualConfere)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SeriePropriaComoPrimeiroEscrita(benchmark::State& state)
{
    const db::Params p = serie(empresa(state));
    for (auto _ : state) {
        db::TransactionScope t(*g_sessao);
        confere(state, g_sessao->execute(test::RefSeriePropria(), p).value(0, 0).toDouble());
    }
}
BENCHMARK(BM_SeriePropriaComoPrimeiroEscrita)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PGconn* conexao = nullptr;
    try {
        bench::preparaBancoContado(kDatabase, "select count(*) from trelm_mat.nota_saida", 50 + 50000 + 2000, kGerador);
        conexao = bench::conectaUsuarioTeste(kDatabase);
    } catch (const std::exception& e) {
        std::cerr << "payables_numbering_benchmark: " << e.what() << '\n';
        return 1;
    }
    g_sessao = std::make_unique<db::Session>();
    g_sessao->adopt(conexao);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_sessao->release();
    g_sessao.reset();
    PQfinish(conexao);
    return 0;
}
