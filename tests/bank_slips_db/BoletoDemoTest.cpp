// The slip of the demo's first receivable of note 8101 (Itaú) as its customer receives it: the
// beneficiary, the document, one protest sentence and one interest figure that agrees with the
// daily percent printed beside it.
#include "bank_slips/ReceberDemo.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bank_slips/gbBoleto.h"
#include "framework/trelm/U_TRELM.h"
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
    QDir().mkpath(QStringLiteral(TRELM_SCREENSHOT_DIR));
    const QString copia = QStringLiteral(TRELM_SCREENSHOT_DIR "/boleto_demo_8101.pdf");
    QFile::remove(copia);
    QFile::copy(pdf, copia);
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
