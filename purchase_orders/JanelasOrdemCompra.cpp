/*
 * Holds three replaceable callbacks for the order list, each in a function-local static.
 * Registering swaps the new one in and returns the old, so a caller can put it back. The readers
 * return the live slot, empty until something is registered.
 */
#include "purchase_orders/JanelasOrdemCompra.h"

namespace trelm::purchase_orders {

namespace {
// Built on first use, so a registration made during another unit's static initialisation finds it
// ready.
AbreEditorOrdemCompra& editor()
{
    static AbreEditorOrdemCompra e;
    return e;
}
ReprocessaSaldoAlcada& reprocessa()
{
    static ReprocessaSaldoAlcada r;
    return r;
}
AbreReclassificacaoPesagens& reclassificacao()
{
    static AbreReclassificacaoPesagens r;
    return r;
}
} // namespace

AbreReclassificacaoPesagens RegistraReclassificacaoPesagens(AbreReclassificacaoPesagens abre)
{
    AbreReclassificacaoPesagens anterior = std::move(reclassificacao());
    reclassificacao() = std::move(abre);
    return anterior;
}

const AbreReclassificacaoPesagens& ReclassificacaoPesagens() { return reclassificacao(); }

AbreEditorOrdemCompra RegistraEditorOrdemCompra(AbreEditorOrdemCompra abre)
{
    AbreEditorOrdemCompra anterior = std::move(editor());
    editor() = std::move(abre);
    return anterior;
}

const AbreEditorOrdemCompra& EditorOrdemCompra() { return editor(); }

ReprocessaSaldoAlcada RegistraReprocessaSaldoAlcada(ReprocessaSaldoAlcada passo)
{
    ReprocessaSaldoAlcada anterior = std::move(reprocessa());
    reprocessa() = std::move(passo);
    return anterior;
}

void ReprocessaSaldoPelaOC(const QVariant& empresa, const QVariant& ordem)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (reprocessa())
        reprocessa()(empresa, ordem);
}

} // namespace trelm::purchase_orders
