/*
 * Builds the Oracle texts that work out what can still be deducted from a cattle settlement, keep
 * the chosen advances and detach them from the incoming invoice; nothing here runs a statement.
 * Small helpers return subqueries that partes() joins into one set of advances with balances,
 * which AdiantamentosDisponiveis and Ressarcimentos wrap with their own filters.
 * TEMP_ADIANTAMENTO_NOTA_ENTRADA links the rest: rows written there lower the balances of the next
 * read. Its ID_ADIANTAMENTO_COMPRA_GADO is compared with the payable's number or, without a
 * payable, the advance's id, so writers must store that same key.
 */
#include "invoicing/DescontoAcertoSQL.h"

namespace trelm::invoicing::desconto_acerto_sql {

namespace {

// The suppliers of the rancher's group: the rancher, the suppliers of its head office and the
// head office itself.
QString grupo(const char* coluna)
{
    // The plain equality comes first so that a rancher without a head office still matches
    // himself: with CGC_MATRIZ null both IN lists find nothing. The column name is pasted in as
    // text, twice, while the rancher stays a bind that appears three times under one name. The
    // outer parentheses let callers put the condition after an AND without the OR escaping it.
    return QStringLiteral("(%1 = :CODIGO_PECUARISTA\n"
                          "         OR %1 IN (SELECT F.CODIGO_FORNECEDOR FROM TRELM_MAT.FORNECEDOR F\n"
                          "                    WHERE F.CGC_MATRIZ IN (SELECT R.CGC_MATRIZ FROM TRELM_MAT.FORNECEDOR R\n"
                          "                                            WHERE R.CODIGO_FORNECEDOR = :CODIGO_PECUARISTA)\n"
                          "                       OR F.CGC IN (SELECT R.CGC_MATRIZ FROM TRELM_MAT.FORNECEDOR R\n"
                          "                                     WHERE R.CODIGO_FORNECEDOR = :CODIGO_PECUARISTA)))")
        .arg(QString::fromLatin1(coluna));
}

// What settlements already deducted of an advance: its links (by advance, else by payable) on
// the incoming invoices of settlement invoices, and those of real settlements.
QString usado(const QString& empenho, const QString& adiantamento, const QString& titulo)
{
    // NVL with -1 on both sides lets a link without a commitment match an advance without one,
    // which a plain = would never do. The payable decides only when the link has no advance id; a
    // link naming another advance is not counted even if the payable agrees. The settlements are
    // tested with IN, not joined, so a link reached both ways is summed once. No links gives 0,
    // not null, which would wipe out the whole balance.
    return QStringLiteral("NVL((SELECT SUM(AN.VALOR) FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                          "      WHERE NVL(AN.CODIGO_EMPENHO, -1) = NVL(%1, -1)\n"
                          "        AND ((AN.ID_ADIANTAMENTO_COMPRA_GADO IS NOT NULL AND AN.ID_ADIANTAMENTO_COMPRA_GADO = %2)\n"
                          "             OR (AN.ID_ADIANTAMENTO_COMPRA_GADO IS NULL AND AN.SEQUENCIAL_TITULO_PAGAR = %3))\n"
                          "        AND (AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT ANF.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                          "                                              JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO)\n"
                          "             OR AN.ID_ACERTO IN (SELECT A.ID_ACERTO FROM TRELM_PEC.ACERTO A WHERE A.SITUACAO_ACERTO = 'R'))), 0)")
        .arg(empenho, adiantamento, titulo);
}

// The work rows of a key and commitment, of the order or of every order.
QString trabalho(const QString& empenho, const QString& chave, bool daOrdem)
{
    // %3 is either the extra order condition or nothing. With daOrdem false the choices held for
    // other orders count too, so an amount chosen under one order is not offered again under
    // another. The key must be built as chaveAc in partes(), since a work row stored under a
    // different key would not lower the balance.
    return QStringLiteral("NVL((SELECT SUM(T.VALOR) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
                          "      WHERE NVL(T.CODIGO_EMPENHO, -1) = NVL(%1, -1) AND T.ID_ADIANTAMENTO_COMPRA_GADO = %2%3), 0)")
        .arg(empenho, chave, daOrdem ? QStringLiteral(" AND T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO") : QString());
}

// Received part of the refunds of an order advance's payable (a cost-apportioned payable of
// origin "A", not refused, not a travel advance).
QString reembolsado(const char* titulo)
{
    // The received part is the receivable's value less what is open today: 500 with 120 open gives
    // 380. A null approval status is read as a blank and so passes as not refused. The cost rows
    // are tested with EXISTS because joining them would repeat the receivable for each cost row
    // and inflate the sum. An advance without a payable matches nothing and gives 0.
    return QStringLiteral("NVL((SELECT SUM(NVL(TR.VALOR, 0) - TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE))\n"
                          "       FROM TRELM_FIN.TITULO_PAGAR TP\n"
                          "       JOIN TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR\n"
                          "       JOIN TRELM_FIN.ADIANTAMENTO_RESARCIMENTO RS ON RS.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
                          "       JOIN TRELM_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RS.SEQUENCIAL_TITULO_RECEBER\n"
                          "      WHERE TP.SEQUENCIAL_TITULO_PAGAR = %1 AND TP.ORIGEM = 'A' AND NVL(TP.SITUACAO_APROVACAO, ' ') <> 'R'\n"
                          "        AND EXISTS (SELECT 1 FROM TRELM_FIN.CUSTO_TITULO_PAGAR CT\n"
                          "                     WHERE CT.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR AND CT.CODIGO_EMPENHO IS NOT NULL)\n"
                          "        AND NOT EXISTS (SELECT 1 FROM TRELM_VEN.ADIANTAMENTO_VIAGEM V\n"
                          "                         WHERE V.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR)), 0)")
        .arg(QString::fromLatin1(titulo));
}

// Refund receivables of a payable: their sum of a package function.
QString ressarcimentos(const char* funcao, const char* titulo)
{
    // A function name cannot be a bind, so %1 goes into the text itself; pass only names fixed in
    // the code, never input. Unlike reembolsado, this sum does not look at the payable's origin,
    // approval or cost rows.
    return QStringLiteral("NVL((SELECT SUM(TRELM_FIN.PKG_TITULO_RECEBER.%1(RS.SEQUENCIAL_TITULO_RECEBER))\n"
                          "       FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
                          "       JOIN TRELM_FIN.ADIANTAMENTO_RESARCIMENTO RS ON RS.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
                          "      WHERE AF.SEQUENCIAL_TITULO_PAGAR = %2), 0)")
        .arg(QString::fromLatin1(funcao), QString::fromLatin1(titulo));
}

// The three parts of the advances with a balance, before the filter on it.
QString partes()
{
    // The payable's number comes first and the advance's id is used only without one. This value
    // is both the CHAVE column the reads return and the key looked up in the work table, so the
    // two must change together.
    const QString chaveAc = QStringLiteral("NVL(AC.SEQUENCIAL_TITULO_PAGAR, AC.ID_ADIANTAMENTO_COMPRA_GADO)");
    // Parts a and b share this deduction. Here the advance's own id and its payable are passed
    // separately, not as the combined key, because the booked links keep them in separate columns.
    const QString usadoAc = usado(QStringLiteral("AC.CODIGO_EMPENHO"), QStringLiteral("AC.ID_ADIANTAMENTO_COMPRA_GADO"),
                                  QStringLiteral("AC.SEQUENCIAL_TITULO_PAGAR"));
    // UNION ALL pairs columns by position and takes the names from part a, so a column added to
    // one part has to be added at the same place in the others. No advance comes out of two parts:
    // a takes this order, b the other orders, and c only payables that no order advance carries.
    // In a and b the balance is value less work rows, less settled links, less refunds received:
    // 1000 - 200 - 300 - 100 leaves 400.
    QString s;
    // a. The order's advances.
    s += QStringLiteral("SELECT %1 CHAVE, AC.SEQUENCIAL_TITULO_PAGAR, AC.CODIGO_EMPENHO,\n"
                        "       NVL(AC.VALOR, 0) - %2 - %3 - %4 VALOR,\n"
                        "       0 RESSARCIMENTO_ABERTO, AC.TIPO, 'ORDEM COMPRA - ' || AC.TIPO DESC_TIPO,\n"
                        "       CASE WHEN AC.SEQUENCIAL_TITULO_PAGAR IS NULL THEN 0 ELSE 1 END TITULO_PAGAR\n"
                        "  FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                        " WHERE AC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                        "   AND EXISTS (SELECT 1 FROM TRELM_FIN.BANCO B WHERE B.CODIGO_BANCO = AC.CODIGO_BANCO)\n")
             .arg(chaveAc, trabalho(QStringLiteral("AC.CODIGO_EMPENHO"), chaveAc, true), usadoAc,
                  reembolsado("AC.SEQUENCIAL_TITULO_PAGAR"));
    // b. Advances with a payable of the rancher group's other orders of the company.
    s += QStringLiteral("UNION ALL\n"
                        "SELECT %1, AC.SEQUENCIAL_TITULO_PAGAR, AC.CODIGO_EMPENHO,\n"
                        "       NVL(AC.VALOR, 0) - %2 - %3 - %4,\n"
                        "       0, AC.TIPO, 'ORDEM COMPRA - ' || TO_CHAR(O.ID_ORDEM_COMPRA_GADO), 1\n"
                        "  FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO\n"
                        "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
                        " WHERE AC.ID_ORDEM_COMPRA_GADO <> :ID_ORDEM_COMPRA_GADO\n"
                        "   AND AC.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND NVL(AC.TIPO, ' ') <> 'ICMS COMPRA'\n"
                        "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                        "   AND %5\n"
                        "   AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO <> :ID_ORDEM_COMPRA_GADO)\n")
             .arg(chaveAc, trabalho(QStringLiteral("AC.CODIGO_EMPENHO"), chaveAc, false), usadoAc,
                  reembolsado("AC.SEQUENCIAL_TITULO_PAGAR"), grupo("E.CODIGO_ENTIDADE"));
    // c. The group's financial advance payables of the company that no order advance owns.
    const QString linksTp = QStringLiteral("NVL((SELECT SUM(AN.VALOR) FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                                           "      WHERE AN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0)");
    // Neither this sum nor linksTp compares the commitment or the order: whatever was chosen or
    // booked against the payable lowers its balance. The work table's key column is compared with
    // the payable's number, which is what part c returns as CHAVE.
    const QString trabalhoTp = QStringLiteral("NVL((SELECT SUM(T.VALOR) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
                                              "      WHERE T.ID_ADIANTAMENTO_COMPRA_GADO = TP.SEQUENCIAL_TITULO_PAGAR), 0)");
    // The balance also loses what was already compensated: 1000 less 100 compensated, 200 in work
    // rows, 0 in links and 50 received gives 650. Open refunds stay in their own column, so with
    // 150 open the callers' filter sees 500. A payable already tied to an invoice, by due dates or
    // by its own column, stays only while its value exceeds the due dates' paid sum plus the
    // refunds received. The last line also drops a payable whose work rows or links alone reach
    // its value.
    s += QStringLiteral("UNION ALL\n"
                        "SELECT TP.SEQUENCIAL_TITULO_PAGAR, TP.SEQUENCIAL_TITULO_PAGAR, TP.CODIGO_EMPENHO,\n"
                        "       NVL(TP.VALOR, 0) - TRELM_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(TP.SEQUENCIAL_TITULO_PAGAR)\n"
                        "       - %1 - %2 - %3,\n"
                        "       %4, 'FINANCEIRO', 'FINANCEIRO', 1\n"
                        "  FROM TRELM_FIN.TITULO_PAGAR TP\n"
                        "  JOIN TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR\n"
                        " WHERE TP.ORIGEM = 'A' AND AF.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                        "   AND %5\n"
                        "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                        "                    WHERE AC.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)\n"
                        "   AND ((NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)\n"
                        "         AND TP.SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
                        "        OR NVL(TP.VALOR, 0) > NVL((SELECT SUM(VN.VALOR_PAGO) FROM TRELM_MAT.VENCIMENTOS_NOTA VN\n"
                        "                                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR), 0) + %3)\n"
                        "   AND NVL(TP.VALOR, 0) > %2 AND NVL(TP.VALOR, 0) > %1\n")
             .arg(trabalhoTp, linksTp, ressarcimentos("VALOR_RECEBIDO_NOMINAL", "TP.SEQUENCIAL_TITULO_PAGAR"),
                  ressarcimentos("VALOR_ABERTO", "TP.SEQUENCIAL_TITULO_PAGAR"), grupo("TP.CODIGO_FORNECEDOR"));
    return s;
}

} // namespace

