#include "receivables/Registro.h"

#include "framework/Registro.h"
#include "receivables/U_Titulo_Receber_Novo.h"

namespace trelm::receivables {

void Registra()
{
    RegistraEntradaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"),
                        [](QWidget* dono) -> QDialog* { return new TF_Titulo_Receber_Novo(dono); });
}

} // namespace trelm::receivables
