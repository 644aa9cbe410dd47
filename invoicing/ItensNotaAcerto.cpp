#include "invoicing/ItensNotaAcerto.h"

#include <cmath>
#include <map>

namespace trelm::invoicing {

namespace {

double arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

double divisor(double v) { return v == 0 ? 1 : v; }

} // namespace

std::vector<ItemNota> CalculaItensNota(const EntradaItensNota& e)
{
    // Per batch and species: the settled quantity of a whole (or fully settled) batch, else the
    // part still to settle.
    const double a = e.despesasOrdem ? e.adiantamentoIcms : 0;
    std::map<qint64, ItemNota> porEspecie;
    for (const LinhaItemNota& l : e.linhas) {
        double bruto = l.bruto;
        if (e.funruralLivre && e.aliquotaFunrural < 100)
            bruto = e.estadoSP ? bruto * 100 / (100 - e.aliquotaFunrural)
                               : (bruto + a) * 100 / (100 - e.aliquotaFunrural) - a;
        double quantidade = 0, unitario = 0;
        if (e.loteIntegral || l.acertada == l.abatida) {
            quantidade = l.acertada;
            unitario = bruto / divisor(quantidade);
        } else {
            quantidade = l.abatida - l.acertada;
            unitario = quantidade == 0 ? 0 : bruto / quantidade;
        }
        if (quantidade == 0)
            continue;
        ItemNota& item = porEspecie[l.especie];
        item.especie = l.especie;
        item.quantidade += quantidade;
        item.subtotal += unitario * quantidade;
    }
    std::vector<ItemNota> itens;
    double somaSubtotais = 0, somaQuantidades = 0;
    for (auto& [especie, item] : porEspecie) {
        item.subtotal = arredonda(item.subtotal, 2);
        somaSubtotais += item.subtotal;
        itens.push_back(item);
    }
    const double base = divisor(somaSubtotais);
    for (ItemNota& item : itens) {
        const double icms = e.regiaoDE ? 0 : arredonda(a * item.subtotal / base, 2);
        double subtotal = item.subtotal - (item.subtotal / base) * e.despesa;
        if (e.destacaFunrural == 0)
            subtotal -= (subtotal + icms) * e.aliquotaFunrural / 100;
        if (e.rateiaIcms)
            subtotal += icms;
        item.subtotal = arredonda(subtotal, 2);
        somaQuantidades += item.quantidade;
    }
    // The complement debit: each row its share by quantity, the first row the remainder.
    const double debito = e.debitoComplemento;
    std::vector<double> parte(itens.size(), 0);
    if (debito != 0 && !itens.empty()) {
        double outras = 0;
        for (size_t i = 1; i < itens.size(); ++i) {
            parte[i] = debito * arredonda(itens[i].quantidade / divisor(somaQuantidades), 2);
            outras += parte[i];
        }
        parte[0] = debito - outras;
    }
    for (size_t i = 0; i < itens.size(); ++i) {
        ItemNota& item = itens[i];
        if (debito == 0) {
            item.valorUnitario = arredonda(item.subtotal / divisor(item.quantidade), 6);
        } else {
            item.subtotal = arredonda(item.subtotal - parte[i], 2);
            item.valorUnitario = arredonda(item.subtotal / divisor(item.quantidade), 3);
        }
    }
    return itens;
}

} // namespace trelm::invoicing
