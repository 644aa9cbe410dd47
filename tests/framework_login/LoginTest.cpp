/*
 * Drives the login windows and the check of a purchase order's slaughter destination against a
 * live database. Each test gets a database role of its own, made before it and dropped after it,
 * which the login tests type into the edits before pressing a key or a button. Modal windows block
 * their caller, so what happens inside them, and the answers to their messages, is scripted before
 * they open. The outcome is then read from the window's public members.
 */
#include "framework/login/U_AutenticaSenha.h"
#include "framework/login/U_LoginFaturamento.h"
#include "framework/login/U_LoginOrdemCompra.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// sendEvent delivers at once, needing neither focus nor an event loop, so the window has reacted
// by the time this returns.
void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

class LoginTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        // Roles belong to the whole server, not to one database, so the name carries 12 hex digits
        // of a fresh UUID to keep parallel or broken-off runs apart. Its lower-case letters let it
        // stand unquoted in SQL.
        role_ = "trelm_login_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
        db().adminExec("create role " + role_ + " login password 'Senha-Mista1'; grant trelm_user to " + role_);
    }
    void TearDown() override
    {
        db().adminExec("drop role if exists " + role_);
        Database1Test::TearDown();
    }
    QString role() const { return QString::fromStdString(role_); }
    std::string roleId() { return admin("select oid from pg_roles where rolname = '" + role_ + "'"); }

    // Shows the dialog modally through the seam; `act` types and presses keys inside the loop.
    template <typename Dialog>
    int run(Dialog& dlg, ScriptedDialogs& script, std::function<void(Dialog&)> act)
    {
        script.modal([&](QDialog&) { act(dlg); });
        return ui::showModal(dlg);
    }

    std::string role_;
};

TEST_F(LoginTest, PurchaseOrderLoginAcceptsTheRoleWithItsPasswordAsTyped)
{
    ScriptedDialogs script;
    TF_LoginOrdemCompra dlg;
    const int rc = run<TF_LoginOrdemCompra>(dlg, script, [&](TF_LoginOrdemCompra& d) {
        // The session's user is filled in and the password has the focus.
        EXPECT_EQ(d.Edit1->text(), QString::fromStdString(setting("TRELM_TEST_USER")).toUpper());
        // The role is stored in lower case; typed in capitals it logs in and also gets its id, the
        // role's oid. LowerCaseUserNameLogsInWithoutAnId shows the other side: typed in lower
        // case, the id stays 0.
        d.Edit1->setText(role().toUpper());
        d.Edit2->setText(QStringLiteral("Senha-Mista1"));
        pressKey(&d, Qt::Key_Return);
    });
    EXPECT_EQ(rc, QDialog::Accepted);
    EXPECT_TRUE(dlg.conectou);
    EXPECT_EQ(dlg.current_user, role().toUpper());
    EXPECT_EQ(std::to_string(dlg.codigo_user), roleId());
    // Nothing of the password stays behind.
    EXPECT_TRUE(dlg.Edit2->text().isEmpty());
    EXPECT_FALSE(dlg.Database_Login.isConnected());
    EXPECT_TRUE(dlg.Database_Login.params().filter(QStringLiteral("PASSWORD")).isEmpty());
}

TEST_F(LoginTest, LowerCaseUserNameLogsInWithoutAnId)
{
    TF_LoginOrdemCompra dlg;
    dlg.Edit1->setText(role());
    dlg.Edit2->setText(QStringLiteral("Senha-Mista1"));
    dlg.B_Ok->click();
    EXPECT_TRUE(dlg.conectou);
    EXPECT_EQ(dlg.current_user, role());
    EXPECT_EQ(dlg.codigo_user, 0);
}

TEST_F(LoginTest, PurchaseOrderLoginRefusesAWrongPasswordAndStaysOpenUntilEsc)
{
    ScriptedDialogs script;
    TF_LoginOrdemCompra dlg;
    script.modal([&](QDialog&) {
        dlg.Edit1->setText(role());
        // The same letters in another case are another password.
        dlg.Edit2->setText(QStringLiteral("senha-mista1"));
        pressKey(&dlg, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(dlg.conectou);
        EXPECT_TRUE(dlg.current_user.isEmpty());
        pressKey(&dlg, Qt::Key_Escape);
    });
    // Queued before showModal, though used inside it: Return brings up this message, its answer
    // lets the lambda go on, and Esc then ends the loop.
    script.answer(ui::mrOk, QStringLiteral("Senha e usuário não combinam !"));
    EXPECT_EQ(ui::showModal(dlg), QDialog::Rejected);
    EXPECT_FALSE(dlg.conectou);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].icon, ui::Icon::Error);
}

