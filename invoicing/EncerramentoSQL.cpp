/*
 * Returns the SQL text for closing and releasing a settlement, in three groups: the queries that
 * describe it as a document, the checks made around the change, and the statements that write. For
 * the document, the header and payments are read by settlement, then DocumentoAcerto lists the
 * fiscal documents and hands each ID_NOTA_FISCAL on to ItemDocumentoAcerto. Several results are
 * read by column position or depend on their ORDER BY, so neither may change without the reading
 * code. Only CalculaTFSA commits; the other writing statements leave that to the caller.
 */
#include "invoicing/EncerramentoSQL.h"

#include "invoicing/AcertoSQL.h"

namespace trelm::invoicing::encerramento_sql {

using acerto_sql::linhas;

// Gives one row per settlement, or none when the purchase order, its owner or its company is
// missing, because the joins are inner. The join to EMPRESA supplies no column and serves only as
// that existence test.
QString DadosAcerto()
{
    // The total is the net value plus the advance already paid: a net of 8,000 and an advance of
    // 2,000 give a total of 10,000 and a balance of 8,000. Nulls count as zero in the total, but
    // ADIANTAMENTO and SALDO are passed on raw and can be null.
    return linhas({
        "SELECT O.CODIGO_EMPRESA, A.ID_ACERTO, A.DATA, E.CPF_CNPJ CNPJ, A.ID_ORDEM_COMPRA_GADO ID_ORDEM_COMPRA,",
        "       NVL(A.VALOR_LIQUIDO, 0) + NVL(A.ADIANTAMENTO_COMPRA, 0) VALOR_TOTAL, A.ADIANTAMENTO_COMPRA ADIANTAMENTO,",
        "       A.VALOR_LIQUIDO SALDO",
        "  FROM TRELM_PEC.ACERTO A",
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO",
        "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO",
        "  JOIN TRELM_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
        " WHERE A.ID_ACERTO = :id_acerto",
    });
}

// One row per payment instalment, whatever its payment status, unlike CaixaDisponivel, which takes
// only status 'C'.
QString FormaPagamentoAcerto()
{
    // Ordering by key gives the instalments in the same sequence on every read, even when several
    // share a due date.
    return linhas({
        "SELECT F.CODIGO_FORMA_PAGAMENTO, F.SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE_TITULO,",
        "       F.DATA DATA_VENCIMENTO, F.VALOR",
        "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F",
        " WHERE F.ID_ACERTO = :id_acerto",
        " ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO",
    });
}

// Each source gives the same columns; FONTE and ID_NOTA_FISCAL only order the list, and the
// outer query hands on the document's pairs and its id.
QString DocumentoAcerto()
{
    // Source 4, the settlement's own entry invoice, is used only when no invoice is linked through
    // ACERTO_NOTA_FISCAL; otherwise source 5 supplies the linked ones. In the CASE of source 5 the
    // 1901/2901 test comes first, so such an invoice is 'B' even in a legal-person settlement.
    // UNION ALL removes no repeats: a complement that is also linked comes from both 5 and 7. The
    // last NOT EXISTS drops documents whose number, series and kind equal a producer invoice of
    // the order; a null series or kind never matches, so that document stays.
    return linhas({
        "SELECT D.CODIGO_EMPRESA, D.TIPO, D.DOCUMENTO, D.ESPECIE, D.SERIE, D.CNPJ, D.DATA_EMISSAO, D.VALOR,",
        "       D.ID_NOTA_FISCAL",
        "  FROM (",
        "        SELECT 1 FONTE, NF.CODIGO_EMPRESA, 'D' TIPO, NF.NUMERO_DOCUMENTO DOCUMENTO, NF.ESPECIE, NF.SERIE,",
        "               NF.CNPJ_CPF_DEST CNPJ, NF.DATA_EMISSAO, NF.VALOR_TOTAL VALOR, NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO A",
        "          JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
        "         WHERE A.ID_ACERTO = :id_acerto",
        "        UNION ALL",
        "        SELECT 2, NF.CODIGO_EMPRESA, 'D', NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST,",
        "               NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO_NOTA_CANCELADA C",
        "          JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = C.SEQUENCIAL_NOTA_SAIDA",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
        "         WHERE C.ID_ACERTO = :id_acerto",
        "        UNION ALL",
        "        SELECT 3, NF.CODIGO_EMPRESA, 'D', NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST,",
        "               NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO A",
        "          JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL",
        "         WHERE A.ID_ACERTO = :id_acerto",
        "        UNION ALL",
        "        SELECT 4, NF.CODIGO_EMPRESA,",
        "               CASE WHEN NF.NATUREZA_OPERACAO LIKE '%1901%' OR NF.NATUREZA_OPERACAO LIKE '%2901%' THEN 'B' ELSE 'N' END,",
        "               NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,",
        "               NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO A",
        "          JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL",
        "         WHERE A.ID_ACERTO = :id_acerto",
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_NOTA_FISCAL X WHERE X.ID_ACERTO = A.ID_ACERTO)",
        "        UNION ALL",
        "        SELECT 5, NF.CODIGO_EMPRESA,",
        "               CASE WHEN NF.NATUREZA_OPERACAO LIKE '%1901%' OR NF.NATUREZA_OPERACAO LIKE '%2901%' THEN 'B'",
        "                    WHEN NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1 THEN 'C' ELSE 'N' END,",
        "               NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,",
        "               NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO A",
        "          JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO",
        "          JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL",
        "         WHERE A.ID_ACERTO = :id_acerto",
        "        UNION ALL",
        "        SELECT 6, NF.CODIGO_EMPRESA,",
        "               CASE WHEN NF.NATUREZA_OPERACAO LIKE '%1901%' OR NF.NATUREZA_OPERACAO LIKE '%2901%' THEN 'B' ELSE 'N' END,",
        "               NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,",
        "               NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO_NOTA_CANCELADA C",
        "          JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL",
        "         WHERE C.ID_ACERTO = :id_acerto",
        "        UNION ALL",
        "        SELECT 7, NF.CODIGO_EMPRESA, 'C', NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.CNPJ_CPF_DEST,",
        "               NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL",
        "          FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF",
        "          JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        "          JOIN TRELM_MAT.NOTA_ENTRADA NC ON NC.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "                                       AND TO_CHAR(NC.NOTA_COMPLEMENTO) = NE.NOTA_ENTRADA",
        "                                       AND NC.SERIE_COMPLEMENTO = NE.SERIE",
        "          JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NC.ID_NOTA_FISCAL",
        "         WHERE ANF.ID_ACERTO = :id_acerto",
        "       ) D",
        " WHERE NOT EXISTS (",
        "        SELECT 1",
        "          FROM TRELM_PEC.ACERTO A",
        "          JOIN TRELM_PEC.NOTA_FISCAL_PRODUTOR NFP",
        "            ON NFP.ID_RECEBIMENTO_GADO IN (SELECT R.ID_RECEBIMENTO_GADO FROM TRELM_PEC.RECEBIMENTO_GADO R",
        "                                           WHERE R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)",
        "            OR (NFP.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO",
        "                AND EXISTS (SELECT 1 FROM TRELM_PEC.RECEBIMENTO_GADO R",
        "                             WHERE R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO))",
        "         WHERE A.ID_ACERTO = :id_acerto",
        "           AND NFP.NUMERO_NOTA_FISCAL_PRODUTOR = D.DOCUMENTO",
        "           AND NFP.SERIE = D.SERIE",
        "           AND NFP.ESPECIE = D.ESPECIE)",
        " ORDER BY D.FONTE, D.ID_NOTA_FISCAL",
    });
}

