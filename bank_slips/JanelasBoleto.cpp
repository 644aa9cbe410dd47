#include "bank_slips/JanelasBoleto.h"

namespace trelm::bank_slips {

JanelasBoleto& Janelas_Boleto()
{
    static JanelasBoleto j;
    return j;
}

} // namespace trelm::bank_slips
