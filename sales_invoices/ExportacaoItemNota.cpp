/*
 * Decides whether a note's export tab appears, lists and offers the sources of a line's exported
 * goods, and checks the links. Balances of incoming invoices are computed in SQL by a shared
 * fragment, and batch remittances come from one shared subquery, so a pick list and its lookup by
 * key rest on the same sources. Nothing is kept between calls: each result reflects the rows the
 * session sees at that moment. DivergenciaQuantidadeExportada sums stored links, so they must be
 * written before it is called.
 */
#include "sales_invoices/ExportacaoItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"

#include <QStringList>

namespace trelm::sales_invoices {

// These texts hold accented characters as UTF-8 bytes and must be converted with
// QString::fromUtf8, as RecusaVinculoExportacao does; a Latin-1 conversion would garble them.
const char* const kMensagemVinculoSemRe =
    "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!";
const char* const kMensagemVinculoSemQuantidade = "Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!";
const char* const kMensagemVinculoAlemDoLote =
    "Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor verifique!";
const char* const kMensagemNotaExportacaoSemSaldo =
    "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!";

namespace {

// Only exactly 1 counts as set; null, 0 and other numbers do not.
bool marcado(const QVariant& v) { return !v.isNull() && v.toDouble() == 1; }

// What an incoming invoice has already given to exports: links of issued notes and export rows
// of live orders. `porMaterial` restricts both to the material of IE.
QString exportadoDaNotaEntrada(bool porMaterial)
{
    // Each filter goes inside its own subquery, after the last condition and before the closing
    // parenthesis. The two differ only in the alias, X for note links and PX for order rows.
    const QString material = porMaterial ? QStringLiteral(" AND X.CODIGO_MATERIAL = IE.CODIGO_MATERIAL") : QString();
    const QString materialPedido = porMaterial ? QStringLiteral(" AND PX.CODIGO_MATERIAL = IE.CODIGO_MATERIAL") : QString();
    // The fragment has the form "links - orders" without outer parentheses, so it is right only
    // when placed after "quantity - ". With 100 bought, 30 in links and 20 in orders, 100 - 30 -
    // 20 leaves 50. NVL around each sum matters because a sum over no rows is null, which would
    // make the balance null and drop the invoice from a "> 0" filter. The NVL on the order's
    // situation likewise keeps orders whose situation is null among those counted.
    return QStringLiteral("NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA)\n"
                          "            FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO X\n"
                          "            JOIN TRELM_MAT.ITEM_NOTA_SERVICO IS2 ON IS2.SEQUENCIAL_ITEM_NOTA_SERVICO = X.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
                          "            JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = IS2.SEQUENCIAL_NOTA_SAIDA\n"
                          "           WHERE X.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND NS.SITUACAO = 'I'") +
           material +
           QStringLiteral("), 0)\n"
                          "   - NVL((SELECT SUM(PX.QUANTIDADE_EXPORTADA)\n"
                          "            FROM TRELM_VEN.ITEM_PEDIDO_EXPORTACAO PX\n"
                          "            JOIN TRELM_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = PX.SEQUENCIAL_ITEM_PEDIDO\n"
                          "            JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                          "           WHERE PX.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND NVL(P.SITUACAO, ' ') <> 'C'") +
           materialPedido + QStringLiteral("), 0)");
}

// The surrounding query must name the incoming item IE and its invoice NE, since the fragment
// refers to both aliases. The outer parentheses let the result serve as a column or be compared
// directly.
QString saldoItemEntrada(bool porMaterial)
{
    return QStringLiteral("(IE.QUANTIDADE - ") + exportadoDaNotaEntrada(porMaterial) + QStringLiteral(")");
}

// The authorised batch remittances that no link refers to, one row per remittance, material and
// unit, with the material's free quantity.
const char* const kRemessasLote =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA, NF.DATA_EMISSAO, N.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.NOME_DEST,\n"
    "       I.UNIDADE_MEDIDA,\n"
    "       TRELM_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(N.SEQUENCIAL_NOTA_SAIDA, I.CODIGO_MATERIAL, 0) SALDO\n"
    "  FROM TRELM_MAT.NOTA_SAIDA N\n"
    "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND NF.SITUACAO = 'A'\n"
    "  JOIN (SELECT DISTINCT ID_NOTA_FISCAL, CODIGO_MATERIAL, UNIDADE_MEDIDA, CFOP FROM TRELM_NFE.ITEM_NOTA) I\n"
    "    ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    " WHERE TRANSLATE(I.CFOP, '0123456789.', '0123456789') IN (SELECT TO_CHAR(TRUNC(NO.CODIGO_NATUREZA_OPERACAO)) FROM TRELM_MAT.NATUREZA_OPERACAO NO\n"
    "                                      WHERE NO.REMESSA_FORMACAO_LOTE = 1)\n"
    "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO X WHERE X.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)";

} // namespace

// The setting is tested first and wins over the category. Both early returns hand back the default
// value, with all flags off.
AbaExportacao DecideAbaExportacao(const QVariant& utilizaExportacao, const QVariant& subOperacao, const QVariant& vendaIndireta,
                                  const QVariant& vendaLote)
{
    AbaExportacao r;
    if (!utilizaExportacao.isNull() && utilizaExportacao.toDouble() != 0)
        return r;
    if (subOperacao.toString() != QLatin1String("EXP"))
        return r;
    r.aba = true;
    r.indireta = marcado(vendaIndireta);
    r.lote = marcado(vendaLote);
    // The tab can appear without its page control: an "EXP" category with neither flag set gives
    // aba true and paginas false.
    r.paginas = r.indireta || r.lote;
    return r;
}

AbaExportacao LeAbaExportacao(db::Session& sessao, const QVariant& sequencialCategoriaPedido)
{
    const db::Result config = sessao.execute(QStringLiteral("SELECT UTILIZA_EXPORTACAO FROM TRELM.CONFIG_TRELM"));
    // A missing configuration row becomes null, which DecideAbaExportacao treats like 0, so the
    // tab stays possible.
    const QVariant utiliza = config.rowCount() ? config.value(0, 0) : QVariant();
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), sequencialCategoriaPedido, db::FieldType::Float);
    const db::Result c = sessao.execute(QStringLiteral("SELECT /*PRG# 4489*/ VENDA_EXPORTACAO_INDIRETA, VENDA_EXPORTACAO_LOTE, SUB_OPERACAO\n"
                                                       "  FROM TRELM_VEN.CATEGORIA_PEDIDO\n"
                                                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
                                        p);
    // Without a category the sub-operation is null, which is not "EXP", so everything stays
    // hidden.
    if (c.rowCount() == 0)
        return DecideAbaExportacao(utiliza, QVariant(), QVariant(), QVariant());
    // The arguments do not follow the order of the select: column 2 is the sub-operation, 0 the
    // indirect flag and 1 the batch flag. Changing the column list means changing these indexes.
    return DecideAbaExportacao(utiliza, c.value(0, 2), c.value(0, 0), c.value(0, 1));
}

// The first failing check decides, so one refusal is reported at a time, in the order
// registration, quantity, batch. The returned field tells the caller which input the message
// belongs to.
std::optional<RecusaVinculo> RecusaVinculoExportacao(const QVariant& numeroRe, const QVariant& quantidadeExportada,
                                                    const std::optional<QVariant>& quantidadeLote)
{
    // A registration made only of spaces counts as missing.
    if (numeroRe.isNull() || numeroRe.toString().trimmed().isEmpty())
        return RecusaVinculo{CampoVinculo::NumeroRe, QString::fromUtf8(kMensagemVinculoSemRe)};
    const double quantidade = quantidadeExportada.toDouble();
    // Written as a negation so that NaN is refused too, as it fails every comparison. A null or
    // non-numeric quantity converts to 0 and is refused here.
    if (!(quantidade > 0))
        return RecusaVinculo{CampoVinculo::Quantidade, QString::fromUtf8(kMensagemVinculoSemQuantidade)};
    // An absent optional skips the check, while a present but null value counts as 0 and refuses
    // the link. Exporting exactly what the batch holds is allowed: 50 of 50 passes, 51 does not.
    if (quantidadeLote && quantidade > quantidadeLote->toDouble())
        return RecusaVinculo{CampoVinculo::Lote, QString::fromUtf8(kMensagemVinculoAlemDoLote)};
    return std::nullopt;
}

// The database returns both the rounded sum of the links and its difference from the line's
// quantity. Links of 8 against a line of 10 give -2 and the word "menor"; links of 12 give 2 and
// "maior". A line without links sums to 0, so it matches only a quantity of 0.
std::optional<QString> DivergenciaQuantidadeExportada(db::Session& sessao, const QVariant& sequencialItemNotaServico,
                                                      const QVariant& unidade, const QVariant& quantidade, const QVariant& peso)
{
    // Only the exact text "KG" selects the weight; any other unit, including a null one, compares
    // the quantity.
    const QVariant& q = unidade.toString() == QLatin1String("KG") ? peso : quantidade;
    const double qtde = q.toDouble();
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), sequencialItemNotaServico, db::FieldType::Float);
    p.set(QStringLiteral("QTDE"), qtde, db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("SELECT /*PRG# 4489*/ ROUND(NVL(SUM(T.QUANTIDADE_EXPORTADA), 0), 3) TOTALITEM,\n"
                                                       "       ROUND(NVL(SUM(T.QUANTIDADE_EXPORTADA), 0), 3) - :QTDE TOTALEXPORTADO\n"
                                                       "  FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO T\n"
                                                       " WHERE T.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO"),
                                        p);
    // An aggregate without GROUP BY returns one row even when the line has no links, so row 0 can
    // be read without checking the count.
    const double total = r.value(0, 0).toDouble();
    const double diferenca = r.value(0, 1).toDouble();
    if (diferenca == 0)
        return std::nullopt;
    // A null quantity was compared as 0 but is shown as blank, so the message does not present a 0
    // that nobody entered.
    const QString textoQtde = q.isNull() ? QString() : format::floatToStr(qtde);
    return QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está ") +
           (diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor")) +
           QStringLiteral(" que a quantidade do item da Nota! Quantidade exportada:") + format::floatToStr(total) +
           QStringLiteral(", Quantidade do item:") + textoQtde + QStringLiteral(".  Por Favor verifique!");
}

// The product code is bound as text, so leading zeros survive; "007" is not looked up as 7.
QVariant MaterialDoProduto(db::Session& sessao, const QVariant& codigoProduto)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.toString(), db::FieldType::String);
    const db::Result r =
        sessao.execute(QStringLiteral("SELECT /*PRG# 4489*/ CODIGO_MATERIAL FROM TRELM_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"), p);
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

