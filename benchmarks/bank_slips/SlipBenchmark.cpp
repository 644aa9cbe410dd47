// Barcode and typed line for a batch of slips of every bank, as batch printing builds them for
// each receivable, and the drawing of the bars.
#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/Registro.h"
#include "bank_slips/gbCobranca.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace trelm;

namespace {

// Builds titles that take the registered banks in turn, so a batch at least as long as the list
// covers each of them.
std::vector<std::unique_ptr<TgbTitulo>> loteDeTodosOsBancos(int quantos)
{
    bank_slips::Registra();
    // Read after registration, since the batch takes its banks from this list.
    const QStringList classes = TgbRegistroBancos::Registrados();
    std::vector<std::unique_ptr<TgbTitulo>> lote;
    for (int i = 0; i < quantos; ++i) {
        auto t = std::make_unique<TgbTitulo>();
        TgbContaBancaria& conta = t->Cedente.ContaBancaria;
        // The bank code is the last three characters of the registered class name. The index wraps
        // round the list, which must not be empty because the remainder divides by its size.
        conta.Banco.setCodigo(classes[i % classes.size()].right(3));
        conta.CodigoAgencia = QStringLiteral("1234");
        conta.DigitoAgencia = QStringLiteral("5");
        conta.NumeroConta = QStringLiteral("67890");
        conta.DigitoConta = QStringLiteral("1");
        conta.PostoAgencia = QStringLiteral("07");
        conta.TipoContrato = QStringLiteral("12");
        conta.NumeroContrato = QStringLiteral("3456789");
        conta.DigitoContrato = QStringLiteral("0");
        t->Cedente.CodigoCedente = QStringLiteral("24680");
        t->Cedente.DigitoCodigoCedente = QStringLiteral("3");
        t->Cedente.CodigoConvenio = QStringLiteral("135791");
        t->Cedente.CodigoEmpresaBanco = QStringLiteral("13579");
        t->NossoNumero = QString::number(100000 + i);
        t->Carteira = QStringLiteral("109");
        t->Parcela = QStringLiteral("1");
        t->DataJuliana = QStringLiteral("0695");
        // Due dates repeat after a year: index 364 falls on 31 December 2026 and index 365 on 1
        // January again.
        t->DataVencimento = QDate(2026, 1, 1).addDays(i % 365);
        // In cents, so index 0 is 10.00 and index 1 is 10.37.
        t->ValorDocumento = Moeda::deCentavos(1000 + i * 37);
        lote.push_back(std::move(t));
    }
    return lote;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    auto lote = loteDeTodosOsBancos(int(state.range(0)));
    for (auto _ : state) {
        for (auto& t : lote) {
            // The barcode is built anew from the title on every pass, and the typed line is then
            // derived from it, so both steps are timed.
            const TgbCobCodBar codigo = t->CodigoBarra();
            QString linha = codigo.LinhaDigitavel();
            benchmark::DoNotOptimize(linha);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Two batch sizes, ten times apart, show whether the cost per slip grows with the batch.
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Arg(280)->Arg(2800);

void BM_Imagem(benchmark::State& state)
{
    TgbCobCodBar codigo;
    // A fixed code of 44 digits, set directly, keeps the building of the barcode out of the
    // drawing time.
    codigo.Codigo = QStringLiteral("34191101600001234561090000000131234678900000");
    for (auto _ : state) {
        QImage imagem = codigo.Imagem();
        benchmark::DoNotOptimize(imagem);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Imagem);

void BM_GerarBarras(benchmark::State& state)
{
    TgbCobCodBar codigo;
    // The same digits as in BM_Imagem, so the two times can be compared.
    codigo.Codigo = QStringLiteral("34191101600001234561090000000131234678900000");
    for (auto _ : state) {
        QString barras = codigo.GerarBarras();
        benchmark::DoNotOptimize(barras);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GerarBarras);

} // namespace

// The supplied main creates no Qt application object, so the code timed here must not depend on
// one.
BENCHMARK_MAIN();
