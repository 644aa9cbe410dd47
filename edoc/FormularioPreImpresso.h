#pragma once
// One invoice on the pre-printed paper of its category's layout, as the "Extras" panel of the
// e-document window prints it and as "Notas Faturadas" prints the notes of companies that print
// on paper (through sales_invoices/JanelasNotaFaturada.h): the layout's template over the note and
// its items (U_LayoutNotaFiscal.h), the paper form of the layout, the print dialog, then the
// printer chosen there (a file, the preferred printer, or the one the dialog named).

#include <QString>
#include <QVariant>

namespace trelm::dataset {
class Query;
}
namespace trelm::report {
struct ModeloRelatorio;
}

namespace trelm::edoc {

enum class FormularioNota { Impresso, Cancelado, SemLayout };

// The note of `nota` (one row of SqlNotaFiscalLayout) with its `itens`; `layouts` reads the
// layout by :ID_LAYOUT_NOTA_FISCAL and `modelo` receives its template. A category without a
// layout shows "Layout não cadastrado na Categoria ...! Por favor, verifique!".
FormularioNota ImprimeNoFormulario(const dataset::Query& nota, const dataset::Query& itens, dataset::Query& layouts,
                                   report::ModeloRelatorio& modelo, const QString& impressoraPreferida);
// The same for the note of TRELM_NFE.NOTA_FISCAL `idNotaFiscal`, read here.
FormularioNota ImprimeFormularioNota(const QVariant& idNotaFiscal, const QString& impressoraPreferida);

} // namespace trelm::edoc
