#pragma once
// "Assistente - Devolução Mercadoria": guides the clerk through the follow-up of one return of
// goods (reason, registration against the returned order, instructions, settlement, new order,
// payable or receivable) over the return context that the return window hands over. The walk
// between its pages is ReturnWizardFlow's; the database work is RegistroDevolucao's.

#include "returns/FluxoAssistente.h"
#include "returns/JanelasDevolucao.h"
#include "returns/PedidoDevolucao.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace trelm {

class TF_DevolucaoMercadoriaAssistente : public QDialog {
    Q_OBJECT
public:
    TF_DevolucaoMercadoriaAssistente(returns::ContextoDevolucao& contexto, QWidget* parent = nullptr);

    returns::ContextoDevolucao& Contexto() { return contexto_; }
    const returns::ReturnWizardFlow& Fluxo() const { return fluxo_; }

    // The wizard's state.
    double pedido = 0;
    qlonglong sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    bool titulo_devolucao = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;
    int v_controla_numeracao_pedido = 0;

    // The order for the returned goods, typed in the order entry (cached updates, UPD_Pedido).
    dataset::Query* Q_Pedido = nullptr;
    // The order entry editing Q_Pedido gives its settings for the checks (none: neutral ones).
    void DefineEntradaPedido(returns::EntradaPedido* entrada) { entradaPedido_ = entrada; }

    QStackedWidget* Notebook = nullptr;
    std::array<QWidget*, returns::kPaginas> Paginas{};
    QPushButton* B_Cancelar = nullptr;
    QPushButton* B_Voltar = nullptr;
    QPushButton* B_Avancar = nullptr;
    // Pagina0
    QPushButton* B_GerarPedido = nullptr;
    // Pagina6: the reason
    QLineEdit* CurrencyEdit1 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QLabel* Label_Motivo = nullptr;
    QToolButton* SpeedButton21 = nullptr;
    // Pagina10: the rebate order
    QLineEdit* CurrencyEdit2 = nullptr;
    QToolButton* SpeedButton38 = nullptr;
    // Pagina11
    QRadioButton* rbInstrucao = nullptr;
    QRadioButton* rbTituloPagar = nullptr;
    // The follow-up buttons by page (Pagina1, 2, 3, 4, 5, 7, 8, 9).
    QPushButton* B_Instrucao1 = nullptr;
    QPushButton* B_InstrucaoIntegral = nullptr;
    QPushButton* B_BaixaTitulo = nullptr;
    QPushButton* B_NovoPedido = nullptr;
    QPushButton* B_Instrucao5 = nullptr;
    QPushButton* B_TituloReceber = nullptr;
    QPushButton* B_ExportacaoProdutos = nullptr;
    QPushButton* B_ExportacaoManual = nullptr;
    QPushButton* B_Instrucao9 = nullptr;
    QPushButton* B_TituloPagar9 = nullptr;

    void FormShow();
    void B_GerarPedidoClick();
    void SpeedButton2Click();   // forward (rule F on Pagina0)
    void SpeedButton5Click();   // back
    void SpeedButton25Click();  // cancel
    void SpeedButton17Click();  // reason pick list
    void CurrencyEdit1Exit();
    void SpeedButton21Click();  // the reasons register
    void SpeedButton38Click();  // rebate order pick list
    void CurrencyEdit2Exit();
    // The follow-up steps.
    void B_InstrucaoClick(int pagina); // Pagina1, 5 and 9
    void SpeedButton6Click();          // Pagina2: full-return instruction
    void B_BaixaTituloClick();         // Pagina3
    void B_NovoPedidoClick();          // Pagina4
    void B_TituloReceberClick();       // Pagina7
    void TituloPagar(int pagina);      // Pagina0 (kind 7), 9 and 11

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* criaPagina(int numero, const QStringList& linhas);
    QPushButton* botaoAcao(int pagina, const char* nome, const QString& texto);
    void passo(returns::PassoDevolucao passo);
    // Runs the registered instruction window; the page buttons follow (`depois`) whatever it did.
    void instrucao(const returns::InstrucaoDevolucao& uso, void (returns::ReturnWizardFlow::*depois)());
    void aplica(returns::Efeito efeito);
    void atualizaBotoes();
    void conclui();

    returns::ContextoDevolucao& contexto_;
    returns::ReturnWizardFlow fluxo_;
    bool mostrado_ = false;
    returns::EntradaPedido* entradaPedido_ = nullptr;
};

} // namespace trelm
