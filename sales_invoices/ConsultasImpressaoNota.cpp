#include "sales_invoices/ConsultasImpressaoNota.h"

#include "sales_invoices/ConsultasFaturamentoNotaSaida.h"

namespace trelm::sales_invoices {

namespace {

// An item line: the product, the unit and rates of the item, the classification of the product.
// {PESO}: the weight expression; {TOTAL}: the total expression.
QString itens(const QString& peso, const QString& total, const QString& agrupamento, const QString& ordem)
{
    // All four pieces go in with one arg call, so a marker inside a piece is not replaced again.
    // `peso` and `total` must be aggregates, as neither is in the GROUP BY. `agrupamento` is glued
    // to the last grouped column, so it must be empty or start with a comma; `ordem` may name only
    // grouped columns or aggregates, or Oracle rejects the statement. The left joins keep an item
    // whose product or classification is not found.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ P.CODIGO_PRODUTO, P.DESCRICAO, %1 PESO, I.CODIGO_UNIDADE_MEDIDA, SUM(I.QUANTIDADE) QUANTIDADE,\n"
               "       I.VALOR_UNITARIO, %2 VALOR_TOTAL, I.ALIQUOTA_ICMS, CF.ALIQUOTA_IPI, CF.CODIGO_NCM CLASSIFICACAO_FISCAL\n"
               "  FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
               "  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
               " GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.ALIQUOTA_ICMS,\n"
               "          CF.ALIQUOTA_IPI, CF.CODIGO_NCM%3\n"
               " ORDER BY %4")
        .arg(peso, total, agrupamento, ordem);
}

// The weight of an item: its shipped lots' when it has them, else its own (its quantity when
// it has none).
const char* const kPesoLotes =
    "NVL((SELECT SUM(L.PESO) FROM TRELM_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO),\n"
    "           NVL(I.PESO, I.QUANTIDADE))";

// The remark lines of a note, each cut to `largura`; `antes` comes first when given.
QString observacoes(int largura, const QString& antes)
{
    // CR and LF each become one blank, so a CR LF pair leaves two, and the cut counts them. With a
    // width of 145, a remark of 200 characters keeps its first 145; the rest is not carried to a
    // further line.
    const auto corta = [largura](const QString& coluna) {
        return QStringLiteral("SUBSTR(REPLACE(REPLACE(") + coluna + QStringLiteral(", CHR(13), ' '), CHR(10), ' '), 1, ")
               + QString::number(largura) + QLatin1Char(')');
    };
    // ORDEM sets the order of the blocks, 0 to 3, and lines within a block sort by their text. A
    // union takes its column names from its first SELECT, so both blocks that can come first must
    // alias OBSERVACAO.
    QString sql = QStringLiteral("SELECT /*PRG#4492*/ ORDEM, OBSERVACAO FROM (\n");
    // `antes` is a column of the note (N) or its order (PE), spliced in as SQL and not as a value.
    // It is used twice, cut in the select list and whole in the null test, so an empty remark adds
    // no line.
    if (!antes.isEmpty())
        sql += QStringLiteral("SELECT 0 ORDEM, %1 OBSERVACAO FROM TRELM_MAT.NOTA_SAIDA N\n"
                              "  JOIN TRELM_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                              " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND %2 IS NOT NULL\n"
                              "UNION ALL\n")
                   .arg(corta(antes), antes);
    // Items that share an ICMS group would repeat its remark, so DISTINCT leaves one line for each
    // different cut text. The inner joins drop the group remarks when the customer, the state or a
    // matching group row is not found; the note's own two remarks are read from NOTA_SAIDA alone
    // and still come. DESTINO is compared as text, hence the TO_CHAR.
    sql += QStringLiteral(
               "SELECT DISTINCT 1 ORDEM, %1 OBSERVACAO\n"
               "  FROM TRELM_MAT.NOTA_SAIDA N\n"
               "  JOIN TRELM_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "  JOIN TRELM_MAT.ESTADO E ON E.UF = C.ESTADO\n"
               "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
               "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = TO_CHAR(E.CODIGO_REGIAO_UF)\n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND G.OBSERVACAO IS NOT NULL\n"
               "UNION ALL\n"
               "SELECT 2 ORDEM, %2 FROM TRELM_MAT.NOTA_SAIDA N\n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND N.OBSERVACOES_CORPO IS NOT NULL\n"
               "UNION ALL\n"
               "SELECT 3 ORDEM, %3 FROM TRELM_MAT.NOTA_SAIDA N\n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND N.OBSERVACOES IS NOT NULL\n"
               ") X ORDER BY ORDEM, OBSERVACAO")
               .arg(corta(QStringLiteral("G.OBSERVACAO")), corta(QStringLiteral("N.OBSERVACOES_CORPO")),
                    corta(QStringLiteral("N.OBSERVACOES")));
    return sql;
}

// The number a printed note gives its receivable: the note's, followed by the part of the old
// number from its "-".
const char* const kNumeroTitulo =
    "CASE WHEN INSTR(NUMERO_TITULO, '-') > 0 THEN TO_CHAR(:NOTA_SAIDA) || SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-'))\n"
    "                           ELSE TO_CHAR(:NOTA_SAIDA) END";

// `extra` goes in just before END, so it must be empty or whole PL/SQL statements, each with its
// semicolon. The order is found through the note's key, not its number, so it does not matter that
// the first update has just changed the number. A note with no order updates no PEDIDO row and
// raises no error. There is no COMMIT, so the caller decides when the marks become permanent.
QString marcaNota(const QString& extra)
{
    return QStringLiteral("BEGIN\n"
                          "  UPDATE TRELM_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :SERIE, NOTA_SAIDA = :NOTA_SAIDA\n"
                          "   WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA;\n"
                          "  UPDATE TRELM_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
                          "   WHERE SEQUENCIAL_PEDIDO = (SELECT N.SEQUENCIAL_PEDIDO FROM TRELM_MAT.NOTA_SAIDA N\n"
                          "                               WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA);\n"
                          "%1"
                          "END;")
        .arg(extra);
}

} // namespace

