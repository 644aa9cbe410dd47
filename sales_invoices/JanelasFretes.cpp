#include "sales_invoices/JanelasFretes.h"

namespace trelm::sales_invoices {

JanelasFretes& Janelas_Fretes()
{
    static JanelasFretes j;
    return j;
}

} // namespace trelm::sales_invoices
