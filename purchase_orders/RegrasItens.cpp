/*
 * Grades prices, totals an order's items and checks its payment forms, working from plain
 * arguments without reading the database or keeping state between calls. The checks hand back a
 * message, and an empty string means the row passes, so a caller has to test the text. Null
 * database values arrive as QVariant or optional, and several rules treat null differently from 0.
 * The amounts that are rounded here go through roundHalfAway, while item prices are compared as
 * they come.
 */
#include "purchase_orders/RegrasItens.h"

#include "platform/format/Format.h"

#include <cmath>
#include <map>
#include <tuple>

namespace trelm::purchase_orders {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A missing rate or discount counts as 0; the groups compare what the database holds.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

// Tests the price against the limit in force, then against the quota itself. With hard control an
// excess comes back as a message and an empty situation; without it the item gets "A". For a cash
// quota of 300 and a cash release of 310, a price of 305 passes the first test, exceeds 300 in the
// second and gets "L", while 300 gets "O" and 311 is over the limit.
GraduacaoCota GraduaPrecoCota(const QString& formaPagamento, double preco, const std::optional<CotaPrecos>& cota,
                              const std::optional<LiberacaoCotaPreco>& liberacao, bool rigido)
{
    const bool avista = formaPagamento == QLatin1String("VI");
    if (!cota) {
        if (rigido)
            return {QString(), u("Não existe Cota para esta data! ")};
        return {QStringLiteral("A"), QString()};
    }
    const bool liberadoAvista = liberacao && liberacao->formaPagamento == QLatin1String("VI");
    // A release replaces the quota price of its own payment kind and leaves the other kind on the
    // quota. It replaces it even when it is the lower of the two.
    const double permitidoAvista = liberadoAvista ? liberacao->valor : cota->avista;
    const double permitidoAprazo = liberacao && !liberadoAvista ? liberacao->valor : cota->aprazo;
    if (avista && preco > permitidoAvista) {
        if (rigido)
            return {QString(), u("Valor ultrapassa a Cota! O Valor à Vista permitido é ") +
                                   format::formatFloat(QStringLiteral("###,###0.00"), permitidoAvista)};
        return {QStringLiteral("A"), QString()};
    }
    if (formaPagamento == QLatin1String("PR") && preco > permitidoAprazo) {
        if (rigido)
            return {QString(), u("Valor ultrapassa a Cota! O Valor à Prazo permitido é ") +
                                   format::formatFloat(QStringLiteral("###,###0.00"), permitidoAprazo)};
        return {QStringLiteral("A"), QString()};
    }
    // The limit here is the plain quota again, without the release, because "L" has to tell a
    // price that needed the release from one that did not.
    const double limite = avista ? cota->avista : cota->aprazo;
    return {preco > limite ? QStringLiteral("L") : QStringLiteral("O"), QString()};
}

QString GraduaPrecoTabela(double base, double margem, double preco)
{
    // The order of the tests makes the grades exclusive. With base 100 and margin 5, a price of
    // 100 gives "PO", 105 gives "DM" and 105.01 gives "AM".
    if (base >= preco)
        return QStringLiteral("PO");
    if (base + margem >= preco)
        return QStringLiteral("DM");
    return QStringLiteral("AM");
}

QString DescricaoSituacaoPreco(const QString& situacao)
{
    // An item without a stored situation reads as "Ok". A code that none of the tests knows falls
    // to the last return with "A" and reads as awaiting release.
    if (situacao.isEmpty() || situacao == QLatin1String("O"))
        return QStringLiteral("Ok");
    if (situacao == QLatin1String("L"))
        return QStringLiteral("Liberado");
    if (situacao == QLatin1String("PO"))
        return u("Preço Ok");
    if (situacao == QLatin1String("DM"))
        return u("Preço Dentro da Margem");
    if (situacao == QLatin1String("AM"))
        return u("Preço Acima da Margem");
    return u("Ag. Liberação");
}

TotaisOrdem CalculaTotaisItens(const std::vector<ItemTotais>& itens)
{
    struct Grupo {
        double compra = 0, pauta = 0, cabecas = 0;
    };
    // A species without its ICMS discount on the tax list (no list row in the state) pays no ICMS;
    // a discount of 0 means the full rate.
    std::map<std::tuple<double, double, double, bool>, Grupo> grupos;
    for (const ItemTotais& i : itens) {
        // A list value of 0 still wins over the item's own value; the fallback is for a null list
        // value.
        const double pautaCabeca = !i.pautaLista.isNull() ? i.pautaLista.toDouble() : numero(i.pautaItem);
        // numero turns a null discount into 0, so the null flag is part of the key. Without it,
        // items that pay no ICMS would join the group that pays the full rate.
        Grupo& g = grupos[{numero(i.aliquotaIcms), numero(i.aliquotaFunrural), numero(i.descontoIcms), i.descontoIcms.isNull()}];
        g.compra += i.pesoMedio * i.valorUnitario * i.quantidade;
        g.pauta += i.quantidade * pautaCabeca;
        g.cabecas += i.quantidade;
    }
    TotaisOrdem t;
    for (const auto& [chave, g] : grupos) {
        const auto& [icms, funrural, desconto, semDesconto] = chave;
        // The discount is the percentage of the tax that remains due: a tax base of 1000 at 12%
        // with a discount of 50 gives 1000 * 0.12 * 0.5 = 60.
        const double fator = semDesconto ? 0.0 : desconto == 0 ? 1.0 : desconto / 100.0;
        t.valorCompra += g.compra;
        t.totalPauta += g.pauta;
        t.cabecas += g.cabecas;
        t.icms += format::roundHalfAway(g.pauta * icms / 100.0 * fator, 2);
        // Rounding by group changes cents. Two groups with a base of 10.30 at 1.5% give 0.15 each,
        // 0.30 in total, while one group of 20.60 would give 0.31.
        t.funrural += format::roundHalfAway(g.pauta * funrural / 100.0, 2);
    }
    return t;
}

// An edited row is already inside somaGravada, so its stored percentage comes off before the new
// one is added. With a stored sum of 100 and a row going from 40 to 50, the total is 110 and the
// row is refused; a sum of exactly 100 passes.
QString VerificaPercentualForma(bool novo, const QVariant& percentual, double somaGravada, double percentualGuardado)
{
    const QString excede = u("Soma do Percentual não deve ultrapassar 100%");
    if (percentual.isNull() || percentual.toDouble() <= 0)
        return u("Atenção, Percentual é um campo necessário");
    const double p = percentual.toDouble();
    if (p > 100)
        return excede;
    // Cents of a percent: the sums compare what the user typed, not binary leftovers.
    const double total = format::roundHalfAway(novo ? somaGravada + p : somaGravada - percentualGuardado + p, 6);
    return total > 100 ? excede : QString();
}

QString VerificaDiasMinimos(const QVariant& codigoEmpenho, const QVariant& minimoEmpenho, const QVariant& minimoEmpresa,
                            int dias)
{
    const QString inicio = u("A forma de pagamento nao será gravada!") + QLatin1Char('\r');
    // A minimum set for the account decides alone, even when the company's is stricter: with 10
    // for the account, 30 for the company and 15 days, the row passes.
    if (!minimoEmpenho.isNull()) {
        if (minimoEmpenho.toInt() > dias)
            return inicio + u("Para a conta contabil ") + codigoEmpenho.toString() +
                   u(" a data informada deverá ser maior que ") + QString::number(minimoEmpenho.toInt()) +
                   u(" dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!");
        return {};
    }
    if (!minimoEmpresa.isNull() && minimoEmpresa.toInt() > dias)
        return inicio + u("A data informada deverá ser maior que ") + QString::number(minimoEmpresa.toInt()) +
               u(" dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos! ");
    return {};
}

QString VerificaPrazoNegociado(int validarCotaOc, int informarPrecoTabelaOc, int diasPrazoNegociado, int dias)
{
    // The rule applies under this one pair of settings, and a negotiated term of 0 or less counts
    // as none. A term of 30 refuses a form of 28 days and accepts one of 30.
    if (validarCotaOc != 2 || informarPrecoTabelaOc != 1 || diasPrazoNegociado <= 0 || diasPrazoNegociado <= dias)
        return {};
    return u("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui ") + QString::number(dias) +
           u(" dias de prazo e o Prazo Mínimo negociado é de ") + QString::number(diasPrazoNegociado) + u(" dias");
}

bool MantemVencimento(const QVariant& dataAtual, const QVariant& diasAnteriores, int diasNovos)
{
    // A null day count would convert to 0 and match a new form of 0 days, hence the separate null
    // test.
    return !dataAtual.isNull() && !diasAnteriores.isNull() && diasAnteriores.toInt() == diasNovos;
}

// An installment is money: in cents, as the database rounds, so that no binary leftover of the
// percentage product is stored or compared.
double ValorParcela(double percentual, double valorTotal)
{
    // Each installment is rounded by itself, so the parts can differ from the whole: 33.33%,
    // 33.33% and 33.34% of 100.05 give 33.35, 33.35 and 33.36, which add up to 100.06.
    return format::roundHalfAway(percentual * valorTotal / 100.0, 2);
}

QString StatusCaixa(double valorParcela, double caixaDisponivel)
{
    // In cents, as the grid's and the closing's statements compare.
    const auto centavos = [](double v) { return std::llround(format::roundHalfAway(v, 2) * 100.0); };
    // Whole cents make equality exact: 0.1 + 0.2 and 0.3 differ as doubles, but both become 30 and
    // give "OK".
    return centavos(valorParcela) <= centavos(caixaDisponivel) ? QStringLiteral("OK") : QStringLiteral("Excedido");
}

bool CongelaNegociacao(int ativaAlcadaCompra, const QString& situacao)
{
    // With the limit switched on, a situation other than "PE" freezes the negotiation, an empty
    // one included.
    return ativaAlcadaCompra == 1 && situacao != QLatin1String("PE");
}

} // namespace trelm::purchase_orders
