#include "payables/JanelasTituloPagar.h"

#include "framework/trelm/U_TRELM.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/dataset/Query.h"

#include <QCheckBox>

#include <memory>

namespace trelm::payables {

namespace {

FabricaTituloPagarDetalhe& fabrica()
{
    static FabricaTituloPagarDetalhe f;
    return f;
}

// The list created unshown, as the calling contract wants it: companies open.
std::unique_ptr<TF_Titulo_Pagar> listaOculta(QWidget* dono)
{
    auto lista = std::make_unique<TF_Titulo_Pagar>(dono);
    lista->AbreEmpresas();
    return lista;
}

// One payable by key, whatever its situation; no row when the user may not see it.
void abreChave(TF_Titulo_Pagar& lista, double chave)
{
    for (QCheckBox* c : {lista.CheckBox1, lista.CheckBox2, lista.CheckBox3})
        c->setChecked(true);
    lista.Pesquisa(chave, 0, false);
}

// The list on one payable, with its editor; null when the user may not see the payable
// (`visivel` false) or when no editor is registered (said to the user, `visivel` true).
std::unique_ptr<TF_Titulo_Pagar> listaNoTitulo(QWidget* dono, double chave, bool& visivel)
{
    auto lista = listaOculta(dono);
    abreChave(*lista, chave);
    visivel = !lista->Q_TituloPagar->isEmpty();
    if (!visivel)
        return nullptr;
    if (!lista->F_Titulo_Pagar_Detalhe) {
        JanelaIndisponivel(QString::fromUtf8(kTituloPagarDetalhe));
        return nullptr;
    }
    return lista;
}

} // namespace

FabricaTituloPagarDetalhe RegistraTituloPagarDetalhe(FabricaTituloPagarDetalhe f)
{
    auto anterior = fabrica();
    fabrica() = std::move(f);
    return anterior;
}

FabricaTituloPagarDetalhe FabricaDetalheTituloPagar() { return fabrica(); }

bool AbreTituloPagar(QWidget* dono, double chave, const std::function<void(TituloPagarDetalhe&)>& ajusta)
{
    bool visivel = false;
    auto lista = listaNoTitulo(dono, chave, visivel);
    if (!lista)
        return visivel;
    if (ajusta)
        ajusta(*lista->F_Titulo_Pagar_Detalhe);
    lista->B_AlteraClick();
    return true;
}

bool ExcluiTituloPagar(QWidget* dono, double chave)
{
    bool visivel = false;
    auto lista = listaNoTitulo(dono, chave, visivel);
    if (!lista)
        return visivel;
    lista->F_Titulo_Pagar_Detalhe->ExcluiRegistro(*lista->Q_TituloPagar);
    return true;
}

double CriaTituloPagar(QWidget* dono, const NovoTituloPagar& pedido)
{
    auto lista = listaOculta(dono);
    // A key no payable has: the list opens empty.
    abreChave(*lista, -1);
    if (!lista->F_Titulo_Pagar_Detalhe) {
        JanelaIndisponivel(QString::fromUtf8(kTituloPagarDetalhe));
        return 0;
    }
    lista->titulo = pedido.titulo;
    lista->utiliza_devolucao = pedido.utiliza_devolucao;
    lista->v_EmpresaDevolucao = pedido.v_EmpresaDevolucao;
    lista->v_ClienteDevolucao = pedido.v_ClienteDevolucao;
    lista->v_ValorDevolucao = pedido.v_ValorDevolucao;
    dataset::Query& q = *lista->Q_TituloPagar;
    q.insert();
    if (pedido.preenche)
        pedido.preenche(q);
    TituloPagarDetalhe& editor = *lista->F_Titulo_Pagar_Detalhe;
    if (pedido.ajusta)
        pedido.ajusta(editor);
    editor.AtivaOuDesativa = 1;
    editor.MostraNovo(q);
    if (q.state() != dataset::State::Browse || q.updatesPending() || q.isEmpty())
        return 0;
    return q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat();
}

} // namespace trelm::payables
