#pragma once
// The arithmetic of "Detalhes Nota Fiscal" and "Detalhes Item" without widgets: the value of an
// item in the default and the line-of-business sets, the note's totals, the discount types, the
// rounding of an item typed in the item editor and the check of its weighings.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::sales_invoices {

// Whether the client is blocked: its entry of the latest date in the blocking history (the
// highest id among several of that date) is of type "B". A client without entries is not.
bool ClienteBloqueado(const QVariant& cliente);

// The "FRIG" and "SOAP" lines of business read the second set of queries.
bool RamoVarianteNotaSaida(const QString& ramo);

// One item row of a note as the item query lists it.
struct ItemNotaSaida {
    double quantidade = 0;
    double peso = 0;
    double valorUnitario = 0;
    double desconto = 0;       // percentage
    QString tipoUnidade;       // "U" unit, anything else by weight
    QString unidadeItem;       // the item's own CODIGO_UNIDADE_MEDIDA, empty when none
    QString unidadeProduto;    // the product's CODIGO_UNIDADE_MEDIDA
    double pesoBrutoProduto = 0;
    bool temLotes = false;     // has weighings (TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE rows)
    double pesoLotes = 0;      // the sum of the weighings' PESO
};

// The database's ROUND to two decimals (half away from zero, on the decimal value).
double ArredondaCentavos(double valor);

// The item's net unit price: the unit price less its discount percentage.
double PrecoLiquido(const ItemNotaSaida& item);
// The quantity the item grid lists (the weighings' sum for an item with lots in the default set).
double QuantidadeListada(const ItemNotaSaida& item, bool variante);
// The item's VALOR_TOTAL as the item grid lists it.
double ValorItemNotaSaida(const ItemNotaSaida& item, bool variante);

struct DescontoNotaSaida {
    QString tipo;
    double valor = 0;
};

struct ParametrosTotais {
    bool variante = false;
    QString calculoFaturamento;    // the installation profile
    double frete = 0;              // the note's FRETE
    bool freteValorFixo = false;   // the category's frete_valor_fixo is 1
    double ipi = 0;                // the tax line of type 2
    double icmsSubstituicao = 0;   // the tax line of type 1, taxation kind 5
};

struct TotaisNotaSaida {
    double produtos = 0;
    double descontos = 0;      // the discounts that count in the total
    double descontoTotal = 0;  // all discounts, as the discount total shows them
    double total = 0;
    double quantidade = 0;     // the sum of the listed quantities (the note's volumes)
};

TotaisNotaSaida TotaisNota(const std::vector<ItemNotaSaida>& itens, const std::vector<DescontoNotaSaida>& descontos,
                           const ParametrosTotais& p);

// "PR" <-> "Promocional", "ES" "Especial", "CO" "Concedido", "TR" "Troca", "SF" "Suframa",
// "IC" "ICMS Dispensado"; a description the type column does not offer is a "TR".
QString DescricaoTipoDesconto(const QString& tipo);
QString TipoDescontoDaDescricao(const QString& descricao);

// The item editor's value: v as a double, then cents rounded to the nearest, ties to even.
// FRIG values by weight unless the unit type is not "P" and the radio shows "Unidade".
double ValorTotalItemEditor(const QString& ramo, const QString& tipoUnidade, bool radioUnidade, double quantidade,
                            double peso, double valorUnitario, double desconto);

// The weighings of an item against its quantity: by unit the count against the whole quantity
// (",0"), else the weights' sum against the quantity (",0.000"). The error message when they
// differ; nothing when they agree or the item has no weighing.
std::optional<QString> ConfereItemPesagens(bool porUnidade, int pesagens, double somaPesos, const QVariant& quantidade);

} // namespace trelm::sales_invoices
