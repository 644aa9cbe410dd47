/*
 * Works out the settlement's amounts from plain input structures, without touching a database or
 * shared state. A rate in percent goes into the sub-total functions, whose result feeds
 * CalculaTotais together with the bonuses, and CalculaPainel breaks the net value down again for
 * display. Amounts are rounded to cents at chosen points (per species, per item, per price group),
 * so moving a rounding step can change results by a cent. Incentivo instead counts whole
 * ten-thousandths in an integer.
 */
#include "invoicing/CalculoAcerto.h"

#include "platform/format/Format.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace trelm::invoicing {

namespace {
// Cents as the database's ROUND takes them: an exact half goes away from zero.
double cents(double v) { return format::roundHalfAway(v, 2); }
} // namespace

// The order of the tests is their priority: the exemption beats the stored rate, which beats the
// configured one. Only then does the entity type count, and anything but "F" pays nothing.
double AliquotaFunrural(const EntradaAliquota& e)
{
    if (e.funruralLivre)
        return 0;
    if (e.somenteGravada)
        return e.aliquotaGravada;
    if (e.utilizaAliquotaDesconto)
        return e.aliquotaConfigurada;
    if (e.tipoEntidade != QLatin1String("F"))
        return 0;
    // With valorRandomico 37 the rate is 2.25 + 0.0037 = 2.2537 percent.
    if (e.situacaoAcerto == QLatin1String("N"))
        return e.utilizar23 ? 2.3 : 2.25 + e.valorRandomico / 10000.0;
    return e.aliquotaGravada;
}

double AliquotaFunruralPecuarista(const PecuaristaFunrural& p)
{
    if (!p.cadastrado)
        return 0;
    // An empty incidence is treated like "R" and takes the general rate for the entity type. Any
    // other value takes the rancher's own rate, with null read as 0.
    if (p.incidencia.isEmpty() || p.incidencia == QLatin1String("R"))
        return p.tipoEntidade == QLatin1String("F") ? p.funruralPessoaFisica : p.funruralPessoaJuridica;
    return p.aliquotaPropria.isNull() ? 0 : p.aliquotaPropria.toDouble();
}

// A price per "@" applies to 15 units of weight: 300 at 200.00 gives 20 x 200 = 4000. Other units
// multiply directly. The result is not rounded, because the caller rounds whole groups.
double ValorLinhaPreco(const QString& unidadeCompra, double valorUnitario, double pesoLiquido)
{
    if (unidadeCompra == QLatin1String("@"))
        return valorUnitario * (pesoLiquido / 15.0);
    return valorUnitario * pesoLiquido;
}

namespace {

// Steps 1 to 4: heads, unit value and the item's value after its share of the expense.
std::vector<ItemCalculado> itensComDespesa(const EntradaItens& e)
{
    std::vector<ItemCalculado> itens;
    double total = 0;
    for (const ItemEspecie& i : e.itens) {
        if (i.especie == 0)
            continue;
        ItemCalculado c;
        c.lote = i.lote;
        c.especie = i.especie;
        const double resto = i.qa - i.qs;
        c.cabecas = e.integral ? i.qs : resto;
        double unitario = 0;
        // The zero tests guard both divisions. Apart from those cases the heads multiplied back
        // give the item's value again: qa 10, qs 4 and value 3000 outside `integral` make 6 heads
        // at 500. With qs 0 the heads still count but the value is 0.
        if (i.qs == 0)
            unitario = 0;
        else if (e.integral)
            unitario = i.valor / i.qs;
        else if (resto != 0)
            unitario = i.valor / resto;
        c.valor = c.cabecas * unitario;
        total += c.valor;
        itens.push_back(c);
    }
    // Avoids dividing by zero below.
    if (total == 0)
        total = 1;
    // An equal share per item, divided by the given quantidadeItem and not by the number of items
    // kept in the loop.
    const double parcela = (e.regiaoDE || e.quantidadeItem == 0) ? 0 : e.adiantamentoIcms / e.quantidadeItem;
    for (ItemCalculado& c : itens) {
        // The expense is spread by value over the total before deduction: 600 and 400 with an
        // expense of 50 become 570 and 380.
        c.valor -= (c.valor / total) * e.despesa;
        c.parcelaIcms = parcela;
    }
    return itens;
}

} // namespace

