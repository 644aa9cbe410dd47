// The COM slip component: the members the window sets, in the component's order, for each title
// of a run (the run goes on after one), the account's and document's rules, the messages, and
// the platform's replacement turning the component's document into the engine's slip.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/ComponenteBoletoCOM.h"
#include "bank_slips/gbBancoModulo.h"
#include "bank_slips/gbCobranca.h"
#include "platform/com/Automation.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Records every access as "Path.Member=value", "Path.Member?" (read) or "Path.Member()" (call).
class ComponenteGravador : public com::Server {
public:
    // Accesses in the order they happen; the first test compares the whole list, so a reordered,
    // extra or missing member fails it.
    QStringList acessos;
    // Counts print calls apart from the log, so a test can tell a title that reached the printer
    // from one stopped on the way.
    int impressoes = 0;
    void accessed(const com::Access& a) override
    {
        // Values are logged through toString(), so the expected texts use its forms: a double of
        // 101.0 reads "101", a half reads "0.5" and a boolean reads "true".
        switch (a.kind) {
        case com::Access::Kind::Put: acessos << a.fullName() + "=" + a.value.toString(); break;
        case com::Access::Kind::Get: acessos << a.fullName() + "?"; break;
        case com::Access::Kind::Call: acessos << a.fullName() + "()"; break;
        }
    }
    QVariant read(const com::Object& o, const QString& membro) override
    {
        // The mask is the one member answered with a fixed text, eight nines; reads of other
        // members fall through to the base server. The read itself still appears in the log as
        // "MascaraNossoNumero?".
        return membro == "MascaraNossoNumero" ? QVariant("99999999") : com::Server::read(o, membro);
    }
    QVariant invoke(com::Object&, const QString& metodo, const QVariantList&) override
    {
        // Printing is reduced to a count. Every method answers with an empty QVariant, so a caller
        // gets no result to work with.
        if (metodo == "ImprimeBoletosSemPreview")
            ++impressoes;
        return {};
    }
};

// Puts a recorder behind the component's program id for the length of each test. The window
// creates the component through the normal registration, so its code runs unchanged while the
// tests read the recorders afterwards.
class CobreBemXTest : public test::ImpressaoBoletoTest {
protected:
    void SetUp() override
    {
        ImpressaoBoletoTest::SetUp();
        // Switches account 21 to the component and sets the values the expected list depends on.
        // The image path is stored without a final backslash, while the list expects
        // "C:\CobreBemX\Imagens\" with one; agency digit 1 is what turns "0457" into "0457-1".
        db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1 where sequencial_conta_corrente = 21;"
                       "update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\CobreBemX\\Imagens';"
                       "insert into trelm_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 1);"
                       "update trelm_fin.agencia set digito_agencia = '1' where sequencial_agencia = 2;");
        // registerClass hands back the factory it replaces, which is kept for TearDown. The
        // factory runs once per component created, so the number of recorders is also the number
        // of components the window asked for.
        anterior_ = com::registerClass(bank_slips::kProgIdCobreBemX, [this](const QVariantMap& licenca) {
            auto s = std::make_shared<ComponenteGravador>();
            servidores.push_back(s);
            licencas << licenca.value("Banco").toString();
            return s;
        });
        // Gives the SMTP password a known value, which comes out in the log as the SMTP.Senha
        // member.
        platform::Settings::instance().setOverride("SmtpSenhaCobreBemX", "segredo-smtp");
    }
    void TearDown() override
    {
        // The lambda registered in SetUp captures this fixture, so it must be unregistered before
        // the fixture goes away; otherwise a later test would call into a destroyed object.
        com::registerClass(bank_slips::kProgIdCobreBemX, anterior_);
        ImpressaoBoletoTest::TearDown();
    }
    // Shared ownership keeps each recorder, and so its log, alive after the window has released
    // its component.
    std::vector<std::shared_ptr<ComponenteGravador>> servidores;
    // Bank code from the licence map of each creation, in the same order as servidores.
    QStringList licencas;

private:
    // Factory that was registered before SetUp, put back by TearDown.
    com::ServerFactory anterior_;
};

