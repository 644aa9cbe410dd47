// What a bank reads from the module's remittances: each title comes back from a return file laid
// out as the bank's return with its number and value; numbers and amounts that a field cannot
// hold, and instructions without a code, keep the file from being written.
#include "CnabFixture.h"

#include <functional>
#include <map>

using namespace trelm;
using namespace trelm::bank_slips;

namespace {

// Writes remittances through the shared cobranca component, rebuilds from their columns the return
// a bank would send, and reads that back through the same component. titulos() fills the
// collection, remessa() generates the file and hands it over as lines, campo() and por() carry
// fields into the return lines, and conferirRetorno() compares what was read with the map from
// enviados(). That map has to be taken before the read, because sent and read slips share one
// collection. The later tests stop at the remittance and check what is refused and where accepted
// values stand.
class RemittanceRoundTrip : public test::CnabFixture {
protected:
    // Slips whose numbers fill the layout's whole nosso-número field, so that a reader one
    // position off reads another number.
    void titulos(const char* banco, int larguraNossoNumero, int quantos)
    {
        for (int i = 0; i < quantos; ++i) {
            TgbTitulo t;
            cedenteBoaCarne(t);
            sacadoJose(t);
            TgbContaBancaria& c = t.Cedente.ContaBancaria;
            c.Banco.setCodigo(QString::fromLatin1(banco));
            c.CodigoAgencia = QStringLiteral("1234");
            c.NumeroConta = QStringLiteral("98765");
            c.DigitoConta = QStringLiteral("3");
            t.Carteira = QStringLiteral("109");
            // The first digit counts down from 9 and the rest is 100 + i, padded on the left with
            // sevens. Width 11 gives 97777777100 for i = 0 and 87777777101 for i = 1. There is no
            // leading zero, so a field that loses a digit changes the number.
            t.NossoNumero = QString::number(9 - i % 9) + QString::number(100 + i).rightJustified(larguraNossoNumero - 1, u'7');
            // The expected refusal messages further down quote this number: NF3000 is the first
            // slip of a batch and NF3001 the second.
            t.SeuNumero = QStringLiteral("NF%1").arg(3000 + i);
            t.NumeroDocumento = t.SeuNumero;
            t.DataDocumento = QDate(2026, 12, 1);
            t.DataVencimento = QDate(2027, 1, 10).addDays(i);
            // Amounts differ from slip to slip, so values swapped between two slips are noticed:
            // 19,99 for the first, 1.254,56 for the second.
            t.ValorDocumento = Moeda::deCentavos(1999 + i * 123457LL);
            cobranca.Titulos().Add(t);
        }
    }

    QStringList remessa()
    {
        // EXPECT rather than ASSERT, because a fatal assertion compiles only in a function that
        // returns void.
        EXPECT_TRUE(cobranca.GerarRemessa());
        QStringList l = QString::fromLatin1(conteudo(cobranca.NomeArquivo)).split(QStringLiteral("\r\n"));
        // The file ends in CR LF, so the split leaves an empty last element. Kept, it would put
        // the line counts and rem.last() off by one.
        l.removeLast();
        return l;
    }