// The balance is a computed column, so it can be filtered only from outside partes(). A row needs
// something left after open refunds, but VALOR and the total show the balance before them: 500
// with 200 open is listed as 500, and 500 with 500 open is left out. VALOR_TOTAL repeats on each
// row and covers just the rows that pass; an empty answer has no total at all. The left join keeps
// advances without a commitment.
QString AdiantamentosDisponiveis()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ X.CHAVE, X.SEQUENCIAL_TITULO_PAGAR, X.CODIGO_EMPENHO,\n"
                          "       CASE WHEN X.CODIGO_EMPENHO IS NULL THEN NULL\n"
                          "            ELSE LPAD(TO_CHAR(X.CODIGO_EMPENHO), 8, '0') || ' - ' || EM.DESCRICAO END EMPENHO,\n"
                          "       X.VALOR, X.RESSARCIMENTO_ABERTO, X.TIPO, X.DESC_TIPO, X.TITULO_PAGAR,\n"
                          "       SUM(X.VALOR) OVER () VALOR_TOTAL\n"
                          "  FROM (") +
           partes() +
           QStringLiteral(") X\n"
                          "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = X.CODIGO_EMPENHO\n"
                          " WHERE X.VALOR - X.RESSARCIMENTO_ABERTO > 0\n"
                          " ORDER BY X.DESC_TIPO, X.CHAVE");
}

