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
// A long text column read whole: a double click on its cell pops up the row's text in a
// read-only memo ("MemoLeitura") captioned with the column's title.
void ColunaMemo(ui::DataGrid* grade, const char* campo);

} // namespace trelm::receivables
