/*
 * Supplies the SQL and PL/SQL texts used to turn a cattle settlement into an entry invoice:
 * numbering, header, items, taxes, advances, payment terms and origin ICMS. The functions run
 * nothing; they return text with named parameters that the caller binds, executes and keeps in one
 * transaction where the steps depend on each other. The invoice key SEQUENCIAL_NOTA_ENTRADA and
 * the settlement key ID_ACERTO tie the statements together. Private helpers build the fragments
 * that several item queries share, above all the choice of batches. Several result columns have no
 * alias, so their position in the SELECT is part of the contract.
 */
#include "invoicing/NotaAcertoSQL.h"

namespace trelm::invoicing {

// Binds every value as Float and turns a null into 0. That suits conditions such as ":ID_ACERTO =
// 0 OR ...", where a null would match nothing. It also means that a column meant to be stored as
// null cannot be filled through here, and that texts and dates need another way.
db::Params ParametrosNumericos(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.set(QString::fromLatin1(nome), valor.isNull() ? QVariant(0) : valor, db::FieldType::Float);
    return p;
}

} // namespace trelm::invoicing

namespace trelm::invoicing::nota_acerto_sql {

// The lock lasts until the transaction commits or rolls back, so it has to run in the transaction
// it is meant to cover. In ROW SHARE mode other sessions can still read and change rows, but none
// can take the whole table in exclusive mode.
QString BloqueiaNotaSaida()
{
    return QStringLiteral("BEGIN /*PRG# 3321*/ LOCK TABLE TRELM_MAT.NOTA_SAIDA IN ROW SHARE MODE; END;");
}

// Read by position: series, species, then the numbering switch. The switch is the one column with
// a default; series and species may come back null, and a company without a parameter row gives no
// row at all.
QString ParametrosVenda()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, NVL(CONTROLA_NUMERACAO_NOTA, 0)\n"
                          "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// MAX without GROUP BY returns one row in any case, so a company and category without a parameter
// row give null and then the default 1. With several rows the highest value wins: 0 and 1 give 1,
// and a lone 0 gives 0.
QString GeraFinanceiro()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(MAX(GERA_FINANCEIRO), 1) FROM TRELM_PEC.PARAMETROS_NATUREZA_OPERACAO\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA");
}

// NVL covers an empty column but not a missing rancher: then no row comes back, and the caller has
// to decide what that means. An entity with several rancher rows gives several rows.
QString DestacaFunruralPecuarista()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(P.DESTACA_FUNRURAL, 0) FROM TRELM_PEC.PECUARISTA P\n"
                          "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                          " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
}

// The producer invoice with the lowest key decides, even when later ones have another rate:
// invoice 10 at 7 and invoice 12 at 12 give 7. The ORDER BY is what makes the single row
// predictable. The rate may be null, and without a matching invoice there is no row.
QString AliquotaIcms()
{
    // The ICMS rate of the order's producer invoices; with :ID_ACERTO not 0, of those linked to
    // that settlement only.
    return QStringLiteral("SELECT /*PRG# 3321*/ N.ALIQUOTA_ICMS FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND (:ID_ACERTO = 0 OR N.ID_ACERTO = :ID_ACERTO)\n"
                          " ORDER BY N.ID_NOTA_FISCAL_PRODUTOR FETCH FIRST 1 ROWS ONLY");
}

QString UfEmpresa()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ UF FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Calls the database function through DUAL, so the result is one row with the column NUMERO. The
// fixed 'NE' is part of the call, not a parameter.
QString NumeroNFe()
{
    return QStringLiteral("SELECT /*PRG #4486*/ TRELM_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, 'NE') NUMERO FROM DUAL");
}

// Returns the next number, not the last one: with 120 and 121 stored it gives 122, and with no
// invoice yet it gives 1. Nothing is reserved by reading it, so the number holds until another
// invoice of the same company and series is inserted. InsereNotaEntrada writes ORIGEM 'F', one of
// the two origins counted here.
QString UltimaNotaSerieAcerto()
{
    // Numbers of other origins may be any text: only numeric ones count (NUMERO_NOTA).
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(MAX(TRELM_MAT.NUMERO_NOTA(NOTA_ENTRADA)), 0) + 1\n"
                          "  FROM TRELM_MAT.NOTA_ENTRADA\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SERIE = :SERIE AND ORIGEM IN ('F','D')");
}

