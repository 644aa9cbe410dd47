// The slip printing window on the real server: its creation, the parameter queries (company 1
// read as 3 under "METODO_E"), the fill of its slip from the current title row with the values
// the homologation check reads, and the hidden direct-print button.
#include "SlipDbFixture.h"

#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class EdocImpressaoBoletoTest : public test::SlipDatabase1Test {
protected:
    void SetUp() override
    {
        SlipDatabase1Test::SetUp();
        test::insereTitulosBoleto(db());
        db().adminExec("set role trelm;"
                       "insert into trelm.config_trelm (calculo_faturamento, calculo_mora) values ('METODO_E', 'METODO_C');"
                       "insert into trelm_fis.empresa (codigo_empresa, razao_social, cgc) values (3, 'FRIGORIFICO FILIAL', '99.888.777/0001-66');"
                       "insert into trelm_fin.parametros (codigo_empresa, imprime_comprovante_entrega) values (1, 1);"
                       "update trelm_fin.conta_corrente set codigo_cedente = '1234567', digito_cedente = '8', posto_agencia = '07';"
                       "update trelm_fin.banco set observacao_boleto = 'Juros de <percentual mora diaria>% ao dia. Protesto em <dias protesto> dias.';");
        LimpaClausulaIn(10);
        LimpaClausulaIn(9);
    }
};

TEST_F(EdocImpressaoBoletoTest, CreatesFillsTheSlipFromTheRowAndNumbersIt)
{
    TF_eDocImpressaoBoleto janela;
    EXPECT_EQ(janela.windowTitle(), "Detalhe Nota Faturada");
    EXPECT_EQ(janela.Metodo_Faturamento, "METODO_E");
    EXPECT_EQ(janela.Calculo_Mora, "METODO_C");
    EXPECT_EQ(janela.Imprimir, 1);
    EXPECT_FALSE(janela.B_Impressao->isVisible());

    InsereClausulaIn(10, 1.0);
    janela.PreparaConsultaTitulos(false, false, " ORDER BY t.sequencial_titulo_receber ");
    janela.Q_Impressao_Boleto_Laser->setParam("DATA_BASE", QDateTime(QDate(2027, 1, 4), QTime(0, 0)), db::FieldType::DateTime);
    janela.Q_Impressao_Boleto_Laser->setParam("OPCAO_VALOR", 0, db::FieldType::Integer);
    janela.Q_Impressao_Boleto_Laser->open();
    ASSERT_EQ(janela.Q_Impressao_Boleto_Laser->recordCount(), 1);
    janela.AbreParametros();
    EXPECT_EQ(janela.Q_DadosCedente->fieldByName("RAZAO_SOCIAL").value().toString(), "FRIGORIFICO FILIAL");

    janela.NumeroBoletoTitulo = janela.GeraNossoNumero(1);
    EXPECT_EQ(janela.NumeroBoletoTitulo, "3000");
    janela.PreencheBoleto(0);
    const TgbTitulo& b = *janela.gbBoleto;
    EXPECT_EQ(b.NossoNumero, "3000");
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(b.Cedente.ContaBancaria.CodigoAgencia, "0457");
    EXPECT_EQ(b.Cedente.Nome, "COBRANCA ITAU");
    EXPECT_EQ(b.Cedente.CodigoCedente, "001234567");
    EXPECT_EQ(b.NumeroDocumento, "4711");
    EXPECT_EQ(b.Carteira, "109");
    EXPECT_EQ(b.ValorDocumento.centavos(), 10100);
    EXPECT_EQ(b.ValorMoraJuros.centavos(), 51); // 101 x 0,5 / 100 under "METODO_C"
    EXPECT_EQ(b.ImprimeComprovanteEntrega, aSim);
    EXPECT_EQ(janela.V_PostoAgencia, "07");
    EXPECT_EQ(janela.V_DadosAgenciaBoleto, "0457|1||||");
    EXPECT_TRUE(janela.V_ObservacaoBoleto.startsWith("Juros de <percentual mora diaria>%"));
    EXPECT_EQ(janela.LinhasInstrucao.value(0), "Juros de 0,33% ao dia.");
    EXPECT_EQ(janela.LinhasInstrucao.value(1), "Protesto em 5 dias.");
    EXPECT_EQ(janela.LinhaDigitavel.size(), 54);
    EXPECT_EQ(janela.DadosHomologacao().titulo.texto("SEQUENCIAL_TITULO_RECEBER"), "1");
}

TEST_F(EdocImpressaoBoletoTest, HiddenPrintButtonPreviewsTheSlipsOfTheListedNotes)
{
    TF_eDocImpressaoBoleto janela;
    janela.Imprimir = 0;
    {
        test::ScriptedDialogs vazio;
        vazio.ok("Não há boletos a serem impressos!");
        EXPECT_THROW(janela.B_ImpressaoClick(), platform::Abort);
    }
    InsereClausulaIn(9, 900.0);
    int paginas = 0;
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& w) {
            auto& previa = static_cast<TF_Preview&>(w);
            paginas = previa.pageCount();
            previa.B_Sair->click();
        },
        "F_Preview");
    janela.B_ImpressaoClick();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(janela.gbBoleto->NossoNumero, "3000");
    EXPECT_EQ(admin("select numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "3000");
}

} // namespace
