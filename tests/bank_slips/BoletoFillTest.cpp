// The fill of the printed slip, read from the layouts' fill model (not from pixels).
#include "bank_slips/SlipErrors.h"
#include "platform/Settings.h"
#include "tests/bank_slips/BoletoFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

const TParteBoleto kTodas[] = {pbEntrega, pbRecibo, pbRegistro, pbCompensacao};

// Shorthand for the text a field holds after the fill. The field is looked up by its exact name,
// so the spelling in each part's layout matters.
QString texto(const TBoletoLayout& b, TParteBoleto parte, const char* campo)
{
    return b.Parte(parte).campo(QString::fromUtf8(campo)).texto;
}

// The pictures of a part that hold an image (the bank logos shown).
QStringList logosMostrados(const TParteLayoutBoleto& p)
{
    QStringList nomes;
    // The barcode and imgFixaRecibo are pictures too, but not bank logos; they are left out by
    // name so that the result can be compared with the expected logo alone.
    for (const auto& [nome, c] : p.campos())
        if (c.figura && !c.imagem.isNull() && nome != u"imgCodigoBarras" && nome != u"imgFixaRecibo")
            nomes << nome;
    return nomes;
}

// Base of the fill tests. A test takes a title from slip, changes the fields it is about, fills a
// layout with preparar and reads the fields back part by part. Later changes to the title reach
// the texts only through another call of preparar.
class BoletoFill : public test::BoletoFixture {
protected:
    // Takes the title by non-const reference because the fill writes to it: for bank 021 it leaves
    // the key of the barcode in ChaveASBACE.
    std::unique_ptr<TBoletoLayout> preparar(TgbTitulo& t) { return bank_slips::CriarBoletoPreenchido(t); }
};

} // namespace