// Columns and values pair up by position, so a new column needs its value at the same place in the
// second list. The caller supplies the key, because the items and the settlement link need it too,
// while SENHA comes from its sequence. ORIGEM and SITUACAO are fixed at 'F' and CONFERIDA at 'N';
// the ICMS base, the IPI columns and the freight start at 0. TRUNC drops the time of day, and the
// book date DATA_LIVRO repeats the issue date.
QString InsereNotaEntrada()
{
    return QStringLiteral(
        "INSERT /*PRG# 3321*/ INTO TRELM_MAT.NOTA_ENTRADA\n"
        "  (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO,\n"
        "   DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS, TOTAL_PRODUTOS, SENHA, NOTA_SAIDA, ORIGEM,\n"
        "   CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, VALOR_IPI,\n"
        "   OUTRAS_IPI, FRETE, SITUACAO, TIPO_FRETE, FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ,\n"
        "   SEQUENCIAL_CATEGORIA_ENTRADA, DATA_LIVRO, ID_PROPRIEDADE_RURAL, UF, CODIGO_INDICE)\n"
        "VALUES (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA, :NOTA_ENTRADA, :SERIE, :ESPECIE,\n"
        "   TRUNC(:DATA_EMISSAO), TRUNC(:DATA_ENTRADA), :DESPESAS_ACESSORIAS, :VALOR_TOTAL, :DESCONTOS, :TOTAL_PRODUTOS,\n"
        "   TRELM_MAT.SQ_SENHA_NOTA.NEXTVAL, 0, 'F', 'N', 0, :ALIQUOTA_ICMS, :VALOR_ICMS, 0, 0, 0, 0, 0, 0, 0, 'F',\n"
        "   :TIPO_FRETE, :FORMA_PGTO_SEFAZ, :DESC_MEIO_PAGAMENTO_SEFAZ, :SEQUENCIAL_CATEGORIA_ENTRADA,\n"
        "   TRUNC(:DATA_EMISSAO), :ID_PROPRIEDADE_RURAL, :UF, :CODIGO_INDICE)");
}

// Replaces whatever invoice the settlement pointed to. AcertoTitulos compares titles with this
// column, so the link has to be in place before that query can find the titles of the new invoice.
QString VinculaNotaAcerto()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                          " WHERE ID_ACERTO = :ID_ACERTO");
}

// Rewrites the supplier and the amounts of an invoice that exists already. Number, series, dates
// and the ICMS rate keep the values given at insertion, so a change to one of those needs its own
// statement.
QString AtualizaNotaEntrada()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR,\n"
                          "       DESPESAS_ACESSORIAS = :DESPESAS_ACESSORIAS, DESCONTOS = :DESCONTOS, VALOR_ICMS = :VALOR_ICMS,\n"
                          "       VALOR_TOTAL = :VALOR_TOTAL, TOTAL_PRODUTOS = :TOTAL_PRODUTOS\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

