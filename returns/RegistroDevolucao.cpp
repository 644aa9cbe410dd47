/*
 * Does the database side of registering a return and answers the lookups made around it. One
 * grouped query supplies both the invoice a return is registered against and the order whose
 * receivables are listed, so the two choices agree. Registration calls the package once for the
 * return itself, takes the id it hands back, then calls it once per item with that id, inside one
 * transaction scope. The rebate pick list and the rebate check share one condition text, so an
 * order offered by the list is judged by the same rule when checked. The remaining functions are
 * single reads, or statement texts for the caller to run.
 */
#include "returns/RegistroDevolucao.h"

#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

namespace trelm::returns {

namespace {

// The last bind is an output: the package fills it with the id that the item calls need.
const QString kIncluiDevolucao = QStringLiteral(
    "BEGIN TRELM_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_NOTA_SAIDA, "
    ":P_CODIGO_MOTIVO_DEVOLUCAO, :P_SEQUENCIAL_PEDIDO_ABATIMENTO, :P_TIPO_DEVOLUCAO, :P_ID_DEVOLUCAO_PEDIDO); END;");

// Binds are matched by name with those set in the item loop of RegistraDevolucao, so a rename must
// be made in both places.
const QString kAtualizaPedido = QStringLiteral(
    "begin\n"
    "  TRELM_VEN.PKG_DEVOLUCAO_PEDIDO.atualiza_pedido(:id_devolucao_pedido, :sequencial_pedido, :codigo_motivo_devolucao,\n"
    "    :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida, :sequencial_pedido_abatimento);\n"
    "end;");

// The distribution orders with receivables of the returned order, with their invoices.
const QString kPedidoAgrupado = QStringLiteral(
    "select ns.sequencial_nota_saida, ns.nota_saida, ns.valor_total, i.sequencial_pedido\n"
    "  from trelm_ven.distribuicao_pedido d, trelm_ven.item_distribuicao_pedido i, trelm_mat.nota_saida ns\n"
    " where i.id_distribuicao_pedido = d.id_distribuicao_pedido\n"
    "   and ns.sequencial_pedido = i.sequencial_pedido\n"
    "   and d.id_distribuicao_pedido in (select x.id_distribuicao_pedido\n"
    "                                      from trelm_ven.item_distribuicao_pedido x\n"
    "                                     where x.sequencial_pedido = :sequencial_pedido)\n"
    "   and exists (select 1 from trelm_fin.relacionamento_titulo_receber r\n"
    "                where r.sequencial_pedido = i.sequencial_pedido)\n"
    " order by i.id_item_distribuicao_pedido, ns.sequencial_nota_saida");

// Needs the order table aliased as p in the statement it is appended to. An order with several
// open receivables still gives one row, because exists only tests for them; one whose receivables
// all have data_baixa filled is left out.
QString condicaoAbatimento()
{
    return QStringLiteral(
        " where p.codigo_cliente = :codigo_cliente\n"
        "   and p.codigo_representante = :codigo_representante\n"
        "   and exists (select 1\n"
        "                 from trelm_fin.relacionamento_titulo_receber r, trelm_fin.titulo_receber t\n"
        "                where r.sequencial_pedido = p.sequencial_pedido\n"
        "                  and t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "                  and t.data_baixa is null)");
}

} // namespace

// The query's sort decides which invoice wins: lowest distribution item first, then lowest invoice
// key. With items 10 and 11, where the order of item 10 has no receivable, the exists clause drops
// item 10 and the invoice of item 11 is returned.
QVariant NotaDaDevolucao(db::Session& sessao, const ContextoDevolucao& contexto)
{
    if (contexto.PedidoAgrupado == 1) {
        const db::Result r = sessao.execute(kPedidoAgrupado,
            db::Params().set(QStringLiteral("sequencial_pedido"), contexto.Pedido, db::FieldType::Float),
            QStringLiteral("Q_PedidoAgrupado"));
        if (r.rowCount() > 0)
            return r.value(0, "SEQUENCIAL_NOTA_SAIDA");
    }
    return contexto.NotaSaida;
}

// Reads the order from the same first row that NotaDaDevolucao takes its invoice from; changing
// the query or its sort moves both.
double PedidoDosTitulos(db::Session& sessao, const ContextoDevolucao& contexto)
{
    if (contexto.PedidoAgrupado == 1) {
        const db::Result r = sessao.execute(kPedidoAgrupado,
            db::Params().set(QStringLiteral("sequencial_pedido"), contexto.Pedido, db::FieldType::Float),
            QStringLiteral("Q_PedidoAgrupado"));
        if (r.rowCount() > 0)
            return r.value(0, "SEQUENCIAL_PEDIDO").toDouble();
    }
    return double(contexto.Pedido);
}

void RegistraDevolucao(db::Session& sessao, ContextoDevolucao& contexto, const QVariant& motivo,
                       qlonglong abatimento, const QString& letra)
{
    // Zero becomes a null bind, so the package receives no rebate order instead of an order
    // numbered 0.
    const QVariant rebate = abatimento != 0 ? QVariant(abatimento) : QVariant();
    db::TransactionScope unidade(sessao);
    db::Params p;
    p.set(QStringLiteral("P_SEQUENCIAL_PEDIDO"), contexto.Pedido, db::FieldType::Float);
    p.set(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), NotaDaDevolucao(sessao, contexto), db::FieldType::Float);
    p.set(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO"), motivo, db::FieldType::Float);
    p.set(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"), rebate, db::FieldType::Float);
    p.set(QStringLiteral("P_TIPO_DEVOLUCAO"), letra, db::FieldType::String);
    p.setOut(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"), db::FieldType::Float);
    sessao.execute(kIncluiDevolucao, p, QStringLiteral("StoredProc1"));
    // Can be read only after the call above has run, and must be read before the loop, as each
    // item is tied to the return by this id.
    const QVariant id = p.value(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"));
    // With no items the loop is skipped and the return alone is committed.
    for (const ItemDevolucao& item : contexto.Itens) {
        db::Params i;
        i.set(QStringLiteral("id_devolucao_pedido"), id, db::FieldType::Float);
        i.set(QStringLiteral("sequencial_pedido"), contexto.Pedido, db::FieldType::Float);
        i.set(QStringLiteral("codigo_motivo_devolucao"), motivo, db::FieldType::Float);
        i.set(QStringLiteral("sequencial_produto"), item.SEQUENCIAL_PRODUTO, db::FieldType::Float);
        i.set(QStringLiteral("tipo_devolucao"), letra, db::FieldType::String);
        i.set(QStringLiteral("desconto"), item.DESCONTO, db::FieldType::Float);
        i.set(QStringLiteral("quantidade_devolvida"), item.QUANTIDADE, db::FieldType::Float);
        i.set(QStringLiteral("sequencial_pedido_abatimento"), rebate, db::FieldType::Float);
        sessao.execute(kAtualizaPedido, i, QStringLiteral("atualiza_pedido"));
    }
    unidade.commit();
    // Set last, because an exception from a call or from the commit then leaves the context
    // untouched.
    contexto.IdDevolucao = id;
}

// An empty result can mean an unknown order, an order without a category or a category with a null
// operation; the caller cannot tell them apart.
QString OperacaoCategoriaPedido(db::Session& sessao, qlonglong pedido)
{
    const db::Result r = sessao.execute(QStringLiteral(
        "select c.operacao\n"
        "  from trelm_ven.pedido p, trelm_ven.categoria_pedido c\n"
        " where c.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
        "   and p.sequencial_pedido = :sequencial_pedido"),
        db::Params().set(QStringLiteral("sequencial_pedido"), pedido, db::FieldType::Float), QStringLiteral("Q_Verifica_Categoria"));
    return r.rowCount() ? r.value(0, "OPERACAO").toString() : QString();
}

// Null covers both an order that does not exist and one whose representative column is null.
QVariant RepresentantePedido(db::Session& sessao, qlonglong pedido)
{
    const db::Result r = sessao.execute(QStringLiteral(
        "select codigo_representante from trelm_ven.pedido where sequencial_pedido = :sequencial_pedido"),
        db::Params().set(QStringLiteral("sequencial_pedido"), pedido, db::FieldType::Float));
    return r.rowCount() ? r.value(0, "CODIGO_REPRESENTANTE") : QVariant();
}

QString SqlPedidosAbatimento(qlonglong cliente, qlonglong representante)
{
    // The pick list runs the text as it stands: the two codes are program-made numbers.
    QString sql = QStringLiteral(
        "select p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\", p.sequencial_romaneio \"Romaneio\",\n"
        "       p.data_emissao \"Emissão\"\n"
        "  from trelm_ven.pedido p\n") + condicaoAbatimento();
    // The colon keeps the replacement away from the column name: customer 15 turns
    // "p.codigo_cliente = :codigo_cliente" into "p.codigo_cliente = 15".
    sql.replace(QStringLiteral(":codigo_cliente"), QString::number(cliente));
    sql.replace(QStringLiteral(":codigo_representante"), QString::number(representante));
    return sql;
}

// Here the shared condition keeps its placeholders and the codes are bound. A null representative
// matches no order, since an SQL comparison with null is not true, so the result is false.
bool PedidoAbatimentoValido(db::Session& sessao, qlonglong cliente, const QVariant& representante, qlonglong pedido)
{
    db::Params p;
    p.set(QStringLiteral("codigo_cliente"), cliente, db::FieldType::Float);
    p.set(QStringLiteral("codigo_representante"), representante, db::FieldType::Float);
    p.set(QStringLiteral("sequencial_pedido"), pedido, db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("select p.sequencial_pedido from trelm_ven.pedido p\n")
                                            + condicaoAbatimento()
                                            + QStringLiteral("\n   and p.sequencial_pedido = :sequencial_pedido"),
                                        p, QStringLiteral("Q_ValidaPedido"));
    return r.rowCount() > 0;
}

// A null code also gives an empty text, as it equals no row's code.
QString DescricaoMotivo(db::Session& sessao, const QVariant& codigo)
{
    const db::Result r = sessao.execute(QStringLiteral(
        "select descricao from trelm_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda = :codigo"),
        db::Params().set(QStringLiteral("codigo"), codigo, db::FieldType::Float));
    return r.rowCount() ? r.value(0, "DESCRICAO").toString() : QString();
}

// Takes no parameters and sets no order, so the sequence of the rows is not fixed here.
QString SqlMotivos()
{
    return QStringLiteral("select codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\"\n"
                          "  from trelm_ven.motivo_devolucao_venda");
}

} // namespace trelm::returns
