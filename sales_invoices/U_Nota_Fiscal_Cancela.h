#pragma once
// "Cancelamento de Nota Fiscal de Saída": cancels the current printed note of "Notas Faturadas"
// with a reason, and may ask the order side for a new note in its place
// (sales_invoices::CancelaNotaFaturada, one transaction).

#include "framework/forms/U_Filter.h"

class QCheckBox;
class QLineEdit;

namespace trelm {

class TF_Nota_Faturada;

class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Fiscal_Cancela(TF_Nota_Faturada& browse);

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

    void B_OKClick() override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TF_Nota_Faturada& browse_;
};

} // namespace trelm
