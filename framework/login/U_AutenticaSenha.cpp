#include "framework/login/U_AutenticaSenha.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_AutenticaSenha"));
    setWindowTitle(QStringLiteral("Autenticação da Senha de Email"));
    auto* layout = new QVBoxLayout(this);
    edtEmail = new QLineEdit(this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setEnabled(false);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    cbGravaSenha = new QCheckBox(QStringLiteral("Lembrar Senha"), this);
    cbGravaSenha->setObjectName(QStringLiteral("cbGravaSenha"));
    layout->addWidget(new QLabel(QStringLiteral("Email"), this));
    layout->addWidget(edtEmail);
    layout->addWidget(new QLabel(QStringLiteral("Senha"), this));
    layout->addWidget(edtSenha);
    layout->addWidget(cbGravaSenha);

    auto* botoes = new QHBoxLayout;
    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(QStringLiteral("C&ancelar"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela cancelando o processo"));
    B_Confirma = new QToolButton(this);
    B_Confirma->setObjectName(QStringLiteral("B_Confirma"));
    B_Confirma->setText(QStringLiteral("&Confirmar"));
    B_Confirma->setToolTip(QStringLiteral("Confirmar a Senha"));
    botoes->addWidget(B_Sair);
    botoes->addStretch();
    botoes->addWidget(B_Confirma);
    layout->addLayout(botoes);

    ui::connectGuarded(B_Confirma, &QToolButton::clicked, this, [this] { B_ConfirmaClick(); });
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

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

void TF_AutenticaSenha::B_SairClick()
{
    Autenticou = false;
    reject();
}

} // namespace trelm
