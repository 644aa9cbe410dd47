/*
 * Drives the bank modules through whole slips and compares the texts they produce with literals.
 * In the table test, preencher fills a slip, the row's adjustment changes it, and only then are
 * the digit, free field, barcode, typed line and printed texts read. The other tests work on one
 * slip member for worked digits, the year rule, conversion errors and banks without a module, and
 * call modules directly for file operations and the date number.
 */
#include "SlipFixture.h"

#include "bank_slips/SlipErrors.h"
#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"
#include "bank_slips/gbRemessaRetorno.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

using namespace trelm;

namespace {

// One slip of each bank (and the variants their rules switch on), over the fixture's values.
// The expected texts were worked out by hand from the bank rules, independently of this code.
struct Caso {
    // Also becomes the name of the generated test, so it must differ between rows even after
    // punctuation is replaced; bank 237 appears several times under different names.
    const char* nome;
    const char* banco;
    // Runs after the fixture's values are in place and before anything is calculated, so it sets
    // only what the variant changes; the plain rows leave the slip alone.
    std::function<void(TgbTitulo&)> ajuste;
    const char* nomeBanco;
    // A string, because it isn't always one figure: bank 021 gives 52, and bank 237 can answer P.
    const char* digito;
    // The 25 positions whose layout each bank decides. For 237 they read agency 1234, portfolio
    // 09, nosso número 00000012345, account 0067890 and a closing 0.
    const char* campoLivre;
    // 44 figures: for 001, the bank, currency 9, check digit 1, due-date factor 1016, amount
    // 0000123456 and, from index 19, the free field. Changing the free field can change the check
    // digit too: it becomes 7 in the row with the seven-digit convenio.
    const char* codigo;
    // The barcode's content rearranged. For 001 the free field is cut into 00000, 0123451234 and
    // 0002468009; each group, the first one led by 0019, ends in its own check digit, here 9, 9
    // and 2. The barcode's check digit, the factor and the amount follow.
    const char* linhaDigitavel;
    // In the order of FormatarBoleto's arguments; an empty text means the module cleared the one
    // it was given.
    const char* textos[5]; // agency/payee code, nosso número, portfolio, species, bank's field
};

// The variant rows show which part a rule touches. For 237, correspondent 320 changes only the
// digit, 422 puts the year 26 before 000123455 in the nosso número, and 229 and 707 use payee code
// 0024680 where account 0067890 stood. For 748, payee code 0 lets account 67890 take its place in
// the free field, and an unregistered slip starts that field with 3 instead of 1. For 104, a
// seven-digit payee code fills the room of six digits plus check digit.
const Caso casos[] = {
    {"001", "001", [](TgbTitulo& t) { (void)t; }, "Banco do Brasil SA", "5", "0000001234512340002468009", "00191101600001234560000001234512340002468009",
     "00190.00009 01234.512349 00024.680092 1 10160000123456",
     {"1234-5/00024680-3", "00000012345-5", "09", "DM", "USO"}},
    {"004", "004", [](TgbTitulo& t) { (void)t; }, "BANCO DO NORDESTE", "5", "1234006789010012345509000", "00493101600001234561234006789010012345509000",
     "00491.23409 06789.010011 23455.090003 3 10160000123456",
     {"1234-5/0024680-3", "0012345-5", "09", "DM", "USO"}},
    {"021", "021", [](TgbTitulo& t) { (void)t; }, "BANESTES", "52", "0001234500000678901402115", "02193101600001234560001234500000678901402115",
     "02190.00122 34500.000673 89014.021151 3 10160000123456",
     {"1234/00000024680-3", "00012345-52", "09", "DM", "USO"}},
    {"033", "033", [](TgbTitulo& t) { (void)t; }, "Santander", "5", "9002468000000001234550109", "03398101600001234569002468000000001234550109",
     "03399.00243 68000.000007 12345.501097 8 10160000123456",
     {"1234/0024680", "0012345-5", "109", "DM", "USO"}},
    {"094", "094", [](TgbTitulo& t) { (void)t; }, "Banco FINAXIS", "6", "0000000246800000012345093", "09491101600001234560000000246800000012345093",
     "09490.00004 00246.800007 00123.450934 1 10160000123456",
     {"1234-5/0024680-3", "0000012345-6", "09", "DM", "0000USO"}},
    {"104", "104", [](TgbTitulo& t) { (void)t; }, "Caixa Econ. Federal", "5", "0246803000000000000123458", "10495101600001234560246803000000000000123458",
     "10490.24688 03000.000004 00001.234582 5 10160000123456",
     {"1234/024680-3", "00000000000012345-5", "10", "DM", "USO"}},
    {"212", "212", [](TgbTitulo& t) { (void)t; }, " Banco Original S/A", "0", "1234109013579100000123450", "21291101600001234561234109013579100000123450",
     "21291.23416 09013.579108 00001.234509 1 10160000123456",
     {"01234/000246803", "12345/109/0000012345-0", "109", "DM", "USO"}},
    {"224", "224", [](TgbTitulo& t) { (void)t; }, "BANCO FIBRA", "0", "1234109013579100000123450", "22494101600001234561234109013579100000123450",
     "22491.23411 09013.579108 00001.234509 4 10160000123456",
     {"1234/0000246803", "1234/109/0000012345-0", "109", "DM", "USO"}},
    {"237", "237", [](TgbTitulo& t) { (void)t; }, "BRADESCO S.A.", "8", "1234090000001234500678900", "23792101600001234561234090000001234500678900",
     "23791.23405 90000.001231 45006.789007 2 10160000123456",
     {"1234-5/0024680-3", "09/00000012345-8", "09", "DM", "USO"}},
    {"246", "246", [](TgbTitulo& t) { (void)t; }, "ABC do Brasil", "0", "1234109013579100000123450", "24695101600001234561234109013579100000123450",
     "24691.23414 09013.579108 00001.234509 5 10160000123456",
     {"01234/000246803", "12345/109/0000012345-0", "109", "DM", "USO"}},
    {"275", "275", [](TgbTitulo& t) { (void)t; }, "Banco Real S.A.", "9", "1234006789010000000012345", "27596101600001234561234006789010000000012345",
     "27591.23405 06789.010003 00000.123455 6 10160000123456",
     {"1234/0067890-1", "000000000012345-9", "9", "", "USO"}},
    {"329", "329", [](TgbTitulo& t) { (void)t; }, "QI SCD", "8", "1234090000001234500678900", "32998101600001234561234090000001234500678900",
     "32991.23400 90000.001231 45006.789007 8 10160000123456",
     {"1234/0024680-3", "00000012345-8", "109", "DM", "0000USO"}},
    {"341", "341", [](TgbTitulo& t) { (void)t; }, "Banco Itaú S.A.", "0", "1090001234501234678900000", "34193101600001234561090001234501234678900000",
     "34191.09008 01234.501235 46789.000000 3 10160000123456",
     {"1234/24680-3", "109/00012345-0", "109", "DM", "USO"}},
    {"347", "347", [](TgbTitulo& t) { (void)t; }, "SUDAMERIS", "0", "1234002468060000000012345", "34791101600001234561234002468060000000012345",
     "34791.23402 02468.060005 00000.123455 1 10160000123456",
     {"1234.0024680.6", "0000000012345", "10", "01", "USO"}},
    {"356", "356", [](TgbTitulo& t) { (void)t; }, "Banco Real ABN AMRO", "9", "1234006789090000000012345", "35695101600001234561234006789090000000012345",
     "35691.23403 06789.090005 00000.123455 5 10160000123456",
     {"1234/0067890-9", "0012345", "09", "DM", "USO"}},
    {"399", "399", [](TgbTitulo& t) { (void)t; }, "HSBC", "5", "0000012345512346789001001", "39991101600001234560000012345512346789001001",
     "39990.00007 12345.512342 67890.010019 1 10160000123456",
     {"1234/67890-01", "0000012345-5", "CART", "", "USO"}},
    {"409", "409", [](TgbTitulo& t) { (void)t; }, "UNIBANCO", "5", "0425031012345000001234558", "40997101600001234560425031012345000001234558",
     "40990.42501 31012.345000 00012.345583 7 10160000123456",
     {"1234-5/024680-3", "1/00000123455/8", "109", "DM", "USO"}},
    {"422", "422", [](TgbTitulo& t) { (void)t; }, "Banco Safra", "5", "7012340006789030001234552", "42296101600001234567012340006789030001234552",
     "42297.01232 40006.789032 00012.345526 6 10160000123456",
     {"01234/00024680-3", "00012345-5", "09", "DM", "USO"}},
    {"453", "453", [](TgbTitulo& t) { (void)t; }, "BANCO RURAL", "1", "0234123456789000123451000", "45398101600001234560234123456789000123451000",
     "45390.23418 23456.789009 01234.510004 8 10160000123456",
     {"1234 01.0067890-1", "0012345-1", "CV", "DM", "0000000USO"}},
    {"457", "457", [](TgbTitulo& t) { (void)t; }, "UY3", "8", "1234090000001234500678900", "45791101600001234561234090000001234500678900",
     "45791.23409 90000.001231 45006.789007 1 10160000123456",
     {"1234-5/0024680-3", "09/00000012345-8", "09", "DM", "USO"}},
    {"479", "479", [](TgbTitulo& t) { (void)t; }, "Bank Boston", "5", "0000246800000000001234558", "47994101600001234560000246800000000001234558",
     "47990.00023 46800.000005 00012.345583 4 10160000123456",
     {"1234/24680", "         12345-5", "109", "DM", "USO"}},
    {"604", "604", [](TgbTitulo& t) { (void)t; }, "BANCO INDUSTRIAL DO BRASIL", "0", "1234109013579100000123450", "60495101600001234561234109013579100000123450",
     "60491.23414 09013.579108 00001.234509 5 10160000123456",
     {"12345/000246803", "12345/109/0000012345-0", "109", "DM", "USO"}},
    {"643", "643", [](TgbTitulo& t) { (void)t; }, "Banco Pine S/A", "0", "1234109013579100000123450", "64396101600001234561234109013579100000123450",
     "64391.23412 09013.579108 00001.234509 6 10160000123456",
     {"1234/0024680", "1234/109/00000123450", "109", "DM", "USO"}},
    {"653", "653", [](TgbTitulo& t) { (void)t; }, "Banco Indusval S. A. - Voiter", "5", "3000000012345000135790000", "65392101600001234563000000012345000135790000",
     "65393.00001 00012.345005 01357.900008 2 10160000123456",
     {"1234/000024680-3", "00012345", "109", "DM", "USO"}},
    {"707", "707", [](TgbTitulo& t) { (void)t; }, "DAYCOVAL", "0", "1234109013579100000123450", "70796101600001234561234109013579100000123450",
     "70791.23415 09013.579108 00001.234509 6 10160000123456",
     {"1234-5/0024680-3", "12345/109/0000012345-0", "109", "DM", "USO"}},
    {"745", "745", [](TgbTitulo& t) { (void)t; }, "CITIBANK", "5", "3109000135791000000123455", "74591101600001234563109000135791000000123455",
     "74593.10905 00135.791002 00001.234558 1 10160000123456",
     {"1234/000135791", "0000012345-5", "CART", "DM", "USO"}},
    {"748", "748", [](TgbTitulo& t) { (void)t; }, "SICREDI", "0", "1900012345012340724680108", "74891101600001234561900012345012340724680108",
     "74891.90004 12345.012343 07246.801083 1 10160000123456",
     {"1234.07.24680", "12/000345-0", "109", "DM", "0000USO"}},
    {"756", "756", [](TgbTitulo& t) { (void)t; }, "SICOOB", "6", "9123409024680300123456100", "75697101600001234569123409024680300123456100",
     "75699.12343 09024.680309 01234.561007 7 10160000123456",
     {"1234/0246803", "0012345-6", "9", "DM", "USO"}},
    {"001 convenio de 7", "001", [](TgbTitulo& t) { t.Cedente.CodigoConvenio = QStringLiteral("1357911"); }, "Banco do Brasil SA", "5", "0000000000000000001234509", "00197101600001234560000000000000000001234509",
     "00190.00009 00000.000000 00012.345096 7 10160000123456",
     {"1234-5/00024680-3", "00000000000012345-5", "09", "DM", "USO"}},
    {"094 cedente longo", "094", [](TgbTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("123456789012"); }, "Banco FINAXIS", "6", "1234567890120000012345093", "09496101600001234561234567890120000012345093",
     "09491.23459 67890.120008 00123.450934 6 10160000123456",
     {"1234-5/123456789012-3", "0000012345-6", "09", "DM", "0000USO"}},
    {"001 sem digito impresso", "001", [](TgbTitulo& t) { t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0; }, "Banco do Brasil SA", "5", "0000001234512340002468009", "00191101600001234560000001234512340002468009",
     "00190.00009 01234.512349 00024.680092 1 10160000123456",
     {"1234-5/00024680-3", "00000012345", "09", "DM", "USO"}},
    {"033 nosso numero longo", "033", [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789"); t.Cedente.CodigoCedente = QStringLiteral("12345678"); }, "Santander", "7", "9234567800012345678970109", "03391101600001234569234567800012345678970109",
     "03399.23450 67800.012345 56789.701093 1 10160000123456",
     {"1234/012345678", "000123456789-7", "109", "DM", "USO"}},
    {"104 cedente de 7", "104", [](TgbTitulo& t) { t.Cedente.Cedente7posicoes = true; t.Cedente.CodigoCedente = QStringLiteral("1234567"); t.EspecieDocumento = edFatura; }, "Caixa Econ. Federal", "5", "1234567000000000000123458", "10498101600001234561234567000000000000123458",
     "10491.23456 67000.000009 00001.234582 8 10160000123456",
     {"1234/1234567-3", "00000000000012345-5", "10", "FAT", "USO"}},
    {"237 correspondente 320", "237", [](TgbTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); }, "BRADESCO S.A.", "2", "1234090000001234500678900", "23792101600001234561234090000001234500678900",
     "23791.23405 90000.001231 45006.789007 2 10160000123456",
     {"1234-5/0024680-3", "09/00000012345-2", "09", "DM", "USO"}},
    {"237 correspondente 422", "237", [](TgbTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422"); t.Cedente.ContaBancaria.UsoBanco = QStringLiteral(""); }, "BRADESCO S.A.", "7", "1234092600012345500678900", "23796101600001234561234092600012345500678900",
     "23791.23405 92600.012345 55006.789006 6 10160000123456",
     {"1234-5/0024680-3", "09/26000123455-7", "09", "DM", "CIP130"}},
    {"237 correspondente 229", "237", [](TgbTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("229"); }, "BRADESCO S.A.", "8", "1234090000001234500246800", "23797101600001234561234090000001234500246800",
     "23791.23405 90000.001231 45002.468002 7 10160000123456",
     {"1234-5/0024680-3", "09/00000012345-8", "09", "DM", "USO"}},
    {"237 correspondente 707", "237", [](TgbTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("707"); }, "BRADESCO S.A.", "8", "1234090000001234500246800", "23797101600001234561234090000001234500246800",
     "23791.23405 90000.001231 45002.468002 7 10160000123456",
     {"1234-5/0024680-3", "09/00000012345-8", "09", "DM", "USO"}},
    {"237 regra padrao", "237", [](TgbTitulo& t) { t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1; t.NossoNumero = QStringLiteral("98765432"); }, "BRADESCO S.A.", "8", "1234090009876543200678900", "23791101600001234561234090009876543200678900",
     "23791.23405 90009.876542 32006.789005 1 10160000123456",
     {"1234-5/0024680-3", "109/9876/8765432-8", "109", "DM", "0000USO"}},
    {"347 recibo", "347", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, "SUDAMERIS", "0", "1234002468060000000012345", "34791101600001234561234002468060000000012345",
     "34791.23402 02468.060005 00000.123455 1 10160000123456",
     {"1234.0024680.6", "0000000012345", "10", "05", "USO"}},
    {"399 sem registro", "399", [](TgbTitulo& t) { t.CobrancaRegistrada = 0; t.NossoNumero = QStringLiteral("12345678"); }, "HSBC", "9", "0024680000000001234506952", "39998101600001234560024680000000001234506952",
     "39990.02466 80000.000002 12345.069525 8 10160000123456",
     {"AG", "NN", "CART", "", "USO"}},
    {"399 correspondente 637", "399", [](TgbTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637"); }, "HSBC", "5", "0000012345512340678901001", "39996101600001234560000012345512340678901001",
     "39990.00007 12345.512342 06789.010011 6 10160000123456",
     {"1234/067890-1", "0000012345-5", "CART", "", "USO"}},
    {"745 DMI", "745", [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataMercantialIndicacao; }, "CITIBANK", "5", "3109000135791000000123455", "74591101600001234563109000135791000000123455",
     "74593.10905 00135.791002 00001.234558 1 10160000123456",
     {"1234/000135791", "0000012345-5", "CART", "DMI", "USO"}},
    {"745 outra especie", "745", [](TgbTitulo& t) { t.EspecieDocumento = edFatura; }, "CITIBANK", "5", "3109000135791000000123455", "74591101600001234563109000135791000000123455",
     "74593.10905 00135.791002 00001.234558 1 10160000123456",
     {"1234/000135791", "0000012345-5", "CART", "ESP", "USO"}},
    {"748 sem cedente", "748", [](TgbTitulo& t) { t.Cedente.CodigoCedente = QStringLiteral("0"); t.CobrancaRegistrada = 0; }, "SICREDI", "5", "3900012345512340767890106", "74891101600001234563900012345512340767890106",
     "74893.90000 12345.512342 07678.901062 1 10160000123456",
     {"1234.07.00000", "12/000345-5", "109", "DM", "0000USO"}},
    {"756 sem digito impresso, parcela 12", "756", [](TgbTitulo& t) { t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0; t.Parcela = QStringLiteral("12"); t.Cedente.CodigoCedente = QStringLiteral("000123"); }, "SICOOB", "6", "9123409000123300123456120", "75696101600001234569123409000123300123456120",
     "75699.12343 09000.123308 01234.561205 6 10160000123456",
     {"1234/0001233", "0012345", "9", "DM", "USO"}},
};

class BankModules : public test::SlipFixture, public ::testing::WithParamInterface<Caso> {};

// The free field is asked of the module and the barcode of the slip, so an error in the bank's
// layout can be told from one in assembling the barcode.
TEST_P(BankModules, DigitFreeFieldBarcodeTypedLineAndPrintedTexts)
{
    const Caso& c = GetParam();
    TgbTitulo t;
    preencher(t, QString::fromLatin1(c.banco));
    c.ajuste(t);

    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), QString::fromUtf8(c.nomeBanco));
    EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito));
    // The registry goes from bank code to class name, then from class name to module. The pointer
    // is asserted before use, so an unregistered bank fails its own test instead of crashing the
    // run.
    const auto modulo = TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(QString::fromLatin1(c.banco)));
    ASSERT_TRUE(modulo);
    const QString campoLivre = modulo->GetCampoLivreCodigoBarra(t);
    EXPECT_EQ(campoLivre, QString::fromLatin1(c.campoLivre));
    // Checked apart from the text, so a row whose own literal has the wrong length can't pass just
    // by matching.
    EXPECT_EQ(campoLivre.size(), 25);

    const TgbCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo, QString::fromLatin1(c.codigo));
    EXPECT_EQ(codigo.LinhaDigitavel(), QString::fromLatin1(c.linhaDigitavel));

    // Distinct marks go in, so that a text the module leaves alone can be recognised: the
    // unregistered 399 row keeps AG, NN and CART but empties the species.
    QString textos[5] = {QStringLiteral("AG"), QStringLiteral("NN"), QStringLiteral("CART"),
                         QStringLiteral("ESP"), QStringLiteral("USO")};
    modulo->FormatarBoleto(t, textos[0], textos[1], textos[2], textos[3], textos[4]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(textos[i], QString::fromUtf8(c.textos[i])) << "text " << i;
}