// The outer joins keep a link whose invoice is missing, and the last condition admits it as long
// as it has no remittance either, which leaves batch links to the other list. QUANTIDADE adds up
// all the invoice's items of the link's material, so a material bought in two items of 30 and 20
// shows 50.
QString SqlVinculosNotaEntrada()
{
    return QStringLiteral(
        "SELECT /*PRG# 4489*/ T.ID_ITEM_NOTA_EXPORTACAO, T.SEQUENCIAL_ITEM_NOTA_SERVICO, T.CODIGO_MATERIAL, T.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       T.QUANTIDADE_EXPORTADA, T.NUMERO_RE, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA,\n"
        "       N.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR, N.DATA_ENTRADA,\n"
        "       (SELECT SUM(IE.QUANTIDADE) FROM TRELM_MAT.ITEM_ENTRADA IE\n"
        "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL = T.CODIGO_MATERIAL) QUANTIDADE\n"
        "  FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO T\n"
        "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        " WHERE T.SEQUENCIAL_ITEM_NOTA_SERVICO = :sequencial_item_nota_servico\n"
        "   AND (T.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL OR T.SEQUENCIAL_NOTA_SAIDA IS NULL)\n"
        " ORDER BY T.ID_ITEM_NOTA_EXPORTACAO");
}

