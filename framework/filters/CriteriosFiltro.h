#pragma once
// The criteria of the criteria-grid filter turned into the lines of a WHERE clause with bound
// parameters FILTRO1, FILTRO2, ...: columns only from the window query's own fields, values only
// as parameters typed by their column.

#include "platform/db/Params.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace trelm {

namespace dataset {
class Query;
}

struct TCriterioFiltro {
    QString conector; // "E" or "OU"
    QString campo;
    QString operador; // "IGUAL", "ENTRE", "DENTRO", "NULO"...
    QString valor1;
    QString valor2;
};

// The operators offered, sorted.
const QStringList& OperadoresFiltro();

// A typed number with a point as its decimal separator and nothing else: no thousands
// separators ("1,500" is refused, not read as 1500) and nothing that is not a finite number.
bool LeNumeroComPonto(const QString& texto, double& numero);

// A value that does not read as a date of a date column.
class DataInvalida : public std::runtime_error {
public:
    DataInvalida() : std::runtime_error("Data Inválida!\n\rFormato válido : DD/MM/AAAA") {}
};
// A criterion that cannot become a condition (unknown column or operator, a number that does
// not read as one).
class CriterioInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TFiltroMontado {
    QStringList linhas;    // the statement without its ORDER BY part
    QStringList ordem;     // the ORDER BY part (from the marker on)
    db::Params parametros; // FILTRO1, FILTRO2, ... (skipping names the statement itself uses)
};

// The window query's parameters without the values of the filter being replaced: those the
// previous statement names and the new one does not. The window's own parameters stay, whatever
// their names.
db::Params ParametrosDaJanela(const db::Params& parametros, const QString& textoAnterior, const QString& textoNovo);

// Rewrites `linhas` (the window query's statement): the old filter lines go, the criteria's lines
// come after the WHERE marker, the ORDER BY part is kept apart. Column kinds come from `tabela`.
TFiltroMontado MontaFiltro(const QStringList& linhas, const std::vector<TCriterioFiltro>& criterios,
                           const dataset::Query& tabela);

} // namespace trelm
