#include "sales_invoices/U_Nota_Faturada_Volumes.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(TF_Nota_Faturada& browse)
    : TF_DetailGrid2(&browse)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_Volumes"));
    setWindowTitle(QString::fromUtf8("Alterar Volumes Nota Fiscal Saída"));
    resize(620, 420);
    B_Novo->setVisible(false);
    Modelo = new ui::GridModel(browse.Q_Nota_Fiscal, this);
    const std::tuple<const char*, const char*, bool> colunas[] = {{"NUMERO_PEDIDO", "No. Pedido", true},
                                                                  {"NOTA_SAIDA", "No. Nota", true},
                                                                  {"RAZAO_SOCIAL", "Razão Social Cliente", true},
                                                                  {"QUANTIDADE_VOLUMES", "Volume", false}};
    for (const auto& [campo, titulo, leitura] : colunas)
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = leitura});
    auto* corpo = new QVBoxLayout(Corpo);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    corpo->addWidget(DBGrid1);
    FirstTabField = DBGrid1;
}

} // namespace trelm
