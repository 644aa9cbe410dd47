#pragma once
// What a payable costs on a day and how its charge fields follow each other, as plain functions
// of the payable's values. The payable editor shows the result while a payable is typed; the
// database function TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO computes the same amount for the
// lists and reports, and the tests hold the two to the same table of cases.

#include <QDate>
#include <QString>

namespace trelm::dataset {
class Query;
}

namespace trelm::payables {

// The payable's values that decide its amount, in the payable's currency.
struct ValoresTituloPagar {
    double valor = 0;
    double abatimento = 0;
    double multa = 0;          // charged once when late
    double moraDiaria = 0;     // per day late
    double valorJuros = 0;     // fixed interest
    double desconto = 0;       // a value, or a percentage of `valor` when descontoPercentual
    bool descontoPercentual = false;
    QDate dataDesconto;        // last day of the discount
    double descontoDiario = 0; // per day paid before the original due date
    double taxaBoleto = 0;
    QDate vencimentoOriginal;  // lateness and early payment are measured from it
    bool baixado = false;      // settled: nothing left to pay
};

// The amount to pay on `hoje`. A due date on the weekend before a Monday is not late on that
// Monday. A payable without an original due date is never late and gets no daily discount.
// With an abatement only one discount is taken (the discount before the daily discount).
double CalculaValorAtualizado(const ValoresTituloPagar& titulo, const QDate& hoje);

// What makes up the amount to pay on a day, as CalculaValorAtualizado adds it up: the charges
// (the fine once, when late; interest per day late; the fixed interest; the slip fee) and the
// discounts taken (the abatement; the discount while its date lasts and the daily discount
// before the original due date, only one of them with an abatement). None is ever negative, and
// valor + acrescimos() - descontos() is liquido. A settled payable is all 0.
struct ComposicaoValorTitulo {
    double multa = 0, mora = 0, juros = 0, taxaBoleto = 0;
    double abatimento = 0, desconto = 0, descontoDiario = 0;
    double liquido = 0;
    double acrescimos() const { return multa + mora + juros + taxaBoleto; }
    double descontos() const { return abatimento + desconto + descontoDiario; }
};
ComposicaoValorTitulo ComposicaoValorAtualizado(const ValoresTituloPagar& titulo, const QDate& hoje);

// The values of the current row of the payables query (DESC_TIPO_DESCONTO "%" or "$").
ValoresTituloPagar ValoresDoTitulo(const dataset::Query& titulo);

// The charge fields that follow each other.
struct EncargosTituloPagar {
    double valor = 0;
    double jurosMulta = 0;     // fine as a percentage
    double multa = 0;
    double jurosMora = 0;      // daily interest as a percentage
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    QDate dataDesconto;
    double descontoDiario = 0;
};
// Leaving the fine percentage: a positive percentage sets the fine value.
void SaiPercentualMulta(EncargosTituloPagar& e);
// Leaving the daily-interest percentage: it sets the daily interest; a daily interest and a
// fixed interest exclude each other.
void SaiPercentualMora(EncargosTituloPagar& e);
// Leaving the fixed interest: it clears the daily interest and its percentage.
void SaiValorJuros(EncargosTituloPagar& e);
// Leaving the daily discount: it clears the discount and its date.
void SaiDescontoDiario(EncargosTituloPagar& e);
// Leaving the discount: a discount clears the daily discount; no discount clears its date.
void SaiDesconto(EncargosTituloPagar& e);
// The discount may not run past the due date.
bool DataDescontoValida(const QDate& vencimento, const QDate& dataDesconto);
constexpr const char* kDataDescontoMaior =
    "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";

// The payable number as stored: symbols that banks' files reject become ".", accented vowels
// lose their accent; every other character ("Ç" and "Ñ" among them) stays.
QString NormalizaNumeroTitulo(const QString& numero);

} // namespace trelm::payables
