#pragma once

#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;
class TF_Print_Form5;

// The export dialog of the print-option windows: a path and a format (spreadsheet or PDF).
class TF_RelatorioExportar : public QDialog {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    const trelm::report::DataSource* Q_Registro = nullptr;
    const trelm::report::BandReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    QLineEdit* caminho;
    QToolButton* B_Caminho;
    QComboBox* Formato;
    QToolButton* B_Salvar;
    QToolButton* B_Sair;

    void FormShow();
    void B_CaminhoClick();
    void B_SalvarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TF_Print_Form5* printForm_; // hidden, for the export routines
};
