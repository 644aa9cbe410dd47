#pragma once
// The arithmetic and the decision tables of the slaughter batches, their price lines, their
// editing, the contract prices and the release for invoicing, as plain functions: the editor's
// batch pages call them with what they read, the tests call them with tables of cases.

#include <QString>

#include <optional>

namespace trelm::purchase_orders {

// Funrural rate (percent) of a line when the order carries none.
inline constexpr double kAliquotaFunruralPadrao = 2.3;
// Kilograms in an arroba.
inline constexpr double kQuilosArroba = 15.0;

// The editor's money rounding: ties to even at `digitos` decimals (always called with 2).
double Redonda(int digitos, double valor);

// --- price lines ------------------------------------------------------------------------

// TOTAL of a line: net weight × unit price (÷ 15 when the company buys by arroba), rounded.
double TotalLinha(double pesoLiquido, double valorUnitario, bool porArroba);
// AtualizaPesoLiquido of a live-weight order: the applied discount when above 0, else the
// typification's when above 0; the kilogram discount taken off.
double PesoLiquidoVivo(double peso, double descontoEfetuado, double descontoTipificacao, double descontoPeso);
// AtualizaPesoLiquido of a carcass order over the summed weighings W.
double PesoLiquidoCarcaca(double pesoPesagens, double descontoEfetuado, double descontoPeso);
// The live-weight net weight written by a save: the yield applied (a null yield gives
// −descontoPeso).
double PesoLiquidoVivoGravacao(double peso, double descontoEfetuado, std::optional<double> aproveitamento,
                               double descontoPeso);
// The line funrural after an edit; nullopt when the line keeps its value.
std::optional<double> FunruralLinha(double total, double aliquotaOrdem, bool digitaFunrural, bool funruralLivre);
// "Unit. Calculado": the price less its typification discount plus the bonus ('V' a value,
// otherwise a percentage of the price), each term rounded to cents.
double UnitarioCalculado(double negociado, double descontoTipificacao, const QString& tipoBonus, double valorBonus);
// An amount that is a value ('V') or a percentage of `base`.
double ValorOuPercentual(double base, double valor, const QString& tipo);
// VALOR_BASE of the contract columns.
double ValorBaseContrato(double baseMacho, double percentualFunrural, double ajuste, const QString& tipoAjuste);
// "Unit. Negociado" of a contract order.
double ValorNegociadoContrato(double valorBase, double bonusDesconto, const QString& tipoValor, double acrescimo,
                              const QString& tipoAcrescimo);
// Save rule 8: the settlement heads may move between lines but never exceed the weighed heads.
bool QuantidadePermitida(double somaAcerto, double quantidadeAnterior, double quantidadeNova, double quantidadeInicial);

// --- batch totals -------------------------------------------------------------------------

struct BonusLote {
    double fidelidade = 0, ue = 0, qualidade = 0; // percentages
};
struct TotaisLote {
    double totalGeral = 0, valorFunrural = 0;
    double bonusFidelidade = 0, bonusUE = 0, bonusQualidade = 0;
    double valorLiquido = 0;
};
// The summary under the grid: the funrural is the settled one when not 0, else the computed one;
// the bonuses only in the bonus programme (the EU one also for an EU batch).
TotaisLote CalculaTotaisLote(double totalGeral, double funruralCalculado, double funruralAcertado,
                             const BonusLote& bonus, bool programaBonus, bool habilitadoUE);

// --- the "Acerto" page's buttons by the current batch -----------------------------------

struct EstadoLote {
    bool existe = false;            // a batch is listed
    bool acertoEncerrado = false;   // EXISTE_ACERTO = 1
    bool encerradoAbate = false;    // DATA_ENCERRAMENTO and USUARIO_ENCERRAMENTO set
    bool pesoMorto = true;          // the order is by carcass weight
    bool liberado = false;          // DATA_LIBERACAO_FAT or its workflow counterpart set
    bool acertoAtivo = false;       // a settlement that is not cancelled
};
enum class ModoLiberacao { Inalterado, Liberar, Desfazer };
struct BotoesAcerto {
    bool alteraPrecos = false;
    bool liberacao = false;
    ModoLiberacao modo = ModoLiberacao::Inalterado; // Liberar: unlock the negotiation; Desfazer: lock it
    bool desabilitaClassificacao = false;           // otherwise "Alterar Classificação" keeps its state
    bool romaneio = false;
    bool comissao = false;
};
BotoesAcerto BotoesPorLote(const EstadoLote& lote);

// Cancel and return of a batch for invoicing.
struct BotoesCancelamento {
    bool cancelaVisivel = false, retornaVisivel = false, habilitados = false;
};
BotoesCancelamento BotoesCancelamentoLote(bool alcadaAtiva, bool existe, double quantidade, bool temLinhas,
                                          const QString& situacaoLote);

// --- the price editing mode --------------------------------------------------------------

struct ContextoEdicao {
    bool ordemVivo = false;          // the order is negotiated by live weight
    bool linhaVivo = false;          // TIPO_PESO 'V'
    bool condenacao = false;         // ID_LOTE_ABATE_PRECO_CONDENACAO set
    bool liberado = false;           // the batch is released for invoicing
    int controleDesconto = 0;
    int validarCotaOC = 0;
    int utilizaLiberacaoPreco = 0;
    int utilizaContratoMP = 0;
    int pesagemItemRecebimento = 0;
    int segmentarVivoDestino = 0;
    int permissao = 0;               // PERMITE_ALTERAR_PRECOS_LOTE of the session user
    bool permiteAlterarPrecos = false; // the flag kept from entering (carcass orders)
};
struct ColunasEditaveis {
    bool funrural = false, quantidadeAcerto = false, descontoEfetuado = false;
    bool especiePauta = false, especieNota = false;
    bool classificacao = false, tipificacao = false, qualidade = false;
    bool quantidade = false, pesoBruto = false, unitario = false;
    // Carcass orders on entering: the new value of permite_alterar_precos_lote.
    std::optional<bool> permiteAlterarPrecos;
};
ColunasEditaveis ColunasEditaveisPreco(const ContextoEdicao& c, bool entrando);

// --- contract prices ------------------------------------------------------------------------

// Kilograms of half carcasses as arrobas, one decimal (halves away from zero).
double PesoArroba(double quilos);
struct PrecosContrato {
    double mediaIndicadores = 0, pesoIndicadores = 0, mediaHedge = 0, pesoHedge = 0;
    double base = 0, ajustePrazo = 0, percentualFunrural = 0, valorAcerto = 0;
    QString tipoAjuste;
};
// `pesoAbate` the slaughtered arrobas, H and M_H the applied hedges' arrobas and weighted price,
// `ajuste`, `tipoAjuste` and `funrural` the contract's, `pagoAVista` the current payment row "VI".
PrecosContrato CalculaPrecosContrato(double pesoAbate, double mediaIndicadores, double pesoHedge, double mediaHedge,
                                     double ajuste, const QString& tipoAjuste, double funrural, bool pagoAVista);
// Arrobas a picked hedge negotiation covers: the smaller of the uncovered R and the offered T;
// nullopt when nothing is left uncovered.
std::optional<double> ArrobasAplicadas(double descobertas, double ofertadas);

// --- the release's price checks --------------------------------------------------------------

struct LinhaLiberacao {
    double valorUnitario = 0, unitarioCalculado = 0, valorOriginal = 0;
    std::optional<double> precoAVista, precoAPrazo;   // the quota (none: no quota of the date)
    std::optional<double> liberado;                   // the newest release of the payment kind
};
enum class FalhaPreco { Nenhuma, SemCota, AcimaCota, SemLiberacao, AcimaLiberacao };
struct ResultadoPreco {
    FalhaPreco falha = FalhaPreco::Nenhuma;
    double valor = 0; // the quota price or the released value of the message
};
// One line of ValidaFechamentoOrdemCompra: `validaCota` when VALIDAR_COTA_OC is 1.
ResultadoPreco ValidaPrecoLinha(const LinhaLiberacao& l, bool aVista, bool validaCota);

} // namespace trelm::purchase_orders
