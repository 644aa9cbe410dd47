// Saving a settlement of 200 slaughter batches: the invoice update, its items worked out over
// every batch, the taxation, the payment forms and their adjustment and the ICMS at origin, as the
// detail's save runs them, rolled back after each round. The whole save must stay under a second.
//   build/benchmarks/invoicing/invoicing_settlement_save_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/Registro.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/trelm/Database1.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/Registro.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <iostream>
#include <memory>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// The program drives the real windows to the point where a settlement's detail dialog is open, and
// runs the benchmarks from inside that dialog's handler. This pointer carries the open dialog to
// the benchmark function and is set only during that run. On the way, main saves a settlement of
// one demo batch, adds 199 copies of the batch straight into the database and reopens the
// settlement, so the detail is opened over all 200. The steps depend on each other and cannot be
// reordered.
TF_ItemFaturamentoDetalhe* g_detalhe = nullptr;

// Needs g_detalhe set, so it can run only from the dialog handler in main.
void BM_GravaAcerto200Lotes(benchmark::State& state)
{
    TF_FaturamentoDetalhe& h = *g_detalhe->Cabecalho();
    for (auto _ : state) {
        // Nothing commits this scope, so it rolls back when the round's body ends. That is after
        // ResumeTiming, so the rollback is part of the measured time.
        db::TransactionScope t(Database1());
        // Both fields live in the window object, which a database rollback does not restore, so
        // they are set again each round.
        h.situacao_acerto = QStringLiteral("A");
        h.gerando_acerto = true;
        GeraNotaEntradaAcerto(*g_detalhe);
        // The check runs before the rollback and on the same session, so it sees the uncommitted
        // items, and its query is not timed.
        state.PauseTiming();
        // The items must cover every batch: 20 heads each.
        const double cabecas = Database1()
                                   .execute(QStringLiteral("SELECT SUM(I.QUANTIDADE) FROM TRELM_PEC.ITEM_ESPECIE_NOTA I"
                                                           " JOIN TRELM_PEC.ACERTO A ON A.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                                                           " WHERE A.ID_ACERTO = :ID AND NVL(I.INCENTIVO_PRECOCE, 0) = 0"),
                                            db::Params().set(QStringLiteral("ID"), h.id_acerto, db::FieldType::Float))
                                   .value(0, 0)
                                   .toDouble();
        // The first batch and its 199 copies have 20 heads each, 4000 in all. The query leaves out
        // items with an early-slaughter incentive, which would otherwise add to the heads.
        if (cabecas != 200 * 20)
            state.SkipWithError("the items do not cover the 200 batches");
        state.ResumeTiming();
        // Rolled back: every round saves the same settlement.
    }
    state.counters["batches"] = 200;
}
// With no fixed iteration count the library may call the function several times while it looks for
// one; the rollback leaves the same stored settlement for each call.
BENCHMARK(BM_GravaAcerto200Lotes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        // Declared before the session, so it is destroyed after it, also when an exception leaves
        // the block.
        test::TestDatabase banco;
        test::demo::loadDemoData(banco);
        db::Session sessao;
        bench::openSession(sessao, banco);
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        invoicing::Registra();
        std::unique_ptr<TF_FaturamentoEntrada> principal(dynamic_cast<TF_FaturamentoEntrada*>(CriaJanelaPrincipal(nullptr)));
        principal->show();
        // findData looks the entry up by its stored value 2, not by its position.
        principal->DBLookupComboBox1->setCurrentIndex(principal->DBLookupComboBox1->findData(2));
        // The click flips the date filter, which is on when the window opens, so the list is not
        // limited to today's slaughter.
        principal->F_FaturamentoPesquisa->CB_SelecionarData->click();
        // Choosing an entry from code opens and closes no popup, so the handler is called by hand.
        principal->DBLookupComboBox1CloseUp();
        principal->CB_VisualizarTodos->setChecked(true);
        principal->Pesquisa();
        // Besides checking that the order is there, locate moves the list to it, and the header
        // opened next works on that row.
        if (!principal->MainTable->locate(QString::fromUtf8("Número Ordem Compra"), 2002))
            throw std::runtime_error("order 2002 not in the list");
        auto cabecalho = std::make_unique<TF_FaturamentoDetalhe>(principal.get(), principal.get());
        cabecalho->show();
        {
            // The demo's open batch of order 2002 is settled on opening the detail.
            test::ScriptedDialogs dialogos;
            // The handler has to be in place before the click, because the click does not return
            // until the modal dialog is closed.
            dialogos.modal([](QDialog& d) { d.reject(); }, "F_ItemFaturamentoDetalhe");
            cabecalho->B_NovoAcerto->click();
        }
        // Confirms that the settlement stayed in the database although its dialog was rejected;
        // the id is also put into the insert that links the copied batches.
        const std::string id = banco.adminValue("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
        if (id.empty())
            throw std::runtime_error("the demo settlement was not saved");
        // 199 more batches like the first one, linked to the settlement.
        banco.adminExec("insert into trelm_pec.lote_abate select (jsonb_populate_record(null::trelm_pec.lote_abate,"
                        " to_jsonb(l) || jsonb_build_object('id_lote_abate', 700000 + n))).*"
                        " from trelm_pec.lote_abate l, generate_series(1, 199) n where id_lote_abate = 20021;"
                        "insert into trelm_pec.lote_abate_preco select (jsonb_populate_record(null::trelm_pec.lote_abate_preco,"
                        " to_jsonb(p) || jsonb_build_object('id_lote_abate', 700000 + n,"
                        " 'id_lote_abate_preco', 7000000 + n * 10 + p.id_lote_abate_preco % 10))).*"
                        " from trelm_pec.lote_abate_preco p, generate_series(1, 199) n where id_lote_abate = 20021;"
                        "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)"
                        " select 700000 + n, " + id + ", 700000 + n from generate_series(1, 199) n;"
                        "analyze");
        // Makes the settlement the current row, the one the change button below opens.
        if (!cabecalho->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), std::stoi(id)))
            throw std::runtime_error("the settlement is not in the header");
        {
            // A new set of handlers for this click alone; the one that only rejected the dialog
            // ended with its block.
            test::ScriptedDialogs dialogos;
            dialogos.modal(
                [](QDialog& d) {
                    g_detalhe = static_cast<TF_ItemFaturamentoDetalhe*>(&d);
                    // The detail exists only while its dialog is open, so the whole benchmark run
                    // takes place here, within the button's click.
                    benchmark::RunSpecifiedBenchmarks();
                    // Cleared before the dialog closes, so the pointer does not outlive the dialog
                    // it names.
                    g_detalhe = nullptr;
                    // Without this the dialog would stay open and the click below would not
                    // return.
                    d.reject();
                },
                "F_ItemFaturamentoDetalhe");
            cabecalho->B_AlteraAcerto->click();
        }
        benchmark::Shutdown();
        // The header was constructed with the main window as its argument, so it is released
        // first.
        cabecalho.reset();
        principal.reset();
        LiberaPesquisas();
        // Withdraws the shared session before sessao goes out of scope at the end of the block.
        RegistraDatabase1(nullptr);
    } catch (const std::exception& e) {
        // Setup failures arrive here, both the checks thrown above and errors from the database,
        // and end the program with 1.
        std::cerr << "invoicing_settlement_save_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
