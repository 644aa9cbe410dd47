#pragma once
// "Detalhe dos Itens  da Nota de Entrada": one item line of a service invoice, edited in the
// editor's line query. The line's defaults (the ICMS situation of the company's ICMS group), its
// arithmetic (the total follows unit, quantity, weight and price), the tax situation checks and
// the save checks; a posted line is applied at once and the ICMS/IPI lines regenerated.

#include "payables/C_NotaEntradaDetalheItem.h"

namespace trelm {

// The default ICMS situation of a new line of the invoice (code, description); empty when the
// company's ICMS group has none for the invoice's nature and region.
std::pair<QVariant, QVariant> SituacaoIcmsPadrao(const QVariant& sequencialNotaEntrada);

class TF_NotaEntradaDetalheItem : public TCF_NotaEntradaDetalheItem {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItem(TF_NotaEntradaDetalhe& editor);

    // The line total from unit, quantity, weight and price.
    void RecalculaTotal();
    void HabilitaPisCofins();
    // The IPI situation check (also a save check).
    void VerificaSituacaoIpi();

protected:
    void FormShow() override;

private:
    void padroes(dataset::Query& q);
    void antesDeGravar(dataset::Query& q);
    void depoisDeGravar(dataset::Query& q);
    void saidaSituacaoIcms();
    void saidaSituacaoPis();
};

} // namespace trelm
