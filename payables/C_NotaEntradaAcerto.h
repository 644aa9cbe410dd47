#pragma once
// The designed controls of "Detalhes do Acerto": a settlement row of the invoice with its values,
// producer invoices and ICMS credit statement ("G&eral") and its slaughter lots ("&Lotes").

#include "framework/forms/U_DetailGrid5.h"

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TCF_NotaEntradaAcerto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_NotaEntradaAcerto(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabGeral = nullptr;
    QWidget* TabLotes = nullptr;
    QLabel* L_Data = nullptr;
    QLabel* L_Usuario = nullptr;
    QLineEdit* E_OrdemCompra = nullptr;
    QPushButton* B_OrdemCompra = nullptr;
    QLineEdit* E_Propriedade = nullptr;
    QPushButton* B_Propriedade = nullptr;
    QLineEdit* E_DescricaoPropriedade = nullptr;
    QLineEdit* E_ValorBruto = nullptr;
    QLineEdit* E_IcmsOrigem = nullptr;
    QLabel* L_AliquotaFunrural = nullptr;
    QLineEdit* E_AliquotaFunrural = nullptr;
    QLabel* L_ValorFunrural = nullptr;
    QLineEdit* E_ValorFunrural = nullptr;
    QLineEdit* E_Adiantamento = nullptr;
    QLabel* L_Despesa = nullptr;
    QLineEdit* E_Despesas = nullptr;
    QLineEdit* E_ValorLiquido = nullptr;
    QLineEdit* E_NotaFiscalProdutor = nullptr;
    QPushButton* B_NotaFiscalProdutor = nullptr;
    QPushButton* B_LimpaNotaFiscalProdutor = nullptr;
    QGroupBox* GB_Icms = nullptr;
    QDateEdit* E_DataIcms = nullptr;
    QLineEdit* E_EspecieIcms = nullptr;
    QLineEdit* E_CidadeIcms = nullptr;
    // "&Lotes".
    dataset::Query* Q_AcertoLote = nullptr;
    ui::GridModel* ModeloLotes = nullptr;
    ui::DataGrid* DBGridLotes = nullptr;
    QPushButton* B_IncluirLote = nullptr;
    QPushButton* B_ExcluirLote = nullptr;
    // The hidden item of the pop-up menu (Ctrl+Shift+F12).
    QAction* VisualizaDadosReais = nullptr;
};

} // namespace trelm
