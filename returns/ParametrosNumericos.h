#pragma once
// Named numeric bind values of the returns' statements (keys, codes, quantities, prices).

#include "platform/db/Params.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

namespace trelm::returns {

inline db::Params numeros(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.set(QLatin1String(nome), valor, db::FieldType::Float);
    return p;
}

} // namespace trelm::returns
