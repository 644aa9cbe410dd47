#include "framework/picklists/Pesquisas.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/picklists/U_PesquisaGlobal5Report.h"

#include <QCoreApplication>

#include <memory>

namespace trelm {

namespace {

// A window still alive when the program ends after the application object is gone cannot be
// destroyed any more; it is left to the end of the process.
template <typename T>
struct Instancia {
    std::unique_ptr<T> janela;
    ~Instancia()
    {
        if (!QCoreApplication::instance())
            (void)janela.release();
    }
    void reset() { janela.reset(); }
};

Instancia<TF_PesquisaGlobal> g_pesquisa;
Instancia<TF_PesquisaGlobal2> g_pesquisa2;
Instancia<TF_PesquisaGlobal5> g_pesquisa5;
Instancia<TF_PesquisaGlobal5Report> g_pesquisa5Report;

template <typename T>
T& instancia(Instancia<T>& p)
{
    if (!p.janela)
        p.janela = std::make_unique<T>();
    return *p.janela;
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
