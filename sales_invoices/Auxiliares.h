#pragma once
// Small helpers of this folder's statements and reports.

#include "platform/db/Params.h"
#include "platform/report/DataSource.h"

#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QDateEdit;
class QWidget;

namespace trelm::db {
class Result;
}

namespace trelm::sales_invoices {

// Named values to bind, in the order given.
db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores);
// The rows of a result as report data, its fields named in upper case.
report::TableData Tabela(const db::Result& r);

// The filter controls of the browses: a situation box and a period date ("dd/MM/yyyy").
QCheckBox* CaixaFiltro(QWidget* pai, const char* nome, const char* texto, bool marcada);
QDateEdit* DataFiltro(QWidget* pai, const char* nome);
// A key pressed in the field (F3 opens its pick list) runs `acao` inside the exception guard.
void TeclaNoCampo(QWidget* campo, Qt::Key tecla, std::function<void()> acao);

} // namespace trelm::sales_invoices
