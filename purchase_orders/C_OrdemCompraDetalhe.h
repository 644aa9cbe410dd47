#pragma once
// The designed controls of the order editor "Detalhe das Ordens de Compra de Matéria Prima": the
// header strip, the page controls with their pages, the tool bars, the editor's own queries and
// the bindings of the header controls to the order list's dataset (MainTable of
// TF_OrdemCompra). No behaviour: that is TF_OrdemCompraDetalhe.

#include "framework/forms/U_DetailGrid5.h"

#include <QIcon>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TCF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `ordem`: the order list's dataset, which the header controls show and edit.
    explicit TCF_OrdemCompraDetalhe(dataset::Query* ordem, QWidget* parent = nullptr);

    // Top tool bar (after the base's buttons) and the state buttons at the bottom.
    QToolButton* B_CartaoAssinatura = nullptr;
    QWidget* ToolBar2 = nullptr;
    QToolButton* B_Fechar = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QToolButton* B_Aprovar = nullptr;
    QToolButton* B_Modificar = nullptr;

    // Header strip.
    QLineEdit* DBEdit_Numero = nullptr;
    QLineEdit* DBEdit_Abertura = nullptr;
    QLineEdit* DBEdit_Fechamento = nullptr;
    QLineEdit* DBEdit_UsuarioFechamento = nullptr;
    QLineEdit* DBEdit_Situacao = nullptr;
    QLineEdit* DBEdit_CompradorAprovacao = nullptr; // "Comprador", the user who entered the order
    QLineEdit* DBEdit_Aprovacao = nullptr;
    QLineEdit* DBEdit_UsuarioAprovacao = nullptr;
    QLabel* L_Validade = nullptr;
    QDateEdit* DBDate_Validade = nullptr;
    QWidget* PanelComprador = nullptr;
    QLineEdit* DBEdit7 = nullptr;       // "Código Funcionário"
    QToolButton* SpeedButton14 = nullptr;
    QLineEdit* DBEdit_Comprador = nullptr;
    QLineEdit* DBEdit1 = nullptr;       // "Código Assessor"
    QToolButton* SpeedButton12 = nullptr;
    QLineEdit* DBEdit_Assessor = nullptr;
    QLineEdit* DBEdit2 = nullptr;       // "Código Pecuarista"
    QToolButton* SpeedButton9 = nullptr;
    QLineEdit* DBEdit_Pecuarista = nullptr;
    QLineEdit* DBEdit3 = nullptr;       // ID_PROPRIEDADE_RURAL
    QToolButton* SpeedButton10 = nullptr;
    QLineEdit* DBEdit_Propriedade = nullptr;
    QLineEdit* DBEdit_Cidade = nullptr;
    QLineEdit* DBEdit_UF = nullptr;
    QLineEdit* DBEdit_KmAsfalto = nullptr;
    QLineEdit* DBEdit_KmTerra = nullptr;
    QLineEdit* DBEdit_KmTotal = nullptr;
    QLabel* L_Car = nullptr;
    QLineEdit* DBEdit_Car = nullptr;
    QLineEdit* DBEdit_Latitude = nullptr;
    QLineEdit* DBEdit_Longitude = nullptr;
    QWidget* PanelMonitoramentoTAC = nullptr;
    QLineEdit* DBEdit_MonitTac = nullptr; // "Nº Monitoramento TAC"
    QPlainTextEdit* DBMemo_Roteiro = nullptr;

    // Main page control and its pages.
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet2 = nullptr;     // "Negociação"
    QWidget* TabSheet5 = nullptr;     // "Adiantamentos"
    QWidget* TabSheet9 = nullptr;     // "Recebimento"
    QWidget* TabSheet12 = nullptr;    // "Lotes Abate"
    QWidget* tabContaBancaria = nullptr;
    QWidget* tabApiIntegracao = nullptr;
    QWidget* TabSheet3 = nullptr;     // "Observação"
    QWidget* tabMonitoramento = nullptr;
    QWidget* TbS_GuiaRecolhimentoICMS = nullptr;

    // "Negociação": the negotiation pages and the items pages.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabGeral = nullptr;
    QWidget* TabPesoVivo = nullptr;
    QWidget* tbPropriedadeRecebimento = nullptr;
    QWidget* TabPesoVivoLote = nullptr;
    QTabWidget* pageControlItens = nullptr;
    QWidget* TabSheetPrecosNegociados = nullptr;
    QWidget* tabItens = nullptr;
    QWidget* tabFormaPagamento = nullptr;
    QWidget* tabTransporte = nullptr;
    QWidget* tabTabelaDesconto = nullptr;

    // "Geral".
    QDateEdit* DBDate_Embarque = nullptr;
    QDateEdit* DBDate_Abate = nullptr;
    QLineEdit* DBEdit4 = nullptr;       // "Código Moeda"
    QToolButton* b_moeda = nullptr;
    QLineEdit* DBEdit_DescricaoMoeda = nullptr;
    QLineEdit* DBEdt_Procedencia = nullptr;
    QToolButton* b_destino_abate = nullptr;
    QLineEdit* DBEdit_DescricaoProcedencia = nullptr;
    QGroupBox* RG_TipoAbate = nullptr;
    QButtonGroup* GrupoTipoAbate = nullptr;
    QWidget* PanelResponsavelAbate = nullptr;
    QLineEdit* DBEDT_ResponsavelAbate = nullptr;
    QToolButton* BTN_ResponsavelAbate = nullptr;
    QLineEdit* DBEdit_ResponsavelNome = nullptr;
    QGroupBox* RG_Negociacao = nullptr;
    QButtonGroup* GrupoNegociacao = nullptr;
    QCheckBox* CB_PesarBalanca = nullptr;
    QCheckBox* CB_Funrural = nullptr;
    QCheckBox* CB_Rastreado = nullptr;
    QCheckBox* CB_DesconsideraDespesas = nullptr;
    QCheckBox* CB_CompraTransferencia = nullptr;
    QCheckBox* CB_ProgramaBonus = nullptr;
    QCheckBox* CB_EtiquetaCouro = nullptr;
    QFrame* pnlCartaoAssinatura = nullptr;
    QLabel* lblCartaoAssinatura = nullptr;
    QGroupBox* GB_MercadoFuturo = nullptr;
    QCheckBox* CB_MercadoFuturo = nullptr;
    QLabel* L_SituacaoMercadoFuturo = nullptr;
    QPlainTextEdit* DBMemo_JustificaRecusa = nullptr;
    QLabel* L_ValorComissao = nullptr;
    QLineEdit* DBEdit_ValorComissao = nullptr;
    // Settlement totals' funrural rate.
    QLabel* L_DescricaoFunrural = nullptr;
    QLabel* L_AliquotaFunrural = nullptr;

    // "Peso Vivo" of the order.
    QLineEdit* DBEdit_PesoOrigem = nullptr;
    QLineEdit* DBEdit_PesoLiquidoBalancao = nullptr;
    QLineEdit* DBEdit_RendimentoNegociado = nullptr;
    QLineEdit* DBEdit_RendimentoReal = nullptr;
    QLineEdit* DBEdit_QuebraViagem = nullptr;
    QLineEdit* DBEdit_QuebraSobra = nullptr;
    QLineEdit* DBEdit_PrejuizoLucro = nullptr;
    QLineEdit* DBEdit_AumentoCusto = nullptr;

    // "Propriedade Recebimento".
    QLineEdit* edtPecuaristaReceb = nullptr;
    QToolButton* btnPecuaristaReceb = nullptr;
    QLineEdit* DBEdit_NomeReceb = nullptr;
    QLineEdit* edtPropriedadeReceb = nullptr;
    QToolButton* btnPropriedadeReceb = nullptr;
    QLineEdit* DBEdit_PropriedadeRecebDesc = nullptr;
    QLineEdit* DBEdit_MonitTacReceb = nullptr;

    // "Peso Vivo" per batch.
    dataset::Query* Q_PesoVivoLote = nullptr;
    ui::GridModel* ModeloPesoVivoLote = nullptr;
    ui::DataGrid* DBGridPesoVivoLote = nullptr;
    QToolButton* B_AlterarPesoVivo = nullptr;

    // "&Itens" and "Transporte".
    dataset::Query* Q_Item_Ordem_Compra_Gado = nullptr;
    ui::GridModel* ModeloItens = nullptr;
    ui::DataGrid* DBGrid13 = nullptr;
    QToolButton* SpeedButton6 = nullptr;   // "Inclui Item na Ordem de Compra"
    QToolButton* SpeedButton11 = nullptr;  // "Altera Item da Ordem de Compra"
    QToolButton* SpeedButton13 = nullptr;  // "Exclui Item da Ordem de Compra"
    QLineEdit* DBEdit_Cabecas = nullptr;
    QLineEdit* DBEdit_TotalCompra = nullptr;

    // "Preços Negociados".
    dataset::Query* QPrecoOriginacao = nullptr;
    dataset::Query* QNegociacaoEspecie = nullptr;
    QLineEdit* DBEdit_TabelaPreco = nullptr;
    QLineEdit* DBEdit_TabelaPrecoDescricao = nullptr;
    QLineEdit* DBEdit_Vigencia = nullptr;
    QWidget* pnlPrecoNegociadoDiasPrazo = nullptr;
    QLineEdit* DBEdit5 = nullptr;          // DIAS_PRAZO_NEGOCIADO
    QToolButton* cxButtonAlteraPrecoNegociado = nullptr;
    ui::GridModel* ModeloPrecosNegociados = nullptr;
    ui::DataGrid* cxGridDBTableView1 = nullptr;

    // "&Tabela de Descontos".
    dataset::Query* Q_TabelaDesconto = nullptr;
    ui::GridModel* ModeloTabelaDesconto = nullptr;
    ui::DataGrid* tbvTabelaDesconto = nullptr;
    QToolButton* btnIncluirTabelaDesconto = nullptr;
    QToolButton* btnAlterarTabelaDesconto = nullptr;

    // "Forma de Pagamento".
    dataset::Query* Q_Forma_Pagamento = nullptr;
    ui::GridModel* ModeloFormaPagamento = nullptr;
    ui::DataGrid* view_FormaPagamento = nullptr;
    QToolButton* SpeedButton15 = nullptr;  // "Inclui Forma de Pagamento"
    QToolButton* SpeedButton16 = nullptr;  // "Exclui Forma de Pagamento"
    QToolButton* btnDisponibilidadeCaixa = nullptr;
    QGroupBox* RG_Frete = nullptr;
    QButtonGroup* GrupoFrete = nullptr;
    QLineEdit* DBEdit6 = nullptr;       // "Código Transportadora"
    QToolButton* b_transportadora = nullptr;
    QLineEdit* DBEdit_Transportadora = nullptr;

    // "Recebimento" and its receiving-order panel.
    dataset::Query* Q_Recebimento = nullptr;
    dataset::Query* Q_GadoRecebido = nullptr;
    ui::DataGrid* DBGridRecebimento = nullptr;
    ui::DataGrid* DBGridGadoRecebido = nullptr;
    QGroupBox* PanelOrdemRecebimento = nullptr;
    QLineEdit* edtOrdemRecebimento = nullptr;
    QToolButton* btnPesquisaOrdemRecebimento = nullptr;
    QLineEdit* DBEdit_ProcedenciaRecebimento = nullptr;
    QToolButton* b_vincularOrdemRecebimento = nullptr;

    // "Lotes Abate": the pages "Acerto" (batches and their prices) and "Preço Contratual".
    QTabWidget* pgContratos = nullptr;
    QWidget* tabAcerto = nullptr;
    QWidget* tabPrecoContratual = nullptr;
    dataset::Query* Q_LoteAbate = nullptr;
    ui::GridModel* ModeloLotes = nullptr;
    ui::DataGrid* DBGridLotes = nullptr;
    QWidget* PanelTipoAbate = nullptr;
    QToolButton* btnCancelaLote = nullptr;
    QToolButton* btnRetornaLote = nullptr;
    QPlainTextEdit* DBMemo_ObservacaoAcerto = nullptr; // "Observação para o Acerto"
    // "Preços do Lote".
    QTabWidget* pgPrecos = nullptr;
    QWidget* tabCarcacas = nullptr;      // "Carcaças Abatidas"
    QWidget* tabPesoVivoPrecos = nullptr; // "Peso Vivo"
    dataset::Query* Q_LoteAbatePreco = nullptr;
    ui::GridModel* ModeloPrecos = nullptr;
    ui::DataGrid* DBGridPrecos = nullptr;
    QToolButton* btnAlteraPrecos = nullptr;       // "Altera Preços do Lote"
    QToolButton* btnLiberaFaturamento = nullptr;  // release for invoicing and its undo
    QIcon ImageAvanca, ImageRetorna;              // its pictures in release and in undo mode
    QToolButton* btnAlterarClassificacao = nullptr;
    QToolButton* SpeedButton39 = nullptr; // "Cadastrar Escala de Abate"
    QAction* Detalhe1 = nullptr;          // "&Detalhe" (F3 on the batch list)
    QToolButton* btnImprimeRomaneio = nullptr;    // "Imprime Romaneio de Abate"
    QToolButton* SpeedButton2 = nullptr;          // "Gera Pesagem das Carcaças", hidden until revealed
    QAction* Visualizar1 = nullptr;               // "Visualizar Tudo": shows or hides SpeedButton2
    QToolButton* btnImprimirAcerto = nullptr;
    QCheckBox* ckbImprimirReciboUnico = nullptr; // read by "Imprimir Acerto"
    QToolButton* btnAcerto = nullptr;             // "Acerto"
    QLabel* L_ValorBruto = nullptr;
    QLabel* L_Cabecas = nullptr;
    QLabel* L_ValorLiquido = nullptr;
    QLabel* L_BonusFidelidade = nullptr;
    QLabel* L_PercFidelidade = nullptr;
    QLabel* L_BonusUE = nullptr;
    QLabel* L_PercUE = nullptr;
    QLabel* L_BonusQualidade = nullptr;
    QLabel* L_PercQualidade = nullptr;
    QLabel* L_Desconto = nullptr;
    QLabel* L_AliquotaLote = nullptr;
    QLabel* L_ValorComissaoLote = nullptr;
    QLabel* L_RotuloValorBruto = nullptr; // "Valor Bruto", or "Valor Total" outside the bonus programme
    QLabel* L_RotuloValorLiquido = nullptr;
    QLabel* L_RotuloBonusFidelidade = nullptr;
    QLabel* L_RotuloBonusUE = nullptr;
    QLabel* L_RotuloBonusQualidade = nullptr;
    dataset::Query* Q_CarcacaPesagem = nullptr;
    dataset::Query* Q_PesagensModificadas = nullptr;
    dataset::Query* Q_Condenados = nullptr; // condemned carcasses of a batch (:id_lote_abate), for the weighing report
    // "Preço Contratual".
    QLineEdit* edtContrato = nullptr;
    QLineEdit* edtVigencia = nullptr;
    QLineEdit* edtFornecedor = nullptr;
    QLabel* L_Indicadores = nullptr;
    QLineEdit* edtMediaIndicadores = nullptr;
    QLineEdit* edtPesoIndicadores = nullptr;
    QLineEdit* edtMediaHedge = nullptr;
    QLineEdit* edtPesoHedge = nullptr;
    QLineEdit* edtBase = nullptr;
    QLineEdit* edtAjustePrazo = nullptr;
    QLineEdit* edtAjusteFunrural = nullptr;
    QLineEdit* edtValorAcerto = nullptr;
    dataset::Query* Q_Indice = nullptr;
    ui::GridModel* ModeloIndice = nullptr;
    ui::DataGrid* DBGridIndice = nullptr;
    dataset::Query* Q_ContratoHedge = nullptr;
    ui::GridModel* ModeloHedge = nullptr;
    ui::DataGrid* DBGridHedge = nullptr;
    QToolButton* btnAddContrato = nullptr;
    QToolButton* btnExcluirContrato = nullptr;
    QToolButton* btnLiberarAcerto = nullptr;
    dataset::Query* Q_ContratoVenda = nullptr;

    // "API Integração", "Observação" and the ICMS guides.
    QLineEdit* DBEdit_OrdemIntegracao = nullptr;
    QPlainTextEdit* DBMemo_ObsRecebimento = nullptr;
    QPlainTextEdit* DBMemo_Observacao = nullptr;
    QPlainTextEdit* DBMemo_ObsTransporte = nullptr;
    dataset::Query* Qr_OrdemComprasGuia = nullptr;
    ui::GridModel* ModeloGuias = nullptr;
    ui::DataGrid* DBGridGuias = nullptr;

    // The editor's own queries.
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_Funcionario = nullptr;
    dataset::Query* Q_Tipo_Entidade = nullptr;
    dataset::Query* Q_Entidade = nullptr;
    dataset::Query* Q_PropriedadeRural = nullptr;
    dataset::Query* Q_Consulta_Acerto = nullptr;
    dataset::Query* Q_PecuaristaCartaoAssinatura = nullptr;
    dataset::Query* Q_EspecieGado = nullptr;      // species of the order's producer invoices
    dataset::Query* Q_EspecieGadoPauta = nullptr; // species of the order's batch prices

protected:
    // The item, price, discount and payment pages.
    void montaPaginasItens();
    // "Lotes Abate" with its batch, price and contract pages.
    void montaPaginaLotes();
    dataset::Query* novaConsulta(const char* nome, const QStringList& sql);
    dataset::Query* ordem_ = nullptr;
};

} // namespace trelm
