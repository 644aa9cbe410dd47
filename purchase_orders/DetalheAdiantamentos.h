#pragma once
// The order editor's "Adiantamentos" page: the advances of the order with their totals, the
// add/change/delete commands through the advance dialog, the payable of an advance ("Gera
// Título" / "Modifica Título", through the payables' own windows) and the advance receipt of the
// settlement windows. The editor creates it with itself; it fills the editor's advances hook.

#include <QObject>
#include <QPointer>

class QLabel;
class QToolButton;
class QWidget;

namespace trelm {
class TF_OrdemCompraDetalhe;
class TF_OrdemCompraAdiantamento;
namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}
} // namespace trelm

namespace trelm::purchase_orders {

class AbaAdiantamentos : public QObject {
    Q_OBJECT
public:
    explicit AbaAdiantamentos(TF_OrdemCompraDetalhe& editor);
    ~AbaAdiantamentos() override;

    dataset::Query* Q_Adiantamento = nullptr;
    dataset::Query* Q_Total_Adiantamento = nullptr;
    ui::GridModel* ModeloAdiantamento = nullptr;
    ui::DataGrid* DBGrid15 = nullptr;
    QWidget* PanelAdiantamento = nullptr; // the tool panel of the buttons below
    QToolButton* SpeedButton18 = nullptr; // add
    QToolButton* SpeedButton19 = nullptr; // change
    QToolButton* SpeedButton20 = nullptr; // delete
    QToolButton* SpeedButton7 = nullptr;  // "Gera Título" / "Modifica Título"
    QToolButton* SpeedButton8 = nullptr;  // "Imprimir Recibo"
    QLabel* lblValorTotal = nullptr;
    QLabel* lblDeducao = nullptr;

    enum class Comando { Adiciona, Modifica, Exclui };
    // The shared handler of the buttons, menu entries and double click.
    void ExecutaComando(Comando comando);
    void Ativa_Adiantamento();
    void SpeedButton7Click();
    void SpeedButton8Click();
    // The advance dialog (one for the editor's life).
    TF_OrdemCompraAdiantamento& Dialogo();

private:
    void grava(int tipo);
    void dicaTitulo();
    TF_OrdemCompraDetalhe& editor_;
    QPointer<TF_OrdemCompraAdiantamento> dialogo_;
};

} // namespace trelm::purchase_orders
