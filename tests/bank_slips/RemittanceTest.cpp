// Remittance files written by the component through the bank modules: byte for byte against the
// golden files, read back field by field, and the refusals.
#include "CnabFixture.h"

#include "bank_slips/gbArquivosCnab.h"

#include <map>
#include <string>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Fills the fixture's cobranca with slips, has it generate a remittance and judges the file or the
// error text. A test sets the slips, layout, movement and file name before GerarRemessa(), because
// the component takes its input from that shared state. For the field checks lote() builds slips
// whose properties vary with their index, ler() cuts a written line by a position table, and the
// pieces are compared with the slip at the same index, which is still in the collection. Tests
// that run through a table of cases clear the collection before each case.
class Remittance : public test::CnabFixture {};

// ---- golden files --------------------------------------------------------------------------

TEST_F(Remittance, FilesEqualTheGoldenFilesByteForByte)
{
    struct Caso {
        const char* golden;
        // The fixture method that adds the slips for this golden file; it is called on the test
        // object itself.
        void (Remittance::*titulos)();
        TLayoutArquivo layout;
        // The two CNAB 240 cases of bank 104 have the same slips and layout and differ in this
        // value alone.
        TTipoMovimento movimento;
    } casos[] = {
        {"remessa341.txt", &Remittance::titulos341, laCNAB400, tmRemessa},
        {"remessa653.txt", &Remittance::titulo653, laCNAB400, tmRemessa},
        {"remessa104_240.txt", &Remittance::titulos104, laCNAB240, tmRemessa},
        {"remessa104_240_teste.txt", &Remittance::titulos104, laCNAB240, tmRemessaTeste},
        {"remessa104_400.txt", &Remittance::titulos104, laCNAB400, tmRemessa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        // The titulos methods add to what is there, so slips of the previous case would end up in
        // this file.
        cobranca.Titulos().Clear();
        (this->*c.titulos)();
        cobranca.LayoutArquivo = c.layout;
        cobranca.TipoMovimento = c.movimento;
        cobranca.NomeArquivo = caminho(QString::fromLatin1(c.golden));
        ASSERT_TRUE(cobranca.GerarRemessa());
        const QByteArray esperado = golden(c.golden);
        const QByteArray obtido = conteudo(cobranca.NomeArquivo);
        // Splitting at the line feed leaves the carriage return at the end of each piece, so a
        // missing CR shows as a difference in its line.
        const QList<QByteArray> le = esperado.split('\n');
        const QList<QByteArray> lo = obtido.split('\n');
        // Fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(lo.size(), le.size());
        // Comparing line by line makes a failure name the line, where the whole-file comparison
        // below would print both files.
        for (qsizetype i = 0; i < le.size(); ++i)
            EXPECT_EQ(lo[i].toStdString(), le[i].toStdString()) << "linha " << i + 1;
        EXPECT_EQ(obtido, esperado);
        // A movement that is already a remittance comes out of the generation unchanged, test or
        // not.
        EXPECT_EQ(cobranca.TipoMovimento, c.movimento);
    }
}

// ---- a field reader of the tests, from the layouts' position tables ------------------------

struct Pos {
    // The first column, counted from 1; ler() subtracts 1 for the QString index.
    int inicio;
    int tamanho;
};
using Campos = std::map<std::string, Pos>;

// Columns without an entry, such as 22 and 23, are not checked through this table. From 161 to 218
// the fields touch: 13 columns of mora, 6 of date, then 13 each for desconto, iof and abatimento,
// so a width that is off by one there moves the fields behind it.
const Campos detalhe341 = {
    {"tipo", {1, 1}},        {"inscricao", {2, 2}},     {"cnpj", {4, 14}},
    {"agencia", {18, 4}},    {"conta", {24, 5}},        {"seuNumero", {38, 25}},
    {"nossoNumero", {63, 8}}, {"carteira", {84, 3}},    {"ocorrencia", {109, 2}},
    {"documento", {111, 10}}, {"vencimento", {121, 6}}, {"valor", {127, 13}},
    {"banco", {140, 3}},     {"especie", {148, 2}},     {"aceite", {150, 1}},
    {"emissao", {151, 6}},   {"mora", {161, 13}},       {"dataDesconto", {174, 6}},
    {"desconto", {180, 13}}, {"iof", {193, 13}},        {"abatimento", {206, 13}},
    {"sacadoInscricao", {219, 2}}, {"sacadoCpf", {221, 14}}, {"sacadoNome", {235, 30}},
    {"cep", {327, 8}},       {"cidade", {335, 15}},     {"estado", {350, 2}},
    {"sequencia", {395, 6}},
};
// From column 110 to 227 the fields follow each other without a gap. The days for protest have two
// columns and those for baixa three, which bounds what a test slip may ask for.
const Campos segmentoP = {
    {"tipo", {8, 1}},        {"registro", {9, 5}},      {"segmento", {14, 1}},
    {"movimento", {16, 2}},  {"agencia", {18, 5}},      {"conta", {24, 12}},
    {"nossoNumero", {47, 11}}, {"emissao", {61, 2}},    {"vencimento", {78, 8}},
    {"valor", {86, 15}},     {"especie", {107, 2}},     {"emitido", {110, 8}},
    {"juros", {118, 1}},     {"dataJuros", {119, 8}},   {"valorJuros", {127, 15}},
    {"desconto", {142, 1}},  {"dataDesconto", {143, 8}}, {"valorDesconto", {151, 15}},
    {"iof", {166, 15}},      {"abatimento", {181, 15}}, {"seuNumero", {196, 25}},
    {"protesto", {221, 1}},  {"diasProtesto", {222, 2}}, {"baixa", {224, 1}},
    {"diasBaixa", {225, 3}},
};
// Record number, segment letter and movement stand in the same columns as in segment P, so the two
// lines of a slip can be compared directly.
const Campos segmentoQ = {
    {"registro", {9, 5}},   {"segmento", {14, 1}},  {"movimento", {16, 2}},
    {"inscricao", {18, 1}}, {"cpf", {19, 15}},      {"nome", {34, 40}},
    {"cep", {129, 8}},      {"cidade", {137, 15}},  {"estado", {152, 2}},
};

// The pieces keep their padding, so text fields need trimmed() before a comparison and numbers go
// through numero(). A line that is too short gives short or empty pieces instead of an error.
std::map<std::string, QString> ler(const QString& linha, const Campos& campos)
{
    std::map<std::string, QString> r;
    for (const auto& [nome, p] : campos)
        r[nome] = linha.mid(p.inicio - 1, p.tamanho);
    return r;
}

qint64 numero(const QString& t)
{
    bool ok = false;
    // Leading zeros do not matter: 0000000000100 gives 100. An empty or all-blank field sets ok to
    // false and is reported, so it cannot pass for an amount of zero.
    const qint64 n = t.toLongLong(&ok);
    EXPECT_TRUE(ok) << t.toStdString();
    return n;
}

// A date that is not set is expected as zeros, not blanks. 1 January 2026 gives 010126 here and
// 01012026 in the eight-digit form below.
QString ddmmyy(const QDate& d) { return d.isValid() ? d.toString(u"ddMMyy") : QStringLiteral("000000"); }
QString ddmmyyyy(const QDate& d) { return d.isValid() ? d.toString(u"ddMMyyyy") : QStringLiteral("00000000"); }

// A batch of slips with varied plain values (upper-case ASCII, as a bank file carries them).
void lote(TgbCobranca& cobranca, const char* banco, int quantos)
{
    // The readback tests list the expected codes in this same order and index them with i % 4, so
    // a change here has to be made there too.
    const TTipoOcorrencia ocorrencias[] = {toRemessaRegistrar, toRemessaBaixar, toRemessaProtestar,
                                           toRemessaCancelarAbatimento};
    for (int i = 0; i < quantos; ++i) {
        TgbTitulo t;
        t.Cedente.TipoInscricao = tiPessoaJuridica;
        // Starts at the smallest 14-digit number, so the value fills the cnpj field of 14 columns
        // without a leading zero.
        t.Cedente.NumeroCPFCGC = QString::number(10000000000000LL + i * 7919LL);
        t.Cedente.Nome = QStringLiteral("FRIGORIFICO TESTE");
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
        t.Cedente.ContaBancaria.CodigoAgencia = QString::number(100 + i);
        t.Cedente.ContaBancaria.NumeroConta = QString::number(20000 + i * 13);
        t.Cedente.ContaBancaria.DigitoConta = QString::number(i % 10);
        t.SeuNumero = QStringLiteral("SN%1").arg(i);
        t.NossoNumero = QString::number(1000 + i * 31);
        t.Carteira = QStringLiteral("109");
        t.NumeroDocumento = QStringLiteral("D%1").arg(i);
        t.TipoOcorrencia = ocorrencias[i % 4];
        // Casts the index to the enumerator, so the expected emissoes codes in the CNAB 240 test
        // depend on the order of the enum.
        t.EmissaoBoleto = TEmissaoBoleto(i % 4);
        t.EspecieDocumento = i % 2 ? edDuplicataMercantil : edNotaPromissoria;
        t.AceiteDocumento = i % 3 ? adNao : adSim;
        t.DataDocumento = QDate(2026, 1, 1).addDays(i);
        t.DataVencimento = QDate(2026, 3, 1).addDays(i * 3);
        t.ValorDocumento = Moeda::deCentavos(100 + i * 98765LL);
        t.ValorMoraJuros = Moeda::deCentavos(i % 5 ? i * 3 : 0);
        // Amount and date vary independently. Slip 2 has interest of 6 centavos and no date, while
        // slip 5 has a date and no interest, which the CNAB 240 test expects to go out as zeros.
        t.DataMoraJuros = i % 2 ? t.DataVencimento.addDays(1) : QDate();
        // Slip 3 has a discount date without a discount and slip 4 a discount of 44 centavos
        // without a date, so both halves of the pair are tried alone.
        t.ValorDesconto = Moeda::deCentavos(i % 3 ? i * 11 : 0);
        t.DataDesconto = i % 4 ? t.DataVencimento.addDays(-2) : QDate();
        t.ValorIOF = Moeda::deCentavos(i);
        // Twice the IOF, so swapped fields are noticed: slip 1 has 1 centavo of IOF, 2 of rebate,
        // 3 of interest and 11 of discount.
        t.ValorAbatimento = Moeda::deCentavos(i * 2);
        // Slip 7 gets a protest date equal to its due date, which counts as zero days; slips 0, 3,
        // 6 and so on get no date.
        t.DataProtesto = i % 3 ? t.DataVencimento.addDays(i % 7) : QDate();
        t.DataBaixa = i % 2 ? t.DataVencimento.addDays(i % 30) : QDate();
        // Another cast by position: the inscricoes arrays in both readback tests follow the order
        // of this enum.
        t.Sacado.TipoInscricao = TTipoInscricao(i % 3);
        t.Sacado.NumeroCPFCGC = QString::number(12345678900LL + i);
        t.Sacado.Nome = QStringLiteral("SACADO NUMERO %1").arg(i);
        t.Sacado.Endereco.CEP = QString::number(79000000 + i);
        t.Sacado.Endereco.Cidade = QStringLiteral("CIDADE %1").arg(i);
        t.Sacado.Endereco.Estado = i % 2 ? QStringLiteral("MS") : QStringLiteral("GO");
        cobranca.Titulos().Add(t);
    }
}

TEST_F(Remittance, EveryWrittenLineReadsBackIntoTheSlipsFields341)
{
    // The layout is not set here, so the test relies on the one the fixture starts with; the check
    // for 400 columns below fails if that changes.
    lote(cobranca, "341", 24);
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList linhas = QString::fromLatin1(conteudo(cobranca.NomeArquivo)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 24 + 2 + 1); // the last CR LF ends the trailer
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo& t = *cobranca.Titulos()[i];
        auto f = ler(linhas[i + 1], detalhe341);
        EXPECT_EQ(linhas[i + 1].size(), 400);
        EXPECT_EQ(f["tipo"], u"1");
        EXPECT_EQ(f["inscricao"], u"02");
        EXPECT_EQ(numero(f["cnpj"]), t.Cedente.NumeroCPFCGC.toLongLong());
        EXPECT_EQ(numero(f["agencia"]), t.Cedente.ContaBancaria.CodigoAgencia.toInt());
        EXPECT_EQ(numero(f["conta"]), t.Cedente.ContaBancaria.NumeroConta.toInt());
        EXPECT_EQ(f["seuNumero"].trimmed(), t.SeuNumero);
        EXPECT_EQ(numero(f["nossoNumero"]), t.NossoNumero.toLongLong());
        EXPECT_EQ(f["carteira"], t.Carteira);
        const char* ocorrencias[] = {"01", "02", "09", "05"};
        EXPECT_EQ(f["ocorrencia"], QString::fromLatin1(ocorrencias[i % 4]));
        EXPECT_EQ(f["documento"].trimmed(), t.NumeroDocumento);
        EXPECT_EQ(f["vencimento"], ddmmyy(t.DataVencimento));
        EXPECT_EQ(numero(f["valor"]), t.ValorDocumento.centavos());
        EXPECT_EQ(f["banco"], u"341");
        EXPECT_EQ(f["especie"], i % 2 ? u"01" : u"02");
        EXPECT_EQ(f["aceite"], t.AceiteDocumento == adSim ? u"A" : u"N");
        EXPECT_EQ(f["emissao"], ddmmyy(t.DataDocumento));
        EXPECT_EQ(numero(f["mora"]), t.ValorMoraJuros.centavos());
        // In this layout the date is expected whether or not there is a discount, unlike CNAB 240,
        // where it is zeros without one.
        EXPECT_EQ(f["dataDesconto"], ddmmyy(t.DataDesconto));
        EXPECT_EQ(numero(f["desconto"]), t.ValorDesconto.centavos());
        EXPECT_EQ(numero(f["iof"]), t.ValorIOF.centavos());
        EXPECT_EQ(numero(f["abatimento"]), t.ValorAbatimento.centavos());
        const char* inscricoes[] = {"01", "02", "03"};
        EXPECT_EQ(f["sacadoInscricao"], QString::fromLatin1(inscricoes[i % 3]));
        EXPECT_EQ(numero(f["sacadoCpf"]), t.Sacado.NumeroCPFCGC.toLongLong());
        EXPECT_EQ(f["sacadoNome"].trimmed(), t.Sacado.Nome);
        EXPECT_EQ(f["cep"], t.Sacado.Endereco.CEP);
        EXPECT_EQ(f["cidade"].trimmed(), t.Sacado.Endereco.Cidade);
        EXPECT_EQ(f["estado"], t.Sacado.Endereco.Estado);
        // Numbering starts with 1 at the file header, so slip 0 is record 2 and slip 23 is record
        // 25.
        EXPECT_EQ(numero(f["sequencia"]), i + 2);
    }
    // The trailer follows the header and 24 slips, so it is record 26.
    EXPECT_EQ(linhas[25].right(6), u"000026");
}

