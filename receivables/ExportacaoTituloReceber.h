#pragma once
// The CSV file of the receivables list: the header line and one line per row as the list's
// export writes them, in the workstation's ANSI code page with CR LF line ends. A value holding a
// comma, a quote or a line break is quoted (quotes doubled) so that it keeps its column.

#include <QByteArray>

namespace trelm::dataset {
class Query;
}

namespace trelm::receivables {

QByteArray CsvTitulosReceber(dataset::Query& titulos);

} // namespace trelm::receivables