namespace {

// The settlement's batches and the batch being added, for a statement over `alias`.ID_LOTE_ABATE.
QString lotesDoAcerto(const char* alias)
{
    // The batch being added may have no ACERTO_LOTE row yet, so it is named on its own. As this is
    // one condition and not a union, a batch that meets both halves is still read once. The outer
    // parentheses keep the OR together when a caller puts AND before it.
    return QStringLiteral("(%1.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                          "        OR %1.ID_LOTE_ABATE IN (SELECT AL.ID_LOTE_ABATE FROM TRELM_PEC.ACERTO_LOTE AL"
                          " WHERE AL.ID_ACERTO = :ID_ACERTO))")
        .arg(QLatin1String(alias));
}

// The rendering heads of one sex of the batches: on live weight invoiced by weight, half a head
// less for each carcass split between two accounts (or, without those, for each rendering carcass).
QString graxaria(const char* especie, const char* quantidade)
{
    // Counts carcasses with exactly one of the two accounts filled and a REGISTRO_ABATE_DIF row.
    // EXISTS keeps several such rows from counting one carcass more than once.
    const QString divididas = QStringLiteral(
        "(SELECT COUNT(*) FROM TRELM_PEC.REGISTRO_ABATE R\n"
        "                 JOIN TRELM_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
        "                WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND R.ID_ESPECIE = L.%1\n"
        "                  AND EXISTS (SELECT 1 FROM TRELM_PEC.REGISTRO_ABATE_DIF D WHERE D.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE)\n"
        "                  AND ((C.SEQUENCIAL_CONTA_CORRENTE1 IS NULL AND C.SEQUENCIAL_CONTA_CORRENTE2 IS NOT NULL)\n"
        "                    OR (C.SEQUENCIAL_CONTA_CORRENTE1 IS NOT NULL AND C.SEQUENCIAL_CONTA_CORRENTE2 IS NULL)))")
                                  .arg(QLatin1String(especie));
    // For 'KG' on a live-weight order, 10 rendering heads with 4 split carcasses give 10 - 0.5 * 4
    // = 8; with no split carcass and 3 rendering ones, 10 - 0.5 * 3 = 8.5. In another unit or on
    // carcass weight the 10 stay as they are. Batches with no rendering heads are dropped by the
    // WHERE. The four-argument arg fills all places in one pass, so the inserted fragments are not
    // scanned again.
    return QStringLiteral(
               "SELECT L.%1 ESPECIE, 'CB' UNIDADE,\n"
               "       NVL(L.%2, 0) - CASE WHEN :UNIDADE = 'KG' AND NVL(O.PESO_MORTO, 0) = 0 THEN 0.5 * CASE\n"
               "         WHEN %4 > 0 THEN %4\n"
               "         ELSE (SELECT COUNT(*) FROM TRELM_PEC.REGISTRO_ABATE R\n"
               "                 JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = NVL(R.ID_TIPIFICACAO_B, R.ID_TIPIFICACAO)\n"
               "                WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND T.GRAXARIA = 1) END\n"
               "       ELSE 0 END QUANTIDADE, 0 SUBTOTAL\n"
               "  FROM TRELM_PEC.LOTE_ABATE L\n"
               "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
               " WHERE NVL(L.%2, 0) > 0 AND %3\n")
        .arg(QLatin1String(especie), QLatin1String(quantidade), lotesDoAcerto("L"), divididas);
}

// The dead or emergency-slaughter heads of the batches' pens, per species of the received item.
QString curral(const char* quantidade)
{
    // Sums over the pens, so two pens with 1 and 2 heads of one species become one row of 3. The
    // argument is a column name of LOTE_ABATE_CURRAL, and pens where it is null or 0 are left out.
    return QStringLiteral("SELECT I.ID_ESPECIE_GADO ESPECIE, 'CB' UNIDADE, SUM(C.%1) QUANTIDADE, 0 SUBTOTAL\n"
                          "  FROM TRELM_PEC.LOTE_ABATE_CURRAL C\n"
                          "  JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
                          " WHERE NVL(C.%1, 0) > 0 AND %2\n"
                          " GROUP BY I.ID_ESPECIE_GADO\n")
        .arg(QLatin1String(quantidade), lotesDoAcerto("C"));
}

// The settlement's returns as rows of the invoice unit, for a natural-person settlement when the
// parameters add them to the invoice; `condicao` narrows it further.
QString devolucoes(const char* colunas, const char* condicao)
{
    // `colunas` must give the same number and order of columns as the SELECT it is united with.
    // `condicao` is glued straight after the last condition, so it has to start with a space and
    // AND, or be empty. A null ACERTO_PESSOA_JURIDICA counts as a natural person.
    return QStringLiteral("SELECT %1\n"
                          "  FROM TRELM_PEC.ACERTO_DEVOLUCAO D\n"
                          "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = D.ID_ACERTO\n"
                          " WHERE D.ID_ACERTO = :ID_ACERTO AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 0 AND :SOMA_DEVOLUCAO = 1%2\n")
        .arg(QLatin1String(colunas), QLatin1String(condicao));
}

} // namespace

// On a live-weight order by 'KG', a 'V' row of 5000 kilos and a rendering 'M' row with 2 settled
// heads give 5000 - 2 = 4998. By weight ABATIDA and ACERTADA use the same formula and come out
// equal; by heads they differ, as with 20 slaughtered and 18 settled. BRUTO is price times net
// weight over rows of the order's own weight type, with no division of the price. HAVING drops
// groups without such a row, which could otherwise show a negative weight with no value.
QString LinhasItens()
{
    // Per batch and note species: the slaughtered and settled quantities by the invoice unit and
    // the gross value. By weight, a live-weight order counts the net weight of its rows less the
    // settled heads of the rendering carcass rows; by heads, rendering rows do not count (they
    // are invoiced apart at 0).
    return QStringLiteral(
        "SELECT /*PRG# 3321*/ P.ID_LOTE_ABATE, NVL(P.ID_ESPECIE_GADO_NOTA, 0) ESPECIE,\n"
        "       SUM(CASE WHEN :UNIDADE = 'KG' THEN\n"
        "                  CASE WHEN P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END\n"
        "                       THEN NVL(P.PESO_LIQUIDO, 0) ELSE 0 END\n"
        "                - CASE WHEN NVL(O.PESO_MORTO, 0) = 0 AND P.TIPO_PESO = 'M' AND NVL(T.GRAXARIA, 0) = 1\n"
        "                       THEN NVL(P.QUANTIDADE_ACERTO, 0) ELSE 0 END\n"
        "                WHEN P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END\n"
        "                 AND NVL(T.GRAXARIA, 0) <> 1 THEN NVL(P.QUANTIDADE, 0) ELSE 0 END) ABATIDA,\n"
        "       SUM(CASE WHEN :UNIDADE = 'KG' THEN\n"
        "                  CASE WHEN P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END\n"
        "                       THEN NVL(P.PESO_LIQUIDO, 0) ELSE 0 END\n"
        "                - CASE WHEN NVL(O.PESO_MORTO, 0) = 0 AND P.TIPO_PESO = 'M' AND NVL(T.GRAXARIA, 0) = 1\n"
        "                       THEN NVL(P.QUANTIDADE_ACERTO, 0) ELSE 0 END\n"
        "                WHEN P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END\n"
        "                 AND NVL(T.GRAXARIA, 0) <> 1 THEN NVL(P.QUANTIDADE_ACERTO, 0) ELSE 0 END) ACERTADA,\n"
        "       SUM(CASE WHEN P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END\n"
        "                THEN NVL(P.VALOR_UNITARIO, 0) * NVL(P.PESO_LIQUIDO, 0) ELSE 0 END) BRUTO\n"
        "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
        "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"
        " WHERE NVL(P.PESO, 0) > 0 AND ") + lotesDoAcerto("P") + QStringLiteral("\n"
        " GROUP BY P.ID_LOTE_ABATE, NVL(P.ID_ESPECIE_GADO_NOTA, 0)\n"
        "HAVING SUM(CASE WHEN P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END THEN 1 ELSE 0 END) > 0\n"
        " ORDER BY 1, 2");
}

// UNION ALL matters: two batches with 5 rendering heads of the same species give two equal rows,
// and a plain UNION would merge them into one. The five parts must keep the same four columns in
// the same order, and the names come from the first part. Returns follow the settlement alone,
// while the other parts also take in the batch being added.
QString ItensAdicionais()
{
    // Added to the items as they are: the returns (for a natural person, when the parameters add
    // them), and the rendering, dead and emergency heads at 0.
    return QStringLiteral("SELECT /*PRG# 3321*/ X.ESPECIE, X.UNIDADE, X.QUANTIDADE, X.SUBTOTAL FROM (\n") +
           devolucoes("D.ID_ESPECIE_GADO ESPECIE, :UNIDADE UNIDADE, NVL(D.QUANTIDADE, 0) QUANTIDADE,\n"
                      "       NVL(D.QUANTIDADE, 0) * NVL(D.VALOR_UNITARIO, 0) SUBTOTAL", "") +
           QStringLiteral("UNION ALL\n") + graxaria("ID_ESPECIE_GRAXA_MACHO", "QTDE_GRAXA_BOI") + QStringLiteral("UNION ALL\n") +
           graxaria("ID_ESPECIE_GRAXA_FEMEA", "QTDE_GRAXA_VACA") + QStringLiteral("UNION ALL\n") + curral("QUANTIDADE_MORTO") +
           QStringLiteral("UNION ALL\n") + curral("QUANTIDADE_EMERGENCIA") + QStringLiteral(") X\n ORDER BY 1, 2");
}

// With :DIVISOR 15, a price of 300 per arroba and 450 kilos give 300 / 15 = 20 a kilo and 450 *
// 300 / 15 = 9000.00. The total is rounded once, after the sum, and not built from the divided
// price. :DIVISOR must not be 0; 1 leaves prices as they are. Returns come with their price
// undivided and count 1 head each. In a unit other than 'KG' the query gives no rows. A
// carcass-weight row whose typification has a null GRAXARIA is left out as well.
QString ItensValorUnitario()
{
    // Per note species and unit price, by weight: rows with a typification only; carcass-weight
    // rows only of a typification that is not rendering. Prices per arroba are brought to the kilo:
    // the item's quantity is in kilos, and its value must be the gross the settlement pays.
    return QStringLiteral(
        "SELECT /*PRG# 3321*/ X.ESPECIE, X.VALOR_UNITARIO, X.UNIDADE, X.VALOR_TOTAL, X.QUANTIDADE_NOTA, X.QUANTIDADE_CABECA FROM (\n"
        "SELECT P.ID_ESPECIE_GADO_NOTA ESPECIE, P.VALOR_UNITARIO / :DIVISOR VALOR_UNITARIO, 'KG' UNIDADE,\n"
        "       ROUND(SUM(NVL(P.VALOR_UNITARIO, 0) * NVL(P.PESO_LIQUIDO, 0)) / :DIVISOR, 2) VALOR_TOTAL,\n"
        "       SUM(NVL(P.PESO_LIQUIDO, 0)) QUANTIDADE_NOTA, SUM(NVL(P.QUANTIDADE, 0)) QUANTIDADE_CABECA\n"
        "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
        "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"
        " WHERE NVL(P.PESO, 0) > 0 AND :UNIDADE = 'KG'\n"
        "   AND P.TIPO_PESO = CASE WHEN O.PESO_MORTO = 1 THEN 'M' ELSE 'V' END\n"
        "   AND (P.TIPO_PESO <> 'M' OR (T.GRAXARIA IS NOT NULL AND T.GRAXARIA <> 1))\n"
        "   AND ") + lotesDoAcerto("P") + QStringLiteral("\n"
        " GROUP BY P.ID_ESPECIE_GADO_NOTA, P.VALOR_UNITARIO\n"
        "UNION ALL\n") +
        devolucoes("D.ID_ESPECIE_GADO, D.VALOR_UNITARIO, :UNIDADE, NVL(D.QUANTIDADE, 0) * NVL(D.VALOR_UNITARIO, 0),\n"
                   "       NVL(D.QUANTIDADE, 0), 1", " AND :UNIDADE = 'KG'") +
        QStringLiteral(") X\n ORDER BY 1, 2");
}

// Differs from InsereItem by QUANTIDADE_CABECAS, which matches the head count that
// ItensValorUnitario returns next to the weight. The item key comes from the sequence, so a
// repeated call adds another item and does not replace the first.
QString InsereItemCabecas()
{
    return QStringLiteral("INSERT /*PRG# 3321*/ INTO TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                          "  (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO,\n"
                          "   VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CABECAS)\n"
                          "VALUES (TRELM_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, :ID_ESPECIE_GADO, :QUANTIDADE,\n"
                          "   :VALOR_UNITARIO, :VALOR_TOTAL, :CODIGO_UNIDADE_MEDIDA, :QUANTIDADE_CABECAS)");
}

// A null INCENTIVO_PRECOCE counts as 0, so such an item is deleted; any other value protects it.
// This clears the invoice before a full set of items is inserted again.
QString ExcluiItensNota()
{
    // Items of the early-slaughter incentive are the batch's own and stay.
    return QStringLiteral("DELETE /*PRG# 3321*/ FROM TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(INCENTIVO_PRECOCE, 0) = 0");
}

// Returns the species and unit that AtualizaItem matches on, so a caller can tell an item to
// update from one to insert. Incentive items are listed too, with their flag in the second column,
// and AtualizaItem does not touch those.
QString ItensDaNota()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ ID_ESPECIE_GADO, NVL(INCENTIVO_PRECOCE, 0), CODIGO_UNIDADE_MEDIDA FROM TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// Takes the unit as a parameter, so one species can have a 'KG' item and a 'CB' item on the same
// invoice.
QString InsereItem()
{
    return QStringLiteral("INSERT /*PRG# 3321*/ INTO TRELM_PEC.ITEM_ESPECIE_NOTA\n"
                          "  (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO,\n"
                          "   VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA)\n"
                          "VALUES (TRELM_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, :ID_ESPECIE_GADO, :QUANTIDADE,\n"
                          "   :VALOR_UNITARIO, :VALOR_TOTAL, :CODIGO_UNIDADE_MEDIDA)");
}

// Matches by species and unit, not by price: if an invoice has two items of one species and unit
// at different prices, both get the same new values. Lines from ItensValorUnitario can be of that
// kind. An item stored without a unit matches whatever unit is bound, and its unit stays null.
// When nothing matches, no item is created.
QString AtualizaItem()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_PEC.ITEM_ESPECIE_NOTA SET QUANTIDADE = :QUANTIDADE,\n"
                          "       VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
                          "   AND NVL(CODIGO_UNIDADE_MEDIDA, :CODIGO_UNIDADE_MEDIDA) = :CODIGO_UNIDADE_MEDIDA\n"
                          "   AND NVL(INCENTIVO_PRECOCE, 0) = 0");
}