// GoogleTest accepts only letters, figures and underscores in these names and refuses duplicates,
// so two rows differing just in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(AllBanks, BankModules, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             std::string nome;
                             // isalnum is undefined for negative values, and an accented byte is
                             // negative where char is signed; hence the cast. In the 756 variant
                             // the comma and the space each become an underscore:
                             // b756_sem_digito_impresso__parcela_12.
                             for (const char* p = info.param.nome; *p; ++p)
                                 nome += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return "b" + nome;
                         });

class BankRules : public test::SlipFixture {
protected:
    TgbTitulo t;
    // Refills the shared slip, adjusts it and returns the digit. The slip keeps the adjusted
    // values, so a test can go on to read the barcode for the same data.
    QString digito(const char* banco, const std::function<void(TgbTitulo&)>& ajuste)
    {
        preencher(t, QString::fromLatin1(banco));
        ajuste(t);
        return t.DigitoNossoNumero();
    }
};

// The worked values of the bank rules.
TEST_F(BankRules, WorkedExamples)
{
    // Modulo 10, with weights 2 and 1 from the right over 0057, 12345, 109 and 12345678: the
    // figures of the products add up to 80, so the digit is 0. Agency and account alone add up to
    // 23, and the 7 missing to 30 is the digit looked up in the barcode afterwards.
    EXPECT_EQ(digito("341", [](TgbTitulo& s) {
                  s.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("57");
                  s.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
                  s.Carteira = QStringLiteral("109");
                  s.NossoNumero = QStringLiteral("12345678");
              }),
              QStringLiteral("0"));
    // ... and the digit of agency and account, 7, in the free field (position 22 of 25).
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19 + 21, 1), QStringLiteral("7"));

    const auto bradesco = [](const char* nn) {
        return [nn](TgbTitulo& s) {
            s.Carteira = QStringLiteral("09");
            s.NossoNumero = QString::fromLatin1(nn);
        };
    };
    // Modulo 11, with weights 2 to 7 from the right over the portfolio and eleven places of nosso
    // número. The 9 meets weight 7 and gives 63, the 1 adds 2; 65 leaves 10, and 11 less 10 is 1.
    EXPECT_EQ(digito("237", bradesco("1")), QStringLiteral("1"));
    // The 2 adds 4, and 67 leaves 1; 11 less 1 is 10, which doesn't fit one place, so the letter
    // stands for it.
    EXPECT_EQ(digito("237", bradesco("2")), QStringLiteral("P")); // remainder 1

    // The examples of the banks' own slip manuals: Itaú, portfolio 110 over the same agency,
    // account and nosso número, DAC 8; Bradesco, portfolio 19 and nosso número 2, digit 8.
    EXPECT_EQ(digito("341", [](TgbTitulo& s) {
                  // Portfolio 110 instead of 109 brings the sum from 80 down to 72, and 8 is
                  // missing to the next ten.
                  s.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
                  s.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
                  s.Carteira = QStringLiteral("110");
                  s.NossoNumero = QStringLiteral("12345678");
              }),
              QStringLiteral("8"));
    EXPECT_EQ(digito("237", [](TgbTitulo& s) {
                  // The 1 of portfolio 19 meets weight 2 and lifts the sum from 67 to 69, which
                  // leaves 3, so the digit is 8. The leading zeros of the nosso número add
                  // nothing.
                  s.Carteira = QStringLiteral("19");
                  s.NossoNumero = QStringLiteral("00000000002");
              }),
              QStringLiteral("8"));

    // Agency 4133, payee code with its digit as 0000001234 and nosso número 0000021 are multiplied
    // by 3, 1, 9 and 7 in turn. The parts give 61, 36 and 17; 114 leaves 4, and 11 less 4 is 7.
    EXPECT_EQ(digito("756", [](TgbTitulo& s) {
                  s.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("4133");
                  s.Cedente.CodigoCedente = QStringLiteral("123");
                  s.Cedente.DigitoCodigoCedente = QStringLiteral("4");
                  s.NossoNumero = QStringLiteral("21");
              }),
              QStringLiteral("7")); // weighted sum 114
    // A nosso número of just a full stop comes back as its own digit, without a conversion error.
    EXPECT_EQ(digito("756", [](TgbTitulo& s) { s.NossoNumero = QStringLiteral("."); }), QStringLiteral("."));

    // Two rounds of modulo 11: 123 with weights 4, 3, 2 gives 16, hence 6; then 1236 with weights
    // 5 to 2 gives 34, which leaves 1, and the second digit is 0.
    EXPECT_EQ(digito("021", [](TgbTitulo& s) { s.NossoNumero = QStringLiteral("123"); }), QStringLiteral("60"));
    // The expected key is nosso número 12345678, the account with its digit in eleven places,
    // 00012345678, then 4, bank 021 and the two check digits 03. The slip must hold the same key
    // in ChaveASBACE once the barcode has been calculated.
    preencher(t, QStringLiteral("021"));
    t.NossoNumero = QStringLiteral("12345678");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("8");
    const QString chave = t.CodigoBarra().Codigo.right(25);
    EXPECT_EQ(chave, QStringLiteral("1234567800012345678402103"));
    EXPECT_EQ(t.ChaveASBACE, chave);
}

