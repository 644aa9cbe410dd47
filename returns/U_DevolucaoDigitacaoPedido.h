#pragma once
// "Digitação Pedido": the sales order that re-invoices returned goods. The header is the return
// wizard's Q_Pedido, adopted as the main table; the "&Produtos" tab holds the items copied from
// the return with their prices checked against the price table (ItensPedidoDevolucao). Closing
// removes an order left without items or with an unpriced item, and gives a confirmed order its
// loading. The same window shows an existing order as a view (Visualiza), which changes nothing.

#include "framework/forms/U_DetailGrid2.h"
#include "returns/ItensPedidoDevolucao.h"
#include "returns/PedidoDevolucao.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QDoubleSpinBox;

namespace trelm {

class TF_DevolucaoMercadoriaAssistente;
namespace ui {
class DataGrid;
class GridModel;
}

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2, public returns::EntradaPedido {
    Q_OBJECT
public:
    // The wizard owns the order dataset and the return context the window works for.
    TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente& assistente, QWidget* parent = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    // Settings and state read by the order's checks and by the openers.
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido_;
    int especie_pagamento_cliente_ = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // The receivable the customer's history shows beside the order ("&Devolução").
    double titulo_receber_historico = 0;

    // EntradaPedido
    QString vFiltro_digitacao_pedido() const override { return vFiltro_digitacao_pedido_; }
    bool especie_pagamento_cliente() const override { return especie_pagamento_cliente_ == 1; }
    bool tabelaPrecoHabilitada() const override;
    int visualizarPedidos() const override;
    void focaEquipeVenda() override;

    // The existing order on Q_Pedido as a view: every control disabled but "&Sair"; closing
    // deletes nothing and creates no loading. Visualiza shows it modally; PreparaVisualizacao
    // leaves the showing to the caller.
    void Visualiza(dataset::Query& pedido);
    void PreparaVisualizacao(dataset::Query& pedido);

    dataset::Query* Q_Item_Pedido = nullptr;
    dataset::Query* Q_Credito_Cliente = nullptr;
    dataset::Query* Q_Peso = nullptr;
    dataset::Query* Q_VerificaPermissao = nullptr;
    dataset::Query* Q_Cliente = nullptr;

    QLineEdit* DBEdit2 = nullptr;        // company
    QLabel* L_Empresa = nullptr;
    QLabel* L_NumeroPedido = nullptr;
    QWidget* Panel_RegiaoVenda = nullptr;
    QLineEdit* DBEdit7 = nullptr;        // sales region
    QLabel* L_Regiao = nullptr;
    QLabel* L_Data = nullptr;
    QCheckBox* CheckBox1 = nullptr;      // delivery date
    QDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    QWidget* Panel_EquipeVenda = nullptr;
    QLineEdit* dbEquipeVenda = nullptr;
    QLabel* L_Equipe = nullptr;
    QLineEdit* DBEdit1 = nullptr;        // agent
    QLabel* L_Agente = nullptr;
    QLineEdit* DBEdit4 = nullptr;        // customer
    QLabel* L_Cliente = nullptr;
    QWidget* Panel_Secao = nullptr;
    QLineEdit* DBEdit9 = nullptr;        // commercial section
    QLabel* L_Secao = nullptr;
    QLineEdit* DBEdit3 = nullptr;        // category
    QLabel* L_Categoria = nullptr;
    QLineEdit* DBEdit5 = nullptr;        // price table
    QLabel* L_Tabela = nullptr;
    QLineEdit* DBEdit6 = nullptr;        // payment condition
    QLabel* L_Condicao = nullptr;
    QLineEdit* DBEdit11 = nullptr;       // billing species
    QLabel* L_Especie = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* b_EquipeVenda = nullptr;
    QToolButton* b_representante = nullptr;
    QToolButton* B_Cliente = nullptr;
    QToolButton* b_secao = nullptr;
    QToolButton* B_Categoria = nullptr;
    QToolButton* B_TabelaPreco = nullptr;
    QToolButton* B_CondicaoPagamento = nullptr;
    QToolButton* B_EspeciePagamento = nullptr;
    QToolButton* b_adiciona = nullptr;
    QToolButton* b_Composicao = nullptr;
    QToolButton* b_devolucao = nullptr;
    QGroupBox* GroupCredito = nullptr;
    QLabel* L_Situacao = nullptr;
    QLabel* L_LimitePedido = nullptr;
    QLabel* L_LimiteCredito = nullptr;
    QLabel* L_Debito = nullptr;
    QLabel* L_Saldo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabProdutos = nullptr;
    QWidget* TabObservacoes = nullptr;
    QWidget* TabDescontos = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::GridModel* ModeloItens = nullptr;
    QToolButton* SpeedButton4 = nullptr; // deletes the current item
    QLabel* L_ValorTotal = nullptr;
    QLabel* L_PesoTotal = nullptr;
    QPlainTextEdit* MemoNota = nullptr;
    QPlainTextEdit* MemoExpedicao = nullptr;
    QPlainTextEdit* MemoRomaneio = nullptr;
    QWidget* Panel_Promocional = nullptr;
    QWidget* Panel_Especial = nullptr;
    QWidget* Panel_Financeiro = nullptr;
    QDoubleSpinBox* SpinPromocional = nullptr;
    QDoubleSpinBox* SpinEspecial = nullptr;
    QDoubleSpinBox* SpinFinanceiro = nullptr;

    void FormShow() override;
    bool FormCloseQuery() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void b_devolucaoClick();
    void Visualiza_Descontos();
    void CheckBox1Click();
    // The exit steps and search buttons of the header fields.
    void DBEdit2Exit();
    void DBEdit7Exit();
    void dbEquipeVendaExit();
    void DBEdit1Exit();
    void DBEdit4Exit();
    void DBEdit9Exit();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit11Exit();
    void Pesquisa(QLineEdit* campo);
    // Items.
    void b_adicionaClick();
    void b_ComposicaoClick();
    void SpeedButton4Click();
    // Leaving "Unitário" or "Quantidade": the shown total of the current item.
    void RecalculaTotal();
    // A key in the "Und" column of the item being edited.
    void TeclaUnidade(int tecla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool editandoPedido() const;
    bool inserindoPedido() const;
    QVariant valor(const char* campo) const;
    void define(const char* campo, const QVariant& v);
    bool alterado() const;
    void gravaPedidoDireto();
    void abreCredito();
    void abreItens();
    void abreItens(const QVariant& pedido);
    void abrePeso();
    void habilita(QLineEdit* campo, QToolButton* botao, bool sim);
    void representanteConectado();
    void aoAbrirCliente();
    void itemAntesGravar();
    void itemDepoisGravar();

    TF_DevolucaoMercadoriaAssistente& assistente_;
    bool visualizacao_ = false;
    // The database user as an agent (its entity code and type), when it is one.
    bool vRepresentanteDigitando_ = false;
    double vCodigoRepresentanteConectado_ = 0;
    QString vTipoRepresentante_;
    QList<QLineEdit*> campos_;
};

namespace returns {
// Shows an existing order as a view in the order entry, over a wizard created unshown for it;
// `tituloReceber` (0: none) is the receivable the customer's history shows beside it.
void MostraPedidoDevolucao(QWidget* dono, double pedido, bool historico, double tituloReceber);
// The same view, prepared and not shown (the host's menu shows it); the wizard and its context
// go with the window.
QDialog* CriaPedidoDevolucao(QWidget* dono, double pedido, bool historico, double tituloReceber);
} // namespace returns

} // namespace trelm
