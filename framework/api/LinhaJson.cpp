/*
 * Turns query rows into JSON objects, choosing each value's shape by the column's declared type
 * and not by what the cell holds. LinhasParaJson calls LinhaParaJson once per row, numeric cells
 * go through numero, and nothing is kept between calls.
 */
#include "framework/api/LinhaJson.h"

#include <QDateTime>

#include <cmath>

namespace trelm {

namespace {

nlohmann::ordered_json numero(const QVariant& valor)
{
    if (valor.isNull())
        return 0;
    // Integers skip the double below, which is exact for whole numbers up to 2^53, so a long
    // identifier keeps its digits.
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
        return valor.toLongLong();
    // 12.0 leaves as 12, 12.5 stays 12.5, and 1e16 stays a double; the bound keeps the cast within
    // long long.
    const double d = valor.toDouble();
    // A whole amount of a numeric column goes as an integer, as the peers read identifiers.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
        return static_cast<long long>(d);
    return d;
}

} // namespace

nlohmann::ordered_json LinhaParaJson(const db::Result& dados, int linha)
{
    nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
    for (int c = 0; c < dados.columnCount(); ++c) {
        const db::Column& coluna = dados.column(c);
        const QVariant& valor = dados.value(linha, c);
        // Two columns whose names differ only in case share one key, and the later one overwrites
        // the value.
        const std::string chave = coluna.name.toLower().toStdString();
        switch (coluna.type) {
        case db::FieldType::Integer:
        case db::FieldType::Float:
            objeto[chave] = numero(valor);
            break;
        case db::FieldType::Boolean:
            objeto[chave] = valor.isNull() ? 0 : (valor.toBool() ? 1 : 0);
            break;
        case db::FieldType::DateTime:
            if (valor.isNull())
                objeto[chave] = nullptr;
            else
                objeto[chave] = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            break;
        default:
            objeto[chave] = valor.isNull() ? std::string() : valor.toString().toStdString();
            break;
        }
    }
    return objeto;
}

nlohmann::ordered_json LinhasParaJson(const db::Result& dados)
{
    // Started as an array, so a result without rows gives [] and not null.
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (int i = 0; i < dados.rowCount(); ++i)
        lista.push_back(LinhaParaJson(dados, i));
    return lista;
}

} // namespace trelm
