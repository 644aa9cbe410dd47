/*
 * Builds the SQL text for a settlement's payment lines, occurrences and advances; nothing is
 * executed here, so the caller binds the named parameters and runs the statement. The reads shared
 * by several editors take a tag, which is pasted in as text right after SELECT and so has to be a
 * complete SQL comment. The account search and the account check share one ledger condition, so
 * that what the list offers with that condition also passes the check. In the statements at the
 * end, parameters starting with :OLD_ carry the stored key, and the others the new values.
 */
#include "invoicing/PagamentoAcertoSQL.h"

namespace trelm::invoicing::pagamento_acerto_sql {

namespace {
// Ledger accounts the company may use: its own and those of the companies it is a branch of,
// without child accounts.
constexpr const char* kContaDaEmpresa =
    "   AND EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL CC\n"
    "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
    "                  AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "                       OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
    "                                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))\n"
    "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(E.CODIGO_EMPENHO) = 0\n";
} // namespace

QString EspeciesTitulo(const QString& tag)
{
    return QStringLiteral("SELECT %1 SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR, CODIGO_FORNECEDOR,\n"
                          "       OBRIGATORIO_RATEIO_CUSTO_PAGAR\n"
                          "  FROM TRELM_FIN.ESPECIE_TITULO\n"
                          " ORDER BY CODIGO_ESPECIE")
        .arg(tag);
}

// Brings back no row for an unknown code, so the caller has to test for an empty result before it
// reads DIAS.
QString FormaPagamento(const QString& tag)
{
    return QStringLiteral("SELECT %1 DESCRICAO, DIAS FROM TRELM_MAT.FORMA_PAGAMENTO\n"
                          " WHERE CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO")
        .arg(tag);
}

QString PesquisaFormaPagamento(const QString& tag)
{
    return QStringLiteral("SELECT %1 CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" FROM TRELM_MAT.FORMA_PAGAMENTO").arg(tag);
}

// The day comes from a database function called through DUAL, so the result is one row with the
// column DATA. Its parameter names are in lower case, unlike those of the other statements.
QString DiaUtil(const QString& tag)
{
    return QStringLiteral("SELECT %1 TRELM_FIN.PKG_FINANCEIRO.DIA_UTIL(:codigo_empresa, :data) DATA FROM DUAL").arg(tag);
}

// Uses the database's clock, not the workstation's. TRUNC drops the time before the days are
// added, and the fixed mask keeps the text independent of the session's date format: on 10 March,
// :DIAS = 30 gives 09/04 of that year.
QString DataBanco(const QString& tag)
{
    return QStringLiteral("SELECT %1 TO_CHAR(TRUNC(SYSDATE) + :DIAS, 'DD/MM/YYYY') DATA FROM DUAL").arg(tag);
}

// Does not filter by status: an inactive account still returns its row with ATIVO 0, so the caller
// can tell it from a code that does not exist. A null flag reads as 0.
QString Empenho(const QString& tag)
{
    return QStringLiteral("SELECT %1 DESCRICAO, NVL(ATIVO, 0) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 0) TIPO_EMPENHO_FINANCEIRO\n"
                          "  FROM TRELM_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO_EMPENHO")
        .arg(tag);
}

QString PesquisaEmpenho(bool unificado, const QString& tag)
{
    QString s = QStringLiteral("SELECT %1 E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"\n"
                               "  FROM TRELM_GER.EMPENHO E\n"
                               " WHERE E.CODIGO_GRUPO_EMPENHO = :GRUPO_EMPENHO\n"
                               "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n")
                    .arg(tag);
    // The fragment begins with AND, so it can only follow an existing WHERE. It also brings in
    // :CODIGO_EMPRESA, a parameter the statement lacks when `unificado` is false. The branch table
    // is read one level up: if company 12 is a branch of 3, the accounts of 12 and 3 qualify, but
    // not those of a company that 3 itself is a branch of.
    if (unificado)
        s += QString::fromLatin1(kContaDaEmpresa);
    return s;
}

// COUNT returns a row even when nothing matches, so a refused account reads as 0 and not as an
// empty result. The ledger condition is an EXISTS and not a join, so an account held by both the
// company and its head company still counts once.
QString ContaContabilValida()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ COUNT(*) QTDE FROM TRELM_GER.EMPENHO E\n"
                          " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n") +
           QString::fromLatin1(kContaDaEmpresa);
}

// Counts only lines in situation 'C' of the given invoice. NVL turns the null sum of an invoice
// without lines into 0, so the result can go straight into arithmetic.
QString SomaPorcentagem()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(sum(percentagem), 0) PERCENTAGEM FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO\n"
                          " WHERE ID_ACERTO = :ID_ACERTO AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          "   AND SITUACAO_PAGAMENTO = 'C'");
}

