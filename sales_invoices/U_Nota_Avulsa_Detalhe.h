#pragma once
// "Detalhes da Nota Fiscal de Saída Manual": the editor of one manual outgoing note. It owns no
// query of the note: its controls are bound to the browse's Q_Nota_Saida, whose record rules
// validate and number the note on every post. Shown modally by the browse (change, view, new);
// it shows the category's panels, keeps the number in step with species and series, saves the
// note before another tab shows, closes the note for emission or lists its divergences,
// reopens it, and cancels a note whose NF-e went out by other means.
//
// The child lists (items, tax lines, receivables, referenced documents, containers) have their
// tabs here; the hooks `aoMostrarAba` and the public queries are where those lists plug in.

#include "framework/forms/U_DetailGrid2.h"
#include "platform/db/Result.h"
#include "sales_invoices/JanelasNotaAvulsa.h"

#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace trelm {

class TF_Nota_Avulsa_Detalhe_Item;
class TF_Nota_Avulsa_Detalhe_Tributacao;
class TF_Nota_Avulsa_Detalhe_Desconto;
class TF_Nota_Avulsa_Detalhe_Container;

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

// What the editor reads of a note's category.
struct CategoriaNotaAvulsa {
    bool existe = false;
    QVariant descricao;
    int nfeTransmitidaForaSistema = 0;
    QString subOperacao;
    int obrigatorioTituloReceber = 0; // 2: receivables not allowed
    double notaTransferenciaIcms = 0;
    int geraDocSemValidadeFiscal = 0;
    double notaServicoEletronica = 0;
    double nfeProdutorRural = 0;
    int notaComplemento = 0;
    int cupomFiscalReferenciado = 0;
    QVariant operacao;
    int informarRefNfe = 0;
    int informarOsTerceiro = 0;
};

namespace sales_invoices {
CategoriaNotaAvulsa LeCategoriaNota(db::Session& sessao, const QVariant& categoria);
// The number, species, series and access key are locked when the installation controls the
// numbering or issues NF-e in production, unless the category transmits outside the system.
bool NumeracaoBloqueada(int controlaNumeracao, int utilizaNfe, int tipoAmbiente, bool transmitidaForaSistema);
} // namespace sales_invoices

