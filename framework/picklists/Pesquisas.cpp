#include "framework/picklists/Pesquisas.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/picklists/U_PesquisaGlobal5Report.h"

#include <memory>

namespace trelm {

namespace {
std::unique_ptr<TF_PesquisaGlobal> g_pesquisa;
std::unique_ptr<TF_PesquisaGlobal2> g_pesquisa2;
std::unique_ptr<TF_PesquisaGlobal5> g_pesquisa5;
std::unique_ptr<TF_PesquisaGlobal5Report> g_pesquisa5Report;

template <typename T>
T& instancia(std::unique_ptr<T>& p)
{
    if (!p)
        p = std::make_unique<T>();
    return *p;
}
} // namespace

void CriaPesquisas()
{
    F_PesquisaGlobal();
    F_PesquisaGlobal2();
    F_PesquisaGlobal5();
    F_PesquisaGlobal5Report();
}

void LiberaPesquisas()
{
    g_pesquisa.reset();
    g_pesquisa2.reset();
    g_pesquisa5.reset();
    g_pesquisa5Report.reset();
}

TF_PesquisaGlobal& F_PesquisaGlobal() { return instancia(g_pesquisa); }
TF_PesquisaGlobal2& F_PesquisaGlobal2() { return instancia(g_pesquisa2); }
TF_PesquisaGlobal5& F_PesquisaGlobal5() { return instancia(g_pesquisa5); }
TF_PesquisaGlobal5Report& F_PesquisaGlobal5Report() { return instancia(g_pesquisa5Report); }

} // namespace trelm
