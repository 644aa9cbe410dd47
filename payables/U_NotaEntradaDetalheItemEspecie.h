#pragma once
// "Detalhes dos Itens da Nota de Entrada": one species line of an invoice generated for cattle,
// on the item dialog's designed controls. The unit is always the species' own; under NF-e an
// existing line keeps species, head count and price; the IPI situation cannot be picked.

#include "payables/C_NotaEntradaDetalheItem.h"

namespace trelm {

class TF_NotaEntradaDetalheItemEspecie : public TCF_NotaEntradaDetalheItem {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemEspecie(TF_NotaEntradaDetalhe& editor);

    void HabilitaPisCofins();
    void SituacaoIpi();

protected:
    void FormShow() override;

private:
    void padroes(dataset::Query& q);
    void antesDeGravar(dataset::Query& q);
    void depoisDeGravar(dataset::Query& q);
    void saidaEspecie();
};

} // namespace trelm
