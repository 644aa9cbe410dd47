/*
 * Builds the Oracle statement texts for settling batches in status 'R': which batches can be
 * taken, what they are worth, how they are linked, and the payment lines, advances and occurrences
 * that go with them. Each function only returns text; the caller binds the named values, runs it
 * and owns the transaction. LotesDisponiveis and PesquisaLotes share one builder, so a changed
 * condition reaches both the key list and the pick list. The head count of LotesAbatidos comes
 * from item_acerto_sql, so a change there shows here too.
 */
#include "invoicing/ItemAcertoRealSQL.h"

#include "invoicing/ItemAcertoSQL.h"

namespace trelm::invoicing::item_acerto_real_sql {

namespace {

// Batches of the order a property may still settle: counted by the property's receptions of
// the order, offered in the pick list when the order's own property is the chosen one.
QString disponiveis(const QString& colunas, bool pelaPropriedadeDaOrdem = false)
{
    // The two filters ask different questions. The default needs a reception of the order from the
    // bound property; the other needs the bound property to be the one on the order itself, even
    // if nothing was received from it. Both use the same bind name.
    const QString propriedade = pelaPropriedadeDaOrdem
                                    ? QStringLiteral("   AND O.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n")
                                    : QStringLiteral("   AND EXISTS (SELECT 1 FROM TRELM_PEC.RECEBIMENTO_GADO R\n"
                                                     "                WHERE R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                                                     "                  AND R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)\n");
    // A whole batch (INTEGRAL 1 or null) is offered while no live settlement holds it, and a split
    // one (0) only once a live settlement does. A cancelled settlement does not count, so
    // cancelling frees a whole batch again. The outer parentheses around the OR matter: without
    // them split batches would skip the order and status filters. The two-argument arg fills %1
    // and %2 in one pass, so a percent sign inside the columns is not replaced again.
    return QStringLiteral("SELECT /*PRG# 3332*/ %1\n"
                          "  FROM TRELM_PEC.LOTE_ABATE L\n"
                          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND L.SITUACAO_LOTE = 'R'\n%2"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM CP)\n"
                          "   AND ((NVL(L.INTEGRAL, 1) = 1 AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "            JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                          "           WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0))\n"
                          "     OR (NVL(L.INTEGRAL, 1) = 0 AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "            JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                          "           WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0)))\n")
        .arg(colunas, propriedade);
}

} // namespace

// DISTINCT folds a batch linked twice into one row, and the outer select allows ordering by the
// bare key. The head count uses the settlement's own property. A batch whose count is 0 is still
// listed, unlike in the item_acerto_sql statement of the same name.
QString LotesAbatidos()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ * FROM (\n"
                          "SELECT DISTINCT L.ID_LOTE_ABATE, L.NUMERO_LOTE, O.DATA_ABATE, NVL(L.INTEGRAL, 1) INTEGRAL,\n"
                          "       SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, A.ID_PROPRIEDADE_RURAL,\n"
                          "              L.ID_LOTE_ABATE), 1, 200) ESPECIE,\n"
                          "       %1 QUANTIDADE\n"
                          "  FROM TRELM_PEC.ACERTO A\n"
                          "  JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                          " WHERE A.ID_ACERTO = :ID_ACERTO AND L.SITUACAO_LOTE = 'R'\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM CP)) X\n"
                          " ORDER BY X.ID_LOTE_ABATE")
        .arg(item_acerto_sql::CabecasRecebidas("A.ID_PROPRIEDADE_RURAL"));
}

// Counts distinct batches, so a double link counts once, as in LotesAbatidos. The status and
// weighing conditions repeat those of that list and have to change together with it.
QString ContaLotes()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ COUNT(DISTINCT L.ID_LOTE_ABATE)\n"
                          "  FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                          " WHERE AL.ID_ACERTO = :ID_ACERTO AND L.SITUACAO_LOTE = 'R'\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM CP)");
}

QString LotesDisponiveis() { return disponiveis(QStringLiteral("L.ID_LOTE_ABATE")) + QStringLiteral(" ORDER BY L.ID_LOTE_ABATE"); }

// The property bind occurs twice, in the species call and in the filter, and both need the same
// value. "Quantidade" adds up every reception of the order without looking at batch or property,
// so each row of the list shows the same figure.
QString PesquisaLotes()
{
    return disponiveis(QStringLiteral("L.ID_LOTE_ABATE \"Lote\", O.DATA_ABATE \"Data Abate\",\n"
                                      "       SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL,\n"
                                      "              L.ID_LOTE_ABATE), 1, 200) \"Especie\",\n"
                                      "       (SELECT NVL(SUM(IR.QUANTIDADE), 0) FROM TRELM_PEC.RECEBIMENTO_GADO R\n"
                                      "          JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
                                      "         WHERE R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO) \"Quantidade\""),
                       true);
}

