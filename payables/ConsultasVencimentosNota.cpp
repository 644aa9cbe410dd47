/*
 * Supplies the SQL that lets advance and contract payables pay an incoming invoice. A payable
 * offered by SqlTituloAdiantamento is tied to the invoice by SqlLigaTituloNota and released by
 * SqlDesligaTituloNota, while SqlPagoVencimentosNota adds up what is paid. The link lives in two
 * places, the invoice key on TITULO_PAGAR and the rows of VENCIMENTOS_NOTA; linking writes only
 * the first, unlinking clears both. Only the unlinking block has a COMMIT in its text.
 */
#include "payables/ConsultasVencimentosNota.h"

namespace trelm::payables {

namespace {
// Decoding as UTF-8 keeps the accents in the literals whatever the locale. Each fragment needs its
// own newline, since that is where the text is cut into list entries.
QStringList linhas(const char* texto) { return QString::fromUtf8(texto).split('\n'); }
} // namespace

// Open amount is the value less what was paid, compensated and refunded: 1000 with 300, 100 and 50
// leaves 550. Payments and refunds are summed per payable before being joined; joining their rows
// directly would multiply the sums. The outer SELECT exists because WHERE can't use the aliases of
// its own level.
QStringList SqlTituloAdiantamento()
{
    // Suppliers match by their own CGC, by their head office or by a shared one: with head H and
    // branches B1 and B2, binding B1 finds all three. Companies work alike: for branch 2 of
    // company 1, which also has branch 3, the list is 1, 2 and 3.
    return linhas(
        "SELECT /*PRG 3341*/ X.* FROM (\n"
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.DATA_EMISSAO, T.NUMERO_TITULO,\n"
        "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos',\n"
        "              'P', 'Previsões') ORIGEM_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL,\n"
        "       T.VALOR - (NVL(V.PAGO, 0) +\n"
        "                  NVL(TRELM_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0) +\n"
        "                  NVL(A.RESSARCIDO, 0)) VALOR_ABERTO,\n"
        "       NVL(A.RESSARCIMENTO_ABERTO, 0) RESSARCIMENTO_ABERTO,\n"
        "       NVL(V.PAGO, 0) PAGO, NVL(V.LINHAS, 0) LINHAS_VENCIMENTO, NVL(A.RESSARCIDO, 0) RESSARCIDO,\n"
        "       T.SEQUENCIAL_NOTA_ENTRADA\n"
        "  FROM TRELM_FIN.TITULO_PAGAR T\n"
        "  JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN (SELECT VN.SEQUENCIAL_TITULO_PAGAR, SUM(NVL(VN.VALOR_PAGO, 0)) PAGO, COUNT(*) LINHAS\n"
        "               FROM TRELM_MAT.VENCIMENTOS_NOTA VN GROUP BY VN.SEQUENCIAL_TITULO_PAGAR) V\n"
        "    ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN (SELECT AF.SEQUENCIAL_TITULO_PAGAR,\n"
        "                    SUM(TRELM_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
        "                      RESSARCIDO,\n"
        "                    SUM((SELECT NVL(SUM(TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
        "                           FROM TRELM_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
        "                          WHERE R.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
        "                      RESSARCIMENTO_ABERTO\n"
        "               FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF GROUP BY AF.SEQUENCIAL_TITULO_PAGAR) A\n"
        "    ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE T.ORIGEM IN ('A', 'T')\n"
        "   AND (F.CGC = :CGC OR F.CGC_MATRIZ = :CGC\n"
        "        OR EXISTS (SELECT 1 FROM TRELM_MAT.FORNECEDOR M\n"
        "                    WHERE M.CGC = :CGC AND M.CGC_MATRIZ IS NOT NULL\n"
        "                      AND (F.CGC_MATRIZ = M.CGC_MATRIZ OR F.CGC = M.CGC_MATRIZ)))\n"
        "   AND T.CODIGO_EMPRESA IN (\n"
        "         SELECT E.CODIGO_EMPRESA FROM TRELM_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "         UNION SELECT FI.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA\n"
        "         UNION SELECT FI.CODIGO_EMPRESA_FILIAL FROM TRELM_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "         UNION SELECT FB.CODIGO_EMPRESA_FILIAL FROM TRELM_FIS.FILIAL FB\n"
        "                WHERE FB.CODIGO_EMPRESA IN (SELECT FM.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL FM\n"
        "                                             WHERE FM.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
        ") X\n"
        " WHERE ((X.LINHAS_VENCIMENTO = 0 AND X.SEQUENCIAL_NOTA_ENTRADA IS NULL) OR X.VALOR > X.PAGO + X.RESSARCIDO)\n"
        "   AND X.VALOR_ABERTO > 0\n"
        " ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR");
}

// With rows of 100 and 50, the second tied to a tax line, true gives 100 and false gives 150. The
// join also drops rows without a payable. NVL outside SUM turns "no rows" into 0.
QStringList SqlPagoVencimentosNota(bool semTributacao)
{
    return linhas(semTributacao
                      ? "SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TRELM_MAT.VENCIMENTOS_NOTA V, TRELM_FIN.TITULO_PAGAR T\n"
                        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                        "   AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
                        "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"
                      : "SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
                        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// The inner block turns a company without a parameter row into a null complement; without it
// NO_DATA_FOUND would end the whole block before the procedure is called.
// P_COMPLEMENTO_TITULO_NUMERO has to be bound as an output.
QStringList SqlComplementoTitulo()
{
    return linhas("DECLARE\n"
                  "  v_complemento VARCHAR2(4000);\n"
                  "BEGIN\n"
                  "  BEGIN\n"
                  "    SELECT COMPLEMENTO_TITULO INTO v_complemento FROM TRELM_MAT.PARAMETRO_MATERIAIS\n"
                  "     WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA;\n"
                  "  EXCEPTION WHEN NO_DATA_FOUND THEN v_complemento := NULL;\n"
                  "  END;\n"
                  "  TRELM_FIN.COMPLEMENTO_TITULO(P_SEQUENCIAL_NOTA_ENTRADA => :P_SEQUENCIAL_NOTA_ENTRADA,\n"
                  "                               P_COMPLEMENTO_TITULO => v_complemento,\n"
                  "                               p_numero_complemento => :P_NUMERO_COMPLEMENTO,\n"
                  "                               P_COMPLEMENTO_TITULO_NUMERO => :P_COMPLEMENTO_TITULO_NUMERO);\n"
                  "END;");
}

// Replaces any invoice key already on the payable, and an unknown payable updates no row without
// raising an error.
QStringList SqlLigaTituloNota()
{
    return linhas("UPDATE TRELM_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

// The delete is held to invoice, supplier and payable together, so instalments of the invoice paid
// by other payables stay. The COMMIT also makes permanent whatever the session had pending, so
// this can't be part of a larger transaction meant to be rolled back. If either statement fails,
// the COMMIT isn't reached and Oracle undoes the block's changes.
QStringList SqlDesligaTituloNota()
{
    return linhas("BEGIN\n"
                  "  UPDATE TRELM_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                  "   WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR;\n"
                  "  DELETE FROM TRELM_MAT.VENCIMENTOS_NOTA\n"
                  "   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                  "     AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                  "     AND SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR;\n"
                  "  COMMIT;\n"
                  "END;");
}

} // namespace trelm::payables
