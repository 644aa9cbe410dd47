#pragma once
// "Detalhe das Ordens de Compra de Matéria Prima": the record editor of one cattle purchase
// order, editing the order list's dataset in place. Two modes: normal (the list shown by itself)
// and settlement (the list opened by a settlement window, mark "F"), which hides the advances and
// receipts, loads the slaughter batches when shown and freezes the negotiation. While it is open
// the batch price package works in its record-generating mode. Closing saves or discards, offers
// to mend divergent net weights and brings the list back to the same order.
//
// The header's exit handlers and searches live in DetalheCabecalho.cpp, the live-weight pages,
// the signature card, the futures negotiation and the receiving-order link in
// DetalheNegociacao.cpp. Pages filled by later units (state buttons, items, payment forms,
// advances, batches) reach the window through the hooks below.

#include "platform/db/Params.h"
#include "purchase_orders/C_OrdemCompraDetalhe.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/RegrasDetalhe.h"

#include <QDate>
#include <QUrl>

#include <functional>
#include <optional>

namespace trelm {

class TF_OrdemCompra;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;
namespace purchase_orders {
class AbaAdiantamentos;
class AbaContasBancarias;
}

class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhe(TF_OrdemCompra& lista, QWidget* parent = nullptr);
    ~TF_OrdemCompraDetalhe() override;

    TF_OrdemCompra& lista() const { return lista_; }
    // Opened by a settlement window.
    bool modoAcerto() const;

    // State of the window.
    bool v_modifica = false;
    qlonglong v_id_modifica_oc = 0;
    QString vAssessorAnterior;
    bool digita_comissao = false;
    int digita_funrural_ordem_compra = 0;
    double v_aliquota_funrural = 0;
    int gera_faturamento_ordem_compra = 0;
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    bool vLiberandoFaturamento = false;
    QString GuardaEntradaUF, GuardaSaidaUF;

    // Hook of the unit that fills the advances page; it does nothing until it is set.
    std::function<void(TF_OrdemCompraDetalhe&)> OnAtivaAdiantamento; // "Adiantamentos" entered
    // The "Adiantamentos" and "Contas Bancárias" pages.
    purchase_orders::AbaAdiantamentos* Adiantamentos = nullptr;
    purchase_orders::AbaContasBancarias* ContasBancarias = nullptr;

    // State actions (DetalheSituacao.cpp). Each returns true when it carried out its action or
    // its undo, false when the user declined; a refusal aborts after its message.
    bool Fechar(dataset::Query& M_Table);
    bool Cancelar(dataset::Query& M_Table);
    bool Calcular(dataset::Query& M_Table);
    bool Aprovar(dataset::Query& M_Table);
    // The row's situation written into the order and the order saved and read again.
    void atualizarSituacao();
    QString situacao_ordem_compra(const QVariant& v_id_ordem_comrpa);
    void habilitaCamposIdentificacao(bool habilita);
    // False, after its warning, when the company requires the monitoring number and it is blank.
    bool ValidaNumeroMonitoramentoTAC();
    // The monitoring number's panel by the company's settings, its edits open while pending;
    // with the integration, the order's properties listed and their requests read.
    void ConfiguraMonitoramento();

    // Monitoring requests (DetalheMonitoramento.cpp).
    enum class OrigemSolicitacao { Principal, Recebimento, Inserir };
    QToolButton* btnSolicitarMonitoramento = nullptr;      // beside the order's property
    QToolButton* btnSolicitarMonitoramentoReceb = nullptr; // beside the receiving property
    QToolButton* btnInserirSolicitacao = nullptr;          // "Inserir Solicitação de Monitoramento"
    QToolButton* btnConsultarSolicitacao = nullptr;        // "Consultar Solicitação de Monitoramento"
    dataset::Query* Q_OrdemCompraMonitoramento = nullptr;
    dataset::Query* Q_Monitoramento = nullptr;
    ui::DataGrid* DBGridSolicitacoes = nullptr;
    ui::DataGrid* DBGridMonitoramento = nullptr;
    TF_OrdemCompraDetalhePrioridadeMonitoramento* F_PrioridadeMonitoramento = nullptr;
    // Opens the result link; tests replace it.
    std::function<bool(const QUrl&)> abreEndereco;
    void SolicitarMonitoramento(OrigemSolicitacao origem);
    void ConsultarMonitoramento();
    void AtualizaBotoesMonitoramento();
    void AbreLinkResultado(const QString& link);
    void B_FecharClick();
    void B_CancelarClick();
    void B_AprovarClick();
    void btnModificarClick();
    // Run by a state button of the list on an editor that is never shown: its posts skip the
    // header checks.
    bool acaoDaLista = false;
    // The list's company settings (Q_Parametros, 0 when missing).
    int parametroLista(const char* nome) const;

    void AtivaBotoes(dataset::Query& M_Table);
    bool habilitaBotaoInclui();
    void AtivaQuery();
    bool AgruparPorIdade();
    // The focused field of the order header, when it can take the focus (the header checks).
    void FocaCampo(purchase_orders::CampoCabecalho campo);