// Reads the same balances as AdiantamentosDisponiveis but keeps only payables named in the order's
// work rows; an advance without a payable cannot match. With a balance of 400 and 150 open,
// VALOR_SALDO is 400 and VALOR 250, and a choice that used up the balance drops out. ORDER BY 3
// means the third column, the net value, so a column inserted before it changes the sorting.
QString Ressarcimentos()
{
    // The balance an advance keeps after the order's work rows, less its open refunds.
    return QStringLiteral("SELECT /*PRG# 3321*/ X.SEQUENCIAL_TITULO_PAGAR, X.VALOR VALOR_SALDO, X.VALOR - X.RESSARCIMENTO_ABERTO VALOR,\n"
                          "       X.RESSARCIMENTO_ABERTO, SUM(X.VALOR - X.RESSARCIMENTO_ABERTO) OVER () VALOR_TOTAL\n"
                          "  FROM (") +
           partes() +
           QStringLiteral(") X\n"
                          " WHERE X.SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
                          "                                     WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
                          "   AND X.VALOR - X.RESSARCIMENTO_ABERTO > 0\n"
                          " ORDER BY 3");
}

// The key of a work row may be a payable's number or an advance's id, so the lookup of the payable
// tries both. MAX keeps that subquery to one value when several advances match, where Oracle would
// otherwise raise an error, and gives null when none does. The payable stored in the row itself
// comes back separately as TITULO_PAGAR_SEQUENCIAL. A row without a type gets TITULO_PAGAR 0.
QString Escolhidos()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ T.CODIGO_EMPENHO, T.VALOR, T.VALOR_MAXIMO, T.TIPO, T.ID_ORDEM_COMPRA_GADO,\n"
                          "       T.ID_ADIANTAMENTO_COMPRA_GADO, T.VALOR_RESSARCIMENTO,\n"
                          "       CASE WHEN T.CODIGO_EMPENHO IS NULL THEN NULL\n"
                          "            ELSE LPAD(TO_CHAR(T.CODIGO_EMPENHO), 8, '0') || ' - ' || EM.DESCRICAO END EMPENHO,\n"
                          "       CASE WHEN T.TIPO = 'FINANCEIRO' THEN 'FINANCEIRO' ELSE 'ORDEM COMPRA - ' || T.TIPO END DESC_TIPO,\n"
                          "       CASE WHEN T.TIPO IN ('ICMS COMPRA', 'FINANCEIRO') THEN 1 ELSE 0 END TITULO_PAGAR,\n"
                          "       (SELECT MAX(AC.SEQUENCIAL_TITULO_PAGAR) FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                          "         WHERE AC.SEQUENCIAL_TITULO_PAGAR = T.ID_ADIANTAMENTO_COMPRA_GADO\n"
                          "            OR AC.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO) SEQUENCIAL_TITULO_PAGAR,\n"
                          "       T.SEQUENCIAL_TITULO_PAGAR TITULO_PAGAR_SEQUENCIAL,\n"
                          "       SUM(T.VALOR) OVER () VALOR_TOTAL\n"
                          "  FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
                          "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
                          " WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          " ORDER BY T.ID_ADIANTAMENTO_COMPRA_GADO");
}

