#pragma once
// The editor of one receivable. It has no dataset of its own: its controls are bound to the
// receivables list's query, so every title it saves passes through the list's defaults, checks
// and the relations written after a store. The list creates it once and opens it modally for a
// new title, a change or a deletion. Each showing re-reads the configuration and recomputes
// which fields may be changed (EdicaoTituloReceber).

#include "bank_slips/JanelasReceber.h"
#include "framework/forms/U_DetailGrid2.h"
#include "receivables/BoletosTituloReceber.h"
#include "receivables/EdicaoTituloReceber.h"
#include "receivables/JanelasTituloReceber.h"

#include <QList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace trelm::ui {
class DataGrid;
}

namespace trelm {

class TF_Titulo_Receber_Novo;
class TF_GerarParcelasContasReceber;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Acompanhamento_Titulo_Receber;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2, public receivables::TituloReceberDetalhe {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo& lista, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    // Header.
    QLineEdit* DBEdit11 = nullptr; // local company
    QPushButton* b_EmpresaLocal = nullptr;
    QLineEdit* edtEmpresa = nullptr;
    QPushButton* b_Empresa = nullptr;
    QLineEdit* edtEspecie = nullptr;
    QPushButton* b_Especie = nullptr;
    QLineEdit* edtNumero = nullptr;
    QLineEdit* edtCliente = nullptr;
    QPushButton* b_Cliente = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLineEdit* edtCedente = nullptr;
    QPushButton* b_Cedente = nullptr;
    QLineEdit* edtEmitente = nullptr;
    QPushButton* b_Emitente = nullptr;
    QLineEdit* edtAgente = nullptr;
    QPushButton* b_Agente = nullptr;
    QLabel* lblEmpenho = nullptr;
    QLineEdit* edtEmpenho = nullptr;
    QPushButton* b_Empenho = nullptr;
    QLineEdit* edtObjetoCusto = nullptr;
    QPushButton* b_ObjetoCusto = nullptr;
    QLineEdit* edtEspecieCobranca = nullptr;
    QPushButton* b_EspecieCobranca = nullptr;
    QLineEdit* edtBanco = nullptr;
    QPushButton* b_Banco = nullptr;
    QLineEdit* edtConta = nullptr;
    QLabel* lblConta = nullptr;         // "Conta" beside the bank
    QLineEdit* edtNomeConta = nullptr;  // the account's name
    QPushButton* b_Conta = nullptr;
    QLineEdit* DBTextChave = nullptr;
    QWidget* pnlCorrespondente = nullptr;
    QLineEdit* edtBancoCorrespondente = nullptr;
    QLineEdit* edtContaCorrespondente = nullptr;
    QLabel* pnlSituacaoAprovacao = nullptr;
    QGroupBox* RG_Origem = nullptr;
    QGroupBox* gbUsuarios = nullptr; // creation and approval users and dates, read-only
    QButtonGroup* GrupoOrigem = nullptr;
    QList<QRadioButton*> ItensOrigem;
    QWidget* pnlDocumentoOrigem = nullptr;     // "Documento Origem", an invoiced title's document
    QLineEdit* edtDocumentoOrigem = nullptr;
    QToolButton* b_parcela = nullptr;      // "G&erar Parcelas"
    QToolButton* b_EnviarAprovacao = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsDocumento = nullptr;
    QWidget* tsNegociacao = nullptr;
    QWidget* tsObservacoes = nullptr;
    QLabel* lblEmissao = nullptr;
    QDateEdit* dtEmissao = nullptr;
    QDateEdit* dtVencimentoOriginal = nullptr;
    QDateEdit* dtVencimento = nullptr;
    QLineEdit* edtIndice = nullptr;
    QPushButton* b_Indice = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtMulta = nullptr;
    QLineEdit* edtMora = nullptr;
    QLineEdit* edtDesconto = nullptr;
    QDateEdit* dtDesconto = nullptr;
    QLineEdit* edtDespesas = nullptr;
    QLineEdit* edtValorAtualizado = nullptr;
    QLineEdit* edtAbatimento = nullptr;
    QLabel* lblCifraAbatimento = nullptr;
    QLabel* lblCifraValorAtualizado = nullptr;
    QDateEdit* dtFechamentoCambio = nullptr;
    QLineEdit* edtFechamentoCambio = nullptr;
    QLabel* lblCotacaoDia = nullptr;
    QPlainTextEdit* mObservacao = nullptr; // OBSERVACAO
    QFormLayout* formCabecalho = nullptr; // the header's rows ("Objeto de Custo" among them)
    QFormLayout* formDocumento = nullptr; // the "Documento" tab's rows ("Cotação Dia" among them)
    QWidget* tsLucrosPerdas = nullptr;
    QDateEdit* dtLucroPerda = nullptr;
    QLineEdit* edtIndiceLucroPerda = nullptr;
    QPushButton* b_IndiceLucroPerda = nullptr;
    QLineEdit* edtValorLucroPerda = nullptr;

