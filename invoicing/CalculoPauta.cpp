/*
 * Values a settlement's head at the state's tax price, in a plain form and in one that embeds part
 * of the difference. CalculaValoresPauta and CalculaEmbutido both group the rows with AgrupaPauta,
 * cut one ICMS total from the groups and run the species totals through the same Funrural
 * adjustment. The difference found by the first feeds the second, so the plain form comes first.
 * Nothing is kept between calls.
 */
#include "invoicing/CalculoPauta.h"

#include "platform/format/Format.h"

#include <map>
#include <tuple>

namespace trelm::invoicing {

namespace {

// The database's TRUNC(x, 2): cut, not rounded.
double Trunca2(double valor) { return format::truncateTo(valor, 2); }
// A sum of products in binary floating point carries noise in its last digits (3073.2000000000003);
// the database's decimal arithmetic has none, and none may reach a stored value.
double limpa(double valor) { return format::roundHalfAway(valor, 9); }

} // namespace

// The region code counts only for a company in SP. Both texts are trimmed and upper-cased before
// the comparison, and an empty region code in SP gives SpOutra.
RegiaoPauta RegiaoDaPauta(const QString& ufEmpresa, const QString& codigoRegiaoUf)
{
    if (ufEmpresa.trimmed().toUpper() != QLatin1String("SP"))
        return RegiaoPauta::Outra;
    return codigoRegiaoUf.trimmed().toUpper() == QLatin1String("DE") ? RegiaoPauta::SpDE : RegiaoPauta::SpOutra;
}

// The mean price is taken per group, not per head: 10 head at 2000 and 30 at 2200, same species
// and rate, give 40 head at 2100, not 2150.
std::vector<GrupoPauta> AgrupaPauta(const std::vector<FontePauta>& fontes, const ParametrosPauta& p)
{
    // First level: the head of each (species, description, Funrural freedom, tax price, rate, batch).
    using Chave1 = std::tuple<qint64, double, QString, bool, double, qint64>;
    std::map<Chave1, GrupoPauta> primeiro;
    for (const FontePauta& f : fontes) {
        // In the batch form a price repeated in another batch weighs again in the mean: 2000 in
        // batches 1 and 2 with 2300 in batch 1 averages 2100, against 2150 when the batch is held
        // at 0.
        const Chave1 chave{f.especie, f.aliquotaIcms, f.descricao, f.funruralLivre, f.precoPauta, p.porLote ? f.lote : 0};
        GrupoPauta& g = primeiro[chave];
        g.especie = f.especie;
        g.descricao = f.descricao;
        g.precoPauta = f.precoPauta;
        g.aliquotaIcms = f.aliquotaIcms;
        g.acrescimo = f.acrescimo;
        g.funruralLivre = f.funruralLivre;
        g.quantidade += p.situacao ? f.quantidadeAcerto : f.quantidade - f.quantidadeAcerto;
    }
    // Second level, per species and rate, over the groups that have head: the tax price is the
    // mean of theirs (a group without head is left out of the mean as well as of the head).
    using Chave2 = std::pair<qint64, double>;
    std::map<Chave2, std::pair<GrupoPauta, int>> segundo;
    for (const auto& [chave, g] : primeiro) {
        // Later steps divide totals by a group's head, so groups without head must not pass.
        if (g.quantidade == 0)
            continue;
        auto [it, novo] = segundo.try_emplace({g.especie, g.aliquotaIcms}, g, 1);
        if (!novo) {
            it->second.first.quantidade += g.quantidade;
            it->second.first.precoPauta += g.precoPauta;
            ++it->second.second;
        }
    }
    std::vector<GrupoPauta> grupos;
    for (auto& [chave, par] : segundo) {
        par.first.precoPauta /= par.second;
        grupos.push_back(par.first);
    }
    return grupos;
}

namespace {

// ICMS per head at the tax price: p − p × a / 100 is the price net of ICMS.
double liquidoIcms(const GrupoPauta& g) { return g.precoPauta - g.precoPauta * g.aliquotaIcms / 100; }

double icmsTotal(const std::vector<GrupoPauta>& grupos)
{
    // Cut once after the sum, so cents are not lost per species: 10 head at 2000 and 12% net 1760
    // each and leave 2400 of ICMS.
    double soma = 0;
    for (const GrupoPauta& g : grupos)
        soma += g.precoPauta * g.quantidade - liquidoIcms(g) * g.quantidade;
    return Trunca2(soma);
}

// The Funrural taken off a species total when the invoice does not show it apart.
bool ajusta(const ParametrosPauta& p) { return !p.destacaFunrural && p.regiao != RegiaoPauta::SpOutra; }

double ajustado(double x, double icms, std::size_t k, const ParametrosPauta& p)
{
    if (!ajusta(p))
        return x;
    // SpDE shares the ICMS equally among the k species, whatever their head; in Outra each species
    // takes it whole. With x 17600, ICMS 2400, k 2 and 1.5%, SpDE gives 17600 - 282 = 17318 and
    // Outra 17600 - 300 = 17300.
    const double base = p.regiao == RegiaoPauta::SpDE ? x + icms / double(k) : x + icms;
    return x - base * p.aliquotaFunrural / 100;
}

} // namespace

ValoresPauta CalculaValoresPauta(const std::vector<FontePauta>& fontes, const ParametrosPauta& p)
{
    ValoresPauta v;
    const std::vector<GrupoPauta> grupos = AgrupaPauta(fontes, p);
    const double icms = icmsTotal(grupos);
    double somaT = 0, somaTAjustado = 0;
    for (const GrupoPauta& g : grupos) {
        // The unit value is cut before it meets the head: 2000.55 at 12% nets 1760.484, so 10 head
        // total 17604.80.
        const double u = Trunca2(liquidoIcms(g) + (p.comAcrescimo ? g.acrescimo : 0));
        const double t = u * g.quantidade;
        const double tAjustado = ajustado(t, icms, grupos.size(), p);
        somaT += t;
        somaTAjustado += tAjustado;
        v.especies.push_back({g, ajusta(p) ? Trunca2(tAjustado / g.quantidade) : u, limpa(tAjustado)});
    }
    const bool livre = !grupos.empty() && grupos.front().funruralLivre;
    v.valorIcms = icms;
    v.subtotal = limpa(somaTAjustado + icms);
    v.valorFunrural = Trunca2((somaT + icms) * p.aliquotaFunrural / 100);
    const double f2 = Trunca2((somaTAjustado + icms) * p.aliquotaFunrural / 100);
    v.totalLiquido = limpa(v.subtotal - (p.destacaFunrural ? f2 : 0) - p.adiantamento);
    v.totalRomaneio = limpa(livre ? p.valorRomaneio : p.valorRomaneio - v.valorFunrural);
    // ajustado leaves SpOutra totals whole, so the difference takes the Funrural off there even
    // when the invoice does not show it apart.
    const double x = p.regiao == RegiaoPauta::SpOutra ? f2 : (p.destacaFunrural ? f2 : 0);
    v.diferenca = limpa(livre ? p.valorRomaneio - ((somaT + icms) - x - p.adiantamento)
                              : (p.valorRomaneio - v.valorFunrural) - (v.subtotal - x - p.adiantamento));
    v.aliquotaFunrural = p.aliquotaFunrural;
    v.adiantamento = p.adiantamento;
    v.aliquotaIcms = grupos.empty() ? 0 : grupos.front().aliquotaIcms;
    return v;
}

CalculoEmbutido CalculaEmbutido(const std::vector<FontePauta>& fontes, const ParametrosPauta& p, double percentual,
                                double diferenca)
{
    CalculoEmbutido c;
    const std::vector<GrupoPauta> grupos = AgrupaPauta(fontes, p);
    if (grupos.empty())
        return c;
    // Summed over the raw rows, settled head only, whatever p.situacao makes the groups count.
    double tc = 0;
    for (const FontePauta& f : fontes)
        tc += f.quantidadeAcerto;
    if (tc == 0)
        throw CalculoPautaErro(kSemCabecasAcertadas);
    const double icms = icmsTotal(grupos);
    const double embutir = percentual * diferenca / 100;
    c.aEmbutir = Trunca2(embutir);
    c.embutirPorCabeca = Trunca2(embutir / tc);
    double somaNf = 0, somaIcms = 0, somaEmbutido = 0;
    for (const GrupoPauta& g : grupos) {
        const double v = Trunca2(liquidoIcms(g) * g.quantidade);
        const double w = c.embutirPorCabeca * g.quantidade + v;
        // The invoice sum uses the uncut share while w uses the cut one: 500 over 30 settled head
        // is 16.66 each in w, yet adds the full 500 here when the groups hold those 30.
        somaNf += embutir / tc * g.quantidade + liquidoIcms(g) * g.quantidade;
        somaIcms += g.precoPauta * g.quantidade - liquidoIcms(g) * g.quantidade;
        const double ue = Trunca2(ajustado(w, icms, grupos.size(), p) / g.quantidade);
        somaEmbutido += ue * g.quantidade;
        c.especies.push_back({g, limpa(ajustado(v, icms, grupos.size(), p)), ue, limpa(ue * g.quantidade)});
    }
    const bool livre = grupos.front().funruralLivre;
    c.valorIcms = icms;
    c.valorProdutosNf = Trunca2(somaNf);
    c.valorFunrural = Trunca2((somaNf + somaIcms) * p.aliquotaFunrural / 100);
    c.subtotal = limpa(somaEmbutido + icms);
    c.totalLiquido = limpa(c.subtotal - (p.destacaFunrural ? c.valorFunrural : 0) - p.adiantamento);
    // The note covers the weighed value, less Funrural unless the order is free of it, minus the
    // invoice's net total.
    c.np = limpa(livre ? p.valorRomaneio - c.totalLiquido : (p.valorRomaneio - c.valorFunrural) - c.totalLiquido);
    c.aliquotaFunrural = p.aliquotaFunrural;
    c.adiantamento = p.adiantamento;
    c.aliquotaIcms = grupos.front().aliquotaIcms;
    return c;
}

} // namespace trelm::invoicing