TEST_F(Remittance, EveryWrittenLineReadsBackIntoTheSlipsFields104Cnab240)
{
    lote(cobranca, "104", 20);
    cobranca.LayoutArquivo = laCNAB240;
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList linhas = QString::fromLatin1(conteudo(cobranca.NomeArquivo)).split(QStringLiteral("\r\n"));
    // A P and a Q line for each of 20 slips, two headers, two trailers, and the empty piece behind
    // the last CR LF: 45.
    ASSERT_EQ(linhas.size(), 2 * 20 + 4 + 1);
    const char* movimentos[] = {"01", "02", "09", "05"};
    const char* emissoes[] = {"11", "22", "41", "52"};
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo& t = *cobranca.Titulos()[i];
        auto p = ler(linhas[2 + 2 * i], segmentoP);
        auto q = ler(linhas[3 + 2 * i], segmentoQ);
        EXPECT_EQ(linhas[2 + 2 * i].size(), 240);
        EXPECT_EQ(linhas[3 + 2 * i].size(), 240);
        EXPECT_EQ(p["tipo"], u"3");
        // P and Q share one count within the lot: slip 0 has records 1 and 2, slip 19 has 39 and
        // 40.
        EXPECT_EQ(numero(p["registro"]), 2 * i + 1);
        EXPECT_EQ(p["segmento"], u"P");
        EXPECT_EQ(p["movimento"], QString::fromLatin1(movimentos[i % 4]));
        EXPECT_EQ(numero(p["agencia"]), t.Cedente.ContaBancaria.CodigoAgencia.toInt());
        EXPECT_EQ(numero(p["conta"]), t.Cedente.ContaBancaria.NumeroConta.toInt());
        EXPECT_EQ(numero(p["nossoNumero"]), t.NossoNumero.toLongLong());
        EXPECT_EQ(p["emissao"], QString::fromLatin1(emissoes[i % 4]));
        EXPECT_EQ(p["vencimento"], ddmmyyyy(t.DataVencimento));
        EXPECT_EQ(numero(p["valor"]), t.ValorDocumento.centavos());
        EXPECT_EQ(p["especie"], i % 2 ? u"02" : u"12");
        EXPECT_EQ(p["emitido"], ddmmyyyy(t.DataDocumento));
        // The amount decides, not the date: without interest the code is 4 and the date is zeros
        // even when the slip has one.
        const bool juros = t.ValorMoraJuros > Moeda();
        EXPECT_EQ(p["juros"], juros ? u"1" : u"4");
        EXPECT_EQ(p["dataJuros"], juros ? ddmmyyyy(t.DataMoraJuros) : QStringLiteral("00000000"));
        EXPECT_EQ(numero(p["valorJuros"]), t.ValorMoraJuros.centavos());
        const bool desconto = t.ValorDesconto > Moeda();
        EXPECT_EQ(p["desconto"], desconto ? u"1" : u"0");
        EXPECT_EQ(p["dataDesconto"], desconto ? ddmmyyyy(t.DataDesconto) : QStringLiteral("00000000"));
        EXPECT_EQ(numero(p["valorDesconto"]), t.ValorDesconto.centavos());
        EXPECT_EQ(numero(p["iof"]), t.ValorIOF.centavos());
        EXPECT_EQ(numero(p["abatimento"]), t.ValorAbatimento.centavos());
        EXPECT_EQ(p["seuNumero"].trimmed(), t.SeuNumero);
        // The file carries days after the due date instead of the date itself. A missing date and
        // one equal to the due date both give 0 and the code 3.
        const qint64 diasProtesto = t.DataProtesto.isValid() ? t.DataVencimento.daysTo(t.DataProtesto) : 0;
        EXPECT_EQ(p["protesto"], diasProtesto > 0 ? u"1" : u"3");
        EXPECT_EQ(numero(p["diasProtesto"]), diasProtesto);
        // Worked out like the protest days, but zero days give the code 2. The longest wait in
        // this batch is 19 days, for slip 19.
        const qint64 diasBaixa = t.DataBaixa.isValid() ? t.DataVencimento.daysTo(t.DataBaixa) : 0;
        EXPECT_EQ(p["baixa"], diasBaixa > 0 ? u"1" : u"2");
        EXPECT_EQ(numero(p["diasBaixa"]), diasBaixa);

        EXPECT_EQ(numero(q["registro"]), 2 * i + 2);
        EXPECT_EQ(q["segmento"], u"Q");
        EXPECT_EQ(q["movimento"], p["movimento"]);
        // The third kind of payer is 9 in this layout, where the 341 file writes 03.
        const char* inscricoes[] = {"1", "2", "9"};
        EXPECT_EQ(q["inscricao"], QString::fromLatin1(inscricoes[i % 3]));
        EXPECT_EQ(numero(q["cpf"]), t.Sacado.NumeroCPFCGC.toLongLong());
        EXPECT_EQ(q["nome"].trimmed(), t.Sacado.Nome);
        EXPECT_EQ(q["cep"], t.Sacado.Endereco.CEP);
        EXPECT_EQ(q["cidade"].trimmed(), t.Sacado.Endereco.Cidade);
        EXPECT_EQ(q["estado"], t.Sacado.Endereco.Estado);
    }
    // Columns 18 to 23 count the lot with its own header and trailer: 40 segments and 2 make 42.
    EXPECT_EQ(linhas[42].mid(17, 6), u"000042"); // lot trailer: 2 + 2n
    // Columns 24 to 29 count the whole file: the 42 lines of the lot plus the file header and this
    // trailer.
    EXPECT_EQ(linhas[43].mid(23, 6), u"000044"); // file trailer: 2n + 4
}

