// The plain-text report of the component's file data and slips.
#include "CnabFixture.h"

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// gtest builds a new Report object for every TEST_F, and the class body is empty because the tests
// need nothing beyond the base fixture. They use cobranca and golden() without declaring them
// here.
class Report : public test::CnabFixture {};

// Fills one slip in detail and a second with hardly any data, then compares the whole report with
// the stored relatorio.txt. A change in the wording, order or spacing of the report therefore
// needs the same change in that file.
TEST_F(Report, OneSlipWithEveryFieldAndOneAllZero)
{
    cobranca.NomeArquivo = QStringLiteral("COB0001.RET");
    cobranca.NumeroArquivo = 42;
    cobranca.LayoutArquivo = laCNAB400;
    cobranca.TipoMovimento = tmRetorno;

    TgbTitulo t;
    t.TipoOcorrencia = toRetornoLiquidado;
    t.MotivoRejeicaoComando = QStringLiteral("A1");
    t.SeuNumero = QStringLiteral("NF1001/1");
    t.NossoNumero = QStringLiteral("12345678");
    t.Carteira = QStringLiteral("109");
    t.NumeroDocumento = QStringLiteral("1001/1");
    t.DataDocumento = QDate(2026, 12, 10);
    t.DataVencimento = QDate(2027, 1, 15);
    t.DataOcorrencia = QDate(2027, 1, 20);
    t.DataCredito = QDate(2027, 1, 21);
    // Amounts are built from whole cents, so no floating-point rounding enters the expected text:
    // 123456789 stands for 1.234.567,89 and 250 for 2,50.
    t.ValorDocumento = Moeda::deCentavos(123456789);
    t.ValorDespesaCobranca = Moeda::deCentavos(250);
    t.DataAbatimento = QDate(2027, 1, 10);
    t.ValorAbatimento = Moeda::deCentavos(1000);
    t.DataDesconto = QDate(2027, 1, 5);
    t.ValorDesconto = Moeda::deCentavos(500);
    t.DataMoraJuros = QDate(2027, 1, 16);
    t.ValorMoraJuros = Moeda::deCentavos(75);
    t.ValorOutrosCreditos = Moeda::deCentavos(125);
    t.ValorIOF = Moeda::deCentavos(38);
    t.ValorOutrasDespesas = Moeda::deCentavos(10);
    t.DataProtesto = QDate(2027, 1, 25);
    t.DataBaixa = QDate(2027, 3, 15);
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.Nome = QStringLiteral("FRIGORIFICO BOA CARNE LTDA");
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Endereco.Rua = QStringLiteral("Rodovia BR-163");
    t.Cedente.Endereco.Numero = QStringLiteral("KM 10");
    t.Cedente.Endereco.Bairro = QStringLiteral("Distrito Industrial");
    t.Cedente.Endereco.Cidade = QStringLiteral("Campo Grande");
    t.Cedente.Endereco.Estado = QStringLiteral("MS");
    t.Cedente.Endereco.CEP = QStringLiteral("79000000");
    t.Cedente.ContaBancaria.Banco.setCodigo(u"341");
    // The blanks around 57 are deliberate input. The stored report fixes how such a branch code is
    // printed, so trimming the value here would drop that case.
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral(" 57 ");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QStringLiteral("120");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Dourados");
    t.Sacado.Endereco.Estado = QStringLiteral("MS");
    t.Sacado.Endereco.CEP = QStringLiteral("79800000");
    // Two separate instructions go in, but the last check of this test expects them back as a
    // single report entry with a line break between them.
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Protestar após 10 dias")};
    cobranca.Titulos().Add(t);

    // No date or amount is set on this slip, so the stored report also fixes what is printed for a
    // slip's default values.
    TgbTitulo zero;
    zero.TipoOcorrencia = toRemessaRegistrar;
    zero.Cedente.TipoInscricao = tiOutro;
    zero.Cedente.Nome = QStringLiteral("SEM DADOS");
    zero.Sacado.TipoInscricao = tiPessoaFisica;
    zero.Sacado.Nome = QStringLiteral("Pagador");
    // The number is a string of eleven characters, so its leading zeros are still there when the
    // report is formed.
    zero.Sacado.NumeroCPFCGC = QStringLiteral("00000000191");
    cobranca.Titulos().Add(zero);

    // The stored bytes are decoded as UTF-8, which the accented texts such as José and Não need in
    // order to compare equal.
    QString esperado = QString::fromUtf8(golden("relatorio.txt"));
    // Exactly one character is removed, so relatorio.txt has to end in a single line feed. Without
    // this step the expected text would have an empty last line that join() does not produce.
    esperado.chop(1); // the file's last line break
    const QStringList relatorio = cobranca.Relatorio();
    const QStringList linhas = esperado.split(u'\n');
    // One report entry may hold several lines, so the list is joined and split again. The index
    // then counts printed lines, as in the stored file, and not list entries.
    const QStringList obtidas = relatorio.join(u'\n').split(u'\n');
    // Stopping at the shorter of the two lists keeps both indexes in range when the line counts
    // differ. The loop names each differing line, and the comparison of the full text after it
    // catches lines that are missing or extra.
    for (qsizetype i = 0; i < std::min(linhas.size(), obtidas.size()); ++i)
        EXPECT_EQ(obtidas[i].toStdString(), linhas[i].toStdString()) << "linha " << i + 1;
    EXPECT_EQ(relatorio.join(u'\n'), esperado);
    // The instructions are one entry of the list.
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Não receber após 30 dias\nProtestar após 10 dias")));
}

