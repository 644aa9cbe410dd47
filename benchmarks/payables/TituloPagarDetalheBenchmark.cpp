// The payable editor shown for a change by another window (the payables list unshown) and closed
// again, offscreen, on the demo's payable paid in two currencies grown to 200 payments in its
// history and 50 cost lines. The whole round must stay under 300 ms.
//   build/benchmarks/payables/payables_editor_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/trelm/Database1.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/Registro.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>

#include <iostream>

using namespace trelm;

namespace {

// Opens the editor of payable 49004 and closes it again in each timed round, with a scripted
// handler in the user's place. main loads the demo data, adds the payments, costs and species
// rights, and registers the session the windows work through before the first round. After the
// last one the picklists are released and the session is unregistered while it still exists.
void BM_EditorTitulo200Pagamentos(benchmark::State& state)
{
    int pagamentos = 0;
    for (auto _ : state) {
        test::ScriptedDialogs dialogos;
        // The handler is set before the editor opens, because the modal call does not come back
        // until the window closes; the click on B_Sair is what ends the round. The cast is
        // unchecked, so the dialog must be the payable editor.
        dialogos.modal([&](QDialog& w) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(w);
            pagamentos = e.DBGrid1->model()->rowCount();
            e.B_Sair->click();
        });
        payables::AbreTituloPagar(nullptr, 49004);
    }
    state.counters["history"] = pagamentos;
}

BENCHMARK(BM_EditorTitulo200Pagamentos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is made, so the variable is set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        test::TestDatabase banco;
        test::demo::loadDemoData(banco);
        // The 195 payments alternate between currency indexes 1 and 2 and lie 20 to 6 days back,
        // as mod(n, 15) runs from 0 to 14. The 50 costs of 400 come to 20,000.
        banco.adminExec(
            "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
            "valor_liquido, codigo_indice, id_movimento_bancario, usuario, data_criacao) "
            "select 490000 + n, 49004, trunc(sysdate()) - 20 + mod(n, 15), 10, 10, 1 + mod(n, 2), 49001, 'FINANCEIRO', sysdate() "
            "from generate_series(1, 195) n;"
            "insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor) "
            "select 490000 + n, 49004, 400 from generate_series(1, 50) n;"
            "insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
            "select sequencial_especie_titulo, upper('" + test::setting("TRELM_TEST_USER") + "') from trelm_fin.especie_titulo "
            "on conflict do nothing;");
        // Declared after banco, the session is destroyed before the test database.
        db::Session sessao;
        bench::openSession(sessao, banco);
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 2));
        payables::Registra();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        LiberaPesquisas();
        RegistraDatabase1(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "payables_editor_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