    // Reads the return file and checks that every slip of the remittance came back once, found
    // by its nosso número, with its value.
    void conferirRetorno(const QStringList& retorno, const std::map<qint64, Moeda>& enviados)
    {
        // The component now points at the return file, so a caller that generates another
        // remittance afterwards has to set NomeArquivo again.
        cobranca.NomeArquivo = caminho(u"retorno.ret");
        escrever((retorno.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        ASSERT_TRUE(cobranca.LerRetorno());
        // The sent slips are still in the collection when the read starts, so the read must
        // replace them: 7 sent and 7 read have to give 7, not 14. A slip read twice also raises
        // this count, while the map below would fold the pair into one entry.
        ASSERT_EQ(cobranca.Titulos().Count(), int(enviados.size()));
        std::map<qint64, Moeda> lidos;
        for (int i = 0; i < cobranca.Titulos().Count(); ++i) {
            const TgbTitulo& t = *cobranca.Titulos()[i];
            // The key is the number as an integer, so zeros or blanks padding the field make no
            // difference to the comparison.
            lidos[t.NossoNumero.trimmed().toLongLong()] = t.ValorDocumento;
        }
        EXPECT_EQ(lidos, enviados);
    }

    std::map<qint64, Moeda> enviados() const
    {
        // Slips with equal numbers would share an entry and make the count check in
        // conferirRetorno() fail, so a batch needs distinct ones.
        std::map<qint64, Moeda> m;
        for (int i = 0; i < cobranca.Titulos().Count(); ++i)
            m[cobranca.Titulos()[i]->NossoNumero.toLongLong()] = cobranca.Titulos()[i]->ValorDocumento;
        return m;
    }
};

QString campo(const QString& linha, int inicio, int tamanho)
{
    // Columns count from 1 as in the layout tables, QString from 0: campo(d, 127, 13) takes
    // indexes 126 to 138.
    return linha.mid(inicio - 1, tamanho);
}

void por(QString& linha, int inicio, const QString& valor)
{
    // Overwrites as many characters as valor has, so the columns behind it stay in place. The
    // width comes from valor alone, so the caller has to pad it to the field.
    linha.replace(inicio - 1, valor.size(), valor);
}

// ---- round trips ------------------------------------------------------------------------------

TEST_F(RemittanceRoundTrip, Cnab240Of104ComesBackThroughSegmentT)
{
    titulos("104", 11, 7);
    cobranca.LayoutArquivo = laCNAB240;
    const QStringList rem = remessa();
    // Two headers, a P and a Q line for each of the 7 slips, and two trailers make 18 lines.
    ASSERT_EQ(rem.size(), 2 * 7 + 4);

    // The bank's return: the file header with the return code, the lot header of a return lot,
    // one segment T per segment P carrying P's number, due date and value where T holds them.
    QStringList ret;
    QString cabecalho = rem[0];
    por(cabecalho, 143, QStringLiteral("2"));
    QString lote = rem[1];
    por(lote, 9, QStringLiteral("T01"));
    ret << cabecalho << lote;
    for (int i = 0; i < 7; ++i) {
        // Behind the two headers the P lines stand at indexes 2, 4, 6 and so on. The Q lines
        // between them give nothing to the return.
        const QString& p = rem[2 + 2 * i];
        QString t(240, u' ');
        // Bank 104, lot 0001 and record type 3, the detail type, fill columns 1 to 8.
        por(t, 1, QStringLiteral("10400013"));
        por(t, 9, QString::number(i + 1).rightJustified(5, u'0'));
        // Segment letter in column 14, a blank, then movement 06 in columns 16 and 17, the places
        // that segment P uses too.
        por(t, 14, QStringLiteral("T 06"));
        por(t, 47, campo(p, 47, 11));
        // From here on T holds its fields four columns to the left of P: 63 becomes 59, 78 becomes
        // 74 and 86 becomes 82. The number at 47 has the same place in both.
        por(t, 59, campo(p, 63, 11));
        por(t, 74, campo(p, 78, 8));
        por(t, 82, campo(p, 86, 15));
        por(t, 199, QString(15, u'0'));
        ret << t;
    }
    // The trailers are taken over unchanged, so they belong to the 18 lines of the remittance and
    // not to the 11 of this return. The test passes only with a reader that does not insist on
    // their counts.
    ret << rem[rem.size() - 2] << rem.last();
    conferirRetorno(ret, enviados());
}

TEST_F(RemittanceRoundTrip, Cnab400OfEachBankComesBackWithItsNumberAndValue)
{
    struct Caso {
        const char* banco;
        int nossoNumero;        // width of the remittance's nosso-número field
        // Also selects the code written below: three digits at column 80 for bank 104, two digits
        // at 109 for the others.
        int ocorrenciaRetorno;  // where the return carries its occurrence
        // Five digits go here. For bank 104 they fill columns 390 to 394 and leave the last six
        // columns of the header as they were.
        int numeroArquivo;      // where the return header carries the file number
    } casos[] = {
        {"104", 10, 80, 390},
        {"341", 8, 109, 109},
        {"653", 8, 109, 109},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        // The previous bank's return left its slips in the collection; they would go out in this
        // bank's remittance.
        cobranca.Titulos().Clear();
        cobranca.NomeArquivo = caminho(u"remessa.rem");
        cobranca.LayoutArquivo = laCNAB400;
        titulos(c.banco, c.nossoNumero, 6);
        // Taken now because conferirRetorno() fills the same collection from the return.
        const std::map<qint64, Moeda> esperado = enviados();
        const QStringList rem = remessa();
        ASSERT_EQ(rem.size(), 6 + 2);

        QString cabecalho = rem[0];
        por(cabecalho, 1, QStringLiteral("02RETORNO01"));
        por(cabecalho, c.numeroArquivo, QStringLiteral("00042"));
        QStringList ret{cabecalho};
        for (int i = 1; i <= 6; ++i) {
            const QString& d = rem[i];
            QString r(400, u' ');
            por(r, 1, QStringLiteral("1"));
            // The number starts at column 63 in both directions for the three banks, but takes 10
            // columns for 104 and 8 for the other two.
            por(r, 63, campo(d, 63, c.nossoNumero));
            por(r, c.ocorrenciaRetorno, c.ocorrenciaRetorno == 80 ? QStringLiteral("021") : QStringLiteral("06"));
            // The value moves from column 127 in the remittance to column 153 in the return, 13
            // digits in both.
            por(r, 153, campo(d, 127, 13));
            // Zeros in these 13-digit columns leave 153 as the one place with a nonzero amount, so
            // a value read from one of them cannot match.
            for (int valor : {176, 215, 228, 241, 267, 280})
                por(r, valor, QString(13, u'0'));
            ret << r;
        }
        ret << rem.last();
        conferirRetorno(ret, esperado);
        // Code 021 at column 80 and code 06 at column 109 both have to arrive as
        // toRetornoLiquidado.
        for (int i = 0; i < cobranca.Titulos().Count(); ++i)
            EXPECT_EQ(cobranca.Titulos()[i]->TipoOcorrencia, toRetornoLiquidado);
    }
}

// ---- what a field cannot hold ---------------------------------------------------------------------

struct Arquivo {
    const char* nome;
    const char* banco;
    TLayoutArquivo layout;
};
const Arquivo cnab240_104{"104 CNAB 240", "104", laCNAB240};
const Arquivo cnab400_104{"104 CNAB 400", "104", laCNAB400};
const Arquivo cnab400_341{"341 CNAB 400", "341", laCNAB400};
const Arquivo cnab400_653{"653 CNAB 400", "653", laCNAB400};

TEST_F(RemittanceRoundTrip, NumbersAndAmountsThatDoNotFitAreRefusedAndNoFileIsWritten)
{
    // The amounts stand on both sides of the limit. 9999999999999 centavos has 13 digits and fills
    // the CNAB 400 field, and one centavo more needs a fourteenth. The accepted numbers are longer
    // than their fields as text, but 0004000000123 has 10 digits once its zeros are gone.
    struct Caso {
        Arquivo arquivo;
        std::function<void(TgbTitulo&)> mudar; // on the second of two slips
        const char* mensagem;                  // empty: written
    } casos[] = {
        // The slip engine's own 104 numbers: "14" + 15 digits.
        {cnab240_104, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("14000000000012345"); },
         "Número maior que o campo em remessa (nosso número: 14000000000012345; o arquivo guarda até 11 "
         "dígitos) - Nosso número: 14000000000012345 / Seu número: NF3001"},
        {cnab400_104, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("14000000000012345"); },
         "Número maior que o campo em remessa (nosso número: 14000000000012345; o arquivo guarda até 10 "
         "dígitos) - Nosso número: 14000000000012345 / Seu número: NF3001"},
        {cnab400_104, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("24000000123"); },
         "Número maior que o campo em remessa (nosso número: 24000000123; o arquivo guarda até 10 "
         "dígitos) - Nosso número: 24000000123 / Seu número: NF3001"},
        {cnab400_341, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789"); },
         "Número maior que o campo em remessa (nosso número: 123456789; o arquivo guarda até 8 dígitos) "
         "- Nosso número: 123456789 / Seu número: NF3001"},
        {cnab400_341, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234-5"); },
         "Campo numérico inválido em remessa (nosso número: 1234-5) - Nosso número: 1234-5 / Seu número: NF3001"},
        // Leading zeros are no digits the field loses.
        {cnab240_104, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("00000012345678901"); }, ""},
        {cnab400_104, [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("0004000000123"); }, ""},

