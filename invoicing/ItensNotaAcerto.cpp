/*
 * Works out the items of a settlement's incoming invoice in two ways. CarregaLinhasItens reads the
 * price rows, the added rows and the returns' value into an input whose rates, flags and debit are
 * set elsewhere. CalculaItensNota then runs without the database: rows are weighted per batch,
 * merged per species, charged with expenses, ICMS and Funrural, merged again with the added rows
 * per unit, and finally reduced by the complement debit. ItensPorValorUnitario bypasses that
 * calculation and takes its items ready from one statement.
 */
#include "invoicing/ItensNotaAcerto.h"

#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/NotaAcertoSQL.h"
#include "platform/db/Session.h"

#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace trelm::invoicing {

namespace {

// Halves round away from zero, for negative values too.
double arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

double trunca(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::trunc(v * f) / f;
}

// Replaces a zero total or quantity by 1, so a division returns its numerator instead of infinity
// or NaN.
double divisor(double v) { return v == 0 ? 1 : v; }

} // namespace

std::vector<ItemNota> CalculaItensNota(const EntradaItensNota& e)
{
    // Per batch and species: the settled quantity of a whole (or fully settled) batch, else the
    // part still to settle; rows of no quantity are not invoiced.
    std::vector<std::pair<const LinhaItemNota*, double>> faturadas;
    for (const LinhaItemNota& l : e.linhas) {
        // The condition covers both tests joined by "or". With 20 slaughtered and 8 settled, a
        // batch not flagged whole gives 12; with 20 and 20 it gives 20, not 0.
        const double quantidade = e.loteIntegral || l.acertada == l.abatida ? l.acertada : l.abatida - l.acertada;
        if (quantidade != 0)
            faturadas.emplace_back(&l, quantidade);
    }
    // The returns leave the invoiced rows once, in cents, each row its share of the gross and the
    // first row what the rounding leaves: the items lose exactly the returns' value.
    std::vector<double> devolucao(faturadas.size(), 0);
    // Returns of 100 over three rows of equal gross give 33.33 to the second and third and 33.34
    // to the first.
    if (e.valorDevolucao != 0 && !faturadas.empty()) {
        const double somaBruto = std::accumulate(faturadas.begin(), faturadas.end(), 0.0,
                                                 [](double s, const auto& f) { return s + f.first->bruto; });
        double outras = 0;
        for (size_t i = 1; i < faturadas.size(); ++i) {
            devolucao[i] = arredonda(e.valorDevolucao * faturadas[i].first->bruto / divisor(somaBruto), 2);
            outras += devolucao[i];
        }
        devolucao[0] = e.valorDevolucao - outras;
    }
    const double a = e.despesasOrdem ? e.adiantamentoIcms : 0;
    std::map<qint64, ItemNota> porEspecie;
    for (size_t i = 0; i < faturadas.size(); ++i) {
        const LinhaItemNota& l = *faturadas[i].first;
        const double quantidade = faturadas[i].second;
        double bruto = l.bruto;
        // Gross-up divides by what is left after the rate: at 1.5, a value of 985 becomes 1000.
        // Outside SP the ICMS joins the base before the division and leaves it afterwards. A rate
        // of 100 or more skips the step, which would otherwise divide by zero or turn the sign.
        if (e.funruralLivre && e.aliquotaFunrural < 100)
            bruto = e.estadoSP ? bruto * 100 / (100 - e.aliquotaFunrural)
                               : (bruto + a) * 100 / (100 - e.aliquotaFunrural) - a;
        bruto -= devolucao[i];
        ItemNota& item = porEspecie[l.especie];
        item.especie = l.especie;
        item.quantidade += quantidade;
        item.subtotal += bruto; // its unit value times its quantity
    }
    double somaSubtotais = 0;
    // Subtotals are rounded before they are summed, so the shares below are taken over the same
    // cents they are applied to.
    for (auto& [especie, item] : porEspecie) {
        item.subtotal = arredonda(item.subtotal, 2);
        somaSubtotais += item.subtotal;
    }
    // ICMS at origin, expenses and Funrural per species; then the added rows, all summed per
    // species and unit.
    const double base = divisor(somaSubtotais);
    std::map<std::pair<qint64, QString>, ItemNota> linhas;
    // The order of steps matters: expenses come off first, then Funrural is charged on the
    // remainder plus the ICMS share, even when that ICMS is not added to the item. With 1000 left,
    // ICMS 100 and a rate of 1.5, 16.50 comes off, leaving 983.50, or 1083.50 once the ICMS is
    // added.
    for (const auto& [especie, item] : porEspecie) {
        const double icms = e.regiaoDE ? 0 : arredonda(a * item.subtotal / base, 2);
        double subtotal = item.subtotal - (item.subtotal / base) * e.despesa;
        if (e.destacaFunrural == 0)
            subtotal -= (subtotal + icms) * e.aliquotaFunrural / 100;
        if (e.rateiaIcms)
            subtotal += icms;
        ItemNota& l = linhas[{especie, e.unidade}];
        l.especie = especie;
        l.unidade = e.unidade;
        l.quantidade += item.quantidade;
        l.subtotal += subtotal;
    }
    // An added row with the same species and unit merges into the calculated item; another unit
    // keeps it as a separate item.
    for (const ItemNota& extra : e.adicionais) {
        ItemNota& l = linhas[{extra.especie, extra.unidade}];
        l.especie = extra.especie;
        l.unidade = extra.unidade;
        l.quantidade += extra.quantidade;
        l.subtotal += extra.subtotal;
    }
    std::vector<ItemNota> itens;
    double somaQuantidades = 0;
    for (auto& [chave, item] : linhas) {
        item.subtotal = arredonda(item.subtotal, 2);
        item.valorUnitario = trunca(item.subtotal / divisor(item.quantidade), 10);
        // Only rows with a value count towards the total, matching the rows that share the debit
        // below; otherwise the first one would absorb the part of the zero rows.
        if (item.subtotal != 0)
            somaQuantidades += item.quantidade;
        itens.push_back(item);
    }
    // The complement debit: each row its share by quantity, the first row the remainder. Rows
    // invoiced at 0 (rendering, dead and emergency heads) take none: an item never goes negative.
    const double debito = e.debitoComplemento;
    std::vector<double> parte(itens.size(), 0);
    if (debito != 0) {
        double outras = 0;
        size_t primeira = itens.size();
        for (size_t i = 0; i < itens.size(); ++i) {
            if (itens[i].subtotal == 0)
                continue;
            if (primeira == itens.size()) {
                primeira = i;
                continue;
            }
            // In cents, so that the items lose exactly the debit.
            parte[i] = arredonda(debito * arredonda(itens[i].quantidade / divisor(somaQuantidades), 2), 2);
            outras += parte[i];
        }
        if (primeira < itens.size())
            parte[primeira] = debito - outras;
    }
    // Without a debit only the unit value is rounded, to six places; with one, it is derived again
    // from the reduced subtotal, to three.
    for (size_t i = 0; i < itens.size(); ++i) {
        ItemNota& item = itens[i];
        if (debito == 0) {
            item.valorUnitario = arredonda(item.valorUnitario, 6);
        } else {
            item.subtotal = arredonda(item.subtotal - parte[i], 2);
            item.valorUnitario = arredonda(item.subtotal / divisor(item.quantidade), 3);
        }
    }
    return itens;
}

