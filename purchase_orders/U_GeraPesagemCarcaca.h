#pragma once
// "Gera Pesagem das Carcaças": generated carcass weighings for the order editor's current
// batch, and the undo of the last run.

#include "framework/forms/U_Single_Form5.h"
#include "purchase_orders/GeracaoPesagem.h"

#include <QDateTime>
#include <QVariant>

#include <memory>

class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace trelm {

// What the window reads of the editor's current batch and of the order list's current order.
struct LoteGeracao {
    qlonglong idLoteAbate = 0;
    QVariant dataInicio;      // the batch's slaughter start (null when none)
    int quantidadePrevista = 0; // the batch's expected head count (QUANTIDADE_PREVISTA of the batch row)
    QVariant ordem;           // "Número Ordem Compra"
    QVariant dataAbate;       // "Data Abate"
};

class TF_GeraPesagemCarcaca : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The generator is seeded from the clock unless one is given.
    TF_GeraPesagemCarcaca(const LoteGeracao& lote, QWidget* parent = nullptr,
                          std::unique_ptr<purchase_orders::GeradorAleatorio> gerador = {});
    ~TF_GeraPesagemCarcaca() override;

    QSpinBox* NumEdit1 = nullptr;       // "Quantidade Cabeças"
    QSpinBox* NumEdit3 = nullptr;       // "Espécie"
    QToolButton* SpeedButton12 = nullptr;
    QLabel* Label9 = nullptr;           // the species' description
    QDoubleSpinBox* NumEdit2 = nullptr; // "Média"
    QDateTimeEdit* AdrockDateTimeEdit1 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "&Desfazer"
    QToolButton* SpeedButton1 = nullptr; // "&Sair"

    void B_SairClick() override; // "&Executa"
    void SpeedButton2Click();
    void NumEdit1Exit();
    void NumEdit3Exit();
    void SpeedButton12Click();

    purchase_orders::GeracaoPesagens& geracao() { return geracao_; }

private:
    LoteGeracao lote_;
    std::unique_ptr<purchase_orders::GeradorAleatorio> gerador_;
    purchase_orders::GeracaoPesagens geracao_;
};

} // namespace trelm