// The inner join to the outgoing note leaves out links without a remittance. The balance function
// receives the link's own id here, where the pick list of remittances passes 0.
QString SqlVinculosRemessaLote()
{
    return QStringLiteral(
        "SELECT /*PRG# 4489*/ T.ID_ITEM_NOTA_EXPORTACAO, T.SEQUENCIAL_ITEM_NOTA_SERVICO, T.CODIGO_MATERIAL, T.SEQUENCIAL_NOTA_SAIDA,\n"
        "       T.QUANTIDADE_EXPORTADA, T.NUMERO_RE, N.ESPECIE, N.SERIE, N.NOTA_SAIDA, N.DATA_EMISSAO,\n"
        "       N.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE,\n"
        "       TRELM_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(T.SEQUENCIAL_NOTA_SAIDA, T.CODIGO_MATERIAL,\n"
        "                                                          T.ID_ITEM_NOTA_EXPORTACAO) QUANTIDADE_LOTE\n"
        "  FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO T\n"
        "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE T.SEQUENCIAL_ITEM_NOTA_SERVICO = :sequencial_item_nota_servico\n"
        " ORDER BY N.DATA_EMISSAO, T.ID_ITEM_NOTA_EXPORTACAO");
}

// These are columns of the link table itself; the joined ones, such as series and supplier, are
// for display and must stay out of the written list.
QStringList CamposVinculoNotaEntrada()
{
    return {QStringLiteral("ID_ITEM_NOTA_EXPORTACAO"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("CODIGO_MATERIAL"),
            QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), QStringLiteral("QUANTIDADE_EXPORTADA"), QStringLiteral("NUMERO_RE")};
}