// Filters by neither invoice nor situation, so the total runs across invoices: two invoices each
// split to 100 percent give 200. The sum has no alias, so it is easiest to read by position.
QString SomaPorcentagemAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3313*/ NVL(SUM(PERCENTAGEM), 0) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :ID_ACERTO");
}

// Keeps the same filters as SomaPorcentagem, so the value and the percentage of an invoice cover
// the same lines; change both together.
QString ValorTotalLinhas()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(VALOR), 0) VALOR_TOTAL FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO\n"
                          " WHERE ID_ACERTO = :ID_ACERTO AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          "   AND SITUACAO_PAGAMENTO = 'C'");
}

// DECODE has no default, so a TIPO other than D, C or M gives a null DESCRICAO_TIPO.
QString Ocorrencia()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ DESCRICAO, TIPO,\n"
                          "       DECODE(TIPO, 'D', 'Débito', 'C', 'Crédito', 'M', 'Demonstrativo') DESCRICAO_TIPO\n"
                          "  FROM TRELM_PEC.OCORRENCIA WHERE CODIGO_OCORRENCIA = :CODIGO_OCORRENCIA");
}

QString PesquisaOcorrencia(int programa)
{
    return QStringLiteral("SELECT /*PRG #%1*/ CODIGO_OCORRENCIA \"Código\", DESCRICAO \"Ocorrência\" FROM TRELM_PEC.OCORRENCIA").arg(programa);
}

// Adds credits and debits separately in a single row, taking the type from the occurrence's own
// table and not from the settlement row. Type 'M' enters neither sum: credits of 100 and 40, a
// debit of 30 and an 'M' of 500 give 140 and 30. The row being edited is left out so that its new
// value can be added without counting the old one. Its parameter must not be null, even for a new
// row, because a comparison with null matches nothing and both sums would be 0.
QString SaldoOcorrencias()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ NVL(SUM(CASE WHEN O.TIPO = 'C' THEN OA.VALOR ELSE 0 END), 0) CREDITOS,\n"
                          "       NVL(SUM(CASE WHEN O.TIPO = 'D' THEN OA.VALOR ELSE 0 END), 0) DEBITOS\n"
                          "  FROM TRELM_PEC.OCORRENCIA_ACERTO OA\n"
                          "  JOIN TRELM_PEC.OCORRENCIA O ON O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA\n"
                          " WHERE OA.ID_ACERTO = :ID_ACERTO AND OA.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL\n"
                          "   AND OA.ID_OCORRENCIA_ACERTO <> :ID_OCORRENCIA_ACERTO");
}

// The invoices are chosen with IN and not with a join, so an advance is added once even if its
// invoice has several rows in the settlement. With no matching advance, valor_adiantamento is null
// while valor_ressarcimento is 0.
QString AdiantamentosAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ sum(a.valor) valor_adiantamento, NVL(SUM(a.valor_ressarcimento), 0) valor_ressarcimento\n"
                          "  FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA a\n"
                          "  JOIN TRELM_MAT.NOTA_ENTRADA ne ON ne.SEQUENCIAL_NOTA_ENTRADA = a.SEQUENCIAL_NOTA_ENTRADA\n"
                          " WHERE a.SEQUENCIAL_TITULO_PAGAR IS NOT NULL\n"
                          "   AND a.SEQUENCIAL_NOTA_ENTRADA IN (SELECT n.SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL n\n"
                          "                                      WHERE n.ID_ACERTO = :ID_ACERTO)");
}

QString ExcluiAdiantamentoNota()
{
    return QStringLiteral("DELETE /*PRG# 3331*/ FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA\n"
                          " WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = :ID_ADIANTAMENTO_NOTA_ENTRADA");
}

QString NotaDaLinha()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ SEQUENCIAL_NOTA_ENTRADA FROM TRELM_PEC.ACERTO_NOTA_FISCAL\n"
                          " WHERE ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL");
}

// A null :VALOR_RESSARCIMENTO is stored as 0; the other values go in as they are bound.
QString InsereAdiantamentoNota()
{
    return QStringLiteral("INSERT /*PRG# 3331*/ INTO TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA,\n"
                          "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, VALOR_RESSARCIMENTO, SEQUENCIAL_TITULO_PAGAR,\n"
                          "  ID_ADIANTAMENTO_COMPRA_GADO)\n"
                          "VALUES (:ID_ADIANTAMENTO_NOTA_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :VALOR,\n"
                          "  NVL(:VALOR_RESSARCIMENTO, 0), :SEQUENCIAL_TITULO_PAGAR, :ID_ADIANTAMENTO_COMPRA_GADO)");
}

