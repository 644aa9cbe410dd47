#pragma once

#include "framework/reports/PrintFormSupport.h"
#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"

// Base of the windows that collect the options of a printout and then preview or print it.
// Derived windows put their controls in `Corpo` and their actions in EventoVisualizaFilho and
// EventoImprimeFilho; the base runs them guarded against a second click while one runs.
class TF_Print_Form5 : public trelm::reports::PrintFormBase {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QToolButton* B_Exportar;
    QToolButton* B_Envia;

    // Preview of a laser report in a preview window created and released here.
    void Preview(QObject* sender, const trelm::report::BandReport& ppRelatorio);
    // The export dialog over these rows and this report.
    void exportar_relatorio(const trelm::report::DataSource* Q_Registro, const trelm::report::BandReport* ppRelatorio,
                            int NumeroTotalColunas);
    // The rows as a spreadsheet file, then the offer to open it.
    void exportar_excel2(const trelm::report::DataSource& Q_Registro, const QString& caminho);
    // The report as a PDF file.
    void exportar_pdf(const trelm::report::BandReport& ppRelatorio, const QString& caminho);
    // The rows as a spreadsheet typed by how the values read, with widening columns.
    void exportar_excel(const trelm::report::DataSource& Q_Registro, const QString& caminho, int NumeroTotalColunas);

private:
    bool confirmOverwrite(const QString& caminho);
};
