/*
 * Returns the fixed SQL text used to edit a settlement's invoices; nothing here touches a
 * database, so the caller binds the named parameters and runs the statement. Lookups work in
 * pairs: a pick list with quoted display aliases, and a one-record read by key for the code that
 * was chosen. The complement lines have a select, an insert, an update and a delete that share the
 * key ID_ACERTO_ESPECIE_COMPLEMENTO. Where a pick list and its keyed read share filters, they must
 * change together, or a listed code could fail to load.
 */
#include "invoicing/EditorNotaAcertoSQL.h"

namespace trelm::invoicing::editor_nota_sql {

namespace {
// The species priced in the settlement's batches and the company's early-slaughter species.
constexpr const char* kEspecies =
    "SELECT X.CODIGO \"Código\", X.DESCRICAO \"Descrição\", X.INCENTIVO \"Incentivo Precoce\"\n"
    "  FROM (SELECT E.ID_ESPECIE_GADO CODIGO, E.DESCRICAO, 0 INCENTIVO\n"
    "          FROM TRELM_PEC.ACERTO_LOTE AL\n"
    "          JOIN TRELM_PEC.LOTE_ABATE_PRECO P ON P.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
    "          JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA\n"
    "         WHERE AL.ID_ACERTO = :ID_ACERTO\n"
    "         GROUP BY E.ID_ESPECIE_GADO, E.DESCRICAO\n"
    "        UNION\n"
    "        SELECT E.ID_ESPECIE_GADO, E.DESCRICAO, 1\n"
    "          FROM TRELM_PEC.PARAMETROS PA\n"
    "          JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = PA.ID_ESPECIE_GADO_NOVILHO\n"
    "         WHERE PA.CODIGO_EMPRESA = :CODIGO_EMPRESA) X\n";
} // namespace

// Offers the producer invoices of one purchase order that are still free: an invoice already
// linked to any settlement, not only the current one, drops out through the NOT EXISTS.
QString PesquisaNotaProdutor()
{
    // The NVL around ESPECIE keeps invoices without a kind, because a null compared with 'GTA' is
    // not true in SQL and would drop the row. Dates and total come back as formatted text, so the
    // caller cannot calculate with them; NotaProdutor returns the raw values.
    return QStringLiteral("SELECT N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota Fiscal      \",\n"
                          "       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') \"Data Emissão\", TO_CHAR(N.DATA_ENTRADA, 'DD/MM/YYYY') \"Data Entrada\",\n"
                          "       TO_CHAR(N.VALOR_TOTAL, 'FM999G999G990D00') \"Valor Total\",\n"
                          "       NVL(N.MODELO_DOCUMENTO_FISCAL, 4) \"Modelo Documento\", N.ID_NOTA_FISCAL_PRODUTOR \"Id\"\n"
                          "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
                          " WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          "   AND NVL(N.COMPLEMENTO, 0) = 0\n"
                          "   AND NVL(N.ESPECIE, ' ') <> 'GTA'\n"
                          "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_NOTA_FISCAL A\n"
                          "                    WHERE A.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR)\n"
                          " ORDER BY 1");
}

// Loads by key without the pick list's filters, so an invoice already linked to a settlement can
// still be read.
QString NotaProdutor()
{
    // A null document model reads as 4, the same default the pick list shows, so both views of one
    // invoice agree.
    return QStringLiteral("SELECT /*PRG# 3331*/ NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_TOTAL, ESPECIE,\n"
                          "       NVL(MODELO_DOCUMENTO_FISCAL, 4) MODELO_DOCUMENTO_FISCAL, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO\n"
                          "  FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR");
}

// Overwrites these three columns on every run, so binding null clears a column. A caller that
// writes back what NotaProdutor gave it stores an explicit 4 where the model was null.
QString AtualizaNotaProdutor()
{
    return QStringLiteral("UPDATE /*PRG# 3331*/ TRELM_PEC.NOTA_FISCAL_PRODUTOR SET MODELO_DOCUMENTO_FISCAL = :MODELO_DOCUMENTO_FISCAL,\n"
                          "       CHAVE_ACESSO = :CHAVE_ACESSO, ESPECIE = :ESPECIE\n"
                          " WHERE ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR");
}

// A null complement flag is shown as 0, so the caller can tell the two kinds of category apart
// without a null case.
QString PesquisaCategoriaEntrada()
{
    return QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\",\n"
                          "       NVL(NOTA_COMPLEMENTO, 0) \"Categoria NF Complemento\"\n"
                          "  FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA WHERE VISIBILIDADE = 'F' AND ATIVA = 1");
}

// Visibility is not tested here, so a complement category can be offered even though the entry
// list leaves it out.
QString PesquisaCategoriaComplemento()
{
    return QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\"\n"
                          "  FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1 AND NOTA_COMPLEMENTO = 1");
}

// Repeats the filters of PesquisaCategoriaEntrada, so a code typed by hand for a hidden or
// inactive category gives no row.
QString CategoriaEntrada()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ DESCRICAO, NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA\n"
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND VISIBILIDADE = 'F' AND ATIVA = 1");
}

