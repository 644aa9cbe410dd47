#pragma once
// Payment method codes are texts ("01", "45", "071") and are compared as texts. A rule written as
// one text ("30, 31") accepts a code that occurs within it; a rule naming separate codes needs an
// exact match. One helper for each, used by every rule of the folder.

#include <QString>

#include <initializer_list>

namespace trelm::payment_methods {

// The code equals one of the listed codes.
inline bool CodigoEm(const QString& codigo, std::initializer_list<const char*> lista)
{
    for (const char* c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// The code occurs within a rule written as one text ("30, 31"); an empty code never does.
inline bool CodigoNoTexto(const QString& codigo, const QString& texto)
{
    return !codigo.isEmpty() && texto.contains(codigo);
}

} // namespace trelm::payment_methods
