#pragma once
// "Gerar Parcelas Contas Receber": further titles as installments of the receivable open in the
// record editor, each a copy with its own key, number and due date (ParcelasTituloReceber).

#include "framework/forms/U_Single_Form.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace trelm {

namespace dataset {
class Query;
}

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;       // "Parcelas"
    QLineEdit* EditPrazo = nullptr;   // "Prazo" (days)
    QLabel* LabelPrazo = nullptr;
    QLabel* LabelData = nullptr;      // the base date
    QLabel* LabelValor = nullptr;     // "Valor Parcela"
    QButtonGroup* GrupoVencimento = nullptr; // 0 "Fixo", 1 "Projeção Dias"
    QRadioButton* rbFixo = nullptr;
    QRadioButton* rbProjecao = nullptr;
    QToolButton* B_OK = nullptr;

    double v_new_sequencial = 0;
    QString v_numero_titulo;

    // The title and the editor's save, set by the editor before showing.
    dataset::Query* titulo = nullptr;
    std::function<void()> grava;

    void B_OKClick();
    void Edit1Exit();
    void escolheVencimento();

protected:
    void FormShow() override;
};

} // namespace trelm
