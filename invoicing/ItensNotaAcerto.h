#pragma once
// The items of a settlement's incoming invoice, one per cattle species, worked out from the
// price rows of the settlement's batches: the quantity invoiced per batch (whole batch or the
// part not yet settled), the spread of accessory ICMS and expenses, the Funrural taken off the
// items, and the complement debit shared over the rows. Plain arithmetic, no database.

#include <QString>

#include <vector>

namespace trelm::invoicing {

// One batch and note species, as summed from its price rows.
struct LinhaItemNota {
    qint64 lote = 0;
    qint64 especie = 0;
    double abatida = 0;  // slaughtered quantity (weight or heads, by the invoice unit)
    double acertada = 0; // settled quantity
    double bruto = 0;    // gross value of the rows (unit price x net weight, per arroba when "@")
};

struct EntradaItensNota {
    std::vector<LinhaItemNota> linhas;
    bool loteIntegral = false;   // the batch being added is whole
    double aliquotaFunrural = 0;
    int destacaFunrural = 0;     // 0: the Funrural leaves the items
    double despesa = 0;          // the settlement's expenses
    double adiantamentoIcms = 0; // the settlement's ICMS at origin and freight ICMS
    bool despesasOrdem = false;  // the order's accessory-expenses flag: only then is it spread
    bool funruralLivre = false;  // the order's prices are free of Funrural: values grossed up
    bool estadoSP = false;       // the property is in "SP"
    bool regiaoDE = false;       // no ICMS at origin on the items
    bool rateiaIcms = false;     // the ICMS at origin is added to the item values
    double debitoComplemento = 0;
};

struct ItemNota {
    qint64 especie = 0;
    double quantidade = 0;
    double subtotal = 0;
    double valorUnitario = 0;
};

// The items in species-key order; the first takes what is left of the complement debit.
std::vector<ItemNota> CalculaItensNota(const EntradaItensNota& e);

} // namespace trelm::invoicing
