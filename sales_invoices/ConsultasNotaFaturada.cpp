/*
 * Builds the SQL text for the notes of one loading: the list shown in the window, its write-back,
 * the totals and checks around it, and the receivables printed as duplicates. Nothing is executed
 * here; each function returns a statement whose placeholders the caller binds by name. Two column
 * tables drive the note itself: kColunasNota feeds the SELECT, kColunasGravadas the INSERT and
 * UPDATE, so a column added only to the first is read but not written back. Three of the four
 * duplicate statements share one body and differ just in how a receivable is tied to a note.
 */
#include "sales_invoices/ConsultasNotaFaturada.h"

namespace trelm::sales_invoices {

namespace {

// The note's own columns the window and its dialogs read.
const char* const kColunasNota[] = {
    "SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA",
    "DATA_EMISSAO", "TOTAL_PRODUTOS", "VALOR_TOTAL", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO",
    "SEQUENCIAL_ROMANEIO", "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE",
    "FRETE", "OBSERVACOES", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE",
    "ORIGEM", "ID_NOTA_FISCAL", "OBSERVACOES_LIVROS_FISCAIS", "OBSERVACOES_ADICIONAIS", "DESCONTO",
    "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_ICMS_ST", "DATA_CANCELAMENTO", "USUARIO_CANCELAMENTO"};

// What Upd_Nota_Fiscal writes besides the two identifiers.
const char* const kColunasGravadas[] = {
    "NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA", "DATA_EMISSAO",
    "TOTAL_PRODUTOS", "VALOR_TOTAL", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "SITUACAO",
    "SEQUENCIAL_ROMANEIO", "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE",
    "FRETE", "OBSERVACOES", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO", "SELO_FISCAL",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE"};

// Gives the bind expression of a written column. The two dates go through TRUNC so that they are
// stored without a time of day: DATA_SAIDA becomes TRUNC(:DATA_SAIDA), while MARCA becomes :MARCA.
QString valor(const char* coluna)
{
    const QString c = QString::fromLatin1(coluna);
    if (c == QLatin1String("DATA_SAIDA") || c == QLatin1String("DATA_EMISSAO"))
        return QStringLiteral("TRUNC(:%1)").arg(c);
    return QLatin1Char(':') + c;
}

} // namespace

// The inner query is wrapped as X so that the two window functions run over the rows left after
// all joins and filters. With notes 101, 102 and 103, each row carries LINHA 3 and MAIOR_NOTA 103.
// Customer, loading, category and company are inner joins, so a note lacking one of them is not
// listed; order, charge species, carrier and country are outer joins and may come back null.
QString SqlNotaFiscal()
{
    // The N. prefix is required: names such as SERIE, ESPECIE and SEQUENCIAL_PEDIDO also exist in
    // the joined tables and would be ambiguous without it.
    QStringList colunas;
    for (const char* c : kColunasNota)
        colunas << QStringLiteral("N.") + QString::fromLatin1(c);
    // EXISTE_TITULO accepts a receivable link with no order as belonging to the note's order; a
    // note without an order counts 0, because comparing with null is never true. The NVL on ORIGEM
    // keeps notes whose origin is null, which a bare <> 'M' would drop.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ X.*, COUNT(*) OVER () LINHA, MAX(X.NOTA_SAIDA) OVER () MAIOR_NOTA FROM (\n"
               "SELECT %1,\n"
               "       P.NUMERO_PEDIDO, NVL(P.MERCADO, 'I') TIPO_MERCADO,\n"
               "       SUBSTR(TRELM_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), 1, 20) CODIGO_NATUREZA_OPERACAO,\n"
               "       SUBSTR(TRELM_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), 1, 20) DESCRICAO_NATUREZA_OPERACAO,\n"
               "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO OPERACAO_PEDIDO, CP.SERIE SERIE_CATEGORIA,\n"
               "       CP.ESPECIE ESPECIE_CATEGORIA, NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL,\n"
               "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,\n"
               "       DECODE(N.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', NULL) DESCRICAO_SITUACAO,\n"
               "       DECODE(EC.TIPO, 'CO', 'Sim', 'Não') BOLETO, DECODE(EC.TIPO, 'CA', 'Sim', 'Não') DUPLICATA,\n"
               "       FU.ALTERAR_NOTA_SAIDA, PA.CODIGO_PAIS, TRELM.SO_NUMERO(E.CNPJ) CNPJ, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n"
               "       (SELECT COUNT(*) FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
               "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "           AND NVL(RT.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO) = N.SEQUENCIAL_PEDIDO) EXISTE_TITULO\n"
               "  FROM TRELM_MAT.NOTA_SAIDA N\n"
               "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
               "  JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
               "  LEFT JOIN TRELM_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS\n"
               "  JOIN TRELM_RH.FUNCIONARIO FU ON FU.USERNAME = USER\n"
               "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
               "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
               "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
               " WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
               "   AND N.SEQUENCIAL_ROMANEIO > 0\n"
               "   AND N.SEQUENCIAL_NOTA_SAIDA > 0\n"
               "   AND NVL(N.ORIGEM, ' ') <> 'M'\n"
               ") X\n"
               " ORDER BY X.NOTA_SAIDA")
        .arg(colunas.join(QStringLiteral(", ")));
}

