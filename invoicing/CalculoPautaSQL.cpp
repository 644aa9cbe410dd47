/*
 * Supplies the Oracle statements behind the tax-price recalculation as text with named binds;
 * nothing is executed here. Fontes and Romaneio read the price rows and the weighed value the
 * arithmetic needs, and both must get the same porLote to cover the same batches. The updates
 * store results in the settlement, its payment rows, the entry invoice and its species items. The
 * PL/SQL blocks commit by themselves while the other writes hold no COMMIT, so the order of calls
 * decides what can still be rolled back.
 */
#include "invoicing/CalculoPautaSQL.h"

namespace trelm::invoicing::calculo_pauta_sql {

namespace {

// The batches in scope: every batch of the order, or those under key 0 of the key lists.
QString lotes(bool porLote)
{
    // The batch form has no order bind: the batch numbers must already be in CLAUSULA_IN, visible
    // to this session, and an empty list selects nothing. The enclosing statement has to alias
    // LOTE_ABATE as L.
    return porLote ? QStringLiteral("L.ID_LOTE_ABATE IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 0)")
                   : QStringLiteral("L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

} // namespace

// Gives one row per price row and distinct ICMS rate of the order's producer invoices. DISTINCT
// keeps five invoices at the same 12% from returning a price row five times, which would multiply
// its head in AgrupaPauta. The joins are inner, so a price row drops out without an invoice
// species, a tax price in :UF or an invoice with items from a property in :UF. The batch form
// binds :ID_ENTIDADE instead of the order, since its list may span orders.
QString Fontes(bool porLote)
{
    return QStringLiteral(
               "SELECT /*PRG# 3294*/ P.ID_ESPECIE_GADO_NOTA, E.DESCRICAO, NVL(O.FUNRURAL_LIVRE, 0) FUNRURAL_LIVRE,\n"
               "       PA.VALOR, ICM.ALIQUOTA_ICMS, P.ID_LOTE_ABATE, NVL(P.QUANTIDADE, 0) QUANTIDADE,\n"
               "       NVL(P.QUANTIDADE_ACERTO, 0) QUANTIDADE_ACERTO\n"
               "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
               "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
               "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
               "  JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA\n"
               "  JOIN TRELM_PEC.PAUTA_COMPRA_GADO PA ON PA.ESPECIE_PAUTA = P.ID_ESPECIE_GADO_NOTA AND PA.UF = :UF\n"
               "  JOIN (SELECT DISTINCT N.ALIQUOTA_ICMS, C.UF, N.ID_ORDEM_COMPRA_GADO\n"
               "          FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N\n"
               "          JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
               "          JOIN TRELM_FIN.CEP CE ON CE.CEP = PR.CEP\n"
               "          JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
               "         WHERE %1\n"
               "           AND EXISTS (SELECT 1 FROM TRELM_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
               "                        WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR)) ICM\n"
               "    ON ICM.UF = :UF AND ICM.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
               " WHERE %2\n"
               " ORDER BY P.ID_ESPECIE_GADO_NOTA, ICM.ALIQUOTA_ICMS, P.ID_LOTE_ABATE, P.ID_LOTE_ABATE_PRECO")
        .arg(porLote ? QStringLiteral("N.ID_ENTIDADE = :ID_ENTIDADE") : QStringLiteral("N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
             lotes(porLote));
}

QString Romaneio(bool porLote)
{
    // Each row is rounded to cents before the sum, unlike the cuts on the tax-price side: 301.7 kg
    // at 290.55 is 5843.929 and counts 5843.93. NVL turns an empty scope into 0.
    return QStringLiteral("SELECT /*PRG# 3294*/ NVL(SUM(ROUND(P.PESO_LIQUIDO * P.VALOR_UNITARIO / 15, 2)), 0) VALOR_ROMANEIO\n"
                          "  FROM TRELM_PEC.LOTE_ABATE_PRECO P\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
                          " WHERE %1")
        .arg(lotes(porLote));
}

// Only the bind loses its time of day, so stored dates must be at midnight to match. Repeated
// surcharges for a species collapse into one row with the largest value and QUANTIDADE above 1.
QString AcrescimosDoDia()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ A.ID_ESPECIE_GADO, E.DESCRICAO, COUNT(*) QUANTIDADE, MAX(A.VALOR_ACRESCIMO) VALOR_ACRESCIMO\n"
                          "  FROM TRELM_PEC.ACRESCIMO_PAUTA A\n"
                          "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = A.ID_ESPECIE_GADO\n"
                          " WHERE A.DATA = TRUNC(:DATA)\n"
                          " GROUP BY A.ID_ESPECIE_GADO, E.DESCRICAO\n"
                          " ORDER BY A.ID_ESPECIE_GADO");
}

QString ExisteAcrescimo()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ COUNT(*) FROM TRELM_PEC.ACRESCIMO_PAUTA WHERE DATA = TRUNC(:DATA)");
}

QString RegiaoUf()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ TO_CHAR(CODIGO_REGIAO_UF) FROM TRELM_MAT.ESTADO WHERE UF = :UF");
}