// The OLD_ binds must carry the values as they were read, because they find the row. NVL lets a
// row without a commitment be found. The type is not compared, so rows that share commitment, key
// and order are all changed. VALOR_MAXIMO is neither changed nor checked here, so a limit on the
// new amount has to be applied before the statement runs.
QString AtualizaEscolhido()
{
    return QStringLiteral("UPDATE TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :VALOR, VALOR_RESSARCIMENTO = :VALOR_RESSARCIMENTO\n"
                          " WHERE NVL(CODIGO_EMPENHO, -1) = NVL(:OLD_CODIGO_EMPENHO, -1)\n"
                          "   AND ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO\n"
                          "   AND ID_ORDEM_COMPRA_GADO = :OLD_ID_ORDEM_COMPRA_GADO");
}

// :ID_ADIANTAMENTO_COMPRA_GADO takes the CHAVE of the available advance, not always an advance id;
// with any other value trabalho() would miss the row and the amount would be offered again.
// VALOR_RESSARCIMENTO is not inserted and keeps the column's default until AtualizaEscolhido sets
// it.
QString InsereEscolhido()
{
    return QStringLiteral("INSERT /*PRG# 3321*/ INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (CODIGO_EMPENHO, VALOR, VALOR_MAXIMO, TIPO,\n"
                          "  ID_ORDEM_COMPRA_GADO, ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR)\n"
                          "VALUES (:CODIGO_EMPENHO, :VALOR, :VALOR_MAXIMO, :TIPO, :ID_ORDEM_COMPRA_GADO, :ID_ADIANTAMENTO_COMPRA_GADO,\n"
                          "  :TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR)");
}

