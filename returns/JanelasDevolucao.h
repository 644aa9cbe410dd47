#pragma once
// What other subsystems reach of the returns of goods: the return context that the sales
// module's return window fills and hands to the return wizard, the wizard's entry, and the
// follow-up windows that other subsystems register for the wizard's action buttons at start-up
// (a test that empties one gets a plain "not registered" message from its button).

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QWidget;

namespace trelm::returns {

// One returned product of the return.
struct ItemDevolucao {
    ItemDevolucao() = default;
    ItemDevolucao(qlonglong produto, double desconto, double quantidade)
        : SEQUENCIAL_PRODUTO(produto), DESCONTO(desconto), QUANTIDADE(quantidade) {}

    qlonglong SEQUENCIAL_PRODUTO = 0;
    double DESCONTO = 0;      // value credited for the returned quantity
    double QUANTIDADE = 0;    // returned quantity
    // What the order of the returned goods copies of it.
    QString TIPO_UNIDADE_MEDIDA = QStringLiteral("P"); // "U" sold by unit, "P" by weight
    double QUANTIDADE_CAIXAS = 0;
    double valor_unitario = 0;
    QVariant UNIDADE_MEDIDA_FATURAMENTO;
    QVariant QUANTIDADE_FATURAMENTO;
    QVariant VALOR_UNITARIO_FATURAMENTO;
    QVariant VALOR_UNITARIO_TABELA;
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
    // The return's totals and its order's commission composition, as the bank-instruction
    // window of a return reads them for the complements.
    double TOTAL_GERAL = 0;
    double TOTAL_DESCONTO = 0;
    double TOTAL_DESCONTO_2 = 0;
    double TOTAL_VALOR_ICMS_ST = 0;
    double DESCONTO_SOBREPRECO = 0;
    QString COMPOSICAO;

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
// The caption of a step's window, for the message of one not registered.
QString TituloPasso(PassoDevolucao passo);
JanelaPassoDevolucao RegistraPassoDevolucao(PassoDevolucao passo, JanelaPassoDevolucao janela);
// Runs the registered window; with none, says it is not registered and answers false.
bool ExecutaPassoDevolucao(PassoDevolucao passo, ContextoDevolucao& contexto, QWidget* dono);

// What the wizard hands the bank-instruction window ("Instruções") of a return: the receivables
// to list (the context's SqlTitulosPedido with its SEQUENCIAL_PEDIDO), the instruction code to
// preset (null: none) with its description, and which controls stay locked (`integral`: the
// full-return step locks fewer). Each instruction recorded there is related to the context's
// IdDevolucao. The window owns its errors and answers how many instructions it left recorded;
// the wizard goes on after it in any case, and says so when none was.
struct InstrucaoDevolucao {
    QString sqlTitulos;
    double sequencialPedido = 0;
    QVariant codigoInstrucao;
    QString descricaoInstrucao;
    bool integral = false;
};
using JanelaInstrucaoDevolucao = std::function<int(ContextoDevolucao& contexto, const InstrucaoDevolucao& uso, QWidget* dono)>;
// Registered by the owner of the instruction window; returns the previous one. Without one, the
// wizard's instruction buttons run the plain Instrucao step (a test's).
JanelaInstrucaoDevolucao RegistraInstrucaoDevolucao(JanelaInstrucaoDevolucao janela);

// What the wizard hands the settlement window ("Liquidação de Títulos") of a return: a full
// return or not, and the customer whose open receivables (the context's SqlTitulosAbertos) it
// lists, with its name; the company, date, search kind and customer stay locked.
struct BaixaDevolucao {
    bool integral = false;
    qlonglong cliente = 0;
    QString razaoSocial;
};
using JanelaBaixaDevolucao = std::function<void(ContextoDevolucao& contexto, const BaixaDevolucao& uso, QWidget* dono)>;
JanelaBaixaDevolucao RegistraBaixaDevolucao(JanelaBaixaDevolucao janela);

// The instruction code a return presets: from the context's parameters by kind, weight loss and
// scope (null when the kind presets none). `integral`: the full-return step, which presets only
// the partial or full-return code of kinds 0 and 1.
QVariant CodigoInstrucaoDevolucao(const ContextoDevolucao& contexto, bool integral);

} // namespace trelm::returns
