/*
 * Gathers the controls, grid models and queries of the invoice editor as public pointers in one
 * class, so code that fills, binds or reads the screen reaches them directly. There is no logic
 * here: each pointer starts as null and can be used only once something has assigned it. The six
 * grid areas repeat one pattern, a model, the grid that goes with it and the Inclui, Modifica and
 * Exclui buttons, and some add a button of their own. The queries stand apart at the end, so a new
 * grid usually means additions in two places.
 */
#pragma once
// The designed controls of "Detalhes da Nota Fiscal de Entrada": the header fields of the
// invoice (bound by TF_NotaEntradaDetalhe to the list's main query), the six tabs with their
// grids, buttons and pop-up menus, and the editor's own queries.

#include "framework/forms/U_DetailGrid5.h"

// Pointers need only a forward declaration, which keeps these Qt headers out of this one. Code
// that calls a control's methods has to include that control's header itself.
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTabWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

// The members are public and have no accessors, so renaming or retyping one reaches into code
// outside this class.
class TCF_NotaEntradaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // explicit stops a plain QWidget pointer from turning into a form by implicit conversion.
    explicit TCF_NotaEntradaDetalhe(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    // The numbers do not follow the order of declaration: TabSheet5 stands between 2 and 3. Pick a
    // page by its pointer, since a position worked out from the name would be wrong.
    QWidget* TabSheet1 = nullptr; // "Corpo da Nota"
    QWidget* TabSheet2 = nullptr; // "Itens" (service)
    QWidget* TabSheet5 = nullptr; // "Itens" (species)
    QWidget* TabSheet3 = nullptr; // "Tributação ICMS/IPI"
    QWidget* TabSheet4 = nullptr; // "Outras Tributações"
    QWidget* TabSheet6 = nullptr; // "Acerto"

    // Header.
    QLabel* Label_Empresa = nullptr;
    // A code field, its lookup button and the field for the matching text form a trio that recurs
    // below, for example for category, currency and payment terms. Keep the three in step when one
    // is hidden, disabled or renamed.
    QLineEdit* E_CodigoFornecedor = nullptr;
    QPushButton* B_ConsultaFornecedor = nullptr;
    QLineEdit* E_RazaoFornecedor = nullptr;
    QLineEdit* E_CgcFornecedor = nullptr;
    QLineEdit* E_Nota = nullptr;
    QLineEdit* E_Especie = nullptr;
    QLineEdit* E_Serie = nullptr;
    QLineEdit* E_Documento = nullptr;
    // This label is a member so that code outside the constructor can change it together with its
    // field.
    QLabel* L_Complemento = nullptr;
    QLineEdit* E_NumeroComplemento = nullptr;
    QWidget* Panel_AcertoPJ = nullptr;
    QCheckBox* CB_AcertoPJ = nullptr;
    // A QDateEdit always holds some date, so an empty date in the data needs a convention of its
    // own in the code that fills or reads this control.
    QDateEdit* E_DataEmissao = nullptr;
    QDateEdit* E_DataEntrada = nullptr;
    QLineEdit* E_Categoria = nullptr;
    QPushButton* B_ConsultaCategoria = nullptr;
    QLineEdit* E_NomeCategoria = nullptr;
    QLabel* L_Empenho = nullptr;
    QLineEdit* E_Empenho = nullptr;
    QPushButton* B_ConsultaEmpenho = nullptr;
    QLineEdit* E_DescricaoEmpenho = nullptr;
    QLabel* L_ObjetoCusto = nullptr;
    QLineEdit* E_ObjetoCusto = nullptr;
    QPushButton* B_ConsultaObjetoCusto = nullptr;
    QLineEdit* E_DescricaoObjetoCusto = nullptr;
    QLineEdit* E_TotalProdutos = nullptr;
    QLineEdit* E_Descontos = nullptr;
    QLineEdit* E_Frete = nullptr;
    QLineEdit* E_Despesas = nullptr;
    QLineEdit* E_ValorIpi = nullptr;
    QLineEdit* E_ValorTotal = nullptr;
    QLineEdit* E_PropriedadeRural = nullptr;
    QPushButton* B_ConsultaPropriedade = nullptr;
    QLineEdit* E_DescricaoPropriedade = nullptr;
    QLineEdit* E_Transportadora = nullptr;
    QPushButton* B_ConsultaTransportadora = nullptr;
    QLineEdit* E_RazaoTransportadora = nullptr;
    QLineEdit* E_EspecieVolumes = nullptr;
    QLineEdit* E_PesoBruto = nullptr;
    QLineEdit* E_PesoLiquido = nullptr;
    QLineEdit* E_Placa = nullptr;
    QLineEdit* E_UfPlaca = nullptr;
    // QButtonGroup is not a widget: it tracks which button is checked but cannot be shown, hidden
    // or laid out. Use GB_TipoFrete for anything visual.
    QButtonGroup* RG_TipoFrete = nullptr; // "Emitente" 'C', "Destinatário" 'F'
    QWidget* GB_TipoFrete = nullptr;
    QLineEdit* E_OrdemCompra = nullptr;
    QPushButton* B_ConsultaOrdemCompra = nullptr;
    QLineEdit* E_PecuaristaOrdemCompra = nullptr;
    QLineEdit* E_Moeda = nullptr;
    QPushButton* B_ConsultaMoeda = nullptr;
    QLineEdit* E_DescricaoMoeda = nullptr;
    QCheckBox* CB_ImprimeBaseIcms = nullptr;
    QCheckBox* CB_Complementar = nullptr;
    QCheckBox* CB_Devolucao = nullptr;
    QCheckBox* CB_Condenacao = nullptr;
    QGroupBox* GB_Observacao = nullptr;
    QPlainTextEdit* M_Observacoes = nullptr;
    QGroupBox* GB_ObservacaoAdicional = nullptr;
    QPlainTextEdit* M_ObservacoesAdicionais = nullptr;
    QGroupBox* GB_INAC = nullptr;
    QLineEdit* E_NumeroLote = nullptr;
    QLineEdit* E_CondicaoPagamento = nullptr;
    QPushButton* B_ConsultaCondicaoPagamento = nullptr;
    QLineEdit* E_DescCondicaoPagamento = nullptr;
    // "&Vencimentos".
    QGroupBox* GB_Vencimentos = nullptr;
    ui::GridModel* DS_TituloPagar = nullptr;
    ui::DataGrid* DBGridTitulos = nullptr;
    QPushButton* B_IncluiVencimento = nullptr;
    QPushButton* B_ModificaVencimento = nullptr;
    QPushButton* B_ExcluiVencimento = nullptr;
    QPushButton* B_NotaPromissoria = nullptr;
    QPushButton* B_NotaPromissoriaRural = nullptr;

    // "Itens" (service).
    ui::GridModel* ModeloItens = nullptr;
    ui::DataGrid* DBGridItens = nullptr;
    QPushButton* B_IncluiItem = nullptr;
    QPushButton* B_ModificaItem = nullptr;
    QPushButton* B_ExcluiItem = nullptr;
    // "Itens" (species).
    ui::GridModel* ModeloEspecies = nullptr;
    ui::DataGrid* DBGridEspecies = nullptr;
    QPushButton* B_IncluiEspecie = nullptr;
    QPushButton* B_ModificaEspecie = nullptr;
    QPushButton* B_ExcluiEspecie = nullptr;
    // "Tributação ICMS/IPI".
    QComboBox* CB_Natureza = nullptr;
    QPushButton* B_ConsultaNatureza = nullptr;
    QLabel* L_NomeNatureza = nullptr;
    ui::GridModel* ModeloTributacao = nullptr;
    ui::DataGrid* DBGridTributacao = nullptr;
    QPushButton* B_IncluiTributacao = nullptr;
    QPushButton* B_ModificaTributacao = nullptr;
    QPushButton* B_ExcluiTributacao = nullptr;
    QPushButton* B_ExecutaTributacao = nullptr;
    QMenu* PopupTributacao = nullptr;
    // "Outras Tributações".
    ui::GridModel* ModeloOutras = nullptr;
    ui::DataGrid* DBGridOutras = nullptr;
    QPushButton* B_IncluiOutra = nullptr;
    QPushButton* B_ModificaOutra = nullptr;
    QPushButton* B_ExcluiOutra = nullptr;
    QPushButton* B_TributacaoUruguai = nullptr;
    // "Acerto".
    ui::GridModel* ModeloAcerto = nullptr;
    ui::DataGrid* DBGridAcerto = nullptr;
    QPushButton* B_IncluiAcerto = nullptr;
    QPushButton* B_ModificaAcerto = nullptr;
    QPushButton* B_ExcluiAcerto = nullptr;

    // The class declares no destructor that would delete these raw pointers, so their lifetime
    // depends on the owner they get when they are created.
    dataset::Query* Q_ItemNota = nullptr;
    dataset::Query* Q_ItemEspecieNota = nullptr;
    dataset::Query* Q_Tributacao = nullptr;
    dataset::Query* Q_Outra_Tributacao = nullptr;
    dataset::Query* Q_Titulo_Pagar = nullptr;
    dataset::Query* Q_Acerto = nullptr;
    dataset::Query* Q_Consulta_Acerto = nullptr;
    dataset::Query* Q_OutrosImpostos = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_TributacaoUruguai = nullptr;
};

} // namespace trelm