// The amount is part of the match, so it must be the one now stored: after an AtualizaEscolhido
// the old amount deletes nothing, and no error tells of it. The text has to end inside its WHERE,
// because ExcluiEscolhidoComConta appends another condition.
QString ExcluiEscolhido()
{
    // An order advance may have no type: its row is removed all the same.
    return QStringLiteral("DELETE /*PRG# 3321*/ FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\n"
                          " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND ID_ADIANTAMENTO_COMPRA_GADO = :ID_ADIANTAMENTO_COMPRA_GADO\n"
                          "   AND VALOR = :VALOR AND NVL(TIPO, ' ') = NVL(:TIPO, ' ')");
}

// The commitment is compared with a plain =, so a null one matches no row; rows without a
// commitment need ExcluiEscolhido.
QString ExcluiEscolhidoComConta() { return ExcluiEscolhido() + QStringLiteral(" AND CODIGO_EMPENHO = :CODIGO_EMPENHO"); }

// The false case is defined by exclusion: it removes 'ICMS COMPRA' rows and also rows with another
// type or none, which NVL turns into a blank. Of an order with COMPRA, ICMS COMPRA, an empty type
// and FINANCEIRO, true removes the first and false the next two. FINANCEIRO rows survive both
// calls.
QString ExcluiEscolhidosTipo(bool compra)
{
    return QStringLiteral("DELETE /*PRG# 3321*/ FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO") +
           (compra ? QStringLiteral(" AND TIPO = 'COMPRA'") : QStringLiteral(" AND NVL(TIPO, ' ') NOT IN ('COMPRA', 'FINANCEIRO')"));
}

