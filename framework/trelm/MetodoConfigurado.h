#pragma once
// The method settings of the configuration (calculo_multa, calculo_mora ...) are read whatever
// the case they were typed in, as the database packages read them.

#include <QLatin1String>
#include <QString>

namespace trelm {

inline bool MetodoConfigurado(const QString& configurado, QLatin1String metodo)
{
    return configurado.compare(metodo, Qt::CaseInsensitive) == 0;
}

} // namespace trelm
