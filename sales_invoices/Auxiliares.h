#pragma once
// Small helpers of this folder's statements and reports.

#include "platform/db/Params.h"
#include "platform/report/DataSource.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

namespace trelm::db {
class Result;
}

namespace trelm::sales_invoices {

// Named values to bind, in the order given.
db::Params param(std::initializer_list<std::pair<const char*, QVariant>> valores);
// The rows of a result as report data, its fields named in upper case.
report::TableData Tabela(const db::Result& r);

} // namespace trelm::sales_invoices
