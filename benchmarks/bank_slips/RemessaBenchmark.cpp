// A remittance file of a whole month of slips, written and saved: CNAB 400 of bank 341 and
// CNAB 240 of bank 104 (aim: under half a second for 10 000 slips).
#include "bank_slips/Registro.h"
#include "bank_slips/gbRemessaRetorno.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace trelm;

namespace {

// Appends quantos titles that share one payee and account; the numbers, dates, amounts and payer
// name vary with the index, so the records are not all alike.
void preencher(TgbCobranca& cobranca, const QString& banco, int quantos)
{
    for (int i = 0; i < quantos; ++i) {
        TgbTitulo t;
        t.Cedente.TipoInscricao = tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
        t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        TgbContaBancaria& c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(banco);
        c.CodigoAgencia = QStringLiteral("1234");
        c.DigitoAgencia = QStringLiteral("5");
        c.NumeroConta = QStringLiteral("98765");
        c.DigitoConta = QStringLiteral("3");
        t.SeuNumero = QStringLiteral("NF%1/1").arg(100000 + i);
        // Each layout's own width: 8 digits in the 341 file, 11 in the 104 CNAB 240 file.
        t.NossoNumero = QString::number((banco == u"341" ? 10000000LL : 24000000000LL) + i);
        t.Carteira = QStringLiteral("109");
        t.NumeroDocumento = QString::number(100000 + i);
        t.EspecieDocumento = edDuplicataMercantil;
        t.DataDocumento = QDate(2026, 12, 1);
        // Due dates cycle through 60 days: index 0 gives 1 January 2027, index 59 gives 1 March,
        // and index 60 starts again at 1 January.
        t.DataVencimento = QDate(2027, 1, 1).addDays(i % 60);
        // Amounts in cents rise by 37 a title: index 0 is 100.00 and index 9999 is 3,799.63.
        t.ValorDocumento = Moeda::deCentavos(10000 + i * 37);
        // Titles with an odd index carry 0.33 of interest and the others zero, so both cases
        // appear in the file.
        t.ValorMoraJuros = Moeda::deCentavos(i % 2 ? 33 : 0);
        // Derived from the due date, so it has to be set after it.
        t.DataProtesto = t.DataVencimento.addDays(10);
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
        t.Sacado.Nome = QStringLiteral("José da Silva Pecuária %1").arg(i);
        t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
        t.Sacado.Endereco.Numero = QString::number(i % 900);
        t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
        t.Sacado.Endereco.CEP = QStringLiteral("79000000");
        t.Sacado.Endereco.Cidade = QStringLiteral("Campo Grande");
        t.Sacado.Endereco.Estado = QStringLiteral("MS");
        cobranca.Titulos().Add(t);
    }
}

// Shared body of both benchmarks: registration and building the titles stay outside the loop, and
// only GerarRemessa is timed.
void gerar(benchmark::State& state, const QString& banco, TLayoutArquivo layout)
{
    bank_slips::Registra();
    QTemporaryDir pasta;
    TgbCobranca cobranca;
    // Every pass is given the same path, inside a directory that is deleted with its contents when
    // the function returns.
    cobranca.NomeArquivo = pasta.filePath(QStringLiteral("remessa.txt"));
    cobranca.DataArquivo = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
    cobranca.LayoutArquivo = layout;
    preencher(cobranca, banco, int(state.range(0)));
    for (auto _ : state) {
        const bool gerou = cobranca.GerarRemessa();
        benchmark::DoNotOptimize(gerou);
    }
    // Makes the library report slips per second: 3 passes over 10000 titles count as 30000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GerarRemessaCnab400Banco341(benchmark::State& state)
{
    gerar(state, QStringLiteral("341"), laCNAB400);
}
// Arg is what gerar reads as state.range(0). With 10000 titles the bank's own numbers run from
// 10000000 to 10009999 and keep their eight digits.
BENCHMARK(BM_GerarRemessaCnab400Banco341)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GerarRemessaCnab240Banco104(benchmark::State& state)
{
    gerar(state, QStringLiteral("104"), laCNAB240);
}
BENCHMARK(BM_GerarRemessaCnab240Banco104)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