    // Header (exit handlers run as when the user leaves the field).
    void AtivaEntidade(const QVariant& codigo_entidade);
    void AtualizaResponsavelAbate(const QString& tipoAbate);
    void DBEdit7Exit();
    void DBEdit1Enter();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Enter();
    void DBEdit3Exit();
    void DBEDT_ResponsavelAbateExit();
    void DBEdit4Exit();
    void DBEdt_ProcedenciaExit();
    void DBEdit6Exit();
    void edtPecuaristaRecebExit();
    void edtPropriedadeRecebExit();
    void RG_TipoAbateClick();
    void RG_NegociacaoClick();
    void RG_FreteClick();
    // Searches.
    void SpeedButton14Click();
    void SpeedButton12Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void BTN_ResponsavelAbateClick();
    void b_moedaClick();
    void b_destino_abateClick();
    void b_transportadoraClick();
    void btnPecuaristaRecebClick();
    void btnPropriedadeRecebClick();

    // Commission and funrural.
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    void AtualizaComissaoItens();
    void atualizaAliquotaFunrural();

    // Signature card, futures, live weight.
    void ValidaCartaoAssinatura();
    void CarregaCartaoAssinatura();
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    void AtualizaNegociacaoPesoVivo();
    void AbrePesoVivoLote();
    void B_AlterarPesoVivoClick();
    // Saves the edited batch row: the save rules, the update, the price lines regenerated.
    void GravaPesoVivoLote();

    // Receiving-order link.
    void AtualizaVinculoRecebimento(bool mensagem);
    void VinculaOrdemRecebimento(const QVariant& ordem, const QVariant& ordemRecebimento);
    void b_vincularOrdemRecebimentoClick();
    void btnPesquisaOrdemRecebimentoClick();
    void edtOrdemRecebimentoExit();
    void Q_RecebimentoAfterScroll();

    // Items ("&Itens") and the order's totals.
    bool PermiteModificarNegociacao();
    void SpeedButton6Click();
    void SpeedButton11Click();
    void SpeedButton13Click();
    bool validarLoteEncerradoComNegociacaoOC();
    void CalculaTotais();
    void Q_Item_Ordem_Compra_GadoAfterInsert();
    void Q_Item_Ordem_Compra_GadoBeforePost();
    void Q_Item_Ordem_Compra_GadoBeforeDelete();

    // Negotiated prices and discount rows.
    struct PrecoNegociado {
        double tabela = 0, margem = 0, negociado = 0;
    };
    std::optional<PrecoNegociado> NegociacaoEspecie(const QVariant& especie);
    std::optional<double> PrecoNegociadoEspecie(const QVariant& especie);
    void AbrePrecoOriginacao();
    void ReabreNegociacaoEspecie();
    void DBEdit5Enter();
    void DBEdit5Exit();
    void cxButtonAlteraPrecoNegociadoClick();
    void QNegociacaoEspecieBeforePost();
    void InsereTabelaDescontoOrdemCompra(const QVariant& ordem, const QVariant& especie, const QVariant& empresa);
    void ExcluiTabelaDescontoOrdemCompra(const QVariant& item, const QVariant& ordem, const QVariant& especie,
                                         const QVariant& empresa);
    void ReabreTabelaDesconto();
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();

    // Payment forms and the daily purchase cash limit.
    void AbreFormaPagamento();
    void SpeedButton15Click();
    void SpeedButton16Click();
    // A payment form picked (button) or typed (no installment refresh).
    void AplicaFormaPagamento(const QVariant& codigo, bool peloBotao);
    void EscolheFormaPagamento();
    void AplicaEspecieTitulo(const QString& codigo);
    void EscolheEspecieTitulo();
    void Q_Forma_PagamentoBeforePost();
    void Q_Forma_PagamentoAfterPost();
    // The current row's installment and cash (row refresh).
    void AtualizaParcela();
    // Every installment of the order from its total (whole-order rewrite).
    void ReescreveParcelas();
    // The negotiation frozen by the cash limit once the order left "PE".
    void CongelaAlcada();
    void VisibilidadeAlcada();
    void btnDisponibilidadeCaixaClick();
    // A form or species being written by its lookup (its typed-value step stays quiet).
    bool atribuindoPagamento() const { return atribuindoPagamento_; }

    // Slaughter batches ("Lotes" of "Acerto", DetalheLotes.cpp).
    QVariant id_lote_abate;          // the batch clicked with one row selected
    bool liberado_faturamento = true; // the release button is in release mode
    double peso_inicial = 0;
    double total_lote_abate_preco = 0;
    // False, after its warning, when the order was received or already has a batch: the schedule
    // then creates no first batch.
    bool LancarLoteAbatePreco(double v_idOrdemCompraGado);
    // The focused batch changed: weighings, prices, buttons, totals.
    void Q_LoteAbateAfterScroll();
    void liberaDadosNegociacao(bool libera);
    void btnCancelaLoteClick();
    void btnRetornaLoteClick();
    void DBGridLotesCellClick();
    // Reprocesses the order's daily purchase balance (`verificaParametro`: only with
    // ATIVA_ALCADA_COMPRA = 1) unless the order is pending or cancelled.
    void ReprocessaAlcadaLote(bool verificaParametro);
    void VisibilidadeCancelamentoLote();

