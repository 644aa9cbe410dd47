// One slip's PDF, as the slip printing window writes it for every title of a printing run
// (aim: under 50 ms on one core), and the fill alone.
#include "bank_slips/Registro.h"
#include "bank_slips/gbBoleto.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace trelm;

namespace {

// Fills every field from constants and leaves only the bank code to the caller, so repeated runs
// work on the same data.
void preencher(TgbTitulo& t, const QString& banco)
{
    // Registering here, ahead of the bank code, means neither benchmark has to do it before
    // filling a title.
    bank_slips::Registra();
    TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("67890");
    conta.DigitoConta = QStringLiteral("1");
    conta.ImprimirDigitoBoleto = 1;
    t.Cedente.CodigoCedente = QStringLiteral("24680");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("3");
    t.Cedente.CodigoConvenio = QStringLiteral("135791");
    t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Sacado.Nome = QStringLiteral("José da Silva Pecuária");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.CEP = QStringLiteral("79800000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Dourados");
    t.Sacado.Endereco.Estado = QStringLiteral("MS");
    t.NossoNumero = QStringLiteral("12345");
    t.NumeroDocumento = QStringLiteral("NF123456-1");
    t.Carteira = QStringLiteral("17");
    t.DataDocumento = QDate(2026, 12, 1);
    t.DataVencimento = QDate(2027, 1, 10);
    // The amount is given in cents: 123456 stands for 1,234.56.
    t.ValorDocumento = Moeda::deCentavos(123456);
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento")};
}

void BM_GerarPDF(benchmark::State& state)
{
    QTemporaryDir pasta;
    const QByteArray tmp = qgetenv("TMPDIR");
    // On Unix, Qt takes its temporary directory from TMPDIR, so temporary files it places there
    // during the loop land in pasta, whose destructor deletes them.
    qputenv("TMPDIR", pasta.path().toUtf8());
    TgbTitulo t;
    preencher(t, QStringLiteral("001"));
    QStringList mensagem;
    // The title is filled once, outside the timing; each pass renders that same title again and
    // hands over the same mensagem list.
    for (auto _ : state) {
        QString caminho = t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagem);
        benchmark::DoNotOptimize(caminho);
    }
    // Put back while pasta still exists, so TMPDIR does not go on naming a deleted directory and
    // the next call saves the earlier value again.
    qputenv("TMPDIR", tmp);
}
BENCHMARK(BM_GerarPDF)->Unit(benchmark::kMillisecond);

void BM_PrepararBoleto(benchmark::State& state)
{
    TgbTitulo t;
    preencher(t, QStringLiteral("756"));
    for (auto _ : state) {
        // The slip is created and destroyed inside the pass, so the time includes releasing it.
        // The title is for bank 756, not the 001 of the PDF benchmark.
        auto boleto = bank_slips::CriarBoletoPreenchido(t);
        benchmark::DoNotOptimize(boleto);
    }
}
BENCHMARK(BM_PrepararBoleto)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts and pictures need a GUI application; no window opens.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Must come after the platform variable is set, because the constructor reads it, and must
    // outlive the benchmark run.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