// A product code "E<id>" names a cattle species; the referred document is the first correction
// row (by key) whose correction is this document.
QString ItemDocumentoAcerto()
{
    // Code 'E12' is replaced by the receiving material code of species 12, while '345' becomes the
    // number 345. A code that does not start with E must be numeric, or TO_NUMBER raises an error
    // and the whole query fails. The origin columns are filled only when a correction row refers
    // to this document, and ITEM_ORIGEM then repeats the item's own translated code. MIN picks a
    // single correction row, since a second match would multiply the items. Oracle treats '' as
    // null, so the empty origins arrive as nulls.
    return linhas({
        "SELECT I.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL,",
        "       NVL(TO_CHAR(R.NUMERO_DOCUMENTO), '') NF_ORIGEM, NVL(R.SERIE, '') SERIE_ORIGEM,",
        "       CASE WHEN R.ID_NOTA_FISCAL IS NOT NULL THEN TO_CHAR(I.CODIGO_PRODUTO) ELSE '' END ITEM_ORIGEM",
        "  FROM (SELECT IT.ID_ITEM_NOTA,",
        "               CASE WHEN IT.CODIGO_PRODUTO LIKE 'E%'",
        "                    THEN (SELECT EG.CODIGO_MATERIAL_RECEBIMENTO FROM TRELM_PEC.ESPECIE_GADO EG",
        "                           WHERE 'E' || TO_CHAR(EG.ID_ESPECIE_GADO) = IT.CODIGO_PRODUTO)",
        "                    ELSE TO_NUMBER(IT.CODIGO_PRODUTO) END CODIGO_PRODUTO,",
        "               IT.QUANTIDADE, IT.VALOR_UNITARIO, IT.TOTAL_ITEM VALOR_TOTAL, IT.ID_NOTA_FISCAL",
        "          FROM TRELM_NFE.ITEM_NOTA IT",
        "         WHERE IT.ID_NOTA_FISCAL = :id_nota_fiscal) I",
        "  LEFT JOIN TRELM_NFE.NOTA_FISCAL R",
        "    ON R.ID_NOTA_FISCAL = (SELECT MIN(C.ID_NOTA_FISCAL) FROM TRELM_NFE.NOTA_FISCAL_CCE C",
        "                            WHERE C.ID_NOTA_FISCAL_CCE = I.ID_NOTA_FISCAL)",
        " ORDER BY I.ID_ITEM_NOTA",
    });
}