    // "Instruções": the receivable's bank instructions.
    QWidget* tsInstrucoes = nullptr;
    dataset::Query* Q_Instrucao = nullptr;
    ui::DataGrid* DBGridInstrucao = nullptr;
    QPushButton* b_add_instrucao = nullptr;
    QPushButton* b_mod_Instrucao = nullptr;
    QPushButton* b_del_instrucao = nullptr;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
    void b_add_instrucaoClick();
    void b_mod_InstrucaoClick();
    void b_del_instrucaoClick();
    void DBGridInstrucaoDblClick();
    // "Boleto": the stored slips and the slip actions.
    QWidget* tsBoleto = nullptr;
    dataset::Query* qryTituloReceberBoleto = nullptr;
    dataset::Query* Q_ParametrosVenda = nullptr;
    QWidget* pnlBotoesBoleto = nullptr;
    QPushButton* btnVisualizaBoleto = nullptr;
    QPushButton* btnEnvia = nullptr;
    QPushButton* btnNovoBoleto = nullptr;
    QPushButton* btnComplementar = nullptr;
    QPushButton* btnSubstituirBoleto = nullptr;
    void btnVisualizaBoletoClick();
    void btnEnviaClick();
    void btnNovoBoletoClick();
    // "Complementar" and "Substituir".
    void boletoComplementar(receivables::AcaoBoleto acao);
    void HabilitaBotoesBoleto();
    void GeraBoletosNovos(dataset::Query& titulos, int boletosNovos, bool& mostrou, bool& erroHomologacao) override;
    // "Serasa/PEFIN": the notice covering the receivable and its slip.
    QWidget* tsPefin = nullptr;
    dataset::Query* Q_PefinOrigem = nullptr;
    dataset::Query* Q_PefinBoleto = nullptr;
    QPushButton* btnVisualizaBoletoSerasa = nullptr;
    void AbrePefin();
    void btnVisualizaBoletoSerasaClick();
    // "Histórico Recebimento": every receipt of the receivable.
    QWidget* tsHistorico = nullptr;
    dataset::Query* Q_Baixa = nullptr;
    ui::DataGrid* DBGridBaixa = nullptr;
    QLabel *lblMoedaNacional = nullptr, *lblLiquidadoN = nullptr, *lblMoedaE1 = nullptr, *lblLiquidadoE1 = nullptr,
           *lblMoedaE2 = nullptr, *lblLiquidadoE2 = nullptr, *lblCifraEstrangeira = nullptr, *lblLiquidadoDolar = nullptr;
    QWidget* pnlCotacao = nullptr;
    QWidget* pnlMoedaEstrangeira = nullptr;
    // The receipt summary below the history; whether it holds any amount received.
    void AbreResumo();
    bool recebidoNoResumo_ = false;
    QWidget* pnlNotaEntrada = nullptr;
    void MostraNotaEntrada();
    // "Negociação", "Conversão", "Comissão" and "Hist. Cancelamento Baixa".
    dataset::Query* Q_Bordero = nullptr;
    QRadioButton* rbBanco = nullptr;
    QRadioButton* rbFactoring = nullptr;
    QCheckBox* cbRetornadoCarteira = nullptr;
    QWidget* tsConversao = nullptr;
    dataset::Query* Q_ConversaoOrigem = nullptr;
    dataset::Query* Q_ConversaoDestino = nullptr;
    QWidget* tsComissao = nullptr;
    dataset::Query* Q_Comissao = nullptr;
    QLabel* pnlComissaoTransferida = nullptr;
    dataset::Query* Q_HistCancelamentoBaixa = nullptr;
    // Key list 50 gets the conversions the receivable took part in.
    void AbreConversoes();
    void MostraComissaoTransferida();
    // "Observações": notes rows saved with the receivable; "Comentários": collection comments.
    dataset::Query* Q_Observacao = nullptr;
    ui::DataGrid* DBGridObservacao = nullptr;
    QPushButton* b_add_observacao = nullptr;
    QPushButton* b_mod_observacao = nullptr;
    QPushButton* b_del_observacao = nullptr;
    QWidget* tsComentarios = nullptr;
    dataset::Query* Q_Comentario = nullptr;
    ui::DataGrid* DBGridComentario = nullptr;
    QPushButton* b_add_adiciona = nullptr;
    QPushButton* b_Mod_Comentario = nullptr;
    QPushButton* b_Del_comentario = nullptr;
    TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;
    void b_add_observacaoClick();
    void b_del_observacaoClick();
    void b_add_adicionaClick();
    void b_Mod_ComentarioClick();
    void b_Del_comentarioClick();
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    int plano_contas_unificado = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    double mora = 0, multa = 0;
    TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

