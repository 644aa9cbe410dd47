// The slip dialog of a receivable, offscreen through its controls: the service road against the
// fake service, the own-engine road through GerarBoleto, reopening a stored slip, the input
// checks, a batch that records an inconsistency and goes on, and the e-mail button.
#include "FakePlugBoleto.h"
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/ReceberDemo.h"

#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "framework/forms/CamposPesquisa.h"
#include "platform/ui/Abort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Drives the dialog on a real database with the registration service replaced by a local one. The
// account's tipo_remessa decides the road: the tests that set 'PM' go through the service, the
// others through the program's own engine.
class DetalheBoletoTest : public test::ImpressaoBoletoTest {
protected:
    void SetUp() override
    {
        ImpressaoBoletoTest::SetUp();
        test::ConfiguraPlugBoleto(fake);
        // Waits return at once, so the pauses between calls to the service cost no time. The
        // source is shared by the whole process, so the previous one is kept and put back in
        // TearDown.
        esperas_ = platform::waits::setSource([](int) {});
        receber = std::make_unique<bank_slips::ReceberDemo>(1);
    }
    void TearDown() override
    {
        receber.reset();
        platform::waits::setSource(esperas_);
        ImpressaoBoletoTest::TearDown();
    }
    // The dialog of title 1 as the detail window opens it (shown, offscreen).
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> abre(double titulo = 1)
    {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>();
        d->setSequencialTitulo(titulo);
        d->show();
        return d;
    }
    // Reads one column of a title as text, with "-" for null, so that an unset value can be
    // compared like any other.
    std::string titulo(const std::string& coluna, int t = 1)
    {
        return admin("select coalesce(" + coluna + "::text, '-') from trelm_fin.titulo_receber where sequencial_titulo_receber = " +
                     std::to_string(t));
    }

    test::FakePlugBoleto fake;
    std::unique_ptr<bank_slips::ReceberDemo> receber;

private:
    platform::waits::Source esperas_;
};

TEST_F(DetalheBoletoTest, ServiceAccountRegistersStoresAndOpensTheBatch)
{
    // This setting alone moves title 1 from the own engine to the service; the own-engine test
    // uses the same title without it.
    db().adminExec("update trelm_fin.conta_corrente set tipo_remessa = 'PM' where sequencial_conta_corrente = 21");
    auto d = abre();
    // Long enough to pass the check for ten characters, which would otherwise stop the slip before
    // registration.
    d->mmJustificativa->setPlainText("segunda via pedida pelo cliente");
    test::ScriptedDialogs dialogos;
    d->B_Visualiza->click();
    EXPECT_EQ(titulo("numero_titulo_banco"), "3000"); // numbered before the registration
    EXPECT_EQ(titulo("id_integracao_plugboleto") + " " + titulo("tipo_remessa"), "PB1 PM");
    EXPECT_EQ(admin("select origem || ' ' || justificativa from trelm_fin.titulo_receber_boleto"), "M segunda via pedida pelo cliente");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith("TOLVEMARPlugBoleto.pdf"));
    EXPECT_EQ(receber->ImprimeVisualiza, "V");
    // Once the slip exists the value options are locked, since its amount is already registered.
    EXPECT_FALSE(d->rdgValorDocumento->button(0)->isEnabled());
    const auto reqs = fake.requests();
    ASSERT_FALSE(reqs.empty());
    // The very first request already carries number 3000, which shows that the number is given
    // before the service is called and not taken from its answer.
    EXPECT_NE(reqs[0].body.find("\"TituloNossoNumero\":\"3000\""), std::string::npos);
}

TEST_F(DetalheBoletoTest, ServiceTitleWithoutNumberStopsWithTheErrorAndRegistersNothing)
{
    // Points the title at correspondent 999, for which no slip number can be obtained. The account
    // itself stays on the service road.
    db().adminExec("update trelm_fin.conta_corrente set tipo_remessa = 'PM' where sequencial_conta_corrente = 21;"
                   "update trelm_fin.titulo_receber set banco_correspondente = 999, seq_conta_correspondente = 999"
                   " where sequencial_titulo_receber = 1");
    auto d = abre();
    d->mmJustificativa->setPlainText("segunda via pedida pelo cliente");
    test::ScriptedDialogs dialogos;
    dialogos.ok("Não foi possível numerar o boleto do título 1");
    d->B_Imprime->click();
    // The error comes before the first request, so the service holds no registration for a title
    // that has no number.
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_EQ(titulo("id_integracao_plugboleto"), "-");
}

TEST_F(DetalheBoletoTest, OwnEngineGeneratesThenReopensTheStoredSlip)
{
    auto d = abre();
    d->mmJustificativa->setPlainText("segunda via pedida pelo cliente");
    // The first click generates and stores the slip, then prints the merged file.
    d->B_Imprime->click();
    EXPECT_TRUE(d->getNovoBoletoGerado());
    EXPECT_EQ(boletosGravados(1), 1);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].endsWith("Merge.pdf"));
    // The second click finds the stored slip and opens it, which is why the count stays at 1. The
    // file name carries the title's bank number, 3000.
    d->B_Visualiza->click();
    EXPECT_EQ(boletosGravados(1), 1);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith("Tit3000"));
}

