#include "payment_methods/Registro.h"

namespace trelm::payment_methods {

void Registra() {}

} // namespace trelm::payment_methods
