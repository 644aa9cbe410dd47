#include "sales_invoices/Registro.h"

#include "framework/Registro.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

namespace trelm::sales_invoices {

void Registra()
{
    // The host ERP creates the browse itself.
    RegistraEntradaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"),
                        [](QWidget* dono) -> QDialog* { return new TF_Nota_Avulsa(dono); });
    // The note editor, created once by each browse over its own query.
    Janelas_NotaAvulsa().notaAvulsaDetalhe = [](TF_Nota_Avulsa& browse) -> std::unique_ptr<EditorNotaAvulsa> {
        return std::make_unique<TF_Nota_Avulsa_Detalhe>(browse, &browse);
    };
}

} // namespace trelm::sales_invoices
