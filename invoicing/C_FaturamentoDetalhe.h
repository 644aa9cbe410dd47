#pragma once
// The designed controls of "Detalhes do Faturamento de Entrada": the entry data of the
// settlement (category, SEFAZ payment means, issue and entry dates, third-party invoices), the
// settlement list with its legend, the documents grid with its legend, the tool bar and the
// window's queries. TF_FaturamentoDetalhe adds the behaviour.

#include "framework/forms/U_DetailGrid5.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TCF_FaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_FaturamentoDetalhe(QWidget* parent = nullptr);

    // Tool bar (the base's "&Sair" stays; its new and save buttons are not used here).
    QToolButton* B_NovoAcerto = nullptr;
    QToolButton* B_AlteraAcerto = nullptr;
    QToolButton* B_ExcluiAcerto = nullptr;
    QToolButton* B_DocumentosFinanceiros = nullptr;
    QToolButton* B_Email = nullptr;
    QToolButton* B_Detalhes = nullptr;
    QToolButton* B_Encerrar = nullptr;
    QToolButton* B_eDoc = nullptr;
    QToolButton* B_Bonus = nullptr;
    QToolButton* B_Parametros = nullptr;  // "&Parâmetros": the advance-deduction dialog
    // Hidden context-menu entry whose key (the main window's FUNCAO) opens the shortcuts window.
    QAction* Atalhos1 = nullptr;

    // Entry data.
    QLineEdit* E_CategoriaEntrada = nullptr;
    QToolButton* B_CategoriaEntrada = nullptr;
    QLabel* L_CategoriaEntrada = nullptr;
    QComboBox* CB_MeioPagamentoSefaz = nullptr; // Q_PgtoSEFAZ: key CODIGO
    QLineEdit* E_DescMeioPagamento = nullptr;
    QDateEdit* E_DataEmissao = nullptr;
    QDateEdit* E_DataEntrada = nullptr;
    QCheckBox* CB_NFTerceiros = nullptr;

    // The settlements.
    ui::GridModel* ModeloAcerto = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QLabel* L_Legenda = nullptr;
    QLabel* L_Encerrados = nullptr;
    QLabel* L_Cancelados = nullptr;
    QLabel* L_NaoEncerrados = nullptr;

    // "Notas Fiscais".
    ui::GridModel* ModeloNF = nullptr;
    ui::DataGrid* DBGridDevolucoes = nullptr;
    QLabel* L_LegendaNF = nullptr;
    QLabel* L_NaoEmitidas = nullptr;
    QLabel* L_Emitidas = nullptr;
    QLabel* L_Canceladas = nullptr;
    QLabel* L_Denegadas = nullptr;

    // Queries (alias "Data_Base": the shared session).
    dataset::Query* Q_Acerto = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_FormaPagamentoOC = nullptr;
    dataset::Query* Q_AcertoForamaPgto = nullptr;
    dataset::Query* Q_Entidade = nullptr;
    dataset::Query* Q_Funcionario = nullptr;
    dataset::Query* Q_Parametro = nullptr;
    dataset::Query* Q_NotaEntradaParametro = nullptr;
    dataset::Query* Q_NotaEntrada = nullptr;
    dataset::Query* Q_PgtoSEFAZ = nullptr;
    dataset::Query* Q_CodSEFAZ = nullptr;
    dataset::Query* Q_ValidaICMSNFP = nullptr;
    dataset::Query* Q_ExibeNF = nullptr;
};

} // namespace trelm
