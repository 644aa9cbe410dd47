#pragma once
// "Detalhes da Forma de Pagamento" of the recalculation over the tax price list: a promissory
// payment line. The due date counts from the database's date; no account is proposed.

#include "invoicing/C_DetalheAcertoFormaPagamento.h"

namespace trelm {

class TF_CalculoDetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_CalculoDetalheAcertoFormaPagamento(dataset::Query* linhas, const HospedeFormaPagamento& hospede, QWidget* parent);

protected:
    QVariant Empresa() const override { return hospede_.Empresa(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // This member's account description is not tied to the line: it stays empty.
    bool MostraDescricaoConta() const override { return false; }

private:
    const HospedeFormaPagamento& hospede_;
};

} // namespace trelm