TEST_F(CobreBemXTest, EachTitleReachesTheComponentInMemberOrderAndTheRunGoesOn)
{
    lista({1, 2});
    TF_eDocImpressaoBoleto janela;
    EXPECT_TRUE(janela.GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 12, 18), QTime()), {}, true, false, false));
    // Fatal on purpose: the lines below index both recorders. Two titles must give two components,
    // since one is created per title.
    ASSERT_EQ(servidores.size(), 2u);
    EXPECT_EQ(licencas, (QStringList{"341", "341"}));
    EXPECT_EQ(servidores[0]->impressoes, 1);
    EXPECT_EQ(servidores[1]->impressoes, 1);
    EXPECT_EQ(boletosGravados(1) + boletosGravados(2), 0); // nothing stored, merged or printed here
    EXPECT_TRUE(impressos.isEmpty());

    // The complete conversation for title 1. The agency is put twice, first bare and then with its
    // digit. Because the documents are cleared and one is added, the document's index is 0 for
    // each title. The member names carry the rules too: interest and fine go as percentages here,
    // and the tax number goes to CNPJSacado.
    const QStringList esperado{
        "CodigoAgencia=0457",
        "CodigoAgencia=0457-1",
        "NumeroContaCorrente=12345-6",
        "CodigoCedente=" + janela.Q_Impressao_Boleto_Laser->fieldByName("CODIGO_CEDENTE_FORMATADO").value().toString().trimmed(),
        "InicioNossoNumero=1",
        "FimNossoNumero=4",
        "ProximoNossoNumero=2",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Servidor=localhost",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Porta=25",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario=",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Senha=segredo-smtp",
        "PadroesBoleto.PadroesBoletoEmail.URLImagensCodigoBarras=http://localhost/imagenscbe/",
        "PadroesBoleto.PadroesBoletoEmail.URLLogotipo=http://localhost/banners/BannerCBE.gif",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.Assunto=Boleto de Cobrança",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco=",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome=FRIGORIFICO DEMO SA",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.FormaEnvio=0",
        "PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras=C:\\CobreBemX\\Imagens\\",
        "PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo=C:\\CobreBemX\\Imagens\\BannerCBX.gif",
        "PadroesBoleto.PadroesBoletoImpresso.MargemSuperior=3",
        "DocumentosCobranca.Clear()",
        "PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto=CarnetReciboTopo",
        "DocumentosCobranca.Add()",
        "DocumentosCobranca[0].NumeroDocumento=4711",
        "DocumentosCobranca[0].NomeSacado=CLIENTE CARNES LTDA",
        "DocumentosCobranca[0].CNPJSacado=12345678000190",
        "DocumentosCobranca[0].EnderecoSacado=RUA COBRANCA",
        "DocumentosCobranca[0].BairroSacado=VILA",
        "DocumentosCobranca[0].CidadeSacado=CAMPO GRANDE",
        "DocumentosCobranca[0].EstadoSacado=MS",
        "DocumentosCobranca[0].CepSacado=79002000",
        "DocumentosCobranca[0].DataDocumento=18/12/2026",
        "DocumentosCobranca[0].DataVencimento=20/12/2026",
        "DocumentosCobranca[0].DataProcessamento=18/12/2026",
        "DocumentosCobranca[0].ValorDocumento=101",
        "DocumentosCobranca[0].PercentualJurosDiaAtraso=0.5",
        "DocumentosCobranca[0].PercentualMultaAtraso=2",
        "DocumentosCobranca[0].ValorDesconto=13.25",
        "DocumentosCobranca[0].ValorOutrosAcrescimos=0",
        "PadroesBoleto.Demonstrativo=",
        "PadroesBoleto.InstrucoesCaixa=Juros de 0,33% ao dia. Protesto em 5 dias.",
        "DocumentosCobranca[0].EnderecosEmailSacado.Add()",
        "DocumentosCobranca[0].EnderecosEmailSacado[0].Nome=CLIENTE CARNES LTDA",
        "DocumentosCobranca[0].EnderecosEmailSacado[0].Endereco=",
        "DocumentosCobranca[0].ControleProcessamentoDocumento.Imprime=0",
        "DocumentosCobranca[0].ControleProcessamentoDocumento.EnviaEmail=0",
        "DocumentosCobranca[0].ControleProcessamentoDocumento.GravaRemessa=0",
        "DocumentosCobranca[0].NossoNumero=3000",
        "MascaraNossoNumero?",
        "DocumentosCobranca[0].CalculaDacNossoNumero=true",
        "ImprimeBoletosSemPreview()",
    };
    // Joined into one text with a member per line, so that a failure shows the differing lines
    // instead of two long lists.
    EXPECT_EQ(servidores[0]->acessos.join('\n').toStdString(), esperado.join('\n').toStdString());
    // The second title takes the number after the first one's 3000, which shows the sequence
    // advancing between titles of one run.
    EXPECT_TRUE(servidores[1]->acessos.contains("DocumentosCobranca[0].NossoNumero=3001"));
}