// Marks the settlement closed without committing, so the caller can still undo it together with
// the hook's work.
QString EncerraAcerto()
{
    // The ENCERRADO = 0 condition makes a repeated close change nothing; a settlement whose flag
    // is null is not matched either.
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :ID_ACERTO AND ENCERRADO = 0");
}

// Both updates travel in one PL/SQL block, so they run in a single call and, without a COMMIT
// inside, stay under the caller's transaction.
QString LiberaAcerto()
{
    // The flag is reset without testing its old value, so running this on an open settlement does
    // no more than repeat the state. When the settlement has no entry invoice the subquery gives
    // null, and the second update touches no row. The settlement key appears twice under one name
    // and must have the same value in both places.
    return linhas({
        "BEGIN /*PRG# 3321*/",
        "  UPDATE TRELM_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :ID_ACERTO;",
        "  UPDATE TRELM_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL",
        "   WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT A.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO A",
        "                                     WHERE A.ID_ACERTO = :ID_ACERTO);",
        "END;",
    });
}

// Must not be run within a unit of work that may still be undone: the COMMIT ends the session's
// whole transaction, including changes made before this block.
QString CalculaTFSA()
{
    // The arguments are passed by name, so they do not depend on the order in which the procedure
    // declares them.
    return linhas({
        "BEGIN /*PRG# 3321*/",
        "  TRELM_PEC.PKG_ACERTO.CALCULAR_TFSA(P_SEQUENCIAL_NOTA_ENTRADA => :NOTA, P_CODIGO_EMPRESA => :EMPRESA);",
        "  COMMIT;",
        "END;",
    });
}

// Answers whether the TFSA still has to be computed. Zero, which includes a null discount, means
// it does; no row means that the invoice does not exist, and the caller treats the two cases
// differently.
QString DescontoTFSA()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(DESCONTO_TFSA, 0) FROM TRELM_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA");
}

// Takes the purchase order, not the settlement, as its key. The block hands back no value, so the
// caller has no result to read after it runs.
QString ValidaAcerto()
{
    return QStringLiteral("BEGIN /*PRG# 3321*/\n  TRELM_PEC.PKG_ACERTO.VALIDA_ACERTO(P_ID_ORDEM_COMPRA_GADO => :ORDEM);\nEND;");
}