QString UfEmpresa()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ UF FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

QString LotesAbatidosAcerto()
{
    // An order with several receipts would repeat its batches, hence DISTINCT; an order without a
    // receipt drops them.
    return QStringLiteral("SELECT /*PRG# 3294*/ DISTINCT L.ID_LOTE_ABATE FROM TRELM_PEC.ACERTO_LOTE AL\n"
                          "  JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
                          "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                          "  JOIN TRELM_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
                          " WHERE AL.ID_ACERTO = :ID_ACERTO AND L.SITUACAO_LOTE = 'C'\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_PEC.CARCACA_PESAGEM CP)\n"
                          " ORDER BY L.ID_LOTE_ABATE");
}

QString IntegralLote()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ INTEGRAL FROM TRELM_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE");
}

// Without the HAVING, a batch with no price rows would still give one row of nulls; with it no row
// comes back.
QString SomaQuantidadesLote()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ SUM(QUANTIDADE) QUANTIDADE, SUM(QUANTIDADE_ACERTO) QUANTIDADE_ACERTO\n"
                          "  FROM TRELM_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE HAVING COUNT(*) > 0");
}

// There is no row limit: the batch's price rows come back in key order and the caller takes the
// first one fetched.
QString PrimeiroPrecoLote(int programa)
{
    return QStringLiteral("SELECT /*PRG# %1*/ QUANTIDADE, QUANTIDADE_ACERTO FROM TRELM_PEC.LOTE_ABATE_PRECO\n"
                          " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY ID_LOTE_ABATE_PRECO")
        .arg(programa);
}

// Lists the payment rows in situation R; LinhasPagamentoNota reads those in C. The outer joins
// keep rows whose form, title type or EMPENHO is not set.
QString FormasPagamento()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.ID_ACERTO, AFP.CODIGO_FORMA_PAGAMENTO,\n"
                          "       AFP.SEQUENCIAL_ESPECIE_TITULO, AFP.DATA, AFP.PERCENTAGEM, AFP.VALOR, AFP.CODIGO_EMPENHO,\n"
                          "       AFP.SITUACAO_PAGAMENTO, F.DESCRICAO \"Forma Pagamento\", ET.CODIGO_ESPECIE \"Especie Titulo\",\n"
                          "       ET.DESCRICAO \"Descrição Espécie Titulo\", EM.DESCRICAO \"Empenho\",\n"
                          "       TO_CHAR(AFP.DATA, 'DD/MM/YYYY') DATA_TEXTO\n"
                          "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
                          "  LEFT JOIN TRELM_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = AFP.CODIGO_FORMA_PAGAMENTO\n"
                          "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = AFP.SEQUENCIAL_ESPECIE_TITULO\n"
                          "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AFP.CODIGO_EMPENHO\n"
                          " WHERE AFP.ID_ACERTO = :ID_ACERTO AND AFP.SITUACAO_PAGAMENTO = 'R'\n"
                          " ORDER BY AFP.ID_ACERTO_FORMA_PAGAMENTO");
}

// The caller supplies the key, and a row must be inserted with situation R to show up in
// FormasPagamento.
QString InsereFormaPagamento()
{
    return QStringLiteral("INSERT INTO TRELM_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
                          "  SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
                          "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
                          "  :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)");
}

