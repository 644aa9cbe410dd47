#pragma once
// Helpers of the base windows around grids: the hourglass cursor, the title-click reopen of a
// query, the field of a grid column, and the listing of a grid through the preview window.

#include "framework/reports/U_Listagem5.h"
#include "platform/dataset/SqlLines.h"

#include <QString>

class QTableView;
class QWidget;

namespace trelm {

namespace dataset {
class Query;
}

// Rewrites the query's ORDER BY for a title click on `campo` and reopens it, under the hourglass.
void ReabreOrdenado(dataset::Query& query, const QString& campo, dataset::OrderByStyle estilo,
                    const QString& direcao = QString());

// Lists the grid's rows in a listing report titled `titulo` and previews it. The older listing
// (`TF_Listagem`, for the older browse's data-aware grid) prints the visible columns only, aligned
// as the grid shows them, and prints nothing for an empty list.
enum class Listagem { Atual, Antiga };
void ImprimeListagem(QTableView& grade, GridKind tipo, const QString& titulo, QWidget* dono,
                     Listagem qual = Listagem::Atual);

} // namespace trelm