QString ExcluiTodosEscolhidos()
{
    // The work table is the connection's own: its rows are the only ones this deletes.
    return QStringLiteral("delete from TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
}

// One key is tested against two columns: the payable of the links booked on this invoice, and the
// key of the work rows, whatever their order. UNION drops repeats, so the answer is a single row
// when either half finds something and empty otherwise. With a null invoice the first half finds
// nothing and the work rows alone decide.
QString DuploLancamento()
{
    return QStringLiteral("SELECT 1 existe FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND sequencial_titulo_pagar = :CHAVE\n"
                          "UNION\n"
                          "SELECT 1 FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE id_adiantamento_compra_gado = :CHAVE");
}

// Gives one row per link, not a sum, so the caller has to add them up for a total. A link belongs
// to the order through the incoming invoice of its settlement or directly through a settlement in
// situation 'R', and appears once even if both hold. A null commitment finds nothing.
QString UsoEmpenhoOrdem()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ AN.VALOR FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                          " WHERE AN.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
                          "   AND (AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT ANF.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                          "                                         JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO\n"
                          "                                        WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
                          "        OR AN.ID_ACERTO IN (SELECT A.ID_ACERTO FROM TRELM_PEC.ACERTO A\n"
                          "                             WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND A.SITUACAO_ACERTO = 'R'))\n"
                          " ORDER BY AN.ID_ADIANTAMENTO_NOTA_ENTRADA");
}

// There is no condition on data_baixa: an open payable returns its row too, so the caller must
// look at the date and not at whether a row came back.
QString TituloPago()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ data_baixa, data_vencimento, NUMERO_TITULO FROM TRELM_FIN.TITULO_PAGAR\n"
                          " WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar");
}

// Both keys are needed, since the payable may have due dates on other invoices. Part c of partes()
// reads this table, so deleting here can make a financial payable available again.
QString ExcluiVencimentosNota()
{
    return QStringLiteral("delete from TRELM_MAT.VENCIMENTOS_NOTA\n"
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// A removed choice undoes only what the current settlement invoice holds of the payable: a
// payable that names the incoming invoice of another settlement keeps it.
QString ContaNotaTitulo()
{
    // COUNT returns a row even when nothing matches, with 0. The condition is the one of
    // DesvinculaTituloNota, so the count tells beforehand whether that update would change
    // anything; keep the two alike.
    return QStringLiteral("SELECT COUNT(*) QTD FROM TRELM_FIN.TITULO_PAGAR\n"
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA");
}

// Clearing the column also meets the null test in part c of partes(), so a financial payable
// without due dates can be offered again.
QString DesvinculaTituloNota()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// Adds up the links on all the settlement's invoices that lead to an order advance, by payable or,
// without one, by advance id, or to a supplier advance that no order advance carries. The tests
// are joined by OR, so a link is summed once.
QString AdiantamentosLancados()
{
    // The IS NOT NULL inside the NOT IN list is essential: a single null payable there would make
    // the test never true and drop the financial advances from the sum. NVL makes the answer 0
    // when nothing is booked.
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(SUM(AN.VALOR), 0) VALOR FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                          " WHERE AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT ANF.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                          "                                       WHERE ANF.ID_ACERTO = :ID_ACERTO)\n"
                          "   AND (AN.SEQUENCIAL_TITULO_PAGAR IN (SELECT AC.SEQUENCIAL_TITULO_PAGAR FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC)\n"
                          "        OR (AN.SEQUENCIAL_TITULO_PAGAR IS NULL AND AN.ID_ADIANTAMENTO_COMPRA_GADO IN\n"
                          "              (SELECT AC.ID_ADIANTAMENTO_COMPRA_GADO FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC))\n"
                          "        OR (AN.SEQUENCIAL_TITULO_PAGAR IN (SELECT AF.SEQUENCIAL_TITULO_PAGAR FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF)\n"
                          "            AND AN.SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT AC.SEQUENCIAL_TITULO_PAGAR FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                          "                                                    WHERE AC.SEQUENCIAL_TITULO_PAGAR IS NOT NULL)))");
}

// Narrower than AdiantamentosLancados: one invoice, and only advances of the given order.
// Financial advances and those taken from the group's other orders are left out, so the two sums
// may differ for the same settlement.
QString AdiantamentoLancadoNota()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(SUM(AN.VALOR), 0) Valor_Adiantamento_Lancado\n"
                          "  FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                          " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          "   AND (AN.ID_ADIANTAMENTO_COMPRA_GADO IN (SELECT AC.ID_ADIANTAMENTO_COMPRA_GADO FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                          "                                          WHERE AC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
                          "        OR AN.SEQUENCIAL_TITULO_PAGAR IN (SELECT AC.SEQUENCIAL_TITULO_PAGAR FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
                          "                                          WHERE AC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO))");
}

} // namespace trelm::invoicing::desconto_acerto_sql
