// The texts of the settlement's financial documents (days and heads in words, the receipt's
// reference texts, the number patterns) and the pages of each document against golden text files.

#include "tests/support/TestSettings.h"
#include "invoicing/DocumentosFinanceiros.h"
#include "invoicing/RelatorioDocumentosFinanceiros.h"
#include "platform/report/Renderer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Checks the texts and pages of the settlement's financial documents from values built in memory,
// with no window or database. The first tests cover the small functions that put days, heads and
// numbers into print. `PreparaRecibos` is then checked on its own: it writes the two reference
// texts into the instalments, so for receipts it has to run before `MontaDocumentosFinanceiros`
// lays out the pages. The page tests build their data with `parcela` and `dados`, render it, and
// hand the result to `confere`, which compares the text with a golden file.
TEST(DocumentosFinanceiros, DayOfTheMonthInWordsInBothLanguages)
{
    const QStringList portugues = {
        "Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Onze", "Doze", "Treze",
        "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove", "Vinte", "Vinte e Um", "Vinte e Dois",
        "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco", "Vinte e Seis", "Vinte e Sete", "Vinte e Oito", "Vinte e Nove",
        "Trinta", "Trinta e Um"};
    const QStringList espanhol = {
        "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve", "Diez", "Once", "Doce", "Trece",
        "Catorce", "Quince", "Dieciséis", "Diecisiete", "Dieciocho", "Diecinueve", "Veinte", "Veintiuno", "Veintidós",
        "Veintitrés", "Veinticuatro", "Veinticinco", "Veintiséis", "Veintisiete", "Veintiocho", "Veintinueve", "Treinta",
        "Treinta y uno"};
    // The lists start at index 0 and the days at 1, so day 31 is compared with entry 30.
    for (int dia = 1; dia <= 31; ++dia) {
        EXPECT_EQ(DiaExtenso(dia), portugues[dia - 1]) << dia;
        EXPECT_EQ(DiaExtenso(dia, true), espanhol[dia - 1]) << dia;
    }
    // A day outside 1 to 31 gives an empty text in either language, rather than an error.
    EXPECT_TRUE(DiaExtenso(0).isEmpty());
    EXPECT_TRUE(DiaExtenso(32, true).isEmpty());

    // Day 5 shows the two forms apart: spelled out as "Cinco" in the due date, and padded to "05"
    // in the long date.
    const QDate d(2026, 3, 5);
    EXPECT_EQ(VencimentoDocumento(d, false), "Cinco dia(s) do mes de Março de 2026");
    EXPECT_EQ(VencimentoDocumento(d, true), "Cinco dia(s) del mes de Marzo de 2026");
    EXPECT_EQ(DataPorExtenso(d, false), "05 de Março de 2026");
    EXPECT_EQ(DataMesAbreviado(QDate(2026, 2, 9)), "09/FEV/2026");
}

TEST(DocumentosFinanceiros, HeadsInWordsDropTheCurrencyAndNumbersTakeTheirPattern)
{
    // The last word goes whether it is "Real" or "Reais", and the rest becomes lower case, so
    // "Quarenta e Dois Reais" leaves "quarenta e dois". An amount in words can thus serve as a
    // count of heads.
    const struct {
        const char* banco;
        const char* cabecas;
    } casos[] = {{"Quarenta e Dois Reais", "quarenta e dois"}, {"Um Real", "um"}, {"mil e um reais", "mil e um"}};
    for (const auto& c : casos)
        EXPECT_EQ(CabecasPorExtenso(QString::fromUtf8(c.banco)), QString::fromUtf8(c.cabecas)) << c.banco;

    // The last digit is split off and the rest padded to eight places: 1234567 becomes 00123456
    // and 7. A number already in that form is unchanged, and an empty one stays empty instead of
    // turning into zeros.
    EXPECT_EQ(NumeroComDigito("80012345-6"), "80012345-6");
    EXPECT_EQ(NumeroComDigito("1234567"), "00123456-7");
    EXPECT_EQ(NumeroComDigito(""), "");
    // Of the pairs tried, 1 with 1 gives "NFe"; changing either value falls back to "NFF".
    EXPECT_EQ(EspecieDocumentoRecibo(0, 1), "NFF");
    EXPECT_EQ(EspecieDocumentoRecibo(1, 2), "NFF");
    EXPECT_EQ(EspecieDocumentoRecibo(1, 1), "NFe");
}

