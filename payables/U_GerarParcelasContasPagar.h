#pragma once
// "Gerar Parcelas Contas Pagar": turns the payable open in the payable editor into a series of
// installments (copies with their own number, due date and value, and their cost lines). The
// payable itself stays the first installment. The payable editor opens it from its installments
// button through GerarParcelas.

#include "framework/forms/U_Single_Form.h"
#include "payables/GeracaoParcelas.h"

#include <functional>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace trelm {

namespace dataset {
class Query;
}

namespace payables {
// What the payable editor hands the generator.
struct ContextoParcelas {
    dataset::Query* titulo = nullptr; // the payables list's query, on the payable
    bool alteracao = true;            // the editor changes the payable (not a view)
    std::function<void()> grava;      // the editor's save (a refusal throws)
    std::function<bool()> verificaRateio;
};
} // namespace payables

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // installments
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;          // installment value
    QGroupBox* AdrockRadioGroup1 = nullptr;
    QButtonGroup* GrupoDatas = nullptr; // 0 "Data Fixa", 1 "Dia Fixo", 2 "Projeção Dias"
    QDateEdit* cxDateEdit1 = nullptr;  // "Prazo"
    QLineEdit* edtDiaFixo = nullptr;
    QLineEdit* Edit2 = nullptr;        // days between installments
    QGroupBox* cxRadioGroup1 = nullptr;
    QButtonGroup* GrupoOrigem = nullptr; // 0 "Manter  Origem", 1 "Previsão"
    QWidget* Panel2 = nullptr;
    QLineEdit* EditEmpresaLocal = nullptr;
    QPushButton* B_Local = nullptr;
    QLabel* Label10 = nullptr;
    QDateEdit* cxDateEdit2 = nullptr;  // "Emissão"
    QPushButton* B_OK = nullptr;

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    // What the installments button sets before showing the window.
    void Prepara(const payables::ContextoParcelas& contexto);
    void B_OKClick();

protected:
    void FormShow() override;

private:
    void datasClicado();
    void origemClicado();
    void saidaEmpresaLocal();
    void saidaQuantidade();
    payables::ModoVencimento modo() const;

    payables::ContextoParcelas contexto_;
};

namespace payables {
// The installments button of the payable editor: prepares and shows the generator; the key of
// the last installment made (0 when none), on which the editor reopens its query.
double GerarParcelas(QWidget* dono, const ContextoParcelas& contexto);
} // namespace payables

} // namespace trelm
