// The NF-e text file of 200 invoices of 30 items each: the records of every invoice, the
// Windows-1252 content and the file on disk. It must stay well under 5 s.
//   build/benchmarks/edoc/edoc_nfe_texto_benchmark

#include "edoc/ArquivoNFeTexto.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace trelm::edoc;

namespace {

// Builds one invoice in memory with 30 items. Apart from the number, which is also used in the
// title as in "1000/1", each invoice is identical, so each costs about the same work. The amounts
// agree: 12% of a 1000.00 base is 120.00, and 30 items of 1000.00 make the title's 30000.00.
NotaTexto nota(int n)
{
    NotaTexto t;
    t.cabecalho = LinhaNFe{{"versao", "4.00"}, {"id", "NFe52261211222333000181550010000010081000050084"},
                           {"xNome", "Frigorífico Demonstração"}, {"TAG_E02_03", "02"}, {"CNPJdest", "11222333000181"},
                           {"IE_TRANS", "ISENTO"}, {"CPF_CNPJ_TRANS", "X04|11222333000181"}, {"infCpl", "Observação "}};
    t.numero = QString::number(n);
    for (int i = 1; i <= 30; ++i)
        t.itens.push_back(LinhaNFe{{"nItem", QString::number(i)}, {"xProd", "Carcaça bovina resfriada"}, {"TAG_N", "02"},
                                   {"orig", "0"}, {"CST", "00"}, {"vBC", "1000.00"}, {"pICMS", "12.00"}, {"vICMS", "120.00"},
                                   {"CRIA_TAG_O", "SIM"}, {"TAG_O07_O08", "08"}, {"CST_IPI", "52"}, {"TAG_Q", "02"},
                                   {"CST_PIS", "01"}, {"vPIS", "16.50"}, {"TAG_S", "02"}, {"CST_CONFINS", "01"},
                                   {"vCOFINS", "76.00"}});
    t.titulos = {LinhaNFe{{"NFAT", t.numero}, {"VOrig", "30000.00"}, {"NDup", t.numero + "/1"}}};
    return t;
}

void BM_ArquivoNFeTexto(benchmark::State& state)
{
    // The invoices, numbered 1000 to 1199, are built before the loop so that their construction is
    // not timed.
    std::vector<NotaTexto> notas;
    for (int n = 0; n < 200; ++n)
        notas.push_back(nota(1000 + n));
    QTemporaryDir pasta;
    for (auto _ : state) {
        QStringList textos;
        for (const NotaTexto& n : notas)
            textos << registrosNota(n, "F").texto;
        // The same path is rewritten in each iteration, as WriteOnly truncates the file. Its
        // destructor flushes and closes it inside the loop, so that cost is timed too.
        QFile f(pasta.path() + "/nfe.txt");
        f.open(QIODevice::WriteOnly);
        f.write(conteudoArquivoNFe(textos));
    }
}
BENCHMARK(BM_ArquivoNFeTexto)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
