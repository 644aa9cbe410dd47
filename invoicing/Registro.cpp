#include "invoicing/Registro.h"

#include "framework/Registro.h"
#include "invoicing/U_FaturamentoEntrada.h"

namespace trelm::invoicing {

void Registra()
{
    RegistraFabricaJanelaPrincipal([](QWidget* dono) -> QDialog* { return new TF_FaturamentoEntrada(dono); });
}

} // namespace trelm::invoicing