// ---- what the component does around the module ---------------------------------------------

TEST_F(Remittance, MovementAndLayoutChoices)
{
    titulos104();
    // A test return movement becomes a remittance; a test remittance stays one.
    cobranca.TipoMovimento = tmRetornoTeste;
    cobranca.LayoutArquivo = laCNAB240;
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    // Columns 192 to 211 of the first line, the file header, have to be blank once the movement
    // has become tmRemessa.
    EXPECT_EQ(conteudo(cobranca.NomeArquivo).mid(191, 20), QByteArray(20, ' '));

    // laOutro: the module answers false and no file is written.
    cobranca.LayoutArquivo = laOutro;
    // The first half of the test has written a file under the old name, so the check for a missing
    // file needs a new one.
    cobranca.NomeArquivo = caminho(u"outro.txt");
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

TEST_F(Remittance, Refusals)
{
    struct Caso {
        const char* nome;
        // Gets the fixture as an argument, because the lambdas in the table capture nothing.
        std::function<void(Remittance&)> preparar;
        const char* mensagem; // null: answers false without error
    } casos[] = {
        {"empty collection", [](Remittance&) {},
         "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"},
        {"slip without a bank module", [](Remittance& f) {
             // Here the changed slip is the first one, and the refusal names its bank. In the
             // cases that change a later slip the file's bank stays that of the first, and the
             // later slip is refused as not belonging to it.
             f.titulos341();
             f.cobranca.Titulos()[0]->Cedente.ContaBancaria.Banco.setCodigo(u"998"); },
         "Processamento de arquivos remessa / retorno para o banco 998 não está disponível"},
        {"unmapped occurrence 341", [](Remittance& f) {
             f.titulos341();
             f.cobranca.Titulos()[1]->TipoOcorrencia = toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: NF1002"},
        {"slip of another bank 341", [](Remittance& f) {
             f.titulos341();
             f.cobranca.Titulos()[2]->Cedente.ContaBancaria.Banco.setCodigo(u"653"); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"slip of another bank 653", [](Remittance& f) {
             // The order of the two calls matters: the slip of 653 comes first, so the message
             // names 653 and the 341 slips are the foreign ones.
             f.titulo653();
             f.titulos341(); },
         "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter"},
        {"unmapped movement 104 CNAB 240", [](Remittance& f) {
             f.titulos104();
             f.cobranca.LayoutArquivo = laCNAB240;
             f.cobranca.Titulos()[0]->TipoOcorrencia = toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 4000000123 / Seu número: NF2001"},
        {"slip of another bank 104 CNAB 240", [](Remittance& f) {
             f.titulos104();
             f.cobranca.LayoutArquivo = laCNAB240;
             f.cobranca.Titulos()[1]->Cedente.ContaBancaria.Banco.setCodigo(u"341"); },
         "O título (Nosso Número: 4000000124) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {"slip of another bank 104 CNAB 400", [](Remittance& f) {
             f.titulos104();
             f.cobranca.Titulos()[1]->Cedente.ContaBancaria.Banco.setCodigo(u"341"); },
         "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
        {"refusing module", [](Remittance& f) {
             f.titulos341();
             f.cobranca.Titulos()[0]->Cedente.ContaBancaria.Banco.setCodigo(u"001"); },
         "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca.Titulos().Clear();
        // Set before preparar() runs, because the CNAB 240 cases overwrite it there.
        cobranca.LayoutArquivo = laCNAB400;
        c.preparar(*this);
        EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }), QString::fromUtf8(c.mensagem));
        // The cases can share a file name because none of them is expected to write.
        EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    }

    // The modules that do nothing answer false and no file is written.
    for (const char* banco : {"094", "224", "237", "329", "457", "707", "748", "756"}) {
        SCOPED_TRACE(banco);
        cobranca.Titulos().Clear();
        titulos341();
        // The whole batch gets the same bank, so a slip of another bank cannot be what stops the
        // file.
        for (int i = 0; i < cobranca.Titulos().Count(); ++i)
            cobranca.Titulos()[i]->Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
        EXPECT_FALSE(cobranca.GerarRemessa());
        EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    }
}

TEST_F(Remittance, CnabTwoFortyOfNoSlipsThroughTheModule)
{
    // The old line shows that the module empties the caller's list even when it then refuses.
    QStringList linhas{QStringLiteral("velha")};
    // Calls the module directly, because the component refuses an empty collection itself, with a
    // different message, as the first case of Refusals shows.
    EXPECT_EQ(erro([&] { banco104::GerarRemessaCNAB240(cobranca, linhas); }),
              QStringLiteral("Não há títulos para gerar remessa"));
    EXPECT_TRUE(linhas.isEmpty());
}

} // namespace
