#pragma once
// "Calculo do Faturamento de Entrada": the open settlement's incoming invoice recalculated over
// the state's tax price list, per batch or for the whole order, plain, with the day's
// surcharges or with a share of the difference embedded; an update writes the chosen values
// into the settlement and its invoice, and a promissory payment line "R" takes what the invoice
// leaves of the weighed value. The arithmetic lives in CalculoPauta, the writing in
// AtualizacaoPauta.

#include "framework/forms/U_DetailGrid5.h"
#include "invoicing/C_DetalheAcertoFormaPagamento.h"
#include "invoicing/AtualizacaoPauta.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace trelm {

class TF_FaturamentoDetalhe;
class TF_ItemFaturamentoDetalhe;
namespace ui {
class DataGrid;
}

class TF_CalculoFaturamentoEntrada : public TF_DetailGrid5, public HospedeFormaPagamento {
    Q_OBJECT
public:
    TF_CalculoFaturamentoEntrada(TF_FaturamentoDetalhe* cabecalho, QWidget* parent = nullptr);

    double lote = 0;
    double id_entidade = 0;
    double ValorRandomico = 0;
    double ValorCalc = 0;
    int situacao_atual = 0;
    int situacao = 0;
    bool pauta = false;
    bool calculo = false;

    QRadioButton* RadioButton1 = nullptr;  // "Cálculo para a Ordem de Compra"
    QRadioButton* RadioButton2 = nullptr;  // "Cálculo por Lote"
    QTableWidget* DBGrid1 = nullptr;       // the tax-list values
    QTableWidget* DBGrid2 = nullptr;       // the calculation
    ui::DataGrid* DBGrid3 = nullptr;       // the "R" payment lines
    QLabel* L_TotaisPauta = nullptr;
    QLabel* L_TotaisCalculo = nullptr;
    QLabel* L_AliquotaFunrural = nullptr;
    QLabel* L_AliquotaFunrural2 = nullptr;
    QLabel* L_ValorFunrural = nullptr;
    // The Funrural figures beside their captions: the tax list's rate, the calculation's rate and value.
    QLabel* V_AliquotaFunrural = nullptr;
    QLabel* V_AliquotaFunrural2 = nullptr;
    QLabel* V_ValorFunrural = nullptr;
    QCheckBox* CheckBox1 = nullptr;        // "&Integral"
    QLineEdit* E_Percentual = nullptr;     // "% Sobre o Valor da Pauta"
    QPushButton* SpeedButton1 = nullptr;   // run
    QPushButton* SpeedButton2 = nullptr;   // "Atualiza Acerto com Valores Calculados"
    QPushButton* SpeedButton3 = nullptr;   // "Exclui Item da Oferta"
    QPushButton* SpeedButton4 = nullptr;   // "Atualiza Acerto com Valores da Pauta"
    QPushButton* SpeedButton5 = nullptr;   // "Altera Item da Oferta"
    QPushButton* SpeedButton6 = nullptr;   // "Insere Acréscimo para a Pauta"
    QPushButton* SpeedButton7 = nullptr;   // "Atualiza Valores acrescentando o Valor Acréscimo"
    QPushButton* SpeedButton8 = nullptr;   // "Imprimir Nota Promissória"
    dataset::Query* Q_AcertoFormaPagamento = nullptr;

    // What the lists show now.
    const invoicing::ValoresPauta& ValoresPauta() const { return valores_; }
    const std::optional<invoicing::CalculoEmbutido>& Calculo() const { return calculado_; }

    void AtivaQueryValoresPauta();
    void AtivaQueryPagamento();
    void AtualizaAcerto();
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();

    // --- the payment-line editor's host -----------------------------------------------------
    QVariant Empresa() const override;
    QVariant IdAcerto() const override;
    double ValorLiquido() const override;
    QString SituacaoPagamento() const override { return situacao_pagamento_; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    enum class Forma { Ordem, Lote, Acrescimo };
    QVariant acerto(const char* campo) const;
    QVariant parametro(const char* campo) const;
    QVariant ordem() const;
    QString tipoEntidade() const;
    invoicing::ParametrosPauta parametros(bool porLote, bool acrescimo) const;
    std::vector<invoicing::FontePauta> fontes(bool porLote, bool acrescimo) const;
    double romaneio(bool porLote) const;
    void abreValores(Forma forma);
    void mostraValores();
    void mostraCalculo();
    void atualizaAcerto(const invoicing::FonteAtualizacao& fonte);
    void novaLinhaR();
    void editaLinha(int acao);
    void Q_AcertoFormaPagamentoAfterInsert();
    void Q_AcertoFormaPagamentoBeforePost();
    void habilitaAcrescimo();

    TF_FaturamentoDetalhe* cabecalho_;
    invoicing::ValoresPauta valores_;
    std::optional<invoicing::CalculoEmbutido> calculado_;
    std::vector<invoicing::FontePauta> fontesCalculo_;
    invoicing::ParametrosPauta parametrosCalculo_;
    QString situacao_pagamento_;
    QPointer<TCF_DetalheAcertoFormaPagamento> editor_;
    bool gravou_ = false;  // an update was written into the settlement
};

} // namespace trelm