// Counts the settlement's slaughter batches whose day is already closed in the slaughter records;
// the caller needs only to know whether the count is above zero.
QString DataAbateFechada()
{
    // EXISTS counts a batch once however many records match: of three batches, one with two closed
    // records gives 1. The date must equal the batch's date exactly, time of day included, since
    // neither side is truncated. A record with a null status counts as closed if it has a closing
    // date, because NVL turns the null into a blank, which differs from 'A'.
    return linhas({
        "SELECT /*PRG# 3321*/ COUNT(*)",
        "  FROM TRELM_PEC.ACERTO_LOTE AL",
        "  JOIN TRELM_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE",
        " WHERE AL.ID_ACERTO = :ID_ACERTO",
        "   AND EXISTS (SELECT 1",
        "                 FROM TRELM_PCP.SIGSIF_APURACAO_ABATE S",
        "                 JOIN TRELM_PCP.SIGSIF_APURACAO_ABATE_LOTE SL ON SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE",
        "                WHERE S.DATA_ABATE = LA.DATA",
        "                  AND SL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE",
        "                  AND S.FECHAMENTO_DATA IS NOT NULL",
        "                  AND NVL(S.SITUACAO, ' ') <> 'A')",
    });
}

// Ordered by the document's key, so the scan's verdict does not depend on the database's whim.
QString NotasAutorizadas()
{
    // UNION gathers the ids from both links, and the outer IN returns each document once even if
    // it is linked twice. The outgoing return invoice takes part only in a legal-person
    // settlement; in others its status cannot block the release. Links without an electronic
    // document add a null id, which matches nothing.
    return linhas({
        "SELECT /*PRG# 3321*/ NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.SITUACAO",
        "  FROM TRELM_NFE.NOTA_FISCAL NF",
        " WHERE NF.ID_NOTA_FISCAL IN (SELECT NE.ID_NOTA_FISCAL",
        "                               FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF",
        "                               JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        "                              WHERE ANF.ID_ACERTO = :ID_ACERTO",
        "                             UNION",
        "                             SELECT NS.ID_NOTA_FISCAL",
        "                               FROM TRELM_PEC.ACERTO A",
        "                               JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO",
        "                              WHERE A.ID_ACERTO = :ID_ACERTO",
        "                                AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1)",
        " ORDER BY NF.ID_NOTA_FISCAL",
    });
}

// Finds the settlements of one purchase order that are flagged as legal-person ones.
QString AcertosPessoaJuridica()
{
    // NVL reads an unset flag as 0, and ordering by key returns the settlements in a fixed
    // sequence.
    return linhas({
        "SELECT /*PRG# 3321*/ A.ID_ACERTO",
        "  FROM TRELM_PEC.ACERTO A",
        " WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM",
        "   AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1",
        " ORDER BY A.ID_ACERTO",
    });
}

// Gives the instalments in the order in which the cash check consumes them: by due date, then by
// key for equal dates. When the order belongs to another company than the one bound, no row comes
// back and the check passes.
QString CaixaDisponivel()
{
    // Available cash is the company's allowance for the due date plus what the purchase order
    // itself had planned for that date and payment form. With an allowance of 1,000, an order
    // total of 20,000 and a planned 25 percent without a fixed amount, that is 1,000 + 5,000 =
    // 6,000; a fixed amount of 3,000 would replace the percentage and give 4,000. TRUNC removes
    // the time of day so that dates match by day. Either part counts as zero when it has no rows.
    return linhas({
        "SELECT /*PRG# 3321*/ F.VALOR, F.DATA,",
        "       NVL((SELECT SUM(D.VALOR_TOTAL) FROM TRELM_PEC.ACERTO_DEVOLUCAO D WHERE D.ID_ACERTO = A.ID_ACERTO), 0) VALOR_DEVOLUCAO,",
        "       NVL(A.VALOR_FUNRURAL, 0) VALOR_FUNRURAL,",
        "       NVL((SELECT SUM(C.CAIXA_DISPONIVEL) FROM TRELM_PEC.ALCADA_COMPRA_DIARIA C",
        "             WHERE C.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND C.DATA = TRUNC(F.DATA)), 0)",
        "     + NVL((SELECT SUM(CASE WHEN NVL(FP.VALOR_PARCELA, 0) = 0 THEN O.VALOR_TOTAL * FP.PORCENTAGEM / 100",
        "                            ELSE FP.VALOR_PARCELA END)",
        "              FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FP",
        "             WHERE FP.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO",
        "               AND FP.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO",
        "               AND TRUNC(FP.DATA) = TRUNC(F.DATA)), 0) CAIXA_DISPONIVEL",
        "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F",
        "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO",
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO",
        " WHERE F.ID_ACERTO = :ID_ACERTO",
        "   AND F.SITUACAO_PAGAMENTO = 'C'",
        "   AND O.CODIGO_EMPRESA = :EMPRESA",
        " ORDER BY F.DATA, F.ID_ACERTO_FORMA_PAGAMENTO",
    });
}

