#pragma once
// "Informe a data": the payment date of the receipts that print the payments of one date. The
// list creates it once; the typed date stays for the next receipt.

#include "framework/forms/U_Filter.h"

#include <QDate>

class QLineEdit;

namespace trelm {

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* parent = nullptr);

    QLineEdit* data_pagamento = nullptr; // "dd/mm/yyyy", typed through a mask
    double v_valor_titulo = 0;
    QString v_lista_valor_liquidado = QStringLiteral("N");

    // The typed date; invalid when empty or not a date.
    QDate Data() const;
    void setData(const QDate& data);
    // Accepts only a date.
    void B_OKClick() override;
    void B_CancelaClick() override;
};

} // namespace trelm
