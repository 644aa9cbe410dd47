// The order editor shown by a settlement window's path (list mark "F", "&Altera") and closed
// again, offscreen, on the demo's live-weight order grown to 50 slaughter batches with their price
// lines and carcasses. The whole round must stay under half a second.
//   build/benchmarks/purchase_orders/purchase_orders_editor_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/trelm/Database1.h"
#include "purchase_orders/ListaOrdemCompra.h"
#include "purchase_orders/Registro.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>

#include <iostream>
#include <memory>

using namespace trelm;

namespace {

// Times the order editor in two ways: opening and closing it on an order of many batches, and
// reading one large batch again inside an editor already open. main grows the demo data, registers
// the session, and opens the order list once; g_lista lends that window to the benchmarks. Both
// place the list on an order, set its mark and click B_Altera, and a scripted handler acts in the
// modal editor and closes it. The list must therefore stay open, with both orders in it, until the
// benchmarks end.
TF_OrdemCompra* g_lista = nullptr;

void BM_EditorAcerto50Lotes(benchmark::State& state)
{
    int lotes = 0;
    for (auto _ : state) {
        test::ScriptedDialogs dialogos;
        // Installed before the click, as the click does not return while the editor is open. The
        // batches are counted before B_Sair closes the window, and the cast relies on the dialog
        // being the order editor.
        dialogos.modal([&](QDialog& w) {
            auto& e = static_cast<TF_OrdemCompraDetalhe&>(w);
            lotes = e.Q_LoteAbate->recordCount();
            e.B_Sair->click();
        });
        // B_Altera works on the list's current row, so the order is located and the mark set again
        // before each click.
        g_lista->MainTable->locate(QString::fromUtf8("Número Ordem Compra"), 3110);
        g_lista->form = QStringLiteral("F");
        g_lista->B_Altera->click();
    }
    state.counters["batches"] = lotes;
}

BENCHMARK(BM_EditorAcerto50Lotes)->Unit(benchmark::kMillisecond);

// The focus moving to a batch of 1 000 carcasses and 40 price lines (order 3300, batch 33001):
// weighings, prices, buttons and totals read again. Under 300 ms.
void BM_FocoLote1000Carcacas(benchmark::State& state)
{
    // Here the timed loop runs inside the handler: the editor is opened once, and neither its
    // opening nor its closing counts. The clock starts with the loop and stops at its end.
    int linhas = 0;
    test::ScriptedDialogs dialogos;
    dialogos.modal([&](QDialog& w) {
        auto& e = static_cast<TF_OrdemCompraDetalhe&>(w);
        // The cursor is put on the large batch before the clock starts. The loop then calls the
        // scroll handler directly, which repeats the reading without moving the cursor.
        e.Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), 33001);
        for (auto _ : state)
            e.Q_LoteAbateAfterScroll();
        linhas = e.Q_LoteAbatePreco->recordCount();
        e.B_Sair->click();
    });
    g_lista->MainTable->locate(QString::fromUtf8("Número Ordem Compra"), 3300);
    g_lista->form = QStringLiteral("F");
    g_lista->B_Altera->click();
    state.counters["lines"] = linhas;
}

BENCHMARK(BM_FocoLote1000Carcacas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        test::TestDatabase banco;
        // The series added below begin where the demo's rows end: batches at 3, carcasses of batch
        // 33001 at 13 and its price lines at 2. The demo data must be loaded first, since the new
        // rows refer to its orders and batch.
        test::demo::loadDemoData(banco);
        // 48 more batches of order 3110, each with its price line and 20 carcasses.
        banco.adminExec(
            "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, "
            "data_abate, situacao, peso_fazenda, rendimento_negociado) "
            "select 32000 + n, 3110, n, n, trunc(sysdate()) - 1, trunc(sysdate()) - 1, 'A', 20000, 52 "
            "from generate_series(3, 50) n;"
            "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, "
            "carcaca2, peso1, peso2) select 40000000 + l * 100 + c, 32000 + l, 1, 2 * c - 1, 2 * c, 270, 270 "
            "from generate_series(3, 50) l, generate_series(1, 20) c;"
            "do $$ begin for i in 3..50 loop "
            "call trelm_pec__pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(32000 + i); end loop; end $$;"
            // Batch 33001 grown to 1 000 carcasses and 40 price lines.
            "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, "
            "carcaca2, peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem) "
            "select 50000000 + c, 33001, 1, 2 * c - 1, 2 * c, 140, 138, 54, 24, 1 from generate_series(13, 1000) c;"
            "insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado, "
            "id_especie_gado_nota, especie_pauta, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
            "quantidade, quantidade_acerto, peso, peso_liquido, desconto, valor_unitario, valor_unitario_original, "
            "tipo_peso) select 60000000 + n, 33001, 3300, 1, 1, 1 + n % 2, 54, 24, 25, 25, 6900, 6900, 0, 310, 310, 'M' "
            "from generate_series(2, 40) n;");
        // Declared after banco and before the list, the session outlives the window that reads
        // through it and goes before the database.
        db::Session sessao;
        bench::openSession(sessao, banco);
        // The windows are given no session of their own here, so the shared one is registered
        // before the first of them is created.
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        purchase_orders::Registra();
        auto lista = std::make_unique<TF_OrdemCompra>();
        lista->Q_Empresa->open();
        lista->PosicionaLinha(1);
        lista->AbreParametros(1);
        const QDate hoje = QDate::currentDate();
        // The range runs from 14 days back to 14 days ahead, 29 days with today. The batches added
        // to order 3110 were slaughtered yesterday and fall within it, so that locate can find the
        // order.
        purchase_orders::DefineParametros(*lista->MainTable,
                                          purchase_orders::FiltroCalendario(1, 1, hoje.addDays(-14), hoje.addDays(14)));
        lista->MainTable->open();
        g_lista = lista.get();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // The borrowed pointer is cleared before the window is destroyed. The picklists follow,
        // and the session is unregistered last, once the windows no longer need it.
        g_lista = nullptr;
        lista.reset();
        LiberaPesquisas();
        RegistraDatabase1(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "purchase_orders_editor_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
