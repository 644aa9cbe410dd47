// The range check on the real server: the warning window with the account's figures, and a
// failure that stays inside the check.
#include "SlipDbFixture.h"

#include "bank_slips/U_MensagemNossoNumero.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class FaixaNossoNumeroDbTest : public test::SlipDatabase1Test {};

TEST_F(FaixaNossoNumeroDbTest, WarnsWithTheAccountsFiguresAndNeverFails)
{
    db().adminExec("update trelm_fin.conta_corrente set numero_boleto = 8995 where sequencial_conta_corrente = 21");
    QString texto;
    QVariant conta;
    {
        test::ScriptedDialogs dialogos;
        dialogos.modal(
            [&](QDialog& janela) {
                auto& j = static_cast<TF_MensagemNossoNumero&>(janela);
                texto = j.lblMensagem->text();
                conta = j.SeqNumeroConta;
                EXPECT_EQ(j.windowTitle(), "Limite da Faixa de Nosso Número atingido ...");
                j.B_Sair->click();
            },
            "F_MensagemNossoNumero");
        EXPECT_FALSE(bank_slips::VerificaFaixaNossoNumero(341, 21));
    }
    EXPECT_TRUE(texto.startsWith("A faixa de nosso-número atual da conta corrente 12345-6(COBRANCA ITAU) está acabando!!"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(" Atual  -> 8996")) << texto.toStdString();
    // One figure a line, as the message's line breaks lay it out.
    EXPECT_EQ(texto.split(QLatin1Char('\n')).mid(1, 3), QStringList({"Nosso-Número: ", " Atual  -> 8996", " Limite -> 9000"}))
        << texto.toStdString();
    EXPECT_EQ(conta.toInt(), 21);

    // Bank numbering far from the end: nothing shown.
    {
        test::ScriptedDialogs nenhum;
        EXPECT_FALSE(bank_slips::VerificaFaixaNossoNumero(237, 11));
        // An account of another bank: no row, nothing shown, no error.
        EXPECT_FALSE(bank_slips::VerificaFaixaNossoNumero(237, 21));
    }
}

} // namespace
