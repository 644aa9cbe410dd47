/*
 * Builds the Oracle statement texts behind a cattle settlement: open batches in status 'C' and
 * their prices, producer invoices, deductions, the settlement's own invoices, payables, advances
 * and occurrences. Functions return text and run nothing, so binding, order of execution and, with
 * the exception of the two TFSA blocks, the commit are left to the caller. Shared fragments hold
 * the release condition, the head count and the join from settlement invoices to their electronic
 * documents; a change to one reaches each statement built on it. The usual path is to pick
 * batches, link them, compute values, then write invoices and payment lines.
 */
#include "invoicing/ItemAcertoSQL.h"

namespace trelm::invoicing::item_acerto_sql {

namespace {
// Batches released for invoicing, while the carcass weighing table has rows.
constexpr const char* kLiberado =
    "   AND L.DATA_LIBERACAO_FAT IS NOT NULL\n"
    "   AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM CP)\n";
// Heads received from the property into the batch's pens.
constexpr const char* kCabecas =
    "(SELECT NVL(SUM(IR.QUANTIDADE), 0)\n"
    "   FROM TRELM_PEC.RECEBIMENTO_GADO R\n"
    "   JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
    "  WHERE R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "    AND R.ID_PROPRIEDADE_RURAL = %1\n"
    "    AND IR.ID_ITEM_RECEBIMENTO_GADO IN (SELECT LC.ID_ITEM_RECEBIMENTO_GADO FROM TRELM_PEC.LOTE_ABATE_CURRAL LC\n"
    "                                         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE))";

// The argument is pasted in as SQL, so it must be a column or bind name from the code, never user
// text. The fragment also refers to L, so the enclosing query has to give LOTE_ABATE that alias.
// With no receptions it yields 0, which the callers' "> 0" tests depend on.
QString cabecas(const char* propriedade) { return QString::fromLatin1(kCabecas).arg(QString::fromLatin1(propriedade)); }

// Open batches of a property: whole ones in no settlement, split ones already in one.
QString lotesAbertos(const char* colunas)
{
    // Each literal gets its own arg before the pieces are joined, so %1 means the columns in the
    // first and the head count in the last. A whole batch qualifies while no live settlement holds
    // it, a split one only when one does; null INTEGRAL reads as whole. Cancelled settlements are
    // ignored in both tests. The parentheses around the OR keep the order, status and release
    // conditions in force for split batches too.
    return QStringLiteral("SELECT /*PRG# 3331*/ %1\n"
                          "  FROM TRELM_PEC.LOTE_ABATE L\n"
                          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND L.SITUACAO_LOTE = 'C'\n")
               .arg(QString::fromLatin1(colunas)) +
           QString::fromLatin1(kLiberado) +
           QStringLiteral("   AND %1 > 0\n"
                          "   AND ((NVL(L.INTEGRAL, 1) = 1 AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "            JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                          "           WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0))\n"
                          "     OR (NVL(L.INTEGRAL, 1) = 0 AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "            JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                          "           WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0)))\n")
               .arg(cabecas(":ID_PROPRIEDADE_RURAL"));
}
} // namespace

// Opens the private head count to the other statement module, so that both count heads by the same
// rule: receptions of the batch's order, from the given property, whose items lie in the batch's
// pens.
QString CabecasRecebidas(const char* propriedade) { return cabecas(propriedade); }

// The outer query exists because QUANTIDADE is an alias and cannot be tested in the WHERE of the
// select that defines it. Batches with no heads from the settlement's property drop out there. The
// join also demands that batch and settlement share the same order, so a link to a batch of
// another order is not shown.
QString LotesAbatidos()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ * FROM (\n"
                          "SELECT DISTINCT L.ID_LOTE_ABATE, L.NUMERO_LOTE, NVL(L.INTEGRAL, 1) INTEGRAL, L.DATA DATA_ABATE,\n"
                          "       SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, A.ID_PROPRIEDADE_RURAL,\n"
                          "              L.ID_LOTE_ABATE), 1, 200) ESPECIE,\n"
                          "       %1 QUANTIDADE\n"
                          "  FROM TRELM_PEC.ACERTO A\n"
                          "  JOIN TRELM_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                          "                            AND L.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
                          " WHERE A.ID_ACERTO = :ID_ACERTO\n")
               .arg(cabecas("A.ID_PROPRIEDADE_RURAL")) +
           QString::fromLatin1(kLiberado) +
           QStringLiteral(") X WHERE X.QUANTIDADE > 0 ORDER BY X.NUMERO_LOTE, X.ID_LOTE_ABATE");
}

// Uses the conditions of LoteAberto, so with the same binds the count equals the number of keys
// that statement lists. Only the list needs an ORDER BY, which is why it is added outside the
// shared builder.
QString ContaLotes() { return lotesAbertos("COUNT(*) QTDE"); }
QString LoteAberto() { return lotesAbertos("L.ID_LOTE_ABATE") + QStringLiteral(" ORDER BY L.ID_LOTE_ABATE"); }

// This can differ from the length of LotesAbatidos: the count asks for status 'C' and a release
// date, while the list ignores the status but wants heads received and rows in the weighing table.
QString ContaLotesAbatidos()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(DISTINCT L.ID_LOTE_ABATE) QUANTIDADE\n"
                          "  FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                          " WHERE AL.ID_ACERTO = :ID_ACERTO AND L.SITUACAO_LOTE = 'C' AND L.DATA_LIBERACAO_FAT IS NOT NULL");
}

// The program number goes into the tag as text because a comment cannot hold a bind; being an int,
// it can add nothing but a number. The bind is spelled CODIGO_TIPO_POPRIETARIO, and callers have
// to use exactly that spelling.
QString TipoEntidade(int programa)
{
    return QStringLiteral("SELECT /*PRG# %1*/ ID_TIPO_ENTIDADE \"Proprietario\" FROM TRELM_VEN.TIPO_ENTIDADE"
                          " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_POPRIETARIO")
        .arg(programa);
}

QString Entidade(int programa)
{
    return QStringLiteral("SELECT /*PRG# %1*/ ID_ENTIDADE, TIPO_ENTIDADE FROM TRELM_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE")
        .arg(programa);
}

// The analytic count puts the total on each row, so the first row gives both a code and how many
// there are: with three ranchers it reads the lowest code and 3. When nobody matches there is no
// row at all, not a row with 0.
QString ContaEntidade(int programa)
{
    return QStringLiteral("SELECT /*PRG# %1*/ E.CODIGO_ENTIDADE, COUNT(*) OVER () QTDE\n"
                          "  FROM TRELM_VEN.ENTIDADE E\n"
                          " WHERE EXISTS (SELECT 1 FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE RE\n"
                          "                WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE AND RE.ID_TIPO_ENTIDADE = :id_tipo_entidade)\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          "                WHERE N.ID_ENTIDADE = E.ID_ENTIDADE AND N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado)\n"
                          " ORDER BY E.CODIGO_ENTIDADE")
        .arg(programa);
}

// Works like ContaEntidade, with the total beside each key, so one fetch tells whether the rancher
// has a single property with producer invoices in the order. The EXISTS keeps a property with
// several invoices from being counted more than once.
QString ContaPropriedade()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ P.ID_PROPRIEDADE_RURAL, COUNT(*) OVER () QTDE\n"
                          "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                          " WHERE P.ID_ENTIDADE = :id_entidade\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          "                WHERE N.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL\n"
                          "                  AND N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado)\n"
                          " ORDER BY P.ID_PROPRIEDADE_RURAL");
}

