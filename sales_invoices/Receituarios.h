#pragma once
// The agronomic prescriptions of invoiced notes without a widget: the statement of emitted
// prescriptions, the crop warning, the emission for one note and the matrix page of one
// prescription.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace trelm::db {
class Session;
}
namespace trelm::report {
class MatrixPrinter;
}
namespace trelm::dataset {
class Query;
}

namespace trelm::sales_invoices {

// Q_ReceituarioB (the prescriptions of the notes under key 1 of TRELM.CLAUSULA_IN) and
// Q_Receituario (the emitted prescriptions under key 0): one statement, ordered by note number
// and prescription number.
QString SqlReceituario(bool porEmissao);
// The codes of the note's products whose order item of the prescribed product has no crop.
QStringList ProdutosSemCultura(db::Session& sessao, const QVariant& sequencialNotaSaida);
int ReceitasEmitidas(db::Session& sessao, const QVariant& sequencialNotaSaida);
void EmiteReceituario(db::Session& sessao, const QVariant& idAgronomo, const QVariant& sequencialNotaSaida);
// The agronomists with an open technical record, for the pick list (Nome, Código, CPF).
QString SqlAgronomos();

// One prescription (the current row of `receita`) on the current page of a 66-line, 166-column
// printer at 12 cpi; the two free texts take at most 11 and 13 text lines, accents folded, a line
// of 126 characters or more in two (characters 1-125 and 126-250).
void ImprimeReceita(report::MatrixPrinter& rd, const dataset::Query& receita);

} // namespace trelm::sales_invoices
