#pragma once
// "Justificativa Adiantamento Acerto": why the rancher's pending advances were left out of the
// settlement, written to the settlement's advance log before the detail window may close.

#include "framework/forms/U_Single_Form5.h"

class QPlainTextEdit;

namespace trelm {

class TF_ItemFaturamentoDetalhe;

class TF_ItemFaturamentoDetalheJustificativaAdiantamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheJustificativaAdiantamento(TF_ItemFaturamentoDetalhe* detalhe);

    QPlainTextEdit* M_Justificativa = nullptr;
    QToolButton* b_Confirmar = nullptr;

    void b_ConfirmarClick();

protected:
    void FormShow() override;

private:
    TF_ItemFaturamentoDetalhe* detalhe_;
};

} // namespace trelm