// Goes from the property's postcode to its city and on to the state. A property whose postcode or
// city is not registered gives no row, while a state missing from ESTADO still gives the UF with a
// null region.
QString Estado()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ C.UF, TO_CHAR(ES.CODIGO_REGIAO_UF) CODIGO_REGIAO_UF\n"
                          "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                          "  JOIN TRELM_FIN.CEP CE ON CE.CEP = P.CEP\n"
                          "  JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                          "  LEFT JOIN TRELM_MAT.ESTADO ES ON ES.UF = C.UF\n"
                          " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL");
}

QString Empresa()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ UF FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa");
}

// Lists what the two linking statements have attached, since membership is just the ID_ACERTO on
// the producer invoice. TRUNC drops the time of day from the issue date, so that it compares equal
// to a plain date.
QString NotaFiscalProdutor()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ N.ID_NOTA_FISCAL_PRODUTOR, N.NUMERO_NOTA_FISCAL_PRODUTOR, N.SERIE, N.ESPECIE,\n"
                          "       TRUNC(N.DATA_EMISSAO) DATA_EMISSAO, N.VALOR_TOTAL, N.BASE_CALCULO_ICMS, N.ALIQUOTA_ICMS, N.VALOR_ICMS, N.CHAVE_ACESSO\n"
                          "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          " WHERE N.ID_ACERTO = :ID_ACERTO\n"
                          " ORDER BY N.ID_NOTA_FISCAL_PRODUTOR");
}

// Sets the link without looking at the one already stored, so an invoice held by another
// settlement moves to this one. The bulk statement below does make that test; here the choice of
// row lies with the caller.
QString VinculaNotaFiscalProdutor()
{
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = :ID_ACERTO"
                          " WHERE ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR");
}

// Three kinds of row are taken: free ones, ones already linked here, and ones whose settlement is
// cancelled or no longer exists. The second case makes a repeated run harmless to existing links.
// :ID_ACERTO stands both in the SET and in the condition and needs the same value in both.
QString VinculaNotasFiscaisPropriedade()
{
    // Only invoices no other live settlement holds: taking them would change that settlement's
    // ICMS basis behind its back.
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.NOTA_FISCAL_PRODUTOR N SET ID_ACERTO = :ID_ACERTO\n"
                          " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                          "   AND (N.ID_ACERTO IS NULL OR N.ID_ACERTO = :ID_ACERTO\n"
                          "        OR NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO A\n"
                          "                        WHERE A.ID_ACERTO = N.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0))");
}

// A null flag counts as 1, but that covers only a stored row. When the company and category have
// no parameter row the query returns nothing, and the caller has to decide that case itself.
QString GeraFinanceiro()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(GERA_FINANCEIRO, 1) GERA_FINANCEIRO FROM TRELM_PEC.PARAMETROS_NATUREZA_OPERACAO\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA");
}

// A.* makes the result follow the table's columns, so readers should fetch by name. The order by
// key keeps the rows in a repeatable sequence.
QString Adiantamentos(int programa)
{
    return QStringLiteral("SELECT /*PRG# %1*/ A.* FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO A"
                          " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY A.ID_ADIANTAMENTO_COMPRA_GADO")
        .arg(programa);
}

// Financial advances are marked as deducted whatever the order says; other types follow the
// DEDUZ_ACERTO_FINAL of their purchase advance. The left join keeps a work row whose advance is
// not found, and it then yields 0. One row comes back per work row, so the result lines up with
// the advances in the same order.
QString TempAdiantamentoDeduz()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ CASE WHEN T.TIPO = 'FINANCEIRO' THEN 1 ELSE NVL(A.DEDUZ_ACERTO_FINAL, 0) END DEDUZ_ACERTO\n"
                          "  FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
                          "  LEFT JOIN TRELM_PEC.ADIANTAMENTO_COMPRA_GADO A ON A.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO\n"
                          " WHERE T.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
                          " ORDER BY T.SEQUENCIAL_TITULO_PAGAR, T.ID_ADIANTAMENTO_COMPRA_GADO");
}

QString NotaEntradaTfsa()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(DESCONTO_TFSA, 0) DESCONTO_TFSA FROM TRELM_MAT.NOTA_ENTRADA"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada");
}

// The join to producer invoices gives one row per invoice, which DISTINCT folds back to one per
// rancher. Owner type and order are both bound, the same two conditions ContaEntidade applies, so
// list and count describe the same ranchers.
QString PesquisaPecuarista()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
                          "  FROM TRELM_VEN.ENTIDADE E\n"
                          "  JOIN TRELM_VEN.RELACIONAMENTO_ENTIDADE RE ON RE.ID_ENTIDADE = E.ID_ENTIDADE\n"
                          "  JOIN TRELM_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_ENTIDADE = E.ID_ENTIDADE\n"
                          " WHERE RE.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// Oracle treats null as empty text when joining strings, so an address without a number still
// appears, followed by a space. DISTINCT removes the repeats that several invoices of one property
// would bring.
QString PesquisaPropriedade()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ DISTINCT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\",\n"
                          "       P.CEP \"Cep\", P.CNPJ_PROPRIEDADE \"CNPJ\", P.ENDERECO || ' ' || P.NUMERO \"Endereço\", P.TELEFONE \"Telefone\"\n"
                          "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                          "  JOIN TRELM_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL\n"
                          " WHERE P.ID_ENTIDADE = :ID_ENTIDADE AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// The LISTA block fixes the batches offered and is read twice, once for the rows and once for the
// pens to count. Unlike LoteAberto it does not look at INTEGRAL: any batch in a live settlement is
// left out, split ones included. If one reception item of 40 heads lies in the pens of two offered
// batches, each row shows 40, not 80 in total.
QString PesquisaLote()
{
    // One head count for the whole list: what the property sent to the pens of every batch
    // offered, each reception item counted once however many of those pens hold it.
    return QStringLiteral("WITH /*PRG# 3331*/ LISTA AS (\n"
                          "SELECT L.ID_LOTE_ABATE, L.DATA, L.ID_ORDEM_COMPRA_GADO\n"
                          "  FROM TRELM_PEC.LOTE_ABATE L\n"
                          " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                          "                    WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0)\n") +
           QString::fromLatin1(kLiberado) +
           QStringLiteral(")\n"
                          "SELECT X.ID_LOTE_ABATE \"Lote\", X.DATA \"Data Abate\",\n"
                          "       SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(X.ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL,\n"
                          "              X.ID_LOTE_ABATE), 1, 20) \"Especie\",\n"
                          "       (SELECT NVL(SUM(IR.QUANTIDADE), 0)\n"
                          "          FROM TRELM_PEC.RECEBIMENTO_GADO R\n"
                          "          JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
                          "         WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "           AND R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                          "           AND IR.ID_ITEM_RECEBIMENTO_GADO IN (SELECT LC.ID_ITEM_RECEBIMENTO_GADO\n"
                          "                                                 FROM TRELM_PEC.LOTE_ABATE_CURRAL LC\n"
                          "                                                 JOIN LISTA ON LISTA.ID_LOTE_ABATE = LC.ID_LOTE_ABATE)) \"Quantidade\"\n"
                          "  FROM LISTA X");
}

