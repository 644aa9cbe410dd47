#pragma once
// "Detalhes do Acerto" of a settlement without producer invoice: the record editor of the real
// header's settlement row. Rancher and property, the slaughter batches whose weighed value makes
// the settlement's values, its payment lines "R", the removal of its advances, its occurrences
// and its ICMS statement. Every change is written at once with the header's row, which stays in
// editing for the header's own save. The arithmetic lives in RegrasAcertoReal.

#include "invoicing/C_DetalheAcertoFormaPagamento.h"
#include "invoicing/C_ItemFaturamentoDetalhe.h"
#include "invoicing/AcertoDesconto.h"
#include "invoicing/RegrasAcertoReal.h"

#include <QPointer>

#include <memory>

namespace trelm {

class TF_FaturamentoDetalheSituacao;

class TF_ItemFaturamentoDetalheSituacao : public TCF_ItemFaturamentoDetalhe, public HospedeFormaPagamento {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheSituacao(TF_FaturamentoDetalheSituacao* cabecalho);

    // The running totals of the batches added while the window is open.
    double valor_bruto = 0, subtotal = 0, adiantamento = 0, total_liquido = 0;
    bool despesa_tirada = false; // the expense is off total_liquido
    QString situacao_pagamento;
    QAction* AliquotaFunrural1 = nullptr;  // Ctrl+A

    TF_FaturamentoDetalheSituacao* Cabecalho() const { return cabecalho_; }

    void AtivaQuery();
    void SpeedButton12Click();  // rancher search
    void SpeedButton9Click();   // property search
    void DBEdit1Exit();
    void DBEdit2Exit();
    void SpeedButton4Click();   // add a batch
    void SpeedButton6Click();   // remove the current batch
    enum class AcaoPagamento { Inclui, Altera, Exclui };
    void SpeedButton1Click(AcaoPagamento acao);
    void SpeedButton3Click();   // advances in
    void SpeedButton8Click();   // advances out
    void SpeedButton7Click();   // a new occurrence
    void SpeedButton10Click();  // delete the current occurrence
    void SpeedButton11Click();  // alter the current occurrence
    void AliquotaFunrural1Click();
    void DBGrid4ColExit();         // leaving the occurrence's code column
    void PesquisaOcorrencia();     // F3 in the code column
    void AjustaColunasPagamento(); // the advance and occurrence columns only where they count
    // Posts the header's row with its post step, writes it and puts it back into editing.
    void GravaCabecalho();
    // The real settlement of the header's current row for the advance-deduction dialog; with a
    // detail, the detail's lists follow what the dialog writes.
    static std::unique_ptr<invoicing::AcertoDesconto> AcertoDescontoReal(TF_FaturamentoDetalheSituacao& cabecalho,
                                                                         TF_ItemFaturamentoDetalheSituacao* detalhe = nullptr);

    // --- the payment-line editor's host -----------------------------------------------------
    QVariant Empresa() const override;
    QVariant IdAcerto() const override;
    double ValorLiquido() const override;
    QString SituacaoPagamento() const override { return situacao_pagamento; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QVariant ordem() const;
    bool ordemTemNotasProdutor() const;
    void zeraTotais();
    QVariant acerto(const char* campo) const;
    void poe(const char* campo, const QVariant& valor);
    bool novo() const;
    bool encerrado() const;
    QVariant lotesDisponiveis(int* quantos) const;
    bool recusaComAdiantamentos();
    void adicionaLote(const QVariant& lote);
    void abreAdiantamentos();
    void abreOcorrencias();
    void abreFormasPagamento();
    // Looks the row's occurrence code up and copies its description and kind; false, after the
    // message, when it is not registered.
    bool procuraOcorrencia();
    void Q_FormaPagamentoAfterInsert();
    void Q_FormaPagamentoBeforePost();
    void Q_OcorrenciaAcertoAfterInsert();
    void Q_OcorrenciaAcertoBeforePost();
    void Q_OcorrenciaAcertoAfterPost();
    void Q_OcorrenciaAcertoAfterDelete();

    TF_FaturamentoDetalheSituacao* cabecalho_;
    int lotesAoAbrir_ = 0;
    QPointer<TCF_DetalheAcertoFormaPagamento> editor_;
};

} // namespace trelm