// With neither the delivery receipt nor the registration form asked for, those two parts are
// disabled in the model and their captions must be absent from the prepared page as well.
TEST_F(BoletoFill, Bank001WithoutOptionalPartsPrintsReceiptAndCompensationOnOnePage)
{
    auto t = slip(QStringLiteral("001"));
    auto b = preparar(*t);
    ASSERT_EQ(b->Tipo(), TTipoLayoutBoleto::Padrao);
    EXPECT_FALSE(b->Parte(pbEntrega).habilitada);
    EXPECT_TRUE(b->Parte(pbRecibo).habilitada);
    EXPECT_FALSE(b->Parte(pbRegistro).habilitada);
    EXPECT_TRUE(b->Parte(pbCompensacao).habilitada);
    for (TParteBoleto parte : {pbRecibo, pbCompensacao}) {
        EXPECT_EQ(texto(*b, parte, "lblLocalPagamento"), "Local de Pagamento");
        EXPECT_EQ(texto(*b, parte, "txtCodigoBanco"), "001-9");
        EXPECT_EQ(texto(*b, parte, "txtNomeBanco"), "Banco do Brasil SA");
        EXPECT_EQ(b->Parte(parte).campo("txtNomeBanco").fonte, 10);
        EXPECT_EQ(b->Parte(parte).campo("txtLocalPagamento").fonte, 7);
        EXPECT_EQ(texto(*b, parte, "txtLocalPagamento"), "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
        EXPECT_TRUE(logosMostrados(b->Parte(parte)).isEmpty());
    }
    EXPECT_EQ(b->Titulo, " Cobrança - NF123456-1  Banco do Brasil SA - Sacado: José da Silva Pecuária");

    const report::Document doc = b->Preparar();
    // Stops the test here on a wrong page count, since the checks below index the first page.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NE(doc.pages[0].findText("Recibo do Pagador"), nullptr);
    EXPECT_NE(doc.pages[0].findText("Autenticação mecânica - Ficha de Compensação"), nullptr);
    EXPECT_EQ(doc.pages[0].findText("Comprovante de Entrega"), nullptr);
    EXPECT_EQ(doc.pages[0].findText("Ficha de Registro"), nullptr);
    // The compensation form stands at the page's foot.
    const report::TextItem* linha = doc.pages[0].findText(texto(*b, pbCompensacao, "txtLinhaDigitavel3"));
    ASSERT_NE(linha, nullptr);
    // The page is 297 mm high. The typed line may start no higher than 378 pixels, converted to
    // millimetres, above the foot, with 1 mm of tolerance.
    EXPECT_GT(linha->rect.top(), 297 - report::pxToMm(378) - 1);
}

TEST_F(BoletoFill, TheTextsOfEveryPart)
{
    auto t = slip(QStringLiteral("001"));
    // Switches on the two optional parts, so that the loop below meets all four enabled. The two
    // switches have enum types of their own, hence aSim and tSim.
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    t->Cedente.ContaBancaria.CIP = QStringLiteral("865");
    t->AceiteDocumento = adSim;
    t->DescontoAbatimento = Moeda::deCentavos(123450);
    t->ValorOutrosCreditos = Moeda::deCentavos(99);
    // A zero amount is printed as an empty box, not as 0,00; the check on txtValorCobrado below
    // relies on it.
    t->ValorCobrado = Moeda();
    auto b = preparar(*t);
    for (TParteBoleto parte : kTodas) {
        SCOPED_TRACE(parte);
        EXPECT_TRUE(b->Parte(parte).habilitada);
        EXPECT_EQ(texto(*b, parte, "txtDataVencimento"), "10/03/2025");
        // The day of printing, whatever the slip's processing date holds.
        EXPECT_EQ(texto(*b, parte, "txtDataProcessamento"), "17/12/2026");
        // Bank 001 pads the number to eleven digits, 12345 becoming 00000012345, before the hyphen
        // and the check digit are added.
        EXPECT_EQ(texto(*b, parte, "txtNossoNumero"), "00000012345-" + t->DigitoNossoNumero());
        EXPECT_EQ(texto(*b, parte, "txtEspecieMoeda"), "R$");
        EXPECT_EQ(texto(*b, parte, "txtValorDocumento"), "1.234,56");
        EXPECT_EQ(texto(*b, parte, "txtSacadoNome"), "JOSÉ DA SILVA PECUÁRIA");
        EXPECT_EQ(texto(*b, parte, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA");
        EXPECT_EQ(texto(*b, parte, "txtNumeroDocumento"), "NF123456-1");
        // The fields from here on are looked at in the three larger parts only.
        if (parte == pbEntrega)
            continue;
        EXPECT_EQ(texto(*b, parte, "txtSacadoCPFCGC"), "CPF: 123.456.789-09");
        EXPECT_EQ(texto(*b, parte, "txtSacadoRuaNumeroComplemento"), "RUA DAS PALMEIRAS, 100   SALA 2");
        EXPECT_EQ(texto(*b, parte, "txtSacadoCEPBairroCidadeEstado"), "79800-000    CENTRO    DOURADOS    MS");
        EXPECT_EQ(texto(*b, parte, "txtDataDocumento"), "01/12/2026");
        // The registration form spells this field's name differently from the other two, and the
        // lookup goes by name.
        EXPECT_EQ(texto(*b, parte, parte == pbRegistro ? "txtCip" : "txtCIP"), "865");
        EXPECT_EQ(texto(*b, parte, "txtAceite"), "S");
        EXPECT_EQ(texto(*b, parte, "txtEspecieDocumento"), "DM");
        EXPECT_EQ(texto(*b, parte, "txtCarteira"), "09");
        EXPECT_EQ(texto(*b, parte, "txtValorDescontoAbatimento"), "1.234,50");
        EXPECT_EQ(texto(*b, parte, "txtValorMoraMultaB"), "0,99");
        EXPECT_EQ(texto(*b, parte, "txtValorCobrado"), "");
        EXPECT_EQ(texto(*b, parte, "txtCodigoBaixa"), texto(*b, parte, "txtNossoNumero"));
        EXPECT_EQ(texto(*b, parte, "txtInstrucoes"),
                  "Não receber após 30 dias do vencimento\nMulta de 2% após o vencimento");
        // This is the wording when BoletoResponsabilidade is not set to S; it names the payee as
        // the responsible party.
        EXPECT_EQ(texto(*b, parte, "lblInstrucoes"),
                  "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                  "beneficiário.)");
    }
    EXPECT_EQ(texto(*b, pbCompensacao, "txtLinhaDigitavel3"), t->CodigoBarra().LinhaDigitavel());
    EXPECT_FALSE(b->Parte(pbCompensacao).campo("imgCodigoBarras").imagem.isNull());
    // Without the typed line on the payer's receipt its caption stands there.
    EXPECT_FALSE(b->Parte(pbRecibo).campo("txtLinhaDigitavel").visivel);
    EXPECT_TRUE(b->Parte(pbRecibo).campo("lblReciboSacado").visivel);
    EXPECT_FALSE(b->Parte(pbRecibo).campo("lblReciboPagador").visivel);

    // All four parts do not fit one page: the compensation form goes to the foot of a second.
    EXPECT_EQ(b->Preparar().pageCount(), 2);
}

// The counterpart of the default case: with the switch at "1" the typed line takes the place of
// lblReciboSacado, and the other caption, lblReciboPagador, becomes visible.
TEST_F(BoletoFill, TypedLineOnThePayersReceiptWhenThePayeeAsksForIt)
{
    auto t = slip(QStringLiteral("237"));
    t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
    auto b = preparar(*t);
    const TParteLayoutBoleto& r = b->Parte(pbRecibo);
    EXPECT_EQ(r.campo("txtLinhaDigitavel").texto, t->CodigoBarra().LinhaDigitavel());
    EXPECT_TRUE(r.campo("txtLinhaDigitavel").visivel);
    EXPECT_FALSE(r.campo("lblReciboSacado").visivel);
    EXPECT_TRUE(r.campo("lblReciboPagador").visivel);
    EXPECT_EQ(r.campo("lblReciboPagador").texto, "Recibo Pagador");
}

TEST_F(BoletoFill, LogosNamesAndPaymentPlaceCaptions)
{
    // One row is one bank, with or without a correspondent bank, seen in one part. A null nome
    // means that the bank's own name is expected and a null legenda that the caption is not looked
    // at; logo must not be null, because its first character is read.
    struct Caso {
        const char* banco;
        const char* correspondente;
        TParteBoleto parte;
        const char* logo; // the one picture shown, or ""
        // Whether the picture lies in front of the other fields; compared only in rows that name a
        // logo.
        bool naFrente;
        const char* nome;   // the bank-name label
        double fonteNome;   // 0: not looked at
        const char* legenda;
        const char* codigo;
    };
    // The common start of the caption; legenda holds the rest. In the rows that give both, the
    // rest is the name label's text and a closing bracket: 707 gives "DAYCOVAL)" where the name is
    // printed and just ")" where the logo has replaced it.
    const QString agencia = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ");
    const Caso casos[] = {
        {"756", "", pbEntrega, "imgBanco756", true, "", 0, ")", "756-0"},
        {"756", "", pbRecibo, "imgBanco756", true, "", 0, ")", "756-0"},
        {"756", "", pbRegistro, "imgBanco756", true, "", 0, ")", "756-0"},
        {"756", "", pbCompensacao, "imgBanco756", true, "", 0, ")", "756-0"},
        {"707", "", pbRecibo, "imgBanco707", true, "", 0, ")", "707-2"},
        {"707", "", pbRegistro, "imgBanco707", true, "DAYCOVAL", 0, "DAYCOVAL)", "707-2"},
        {"707", "", pbCompensacao, "imgBanco707", true, "DAYCOVAL", 0, "DAYCOVAL)", "707-2"},
        // The delivery receipt has no picture of 707: it keeps the bank's name.
        {"707", "", pbEntrega, "", false, "DAYCOVAL", 0, "DAYCOVAL)", "707-2"},
        {"033", "", pbRecibo, "imgBanco033", false, "", 15, ")", "033-7"},
        {"399", "", pbRecibo, "imgNomeBanco", false, "HSBC", 0, nullptr, "399-9"},
        {"341", "", pbRecibo, "imgBanco341", false, "", 0, nullptr, "341-7"},
        {"748", "", pbRecibo, "imgBanco748", true, "", 0, ")", "748-X"},
        {"094", "", pbRecibo, "imgBanco094", true, "", 0, ")", "094-1"},
        {"329", "", pbCompensacao, "imgBanco329", true, nullptr, 0, nullptr, "329-8"},
        {"004", "", pbRecibo, "", false, nullptr, 8, nullptr, "004-3"},
        {"237", "", pbRecibo, "", false, nullptr, 10, nullptr, "237-2"},
        {"237", "229", pbRecibo, "", false, nullptr, 10, nullptr, "237-2"},
        {"237", "707", pbCompensacao, "", false, nullptr, 10, nullptr, "237-4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 parte %3").arg(c.banco, c.correspondente).arg(c.parte).toStdString());
        auto t = slip(QString::fromUtf8(c.banco));
        // Both optional parts are asked for in every row, because the table also looks at the
        // delivery receipt and the registration form.
        t->ImprimeComprovanteEntrega = aSim;
        t->ImprimeFichaRegistro = tSim;
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromUtf8(c.correspondente);
        auto b = preparar(*t);
        const TParteLayoutBoleto& p = b->Parte(c.parte);
        const QStringList logos = logosMostrados(p);
        if (*c.logo) {
            // The comparison of whole lists also proves that no second logo is shown. It has to
            // stop on failure, since the next line reads the first entry.
            ASSERT_EQ(logos, QStringList{QString::fromUtf8(c.logo)});
            EXPECT_EQ(p.campo(logos[0]).naFrente, c.naFrente);
        } else {
            EXPECT_TRUE(logos.isEmpty()) << logos.join(',').toStdString();
        }
        // An empty string and a null pointer mean different things here: "" expects a blanked
        // label, null expects the name as the bank object gives it.
        const QString nome = c.nome ? QString::fromUtf8(c.nome) : t->Cedente.ContaBancaria.Banco.Nome();
        EXPECT_EQ(p.campo("txtNomeBanco").texto, nome);
        if (c.fonteNome > 0)
            EXPECT_EQ(p.campo("txtNomeBanco").fonte, c.fonteNome);
        if (c.legenda)
            EXPECT_EQ(p.campo("lblLocalPagamento").texto, agencia + QString::fromUtf8(c.legenda));
        // The correspondent can change the printed check digit of the bank code: 237 gives 237-2
        // alone or with 229, but 237-4 with 707.
        EXPECT_EQ(p.campo("txtCodigoBanco").texto, QString::fromUtf8(c.codigo));
    }
}

// Captions that do not follow the pattern of the bank's name in brackets, with the last 237 row as
// a contrast: without a correspondent it does follow the pattern, and with 229 or 707 the caption
// shrinks to its plain form.
TEST_F(BoletoFill, FixedPaymentPlaceCaptions)
{
    const struct {
        const char* banco;
        const char* correspondente;
        const char* legenda;
    } casos[] = {
        {"341", "", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"},
        {"399", "", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
        {"409", "", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."},
        {"329", "", "Local de Pagamento"},
        {"237", "229", "Local de Pagamento"},
        {"237", "707", "Local de Pagamento"},
        {"237", "", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        auto t = slip(QString::fromUtf8(c.banco));
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromUtf8(c.correspondente);
        t->LocalPagamento = QStringLiteral("Pagável em qualquer banco");
        auto b = preparar(*t);
        EXPECT_EQ(texto(*b, pbRecibo, "lblLocalPagamento"), QString::fromUtf8(c.legenda));
        // The payment place is printed in capitals, except for bank 409, which prints it as given.
        EXPECT_EQ(texto(*b, pbRecibo, "txtLocalPagamento"),
                  QStringView(u"409") == QString::fromUtf8(c.banco) ? "Pagável em qualquer banco"
                                                                   : "PAGÁVEL EM QUALQUER BANCO");
    }
}

// Three groups of lines make up the instructions: the title's own, the standard ones built from
// its amounts and dates, and those on fiduciary assignment. The bank and the layout decide their
// order and which of them appear.
TEST_F(BoletoFill, InstructionLinesInTheirOrder)
{
    struct Caso {
        const char* banco;
        const char* correspondente;
        QStringList esperadas;
    };
    const QStringList proprias = {QStringLiteral("Não receber após 30 dias do vencimento"),
                                  QStringLiteral("Multa de 2% após o vencimento")};
    // The standard lines in the order protest, abatement, discount, interest. No discount date is
    // set in the loop below, so that line ends after the amount; no abatement date is set there
    // either, and its line shows the due date, 10/03/2025.
    const QStringList padrao = {
        QStringLiteral("Protestar em 25/03/2025"),
        QStringLiteral("Conceder abatimento de R$ 1.500,00 para pagamento até 10/03/2025"),
        QStringLiteral("Conceder desconto de R$ 10,00"),
        QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 11/03/2025")};
    // Expected when the correspondent bank is 320. The payee's name stands here as typed, not in
    // capitals as in the name field.
    const QStringList fiduciarias = {
        QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a Frigorífico Boa Carne Ltda"),
        QStringLiteral("Frigorífico Boa Carne Ltda CNPJ: 12345678000195"),
        QStringLiteral("Rodovia BR-163, km 12 - 79100000 Distrito Industrial Campo Grande MS")};
    // Bank 329 puts the title's own lines first; the other banks in the table put them after the
    // standard ones. The fiduciary lines come last wherever they are printed.
    const Caso casos[] = {
        {"329", "", proprias + padrao},
        {"001", "", padrao + proprias},
        {"001", "320", padrao + proprias + fiduciarias},
        {"329", "320", proprias + padrao + fiduciarias},
        // The layouts of their own: 104 has the fiduciary lines, 021 none, the unregistered
        // slips of 399 only the last two.
        {"104", "320", padrao + proprias + fiduciarias},
        {"021", "320", padrao + proprias},
        {"399", "320", padrao + proprias + fiduciarias.mid(1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco, c.correspondente).toStdString());
        auto t = slip(QString::fromUtf8(c.banco));
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromUtf8(c.correspondente);
        // Bank 399 gets its own layout only for unregistered slips; left registered, this row
        // would test the standard layout instead.
        if (t->CodigoBancoNormalizado() == u"399")
            t->CobrancaRegistrada = 0;
        t->GeraObsevacaoPadraoVariaveis = 1;
        t->DataProtesto = QDate(2025, 3, 25);
        t->ValorAbatimento = Moeda::deCentavos(150000);
        t->ValorDesconto = Moeda::deCentavos(1000);
        t->ValorMoraJuros = Moeda::deCentavos(41);
        t->DataMoraJuros = QDate(2025, 3, 11);
        auto b = preparar(*t);
        // The list in the layout and the printed field are checked separately: the field holds the
        // same lines joined by line breaks.
        EXPECT_EQ(b->Instrucoes, c.esperadas);
        EXPECT_EQ(texto(*b, pbCompensacao, "txtInstrucoes"), c.esperadas.join('\n'));
    }

    // Without the switch the standard texts stay out; dates given are printed.
    auto t = slip(QStringLiteral("001"));
    // An amount alone is not enough: with GeraObsevacaoPadraoVariaveis not yet set, this discount
    // must leave no trace in the instructions.
    t->ValorDesconto = Moeda::deCentavos(1000);
    EXPECT_EQ(preparar(*t)->Instrucoes, proprias);
    t->GeraObsevacaoPadraoVariaveis = 1;
    // The discount date is set before the abatement and falls after it, yet the abatement line is
    // expected first: the order is fixed. Protest and interest, which get no values here, leave no
    // line behind.
    t->DataDesconto = QDate(2025, 3, 5);
    t->ValorAbatimento = Moeda::deCentavos(200);
    t->DataAbatimento = QDate(2025, 3, 1);
    EXPECT_EQ(preparar(*t)->Instrucoes,
              QStringList({QStringLiteral("Conceder abatimento de R$ 2,00 para pagamento até 01/03/2025"),
                           QStringLiteral("Conceder desconto de R$ 10,00 para pagamento até 05/03/2025")})
                  + proprias);
}

TEST_F(BoletoFill, PortfolioGuarantorAndResponsibility)
{
    auto t = slip(QStringLiteral("033"));
    // On bank 033 portfolio 101 is printed as RCR. The second half of the test uses 102 to show
    // that the replacement depends on the portfolio and not just on the bank.
    t->Carteira = QStringLiteral("101");
    t->SacadoAvalista.Nome = QStringLiteral("Maria Avalista");
    t->SacadoAvalista.TipoInscricao = tiPessoaFisica;
    t->SacadoAvalista.NumeroCPFCGC = QStringLiteral("12345678000195");
    // S moves the responsibility named in the instructions caption from the payee to the
    // guarantor.
    t->Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    auto b = preparar(*t);
    for (TParteBoleto parte : {pbRecibo, pbCompensacao}) {
        EXPECT_EQ(texto(*b, parte, "txtCarteira"), "RCR");
        EXPECT_EQ(texto(*b, parte, "lblSacadoAvalista"), "Sacador / Avalista ");
        EXPECT_EQ(texto(*b, parte, "txtSacadoAvalistaNome"), "MARIA AVALISTA");
        // A guarantor with a CPF is printed as a CNPJ all the same.
        EXPECT_EQ(texto(*b, parte, "txtSacadoAvalistaCPFCGC"), "CNPJ: 12.345.678/0001-95");
        EXPECT_EQ(texto(*b, parte, "lblInstrucoes"),
                  "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                  "Sacador/Avalista.)");
    }

    // No guarantor: caption and fields emptied.
    t->SacadoAvalista.Nome.clear();
    t->Carteira = QStringLiteral("102");
    b = preparar(*t);
    EXPECT_EQ(texto(*b, pbRecibo, "lblSacadoAvalista"), "");
    EXPECT_EQ(texto(*b, pbRecibo, "txtSacadoAvalistaNome"), "");
    EXPECT_EQ(texto(*b, pbRecibo, "txtSacadoAvalistaCPFCGC"), "");
    EXPECT_NE(texto(*b, pbRecibo, "txtCarteira"), "RCR");
}

// The payee's block has two arrangements, chosen by whether an address is given. Correspondent
// banks 637 and 707 each add something to the name, and the test changes correspondent and address
// together to cover both arrangements.
TEST_F(BoletoFill, PayeeNameAndAddressPositions)
{
    auto t = slip(QStringLiteral("001"));
    t->ImprimeFichaRegistro = tSim;
    t->ImprimeComprovanteEntrega = aSim;
    t->Cedente.EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12 - Campo Grande/MS");
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637");
    auto b = preparar(*t);
    // With an address the name starts at 48, and in each part the caption lies 2 below the top of
    // the name and the address 13 below it: 61, 63 and 74 on the receipt.
    const struct {
        TParteBoleto parte;
        QPointF nome;
        double endereco, legenda;
    } com[] = {{pbRecibo, {48, 61}, 74, 63}, {pbRegistro, {48, 59}, 72, 61}, {pbCompensacao, {48, 63}, 76, 65}};
    for (const auto& c : com) {
        SCOPED_TRACE(c.parte);
        const TParteLayoutBoleto& p = b->Parte(c.parte);
        EXPECT_EQ(p.campo("txtNomeCedente").texto, "FRIGORÍFICO BOA CARNE LTDA      CNPJ: 12345678000195");
        EXPECT_EQ(p.campo("txtNomeCedente").posicao.topLeft(), c.nome);
        EXPECT_EQ(p.campo("txtEnderecoCedente").texto, t->Cedente.EnderecoCedente);
        EXPECT_TRUE(p.campo("txtEnderecoCedente").visivel);
        EXPECT_EQ(p.campo("txtEnderecoCedente").posicao.top(), c.endereco);
        EXPECT_EQ(p.campo("lblCedente").posicao.top(), c.legenda);
    }
    // The 637 rule stays out of the delivery receipt; the 707 rule goes everywhere.
    EXPECT_EQ(texto(*b, pbEntrega, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA");
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("707");
    t->Cedente.EnderecoCedente.clear();
    b = preparar(*t);
    EXPECT_EQ(texto(*b, pbEntrega, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA / BANCO DAYCOVAL S.A");
    // Without an address the name moves left to 8 and below the caption, which moves up: on the
    // compensation form from 65 to 61, with the name at 72.
    const struct {
        TParteBoleto parte;
        QPointF nome;
        double legenda;
    } sem[] = {{pbRecibo, {8, 71}, 61}, {pbRegistro, {8, 68}, 59}, {pbCompensacao, {8, 72}, 61}};
    for (const auto& c : sem) {
        SCOPED_TRACE(c.parte);
        const TParteLayoutBoleto& p = b->Parte(c.parte);
        EXPECT_EQ(p.campo("txtNomeCedente").texto, "FRIGORÍFICO BOA CARNE LTDA / BANCO DAYCOVAL S.A");
        EXPECT_EQ(p.campo("txtNomeCedente").posicao.topLeft(), c.nome);
        // Hidden and emptied both: the layout is filled anew, so nothing of the address from the
        // first fill may remain.
        EXPECT_FALSE(p.campo("txtEnderecoCedente").visivel);
        EXPECT_EQ(p.campo("txtEnderecoCedente").texto, "");
        EXPECT_EQ(p.campo("lblCedente").posicao.top(), c.legenda);
    }
}

// Unregistered slips of bank 341 keep the standard layout, unlike those of 399, but lose the
// portfolio, the value boxes and two of their captions. The amounts are set to R$ 1,00 so that an
// empty box cannot come from a zero value.
TEST_F(BoletoFill, UnregisteredItauLeavesPortfolioAndValueBoxesOut)
{
    auto t = slip(QStringLiteral("341"));
    t->CobrancaRegistrada = 0;
    t->DescontoAbatimento = Moeda::deCentavos(100);
    t->ValorOutrosCreditos = Moeda::deCentavos(100);
    t->ValorCobrado = Moeda::deCentavos(100);
    auto b = preparar(*t);
    ASSERT_EQ(b->Tipo(), TTipoLayoutBoleto::Padrao);
    for (const char* campo : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorMoraMultaB", "txtValorCobrado",
                              "lblOutrasDeducoes", "lblOutrosAcrescimos"})
        EXPECT_EQ(texto(*b, pbRecibo, campo), "") << campo;
    // The same title, now registered, brings the amounts and captions back, which ties their
    // absence to this flag.
    t->CobrancaRegistrada = 1;
    b = preparar(*t);
    EXPECT_EQ(texto(*b, pbRecibo, "txtValorCobrado"), "1,00");
    EXPECT_EQ(texto(*b, pbRecibo, "lblOutrosAcrescimos"), "(+) Outros Acréscimos");
}

TEST_F(BoletoFill, Bank104LayoutShowsItsLogoAndAlwaysTheTypedLine)
{
    auto t = slip(QStringLiteral("104"));
    t->ImprimeFichaRegistro = tSim;
    t->ImprimeComprovanteEntrega = aSim;
    // The switch for the typed line on the payer's receipt is emptied on purpose: this layout has
    // to print the line regardless, in a field of its own, txtLinhaDigitavel4.
    t->Cedente.LinhaDigitavelRecibPagador.clear();
    t->Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    auto b = preparar(*t);
    ASSERT_EQ(b->Tipo(), TTipoLayoutBoleto::Banco104);
    for (TParteBoleto parte : kTodas) {
        SCOPED_TRACE(parte);
        EXPECT_EQ(logosMostrados(b->Parte(parte)), QStringList{"imgNomeBanco"});
        EXPECT_EQ(texto(*b, parte, "txtNomeBanco"), "");
        EXPECT_EQ(texto(*b, parte, "lblLocalPagamento"), "Local de Pagamento");
        EXPECT_EQ(texto(*b, parte, "txtCodigoBanco"), "104-0");
        EXPECT_EQ(texto(*b, parte, "txtEspecieMoeda"), "R$");
    }
    EXPECT_EQ(texto(*b, pbRecibo, "txtLinhaDigitavel4"), t->CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(texto(*b, pbRecibo, "lblReciboSacado"), "Recibo do Pagador");
    EXPECT_EQ(texto(*b, pbRecibo, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    // Differs from the caption on the receipt by the full stop before the bracket.
    EXPECT_EQ(texto(*b, pbRegistro, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
    EXPECT_EQ(texto(*b, pbCompensacao, "txtCodigoBaixa"), texto(*b, pbCompensacao, "txtNossoNumero"));
    const report::Document doc = b->Preparar();
    EXPECT_NE(doc.pages[0].findText("(+) Mora/Multa/Juros"), nullptr);
    EXPECT_NE(doc.pages[0].findText("(-) Outras Deduções/Abatimentos"), nullptr);

    // The bank's service notice on the payer's receipt, printed: its three lines of telephone
    // numbers and web address, unless the installation keeps its own wording for a line.
    const QString avisos[] = {texto(*b, pbRecibo, "txtAviso1"), texto(*b, pbRecibo, "txtAviso2"),
                              texto(*b, pbRecibo, "txtAviso3")};
    for (const QString& aviso : avisos) {
        SCOPED_TRACE(aviso.toStdString());
        EXPECT_TRUE(aviso.contains(QRegularExpression(QStringLiteral("0800 7\\d\\d \\d{4}"))));
        EXPECT_NE(doc.pages[0].findText(aviso), nullptr);
    }
    EXPECT_TRUE(avisos[2].contains(QStringLiteral("caixa.gov.br")));
    // The settings object is shared by the whole process. The override has to be in place while
    // the layout is filled and is removed straight afterwards, before the checks, so that it does
    // not reach other tests. It touches the second line alone.
    platform::Settings::instance().setOverride("TRELM_BOLETO104_AVISO_2", "Atendimento: 0800 000 0000");
    b = preparar(*t);
    platform::Settings::instance().clearOverrides();
    EXPECT_EQ(texto(*b, pbRecibo, "txtAviso1"), avisos[0]);
    EXPECT_EQ(texto(*b, pbRecibo, "txtAviso2"), "Atendimento: 0800 000 0000");
    EXPECT_EQ(texto(*b, pbRecibo, "txtAviso3"), avisos[2]);
}

// Guards against printing a stale key. The title carries the key of its previous barcode when it
// is filled for a new number, and the layout must show the key of the new barcode.
TEST_F(BoletoFill, Bank021PrintsTheKeyOfItsOwnBarcodeAfterAnotherSlip)
{
    auto t = slip(QStringLiteral("021"));
    t->ImprimeFichaRegistro = tSim;
    auto primeiro = preparar(*t);
    const QString chavePrimeiro = t->ChaveASBACE;
    // The key is the free field of the barcode, the 25 digits from index 19 on.
    ASSERT_EQ(chavePrimeiro.size(), 25);

    // The same slip object filled for another title, then printed.
    t->NossoNumero = QStringLiteral("54321");
    // Puts the old key in place explicitly, so that the test does not depend on what the first
    // fill left there.
    t->ChaveASBACE = chavePrimeiro;
    auto b = preparar(*t);
    ASSERT_EQ(b->Tipo(), TTipoLayoutBoleto::Banco021);
    const QString chave = t->CodigoBarra().Codigo.mid(19);
    // If both numbers gave the same key, the checks below would pass with a stale one too, so the
    // test stops here.
    ASSERT_NE(chave, chavePrimeiro);
    EXPECT_EQ(texto(*b, pbRecibo, "txtChaveASBACE1"), "CHAVE ASBACE: " + chave);
    EXPECT_EQ(texto(*b, pbRegistro, "txtChaveASBACE2"), "CHAVE ASBACE: " + chave);
    EXPECT_EQ(texto(*b, pbCompensacao, "txtChaveASBACE3"), "CHAVE ASBACE: " + chave);
    // The first layout holds its own copy of the text and is not affected by the second fill.
    EXPECT_EQ(texto(*primeiro, pbRecibo, "txtChaveASBACE1"), "CHAVE ASBACE: " + chavePrimeiro);
    for (TParteBoleto parte : {pbRecibo, pbRegistro, pbCompensacao}) {
        EXPECT_EQ(logosMostrados(b->Parte(parte)), QStringList{"imgNomeBancoBanestes"});
        // The field does not exist in this layout at all, so it has to be asked for with tem and
        // not read.
        EXPECT_FALSE(b->Parte(parte).tem("txtNomeBanco"));
        EXPECT_EQ(b->Parte(parte).campo("txtLocalPagamento").fonte, 8);
    }
    EXPECT_EQ(texto(*b, pbRecibo, "lblLocalPagamento"),
              "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    // The compensation form never shows the payee's address.
    t->Cedente.EnderecoCedente = QStringLiteral("Rodovia BR-163");
    // With an address the receipt shows it, while the compensation form keeps the name at the
    // position used for slips without one.
    b = preparar(*t);
    EXPECT_TRUE(b->Parte(pbRecibo).campo("txtEnderecoCedente").visivel);
    EXPECT_FALSE(b->Parte(pbCompensacao).campo("txtEnderecoCedente").visivel);
    EXPECT_EQ(b->Parte(pbCompensacao).campo("txtNomeCedente").posicao.topLeft(), QPointF(8, 72));
}

// The same bank has two layouts, chosen by CobrancaRegistrada. The first half covers the
// unregistered one, which leaves several boxes blank; the second half registers the same title and
// expects the standard layout with those boxes filled.
TEST_F(BoletoFill, UnregisteredAndRegisteredHsbc)
{
    auto t = slip(QStringLiteral("399"));
    t->CobrancaRegistrada = 0;
    t->ImprimeFichaRegistro = tSim;
    t->Parcela = QStringLiteral("2/3");
    auto b = preparar(*t);
    ASSERT_EQ(b->Tipo(), TTipoLayoutBoleto::SemRegistro);
    EXPECT_EQ(b->Titulo, "Cobrança - NF123456-1 - HSBC - Sacado: José da Silva Pecuária");
    for (TParteBoleto parte : {pbRecibo, pbRegistro, pbCompensacao}) {
        SCOPED_TRACE(parte);
        // No check digit, though the account asks for it, and no write-off code.
        EXPECT_EQ(texto(*b, parte, "txtNossoNumero"), "12345");
        EXPECT_EQ(texto(*b, parte, "txtCodigoBaixa"), "");
        EXPECT_EQ(texto(*b, parte, "txtEspecieMoeda"), "REAL");
        EXPECT_EQ(texto(*b, parte, "txtParcela"), "2/3");
        EXPECT_EQ(texto(*b, parte, "txtAgenciaCodigoCedente"), "24680");
        EXPECT_EQ(texto(*b, parte, "txtEspecieDocumento"), "");
        EXPECT_EQ(texto(*b, parte, "txtAceite"), "");
        EXPECT_EQ(texto(*b, parte, "txtDataProcessamento"), "");
        EXPECT_EQ(texto(*b, parte, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA      CNPJ: 12345678000195");
        EXPECT_EQ(texto(*b, parte, "txtNomeBanco"), "HSBC");
        EXPECT_EQ(logosMostrados(b->Parte(parte)), QStringList{"imgNomeBanco"});
        EXPECT_EQ(texto(*b, parte, "lblLocalPagamento"),
                  "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    }
    // This layout has no typed line on the receipt; the line appears on the compensation form
    // only.
    EXPECT_FALSE(b->Parte(pbRecibo).tem("txtLinhaDigitavel"));
    EXPECT_EQ(texto(*b, pbRecibo, "txtCedenteRuaNumeroComplementoBairro"), "Rodovia BR-163");
    EXPECT_EQ(texto(*b, pbRecibo, "txtCedenteCEPEstado"), "Galpão 3");
    EXPECT_EQ(texto(*b, pbCompensacao, "txtLinhaDigitavel3"), t->CodigoBarra().LinhaDigitavel());
    const report::Document doc = b->Preparar();
    EXPECT_NE(doc.pages[0].findText("CNR - COBRANÇA NÃO REGISTRADA"), nullptr);
    EXPECT_NE(doc.pages[0].findText("Recibo do Sacado"), nullptr);

    t->CobrancaRegistrada = 1;
    b = preparar(*t);
    ASSERT_EQ(b->Tipo(), TTipoLayoutBoleto::Padrao);
    // Registered, the number is padded to ten digits and gets its check digit, 12345 becoming
    // 0000012345 and a hyphen; unregistered it was printed as it stands.
    EXPECT_EQ(texto(*b, pbRecibo, "txtNossoNumero"), "0000012345-" + t->DigitoNossoNumero());
    EXPECT_EQ(texto(*b, pbRecibo, "txtCodigoBaixa"), texto(*b, pbRecibo, "txtNossoNumero"));
    EXPECT_EQ(texto(*b, pbRecibo, "txtEspecieDocumento"), "PD");
    EXPECT_EQ(texto(*b, pbRecibo, "txtEspecieMoeda"), "REAL");
}

// Registration changes the layout for bank 399 but not for 104. The code 21 without its leading
// zero must still be taken as bank 021.
TEST_F(BoletoFill, LayoutChoice)
{
    const struct {
        const char* banco;
        int registrada;
        TTipoLayoutBoleto tipo;
    } casos[] = {
        {"399", 0, TTipoLayoutBoleto::SemRegistro}, {"399", 1, TTipoLayoutBoleto::Padrao},
        {"104", 0, TTipoLayoutBoleto::Banco104},    {"104", 1, TTipoLayoutBoleto::Banco104},
        {"21", 1, TTipoLayoutBoleto::Banco021},     {"341", 0, TTipoLayoutBoleto::Padrao},
        {"001", 1, TTipoLayoutBoleto::Padrao},
    };
    for (const auto& c : casos) {
        // A bare title is enough: the choice is made from the bank code and the registration flag,
        // before any fill.
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromUtf8(c.banco));
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(bank_slips::TipoLayoutBoleto(t), c.tipo) << c.banco << " " << c.registrada;
    }
}

// A blank number, or one made up of zeros, is refused and quoted in the message as it was typed;
// letters give a conversion error. For the unknown bank 999 the message depends on whether the
// check digit is to be printed: with 1 it speaks of the slips for that bank, with 0 of the bank
// itself.
TEST_F(BoletoFill, NossoNumeroAndMissingBankStopTheFill)
{
    const struct {
        const char* banco;
        const char* nossoNumero;
        int imprimirDigito;
        const char* mensagem;
    } casos[] = {
        {"001", "", 1, "Nosso Número em branco ou Inválido ()!"},
        {"001", "0", 1, "Nosso Número em branco ou Inválido (0)!"},
        {"001", "0000", 1, "Nosso Número em branco ou Inválido (0000)!"},
        {"104", "", 1, "Nosso Número em branco ou Inválido ()!"},
        {"399", "0", 1, "Nosso Número em branco ou Inválido (0)!"},
        {"001", "12A", 1, "'12A' não é um valor inteiro válido"},
        {"999", "123", 1, "Os boletos para o banco 999 não estão disponíveis"},
        {"999", "123", 0, "O banco 999 não está disponível"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.banco, c.nossoNumero).toStdString());
        auto t = slip(QString::fromUtf8(c.banco));
        // Takes bank 399 through the layout for unregistered slips, which must refuse a zero
        // number even though it prints no check digit.
        if (t->CodigoBancoNormalizado() == u"399")
            t->CobrancaRegistrada = 0;
        t->NossoNumero = QString::fromUtf8(c.nossoNumero);
        t->Cedente.ContaBancaria.ImprimirDigitoBoleto = c.imprimirDigito;
        try {
            preparar(*t);
            // Reached only when the fill goes through; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const bank_slips::SlipError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}
