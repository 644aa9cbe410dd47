/*
 * Shows two caller-supplied lines and records a yes or no answer in confirma as well as in the
 * dialog result. The caller sets the labels, calls somenteSair first when going on is not allowed,
 * and then runs the dialog.
 */
#include "sales_invoices/U_Faturamento_Mensagem.h"

#include "platform/ui/ExceptionGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelm {

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Faturamento_Mensagem"));
    auto* corpo = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    corpo->addWidget(Label1);
    corpo->addWidget(Label2);
    auto* botoes = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("&Sim"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2 = new QPushButton(QString::fromUtf8("&Não"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setStyleSheet(QStringLiteral("color: red"));
    botoes->addStretch(1);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn2);
    corpo->addLayout(botoes);
    BitBtn3->setDefault(true);
    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] {
                confirma = true;
                accept();
            }));
    // The same button serves as Não and as Sair, so both refuse. Escape rejects without passing
    // here, which leaves confirma at its initial false.
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] {
                confirma = false;
                reject();
            }));
}

// With the Sim button hidden no click can set confirma to true. Its default role moves too, since
// Enter should land on the button that is left.
void TF_Faturamento_Mensagem::somenteSair()
{
    BitBtn3->setVisible(false);
    BitBtn2->setText(QStringLiteral("&Sair"));
    BitBtn2->setStyleSheet(QString());
    BitBtn2->setDefault(true);
}

} // namespace trelm
