#include "bank_slips/Registro.h"

#include "bank_slips/ComponenteBoletoCOM.h"
#include "bank_slips/gbBancos.h"

namespace trelm::bank_slips {

void Registra()
{
    RegistraBancos();
    RegistraComponenteBoletoCOM();
}

} // namespace trelm::bank_slips
