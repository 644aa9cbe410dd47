#pragma once
// The real settlements' rules without a window: the payment lines a new settlement takes from
// its order's payment forms, the advances chosen for the order carried into a settlement, the
// lines' values following the net value, and deleting an open settlement with what hangs on it.

#include <QDate>
#include <QString>
#include <QVariant>

namespace trelm::invoicing {

// One payment line "R" per payment form of the order: its percentage of the net value, the due
// date from `dataFaturamento` + the form's days, the cash commitment (EMPENHO_A_VISTA) for a form
// of no days, the term one (EMPENHO_A_PRAZO) otherwise. Nothing when the settlement has lines.
void GeraFormasPagamentoReal(const QVariant& idAcerto, const QVariant& ordemCompra, const QDate& dataFaturamento,
                             const QVariant& especieTitulo, double valorLiquido);
// The lines' values at their percentages of the net value.
void RecalculaFormasPagamentoReal(const QVariant& idAcerto, double valorLiquido);
// The advances chosen for the order become the settlement's advance links, and the work rows
// are emptied.
void LevaAdiantamentosReal(const QVariant& idAcerto, const QVariant& ordemCompra);
// Deletes a real settlement, open or closed, with its payment lines, advance links, occurrences
// and batch links, all or nothing.
void ExcluiAcertoReal(const QVariant& idAcerto);
// Reopens a closed real settlement.
void LiberaAcertoReal(const QVariant& idAcerto);

// --- the arithmetic of the real-settlement detail (no database) -----------------------------
// The running totals of the batches added while the detail is open.
struct TotaisReal {
    double valorBruto = 0, subtotal = 0, adiantamento = 0, totalLiquido = 0;
    bool despesaTirada = false; // the expense is already off the net value
};
struct PassoLoteReal {
    double bruto = 0;                 // the batch's gross value, cut to cents
    double adiantamentoCabecalho = 0; // the header's ICMS advance
    bool deduzAdiantamento = false;   // the order's first advance is deducted on the final settlement
    bool semLotesAoAbrir = false;     // the settlement had no batch when the detail opened
    double despesa = 0;               // the header's expense (desconto_pf)
};
// The totals after one batch: its gross value added, the advance taken when the order deducts
// it, and, for a settlement that had no batch when opened, the expense taken off once.
TotaisReal SomaLoteReal(TotaisReal t, const PassoLoteReal& p);
// What the settlement row takes: a natural person ("F") gets the subtotal as gross value, any
// other rancher the net value.
struct ValoresAcertoReal {
    double valorBruto = 0, valorAdiantamento = 0, valorLiquido = 0, valorDespesas = 0;
};
ValoresAcertoReal ValoresDoAcertoReal(const TotaisReal& t, bool pessoaFisica, double despesa);
// The settlement once its advances are removed, from its gross value G over its batches.
struct SemAdiantamentosReal {
    double valorBruto = 0, valorLiquido = 0, valorFunrural = 0;
};
SemAdiantamentosReal ValoresSemAdiantamentos(double bruto, double aliquotaFunrural, double icmsOrigem);
// Whether an occurrence (debit or credit of `valor`) would take the net value below zero, given
// the credits less debits of the settlement's other occurrences.
bool OcorrenciaDeixaLiquidoNegativo(double saldoOutras, double valor, bool debito, double valorLiquido);

// Whether an account may take a payment line of the company: an active financial account that is
// a leaf ledger account of the company or of a company it is a branch of.
bool ContaContabilDaEmpresa(const QVariant& conta, const QVariant& empresa);
inline constexpr const char* kContaContabilInvalida =
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
    "cadastro de Plano de Contas! ";

} // namespace trelm::invoicing
