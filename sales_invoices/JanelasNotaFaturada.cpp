/*
 * Keeps one table of window openers, created on first use.
 */
#include "sales_invoices/JanelasNotaFaturada.h"

namespace trelm::sales_invoices {

JanelasNotaFaturada& Janelas_NotaFaturada()
{
    static JanelasNotaFaturada j;
    return j;
}

} // namespace trelm::sales_invoices
