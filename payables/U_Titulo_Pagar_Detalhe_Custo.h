#pragma once
// "Distribuição Financeira": one cost line of a payable, edited in the payable editor's cost
// query (the editor's save checks apply). For a payable of a return of goods the editor puts the
// line into insert or edit itself and shows the dialog on it (MostraRegistro): "&Grava" stores
// that line and closes; closing with it changed asks only whether to store it.

#include "framework/forms/U_DetailGrid2.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trelm {

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `custos` is the editor's cost query, `titulo` the payable.
    TF_Titulo_Pagar_Detalhe_Custo(dataset::Query& custos, dataset::Query& titulo, QWidget* parent = nullptr);

    QLineEdit* DBEdit1 = nullptr; // value
    QGroupBox* GroupBox1 = nullptr; // "Destino"
    QLineEdit* DBEdit2 = nullptr; // cost object
    QPushButton* b_objeto = nullptr;
    QLineEdit* DBEdit3 = nullptr; // commitment
    QPushButton* b_empenho = nullptr;
    QLabel* LabelEmpenho = nullptr;
    QLabel* L_Conta_Contabil = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QWidget* Panelhistorico = nullptr;
    QLineEdit* DBEdit4 = nullptr; // accounting history
    QPushButton* btn_historico = nullptr;
    QLabel* LabelDistribuido = nullptr;
    QLabel* LabelADistribuir = nullptr;
    int plano_contas_unificado = 0;
    // Set by the editor: the payable's invoice is closed.
    bool notaEntradaFechada = false;
    // The payable comes from a return of goods (set by the editor before each call).
    bool utilizaDevolucao = false;

    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    void b_objetoClick();
    void b_empenhoClick();
    void btn_historicoClick();
    void B_GravaClick() override;
    // Under the unified chart: the commitment's account decides the object. A single object is
    // written and locked; an account without cost centre clears the object and locks it.
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    // The totals shown in the footer.
    void MostraTotais(const QString& distribuido, const QString& aDistribuir);

protected:
    void FormShow() override;
    int PerguntaGravar() override;

private:
    dataset::Query& custos_;
    dataset::Query& titulo_;
    // Objects the account of the line's commitment lists (after verifica_conta_contabil).
    int objetosDaConta_ = 0;
    bool emEdicao() const;
};

} // namespace trelm
