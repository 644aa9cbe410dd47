#pragma once
// "Bônus": the rancher bonuses of the company's orders (of the main window's current order, or
// of every order when there is none), and "Bônus Detalhe", one bonus with its slaughter batches'
// bonuses, each batch row written as soon as it is posted or deleted.

#include "framework/forms/U_DetailGrid5.h"
#include "framework/forms/U_EntryGrid5.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_BonusDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_BonusDetalhe(dataset::Query& bonus, const QVariant& ordemCompra, QWidget* parent = nullptr);

    QLineEdit* E_OrdemCompra = nullptr;
    QLineEdit* E_BonusFidelidade = nullptr;
    QPlainTextEdit* M_Justificativa = nullptr;
    ui::GridModel* ModeloLote = nullptr;
    ui::DataGrid* DBGridLote = nullptr;
    QToolButton* B_IncluiLote = nullptr;
    QToolButton* B_ExcluiLote = nullptr;
    dataset::Query* Q_BonusLote = nullptr;

    // Entering the batch grid: the bonus is saved first and the current batch row edited.
    void EntraGradeLote();
    void B_IncluiLoteClick();
    void B_ExcluiLoteClick();
    void PesquisaLote();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void gravaBonusEmAlteracao();
    void abreLotes();
    dataset::Query& bonus_;
    QVariant ordemCompra_;
    bool entrandoGrade_ = false;
};

class TF_Bonus : public TF_EntryGrid5 {
    Q_OBJECT
public:
    // `ordemCompra`: the main window's current order (0 or null: every order of the company).
    TF_Bonus(const QVariant& ordemCompra, QWidget* parent = nullptr);
    ~TF_Bonus() override;

    QComboBox* DBLookupComboBox1 = nullptr; // "Empresa"
    ui::DataGrid* DBGrid1 = nullptr;
    TF_BonusDetalhe* F_BonusDetalhe = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

protected:
    void FormShow() override;

private:
    QVariant ordemCompra_;
};

// The bonus window for the settlement header `dono`, on the main window's current order.
QDialog* CriaBonus(QWidget* dono);

} // namespace trelm
