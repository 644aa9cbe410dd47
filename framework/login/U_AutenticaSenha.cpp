/*
 * Lets the user type a password and confirm or cancel, and leaves the answer in Autenticou,
 * edtSenha and cbGravaSenha for the caller. Confirming with a password accepts the dialog; the
 * inherited exit button serves as cancel.
 */
#include "framework/login/U_AutenticaSenha.h"

#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_AutenticaSenha"));
    setWindowTitle(QStringLiteral("Autenticação da Senha de Email"));
    auto* layout = new QVBoxLayout(Corpo);
    edtEmail = new QLineEdit(Corpo);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    // The address is shown for information only; the user can't change it here.
    edtEmail->setEnabled(false);
    edtSenha = new QLineEdit(Corpo);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    cbGravaSenha = new QCheckBox(QStringLiteral("Lembrar Senha"), Corpo);
    cbGravaSenha->setObjectName(QStringLiteral("cbGravaSenha"));
    layout->addWidget(new QLabel(QStringLiteral("Email"), Corpo));
    layout->addWidget(edtEmail);
    layout->addWidget(new QLabel(QStringLiteral("Senha"), Corpo));
    layout->addWidget(edtSenha);
    layout->addWidget(cbGravaSenha);

    B_Confirma = NovoBotao(ToolBar1, QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar"),
                           QStringLiteral("Confirmar a Senha"), [this] { B_ConfirmaClick(); });
    // B_Sair was created by the base constructor and is only relabelled. Its mnemonic is the "a"
    // because "&Confirmar" already uses the "C".
    B_Sair->setText(QStringLiteral("C&ancelar"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela cancelando o processo"));
}

// The base constructor added B_Sair first, so it stands left of B_Confirma until this moves it to
// the end. Repeating the move at a later show changes nothing.
void TF_AutenticaSenha::FormShow()
{
    TF_Single_Form5::FormShow();
    // The cancel button goes after the confirmation.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        barra->removeWidget(B_Sair);
        barra->addWidget(B_Sair);
    }
}

// A password of spaces alone counts as missing and keeps the dialog open. The trimming serves this
// test only; edtSenha keeps the text as typed.
void TF_AutenticaSenha::B_ConfirmaClick()
{
    if (!edtSenha->text().trimmed().isEmpty()) {
        Autenticou = true;
        accept();
        return;
    }
    ui::information(QStringLiteral("Informe a senha e confirme!"));
    edtSenha->setFocus();
}

// Clears the flag before closing, so a caller that reads Autenticou after a cancel finds false.
void TF_AutenticaSenha::B_SairClick()
{
    Autenticou = false;
    TF_Single_Form5::B_SairClick();
}

} // namespace trelm
