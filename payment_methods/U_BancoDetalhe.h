#pragma once
// "Banco Detalhe": the editor of a bank of the register, with its barcode field layouts and the
// buttons of its cheque layout and slip routine.

#include "framework/forms/U_DetailGrid5.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_BancoConfigBoleto;

class TCF_BancoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_BancoDetalhe(dataset::Query& bancos, QWidget* parent = nullptr);
    ~TCF_BancoDetalhe() override;

    QLineEdit* DBEdit_Codigo = nullptr;
    QLineEdit* DBEdit_Nome = nullptr;
    QLineEdit* DBEdit_HomePage = nullptr;
    QLineEdit* DBEdit_NumeroConta = nullptr;
    QToolButton* SpeedButton_Conta = nullptr;
    QLineEdit* DBText_NomeConta = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabPagamentoEletronico = nullptr;
    QWidget* TabModelos = nullptr;
    ui::DataGrid* DBGrid_ConfigBoleto = nullptr;
    QPushButton* B_AdicionaPagamento = nullptr;
    QPushButton* B_ModificaPagamento = nullptr;
    QPushButton* B_ExcluiPagamento = nullptr;
    QPushButton* B_Copia = nullptr;
    QPushButton* B_Cheque = nullptr;
    QPushButton* B_Boleto = nullptr;
    // The bank's layout rows (cached updates).
    dataset::Query* Q_ConfigBoleto = nullptr;
    // The layout-row editor, owned by this editor.
    std::unique_ptr<TF_BancoConfigBoleto> F_BancoConfigBoleto;
};

class TF_BancoDetalhe : public TCF_BancoDetalhe {
    Q_OBJECT
public:
    explicit TF_BancoDetalhe(dataset::Query& bancos, QWidget* parent = nullptr);

    void SpeedButton_ContaClick();
    void DBEdit_NumeroContaExit();
    void AdicionaPagamentoClick();
    void ModificaPagamentoClick();
    void ExcluiPagamentoClick();
    void CopiaClick();
    void BoletoClick();
    // "&Grava" and "C&heque": save and close, then the cheque layout over the saved record.
    void B_GravaClick() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Saves a bank being edited and puts it back into editing.
    void gravaEContinua();
    void reabreLayout();
};

} // namespace trelm
