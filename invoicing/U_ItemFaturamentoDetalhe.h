#pragma once
// "Detalhe do Acerto": one settlement of the header's order, edited on the header's settlement
// query: rancher and property, the producer invoices, the slaughter batches with the settlement
// calculation, the totals, the settlement invoices with the payment lines, advances and
// occurrences of the selected one. Adding or removing a batch computes the settlement and posts
// it at once; the arithmetic lives in CalculoAcerto, the statements in ItemAcertoSQL and
// PagamentoAcertoSQL. The class's handlers are split by concern: U_ItemFaturamentoDetalhe.cpp
// (show, identification, batches, totals, closing), _Notas.cpp (settlement and producer
// invoices, the shared guards), _Pagamentos.cpp (payment lines, advances, occurrences).

#include "invoicing/C_ItemFaturamentoDetalhe.h"
#include "invoicing/CalculoAcerto.h"
#include "platform/db/Params.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

namespace trelm {

class TF_FaturamentoDetalhe;
class TF_DetalheAcertoFormaPagamento;
namespace ui {
class DataGrid;
}

class TF_ItemFaturamentoDetalhe : public TCF_ItemFaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalhe(TF_FaturamentoDetalhe* cabecalho);

    // Working values of the calculation.
    double despesas_acessorias = 0, subtotal = 0, desconto = 0, adiantamento = 0, subtotal_nota = 0,
           total_liquido = 0, valor_bruto = 0, aliquota_funrural = 0, deduz_adiantamento = 0,
           bonus_fidelidade = 0, bonus_qualidade = 0, perc_bonus_fidelidade = 0, perc_bonus_qualidade = 0;
    QString situacao_pagamento;
    double vValorDevolucao = 0;
    bool gravouJustificativa = false;

    // The step after a save of the settlement that later work fills (the incoming invoice's
    // generation); nothing happens there yet.
    static std::function<void(TF_ItemFaturamentoDetalhe&)>& GeracaoNotaEntrada();

    TF_FaturamentoDetalhe* Cabecalho() const { return cabecalho_; }

    void AtivaQuery();
    void habilitaTxtTotais();
    void HabilitaNotaTerceiros(bool ligado);
    void HabilitaNotaComplemento(bool ligado);
    void HabilitaBotoes(bool ligado);
    // True (after reading the stored state) when the settlement was closed meanwhile.
    bool AcertoJaEncerrado();
    // Links producer invoices to the settlement: one chosen (id), or with id 0 all of the order
    // and property that no other live settlement holds.
    void VinculaNotaFiscalProdutor(const QVariant& propriedade, const QVariant& idNota, const QVariant& acerto,
                                   const QVariant& ordem);
    double BuscaAliquotaFunrural();
    // The early-slaughter incentive of a batch (0: of the settlement's batches) not yet used.
    invoicing::Incentivo BuscaValorIncentivoPrecoce(const QVariant& codigoEmpresa, const QVariant& idAcerto, const QVariant& idLoteAbate);
    double ValorDevolucaoAcerto();
    QVariant LoteAtual() const;
    double ValorFunruralDestacado();
    double ValorFundeinfra();

    void B_CalcularTFSAClick();
    void btnFundepecClick();
    void btnDisponibilidadeCaixaClick();

    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton12Click();
    void SpeedButton9Click();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void CheckBox2Click();
    void Atalhos1Click();
    void B_SairClick() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

