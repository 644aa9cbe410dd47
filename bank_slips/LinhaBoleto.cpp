/*
 * Copies one database row into a map of values and reads it back as text, number or date. Both
 * daConsulta forms store through define and the getters read through valor, which upper-case the
 * column name, so its case does not matter. A missing column and a null one read alike: empty
 * text, zero or an invalid date.
 */
#include "bank_slips/LinhaBoleto.h"

#include "platform/dataset/Query.h"
#include "platform/format/Format.h"

#include <QDateTime>

namespace trelm::bank_slips {

LinhaBoleto LinhaBoleto::daConsulta(const db::Result& resultado, int linha)
{
    LinhaBoleto l;
    if (linha < 0 || linha >= resultado.rowCount())
        return l;
    // define replaces an earlier value, so when two columns share a name the later one wins.
    for (int c = 0; c < resultado.columnCount(); ++c)
        l.define(resultado.column(c).name, resultado.value(linha, c));
    return l;
}

LinhaBoleto LinhaBoleto::daConsulta(const dataset::Query& consulta)
{
    LinhaBoleto l;
    if (!consulta.isActive() || consulta.isEmpty() || consulta.recNo() < 0)
        return l;
    const QStringList campos = consulta.fieldNames();
    for (int c = 0; c < campos.size(); ++c)
        l.define(campos.at(c), consulta.valueAt(consulta.recNo(), c));
    return l;
}

LinhaBoleto& LinhaBoleto::define(const QString& coluna, const QVariant& valor)
{
    valores_.insert(coluna.toUpper(), valor);
    return *this;
}

QVariant LinhaBoleto::valor(const QString& coluna) const
{
    return valores_.value(coluna.toUpper());
}

QString LinhaBoleto::textoDe(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return format::floatToStr(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A time of exactly midnight counts as no time, and the value prints as a bare date.
        return d.time() == QTime(0, 0) ? format::dateToStr(d.date()) : format::dateTimeToStr(d);
    }
    case QMetaType::QDate:
        return format::dateToStr(v.toDate());
    default:
        return v.toString();
    }
}

QString LinhaBoleto::texto(const QString& coluna) const
{
    return textoDe(valor(coluna));
}

double LinhaBoleto::numero(const QString& coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        if (const auto n = format::tryToFloat(t))
            return *n;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

QDate LinhaBoleto::data(const QString& coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull())
        return {};
    // Text goes through the format helper; other types are converted by QVariant, where a date
    // with time loses its time.
    if (v.typeId() == QMetaType::QString)
        return format::toDate(v.toString());
    return v.toDate();
}

} // namespace trelm::bank_slips
