#pragma once
// The situation boxes of the titles lists ("Abertos", "Liquidados", "Vencidos", each "S" or "N")
// as the optional sections of their statements: "CRITERIO-A" not settled, "-B" due today or
// later, "-C" due before today, "-D" settled, "-F" due today or later or settled. Every box or
// none: no section.

#include <QString>
#include <QStringList>

namespace trelm {

QStringList SecoesSituacaoTitulos(const QString& aberto, const QString& liquidado, const QString& vencido);

} // namespace trelm
