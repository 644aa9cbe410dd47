#pragma once
// The criteria-grid filter of the browse windows: the user lists criteria (connector, column,
// operator, one or two values); OK rewrites the window query's lines between the WHERE and
// ORDER BY markers and reopens it, after the new statement was tried.

#include "framework/filters/CriteriosFiltro.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>

class QTableView;
class QToolButton;

namespace trelm {

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);

    dataset::Query Q_Criterio; // CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2; kept in memory
    dataset::Query QryTeste;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Insere = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Ok = nullptr;
    QToolButton* B_Cancela = nullptr;

    QStringList Campos; // the column list
    QString CampoDefault;
    db::Params ParametersValues;
    bool OK = false;

    void Filtro(dataset::Query& MTable);
    // Applies the criteria rows to MTable as OK does (without showing the dialog).
    void AplicaCriterios(dataset::Query& MTable);

    std::vector<TCriterioFiltro> Criterios() const;

private:
    void operadorMudou();
};

} // namespace trelm
