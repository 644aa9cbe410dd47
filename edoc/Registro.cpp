#include "edoc/Registro.h"

namespace trelm::edoc {

void Registra() {}

} // namespace trelm::edoc
