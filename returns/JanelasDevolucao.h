#pragma once
// What other subsystems reach of the returns of goods: the return context that the sales
// module's return window fills and hands to the return wizard, the wizard's entry, and the
// follow-up windows that other subsystems register for the wizard's action buttons (until one is
// registered its button answers that it is not available yet).

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QWidget;

namespace trelm::returns {

// One returned product of the return.
struct ItemDevolucao {
    qlonglong SEQUENCIAL_PRODUTO = 0;
    double DESCONTO = 0;      // discount value
    double QUANTIDADE = 0;    // returned quantity
};

// The company's receivable instruction codes a return uses (null when not set).
struct ParametrosDevolucao {
    QVariant codigo_instrucao_parcial;
    QVariant codigo_instrucao_integral;
    QVariant CODIGO_BONIFICACAO;
    QVariant CLASSIFICACAO_SEM_ENVIO;
    QVariant devolucao_outra_venda_s_envio;
};

// The state of the opening return window that the wizard reads and writes; the opener owns it.
// The receivables windows opened for a return read it too (the parameters and the two queries).
class ContextoDevolucao {
public:
    virtual ~ContextoDevolucao() = default;

    int Modalidade = 0;        // 0..8, the kinds of FluxoAssistente.h
    int Abrangencia = 0;       // 0 "Parcial", 1 "Integral"
    bool QuebraPeso = false;
    qlonglong Empresa = 0;
    qlonglong Pedido = 0;      // the returned order
    qlonglong NotaSaida = 0;   // the returned invoice
    int PedidoAgrupado = 0;    // 1: invoiced within an order distribution
    qlonglong Cliente = 0;
    qlonglong ClientePagar = 0;
    double ValorDevolucao = 0;
    QVariant IdDevolucao;      // the registered return
    bool Concluido = false;
    int AssistenteAberto = 0;
    std::vector<ItemDevolucao> Itens;
    ParametrosDevolucao Parametros;
    QString SqlTitulosPedido;  // open receivables of an order (parameter SEQUENCIAL_PEDIDO)
    QString SqlTitulosAbertos; // open receivables the settlement window lists
    QString Placa;
    QString Lacre;
    QVariant Transportadora;

    // Gives the item at `indice` back (the opener's own work); the default removes the row.
    virtual void RemoverItem(size_t indice)
    {
        if (indice < Itens.size())
            Itens.erase(Itens.begin() + std::ptrdiff_t(indice));
    }
};

// The wizard's entry for the return window: shows it modally over the context; afterwards the
// context's Concluido and IdDevolucao tell the outcome.
void AbreAssistenteDevolucao(ContextoDevolucao& contexto, QWidget* dono);

// A follow-up window of the wizard, registered by the subsystem that owns it: it runs modally
// over the context and tells whether its work was done (the page's button waiting for it is
// then enabled).
enum class PassoDevolucao {
    Instrucao,          // bank instructions on the order's receivables
    InstrucaoIntegral,  // the full-return instruction
    BaixaTitulo,        // settlement of titles
    GerarPedido,        // the new order for the returned goods
    ExportacaoProdutos, // transfer of shipped boxes to the new order
    ExportacaoManual,   // manual shipped quantities of the new order
    TituloPagar,        // a payable for the discount
    TituloReceber,      // a new receivable
};
using JanelaPassoDevolucao = std::function<bool(ContextoDevolucao& contexto, QWidget* dono)>;
// The caption of a step's window, for the message of one not available yet.
QString TituloPasso(PassoDevolucao passo);
JanelaPassoDevolucao RegistraPassoDevolucao(PassoDevolucao passo, JanelaPassoDevolucao janela);
// Runs the registered window; with none, says it is not available yet and answers false.
bool ExecutaPassoDevolucao(PassoDevolucao passo, ContextoDevolucao& contexto, QWidget* dono);

} // namespace trelm::returns
