#pragma once
// How the order dataset (MainTable of the order list) writes its rows to
// TRELM_PEC.ORDEM_COMPRA_GADO. A new order is inserted with every column it carries. A changed
// order writes only the columns whose values differ from what the list read, keyed by the order
// number as read: a list opened before another user's save must not put back that user's
// columns. A deleted order is deleted by its number as read.

#include "platform/dataset/Query.h"

#include <QStringList>

namespace trelm::purchase_orders {

// A column of the order row and the dataset field that holds it.
struct ColunaOrdem {
    const char* coluna;
    const char* campo;
};

// The columns a new order is written with, in order.
const std::vector<ColunaOrdem>& ColunasInsercao();
// The columns a changed order may write.
const std::vector<ColunaOrdem>& ColunasAlteracao();

// Installs the writer as the dataset's update handler (UPD_MainTable).
void InstalaGravacao(dataset::Query& mainTable);

// The columns of the row being written that differ from the database's values (for the
// handler; exposed for tests).
QStringList ColunasAlteradas(const dataset::Query& mainTable);

} // namespace trelm::purchase_orders
