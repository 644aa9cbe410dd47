#pragma once
// "Atalhos para o Faturamento de Entrada": the shortcuts of the invoicing windows, a tool window
// that stays on top. Which of its buttons work depends on the window it was opened from.

#include "framework/forms/U_Single_Form5.h"

class QCheckBox;
class QPushButton;

namespace trelm {

namespace dataset {
class Query;
}

class TF_FaturamentoEntrada;

class TF_FaturamentoEntradaAtalhos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntradaAtalhos(TF_FaturamentoEntrada* principal);

    QPushButton* B_VisualizaTodos = nullptr;
    QPushButton* B_AcertoReal = nullptr;
    QPushButton* B_RecalculaPauta = nullptr;
    QPushButton* B_AliquotaDesconto = nullptr;
    // Read by the settlement detail: while checked a new settlement takes the rate 2.3.
    QCheckBox* CB_UtilizaAliquota = nullptr;
    QAction* VisualizaTodos1 = nullptr;
    QAction* AcertoReal1 = nullptr;
    QAction* RecalculaPauta1 = nullptr;
    QAction* AliquotaDesconto1 = nullptr;
    QAction* UtilizaAliquota1 = nullptr;

    // TRELM_PEC.PARAMETROS of the current order's company.
    dataset::Query* Q_Parametros = nullptr;

    // From the main window or the search window: view-all and real settlement; from the
    // settlement header: none; from the settlement detail: recalculation and rate.
    void HabilitaBotoes(bool visualizaEAcertoReal, bool recalculoEAliquota);
    // The real-settlement button (and its menu entry).
    void HabilitaAcertoReal(bool ligado);

    void B_VisualizaTodosClick();
    void B_AcertoRealClick();
    void B_RecalculaPautaClick();
    void B_AliquotaDescontoClick();

protected:
    void FormShow() override;

private:
    TF_FaturamentoEntrada* principal_;
};

} // namespace trelm
