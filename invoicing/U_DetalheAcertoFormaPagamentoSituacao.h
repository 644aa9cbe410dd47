#pragma once
// "Detalhes Forma Pagamento": a payment line of a settlement without producer invoice. The due
// date counts from the database's date; the percentage is kept within 100 % of the settlement's
// lines and fills an empty value from the net value, and a typed value sets its percentage.

#include "invoicing/C_DetalheAcertoFormaPagamento.h"

namespace trelm {

class TF_DetalheAcertoFormaPagamentoSituacao : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TF_DetalheAcertoFormaPagamentoSituacao(dataset::Query* linhas, const HospedeFormaPagamento& hospede, QWidget* parent);

    void DBEdit3Enter();
    void DBEdit3Exit();
    void DBEdit4Exit();

protected:
    QVariant Empresa() const override { return hospede_.Empresa(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    const HospedeFormaPagamento& hospede_;
};

} // namespace trelm