// Builds an instalment in which just the amount, the due date and the net value vary. The amounts
// in words are fixed and do not follow `valor`, and each instalment gets the same payable key, so
// a test that must tell two apart has to change it.
ParcelaDocumento parcela(double valor, const QDate& vencimento, double liquido)
{
    ParcelaDocumento p;
    p.idAcertoFormaPagamento = 21;
    p.sequencialTituloPagar = 27321;
    p.vencimento = vencimento;
    p.valor = valor;
    p.valorExtenso = QString::fromUtf8("MIL E QUINHENTOS REAIS");
    p.valorTotalExtenso = QString::fromUtf8("MIL QUINIENTOS GUARANÍES");
    p.nome = "JOAO BATISTA DE OLIVEIRA";
    p.rgInscricao = "28.311.133-3";
    p.uf = "MS";
    p.cidade = "CORUMBA";
    p.endereco = "FAZENDA SANTA RITA";
    p.cpfCnpj = "123.456.781-43";
    p.notaEntrada = "1002";
    p.emissao = QDate(2026, 2, 20);
    p.valorNota = liquido;
    p.emissaoNota = QDate(2026, 2, 18);
    p.cabecas = 30;
    p.cabecasExtenso = "trinta";
    p.valorLiquido = liquido;
    p.notaEntradaContrato = "1002 emitida em: 18/02/2026";
    p.vencimentoContrato = "05/MAR/2026 - R$ 1.500,00 / 20/MAR/2026 - R$ 1.500,00";
    return p;
}

TEST(DocumentosFinanceiros, ReceiptReferenceFollowsTheRunningSumOfEachPrintout)
{
    // One instalment: "total", also when it matches neither total.
    std::vector<ParcelaDocumento> uma{parcela(3000, QDate(2026, 3, 5), 3000)};
    PreparaRecibos(uma, 1, "NFe", false);
    EXPECT_EQ(uma[0].referencia1, "total líquido da NFe 1002 de 18/02/2026");
    EXPECT_EQ(uma[0].referencia2, uma[0].referencia1);
    // An instalment of 1000 against a net value of 3000 would be "parcial" by its sum, but as the
    // single one it is still called "total".
    std::vector<ParcelaDocumento> diferente{parcela(1000, QDate(2026, 3, 5), 3000)};
    PreparaRecibos(diferente, 1, "NFe", false);
    EXPECT_EQ(diferente[0].referencia1, "total líquido da NFe 1002 de 18/02/2026");

    // Three instalments summing to the net value: partial, partial, balance; and the same again
    // for a second printout of the same rows.
    std::vector<ParcelaDocumento> tres{parcela(1000, QDate(2026, 3, 5), 3000), parcela(1000, QDate(2026, 3, 20), 3000),
                                       parcela(1000, QDate(2026, 4, 5), 3000)};
    // The sums are 1000, 2000 and 3000, and the last meets the net value. The second pass shows
    // that the sum starts again from zero: carried over, it would begin at 4000 and the first
    // receipt would no longer be "parcial".
    for (int vez = 0; vez < 2; ++vez) {
        PreparaRecibos(tres, 3, "NFF", false);
        EXPECT_EQ(tres[0].referencia1, "parcial do total líquido da NFF 1002 de 18/02/2026");
        EXPECT_EQ(tres[1].referencia2, "parcial do total líquido da NFF 1002 de 18/02/2026");
        EXPECT_EQ(tres[2].referencia1, "saldo do total líquido da NFF 1002 de 18/02/2026");
        EXPECT_EQ(tres[2].referencia2, "saldo do total líquido da NFF 1002 de 18/02/2026");
    }

    // Paraguay: the invoice without its kind, the first copy's own spellings.
    PreparaRecibos(tres, 3, "NFe", true);
    // The differences in spacing and accents are deliberate expectations. The first copy of a
    // partial receipt has three spaces before the number and the second has two, and the single
    // receipt's first copy has "liquido" without its accent.
    EXPECT_EQ(tres[0].referencia1, "parcial do total líquido de la factura   1002 de 18/02/2026");
    EXPECT_EQ(tres[0].referencia2, "parcial do total líquido de la factura  1002 de 18/02/2026");
    EXPECT_EQ(tres[2].referencia1, "saldo do total líquido de la factura  1002 de 18/02/2026");
    // The rows prepared in Portuguese above are used again, which also shows that a new call
    // replaces the earlier references.
    PreparaRecibos(uma, 1, "NFe", true);
    EXPECT_EQ(uma[0].referencia1, "total liquido de la factura  1002 de 18/02/2026");
    EXPECT_EQ(uma[0].referencia2, "total líquido de la factura  1002 de 18/02/2026");
}