// Accepts the same categories as PesquisaCategoriaComplemento; an active category that is not a
// complement gives no row.
QString CategoriaComplemento()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ DESCRICAO FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA\n"
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND ATIVA = 1 AND NOTA_COMPLEMENTO = 1");
}

// The left join keeps a line whose species is empty or no longer exists; only its description is
// then null. Ordering by key keeps the lines in a steady order between reads.
QString EspeciesComplemento()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ C.ID_ACERTO_ESPECIE_COMPLEMENTO, C.ID_ACERTO, C.ID_ACERTO_NOTA_FISCAL, C.ID_ESPECIE_GADO,\n"
                          "       C.QUANTIDADE, C.VALOR_UNITARIO, C.VALOR_TOTAL, E.DESCRICAO\n"
                          "  FROM TRELM_PEC.ACERTO_ESPECIE_COMPLEMENTO C\n"
                          "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO\n"
                          " WHERE C.ID_ACERTO = :id_acerto AND C.ID_ACERTO_NOTA_FISCAL = :id_acerto_nota_fiscal\n"
                          " ORDER BY C.ID_ACERTO_ESPECIE_COMPLEMENTO");
}

// The key is a bound value and the statement returns nothing, so the caller must have the new key
// before inserting. VALOR_TOTAL is stored as bound, not worked out from quantity and unit price.
QString InsereEspecie()
{
    return QStringLiteral("INSERT INTO TRELM_PEC.ACERTO_ESPECIE_COMPLEMENTO (ID_ACERTO_ESPECIE_COMPLEMENTO, ID_ACERTO, ID_ACERTO_NOTA_FISCAL,\n"
                          "  ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)\n"
                          "VALUES (:ID_ACERTO_ESPECIE_COMPLEMENTO, :ID_ACERTO, :ID_ACERTO_NOTA_FISCAL, :ID_ESPECIE_GADO, :QUANTIDADE,\n"
                          "  :VALOR_UNITARIO, :VALOR_TOTAL)");
}

// The settlement and invoice links are not in the SET list, so an edit cannot move a line to
// another invoice. The key is bound under the OLD_ name, unlike in the insert.
QString AtualizaEspecie()
{
    return QStringLiteral("UPDATE TRELM_PEC.ACERTO_ESPECIE_COMPLEMENTO SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, QUANTIDADE = :QUANTIDADE,\n"
                          "       VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL\n"
                          " WHERE ID_ACERTO_ESPECIE_COMPLEMENTO = :OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
}

// Matches by key alone; a key that is already gone deletes no row and raises no SQL error.
QString ExcluiEspecie()
{
    return QStringLiteral("DELETE FROM TRELM_PEC.ACERTO_ESPECIE_COMPLEMENTO WHERE ID_ACERTO_ESPECIE_COMPLEMENTO = :OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
}

// UNION removes only rows that are equal in every column, and the incentive flag differs between
// the two halves. Species 7, priced in a batch and also the company's early-slaughter species,
// therefore appears twice, as (7, 0) and (7, 1).
QString PesquisaEspecie() { return QString::fromUtf8(kEspecies); }

// The condition can simply be appended because the shared text ends right after the derived table
// X, with no WHERE of its own; adding a WHERE or ORDER BY to the constant would break this
// statement.
QString Especie() { return QString::fromUtf8(kEspecies) + QStringLiteral(" WHERE X.CODIGO = :ID_ESPECIE_GADO"); }

// Invoices of 9,000 and 500 against a gross value of 10,000 suggest 500; ABS drops the sign, so
// the result does not tell whether the invoices fall short or exceed.
QString ValorSugeridoNFComplemento()
{
    // The join repeats the settlement's values on every invoice row, so MAX takes each of them
    // once while SUM adds the invoices. When no invoice passes the filters, GROUP BY yields no row
    // at all, not a zero. Funrural counts only with its parameter at 2 and Fundeinfra only with
    // its parameter at 1; a company without parameters counts neither.
    return QStringLiteral(
        "SELECT /*PRG# 3321*/ ABS(SUM(ANF.VALOR) - MAX(NVL(A.VALOR_BRUTO, 0))\n"
        "           - MAX(NVL(TRELM_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(A.ID_ACERTO), 0))\n"
        "           - MAX(CASE WHEN NVL(P.DESTACA_FUNRURAL_NOTA, 0) = 2 THEN NVL(A.VALOR_FUNRURAL, 0) ELSE 0 END)\n"
        "           - MAX(CASE WHEN NVL(P.DESCONTAR_FUNDEINFRA, 0) = 1 THEN NVL(A.VALOR_FUNDEINFRA, 0) ELSE 0 END)) VALOR\n"
        "  FROM TRELM_PEC.ACERTO_NOTA_FISCAL ANF\n"
        "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
        "  JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO\n"
        "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
        // Only the invoices entered for the settlement, not its own invoice (row "F").
        " WHERE ANF.ID_ACERTO = :ID_ACERTO AND ANF.TIPO_NOTA <> 'F' AND NF.SITUACAO NOT IN ('C', 'G')\n"
        " GROUP BY ANF.ID_ACERTO");
}

} // namespace trelm::invoicing::editor_nota_sql
