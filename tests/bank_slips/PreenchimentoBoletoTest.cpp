// Filling a slip from a row of the title query: the rules of single banks, values by value
// option and profile, the payer, the observation text with its placeholders, the profile lines
// and the eight stored lines, over fixture rows.
#include "bank_slips/PreenchimentoBoleto.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <stdexcept>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Stands in for the lookups the fill makes beside its main row. It returns fixed answers and
// remembers which bank and account the observation text was asked for, so that tests can check the
// choice as well as the text.
class FontesFixas : public FontesPreenchimento {
public:
    // Tests define columns on these two rows before the fill runs. Left alone, they are rows
    // without columns.
    LinhaBoleto agenciaLinha;
    LinhaBoleto observacao;
    // Holds the bank of the latest observacaoBanco call, and contaPedida its account. A later call
    // overwrites both, so each is checked right after the fill it belongs to.
    QString bancoPedido;
    QVariant contaPedida;
    // When set, numeroNota throws, which lets a test see what becomes of a placeholder whose value
    // cannot be fetched.
    bool notaFalha = false;

    LinhaBoleto agencia(const QVariant&, const QVariant&) override { return agenciaLinha; }
    LinhaBoleto observacaoBanco(const QString& banco, const QVariant& conta) override
    {
        bancoPedido = banco;
        contaPedida = conta;
        return observacao;
    }
    QString numeroNota(double) override
    {
        if (notaFalha)
            throw std::runtime_error("falhou");
        // The fixed answers differ from one another (4711, 88, 1500, 32), so a value put in the
        // wrong place shows up in the filled text.
        return QStringLiteral("4711");
    }
    QString numeroPedido(double) override { return QStringLiteral("88"); }
    QString codigoCliente(double) override { return QStringLiteral("1500"); }
    QString codigoAgente(double) override { return QStringLiteral("32"); }
};

// A title of bank 237 with every column the fill reads.
LinhaBoleto linhaBase()
{
    // Each call returns a row of its own, so a test can change columns without affecting others.
    // Defining a column again replaces its value, and the tests rely on that to vary one or two
    // columns of this base. Numbers are given as doubles and dates as QDateTime.
    LinhaBoleto l;
    l.define("SEQUENCIAL_TITULO_RECEBER", 10.0)
        .define("CODIGO_BANCO", 237.0)
        .define("LOCAL_PAGAMENTO", "PAGÁVEL EM QUALQUER BANCO")
        .define("CIDADE", "CAMPO GRANDE")
        .define("UF", "MS")
        .define("CEP", "79000000")
        .define("BAIRRO", "CENTRO")
        .define("ENDERECO", "RUA DAS FLORES, 10")
        .define("DATA_VENCIMENTO", QDateTime(QDate(2026, 12, 20), QTime(0, 0)))
        .define("DATA_EMISSAO", QDateTime(QDate(2026, 11, 20), QTime(0, 0)))
        .define("NUMERO_TITULO", "NF 12/3")
        .define("VALOR", 1000.0)
        .define("VALOR_DESCONTO", 20.0)
        .define("DATA_DESCONTO", QDateTime(QDate(2026, 12, 10), QTime(0, 0)))
        .define("DESCONTO", 2.0)
        .define("MORA_DIARIA", 0.33)
        .define("PERCENTUAL_MORA_DIARIA", 0.33)
        .define("MULTA", 2.0)
        .define("MULTA_TITULO", 2.0)
        .define("VALOR_MULTA", 20.0)
        .define("DIAS_PROTESTO", 5.0)
        .define("CODIGO_CEDENTE", "12345")
        .define("DIGITO_CEDENTE", "6")
        .define("CODIGO_EMPRESA_BANCO", "998877")
        .define("CODIGO_CEDENTE_DAYCOVAL", "777")
        .define("DIGITO_CEDENTE_DAYCOVAL", "1")
        .define("OPERACAO_DAYCOVAL", "OP9")
        .define("CONTA_CORRENTE_DEFAULT", "45678")
        .define("DIGITO_CONTA_CORRENTE_DEFAULT", "9")
        .define("NOME_CLIENTE", "FRIGORIFICO CLIENTE LTDA")
        .define("CNPJ_CLIENTE", "12.345.678/0001-90")
        .define("TIPO_INSCRICAO", "J")
        .define("CARTEIRA", "09")
        .define("CARTEIRA_IMPRESSAO", "09")
        .define("COBRANCA_REGISTRADA", 1.0)
        .define("TIPO_IDENTIFICADOR_BOLETO", 4.0)
        .define("EMPRESA_LOCAL", 1.0)
        .define("NOTA_SAIDA", 4711.0)
        .define("CODIGO_CLIENTE_REPRESENTANTE", "1500/32")
        .define("DESCONTO_ABATIMENTO", 15.5);
    return l;
}

