#pragma once
// The arithmetic of a settlement recalculated over the state's tax price list, as plain
// functions: the species rows grouped from the price rows of the batches in scope, the
// tax-list values (plain or with the day's surcharges) with their totals and the difference to
// the weighed value, and the calculation that embeds a share of that difference into the
// invoice, leaving the rest to a promissory note. The window reads the price rows and the
// parameters from the database and shows and writes what these return.

#include <QString>

#include <stdexcept>
#include <vector>

namespace trelm::invoicing {

// The state rule of the Funrural adjustment: the company in "SP" with the rancher's state in
// region "DE", the company in "SP" with any other region, a company elsewhere.
enum class RegiaoPauta { SpDE, SpOutra, Outra };
RegiaoPauta RegiaoDaPauta(const QString& ufEmpresa, const QString& codigoRegiaoUf);

// One price row of a batch in scope, joined to its species' tax price and ICMS rate.
struct FontePauta {
    qint64 especie = 0;          // ID_ESPECIE_GADO_NOTA
    QString descricao;
    double precoPauta = 0;       // the tax price list's VALOR
    double aliquotaIcms = 0;     // a, percent
    qint64 lote = 0;
    bool funruralLivre = false;  // the order's FUNRURAL_LIVRE = 1
    double quantidade = 0;
    double quantidadeAcerto = 0;
    double acrescimo = 0;        // s, the species' surcharge of the day (surcharge form only)
};

struct ParametrosPauta {
    double aliquotaFunrural = 0;   // f, percent
    bool destacaFunrural = false;  // DF = 1
    double adiantamento = 0;       // A
    double valorRomaneio = 0;      // R
    bool situacao = false;         // count the head already settled (else the head still to settle)
    RegiaoPauta regiao = RegiaoPauta::Outra;
    bool porLote = false;          // the batch form groups by batch as well
    bool comAcrescimo = false;     // the surcharge form
};

// A species row after the grouping: q head at the averaged tax price p and ICMS rate a.
struct GrupoPauta {
    qint64 especie = 0;
    QString descricao;
    double quantidade = 0;
    double precoPauta = 0;
    double aliquotaIcms = 0;
    double acrescimo = 0;
    bool funruralLivre = false;
};
// Groups the price rows: head summed per species, description, Funrural freedom, tax price,
// ICMS rate (and batch in the batch form); groups without head are dropped; then per species
// and ICMS rate the head is summed and the tax price averaged over the groups that remain.
// Ordered by species and rate.
std::vector<GrupoPauta> AgrupaPauta(const std::vector<FontePauta>& fontes, const ParametrosPauta& p);

struct EspeciePauta {
    GrupoPauta grupo;
    double valorApurado = 0;  // "VALOR APURADO": the unit value after the Funrural adjustment
    double valorTotal = 0;    // "VALOR TOTAL": the adjusted total, not cut
};
struct ValoresPauta {
    std::vector<EspeciePauta> especies;
    double valorIcms = 0;        // "VALOR ICMS"
    double subtotal = 0;         // "SUBTOTAL"
    double valorFunrural = 0;    // "VALOR FUNRURAL"
    double totalLiquido = 0;     // "TOTAL LIQUIDO"
    double totalRomaneio = 0;    // "TOTAL ROMANEIO"
    double diferenca = 0;        // "DIFERENCA"
    double aliquotaFunrural = 0; // "ALIQUOTA FUNRURAL"
    double adiantamento = 0;     // ADIANTAMENTO
    double aliquotaIcms = 0;     // ALIQUOTA_ICMS of the first row
};
ValoresPauta CalculaValoresPauta(const std::vector<FontePauta>& fontes, const ParametrosPauta& p);

struct EspecieCalculo {
    GrupoPauta grupo;
    double valorTotal = 0;             // "VALOR TOTAL": the base total, adjusted
    double valorUnitarioEmbutido = 0;  // "VALOR UNITARIO EMBUTIDO"
    double valorTotalEmbutido = 0;     // "VALOR TOTAL EMBUTIDO"
};
struct CalculoEmbutido {
    std::vector<EspecieCalculo> especies;
    double aEmbutir = 0;          // "A EMBUTIR"
    double embutirPorCabeca = 0;  // "EMBUTIR POR CABECA"
    double valorProdutosNf = 0;   // "VALOR DOS PRODUTOS NF"
    double valorIcms = 0;         // "VALOR ICMS"
    double subtotal = 0;          // "SUBTOTAL"
    double valorFunrural = 0;     // "VALOR FUNRURAL"
    double totalLiquido = 0;      // "TOTAL LIQUIDO"
    double np = 0;                // "NP": what the promissory note pays
    double aliquotaFunrural = 0;
    double adiantamento = 0;
    double aliquotaIcms = 0;
};
// Embeds `percentual` % of the difference `diferenca` (of the tax-list values as last shown)
// into the invoice, spread per head over every settled head in scope. Surcharges never enter.
// Refused (CalculoPautaErro) when no head of the batches in scope was settled.
CalculoEmbutido CalculaEmbutido(const std::vector<FontePauta>& fontes, const ParametrosPauta& p, double percentual,
                                double diferenca);

class CalculoPautaErro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kSemCabecasAcertadas =
    "Não há cabeças acertadas nos lotes do cálculo: não é possível distribuir o valor a embutir.";

} // namespace trelm::invoicing