namespace {
// A printed line's total: the sum of the values the invoicing editor gave its items, so that the
// lines add up to the note's products total.
QString totalItens() { return QStringLiteral("SUM(") + SqlValorItemSaida(QStringLiteral("I"), QStringLiteral("P")) + QLatin1Char(')'); }
} // namespace

// The item id in the grouping keeps each item on its own line even when product and price repeat,
// as with two lines of 10 and 15. The weight is the item's own, or its quantity when empty; lots
// are not looked at.
QString SqlItemNotaMetodoC()
{
    return itens(QStringLiteral("SUM(NVL(I.PESO, I.QUANTIDADE))"), totalItens(), QStringLiteral(", I.ID_ITEM_SAIDA_PRODUTO"),
                 QStringLiteral("P.CODIGO_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO"));
}

// With no item id in the grouping, items alike in product, unit, unit value, rates and
// classification merge: lines of 10 and 15 print as one of 25. A different ICMS rate still keeps
// them apart. The lots' weight comes from a subquery for each item, because joining the lots would
// repeat the item once per lot and inflate its quantity and total.
QString SqlItemNotaFrig()
{
    return itens(QStringLiteral("SUM(") + QString::fromLatin1(kPesoLotes) + QStringLiteral(")"), totalItens(), QString(),
                 QStringLiteral("P.CODIGO_PRODUTO, I.VALOR_UNITARIO"));
}

// The weight follows the lots as in SqlItemNotaFrig, but the item id in the grouping prevents
// merging and also gives the order of the lines.
QString SqlItemNotaGeral()
{
    return itens(QStringLiteral("SUM(") + QString::fromLatin1(kPesoLotes) + QStringLiteral(")"), totalItens(),
                 QStringLiteral(", I.ID_ITEM_SAIDA_PRODUTO"), QStringLiteral("I.ID_ITEM_SAIDA_PRODUTO"));
}

