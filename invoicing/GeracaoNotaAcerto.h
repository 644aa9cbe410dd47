#pragma once
// Saving a settlement writes its incoming invoice: the invoice row (numbered in the company's
// series under the numbering lock), one item per cattle species and the entry taxation, all in
// the save's transaction. The rules without a database (totals, which numbering) are plain
// functions tested directly.

#include <QString>

#include <vector>

namespace trelm {
class TF_ItemFaturamentoDetalhe;
namespace db {
class Session;
}
} // namespace trelm

namespace trelm::invoicing {

// --- the invoice's totals ----------------------------------------------------------------------

struct EntradaTotaisNota {
    double valorBruto = 0, valorLiquido = 0, valorFunrural = 0;
    double bonusFidelidade = 0, bonusQualidade = 0;
    double icmsOrigem = 0, icmsOrigemFrete = 0;
    int modoFunrural = 0;            // 0 off the items, 1 discount, 2 added to the total
    bool deduzAdiantamento = false;  // DEDUZ_ADIANTAMENTO_NOTA_GADO = 1
    bool despesasAcessorias = false; // IMPRIME_DESPESAS_ACESSORIAS = 1 and RATEAR_ICMS_ITENS = 0
    bool alteracao = false;          // an existing invoice being updated
    double debitoComplemento = 0;    // taken off the totals of an existing invoice only
};

struct TotaisNota {
    double despesasAcessorias = 0, valorTotal = 0, descontos = 0, totalProdutos = 0;
};

TotaisNota CalculaTotaisNota(const EntradaTotaisNota& e);

// --- which numbering ---------------------------------------------------------------------------

struct ConfiguracaoNumeracao {
    QString calculoFaturamento;      // CALCULO_FATURAMENTO
    int utilizaNfe = 0, tipoAmbiente = 0;
    int controlaNumeracao = 0;       // CONTROLA_NUMERACAO_NOTA
    QString serieAcerto;             // the settlement parameters' series
    QString serieMateriaPrima, especieMateriaPrima;
    bool categoriaContabiliza = false;
};

struct EscolhaNumero {
    bool proprioSequencial = false;  // the number is the invoice's own key
    QString serie, especie;
};

// The number, series and species of a new settlement's invoice.
EscolhaNumero EscolheNumeracao(const ConfiguracaoNumeracao& c);

// The next number of the company's series: the own series (outgoing and incoming invoices alike,
// or the NF-e numbering in production) or the settlement series. Takes the numbering lock of the
// series first; it lasts until the saving transaction ends.
double ProximoNumeroNF(db::Session& sessao, const QVariant& empresa, const ConfiguracaoNumeracao& c);
// The program tag the numbering's shared lock and rule carry here: the save's own.
inline constexpr const char* kEtiquetaNumeracaoAcerto = "/*PRG# 3321*/";

// --- the payment lines ------------------------------------------------------------------------

// `total` spread over lines of the given percentages in whole cents: each line the cents its
// running percentage reaches less those of the lines before, so the lines add up to the rounded
// share of the whole.
std::vector<double> RateiaEmCentavos(double total, const std::vector<double>& percentuais);

// --- the step after the settlement's save -----------------------------------------------------

// Writes (mode "N") or updates (mode "A") the settlement's invoice inside the caller's
// transaction; a failure raises its step's message and leaves the rollback to the caller.
void GeraNotaEntradaAcerto(TF_ItemFaturamentoDetalhe& detalhe);

} // namespace trelm::invoicing
