#pragma once
// Query rows as JSON objects, the way the integration API's documents carry them: one pair per
// column in the statement's column order, the key the column's name in lower case; a text
// becomes a string ("" for null), a number a JSON number (0 for null; a whole value as an
// integer), a date and time "yyyy-mm-dd hh:nn:ss" (null for null).

#include "platform/db/Result.h"

#include <nlohmann/json.hpp>

namespace trelm {

nlohmann::ordered_json LinhaParaJson(const db::Result& dados, int linha);
// Every row, in the order the database returned them.
nlohmann::ordered_json LinhasParaJson(const db::Result& dados);

} // namespace trelm