// An entity can have more than one rancher record; the ordering makes the lowest key win, so the
// rate does not depend on the order in which rows are read. No rancher record means no row.
QString AliquotaFunrural()
{
    // What decides the rancher's rate: the incidence, the entity's type and the rancher's own rate.
    return QStringLiteral("SELECT /*PRG# 3321*/ PE.INCIDENCIA_FUNRURAL, E.TIPO_ENTIDADE, PE.ALIQUOTA_FUNRURAL\n"
                          "  FROM TRELM_PEC.PECUARISTA PE\n"
                          "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = PE.ID_ENTIDADE\n"
                          " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
                          " ORDER BY PE.ID_PECUARISTA FETCH FIRST 1 ROWS ONLY");
}

// Selecting from DUAL gives exactly one row, and NVL turns a null result of the package function
// into 0, so the caller can read the value without testing for an empty result.
QString ValorDevolucaoAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ NVL(TRELM_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(:ID_ACERTO), 0) VALOR FROM DUAL");
}

// NVL only covers a null flag on a stored settlement. For a key that is not in the table there is
// no row, which is not the same answer as 0.
QString EncerradoAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(ENCERRADO, 0) ENCERRADO FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO");
}

QString NotaEntradaGravada(int programa)
{
    // The settlement's stored invoice, when that invoice is there.
    return QStringLiteral("SELECT /*PRG# %1*/ A.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO A\n"
                          "  JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
                          " WHERE A.ID_ACERTO = :ID_ACERTO")
        .arg(programa);
}

// TIPO_PESO turns the order's PESO_MORTO into the letter kept on price rows: null or 0 gives 'V',
// anything else 'M'. LinhasPreco repeats the same CASE, so both must change together or values
// would be computed over the wrong rows. The company bind serves only the purchase unit; the order
// is found by its key alone.
QString DadosOrdem(int programa)
{
    return QStringLiteral("SELECT /*PRG# %1*/ NVL(O.FUNRURAL_LIVRE, 0) FUNRURAL_LIVRE,\n"
                          "       CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END TIPO_PESO,\n"
                          "       NVL(O.PARTICIPA_PROGRAMA_BONUS, 0) PARTICIPA_PROGRAMA_BONUS,\n"
                          "       TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:CODIGO_EMPRESA) UNIDADE_COMPRA,\n"
                          "       NVL(TRELM_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(O.ID_ORDEM_COMPRA_GADO), 0) DESPESAS_ACESSORIAS\n"
                          "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")
        .arg(programa);
}

QString FunruralLivre()
{
    return QStringLiteral("SELECT /*PRG #3331*/ NVL(FUNRURAL_LIVRE,0) FUNRURAL_LIVRE FROM TRELM_PEC.ORDEM_COMPRA_GADO\n"
                          " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

QString ValorFundepecGravado()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(VALOR_FUNDEPEC, 0) VALOR_FUNDEPEC FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO");
}

// Reads the rows of one batch together with those already linked to the settlement, so a total can
// be worked out before the new link is stored. The OR returns a batch that meets both conditions
// once, where adding two queries would double it. Numbers come back as 0 instead of null, and only
// rows of the order's weight type are read.
QString LinhasPreco()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ P.ID_LOTE_ABATE, NVL(P.ID_ESPECIE_GADO_NOTA, 0) ESPECIE, NVL(P.PESO, 0) PESO,\n"
                          "       NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO, NVL(P.VALOR_UNITARIO, 0) VALOR_UNITARIO,\n"
                          "       NVL(P.QUANTIDADE, 0) QUANTIDADE, NVL(P.QUANTIDADE_ACERTO, 0) QUANTIDADE_ACERTO\n"
                          "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
                          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                          " WHERE P.TIPO_PESO = CASE WHEN NVL(O.PESO_MORTO, 0) = 0 THEN 'V' ELSE 'M' END\n"
                          "   AND (P.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                          "        OR P.ID_LOTE_ABATE IN (SELECT AL.ID_LOTE_ABATE FROM TRELM_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :ID_ACERTO))\n"
                          " ORDER BY P.ID_LOTE_ABATE, P.ID_LOTE_ABATE_PRECO");
}

// Multiplies row by row before adding: 2 x 100 and 3 x 50 give a value of 350 and a quantity of 5.
// A row without a unit price adds nothing to the value but still counts in the quantity. Returns
// whose species is not registered are dropped by the join.
QString DevolucoesAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(D.QUANTIDADE * D.VALOR_UNITARIO), 0) VALOR, NVL(SUM(D.QUANTIDADE), 0) QUANTIDADE\n"
                          "  FROM TRELM_PEC.ACERTO_DEVOLUCAO D\n"
                          "  JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO\n"
                          " WHERE D.ID_ACERTO = :ID_ACERTO");
}

// The sums cover the producer invoices linked at that moment, so linking or unlinking one changes
// the result. Run it after those updates. Without linked invoices both columns are 0.
QString IcmsNotasProdutor()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ nvl(sum(npr.valor_icms),0) icms_origem, nvl(SUM(npr.valor_icms_frete_rec_origem),0) icms_frete\n"
                          "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR NPR WHERE NPR.ID_ACERTO = :ID_ACERTO");
}

// Gives one row per bonus record of the batch, in key order, so a batch with several records
// yields several rows. The inner joins need the bonus header, its order and the batch to exist;
// without them the bonus is absent instead of 0. The order's participation flag is returned and
// not filtered on, so the caller must test it.
QString Bonus()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(B.BONUS_FIDELIDADE, 0) BONUS_FIDELIDADE, NVL(BL.BONUS_UE, 0) BONUS_UE,\n"
                          "       NVL(BL.BONUS_PESO, 0) BONUS_PESO, NVL(BL.BONUS_ACABAMENTO, 0) BONUS_ACABAMENTO,\n"
                          "       NVL(BL.BONUS_IDADE, 0) BONUS_IDADE, NVL(L.HABILITADO_UE, 0) HABILITADO_UE,\n"
                          "       NVL(O.PARTICIPA_PROGRAMA_BONUS, 0) PARTICIPA_PROGRAMA_BONUS\n"
                          "  FROM TRELM_PEC.BONUS_PECUARISTA_LOTE BL\n"
                          "  JOIN TRELM_PEC.BONUS_PECUARISTA B ON B.ID_BONUS_PECUARISTA = BL.ID_BONUS_PECUARISTA\n"
                          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = B.ID_ORDEM_COMPRA_GADO\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = BL.ID_LOTE_ABATE\n"
                          " WHERE BL.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                          " ORDER BY BL.ID_BONUS_PECUARISTA_LOTE");
}

// INTEGRAL comes back as stored and can be null, which the batch lists of this module read as 1.
QString SituacaoLote()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ id_lote_abate, integral FROM TRELM_PEC.LOTE_ABATE WHERE id_lote_abate = :ID_LOTE_ABATE");
}

// The text does not limit the result to one row; the ordering puts the lowest key first and the
// caller stops there. Both quantities are raw, so unlike in LinhasPreco they can be null.
QString PrimeiraLinhaPreco()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ id_lote_abate, quantidade, quantidade_acerto FROM TRELM_PEC.LOTE_ABATE_PRECO"
                          " WHERE id_lote_abate = :ID_LOTE_ABATE ORDER BY ID_LOTE_ABATE_PRECO");
}

