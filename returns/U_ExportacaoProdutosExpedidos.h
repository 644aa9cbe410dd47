#pragma once
// "Exportação de Produtos Expedidos": moves shipped boxes from one sales order to another (all
// boxes, or those selected with CTRL) and updates the items' shipped quantities on both sides.
// Opened by the return wizard's box step and, through the e-document manager's seam, by the
// cancellation of an invoice (SetarPedidoOrigemDestino, DesfazerTransferenciaPedidoOrigemDestino).

#include "framework/forms/U_Single_Form.h"
#include "platform/dataset/Query.h"
#include "returns/TransferenciaCaixas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* parent = nullptr);

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    dataset::Query* Q_Origem = nullptr;
    dataset::Query* Q_Destino = nullptr;
    QLineEdit* nedtPedOrigem = nullptr;
    QLineEdit* nedtPedDestino = nullptr;
    QToolButton* btnPsqPedOrigem = nullptr;
    QToolButton* btnPsqPedDestino = nullptr;
    QLabel* lblClienteOrigem = nullptr;
    QLabel* lblClienteDestino = nullptr;
    QLineEdit* Edt_ItemOrigem = nullptr;
    QLineEdit* Edt_ItemDestino = nullptr;
    QToolButton* b_item_origem = nullptr;
    QToolButton* b_item_destino = nullptr;
    QLabel* lblItemOrigem = nullptr;
    QLabel* lblItemDestino = nullptr;
    ui::DataGrid* DBGrid_Origem = nullptr;
    ui::DataGrid* DBGrid_Destino = nullptr;
    QPushButton* btnOrigemDestino = nullptr;       // ">"
    QPushButton* btnOrigemDestinoTodos = nullptr;  // ">>"
    QPushButton* btnDestinoOrigem = nullptr;       // "<"
    QPushButton* btnDestinoOrigemTodos = nullptr;  // "<<"

    // The invoice cancellation's entries.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void nedtPedOrigemExit();
    void nedtPedDestinoExit();
    void Edt_ItemOrigemExit();
    void Edt_ItemDestinoExit();
    void btnPsqPedOrigemClick();
    void btnPsqPedDestinoClick();
    void b_item_origemClick();
    void b_item_destinoClick();
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();
    void HabilitaBotoesTransferencia();
    // Whether the origin order has a composite first product or any similar product.
    bool OrigemCompostaOuSimilar(double pedido, bool* composto = nullptr, const QString& link = returns::kLocal);

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    int nTodos = 0;
    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;

    bool recusando_ = false;
    [[noreturn]] void recusaCampo(QLineEdit* campo, const QString& texto);
    bool validaPedido(QLineEdit* campo, QLabel* rotulo, bool origem);
    void validaItem(bool origem);
    void abreLista(bool origem);
    std::vector<returns::CaixaPedido> caixas(dataset::Query& q, ui::DataGrid* grade, bool selecionadas);
    void transfere(bool paraDestino, bool todas);
};

namespace returns {
// The box list's statement on a side's copy (parameters sequencial_pedido and codigo_produto).
QStringList SqlCaixasPedido(const QString& link = kLocal);
// The box's SIF code, read on the local copy.
QVariant SifDaCaixa(const QString& tipo, const QVariant& idCaixa, const QVariant& numeroCaixa);
} // namespace returns

} // namespace trelm
