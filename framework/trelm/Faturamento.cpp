/*
 * Holds in function-local statics the window pointer, not owned and null at first, and the flag
 * callers change by reference.
 */
#include "framework/trelm/Faturamento.h"

namespace trelm {

namespace {
Faturamento*& atual()
{
    static Faturamento* f = nullptr;
    return f;
}
} // namespace

Faturamento* F_Faturamento() { return atual(); }

void DefineFaturamento(Faturamento* faturamento) { atual() = faturamento; }

int& FaturamentoPermiteExcluirDistribuido()
{
    static int flag = 0;
    return flag;
}

} // namespace trelm
