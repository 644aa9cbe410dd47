#include "bank_slips/Registro.h"

#include "bank_slips/gbBancos.h"

namespace trelm::bank_slips {

void Registra()
{
    RegistraBancos();
}

} // namespace trelm::bank_slips
