#pragma once
// "Detalhes Ocorrências": one occurrence of a payable, edited in the payable editor's occurrence
// query (the editor's save rules apply), and "Observação", the viewer of an occurrence's text.

#include "framework/forms/U_DetailGrid2.h"
#include "framework/forms/U_Single_Form5.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trelm {

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `ocorrencias` is the editor's occurrence query, `titulo` the payable.
    TF_Titulo_Pagar_Detalhe_Ocorrencia(dataset::Query& ocorrencias, dataset::Query& titulo, QWidget* parent = nullptr);

    QDateEdit* DBDateEdit1 = nullptr;
    QLineEdit* DBEdit1 = nullptr; // the occurrence type
    QPushButton* b_ocorrencia = nullptr;
    QLineEdit* DBText1 = nullptr; // its description
    QLineEdit* AdrockMaskEdit1 = nullptr; // the complement
    QPlainTextEdit* DBMemo1 = nullptr;

    void b_ocorrenciaClick();
    void DBEdit1Exit();
    void B_NovoClick() override;

protected:
    void FormShow() override;

private:
    dataset::Query& ocorrencias_;
    dataset::Query& titulo_;
    // The type the complement edit was set up for: leaving the type edit again keeps what was typed.
    QVariant tipoPreparado_;
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* parent = nullptr);
    QPlainTextEdit* mObservacao = nullptr;
};

} // namespace trelm