// Changing this flag reverses when the batch is offered: at 1 it is open only while no live
// settlement holds it, at 0 only while one does. Setting 0 on a batch that is in no live
// settlement therefore removes it from LoteAberto.
QString AtualizaIntegral()
{
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.LOTE_ABATE SET INTEGRAL = :INTEGRAL WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// The caller supplies the key of the new link. Once the row is in, a whole batch leaves the open
// list of LoteAberto, unless the settlement is cancelled, and its prices enter LinhasPreco through
// the settlement key.
QString InsereAcertoLote()
{
    return QStringLiteral("INSERT /*PRG# 3331*/ INTO TRELM_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE)"
                          " VALUES (:ID_ACERTO_LOTE, :ID_ACERTO, :ID_LOTE_ABATE)");
}

QString ExcluiAcertoLote()
{
    return QStringLiteral("DELETE /*PRG# 3331*/ FROM TRELM_PEC.ACERTO_LOTE WHERE ID_ACERTO = :ID_ACERTO AND ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// Removes the settlement's occurrences whatever their type, origin or invoice, so it suits
// clearing the settlement as a whole and not a single invoice.
QString ExcluiOcorrencias()
{
    return QStringLiteral("DELETE /*PRG# 3331*/ FROM TRELM_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :ID_ACERTO");
}

QString AtualizaCategoria()
{
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.ACERTO SET SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"
                          " WHERE ID_ACERTO = :ID_ACERTO");
}

// A batch key of 0 stands for all batches linked to the settlement; any other key looks at that
// batch alone, linked or not. Batches with incentives of 100 and 50 unused and 30 already used
// give 150. If the company does not have UTILIZA_NOVILHO_PRECOCE at 1 the EXISTS fails for each
// row and the sum is 0.
QString IncentivoPrecoce()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(NVL(L.VALOR_INCENTIVO, 0)), 0) VALOR_INCENTIVO\n"
                          "  FROM TRELM_PEC.LOTE_ABATE L\n"
                          " WHERE NVL(L.EH_NOVILHO_PRECOCE, 0) = 1 AND NVL(L.VALOR_INCENTIVO, 0) > 0\n"
                          "   AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.PARAMETROS P\n"
                          "                WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(P.UTILIZA_NOVILHO_PRECOCE, 0) = 1)\n"
                          "   AND ((:ID_LOTE_ABATE = 0 AND L.ID_LOTE_ABATE IN (SELECT AL.ID_LOTE_ABATE FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "                                                     WHERE AL.ID_ACERTO = :ID_ACERTO))\n"
                          "        OR L.ID_LOTE_ABATE = :ID_LOTE_ABATE)");
}

// The order of the calls counts: the taxation call works on the invoice after the item call has
// returned, and an error in the first skips the second. The block holds no COMMIT of its own.
// Invoice and company appear in both calls and need one value each.
QString GeraItemPrecoce()
{
    return QStringLiteral("BEGIN\n"
                          "  TRELM_PEC.PKG_ACERTO.GERA_ITEM_PRECOCE(:CODIGO_EMPRESA, :ID_ACERTO, :SEQUENCIAL_NOTA_ENTRADA, :ID_LOTE_ABATE);\n"
                          "  TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA);\n"
                          "END;");
}

// Null and negative values come back as 0. It does not test the used mark or the company's
// parameter as IncentivoPrecoce does, so it tells what the batch carries, not whether it can still
// be granted.
QString IncentivoLote()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ CASE WHEN NVL(VALOR_INCENTIVO, 0) > 0 THEN VALOR_INCENTIVO ELSE 0 END VALOR_INCENTIVO"
                          " FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// Clearing the mark lets IncentivoPrecoce count the batch's incentive again, since that statement
// skips batches marked 1.
QString LiberaIncentivoLote()
{
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 0 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// Oracle cannot bind the name of a procedure, which is why it is placed in the text while the two
// values stay binds. Any new caller has to keep passing a constant from the code.
QString Retencao(const QString& procedimento)
{
    // The procedure's name is one of the module's own six, never outside input.
    return QStringLiteral("BEGIN TRELM_PEC.PKG_ACERTO.%1(:ID_ACERTO, :CODIGO_EMPRESA); END;")
        .arg(procedimento);
}

// The block commits, and a commit covers the whole session: whatever the caller has pending is
// made permanent and can no longer be rolled back. Neither this nor DesfazTfsa can be a step
// inside a save that may still fail.
QString CalculaTfsa()
{
    return QStringLiteral("BEGIN TRELM_PEC.PKG_ACERTO.CALCULAR_TFSA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA); COMMIT; END;");
}

QString DesfazTfsa()
{
    return QStringLiteral("BEGIN TRELM_PEC.PKG_ACERTO.DESFAZER_TFSA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA); COMMIT; END;");
}

// Gives one row for each live invoice, and each row carries the settlement's full Funrural, so
// read one and do not add them up. The value is 0 unless DESTACA_FUNRURAL_NOTA is 2. The left join
// and NVL keep an invoice that has no electronic document yet; status 'C' and 'G' are left out.
QString ValorFunruralDestacado()
{
    return QStringLiteral("SELECT /*PRG# 3321*/ CASE WHEN P.DESTACA_FUNRURAL_NOTA = 2 THEN NVL(A.VALOR_FUNRURAL, 0) ELSE 0 END VALOR\n"
                          "  FROM TRELM_PEC.ACERTO A\n"
                          "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO\n"
                          "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
                          "  LEFT JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
                          "  JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
                          " WHERE A.ID_ACERTO = :ID_ACERTO AND NVL(NF.SITUACAO, ' ') NOT IN ('C', 'G')\n"
                          " ORDER BY ANF.ID_ACERTO_NOTA_FISCAL");
}

// The company's parameters act as the switch: if DESCONTAR_FUNDEINFRA is not 1 no row survives,
// and the sum over nothing becomes 0. Which tax is added also comes from there, so no code is
// fixed in the text. All invoices of the settlement count, whatever their status.
QString ValorFundeinfra()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(T.IMPOSTO_CREDITADO), 0) VALOR\n"
                          "  FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                          "  JOIN TRELM_MAT.TRIBUTACAO_ENTRADA T ON T.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
                          "  JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          " WHERE ANF.ID_ACERTO = :ID_ACERTO AND NVL(P.DESCONTAR_FUNDEINFRA, 0) = 1\n"
                          "   AND T.CODIGO_TIPO_IMPOSTO = P.TIPO_IMPOSTO_FUNDEINFRA");
}

// --- settlement invoices, producer invoices and the window's guards ---------------------------

namespace {
// The settlement-invoice rows with their incoming invoice and its electronic document.
constexpr const char* kNotasComDocumento =
    "  FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
    "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n";
} // namespace