// With correspondent 422 the free field carries the last two figures of the year, so the same slip
// gives another barcode in another year. The date must be read at each calculation, not kept from
// the first.
TEST_F(BankRules, Bank237WithCorrespondent422FollowsTheYear)
{
    preencher(t, QStringLiteral("237"));
    t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    const QString em2026 = t.CodigoBarra().Codigo;
    // Holds for the rest of this test. The comparisons with 320 are not upset, because both of
    // their sides are calculated under the new date.
    TgbRelogio::Definir([] { return QDate(2027, 1, 2); });
    const QString em2027 = t.CodigoBarra().Codigo;
    EXPECT_NE(em2026, em2027);
    // Index 25 is 19 plus four places of agency and two of portfolio, so the year comes right
    // after 123409.
    EXPECT_EQ(em2027.mid(25, 2), QStringLiteral("27"));

    // With 320 only the digit changes; the free field keeps the plain form.
    t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
    const QString com320 = t.CodigoBarra().Codigo;
    t.Cedente.ContaBancaria.BancoCorrespondente.clear();
    EXPECT_EQ(com320.mid(19), t.CodigoBarra().Codigo.mid(19));
    // Each call refills the slip, so it doesn't matter which argument is evaluated first or that
    // 320 was set before; the table gives 2 with it and 8 without.
    EXPECT_NE(digito("237", [](TgbTitulo& s) { s.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320"); }),
              digito("237", [](TgbTitulo&) {}));
}

// A letter inside the nosso número must raise the error in the digit and in the barcode alike.
// Were it dropped or counted as zero, the slip would be issued for another number, such as 1245.
TEST_F(BankRules, NonDigitFieldStopsWithTheConversionError)
{
    preencher(t, QStringLiteral("341"));
    t.NossoNumero = QStringLiteral("12A45");
    EXPECT_THROW(t.DigitoNossoNumero(), bank_slips::ConversionError);
    EXPECT_THROW(t.CodigoBarra(), bank_slips::ConversionError);
}

// Oferece alone doesn't promise a file: the banks in the table offer remittance, yet they answer
// false without adding lines or raise a SlipError with their own message.
TEST_F(BankRules, RemittanceAndReturnFiles)
{
    struct Esperado {
        const char* banco;
        const char* remessa; // null: answers false
        const char* retorno;
    } esperados[] = {
        {"237", nullptr, nullptr},
        {"756", nullptr, nullptr},
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA",
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
        {"275", "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.",
         "Processamento de arquivo retorno não está disponível para o banco 275 - Banco Real S.A."},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
        {"604", "Geração de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL",
         "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
    };
    TgbCobranca cobranca;
    for (const Esperado& e : esperados) {
        const auto modulo = TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(QString::fromLatin1(e.banco)));
        ASSERT_TRUE(modulo->Oferece(TgbBancoModulo::opGerarRemessa)) << e.banco;
        QStringList linhas;
        if (!e.remessa) {
            EXPECT_FALSE(modulo->GerarRemessa(cobranca, linhas)) << e.banco;
            EXPECT_FALSE(modulo->LerRetorno(cobranca, linhas)) << e.banco;
            EXPECT_TRUE(linhas.isEmpty());
            continue;
        }
        // ADD_FAILURE is reached only if the call returns. Without it a module that did nothing
        // would pass, since the message is compared only in the handler.
        try {
            modulo->GerarRemessa(cobranca, linhas);
            ADD_FAILURE() << e.banco;
        } catch (const bank_slips::SlipError& erro) {
            EXPECT_EQ(erro.message(), QString::fromUtf8(e.remessa));
        }
        // Needs a try of its own: the first call leaves its block by throwing, so a second one
        // placed there would not run.
        try {
            modulo->LerRetorno(cobranca, linhas);
            ADD_FAILURE() << e.banco;
        } catch (const bank_slips::SlipError& erro) {
            EXPECT_EQ(erro.message(), QString::fromUtf8(e.retorno));
        }
    }
    // Banks with file layouts of their own offer both operations.
    for (const char* banco : {"104", "341", "653"}) {
        const auto modulo = TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(QString::fromLatin1(banco)));
        EXPECT_TRUE(modulo->Oferece(TgbBancoModulo::opGerarRemessa)) << banco;
        EXPECT_TRUE(modulo->Oferece(TgbBancoModulo::opLerRetorno)) << banco;
    }
}

// Here the slip finds the module from its bank code and reports through the result whether there
// was one, whereas the table test calls the module itself.
TEST_F(BankRules, LayoutTextsThroughTheSlip)
{
    preencher(t, QStringLiteral("341"));
    QString textos[5] = {QStringLiteral("AG"), QStringLiteral("NN"), QStringLiteral("CART"), QString(), QString()};
    EXPECT_TRUE(t.FormatarBoleto(textos[0], textos[1], textos[2], textos[3], textos[4]));
    EXPECT_EQ(textos[1], QStringLiteral("109/00012345-0"));
    // A bank without a module: the layout keeps its own texts, no error.
    t.Cedente.ContaBancaria.Banco.setCodigo(u"999");
    // Fresh marks, because the first call has written over textos. Joined, they must still read
    // AGNNCART, which also shows that the empty species and bank's field received nothing.
    QString ag = QStringLiteral("AG");
    QString nn = QStringLiteral("NN");
    QString cart = QStringLiteral("CART");
    QString esp;
    QString uso;
    EXPECT_FALSE(t.FormatarBoleto(ag, nn, cart, esp, uso));
    EXPECT_EQ(ag + nn + cart + esp + uso, QStringLiteral("AGNNCART"));
}

TEST_F(BankRules, Bank399JulianDate)
{
    const auto modulo = TgbRegistroBancos::Criar(u"TgbBanco399");
    // Day of the year times ten plus the last figure of the year: 31 + 28 + 10 is 69, giving 695.
    // The number has no leading zero; the unregistered 399 row carries it as 0695 in the free
    // field.
    EXPECT_EQ(modulo->DataJuliano(QDate(2025, 3, 10)), 695); // day 069 of a year ending in 5
    EXPECT_EQ(modulo->DataJuliano(QDate(2026, 12, 31)), 3656);
}

} // namespace
