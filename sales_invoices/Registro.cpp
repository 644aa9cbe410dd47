#include "sales_invoices/Registro.h"

#include "framework/Registro.h"
#include "sales_invoices/U_Nota_Avulsa.h"

namespace trelm::sales_invoices {

void Registra()
{
    // The host ERP creates the browse itself.
    RegistraEntradaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"),
                        [](QWidget* dono) -> QDialog* { return new TF_Nota_Avulsa(dono); });
}

} // namespace trelm::sales_invoices