// The shared joins are inner ones, so a settlement invoice appears only once it has both an
// incoming invoice and an electronic document. Statuses other than the four named, null included,
// are shown as 'Processamento'. A TIPO_NOTA outside 'J', 'C' and 'P' gets a null description.
QString AcertoNotaFiscal()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ ANF.ID_ACERTO_NOTA_FISCAL, ANF.ID_ACERTO, ANF.TIPO_NOTA, ANF.ID_NOTA_FISCAL_PRODUTOR,\n"
                          "       ANF.NUMERO_NOTA, ANF.SERIE, ANF.ESPECIE, ANF.VALOR, ANF.BASE_ICMS, ANF.ALIQUOTA_ICMS,\n"
                          "       ANF.DATA_EMISSAO, ANF.DATA_ENTRADA, ANF.CHAVE_ACESSO,\n"
                          "       NVL(ANF.MODELO_DOCUMENTO_FISCAL, 4) MODELO_DOCUMENTO_FISCAL, ANF.CATEGORIA_NOTA_PROPRIA,\n"
                          "       ANF.CATEGORIA_COMPLEMENTO, ANF.OBSERVACAO_NFE, ANF.SEQUENCIAL_NOTA_ENTRADA,\n"
                          "       CASE WHEN ANF.TIPO_NOTA = 'C' THEN 1 ELSE 0 END COMPLEMENTO,\n"
                          "       CAT.DESCRICAO DESCRICAO_CATEGORIA, CATC.DESCRICAO DESC_CATEGORIA_COMPLEMENTO,\n"
                          "       DECODE(NF.SITUACAO, 'D', 'Digitação', 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada',\n"
                          "              'Processamento') SITUACAO,\n"
                          "       DECODE(ANF.TIPO_NOTA, 'J', 'Terceiro', 'C', 'Terceiro Complemento', 'P', 'Própria') TIPO_NOTA_DESCRICAO\n") +
           QString::fromLatin1(kNotasComDocumento) +
           QStringLiteral("  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = ANF.CATEGORIA_NOTA_PROPRIA\n"
                          "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CATC ON CATC.SEQUENCIAL_CATEGORIA_ENTRADA = ANF.CATEGORIA_COMPLEMENTO\n"
                          " WHERE ANF.ID_ACERTO = :ID_ACERTO\n"
                          " ORDER BY ANF.ID_ACERTO_NOTA_FISCAL");
}

// Counts through the same joins as the list, so a row without its incoming invoice or document is
// not included. Type 'F' is excluded, and so is a null type, because comparing null with <> is
// never true.
QString ContaNotasRelacionadas()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*)\n") + QString::fromLatin1(kNotasComDocumento) +
           QStringLiteral(" WHERE ANF.ID_ACERTO = :ID_ACERTO AND ANF.TIPO_NOTA <> 'F'");
}

// SEQUENCIAL_NOTA_ENTRADA is not among the columns, so unless the database fills it the new row
// has no incoming invoice. Until that key is set, AcertoNotaFiscal and the counts built on the
// same joins do not see the row.
QString InsereAcertoNotaFiscal()
{
    return QStringLiteral("INSERT INTO TRELM_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO_NOTA, ID_NOTA_FISCAL_PRODUTOR,\n"
                          "  NUMERO_NOTA, SERIE, ESPECIE, VALOR, BASE_ICMS, ALIQUOTA_ICMS, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO,\n"
                          "  MODELO_DOCUMENTO_FISCAL, CATEGORIA_NOTA_PROPRIA, CATEGORIA_COMPLEMENTO, OBSERVACAO_NFE)\n"
                          "VALUES (:ID_ACERTO_NOTA_FISCAL, :ID_ACERTO, :TIPO_NOTA, :ID_NOTA_FISCAL_PRODUTOR, :NUMERO_NOTA, :SERIE,\n"
                          "  :ESPECIE, :VALOR, :BASE_ICMS, :ALIQUOTA_ICMS, :DATA_EMISSAO, :DATA_ENTRADA, :CHAVE_ACESSO,\n"
                          "  :MODELO_DOCUMENTO_FISCAL, :CATEGORIA_NOTA_PROPRIA, :CATEGORIA_COMPLEMENTO, :OBSERVACAO_NFE)");
}

// Neither the settlement nor the incoming invoice key is changed, so an edit cannot move the row
// elsewhere or cut it from its invoice. The row is found by the key under the name
// OLD_ID_ACERTO_NOTA_FISCAL.
QString AtualizaAcertoNotaFiscal()
{
    return QStringLiteral("UPDATE TRELM_PEC.ACERTO_NOTA_FISCAL SET TIPO_NOTA = :TIPO_NOTA, ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR,\n"
                          "  NUMERO_NOTA = :NUMERO_NOTA, SERIE = :SERIE, ESPECIE = :ESPECIE, VALOR = :VALOR, BASE_ICMS = :BASE_ICMS,\n"
                          "  ALIQUOTA_ICMS = :ALIQUOTA_ICMS, DATA_EMISSAO = :DATA_EMISSAO, DATA_ENTRADA = :DATA_ENTRADA,\n"
                          "  CHAVE_ACESSO = :CHAVE_ACESSO, MODELO_DOCUMENTO_FISCAL = :MODELO_DOCUMENTO_FISCAL,\n"
                          "  CATEGORIA_NOTA_PROPRIA = :CATEGORIA_NOTA_PROPRIA, CATEGORIA_COMPLEMENTO = :CATEGORIA_COMPLEMENTO,\n"
                          "  OBSERVACAO_NFE = :OBSERVACAO_NFE\n"
                          " WHERE ID_ACERTO_NOTA_FISCAL = :OLD_ID_ACERTO_NOTA_FISCAL");
}

QString ExcluiAcertoNotaFiscal()
{
    return QStringLiteral("DELETE FROM TRELM_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :OLD_ID_ACERTO_NOTA_FISCAL");
}

// Adds up the settlement's other live invoices, leaving out the one being edited. The Funrural
// uses MAX because each joined row repeats the settlement's figure: invoices of 100, 200 and 300
// with a Funrural of 15 give 600 and 15, not 45. With no other live invoice the GROUP BY returns
// no row. A null invoice key also matches nothing, so bind a number for a new one.
QString TetoNotasAcerto()
{
    // The highlighted Funrural counts when the invoices' company shows it on the invoice.
    return QStringLiteral("SELECT /*PRG# 3331*/ SUM(ANF.VALOR) VALOR,\n"
                          "       NVL(TRELM_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(ANF.ID_ACERTO), 0) VALOR_DEVOLUCAO,\n"
                          "       MAX(CASE WHEN NVL(P.DESTACA_FUNRURAL_NOTA, 0) = 2 THEN NVL(A.VALOR_FUNRURAL, 0) ELSE 0 END) FUNRURAL_DESTACADO\n") +
           QString::fromLatin1(kNotasComDocumento) +
           QStringLiteral("  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO\n"
                          "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
                          " WHERE ANF.ID_ACERTO = :ID_ACERTO\n"
                          "   AND ANF.ID_ACERTO_NOTA_FISCAL <> :ID_ACERTO_NOTA_FISCAL\n"
                          "   AND NF.SITUACAO NOT IN ('C', 'G')\n"
                          " GROUP BY ANF.ID_ACERTO");
}

// Looks at the link table alone, so a third-party row counts even before it has an incoming
// invoice, and also when its document is cancelled.
QString ContaNotaTerceiro()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*) QTDE FROM TRELM_PEC.ACERTO_NOTA_FISCAL\n"
                          " WHERE ID_ACERTO = :ID_ACERTO AND TIPO_NOTA = 'J'");
}

