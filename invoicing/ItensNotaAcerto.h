#pragma once
// The items of a settlement's incoming invoice, one per cattle species and unit, worked out from
// the price rows of the settlement's batches: the quantity invoiced per batch (whole batch or the
// part not yet settled), the spread of accessory ICMS and expenses, the Funrural taken off the
// items, the rows of value 0 (rendering, dead and emergency heads) and the returns, and the
// complement debit shared over the rows. Plain arithmetic; the statements that feed it and the
// grouping by unit price live beside it.

#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::invoicing {

// One batch and note species, as summed from its price rows.
struct LinhaItemNota {
    qint64 lote = 0;
    qint64 especie = 0;
    double abatida = 0;  // slaughtered quantity (weight or heads, by the invoice unit)
    double acertada = 0; // settled quantity
    double bruto = 0;    // gross value of the rows (unit price x net weight, per arroba when "@")
};

struct ItemNota {
    qint64 especie = 0;
    double quantidade = 0;
    double subtotal = 0;
    double valorUnitario = 0;
    QString unidade;     // "KG" or "CB"
    double cabecas = 0;  // head count, for the items grouped by unit price
};

struct EntradaItensNota {
    std::vector<LinhaItemNota> linhas;
    // Rows added as they are: returns (quantity x unit value) and the heads invoiced at 0.
    std::vector<ItemNota> adicionais;
    QString unidade = QStringLiteral("CB"); // the invoice unit of the price rows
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
    double valorDevolucao = 0;   // the settlement's returns, taken off the price rows' values
    double debitoComplemento = 0;
};

// The items in species-key order (then unit); the first takes what is left of the complement debit.
std::vector<ItemNota> CalculaItensNota(const EntradaItensNota& e);

// --- read from the database -------------------------------------------------------------------

// What the item statements need of the settlement being saved.
struct ConsultaItensNota {
    QVariant acerto, lote, ordem, empresa;
    QString unidade;             // the invoice unit: "KG" or "CB"
    bool porArroba = false;      // prices per arroba of 15 kg
    bool somaDevolucao = false;  // SOMA_DEVOLUCAO_NOTA_ENTRADA = 1
};

// Fills the rows of `e` (price rows, the rows of value 0, the returns and their value) from the
// settlement's batches and the batch being added.
void CarregaLinhasItens(db::Session& sessao, const ConsultaItensNota& c, EntradaItensNota& e);

// The items grouped by species and unit price, by weight with their head counts; empty unless
// the invoice unit is "KG".
std::vector<ItemNota> ItensPorValorUnitario(db::Session& sessao, const ConsultaItensNota& c);

} // namespace trelm::invoicing
