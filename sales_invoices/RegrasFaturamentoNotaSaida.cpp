#include "sales_invoices/RegrasFaturamentoNotaSaida.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "sales_invoices/ConsultasFaturamentoNotaSaida.h"

#include <cfenv>
#include <cmath>

namespace trelm::sales_invoices {

bool ClienteBloqueado(const QVariant& cliente)
{
    const db::Result r = Database1().execute(QStringLiteral("SELECT ") + SqlUltimoBloqueio(QStringLiteral(":CODIGO_CLIENTE")) +
                                                 QStringLiteral(" FROM DUAL"),
                                             db::Params().set(QStringLiteral("CODIGO_CLIENTE"), cliente));
    return r.rowCount() > 0 && r.value(0, 0).toString() == QLatin1String("B");
}

bool RamoVarianteNotaSaida(const QString& ramo)
{
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

double ArredondaCentavos(double valor)
{
    // The product of two stored decimals is held as a double; a value that is a half cent in
    // decimal may be a hair below it here, so the tie is decided on 12 significant digits.
    const double centavos = std::stod(QString::number(valor * 100.0, 'g', 12).toStdString());
    return std::round(centavos) / 100.0;
}

double PrecoLiquido(const ItemNotaSaida& item)
{
    return item.valorUnitario - item.valorUnitario * item.desconto / 100.0;
}

double QuantidadeListada(const ItemNotaSaida& item, bool variante)
{
    return !variante && item.temLotes ? item.pesoLotes : item.quantidade;
}

namespace {

// The value of an item valued by its unit codes: no own unit values a "KG" product by `peso`;
// an own "KG" unit by the product's gross weight; anything else by the quantity.
double ValorPorUnidade(const ItemNotaSaida& item, double peso)
{
    const double liquido = PrecoLiquido(item);
    if (item.unidadeItem.isEmpty())
        return ArredondaCentavos((item.unidadeProduto == QLatin1String("KG") ? peso : item.quantidade) * liquido);
    if (item.unidadeItem == QLatin1String("KG"))
        return ArredondaCentavos(item.pesoBrutoProduto * liquido);
    return ArredondaCentavos(item.quantidade * liquido);
}

} // namespace

double ValorItemNotaSaida(const ItemNotaSaida& item, bool variante)
{
    if (variante)
        return ValorPorUnidade(item, item.peso);
    if (item.temLotes)
        return ValorPorUnidade(item, item.pesoLotes);
    const double liquido = PrecoLiquido(item);
    if (item.tipoUnidade == QLatin1String("U") || !item.unidadeItem.isEmpty())
        return ArredondaCentavos(item.quantidade * liquido);
    return ArredondaCentavos(item.peso * liquido);
}

TotaisNotaSaida TotaisNota(const std::vector<ItemNotaSaida>& itens, const std::vector<DescontoNotaSaida>& descontos,
                           const ParametrosTotais& p)
{
    TotaisNotaSaida t;
    for (const auto& item : itens) {
        if (p.variante || item.temLotes)
            t.produtos += ValorItemNotaSaida(item, p.variante);
        else
            t.produtos += ArredondaCentavos(item.quantidade * PrecoLiquido(item));
        t.quantidade += QuantidadeListada(item, p.variante);
    }
    for (const auto& d : descontos) {
        t.descontoTotal += d.valor;
        if (!p.variante || d.tipo != QLatin1String("ES"))
            t.descontos += d.valor;
    }
    double frete = 0;
    double ipi = 0;
    double icmsSt = 0;
    if (p.variante) {
        frete = p.freteValorFixo ? p.frete : 0;
        ipi = p.ipi;
        icmsSt = p.icmsSubstituicao;
    } else if (p.calculoFaturamento == QLatin1String("METODO_D")) {
        ipi = p.ipi;
    } else {
        frete = p.frete;
    }
    t.total = t.produtos - t.descontos + frete + ipi + icmsSt;
    return t;
}

namespace {
struct TipoDesconto {
    const char* tipo;
    const char* descricao;
};
constexpr TipoDesconto kTiposDesconto[] = {{"PR", "Promocional"}, {"ES", "Especial"}, {"CO", "Concedido"},
                                           {"TR", "Troca"},       {"SF", "Suframa"},  {"IC", "ICMS Dispensado"}};
} // namespace

QString DescricaoTipoDesconto(const QString& tipo)
{
    for (const auto& t : kTiposDesconto)
        if (tipo == QLatin1String(t.tipo))
            return QString::fromUtf8(t.descricao);
    return {};
}

QString TipoDescontoDaDescricao(const QString& descricao)
{
    // The type column offers the first four; whatever else was typed is an exchange.
    for (int i = 0; i < 3; ++i)
        if (descricao == QString::fromUtf8(kTiposDesconto[i].descricao))
            return QString::fromLatin1(kTiposDesconto[i].tipo);
    return QStringLiteral("TR");
}

double ValorTotalItemEditor(const QString& ramo, const QString& tipoUnidade, bool radioUnidade, double quantidade,
                            double peso, double valorUnitario, double desconto)
{
    const bool porQuantidade =
        ramo != QLatin1String("FRIG") || (tipoUnidade != QLatin1String("P") && radioUnidade);
    const double base = porQuantidade ? quantidade : peso;
    const double v = base * valorUnitario - base * valorUnitario * desconto / 100.0;
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double centavos = std::nearbyint(v * 100.0);
    std::fesetround(modo);
    return centavos / 100.0;
}

std::optional<QString> ConfereItemPesagens(bool porUnidade, int pesagens, double somaPesos, const QVariant& quantidade)
{
    if (pesagens <= 0)
        return std::nullopt;
    const double q = quantidade.toDouble();
    QString contado;
    QString esperado;
    QString mostrado;
    if (porUnidade) {
        contado = format::formatFloat(QStringLiteral(",0"), pesagens);
        esperado = format::formatFloat(QStringLiteral(",0"), std::trunc(q));
        mostrado = format::floatToStr(q);
    } else {
        contado = format::formatFloat(QStringLiteral(",0.000"), somaPesos);
        esperado = format::formatFloat(QStringLiteral(",0.000"), q);
        mostrado = esperado;
    }
    if (contado == esperado)
        return std::nullopt;
    return QString::fromUtf8("O total de pesagens ( %1 ), não confere com a quantidade do item ( %2 ) !").arg(contado, mostrado);
}

} // namespace trelm::sales_invoices
