#pragma once
// The payables list as other windows use it, and the payable editor it creates. Another window
// opens one payable (the incoming invoice editor, the purchase-order editor's advances, the
// returns wizard) or creates one through the calling contract below: the list is created
// unshown, so every payable still passes through its defaults, checks and deletion guards.
// Other folders may include this header.

#include "payables/RegrasTituloPagar.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace trelm {
class TF_Titulo_Pagar;
namespace dataset {
class Query;
}
}

namespace trelm::payables {

// The payable editor over the list's query, as the list drives it. Its own issue provides it;
// what the record rules ask of it comes through EditorTituloPagar.
class TituloPagarDetalhe : public EditorTituloPagar {
public:
    // 1: the payable may be changed; 0: shown as a view.
    int AtivaOuDesativa = 1;
    // Set by the invoice editor for a payable of a closed invoice: everything is locked.
    bool v_nota_entrada_fechado = false;
    // The installments button.
    virtual void habilitaParcela(bool habilitado) { (void)habilitado; }
    // A new payable, the current one for change, or a view without edit (modal).
    virtual void NovoRegistro(dataset::Query& titulo) = 0;
    virtual void AlteraRegistro(dataset::Query& titulo) = 0;
    virtual void Visualiza(dataset::Query& titulo) = 0;
    // Asks "Deseja excluir registro?" and deletes, applies and commits on Yes.
    virtual void ExcluiRegistro(dataset::Query& titulo) = 0;
    // Shows the editor modally on the row the caller inserted and filled (saving is its own).
    virtual void MostraNovo(dataset::Query& titulo) = 0;
    // The totals shown by the editor, read again after it closes.
    virtual void atualizaTotais(double chave) { (void)chave; }
    // How many saves the editor committed in its life (a change is logged only when one was).
    int Gravacoes() const { return gravacoes_; }
    // "No. Ordem Venda" of the row.
    virtual void mostraOrdemVenda(const QString& descricao) { (void)descricao; }
    // The caller disables "&Novo" (its menu item hidden too) and fixes the origin.
    virtual void restringeNovo() {}
    // The caller fixes the origin only (a payable it created for one of its documents).
    virtual void fixaOrigem() {}
    // The caller fixes the value too: the payable pays an amount decided elsewhere (an advance).
    virtual void travaValor() {}
    // The caller fixes the supplier: the payable is owed to the party its document names.
    virtual void travaFornecedor() {}

protected:
    int gravacoes_ = 0;
};
using FabricaTituloPagarDetalhe = std::function<std::unique_ptr<TituloPagarDetalhe>(TF_Titulo_Pagar& lista)>;
// Registers the editor (the editor's folder, from its Registra()). Returns the previous one.
FabricaTituloPagarDetalhe RegistraTituloPagarDetalhe(FabricaTituloPagarDetalhe fabrica);
FabricaTituloPagarDetalhe FabricaDetalheTituloPagar();

constexpr const char* kTituloPagarDetalhe = "Detalhes do Título a Pagar";
constexpr const char* kSemDireitoTitulo = "Usuário não possui direitos para alterar este vencimento !";

// Opens one payable in the editor; false when the session user may not see it (the caller says
// so: kSemDireitoTitulo). `ajusta` may adjust the editor first.
bool AbreTituloPagar(QWidget* dono, double chave, const std::function<void(TituloPagarDetalhe&)>& ajusta = {});

// Deletes one payable through the editor's record delete (its question, guards and commit);
// false when the session user may not see it (the caller says so).
bool ExcluiTituloPagar(QWidget* dono, double chave);

// What a window creating a payable sets before the defaults run and fills after them.
struct NovoTituloPagar {
    bool titulo = true;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    // Overwrites the fields the caller owns (origin, supplier, values, dates).
    std::function<void(dataset::Query& titulo)> preenche;
    std::function<void(TituloPagarDetalhe&)> ajusta;
};
// Creates a payable through the editor; the new key when the user saved it, else 0.
double CriaTituloPagar(QWidget* dono, const NovoTituloPagar& pedido);

} // namespace trelm::payables