// Keeps the slip beside the result of its fill, so a test can inspect both, or pass the same slip
// through a second fill.
struct Preenchido {
    TgbTitulo boleto;
    ResultadoPreenchimento r;
};

// Uses a new PreenchimentoBoleto for each call, so nothing held in that object passes between
// calls. The slip belongs to the caller and is not cleared here.
void preenche(Preenchido& p, const LinhaBoleto& linha, const ContextoPreenchimento& ctx, FontesFixas& fontes)
{
    PreenchimentoBoleto fill(ctx, fontes);
    p.r = fill.Preenche(linha, p.boleto);
}

// Carteira is called on the class itself, without a fill or its sources: the portfolio text
// follows from the row, the bank and the billing profile alone.
TEST(PreenchimentoBoleto, PortfolioByBankAndSettings)
{
    struct Caso {
        int banco;
        QVariant impressao;
        int registrada;
        int tipoCobranca;
        QString metodo;
        QString esperado;
    };
    // With no print portfolio, 237 falls back to the row's 09, while 453, 399 and 741 give fixed
    // texts and 422 depends on the profile. When a print portfolio of 11 is present, 237 takes it
    // but 741 stays at 19. Bank 399 takes it only with collection type 1, and otherwise still
    // chooses CSB or CNR by the registered flag.
    const Caso casos[] = {
        {453, QVariant(), 1, 0, "", "CS-46"},
        {422, QVariant(), 1, 0, "METODO_H", "02"},
        {422, QVariant(), 1, 0, "METODO_A", "09"},
        {399, QVariant(), 1, 0, "", "CSB"},
        {399, QVariant(), 0, 0, "", "CNR"},
        {741, QVariant(), 1, 0, "", "19"},
        {237, QVariant(), 1, 0, "", "09"},
        {741, "11", 1, 0, "", "19"},
        {399, "11", 1, 0, "", "CSB"},
        {399, "11", 0, 0, "", "CNR"},
        {399, "11", 1, 1, "", "11"},
        {237, "11", 1, 0, "", "11"},
    };
    for (const Caso& c : casos) {
        LinhaBoleto l = linhaBase();
        l.define("CODIGO_BANCO", double(c.banco))
            .define("CARTEIRA_IMPRESSAO", c.impressao)
            .define("COBRANCA_REGISTRADA", double(c.registrada))
            .define("TIPO_COBRANCA_CARTEIRA", double(c.tipoCobranca));
        EXPECT_EQ(PreenchimentoBoleto::Carteira(l, c.banco, c.metodo), c.esperado) << c.banco << " " << c.esperado.toStdString();
    }
}

