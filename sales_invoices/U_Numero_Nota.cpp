/*
 * Lets the user confirm or change a proposed form number and hands the result back through the
 * browse window. FormShow reads v_numero_aux, both buttons write the text to v_aux, and ok tells
 * the caller which button was used.
 */
#include "sales_invoices/U_Numero_Nota.h"

#include "sales_invoices/U_Nota_Faturada.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace trelm {

TF_Numero_Nota::TF_Numero_Nota(TF_Nota_Faturada& browse)
    : TFilter(&browse)
    , browse_(browse)
{
    setObjectName(QStringLiteral("F_Numero_Nota"));
    setWindowTitle(QString::fromUtf8("Formulário Inicial"));
    auto* linha = new QHBoxLayout(Corpo);
    auto* rotulo = new QLabel(QString::fromUtf8("Número do formulário Inicial:"), Corpo);
    CurrencyEdit1 = new QLineEdit(Corpo);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    // Up to 15 digits and no sign or separator; an empty field is accepted too.
    CurrencyEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), CurrencyEdit1));
    rotulo->setBuddy(CurrencyEdit1);
    linha->addWidget(rotulo);
    linha->addWidget(CurrencyEdit1);
}

void TF_Numero_Nota::FormShow()
{
    // Format 'f' with 0 decimals keeps 1234567 as typed digits; the default format would give
    // 1.23457e+06.
    CurrencyEdit1->setText(QString::number(browse_.v_numero_aux, 'f', 0));
    ok = false;
}

void TF_Numero_Nota::devolve() { browse_.v_aux = CurrencyEdit1->text().trimmed(); }

void TF_Numero_Nota::B_OKClick()
{
    devolve();
    ok = true;
    close();
}

void TF_Numero_Nota::B_CancelaClick()
{
    devolve();
    ok = false;
    close();
}

} // namespace trelm
