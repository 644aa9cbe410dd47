// The demo's slips as their customers receive them: note 8101's first (Itaú) with its beneficiary,
// document, one protest sentence and one interest figure that agrees with the daily percent
// printed beside it; Bradesco's made without an error box; a manual note's with the fine it charges
// and its payer's address.
#include "bank_slips/ReceberDemo.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bank_slips/gbBoleto.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/report/Xlsx.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class BoletoDemoTest : public test::Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        test::demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    }
};

TEST_F(BoletoDemoTest, SlipOfNote8101SaysWhatItsTitleHolds)
{
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 4101.0);

    TF_eDocImpressaoBoleto janela;
    janela.PreparaConsultaTitulos(false, false, QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    janela.Q_Impressao_Boleto_Laser->setParam("DATA_BASE", QDateTime(QDate::currentDate(), QTime(0, 0)),
                                              db::FieldType::DateTime);
    janela.Q_Impressao_Boleto_Laser->setParam("OPCAO_VALOR", 0, db::FieldType::Integer);
    janela.Q_Impressao_Boleto_Laser->open();
    ASSERT_EQ(janela.Q_Impressao_Boleto_Laser->recordCount(), 1);
    janela.AbreParametros();
    janela.NumeroBoletoTitulo = janela.GeraNossoNumero(4101);
    janela.PreencheBoleto(0);
    TgbTitulo& b = *janela.gbBoleto;

    EXPECT_EQ(b.Cedente.Nome, "FRIGORIFICO DEMONSTRACAO LTDA");
    EXPECT_EQ(b.NumeroDocumento, "30101"); // the bank's slips carry the sales order of the note
    EXPECT_EQ(b.ValorDocumento.centavos(), 922500);
    EXPECT_EQ(b.ValorMoraJuros.centavos(), 3044); // 9.225,00 x 0,33 % a day

    const QString observacao = b.Instrucoes.join(u' ');
    EXPECT_TRUE(observacao.contains("Nota 8101.")) << observacao.toStdString();
    EXPECT_TRUE(observacao.contains("Juros de 0,33% ao dia.")) << observacao.toStdString();
    EXPECT_TRUE(observacao.contains("Sujeito a Protesto após 5 dias do Vencimento.")) << observacao.toStdString();
    EXPECT_EQ(observacao.count("rotest"), 1) << observacao.toStdString();

    // The instruction box the customer reads: the interest the bank charges is the percent's.
    const auto layout = bank_slips::CriarBoletoPreenchido(b);
    const QString caixa = layout->Parte(pbCompensacao).campo(QStringLiteral("txtInstrucoes")).texto;
    EXPECT_TRUE(caixa.contains("Cobrar juros de R$ 30,44 por dia de atraso")) << caixa.toStdString();
    EXPECT_EQ(caixa.count("Sujeito a Protesto"), 1) << caixa.toStdString();

    // The slip as a PDF, for looking at it.
    QStringList linhas;
    const QString pdf = b.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), linhas);
    ASSERT_TRUE(QFile::exists(pdf));
    QDir().mkpath(QString::fromStdString(trelm::test::binaryPath("screenshots")));
    const QString copia = QString::fromStdString(trelm::test::binaryPath("screenshots/boleto_demo_8101.pdf"));
    QFile::remove(copia);
    QFile::copy(pdf, copia);
}

