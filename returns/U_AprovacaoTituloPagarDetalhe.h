#pragma once
// "Detalhes da Devolução": a return seen from its receivable: the receivable's order, invoices
// and agent, the bank instructions given on it, the returned items with their discounts and
// reasons, and the agent's commission entries of the order with the commission and its
// reversal. The receivable opens read-only in the receivables editor; the order, read-only in
// the order entry, when the window was not opened from that entry.

#include "framework/forms/U_Consult_Form5.h"

class QLabel;
class QTabWidget;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
}

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* parent = nullptr);

    // Opened from an order's history (the order entry): "&Pedido" is then off, the order being
    // on screen already.
    bool titulo_historico = false;

    // Reads the receivable `titulo` and the order `pedido`.
    void AbreDevolucao(double titulo, double pedido);

    dataset::Query* Q_Detalhes = nullptr;
    dataset::Query* Q_Instrucao = nullptr;
    dataset::Query* Q_Comissao = nullptr;
    dataset::Query* Q_ContaCorrente = nullptr;

    QLabel* L_Pedido = nullptr;
    QLabel* L_NotaFiscal = nullptr;
    QLabel* L_Agente = nullptr;
    QLabel* L_Titulo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* GridInstrucoes = nullptr;
    ui::DataGrid* GridItens = nullptr;
    ui::DataGrid* GridContaCorrente = nullptr;
    QLabel* L_ValorPedido = nullptr;
    QLabel* L_ValorComissao = nullptr;
    QLabel* L_ExtornoComissao = nullptr;

    void b_detalheClick() override;
    void b_imprimeClick() override;

protected:
    void FormShow() override;

private:
    double titulo_ = 0;
};

} // namespace trelm
