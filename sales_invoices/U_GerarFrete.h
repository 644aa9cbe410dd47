#pragma once
// "Gerar Frete": the sender, price, cargo nature, carrier, payer, weights and remark of the freight
// of the notes selected in "Notas Faturadas", handed to the database, which creates the loading's
// freight documents; the freight documents browse opens afterwards. The company's parameters
// choose the manual mode (a price per tonne over the notes' weight) or the automatic one (the
// orders' gross weights and freight values).

#include "framework/forms/U_Single_Form.h"
#include "sales_invoices/GeracaoFrete.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace trelm {

class TF_Nota_Faturada;

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarFrete(TF_Nota_Faturada& notas, QWidget* parent = nullptr);

    QToolButton* B_GerarFrete = nullptr;
    QGroupBox* GroupRemetente = nullptr;
    QGroupBox* GroupManual = nullptr;
    QGroupBox* GroupAutomatico = nullptr;
    QLineEdit* NumEdit1 = nullptr; // sender entity
    QLineEdit* NumEdit2 = nullptr; // freight price
    QLineEdit* NumEdit3 = nullptr; // cargo nature (manual)
    QLineEdit* NumEdit4 = nullptr; // notes' weight
    QLineEdit* NumEdit5 = nullptr; // weight to charge
    QLineEdit* NumEdit6 = nullptr; // value per tonne
    QLineEdit* NumEdit7 = nullptr; // item quantity
    QLineEdit* NumEdit9 = nullptr; // cargo nature (automatic)
    QLineEdit* Edit1 = nullptr;    // carrier
    dataset::Query* Q_FretePedidoAutomatico = nullptr; // the orders' freight of an automatic loading
    QToolButton* B_Remetente = nullptr;
    QToolButton* B_Preco = nullptr;
    QToolButton* B_Natureza = nullptr;
    QToolButton* B_NaturezaAutomatica = nullptr;
    QToolButton* B_Transportadora = nullptr;
    QLabel* lbRemetente = nullptr;
    QLabel* lbUF = nullptr;
    QLabel* lbPreco = nullptr;
    QLabel* lbTipoFrete = nullptr;
    QLabel* lbNatureza = nullptr;
    QLabel* lbNaturezaAutomatica = nullptr;
    QLabel* lbTransportadora = nullptr;
    QButtonGroup* RG_QuemPaga = nullptr;   // 0 "Pago", 1 "A Pagar"
    QButtonGroup* RG_TipoFrete = nullptr;  // 0 "Carne", 1 "Farinha", 2 "Sebo"
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* B_ObservacaoPadrao = nullptr;
    QToolButton* B_ObservacaoTransporte = nullptr;

    bool automatico = false;
    QVariant sequencialRomaneio;
    QVariant empresa;

    void NumEdit1Exit();
    // False when the price was refused (the focus is back in its edit).
    bool NumEdit2Exit();
    void NaturezaExit(QLineEdit* edit, QLabel* descricao);
    void Edit1Exit();
    void PesquisaRemetente();
    void PesquisaPreco();
    void PesquisaNatureza(QLineEdit* edit, QLabel* descricao);
    void PesquisaTransportadora();
    void InsereObservacaoPadrao();
    void InsereObservacaoTransporte();
    void B_GerarFreteClick();
    sales_invoices::DadosGerarFrete Dados() const;

protected:
    void FormShow() override;

private:
    void ModoAutomatico(bool automatico);
    void defineObservacao(const QString& texto);
    bool observacaoDoPrograma_ = false;
    TF_Nota_Faturada& notas_;
};

} // namespace trelm
