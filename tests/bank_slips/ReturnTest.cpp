// Return files read by the component into slips through the bank module named in the file.
#include "CnabFixture.h"

#include "bank_slips/gbArquivosCnab.h"

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Checks that bank return files, taken from stored samples or edited copies of them, come out as
// the right slips or the right refusal. There are two ways in: whole-file tests write the bytes
// out and call LerRetorno on the shared cobranca, while the code-map tests hand edited lines
// straight to a bank module, which fills that same cobranca. Slips are then fetched by position
// through titulo. Offsets in the edited lines count from 0, but the columns quoted in error
// messages count from 1, so offset 153 would be column 154.
class Return : public test::CnabFixture {
protected:
    // Reads a golden return file through the component.
    void lerGolden(const char* nome)
    {
        escrever(golden(nome));
        // A failed ASSERT in a void helper leaves only the helper, and the calling test runs on.
        // That is why each test using it asserts the slip count again before it fetches a slip.
        ASSERT_TRUE(cobranca.LerRetorno());
    }
    static QStringList linhasGolden(const char* nome)
    {
        // The split leaves an empty element after the final CRLF, which removeLast drops. A sample
        // that did not end in CRLF would lose its last record here.
        QStringList l = QString::fromLatin1(golden(nome)).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    // The index is not checked, and the reference points at a slip the list holds, so fetch it
    // again after another read.
    const TgbTitulo& titulo(int i) const { return *cobranca.Titulos()[i]; }
};

TEST_F(Return, Cnab400Of341)
{
    lerGolden("retorno341.txt");
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
    // Years come with two digits: 99 must give 1999 here, while 69 gives 2069 in the third slip,
    // so the century changes somewhere between the two.
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(1999, 1, 15)); // year 99
    EXPECT_EQ(cobranca.NumeroArquivo, 123);
    ASSERT_EQ(cobranca.Titulos().Count(), 3); // the line starting with "4" adds no slip

    const TgbTitulo& a = titulo(0);
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, u"12345678000195");
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), u"341");
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, u"0057");
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, u"12345");
    // The code and its digit are expected to equal the account number and digit checked around
    // them, 12345 and 6.
    EXPECT_EQ(a.Cedente.CodigoCedente, u"12345");
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, u"6");
    EXPECT_EQ(a.Cedente.DigitoCodigoCedente, u"6");
    EXPECT_EQ(a.Cedente.Nome, u"FRIGORIFICO BOA CARNE LTDA");
    // This field keeps its trailing blanks to the full 25 characters, unlike the seller's name
    // just above, which comes out trimmed.
    EXPECT_EQ(a.SeuNumero, QStringLiteral("NF1001/1").leftJustified(25));
    EXPECT_EQ(a.NossoNumero, u"12345678");
    EXPECT_EQ(a.Carteira, u"109");
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    // Amounts are given in cents, so 150000 stands for 1500,00.
    EXPECT_EQ(a.ValorDocumento, Moeda::deCentavos(150000));
    EXPECT_EQ(a.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(a.ValorDespesaCobranca, Moeda::deCentavos(250));
    EXPECT_EQ(a.ValorIOF, Moeda::deCentavos(12));
    EXPECT_EQ(a.ValorAbatimento, Moeda::deCentavos(100));
    EXPECT_EQ(a.ValorDesconto, Moeda::deCentavos(200));
    EXPECT_EQ(a.ValorMoraJuros, Moeda::deCentavos(75));
    EXPECT_EQ(a.ValorOutrosCreditos, Moeda::deCentavos(50));
    EXPECT_EQ(a.DataCredito, QDate(2027, 1, 20));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiOutro);
    // The payer's name stays padded to 30 characters in this layout; the CNAB240 reader of bank
    // 104 is expected to return it trimmed.
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("JOSE DA SILVA PECUARIA").leftJustified(30));

    const TgbTitulo& b = titulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.EspecieDocumento, edOutros); // blank species
    EXPECT_EQ(b.ValorOutrosCreditos, Moeda::deCentavos(7)); // read trimmed
    EXPECT_FALSE(b.DataCredito.isValid());                  // "000000": no credit yet

    const TgbTitulo& c = titulo(2);
    EXPECT_EQ(c.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(c.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(c.EspecieDocumento, edNotaDebito);
    EXPECT_EQ(c.DataCredito, QDate(2069, 12, 31)); // year 69
}

TEST_F(Return, Cnab400Of653)
{
    // The next test edits this same sample at line index 1 and relies on its holding a single
    // slip.
    lerGolden("retorno653.txt");
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(2069, 1, 1));
    EXPECT_EQ(cobranca.NumeroArquivo, 7);
    ASSERT_EQ(cobranca.Titulos().Count(), 1);
    EXPECT_EQ(titulo(0).Cedente.ContaBancaria.Banco.Codigo(), u"653");
    EXPECT_EQ(titulo(0).Cedente.TipoInscricao, tiOutro);
    EXPECT_EQ(titulo(0).TipoOcorrencia, toRetornoProtestado);
    EXPECT_EQ(titulo(0).EspecieDocumento, edRecibo);
    EXPECT_EQ(titulo(0).ValorDocumento, Moeda::deCentavos(25000));
}