// Differs from the incoming list only in its second column, which names the outgoing note instead
// of the incoming one.
QStringList CamposVinculoRemessaLote()
{
    return {QStringLiteral("ID_ITEM_NOTA_EXPORTACAO"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("CODIGO_MATERIAL"),
            QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), QStringLiteral("QUANTIDADE_EXPORTADA"), QStringLiteral("NUMERO_RE")};
}

// The operation code is truncated before the comparison, so 1501.02 qualifies as 1501. An unknown
// product gives a null material, which equals nothing, and the list comes out empty. An invoice
// already linked to this line is not offered again, and one without a row in NOTA_FISCAL is
// dropped by the inner join.
QString SqlNotasEntradaExportacao()
{
    // Used twice, as the displayed column and in the filter, because a column alias cannot be used
    // in the WHERE of the same select. One variable keeps the shown balance and the tested one
    // identical.
    const QString saldo = saldoItemEntrada(true);
    return QStringLiteral("SELECT /*PRG# 4489*/ NE.SEQUENCIAL_NOTA_ENTRADA \"Código\", NE.DATA_ENTRADA \"Data Entrada\",\n"
                          "       NE.ESPECIE \"Espécie\", NE.SERIE \"Série\", NE.NOTA_ENTRADA \"Documento\",\n"
                          "       NE.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL \"Fornecedor\", IE.QUANTIDADE \"Quantidade Compra\",\n"
                          "       IE.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\", ") +
           saldo +
           QStringLiteral(" \"Saldo\"\n"
                          "  FROM TRELM_MAT.ITEM_ENTRADA IE\n"
                          "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA\n"
                          "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
                          "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
                          " WHERE TO_CHAR(TRUNC(IE.CODIGO_NATUREZA_OPERACAO)) IN ('1501', '2501')\n"
                          "   AND IE.CODIGO_MATERIAL = (SELECT P.CODIGO_MATERIAL FROM TRELM_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO)\n"
                          "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO L\n"
                          "                    WHERE L.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                          "                      AND L.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO)\n"
                          "   AND ") +
           saldo + QStringLiteral(" > 0\n ORDER BY NE.DATA_ENTRADA DESC, NE.SEQUENCIAL_NOTA_ENTRADA DESC");
}

