#pragma once
// The small reads the settlement detail's units share: a statement run on the module's session
// with numeric binds, and the first value of an answer.

#include "framework/trelm/Database1.h"
#include "invoicing/NotaAcertoSQL.h"
#include "platform/db/Session.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace trelm::invoicing::detalhe {

inline db::Params numeros(std::initializer_list<std::pair<const char*, QVariant>> valores) { return ParametrosNumericos(valores); }

inline db::Result executa(const QString& texto, const db::Params& params = {}) { return Database1().execute(texto, params); }

// The first row's value of a column as a number; 0 without rows.
inline double primeiro(const db::Result& r, int coluna = 0) { return r.rowCount() ? r.value(0, coluna).toDouble() : 0; }

} // namespace trelm::invoicing::detalhe
