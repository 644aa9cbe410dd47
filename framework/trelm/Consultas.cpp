#include "framework/trelm/Consultas.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"

#include <memory>

namespace trelm {

dataset::Query* AbreQuery(dataset::Query*& consulta, const QString& sql)
{
    auto q = std::make_unique<dataset::Query>(&Database1());
    q->setSql(sql);
    q->open();
    consulta = q.release();
    return consulta;
}

void FechaQueries(QObject* janela)
{
    if (!janela)
        return;
    for (dataset::Query* q : janela->findChildren<dataset::Query*>())
        if (q->isActive())
            q->close();
}

bool RegistroAlterado(const dataset::Query* consulta)
{
    if (!consulta || !consulta->isActive() || consulta->isEmpty() || consulta->recNo() < 0)
        return false;
    const dataset::State estado = consulta->state();
    for (int i = 0; i < consulta->fieldCount(); ++i) {
        const dataset::Field& f = consulta->field(i);
        if (f.isCalculated())
            continue;
        if (f.isBlob()) {
            if (estado != dataset::State::Browse && f.value() != f.oldValue())
                return true;
            continue;
        }
        // A change is a new text. A column read empty and emptied again is no change, whatever
        // type either empty value carries; and an empty number reads "0", so a number read empty
        // and given 0 (the defaults an editor fills in when it opens) is none either.
        const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
        if (estado == dataset::State::Edit && f.value().toString() != f.oldValue().toString() &&
            texto(f.value()) != texto(f.oldValue()))
            return true;
        if (estado == dataset::State::Insert && !f.isNull())
            return true;
    }
    return false;
}

void AlternaTrechosSQL(dataset::Query& consulta, const QStringList& nomes, bool habilitar)
{
    AlternaTrechosSQL(consulta.sql(), nomes, habilitar);
}

void SubstituiNoSQL(dataset::Query& consulta, const QString& antigo, const QString& novo)
{
    SubstituiNoSQL(consulta.sql(), antigo, novo);
}

} // namespace trelm
