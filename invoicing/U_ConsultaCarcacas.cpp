/*
 * Builds a read-only grid over one purchase order's carcass query and loads it when the window is
 * shown. The constructor sets up the query, then the grid model on it, then the grid on the model,
 * because each takes the one before as its source. The order number is only stored at that point;
 * FormShow binds it and opens the query, so a new showing reads the rows again.
 */
#include "invoicing/U_ConsultaCarcacas.h"

#include "framework/trelm/Database1.h"
#include "invoicing/ConsultasFaturamento.h"
#include "invoicing/ListaFaturamento.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QVBoxLayout>

namespace trelm {

TF_ConsultaCarcacas::TF_ConsultaCarcacas(const QVariant& idOrdemCompra, QWidget* parent)
    : TF_Single_Form5(parent)
    , idOrdemCompra_(idOrdemCompra)
{
    setObjectName(QStringLiteral("F_ConsultaCarcacas"));
    setWindowTitle(QStringLiteral("Consulta Classificação das Carcaças"));
    resize(820, 420);

    Q_Carcacas = new dataset::Query(&Database1(), this);
    Q_Carcacas->setObjectName(QStringLiteral("Q_Carcacas"));
    Q_Carcacas->setSql(invoicing::SqlCarcacas());

    Modelo = new ui::GridModel(Q_Carcacas, this);
    const QString peso = QStringLiteral("##,###,##0.0");
    const QString numero = QStringLiteral("0000");
    Modelo->addColumn({.fieldName = "Espécie", .readOnly = true, .width = 120});
    Modelo->addColumn({.fieldName = "CARCACA1", .title = "Número", .readOnly = true, .width = 60, .displayFormat = numero});
    Modelo->addColumn({.fieldName = "PESO1", .title = "Peso 1", .readOnly = true, .width = 70, .displayFormat = peso});
    Modelo->addColumn({.fieldName = "CARCACA2", .title = "Número", .readOnly = true, .width = 60, .displayFormat = numero});
    Modelo->addColumn({.fieldName = "PESO2", .title = "Peso2", .readOnly = true, .width = 70, .displayFormat = peso});
    Modelo->addColumn({.fieldName = "Total", .readOnly = true, .width = 80, .displayFormat = peso});
    Modelo->addColumn({.fieldName = "Tipificacao", .readOnly = true, .width = 110});
    Modelo->addColumn({.fieldName = "Qualidade", .readOnly = true, .width = 100});
    // The returned index, 8 here, is kept so that the colour rule follows this column if others
    // are inserted before it.
    const int classificacao = Modelo->addColumn({.fieldName = "Classificação", .readOnly = true, .width = 130});
    // First column and column count, with Espécie as column 0: 1, 2 spans CARCACA1 and PESO1, and
    // 3, 2 spans CARCACA2 and PESO2. These are literal positions, so inserting a column before
    // them means shifting them.
    Modelo->addBand({QStringLiteral("Carcaça 1"), 1, 2});
    Modelo->addBand({QStringLiteral("Carcaça 2"), 3, 2});
    Modelo->background = [classificacao](int, int coluna) -> std::optional<QColor> {
        if (coluna == classificacao)
            return invoicing::CorWindows(0xF3E2A9);
        return std::nullopt;
    };
    Modelo->setReadOnly(true);

    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DBGrid1);
}

void TF_ConsultaCarcacas::FormShow()
{
    TF_Single_Form5::FormShow();
    // Closed first so that a query left open by an earlier showing runs again with the parameter.
    Q_Carcacas->close();
    Q_Carcacas->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra_, db::FieldType::Integer);
    Q_Carcacas->open();
    DBGrid1->applyWidths();
}

} // namespace trelm
