// Creating the payment-method window and showing a modality row, as the payable detail does for
// every payable it opens: the stand-in detail, the window with its thirteen bank tabs, the row in
// edit and the show step. Over a test database with the demo data (the test template must exist:
// run the tests once).
//   build/benchmarks/payment_methods/payment_methods_window_benchmark

#include "framework/trelm/Database1.h"
#include "payment_methods/DetalhePagarDemo.h"
#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Session.h"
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
        amb->conexao = amb->banco->connect();
        amb->sessao.adopt(amb->conexao);
        RegistraDatabase1(&amb->sessao);
        amb->sessao.execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                            db::Params().set(QStringLiteral("empresa"), 1));
        return amb;
    }();
    return *a;
}

void CriaEMostraJanela(benchmark::State& state, qlonglong titulo)
{
    ambiente();
    for (auto _ : state) {
        payment_methods::DetalhePagarDemo detalhe;
        auto janela = std::unique_ptr<TF_DetailGrid2>(payment_methods::CriaJanelaModalidade(detalhe, detalhe, nullptr));
        detalhe.DefineJanela(janela.get());
        detalhe.Abre(titulo);
        detalhe.Q_Titulo_Modalidade().edit();
        janela->show();
        QApplication::processEvents();
        detalhe.Q_Titulo_Modalidade().cancel();
        janela->hide();
    }
}

void BradescoCnab240(benchmark::State& state) { CriaEMostraJanela(state, 94001); }
void ItauTitulo(benchmark::State& state) { CriaEMostraJanela(state, 94002); }

} // namespace

BENCHMARK(BradescoCnab240)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ItauTitulo)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
