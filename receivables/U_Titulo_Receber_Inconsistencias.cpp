#include "receivables/U_Titulo_Receber_Inconsistencias.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(double chave, QWidget* parent)
    : TCF_DetailGrid7(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setWindowTitle(QString::fromUtf8("Detalhes Inconsistência"));
    resize(640, 320);
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Q_Inconsistencia = new dataset::Query(&Database1(), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(QStringList{QStringLiteral(
        "SELECT ID_TITULO_RECEB_INCONSISTENCIA, MENSAGEM FROM TRELM_FIN.TITULO_RECEB_INCONSISTENCIA"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY ID_TITULO_RECEB_INCONSISTENCIA")});
    Q_Inconsistencia->setParam(QStringLiteral("CHAVE"), chave, db::FieldType::Float);
    auto* modelo = new ui::GridModel(Q_Inconsistencia, this);
    ui::GridColumn c;
    c.fieldName = QStringLiteral("MENSAGEM");
    c.title = QString::fromUtf8("Inconsistência");
    c.readOnly = true;
    c.width = 600;
    modelo->addColumn(c);
    modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->applyWidths();
    (new QVBoxLayout(Corpo))->addWidget(DBGrid1);
    Q_Inconsistencia->open();
    // A reason is often a whole error text: each row shows it on as many lines as it takes.
    DBGrid1->view()->setWordWrap(true);
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->view()->resizeRowsToContents();
}

} // namespace trelm
