#pragma once
// The editor of one payable. It has no dataset of its own: its controls are bound to the payables
// list's query, so every payable it saves passes through the list's defaults, checks and guards.
// The list creates it once and opens it modally for a new payable, a change or a view. Each
// showing recomputes which controls may be used (RegrasEdicaoTituloPagar) from the designed state.
//
// The window is built in U_Titulo_Pagar_Detalhe.cpp; showing, saving, closing and the origin
// group in U_Titulo_Pagar_Detalhe_Regras.cpp; the look-ups, values and currency fields in
// U_Titulo_Pagar_Detalhe_Campos.cpp; the payment history tab in U_Titulo_Pagar_Detalhe_Historico.cpp.

#include "framework/forms/U_DetailGrid2.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/ModalidadesTituloPagar.h"
#include "payables/RegrasEdicaoTituloPagar.h"
#include "payables/ValorTituloPagar.h"
#include "payment_methods/JanelasPagar.h"

#include <functional>
#include <memory>
#include <map>
#include <optional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_Titulo_Pagar_Detalhe_Custo;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2, public payables::TituloPagarDetalhe {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar& lista, QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Header.
    QWidget* PanelCabecalho = nullptr;
    QLineEdit* DBText1 = nullptr;  // key
    QLineEdit* DBEdit20 = nullptr; // company
    QPushButton* b_Empresa = nullptr;
    QLineEdit* DBText2 = nullptr;
    QLineEdit* DBEdit13 = nullptr; // collection place
    QPushButton* B_Local = nullptr;
    QLineEdit* DBText16 = nullptr;
    QLineEdit* DBEdit15 = nullptr; // species
    QPushButton* B_Especie = nullptr;
    QLineEdit* DBText3 = nullptr;
    QLineEdit* DBEdit1 = nullptr;  // number
    QLineEdit* DBEdit2 = nullptr;  // supplier
    QPushButton* b_Fornecedor = nullptr;
    QLineEdit* DBText4 = nullptr;
    QLineEdit* DBText25 = nullptr; // CNPJ
    QLabel* Label40 = nullptr;
    QLineEdit* DBEdit18 = nullptr; // contract
    QPushButton* B_Contrato = nullptr;
    QLabel* lblDocumento = nullptr;
    QLineEdit* dbdtDocumento = nullptr; // enrolment
    QPushButton* b_Matricula = nullptr;
    QLabel* Label32 = nullptr;
    QLineEdit* DBText32 = nullptr; // today's rate
    QGroupBox* RG_Origem = nullptr;
    QButtonGroup* GrupoOrigem = nullptr;
    QList<QRadioButton*> ItensOrigem; // in the group's order
    QToolButton* b_parcela = nullptr;
    QTabWidget* PageControl1 = nullptr;

    // "Documento".
    QWidget* TabSheet1 = nullptr;
    QLabel* Label6 = nullptr;
    QDateEdit* DBDateEdit1 = nullptr; // emission
    QDateEdit* DBDateEdit2 = nullptr; // original due date
    QDateEdit* DBDateEdit3 = nullptr; // due date
    QLineEdit* DBEdit7 = nullptr;     // value
    QLineEdit* DBEdit4 = nullptr;     // currency
    QPushButton* b_indice = nullptr;
    QLineEdit* DBText5 = nullptr;
    QLineEdit* AdrockDBCalcEdit4 = nullptr; // discount
    QComboBox* DBComboBox1 = nullptr;       // "%" / "$"
    QDateEdit* DBDateEdit4 = nullptr;       // discount's last day
    QLineEdit* DBEdit16 = nullptr;          // daily discount
    QLineEdit* DBEdit8 = nullptr;           // fine
    QLineEdit* dbMultaPerc = nullptr;
    QLineEdit* DBEdit9 = nullptr;           // daily interest
    QLineEdit* dbMoraPerc = nullptr;
    QLineEdit* DBEdit12 = nullptr;          // fixed interest
    QLineEdit* DBEdit14 = nullptr;          // expenses
    QLineEdit* DBText26 = nullptr;          // abatement
    QLineEdit* dbEdtTaxaBoleto = nullptr;
    QLineEdit* DBText7 = nullptr;           // updated value
    QLineEdit* DBEdit10 = nullptr;          // bank
    QPushButton* b_Banco = nullptr;
    QLineEdit* DBText6 = nullptr;
    QLineEdit* DBEdit11 = nullptr;          // the bank's number
    QLabel* Label45 = nullptr;
    QLineEdit* DBText28 = nullptr;          // today's rate, third currency
    QWidget* pnlFechamentoCambio = nullptr;
    QDateEdit* cxDBDateEdit1 = nullptr;
    QLineEdit* DBEdit3 = nullptr;
    QTabWidget* pgcObservacao = nullptr;
    QPlainTextEdit* edmObservacao = nullptr;
    QPlainTextEdit* edmObservacaoPagEletronico = nullptr;
    QWidget* pnlOrdemVenda = nullptr;
    QLineEdit* edtOrdemExp = nullptr;
    QPushButton* btnOrdemVenda = nullptr;
    QLabel* lblOrdemVenda = nullptr;

    // The other tabs.
    QWidget* TabSheet2 = nullptr; // "Distribuição Financeira"
    QWidget* Panel12 = nullptr;
    QLineEdit* Edit2 = nullptr;   // apportionment table
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QLabel* Label44 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;
    QLabel* LabelValorTitulo = nullptr;
    QLabel* LabelDistribuido = nullptr;
    QLabel* LabelADistribuir = nullptr;
    QPushButton* b_adiciona = nullptr;
    QPushButton* b_modifica = nullptr;
    QPushButton* b_exclui = nullptr;
    QWidget* tbFavorecido = nullptr;
    QLineEdit* edtFavorecido = nullptr;
    QPushButton* btnFavorecido = nullptr;
    QLineEdit* txtFavorecido = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLineEdit* txtCNPJ = nullptr;
    QLineEdit* txtBanco = nullptr;
    QLineEdit* txtAgencia = nullptr;
    QLineEdit* txtConta = nullptr;
    QWidget* TabSheet4 = nullptr; // "Modalidade Pagamento"
    QLineEdit* DBText17 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QWidget* TabSheet3 = nullptr; // "Histórico Pagamento"
    QWidget* TabSheet5 = nullptr; // "Ocorrências"
    QPushButton* b_add_ocorrencia = nullptr;
    QPushButton* b_del_ocorrencia = nullptr;
    QWidget* tabAnexos = nullptr;
    ui::DataGrid* DBGridAnexos = nullptr;
    QPushButton* B_AdicionaAnexos = nullptr;
    QPushButton* B_ModificaAnexos = nullptr;
    QPushButton* B_ExcluiAnexos = nullptr;
    QPushButton* B_AnexosNotaEntrada = nullptr;
    QWidget* TabSheet6 = nullptr; // "Nota Entrada" / "Compensação"
    QPushButton* SpeedButton6 = nullptr;
    QWidget* p_Total = nullptr;   // advance compensation totals
    QGroupBox* gbNotaEntrada = nullptr;
    QGroupBox* gbTipoBaixa = nullptr;
    QWidget* TabSheet7 = nullptr; // "Histórico Cancelamento PagFor"
    QWidget* tbs_Conversao = nullptr;
    QWidget* tabTitulosAdiantamento = nullptr;
    QWidget* tbHistoricoCancelamentoBaixa = nullptr;
    QWidget* tbsHistoricoAprovacao = nullptr;

    // Payment history.
    ui::DataGrid* DBGrid1 = nullptr;
    ui::GridModel* ModeloBaixa = nullptr;
    QPushButton* b_imprimir = nullptr;
    QWidget* pLegenda = nullptr;
    QGroupBox* pMoedaNacional = nullptr;
    QGroupBox* pCotacao = nullptr;
    QGroupBox* pMoedaEstrangeira = nullptr;
    QLabel* lbMoedaNacional = nullptr;
    QLabel* LbNacional = nullptr;
    QLabel* LbEstrangeira1 = nullptr;
    QLineEdit* DBText27 = nullptr; // first foreign total
    QLineEdit* DBText41 = nullptr;
    QLabel* LbEstrangeira2 = nullptr;
    QLineEdit* DBText42 = nullptr; // second foreign total
    QLineEdit* DBText11 = nullptr; // open value

    // Queries of the window.
    dataset::Query* Q_Baixa = nullptr;
    dataset::Query* Q_ConfigTrelm = nullptr;
    dataset::Query* Q_Resumo = nullptr;
    dataset::Query* Q_NotaEntrada = nullptr;
    dataset::Query* Q_HistoricoCancelamentoPagFor = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_HistoricoAprovacao = nullptr;
    dataset::Query* Q_Conversao = nullptr;
    dataset::Query* Q_Total = nullptr;
    dataset::Query* Q_TipoBaixa = nullptr;
    dataset::Query* Q_TitulosAdiantamento = nullptr;
    dataset::Query* Q_ConversaoOrigem = nullptr;
    dataset::Query* Q_ConversaoDestino = nullptr;
    dataset::Query* Q_HistoricoCancelamento = nullptr;
    dataset::Query* Q_Cotacao = nullptr;
    QLabel* LabelConversao = nullptr;
    QLabel* LabelTotalPago = nullptr;
    // "&Vencimentos": every payable of the current invoice.
    void SpeedButton6Click();
    // The related documents reopened for the payable (invoices, advances, conversion, cancellations).
    void AbreDocumentos();
    dataset::Query* Q_HistoricoOcorrencia = nullptr;

    // Occurrences.
    ui::DataGrid* DBGrid4 = nullptr;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    // A click in the fifth column shows the occurrence's whole observation.
    void DBGrid4CellClick(int linha, int coluna);
    // Cost apportionment.
    dataset::Query* Q_Custo_Titulo_Pagar = nullptr;
    dataset::Query* Q_Total_Custo = nullptr;
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    // Stops (after its message) when the stored lines do not add up to the payable's value.
    void Verifica_Rateio();
    // The lines made again from the payable's incoming invoice, when it has one.
    void GeraCustoTituloPagar();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void AbreTotalCusto();
    int linhasCusto() const override;
    // After the payable's post: inside the editor's save the lines are made once the payable's row
    // is applied, in the same transaction.
    void geraCustoTituloPagar() override;

    // Payment-method lines.
    dataset::Query* Q_Titulo_Modalidade = nullptr;
    dataset::Query* Q_Total_Modalidade = nullptr;
    ui::DataGrid* DBGrid3 = nullptr;
    TF_DetailGrid2* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // What was paid of the payable outside its payment-method lines.
    double ValorPagoForaModalidade();
    // The lines reopened, and with them the wallet value.
    void AbreModalidades();

    // Attachments.
    dataset::Query* Q_TituloPagarAnexos = nullptr;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    void B_AnexosNotaEntradaClick();
    // The attachment of a row of the tab written out and opened.
    void AbreAnexoLinha(int linha);
    void habilitaBotoesAnexos();
    // Reads the payable again from the database (occurrence types may have changed it) without
    // writing it; the header stays locked afterwards.
    void RecarregaTitulo();

    // Private state of the window, public for the windows and tests that drive it.
    int oldOrigem = -1;
    QStringList sql_baixa;
    int gerou_parcela = 0;
    QString numero;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    bool AdiantamentoFornecedorDetalhe = false;
    // The installment generator, shown modally for this payable; the new key it made (0: none),
    // or nothing when it was not run.
    std::function<std::optional<double>(TF_Titulo_Pagar_Detalhe&)> GeradorParcelas;

    // The origin values in the group's order: seven, or eight with "Acadêmico".
    static QStringList ValoresOrigem(bool academico);

    // Saves the payable (post, apply, commit) and puts it back in edit; on error back in edit and
    // re-raised.
    void Gravar();
    void Grava() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void b_parcelaClick();

    // The database's updated value and the amount to pay today, written in edit or insert only.
    void Calcula_Valor_Liquido();
    double CalculaValorAtualizado() const;
    // The rate of the currency today; none when a foreign currency has no rate up to today.
    std::optional<double> CotacaoMoeda(const QVariant& indice);
    QString CifraMoeda(const QVariant& indice);
    void AtualizaFechamentoCambio();

    // Edit rules.
    void AtivaDesativaControle();
    void desabilita_origem_avulso() override;
    void habilita_origem_previsao();
    void RG_OrigemEnter();
    void RG_OrigemClick(int indice);
    void RG_OrigemChange();
    void RG_OrigemExit();

    // Field exits and pick buttons.
    void VerificaEmpresaPermitida(const QVariant& empresa, QWidget* controle);
    void LocalCobrancaPadrao();
    void DBEdit20Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit2Exit();
    void DBEdit4Exit();
    void DBEdit7Exit();
    void DBEdit10Exit();
    void DBEdit18Exit();
    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void edtFavorecidoExit();
    void edtOrdemExpExit();
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void b_indiceClick();
    void b_BancoClick();
    void B_ContratoClick();
    void b_MatriculaClick();
    void btnFavorecidoClick();
    void btnOrdemVendaClick();

    // Payment history.
    void ExibePaineisMoeda(bool estrangeira);
    void RotulosResumo();
    void AbreHistorico();
    void b_imprimirClick();

    // The list's calls.
    void NovoRegistro(dataset::Query& titulo) override;
    void AlteraRegistro(dataset::Query& titulo) override;
    void Visualiza(dataset::Query& titulo) override;
    void ExcluiRegistro(dataset::Query& titulo) override;
    void MostraNovo(dataset::Query& titulo) override;
    void habilitaParcela(bool habilitado) override;
    void mostraOrdemVenda(const QString& descricao) override;
    void restringeNovo() override;
    void fixaOrigem() override;
    void atualizaTotais(double chave) override;
    void travaValor() override;
    void travaFornecedor() override;

    // What the record rules ask.
    void focaDataDesconto() override;
    void focaEspecie() override;
    void desabilitaDataEmissao() override;
    void bloqueiaEmpresa() override;
    bool adiantamentoFornecedor() const override { return AdiantamentoFornecedorDetalhe; }
    void habilitaOrigens(bool grupo) override;
    void habilitaOrigem(payables::OrigemTitulo origem, bool habilitada) override;

    // The inputs of the edit rules as they stand now.
    payables::EntradaRegrasEdicao EntradaRegras() const;
    // Applies a map of the edit rules to the named controls.
    void AplicaRegras(const payables::MapaControles& mapa);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void montaCabecalho(QWidget* pai);
    void montaDocumento();
    void montaOutrasAbas();
    void montaHistorico();
    void montaOcorrencias();
    void montaAnexos();
    void montaCusto();
    void montaDocumentos();
    void montaModalidades();
    void carteiraAposAbrir();
    std::unique_ptr<DetalheTituloPagar> detalheModalidade_;
    bool permiteDistribuicao(int operacao);
    bool gerandoCusto_ = false;
    bool gravando_ = false;
    bool custoPendente_ = false;
    bool mostrando_ = false; // inside FormShow: opening the lists saves nothing
    payables::Carteira carteiraDasLinhas();
    // The wallet the lines give, when it differs from the record's and may be written.
    std::optional<double> carteiraMovida(const payables::Carteira& c);
    void guardaCarteiraAoMostrar();
    bool deveGerarCusto();
    void salvaAntesDeLinha();
    void ligaEventos();
    // "CNPJ" or "CPF" and the mask of the favoured party's document, by its person type.
    void mostraDocumentoFavorecido(const QString& tipoPessoa);
    void guardaDesenho();
    void restauraDesenho();

    bool emEdicao() const;
    bool ehConsulta() const;
    dataset::Field& campo(const char* nome) const;
    void poeEmEdicao();
    payables::EncargosTituloPagar encargos() const;
    void gravaEncargos(const payables::EncargosTituloPagar& e);
    // A charge field was left: its rule (edit or insert only), then the recomputation.
    void saiEncargo(void (*regra)(payables::EncargosTituloPagar&));
    void verificaDataDesconto();
    void mostraCotacaoDia(bool recalcula);
    void escolhe(QWidget* campoTela, const char* nomeCampo, const QString& sql, int resultado, const db::Params& p = {});
    void abreConsulta(dataset::Query* q, const char* parametro, const QVariant& valor);
    void abreHistoricoAprovacao();
    void ajustaAbaNotaEntrada();
    void verificaPrazoMinimo(bool pendente);
    void atualizaListaAposParcelas();
    void exibeOrdemVenda();
    void desvinculaNotas();

    TF_Titulo_Pagar& lista_;
    bool academico_ = false;
    // The user confirmed unlinking the payable's invoices: done inside the payable's next save.
    bool desvincularNotas_ = false;
    // The caller took "&Novo" away and fixed the origin (kept over the rules until closing).
    bool restringeNovo_ = false;
    bool fixaOrigem_ = false;
    bool travaValor_ = false;
    bool travaFornecedor_ = false;
    bool localCobrancaPadrao_ = false;
    // Designed state of the controls the rules touch (enabled, read-only, visible).
    struct Desenho {
        bool habilitado, somenteLeitura, visivel;
    };
    std::map<QObject*, Desenho> desenho_;
    std::map<QString, QObject*> porNome_;
};

} // namespace trelm