class TF_Nota_Avulsa_Detalhe : public TF_DetailGrid2, public sales_invoices::EditorNotaAvulsa {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa& browse, QWidget* parent = nullptr);
    ~TF_Nota_Avulsa_Detalhe() override;

    // ---- Header ----
    QWidget* PanelCabecalho = nullptr;
    QLineEdit* DBEdit17 = nullptr; // category
    QPushButton* b_categoria = nullptr;
    QLineEdit* edtDescricaoCategoria = nullptr;
    QLineEdit* DBEdit4 = nullptr; // species
    QLineEdit* DBEdit5 = nullptr; // series
    QLineEdit* DBEdit1 = nullptr; // number
    QLabel* lblComplemento = nullptr; // "a"
    QLineEdit* DBEdit2 = nullptr;     // NUMERO_COMPLEMENTO
    QCheckBox* DBCheckBox1 = nullptr; // "Nota Impressa Manualmente"
    QLabel* lblPedido = nullptr;
    QLineEdit* edtPedido = nullptr;
    QLineEdit* edtEmissaoPedido = nullptr;
    QPushButton* b_pedido = nullptr;
    QLineEdit* edtCliente = nullptr;
    QPushButton* b_cliente = nullptr;
    QLineEdit* edtRazaoCliente = nullptr;
    QLabel* lblPropriedade = nullptr;
    QLineEdit* DBEdit13 = nullptr; // rural property
    QPushButton* b_propriedade = nullptr;
    QLineEdit* edtDescricaoPropriedade = nullptr;
    QLineEdit* edtChaveAcesso = nullptr;
    QWidget* pnlAtividade = nullptr;
    QLineEdit* edtAtividade = nullptr;
    QPushButton* b_atividade = nullptr;
    QLineEdit* edtDescricaoAtividade = nullptr;

    // ---- Tabs ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;        // "Corpo da Nota"
    QWidget* tsItens = nullptr;          // "Itens"
    QWidget* tsTributacao = nullptr;     // "Tributação"
    QWidget* tsTitulos = nullptr;        // "Títulos"
    QWidget* tsTransportador = nullptr;  // "Transportador/Volumes"
    QWidget* tsDocumentos = nullptr;     // "Documentos Referenciados"
    QWidget* tsContainer = nullptr;      // "Container"
    QWidget* tsDivergencias = nullptr;   // "Divergências"

    // "Corpo da Nota".
    QLineEdit* edtIndice = nullptr;
    QPushButton* b_indice = nullptr;
    QLineEdit* edtDescricaoIndice = nullptr;
    QDateEdit* dtSaida = nullptr;
    QDateEdit* dtEmissao = nullptr;
    QLineEdit* edtTotalProdutos = nullptr;
    QLineEdit* edtDespesas = nullptr;
    QLineEdit* edtValorTotal = nullptr;
    QLineEdit* edtFrete = nullptr;
    QLineEdit* edtAliquotaFrete = nullptr;
    QLineEdit* edtValorIpi = nullptr;
    QLineEdit* edtIcmsSt = nullptr;
    QLabel* lblDesconto = nullptr;
    QLineEdit* edtDesconto = nullptr;
    QLabel* lblSelo = nullptr;
    QLineEdit* edtSelo = nullptr;
    QLineEdit* edtCondicao = nullptr;
    QPushButton* b_condicao = nullptr;
    QLineEdit* edtDescricaoCondicao = nullptr;
    QLineEdit* edtEspecieCobranca = nullptr;
    QPushButton* b_especie_cobranca = nullptr;
    QLineEdit* edtDescricaoEspecieCobranca = nullptr;
    QPlainTextEdit* memoObservacoes = nullptr;
    QPlainTextEdit* memoObservacoesAdicionais = nullptr;
    QGroupBox* pnlNotaReferenciada = nullptr;
    QLineEdit* edtEspecieRef = nullptr;
    QLineEdit* edtSerieRef = nullptr;
    QLineEdit* DBEdtNotaRef = nullptr;
    QPushButton* B_Nota_Referencia = nullptr;
    QLineEdit* edtDataRef = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Finalidade Emissão"
    QButtonGroup* FinalidadeEmissao = nullptr;
    QGroupBox* pnlCupomFiscal = nullptr;
    QLineEdit* DBEdit26 = nullptr; // equipment
    QPushButton* b_pdv = nullptr;
    QLineEdit* edtNomePdv = nullptr;
    QDateEdit* cxDBDateEdit1 = nullptr;
    QLineEdit* DBEdit25 = nullptr; // coupon number
    QPushButton* btnPesquisaCupom = nullptr;

    // "Itens".
    ui::GridModel* ModeloItens = nullptr;
    ui::DataGrid* DBGridItens = nullptr;
    QPushButton* B_AdicionaItem = nullptr; // "&Adiciona"
    QPushButton* B_ModificaItem = nullptr; // "&Modifica"
    QPushButton* B_ExcluiItem = nullptr;   // "&Exclui"
    QMenu* PopupItens = nullptr;

    // "Tributação".
    ui::GridModel* ModeloTributacao = nullptr;
    ui::DataGrid* DBGridTributacao = nullptr;
    QPushButton* B_AdicionaTributacao = nullptr; // "Adi&ciona"
    QPushButton* B_ModificaTributacao = nullptr; // "Modi&fica"
    QPushButton* B_ExcluiTributacao = nullptr;   // "Exclu&i"
    QPushButton* B_Reprocessar = nullptr;        // "Re&processar"
    QMenu* PopupTributacao = nullptr;

    // "Títulos".
    ui::GridModel* ModeloTitulos = nullptr;
    ui::DataGrid* DBGridTitulos = nullptr;
    QPushButton* B_AdicionaTitulo = nullptr; // "A&diciona"
    QPushButton* B_ModificaTitulo = nullptr; // "M&odifica"
    QPushButton* B_ExcluiTitulo = nullptr;   // "E&xclui"
    QMenu* PopupTitulos = nullptr;

    // "Documentos Referenciados".
    ui::GridModel* ModeloDocumentos = nullptr;
    ui::DataGrid* DBGridDocumentos = nullptr;
    QPushButton* B_AdicionaDocumento = nullptr; // "A&diciona"
    QPushButton* B_ExcluiDocumento = nullptr;   // "E&xclui"

    // "Container".
    ui::GridModel* ModeloContainer = nullptr;
    ui::DataGrid* DBGridContainer = nullptr;
    QPushButton* B_IncluiContainer = nullptr;
    QPushButton* B_AlteraContainer = nullptr;
    QPushButton* B_ExcluiContainer = nullptr;

    // "Transportador/Volumes".
    QLineEdit* edtTransportadora = nullptr;
    QPushButton* b_transportadora = nullptr;
    QLineEdit* edtRazaoTransportadora = nullptr;
    QLineEdit* edtPesagem = nullptr;
    QPushButton* b_pesagem = nullptr;
    QLineEdit* edtPlaca = nullptr;
    QLineEdit* edtUfPlaca = nullptr;
    QLineEdit* edtEspecieVolumes = nullptr;
    QLineEdit* edtQuantidadeVolumes = nullptr;
    QLineEdit* edtPesoLiquido = nullptr;
    QLineEdit* edtPesoBruto = nullptr;
    QComboBox* cbModalidadeFrete = nullptr;
    QWidget* pnlPorto = nullptr;
    QLineEdit* edtPorto = nullptr;
    QPushButton* b_porto = nullptr;
    QLineEdit* edtDescricaoPorto = nullptr;

    // "Divergências".
    ui::GridModel* ModeloDivergencias = nullptr;
    ui::DataGrid* DBGridDivergencias = nullptr;

    // Tool bar and menu.
    QToolButton* b_conferir_nota = nullptr; // "Fec&har" / "&Reabrir"
    QToolButton* B_Cancela = nullptr;       // "Cance&la"
    QAction* Fechar1 = nullptr;

    // Queries of the window.
    dataset::Query* Q_Item_Servico = nullptr; // the note's lines, cached updates
    // What every control of the line editor is bound to: the current line of Q_Item_Servico.
    dataset::Query* DS_Item_Servico() const { return Q_Item_Servico; }
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_ModalidadeFrete = nullptr;
    dataset::Query* Q_Divergencias = nullptr;
    dataset::Query* Q_UF = nullptr;               // the note's destination state
    dataset::Query* Q_Tributacao = nullptr;       // tax lines, cached updates
    dataset::Query* Q_Titulo_Receber = nullptr;   // receivables, read only
    dataset::Query* Q_NotaSaidaDocumentos = nullptr;
    dataset::Query* Q_Container = nullptr;        // service orders and containers, cached updates

    // Window state.
    double OldCategoria = 0;
    double NewCategoria = 0;
    double pesagemAnterior = 0;
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int valida_cfop = 0;
    int vObrigatorioTituloReceber = 0;
    int exibir_pedido_nota_avulsa = 0;

    // The line editor, modal over Q_Item_Servico, and the dialogs of the other lists.
    TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item = nullptr;
    TF_Nota_Avulsa_Detalhe_Tributacao* F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
    TF_Nota_Avulsa_Detalhe_Desconto* F_Nota_Avulsa_Detalhe_Desconto = nullptr;
    TF_Nota_Avulsa_Detalhe_Container* F_Nota_Avulsa_Detalhe_Container = nullptr;

    // Called with the tab just shown, after the note was saved; the child lists fill it.
    std::function<void(QWidget* aba)> aoMostrarAba;

    // ---- Operations ----
    bool NFeTrasmitidaForaSistema();
    void habilita_campos_transportadora();
    void AtivaDesativaTela(bool Status);
    void configurarTelaCategoria();
    bool categoriaInformaOSTerceiro(const QVariant& categoria);
    void numerarNotaPorEspecieSerie();
    void Verifica_Divergencias();
    void autorizarNFeForaSistema();
    void cancelarNfeSistema(const QVariant& idNotaFiscal, const QDateTime& data_cancelamento);

    // Items, tax lines and totals (U_Nota_Avulsa_Detalhe_Itens.cpp).
    void Calcula_Valores();
    void ratearValorDesconto();
    void GerarTributacaoNota(int reprocesso);
    void itemCombustivel();
    void focarNaturezaOperacaoItem();
    // The item editor's commit hook while an item button runs.
    void atualizarNotaAposItem();
    void BotaoItemClick(QObject* sender);
    void edtDespesasExit();
    void B_AdicionaTributacaoClick();
    void B_ModificaTributacaoClick();
    void B_ExcluiTributacaoClick();
    void B_ReprocessarClick();
    // The tax line's checks before it is posted (the dialog's CFOP text in `cfop`).
    void validaTributacao(dataset::Query& linha, const QString& cfop);
    // The note's destination state ("EX" abroad) and the company's, as the checks compare them.
    QString ufNota();
    QString ufEmpresa() const;

    // Receivables (U_Nota_Avulsa_Detalhe_Titulos.cpp).
    void Total_Titulo();
    void habilitarClientePorTitulos();
    void inicializarTituloReceberNota(dataset::Query& titulo);
    void B_AdicionaTituloClick();
    void B_ModificaTituloClick();
    void B_ExcluiTituloClick();
    void abreTitulos();
    // A receivable of the note created (chave -1) or changed through the receivables list.
    void usaTitulo(double chave, bool novo);

    // Referenced note, documents and fiscal coupon (U_Nota_Avulsa_Detalhe_Referencias.cpp).
    void B_Nota_ReferenciaClick();
    void DBEdtNotaRefExit();
    void B_AdicionaDocumentoClick();
    void B_ExcluiDocumentoClick();
    void b_pdvClick();
    void DBEdit26Exit();
    void btnPesquisaCupomClick();
    void DBEdit25Exit();
    void abreDocumentos();

    // Containers (U_Nota_Avulsa_Detalhe_Containers.cpp).
    void B_IncluiContainerClick();
    void B_AlteraContainerClick();
    void B_ExcluiContainerClick();
    void abreContainer();

    // Handlers.
    void DBEdit17Enter();
    void DBEdit17Exit();
    void b_categoriaClick();
    void PageControl1Change();
    void b_conferir_notaClick();
    void B_CancelaClick();
    void B_NovoClick() override;
    // "&Grava": a refusal that ends in the silent abort still reaches the user as an error.
    void B_GravaClick() override;

    // Look-ups (U_Nota_Avulsa_Detalhe_Campos.cpp).
    void edtClienteExit();
    void DBEdit13Exit();
    void edtTransportadoraExit();
    void edtCondicaoExit();
    void edtEspecieCobrancaExit();
    void edtIndiceExit();
    void edtPedidoExit();
    void edtAtividadeExit();
    void edtPortoExit();
    void edtPesagemEnter();
    void edtPesagemExit();
    void b_clienteClick();
    void b_propriedadeClick();
    void b_transportadoraClick();
    void b_condicaoClick();
    void b_especie_cobrancaClick();
    void b_pedidoClick();
    void b_indiceClick();
    void b_atividadeClick();
    void b_pesagemClick();
    void b_portoClick();

    // ---- The browse's interface ----
    bool painelNotaReferenciaVisivel() const override;
    bool grupoReferenciaVisivel() const override;
    bool painelCupomFiscalVisivel() const override;
    bool painelEmbarqueVisivel() const override;
    QString equipamentoECF() const override;
    QString numeroCupomFiscal() const override;
    QString dataCupomFiscal() const override;
    QString propriedadeRural() const override;
    void mostraPrimeiraAba() override;
    bool foca(const QString& controle) override;
    void HabilitaControles(bool habilitar) override;
    void habilitaComandos(bool habilitar) override;
    void modoTransferencia() override;
    void NovoRegistro(dataset::Query& notas) override;
    void AlteraRegistro(dataset::Query& notas) override;
    void ConsultaRegistro(dataset::Query& notas) override;
    void Visualiza(dataset::Query& notas) override;
    // The base save; a number changed by the save is told once it has committed.
    void Grava() override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void criaControles();
    void criaItens();
    void criaTributacao();
    void criaTitulos();
    void criaDocumentos();
    void criaContainer();
    void conectaReferencias();
    // Saves the note and puts it back in edit when it is in edit or insert.
    void gravaNotaSeEditando();
    // The change and delete commands of each list by its rows, the category by the lines.
    void estadoDasListas();
    // The checks and defaults of a line before it is posted.
    void validaItem(dataset::Query& item);
    // What follows a line saved or deleted in the line editor, inside its transaction: the tax
    // lines of a Brazilian company, and while an item button runs, atualizarNotaAposItem.
    void aposGravarItem();
    // Fills the note's referenced-note columns from the outgoing note of an NF-e id; false when
    // there is none.
    bool preencheReferencia(const QVariant& idNotaFiscal, bool comCupom);
    // Runs the coupon statement.
    db::Result cupons(const QVariant& numero, const QVariant& idNota);
    void criaCorpo();
    void criaTransportador();
    void conectaCampos();
    void conectaCamposPesquisa();
    // The exit handler of a bound edit: the typed value reaches its field first.
    void aoSair(QWidget* campo, std::function<void()> acao);
    // F3 in the field clicks its pick button when `pode` allows it.
    void teclaF3(QWidget* campo, QPushButton* botao, std::function<bool()> pode);
    QVariant valor(const char* campo) const;
    void define(const char* campo, const QVariant& v);
    bool editando() const;
    // Closed, issued, cancelled or denied: the situations that lock the screen.
    bool notaFechada() const;
    db::Session& sessao() const;
    // The number, species, series and access key locked or free.
    void travaNumeracao(bool travada, bool liberaChave);
    void mostraCancela();
    void lembraNumeracao();
    // The pick list of a field: focuses it, lets the user choose and writes the choice.
    bool escolhe(QLineEdit* campo, const QString& sql, int coluna, bool palavras, const char* destino,
                 const QList<QPair<QString, QVariant>>& parametros = {});
    bool escolhe2(QLineEdit* campo, const QString& sql, int coluna, const char* destino);
    // Reads the sales parameters of the note's company into Q_Parametros.
    QVariant parametro(const char* coluna) const;

    TF_Nota_Avulsa& browse_;
    bool ocultaPropriedade_ = false; // hidden by a line of business without rural properties
    bool trocandoAba_ = false;
    bool itemEmBotao_ = false; // an item button's step is running
    int abaAnterior_ = 0;
};

} // namespace trelm