// The number is padded to 14 places, so an 11-digit one gets three zeros in front and can be
// compared with a fixed-width field. The MAX reduces several rancher records to one value. Left
// joins keep the row when the postcode, city or entity is not found; the state code is then null
// while a property number can still be returned.
QString EmitenteChave()
{
    // The issuer: the property's tax number, else the rancher's register, else the entity's.
    return QStringLiteral("SELECT /*PRG# 3331*/ ES.CODIGO_ORGAO_SEFAZ,\n"
                          "       LPAD(NVL(P.CNPJ_PROPRIEDADE, NVL((SELECT MAX(CASE WHEN NVL(PE.UTILIZA_CNPJ_SEFAZ, 0) = 0\n"
                          "                                                     THEN PE.CPF_CNPJ ELSE PE.CNPJ END)\n"
                          "                                         FROM TRELM_PEC.PECUARISTA PE WHERE PE.ID_ENTIDADE = E.ID_ENTIDADE),\n"
                          "                                        TRELM.SO_NUMERO(E.CPF_CNPJ))), 14, '0') DOCUMENTO\n"
                          "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                          "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = P.CEP\n"
                          "  LEFT JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                          "  LEFT JOIN TRELM_MAT.ESTADO ES ON ES.UF = C.UF\n"
                          "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
                          " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL");
}

QString SituacaoChave()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ TRELM_FIS.PKG_MDE.FN_SITUACAO_CHAVE(:pn_cod_empresa, :pv_tipo_consulta, :pv_chave) VV_RETORNO\n"
                          "  FROM DUAL");
}

// The count is used as a yes or no: 0 means the category does not exist, is inactive or is not one
// for complement invoices.
QString CategoriaComplemento()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*) QTDE FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA\n"
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA\n"
                          "   AND NOTA_COMPLEMENTO = 1 AND ATIVA = 1");
}

// The block has no COMMIT in its text, unlike CalculaTfsa. The row named by the second bind should
// already be written in the same session, or the procedure cannot see it.
QString GeraAcertoNotaFiscal()
{
    return QStringLiteral("BEGIN trelm_pec.pkg_acerto.gera_acerto_nota_fiscal(:p_id_acerto, :p_id_acerto_nota_fiscal); END;");
}

QString RateioFunruralTributacao()
{
    return QStringLiteral("BEGIN trelm_pec.pkg_acerto.rateio_funrural_tributacao(:p_id_acerto); END;");
}

// Live means a document status other than 'C' and 'G'; a null status fails the NOT IN test and is
// not counted either. Third-party invoices, type 'J', are left out whatever their status.
QString OutrasNotasVivas()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*) QTDE\n") + QString::fromLatin1(kNotasComDocumento) +
           QStringLiteral(" WHERE ANF.ID_ACERTO = :ID_ACERTO AND ANF.TIPO_NOTA <> 'J' AND NF.SITUACAO NOT IN ('C', 'G')");
}

QString ContaTitulosPagar()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*) QTD_TIT FROM TRELM_FIN.TITULO_PAGAR\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// The keys are what ExcluiFormaPagamentoTitulo needs, so read them before ExcluiTitulosNota runs;
// after that delete the payables can no longer be found from the invoice.
QString TitulosPagarNota()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ SEQUENCIAL_TITULO_PAGAR FROM TRELM_FIN.TITULO_PAGAR\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          " ORDER BY SEQUENCIAL_TITULO_PAGAR");
}

// Returns only payables with a write-off date, so an empty result means none of the invoice's
// payables has been settled. ExcluiTitulosNota does not test this date, which makes the check a
// separate step to take first.
QString TitulosBaixadosNota()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA FROM TRELM_FIN.TITULO_PAGAR\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND DATA_BAIXA IS NOT NULL\n"
                          " ORDER BY SEQUENCIAL_TITULO_PAGAR");
}

// Payment lines are removed through the payable they produced, one payable per run. Lines that
// have no payable key are not touched.
QString ExcluiFormaPagamentoTitulo()
{
    return QStringLiteral("DELETE /*PRG# 3331*/ FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

QString ExcluiTitulosNota()
{
    return QStringLiteral("DELETE /*PRG# 3331*/ FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// Amounts are turned into text for display, with separators taken from the session's number
// settings: 1234.5 shows as 1.234,50 or 1,234.50. From one billion up the mask is too short and
// Oracle prints # signs. Invoices already linked to a settlement are listed too. The padding in
// the first heading is part of the column's name.
QString PesquisaNotaProdutor()
{
    return QStringLiteral("SELECT N.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota              \", N.SERIE \"Série\",\n"
                          "       TRUNC(N.DATA_EMISSAO) \"Data Emissão\",\n"
                          "       TO_CHAR(N.BASE_CALCULO_ICMS, 'FM999G999G990D00') \"Base ICMS\",\n"
                          "       TO_CHAR(N.ALIQUOTA_ICMS, 'FM999G999G990D00') \"Aliquota ICMS\",\n"
                          "       TO_CHAR(N.VALOR_ICMS, 'FM999G999G990D00') \"Valor ICMS\",\n"
                          "       TO_CHAR(N.VALOR_TOTAL, 'FM999G999G990D00') \"valor Total\",\n"
                          "       N.ID_NOTA_FISCAL_PRODUTOR \"Chave\"\n"
                          "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                          "   AND N.ID_ENTIDADE = :ID_ENTIDADE");
}

QString IdEntidade()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ ID_ENTIDADE FROM TRELM_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
}

// Without a settlement the invoice is free again, and VinculaNotasFiscaisPropriedade will take it
// on its next run for the same order and property.
QString DesvinculaNotaProdutor()
{
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL\n"
                          " WHERE ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR");
}

// Both counts come in a single row that exists even for an order without payment forms, where they
// are 0. Forms of other types count in neither column.
QString FormasPagamentoOrdem()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(CASE WHEN F.TIPO = 'PR' THEN 1 ELSE 0 END), 0) PR,\n"
                          "       NVL(SUM(CASE WHEN F.TIPO = 'VI' THEN 1 ELSE 0 END), 0) VI\n"
                          "  FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FO\n"
                          "  JOIN TRELM_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = FO.CODIGO_FORMA_PAGAMENTO\n"
                          " WHERE FO.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

QString ContaDevolucoes()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*) QTDE FROM TRELM_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :ID_ACERTO");
}

// An invoice key of 0 adds up the advances of all the settlement's invoices, another key only
// those of that invoice, and only if it belongs to the settlement. A null key matches nothing and
// gives 0, so it cannot stand in for "all".
QString AdiantamentoPessoaJuridica()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(AD.VALOR), 0) VALOR\n"
                          "  FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AD\n"
                          " WHERE AD.SEQUENCIAL_NOTA_ENTRADA IN (SELECT ANF.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
                          "                                       WHERE ANF.ID_ACERTO = :ID_ACERTO)\n"
                          "   AND (:SEQUENCIAL_NOTA_ENTRADA = 0 OR AD.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)");
}