        {cnab240_104, [](TgbTitulo& t) { t.ValorDocumento = Moeda::deCentavos(-1000); },
         "Valor negativo em remessa (valor do documento: -10,00) - Nosso número: 87777777101 / Seu número: NF3001"},
        {cnab400_104, [](TgbTitulo& t) { t.ValorDocumento = Moeda::deCentavos(-1); },
         "Valor negativo em remessa (valor do documento: -0,01) - Nosso número: 8777777101 / Seu número: NF3001"},
        {cnab400_653, [](TgbTitulo& t) { t.ValorIOF = Moeda::deCentavos(-250); },
         "Valor negativo em remessa (valor do IOF: -2,50) - Nosso número: 87777101 / Seu número: NF3001"},
        // Interest the 240 file would write as "no interest".
        {cnab240_104, [](TgbTitulo& t) { t.ValorMoraJuros = Moeda::deCentavos(-5); },
         "Valor negativo em remessa (valor de mora/juros: -0,05) - Nosso número: 87777777101 / Seu número: NF3001"},
        {cnab400_341, [](TgbTitulo& t) { t.ValorDocumento = Moeda::deCentavos(10000000000000LL); },
         "Valor maior que o campo em remessa (valor do documento: 100.000.000.000,00; o arquivo guarda até "
         "99.999.999.999,99) - Nosso número: 87777101 / Seu número: NF3001"},
        {cnab400_341, [](TgbTitulo& t) { t.ValorDocumento = Moeda::deCentavos(9999999999999LL); }, ""},
        {cnab240_104, [](TgbTitulo& t) { t.ValorAbatimento = Moeda::deCentavos(1000000000000000LL); },
         "Valor maior que o campo em remessa (valor do abatimento: 10.000.000.000.000,00; o arquivo guarda "
         "até 9.999.999.999.999,99) - Nosso número: 87777777101 / Seu número: NF3001"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo.nome) + " " + c.mensagem);
        cobranca.Titulos().Clear();
        // A fresh name for each case: a file left by an accepted case would otherwise make the
        // existence check of a later refusal fail.
        cobranca.NomeArquivo = caminho(QStringLiteral("remessa%1.rem").arg(++n));
        cobranca.LayoutArquivo = c.arquivo.layout;
        // The batch fills the nosso-número field exactly: 11 digits in CNAB 240, 10 for bank 104
        // in CNAB 400 and 8 for the others.
        titulos(c.arquivo.banco, c.arquivo.layout == laCNAB240 ? 11 : QByteArray(c.arquivo.banco) == "104" ? 10 : 8, 2);
        // The first slip stays valid, so a refusal that comes only at the second one must still
        // leave no file behind.
        c.mudar(*cobranca.Titulos()[1]);
        const QString mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }), mensagem);
        // One check serves both outcomes: the file exists exactly when no message is expected.
        EXPECT_EQ(QFile::exists(cobranca.NomeArquivo), mensagem.isEmpty());
    }
}