TEST_F(CobreBemXTest, RulesOfTheAccountAndTheDocument)
{
    // Flips the inputs of the first test together: METODO_B for interest and fine, a blank agency
    // digit, a custom receipt in HTML, a natural person as payer, and the bank's own text with a
    // placeholder in place of the account's.
    db().adminExec("update trelm.config_trelm set calculo_mora = 'METODO_B', calculo_multa = 'METODO_B';"
                   "update trelm_fin.agencia set digito_agencia = ' ' where sequencial_agencia = 2;"
                   "update trelm_fin.banco set html_boleto_cobrebemx = '<html>recibo</html>',"
                   " observacao_boleto = 'Abater<valor abatimento>.' where codigo_banco = 341;"
                   "update trelm_fin.conta_corrente set utiliza_observacao_boleto = 0;"
                   "update trelm_fin.cliente set tipo_pessoa = 'F';"
                   // the receivable's own fine, not the species' 2 %
                   "update trelm_fin.titulo_receber set multa = 3 where sequencial_titulo_receber = 1");
    lista({1});
    TF_eDocImpressaoBoleto janela;
    janela.GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 12, 18), QTime()), {}, true, false, false);
    ASSERT_EQ(servidores.size(), 1u);
    const QStringList& a = servidores[0]->acessos;
    // contains() on the list matches whole entries, so this looks for exactly the agency with a
    // dangling hyphen, which a blank digit must not produce.
    EXPECT_FALSE(a.contains("CodigoAgencia=0457-"));
    EXPECT_TRUE(a.contains("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto=PadraoReciboPersonalizado"));
    EXPECT_TRUE(a.contains("PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado=<html>recibo</html>"));
    // The person type alone picks the member: the same fourteen digits that went to CNPJSacado in
    // the first test now go to CPFSacado.
    EXPECT_TRUE(a.contains("DocumentosCobranca[0].CPFSacado=12345678000190"));
    // With METODO_B the values travel in the amount members instead of the percentage ones.
    EXPECT_TRUE(a.contains("DocumentosCobranca[0].ValorJurosDiaAtraso=0.5"));
    // 3 % of 101,00.
    EXPECT_TRUE(a.contains("DocumentosCobranca[0].valorMultaAtraso=3.03"));
    // The text carries the abatement: no separate discount.
    EXPECT_TRUE(a.contains("DocumentosCobranca[0].ValorDesconto=0"));
    // The placeholder becomes the abatement of 13.25 written with a decimal comma. No space is
    // added around it, hence "Abater13,25.".
    EXPECT_TRUE(a.contains("PadroesBoleto.InstrucoesCaixa=Abater13,25."));
}

