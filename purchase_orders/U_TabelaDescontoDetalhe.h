#pragma once
// "Tabela Desconto Detalhe": the order's percentage of one of its discount rows (species, weighing
// class, typification and quality shown; the keys are typed only for a new row, which this editor
// never makes).

#include "framework/forms/U_DetailGrid5.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

class TF_OrdemCompraDetalhe;

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TabelaDescontoDetalhe(TF_OrdemCompraDetalhe& editor);

    TF_OrdemCompraDetalhe& Editor;
    int vCodigoEmpresa = 0;
    QLineEdit* edtEspecie = nullptr;
    QLineEdit* edtClassificacao = nullptr;
    QLineEdit* edtTipificacao = nullptr;
    QLineEdit* edtQualidade = nullptr;
    QToolButton* btnEspecie = nullptr;
    QToolButton* btnClassificacao = nullptr;
    QToolButton* btnTipificacao = nullptr;
    QToolButton* btnQualidade = nullptr;
    QLineEdit* edtDescEspecie = nullptr;
    QLineEdit* edtDescClassificacao = nullptr;
    QLineEdit* edtDescTipificacao = nullptr;
    QLineEdit* edtDescQualidade = nullptr;
    QLineEdit* edtEmpresa = nullptr;
    QLineEdit* edtDesconto = nullptr;

    // The keys and their searches only for a new row; the focus on the first editable field.
    void HabilitaChaves();

protected:
    void FormShow() override;
};

} // namespace trelm