    // --- settlement invoices and producer invoices --------------------------------------------
    // The selected invoice's payment lines, advances and occurrences follow it.
    void Q_AcertoNotaFiscalAfterScroll();
    void Q_AcertoNotaFiscalAfterInsert();
    void Q_AcertoNotaFiscalBeforePost();
    void Q_AcertoNotaFiscalAfterPost();
    void Q_AcertoNotaFiscalAfterOpen();
    // Reopens the invoice list on the selected row (or on its first one), its payment lines,
    // advances and occurrences with it.
    void AbreNotasFiscais(bool primeiraLinha = false);
    void AbreOcorrencias();
    void SpeedButton17Click();           // "Inclui NF PJ / NFe"
    void SpeedButton19Click();           // "Exclui NF PJ / NFe"
    void SpeedButton18Click();           // link a producer invoice
    void SpeedButton20Click();           // unlink the selected producer invoice
    bool ExisteDevolucao(const QVariant& idAcerto);
    bool FormaPagamentoDivergente();
    bool ExisteTituloPagar(const QVariant& notaEntrada);
    // Deletes the incoming invoice's payables with their payment lines; refuses (the header's
    // written-off message, then the silent abort) when one of them is written off.
    void ExcluiTitulosAcerto(const QVariant& notaEntrada);
    // True, after the header's written-off message, when a payable of the incoming invoice is written off.
    bool TituloBaixadoNota(const QVariant& notaEntrada);
    double valorAdiantamentoNotaFiscalPessoaJuridica(double vSequencialNotaEntrada, double vIdAcerto);
    // Spreads the grid's spare width over its columns by their fields' sizes.
    static void AjustaColunasGrid(ui::DataGrid* grade);
    // The retentions around a change of invoices, advances or returns.
    void DesfazRetencoes();
    void CalculaRetencoes();
    // FUNDESA is calculated only when the company uses it, on the settlement's own invoice
    // (the header's "NF de Terceiros" clear) and once the settlement has slaughter batches.
    bool FundesaCalculavel() const;
    // The settlement-invoice editor: `novo` adds a row, else the selected one is shown. Tests may
    // put a scripted editor in its place.
    static std::function<void(TF_ItemFaturamentoDetalhe&, bool novo)>& EditorNotaFiscal();
    void EditaNotaFiscal(bool novo);
    // --- payment lines, advances and occurrences of the selected invoice ------------------------
    enum class AcaoPagamento { Inclui, Altera, Exclui, Nenhuma };
    void SpeedButton1Click(AcaoPagamento acao);
    void Q_FormaPagamentoAfterInsert();
    void Q_FormaPagamentoBeforePost();
    void AjustaColunasPagamento();
    void SpeedButton3Click();            // "Inclui Adiantamento"
    void SpeedButton8Click();            // "Exclui Adiantamentos"
    void SpeedButton7Click();            // "Inclui Ocorrência"
    void SpeedButton10Click();           // "Exclui Ocorrência"
    void Q_OcorrenciaAcertoAfterInsert();
    void Q_OcorrenciaAcertoBeforePost();
    void Q_OcorrenciaAcertoAfterPost();
    void Q_OcorrenciaAcertoBeforeDelete();
    void Q_OcorrenciaAcertoAfterDelete();
    void DBGrid4ColExit();
    void PesquisaOcorrencia();
    // For the settlement's save: an occurrence still being typed is posted into the save's own
    // transaction (with one a failed save left pending). True when rows were written; the save
    // clears their marks with ConfirmaOcorrencias once its work is done.
    bool GravaOcorrenciaEmEdicao();
    void ConfirmaOcorrencias();
    // The payment lines read again after the save wrote or adjusted them, on the row they were on:
    // a line edited from a stale grid would write its old value back over the payable.
    void ReabreFormasPagamento();
    // Stands in for the advance-deduction window ("Parâmetros para o Acerto") when set (tests):
    // it records the chosen advances as the order's pending rows.
    static std::function<bool(TF_ItemFaturamentoDetalhe&)>& ParametrosAcerto();
    // The payment-line editor while it is open (its remembered values feed the line's save).
    QPointer<TF_DetalheAcertoFormaPagamento> F_DetalheAcertoFormaPagamento;

    // Posts the settlement with its after-save step, all or nothing, and puts it back into edit.
    void gravaCabecalho();
    // The header's settlement list reopened on this settlement, in edit.
    void recarregaCabecalho();
    // A column of the header's company parameters (0 when there is none).
    double parametro(const char* campo) const;

    // The shared pick list over `sql` and its binds, the invoice numbers of `coluna` shown as the
    // company writes them while it runs; its own after-open step is put back afterwards.
    QVariant PesquisaNotas(const QString& sql, int resultado, const db::Params& p, const QString& coluna);
    // The number display of companies in Paraguay (empty elsewhere).
    QString MascaraNumeroDocumento();

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* evento) override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QVariant acerto(const char* campo) const;
    void poe(const char* campo, const QVariant& valor);
    bool inserindo() const;
    void abreEntidade();
    QVariant idEntidadeAtual() const;
    double empresa() const;
    bool foraDoEstado();
    // The settlement's advance comes off its net value.
    bool adiantamentoDeduzido() const;
    void aviso(const QString& texto, QWidget* aba = nullptr);
    void travaIdentificacao();
    // The calculation of the step's batch (0: none) and the save, all or nothing.
    // `recalculo`: a recomputation of the stored settlement (its advances removed): it keeps its
    // stored Funrural rate (0 for a Funrural-free order), and the advances left on its invoices
    // stay off the net value, as they were when they were deducted.
    void calculaEGrava(double lote, bool recalculo = false);

    void retencao(const char* procedimento);
    void retencoes(std::initializer_list<const char*> procedimentos);
    void ligaPagamentos();
    bool procuraOcorrencia(dataset::Query& o);
    QVariant notaAtual(const char* campo) const;
    void ligaNotasFiscais();
    bool verificaAdiantamentosPendentes();
    // The selected invoice's advance links, reopened.
    void abreAdiantamentosNota();
    // The batch guard of advances deducted on the selected invoice.
    bool recusaComAdiantamentos(const QVariant& notaEntrada);
    bool recusaComNotasRelacionadas();

    TF_FaturamentoDetalhe* cabecalho_;
    bool mostradoComLotes_ = false;
    // The new settlement was stored before its producer invoices were linked, and has no batch yet.
    bool gravadoAntesDasNotas_ = false;
    // The settlement's save is posting the occurrence: the row only joins that save.
    bool ocorrenciaNaGravacao_ = false;
};

} // namespace trelm
