#pragma once
// The order's situations as the state buttons see them: which button is on, with which picture
// and hint, on the list and on the editor; and the checks and statements of the state actions
// (closing, cancelling, calculating, approving and their undoing) that need no window.

#include "framework/trelm/U_TRELM.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::purchase_orders {

// Sets a flag of the editor's state for the life of the object, whatever the exit.
class Sinaliza {
public:
    explicit Sinaliza(bool& flag) : flag_(flag), anterior_(flag) { flag_ = true; }
    ~Sinaliza() { flag_ = anterior_; }
    Sinaliza(const Sinaliza&) = delete;
    Sinaliza& operator=(const Sinaliza&) = delete;

private:
    bool& flag_;
    bool anterior_;
};

// --- buttons -----------------------------------------------------------------------------
enum class Figura { Fechar, Cancelar, Calcular, Aprovar, Retorna };

struct EstadoBotao {
    std::optional<bool> habilitado; // none: left as it is
    Figura figura = Figura::Fechar;
    QString dica;
};

// The state buttons under the list's calendar. `aprovador`: the company approves orders and
// the session user is one of its approvers.
struct BotoesLista {
    EstadoBotao fechar, cancelar, calcular, aprovar;
};
std::optional<BotoesLista> BotoesEstadoLista(const QString& situacao, bool aprovador);

// What the negotiation controls (items, negotiated price, payment rows) become.
// Liberada: items, negotiated prices and payment forms editable (a pending order). Modificacao:
// the same, but the payment rows are only added or removed (a closed order under modification).
enum class Negociacao { Inalterada, Liberada, Modificacao, Recebida };

struct BotoesEditor {
    EstadoBotao fechar, cancelar, aprovar;
    std::optional<bool> modificar;      // "&Modificar"
    bool tabelaDesconto = false;        // the two discount table buttons
    bool mercadoFuturo = false;         // the futures check box
    Negociacao negociacao = Negociacao::Inalterada;
};
struct DireitosEditor {
    bool aprovador = false;             // APROVACAO_ORDEM_COMPRA 1 and the user approves
    bool cancelar = false;              // cancelar_ordem_compra_gado 1
    bool alteraTabelaDesconto = false;  // altera_tab_desconto_gado 1
};
// None: the situation (or an FE order with a modification number of 0) leaves the controls.
std::optional<BotoesEditor> BotoesEstadoEditor(const QString& situacao, const QVariant& idModificaOc,
                                               const DireitosEditor& direitos);

// The editor's "Acerto" (the order's settlement list): the first row of the order's settlements
// with invoices, one row per value of ENCERRADO with its highest invoice, lowest first.
struct PrimeiroAcertoComNota {
    bool comNota = false;   // the row's highest SEQUENCIAL_NOTA_ENTRADA is set
    bool encerrado = false; // ENCERRADO = 1
};
// On only where the installation generates the invoicing from the order, the order's batch
// prices are complete, it has settlements with invoices and is calculated (AC), its first such
// row closed or without invoice; off in every other case.
bool HabilitaAcertoOrdem(int geraFaturamentoOrdemCompra, bool linhasPrecoCompletas,
                         const std::optional<PrimeiroAcertoComNota>& primeiro, const QString& situacao);

// --- checks ------------------------------------------------------------------------------
// False when automatic approval within the tolerance is on while orders are not approved.
bool ParametrizacaoAprovacaoCoerente(int aprovacaoPrecoAcimaWf, int validarCotaOc, int aprovacaoOrdemCompra);

// How the closing step ends for an order that needed no justification.
bool AprovaAutomaticamente(int validarCotaOc, int aprovacaoPrecoAcimaWf);

// The percentages of the payment forms before the package closes: the message, or empty.
QString ValidaPercentuaisFormaPagamento(int quantidade, double soma);

// --- statements --------------------------------------------------------------------------
// The order's situation in the row, trimmed; "PE" when empty.
QString SituacaoOrdemCompra(const QVariant& ordem);
// One approval history row of that type.
void InsereLogAprovacao(const QString& tipo, const QVariant& ordem);
// The payment and cash check before closing or reopening: aborts after its message.
void ValidaFormaPagamento(const QVariant& ordem, const QVariant& empresa, int ativaAlcadaCompra);
// False, after the warning, when a transport planning of the order is finished.
bool ValidaPlanejamentos(const QVariant& ordem);
// An item awaiting the manager or a negotiated price above its table's tolerance.
bool PrecisaJustificativaPreco(const QVariant& ordem);
// The session user approves orders of the company.
bool EhAprovador(const QVariant& empresa);
bool TemRecebimento(const QVariant& ordem);
bool TemRecebimentoOuNotaProdutor(const QVariant& ordem);
bool TemAcertoNaoCancelado(const QVariant& ordem);
// The order's batch-price lines with unit price, invoice species, tax-list species, discount and
// net weight all set.
bool TemLinhasPrecoCompletas(const QVariant& ordem);
// The first row of the order's settlements with invoices (see HabilitaAcertoOrdem); none without.
std::optional<PrimeiroAcertoComNota> PrimeiroAcertoComNotaOrdem(const QVariant& ordem);
// The session user's employee row has that right set to 1.
bool DireitoFuncionario(const TrechoSQL& coluna);

} // namespace trelm::purchase_orders
