#pragma once
// Installments of a receivable: copies of a saved title, each with its own key, number and due
// date, each committed on its own (a stop part-way keeps the earlier ones). Without a widget.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

// The title number split at the company's parcel separator ("/" and "-" count as it too).
struct NumeroParcela {
    QString prefixo, parcela, sufixo;
};
NumeroParcela DivideNumeroParcela(db::Session& s, const QString& numero, const QVariant& separador);
// The first parcel number: the source parcel plus one, or 1 when it is not a whole number.
int PrimeiraParcela(const QString& parcela);
// The due dates: "Projeção Dias" adds the term before each installment, "Fixo" keeps the base.
QList<QDate> VencimentosParcelas(const QDate& base, int quantidade, int prazo, bool fixo);

struct PedidoParcelas {
    QVariant chave;        // the source title
    QVariant empresa, especie, cliente, numero;
    QDateTime emissao;
    QDate vencimentoOriginal;
    int quantidade = 0;
    int prazo = 30;
    bool fixo = false;
};
// Inserts the installments (each registered under key 33 and committed); `ultima` follows the key
// of the last one inserted. A duplicate number stops with its warning (false; the earlier ones
// stay); an insert error sets `ultima` to 0 and propagates. True when every one was inserted.
bool GeraParcelas(db::Session& s, const PedidoParcelas& p, double& ultima);

} // namespace trelm::receivables
