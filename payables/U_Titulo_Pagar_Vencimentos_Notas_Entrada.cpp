/*
 * Shows the due dates of one entry invoice in a read-only grid. The constructor builds the query,
 * the column model and the grid, while the invoice key is read from pb_Sequencial_Nota_Entrada
 * each time the query opens, so the caller must set it before the window is shown.
 */
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "framework/trelm/Database1.h"
#include "payables/DocumentosTituloPagar.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QVBoxLayout>

namespace trelm {

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setWindowTitle(QStringLiteral("Vencimentos da Nota de Entrada"));
    resize(860, 320);
    Q_VencimentosNotaEntrada = new dataset::Query(&Database1(), this);
    Q_VencimentosNotaEntrada->setObjectName(QStringLiteral("Q_VencimentosNotaEntrada"));
    Q_VencimentosNotaEntrada->setSql(payables::SqlVencimentosNotaEntrada());
    // Binding the key here, and not in the constructor, lets the same window serve another invoice
    // later.
    Q_VencimentosNotaEntrada->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), pb_Sequencial_Nota_Entrada, db::FieldType::Float);
    };
    auto* modelo = new ui::GridModel(Q_VencimentosNotaEntrada, this);
    const QString dinheiro = QStringLiteral(",0.00");
    // Names are UTF-8 because some carry accents; they must match the column names of the query.
    // An empty format leaves the display format unset.
    for (const auto& [campo, largura, formato] : std::initializer_list<std::tuple<const char*, int, QString>>{
             {"Origem", 120, QString()}, {"Chave", 60, QString()}, {"Espécie", 120, QString()}, {"Número Título", 100, QString()},
             {"Emissão", 80, QStringLiteral("dd/mm/yyyy")}, {"Vencimento", 80, QStringLiteral("dd/mm/yyyy")}, {"Valor", 90, dinheiro},
             {"Aberto", 90, dinheiro}, {"Liquidado", 90, dinheiro}}) {
        ui::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.readOnly = true;
        c.width = largura;
        c.displayFormat = formato;
        modelo->addColumn(c);
    }
    modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->applyWidths();
    (new QVBoxLayout(Corpo))->addWidget(DBGrid1);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow()
{
    TF_Single_Form5::FormShow();
    // Closing first makes a second showing read the rows again for the current key.
    Q_VencimentosNotaEntrada->close();
    Q_VencimentosNotaEntrada->open();
}

} // namespace trelm
