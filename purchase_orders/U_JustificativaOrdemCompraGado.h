#pragma once
// "Justificativa Ordem de Compra Gado": why an order is cancelled, typed into the order's
// cancellation justification and saved with "&Gravar". Closing the window any other way leaves
// the typed text in the record, unsaved; the caller goes on with the cancellation either way.

#include "framework/forms/U_Single_Form5.h"

class QPlainTextEdit;

namespace trelm {

namespace dataset {
class Query;
}

class TF_JustificativaOrdemCompraGado : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `ordem`: the order list's dataset, positioned on the order.
    explicit TF_JustificativaOrdemCompraGado(dataset::Query& ordem, QWidget* parent = nullptr);
    ~TF_JustificativaOrdemCompraGado() override;

    QPlainTextEdit* DBMemo1 = nullptr;

    void B_SairClick() override;
    // However the window closes, the memo's text reaches the record.
    void done(int resultado) override;

protected:
    void FormShow() override;

private:
    dataset::Query& ordem_;
};

} // namespace trelm