// Settlement and situation are not touched, so an edit cannot move a row elsewhere. The OLD_ bind
// takes the key the row already has.
QString AtualizaFormaPagamento()
{
    return QStringLiteral("UPDATE TRELM_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
                          "  SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM,\n"
                          "  VALOR = :VALOR, CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
                          " WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
}

// The COMMIT ends the session's open transaction, so writes made before this call become permanent
// and can no longer be rolled back with later ones.
QString DesfazIrrfCsll()
{
    return QStringLiteral("BEGIN /*PRG# 3294*/ TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;");
}

// Overwrites the same six columns ValoresGravadosAcerto reads; a bind left null clears its column.
QString AtualizaAcerto()
{
    return QStringLiteral("UPDATE /*PRG# 3294*/ TRELM_PEC.ACERTO SET VALOR_BRUTO = :VALOR_BRUTO, ICMS_ORIGEM = :ICMS_ORIGEM,\n"
                          "       ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, VALOR_FUNRURAL = :VALOR_FUNRURAL,\n"
                          "       VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_LIQUIDO = :VALOR_LIQUIDO\n"
                          " WHERE ID_ACERTO = :ID_ACERTO");
}

// Each advance of the invoice under that EMPENHO receives the full value, not a share; with none,
// nothing is written and no error is raised.
QString AtualizaAdiantamentoFunrural()
{
    return QStringLiteral("UPDATE /*PRG# 3294*/ TRELM_PEC.ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :VALOR\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_EMPENHO = :EMPENHO_FUNRURAL");
}

// Touches the invoice header only; the species lines need AtualizaItemEspecie with figures from
// the same calculation, or header and lines disagree.
QString AtualizaNotaEntrada()
{
    return QStringLiteral("UPDATE /*PRG# 3294*/ TRELM_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :VALOR_TOTAL, VALOR_ICMS = :VALOR_ICMS,\n"
                          "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, TOTAL_PRODUTOS = :TOTAL_PRODUTOS\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// Commits like DesfazIrrfCsll, making pending header and item updates permanent.
QString GeraTributacao()
{
    return QStringLiteral("BEGIN /*PRG# 3294*/ TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:SEQUENCIAL_NOTA_ENTRADA,\n"
                          "  :CODIGO_EMPRESA); COMMIT; END;");
}

// Changes existing items only: a species missing from the invoice matches no row. VALOR_TOTAL is
// bound rather than derived, so the caller keeps it consistent with head and unit value.
QString AtualizaItemEspecie()
{
    return QStringLiteral("UPDATE /*PRG# 3294*/ TRELM_PEC.ITEM_ESPECIE_NOTA SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,\n"
                          "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, VALOR_TOTAL = :VALOR_TOTAL\n"
                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO");
}

// Returns each row's percentage with its key, so that a new amount can be split and stored row by
// row through AtualizaValorLinha.
QString LinhasPagamentoNota()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ AFP.ID_ACERTO_FORMA_PAGAMENTO, AFP.PERCENTAGEM\n"
                          "  FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
                          "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.SEQUENCIAL_NOTA_ENTRADA = AFP.SEQUENCIAL_NOTA_ENTRADA\n"
                          "                                       AND ANF.ID_ACERTO = AFP.ID_ACERTO\n"
                          " WHERE ANF.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL AND AFP.SITUACAO_PAGAMENTO = 'C'\n"
                          " ORDER BY AFP.ID_ACERTO_FORMA_PAGAMENTO");
}

QString AtualizaValorLinha()
{
    return QStringLiteral("UPDATE /*PRG# 3294*/ TRELM_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = :VALOR\n"
                          " WHERE ID_ACERTO_FORMA_PAGAMENTO = :ID_ACERTO_FORMA_PAGAMENTO");
}

// The join is inner, so no row comes back when PARAMETROS names no title type.
QString EspecieTituloNaoContabilizar()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ ET.SEQUENCIAL_ESPECIE_TITULO, ET.DESCRICAO\n"
                          "  FROM TRELM_FIN.ESPECIE_TITULO ET\n"
                          "  JOIN TRELM_PEC.PARAMETROS P ON P.ESPECIE_NAO_CONTABILIZAR = ET.SEQUENCIAL_ESPECIE_TITULO\n"
                          " ORDER BY ET.SEQUENCIAL_ESPECIE_TITULO");
}

QString AtualizaIntegralLote(int programa)
{
    return QStringLiteral("UPDATE /*PRG# %1*/ TRELM_PEC.LOTE_ABATE SET INTEGRAL = :INTEGRAL WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE")
        .arg(programa);
}

// This block commits too, so it also ends the caller's transaction.
QString CalculaOutrosImpostos()
{
    return QStringLiteral("BEGIN /*PRG# 3294*/ TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS(:SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;");
}

// An unknown settlement gives no row, which differs from a row holding nulls.
QString ValoresGravadosAcerto()
{
    return QStringLiteral("SELECT /*PRG# 3294*/ VALOR_BRUTO, ICMS_ORIGEM, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, VALOR_ADIANTAMENTO,\n"
                          "       VALOR_LIQUIDO\n"
                          "  FROM TRELM_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO");
}

} // namespace trelm::invoicing::calculo_pauta_sql