TEST_F(Return, OccurrenceAndSpeciesMapsOf341And653)
{
    // Typed from the bank's tables: every code not listed is "other".
    std::map<int, TTipoOcorrencia> ocorrencias = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
        {8, toRetornoLiquidado}, {9, toRetornoBaixado}, {11, toRetornoTituloEmSer},
        {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado}, {16, toRetornoComandoRecusado}, {17, toRetornoComandoRecusado},
        {19, toRetornoRecebimentoInstrucaoProtestar}, {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {23, toRetornoEncaminhadoACartorio}, {32, toRetornoProtestado}, {34, toRetornoDespesasProtesto},
        {45, toRetornoDespesasProtesto}, {35, toRetornoDespesasSustacaoProtesto},
        {46, toRetornoDespesasSustacaoProtesto}};
    // All of these codes mean a fee charged, so they are added in a loop instead of being listed
    // one by one above.
    for (int c : {26, 27, 28, 29, 30, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 51, 52, 53, 54, 55, 56})
        ocorrencias[c] = toRetornoDebitoTarifas;
    // Species codes 1 to 9 and 13 are known; 0, 10 to 12 and everything from 14 up must fall back
    // to edOutros.
    const std::map<int, TEspecieDocumento> especies = {
        {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro}, {4, edMensalidadeEscolar},
        {5, edRecibo}, {6, edContrato}, {7, edCosseguros}, {8, edDuplicataServico}, {9, edLetraCambio},
        {13, edNotaDebito}};

    const QStringList base = linhasGolden("retorno653.txt");
    // The module is created by its class name and given lines in memory, which skips the
    // component's file reading and choice of bank.
    const auto modulo = TgbRegistroBancos::Criar(u"TgbBanco653");
    for (int codigo = 0; codigo <= 99; ++codigo) {
        SCOPED_TRACE(codigo);
        // Each pass starts from a fresh copy, so an edit from one code cannot leak into the next.
        QStringList linhas = base;
        const QString cc = QString::number(codigo).rightJustified(2, u'0');
        // The same two digits go into the occurrence (columns 109 and 110) and the species
        // (columns 174 and 175), so one pass tests both maps. Code 9 is written as 09 and must
        // give toRetornoBaixado with edLetraCambio; code 45 gives toRetornoDespesasProtesto with
        // edOutros.
        linhas[1].replace(108, 2, cc);
        linhas[1].replace(173, 2, cc);
        ASSERT_TRUE(modulo->LerRetorno(cobranca, linhas));
        // The count stays at 1 over a hundred reads into the same cobranca, which shows that a
        // read replaces the earlier slips instead of adding to them.
        ASSERT_EQ(cobranca.Titulos().Count(), 1);
        const auto o = ocorrencias.find(codigo);
        EXPECT_EQ(titulo(0).TipoOcorrencia, o == ocorrencias.end() ? toRetornoOutrasOcorrencias : o->second);
        const auto e = especies.find(codigo);
        EXPECT_EQ(titulo(0).EspecieDocumento, e == especies.end() ? edOutros : e->second);
    }
}

