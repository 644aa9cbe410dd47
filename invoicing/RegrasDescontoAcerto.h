#pragma once
// The advance-deduction dialog's rules that need no window: whether a chosen advance may enter
// the settlement, the two totals of the chosen rows, the value checks of "&Ok" and the texts of
// its messages.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace trelm::invoicing {

// The refusal (an error) of adding an advance whose payable is not paid: an ICMS advance may wait
// for its payment until its due date; any other must be paid. `dataBaixa` and `vencimento` are
// the payable's (invalid when it has none or when there is no payable).
std::optional<QString> RecusaInclusaoAdiantamento(const QString& tipo, const QDate& dataBaixa, const QDate& vencimento,
                                                  const QDate& hoje, const QString& numeroTitulo);

struct LinhaEscolhida {
    QString tipo;
    double valor = 0;
};
struct TotaisEscolhidos {
    double icms = 0;    // "Adiantamento de ICMS": types other than "COMPRA" and "FINANCEIRO"
    double compra = 0;  // "Adiantamento de Compra"
};
TotaisEscolhidos SomaEscolhidos(const std::vector<LinhaEscolhida>& linhas);

// The refusal of a chosen row's value: below zero, or above what the advance holds.
std::optional<QString> RecusaValorMaximo(double valor, double maximo);

// The refusal of "&Ok" for a legal-entity settlement: the advances (`adiantamentos`) against the
// invoice's value and the settlement's net value.
std::optional<QString> RecusaAdiantamentoPessoaJuridica(double adiantamentos, double valorNota, double valorLiquido);
// The refusal of "&Ok" when the advances and the expense pass the gross value `bruto`; the
// ordinary mode compares both sides rounded to the cent.
std::optional<QString> RecusaAdiantamentoBruto(double bruto, double despesa, double compra, double icms, bool arredonda);

// The reimbursement question for the balance the chosen advances keep.
QString PerguntaRessarcimento(double saldo);

} // namespace trelm::invoicing