TEST_F(CobreBemXTest, MessagesStopTheTitleByMode)
{
    // One condition that stops a title: the change that causes it, the exception text when called
    // from the receivable screen, and the dialog text otherwise. The two texts are kept apart
    // because the first case's dialog ends in a space and its exception does not.
    struct Caso {
        const char* sql;
        QString tela;
        QString dialogo;
    };
    const Caso casos[] = {
        {"update trelm_fin.parametros set caminho_imagens_cobrebemx = null",
         "É necessário informar o caminho das imagens nos Parâmetros Financeiro!",
         "É necessário informar o caminho das imagens nos Parâmetros Financeiro! "},
        {"update trelm_fin.titulo_receber set numero_titulo_banco = '0000000' where sequencial_titulo_receber = 1",
         "Nosso Número em branco ou Inválido (0000000)", "Nosso Número em branco ou Inválido (0000000)"},
    };
    for (const Caso& c : casos) {
        db().adminExec(c.sql);
        // Both modes run on the same changed data, so just the way of reporting differs: an
        // exception carrying the message, or a dialog followed by Abort.
        for (const bool tela : {true, false}) {
            SCOPED_TRACE(c.dialogo.toStdString());
            lista({1});
            TF_eDocImpressaoBoleto janela;
            janela.ImpressaoBoletoPelaTelaTituloReceber = tela;
            const auto roda = [&] { janela.GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 12, 18), QTime()), {}, true, false, false); };
            if (tela) {
                // A try block instead of EXPECT_THROW, because the message has to be compared as
                // well; it is decoded as UTF-8 for its accents.
                try {
                    roda();
                    ADD_FAILURE() << "no exception";
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), c.tela);
                }
            } else {
                // Must exist before the run, so that the answer is already queued when the window
                // opens its message.
                test::ScriptedDialogs dialogos;
                dialogos.ok(c.dialogo);
                EXPECT_THROW(roda(), platform::Abort);
                // value(0) gives an empty text when no dialog appeared, so that case ends as a
                // failed comparison and not as an index out of range.
                EXPECT_EQ(dialogos.texts().value(0), c.dialogo);
            }
        }
        // Restores the path emptied by the first case. Without it the second case would stop at
        // the image path message and never reach the number check.
        db().adminExec("update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Imagens'");
    }
    for (const auto& s : servidores)
        EXPECT_EQ(s->impressoes, 0);
}

// The platform's own component as the program registers it, but keeping the nosso número it
// prints (with its printed form) instead of sending the slip to the printer.
class ComponenteProprio : public bank_slips::ComponenteBoletoCOM {
public:
    using ComponenteBoletoCOM::ComponenteBoletoCOM;
    // Numbers as they stand in the filled title, before any print formatting; impressos holds the
    // formatted form of the same entries.
    QStringList nossos;
    QStringList impressos;
    QStringList agencias;
    // Typed lines without dots and spaces, so they can be compared with a stored line whatever its
    // punctuation.
    QStringList linhas;
    QVariant invoke(com::Object& conta, const QString& metodo, const QVariantList& argumentos) override
    {
        // Just the print call is intercepted; other methods keep the real component's behaviour.
        if (metodo != "ImprimeBoletosSemPreview")
            return ComponenteBoletoCOM::invoke(conta, metodo, argumentos);
        for (const com::Object* doc : conta.items("DocumentosCobranca")) {
            TgbTitulo t;
            // The same filling the third-party-style document goes through in the component, so
            // what is collected below comes from the members the window put.
            PreencheTitulo(conta, *doc, t);
            QString agencia, nosso, carteira, especie, uso;
            // The bank code of the filled title selects the engine class, whose FormatarBoleto
            // returns the printed forms through its reference arguments.
            TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(t.Cedente.ContaBancaria.Banco.Codigo()))
                ->FormatarBoleto(t, agencia, nosso, carteira, especie, uso);
            nossos << t.NossoNumero;
            impressos << nosso;
            agencias << agencia;
            QString linha = t.CodigoBarra().LinhaDigitavel();
            linha.remove(u'.').remove(u' ');
            linhas << linha;
        }
        return {};
    }
};