// Hands the package the invoice key and the company, not the amounts. The block has no exception
// handler, so an error in the package reaches the caller.
QString GeraTributacao()
{
    return QStringLiteral("BEGIN /*PRG# 3321*/ TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO("
                          ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA); END;");
}

QString DesfazIrrfCsll()
{
    return QStringLiteral("BEGIN /*PRG# 3321*/ TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:SEQUENCIAL_NOTA_ENTRADA); END;");
}

QString CalculaOutrosImpostos()
{
    return QStringLiteral("BEGIN /*PRG# 3321*/ TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS(:SEQUENCIAL_NOTA_ENTRADA); END;");
}

// The sum is positive although these are debits, and 0 when there are none. ValorOcorrencia
// subtracts the same debits, as it makes no exception for the complement flag on type 'D'.
QString OcorrenciaComplementoDebito()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(SUM(OA.VALOR), 0) FROM TRELM_PEC.OCORRENCIA_ACERTO OA\n"
                          "  JOIN TRELM_PEC.OCORRENCIA O ON O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA\n"
                          " WHERE OA.ID_ACERTO = :ID_ACERTO AND O.GERA_NOTA_COMPLEMENTO = 1 AND O.TIPO = 'D'");
}

// Credits of 500 and 200, the second flagged for a complement invoice, and a debit of 80 give 500
// + 0 - 80 = 420. The flagged case has to stand before the general credit case, because the first
// WHEN that holds decides. Types other than 'C' and 'D' add 0.
QString ValorOcorrencia()
{
    // Credits less debits; a credit that goes to a complement invoice counts nothing here.
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(SUM(CASE WHEN O.TIPO = 'C' AND NVL(O.GERA_NOTA_COMPLEMENTO, 0) = 1 THEN 0\n"
                          "                             WHEN O.TIPO = 'C' THEN NVL(OA.VALOR, 0)\n"
                          "                             WHEN O.TIPO = 'D' THEN -NVL(OA.VALOR, 0) ELSE 0 END), 0)\n"
                          "  FROM TRELM_PEC.OCORRENCIA_ACERTO OA\n"
                          "  JOIN TRELM_PEC.OCORRENCIA O ON O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA\n"
                          " WHERE OA.ID_ACERTO = :ID_ACERTO");
}

// The NOT condition belongs in the ON clause: there a title row merely finds no advance and is
// kept, while in the WHERE it would be lost. It is needed because a title row holds a payable key
// in ID_ADIANTAMENTO_COMPRA_GADO, and key 77 could match an unrelated advance 77. So for a title
// row SEQUENCIAL_TITULO_PAGAR is null and TITULO is 1.
QString TempAdiantamentos()
{
    // The connection's chosen advances of the order: title rows ("FINANCEIRO" or stored as
    // titles) carry a payable key; advance rows the advance's key and, when it has one, its payable.
    return QStringLiteral("SELECT /*PRG# 3321*/ T.CODIGO_EMPENHO, NVL(T.VALOR, 0) VALOR, NVL(T.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO,\n"
                          "       CASE WHEN T.TIPO = 'FINANCEIRO' OR NVL(T.TITULO_PAGAR, 0) = 1 THEN 1 ELSE 0 END TITULO,\n"
                          "       T.ID_ADIANTAMENTO_COMPRA_GADO, A.SEQUENCIAL_TITULO_PAGAR\n"
                          "  FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
                          "  LEFT JOIN TRELM_PEC.ADIANTAMENTO_COMPRA_GADO A ON A.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO\n"
                          "       AND NOT (T.TIPO = 'FINANCEIRO' OR NVL(T.TITULO_PAGAR, 0) = 1)\n"
                          " WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// Has a place for both keys, the payable and the advance. If the values go through
// ParametrosNumericos, a key that is absent is stored as 0 and not as null.
QString InsereAdiantamentoNota()
{
    return QStringLiteral("INSERT /*PRG# 3321*/ INTO TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA,\n"
                          "   SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, SEQUENCIAL_TITULO_PAGAR, VALOR_RESSARCIMENTO,\n"
                          "   ID_ADIANTAMENTO_COMPRA_GADO)\n"
                          "VALUES (TRELM_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :VALOR,\n"
                          "   :SEQUENCIAL_TITULO_PAGAR, :VALOR_RESSARCIMENTO, :ID_ADIANTAMENTO_COMPRA_GADO)");
}

// Points a payable title at the invoice and replaces any link it had. AcertoTitulos finds a title
// by this column.
QString AtualizaTituloNota()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

// The LEFT JOIN keeps a payment form without a matching term and gives it 0 days. Ordering by the
// row key returns the instalments in the same sequence on each run. The percentage has no alias
// and is read by position.
QString FormaPagamentoOC()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ F.CODIGO_FORMA_PAGAMENTO, NVL(F.PORCENTAGEM, 0), F.SEQUENCIAL_ESPECIE_TITULO,\n"
                          "       F.FORMA_PAGAMENTO, NVL(FP.DIAS, 0) DIAS\n"
                          "  FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F\n"
                          "  LEFT JOIN TRELM_MAT.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO\n"
                          " WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          " ORDER BY F.ID_FORMA_PAGAMEN_ORDEM_COMPRA");
}

// Rows flagged as belonging to the complement invoice stay, and a null flag counts as not flagged.
// This clears the ordinary instalments before InsereFormaPagamento writes them anew.
QString ExcluiFormasPagamento()
{
    return QStringLiteral("DELETE /*PRG# 3321*/ FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO"
                          " WHERE ID_ACERTO = :ID_ACERTO AND NVL(NOTA_OCORRENCIA_COMPLEMENTO, 0) = 0");
}

// The caller supplies the row key here, unlike for items and advances, whose keys come from a
// sequence. The title key is not among the columns: AcertoTitulos and AjustaParcela find the row
// once SEQUENCIAL_TITULO_PAGAR has been filled.
QString InsereFormaPagamento()
{
    return QStringLiteral("INSERT /*PRG# 3321*/ INTO TRELM_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO,\n"
                          "   CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO,\n"
                          "   SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA, VALOR_ADIANTAMENTO, VALOR_OCORRENCIA)\n"
                          "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
                          "   :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, 'C', :SEQUENCIAL_NOTA_ENTRADA, :VALOR_ADIANTAMENTO, :VALOR_OCORRENCIA)");
}

// Gives one row per invoice, so a settlement with a complement can give two. The lowest title
// stands for the group: titles 501 of 300.00 and 502 of 699.99 give 501 and 999.99. A null
// complement key matches nothing in the IN list. Without titles there is no row, as the grouping
// leaves nothing for NVL to act on.
QString AcertoTitulos()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ MIN(F.SEQUENCIAL_TITULO_PAGAR) TITULO, NVL(SUM(F.VALOR), 0) VALOR_TITULOS\n"
                          "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                          "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
                          "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO\n"
                          " WHERE F.ID_ACERTO = :ID_ACERTO\n"
                          "   AND T.SEQUENCIAL_NOTA_ENTRADA IN (A.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_COMPLEMENTO)\n"
                          " GROUP BY T.SEQUENCIAL_NOTA_ENTRADA");
}

