#pragma once
// The subtotal of a settlement's invoice items worked out from its price rows: the batches of the
// settlement and, when given, a batch about to join it; the items per species or per price row,
// plus the returns when the invoice carries them. The batch calculation of the detail and the
// recomputation of "Parâmetros para o Acerto" both take it from here.

#include "invoicing/CalculoAcerto.h"

#include <QString>

namespace trelm::invoicing {

struct EntradaSubTotalAcerto {
    double idAcerto = 0;
    double lote = 0;               // a batch not yet in the settlement (0: its own batches alone)
    QString unidade;               // the company's purchase unit ("@" or another)
    bool integral = true;          // SITUACAO: the heads settled are invoiced
    double despesa = 0;            // spread over the items before the Funrural
    double adiantamentoIcms = 0;   // spread over the items; 0 when the order does not spread it
    bool regiaoDE = false;
    double aliquota = 0;
    bool funruralLivre = false;
    double incentivo = 0;
    bool porLinha = false;         // the company's AGRUPAR_ITENS_VALOR_UNITARIO = 1
    bool somaDevolucoes = false;   // a natural-person settlement whose invoice adds its returns
};

struct SubTotalAcerto {
    SubTotal subtotal;
    EntradaItens itens;            // the items per species as read (the bonus base starts from them)
    double devolucoes = 0;         // the returns' value added to subtotalNota
};

SubTotalAcerto CalculaSubTotalAcerto(const EntradaSubTotalAcerto& e);

} // namespace trelm::invoicing

namespace trelm::invoicing {

// The recomputation of a stored settlement over its own batches, as "Parâmetros para o Acerto"
// does it: the heads settled, the settlement's stored Funrural rate (0 for a Funrural-free
// order), the expense and the ICMS advance given (the latter spread only when the order spreads
// it), the property's region. Nothing is written.
struct EntradaSubTotalGravado {
    double idAcerto = 0;
    double ordem = 0;
    double empresa = 0;
    double propriedade = 0;
    double despesa = 0;
    double adiantamentoIcms = 0;
    double aliquotaGravada = 0;
    double incentivo = 0;
    bool porLinha = false;
    bool somaDevolucoes = false;
};
struct SubTotalGravado {
    SubTotalAcerto calculo;
    bool funruralLivre = false;
    bool despesasAcessorias = false; // the order's accessory-expenses flag
};
SubTotalGravado CalculaSubTotalGravado(const EntradaSubTotalGravado& e);

} // namespace trelm::invoicing