// One pass over kColunasGravadas fills the three lists, so the nth column of the INSERT lines up
// with its nth value. MARCA, for example, adds "MARCA", ":MARCA" and "MARCA = :MARCA". Columns
// that are only read, such as ORIGEM or VALOR_IPI, are not touched by any of these statements.
dataset::UpdateSql UpdateNotaFiscal()
{
    QStringList colunas, valores, atribuicoes;
    for (const char* c : kColunasGravadas) {
        colunas << QString::fromLatin1(c);
        valores << valor(c);
        atribuicoes << QString::fromLatin1(c) + QStringLiteral(" = ") + valor(c);
    }
    dataset::UpdateSql u;
    // The key is added by hand because kColunasGravadas leaves it out; it must stay first in both
    // the column list and the value list.
    u.insertSql = QStringList{QStringLiteral("INSERT /*PRG#4492*/ INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ") +
                              colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                              QStringLiteral("VALUES (:SEQUENCIAL_NOTA_SAIDA, ") + valores.join(QStringLiteral(", ")) + QLatin1Char(')')};
    // The row is found by the OLD_ value of the key, and the key is not in the SET list, so an
    // update cannot renumber a note.
    u.modifySql = QStringList{QStringLiteral("UPDATE /*PRG#4492*/ TRELM_MAT.NOTA_SAIDA SET ") + atribuicoes.join(QStringLiteral(", ")),
                              QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA")};
    u.deleteSql = QStringList{QStringLiteral("DELETE /*PRG#4492*/ FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA")};
    return u;
}

// An aggregate without GROUP BY returns one row even for a loading without notes, and NVL makes
// that sum 0. The NVL on SITUACAO matters too: null NOT IN (...) is not true, so a note without a
// situation would be lost. Notes of 100 ("I"), 50 ("C") and 30 (null) give 130.
QString SqlTotalRomaneio()
{
    return QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(N.VALOR_TOTAL), 0) VALOR_TOTAL FROM TRELM_MAT.NOTA_SAIDA N\n"
                          " WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')");
}

// Uses the same situation filter as SqlTotalRomaneio, so weight and value cover the same notes.
// Change both together.
QString SqlPesoRomaneio()
{
    return QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
                          "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                          " WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')");
}

