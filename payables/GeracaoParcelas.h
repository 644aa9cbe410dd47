#pragma once
// Turning one payable into a series of installments: copies of the payable with their own key,
// number, due date and value, each with a copy of its cost lines. The whole series is written in
// one transaction; the numbering and the duplicate check of each number run under a lock held
// until the end of that transaction, so two users generating at once never make the same number
// twice and a stop part-way leaves no installment behind. The invoice behind the payable is held
// the same way, so that its rest goes to one installment only.

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

// A payable number read as prefix, installment part and suffix, every "/" taken as "-":
// "NF123-1/3" is NF123, 1 and 3; "NF123-1" is NF123 and 1; "7788" is only the part.
struct NumeroParcela {
    QString prefixo;
    QString parte;  // trimmed, "1" when empty
    QString sufixo;
};
NumeroParcela DivideNumeroTitulo(const QString& numero);
// The number of installment `n` of the series: prefix + "-" + n [+ "/" + suffix].
QString NumeroDaParcela(const NumeroParcela& numero, int n);
// The first installment number after the source's: its part + 1, or 1 when the part is not a
// whole number.
int PrimeiraParcela(const NumeroParcela& numero);

// How the due dates follow each other: all on the start date, the start date plus i months
// (month ends as the database's ADD_MONTHS), or the previous one plus a number of days.
enum class ModoVencimento { DataFixa, DiaFixo, ProjecaoDias };

struct PedidoParcelas {
    double titulo = 0;   // the source payable
    int quantidade = 0;  // installments to add
    ModoVencimento modo = ModoVencimento::ProjecaoDias;
    QDate inicio;
    int dias = 30;
    // "Previsão": forecast installments with their own collection place and emission date.
    bool previsao = false;
    QVariant empresaLocal;
    QDate emissao;
    // The payable editor's apportionment check; false stops the generation.
    std::function<bool()> verificaRateio;
};

struct ResultadoParcelas {
    bool gerado = false;
    double ultimaChave = 0;     // the last installment's key (0 when nothing was made)
    QString ultimoNumero;
    double valorUltima = 0;
    bool restoNaUltima = false; // the last installment took the invoice's rest
};

// Generates the series. A stop (refused apportionment, missing forecast data, a duplicate
// number) shows its message and undoes the whole series; a database error does the same and
// goes up.
ResultadoParcelas GeraParcelas(db::Session& sessao, const PedidoParcelas& pedido);

// Copies the source payable's cost lines to a new installment (nothing when it has some
// already); the last line absorbs the difference to the installment's value.
void CopiaCustoParcela(db::Session& sessao, double valorParcela, double novoTitulo, double tituloOrigem);

} // namespace trelm::payables
