#pragma once

#include "platform/report/BandReport.h"
#include "platform/report/DataSource.h"

#include <QDialog>

#include <functional>
#include <memory>

class QPrinter;
class QToolButton;
class QVBoxLayout;

// Base of the windows that collect the options of a printout and then preview or print it.
// Derived windows put their controls in `Corpo` and their actions in EventoVisualizaFilho and
// EventoImprimeFilho; the base runs them guarded against a second click while one runs.
class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    QWidget* Corpo; // the derived window's controls

    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool BotaoClicado = false;

    // The print dialog's printer (page-number selection on).
    QPrinter& Printer();
    // Shows the print dialog; false when the user cancelled.
    bool ExecutaDialogoImpressao();

    void B_VisualizaClick();
    void B_ImprimeClick();
    void B_ConfiguraClick();
    virtual void FormShow();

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

protected:
    void showEvent(QShowEvent* event) override;
    QVBoxLayout* corpoLayout() const { return corpoLayout_; }

private:
    bool confirmOverwrite(const QString& caminho);

    std::unique_ptr<QPrinter> printer_;
    QVBoxLayout* corpoLayout_;
};