// Returns one row even for an order without advances, because the outer query aggregates without a
// GROUP BY; both values are then still numbers, as NVL replaces the nulls.
QString ValidacaoAdiantamentos()
{
    // VALOR is what remains of the advances: 5,000 paid, less 1,000 reserved in the temporary
    // table and 1,500 used by linked invoices, leaves 2,500. The temporary table is matched by the
    // payable title when the advance has one, otherwise by the advance's id, while the used
    // amounts match by id first and by title only when they carry no id. In VALOR_UTILIZADO the
    // defaults -1 and -2 differ on purpose, so a usage without a commitment still counts when the
    // company has no Funrural commitment set.
    return linhas({
        "SELECT /*PRG# 3321*/ NVL(SUM(AD.VALOR",
        "               - NVL((SELECT SUM(T.VALOR) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T",
        "                       WHERE T.CODIGO_EMPENHO = AD.CODIGO_EMPENHO",
        "                         AND T.ID_ORDEM_COMPRA_GADO = AD.ID_ORDEM_COMPRA_GADO",
        "                         AND T.ID_ADIANTAMENTO_COMPRA_GADO = NVL(AD.SEQUENCIAL_TITULO_PAGAR, AD.ID_ADIANTAMENTO_COMPRA_GADO)), 0)",
        "               - NVL((SELECT SUM(X.VALOR) FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA X",
        "                       JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
        "                      WHERE X.CODIGO_EMPENHO = AD.CODIGO_EMPENHO",
        "                        AND (X.ID_ADIANTAMENTO_COMPRA_GADO = AD.ID_ADIANTAMENTO_COMPRA_GADO",
        "                             OR (X.ID_ADIANTAMENTO_COMPRA_GADO IS NULL",
        "                                 AND X.SEQUENCIAL_TITULO_PAGAR = AD.SEQUENCIAL_TITULO_PAGAR))), 0)), 0) VALOR,",
        "       NVL((SELECT SUM(X.VALOR) FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA X",
        "             WHERE X.SEQUENCIAL_NOTA_ENTRADA IN (SELECT ANF.SEQUENCIAL_NOTA_ENTRADA",
        "                                                   FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF",
        "                                                   JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO",
        "                                                  WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM)",
        "               AND NVL(X.CODIGO_EMPENHO, -1) <> NVL((SELECT P.EMPENHO_FUNRURAL FROM TRELM_PEC.PARAMETROS P",
        "                                                      WHERE P.CODIGO_EMPRESA = :EMPRESA), -2)), 0) VALOR_UTILIZADO",
        "  FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AD",
        " WHERE AD.ID_ORDEM_COMPRA_GADO = :ORDEM",
    });
}

// Tells whether the settlement has returns at all.
QString ContaDevolucoes()
{
    // The count comes back as a single row, 0 when there are no returns, so no empty result has to
    // be handled.
    return QStringLiteral("SELECT /*PRG# 3321*/ COUNT(*) FROM TRELM_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :ID_ACERTO");
}

// Feeds PreparaClausulaAcerto, which reads the id from the first column and adds it to the key
// list.
QString NotasFiscaisAcerto()
{
    // Entry invoices without an electronic document are left out, so no null reaches that list; a
    // settlement with only such invoices gives no rows. Ordering by the link's key keeps the
    // invoices in the sequence of their links.
    return linhas({
        "SELECT /*PRG# 3321*/ NE.ID_NOTA_FISCAL",
        "  FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF",
        "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        " WHERE ANF.ID_ACERTO = :ID_ACERTO",
        "   AND NE.ID_NOTA_FISCAL IS NOT NULL",
        " ORDER BY ANF.ID_ACERTO_NOTA_FISCAL",
    });
}

} // namespace trelm::invoicing::encerramento_sql