TEST_F(Return, Cnab240Of104WithSegmentsTAndU)
{
    lerGolden("retorno104_240.txt");
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cobranca.NumeroArquivo, 43);
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(2026, 12, 18));
    // T+U, a U without a T (skipped), a T alone, T+U.
    ASSERT_EQ(cobranca.Titulos().Count(), 3);

    // The seller and account data must be the same on all the slips, including the one built from
    // a T alone. Agency and account keep their leading zeros.
    for (int i = 0; i < 3; ++i) {
        const TgbCedente& c = titulo(i).Cedente;
        EXPECT_EQ(c.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(c.NumeroCPFCGC, u"12345678000195");
        EXPECT_EQ(c.CodigoCedente, u"0000000000123456");
        EXPECT_EQ(c.Nome, u"FRIGORIFICO BOA CARNE LTDA");
        EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), u"104");
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, u"01234");
        EXPECT_EQ(c.ContaBancaria.DigitoAgencia, u"5");
        EXPECT_EQ(c.ContaBancaria.NumeroConta, u"000000987654");
        EXPECT_EQ(c.ContaBancaria.DigitoConta, u"3");
    }
    const TgbTitulo& a = titulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero, u"24000000123");
    // The document number keeps its blanks up to 11 characters, while the payer's name below is
    // trimmed.
    EXPECT_EQ(a.SeuNumero, u"NF2001     ");
    EXPECT_EQ(a.DataVencimento, QDate(2027, 1, 20));
    EXPECT_EQ(a.ValorDocumento, Moeda::deCentavos(123456));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaFisica);
    // The payer's number keeps the full 15 digits with leading zeros, although the seller's number
    // above comes out as 14.
    EXPECT_EQ(a.Sacado.NumeroCPFCGC, u"000012345678909");
    EXPECT_EQ(a.Sacado.Nome, u"JOSE DA SILVA PECUARIA");
    EXPECT_EQ(a.ValorDespesaCobranca, Moeda::deCentavos(250));
    // An empty reason field is returned as ten blanks, not as an empty string, so code testing for
    // a refusal reason has to allow for that.
    EXPECT_EQ(a.MotivoRejeicaoComando, QString(10, u' '));
    EXPECT_EQ(a.ValorMoraJuros, Moeda::deCentavos(123));
    EXPECT_EQ(a.ValorDesconto, Moeda::deCentavos(45));
    EXPECT_EQ(a.ValorAbatimento, Moeda::deCentavos(10));
    EXPECT_EQ(a.ValorIOF, Moeda::deCentavos(1));
    EXPECT_EQ(a.ValorOutrasDespesas, Moeda::deCentavos(99));
    EXPECT_EQ(a.ValorOutrosCreditos, Moeda::deCentavos(77));
    EXPECT_EQ(a.DataCredito, QDate(2027, 1, 21));

    const TgbTitulo& b = titulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.MotivoRejeicaoComando, u"A1B2C3D4E5");
    EXPECT_EQ(b.Sacado.TipoInscricao, tiOutro);
    // This slip came from a T with no U after it. Interest and credit date belong to segment U, so
    // they keep the zero amount and invalid date of a new slip.
    EXPECT_EQ(b.ValorMoraJuros, Moeda());
    EXPECT_FALSE(b.DataCredito.isValid());

    // The T that follows the lone T must open a slip of its own instead of being merged into the
    // one before.
    EXPECT_EQ(titulo(2).TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(titulo(2).Sacado.TipoInscricao, tiPessoaJuridica);
}

