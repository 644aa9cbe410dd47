/*
 * Fills, prices and checks the items of the order that a return produces. AdicionaItensDevolucao
 * inserts the returned items and SubstituiPorComposicao swaps an item for its components, both by
 * direct statements. ConfiguraItemPedido prepares the query that shows and edits those rows, with
 * cached updates and inserting blocked. VerificaItemPedido checks an edited row against the
 * order's price table, leaving the price decision to RecusaPreco, and completes its table price. A
 * refusal shows a message and ends in the silent abort, so the steps after it do not run.
 */
#include "returns/ItensPedidoDevolucao.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "returns/ParametrosNumericos.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "returns/JanelasDevolucao.h"

#include <cfenv>
#include <cmath>

namespace trelm::returns {

namespace {

// Returns the variant itself, so a null column stays null when passed on as a parameter.
QVariant campo(const dataset::Query& q, const char* nome) { return q.fieldByName(QLatin1String(nome)).value(); }

// "%.2F" of the messages, with the decimal comma the clerks read.
QString doisDecimais(double valor) { return QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The limit is quoted with two decimals, 12.5 as "12,50", whatever precision it was stored with.
QString recusaValor(double preco)
{
    return QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(doisDecimais(preco));
}

} // namespace

// Rounds to cents with ties to the even cent: 0.125 becomes 12.5, then 12, giving 0.12, while
// 0.375 becomes 37.5, then 38, giving 0.38.
double Arredonda2(double valor)
{
    // nearbyint follows the current rounding mode: to nearest, ties to even.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor * 100.0) / 100.0;
    // The rounding mode belongs to the whole thread, so the caller's mode must be put back or
    // later arithmetic would round differently.
    std::fesetround(modo);
    return r;
}

// Returns the refusal text, or an empty string when the price is accepted. With a base price of
// 10.00 and an item at 9.00, a released price of 8.50 accepts it and one of 9.50 refuses it,
// quoting 9,50. With no released price, a promotion of 8.80 accepts it, and without a promotion
// the refusal quotes 10,00. Both sides are compared in cents, so 9.999 passes a limit of 10.00.
QString RecusaPreco(const PrecosTabela& p, double valorUnitario, const QString& codigoProduto)
{
    const double u = Arredonda2(valorUnitario);
    // With a base table its prices decide alone and PRECO_MINIMO is not consulted; a product
    // missing from that table is refused at any price.
    if (p.TABELA_PRECO_BASE != 0) {
        if (p.SEQUENCIAL_PRODUTO_BASE.isNull())
            return QStringLiteral("O Produto ") + codigoProduto + QStringLiteral(" não está informado na Tabela Base ")
                   + p.NUMERO_TABELA_BASE.toString() + QStringLiteral(" .Verifique!");
        // A price at or above the base price needs no further test. Below it, a released price
        // takes precedence and the promotion is not looked at, even when it is lower.
        if (Arredonda2(p.PRECO_BASE) > u) {
            if (p.PRECO_LIBERADO > 0) {
                if (Arredonda2(p.PRECO_LIBERADO) > u)
                    return recusaValor(p.PRECO_LIBERADO);
            } else {
                // Rounded before the test, so a promotion below half a cent counts as none.
                const double promocao = Arredonda2(p.PRECO_PROMOCAO);
                if (promocao <= 0)
                    return recusaValor(p.PRECO_BASE);
                if (promocao > u)
                    return recusaValor(promocao);
            }
        }
        return {};
    }
    // Without a base table the minimum price is the only limit.
    if (Arredonda2(p.PRECO_MINIMO) > u)
        return recusaValor(p.PRECO_MINIMO);
    return {};
}

// The unit comes out as 'UN' or 'KG' instead of the stored letter, so it must be turned back
// before a row is written; VerificaItemPedido does that first. EXPEDIDO here is the count of the
// item's lots, while the stored column is selected as EXPEDIDO_ITEM.
QStringList SqlItemPedido()
{
    // Items sold by unit are priced by weight: 10 units of 2 kg net at 5.00 total 100.00, while 10
    // kilos at 5.00 total 50.00. VALOR_TOTAL_GERAL repeats the order's sum on every row and is
    // rounded after adding, so it can differ by cents from the sum of the rounded lines.
    return QStringLiteral(
        "SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE,\n"
        "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE,\n"
        "       I.MODO_EMBARQUE, I.PRECO_CUSTO, I.ROTULO, I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO,\n"
        "       I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO, I.EXPEDIDO EXPEDIDO_ITEM,\n"
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'KG') TIPO_UNIDADE_MEDIDA,\n"
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,\n"
        "       PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, PR.SEQUENCIAL_LINHA, PR.PESO_BRUTO, PR.PESO_LIQUIDO,\n"
        "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO,\n"
        "                    I.QUANTIDADE * I.VALOR_UNITARIO), 2) VALOR_TOTAL,\n"
        "       ROUND(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO,\n"
        "                        I.QUANTIDADE * I.VALOR_UNITARIO)) OVER (), 2) VALOR_TOTAL_GERAL,\n"
        "       NVL(I.VALOR_UNITARIO_US, 0) - NVL(I.ACRESCIMO_FINANCEIRO, 0) * I.QUANTIDADE VALOR_TOTAL_US,\n"
        "       (SELECT COUNT(*) FROM TRELM_VEN.ITEM_PEDIDO_LOTE L\n"
        "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) EXPEDIDO\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO I\n"
        "  JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND I.SEQUENCIAL_ITEM_PEDIDO > 0\n"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO").split(QLatin1Char('\n'));
}

// Writes back only the columns an edit or the price check may change; the joined and computed
// columns of the select are left out. The row is found by its OLD_ key, so the select must keep
// returning SEQUENCIAL_ITEM_PEDIDO.
dataset::UpdateSql AtualizacaoItemPedido()
{
    dataset::UpdateSql u;
    u.modifySql = QStringLiteral(
        "UPDATE /*PRG #5122*/ TRELM_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,\n"
        "  VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO,\n"
        "  TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,\n"
        "  UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,\n"
        "  PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO").split(QLatin1Char('\n'));
    // Only a comment, as no insert goes through this query: afterInsert aborts the attempt.
    u.insertSql = {QStringLiteral("/* items are added by their own statements */")};
    u.deleteSql = {QStringLiteral("DELETE /*PRG #5122*/ FROM TRELM_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO")};
    return u;
}

// Joins the select, the update statements and the two handlers on one query. The order number
// starts as a typed 0, and the real one has to be set before the order's items can be read.
void ConfiguraItemPedido(dataset::Query& itens)
{
    itens.setSql(SqlItemPedido());
    itens.setCachedUpdates(true);
    itens.setUpdateSql(AtualizacaoItemPedido());
    itens.setParam(QStringLiteral("SEQUENCIAL_PEDIDO"), 0, db::FieldType::Float);
    itens.afterOpen = [](dataset::Query& q) {
        const QString moeda = QStringLiteral("#,###,###,##0.00");
        const QString curto = QStringLiteral("###,##0.00");
        q.fieldByName(QStringLiteral("VALOR_TOTAL")).displayFormat = moeda;
        q.fieldByName(QStringLiteral("DESCONTO")).displayFormat = moeda;
        for (const char* nome : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE",
                                 "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO"})
            q.fieldByName(QLatin1String(nome)).displayFormat = curto;
    };
    // Items come only from the adding and composition steps.
    itens.afterInsert = [](dataset::Query&) { platform::silentAbort(); };
}

// Runs its steps in a fixed order, because later ones use what earlier ones set: the unit letter
// decides the weight in step 5, and the minimum price found there may be the table price stored in
// step 8. Both queries must stand on the rows concerned, as their current field values are read.
void VerificaItemPedido(dataset::Query& pedido, dataset::Query& item, const EntradaItens& entrada)
{
    db::Session& s = *item.session();
    // Accepts the displayed 'UN' as well as the stored 'U', so a second check of the same row
    // gives the same letter; everything else, 'KG' included, becomes 'P'.
    dataset::Field& unidade = item.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    // 1. The unit as stored.
    unidade.setValue(unidade.asString() == QLatin1String("UN") || unidade.asString() == QLatin1String("U") ? QStringLiteral("U")
                                                                                                           : QStringLiteral("P"));
    const QVariant sequencialPedido = campo(pedido, "SEQUENCIAL_PEDIDO");
    // 2. The item limit, as many items as allowed refusing every further post.
    const db::Result qtd = s.execute(QStringLiteral("SELECT /*PRG#4189*/ COUNT(*) QTD_ITENS FROM TRELM_VEN.ITEM_PEDIDO"
                                                    " WHERE SEQUENCIAL_PEDIDO = :pedido"),
                                     numeros({{"pedido", sequencialPedido}}));
    if (qtd.value(0, "QTD_ITENS").toInt() == entrada.LimiteItensPedido) {
        ui::warning(QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
        platform::silentAbort();
    }
    // 3. The product must be priced in the order's table.
    const QVariant produto = campo(item, "SEQUENCIAL_PRODUTO");
    const QVariant tabela = campo(pedido, "SEQUENCIAL_TABELA_PRECO");
    if (s.execute(QStringLiteral("SELECT /*PRG #5122*/ 1 FROM TRELM_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :produto"
                                 " AND SEQUENCIAL_TABELA_PRECO = :tabela"),
                  numeros({{"produto", produto}, {"tabela", tabela}})).rowCount() == 0) {
        ui::error(QStringLiteral("Este produto não pertence à esta tabela! "));
        platform::silentAbort();
    }
    // 4.
    const QVariant tabelaAnterior = campo(item, "VALOR_UNITARIO_TABELA");
    dataset::Field& valorTabela = item.fieldByName(QStringLiteral("VALOR_UNITARIO_TABELA"));
    // 5. The price check, when the installation prices by table.
    bool validaTabela = false;
    // A setting that cannot be read counts as not pricing by table. Only this lookup is covered;
    // errors of the price queries below are passed on.
    try {
        const QVariant usa = BuscaConfig("UTILIZA_TABELA_PRECO");
        validaTabela = !usa.isNull() && usa.toInt() == 1;
    } catch (const std::exception&) {
        validaTabela = false;
    }
    // Remains 0 when the table check is off, and step 8 can then store that 0.
    double precoMinimo = 0;
    if (validaTabela) {
        const db::Result t = s.execute(QStringLiteral("SELECT /*PRG #5122*/ TIPO_PRECO, SEQUENCIAL_TABELA_BASE FROM TRELM_VEN.TABELA_PRECO"
                                                      " WHERE SEQUENCIAL_TABELA_PRECO = :tabela"),
                                       numeros({{"tabela", tabela}}));
        const QString tipoPreco = t.rowCount() ? t.value(0, "TIPO_PRECO").toString() : QString();
        const QVariant vista = BuscaConfig("CONDICAO_PAGAMENTO_VISTA");
        QVariant condicao = campo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO");
        // For these two price types a configured cash condition replaces the order's own payment
        // condition, in the price query only. A null or zero setting leaves the order's condition
        // in force.
        if ((tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")) && !vista.isNull() && vista.toDouble() != 0)
            condicao = vista;
        // Works because step 1 has already stored the letter. The quantity of a "P" item is its
        // weight; for "U", 10 units of 2.5 gross give 25. This uses the gross weight, unlike the
        // totals of SqlItemPedido, which use the net one.
        const bool porPeso = item.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString() == QLatin1String("P");
        const double quantidade = item.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
        const double peso = porPeso ? quantidade : quantidade * item.fieldByName(QStringLiteral("PESO_BRUTO")).asFloat();
        db::Params p = numeros({{"SEQ_TABELA_PRECO", tabela}, {"SEQ_PRODUTO", produto},
                                {"CODIGO_EMPRESA", campo(pedido, "CODIGO_EMPRESA")}, {"CODIGO_CLIENTE", campo(pedido, "CODIGO_CLIENTE")},
                                {"SEQ_CONDICAO_PAGAMENTO", condicao}, {"SEQUENCIAL_LINHA", entrada.sequencial_linha},
                                {"SEQUENCIAL_REGIAO_VENDA", campo(pedido, "SEQUENCIAL_REGIAO_VENDA")},
                                {"CODIGO_REPRESENTANTE", campo(pedido, "CODIGO_REPRESENTANTE")},
                                {"SEQ_ESPECIE_COBRANCA", campo(pedido, "ID_ESPECIE_COBRANCA")},
                                {"ID_SECAO_COMERCIAL", campo(pedido, "ID_SECAO_COMERCIAL")}, {"PESO", peso}});
        // Set apart from the numeric parameters because it is bound as a date.
        p.set(QStringLiteral("DATA"), campo(pedido, "DATA_EMISSAO"), db::FieldType::DateTime);
        const db::Result r = s.execute(QStringLiteral(
            "SELECT /*PRG #5122*/ * FROM TRELM_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,\n"
            "  :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,\n"
            "  :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO)"), p, QStringLiteral("Q_PPL_TABELA_PRECO"));
        PrecosTabela precos;
        // Without a row, precos keeps its initial values and goes through the same refusal test.
        if (r.rowCount()) {
            precos.PRECO_MINIMO = r.value(0, "PRECO_MINIMO").toDouble();
            precos.TABELA_PRECO_BASE = r.value(0, "TABELA_PRECO_BASE").toDouble();
            precos.SEQUENCIAL_PRODUTO_BASE = r.value(0, "SEQUENCIAL_PRODUTO_BASE");
            precos.NUMERO_TABELA_BASE = r.value(0, "NUMERO_TABELA_BASE");
            precos.PRECO_BASE = r.value(0, "PRECO_BASE").toDouble();
            precos.PRECO_LIBERADO = r.value(0, "PRECO_LIBERADO").toDouble();
            precos.PRECO_PROMOCAO = r.value(0, "PRECO_PROMOCAO").toDouble();
            precos.PESO_MINIMO_NEGOCIADO = r.value(0, "PESO_MINIMO_NEGOCIADO");
        }
        const QString recusa = RecusaPreco(precos, item.fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat(),
                                           item.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString());
        // Comes before the item's price fields are written, so a refused price leaves them as they
        // were.
        if (!recusa.isEmpty()) {
            ui::warning(recusa);
            platform::silentAbort();
        }
        precoMinimo = precos.PRECO_MINIMO;
        // The minimum serves first as table price; steps 6 to 8 may replace it, while the
        // negotiated weight and the minimum unit price stay as set here.
        valorTabela.setValue(precos.PRECO_MINIMO);
        item.fieldByName(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setValue(precos.PESO_MINIMO_NEGOCIADO);
        item.fieldByName(QStringLiteral("VALOR_UNITARIO_MINIMO")).setValue(precos.PRECO_MINIMO);
    }
    // 6. Re-invoicing keeps the table price copied from the returned item.
    if (entrada.Modalidade == 1) {
        // Undoes the overwrite of step 5 and skips the commission steps, which would change the
        // value again.
        valorTabela.setValue(tabelaAnterior);
        return;
    }
    // 7. Commission composed by the table price.
    const db::Result tipo = s.execute(QStringLiteral(
        "SELECT /*PRG #5122*/ TC.COMPOSICAO FROM TRELM_FIN.TIPO_COMISSAO TC, TRELM_FIN.REPRESENTANTE R\n"
        " WHERE TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO AND R.CODIGO_REPRESENTANTE = :codigo_representante"),
        numeros({{"codigo_representante", campo(pedido, "CODIGO_REPRESENTANTE")}}), QStringLiteral("Q_TipoComissao"));
    // For any other composition, or an agent without a commission type, the field keeps what step
    // 5 left: the minimum price when the check ran, its former value otherwise.
    if (tipo.rowCount() == 0 || tipo.value(0, "COMPOSICAO").toString() != QLatin1String("O"))
        return;
    // 8.
    if (BuscaConfig("valor_unitario_tabela_preco").toString() == QLatin1String("T")) {
        // Passes the order's own payment condition, not the cash condition that step 5 may have
        // put in its place.
        const db::Result v = s.execute(QStringLiteral(
            "SELECT /*PRG #5122*/ TRELM_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:tabela, :produto, :linha, :condicao, :cliente, :regiao)"
            " VALOR_TABELA FROM DUAL"),
            numeros({{"tabela", tabela}, {"produto", produto}, {"linha", entrada.sequencial_linha},
                     {"condicao", campo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO")}, {"cliente", campo(pedido, "CODIGO_CLIENTE")},
                     {"regiao", campo(pedido, "SEQUENCIAL_REGIAO_VENDA")}}));
        valorTabela.setValue(v.value(0, "VALOR_TABELA"));
    } else {
        valorTabela.setValue(precoMinimo);
    }
}

// Returns how many items were inserted, not how many were given. A product already in the order is
// skipped, so a repeated call adds nothing twice, and of two lines with the same product only the
// first is inserted.
int AdicionaItensDevolucao(db::Session& s, const ContextoDevolucao& contexto, double pedido)
{
    int adicionados = 0;
    for (const ItemDevolucao& linha : contexto.Itens) {
        const db::Params produto = numeros({{"produto", linha.SEQUENCIAL_PRODUTO}});
        const db::Result pr = s.execute(QStringLiteral("SELECT /*PRG #5122*/ PERMITE_CARREGAR_PRODUCAO_DIA FROM TRELM_VEN.PRODUTO"
                                                       " WHERE SEQUENCIAL_PRODUTO = :produto"), produto);
        // A failing lookup stops here (its error reaches the error window) instead of adding the
        // product a second time.
        const db::Result existe = s.execute(QStringLiteral("SELECT /*PRG #5122*/ SEQUENCIAL_ITEM_PEDIDO FROM TRELM_VEN.ITEM_PEDIDO"
                                                           " WHERE SEQUENCIAL_PRODUTO = :produto AND SEQUENCIAL_PEDIDO = :pedido"),
                                            numeros({{"produto", linha.SEQUENCIAL_PRODUTO}, {"pedido", pedido}}));
        if (existe.rowCount() > 0)
            continue;
        // Decides which quantity is stored: a "U" item returned as 40 units in 4 boxes is written
        // as 4, a "P" item with its QUANTIDADE.
        const bool porUnidade = linha.TIPO_UNIDADE_MEDIDA == QLatin1String("U");
        // The sequence number is drawn after the duplicate check, so skipped lines use none up. An
        // item without a billing unit is written with a unit price of 0.
        db::Params p = numeros({{"item", ProximoSequencial("TRELM_VEN.SQ_ITEM_PEDIDO")}, {"pedido", pedido},
                                {"produto", linha.SEQUENCIAL_PRODUTO},
                                {"quantidade", porUnidade ? linha.QUANTIDADE_CAIXAS : linha.QUANTIDADE},
                                {"valor", linha.UNIDADE_MEDIDA_FATURAMENTO.isNull() ? 0.0 : linha.valor_unitario},
                                {"permite", pr.rowCount() ? pr.value(0, "PERMITE_CARREGAR_PRODUCAO_DIA") : QVariant()},
                                {"quantidade_faturamento", linha.QUANTIDADE_FATURAMENTO},
                                {"valor_faturamento", linha.VALOR_UNITARIO_FATURAMENTO}});
        p.set(QStringLiteral("unidade"), linha.TIPO_UNIDADE_MEDIDA, db::FieldType::String);
        p.set(QStringLiteral("unidade_faturamento"), linha.UNIDADE_MEDIDA_FATURAMENTO, db::FieldType::String);
        // Only re-invoicing carries the returned item's table price.
        const bool refaturamento = contexto.Modalidade == 1;
        // The column, its placeholder and this parameter depend on the same flag and must change
        // together, or the statement would no longer match its parameters.
        if (refaturamento)
            p.set(QStringLiteral("valor_tabela"), linha.VALOR_UNITARIO_TABELA, db::FieldType::Float);
        s.execute(QStringLiteral(
            "INSERT /*PRG #5122*/ INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
            "  VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,\n"
            "  UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO")
                  + (refaturamento ? QStringLiteral(", VALOR_UNITARIO_TABELA") : QString())
                  + QStringLiteral(")\nVALUES (:item, :pedido, :produto, :quantidade, :valor, :unidade, 'B', :permite, 1,\n"
                                   "  :unidade_faturamento, :valor_faturamento, :quantidade_faturamento")
                  + (refaturamento ? QStringLiteral(", :valor_tabela") : QString()) + QStringLiteral(")"),
                  p);
        ++adicionados;
    }
    return adicionados;
}

// Returns false and leaves the order untouched when the product has no components. Otherwise the
// item is deleted and each component inserted with quantity and price 0, to be filled in later.
// The components take the unit passed in unchanged, so it must be the stored letter and not 'UN'
// or 'KG'.
bool SubstituiPorComposicao(db::Session& s, double pedido, double sequencialItem, double produto, const QString& tipoUnidade)
{
    // The left join keeps a component whose product row is absent; its loading permission is then
    // written as null.
    const db::Result componentes = s.execute(QStringLiteral(
        "SELECT /*PRG #5122*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE, P.PERMITE_CARREGAR_PRODUCAO_DIA\n"
        "  FROM TRELM_VEN.COMPOSICAO C LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
        " WHERE C.SEQUENCIAL_PRODUTO = :produto"), numeros({{"produto", produto}}), QStringLiteral("Q_Composicao"));
    // Tested before the delete, so an item is removed only when there is something to put in its
    // place.
    if (componentes.rowCount() == 0)
        return false;
    s.execute(QStringLiteral("DELETE /*PRG #5122*/ FROM TRELM_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :item"), numeros({{"item", sequencialItem}}));
    // Unlike AdicionaItensDevolucao, this does not look for the product in the order first, so a
    // component that is already an item gets a second row.
    for (int i = 0; i < componentes.rowCount(); ++i) {
        db::Params p = numeros({{"item", ProximoSequencial("TRELM_VEN.SQ_ITEM_PEDIDO")}, {"pedido", pedido},
                                {"produto", componentes.value(i, "SEQUENCIAL_PRODUTO_FILHO")},
                                {"permite", componentes.value(i, "PERMITE_CARREGAR_PRODUCAO_DIA")}});
        p.set(QStringLiteral("unidade"), tipoUnidade, db::FieldType::String);
        s.execute(QStringLiteral(
            "INSERT /*PRG #5122*/ INTO TRELM_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
            "  VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)\n"
            "VALUES (:item, :pedido, :produto, 0, 0, :unidade, 'B', :permite)"), p);
    }
    return true;
}

} // namespace trelm::returns