// The demo's Bradesco slips (species 4103 at account 4103: note 8102's and note 9001's two) are
// made and stored; their pair is being approved, so each records its settings and says so, and
// none is refused as changed.
TEST_F(BoletoDemoTest, TheDemosBradescoSlipsAreMadeWithoutAnErrorBox)
{
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    LimpaClausulaIn(10);
    for (double titulo : {4103.0, 5101.0, 5102.0})
        InsereClausulaIn(10, titulo);
    TF_eDocImpressaoBoleto janela;
    janela.Faturamento = 1; // no merged print
    test::ScriptedDialogs dialogos;
    for (int i = 0; i < 3; ++i)
        dialogos.ok(QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!"));
    EXPECT_TRUE(janela.GerarBoleto("M", "I", 0, QDateTime(QDate::currentDate(), QTime(0, 0)), {}, true, false, false));
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(dialogos.texts().size(), 3) << dialogos.texts().join(" | ").toStdString();
    EXPECT_FALSE(janela.VDivergenciaHomologacao);
    EXPECT_EQ(admin("select count(distinct sequencial_titulo_receber) from trelm_fin.titulo_receber_boleto"
                    " where sequencial_titulo_receber in (4103, 5101, 5102)"),
              "3");
}

// A manual note's receivable, made by the server from the note's collection species, printed on
// the Bradesco text "Após o vencimento cobrar multa de <multa>% (R$ <valor multa>)": the percent
// and the amount are the receivable's own fine, the one it is settled with.
TEST_F(BoletoDemoTest, TheFineASlipPrintsIsTheFineItsReceivableCharges)
{
    db().adminExec("set role trelm;"
                   "update trelm_mat.nota_saida set valor_total = 20000, sequencial_condicao_pagamento = 650,"
                   "  id_especie_cobranca = 5061, codigo_cliente = 4611 where sequencial_nota_saida = 5103");
    sessao().execute("BEGIN TRELM_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:NOTA); END;",
                     db::Params().set("NOTA", 5103));
    const std::string titulo = admin("select sequencial_titulo_receber from trelm_fin.titulo_receber where sequencial_nota_saida = 5103");
    ASSERT_FALSE(titulo.empty());
    EXPECT_EQ(admin("select multa::float || ' ' || mora_diaria::float from trelm_fin.titulo_receber"
                    " where sequencial_titulo_receber = " + titulo),
              "400 0.33"); // the species' 2 % of 20.000,00 and daily percent, stored by the demo's "METODO_C"

    TF_eDocImpressaoBoleto janela;
    const auto instrucoes = [&] {
        LimpaClausulaIn(10);
        InsereClausulaIn(10, std::stod(titulo));
        janela.PreparaConsultaTitulos(false, false, QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
        janela.Q_Impressao_Boleto_Laser->setParam("DATA_BASE", QDateTime(QDate::currentDate(), QTime(0, 0)),
                                                  db::FieldType::DateTime);
        janela.Q_Impressao_Boleto_Laser->setParam("OPCAO_VALOR", 0, db::FieldType::Integer);
        janela.Q_Impressao_Boleto_Laser->open();
        EXPECT_EQ(janela.Q_Impressao_Boleto_Laser->recordCount(), 1);
        janela.AbreParametros();
        janela.NumeroBoletoTitulo = janela.GeraNossoNumero(std::stod(titulo));
        janela.PreencheBoleto(0);
        const auto layout = bank_slips::CriarBoletoPreenchido(*janela.gbBoleto);
        const QString caixa = layout->Parte(pbCompensacao).campo(QStringLiteral("txtInstrucoes")).texto;
        // The box as the page prints it.
        EXPECT_FALSE(layout->Preparar().pages[0].textsContaining(caixa.section(u'\n', 0, 0)).empty());
        return caixa;
    };
    const QString dois = instrucoes();
    EXPECT_TRUE(dois.contains(QString::fromUtf8("Após o vencimento cobrar multa de 2,00% (R$ 400,00)"))) << dois.toStdString();

    // A receivable whose fine was changed to 5 % (its amount, 1.000,00) prints 5 %, whatever its species says.
    db().adminExec("update trelm_fin.titulo_receber set multa = 1000 where sequencial_titulo_receber = " + titulo);
    const QString cinco = instrucoes();
    EXPECT_TRUE(cinco.contains(QString::fromUtf8("Após o vencimento cobrar multa de 5,00% (R$ 1.000,00)"))) << cinco.toStdString();

    // The payer's address, which the bank registers with the slip.
    const TgbTitulo& b = *janela.gbBoleto;
    EXPECT_EQ(b.Sacado.Nome, "RESTAURANTE CAMPO GRANDE ME");
    EXPECT_EQ(b.Sacado.Endereco.Rua, "RUA ANTONIO MARIA COELHO");
    EXPECT_EQ(b.Sacado.Endereco.Bairro, "JARDIM DOS ESTADOS");
    EXPECT_EQ(b.Sacado.Endereco.CEP, "79020250");
    EXPECT_EQ(b.Sacado.Endereco.Cidade, "CAMPO GRANDE");
    EXPECT_EQ(b.Sacado.Endereco.Estado, "MS");
}

// "Visualiza" of the slip dialog of 8103/1 on a workstation whose desktop has no program for PDF files:
// the slip is written and the user is told where.
TEST_F(BoletoDemoTest, PreviewWithoutAPdfProgramSaysWhereTheSlipWasWritten)
{
    report::setDesktopOpener([](const QString&) { return false; });
    bank_slips::ReceberDemo receber(4104);
    TF_Titulo_Receber_Novo_Detalhe_Boleto d;
    d.setSequencialTitulo(4104);
    d.show();
    d.mmJustificativa->setPlainText(QStringLiteral("primeira via para o cliente"));
    test::ScriptedDialogs dialogos;
    dialogos.ok(QStringLiteral("Ele foi gravado em:"));
    d.B_Visualiza->click();
    report::setDesktopOpener({});
    ASSERT_EQ(dialogos.texts().size(), 1) << dialogos.texts().join('\n').toStdString();
    const QString texto = dialogos.texts().first();
    EXPECT_TRUE(texto.startsWith("Nenhum programa deste computador abre arquivos \".pdf\"")) << texto.toStdString();
    const QString caminho = texto.section(u'\n', -1);
    EXPECT_TRUE(QFileInfo(caminho).isAbsolute()) << caminho.toStdString();
    EXPECT_TRUE(QFileInfo::exists(caminho)) << caminho.toStdString();
    QFile pdf(caminho);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

} // namespace
