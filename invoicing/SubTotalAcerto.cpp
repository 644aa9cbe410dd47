/*
 * Works out a settlement's invoice subtotal from one pass over its price rows, which are kept both
 * singly and summed per batch and species. One of these two forms feeds the subtotal calculation,
 * and the returns are added last when asked for. Recomputing a stored settlement only gathers the
 * inputs from the order and the property and then runs the same function, so both routes share one
 * arithmetic.
 */
#include "invoicing/SubTotalAcerto.h"

#include "framework/trelm/Database1.h"
#include "invoicing/ItemAcertoSQL.h"

#include <map>
#include <set>

namespace trelm::invoicing {

namespace sql = item_acerto_sql;

SubTotalAcerto CalculaSubTotalAcerto(const EntradaSubTotalAcerto& e)
{
    db::Session& sessao = Database1();
    db::Params p;
    p.set("ID_ACERTO", e.idAcerto, db::FieldType::Float);
    p.set("ID_LOTE_ABATE", e.lote, db::FieldType::Float);
    const db::Result linhas = sessao.execute(sql::LinhasPreco(), p);
    std::vector<LinhaPreco> precos;
    std::map<std::pair<qint64, qint64>, ItemEspecie> porEspecie;
    std::set<std::pair<qint64, qint64>> pares;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        const qint64 l = linhas.value(i, 0).toLongLong(), esp = linhas.value(i, 1).toLongLong();
        // Recorded before the test below, so a pair whose rows are all skipped still counts in
        // quantidadeItem. The set drops repeats: species 1 in batches 10 and 11, spread over three
        // price rows, counts 2.
        pares.insert({esp, l});
        if (linhas.value(i, 2).toDouble() <= 0)
            continue;
        const LinhaPreco lp{l, esp, linhas.value(i, 4).toDouble(), linhas.value(i, 3).toDouble(), linhas.value(i, 5).toDouble(),
                            linhas.value(i, 6).toDouble()};
        precos.push_back(lp);
        // The key starts with the batch, so the items leave the map ordered by batch and then
        // species, whatever the order of the rows.
        ItemEspecie& item = porEspecie[{l, esp}];
        item.lote = l;
        item.especie = esp;
        item.qa += lp.quantidade;
        item.qs += lp.quantidadeAcerto;
        item.valor += ValorLinhaPreco(e.unidade, lp.valorUnitario, lp.pesoLiquido);
    }
    SubTotalAcerto r;
    for (const auto& [chave, item] : porEspecie)
        r.itens.itens.push_back(item);
    r.itens.integral = e.integral;
    r.itens.despesa = e.despesa;
    r.itens.adiantamentoIcms = e.adiantamentoIcms;
    r.itens.quantidadeItem = double(pares.size());
    r.itens.regiaoDE = e.regiaoDE;
    r.itens.aliquota = e.funruralLivre ? 0 : e.aliquota;
    r.itens.incentivo = e.incentivo;
    // r.itens is filled in either case; porLinha only decides whether the subtotal comes from the
    // single rows or from the grouped items.
    r.subtotal = e.porLinha ? CalculaSubTotalLinhas(precos, e.unidade, e.aliquota, e.funruralLivre, e.incentivo)
                            : CalculaSubTotalEspecies(r.itens);
    // Added after the calculation, so the returns raise only the note's value and the two head
    // counts, not r.itens: a subtotalNota of 1000 with returns of 200 becomes 1200.
    if (e.somaDevolucoes) {
        db::Params d;
        d.set("ID_ACERTO", e.idAcerto, db::FieldType::Float);
        const db::Result dev = sessao.execute(sql::DevolucoesAcerto(), d);
        r.devolucoes = dev.value(0, 0).toDouble();
        r.subtotal.subtotalNota += r.devolucoes;
        r.subtotal.cabecasLote += dev.value(0, 1).toDouble();
        r.subtotal.cabecasNota += dev.value(0, 1).toDouble();
    }
    return r;
}

} // namespace trelm::invoicing

namespace trelm::invoicing {

SubTotalGravado CalculaSubTotalGravado(const EntradaSubTotalGravado& e)
{
    db::Session& sessao = Database1();
    db::Params p;
    p.set("ID_ORDEM_COMPRA_GADO", e.ordem, db::FieldType::Float);
    p.set("CODIGO_EMPRESA", e.empresa, db::FieldType::Float);
    const db::Result ordem = sessao.execute(item_acerto_sql::DadosOrdem(), p);
    SubTotalGravado r;
    db::Params po;
    po.set("ID_ORDEM_COMPRA_GADO", e.ordem, db::FieldType::Float);
    r.funruralLivre = sessao.execute(item_acerto_sql::FunruralLivre(), po).value(0, 0).toDouble() == 1;
    // Without an order row the flag stays false, which also sets the ICMS advance below to 0.
    r.despesasAcessorias = ordem.rowCount() > 0 && ordem.value(0, 4).toDouble() == 1;
    db::Params pe;
    pe.set("ID_PROPRIEDADE_RURAL", e.propriedade, db::FieldType::Float);
    const db::Result estado = sessao.execute(item_acerto_sql::Estado(), pe);
    EntradaSubTotalAcerto s;
    s.idAcerto = e.idAcerto;
    s.unidade = ordem.rowCount() > 0 ? ordem.value(0, 3).toString() : QString();
    s.integral = true;
    s.despesa = e.despesa;
    s.adiantamentoIcms = r.despesasAcessorias ? e.adiantamentoIcms : 0;
    s.regiaoDE = estado.rowCount() > 0 && estado.value(0, 1).toString() == QLatin1String("DE");
    s.aliquota = r.funruralLivre ? 0 : e.aliquotaGravada;
    s.funruralLivre = r.funruralLivre;
    s.incentivo = e.incentivo;
    s.porLinha = e.porLinha;
    s.somaDevolucoes = e.somaDevolucoes;
    r.calculo = CalculaSubTotalAcerto(s);
    return r;
}

} // namespace trelm::invoicing
