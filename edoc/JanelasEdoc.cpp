#include "edoc/JanelasEdoc.h"

namespace trelm::edoc {

JanelasEdoc& Janelas_Edoc()
{
    static JanelasEdoc janelas;
    return janelas;
}

} // namespace trelm::edoc