// Works from the order, so it gives lines even before a note exists; the ICMS rate is then 0. The
// total is the weight, or else the quantity, times the unit value: 12.345 at 8.90 is 109.8705,
// rounded to 109.87. VALOR_SUBSTITUICAO is the sum over the order's notes, repeated on every line,
// so it must not be added up across lines. The NVL on SITUACAO keeps notes with no status, which
// NOT IN would otherwise drop.
QString SqlItemPedido()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ P.CODIGO_PRODUTO, P.DESCRICAO, NVL(IP.QUANTIDADE_PESO, IP.QUANTIDADE) PESO,\n"
        "       NVL(IP.UNIDADE_MEDIDA_FATURAMENTO, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, IP.QUANTIDADE,\n"
        "       IP.VALOR_UNITARIO, ROUND(NVL(IP.QUANTIDADE_PESO, IP.QUANTIDADE) * IP.VALOR_UNITARIO, 2) VALOR_TOTAL,\n"
        "       NVL((SELECT MAX(I.ALIQUOTA_ICMS) FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
        "             WHERE I.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO), 0) ALIQUOTA_ICMS,\n"
        "       CF.ALIQUOTA_IPI, CF.CODIGO_NCM CLASSIFICACAO_FISCAL,\n"
        "       NVL((SELECT SUM(N.VALOR_ICMS_ST) FROM TRELM_MAT.NOTA_SAIDA N\n"
        "             WHERE N.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')), 0)\n"
        "         VALOR_SUBSTITUICAO\n"
        "  FROM TRELM_VEN.ITEM_PEDIDO IP\n"
        "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
        " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY P.CODIGO_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO");
}

// The due date is turned into text because the CASE may return "C/APRES." instead. Sorting uses
// the date column, since the text would sort by day first, and it follows the current due date
// even when the original one is printed. The window sums put the same count and total on every
// row: three receivables of 100 each show 3 and 300. A note without receivables returns no row,
// not a count of 0.
QString SqlTituloNota()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ T.NUMERO_TITULO,\n"
        "       CASE WHEN CP.VENCIMENTO_NOTA = 'A' THEN 'C/APRES.'\n"
        "            ELSE TO_CHAR(DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO),\n"
        "                         'DD/MM/YYYY') END VENCIMENTO,\n"
        "       T.VALOR, COUNT(*) OVER () QUANTIDADE_TITULOS, SUM(T.VALOR) OVER () TOTAL_TITULOS\n"
        "  FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
}

QString SqlObservacao() { return observacoes(145, QString()); }
QString SqlObservacaoMetodoC() { return observacoes(450, QString()); }
// The column is qualified with PE, the alias the order has only in the block that `antes` adds.
QString SqlObservacaoMarchant() { return observacoes(145, QStringLiteral("PE.OBSERVACAO_NOTA")); }

// Gross weight adds the packaging for each unit of quantity: weight 100, quantity 10 and packaging
// 0.5 give 100 net and 105 gross. With no GROUP BY there is exactly one row, with zeros for a note
// without items. Lots are not read here, so the net can differ from the weights that
// SqlItemNotaFrig and SqlItemNotaGeral print.
QString SqlPesoNota()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ NVL(SUM(NVL(I.PESO, I.QUANTIDADE)), 0) PESO_LIQUIDO,\n"
        "       NVL(SUM(NVL(I.PESO, I.QUANTIDADE) + NVL(P.EMBALAGEM_INDIVIDUAL, 0) * NVL(I.QUANTIDADE, 0)), 0) PESO_BRUTO\n"
        "  FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
}

// Prices are found by city name within the note's company. Only letter case and outer blanks are
// evened out, so a different spelling finds nothing. Several matching prices give several rows,
// and an empty customer city gives none.
QString SqlFrete()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ F.ID_PRECO_FRETE, F.COMPLEMENTO_CIDADE, F.TIPO_FRETE, F.VALOR_FRETE, NVL(F.VALOR_PEDAGIO, 0) VALOR_PEDAGIO\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  JOIN TRELM_PEC.PRECO_FRETE F ON F.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "   AND UPPER(TRIM(F.COMPLEMENTO_CIDADE)) = UPPER(TRIM(C.CIDADE))\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND F.TIPO_FRETE = :TIPO_FRETE");
}

// An empty freight type among the notes also comes out as a row, which Oracle sorts last.
QString SqlTipoFrete()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ DISTINCT N.TIPO_FRETE FROM TRELM_MAT.NOTA_SAIDA N\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 1)\n"
        " ORDER BY N.TIPO_FRETE");
}

// The products' value is spliced in twice because the freight is worked out from it in the same
// row: 2000.00 at a rate of 1.5 gives 30.00. MAX only satisfies the aggregate, as there is one
// note. The left joins keep a note without items, with a value of 0.
QString SqlNotaFarinha()
{
    // The freight at the note's rate on the values the invoicing editor gave the items.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ NVL(%1, 0) VALOR_PRODUTOS,\n"
               "       NVL(MAX(N.ALIQUOTA_FRETE), 0) ALIQUOTA_FRETE,\n"
               "       ROUND(NVL(%1, 0) * NVL(MAX(N.ALIQUOTA_FRETE), 0) / 100, 2) VALOR_FRETE\n"
               "  FROM TRELM_MAT.NOTA_SAIDA N\n"
               "  LEFT JOIN TRELM_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA")
        .arg(totalItens());
}

