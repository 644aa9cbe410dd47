/*
 * Builds the SQL for the documents tied to a payable: invoices, advances, conversions,
 * cancellations, exchange rates and an invoice's due dates. Nothing is run here and no state is
 * kept, so the caller binds the parameters, whose names differ between statements. Most texts are
 * cut into lines by one shared helper. The two conversion lists come from a single template that
 * is filled for the origin or the destination side.
 */
#include "payables/DocumentosTituloPagar.h"

namespace trelm::payables {

namespace {

// The line breaks are removed by the split, so whoever joins the list must put a break or space
// back: "UNION ALL" followed directly by "SELECT" would no longer parse.
QStringList linhas(const QString& s) { return s.split(QLatin1Char('\n')); }

} // namespace

// Collects a payable's invoices by three routes that exclude one another. A payable among a
// settlement's payment forms uses only the last route; the second takes invoices with a due-date
// row for the payable; the first is left for an invoice that has no due-date rows at all. That is
// why UNION ALL does not show an invoice through two routes.
QStringList SqlNotaEntradaTitulo()
{
    // The column names come from the first SELECT and the others match by position, so a column
    // must be added at the same place in all three. ADIANTAMENTO differs by route: the payable's
    // own value if it is an advance without due-date rows, the sum of the invoice's due dates paid
    // by advances, or the settlement's advance. In the last route ORDEM_COMPRA holds the cattle
    // order's ID and the settlement's date. The outer SELECT lets the ORDER BY use names over the
    // whole union.
    return linhas(QStringLiteral(
        "SELECT X.* FROM (\n"
        // The payable's own invoice, when no due-date row lists the invoice and the payable is not a
        // payment form of a settlement.
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
        "       N.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO CATEGORIA, N.VALOR_TOTAL, N.VALOR_TOTAL VALOR_PAGO,\n"
        "       CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA V2\n"
        "                                                 WHERE V2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "            THEN T.VALOR ELSE 0 END ADIANTAMENTO,\n"
        "       SUBSTR(TRELM_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA\n"
        "  FROM TRELM_FIN.TITULO_PAGAR T\n"
        "  JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        // The invoices whose due dates list the payable.
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
        "       N.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO, N.VALOR_TOTAL, V.VALOR_PAGO,\n"
        "       (SELECT NVL(SUM(V3.VALOR_PAGO), 0) FROM TRELM_MAT.VENCIMENTOS_NOTA V3\n"
        "          JOIN TRELM_FIN.TITULO_PAGAR TA ON TA.SEQUENCIAL_TITULO_PAGAR = V3.SEQUENCIAL_TITULO_PAGAR AND TA.ORIGEM = 'A'\n"
        "         WHERE V3.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA),\n"
        "       SUBSTR(TRELM_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250)\n"
        "  FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
        "  JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        // The invoices of the settlements that have the payable among their payment forms.
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
        "       N.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO, N.VALOR_TOTAL, N.VALOR_TOTAL, A.VALOR_ADIANTAMENTO,\n"
        "       A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA, 'DD/MM/YYYY')\n"
        "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F\n"
        "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO\n"
        "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL NF ON NF.ID_ACERTO = A.ID_ACERTO\n"
        "  JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        ") X ORDER BY X.DATA_ENTRADA, X.SEQUENCIAL_NOTA_ENTRADA"));
}

// Works out how much of an advance is still open. Each inner SELECT brings one source of use, and
// the outer one adds them up: an advance of 1000 with invoices paying 300 and 200 and 100
// reimbursed gives 500 compensated, 100 reimbursed and a balance of 400. The rows are grouped by
// the advance's value, so they fall into one result row only while the value in
// ADIANTAMENTO_FORNECEDOR equals the payable's.
QStringList SqlTotalAdiantamento()
{
    // UNION ALL is needed because two uses of the same amount must both count. The sources are
    // kept from overlapping: the occurrence adds only what invoices left, so 300 of 1000 brings
    // 700 more, and the payable's own invoice counts only without due-date rows, limited to the
    // advance's value. NVL on the approval status keeps rows where it is null, which "<> 'R'"
    // alone would drop. The last source has null amounts, which SUM ignores; NVL in SALDO then
    // yields the full value while both totals stay null.
    return linhas(QStringLiteral(
        "SELECT P.VALOR_ADIANTAMENTO, SUM(P.COMPENSADO) T_COMPENSADO, SUM(P.RESARCIDO) T_RESARCIDO,\n"
        "       P.VALOR_ADIANTAMENTO - (NVL(SUM(P.COMPENSADO), 0) + NVL(SUM(P.RESARCIDO), 0)) SALDO\n"
        "  FROM (\n"
        // Reimbursed: what was already received of the advance's receivables.
        "    SELECT AF.VALOR VALOR_ADIANTAMENTO, 0 COMPENSADO,\n"
        "           TR.VALOR - TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE) RESARCIDO,\n"
        "           0 POR_LIQUIDACAO\n"
        "      FROM TRELM_FIN.TITULO_PAGAR T\n"
        "      JOIN TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "      JOIN TRELM_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "      JOIN TRELM_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER\n"
        "     WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND /*ADIANTAMENTO*/ T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
        "    UNION ALL\n"
        // Compensated by invoices.
        "    SELECT T.VALOR, V.VALOR_PAGO, 0, 0 FROM TRELM_FIN.TITULO_PAGAR T\n"
        "      JOIN TRELM_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "     WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
        "    UNION ALL\n"
        // Compensated by the company's advance occurrence.
        "    SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO) FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
        "                                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0, 0\n"
        "      FROM TRELM_FIN.TITULO_PAGAR T\n"
        "     WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
        "       AND EXISTS (SELECT 1 FROM TRELM_FIN.HISTORICO_OCORRENCIA H JOIN TRELM_FIN.PARAMETROS PA\n"
        "                       ON PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND PA.OCORRENCIA_ADIANTAMENTO = H.ID_OCORRENCIA_PAGAR\n"
        "                    WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "    UNION ALL\n"
        // Compensated by its own invoice.
        "    SELECT T.VALOR, LEAST(N.VALOR_TOTAL, T.VALOR), 0, 0 FROM TRELM_FIN.TITULO_PAGAR T\n"
        "      JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        "     WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
        "       AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "    UNION ALL\n"
        // Compensated by settlements.
        "    SELECT T.VALOR, PA.VALOR_PAGO, 0, 1 FROM TRELM_FIN.TITULO_PAGAR T\n"
        "      JOIN TRELM_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA ON PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR\n"
        "     WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "    UNION ALL\n"
        // The advance itself, so that the row exists.
        "    SELECT T.VALOR, NULL, NULL, 0 FROM TRELM_FIN.TITULO_PAGAR T\n"
        "     WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\n"
        "       AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
        "       AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "                         JOIN TRELM_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "                        WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "  ) P\n"
        // What settlements compensated counts whatever the payable's origin, approval or lines.
        " WHERE P.POR_LIQUIDACAO = 1\n"
        "    OR EXISTS (SELECT 1 FROM TRELM_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A'\n"
        // An advance distributed to at least one existing commitment.
        "                  AND EXISTS (SELECT 1 FROM TRELM_FIN.CUSTO_TITULO_PAGAR CT\n"
        "                                JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\n"
        "                               WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "                  AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "                                    JOIN TRELM_VEN.ADIANTAMENTO_VIAGEM AV ON AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "                                   WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
        " GROUP BY P.VALOR_ADIANTAMENTO"));
}

// Goes from an advance to the payables it paid: :CHAVE is the advance. There is one row for each
// payment record, so a payable paid twice from the same advance shows twice. The supplier is an
// outer join, so a payable without one still appears.
QStringList SqlTipoBaixa()
{
    return linhas(QStringLiteral(
        "SELECT PA.SEQUENCIAL_TITULO_PAGAR \"Chave\", T.NUMERO_TITULO \"Número\", F.RAZAO_SOCIAL \"Fornecedor\",\n"
        "       T.DATA_BAIXA \"Data Baixa\", PA.VALOR_PAGO\n"
        "  FROM TRELM_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE PA.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"));
}

// The reverse of SqlTipoBaixa: the parameter is the paid payable and the rows are the advances
// used on it. The window sum repeats the total on each row without grouping them, so payments of
// 300 and 200 both carry 500 in TOTAL_PAGO. With no payments there is no row to read a total from.
QStringList SqlTitulosAdiantamento()
{
    return linhas(QStringLiteral(
        "SELECT A.SEQUENCIAL_TITULO_PAGAR \"Chave\", A.NUMERO_TITULO \"Número Título\", A.VALOR \"Valor Título\",\n"
        "       A.DATA_BAIXA \"Data Baixa\", A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL \"Fornecedor\", PA.VALOR_PAGO,\n"
        "       SUM(PA.VALOR_PAGO) OVER () TOTAL_PAGO\n"
        "  FROM TRELM_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_ADIANTAMENTO\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
        " WHERE PA.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
}

namespace {

// One template for both sides of a conversion, so that their columns stay the same. If payables of
// 100 and 150 become one of 250, the origin side lists 100 and 150, and the destination side lists
// 250 once even if two items point to it.
QString conversao(bool origem)
{
    // A column name cannot be a bound parameter, so it goes into the text. It is one of two fixed
    // names and never comes from input.
    const QString lado = origem ? QStringLiteral("SEQUENCIAL_TITULO_ORIGEM") : QStringLiteral("SEQUENCIAL_TITULO_DESTINO");
    // All three markers are filled by a single arg call, so inserted text is not searched again
    // for markers. The third sits before ORDER BY and is either empty or a whole GROUP BY clause
    // that ends in its own line break. A column added to the SELECT must be added to that clause
    // too, or Oracle rejects the destination form.
    return QStringLiteral(
               "SELECT A.CODIGO_EMPRESA_LOCAL \"Local\", A.CODIGO_EMPRESA \"Empresa\", A.SEQUENCIAL_TITULO_PAGAR \"Chave\",\n"
               "       E.CODIGO_ESPECIE \"Esp\", A.NUMERO_TITULO \"Número Título\", A.DATA_EMISSAO \"Emissão\",\n"
               "       A.DATA_VENCIMENTO \"Vencimento\", %1 \"Valor\", A.CODIGO_FORNECEDOR \"Fornecedor\",\n"
               "       C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\"\n"
               "  FROM TRELM_FIN.TITULO_PAGAR A\n"
               "  JOIN TRELM_FIN.ITEM_CONVERSAO_PAGAR B ON B.%2 = A.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN TRELM_FIN.CONVERSAO_TITULO_PAGAR C ON C.SEQUENCIAL_CONVERSAO = B.SEQUENCIAL_CONVERSAO AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
               "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO\n"
               " WHERE B.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO\n"
               "%3"
               " ORDER BY A.SEQUENCIAL_TITULO_PAGAR")
        .arg(origem ? QStringLiteral("B.VALOR") : QStringLiteral("A.VALOR"), lado,
             // Each item of origin is listed with its value (two equal items stay two); a payable of
             // destination once.
             origem ? QString()
                    : QStringLiteral(" GROUP BY A.CODIGO_EMPRESA_LOCAL, A.CODIGO_EMPRESA, A.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, "
                                     "A.NUMERO_TITULO,\n"
                                     "          A.DATA_EMISSAO, A.DATA_VENCIMENTO, A.VALOR, A.CODIGO_FORNECEDOR, C.SEQUENCIAL_CONVERSAO, "
                                     "C.DATA\n"));
}

} // namespace

// The split comes after the markers are filled, so the lines of the GROUP BY are separated as
// well. Both lists need the conversion and the company; a conversion of another company gives no
// rows.
QStringList SqlConversaoOrigem() { return linhas(conversao(true)); }
QStringList SqlConversaoDestino() { return linhas(conversao(false)); }

// Finds the conversion from either side. MAX always returns one row: null when the payable is in
// no conversion, and the highest number when it is in several, so 12 and 31 give 31. The caller
// must test for null, not for a missing row.
QString SqlConversaoDoTitulo()
{
    return QStringLiteral("SELECT MAX(I.SEQUENCIAL_CONVERSAO) FROM TRELM_FIN.ITEM_CONVERSAO_PAGAR I\n"
                          " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR I.SEQUENCIAL_TITULO_DESTINO = :CHAVE");
}

// The document's key is compared only among rows of TIPO 'P', so the same number under another
// type is left out. The newest cancellation comes first.
QStringList SqlHistoricoCancelamento()
{
    return linhas(QStringLiteral("SELECT H.DATA_CRIACAO \"Cancelamento\", H.USUARIO \"Usuário\", H.DATA \"Baixa\", H.VALOR \"Valor\"\n"
                                 "  FROM TRELM_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H\n"
                                 " WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :CHAVE\n"
                                 " ORDER BY H.DATA_CRIACAO DESC"));
}

// With origin T the rate is the value the caller binds; for any other origin, a null one included,
// it is the index's value on :HOJE. The second column gives the index's value in both cases, so
// the two can be compared. The day comes from the caller, not from the database clock, and DUAL
// makes it exactly one row.
QStringList SqlCotacao()
{
    return linhas(QStringLiteral("SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE TRELM_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END VALOR_CAMBIO,\n"
                                 "       TRELM_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE\n"
                                 "  FROM DUAL"));
}

// Lists an invoice's payables from two places: those that point to the invoice and have no
// due-date row, and those that its due-date rows name. The first test looks at the payable's rows
// for any invoice, so a payable that points here but has a due-date row elsewhere is left out. IN
// is used in place of a join so that a payable named by two rows of the invoice still appears
// once.
QStringList SqlVencimentosNotaEntrada()
{
    // Both halves share this text, because UNION needs the same columns in the same order. It ends
    // with a line break so that each WHERE starts on its own line. DECODE has no default, so an
    // origin outside its pairs gives a null caption.
    const QString colunas = QStringLiteral(
        "SELECT DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas',\n"
        "              'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento') \"Origem\",\n"
        "       T.SEQUENCIAL_TITULO_PAGAR \"Chave\", E.CODIGO_ESPECIE || ' - ' || E.DESCRICAO \"Espécie\", T.NUMERO_TITULO \"Número Título\",\n"
        "       T.DATA_EMISSAO \"Emissão\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\",\n"
        "       TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) \"Aberto\",\n"
        "       TRELM_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) \"Liquidado\"\n"
        "  FROM TRELM_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n");
    // The sorting is done outside the union by the quoted aliases, which must match the ones above
    // letter for letter, accents included.
    return linhas(QStringLiteral("SELECT /* PRG #7927 */ X.* FROM (\n") + colunas +
                  QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                 "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                                 "UNION\n") +
                  colunas +
                  QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
                                 "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                                 ") X ORDER BY X.\"Emissão\", X.\"Vencimento\""));
}

} // namespace trelm::payables
