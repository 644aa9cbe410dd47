#pragma once
// The arithmetic of a settlement computed from its slaughter batches, as plain functions: the
// Funrural rate in use, a price row's value by purchase unit, the invoice items per species
// (expense and ICMS advance spread over them, split batches), the items per price row, the
// bonus of a batch, the totals written into the settlement and the early-slaughter incentive
// held in ten-thousandths. The detail window reads the database, fills these inputs and writes
// the results; nothing here touches a window or the database.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <vector>

namespace trelm::invoicing {

// --- Funrural rate ---------------------------------------------------------------------------
struct EntradaAliquota {
    bool utilizaAliquotaDesconto = false; // company's UTILIZA_ALIQUOTA_DESCONTO <> 0
    double aliquotaConfigurada = 0;       // the rancher's rate (BuscaAliquotaFunrural)
    QString tipoEntidade;                 // "F" natural person
    QString situacaoAcerto;               // the header's situacao_acerto ("N": no invoice yet)
    bool utilizar23 = false;              // the shortcuts window's "2.3" box
    int valorRandomico = 0;               // the header's number from 0 to 399
    double aliquotaGravada = 0;           // the settlement's stored ALIQUOTA_FUNRURAL
    bool funruralLivre = false;           // the order's FUNRURAL_LIVRE = 1
    // A recomputation of a stored settlement (advances removed) keeps the rate its invoice and
    // payables were made at, whatever the rancher's configured rate is now.
    bool somenteGravada = false;
};
double AliquotaFunrural(const EntradaAliquota& e);

// The rancher's configured rate: with incidence "R" (or none) the company's rate for natural
// persons ("F") or for legal entities; otherwise the rancher's own rate (none counts 0). A
// rancher without a register row has 0.
struct PecuaristaFunrural {
    bool cadastrado = false;         // the rancher has a row in the rancher register
    QString incidencia;              // INCIDENCIA_FUNRURAL
    QString tipoEntidade;            // TIPO_ENTIDADE of the entity
    QVariant aliquotaPropria;        // the rancher's ALIQUOTA_FUNRURAL
    double funruralPessoaFisica = 0; // the company's FUNRURAL_PESSOA_FISICA
    double funruralPessoaJuridica = 0;
};
double AliquotaFunruralPecuarista(const PecuaristaFunrural& p);

// A price row's value: price × net weight / 15 for the arroba ("@"), price × net weight else.
double ValorLinhaPreco(const QString& unidadeCompra, double valorUnitario, double pesoLiquido);

// --- items per species (RATEAR_ITENS_VALOR_UN = 0) -------------------------------------------
struct ItemEspecie {
    qint64 lote = 0;
    qint64 especie = 0;  // invoice species; 0 adds nothing
    double qa = 0;       // heads slaughtered
    double qs = 0;       // heads settled
    double valor = 0;    // G: summed row values (or V for an order free of Funrural)
};
struct EntradaItens {
    std::vector<ItemEspecie> itens;
    bool integral = true;        // SITUACAO: the step's batch is settled whole
    double despesa = 0;          // the header's desconto_pf
    double adiantamentoIcms = 0; // already 0 when the order's accessory-expenses flag is 0
    double quantidadeItem = 0;   // distinct (species, batch) pairs
    bool regiaoDE = false;       // the property's state is in region "DE"
    double aliquota = 0;         // the rate, 0 for an order free of Funrural
    double incentivo = 0;
};
struct ItemCalculado {
    qint64 lote = 0, especie = 0;
    double cabecas = 0;   // H
    double valor = 0;     // S after the expense share
    double parcelaIcms = 0;
};
struct SubTotal {
    double subtotalNota = 0;
    double subtotalSemAdianta = 0;
    double funrural = 0;
    double cabecasLote = 0;
    double cabecasNota = 0;
    std::vector<ItemCalculado> itens;
};
SubTotal CalculaSubTotalEspecies(const EntradaItens& e);
// The bonus base: each item's S − (S + share) × r / 100 rounded to cents, summed (per batch, or
// over every item).
std::map<qint64, double> CalculaSubTotalBonusPorLote(const EntradaItens& e);
double CalculaSubTotalBonus(const EntradaItens& e);

// --- items per price row (RATEAR_ITENS_VALOR_UN = 1) -----------------------------------------
struct LinhaPreco {
    qint64 lote = 0;
    qint64 especie = 0; // 0: rows without invoice species form a group of their own
    double valorUnitario = 0;
    double pesoLiquido = 0;
    double quantidade = 0;
    double quantidadeAcerto = 0;
};
SubTotal CalculaSubTotalLinhas(const std::vector<LinhaPreco>& linhas, const QString& unidadeCompra,
                               double aliquota, bool funruralLivre, double incentivo);

// --- totals panel of the settlement detail ----------------------------------------------------
// The panel shows the stored settlement so that its lines add up: the cost less every amount
// the stored net value has taken off gives "Total Líquido", which less the advance (when the
// settlement deducts it) is the stored net value, "Total Pagar". What the named lines do not
// explain of the stored net value (a split batch's heads left out, the Funrural of an ICMS
// advance kept in state) shows as a line of its own instead of leaving the sum short.
struct EntradaPainel {
    double valorNegociado = 0;   // the price rows of the settlement's batches
    double icmsOrigem = 0, icmsFrete = 0;
    double bonusQualidade = 0, bonusFidelidade = 0, incentivo = 0;
    double funrural = 0, fundeinfra = 0, fundesa = 0, fundepec = 0, despesas = 0;
    double adiantamento = 0;
    bool deduzAdiantamento = false; // the order's first advance or a pending one deducts it
    double valorLiquido = 0;     // the stored VALOR_LIQUIDO
};
struct Painel {
    double custoTotal = 0;
    double outros = 0;           // the rest the stored net value has taken off (negative: added)
    double totalLiquido = 0;
    bool deduzido = false;       // the advance came off the net value (or there is none)
    double adiantamentoDeduzido = 0;
    double totalPagar = 0;
};
Painel CalculaPainel(const EntradaPainel& e);

// The complement invoice's value after a batch leaves a settlement typed from invoices issued by
// others: what the gross value holds beyond those invoices, the returns given back; never below 0.
double ValorComplementoNota(double valorBruto, double totalNotasPessoaJuridica, double valorDevolucao);

// --- bonus of a batch ------------------------------------------------------------------------
struct EntradaBonus {
    double base = 0;                 // B
    double fidelidade = 0, ue = 0, peso = 0, acabamento = 0, idade = 0; // percentages
    bool habilitadoUE = false;
    bool participa = false;          // the order's PARTICIPA_PROGRAMA_BONUS = 1
    bool outroLote = false;          // the settlement has a batch other than this one
    double fidelidadeGravada = 0;    // stored VALOR_BONUS_FIDELIDADE
    double qualidadeGravada = 0;     // stored VALOR_BONUS_QUALIDADE
};
struct Bonus {
    double fidelidade = 0, qualidade = 0, percFidelidade = 0, percQualidade = 0;
};
Bonus CalculaBonus(const EntradaBonus& e);

// --- totals written into the settlement ------------------------------------------------------
struct EntradaTotais {
    bool foraEstado = false;
    double valorBrutoLote = 0;      // the batch's gross value
    SubTotal subtotal;              // from the subtotal statement (zero when it had no row)
    double adiantamento = 0;        // ICMS advance + purchase advance
    double bonusFidelidade = 0, bonusQualidade = 0;
    bool deduzAdiantamento = false; // first advance's DEDUZ_ACERTO_FINAL or a pending one to deduct
    double icmsOrigem = 0;          // producer invoices' ICMS (other-state settlements)
    double icmsFrete = 0;
};
struct Totais {
    double valorBruto = 0;   // the batch's gross value
    double subtotal = 0;     // written as VALOR_BRUTO
    double subtotalNota = 0;
    double desconto = 0;     // VALOR_FUNRURAL
    double adiantamento = 0;
    double despesasAcessorias = 0; // ICMS_ORIGEM
    double icmsOrigemFrete = 0;
    double totalLiquido = 0; // VALOR_LIQUIDO
};
Totais CalculaTotais(const EntradaTotais& e);

// --- early-slaughter incentive: ten-thousandths, never below 0 -------------------------------
class Incentivo {
public:
    Incentivo() = default;
    static Incentivo deValor(double valor);
    static Incentivo deTexto(const QString& texto); // "0,1" or "0.1"; empty or bad = 0
    Incentivo operator+(Incentivo outro) const;
    Incentivo operator-(Incentivo outro) const;     // floors at 0
    double valor() const { return double(decimos_) / 10000.0; }
    std::int64_t decimosDeMilesimo() const { return decimos_; }
    bool operator==(const Incentivo&) const = default;

private:
    std::int64_t decimos_ = 0;
};

} // namespace trelm::invoicing
