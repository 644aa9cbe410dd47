#pragma once
// "Detalhes da Forma de Pagamento" of the settlement detail: one payment line of the selected
// settlement invoice. Its due date counts from the slaughter or the settlement date on a working
// day, it proposes the cash, term or transfer account, and the percentage fills the value from
// the invoice's base. The detail's save rules read what it keeps.

#include "invoicing/C_DetalheAcertoFormaPagamento.h"

#include <QString>

namespace trelm {

class TF_ItemFaturamentoDetalhe;

class TF_DetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    explicit TF_DetalheAcertoFormaPagamento(TF_ItemFaturamentoDetalhe* detalhe);

    QString Old_Porcentagem;
    QString New_Porcentagem;
    double VvalorOcorrencia = 0;

    void DBEdit3Enter();
    void DBEdit3Exit();
    // The percentage was changed in the editor since it was shown or entered.
    // The percentage left with another number than it had on entering ("50,00" shown and "50"
    // being edited are the same percentage).
    bool PorcentagemDigitada() const;
    // The settlement's occurrences that enter the payment forms.
    double ValorOcorrenciaAcerto() const;
    // The base of the lines: the invoice's value for a legal-entity settlement, else the net value.
    double BaseLinhas() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    QVariant Empresa() const override;
    QDate Vencimento(int dias) override;
    std::optional<double> EmpenhoProposto(std::optional<double> dias) override;

private:
    TF_ItemFaturamentoDetalhe* detalhe_;
};

} // namespace trelm
