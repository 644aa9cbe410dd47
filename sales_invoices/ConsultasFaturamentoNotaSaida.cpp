#include "sales_invoices/ConsultasFaturamentoNotaSaida.h"

namespace trelm::sales_invoices {

namespace {

// The columns the item value reads: the stored quantity and weight, the unit type, the item's own
// unit and its product's, the product's gross weight, the net unit price, the weighings' count
// and weight.
struct ColunasValorItem {
    QString quantidade, peso, tipoUnidade, unidadeItem, unidadeProduto, pesoBrutoProduto, liquido, lotes, pesoLotes;
};

QString valorItem(bool variante, const ColunasValorItem& c)
{
    // Without an own unit a "KG" product goes by its weight; an own "KG" unit by the product's
    // gross weight; anything else by the quantity. The default set values an item without
    // weighings by its quantity when counted in units or given its own unit, else by its weight.
    const QString porUnidade =
        QStringLiteral("WHEN %1 IS NULL THEN ROUND(DECODE(%2, 'KG', %3, %4) * %5, 2)"
                       " WHEN %1 = 'KG' THEN ROUND(NVL(%6, 0) * %5, 2) ELSE ROUND(%4 * %5, 2) END")
            .arg(c.unidadeItem, c.unidadeProduto, variante ? c.peso : c.pesoLotes, c.quantidade, c.liquido, c.pesoBrutoProduto);
    if (variante)
        return QStringLiteral("CASE ") + porUnidade;
    return QStringLiteral("CASE WHEN %1 = 0 THEN CASE WHEN %2 = 'U' OR %3 IS NOT NULL THEN ROUND(%4 * %5, 2)"
                          " ELSE ROUND(%6 * %5, 2) END ")
               .arg(c.lotes, c.tipoUnidade, c.unidadeItem, c.quantidade, c.liquido, c.peso) +
           porUnidade;
}

const QString kLiquido = QStringLiteral("(NVL(%1.VALOR_UNITARIO, 0) - NVL(%1.VALOR_UNITARIO, 0) * NVL(%1.DESCONTO, 0) / 100)");
const QString kLotes = QStringLiteral("(SELECT %2 FROM TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE L"
                                      " WHERE L.ID_ITEM_SAIDA_PRODUTO = %1.ID_ITEM_SAIDA_PRODUTO)");

} // namespace

QString SqlValorItemSaida(const QString& item, const QString& produto)
{
    const ColunasValorItem c{item + QStringLiteral(".QUANTIDADE"),       item + QStringLiteral(".PESO"),
                             item + QStringLiteral(".TIPO_UNIDADE_MEDIDA"), item + QStringLiteral(".CODIGO_UNIDADE_MEDIDA"),
                             produto + QStringLiteral(".CODIGO_UNIDADE_MEDIDA"), produto + QStringLiteral(".PESO_BRUTO"),
                             kLiquido.arg(item),
                             kLotes.arg(item, QStringLiteral("COUNT(1)")),
                             kLotes.arg(item, QStringLiteral("NVL(SUM(L.PESO), 0)"))};
    return QStringLiteral("CASE WHEN (SELECT E.RAMO_ATIVIDADE FROM TRELM_MAT.NOTA_SAIDA NV"
                          " JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NV.CODIGO_EMPRESA"
                          " WHERE NV.SEQUENCIAL_NOTA_SAIDA = %1.SEQUENCIAL_NOTA_SAIDA) IN ('FRIG', 'SOAP') THEN %2 ELSE %3 END")
        .arg(item, valorItem(true, c), valorItem(false, c));
}

QString SqlItemSaida(bool variante)
{
    // LIQUIDO: the unit price less its discount; LOTES/PESO_LOTES: the item's weighings.
    const QString valor =
        QStringLiteral("       ") +
        valorItem(variante, {QStringLiteral("X.QUANTIDADE"), QStringLiteral("X.PESO"), QStringLiteral("X.TIPO_UNIDADE_MEDIDA"),
                             QStringLiteral("X.UNIDADE_ITEM"), QStringLiteral("X.CODIGO_UNIDADE_MEDIDA"),
                             QStringLiteral("X.PESO_BRUTO_PRODUTO"), QStringLiteral("X.LIQUIDO"), QStringLiteral("X.LOTES"),
                             QStringLiteral("X.PESO_LOTES")}) +
        QStringLiteral(" VALOR_TOTAL\n");
    return QStringLiteral(
               "SELECT X.ID_ITEM_SAIDA_PRODUTO, X.SEQUENCIAL_NOTA_SAIDA, X.SEQUENCIAL_PRODUTO,\n"
               "       X.QUANTIDADE, %1 QUANTIDADE_LISTADA,\n"
               "       X.PESO, X.VALOR_UNITARIO, X.VALOR_UNITARIO_PAUTA, X.DESCONTO, X.TIPO_UNIDADE_MEDIDA,\n"
               "       DECODE(X.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,\n"
               "       X.CODIGO_NATUREZA_OPERACAO, X.ALIQUOTA_ICMS, X.ALIQUOTA_REDUCAO, X.SEQUENCIAL_CONTA_CORRENTE,\n"
               "       X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.CODIGO_UNIDADE_MEDIDA, X.ESPECIE_VOLUME, X.MARCA,\n"
               "       X.UNIDADE_ITEM, X.PESO_BRUTO_PRODUTO, X.LOTES, X.PESO_LOTES,\n"
               "%2"
               "  FROM (SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.PESO,\n"
               "               I.VALOR_UNITARIO, I.VALOR_UNITARIO_PAUTA, I.DESCONTO, I.TIPO_UNIDADE_MEDIDA, I.CODIGO_NATUREZA_OPERACAO,\n"
               "               I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO, I.SEQUENCIAL_CONTA_CORRENTE, I.CODIGO_UNIDADE_MEDIDA UNIDADE_ITEM,\n"
               "               P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.CODIGO_UNIDADE_MEDIDA, P.ESPECIE_VOLUME, P.MARCA,\n"
               "               P.PESO_BRUTO PESO_BRUTO_PRODUTO,\n"
               "               NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100 LIQUIDO,\n"
               "               (SELECT COUNT(1) FROM TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
               "                 WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) LOTES,\n"
               "               (SELECT NVL(SUM(L.PESO), 0) FROM TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
               "                 WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) PESO_LOTES\n"
               "          FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
               "          LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA) X\n"
               " ORDER BY X.ID_ITEM_SAIDA_PRODUTO")
        .arg(variante ? QStringLiteral("X.QUANTIDADE") : QStringLiteral("DECODE(X.LOTES, 0, X.QUANTIDADE, X.PESO_LOTES)"), valor);
}

QStringList CamposGravadosItemSaida()
{
    return {QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PRODUTO"),
            QStringLiteral("QUANTIDADE"),           QStringLiteral("PESO"),                  QStringLiteral("VALOR_UNITARIO"),
            QStringLiteral("VALOR_UNITARIO_PAUTA"),  QStringLiteral("DESCONTO"),              QStringLiteral("TIPO_UNIDADE_MEDIDA"),
            QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("ALIQUOTA_ICMS"),      QStringLiteral("ALIQUOTA_REDUCAO")};
}

QString SqlDescontoNota()
{
    return QStringLiteral(
        "SELECT D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO, D.VALOR,\n"
        "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca', 'SF', 'Suframa',\n"
        "              'IC', 'ICMS Dispensado') DESCRICAO_TIPO\n"
        "  FROM TRELM_MAT.NOTA_SAIDA_DESCONTO D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
        " ORDER BY D.ID_NOTA_SAIDA_DESCONTO");
}

QString SqlTotalDesconto()
{
    return QStringLiteral("SELECT NVL(SUM(D.VALOR), 0) TOTAL_DESCONTO FROM TRELM_MAT.NOTA_SAIDA_DESCONTO D\n"
                          " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA");
}

QString SqlTributacaoNota()
{
    return QStringLiteral(
        "SELECT TS.SEQUENCIAL_TRIBUTACAO_SAIDA, TS.CODIGO_TIPO_IMPOSTO, TS.CODIGO_TIPO_TRIBUTACAO, TI.DESCRICAO TIPO_IMPOSTO,\n"
        "       DECODE(TS.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença', 5, 'Substituição') TIPO_TRIBUTACAO,\n"
        "       TS.CODIGO_NATUREZA_OPERACAO, TS.BASE_CALCULO, TS.ALIQUOTA, TS.IMPOSTO_DEBITADO\n"
        "  FROM TRELM_FIS.TRIBUTACAO_SAIDA TS\n"
        "  LEFT JOIN TRELM_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = TS.CODIGO_TIPO_IMPOSTO\n"
        " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
        " ORDER BY TS.CODIGO_TIPO_IMPOSTO, TS.CODIGO_TIPO_TRIBUTACAO");
}

QString SqlTitulosNota(bool variante)
{
    // The link names this note or none, and the same order (no order on both sides counts as the
    // same; the line-of-business text takes the note's order for a link without one).
    const QString pedido = variante ? QStringLiteral("NVL(R.SEQUENCIAL_PEDIDO, :PEDIDO) = NVL(:PEDIDO, 0)")
                                    : QStringLiteral("NVL(R.SEQUENCIAL_PEDIDO, 0) = NVL(:PEDIDO, 0)");
    return QStringLiteral(
               "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,\n"
               "       T.NUMERO_TITULO, T.VALOR, T.CODIGO_EMPENHO, T.DATA_BAIXA, T.VALOR_RECEBIDO, T.ID_ESPECIE_COBRANCA,\n"
               "       T.CODIGO_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, RP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,\n"
               "       IX.MASCARA, COUNT(*) OVER () + 1 CONTADOR\n"
               "  FROM %2 T\n"
               "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               "  LEFT JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
               "  LEFT JOIN TRELM_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
               " WHERE NVL(R.SEQUENCIAL_NOTA_SAIDA, :NOTA) = :NOTA\n"
               "   AND %1\n"
               " ORDER BY T.NUMERO_TITULO")
        .arg(pedido, variante ? QStringLiteral("TRELM_FIN.V_TITULO_RECEBER") : QStringLiteral("TRELM_FIN.TITULO_RECEBER"));
}

QString SqlItemLote()
{
    return QStringLiteral(
        "SELECT L.ID_ITEM_SAIDA_PRODUTO_LOTE, L.ID_ITEM_SAIDA_PRODUTO, L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO\n"
        "  FROM TRELM_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
        " WHERE L.ID_ITEM_SAIDA_PRODUTO = :ITEM\n"
        " ORDER BY L.ID_ITEM_SAIDA_PRODUTO_LOTE");
}

QString SqlUltimoBloqueio(const QString& cliente)
{
    return QStringLiteral("(SELECT H.TIPO FROM TRELM_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = %1\n"
                          "  ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC FETCH FIRST 1 ROWS ONLY)")
        .arg(cliente);
}

// The numbers pasted into the pick lists' statements are keys the program read, never typed text.
QString SqlPesquisaPedidosRomaneio(qlonglong romaneio)
{
    return QStringLiteral("SELECT P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", P.CODIGO_CLIENTE \"Cliente\",\n"
                          "       C.RAZAO_SOCIAL \"Razão Social\"\n"
                          "  FROM TRELM_VEN.PEDIDO P LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                          " WHERE P.SEQUENCIAL_ROMANEIO = %1\n")
        .arg(romaneio);
}

QString SqlPesquisaClientes(bool doRepresentante, qlonglong pedido)
{
    QString sql = QStringLiteral("SELECT C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"\n"
                                 "  FROM TRELM_FIN.CLIENTE C\n"
                                 " WHERE NVL(%1, 'L') <> 'B'\n")
                      .arg(SqlUltimoBloqueio(QStringLiteral("C.CODIGO_CLIENTE")));
    if (doRepresentante)
        sql += QStringLiteral("   AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM TRELM_FIN.CLIENTE_REPRESENTANTE CR\n"
                              "                             JOIN TRELM_VEN.PEDIDO P ON P.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                              "                            WHERE P.SEQUENCIAL_PEDIDO = %1)\n")
                   .arg(pedido);
    return sql;
}

QString SqlPesquisaCategoriaPedido()
{
    return QStringLiteral("SELECT CP.DESCRICAO \"Descrição\", CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" FROM TRELM_VEN.CATEGORIA_PEDIDO CP\n"
                          " WHERE UPPER(CP.DESCRICAO) LIKE :WordSearch ORDER BY 1");
}

QString SqlPesquisaAgente()
{
    return QStringLiteral("SELECT R.RAZAO_SOCIAL \"Descrição\", R.CODIGO_REPRESENTANTE \"Código\" FROM TRELM_FIN.REPRESENTANTE R\n"
                          " WHERE UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1");
}

QString SqlPesquisaCondicaoCliente()
{
    return QStringLiteral("SELECT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                          "  FROM TRELM_VEN.CONDICAO_PAGAMENTO CP\n"
                          "  JOIN TRELM_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                          "  JOIN TRELM_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
                          " WHERE C.CODIGO_CLIENTE = :CLIENTE AND UPPER(CP.DESCRICAO) LIKE :WordSearch ORDER BY 1");
}

QString SqlPesquisaProduto(bool soDoPedido)
{
    return QStringLiteral("SELECT P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" FROM TRELM_VEN.PRODUTO P\n"
                          " WHERE UPPER(P.DESCRICAO) LIKE :WordSearch\n") +
           (soDoPedido ? QStringLiteral("   AND P.SEQUENCIAL_PRODUTO IN (SELECT IP.SEQUENCIAL_PRODUTO FROM TRELM_VEN.ITEM_PEDIDO IP\n"
                                        "                                 WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO)\n")
                       : QString()) +
           QStringLiteral(" ORDER BY 1");
}

} // namespace trelm::sales_invoices
