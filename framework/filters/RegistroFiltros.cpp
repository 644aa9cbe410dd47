// The filter dialogs take their places in the browse windows' filter seams at start-up
// (trelm::framework::Registra).

#include "framework/filters/U_FiltroGlobal.h"
#include "framework/filters/U_FiltroGlobal2.h"
#include "framework/forms/U_EntryGrid2.h"
#include "framework/forms/U_EntryGrid5.h"

namespace trelm {

namespace {

// Fits the filter dialog to the interface the browse window knows. The dialog is a member, so its
// criteria last as long as this object and are there again at the next Filtra.
class TFiltroGlobal2Dialogo : public TFiltroGlobal2 {
public:
    explicit TFiltroGlobal2Dialogo(QWidget* dono) : dialogo_(dono) {}
    dataset::Query& Criterios() override { return dialogo_.Q_Criterio; }
    // False means that no new filter is to be applied: the window has no query, or the dialog did
    // not end with OK.
    bool Filtra(TF_EntryGrid5& janela) override
    {
        if (!janela.MainTable)
            return false;
        dialogo_.Filtro(*janela.MainTable);
        return dialogo_.OK;
    }

private:
    TF_FiltroGlobal2 dialogo_;
};

// This dialog lives for one call only, so the criterion and sort order travel in as text and go
// back as text in the result.
TResultadoFiltroGlobal filtroGlobal(const TPedidoFiltroGlobal& pedido, QWidget* dono)
{
    auto* janela = qobject_cast<TF_EntryGrid2*>(dono);
    dataset::Query* consulta = janela ? janela->MainTableFiltro.data() : nullptr;
    // Without a TF_EntryGrid2 or its query, the request's own criterion and order are returned
    // unchanged.
    TResultadoFiltroGlobal r{consulta ? consulta->sqlText() : QString(), {}, pedido.criterio, pedido.orderBy};
    if (!consulta)
        return r;
    TF_FiltroGlobal dialogo(dono);
    dialogo.SQL_MAINTABLE = pedido.sqlBase;
    dialogo.Criterio = TCriterioSelecao::le(pedido.criterio);
    dialogo.CONDICAO_EXTRA = pedido.condicaoExtra;
    dialogo.Classificacao = LeTextoVirgulas(pedido.orderBy);
    r.sql = dialogo.Filtro(*consulta, false);
    r.parametros = dialogo.ParametersValues;
    r.criterio = dialogo.Criterio.guarda();
    r.orderBy = TextoVirgulas(dialogo.Classificacao);
    return r;
}

} // namespace

void RegistraDialogosFiltro()
{
    RegistraFiltroGlobal2([](TF_EntryGrid5& dono) { return std::make_unique<TFiltroGlobal2Dialogo>(&dono); });
    RegistraFiltroGlobal(filtroGlobal);
}

} // namespace trelm
