#pragma once
// One row of a slip query (the title query, the parameter and agency queries) by column name,
// detached from its result so that rules can be run and tested on plain rows.

#include "platform/db/Result.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

namespace trelm::dataset {
class Query;
}

namespace trelm::bank_slips {

class LinhaBoleto {
public:
    LinhaBoleto() = default;
    // The row of a result; an empty row when the result has no such row.
    static LinhaBoleto daConsulta(const db::Result& resultado, int linha = 0);
    // The current row of an open query; an empty row when it has none.
    static LinhaBoleto daConsulta(const dataset::Query& consulta);

    LinhaBoleto& define(const QString& coluna, const QVariant& valor);
    bool vazia() const { return valores_.isEmpty(); }
    bool tem(const QString& coluna) const { return valores_.contains(coluna.toUpper()); }

    // Null when the row lacks the column or holds null there.
    QVariant valor(const QString& coluna) const;
    bool nulo(const QString& coluna) const { return valor(coluna).isNull(); }
    // The value as text: "" for null, numbers without needless decimals ("237", "2,5"), dates
    // as dd/mm/yyyy.
    QString texto(const QString& coluna) const;
    // The value as a number: 0 for null or a text that is not a number.
    double numero(const QString& coluna) const;
    QDate data(const QString& coluna) const;

    // The text form of any value, as texto() gives it.
    static QString textoDe(const QVariant& valor);

private:
    QHash<QString, QVariant> valores_;
};

} // namespace trelm::bank_slips
