#include "sales_invoices/Registro.h"

#include "framework/Registro.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/U_Faturamento.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Faturada.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

namespace trelm::sales_invoices {

void Registra()
{
    // The host ERP creates the browse itself.
    RegistraEntradaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"),
                        [](QWidget* dono) -> QDialog* { return new TF_Nota_Avulsa(dono); });
    // The invoicing window of loadings is another module's; the host stand-in plays it here.
    RegistraEntradaMenu(QString::fromUtf8("Faturamento/Faturamento de Saída"),
                        [](QWidget* dono) -> QDialog* { return new TF_Faturamento(dono); });
    // The manual-note browse keeps the invoiced-notes window hidden for its duplicate printout.
    Janelas_NotaAvulsa().notaFaturada = [](TF_Nota_Avulsa& browse) -> QWidget* { return new TF_Nota_Faturada(&browse); };
    // The note editor, created once by each browse over its own query.
    Janelas_NotaAvulsa().notaAvulsaDetalhe = [](TF_Nota_Avulsa& browse) -> std::unique_ptr<EditorNotaAvulsa> {
        return std::make_unique<TF_Nota_Avulsa_Detalhe>(browse, &browse);
    };
}

} // namespace trelm::sales_invoices