// The join to the items can yield several rows for one invoice, but the selected columns belong to
// the invoice and its supplier, so the first row is enough.
std::optional<NotaEntradaExportacao> NotaEntradaComSaldo(db::Session& sessao, const QVariant& sequencialNotaEntrada)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNotaEntrada, db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("SELECT /*PRG# 4489*/ NE.NOTA_ENTRADA, NE.DATA_ENTRADA, NE.SERIE,\n"
                                                       "       NE.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR\n"
                                                       "  FROM TRELM_MAT.NOTA_ENTRADA NE\n"
                                                       "  JOIN TRELM_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                                                       "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
                                                       " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                       "   AND ") +
                                            saldoItemEntrada(false) + QStringLiteral(" > 0"),
                                        p);
    // An invoice that does not exist and one without a balance give the same empty answer.
    if (r.rowCount() == 0)
        return std::nullopt;
    return NotaEntradaExportacao{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3)};
}

// The subquery gives a row per material, and this groups them by note and unit: two materials with
// 40 and 60 in KG show as one row of 100, while one in another unit gets its own row. The filter
// runs before the sum, so a negative balance of one material does not reduce the others.
QString SqlRemessasFormacaoLote()
{
    return QStringLiteral("SELECT /*PRG# 4489*/ R.SEQUENCIAL_NOTA_SAIDA \"Chave\", R.DATA_EMISSAO \"Data Emissão\", R.ESPECIE \"Espécie\",\n"
                          "       R.SERIE \"Série\", R.NUMERO_DOCUMENTO \"Documento\", R.NOME_DEST \"Cliente\", SUM(R.SALDO) \"Qtde Lote\",\n"
                          "       R.UNIDADE_MEDIDA \"Unidade Medida\"\n"
                          "  FROM (") +
           QString::fromUtf8(kRemessasLote) +
           QStringLiteral(") R\n"
                          " WHERE R.SALDO > 0\n"
                          " GROUP BY R.SEQUENCIAL_NOTA_SAIDA, R.DATA_EMISSAO, R.ESPECIE, R.SERIE, R.NUMERO_DOCUMENTO, R.NOME_DEST, R.UNIDADE_MEDIDA\n"
                          " ORDER BY R.DATA_EMISSAO DESC, R.SEQUENCIAL_NOTA_SAIDA DESC");
}

// Uses the pick list's subquery and balance filter, so a key typed by hand meets the same
// conditions as one picked. There is one row per unit of measure, and only the first is returned;
// the ORDER BY makes that choice repeatable. The unit itself is not part of the result.
std::optional<RemessaFormacaoLote> RemessaLoteDisponivel(db::Session& sessao, const QVariant& sequencialNotaSaida)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida, db::FieldType::Float);
    const db::Result r = sessao.execute(QStringLiteral("SELECT /*PRG# 4489*/ R.NUMERO_DOCUMENTO, R.DATA_EMISSAO, R.SERIE, R.NOME_DEST,\n"
                                                       "       SUM(R.SALDO) QUANTIDADE_LOTE\n"
                                                       "  FROM (") +
                                            QString::fromUtf8(kRemessasLote) +
                                            QStringLiteral(") R\n"
                                                           " WHERE R.SALDO > 0 AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                                                           " GROUP BY R.NUMERO_DOCUMENTO, R.DATA_EMISSAO, R.SERIE, R.NOME_DEST, R.UNIDADE_MEDIDA\n"
                                                           " ORDER BY R.UNIDADE_MEDIDA"),
                                        p);
    // Empty when the note is not an eligible remittance, when a link already refers to it, or when
    // no material has a balance left.
    if (r.rowCount() == 0)
        return std::nullopt;
    return RemessaFormacaoLote{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3), r.value(0, 4)};
}

} // namespace trelm::sales_invoices