// A payable of 1000 with 100 compensated, 200 in work rows, 300 on invoices and 50 refunded has
// 350 left. It is listed with 350 if its refunds have 100 open and dropped if they have 400.
// Payables already tied to a purchase advance are kept out of the second half, or they would
// appear twice. An advance without a payable takes the entry date as its issue date and so passes
// the last filter.
QString VerificaAdiantamento()
{
    // Pending advances of the rancher: what an order advance or a written-off financial advance
    // payable still holds after the work rows and every incoming invoice that deducted it; a
    // payable also less what the installments compensated and the refunds received, and kept
    // only while that exceeds what its refunds still have open.
    return QStringLiteral(
        "SELECT X.CHAVE, X.VALOR \"Valor\", X.RESSARCIMENTO_ABERTO, X.TIPO, X.CODIGO_EMPENHO, X.DATA_EMISSAO\n"
        "  FROM (SELECT NVL(AC.SEQUENCIAL_TITULO_PAGAR, AC.ID_ADIANTAMENTO_COMPRA_GADO) CHAVE, AC.TIPO, AC.CODIGO_EMPENHO,\n"
        "               0 RESSARCIMENTO_ABERTO,\n"
        "               NVL((SELECT T.DATA_EMISSAO FROM TRELM_FIN.TITULO_PAGAR T\n"
        "                     WHERE T.SEQUENCIAL_TITULO_PAGAR = AC.SEQUENCIAL_TITULO_PAGAR), :DATA_ENTRADA_NOTA) DATA_EMISSAO,\n"
        "               NVL(AC.VALOR, 0)\n"
        "               - NVL((SELECT SUM(TA.VALOR) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA TA\n"
        "                       WHERE NVL(TA.CODIGO_EMPENHO, 0) = NVL(AC.CODIGO_EMPENHO, 0)\n"
        "                         AND (TA.ID_ADIANTAMENTO_COMPRA_GADO = AC.ID_ADIANTAMENTO_COMPRA_GADO\n"
        "                              OR TA.SEQUENCIAL_TITULO_PAGAR = AC.SEQUENCIAL_TITULO_PAGAR)), 0)\n"
        "               - NVL((SELECT SUM(AN.VALOR) FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
        "                       WHERE NVL(AN.CODIGO_EMPENHO, 0) = NVL(AC.CODIGO_EMPENHO, 0)\n"
        "                         AND (AN.ID_ADIANTAMENTO_COMPRA_GADO = AC.ID_ADIANTAMENTO_COMPRA_GADO\n"
        "                              OR AN.SEQUENCIAL_TITULO_PAGAR = AC.SEQUENCIAL_TITULO_PAGAR)), 0) VALOR\n"
        "          FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
        "          JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO\n"
        "          JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
        "         WHERE EXISTS (SELECT 1 FROM TRELM_FIN.BANCO B WHERE B.CODIGO_BANCO = AC.CODIGO_BANCO)\n"
        "           AND (AC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "                OR (O.CODIGO_EMPRESA = :codigo_empresa AND NVL(AC.TIPO, ' ') <> 'ICMS COMPRA'\n"
        "                    AND EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)\n"
        "                    AND (E.CODIGO_ENTIDADE = :codigo_fornecedor\n"
        "                         OR E.ID_ENTIDADE IN (SELECT F.ID_ENTIDADE FROM TRELM_MAT.FORNECEDOR F\n"
        "                                               WHERE F.CGC_MATRIZ IN (SELECT FR.CGC_MATRIZ FROM TRELM_MAT.FORNECEDOR FR\n"
        "                                                                       WHERE FR.CODIGO_FORNECEDOR = :codigo_fornecedor)\n"
        "                                                  OR F.CGC IN (SELECT FR.CGC_MATRIZ FROM TRELM_MAT.FORNECEDOR FR\n"
        "                                                                WHERE FR.CODIGO_FORNECEDOR = :codigo_fornecedor)))))\n"
        "        UNION ALL\n"
        "        SELECT T.SEQUENCIAL_TITULO_PAGAR, 'FINANCEIRO', T.CODIGO_EMPENHO,\n"
        "               NVL((SELECT SUM(TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))\n"
        "                      FROM TRELM_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
        "                     WHERE R.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0),\n"
        "               T.DATA_EMISSAO,\n"
        "               NVL(T.VALOR, 0)\n"
        "               - NVL(TRELM_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "               - NVL((SELECT SUM(TA.VALOR) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA TA\n"
        "                       WHERE TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "               - NVL((SELECT SUM(AN.VALOR) FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
        "                       WHERE AN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
        "               - NVL((SELECT SUM(TRELM_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(R.SEQUENCIAL_TITULO_RECEBER))\n"
        "                      FROM TRELM_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
        "                     WHERE R.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0)\n"
        "          FROM TRELM_FIN.TITULO_PAGAR T\n"
        "          JOIN TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "         WHERE T.ORIGEM = 'A' AND T.DATA_BAIXA IS NOT NULL AND T.CODIGO_EMPRESA = :codigo_empresa\n"
        "           AND T.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC\n"
        "                            WHERE AC.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)) X\n"
        " WHERE X.VALOR - X.RESSARCIMENTO_ABERTO > 0 AND X.DATA_EMISSAO <= :DATA_ENTRADA_NOTA");
}

QString ZeraRetencoes()
{
    // A freshly computed net value deducts no fund: the stored fund values must say so, or
    // the next retention step would give back what was never taken.
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.ACERTO SET VALOR_FUNDEPEC = 0, VALOR_FUNDEINFRA = 0, VALOR_FUNDESA = 0\n"
                          " WHERE ID_ACERTO = :ID_ACERTO");
}

// The caller supplies the key. The row ties the written justification to the settlement only, not
// to a particular advance or invoice.
QString InsereLogAdiantamento()
{
    return QStringLiteral("INSERT /*PRG# 8831*/ INTO TRELM_PEC.LOG_ADIANTAMENTO (ID_LOG_ADIANTAMENTO, ID_ACERTO, JUSTIFICATIVA)\n"
                          "VALUES (:ID_LOG_ADIANTAMENTO, :ID_ACERTO, :JUSTIFICATIVA)");
}

// --- payment lines, advances and occurrences of the selected invoice ---------------------------

QString FormaPagamento()
{
    // Available cash is the day's allowance plus what the order planned for the same form and
    // date, less the settlement's lines of that date with higher keys. With 1000 + 500 - 300 =
    // 1200, a line of 1300 is 'Excedido'. A planned instalment without a fixed value is its
    // percentage of the order's total: 25% of 2000 is 500. The outer query is there so the status
    // can use that computed column. The inner joins drop a line without its form, title species or
    // commitment.
    return QStringLiteral(
        "SELECT /*PRG# 3331*/ Y.*, CASE WHEN NVL(Y.VALOR, 0) <= NVL(Y.CAIXA_DISPONIVEL, 0) THEN 'OK' ELSE 'Excedido' END STATUS_CX\n"
        "  FROM (SELECT AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.ID_ACERTO, AFP.CODIGO_FORMA_PAGAMENTO,\n"
        "       AFP.SEQUENCIAL_ESPECIE_TITULO, AFP.DATA, AFP.PERCENTAGEM, AFP.VALOR, AFP.CODIGO_EMPENHO, AFP.SITUACAO_PAGAMENTO,\n"
        "       AFP.SEQUENCIAL_NOTA_ENTRADA, AFP.SEQUENCIAL_TITULO_PAGAR, AFP.VALOR_ADIANTAMENTO, AFP.VALOR_OCORRENCIA,\n"
        "       F.DESCRICAO \"Forma Pagamento\", ET.CODIGO_ESPECIE \"Especie Titulo\",\n"
        "       ET.DESCRICAO \"Descrição Espécie Titulo\", EM.DESCRICAO \"Empenho\", F.DIAS, F.TIPO,\n"
        "       TO_CHAR(AFP.DATA, 'DD/MM/YYYY') DATA_TEXTO,\n"
        "       NVL(AFP.VALOR, 0) + NVL(AFP.VALOR_ADIANTAMENTO, 0) - NVL(AFP.VALOR_OCORRENCIA, 0) VALOR_BRUTO,\n"
        "       CASE WHEN NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0) = 1 THEN NVL(AFP.VALOR_ABATIMENTO_DEV, 0) ELSE 0 END VALOR_ABATIMENTO_DEV,\n"
        "       NVL(AFP.VALOR, 0) - CASE WHEN NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0) = 1 THEN NVL(AFP.VALOR_ABATIMENTO_DEV, 0) ELSE 0 END\n"
        "         VALOR_LIQUIDO,\n"
        "       NVL((SELECT SUM(AL.CAIXA_DISPONIVEL) FROM TRELM_PEC.ALCADA_COMPRA_DIARIA AL\n"
        "             WHERE AL.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND AL.DATA = AFP.DATA), 0)\n"
        "       + NVL((SELECT SUM(CASE WHEN NVL(FO.VALOR_PARCELA, 0) = 0 THEN NVL(O.VALOR_TOTAL, 0) * NVL(FO.PORCENTAGEM, 0) / 100\n"
        "                              ELSE FO.VALOR_PARCELA END)\n"
        "                FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FO\n"
        "               WHERE FO.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
        "                 AND FO.CODIGO_FORMA_PAGAMENTO = AFP.CODIGO_FORMA_PAGAMENTO AND FO.DATA = AFP.DATA), 0)\n"
        "       - NVL((SELECT SUM(AF2.VALOR) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AF2\n"
        "               WHERE AF2.ID_ACERTO = AFP.ID_ACERTO AND AF2.DATA = AFP.DATA\n"
        "                 AND AF2.ID_ACERTO_FORMA_PAGAMENTO > AFP.ID_ACERTO_FORMA_PAGAMENTO), 0) CAIXA_DISPONIVEL\n"
        "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
        "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.SEQUENCIAL_NOTA_ENTRADA = AFP.SEQUENCIAL_NOTA_ENTRADA\n"
        "                                       AND ANF.ID_ACERTO = AFP.ID_ACERTO\n"
        "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AFP.ID_ACERTO\n"
        "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
        "  JOIN TRELM_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = AFP.CODIGO_FORMA_PAGAMENTO\n"
        "  JOIN TRELM_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = AFP.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AFP.CODIGO_EMPENHO\n"
        " WHERE ANF.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL\n"
        "   AND AFP.SITUACAO_PAGAMENTO = 'C') Y\n"
        " ORDER BY Y.DATA, Y.ID_ACERTO_FORMA_PAGAMENTO");
}

// The two joins to the purchase advance exclude each other: by payable when the row has one, by
// advance key when it has not. That keeps a row from matching through both. If neither finds an
// advance, the row stays only when a supplier advance exists for its payable, and its type is
// 'FINANCEIRO'. Commitment 123 is shown as 00000123; LPAD would cut a code of more than eight
// digits.
QString AdiantamentosNotaEntrada()
{
    return QStringLiteral(
        "SELECT /*PRG# 3331*/ AN.ID_ADIANTAMENTO_NOTA_ENTRADA, AN.SEQUENCIAL_NOTA_ENTRADA, AN.CODIGO_EMPENHO, AN.VALOR,\n"
        "       AN.ID_ADIANTAMENTO_COMPRA_GADO, AN.SEQUENCIAL_TITULO_PAGAR, NVL(AN.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO,\n"
        "       CASE WHEN AC.ID_ADIANTAMENTO_COMPRA_GADO IS NOT NULL THEN AC.TIPO\n"
        "            WHEN AC2.ID_ADIANTAMENTO_COMPRA_GADO IS NOT NULL THEN AC2.TIPO ELSE 'FINANCEIRO' END TIPO,\n"
        "       CASE WHEN AN.CODIGO_EMPENHO IS NULL THEN NULL\n"
        "            WHEN AC.ID_ADIANTAMENTO_COMPRA_GADO IS NULL AND AC2.ID_ADIANTAMENTO_COMPRA_GADO IS NULL\n"
        "            THEN LPAD(TO_CHAR(AN.CODIGO_EMPENHO), 8, '0') || '-' || EM.DESCRICAO\n"
        "            ELSE LPAD(TO_CHAR(AN.CODIGO_EMPENHO), 8, '0') || ' - ' || EM.DESCRICAO END EMPENHO\n"
        "  FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
        "  LEFT JOIN TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC ON AN.SEQUENCIAL_TITULO_PAGAR IS NOT NULL\n"
        "                                                 AND AC.SEQUENCIAL_TITULO_PAGAR = AN.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN TRELM_PEC.ADIANTAMENTO_COMPRA_GADO AC2 ON AN.SEQUENCIAL_TITULO_PAGAR IS NULL\n"
        "                                                  AND AC2.ID_ADIANTAMENTO_COMPRA_GADO = AN.ID_ADIANTAMENTO_COMPRA_GADO\n"
        "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AN.CODIGO_EMPENHO\n"
        " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND (AC.ID_ADIANTAMENTO_COMPRA_GADO IS NOT NULL OR AC2.ID_ADIANTAMENTO_COMPRA_GADO IS NOT NULL\n"
        "        OR EXISTS (SELECT 1 FROM TRELM_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = AN.SEQUENCIAL_TITULO_PAGAR))\n"
        " ORDER BY AN.ID_ADIANTAMENTO_NOTA_ENTRADA");
}

// An invoice key of 0 lists all the settlement's occurrences; another key lists those of that
// invoice plus those tied to none, which therefore show under each invoice. With a null key only
// the untied ones remain. Type 'M' is labelled apart because it is neither a debit nor a credit.
QString OcorrenciaAcerto()
{
    return QStringLiteral(
        "SELECT /*PRG# 3331*/ OA.ID_OCORRENCIA_ACERTO, OA.ID_ACERTO, OA.DATA, OA.CODIGO_OCORRENCIA, OA.OBSERVACAO, OA.VALOR,\n"
        "       OA.ID_ACERTO_NOTA_FISCAL, OA.ID_RETENCAO_IVA, OA.ORIGEM, O.DESCRICAO, O.TIPO,\n"
        "       DECODE(O.TIPO, 'D', 'Débito', 'C', 'Crédito', 'M', 'Demonstrativo') DESCRICAO_TIPO\n"
        "  FROM TRELM_PEC.OCORRENCIA_ACERTO OA\n"
        "  LEFT JOIN TRELM_PEC.OCORRENCIA O ON O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA\n"
        " WHERE OA.ID_ACERTO = :ID_Acerto\n"
        "   AND (:ID_ACERTO_NOTA_FISCAL = 0 OR OA.ID_ACERTO_NOTA_FISCAL IS NULL\n"
        "        OR OA.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL)\n"
        " ORDER BY OA.DATA, OA.ID_OCORRENCIA_ACERTO");
}

} // namespace trelm::invoicing::item_acerto_sql