SubTotal CalculaSubTotalEspecies(const EntradaItens& e)
{
    SubTotal r;
    r.itens = itensComDespesa(e);
    struct Soma {
        double liquido = 0, semAdianta = 0, comIcms = 0;
    };
    // Sums are kept unrounded per species and rounded once each further down.
    std::map<qint64, Soma> porEspecie;
    const double taxa = e.aliquota / 100.0;
    for (const ItemCalculado& c : r.itens) {
        Soma& s = porEspecie[c.especie];
        const double comIcms = c.valor + c.parcelaIcms;
        // Value 1000, ICMS share 50 and rate 2 give 1029 net with the share, 980 without it and
        // 1050 gross, hence 21 withheld.
        s.liquido += comIcms - comIcms * taxa;
        s.semAdianta += c.valor - c.valor * taxa;
        s.comIcms += comIcms;
        r.cabecasNota += c.cabecas;
    }
    // Counts the lot's full heads (qa) from the input, while cabecasNota adds the heads actually
    // settled.
    for (const ItemEspecie& i : e.itens)
        if (i.especie != 0)
            r.cabecasLote += i.qa;
    double comIcms = 0;
    for (const auto& [especie, s] : porEspecie) {
        r.subtotalNota += cents(s.liquido);
        r.subtotalSemAdianta += cents(s.semAdianta);
        comIcms += cents(s.comIcms);
    }
    // Taken as a difference, so net and withheld add up to the gross exactly. It must come before
    // the incentive is added, which would otherwise reduce the withheld amount.
    r.funrural = comIcms - r.subtotalNota;
    r.subtotalNota += e.incentivo;
    r.subtotalSemAdianta += e.incentivo;
    return r;
}

std::map<qint64, double> CalculaSubTotalBonusPorLote(const EntradaItens& e)
{
    std::map<qint64, double> porLote;
    const double taxa = e.aliquota / 100.0;
    // The rate also applies to the ICMS share, but the share is not part of the base: 1000 - 1050
    // x 2% = 979. Rounding is per item here and no incentive is added.
    for (const ItemCalculado& c : itensComDespesa(e))
        porLote[c.lote] += cents(c.valor - (c.valor + c.parcelaIcms) * taxa);
    return porLote;
}

// Adds up the rounded lots, so the total agrees with the bases shown lot by lot.
double CalculaSubTotalBonus(const EntradaItens& e)
{
    double soma = 0;
    for (const auto& [lote, base] : CalculaSubTotalBonusPorLote(e))
        soma += base;
    return soma;
}

SubTotal CalculaSubTotalLinhas(const std::vector<LinhaPreco>& linhas, const QString& unidadeCompra,
                               double aliquota, bool funruralLivre, double incentivo)
{
    struct Grupo {
        double valor = 0, quantidade = 0, quantidadeAcerto = 0;
    };
    // Lines with the same species, lot and price are summed before rounding: two of 10.004 give
    // 20.01, not 20.00. The price is compared exactly, so the smallest difference opens another
    // group.
    std::map<std::tuple<qint64, qint64, double>, Grupo> grupos;
    for (const LinhaPreco& l : linhas) {
        Grupo& g = grupos[{l.especie, l.lote, l.valorUnitario}];
        g.valor += ValorLinhaPreco(unidadeCompra, l.valorUnitario, l.pesoLiquido);
        g.quantidade += l.quantidade;
        g.quantidadeAcerto += l.quantidadeAcerto;
    }
    std::map<std::pair<qint64, qint64>, double> porEspecieLote;
    SubTotal r;
    double valor = 0;
    for (const auto& [chave, g] : grupos) {
        const double v = cents(g.valor);
        valor += v;
        porEspecieLote[{std::get<0>(chave), std::get<1>(chave)}] += v;
        r.cabecasLote += g.quantidade;
        r.cabecasNota += g.quantidadeAcerto;
    }
    double funrural = 0;
    if (!funruralLivre)
        for (const auto& [chave, v] : porEspecieLote)
            funrural += aliquota / 100.0 * v;
    // Rounded once, over all species and lots. Price lines carry no ICMS share, so both sub-totals
    // are equal.
    r.funrural = cents(funrural);
    r.subtotalNota = r.subtotalSemAdianta = valor - r.funrural + incentivo;
    return r;
}

Bonus CalculaBonus(const EntradaBonus& e)
{
    Bonus b;
    if (e.participa) {
        // Each part is rounded before adding: a base of 100.40 with three quality rates of 1 gives
        // 3 x 1.00 = 3.00, not 3.01.
        const double f = cents(e.base * e.fidelidade / 100.0);
        const double ue = e.habilitadoUE ? cents(e.base * e.ue / 100.0) : 0;
        const double p = cents(e.base * e.peso / 100.0);
        const double a = cents(e.base * e.acabamento / 100.0);
        const double i = cents(e.base * e.idade / 100.0);
        b.fidelidade = f + ue;
        b.qualidade = p + a + i;
        b.percFidelidade = e.fidelidade + (e.habilitadoUE ? e.ue : 0);
        b.percQualidade = e.peso + e.acabamento + e.idade;
    }
    // Adds the stored amounts even when the lot does not take part; the percentages remain those
    // of this calculation.
    if (e.outroLote) {
        b.fidelidade += e.fidelidadeGravada;
        b.qualidade += e.qualidadeGravada;
    }
    return b;
}

