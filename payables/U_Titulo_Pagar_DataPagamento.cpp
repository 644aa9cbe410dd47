/*
 * Turns one masked text field into a payment date and back. setData writes dd/MM/yyyy text, Data
 * parses that same text on each call, and B_OKClick closes with Accepted when the parsed date is
 * valid, otherwise keeping the dialog open with the focus on the field.
 */
#include "payables/U_Titulo_Pagar_DataPagamento.h"

#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QLineEdit>

namespace trelm {

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* parent)
    : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setWindowTitle(QStringLiteral("Informe a data"));
    auto* forma = new QFormLayout(Corpo);
    data_pagamento = new QLineEdit(Corpo);
    data_pagamento->setObjectName(QStringLiteral("data_pagamento"));
    // The separators belong to the text but blanks do not, so an untouched field reads as "//",
    // which Data turns into an invalid date.
    data_pagamento->setInputMask(QStringLiteral("99/99/9999;_"));
    forma->addRow(QStringLiteral("Data Pagamento"), data_pagamento);
}

QDate TF_Titulo_Pagar_DataPagamento::Data() const
{
    return QDate::fromString(data_pagamento->text(), QStringLiteral("dd/MM/yyyy"));
}

void TF_Titulo_Pagar_DataPagamento::setData(const QDate& data)
{
    data_pagamento->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick()
{
    if (!Data().isValid()) {
        ui::error(QString::fromUtf8("Informe uma data válida !"));
        data_pagamento->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick() { done(QDialog::Rejected); }

} // namespace trelm