    // The list's interface.
    void NovoRegistro(dataset::Query& titulos) override;
    void AlteraRegistro(dataset::Query& titulos) override;
    void ExcluiRegistro(dataset::Query& titulos) override;
    void habilitaParcela(bool habilitar) override;
    void somenteConsulta() override { consulta_ = true; }
    bool mostrando() const override { return mostrando_; }
    void DBEdit11Exit() override;
    QString objetoCusto() const override;
    void mostraPainelCorrespondente(bool mostra) override;
    void desabilitaDataEmissao() override;
    void habilitaOrigem(int item, bool habilitada) override;
    void bloqueiaEmpresa() override;
    void lembraConta(const QVariant& banco, const QVariant& conta) override;
    // The account typed for the title's bank (moved to the correspondent's account when the bank
    // works through one); refuses an unknown, inactive or other company's account.
    void ValidaContaCorrente() override;
    // Field exits.
    void edtValorExit();
    // A new title's value in the national currency and the exchange rates of its issue day.
    void ConverteValor();
    void edtClienteExit();
    void edtCedenteExit();
    void edtEmitenteExit();
    void edtAgenteExit();
    void edtEmpresaExit();
    void edtEspecieExit();
    void edtEmpenhoExit();
    void edtObjetoCustoExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaExit();
    void edtIndiceExit();
    // The national currency's symbol beside "Abatimento" and "Valor Atualizado", shown only for a
    // title in another currency; the amounts take the value's display format.
    void MostraCifraMoedaNacional();
    void edtDescontoEnter();
    void edtDescontoExit();
    void dtVencimentoOriginalExit();
    void RG_OrigemClick();
    void MostraDocumentoOrigem();
    void edtIndiceLucroPerdaExit();
    // The discount date may be typed only while a discount is.
    void ControlaDataDesconto();
    void LimpaContaCorrente();
    // The accounting account `conta` (an empenho code of the unified chart): fills or clears the
    // cost object and says whether it may be typed. Its result stays in Q_ContaContabil.
    void verifica_conta_contabil(const QVariant& conta);
    struct ContaContabil {
        QVariant codigo_empenho, possui_centro_custo, possui_objeto_custo, codigo_objeto_custo, codigo_conta_contabil, conta,
            descricao;
    } Q_ContaContabil;
    // The account pick list of the title's bank; the value of column `coluna` of the chosen row
    // (Null when cancelled).
    QVariant pesquisaContaCorrente(int coluna);
    // Pick lists (the lookup buttons; F3 in the field clicks them).
    void b_EmpresaLocalClick();
    void b_EmpresaClick();
    void b_EspecieClick();
    void b_ClienteClick();
    void b_CedenteClick();
    void b_EmitenteClick();
    void b_AgenteClick();
    void b_EmpenhoClick();
    void b_ObjetoCustoClick();
    void b_EspecieCobrancaClick();
    void b_BancoClick();
    void b_ContaClick();
    void b_IndiceClick();
    void b_IndiceLucroPerdaClick();
    bool PesquisarConta = false;
    QVariant OldCodBanco, NewCodBanco;