// Adds a difference to the stored value, so running it twice applies it twice. For an invoice of
// 1000.00 with titles of 999.99, :DIFERENCA 0.01 turns the row of title 501 from 300.00 into
// 300.01. The statement changes the settlement's payment row and not TITULO_PAGAR.
QString AjustaParcela()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = VALOR + :DIFERENCA"
                          " WHERE ID_ACERTO = :ID_ACERTO AND SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

// Reads the species from the invoice's items, so these must be stored first. IN keeps the sum
// right when a species has several items: two prices for one species do not count an ICMS of 150
// twice. With :GERA_ICMS_NFP at 1 the producer invoices must be linked to the settlement; with
// another number the order and the property are enough.
QString IcmsOrigemEspecies(const QString& numeros)
{
    QString texto = QStringLiteral(
        "SELECT /*PRG# 3321*/ NVL(SUM(I.VALOR_ICMS), 0) VALOR_ICMS\n"
        "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
        "  JOIN TRELM_PEC.ITEM_NOTA_FISCAL_PRODUTOR I ON I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "   AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        "   AND (:GERA_ICMS_NFP <> 1 OR N.ID_ACERTO = :ID_ACERTO)\n"
        "   AND I.ID_ESPECIE_GADO IN (SELECT E.ID_ESPECIE_GADO FROM TRELM_PEC.ITEM_ESPECIE_NOTA E\n"
        "                              WHERE E.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)");
    // One parameter holds one value, so the list is written into the text and must already be a
    // comma-separated SQL list such as 101,102. An empty list skips the condition, because "IN ()"
    // is not valid in Oracle.
    if (!numeros.isEmpty())
        texto += QStringLiteral("\n   AND N.NUMERO_NOTA_FISCAL_PRODUTOR IN (%1)").arg(numeros);
    return texto;
}

