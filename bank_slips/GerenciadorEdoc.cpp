#include "bank_slips/GerenciadorEdoc.h"

namespace trelm::bank_slips {

namespace {
GerenciadorEdoc*& atual()
{
    static GerenciadorEdoc* janela = nullptr;
    return janela;
}
} // namespace

GerenciadorEdoc* F_eDoc()
{
    return atual();
}

GerenciadorEdoc* RegistraGerenciadorEdoc(GerenciadorEdoc* janela)
{
    GerenciadorEdoc* anterior = atual();
    atual() = janela;
    return anterior;
}

} // namespace trelm::bank_slips