// One dialog goes through the checks in turn, and each block starts from what the one before left
// in the fields.
TEST_F(DetalheBoletoTest, InputChecks)
{
    auto d = abre();
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        d->B_Imprime->click();
    }
    {
        // The justification is still empty here, yet the message is about the date, so the base
        // date is checked first.
        DefineDataDoCampo(d->edtDataBase, QDate());
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        d->B_Visualiza->click();
    }
    {
        // Valor Atualizado: an original due date after the server's today is the floor.
        db().adminExec("update trelm_fin.titulo_receber set data_vencimento_original = current_date + 2"
                       " where sequencial_titulo_receber = 1");
        // Taken from the server's clock, because the rule compares with the server's today and the
        // test machine may be on another date.
        const QDate vencimento = QDate::fromString(QString::fromStdString(admin("select (current_date + 2)::text")), Qt::ISODate);
        receber->mudaTitulo(1);
        d->mmJustificativa->setPlainText("segunda via pedida pelo cliente");
        // Choosing the updated value fills the base date with the due date, two days ahead. One
        // day less is still in the future, but is refused for being before the due date.
        d->rdgValorDocumento->button(2)->click();
        EXPECT_EQ(DataDoCampo(d->edtDataBase), vencimento);
        DefineDataDoCampo(d->edtDataBase, vencimento.addDays(-1));
        test::ScriptedDialogs dialogos;
        dialogos.ok("A Data Base não pode ser menor que a data de vencimento!");
        d->B_Imprime->click();
    }
    {
        // With the due date in the past the floor becomes today. 1 January 2021 lies after the due
        // date and before today, so it fails on the second rule alone.
        db().adminExec("update trelm_fin.titulo_receber set data_vencimento_original = date '2020-01-01'");
        receber->mudaTitulo(1);
        DefineDataDoCampo(d->edtDataBase, QDate(2021, 1, 1));
        test::ScriptedDialogs dialogos;
        dialogos.ok("A Data Base não pode ser menor que a data corrente!");
        d->B_Imprime->click();
    }
    // None of the refused attempts above left a slip behind.
    EXPECT_EQ(boletosGravados(1), 0);
    // Without a value option, the base date is empty and read-only: nothing to fill.
    d->habilitaOpcaoValorDocumento(true);
    EXPECT_TRUE(d->edtDataBase->isReadOnly());
    EXPECT_FALSE(DataDoCampo(d->edtDataBase).isValid());
    // Cleared to show that, in this state, neither the justification nor the base date is asked
    // for, and the slip is made.
    d->mmJustificativa->clear();
    d->B_Imprime->click();
    EXPECT_EQ(boletosGravados(1), 1);
}

TEST_F(DetalheBoletoTest, BatchRecordsTheTitlesErrorAndGoesOn)
{
    // Title 1 loses its bank, which makes it fail, while title 2 stays printable.
    db().adminExec("update trelm_fin.titulo_receber set codigo_banco = null where sequencial_titulo_receber = 1");
    for (const double t : {1.0, 2.0}) {
        receber->mudaTitulo(t);
        TF_Titulo_Receber_Novo_Detalhe_Boleto d;
        d.setSequencialTitulo(t);
        // Marks the dialog as part of a batch: the error is written to the inconsistency table and
        // no message box holds up the titles that follow.
        d.ImpressaoBoletoPelaTelaTituloReceber = true;
        d.HabilitaDesabilitaComponentes(false);
        d.B_Imprime->click();
        d.B_Sair->click();
    }
    // Aggregates the whole table, so a second record, for title 2 or a repeat for title 1, would
    // also break the comparison.
    EXPECT_EQ(admin("select string_agg(sequencial_titulo_receber || ': ' || mensagem, '; ') from trelm_fin.titulo_receb_inconsistencia"),
              "1: O título referente a nota 4711 não esta relacionado a nenhum banco!");
    EXPECT_EQ(boletosGravados(2), 1);
    EXPECT_TRUE(impressos.isEmpty() == false || abertos.isEmpty() == false);
}

TEST_F(DetalheBoletoTest, ToolBarAndEnviaMessages)
{
    {
        auto d = abre();
        EXPECT_FALSE(d->B_Envia->isVisible());
        EXPECT_LT(d->B_Imprime->x() - (d->B_Visualiza->x() + d->B_Visualiza->width()), 10); // no gap for Envia
    }
    // Sending needs the setting turned on, a message text tied to a notification process, and a
    // customer whose entity has an address of type 'FI'.
    db().adminExec("set role trelm;"
                   "insert into trelm.processo_notificacao (id_processo_notificacao, remetente_default) values (1, 'cobranca@frigorifico.com.br');"
                   "insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values (5, 1, 'Boleto', 'Segue');"
                   "update trelm_fin.parametros set enviar_email_boleto = 1, id_auto_texto = 5;"
                   "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome) values (70, 1500, 'CLIENTE');"
                   "update trelm_fin.cliente set id_entidade = 70;"
                   "insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values (1, 70, 'FI', 'fin@cliente.com.br');");
    // Opened anew after the settings were written, as the button was hidden in the dialog opened
    // before them.
    auto d = abre();
    EXPECT_TRUE(d->B_Envia->isVisible());
    d->mmJustificativa->setPlainText("curta");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        d->B_Envia->click();
    }
    d->mmJustificativa->setPlainText("envio pedido pelo cliente");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Notificação de Envio de E-mail gerado com sucesso!");
        d->B_Envia->click();
    }
    // Sending generated the slip first, since there was none, and then queued one notification.
    EXPECT_EQ(boletosGravados(1), 1);
    EXPECT_EQ(admin("select count(*) from trelm.notificacao"), "1");
    // The stored slip again, now without any address: the failure is said.
    db().adminExec("delete from trelm_ven.entidade_email");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está preenchido!");
        d->B_Envia->click();
    }
    // A new dialog on the same title, whose slip is already stored. The cause is the same, but the
    // text differs from the one the first dialog gave.
    auto outro = abre();
    outro->mmJustificativa->setPlainText("envio pedido pelo cliente");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Falha ao gerar Notificação de Envio de E-mail.");
        outro->B_Envia->click();
    }
}

} // namespace
