#pragma once
// "Itens do Acerto Forma de Pagamento": a payment line of one of the settlements of a purchase
// order. The species is kept on the line; the due date counts from the database's date; the
// account proposed follows the order's transfer flag; the percentage fills an empty value.

#include "invoicing/C_DetalheAcertoFormaPagamento.h"

namespace trelm {

class TF_AcertoDetalheItem : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_AcertoDetalheItem(dataset::Query* linhas, const HospedeFormaPagamento& hospede, QWidget* parent);

    void DBEdit3Exit();

protected:
    QVariant Empresa() const override { return hospede_.Empresa(); }
    std::optional<double> EmpenhoProposto(std::optional<double> dias) override;

private:
    const HospedeFormaPagamento& hospede_;
};

} // namespace trelm
