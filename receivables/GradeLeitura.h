#pragma once
// A read-only grid over a query with its columns given as a table, for the record editor's tabs.

#include "platform/ui/DataGrid.h"

#include <initializer_list>

namespace trelm::receivables {

struct ColunaLeitura {
    const char* campo;
    const char* titulo; // UTF-8
    int largura = 0;
    const char* formato = "";
};
ui::DataGrid* GradeLeitura(dataset::Query* consulta, QWidget* pai, const char* nome, std::initializer_list<ColunaLeitura> colunas);

} // namespace trelm::receivables