// Values are returned as stored, without NVL, so the reader has to expect nulls, and no row at all
// when the company has no parameters.
QString SqlParametrosFaturada()
{
    return QStringLiteral("SELECT /*PRG#4492*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, IMPRIME_TIPO_NOTA,\n"
                          "       IMPRIME_IPI_NOTA, DESCONTO_FRETE_ITEM, CFOP_FRETE_DE, CFOP_FRETE_FE, FORNECEDOR_FRETE,\n"
                          "       TRAVAR_FAT_VALOR_DIVERGENTE\n"
                          "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

// Returns the loading itself or nothing. The tax ids on both sides pass through the same function,
// so they are compared in one form. EXISTS keeps the result to a single row when several companies
// match, which a join would multiply.
QString SqlRomaneioTransportadora()
{
    return QStringLiteral("SELECT /*PRG#4492*/ R.SEQUENCIAL_ROMANEIO FROM TRELM_VEN.ROMANEIO R\n"
                          "  JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
                          "  JOIN TRELM_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"
                          " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_FIS.EMPRESA E WHERE E.RAMO_ATIVIDADE = 'TRAN'\n"
                          "                  AND TRELM.SO_NUMERO(E.CNPJ) = TRELM.SO_NUMERO(ET.CPF_CNPJ))");
}

// Counts orders, not notes, so it also answers for a loading that has not been invoiced. An order
// without a representative is dropped by the inner join, and the result is one row holding 0 when
// nothing matches.
QString SqlVerificaMarchant()
{
    return QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM TRELM_VEN.PEDIDO P\n"
                          "  JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                          " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND RP.ID_TIPO_COMISSAO = 3");
}

// Climbs from the lot through its order item to the order, where the loading is recorded. A lot
// counts only when it is both marked as distributed and tied to an item of an issued product exit.
QString SqlDistribuido()
{
    return QStringLiteral("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM TRELM_VEN.ITEM_PEDIDO_LOTE L\n"
                          "  JOIN TRELM_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                          "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                          " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND L.DISTRIBUIDO = 1 AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL");
}

// Finds the order's cancelled ("C") or denied ("R") notes. A null situation matches neither, so
// such a note is not returned.
QString SqlVerificaBExcluir()
{
    return QStringLiteral("SELECT /*PRG#4492*/ SEQUENCIAL_NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA\n"
                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO IN ('C', 'R')");
}

// Only "C" is left out, unlike the loading totals: a denied note ("R") is still returned, and so
// is one with a null situation, thanks to the NVL.
QString SqlNotasAtivasPedido()
{
    return QStringLiteral("SELECT /*PRG# 4497*/ SEQUENCIAL_NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA\n"
                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(SITUACAO, ' ') <> 'C'");
}

namespace {

// Number, due date (the original one when the species prints it), value and customer of the
// receivables joined by `relacao`.
QString duplicatas(const QString& relacao)
{
    // The text put in place of %1 must define the alias RT, since the next join reads it. A note
    // with two receivables yields two rows, both repeating VALOR_NOTA, so that column must not be
    // summed. A receivable without a charge species falls to the default of the DECODE and shows
    // DATA_VENCIMENTO.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL VALOR_NOTA, N.CODIGO_CLIENTE,\n"
               "       C.RAZAO_SOCIAL, C.CGC, C.INSCRICAO, C.ENDERECO, C.CIDADE, C.ESTADO, C.CEP,\n"
               "       T.NUMERO_TITULO, DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
               "       T.VALOR\n"
               "  FROM TRELM_MAT.NOTA_SAIDA N\n"
               "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "%1"
               "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               " WHERE NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')")
        .arg(relacao);
}

} // namespace

// Strict link: a receivable related to the order alone, with no note recorded, does not appear.
QString SqlImpressaoDuplicata()
{
    return duplicatas(QStringLiteral("  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"));
}

// The order is used only when the link names no note. For notes 1 and 2 of order 50, a link to
// note 2 prints under note 2 alone, while a link holding just order 50 prints under both. The
// outer parentheses keep the OR inside the join condition.
QString SqlImpressaoDuplicataMetodoC()
{
    return duplicatas(QStringLiteral("  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                     "        OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO))\n"));
}

// Keeps the column names and order of duplicatas(), so change them together. The note number
// stands in as the title number, converted to text, and the emission date as the due date, giving
// one row per note.
QString SqlDuplicataSemTitulo()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.VALOR_TOTAL VALOR_NOTA, N.CODIGO_CLIENTE,\n"
        "       C.RAZAO_SOCIAL, C.CGC, C.INSCRICAO, C.ENDERECO, C.CIDADE, C.ESTADO, C.CEP,\n"
        "       TO_CHAR(N.NOTA_SAIDA) NUMERO_TITULO, N.DATA_EMISSAO DATA_VENCIMENTO, N.VALOR_TOTAL VALOR\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')");
}

// Looks at the order alone and ignores any note recorded in the link, so two notes of one order
// each list all of its receivables. A note without an order gives no row.
QString SqlDuplicataMarchant()
{
    return duplicatas(QStringLiteral("  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"));
}

} // namespace trelm::sales_invoices