// Checks the enum texts apart from the stored report. No slip is added, so the report is read only
// for its lines about the file.
TEST_F(Report, FileLinesAndOccurrenceTexts)
{
    struct Caso {
        TLayoutArquivo layout;
        TTipoMovimento movimento;
        const char* layoutTexto;
        const char* movimentoTexto;
    } casos[] = {
        {laCNAB240, tmRemessa, "CNAB240", "Remessa"},
        {laCNAB400, tmRemessaTeste, "CNAB400", "Remessa - Teste"},
        {laOutro, tmRetornoTeste, "Outro", "Retorno - Teste"},
        {laOutro, tmOutro, "Outro", "Outro"},
    };
    // The same component is changed and reported again for each case, which works only if
    // Relatorio() reads the current settings on every call.
    for (const Caso& c : casos) {
        cobranca.LayoutArquivo = c.layout;
        cobranca.TipoMovimento = c.movimento;
        const QStringList r = cobranca.Relatorio();
        // Positions 5 and 6 are fixed, counted from zero. A line inserted before them in the
        // report shifts both checks, even if the texts themselves stay right.
        EXPECT_EQ(r[5], QStringLiteral("Layout do arquivo: ") + QString::fromLatin1(c.layoutTexto));
        EXPECT_EQ(r[6], QStringLiteral("Tipo de movimento: ") + QString::fromLatin1(c.movimentoTexto));
    }

    // The last three values share one fallback text although they are named occurrences, while
    // toRetornoOutrasOcorrencias has a text of its own. Giving one of the three its own wording
    // means changing its row here.
    const std::pair<TTipoOcorrencia, const char*> textos[] = {
        {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
        {toRemessaAlterarNumeroControle, "Outra ocorrência não identificada"},
        {toRetornoLiquidadoEmCartorio, "Outra ocorrência não identificada"},
        {toRetornoAcertoDepositaria, "Outra ocorrência não identificada"},
    };
    // These texts hold accented letters and are decoded as UTF-8, unlike the plain ASCII layout
    // and movement texts above, for which Latin-1 is enough.
    for (const auto& [ocorrencia, texto] : textos)
        EXPECT_EQ(TextoOcorrencia(ocorrencia), QString::fromUtf8(texto));
}

TEST_F(Report, DiscountAndInterestWithoutDates)
{
    // Only the two amounts are set. The report must still print them, but leave out the phrases
    // that would need a date.
    TgbTitulo t;
    t.ValorDesconto = Moeda::deCentavos(100);
    t.ValorMoraJuros = Moeda::deCentavos(20);
    cobranca.Titulos().Add(t);
    const QStringList r = cobranca.Relatorio();
    // contains() on a string list matches a complete entry, so the padding before the colon counts
    // as well. 100 cents print as 1,00 and 20 cents as 0,20.
    EXPECT_TRUE(r.contains(QStringLiteral("Valor desconto   : 1,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("Valor mora/juros : 0,20")));
    // The entries are joined first so that the search finds the phrase anywhere inside a line. On
    // the list itself it would match only an entry equal to the phrase.
    EXPECT_FALSE(r.join(u'\n').contains(u"Desconto até"));
    EXPECT_FALSE(r.join(u'\n').contains(u"Juros a partir de"));
}

} // namespace
