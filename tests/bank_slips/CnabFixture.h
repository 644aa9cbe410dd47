/*
 * Prepares a TgbCobranca with a fixed file name, date and number, and supplies the titles and file
 * helpers that remittance and return tests work with. SetUp must have run before the rest is used,
 * because escrever writes to the name it stores in cobranca. The titulos methods append to that
 * same cobranca, so calling two of them in one test puts both sets in one list, in call order.
 * Tests can then compare what conteudo reads from the temporary folder with the bytes golden reads
 * from the source tree.
 */
#pragma once

#include "tests/support/TestSettings.h"
#include "SlipFixture.h"

#include "bank_slips/SlipErrors.h"
#include "bank_slips/gbRemessaRetorno.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace trelm::test {

// The slips of the golden remittance files (tests/bank_slips/golden, typed field by field in
// campos.py) and a temporary folder for the files the component writes and reads.
class CnabFixture : public SlipFixture {
public:
    // Removed with its contents when the fixture object is destroyed; GoogleTest creates a new
    // object for each test, so files do not pass from one test to the next.
    QTemporaryDir pasta;
    TgbCobranca cobranca;

    void SetUp() override
    {
        SlipFixture::SetUp();
        // A failed assertion leaves SetUp here, with the cobranca fields below still unset.
        ASSERT_TRUE(pasta.isValid());
        cobranca.NomeArquivo = caminho(u"arquivo.txt");
        // Date and number are constants so that a file made from them can be compared byte by byte
        // with a stored one. Changing either would call for new expected files wherever they are
        // written out.
        cobranca.DataArquivo = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 45));
        cobranca.NumeroArquivo = 42;
    }

    // Only builds the path; it creates no file.
    QString caminho(QStringView nome) const { return pasta.filePath(nome.toString()); }

    // A file that cannot be opened is reported with EXPECT, since ASSERT needs a function
    // returning void; the method then goes on and returns an empty array.
    static QByteArray golden(const char* nome)
    {
        QFile f(QString::fromStdString(trelm::test::sourcePath("tests/bank_slips/golden/")) + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
    static QByteArray conteudo(const QString& caminho)
    {
        QFile f(caminho);
        // The marker text keeps a file that was not written apart from one that was written empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
    // Replaces the whole content of the file, byte for byte and without text conversion. The
    // assertion leaves only this method, so the calling test goes on after a failed open. The file
    // is closed, and its buffer flushed, when f goes out of scope.
    void escrever(const QByteArray& bytes)
    {
        QFile f(cobranca.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Sets only the payee's identity; bank, account and payee code are left to the caller.
    static void cedenteBoaCarne(TgbTitulo& t)
    {
        t.Cedente.TipoInscricao = tiPessoaJuridica;
        t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
        t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    }
    // Used for the first title of both titulos341 and titulos104, so a change here, the short
    // postal code included, reaches the data of both banks.
    static void sacadoJose(TgbTitulo& t)
    {
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
        t.Sacado.Nome = QStringLiteral("José da Silva Pecuária");
        t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
        t.Sacado.Endereco.Numero = QStringLiteral("120");
        t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
        t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
        t.Sacado.Endereco.CEP = QStringLiteral("7890");
        t.Sacado.Endereco.Cidade = QStringLiteral("Campo Grande");
        t.Sacado.Endereco.Estado = QStringLiteral("MS");
    }

    // Three slips of bank 341: discount without date, a four-digit postal code, a one-letter
    // state, an unmapped species, an empty payer.
    void titulos341()
    {
        // Holds what the three titles have in common. It must be complete before the first Assign,
        // as later changes to it would not be part of a title already assigned.
        TgbTitulo t;
        cedenteBoaCarne(t);
        // A reference into t, so what is set through c belongs to the payee that the titles take
        // over.
        TgbContaBancaria& c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(u"341");
        c.CodigoAgencia = QStringLiteral("57");
        c.NumeroConta = QStringLiteral("12345");
        c.DigitoConta = QStringLiteral("6");
        t.Cedente.CodigoCedente = QStringLiteral("12345");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("6");

        TgbTitulo a;
        // Assign comes before the title's own fields, so that it cannot overwrite them.
        a.Assign(t);
        sacadoJose(a);
        a.SeuNumero = QStringLiteral("NF1001/1");
        a.NossoNumero = QStringLiteral("12345678");
        a.Carteira = QStringLiteral("109");
        a.TipoOcorrencia = toRemessaRegistrar;
        a.NumeroDocumento = QStringLiteral("1001/1");
        a.DataVencimento = QDate(2027, 1, 15);
        // Amounts are given in centavos: 150000 is 1,500.00.
        a.ValorDocumento = Moeda::deCentavos(150000);
        a.EspecieDocumento = edDuplicataMercantil;
        a.AceiteDocumento = adNao;
        a.DataDocumento = QDate(2026, 12, 10);
        a.ValorMoraJuros = Moeda::deCentavos(75);
        // DataDesconto stays unset here, while the next title sets both the discount and its date.
        a.ValorDesconto = Moeda::deCentavos(1000);
        cobranca.Titulos().Add(a);

        TgbTitulo b;
        b.Assign(t);
        b.Sacado.TipoInscricao = tiPessoaJuridica;
        b.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
        b.Sacado.Nome = QStringLiteral("Agropecuária Serra Azul S/A");
        b.Sacado.Endereco.Rua = QStringLiteral("Avenida Brasil");
        b.Sacado.Endereco.Numero = QStringLiteral("5000");
        b.Sacado.Endereco.Bairro = QStringLiteral("Jardim das Américas");
        b.Sacado.Endereco.CEP = QStringLiteral("01310100");
        b.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
        b.Sacado.Endereco.Estado = QStringLiteral("G");
        b.SeuNumero = QStringLiteral("NF1002");
        b.NossoNumero = QStringLiteral("123");
        b.Carteira = QStringLiteral("109");
        b.TipoOcorrencia = toRemessaBaixar;
        b.NumeroDocumento = QStringLiteral("1002");
        b.DataVencimento = QDate(2027, 2, 28);
        // 98,765.43: seven different digits, so a shifted or cut amount shows.
        b.ValorDocumento = Moeda::deCentavos(9876543);
        b.EspecieDocumento = edNotaPromissoria;
        b.AceiteDocumento = adSim;
        b.DataDocumento = QDate(2026, 12, 11);
        b.DataDesconto = QDate(2027, 2, 20);
        b.ValorDesconto = Moeda::deCentavos(550);
        b.ValorIOF = Moeda::deCentavos(123);
        b.ValorAbatimento = Moeda::deCentavos(10000);
        cobranca.Titulos().Add(b);

        TgbTitulo d;
        d.Assign(t);
        // This payer gets only a type and a name; registration number and address keep their
        // initial values, and so do SeuNumero and AceiteDocumento.
        d.Sacado.TipoInscricao = tiOutro;
        d.Sacado.Nome = QStringLiteral("Cooperativa X");
        d.NossoNumero = QStringLiteral("99999999");
        d.Carteira = QStringLiteral("112");
        d.TipoOcorrencia = toRemessaDispensarJuros;
        // Thirteen letters, which show where a fixed-width field begins and ends, and that the
        // number is text.
        d.NumeroDocumento = QStringLiteral("ABCDEFGHIJKLM");
        d.DataVencimento = QDate(2027, 3, 31);
        // One centavo, the smallest amount above zero; the daily interest below is larger than the
        // title itself.
        d.ValorDocumento = Moeda::deCentavos(1);
        d.EspecieDocumento = edWarrant;
        d.DataDocumento = QDate(2026, 12, 12);
        d.ValorMoraJuros = Moeda::deCentavos(100);
        cobranca.Titulos().Add(d);
    }

    // Appends a single title for bank 653 without using the shared helpers: here the payee is a
    // natural person and the payer a company, the reverse of the first title of bank 341.
    // CodigoCedente is not set.
    void titulo653()
    {
        TgbTitulo t;
        t.Cedente.TipoInscricao = tiPessoaFisica;
        t.Cedente.NumeroCPFCGC = QStringLiteral("11144477735");
        t.Cedente.Nome = QStringLiteral("João Pecuarista");
        TgbContaBancaria& c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(u"653");
        c.CodigoAgencia = QStringLiteral("1");
        c.NumeroConta = QStringLiteral("7654321");
        // A lower-case letter as account digit, so the digit cannot be treated as a number.
        c.DigitoConta = QStringLiteral("x");
        t.SeuNumero = QStringLiteral("S653");
        t.NossoNumero = QStringLiteral("42");
        t.Carteira = QStringLiteral("1");
        t.TipoOcorrencia = toRemessaProtestar;
        t.EspecieDocumento = edRecibo;
        t.NumeroDocumento = QStringLiteral("653-1");
        t.DataVencimento = QDate(2027, 5, 5);
        t.ValorDocumento = Moeda::deCentavos(25000);
        t.DataDocumento = QDate(2026, 12, 1);
        t.Sacado.TipoInscricao = tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
        t.Sacado.Nome = QStringLiteral("Mercado Central Ltda");
        t.Sacado.Endereco.Rua = QStringLiteral("Rua 7");
        // The house number is text too and may hold no digit at all.
        t.Sacado.Endereco.Numero = QStringLiteral("S/N");
        t.Sacado.Endereco.Bairro = QStringLiteral("Vila Nova");
        t.Sacado.Endereco.CEP = QStringLiteral("79000000");
        t.Sacado.Endereco.Cidade = QStringLiteral("Dourados");
        t.Sacado.Endereco.Estado = QStringLiteral("MS");
        cobranca.Titulos().Add(t);
    }

    // Two slips of bank 104: interest with and without date, protest after 10 days and on the
    // due date, write-off after 5 days and none, the bank re-issuing the first slip.
    void titulos104()
    {
        // Common part of both titles, here with the Carteira as well, which titulos341 sets title
        // by title.
        TgbTitulo t;
        cedenteBoaCarne(t);
        TgbContaBancaria& c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(u"104");
        c.CodigoAgencia = QStringLiteral("1234");
        c.DigitoAgencia = QStringLiteral("5");
        c.NumeroConta = QStringLiteral("987654");
        c.DigitoConta = QStringLiteral("3");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        t.Carteira = QStringLiteral("1");

        TgbTitulo a;
        a.Assign(t);
        sacadoJose(a);
        a.NossoNumero = QStringLiteral("4000000123");
        a.TipoOcorrencia = toRemessaRegistrar;
        a.EmissaoBoleto = ebBancoReemite;
        a.SeuNumero = QStringLiteral("NF2001");
        a.DataVencimento = QDate(2027, 1, 20);
        a.ValorDocumento = Moeda::deCentavos(123456);
        a.EspecieDocumento = edDuplicataMercantil;
        a.AceiteDocumento = adNao;
        a.DataDocumento = QDate(2026, 12, 15);
        a.ValorMoraJuros = Moeda::deCentavos(50);
        // One day after the due date. The second title has interest but leaves this date unset.
        a.DataMoraJuros = QDate(2027, 1, 21);
        // The day counts come from the distance to DataVencimento: 30 January less 20 January is
        // 10 days, and the write-off on 25 January is 5. Moving the due date alone changes both.
        a.DataProtesto = QDate(2027, 1, 30);
        a.DataBaixa = QDate(2027, 1, 25);
        a.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
        cobranca.Titulos().Add(a);

        TgbTitulo b;
        b.Assign(t);
        b.Sacado.TipoInscricao = tiOutro;
        b.Sacado.Nome = QStringLiteral("Cooperativa Rural");
        b.Sacado.Endereco.Rua = QStringLiteral("Estrada Vicinal");
        b.Sacado.Endereco.Numero = QStringLiteral("KM 12");
        b.Sacado.Endereco.Bairro = QStringLiteral("Zona Rural");
        b.Sacado.Endereco.CEP = QStringLiteral("79100000");
        b.Sacado.Endereco.Cidade = QStringLiteral("Campo Grande");
        b.Sacado.Endereco.Estado = QStringLiteral("MS");
        b.NossoNumero = QStringLiteral("4000000124");
        b.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
        b.EmissaoBoleto = ebClienteEmite;
        b.SeuNumero = QStringLiteral("NF2002");
        b.DataVencimento = QDate(2027, 2, 10);
        b.ValorDocumento = Moeda::deCentavos(1000000);
        b.EspecieDocumento = edTriplicataServico;
        b.AceiteDocumento = adSim;
        b.DataDocumento = QDate(2026, 12, 16);
        b.ValorMoraJuros = Moeda::deCentavos(200);
        b.ValorDesconto = Moeda::deCentavos(2500);
        b.DataDesconto = QDate(2027, 2, 1);
        b.ValorIOF = Moeda::deCentavos(38);
        b.ValorAbatimento = Moeda::deCentavos(100);
        // Equal to the due date, so the distance is 0 days, which differs from having no protest
        // date. DataBaixa stays unset.
        b.DataProtesto = QDate(2027, 2, 10);
        cobranca.Titulos().Add(b);
    }

    // The message of the error the call raises; empty when it raises none.
    template <typename F>
    static QString erro(F&& chamada)
    {
        try {
            // Only SlipError and types derived from it are caught; another exception passes
            // through to the test.
            chamada();
        } catch (const bank_slips::SlipError& e) {
            return e.message();
        }
        // An error whose message is empty would look the same as no error, so compare with the
        // expected text where one is due.
        return QString();
    }
};

} // namespace trelm::test
