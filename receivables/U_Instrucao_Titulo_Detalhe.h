#pragma once
// "Detalhes Instrução": the complement, observation and date of the instruction being added to
// the batch's list (the pending row of the list). The date is the server's; OK checks the
// complement by the instruction's kind of argument before keeping it.

#include "framework/forms/U_Filter.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace trelm {

namespace dataset {
class Query;
}

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    // `instrucoes`: the batch's list, on its pending row.
    explicit TF_Instrucao_Titulo_Detalhe(dataset::Query& instrucoes, QWidget* parent = nullptr);

    QLineEdit* DBEdit1 = nullptr;       // complement
    QPlainTextEdit* DBMemo1 = nullptr;  // observation
    QDateEdit* DBDateEdit1 = nullptr;   // date

    // How the complement may be typed for the chosen instruction.
    void PreparaComplemento(const QString& mascara, bool habilitado, bool somenteLeitura);

    void B_OKClick() override;
    void B_CancelaClick() override;

protected:
    void FormShow() override;

private:
    dataset::Query& instrucoes_;
};

} // namespace trelm
