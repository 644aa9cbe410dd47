#pragma once
// "Detalhes do Acerto": one settlement row of a cattle invoice, bound to the editor's settlement
// list. Its first save as a new row writes the invoice's advance and Funrural rows (marked with
// the settlement); every save recomputes the invoice's ICMS credited at origin; deleting removes
// the settlement's advance rows. The lots are linked and unlinked at once, after the row is saved.

#include "payables/C_NotaEntradaAcerto.h"

namespace trelm {

class TF_NotaEntradaDetalhe;

class TF_NotaEntradaAcerto : public TCF_NotaEntradaAcerto {
    Q_OBJECT
public:
    explicit TF_NotaEntradaAcerto(TF_NotaEntradaDetalhe& editor);
    ~TF_NotaEntradaAcerto() override;

    TF_NotaEntradaDetalhe& Editor;

    void B_OrdemCompraClick();
    void B_NotaFiscalProdutorClick();
    void B_IncluirLoteClick();
    void B_ExcluirLoteClick();
    void VisualizaDadosReaisClick();
    void Grava() override;

protected:
    void FormShow() override;

private:
    void padroes(dataset::Query& q);
    void depoisDeGravar(dataset::Query& q);
    void reabreLotes();
    // Saves a row being added or changed and puts it back into edit mode.
    void salvaLinha();

    bool adiantamentosGravados_ = false;
};

} // namespace trelm
