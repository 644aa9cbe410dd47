#pragma once
// Moving shipped boxes (one row of TRELM_VEN.ITEM_PEDIDO_LOTE per box label) from one sales order
// to another, without widgets: the checks before a move, the move of each box to the target
// order's item of its product (or of a product it is a component of), the refusal list, the
// refresh of the items' shipped quantities and the log of moved boxes.

#include <QString>

#include <vector>

namespace trelm::returns {

inline const QString kLocal = QStringLiteral("LOCAL");
inline const QString kRemoto = QStringLiteral("REMOTO");

// The suffix that puts a name of the product on a side's copy: "" for LOCAL, "@MASTER" for REMOTO
// (the replication master, reached through the database link MASTER).
QString Sufixo(const QString& link);
// A statement written with "{L}" after each of its product names, put on a side's copy.
QString NaCopia(QString sql, const QString& link);

// One box of a box list.
struct CaixaPedido {
    qlonglong id_item_pedido_lote = 0;
    qlonglong sequencial_item_pedido = 0;
    QString numero_caixa;
    qlonglong produto_expedido = 0;   // the product of the box
    QString produto;                  // code and description, as the list shows it
};

// One side of a move.
struct LadoTransferencia {
    double pedido = 0;
    QString link;          // "LOCAL" or "REMOTO"
    double item = 0;       // the item chosen on the side, 0 for all
    double itemCampo = 0;  // the side's item field (product code, 0 for all)
};

struct ModoTransferencia {
    bool devolucao = false;     // opened by the return wizard
    bool cancelamento = false;  // opened by an invoice cancellation
    bool desfazer = false;      // the cancellation's undo
};

struct ResultadoTransferencia {
    int movidas = 0;
    QString recusa;  // the products whose boxes stayed, one per line; empty when every box moved
};

// The boxes of an order's items as the box lists show them (the local copy), of one product
// code or of all (0).
std::vector<CaixaPedido> CaixasDoPedido(double pedido, double codigoProduto);

// Moves `selecionadas` of the source side's list (`todas` = the whole list, for ">>" and "<<") to
// the target side. `origemItemCampo`/`destinoItemCampo` are the window's item fields. Refusals
// before the move show their message and abort silently. The move is one unit: a transaction of
// its own when none is open, else a savepoint of the caller's; an error undoes all of it and
// passes on. `nTodos` picks what is logged: 0 the last selected box, 1 or 2 every box moved.
ResultadoTransferencia TransfereCaixas(const std::vector<CaixaPedido>& lista, std::vector<CaixaPedido> selecionadas,
                                       bool todas, const LadoTransferencia& fonte, const LadoTransferencia& alvo,
                                       double origemItemCampo, double destinoItemCampo, int nTodos,
                                       const ModoTransferencia& modo);

// Deletes the box's logged move when it joined the two orders in either direction; true then.
bool RemoveControleEtiqueta(const QString& numeroCaixa, double pedidoFonte, double pedidoAlvo);

} // namespace trelm::returns