    // Re-reads the title row into the list's cached row without writing the title back.
    void AtualizaTituloReceber();
    // Slips may be seen only for a title whose fiscal note is authorised.
    void VerificaSituacaoNota(double chave);
    // Applies the field locks (true: everything free).
    void HabilitaCamposTitulo(bool liberar);
    // The tab, fields and panels the installation's switches, the currency and the stored title
    // show or free when the title opens.
    void AplicaAbertura();
    void AplicaLiberacao(const receivables::CamposLiberados& l);
    // Whether the title has a bank instruction changing the field of that letter.
    bool PossuiInstrucaoCampo(const QString& letra);
    void HabilitaDesconto(bool habilitar);
    void HabilitaEmpresaLocal(bool habilitar);

    void Grava() override;
    void B_NovoClick() override;
    void B_SairClick() override;
    // Return-title mode: the return wizard is driving the road and owns the transaction.
    static bool TituloDevolucao();
    void b_parcelaClick();
    // The approval request of a manual title.
    void ConfiguraAprovacao();
    void ExibeSituacaoAprovacao();
    void b_EnviarAprovacaoClick();

protected:
    void FormShow() override;
    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // A view: every control but "Sair" off, again after whatever the show or a tab change freed.
    void aplicaConsulta();
    bool consulta_ = false;
    void criaControles();
    void criaLucrosPerdas();
    void criaInstrucoes();
    void criaAcompanhamento();
    void criaHistorico();
    void criaNegociacao();
    void criaBoletos();
    void criaPefin();
    void AbreBoletos();
    void LiberaDetalheBoletos();
    receivables::SituacaoBoleto situacaoBoleto();
    // Without a stored slip: asks whether to make one (and makes it). True when there was none.
    bool perguntaGerarBoleto();
    // Re-reads the borderô, commissions and cancelled settlements; true when a borderô carries it.
    bool AbreNegociacao();
    void AbreHistorico();
    void formatoValorRecebido();
    void MostraPaineisMoedaEstrangeira(); // "Histórico Recebimento": shown for a title in another currency
    void AbreObservacoes();
    void AbreComentarios();
    // The notes' pending rows, written in the receivable's save.
    void GravaObservacoes();
    void AbreInstrucoes();
    void EstadoBotoesInstrucao();
    void AntesDeGravarInstrucao(dataset::Query& instrucao);
    // After an instruction was added or deleted: the fields it locks, the receivable in edit.
    void AposInstrucao();
    void conectaCampos();
    // Opens a pick list; the chosen value goes to `coluna` of the row. True when one was chosen.
    bool escolhe(QLineEdit* campo, const QString& sql, int resultado, bool palavras, const char* coluna,
                 const QList<QPair<QString, QVariant>>& parametros = {});
    // Reads the first row of a statement with bound values.
    QVariantList primeiraLinha(const QString& sql, const QList<QPair<QString, QVariant>>& parametros);
    void aoTrocarAba();
    void aposFechar();
    // On showing: the names beside the title's codes, and the first field the user may type in.
    void PreencheNomesDerivados();
    void FocaPrimeiroCampo();
    receivables::CondicaoEdicaoTitulo condicao();
    QVariant valor(const char* campo) const;

    friend class DetalheBoletosJanela;
    std::unique_ptr<bank_slips::DetalheTituloReceber> detalheBoletos_;
    TF_Titulo_Receber_Novo& lista_;
    bool mostrando_ = false;
    bool inserindo_ = false;
    QVariant old_banco, old_conta;
};

} // namespace trelm