TEST_F(RemittanceRoundTrip, EachInstructionGoesOutWithItsOwnCodeOrIsRefused)
{
    // "" : refused as an occurrence without a code.
    struct Codigos {
        const char* b240;
        const char* b400_104;
        // Read for bank 653 as well, whose CNAB 400 file is expected to carry the same codes as
        // that of 341.
        const char* b400_341;
    };
    const std::map<TTipoOcorrencia, Codigos> tabela = {
        {toRemessaRegistrar, {"01", "01", "01"}},
        {toRemessaBaixar, {"02", "02", "02"}},
        {toRemessaDebitarEmConta, {"", "", ""}},
        {toRemessaConcederAbatimento, {"04", "03", "04"}},
        {toRemessaCancelarAbatimento, {"05", "04", "05"}},
        {toRemessaConcederDesconto, {"07", "", ""}},
        {toRemessaCancelarDesconto, {"08", "", ""}},
        {toRemessaAlterarVencimento, {"06", "05", "06"}},
        {toRemessaProtestar, {"09", "", "09"}},
        {toRemessaCancelarInstrucaoProtesto, {"10", "", "18"}},
        {toRemessaDispensarJuros, {"31", "", "47"}},
        {toRemessaAlterarNomeEnderecoSacado, {"31", "09", ""}},
        {toRemessaAlterarNumeroControle, {"", "06", "08"}},
        {toRemessaOutrasOcorrencias, {"", "", ""}},
    };
    struct Leitura {
        Arquivo arquivo;
        // linha is an index from 0 into the lines, posicao a column from 1. The slip follows two
        // headers in CNAB 240, hence 2, and one in CNAB 400, hence 1.
        int linha, posicao; // where the code of the only slip stands
        // A pointer to member picks the column of tabela that applies to this layout, so one table
        // serves the four files.
        const char* Codigos::*codigo;
    } leituras[] = {
        {cnab240_104, 2, 16, &Codigos::b240},
        {cnab400_104, 1, 109, &Codigos::b400_104},
        {cnab400_341, 1, 109, &Codigos::b400_341},
        {cnab400_653, 1, 109, &Codigos::b400_341},
    };
    for (const Leitura& l : leituras) {
        for (const auto& [ocorrencia, codigos] : tabela) {
            SCOPED_TRACE(std::string(l.arquivo.nome) + " ocorrência " + std::to_string(int(ocorrencia)));
            cobranca.Titulos().Clear();
            cobranca.NomeArquivo = caminho(u"instrucao.rem");
            // The cases share one file name, so the file of an accepted instruction has to go
            // before a refused one is checked.
            QFile::remove(cobranca.NomeArquivo);
            cobranca.LayoutArquivo = l.arquivo.layout;
            // Eight digits fit the field in the four layouts, so a refusal quotes 97777100
            // whichever file is being written.
            titulos(l.arquivo.banco, 8, 1);
            cobranca.Titulos()[0]->TipoOcorrencia = ocorrencia;
            const QString esperado = QString::fromLatin1(codigos.*l.codigo);
            if (esperado.isEmpty()) {
                EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }),
                          QStringLiteral("Ocorrência inválida em remessa - Nosso número: 97777100 / Seu número: NF3000"));
                EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
                continue;
            }
            const QStringList linhas = remessa();
            EXPECT_EQ(campo(linhas[l.linha], l.posicao, 2), esperado);
            if (l.arquivo.layout == laCNAB240) // segment Q repeats the movement
                EXPECT_EQ(campo(linhas[l.linha + 1], 16, 2), esperado);
        }
    }
}

