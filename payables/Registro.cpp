#include "payables/Registro.h"

#include "framework/Registro.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_Titulo_Pagar.h"

namespace trelm::payables {

void Registra()
{
    // The host ERP opens the incoming invoice list itself.
    RegistraEntradaMenu(QStringLiteral("Fiscal/Notas Fiscais de Entrada"),
                        [](QWidget* dono) -> QDialog* { return new TF_NotaEntrada(dono); });
    RegistraEntradaMenu(QStringLiteral("Financeiro/Títulos a Pagar"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Pagar(dono); });
}

} // namespace trelm::payables
