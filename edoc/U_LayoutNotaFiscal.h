#pragma once
// "Layout Nota Fiscal": the report templates of invoices printed on pre-printed paper, one per
// row of TRELM_FIS.LAYOUT_NOTA_FISCAL, found by their description. The editor opens the
// designer on the row's template with the invoice, its items and the VAT withholding receipt as
// the pipelines "RBpp_NotaFiscal", "RBpp_ItemNota" and "RBpp_Imprime_Comprovante_Retencao". The
// list also holds the printer utilities that give the pre-printed paper its size.

#include "framework/forms/U_DetailGrid5.h"
#include "framework/forms/U_EntryGrid5.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/DesignerRelatorio.h"
#include "platform/report/ModeloRelatorio.h"
#include "platform/report/QueryData.h"

#include <QPointer>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace trelm {
namespace ui {
class DataGrid;
}

namespace edoc {

// The invoice and its items as the pre-printed layouts see them (parameter ID_NOTA_FISCAL).
QString SqlNotaFiscalLayout();
QString SqlItemNotaLayout();
// The VAT withholding receipt (parameter ID_RELACIONAMENTO_RETENCAO_IVA).
QString SqlComprovanteRetencao();

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscalDetalhe(dataset::Query& layouts, QWidget* parent = nullptr);
    ~TF_LayoutNotaFiscalDetalhe() override;

    QLineEdit* DBEditCodigo;
    QLineEdit* DBEditDescricao;
    QGroupBox* gbLayout;
    QPushButton* B_AbrirArquivo;

    dataset::Query* ppQ_Reports;
    dataset::Query* Q_NotaFiscal;
    dataset::Query* Q_ItemNota;
    dataset::Query* Q_Imprime_Comprovante_Retencao;

    // The report being designed and the designer while it is open.
    std::unique_ptr<report::ModeloRelatorio> CurrentReport;
    QPointer<report::DesignerRelatorio> RB_Designer;
    // The designer's transaction while it is open and not yet committed by a save.
    std::unique_ptr<db::TransactionScope> TransacaoDesigner;
    // The pipelines of a load, by name.
    std::vector<std::pair<QString, std::unique_ptr<report::QueryData>>> Pipelines;

    void AtualizaQuerysReport();
    bool DesignerClose(report::DesignerRelatorio& designer);
    void DesignReport();
    void LoadReport();
    void NewReport();
    void B_AbrirArquivoClick();
    void DestroiFonteDados();
    // Stores the designed template in the row named by its description.
    void SalvaReport();
    // After the template is stored: commits the designer's open transaction, so a saved layout
    // is kept and seen by others while the designer stays open.
    void ppQ_ReportsAfterPost();
    // The template's pipelines as the designer offers them (name: fields).
    QHash<QString, QStringList> CamposPipelines() const;
};

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget* parent = nullptr);
    ~TF_LayoutNotaFiscal() override;

    ui::DataGrid* cxGrid1 = nullptr;
    std::unique_ptr<TF_LayoutNotaFiscalDetalhe> F_LayoutNotaFiscalDetalhe;

    // A paper form of `ax` by `ay` centimetres on the current printer, selected as its paper.
    static void SetCustomForm(const QString& FormName, int ax, int ay);
    // The named form as the current printer's default paper.
    static void SetFormToPrinter(const QString& FormName);

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

protected:
    void FormShow() override;
};

} // namespace edoc
} // namespace trelm
