#pragma once
// Small helpers of this folder's statements and reports.

#include "platform/db/Params.h"
#include "platform/report/DataSource.h"

#include <QKeySequence>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QToolButton;
class QWidget;

namespace trelm::dataset {
class Query;
}
namespace trelm::ui {
class DataGrid;
class GridModel;
}

namespace trelm::db {
class Result;
}

namespace trelm::sales_invoices {

// Named values to bind, in the order given.
db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores);
// The rows of a result as report data, its fields named in upper case.
report::TableData Tabela(const db::Result& r);

// F3 in a field runs its pick-list button.
void AtalhoF3(QLineEdit* campo, QToolButton* botao);
// The field's text is kept in upper case as it is typed, the cursor where it was.
void MaiusculasAoDigitar(QLineEdit* campo);
// A grid's pop-up menu: each item (object name, caption, shortcut, button) clicks its button
// (nothing while the button is disabled); its shortcut acts while the grid has the focus, so the
// same key serves each grid apart.
struct ItemMenuGrade {
    const char* nome;
    const char* texto;
    QKeySequence atalho;
    QToolButton* botao;
};
void MenuDaGrade(ui::DataGrid* grade, std::initializer_list<ItemMenuGrade> itens);

// The filter controls of the browses: a situation box and a period date ("dd/MM/yyyy").
QCheckBox* CaixaFiltro(QWidget* pai, const char* nome, const char* texto, bool marcada);
QDateEdit* DataFiltro(QWidget* pai, const char* nome);
// The grid of a browse by situation: selected rows in white, `azul` in blue, "I" (printed) in
// black, any other situation in red; a double click runs `altera`; the query follows the current row.
void LigaGradeSituacao(ui::DataGrid* grade, ui::GridModel* modelo, dataset::Query* consulta, const QString& azul,
                       std::function<void()> altera);
// A key pressed in the field (F3 opens its pick list) runs `acao` inside the exception guard.
void TeclaNoCampo(QWidget* campo, Qt::Key tecla, std::function<void()> acao);

} // namespace trelm::sales_invoices