TEST_F(CobreBemXTest, Bank104NumberWholeToTheOwnComponentWithoutItsFirstCharacterToTheOutsideOne)
{
    // Sets up bank 104 with agency 1234 digit 5 and payee code 123456 digit 7. The account's own
    // number, 555-1, differs from the payee code, so the later check on "1234/123456-7" shows
    // which of the two is printed.
    db().adminExec("set role trelm;"
                   "insert into trelm_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente)"
                   "  values (104, 'BANCO UM ZERO QUATRO', 'C', null, 41);"
                   "insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome)"
                   "  values (3, 104, '1234', '5', 'PRACA');"
                   "insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, numero_conta,"
                   "  digito, nome, numero_boleto, nosso_numero_ini, nosso_numero_fim, quantidade_resta_msg, flag_mensagem,"
                   "  utiliza_cobrebemx, codigo_cedente, digito_cedente)"
                   "  values (41, 104, 3, '555', '1', 'COBRANCA 104', null, 3000, 9000, 10, 1, 1, '123456', '7');"
                   "update trelm_fin.titulo_receber set codigo_banco = 104, sequencial_conta_corrente = 41"
                   "  where sequencial_titulo_receber in (1, 2);"
                   // title 1 numbered as the outside component's bank numbers; title 2 gets this
                   // system's own number ("3000")
                   "update trelm_fin.titulo_receber set numero_titulo_banco = '14000000000003000'"
                   "  where sequencial_titulo_receber = 1");
    // Reads the stored number at the time of the call, so it sees what a run has just saved.
    const auto numero = [&](int titulo) {
        return QString::fromStdString(admin("select numero_titulo_banco from trelm_fin.titulo_receber"
                                            " where sequencial_titulo_receber = " + std::to_string(titulo)));
    };
    const auto roda = [&](double titulo) {
        lista({titulo});
        TF_eDocImpressaoBoleto janela;
        EXPECT_TRUE(janela.GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 12, 18), QTime()), {}, true, false, false));
    };

    // An outside component: the number as that component takes it.
    roda(1);
    ASSERT_EQ(servidores.size(), 1u);
    // The stored number has 17 characters, 14000000000003000; dropping the leading 1 leaves the 16
    // of 4000000000003000.
    EXPECT_TRUE(servidores[0]->acessos.contains("DocumentosCobranca[0].NossoNumero=4000000000003000"))
        << servidores[0]->acessos.join('\n').toStdString();

    // The platform's own: the title's whole number, printed as the own engine prints it, with the
    // own engine's typed line of the same title.
    db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 0 where sequencial_conta_corrente = 41");
    // With the component switched off, this run goes through the own engine, which numbers title 2
    // and stores its typed line as the reference for the second run.
    roda(2);
    const QString linhaPropria = QString::fromStdString(
        admin("select translate(linha_digitavel_boleto, '. ', '') from trelm_fin.titulo_receber where sequencial_titulo_receber = 2"));
    // Guards the comparison further down: two empty lines would also be equal.
    EXPECT_EQ(linhaPropria.size(), 47);
    db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1 where sequencial_conta_corrente = 41");
    std::shared_ptr<ComponenteProprio> proprio;
    // Replaces the recorder for the rest of this test. The returned factory is not needed, as
    // TearDown restores the one saved in SetUp.
    com::registerClass(bank_slips::kProgIdCobreBemX, [&](const QVariantMap& licenca) {
        proprio = std::make_shared<ComponenteProprio>(licenca.value("Banco").toString());
        return proprio;
    });
    roda(2);
    ASSERT_TRUE(proprio);
    // The number arrives whole, unlike with the outside component: nothing is cut from its front.
    EXPECT_EQ(proprio->nossos, QStringList{numero(2)});
    ASSERT_EQ(proprio->impressos.size(), 1);
    // The printed form pads to 17 positions before the hyphen: 3000 becomes 00000000000003000-,
    // followed by whatever the engine adds.
    EXPECT_TRUE(proprio->impressos[0].startsWith(numero(2).rightJustified(17, u'0') + "-")) << proprio->impressos[0].toStdString();
    EXPECT_EQ(proprio->linhas, QStringList{linhaPropria});
    // The agency and payee code as the own engine prints them for account 123456 digit 7.
    EXPECT_EQ(proprio->agencias, QStringList{"1234/123456-7"});
}