Totais CalculaTotais(const EntradaTotais& e)
{
    Totais t;
    // In state the statement takes the items without the ICMS advance share and carries no ICMS
    // of origin; another state takes them with the share and keeps the producer invoices' ICMS.
    const double base = e.foraEstado ? e.subtotal.subtotalNota : e.subtotal.subtotalSemAdianta;
    t.valorBruto = e.valorBrutoLote;
    t.subtotalNota = base;
    t.subtotal = base;
    t.desconto = e.subtotal.funrural;
    t.adiantamento = e.adiantamento;
    t.despesasAcessorias = e.foraEstado ? e.icmsOrigem : 0;
    t.icmsOrigemFrete = e.foraEstado ? e.icmsFrete : 0;
    // The base is already net of the withholding, so `desconto` is reported but not subtracted
    // again. 980 + 10 + 5 with an advance of 200 gives 795 if it is deducted, otherwise 995.
    const double liquido = t.subtotal + e.bonusFidelidade + e.bonusQualidade;
    t.totalLiquido = e.deduzAdiantamento ? liquido - t.adiantamento : liquido;
    return t;
}

Painel CalculaPainel(const EntradaPainel& e)
{
    Painel p;
    p.custoTotal = cents(e.valorNegociado + e.icmsOrigem + e.icmsFrete + e.bonusQualidade + e.bonusFidelidade + e.incentivo);
    const double retido = e.funrural + e.fundeinfra + e.fundesa + e.fundepec + e.despesas;
    // The advance-deduction dialog takes the advances it records off the net value whatever the
    // order says; a net value that holds exactly that deduction has it, too.
    const bool deduzido = e.deduzAdiantamento || e.adiantamento == 0 ||
                          (e.adiantamento != 0 && cents(p.custoTotal - retido - e.adiantamento) == cents(e.valorLiquido));
    // Example: cost 1000, withheld 20, advance 200 and net value 780. Since 1000 - 20 - 200 = 780,
    // the advance counts as deducted even without the flag; the total to pay is 780, the net total
    // 980 and `outros` 0.
    p.deduzido = deduzido;
    p.adiantamentoDeduzido = deduzido ? cents(e.adiantamento) : 0;
    p.totalPagar = cents(e.valorLiquido);
    p.totalLiquido = cents(p.totalPagar + p.adiantamentoDeduzido);
    // The remainder: whatever the other figures do not explain appears here, and it can be
    // negative.
    p.outros = cents(p.custoTotal - retido - p.totalLiquido);
    return p;
}

// Never negative: 1000 - 1200 + 50 gives 0.
double ValorComplementoNota(double valorBruto, double totalNotasPessoaJuridica, double valorDevolucao)
{
    const double v = cents(valorBruto - totalNotasPessoaJuridica + valorDevolucao);
    return v < 0 ? 0 : v;
}

Incentivo Incentivo::deValor(double valor)
{
    Incentivo i;
    // NaN, infinity, zero and negatives all become a zero amount, before the conversion to an
    // integer that could not hold them.
    if (!std::isfinite(valor) || valor <= 0)
        return i;
    // Ties go to the even ten-thousandth (the default rounding mode).
    const double d = std::nearbyint(valor * 10000.0);
    // Saturates at the largest integer. That limit rounds up when turned into a double, so the
    // test needs `>=` to keep the cast in range.
    i.decimos_ = d >= double(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                       : std::int64_t(d);
    return i;
}

// Accepts comma or point: "12,5" becomes 125000 ten-thousandths and ",5" becomes 5000. Digits
// after the fourth are cut, not rounded. Unreadable text gives zero, as does "1.234,5", because
// only the first separator splits the number.
Incentivo Incentivo::deTexto(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const int ponto = t.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    bool ok1 = false, ok2 = true;
    const qint64 i = inteiro.toLongLong(&ok1);
    fracao = fracao.left(4).leftJustified(4, QLatin1Char('0'));
    const qint64 f = fracao.toLongLong(&ok2);
    Incentivo r;
    // The upper limit keeps i * 10000 + f within 64 bits: at most 9 x 10^18 plus 9999.
    if (!ok1 || !ok2 || i < 0 || i > 900000000000000LL)
        return r;
    r.decimos_ = i * 10000 + f;
    return r;
}

Incentivo Incentivo::operator+(Incentivo outro) const
{
    Incentivo r;
    r.decimos_ = decimos_ + outro.decimos_;
    return r;
}

// Stops at zero, so 2 - 3 is 0 and adding the 3 back does not restore the 2.
Incentivo Incentivo::operator-(Incentivo outro) const
{
    Incentivo r;
    r.decimos_ = decimos_ > outro.decimos_ ? decimos_ - outro.decimos_ : 0;
    return r;
}

} // namespace trelm::invoicing
