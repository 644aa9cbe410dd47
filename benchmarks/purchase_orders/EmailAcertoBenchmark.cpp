// The settlement e-mail of an order with 20 slaughter batches (30 carcasses and 3 price lines
// each): the layout-A report as PDF, one weighing text file per batch, and the notification
// with its 21 attachments queued in one transaction; under 3 s.
//   build/benchmarks/purchase_orders/purchase_orders_settlement_email_benchmark

#include "benchmarks/db/BenchSession.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/report/Renderer.h"
#include "purchase_orders/EmailAcerto.h"
#include "purchase_orders/RelatorioAcerto.h"
#include "purchase_orders/RomaneioArquivo.h"
#include "tests/demo_data/DemoData.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

#include <iostream>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Times the making and queueing of one settlement e-mail for order 3300. main adds the batches
// with their weighings and prices to the demo data, registers the session and enters the batches
// to be reported. In each round the message is composed first, and a callback then writes the
// report and the weighing files into the folder it is given and returns their names.
constexpr qlonglong kOrdem = 3300;

void BM_EmailAcerto20Lotes(benchmark::State& state)
{
    int anexos = 0;
    for (auto _ : state) {
        const EmailAcerto email = MontaEmailAcerto(kOrdem);
        // The names returned must be those of files written in pasta. The report is saved under
        // the name that opens the list, and the files of the batches follow.
        EnfileiraEmailAcerto(email, [&](const QString& pasta) {
            OpcoesAcerto o;
            o.ordem = kOrdem;
            o.filtraLote = true;
            report::writePdf(RelatorioA(DadosRelatorioA(o)).render(), QDir(pasta).filePath(NomeArquivoAcerto(kOrdem)), 150);
            report::MatrixPrinter rd;
            QStringList nomes{NomeArquivoAcerto(kOrdem)};
            nomes << AnexaRomaneiosAcerto(rd, pasta, kOrdem, 1);
            // One report and 20 batch files make 21.
            anexos = nomes.size();
            return nomes;
        });
    }
    state.counters["attachments"] = anexos;
}

BENCHMARK(BM_EmailAcerto20Lotes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Drawing the report needs Qt's fonts, which a plain QCoreApplication does not provide.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        test::TestDatabase banco;
        test::demo::loadDemoData(banco);
        banco.adminExec(
            "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data, data_inicio)"
            " select 48000 + b, 3300, 100 + b, current_date, current_date from generate_series(1, 20) b;"
            "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, carcaca2,"
            " peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem)"
            " select 48000000 + b * 100 + c, 48000 + b, 1 + c % 2, 2 * c - 1, 2 * c, 110 + c % 40, 110 + c % 35, 54 + c % 2,"
            " 24 + c % 3, 1 + c % 4 from generate_series(1, 20) b, generate_series(1, 30) c;"
            "insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado,"
            " id_classificacao_pesagem, id_tipificacao_gado, quantidade, peso, peso_liquido, valor_unitario, tipo_peso)"
            " select 48000000 + b * 10 + k, 48000 + b, 3300, k, 54 + k % 2, 10, 2500 + k, 2450 + k, 290 + k, 'M'"
            " from generate_series(1, 20) b, generate_series(1, 3) k;");
        db::Session sessao;
        bench::openSession(sessao, banco);
        RegistraDatabase1(&sessao);
        sessao.execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        // Enters batches 48001 to 48020 for the report's batch filter, switched on by filtraLote.
        // It takes no session, so it comes after the registration.
        for (int b = 1; b <= 20; ++b)
            InsereClausulaIn(1, 48000 + b);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        RegistraDatabase1(nullptr);
    } catch (const std::exception& e) {
        std::cerr << "purchase_orders_settlement_email_benchmark: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
