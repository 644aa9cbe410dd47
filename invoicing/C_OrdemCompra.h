#pragma once
// The designed controls of "Faturamento de Entrada": the company combo, the order list with its
// totals and legend, the tool bars and the window's queries. TF_FaturamentoEntrada adds the
// behaviour.

#include "framework/forms/U_EntryGrid5.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TCF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompra(QWidget* parent = nullptr);

    // Above the list.
    QLabel* Label_Empresa = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // Q_Empresa: key CODIGO_EMPRESA, list RAZAO_SOCIAL
    QCheckBox* CB_VisualizarTodos = nullptr; // never visible: toggled from the shortcuts window

    // The list.
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    // Under the list: totals (right) and legend (left).
    QLabel* L_Quantidade = nullptr;
    QLabel* L_TotalBoi = nullptr;
    QLabel* L_TotalVaca = nullptr;
    QLabel* L_ValorTotalCompra = nullptr;
    QLabel* L_ValorTotalAcerto = nullptr;
    QLabel* L_Legenda = nullptr;
    QLabel* L_Pendente = nullptr;
    QLabel* L_Faturada = nullptr;
    QLabel* L_Impressa = nullptr;
    QLabel* L_Cancelada = nullptr;

    // The bottom tool bar: its buttons stay disabled.
    QWidget* ToolBar2 = nullptr;
    QToolButton* B_Fechar = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QToolButton* B_Calcular = nullptr;
    QToolButton* B_Aprovar = nullptr;

    // Hidden context-menu entry whose key (from PARAMETROS.FUNCAO) opens the shortcuts window.
    QAction* Atalhos1 = nullptr;

    // Queries (MainTable is the base's).
    dataset::Query* Q_Empresa = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_ParametrosMateriais = nullptr;
    dataset::Query* MainTableOld = nullptr;
    dataset::Query* Q_TotalOrdemCompra = nullptr;
    dataset::Query* Q_TotalOrdemCompraOld = nullptr;
    dataset::Query* Q_TotalGeral = nullptr;
    dataset::Query* Q_TotalGeralOld = nullptr;
    dataset::Query* Q_NotasProdutor = nullptr;

    // Shows the totals of the open total queries.
    void MostraTotais();
};

} // namespace trelm
