#pragma once
// "Acerto": the settlements with producer invoice of one purchase order (the order detail's
// "Acerto" button), and "Detalhe Acerto", one settlement's values, read-only, with its payment
// lines kept through the payment-line editor.

#include "framework/forms/U_DetailGrid5.h"
#include "framework/forms/U_EntryGrid5.h"
#include "invoicing/C_DetalheAcertoFormaPagamento.h"

class QLineEdit;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Acerto;

class TF_AcertoDetalhe : public TF_DetailGrid5, public HospedeFormaPagamento {
    Q_OBJECT
public:
    explicit TF_AcertoDetalhe(TF_Acerto& lista);

    dataset::Query* Q_FormaPagamento = nullptr;
    ui::DataGrid* DBGridPagamento = nullptr;
    QToolButton* B_IncluiForma = nullptr;
    QToolButton* B_AlteraForma = nullptr;
    QToolButton* B_ExcluiForma = nullptr;

    // What the payment-line editor reads of its host.
    QVariant Empresa() const override;
    QVariant IdAcerto() const override;
    double ValorLiquido() const override;
    QString SituacaoPagamento() const override { return situacao_pagamento_; }
    bool CompraTransferencia() const override;
    double EmpenhoTransferencia() const override;

    enum class Operacao { Inclui, Altera, Exclui };
    void OperacaoForma(Operacao operacao);
    // The line's account must be a leaf financial account of the order's company (or its head).
    void Q_FormaPagamentoBeforePost();

    // Nothing of the settlement itself is written here: its values are shown read-only.
    void Grava() override;

protected:
    void FormShow() override;

private:
    void abreFormas();
    QVariant campo(const char* nome) const;
    TF_Acerto& lista_;
    QString situacao_pagamento_;
};

class TF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget* parent = nullptr);
    ~TF_Acerto() override;

    double FIdOrdemCompraGado = 0;
    ui::DataGrid* DBGrid1 = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    TF_AcertoDetalhe* F_AcertoDetalhe = nullptr;

    void B_AlteraClick() override;

protected:
    void FormShow() override;
};

// The settlements of a purchase order, modally (registered for the order detail's "Acerto").
void MostraAcertosOrdem(QWidget* dono, const QVariant& ordemCompra);

} // namespace trelm
