// Saving one line of a manual note of 300 lines through the note editor's items tab: the line's
// checks and update, the discount spread, the lines reopened, the header totals and the tax lines
// regenerated, as the clerk waits for them after every line. It must stay under a second.
//   build/benchmarks/sales_invoices/sales_invoices_item_save_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/Registro.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "tests/demo_data/DemoData.h"
#include "tests/support/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

#include <iostream>
#include <memory>

using namespace trelm;

namespace {

// The open note editor. It is set by the dialog handler in main and is null outside that handler,
// so the benchmark can run only from there.
TF_Nota_Avulsa_Detalhe* g_nota = nullptr;
// Points to a local of main's inner block and is cleared before that block ends.
test::ScriptedDialogs* g_dialogos = nullptr;

void BM_GravaItemNota300Itens(benchmark::State& state)
{
    TF_Nota_Avulsa_Detalhe& e = *g_nota;
    int quantidade = 2;
    for (auto _ : state) {
        // Alternates between 3 and 2, starting with 3, so that each save brings a quantity
        // different from the one the previous pass stored.
        quantidade = quantidade == 2 ? 3 : 2;
        // Registered before the click below, because the click opens the item window modally and
        // this handler is what fills it in and saves. The quantity is captured by value.
        g_dialogos->modal(
            [quantidade](QDialog& w) {
                auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(w);
                i.MainTable->fieldByName(QStringLiteral("QUANTIDADE")).setValue(quantidade);
                // Setting the field from code does not move the focus out of the edit box, so its
                // exit handler is called directly before saving.
                i.edtQuantidadeExit();
                i.B_GravaClick();
            },
            QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
        // Returns to the first line, so that each pass edits from the same position.
        e.Q_Item_Servico->first();
        // The click returns once the item window has closed, which puts the whole save inside the
        // measured time.
        e.B_ModificaItem->click();
        // The 298 lines added in main plus the demo note's own must make 300; any other number
        // marks the run as failed.
        if (e.Q_Item_Servico->recordCount() != 300)
            state.SkipWithError("the note does not have 300 lines");
    }
    state.counters["lines"] = 300;
}
BENCHMARK(BM_GravaItemNota300Itens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Replaces any value set outside, and has to precede the QApplication, which reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        test::TestDatabase banco;
        test::demo::loadDemoData(banco);
        // Note 9033 of the demo with 300 lines like its first, and its tax lines.
        banco.adminExec("insert into trelm_mat.item_nota_servico select (jsonb_populate_record(null::trelm_mat.item_nota_servico,"
                        " to_jsonb(i) || jsonb_build_object('sequencial_item_nota_servico', 900000 + n))).*"
                        " from trelm_mat.item_nota_servico i, generate_series(1, 298) n where sequencial_item_nota_servico = 5133;"
                        "insert into trelm_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, valor)"
                        " values (900001, 5133, 25);"
                        "analyze");
        db::Session sessao;
        bench::openSession(sessao, banco);
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        // The factory supplies the editor window, so it must be in place before B_AlteraClick
        // opens one.
        sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe = [](TF_Nota_Avulsa& b) -> std::unique_ptr<sales_invoices::EditorNotaAvulsa> {
            return std::make_unique<TF_Nota_Avulsa_Detalhe>(b, &b);
        };
        auto browse = std::make_unique<TF_Nota_Avulsa>();
        browse->AbreEmpresas(4);
        // All four status boxes are ticked and the last 30 days searched, to bring the demo note
        // into the list.
        for (QCheckBox* c : {browse->CkbAbertas, browse->CkbDivergentes, browse->CkbEmEmissao, browse->CkbEmitidas})
            c->setChecked(true);
        browse->ADTDataInicial->setDate(QDate::currentDate().addDays(-30));
        browse->ADTDataFinal->setDate(QDate::currentDate());
        browse->B_LocalizaClick();
        // The search uses the key 5133, while 9033 in the message is the note's number. Without
        // this check the editor could open on another note.
        if (!browse->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 5133))
            throw std::runtime_error("note 9033 not in the list");
        {
            test::ScriptedDialogs dialogos;
            g_dialogos = &dialogos;
            // The benchmarks run inside this handler, while the editor is open. B_AlteraClick
            // below opens the window, the handler runs the measurements, cancels the pending edit
            // and leaves, and only then does the click return.
            dialogos.modal(
                [](QDialog& w) {
                    g_nota = &dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
                    benchmark::RunSpecifiedBenchmarks();
                    g_nota->MainTable->cancel();
                    g_nota->B_SairClick();
                    g_nota = nullptr;
                },
                QStringLiteral("F_Nota_Avulsa_Detalhe"));
            browse->B_AlteraClick();
            g_dialogos = nullptr;
        }
        benchmark::Shutdown();
        // The window and the picklists are released while the session is still registered, and the
        // registration is removed last, before sessao is destroyed.
        browse.reset();
        LiberaPesquisas();
        RegistraDatabase1(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "sales_invoices_item_save_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