// Replaces whatever invoice the payable pointed to before.
QString VinculaTituloNota()
{
    return QStringLiteral("UPDATE /*PRG# 3321*/ TRELM_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

// Removes all pending rows of the order at once, so rows still needed must first be read with
// TempAdiantamentos.
QString ExcluiTempAdiantamentos()
{
    return QStringLiteral("DELETE /*PRG# 3331*/ FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// The order keeps rows of the same payable together; Oracle puts those without a payable last.
QString TempAdiantamentos()
{
    return QStringLiteral("SELECT /*PRG# 3331*/ CODIGO_EMPENHO, VALOR, VALOR_RESSARCIMENTO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,\n"
                          "       ID_ADIANTAMENTO_COMPRA_GADO\n"
                          "  FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\n"
                          " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                          " ORDER BY SEQUENCIAL_TITULO_PAGAR, ID_ADIANTAMENTO_COMPRA_GADO");
}

QString InsereFormaPagamento()
{
    return QStringLiteral("INSERT INTO TRELM_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
                          "  SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA)\n"
                          "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
                          "  :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO, :SEQUENCIAL_NOTA_ENTRADA)");
}

// Leaves ID_ACERTO and SITUACAO_PAGAMENTO as they were inserted. VALOR_ADIANTAMENTO and
// VALOR_OCORRENCIA are written here but not by the insert.
QString AtualizaFormaPagamento()
{
    return QStringLiteral("UPDATE TRELM_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
                          "  SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM,\n"
                          "  VALOR = :VALOR, CODIGO_EMPENHO = :CODIGO_EMPENHO, SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
                          "  VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_OCORRENCIA = :VALOR_OCORRENCIA\n"
                          " WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
}

QString ExcluiFormaPagamento()
{
    return QStringLiteral("DELETE FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
}

QString InsereAdiantamento()
{
    return QStringLiteral("INSERT INTO TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
                          "  CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, SEQUENCIAL_TITULO_PAGAR, VALOR_RESSARCIMENTO)\n"
                          "VALUES (:ID_ADIANTAMENTO_NOTA_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :VALOR,\n"
                          "  :ID_ADIANTAMENTO_COMPRA_GADO, :SEQUENCIAL_TITULO_PAGAR, NVL(:VALOR_RESSARCIMENTO, 0))");
}

// Writes the key as well, finding the row by its stored value. VALOR_RESSARCIMENTO is not in the
// list, so an edit keeps the stored amount.
QString AtualizaAdiantamento()
{
    return QStringLiteral("UPDATE TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA SET ID_ADIANTAMENTO_NOTA_ENTRADA = :ID_ADIANTAMENTO_NOTA_ENTRADA,\n"
                          "  SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,\n"
                          "  ID_ADIANTAMENTO_COMPRA_GADO = :ID_ADIANTAMENTO_COMPRA_GADO, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                          " WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = :OLD_ID_ADIANTAMENTO_NOTA_ENTRADA");
}

QString ExcluiAdiantamento()
{
    return QStringLiteral("DELETE FROM TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = :OLD_ID_ADIANTAMENTO_NOTA_ENTRADA");
}

QString InsereOcorrencia()
{
    return QStringLiteral("INSERT INTO TRELM_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, CODIGO_OCORRENCIA, OBSERVACAO,\n"
                          "  VALOR, ID_ACERTO_NOTA_FISCAL, ID_RETENCAO_IVA, ORIGEM, TIPO)\n"
                          "VALUES (:ID_OCORRENCIA_ACERTO, :ID_ACERTO, :DATA, :CODIGO_OCORRENCIA, :OBSERVACAO, :VALOR,\n"
                          "  :ID_ACERTO_NOTA_FISCAL, :ID_RETENCAO_IVA, :ORIGEM, :TIPO)");
}

// The row must still belong to the invoice it was read with, otherwise nothing is updated. NVL on
// both sides lets an occurrence without an invoice match itself (0 = 0), since null = null would
// not be true in SQL. The invoice link itself is not changed.
QString AtualizaOcorrencia()
{
    return QStringLiteral("UPDATE TRELM_PEC.OCORRENCIA_ACERTO SET ID_ACERTO = :ID_ACERTO, DATA = :DATA,\n"
                          "  CODIGO_OCORRENCIA = :CODIGO_OCORRENCIA, OBSERVACAO = :OBSERVACAO, VALOR = :VALOR,\n"
                          "  ID_RETENCAO_IVA = :ID_RETENCAO_IVA, ORIGEM = :ORIGEM, TIPO = :TIPO\n"
                          " WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO\n"
                          "   AND NVL(ID_ACERTO_NOTA_FISCAL, 0) = NVL(:OLD_ID_ACERTO_NOTA_FISCAL, 0)");
}

QString ExcluiOcorrencia()
{
    return QStringLiteral("DELETE FROM TRELM_PEC.OCORRENCIA_ACERTO WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO");
}

} // namespace trelm::invoicing::pagamento_acerto_sql
