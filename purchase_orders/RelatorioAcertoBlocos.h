#pragma once
// The blocks of the settlement report (layout A) beyond its lines: levies, taxes withheld,
// bonuses, fetus weighings, due dates, remarks and bank accounts. Filled from the lines the
// report kept and the funrural it settled per batch.

#include "purchase_orders/RelatorioAcerto.h"

#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace trelm::purchase_orders {

struct LinhaLoteAcerto {
    qlonglong lote = 0;
    double valor = 0, quantidade = 0;
    QVariant especiePauta;
};

struct BaseAcertoA {
    QVariant ordem;
    std::vector<LinhaLoteAcerto> linhas;   // the report's lines before merging
    std::set<qlonglong> lotes;             // the batches shown
    std::map<qlonglong, double> taxaAcerto; // settled batches' funrural rate
    double aliquota = 0;                    // the order's funrural rate (0 when free of it)
};

void BlocosRelatorioA(DadosAcertoA& d, const OpcoesAcerto& o, const BaseAcertoA& base);

// Half away from zero, steadied against binary fractions (x.xx5 stored as x.xx4999...).
double ArredondaAcerto(double v, int casas);
// The advance of the order's non-cancelled settlements.
double AdiantamentoAcertos(const QVariant& ordem);
// The order O with its assessor ASS, owner PRO, property PR with its CEP and city CID, and its
// company's settings PA and PC: the FROM of the reports' order queries.
QString SqlOrdemAcerto();

// The invoices of the order's non-cancelled settlements (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA,
// DESCONTO_TFSA), bound to :ID_ORDEM_COMPRA_GADO; invoices of type "C" never count.
QString SqlNotasAcerto();
// A batch's fetus weighings not reversed, by carcass sequence.
std::vector<PesagemFetoAcerto> PesagensFeto(qlonglong lote);

// The header of a settlement by its first batch: the rancher as the weighing reports name him
// (the batch's rancher, else the assessor for an order without owner, else the order's rancher
// or owner), and the property of the batch's first receiving (the order's without one) with
// its city and state.
struct CabecalhoLoteAcerto {
    QString pecuarista, propriedade, cidade, uf; // uf: the state's name
};
std::optional<CabecalhoLoteAcerto> CabecalhoAcertoLote(qlonglong lote);
// The first batch of report A: the lowest of the order's batches with priced lines (of the
// selection in TRELM.CLAUSULA_IN key 1 when filtered); none when there is none.
std::optional<qlonglong> PrimeiroLoteAcerto(const QVariant& ordem, bool filtraLote);

} // namespace trelm::purchase_orders