QString ListaNotasProdutor()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NOTA_FISCAL_PRODUTOR FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO");
}

// The link to the settlement is required here in all cases, unlike in IcmsOrigemEspecies, where
// :GERA_ICMS_NFP decides. Without a linked producer invoice the sum is 0.
QString IcmsFreteOrigem()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(SUM(N.VALOR_ICMS_FRETE_REC_ORIGEM), 0) FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                          "   AND N.ID_ACERTO = :ID_ACERTO");
}

// `comando` comes without its final semicolon, which the block adds, and its named parameters
// become parameters of the whole block. RAISE passes the original error on after the mode is off;
// without it the caller would take a failed change for a good one. Both arguments are filled in
// one pass, so a percent sign with a digit inside `comando` stays as written.
QString BlocoReplicacao(const QString& tag, const QString& comando)
{
    // Replication on for this one change only; an error turns it back off before raising.
    return QStringLiteral("BEGIN /*PRG# %1*/\n"
                          "  TRELM.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                          "  %2;\n"
                          "  TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                          "EXCEPTION\n"
                          "  WHEN OTHERS THEN\n"
                          "    TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                          "    RAISE;\n"
                          "END;")
        .arg(tag, comando);
}

// Overwrites the origin ICMS of one invoice inside the replication block. A key that matches no
// invoice raises no error in PL/SQL, so the block ends normally with nothing changed.
QString GravaIcmsOrigem()
{
    return BlocoReplicacao(QStringLiteral("3321"), QStringLiteral("UPDATE TRELM_MAT.NOTA_ENTRADA SET ICMS_REC_ORIGEM = :ICMS_REC_ORIGEM\n"
                                                                  "   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
}

} // namespace trelm::invoicing::nota_acerto_sql
