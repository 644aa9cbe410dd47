#pragma once
// The rules of the settlement detail's payment lines and occurrences that need no window: the
// 100 % ceiling of an invoice's percentages, how percentage and value of a line feed each other
// against the base value, the occurrences' net check, and the payment-line editors' default due
// date and account.

#include <QDate>
#include <QString>

#include <optional>

namespace trelm::invoicing {

// True when the invoice's stored percentages with this line would pass 100 %: including, the
// line is added to the stored sum; changing, its percentage when the editor opened is replaced.
bool PorcentagemExcedida(double somaGravada, double porcentagemLinha, bool alterando, double porcentagemAnterior);

struct LinhaPagamento {
    double porcentagem = 0;
    double valor = 0;
    double valorOcorrencia = 0;   // the line's share of the occurrences as it stands
    double valorAdiantamento = 0;
};

struct EdicaoPagamento {
    double valorAnterior = 0;     // the line's value when the editor was shown
    bool porcentagemDigitada = false; // the percentage text was changed in the editor
    double valorOcorrenciaAcerto = 0; // the settlement's occurrences entering the payment forms
    double adiantamentoAcerto = 0;    // the settlement's VALOR_ADIANTAMENTO
};

// The line after the derived values, or nothing when its value would take the invoice's lines
// past the base value (`totalGravado`: the stored lines of the invoice).
std::optional<LinhaPagamento> CalculaLinhaPagamento(const LinhaPagamento& linha, const EdicaoPagamento& edicao, double base,
                                                    double totalGravado);

// True when the occurrences' credits less debits (the other occurrences of the invoice and this
// one) are negative and more than the invoice's value.
bool OcorrenciasExcedemNota(double creditosOutras, double debitosOutras, const QString& tipo, double valor, double valorNota);

// The due date of a payment form counted in days: from the slaughter date when the company's
// due-date rule is "A", else from the settlement's date.
QDate VencimentoForma(const QString& formaCalculo, const QDate& dataAbate, const QDate& dataAcerto, int dias);

// The proposed account of a line: the transfer account on a transfer purchase, else the term
// account for a form of more than ten days, else the cash account.
double EmpenhoPadrao(bool transferencia, std::optional<double> dias, double empenhoTransferencia, double empenhoPrazo,
                     double empenhoVista);

} // namespace trelm::invoicing