TEST_F(LoginTest, SilentLoginClosesWithoutAMessage)
{
    struct Case {
        const char* senha;
        bool conectou;
    };
    for (const Case& c : {Case{"errada", false}, Case{"Senha-Mista1", true}}) {
        SCOPED_TRACE(c.senha);
        ScriptedDialogs script;
        TF_LoginFaturamento dlg;
        script.modal([&](QDialog&) {
            dlg.Edit1->setText(role());
            EXPECT_EQ(dlg.focusWidget(), dlg.Edit2);
            dlg.Edit2->setText(QString::fromLatin1(c.senha));
            pressKey(dlg.Edit2, Qt::Key_Return);
        });
        // The result is not looked at: this window closes on a wrong password too, and conectou
        // alone tells the outcome.
        ui::showModal(dlg);
        EXPECT_EQ(dlg.conectou, c.conectou);
        EXPECT_EQ(script.records().size(), 1u); // the window only, no message
    }
}

TEST_F(LoginTest, EmailPasswordMustNotBeEmpty)
{
    ScriptedDialogs script;
    TF_AutenticaSenha dlg;
    // Blanks alone count as no password, so the message comes and Autenticou stays false.
    dlg.edtSenha->setText(QStringLiteral("   "));
    script.answer(ui::mrOk, QStringLiteral("Informe a senha e confirme!"));
    dlg.B_Confirma->click();
    EXPECT_FALSE(dlg.Autenticou);
    dlg.edtSenha->setText(QStringLiteral("segredo"));
    dlg.B_Confirma->click();
    EXPECT_TRUE(dlg.Autenticou);
    // Leaving by this button takes back a confirmation already given.
    dlg.B_Sair->click();
    EXPECT_FALSE(dlg.Autenticou);
}

TEST_F(LoginTest, SlaughterDestinationNeedsSignedReceipts)
{
    // Destination 1 demands signed receipts and 2 does not; receipt 100 belongs to order 77 and
    // points to signature row 10, not yet accepted.
    db().adminExec(
        "insert into trelm_pec.destino_abate (id_destino_abate, sigla, exige_conferencia_assinatura) values"
        " (1, 'PROC', 1), (2, 'LIVRE', 0);"
        "insert into trelm_pec.recebimento_gado_assinatura values (10, 0);"
        "insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
        " id_recebimento_gado_assinatura) values (100, 77, 10);");
    dataset::Query ordem(&sessao());
    // One row of constants serves as the order, which spares the test a purchase order row; cached
    // updates keep its edits in memory.
    ordem.setSql(QStringLiteral("select 77 id_ordem_compra_gado, 1 id_destino_abate from dual"));
    ordem.setCachedUpdates(true);
    ordem.open();
    ScriptedDialogs script;

    ordem.edit(); // the destination that requires the check, unchanged: no question asked
    EXPECT_TRUE(VerificaProcedencia(ordem));
    ordem.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).setValue(2);
    EXPECT_TRUE(VerificaProcedencia(ordem));
    ordem.cancel();

    ordem.insert(); // a new order with that destination and an unsigned receipt
    ordem.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(77);
    ordem.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).setValue(1);
    script.ok(QStringLiteral("Atenção! Não é permitido informar a Procedência PROC pois a Ordem de Compra 77 possui"));
    EXPECT_FALSE(VerificaProcedencia(ordem));

    // The record in ordem is untouched between the two calls, so the check must read the receipts
    // from the database each time.
    db().adminExec("update trelm_pec.recebimento_gado_assinatura set documentacao_aceita = 1");
    EXPECT_TRUE(VerificaProcedencia(ordem));
    ordem.cancel();
}

} // namespace
} // namespace trelm::test