TEST_F(RemittanceRoundTrip, ARebateInstructionOfBank104Cnab400CarriesItsAmount)
{
    // Where the bank's CNAB 400 layout keeps the rebate: after interest (13), discount date (6),
    // discount (13) and IOF (13), all zeros in this file.
    struct Caso {
        TTipoOcorrencia ocorrencia;
        qint64 abatimento;
        const char* codigo;
    } casos[] = {
        {toRemessaConcederAbatimento, 12345, "03"},
        {toRemessaRegistrar, 999999999, "01"}, // a slip registered with its rebate
        {toRemessaCancelarAbatimento, 0, "04"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        cobranca.Titulos().Clear();
        cobranca.NomeArquivo = caminho(u"abatimento.rem");
        cobranca.LayoutArquivo = laCNAB400;
        titulos("104", 10, 1);
        TgbTitulo& t = *cobranca.Titulos()[0];
        t.TipoOcorrencia = c.ocorrencia;
        t.ValorAbatimento = Moeda::deCentavos(c.abatimento);
        // Interest, discount and IOF get different nonzero amounts, so one of them slipping into
        // the columns checked below would be seen.
        t.ValorMoraJuros = Moeda::deCentavos(77);
        t.ValorDesconto = Moeda::deCentavos(88);
        t.ValorIOF = Moeda::deCentavos(99);
        const QStringList linhas = remessa();
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[1].size(), 400);
        EXPECT_EQ(campo(linhas[1], 109, 2), QString::fromLatin1(c.codigo));
        // 13 + 6 + 13 + 13 is 45 columns, 161 to 205, which puts the rebate at 206 to 218 and the
        // next block at 219.
        EXPECT_EQ(campo(linhas[1], 161, 45), QString(45, u'0'));
        // 12345 centavos has to read 0000000012345, and the cancelled rebate thirteen zeros.
        EXPECT_EQ(campo(linhas[1], 206, 13), QString::number(c.abatimento).rightJustified(13, u'0'));
        EXPECT_EQ(campo(linhas[1], 219, 2), u"01"); // the payer's block starts where it did
    }

    // A negative rebate is no amount the field can carry: no file.
    cobranca.Titulos().Clear();
    // A new name, because the loop has left a written file under the old one. The layout is still
    // CNAB 400 from the loop.
    cobranca.NomeArquivo = caminho(u"abatimento-negativo.rem");
    titulos("104", 10, 1);
    cobranca.Titulos()[0]->TipoOcorrencia = toRemessaConcederAbatimento;
    cobranca.Titulos()[0]->ValorAbatimento = Moeda::deCentavos(-1);
    EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Valor negativo em remessa (valor do abatimento: -0,01) - Nosso número: 9777777100 / "
                             "Seu número: NF3000"));
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

} // namespace