// Covers the rules that replace the module, payee code, check digit or agreement code for single
// banks, and the default payment place.
TEST(PreenchimentoBoleto, BankRulesOfPayeeCodeAndModule)
{
    struct Caso {
        int banco;
        QString codigo;
        bool direta;
        QString modulo, cedente, digito, convenio;
        bool sete;
    };
    // The payee code is normally padded with zeros to nine digits, 12345 giving 000012345. Bank 33
    // leaves a seven-digit code as it is, but pads one of eight digits. Bank 104 pads both lengths
    // and sets the seven-position mark only for seven digits. Banks 107 and 741 use the module of
    // 237. Bank 707 takes its code, digit and agreement from other columns, except when printing
    // directly, where the ordinary ones apply.
    const Caso casos[] = {
        {107, "12345", false, "237", "000012345", "6", "998877", false},
        {741, "12345", false, "237", "000012345", "6", "998877", false},
        {707, "12345", false, "707", "000000777", "1", "OP9", false},
        {224, "12345", false, "224", "000012345", "6", "OP9", false},
        {33, "1234567", false, "033", "1234567", "6", "998877", false},
        {33, "12345678", false, "033", "012345678", "6", "998877", false},
        {104, "1234567", false, "104", "001234567", "6", "998877", true},
        {104, "123456", false, "104", "000123456", "6", "998877", false},
        {707, "12345", true, "707", "000012345", "6", "998877", false}, // the hidden print button
        {33, "1234567", true, "033", "001234567", "6", "998877", false},
    };
    for (const Caso& c : casos) {
        FontesFixas fontes;
        ContextoPreenchimento ctx;
        ctx.impressaoDireta = c.direta;
        Preenchido p;
        // Only the bank and the payee code change between cases. The other columns keep their base
        // values, which is where 998877, 777 and OP9 in the table come from.
        preenche(p, linhaBase().define("CODIGO_BANCO", double(c.banco)).define("CODIGO_CEDENTE", c.codigo), ctx, fontes);
        const auto nome = QStringLiteral("%1 %2").arg(c.banco).arg(c.codigo).toStdString();
        EXPECT_EQ(p.boleto.Cedente.ContaBancaria.Banco.Codigo(), c.modulo) << nome;
        EXPECT_EQ(p.boleto.Cedente.CodigoCedente, c.cedente) << nome;
        EXPECT_EQ(p.boleto.Cedente.DigitoCodigoCedente, c.digito) << nome;
        EXPECT_EQ(p.boleto.Cedente.CodigoConvenio, c.convenio) << nome;
        EXPECT_EQ(p.boleto.Cedente.Cedente7posicoes, c.sete) << nome;
    }
    // Without a payment place: Itaú's own text for 341, the payer's city for the others.
    FontesFixas fontes;
    Preenchido p341, p237;
    preenche(p341, linhaBase().define("CODIGO_BANCO", 341.0).define("LOCAL_PAGAMENTO", QVariant()), {}, fontes);
    preenche(p237, linhaBase().define("LOCAL_PAGAMENTO", QVariant()), {}, fontes);
    EXPECT_EQ(p341.boleto.LocalPagamento, QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"));
    EXPECT_EQ(p237.boleto.LocalPagamento, QStringLiteral("CAMPO GRANDE"));
    // The slash in the title number NF 12/3 becomes a hyphen on the slip. Slips of outgoing notes
    // keep the slash, as a later test shows.
    EXPECT_EQ(p237.boleto.NumeroDocumento, QStringLiteral("NF 12-3"));
}

// One row is filled under several profiles and value options to see whether its 20,00 lands in the
// discount, in the abatement or nowhere, and how the daily interest is formed.
TEST(PreenchimentoBoleto, ValuesByValueOptionAndProfile)
{
    struct Caso {
        QString metodo, mora;
        int opcao;
        qint64 abatimento, desconto, moraJuros; // cents
        bool dataAbatimento, dataDesconto;
    };
    // METODO_A books the 20,00 as a dated discount, and the other profiles as an abatement, which
    // only METODO_E dates. An interest method of METODO_C reads 0,33 as a percentage: 0,33 % of
    // 1000,00 is 3,30, or 330 cents, where the other rows take it as an amount of 33 cents. Option
    // 2 clears discount, abatement and interest together.
    const Caso casos[] = {
        {"METODO_A", "", 0, 0, 2000, 33, false, true},
        {"METODO_C", "METODO_C", 0, 2000, 0, 330, false, false},
        {"METODO_H", "", 1, 2000, 0, 33, false, false},
        {"METODO_E", "", 0, 2000, 0, 33, true, false},
        {"METODO_E", "", 2, 0, 0, 0, false, false},
    };
    for (const Caso& c : casos) {
        FontesFixas fontes;
        ContextoPreenchimento ctx;
        ctx.metodoFaturamento = c.metodo;
        ctx.calculoMora = c.mora;
        ctx.opcaoValor = c.opcao;
        Preenchido p;
        preenche(p, linhaBase(), ctx, fontes);
        const auto nome = (c.metodo + " " + QString::number(c.opcao)).toStdString();
        // The face value must stay at 1000,00 in every case. Discounts and abatements are carried
        // in their own fields and are not subtracted from it.
        EXPECT_EQ(p.boleto.ValorDocumento.centavos(), 100000) << nome;
        EXPECT_EQ(p.boleto.ValorAbatimento.centavos(), c.abatimento) << nome;
        EXPECT_EQ(p.boleto.ValorDesconto.centavos(), c.desconto) << nome;
        EXPECT_EQ(p.boleto.ValorMoraJuros.centavos(), c.moraJuros) << nome;
        EXPECT_EQ(p.boleto.DataAbatimento.isValid(), c.dataAbatimento) << nome;
        EXPECT_EQ(p.boleto.DataDesconto.isValid(), c.dataDesconto) << nome;
        // This closing sentence belongs to value option 2 alone. It is searched as a complete
        // entry, so a change in its wording fails that case.
        const bool fechamento = p.boleto.Instrucoes.contains(
            "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
        EXPECT_EQ(fechamento, c.opcao == 2) << nome;
    }
}

TEST(PreenchimentoBoleto, PayerNumberByTypeAndGuarantor)
{
    struct Caso {
        QString tipo, cnpj, esperado;
        TTipoInscricao inscricao;
    };
    // For a person the number keeps its punctuation. For a company only the digits remain, padded
    // to fifteen: 12.345.678/0001-90 has fourteen digits and gains one zero in front. An empty
    // type is treated as a company, and an empty number becomes fifteen zeros.
    const Caso casos[] = {
        {"F", "123.456.789-01", "123.456.789-01", tiPessoaFisica},
        {"J", "12.345.678/0001-90", "012345678000190", tiPessoaJuridica},
        {"", "", "000000000000000", tiPessoaJuridica},
    };
    for (const Caso& c : casos) {
        FontesFixas fontes;
        Preenchido p;
        preenche(p, linhaBase().define("TIPO_INSCRICAO", c.tipo).define("CNPJ_CLIENTE", c.cnpj), {}, fontes);
        EXPECT_EQ(p.boleto.Sacado.NumeroCPFCGC, c.esperado);
        EXPECT_EQ(p.boleto.Sacado.TipoInscricao, c.inscricao);
    }
    // The guarantor's number is padded to fourteen digits and not fifteen, so 123 gains eleven
    // zeros. Text without a digit is the exception and gives fifteen zeros.
    EXPECT_EQ(PreenchimentoBoleto::FormataDocumentoAvalista("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(PreenchimentoBoleto::FormataDocumentoAvalista("123"), "00000000000123");
    EXPECT_EQ(PreenchimentoBoleto::FormataDocumentoAvalista("sem"), "000000000000000");
}

// The two-sentence example: flag 0, 0,33 percent a day and 5 protest days.
TEST(PreenchimentoBoleto, ObservationTextBecomesStoredLines)
{
    FontesFixas fontes;
    // The line break in the observation splits it into two stored lines. Flag 0 puts the bare
    // values in place of the placeholders, where flag 1 would write whole standard sentences.
    fontes.observacao.define("OBSERVACAO_BOLETO", "Cobrar juros de <percentual mora diaria>% ao dia.\r\n"
                                                  "Protestar em <dias protesto> dias.")
        .define("GERAR_OBS_PADRAO_VARIAVEIS", 0.0);
    Preenchido p;
    preenche(p, linhaBase(), {}, fontes);
    // An assertion, because the lines below index the list. The result has eight entries even
    // though the text fills only two, and the rest are empty strings.
    ASSERT_EQ(p.r.linhasInstrucao.size(), 8);
    EXPECT_EQ(p.r.linhasInstrucao[0], "Cobrar juros de 0,33% ao dia.");
    EXPECT_EQ(p.r.linhasInstrucao[1], "Protestar em 5 dias.");
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(p.r.linhasInstrucao[i], "");
    // The result records that the protest days were used in the text, and it keeps the observation
    // with its placeholders still unfilled beside the finished lines.
    EXPECT_EQ(p.r.observacaoDiasProtesto, 1);
    EXPECT_EQ(p.r.observacaoBoleto, fontes.observacao.texto("OBSERVACAO_BOLETO"));
    // On the slip itself a blank line of two spaces comes before the observation. value(0) gives
    // an empty string for an empty list, so this check fails cleanly instead of reading out of
    // range.
    EXPECT_EQ(p.boleto.Instrucoes.value(0), "  ");
    EXPECT_EQ(fontes.bancoPedido, "237");
}

// Calls the replacement step directly, with one text that holds many placeholders, so that the
// choice of value and its number format are seen together.
TEST(PreenchimentoBoleto, PlaceholdersInOrderAndOneThatCannotBeFormed)
{
    FontesFixas fontes;
    // With the note lookup throwing, the note placeholder must stay in the text as written, and
    // the placeholders after it must still be replaced.
    fontes.notaFalha = true;
    // The title's own fine (5 %) over the species' setting (2 %), its amount as money.
    LinhaBoleto linha = linhaBase()
                            .define("DATA_PROTESTO", "31/02/2026")
                            .define("VALOR", 20000.0)
                            .define("MULTA_TITULO", 5.0)
                            .define("VALOR_MULTA", 1000.0);
    // The default context has notasSaida off, which gives the full set of placeholders. The test
    // for outgoing notes shows the reduced set.
    ContextoPreenchimento ctx;
    PreenchimentoBoleto fill(ctx, fontes);
    ResultadoPreenchimento r;
    // A value that cannot be formed leaves its placeholder standing: the note number, whose lookup
    // throws, and the protest date, since 31/02/2026 does not exist. Both spellings of the fine
    // amount give 1.000,00, and the fine's percentage is the title's 5,00 and not the 2,00 of the
    // MULTA column.
    EXPECT_EQ(fill.SubstituiMarcadores("NF <numero nota> PED <numero pedido> CLI <codigo cliente>/<codigo agente>"
                                       " AB <valor abatimento> MULTA <valor multa> <valor_multa> <multa>"
                                       " DESC <valor desconto> <percentual desconto> ATE <data desconto>"
                                       " PROT <data protesto>",
                                       linha, 0, r),
              "NF <numero nota> PED 88 CLI 1500/32 AB 15,50 MULTA 1.000,00 1.000,00 5,00"
              " DESC 20,00 2,00 ATE 10/12/2026 PROT <data protesto>");
    // Replacing the abatement placeholder also marks its use in the result, much as the protest
    // days are marked when a whole slip is filled.
    EXPECT_EQ(r.observacaoValorAbatimento, 1);

    // Flag 1: the standard sentences; none when there is nothing to say.
    ResultadoPreenchimento r1;
    EXPECT_EQ(fill.SubstituiMarcadores("<valor abatimento>|<dias protesto>", linha, 1, r1),
              " Conceder Abatimento de R$15,50 sobre o Valor do Título|Sujeito a Protesto após 5 dias do Vencimento");
    // Under flag 1 a zero amount or zero days remove the placeholder completely, so only the
    // separator between the two is left.
    EXPECT_EQ(fill.SubstituiMarcadores("<valor abatimento>|<dias protesto>",
                                       linhaBase().define("DESCONTO_ABATIMENTO", 0.0).define("DIAS_PROTESTO", 0.0), 1, r1),
              "|");
    EXPECT_EQ(fill.SubstituiMarcadores("<valor abatimento>", linhaBase().define("DESCONTO_ABATIMENTO", 1234567.8), 0, r1),
              "1.234.567,80");
}

// Checks the instruction lines and document species that profile, bank, correspondent and direct
// printing choose together. No observation text is defined, so the lines come from the profile
// rules alone.
TEST(PreenchimentoBoleto, ProfileLines)
{
    const QString fatura = "Apos o vencimento cobrar 2%";
    const QString ordem = "***Ordem de pagamento nao quita o boleto***";
    // The 03 is fixed wording for some banks: the base row says 5 protest days, and the case for
    // bank 453 does print 05.
    const QString protesto03 = "Sujeito a protesto apos 03 dias do vencimento";
    struct Caso {
        const char* nome;
        QString metodo;
        int banco;
        QString correspondente;
        bool direta;
        QStringList linhas;
        TEspecieDocumento especie;
    };
    // Cases that differ in one setting belong together. Direct printing drops the protest line of
    // METODO_B, and for METODO_E with bank 1 it adds three lines where there were none. It also
    // puts the protest line before the payment order, the reverse of bank 237. Correspondent 320
    // removes the METODO_E lines and turns the species back to edRecibo.
    const Caso casos[] = {
        {"B", "METODO_B", 237, "", false,
         {"  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", "  ", "C.N.P.J./CEDENTE - 11222333000144", "  ", "  ", "  ",
          "(1500/32) (NF: 4711)"},
         edRecibo},
        {"B direto", "METODO_B", 237, "", true,
         {"  ", "C.N.P.J./CEDENTE - 11222333000144", "  ", "  ", "  ", "(1500/32) (NF: 4711)"}, edRecibo},
        {"E 453", "METODO_E", 453, "", false, {fatura, "Sujeito a protesto apos 05 dias do vencimento"}, edFatura},
        {"E 320", "METODO_E", 237, "320", false, {}, edRecibo},
        {"E 237", "METODO_E", 237, "", false, {fatura, ordem, protesto03}, edFatura},
        {"E 1", "METODO_E", 1, "", false, {}, edFatura},
        {"E 1 direto", "METODO_E", 1, "", true, {fatura, protesto03, ordem}, edFatura},
        {"H 107", "METODO_H", 107, "", false,
         {"Após o vencimento cobrar R$20,00 diários, referentes a mora.",
          "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."},
         edFatura},
    };
    for (const Caso& c : casos) {
        FontesFixas fontes;
        ContextoPreenchimento ctx;
        ctx.metodoFaturamento = c.metodo;
        ctx.impressaoDireta = c.direta;
        // The payee's CGC supplies the number in the C.N.P.J. line that the METODO_B cases expect.
        ctx.dadosCedente.define("CGC", "11222333000144").define("RAZAO_SOCIAL", "FRIGORIFICO DEMO SA");
        LinhaBoleto l = linhaBase().define("CODIGO_BANCO", double(c.banco));
        // The column is defined only when a case names a correspondent, so the other cases run
        // with it absent, as in the base row.
        if (!c.correspondente.isEmpty())
            l.define("BANCO_CORRESPONDENTE", c.correspondente.toDouble());
        Preenchido p;
        preenche(p, l, ctx, fontes);
        // Compares the complete list, so the order of the lines and the spacer entries of two
        // spaces count too.
        EXPECT_EQ(p.boleto.Instrucoes, c.linhas) << c.nome;
        EXPECT_EQ(p.boleto.EspecieDocumento, c.especie) << c.nome;
    }
}

// With correspondent 320 the payee data on the slip come from the company's own record in the
// context. The odd inputs show how each field is cut or padded.
TEST(PreenchimentoBoleto, FiduciaryCorrespondentAndSpecies)
{
    FontesFixas fontes;
    fontes.observacao.define("OBSERVACAO_BOLETO", "Texto.");
    ContextoPreenchimento ctx;
    // The trailing X on the postal code and on the state must be cut away, leaving eight and two
    // characters. The CGC loses its punctuation and is padded to fifteen digits, 011222333000144.
    ctx.dadosCedente.define("RAZAO_SOCIAL", "FRIGORIFICO DEMO SA")
        .define("CGC", "11.222.333/0001-44")
        .define("ENDERECO", "ROD BR 163")
        .define("CEP", "79100000X")
        .define("BAIRRO", "DISTRITO")
        .define("CIDADE", "CAMPO GRANDE")
        .define("UF", "MSX");
    Preenchido p;
    // The blanks around DMI check that the species code is trimmed before it is looked up.
    // Untrimmed, it would not lead to edDuplicataMercantialIndicacao.
    preenche(p, linhaBase().define("BANCO_CORRESPONDENTE", 320.0).define("ESPECIE_BOLETO", " DMI "), ctx, fontes);
    EXPECT_EQ(p.boleto.Cedente.RazaoSocial, "FRIGORIFICO DEMO SA");
    EXPECT_EQ(p.boleto.Cedente.NumeroCPFCGC, "011222333000144");
    EXPECT_EQ(p.boleto.Cedente.Endereco.CEP, "79100000");
    EXPECT_EQ(p.boleto.Cedente.Endereco.Estado, "MS");
    EXPECT_EQ(p.boleto.Instrucoes, QStringList{"Texto."}); // no blank line first
    // The observation is read for the correspondent bank and not for bank 237 of the row.
    EXPECT_EQ(fontes.bancoPedido, "320");
    EXPECT_EQ(p.boleto.EspecieDocumento, edDuplicataMercantialIndicacao);
    // The row names no guarantor, yet the number field is still written, as fifteen zeros.
    EXPECT_EQ(p.boleto.SacadoAvalista.NumeroCPFCGC, "000000000000000");
}

} // namespace

namespace {

// The outgoing-notes form of the fill: one slip through the run, the "METODO_B" protest line by
// value, only the six placeholders of the notes' slips.
TEST(PreenchimentoBoleto, OutgoingNotesForm)
{
    // The context is changed step by step through this test, and each part relies on the settings
    // left by the one before. A moved block therefore has to bring its own settings.
    FontesFixas fontes;
    ContextoPreenchimento ctx;
    ctx.metodoFaturamento = "METODO_B";
    ctx.impressaoDireta = true;
    ctx.notasSaida = true;
    ctx.dadosCedente.define("CGC", "11222333000144");
    // The limit is inclusive: a value of 300,00 still gets 20 days, and one cent more gets 05.
    // Direct printing is on, which for receivables drops this line, as the profile test shows.
    for (const auto& [valor, linha] : {std::pair{300.0, "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"},
                                       std::pair{300.01, "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"}}) {
        Preenchido p;
        preenche(p, linhaBase().define("VALOR", valor), ctx, fontes);
        // An assertion, since at(1) below needs a second entry. The protest line comes after the
        // first spacer line.
        ASSERT_GE(p.boleto.Instrucoes.size(), 2);
        EXPECT_EQ(p.boleto.Instrucoes.at(1), QString::fromUtf8(linha)) << valor;
    }

    // A property no rule sets keeps the previous slip's value; the slip window's run starts anew.
    for (const bool notas : {true, false}) {
        // The first fill sets a species and a payee address. The second uses the same slip with a
        // row that has an unknown species and no address columns. Outgoing notes keep the first
        // slip's values, while the receivables' form returns to edRecibo and an empty address.
        ctx.notasSaida = notas;
        // The profile is cleared because METODO_B and METODO_E bring instruction and species rules
        // of their own, which would hide what is carried over.
        ctx.metodoFaturamento.clear();
        Preenchido p;
        preenche(p, linhaBase().define("ESPECIE_BOLETO", "DMI").define("IMPRIME_ENDERECO_CEDENTE", 1.0).define("ENDERECO_CEDENTE", "RUA A"),
                 ctx, fontes);
        PreenchimentoBoleto fill(ctx, fontes);
        // The result is not needed here. What matters is that p.boleto is reused, whereas a new
        // slip would have nothing to carry over.
        fill.Preenche(linhaBase().define("ESPECIE_BOLETO", "XX"), p.boleto);
        EXPECT_EQ(p.boleto.EspecieDocumento, notas ? edDuplicataMercantialIndicacao : edRecibo) << notas;
        EXPECT_EQ(p.boleto.Cedente.EnderecoCedente, notas ? QStringLiteral("RUA A") : QString()) << notas;
    }

    ctx.notasSaida = true;
    PreenchimentoBoleto fill(ctx, fontes);
    ResultadoPreenchimento r;
    // For notes the abatement becomes a whole sentence even with flag 0, and the fine is a plain
    // number, 20 and not 20,00. The placeholders for protest days and fine percentage are not
    // among those replaced and stay as written.
    EXPECT_EQ(fill.SubstituiMarcadores("<valor abatimento>|<valor_multa>|<dias protesto>|<multa>", linhaBase(), 0, r),
              " Conceder Abatimento de R$15,50 sobre o Valor do Título|20|<dias protesto>|<multa>");
    EXPECT_EQ(fill.SubstituiMarcadores("<valor_multa>", linhaBase().define("VALOR_MULTA", 20.5), 0, r), "20,5");
    // A zero abatement leaves nothing behind, neither the sentence nor the placeholder.
    EXPECT_EQ(fill.SubstituiMarcadores("<valor abatimento>", linhaBase().define("DESCONTO_ABATIMENTO", 0.0), 0, r), "");
}

} // namespace

namespace {

// The fields the notes' slips fill their own way, against the receivables' slips: the agreement
// code of banks 246 and 643, the document number as it stands, the payer's and the guarantor's
// numbers as fifteen digits, the "METODO_E" species with the fiduciary assignee, and the bank
// and account whose observation is read.
TEST(PreenchimentoBoleto, OutgoingNotesFields)
{
    // The expected values of one row under each form. Only notas is an input, so every difference
    // between the two cases comes from that setting.
    struct Caso {
        bool notas;
        QString convenio, documento, cpf, avalista, especieFiduciario, bancoObs;
        QVariant contaObs;
    };
    // Notes take the agreement code from CODIGO_EMPRESA_BANCO and the guarantor's number from the
    // CNPJ column, where receivables use CODIGO_CONVENIO_PAGAMENTO and SACADOR_AVALISTA_CNPJ. The
    // payer's ten digits are padded to fifteen for notes and left with their punctuation for
    // receivables. Both ask for the observation of bank 320, but notes with the correspondent's
    // account, 77, and receivables with the default account, 21.
    const Caso casos[] = {
        {true, "998877", "NF 12/3", "000001234567890", "011222333000144", "fatura", "320", 77.0},
        {false, "CONV9", "NF 12-3", "123.456.789-0", "00000000098765", "recibo", "320", 21.0},
    };
    for (const Caso& c : casos) {
        FontesFixas fontes;
        // The observation row exists but its text is null, so the fill has to cope with a null
        // value and the lookup is still recorded.
        fontes.observacao.define("OBSERVACAO_BOLETO", QVariant());
        ContextoPreenchimento ctx;
        // Direct printing is on in both cases, so it cannot be the cause of a difference between
        // them.
        ctx.impressaoDireta = true;
        ctx.notasSaida = c.notas;
        ctx.metodoFaturamento = "METODO_E";
        Preenchido p;
        preenche(p,
                 linhaBase()
                     .define("CODIGO_BANCO", 246.0)
                     .define("CODIGO_CONVENIO_PAGAMENTO", "CONV9")
                     .define("TIPO_INSCRICAO", "F")
                     .define("CNPJ_CLIENTE", "123.456.789-0")
                     .define("IMPRIME_SACADOR_AVALISTA", 1.0)
                     .define("SACADOR_AVALISTA", "AVAL")
                     .define("SACADOR_AVALISTA_CNPJ", "98765")
                     .define("CNPJ", "11.222.333/0001-44")
                     .define("BANCO_CORRESPONDENTE", "320")
                     .define("SEQ_CONTA_CORRENTE_DEFAULT", 21.0)
                     .define("SEQ_CONTA_CORRESPONDENTE", 77.0),
                 ctx, fontes);
        const char* quem = c.notas ? "notas" : "titulos";
        EXPECT_EQ(p.boleto.Cedente.CodigoConvenio, c.convenio) << quem;
        EXPECT_EQ(p.boleto.NumeroDocumento, c.documento) << quem;
        EXPECT_EQ(p.boleto.Sacado.NumeroCPFCGC, c.cpf) << quem;
        EXPECT_EQ(p.boleto.SacadoAvalista.NumeroCPFCGC, c.avalista) << quem;
        // The species is reduced to a word so that the table can hold it as text. Notes keep the
        // METODO_E species edFatura even with correspondent 320, where receivables go back to
        // edRecibo.
        EXPECT_EQ(p.boleto.EspecieDocumento == edFatura ? "fatura" : "recibo", c.especieFiduciario) << quem;
        EXPECT_EQ(fontes.bancoPedido, c.bancoObs) << quem;
        EXPECT_EQ(fontes.contaPedida, c.contaObs) << quem;
    }

    // Another correspondent bank: the notes read the receivable's own bank, with the
    // correspondent's account.
    FontesFixas fontes;
    ContextoPreenchimento ctx;
    ctx.impressaoDireta = true;
    ctx.notasSaida = true;
    Preenchido p;
    // Correspondent 001 in place of 320 changes only the bank that is asked: the row's own 237.
    // The account is still the correspondent's 77 and not the default 21, so bank and account are
    // chosen by separate rules.
    preenche(p,
             linhaBase().define("BANCO_CORRESPONDENTE", "001").define("SEQ_CONTA_CORRENTE_DEFAULT", 21.0).define(
                 "SEQ_CONTA_CORRESPONDENTE", 77.0),
             ctx, fontes);
    EXPECT_EQ(fontes.bancoPedido, "237");
    EXPECT_EQ(fontes.contaPedida, QVariant(77.0));
}

} // namespace