    // Batch prices ("Preços do Lote", DetalhePrecosLote.cpp).
    void AbreLoteAbatePreco();
    void AbreTotaisLote();
    void AtualizaPesoLiquido();
    void AtualizaTotalLinha();
    void btnAlteraPrecosClick();
    void pgPrecosChange();
    // The price grid's editable columns by the table of the editing mode.
    void AplicaColunasEditaveis(bool entrando);
    void Q_LoteAbatePrecoBeforePost();
    void Q_LoteAbatePrecoAfterScroll();
    void ClassificacaoLinhaClick();
    void TipificacaoLinhaClick();
    void QualidadeLinhaClick();
    void btnAlterarClassificacaoClick();
    // The slaughter schedule of the current batch's date (also the batch list's double click and F3).
    void SpeedButton39Click();
    // The weighing report of the current batch in the configured layout (DetalheRomaneio.cpp).
    void SpeedButton3Click();
    // Carcass weighing generation for the current batch, then the batch tab refreshed.
    void SpeedButton2Click();
    // After a second login, shows or hides SpeedButton2.
    void Visualizar1Click();
    // The shortcut of "Visualizar Tudo" from the company's FUNCAO key text.
    void AtalhoVisualizarTudo();
    // The last carcass weighing of the current batch, read by the matrix layouts.
    double ultima_cabeca = 0;
    // The weight kind of the active price page: 'M' or 'V'.
    QString tipoPesoPagina() const;
    // The company buys by arroba (UNIDADE_COMPRA 'A' or "@").
    bool compraPorArroba() const;

    // Release for invoicing and settlement (DetalheLiberacao.cpp).
    void btnLiberaFaturamentoClick();
    bool ValidaLiberacaoLoteFaturamento(const QVariant& idLote);
    void ValidaFechamentoOrdemCompra();
    void btnLiberarAcertoClick();
    void btnAcertoClick();
    // The release button in release (true) or undo mode.
    void ModoBotaoLiberacao(bool liberar);
    void CaptionLiberarAcerto();

    // Contract prices ("Preço Contratual", DetalheContrato.cpp).
    double pesoAbateArroba();
    void atualizaPrecosContratos();
    void pgContratosChange();
    void btnAddContratoClick();
    void btnExcluirContratoClick();
    void AbreContratoVenda();

    // Company settings of the list's Q_Parametro_Compra and of the editor's Q_Parametros (0 when
    // missing).
    int parametroCompra(const char* nome) const;
    int parametro(const char* nome) const;
    // A setting of the production line selected in the list (Q_Empresa, 0 when missing).
    int parametroLinha(const char* nome) const;

    // Tab changes.
    void PageControl2Change();
    void PageControl1Change();
    void pageControlItensChange();

    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    dataset::Query& ordem() const { return *ordem_; }
    dataset::Field& campo(const char* nome) const;
    QVariant valor(const char* nome) const;
    bool editando() const;
    void colocaEmEdicao();
    QVariant loteAtual() const;
    void conectaControles();
    void conectaItens();
    void colunaNegociadoSomenteLeitura(bool somenteLeitura);
    void conectaPagamentos();
    void conectaLotes();
    // Posts and applies a pending edit of the batches and of their prices.
    void gravaLotes();
    // The current batch's values.
    QVariant lote(const char* nome) const;
    // The order's window of indicator dates (S..E) for the contract's working days.
    std::pair<QDate, QDate> janelaIndicadores(const QDate& abate, int dias);
    void montaMonitoramento();
    void reabreSolicitacoes();
    void preencheChave(int chave, const QVariantList& propriedades);
    void gravaItem(dataset::UpdateKind tipo);
    // An order being edited is saved before an item command (and its payment forms read again).
    void gravaAntesDoItem(bool reabrePagamentos);
    void aposComandoItem();
    void gravaFormaPagamento(dataset::UpdateKind tipo);
    void passoMostra1();
    void reabreRecebimentos();
    void reabreTiposEntidade();
    // The species of the order's producer invoices and of its batch prices.
    void reabreEspecies();
    bool relacionada(const QVariant& idEntidade, const char* tipo);
    void aplicaAbas();
    // The shared pick list over `sql` (word search, "Contendo" on the second column): the chosen
    // code written into the order's field after the focus went to its edit; false when cancelled.
    bool escolhe(const QString& sql, const char* nome, QLineEdit* edicao, const db::Params& p = {});
    void corPainelCartao(const QColor& cor);
    // The steps of a state action as one transaction; on failure the order is read again.
    void emTransacao(const QVariant& numero, const std::function<void()>& passos);
    // Runs one of the window's anonymous blocks.
    void executaBloco(const QString& bloco, const db::Params& p = {});

    TF_OrdemCompra& lista_;
    bool mostrando_ = false;
    bool atribuindoPagamento_ = false;
    QVariant numeroFechamento_;
};

// The editor while it exists.
TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe();

} // namespace trelm
