#pragma once
// The line editor's "Exportação" tab: the drawback number and, for an export category, the lists
// of incoming invoices bought for export and of batch remittances the line exports from, each
// link added, changed or deleted through its own dialog and written at once. The line cannot be
// saved, left or followed by a new one while its links do not add up to its quantity.

#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace trelm {
class TF_Nota_Avulsa_Detalhe;
class TF_Nota_Avulsa_Detalhe_Item;
class TF_Nota_Avulsa_Detalhe_item_exportacao;
class TF_NotaAvulsaDetalheItemExportacaoRemessa;
namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
}
} // namespace trelm

namespace trelm::sales_invoices {

class AbaExportacaoItem : public QWidget {
    Q_OBJECT
public:
    // Joins the editor's lower page control, after the tax tab, out of the tab row until set up.
    AbaExportacaoItem(TF_Nota_Avulsa_Detalhe_Item& editor, TF_Nota_Avulsa_Detalhe& cabecalho);
    ~AbaExportacaoItem() override;

    QLineEdit* edtDrawnback = nullptr; // NUMERO_DRAWNBACK
    QTabWidget* pgExportacao = nullptr;
    QWidget* tsNotaEntrada = nullptr;
    QWidget* tsNotaSaida = nullptr;
    dataset::Query* Q_ItemExportacao = nullptr;
    dataset::Query* Q_ItemExportacaoSaida = nullptr;
    ui::DataGrid* cxGridExportacao = nullptr;
    ui::DataGrid* grdNotaSaida = nullptr;
    QPushButton* btnincluiNEEXP = nullptr;
    QPushButton* btnAlteraItemExp = nullptr;
    QPushButton* btnexcluiItemExp = nullptr;
    QPushButton* btnAddNFRemessaLote = nullptr;
    QPushButton* btnAlterarSaidaRef = nullptr;
    QPushButton* btnExcluirRemessaLote = nullptr;
    TF_Nota_Avulsa_Detalhe_item_exportacao* F_Nota_Avulsa_Detalhe_item_exportacao = nullptr;
    TF_NotaAvulsaDetalheItemExportacaoRemessa* F_NotaAvulsaDetalheItemExportacaoRemessa = nullptr;

    // The tab and its pages by the company's setting and the note's category; opens the lists.
    void configurarAbaExportacao();
    // Refuses (with its message) a line whose links do not add up to its quantity, while the tab
    // shows its lists.
    void validarQuantidadeExportada();
    void pgExportacaoChange();

    void btnincluiNEEXPClick();
    void btnAlteraItemExpClick();
    void btnexcluiItemExpClick();
    void btnAddNFRemessaLoteClick();
    void btnAlterarSaidaRefClick();
    void btnExcluirRemessaLoteClick();

private:
    void criaQueries();
    void criaPaginas();
    // Saves a line still being typed and puts it back in edit: links need the line in the database.
    void gravaItem();
    void reabre(dataset::Query& q);
    void novoVinculo(dataset::Query& q);
    void checaVinculo(dataset::Query& q, bool lote);
    QVariant item(const char* campo) const;
    QVariant chaveItem() const;

    TF_Nota_Avulsa_Detalhe_Item& editor_;
    TF_Nota_Avulsa_Detalhe& cabecalho_;
    QVariant itemMostrado_; // the line the editor was shown for
};

} // namespace trelm::sales_invoices