// The price is divided by 15 only when the company's purchase unit is '@': 300 x 450 / 15 = 9000.
// The cut to cents comes after the sum, so 9000.129 gives 9000.12. A batch without price rows
// gives 0, not null.
QString ValorLote()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ TRUNC(NVL(SUM(CASE WHEN TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:CODIGO_EMPRESA) = '@'\n"
                          "                             THEN P.VALOR_UNITARIO * P.PESO_LIQUIDO / 15\n"
                          "                             ELSE P.VALOR_UNITARIO * P.PESO_LIQUIDO END), 0), 2) VALOR\n"
                          "  FROM TRELM_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// Rounds once, over the whole sum: two rows of 10.004 give 20.01, where rounding each would give
// 20.00. ValorLote cuts instead, so its results added per batch can differ from this by cents.
// Only rows of the order's weight type count, 'V' when PESO_MORTO is 0 or null and 'M' otherwise.
QString ValorBrutoAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ NVL(ROUND(SUM(CASE WHEN TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA) = '@'\n"
                          "                                  THEN P.VALOR_UNITARIO * P.PESO_LIQUIDO / 15\n"
                          "                                  ELSE P.VALOR_UNITARIO * P.PESO_LIQUIDO END), 2), 0) VALOR\n"
                          "  FROM TRELM_PEC.ACERTO A\n"
                          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
                          "  JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE_PRECO P ON P.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                          " WHERE A.ID_ACERTO = :ID_ACERTO\n"
                          "   AND P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END");
}

QString InsereAcertoLote()
{
    return QStringLiteral("INSERT /*PRG# 3332*/ INTO TRELM_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE)\n"
                          "VALUES (:ID_ACERTO_LOTE, :ID_ACERTO, :ID_LOTE_ABATE)");
}

// Deletes by the settlement and batch pair, not by the link's own key, so a batch linked twice
// loses both rows.
QString ExcluiAcertoLote()
{
    return QStringLiteral("DELETE /*PRG# 3332*/ FROM TRELM_PEC.ACERTO_LOTE WHERE ID_ACERTO = :ID_ACERTO AND ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// DISTINCT is needed because a property with several receptions of the order would otherwise come
// back once for each.
QString PropriedadesComRecebimento()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ DISTINCT P.ID_PROPRIEDADE_RURAL\n"
                          "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                          "  JOIN TRELM_PEC.RECEBIMENTO_GADO R ON R.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL\n"
                          " WHERE P.ID_ENTIDADE = :ID_ENTIDADE AND R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          " ORDER BY P.ID_PROPRIEDADE_RURAL");
}

// The order bind exists in the text only when comNotasProdutor is true, so the caller must bind it
// in that case alone. DISTINCT covers entities that hold the same relationship type more than
// once.
QString PesquisaPecuarista(bool comNotasProdutor)
{
    return QStringLiteral("SELECT /*PRG# 3332*/ DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
                          "  FROM TRELM_VEN.ENTIDADE E\n"
                          "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE RE ON RE.ID_ENTIDADE = E.ID_ENTIDADE\n"
                          " WHERE RE.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE") +
           (comNotasProdutor ? QStringLiteral("\n   AND EXISTS (SELECT 1 FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                                              "                WHERE N.ID_ENTIDADE = E.ID_ENTIDADE AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)")
                             : QString());
}

// The two forms differ in shape as well as in filter. With producer invoices there are six
// columns, including "CNPJ", and the order is bound; without them there are five. "Endereço" is
// then the fifth or the fourth column, so read the result by name.
QString PesquisaPropriedade(bool comNotasProdutor)
{
    if (comNotasProdutor)
        return QStringLiteral("SELECT /*PRG# 3332*/ DISTINCT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\",\n"
                              "       P.CEP \"Cep\", P.CNPJ_PROPRIEDADE \"CNPJ\", P.ENDERECO \"Endereço\", P.TELEFONE \"Telefone\"\n"
                              "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                              "  JOIN TRELM_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL\n"
                              " WHERE P.ID_ENTIDADE = :ID_ENTIDADE AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    return QStringLiteral("SELECT /*PRG# 3332*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\",\n"
                          "       P.ENDERECO \"Endereço\", P.TELEFONE \"Telefone\"\n"
                          "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                          " WHERE P.ID_ENTIDADE = :ID_ENTIDADE");
}

QString NotasProdutorOrdem()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ COUNT(*) FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// VALOR already has advances taken off and occurrences added, and VALOR_BRUTO undoes that: 900 +
// 100 - 50 = 950. The left joins keep a line whose payment form, title species or commitment is
// not found. The return abatement and the cash columns are constants here, while the
// item_acerto_sql statement computes them under the same names.
QString FormaPagamento()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.ID_ACERTO, AFP.CODIGO_FORMA_PAGAMENTO,\n"
                          "       AFP.SEQUENCIAL_ESPECIE_TITULO, AFP.DATA, AFP.PERCENTAGEM, AFP.VALOR, AFP.CODIGO_EMPENHO,\n"
                          "       AFP.SITUACAO_PAGAMENTO, AFP.SEQUENCIAL_NOTA_ENTRADA, AFP.VALOR_ADIANTAMENTO, AFP.VALOR_OCORRENCIA,\n"
                          "       F.DESCRICAO \"Forma Pagamento\", F.DIAS, ET.CODIGO_ESPECIE \"Especie Titulo\",\n"
                          "       ET.DESCRICAO \"Descrição Espécie Titulo\", EM.DESCRICAO \"Empenho\",\n"
                          "       TO_CHAR(AFP.DATA, 'DD/MM/YYYY') DATA_TEXTO,\n"
                          "       NVL(AFP.VALOR, 0) + NVL(AFP.VALOR_ADIANTAMENTO, 0) - NVL(AFP.VALOR_OCORRENCIA, 0) VALOR_BRUTO,\n"
                          "       AFP.VALOR VALOR_LIQUIDO, 0 VALOR_ABATIMENTO_DEV, NULL CAIXA_DISPONIVEL, NULL STATUS_CX\n"
                          "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
                          "  LEFT JOIN TRELM_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = AFP.CODIGO_FORMA_PAGAMENTO\n"
                          "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = AFP.SEQUENCIAL_ESPECIE_TITULO\n"
                          "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AFP.CODIGO_EMPENHO\n"
                          " WHERE AFP.ID_ACERTO = :ID_ACERTO AND AFP.SITUACAO_PAGAMENTO = 'R'\n"
                          " ORDER BY AFP.DATA, AFP.ID_ACERTO_FORMA_PAGAMENTO");
}

// A row can belong through the invoice, the settlement or both, and the OR returns it once in each
// case. An advance with no purchase advance behind it is shown as 'FINANCEIRO'.
// ExcluiAdiantamentos matches only the settlement key, so rows tied by the invoice alone stay.
QString AdiantamentosNotaEntrada()
{
    return QStringLiteral("SELECT /*PRG# 3332*/ ANE.ID_ADIANTAMENTO_NOTA_ENTRADA, ANE.SEQUENCIAL_NOTA_ENTRADA, ANE.ID_ACERTO,\n"
                          "       ANE.CODIGO_EMPENHO, ANE.VALOR, ANE.VALOR_RESSARCIMENTO, NVL(ACG.TIPO, 'FINANCEIRO') TIPO,\n"
                          "       LPAD(TO_CHAR(ANE.CODIGO_EMPENHO), 8, '0') || '-' || EM.DESCRICAO EMPENHO\n"
                          "  FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA ANE\n"
                          "  LEFT JOIN TRELM_PEC.ADIANTAMENTO_COMPRA_GADO ACG ON ACG.ID_ADIANTAMENTO_COMPRA_GADO = ANE.ID_ADIANTAMENTO_COMPRA_GADO\n"
                          "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = ANE.CODIGO_EMPENHO\n"
                          " WHERE ANE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA OR ANE.ID_ACERTO = :ID_ACERTO\n"
                          " ORDER BY ANE.ID_ADIANTAMENTO_NOTA_ENTRADA");
}

QString ExcluiAdiantamentos()
{
    return QStringLiteral("DELETE /*PRG# 3332*/ FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :OLD_ID_ACERTO");
}

QString OcorrenciaAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ OA.ID_OCORRENCIA_ACERTO, OA.ID_ACERTO, OA.DATA, OA.CODIGO_OCORRENCIA, OA.OBSERVACAO,\n"
                          "       OA.VALOR, OA.ID_ACERTO_NOTA_FISCAL, OA.ID_RETENCAO_IVA, OA.ORIGEM, O.TIPO, O.DESCRICAO,\n"
                          "       CASE WHEN O.TIPO = 'D' THEN 'Débito' ELSE 'Crédito' END DESCRICAO_TIPO\n"
                          "  FROM TRELM_PEC.OCORRENCIA_ACERTO OA\n"
                          "  LEFT JOIN TRELM_PEC.OCORRENCIA O ON O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA\n"
                          " WHERE OA.ID_ACERTO = :ID_ACERTO\n"
                          " ORDER BY OA.ID_OCORRENCIA_ACERTO");
}

// Types other than 'C' and 'D' weigh nothing: credits of 100 and debits of 30 give 70. The bound
// occurrence is left out so that its edited value can be added by the caller without counting the
// stored one too. A null key is read as 0, which keeps the comparison true for rows with other
// keys.
QString SaldoOcorrencias()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(CASE WHEN O.TIPO = 'C' THEN OA.VALOR ELSE 0 END), 0)\n"
                          "     - NVL(SUM(CASE WHEN O.TIPO = 'D' THEN OA.VALOR ELSE 0 END), 0)\n"
                          "  FROM TRELM_PEC.OCORRENCIA_ACERTO OA\n"
                          "  JOIN TRELM_PEC.OCORRENCIA O ON O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA\n"
                          " WHERE OA.ID_ACERTO = :ID_ACERTO AND OA.ID_OCORRENCIA_ACERTO <> NVL(:ID_OCORRENCIA_ACERTO, 0)");
}

} // namespace trelm::invoicing::item_acerto_real_sql