// Drives the component directly through its members, with neither window nor database, and checks
// how each text is split or converted on its way into the title.
TEST(ComponenteBoletoCOM, ReplacementMakesTheEngineSlipOfTheDocument)
{
    auto servidor = std::make_shared<bank_slips::ComponenteBoletoCOM>("341");
    com::Object conta(servidor, {});
    // Agency and account go in as one text with the digit after the hyphen; the title must hold
    // the parts separately, 0457 and 1.
    conta.put("CodigoAgencia", "0457-1");
    conta.put("NumeroContaCorrente", "12345-6");
    conta.put("CodigoCedente", "1234567");
    // For bank 341 the mask is 11 characters long.
    EXPECT_EQ(conta.get("MascaraNossoNumero").toString().size(), 11);
    conta.property("PadroesBoleto").put("InstrucoesCaixa", "Linha um.\nLinha dois.");
    com::Object& doc = conta.add("DocumentosCobranca");
    doc.put("NumeroDocumento", "4711");
    doc.put("NomeSacado", "CLIENTE");
    doc.put("CPFSacado", "12345678901");
    doc.put("DataVencimento", "20/12/2026");
    doc.put("ValorDocumento", 101.0);
    doc.put("PercentualJurosDiaAtraso", 0.5);
    doc.put("NossoNumero", "3000");
    doc.put("EstadoSacado", "MS - MATO GROSSO DO SUL");
    doc.put("CepSacado", "79002000 CAIXA POSTAL 12");
    TgbTitulo t;
    servidor->PreencheTitulo(conta, doc, t);
    // The address is bounded as on the own fill's road: two letters and eight digits.
    EXPECT_EQ(t.Sacado.Endereco.Estado.texto(), "MS");
    EXPECT_EQ(t.Sacado.Endereco.CEP.texto(), "79002000");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0457");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, "1");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "12345");
    // No person type was put; it follows from the payer's number having been given as CPFSacado.
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.DataVencimento, QDate(2026, 12, 20));
    EXPECT_EQ(t.ValorDocumento.centavos(), 10100);
    // The daily interest arrives as a percentage and leaves as an amount: 0.5 % of 101.00 is
    // 0.505, rounded up to 51 cents.
    EXPECT_EQ(t.ValorMoraJuros.centavos(), 51);
    // Each line break in the instructions starts a new entry.
    EXPECT_EQ(t.Instrucoes, (QStringList{"Linha um.", "Linha dois."}));
    EXPECT_EQ(t.CodigoBarra().Codigo.size(), 44);
    // A program id that nobody registered raises an error instead of returning an empty object.
    EXPECT_THROW(com::createObject("Outro.Componente"), com::ComError);

    // The formatted payee code of bank 104 carries its digit last; a seven-digit code keeps its
    // seven positions.
    const struct {
        // Payee code with its digit as last character and no separator: 1234567 splits into 123456
        // and 7, 12345678 into 1234567 and 8.
        const char* formatado;
        const char* impresso;
    } casos[] = {{"1234567", "1234/123456-7"}, {"12345678", "1234/1234567-8"}};
    for (const auto& c : casos) {
        auto s104 = std::make_shared<bank_slips::ComponenteBoletoCOM>("104");
        com::Object conta104(s104, {});
        // The agency digit 5 is given but does not show in the expected text, where the digit
        // after the hyphen belongs to the payee code.
        conta104.put("CodigoAgencia", "1234-5");
        conta104.put("NumeroContaCorrente", "555-1");
        conta104.put("CodigoCedente", c.formatado);
        com::Object& doc104 = conta104.add("DocumentosCobranca");
        doc104.put("NossoNumero", "3000");
        TgbTitulo t104;
        s104->PreencheTitulo(conta104, doc104, t104);
        QString agencia, nosso, carteira, especie, uso;
        TgbRegistroBancos::Criar(TgbRegistroBancos::NomeClasse(QStringLiteral("104")))->FormatarBoleto(t104, agencia, nosso, carteira, especie, uso);
        EXPECT_EQ(agencia, c.impresso) << c.formatado;
    }
}

} // namespace