TEST_F(Return, Cnab240Of104OccurrenceMap)
{
    // This table cannot be shared with the one for 341 and 653, because the same number can mean
    // something else: 17 is toRetornoLiquidado here but toRetornoComandoRecusado there, and 12
    // acknowledges an instruction here but reports a granted rebate there.
    std::map<int, TTipoOcorrencia> esperado = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
        {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
        {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
        {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
        {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
        {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
        {36, toRetornoRecebimentoInstrucaoConcederDesconto},
        {37, toRetornoRecebimentoInstrucaoCancelarDesconto}, {43, toRetornoProtestoOuSustacaoEstornado},
        {44, toRetornoBaixaOuLiquidacaoEstornada}, {45, toRetornoDadosAlterados}};
    const QStringList base = linhasGolden("retorno104_240.txt");
    const auto modulo = TgbRegistroBancos::Criar(u"TgbBanco104");
    for (int codigo = 0; codigo <= 99; ++codigo) {
        SCOPED_TRACE(codigo);
        QStringList linhas = base;
        // Line index 2 is the first segment T, after the file header and the lot header, and
        // columns 16 and 17 hold its occurrence. Only the first slip changes, so only titulo(0) is
        // checked.
        linhas[2].replace(15, 2, QString::number(codigo).rightJustified(2, u'0'));
        ASSERT_TRUE(modulo->LerRetorno(cobranca, linhas));
        const auto o = esperado.find(codigo);
        EXPECT_EQ(titulo(0).TipoOcorrencia, o == esperado.end() ? toRetornoOutrasOcorrencias : o->second);
    }
}

TEST_F(Return, Cnab400Of104)
{
    lerGolden("retorno104_400.txt");
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    // The two-digit year rule holds for this reader too: 69 gives 2069 here, and the credit date
    // below gives 1999.
    EXPECT_EQ(cobranca.DataArquivo.date(), QDate(2069, 12, 31));
    EXPECT_EQ(cobranca.NumeroArquivo, 44);
    ASSERT_EQ(cobranca.Titulos().Count(), 2);
    const TgbTitulo& a = titulo(0);
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), u"104");
    EXPECT_EQ(a.Cedente.Nome, u"FRIGORIFICO BOA CARNE LTDA");
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, u"1234");
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, u"00000987654");
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, u"3");
    EXPECT_EQ(a.NossoNumero, u"4000000123");
    EXPECT_EQ(a.TipoOcorrencia, toRetornoDadosAlterados); // code 7
    EXPECT_EQ(a.MotivoRejeicaoComando, u"007");
    EXPECT_EQ(a.Carteira, u"01");
    EXPECT_EQ(a.ValorDocumento, Moeda::deCentavos(123456));
    EXPECT_EQ(a.ValorDespesaCobranca, Moeda::deCentavos(250));
    EXPECT_EQ(a.ValorIOF, Moeda::deCentavos(1));
    EXPECT_EQ(a.ValorAbatimento, Moeda::deCentavos(2));
    EXPECT_EQ(a.ValorDesconto, Moeda::deCentavos(3));
    EXPECT_EQ(a.ValorMoraJuros, Moeda::deCentavos(4));
    EXPECT_EQ(a.ValorOutrosCreditos, Moeda::deCentavos(5));
    EXPECT_EQ(a.DataCredito, QDate(1999, 1, 15));
    EXPECT_EQ(titulo(1).Cedente.TipoInscricao, tiOutro);
    EXPECT_EQ(titulo(1).TipoOcorrencia, toRetornoRegistroRecusado);

    // The rest of the occurrence map.
    std::map<int, TTipoOcorrencia> esperado = {
        {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {23, toRetornoBaixado},
        {24, toRetornoBaixado}, {3, toRetornoAbatimentoConcedido}, {4, toRetornoAbatimentoCancelado},
        {5, toRetornoVencimentoAlterado}, {30, toRetornoDadosAlterados}, {20, toRetornoTituloEmSer},
        {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {25, toRetornoProtestado},
        {26, toRetornoEncaminhadoACartorio}, {27, toRetornoProtestoSustado},
        {28, toRetornoProtestoOuSustacaoEstornado}, {29, toRetornoProtestoOuSustacaoEstornado},
        {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
        {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado}};
    // Codes 6 to 12 all report changed data. Together with the table above, this leaves 0, 13 to
    // 19, 34 to 98 and anything over 99 to the fallback.
    for (int c = 6; c <= 12; ++c)
        esperado[c] = toRetornoDadosAlterados;
    const QStringList base = linhasGolden("retorno104_400.txt");
    const auto modulo = TgbRegistroBancos::Criar(u"TgbBanco104");
    // The occurrence has three digits in this layout, so the loop runs past 99 to show that 100 to
    // 120 are not cut down to a known two-digit code.
    for (int codigo = 0; codigo <= 120; ++codigo) {
        SCOPED_TRACE(codigo);
        QStringList linhas = base;
        // Columns 80 to 82 take the code padded with zeros, so 2 becomes 002. It must give
        // toRetornoBaixado, whereas code 2 in the CNAB240 layout confirms a registration.
        linhas[1].replace(79, 3, QString::number(codigo).rightJustified(3, u'0'));
        ASSERT_TRUE(modulo->LerRetorno(cobranca, linhas));
        // The slip is fetched anew below on each pass; the reference a was bound before these
        // reads and must not be used any more.
        const auto o = esperado.find(codigo);
        EXPECT_EQ(titulo(0).TipoOcorrencia, o == esperado.end() ? toRetornoOutrasOcorrencias : o->second);
    }
}

TEST_F(Return, ReadingBackWhatWasWritten)
{
    // A file the writer made is not a return file: the component tells it by its first line.
    titulos341();
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(erro([&] { cobranca.LerRetorno(); }),
              cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    // A refused read still empties the list, so a caller cannot count on finding its earlier slips
    // after the exception.
    EXPECT_EQ(cobranca.Titulos().Count(), 0);
}

TEST_F(Return, Refusals)
{
    // 142 blanks, one digit and 97 blanks make 240 characters, with the digit at offset 142, which
    // is column 143. The first CNAB240 case turns this 2 into a 1 to get a file that is not a
    // return.
    const QString l240 = QString(142, u' ') + u'2' + QString(97, u' ');
    // This is enough of a first line to pass as a CNAB400 return; the cases then put a bank code
    // in columns 77 to 79 to reach the choice of module.
    const QString l400 = QStringLiteral("02RETORNO01COBRANCA").leftJustified(400);
    // Every case with a file supplies at least three lines, because a shorter one makes LerRetorno
    // answer false instead of throwing. The field layout is the LayoutArquivo expected after the
    // refusal, not an input.
    struct Caso {
        const char* nome;
        std::function<QStringList()> linhas; // null: no file
        const char* mensagem;                // "%1" stands for the file's name
        TLayoutArquivo layout;
    } casos[] = {
        {"no file", nullptr, "O arquivo %1 não foi localizado", laCNAB400},
        {"240 with 1 at 143", [&] { QString l = l240; l[142] = u'1'; return QStringList{l, l, l}; },
         "%1 não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {"399 characters", [] { return QStringList{QString(399, u'0'), QString(), QString()}; },
         "%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
        {"400 not a return", [] { return QStringList(3, QString(400, u'1')); },
         "%1 não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {"bank without module", [&] { QString l = l400; l.replace(76, 3, QStringLiteral("998")); return QStringList(3, l); },
         "Processamento de arquivos remessa / retorno para o banco 998 não está disponível", laCNAB400},
        {"refusing module", [&] { QString l = l400; l.replace(76, 3, QStringLiteral("001")); return QStringList(3, l); },
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA", laCNAB400},
        {"lot without T01", [] {
             QStringList l = linhasGolden("retorno104_240.txt");
             // Columns 9 to 11 of the lot header normally read T01. The file header is left
             // intact, so the file is accepted as CNAB240 and the refusal comes from the lot.
             l[1].replace(8, 3, QStringLiteral("R01"));
             return l; },
         "Este não é um lote de retorno de cobrança", laCNAB240},
        {"240 header of another record type", [] {
             QStringList l = linhasGolden("retorno104_240.txt");
             // Offset 7 is column 8, the record type of the header; the mark in column 143 still
             // says this is a return.
             l[0][7] = u'1';
             return l; },
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {"amount that is not a number", [] {
             QStringList l = linhasGolden("retorno104_400.txt");
             // Offset 160 is column 161, the ninth of the 13 characters from column 153, so
             // 0000000123456 becomes 00000001X3456 as quoted in the message.
             l[1].replace(160, 1, QStringLiteral("X"));
             return l; },
         "O campo \"valor do documento\" (posições 153 a 165) da linha 2 não é um número: '00000001X3456'",
         laCNAB400},
        {"impossible date", [] {
             QStringList l = linhasGolden("retorno104_240.txt");
             // Offset 73 is column 74, and the date is written as day, month and four-digit year:
             // 31 February 2027 has the right form but does not exist.
             l[2].replace(73, 8, QStringLiteral("31022027"));
             return l; },
         "O campo \"data de vencimento\" (posições 74 a 81) da linha 3 não é uma data válida: '31022027'",
         laCNAB240},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has a file name of its own, so the case without a file cannot pick up one left
        // by another case.
        cobranca.NomeArquivo = caminho(QStringLiteral("%1.ret").arg(QString::fromLatin1(c.nome)));
        // Starting from laCNAB400 shows that the layout is worked out before most refusals: the
        // 240 cases end in laCNAB240 and the 399 case in laOutro. With no file at all the value
        // simply stays.
        cobranca.LayoutArquivo = laCNAB400;
        // The dummy slip makes the final count of 0 meaningful, since it has to be removed by the
        // failing read.
        cobranca.Titulos().Add(TgbTitulo());
        if (c.linhas) {
            // The file object ends with this block, which flushes and closes the file before
            // LerRetorno opens it.
            QFile f(cobranca.NomeArquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((c.linhas().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        }
        // Plain replacement is used instead of arg because many of the messages hold no %1, and
        // arg would warn about those.
        EXPECT_EQ(erro([&] { cobranca.LerRetorno(); }),
                  QString::fromUtf8(c.mensagem).replace(QStringLiteral("%1"), cobranca.NomeArquivo));
        EXPECT_EQ(cobranca.LayoutArquivo, c.layout);
        EXPECT_EQ(cobranca.Titulos().Count(), 0);
    }
}

TEST_F(Return, FilesOfTwoLinesOrFewerAnswerFalse)
{
    // The contents cover no line, one line, and two lines with and without a final line end, the
    // last one using LF alone.
    for (const QByteArray& conteudoArquivo : {QByteArray(), QByteArray("x\r\n"), QByteArray("a\r\nb\r\n"), QByteArray("a\nb")}) {
        cobranca.Titulos().Add(TgbTitulo());
        cobranca.LayoutArquivo = laCNAB240;
        escrever(conteudoArquivo);
        EXPECT_FALSE(cobranca.LerRetorno());
        EXPECT_EQ(cobranca.Titulos().Count(), 0);
        // A record of unknown length would have set laOutro, as in the 399 case. The old layout
        // still standing shows that the number of lines is judged before their length, although
        // the list has already been emptied.
        EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
    }
}

TEST_F(Return, ModuleRefusals)
{
    const QStringList l341 = linhasGolden("retorno341.txt");
    const QStringList l104 = linhasGolden("retorno104_240.txt");
    // These cases call the modules and the readers of bank 104 directly, to reach checks that the
    // component's own tests on the first line would otherwise hide.
    struct Caso {
        const char* nome;
        std::function<void()> chamada;
        const char* mensagem;
    } casos[] = {
        {"341 header read by 653", [&] { TgbRegistroBancos::Criar(u"TgbBanco653")->LerRetorno(cobranca, l341); },
         "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"},
        {"341 without lines", [&] { TgbRegistroBancos::Criar(u"TgbBanco341")->LerRetorno(cobranca, {}); },
         "O retorno está vazio. Não há dados para processar"},
        {"104 without lines", [&] { TgbRegistroBancos::Criar(u"TgbBanco104")->LerRetorno(cobranca, {}); },
         "O retorno está vazio. Não há dados para processar"},
        {"104 record of 300", [&] {
             TgbRegistroBancos::Criar(u"TgbBanco104")->LerRetorno(cobranca, {QString(300, u' '), QString(), QString()}); },
         "Tamanho de registro inválido: 300"},
        {"104 CNAB 240 reader given 400", [&] { banco104::LerRetornoCNAB240(cobranca, {QString(400, u' ')}); },
         "Tamanho de registro diferente de 240 bytes. Tamanho = 400 bytes"},
        {"104 CNAB 400 reader given 240", [&] { banco104::LerRetornoCNAB400(cobranca, {QString(240, u' ')}); },
         "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"},
        {"341 file read by 104 CNAB 400", [&] { banco104::LerRetornoCNAB400(cobranca, l341); },
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {"240 return of another bank", [&] {
             QStringList l = l104;
             // The bank code takes the first three columns in CNAB240; the rest of the sample
             // stays a valid return of 104, so only the bank can be the cause of the refusal.
             l[0].replace(0, 3, QStringLiteral("341"));
             banco104::LerRetornoCNAB240(cobranca, l); },
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(erro(c.chamada), QString::fromUtf8(c.mensagem));
    }
    // A record of an unknown size leaves the layout "other".
    erro([&] { TgbRegistroBancos::Criar(u"TgbBanco104")->LerRetorno(cobranca, {QString(300, u' ')}); });
    EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
}

} // namespace
