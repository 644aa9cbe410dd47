#pragma once
// "Altera Escala de Abate": the slaughter batches of one date and production line in their
// slaughter sequence; moves the selected batch earlier or later, adds a batch for the current
// order and deletes a batch without corral allocation. Each action is committed at once.

#include "framework/forms/U_EntryGrid5.h"

#include <QDate>
#include <QVariant>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;

namespace trelm {

namespace ui {
class GridModel;
}

// What the window reads of the order list and of the order editor.
struct ContextoEscala {
    QVariant ordem;            // the list's "Número Ordem Compra"
    QVariant pecuarista;       // the list's "PECUARISTA"
    QVariant linhaOrdem;       // the order's own line ("id_linha_producao" of the list's row): shown and searched
    QVariant linhaLista;       // the list's current line ("id_linha_producao" of its Q_Empresa): given to the moves
    QDate dataLote;            // the editor's current batch's "Data" (null: none)
    QDate dataAbate;           // the list's "Data Abate"
    // The editor's LancarLoteAbatePreco: false refuses a new batch (it shows why).
    std::function<bool(double ordem)> lancarLoteAbatePreco;
    // Re-opens the editor's batch list.
    std::function<void()> reabreLotes;
};

class TCF_AlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_AlteraEscalaAbate(QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr; // Q_Empresa: ID_LINHA_PRODUCAO / DESCRICAO
    QDateEdit* edtData = nullptr;
    QToolButton* SpeedButton3 = nullptr; // earlier
    QToolButton* SpeedButton1 = nullptr; // later
    ui::DataGrid* DBGrid1 = nullptr;
    ui::GridModel* Modelo = nullptr;
    QLabel* lblBois = nullptr;
    QLabel* lblVacas = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblPrevisto = nullptr;
    dataset::Query* Q_Empresa = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_Total = nullptr;
};

class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate {
    Q_OBJECT
public:
    TF_OrdemCompraAlteraEscalaAbate(const ContextoEscala& contexto, QWidget* parent = nullptr);

    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_ExcluiClick() override;
    void AtivaBotoes();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void Reposiciona_Registro();

    QVariant codigoEmpresa() const;
    QVariant linhaSelecionada() const;

protected:
    void FormShow() override;

private:
    void move(const char* procedimento);
    void verificaExportacao();
    void defineData();
    void defineParametros(dataset::Query& q) const;
    ContextoEscala contexto_;
};

} // namespace trelm
