#pragma once
// "Detalhes Instrução": one bank instruction of a receivable, edited in the receivable editor's
// instruction query (the editor's post and delete rules apply), and "Observação Instrução", the
// viewer of an instruction's full note.

#include "framework/forms/U_DetailGrid2.h"
#include "framework/forms/U_Filter.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trelm {

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `instrucoes` is the editor's instruction query, `titulo` the receivable.
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(dataset::Query& instrucoes, dataset::Query& titulo, QWidget* parent = nullptr);

    QDateEdit* DBDateEdit1 = nullptr;
    QLineEdit* DBEdit1 = nullptr; // the instruction code
    QPushButton* b_instrucao = nullptr;
    QLineEdit* DBText1 = nullptr; // its description
    QLineEdit* edtComplemento = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;

    void b_instrucaoClick();
    void DBEdit1Exit();
    void B_NovoClick() override;

protected:
    void FormShow() override;

private:
    dataset::Query& instrucoes_;
    dataset::Query& titulo_;
    QVariant preparada_; // the code the complement edit was set up for
};

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(const QString& observacao, QWidget* parent = nullptr);
    QPlainTextEdit* DBMemo1 = nullptr;
};

} // namespace trelm
