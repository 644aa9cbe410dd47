#pragma once
// "Impressão de Boletos": the name of the module's routine that prints the bank's slips.

#include "framework/forms/Formulario.h"
#include "platform/dataset/Query.h"

class QLineEdit;
class QPushButton;

namespace trelm {

class TCF_BancoNomeProcedureBoleto : public TFormulario {
    Q_OBJECT
public:
    explicit TCF_BancoNomeProcedureBoleto(dataset::Query& bancos, QWidget* parent = nullptr);

    QLineEdit* DBEdit_Procedure = nullptr;
    QPushButton* B_Ok = nullptr;
    QPushButton* B_Cancela = nullptr;
};

class TF_BancoNomeProcedureBoleto : public TCF_BancoNomeProcedureBoleto {
    Q_OBJECT
public:
    explicit TF_BancoNomeProcedureBoleto(dataset::Query& bancos, QWidget* parent = nullptr);

    // Posts the bank record, puts it back into editing and closes.
    void B_OkClick();

private:
    dataset::Query& bancos_;
};

} // namespace trelm