namespace {

// SOMA_DEVOLUCAO is bound only on request, since the price-row statement is run without it.
db::Params parametros(const ConsultaItensNota& c, bool devolucoes)
{
    db::Params p = ParametrosNumericos({{"ID_ACERTO", c.acerto}, {"ID_LOTE_ABATE", c.lote}});
    if (devolucoes)
        p.set(QStringLiteral("SOMA_DEVOLUCAO"), c.somaDevolucao ? 1 : 0, db::FieldType::Float);
    p.set(QStringLiteral("UNIDADE"), c.unidade, db::FieldType::String);
    return p;
}

} // namespace

// Rows are appended, so an input that already holds rows would have them counted twice.
void CarregaLinhasItens(db::Session& sessao, const ConsultaItensNota& c, EntradaItensNota& e)
{
    e.unidade = c.unidade;
    const db::Result linhas = sessao.execute(nota_acerto_sql::LinhasItens(), parametros(c, false));
    // Columns are read by position, so their order must follow the statement. Prices per arroba
    // make the gross fifteen times too large for kilos: 60000 becomes 4000.
    for (int i = 0; i < linhas.rowCount(); ++i)
        e.linhas.push_back({linhas.value(i, 0).toLongLong(), linhas.value(i, 1).toLongLong(), linhas.value(i, 2).toDouble(),
                            linhas.value(i, 3).toDouble(), linhas.value(i, 4).toDouble() / (c.porArroba ? 15 : 1)});
    const db::Result adicionais = sessao.execute(nota_acerto_sql::ItensAdicionais(), parametros(c, true));
    for (int i = 0; i < adicionais.rowCount(); ++i) {
        ItemNota item;
        item.especie = adicionais.value(i, 0).toLongLong();
        item.unidade = adicionais.value(i, 1).toString();
        item.quantidade = adicionais.value(i, 2).toDouble();
        item.subtotal = adicionais.value(i, 3).toDouble();
        e.adicionais.push_back(item);
    }
    e.valorDevolucao =
        sessao.execute(item_acerto_sql::ValorDevolucaoAcerto(), ParametrosNumericos({{"ID_ACERTO", c.acerto}})).value(0, 0).toDouble();
}

// The statement does the arithmetic here, with the 15 kg divisor bound as a parameter; nothing is
// rounded or shared out afterwards.
std::vector<ItemNota> ItensPorValorUnitario(db::Session& sessao, const ConsultaItensNota& c)
{
    db::Params p = parametros(c, true);
    p.set(QStringLiteral("DIVISOR"), c.porArroba ? 15 : 1, db::FieldType::Float);
    const db::Result r = sessao.execute(nota_acerto_sql::ItensValorUnitario(), p);
    std::vector<ItemNota> itens;
    for (int i = 0; i < r.rowCount(); ++i) {
        ItemNota item;
        item.especie = r.value(i, 0).toLongLong();
        item.valorUnitario = r.value(i, 1).toDouble();
        item.unidade = r.value(i, 2).toString();
        item.subtotal = r.value(i, 3).toDouble();
        item.quantidade = r.value(i, 4).toDouble();
        item.cabecas = r.value(i, 5).toDouble();
        itens.push_back(item);
    }
    return itens;
}

} // namespace trelm::invoicing
