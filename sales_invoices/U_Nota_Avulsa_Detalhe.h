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
#include "sales_invoices/JanelasNotaAvulsa.h"

#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace trelm {

class TF_Nota_Avulsa_Detalhe_Item;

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
    QLineEdit* edtDataRef = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Finalidade Emissão"
    QButtonGroup* FinalidadeEmissao = nullptr;
    QGroupBox* pnlCupomFiscal = nullptr;
    QLineEdit* DBEdit26 = nullptr; // equipment
    QPushButton* b_pdv = nullptr;
    QLineEdit* edtNomePdv = nullptr;
    QDateEdit* cxDBDateEdit1 = nullptr;
    QLineEdit* DBEdit25 = nullptr; // coupon number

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
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_ModalidadeFrete = nullptr;
    dataset::Query* Q_Divergencias = nullptr;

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

    // The line editor, modal over Q_Item_Servico.
    TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item = nullptr;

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

    // Handlers.
    void DBEdit17Enter();
    void DBEdit17Exit();
    void b_categoriaClick();
    void PageControl1Change();
    void b_conferir_notaClick();
    void B_CancelaClick();
    void B_NovoClick() override;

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

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void criaControles();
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
    int abaAnterior_ = 0;
};

} // namespace trelm
