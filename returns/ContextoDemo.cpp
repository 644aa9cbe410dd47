/*
 * Rebuilds a return from stored data, treating every item of the order behind an invoice as sent
 * back. ContextoDaNota reads the invoice with its order, then the order's items, passes the filled
 * context to CalculaTotaisDevolucao and last reads the company's parameters. That sequence is
 * needed: the item query takes the order number and the parameter query the company from the first
 * row, and the totals need the complete item list. The statements only select, so nothing is
 * written to the database.
 */
#include "returns/ContextoDemo.h"

#include "platform/db/Session.h"

#include <cmath>

namespace trelm::returns {

// An aggregate without grouping gives one row even when nothing matches, and its null converts to
// 0. A result of 0 therefore means that no invoice was found.
qlonglong NotaDemoDevolucao(db::Session& sessao)
{
    const db::Result r = sessao.execute(QStringLiteral(
        "select min(ns.sequencial_nota_saida) nota\n"
        "  from trelm_mat.nota_saida ns\n"
        " where exists (select 1 from trelm_ven.item_pedido i where i.sequencial_pedido = ns.sequencial_pedido)"));
    return r.rowCount() ? r.value(0, "NOTA").toLongLong() : 0;
}

namespace {
double centavos(double v) { return std::round(v * 100.0) / 100.0; }
} // namespace

// Adds up unrounded shares and rounds only the finished sums. With products of 200, ICMS ST of 30
// and one item of 4 at 25 credited 100, the ST share is 30 * 100 / 200 = 15 and TOTAL_DESCONTO is
// 115. At a table price of 20 the overprice is 5 * 4 = 20, which is kept apart and not added to
// the credit.
void CalculaTotaisDevolucao(ContextoDevolucao& c, double totalProdutosNota, double icmsStNota)
{
    double creditado = 0, st = 0, sobrepreco = 0;
    for (const ItemDevolucao& i : c.Itens) {
        creditado += i.DESCONTO;
        // Guards the division: without a positive products' total no ST is shared out.
        if (totalProdutosNota > 0)
            st += icmsStNota * i.QUANTIDADE * i.valor_unitario / totalProdutosNota;
        const double tabela = i.VALOR_UNITARIO_TABELA.toDouble();
        // Items sold at or below the table price add nothing, so a cheap item does not offset a
        // dear one.
        if (!i.VALOR_UNITARIO_TABELA.isNull() && tabela > 0 && i.valor_unitario > tabela)
            sobrepreco += (i.valor_unitario - tabela) * i.QUANTIDADE;
    }
    c.TOTAL_DESCONTO_2 = centavos(creditado);
    c.TOTAL_VALOR_ICMS_ST = centavos(st);
    // Adds the two totals already in cents, so the parts shown add up exactly; the second rounding
    // only clears binary residue.
    c.TOTAL_DESCONTO = centavos(c.TOTAL_DESCONTO_2 + c.TOTAL_VALOR_ICMS_ST);
    c.TOTAL_GERAL = c.TOTAL_DESCONTO;
    c.DESCONTO_SOBREPRECO = centavos(sobrepreco);
}

std::unique_ptr<ContextoDevolucao> ContextoDaNota(db::Session& sessao, qlonglong notaSaida, int modalidade)
{
    auto c = std::make_unique<ContextoDevolucao>();
    c->Modalidade = modalidade;
    c->NotaSaida = notaSaida;
    const db::Params nota = db::Params().set(QStringLiteral("nota"), notaSaida, db::FieldType::Float);
    // Composition and grouping come from scalar subqueries, so an order without a matching agent
    // still returns its row, with a null composition.
    const db::Result n = sessao.execute(QStringLiteral(
        "select ns.sequencial_pedido, ns.codigo_empresa, p.codigo_cliente, ns.valor_total, ns.total_produtos, ns.valor_icms_st,\n"
        "       (select tc.composicao from trelm_fin.representante r, trelm_fin.tipo_comissao tc\n"
        "         where r.codigo_representante = p.codigo_representante and tc.id_tipo_comissao = r.id_tipo_comissao) composicao,\n"
        "       (select count(*) from trelm_ven.item_distribuicao_pedido d where d.sequencial_pedido = p.sequencial_pedido) agrupado\n"
        "  from trelm_mat.nota_saida ns, trelm_ven.pedido p\n"
        " where p.sequencial_pedido = ns.sequencial_pedido\n"
        "   and ns.sequencial_nota_saida = :nota"), nota);
    // The caller still gets a context, never a null pointer, but with only the kind and the
    // invoice number filled in.
    if (n.rowCount() == 0)
        return c;
    c->Pedido = n.value(0, "SEQUENCIAL_PEDIDO").toLongLong();
    c->Empresa = n.value(0, "CODIGO_EMPRESA").toLongLong();
    c->Cliente = n.value(0, "CODIGO_CLIENTE").toLongLong();
    c->ClientePagar = c->Cliente;
    c->ValorDevolucao = n.value(0, "VALOR_TOTAL").toDouble();
    c->PedidoAgrupado = n.value(0, "AGRUPADO").toInt() > 0 ? 1 : 0;
    c->COMPOSICAO = n.value(0, "COMPOSICAO").toString();
    const db::Result itens = sessao.execute(QStringLiteral(
        "select i.sequencial_produto, i.quantidade, i.tipo_unidade_medida, i.valor_unitario, i.unidade_medida_faturamento,\n"
        "       i.quantidade_faturamento, i.valor_unitario_faturamento, i.valor_unitario_tabela,\n"
        "       nvl(i.quantidade_embalagem, i.quantidade) quantidade_caixas\n"
        "  from trelm_ven.item_pedido i\n"
        " where i.sequencial_pedido = :pedido order by i.sequencial_item_pedido"),
        db::Params().set(QStringLiteral("pedido"), c->Pedido, db::FieldType::Float));
    for (int i = 0; i < itens.rowCount(); ++i) {
        ItemDevolucao item{itens.value(i, "SEQUENCIAL_PRODUTO").toLongLong(), 0.0, itens.value(i, "QUANTIDADE").toDouble()};
        // Any stored unit other than "U", null included, is taken as "P".
        item.TIPO_UNIDADE_MEDIDA = itens.value(i, "TIPO_UNIDADE_MEDIDA").toString() == QLatin1String("U") ? QStringLiteral("U")
                                                                                                          : QStringLiteral("P");
        item.QUANTIDADE_CAIXAS = itens.value(i, "QUANTIDADE_CAIXAS").toDouble();
        item.valor_unitario = itens.value(i, "VALOR_UNITARIO").toDouble();
        // These four stay variants so that null remains distinct from 0; a null billing unit, for
        // one, makes AdicionaItensDevolucao write a unit price of 0.
        item.UNIDADE_MEDIDA_FATURAMENTO = itens.value(i, "UNIDADE_MEDIDA_FATURAMENTO");
        item.QUANTIDADE_FATURAMENTO = itens.value(i, "QUANTIDADE_FATURAMENTO");
        item.VALOR_UNITARIO_FATURAMENTO = itens.value(i, "VALOR_UNITARIO_FATURAMENTO");
        item.VALOR_UNITARIO_TABELA = itens.value(i, "VALOR_UNITARIO_TABELA");
        // Returned in full: the credit is what the invoice charged for the quantity.
        item.DESCONTO = centavos(item.QUANTIDADE * item.valor_unitario);
        c->Itens.push_back(item);
    }
    // Without the products' total the invoice's own total stands for it.
    const double produtos = n.value(0, "TOTAL_PRODUTOS").isNull() ? c->ValorDevolucao : n.value(0, "TOTAL_PRODUTOS").toDouble();
    // Must follow the loop, since it sums c->Itens. A null ICMS ST counts as 0.
    CalculaTotaisDevolucao(*c, produtos, n.value(0, "VALOR_ICMS_ST").toDouble());
    const db::Result par = sessao.execute(QStringLiteral(
        "select codigo_instrucao_parcial, codigo_instrucao_integral, codigo_bonificacao, classificacao_sem_envio,\n"
        "       devolucao_outra_venda_s_envio\n"
        "  from trelm_fin.parametros where codigo_empresa = :empresa"),
        db::Params().set(QStringLiteral("empresa"), c->Empresa, db::FieldType::Float));
    // Without a parameters row the codes keep their initial values.
    if (par.rowCount()) {
        c->Parametros.codigo_instrucao_parcial = par.value(0, "CODIGO_INSTRUCAO_PARCIAL");
        c->Parametros.codigo_instrucao_integral = par.value(0, "CODIGO_INSTRUCAO_INTEGRAL");
        c->Parametros.CODIGO_BONIFICACAO = par.value(0, "CODIGO_BONIFICACAO");
        c->Parametros.CLASSIFICACAO_SEM_ENVIO = par.value(0, "CLASSIFICACAO_SEM_ENVIO");
        c->Parametros.devolucao_outra_venda_s_envio = par.value(0, "DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    }
    return c;
}

} // namespace trelm::returns