// P is the order here, not the product. Notes in status C or R are left out, and one row always
// comes back, with zeros when nothing matches.
QString SqlPesoFrigorifico()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ NVL(SUM(N.PESO_BRUTO), 0) PESO_BRUTO, NVL(SUM(N.FRETE), 0) FRETE\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO\n"
        "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')");
}

// A missing, empty or zero price returns no row, so the presence of a row already tells that the
// price applies.
QString SqlVerificaPauta()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ IP.PRECO FROM TRELM_VEN.ITEM_PRECO IP\n"
        " WHERE IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
        "   AND IP.PRECO > 0");
}

// Starts from the order and product, so no note is needed. The group row is matched on category
// and region as for the remarks. No row means that no such rule was found, which differs from a
// row of zeros, where the rule exists with empty rates.
QString SqlVerificaReducao()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ NVL(G.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, NVL(G.ALIQUOTA_REDUCAO, 0) ALIQUOTA_REDUCAO\n"
        "  FROM TRELM_VEN.PEDIDO PE\n"
        "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE\n"
        "  JOIN TRELM_MAT.ESTADO E ON E.UF = C.ESTADO\n"
        "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = TO_CHAR(E.CODIGO_REGIAO_UF)\n"
        " WHERE PE.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
}

QString BlocoAtualizaNota() { return marcaNota(QString()); }

// The insert runs after the two updates in the same block, so an error in it also undoes them. The
// company comes from the note itself.
QString BlocoAtualizaNotaC()
{
    return marcaNota(QStringLiteral(
        "  INSERT INTO TRELM_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA)\n"
        "  SELECT N.CODIGO_EMPRESA, :NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA;\n"));
}

// For note 987, receivable "1234-2" becomes "987-2", and "1234" or an empty number becomes "987".
// The suffix starts at the first "-", so running the block again with the same number changes
// nothing.
QString BlocoAtualizaTitulo()
{
    return QStringLiteral("BEGIN\n"
                          "  UPDATE TRELM_FIN.TITULO_RECEBER SET NUMERO_TITULO = %1\n"
                          "   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER\n"
                          "                                          FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
                          "                                         WHERE RT.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA);\n"
                          "END;")
        .arg(QString::fromLatin1(kNumeroTitulo));
}

// The left joins export a note even when its customer, carrier or load is not found. Rows come in
// no fixed order.
QString SqlExportacaoFreteHeronde()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL, N.PESO_BRUTO,\n"
        "       N.PESO_LIQUIDO, N.QUANTIDADE_VOLUMES, N.FRETE, C.CGC CNPJ_CLIENTE, C.RAZAO_SOCIAL, C.CIDADE, C.ESTADO,\n"
        "       T.CGC CNPJ_TRANSPORTADORA, T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, R.PLACA_VEICULO\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 0)");
}

// Sums over all notes under key 0, the same list the export reads, and counts an item without a
// weight by its quantity.
QString SqlSomaPesoNotas()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ NVL(SUM(NVL(I.PESO, I.QUANTIDADE)), 0) PESO, NVL(SUM(I.QUANTIDADE), 0) QUANTIDADE\n"
        "  FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 0)");
}

// Returns the listed ids as they stand, without checking them against NOTA_SAIDA; an id listed
// twice comes out twice.
QString SqlManifestoCargaNotas()
{
    return QStringLiteral("SELECT /*PRG#4492*/ K.NUMERO SEQUENCIAL_NOTA_SAIDA FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 1 ORDER BY K.NUMERO");
}

QString SqlEmpresasFrigorifico()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA E WHERE E.RAMO_ATIVIDADE = 'FRIG'\n"
        " ORDER BY E.CODIGO_EMPRESA");
}

// The note's key is tested in the join and not in the WHERE, so the company's row comes back even
// when the note does not exist or belongs to another company; UF_NOTA is then empty.
QString SqlPesquisaEmpresa()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ E.UF UF_EMPRESA, N.UF UF_NOTA FROM TRELM_FIS.EMPRESA E\n"
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA N ON N.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

} // namespace trelm::sales_invoices
