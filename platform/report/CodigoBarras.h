#pragma once
// Bar patterns of the report's bar element (Element::barcode): module widths alternating bar,
// space, bar... starting with a bar, quiet zones left to the layout.

#include <QString>

#include <stdexcept>
#include <vector>

namespace trelm::report {

class ErroCodigoBarras : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The EAN-13 check digit of twelve digits.
int digitoEAN13(const QString& dozeDigitos);
// The EAN-13 symbol (95 modules) of the first twelve digits of `digitos` (12 or 13 digits) and
// their computed check digit. Raises ErroCodigoBarras for anything else.
std::vector<double> barrasEAN13(const QString& digitos);

// The Code 128 symbol of `texto`: code set C for an even run of digits, otherwise code set B
// (printable ASCII); start, data, check and stop symbols. Raises ErroCodigoBarras for an empty
// text or a character outside printable ASCII.
std::vector<double> barrasCode128(const QString& texto);
// The symbol values (start, data and check, without stop) the text is coded into.
std::vector<int> simbolosCode128(const QString& texto);

} // namespace trelm::report
