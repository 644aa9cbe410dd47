#pragma once
// The rules of an order's items, negotiated prices and payment forms that need no window: the
// price situation of an item against the company's quota, origination table or negotiated prices,
// the order's totals grouped by tax rates, the checks of a payment-form row, and the installment
// value and cash status of the daily purchase cash limit.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::purchase_orders {

// --- price situation of an item ------------------------------------------------------------
struct CotaPrecos {
    double avista = 0; // PRECO_AVISTA
    double aprazo = 0; // PRECO_APRAZO
};
struct LiberacaoCotaPreco {
    QString formaPagamento; // the release's FORMA_PAGAMENTO
    double valor = 0;       // VALOR_ARROBA_LIBERADO
};
struct GraduacaoCota {
    QString situacao;   // "O", "L" or "A"; empty when refused
    QString recusa;     // the warning of a refused save (hard control)
};
// Quota control of an item: `rigido` is VALIDAR_COTA_METODO "G". A price equal to a limit is within it.
GraduacaoCota GraduaPrecoCota(const QString& formaPagamento, double preco, const std::optional<CotaPrecos>& cota,
                              const std::optional<LiberacaoCotaPreco>& liberacao, bool rigido);

// Origination table or negotiated prices: "PO" at or below the base, "DM" within base + margin,
// "AM" above.
QString GraduaPrecoTabela(double base, double margem, double preco);
// The caption of a price situation ("Ok", "Liberado", "Ag. Liberação", "Preço Ok", ...).
QString DescricaoSituacaoPreco(const QString& situacao);

// --- totals ------------------------------------------------------------------------------
// One stored item as the totals read it.
struct ItemTotais {
    double quantidade = 0;
    double pesoMedio = 0;
    double valorUnitario = 0;
    QVariant pautaLista;       // VALOR of the tax list in the property's state; null when no row
    QVariant pautaItem;        // the item's stored "Valor Pauta"
    QVariant aliquotaIcms;     // the state's ALIQUOTA_ICMS_GADO
    QVariant aliquotaFunrural; // the property's ALIQUOTA_FUNRURAL
    QVariant descontoIcms;     // the tax list's DESCONTO_ICMS
};
struct TotaisOrdem {
    double valorCompra = 0;
    double totalPauta = 0;
    double cabecas = 0;
    double icms = 0;
    double funrural = 0;
};
// Groups the items by (ICMS rate, funrural rate, ICMS discount) and rounds ICMS and funrural per
// group before they are summed.
TotaisOrdem CalculaTotaisItens(const std::vector<ItemTotais>& itens);

// --- payment forms -----------------------------------------------------------------------
// Percentage of a row being saved: empty when it passes, else the message. `somaGravada`: the sum of
// the order's stored rows; `percentualGuardado`: the edited row's stored percentage.
QString VerificaPercentualForma(bool novo, const QVariant& percentual, double somaGravada, double percentualGuardado);
// Minimum days of the financial parameters: empty when the row's days reach them.
QString VerificaDiasMinimos(const QVariant& codigoEmpenho, const QVariant& minimoEmpenho, const QVariant& minimoEmpresa,
                            int dias);
// Negotiated term of the origination table: empty when allowed.
QString VerificaPrazoNegociado(int validarCotaOc, int informarPrecoTabelaOc, int diasPrazoNegociado, int dias);
// A row keeps its due date when it has one and the new form has as many days as the old one.
bool MantemVencimento(const QVariant& dataAtual, const QVariant& diasAnteriores, int diasNovos);

// --- daily purchase cash limit -----------------------------------------------------------
double ValorParcela(double percentual, double valorTotal);
// "OK" when the available cash covers the installment (equal counts), "Excedido" otherwise.
QString StatusCaixa(double valorParcela, double caixaDisponivel);
// Whether the order's negotiation is frozen by the cash limit.
bool CongelaNegociacao(int ativaAlcadaCompra, const QString& situacao);

} // namespace trelm::purchase_orders
