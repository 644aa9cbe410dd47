#include "receivables/GradeLeitura.h"

namespace trelm::receivables {

ui::DataGrid* GradeLeitura(dataset::Query* consulta, QWidget* pai, const char* nome, std::initializer_list<ColunaLeitura> colunas)
{
    auto* modelo = new ui::GridModel(consulta, pai);
    for (const ColunaLeitura& c : colunas) {
        ui::GridColumn g;
        g.fieldName = QString::fromLatin1(c.campo);
        g.title = QString::fromUtf8(c.titulo);
        g.readOnly = true;
        g.width = c.largura;
        g.displayFormat = QString::fromLatin1(c.formato);
        modelo->addColumn(g);
    }
    modelo->setReadOnly(true);
    auto* grade = new ui::DataGrid(modelo, pai);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->applyWidths();
    return grade;
}

} // namespace trelm::receivables
