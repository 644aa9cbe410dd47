#pragma once
// The shared routines that work on a window's queries.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

class QObject;

namespace trelm {

// A new query on the shared session (no owner) with the text `sql`, opened, stored in `consulta`
// and returned; the caller frees it.
dataset::Query* AbreQuery(dataset::Query*& consulta, const QString& sql);
// Closes every open query the window owns (its children at any depth).
void FechaQueries(QObject* janela);
// Whether the current row of the query holds a change (the close prompt of the editors).
bool RegistroAlterado(const dataset::Query* consulta);
// The line routines applied to a query's text.
void AlternaTrechosSQL(dataset::Query& consulta, const QStringList& nomes, bool habilitar);
void SubstituiNoSQL(dataset::Query& consulta, const QString& antigo, const QString& novo);

} // namespace trelm