// --- pages against golden files --------------------------------------------------------------

QString textoDasPaginas(const report::Document& doc)
{
    // The numbered heading before each page makes a text that moves to another page show up as a
    // difference in the golden file.
    QString t;
    for (int i = 0; i < doc.pageCount(); ++i)
        t += QStringLiteral("=== página %1 ===\n").arg(i + 1) + doc.pages[static_cast<size_t>(i)].plainText() + QStringLiteral("\n");
    return t;
}

// Compares the pages with the golden file; a missing file (or TRELM_UPDATE_GOLDEN) writes it.
void confere(const QString& nome, const report::Document& doc)
{
    // The golden files are read from the source tree, so one that is written there can be kept
    // with the code. The PDF goes to a folder relative to the working directory and is not
    // compared.
    const QString pasta = QString::fromStdString(trelm::test::sourcePath("tests/invoicing/golden/documentos"));
    const QString caminho = pasta + QStringLiteral("/") + nome + QStringLiteral(".txt");
    const QString atual = textoDasPaginas(doc);
    // A PDF of the pages beside the test, for a look.
    QDir().mkpath(QStringLiteral("documentos"));
    report::writePdf(doc, QStringLiteral("documentos/") + nome + QStringLiteral(".pdf"), 150);
    QFile f(caminho);
    // The run that writes a golden file is made to fail, so new expected pages cannot pass unseen.
    // The next run, with the file present and the variable unset, does the comparison.
    if (!f.exists() || qEnvironmentVariableIsSet("TRELM_UPDATE_GOLDEN")) {
        QDir().mkpath(pasta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(atual.toUtf8());
        ADD_FAILURE() << "golden file written: " << caminho.toStdString();
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(atual.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome.toStdString();
}

DocumentosFinanceiros dados(Documento documento)
{
    DocumentosFinanceiros d;
    d.documento = documento;
    d.grupoEspecie = "BOVINOS";
    d.empresa.razaoSocial = "FRIGORIFICO MODELO LTDA";
    d.empresa.uf = "MS";
    d.empresa.filial = "RODOVIA BR 262, KM 5";
    d.empresa.endereco = "CAMPO GRANDE-79000-000";
    d.empresa.cidade = "CAMPO GRANDE";
    d.empresa.fone = "(67) 3300-0000";
    d.empresa.cgc = "12.345.678/0001-90";
    d.empresa.inscricao = "28.000.000-1";
    d.emitente = {"CARLOS EDUARDO MENDES", "456.789.124-45", "RUA DAS PALMEIRAS, 45"};
    // The instalment due later comes first, and the second one gets its own key, so finding 27321
    // on a page identifies the first instalment.
    d.parcelas = {parcela(1500, QDate(2026, 3, 20), 3000), parcela(1500, QDate(2026, 3, 5), 3000)};
    d.parcelas[1].sequencialTituloPagar = 27322;
    return d;
}

TEST(DocumentosFinanceiros, EveryInstalmentPrintsTwoCopiesOnItsPage)
{
    const struct {
        const char* nome;
        Documento documento;
    } casos[] = {{"nota_promissoria", Documento::NotaPromissoria},
                 {"nota_promissoria_rural", Documento::NotaPromissoriaRural},
                 {"recibo", Documento::Recibo}};
    for (const auto& c : casos) {
        DocumentosFinanceiros d = dados(c.documento);
        // The receipt is the one document here that prints the reference texts, so its instalments
        // are prepared before the pages are built.
        if (c.documento == Documento::Recibo)
            PreparaRecibos(d.parcelas, 2, "NFe", false);
        const report::Document doc = MontaDocumentosFinanceiros(d)->relatorio.render();
        // Two instalments give two pages, each holding both copies.
        ASSERT_EQ(doc.pageCount(), 2) << c.nome;
        const report::Page& pagina = doc.pages[0];
        EXPECT_EQ(pagina.textsContaining(QString::fromUtf8("1ª Via")).size(), 1u) << c.nome;
        EXPECT_EQ(pagina.textsContaining(QString::fromUtf8("2ª Via")).size(), 1u) << c.nome;
        EXPECT_NE(pagina.findText(QString::fromUtf8("Cópia")), nullptr) << c.nome;
        // The payable's key on the second copy of the rural note and the receipt only.
        EXPECT_EQ(pagina.findText("Chave: 27321") != nullptr, c.documento != Documento::NotaPromissoria) << c.nome;
        confere(QString::fromLatin1(c.nome), doc);
    }
}

TEST(DocumentosFinanceiros, SecondRuralModelAddsTheContractPageWhenAsked)
{
    for (const bool contrato : {false, true}) {
        DocumentosFinanceiros d = dados(Documento::NotaPromissoriaRural);
        d.modelo2 = true;
        d.contrato = contrato;
        // With one instalment, the second page can come from nothing but the contract.
        d.parcelas.resize(1);
        // The second model takes its texts from this record inside the instalment, so it is filled
        // in here. The contract has its own total of 3000, apart from the note's 1500.
        ReciboNpr& r = d.parcelas[0].recibo;
        r.empresa = d.empresa;
        r.emissao = QDate(2026, 2, 20);
        r.vencimento = QDate(2026, 3, 20);
        r.valor = 1500;
        r.valorExtenso = "MIL E QUINHENTOS REAIS";
        r.fornecedor = "JOAO BATISTA DE OLIVEIRA";
        r.cpfCnpj = "123.456.781-43";
        r.banco = "BANCO DO BRASIL";
        r.agencia = "1234";
        r.conta = QString::fromUtf8("NÃO INFORMADO");
        r.observacaoNpr = "Pagamento via TED.";
        r.valorVencimentos = 3000;
        r.valorContratoExtenso = "TRES MIL REAIS";
        const report::Document doc = MontaDocumentosFinanceiros(d)->relatorio.render();
        ASSERT_EQ(doc.pageCount(), contrato ? 2 : 1);
        // The two searches differ by the hyphen after the closing parenthesis, so each finds a
        // different wording and both must appear on the first page.
        EXPECT_FALSE(doc.pages[0].textsContaining("na praça de (CAMPO GRANDE - MS)- a quantia de (MIL E QUINHENTOS").empty());
        EXPECT_FALSE(doc.pages[0].textsContaining("na praça de (CAMPO GRANDE - MS) a quantia de (MIL E QUINHENTOS").empty());
        confere(contrato ? QStringLiteral("nota_promissoria_rural_2_contrato") : QStringLiteral("nota_promissoria_rural_2"), doc);
    }
}

TEST(DocumentosFinanceiros, ParaguayPrintsSpanishDatesAndWords)
{
    DocumentosFinanceiros d = dados(Documento::Recibo);
    // Spanish is asked for twice, here for the layout and again in the call to `PreparaRecibos`
    // for the reference texts. The two have to agree, or the page would mix languages.
    d.espanhol = true;
    d.empresa.cgc = "800123456";
    PreparaRecibos(d.parcelas, 2, "NFe", true);
    const report::Document doc = MontaDocumentosFinanceiros(d)->relatorio.render();
    const QString texto = doc.pages[0].plainText();
    // The total in words is expected here, which `parcela` fills with a Spanish text, and not the
    // Portuguese amount.
    EXPECT_TRUE(texto.contains("MIL QUINIENTOS GUARANÍES"));
    EXPECT_TRUE(texto.contains("20 de Marzo de 2026") || texto.contains("20 de Febrero de 2026"));
    EXPECT_TRUE(texto.contains("CNPJ 80012345-6"));
    EXPECT_TRUE(texto.contains("de la factura"));
    confere(QStringLiteral("recibo_paraguai"), doc);
}

} // namespace
