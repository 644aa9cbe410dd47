/*
 * Builds the statement that reads a manual note's lines and the ones that insert, update and
 * delete them, all from two column lists. A column in the written list is read, inserted and
 * updated; one in the read-only list is only read, except OPERACAO_ST_DIEF, which the update adds
 * by hand. Column names double as bind names, so the fields of the read query match the binds of
 * the update statements. Defaults for empty values are applied on both sides, so changing one side
 * means checking the other.
 */
#include "sales_invoices/ConsultasItemNota.h"

namespace trelm::sales_invoices {

namespace {

// The line's columns written by the editor (the key and OPERACAO_ST_DIEF apart).
const char* const kColunasItem[] = {
    "ADREMICMSRET", "ADREMICMSRETEN", "ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_INT_REDUCAO_DEST_DIFAL",
    "ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_CREDITO_PRESUMIDO_MT", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ICMS_INTER",
    "ALIQUOTA_ICMS_NFE", "ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_IPI_NFE",
    "ALIQUOTA_PERCENTUAL_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_RETENCAO",
    "BASE_CALCULO_COFINS", "BASE_CALCULO_ICMS", "BASE_CALCULO_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
    "BASE_CALCULO_ICMS_UF_DESTINO", "BASE_CALCULO_IPI", "BASE_CALCULO_ISS", "BASE_CALCULO_PIS",
    "BASE_COFINS_MANUAL", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL", "BASE_PIS_MANUAL",
    "COD_AJUSTE_CREDITO_PRESUMIDO", "COD_AJUSTE_ICMS_DESONERADO", "COD_AJUSTE_PRESUMIDO_APURACAO",
    "CODIGO_ALMOXARIFADO", "CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_MATERIAL", "CODIGO_NATUREZA_OPERACAO",
    "CODIGO_NCM", "CODIGO_OBJETO_CUSTO_BEM", "CODIGO_PRODUTO", "CODIGO_PRODUTO_ANP",
    "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_TIPO_CREDITO_PISCOFINS", "CODIGO_UNIDADE_MEDIDA",
    "CRED_PRESUMIDO_PISCOFINS", "CSLL", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "DESCRICAO",
    "DESCRICAO_PRODUTO_ANP", "DESPESAS_ACESSORIAS", "FORMA_CALCULO_DIFAL", "FORMATO_ICMS_ST_RETIDO", "ICMS",
    "ICMS_DIFERIDO", "ID_BEM", "ID_ESPECIE_GADO", "ID_HISTORICO_CRED_PRESUMIDO", "ID_LOCAL_BEM",
    "ID_LOCAL_BEM_ANTERIOR", "ID_NATUREZA_RECEITA_PIS_COFINS", "ID_OBSERVACAO_PIS_COFINS", "ID_TIPO_BAIXA_BEM",
    "INSS", "IPI", "IPI_VALOR", "IRRF", "ISS", "IVA_INCISO", "MODALIDADE_ICMS", "MODALIDADE_ICMS_ST",
    "MOTIVO_DESONERACAO_ICMS", "MOTREDADREM", "NUMERO_DRAWNBACK", "OBJETO_CUSTO_BEM_ANTERIOR",
    "OBSERVACAO_BAIXA_BEM", "OBSERVACAO_LOCAL_BEM", "OBSERVACAO_LOCAL_BEM_ANTERIOR",
    "PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_DESTINO", "PERCENTUAL_ICMS_INTER_PART",
    "PERCENTUAL_INDICE_MISTURA", "PESO", "POSSUI_RESOLUCAO_ICMS_SEFAZ", "QBCMONORET", "QBCMONORETEN",
    "QUANTIDADE", "REDUCAO_BASE_ICMS", "REDUCAO_BASE_ICMS_ST", "RESPONSAVEL_BEM", "RESPONSAVEL_BEM_ANTERIOR",
    "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "SITUACAO_ANTERIOR", "SITUACAO_TRIBUTARIA_COFINS",
    "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS", "TIPO", "TIPO_DEVOLUCAO",
    "UF_CONSUMO", "VALOR_COFINS_NFE", "VALOR_COMBATE_POBREZA", "VALOR_DESONERACAO",
    "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_NFE", "VALOR_ICMS_ST",
    "VALOR_ICMS_ST_RETIDO", "VALOR_IPI_NFE", "VALOR_ISS", "VALOR_PIS_NFE", "VALOR_TOTAL", "VALOR_UNITARIO",
    "VALOR_UNITARIO_PAUTA", "VICMSMONODIF", "VICMSMONOOP", "VICMSMONORET", "VICMSMONORETEN"
};

// Gives the SQL text that stands for a column's value in both the INSERT and the UPDATE. The bind
// carries the column's own name, so QUANTIDADE becomes :QUANTIDADE.
QString valorGravado(const QString& coluna)
{
    // These flags are stored as 0 when left empty. The reading list in colunasLidas has one column
    // more, PERCENTUAL_INDICE_MISTURA, which reads as 0 when empty but is written just as bound.
    static const QStringList zero{QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ"), QStringLiteral("BASE_ICMS_MANUAL"),
                                  QStringLiteral("BASE_ICMS_ST_MANUAL"), QStringLiteral("BASE_PIS_MANUAL"),
                                  QStringLiteral("BASE_COFINS_MANUAL")};
    if (zero.contains(coluna))
        return QStringLiteral("NVL(:%1, 0)").arg(coluna);
    // The same 9 is used when reading, so a row with an empty reason shows the value that a save
    // would store.
    if (coluna == QLatin1String("MOTREDADREM"))
        return QStringLiteral("NVL(:MOTREDADREM, 9)");
    return QLatin1Char(':') + coluna;
}

// The line's columns only read: the key, the DIEF operation the update alone writes, and those
// the database derives.
const char* const kColunasItemLidas[] = {"SEQUENCIAL_ITEM_NOTA_SERVICO", "OPERACAO_ST_DIEF", "CODIGO_BEM", "VALOR_RETENCAO",
                                         "BASE_CREDITO_PRESUMIDO", "VALOR_CREDITO_PRESUMIDO", "VALOR_DESCONTO_RATEIO",
                                         "VALOR_FRETE"};

// The line's own columns as the item query reads them: the description cut to what the editor
// shows, and the flags and the relief reason of older rows with their defaults.
QString colunasLidas()
{
    // Kept apart from the list in valorGravado; a flag added to one needs adding to the other, or
    // it would read and save with different defaults.
    static const QStringList zero{QStringLiteral("POSSUI_RESOLUCAO_ICMS_SEFAZ"), QStringLiteral("BASE_ICMS_MANUAL"),
                                  QStringLiteral("BASE_ICMS_ST_MANUAL"), QStringLiteral("BASE_PIS_MANUAL"),
                                  QStringLiteral("BASE_COFINS_MANUAL"), QStringLiteral("PERCENTUAL_INDICE_MISTURA")};
    QStringList lista;
    // Each computed column is aliased back to its own name, as in "NVL(I.BASE_ICMS_MANUAL, 0)
    // BASE_ICMS_MANUAL". Without the alias the field would lose the name that the update
    // statements bind by.
    const auto le = [&](const char* c) {
        const QString coluna = QString::fromLatin1(c);
        if (zero.contains(coluna))
            lista << QStringLiteral("NVL(I.%1, 0) %1").arg(coluna);
        else if (coluna == QLatin1String("MOTREDADREM"))
            lista << QStringLiteral("NVL(I.MOTREDADREM, 9) MOTREDADREM");
        else if (coluna == QLatin1String("DESCRICAO"))
            lista << QStringLiteral("SUBSTR(I.DESCRICAO, 1, 200) DESCRICAO");
        else
            lista << QStringLiteral("I.") + coluna;
    };
    // A column may stand in only one of the two lists. If it came twice, the outer X.* of
    // SqlItemServico would meet two columns of one name and Oracle would reject the query as
    // ambiguous.
    for (const char* c : kColunasItemLidas)
        le(c);
    for (const char* c : kColunasItem)
        le(c);
    return lista.join(QStringLiteral(", "));
}

} // namespace

// CONTADOR is worked out at each read and not stored: keys 10, 14 and 20 show as 1, 2 and 3, and
// once 14 is deleted, 20 shows as 2. The numbering is done in the inner query so that the outer
// one can sort by it.
QStringList SqlItemServico()
{
    // The entries are lines of one statement and must be joined with a line break or blank between
    // them. The lookups are left joins, so a line with an empty or unknown code is still listed,
    // only without its description. PIS and COFINS share one table, joined twice under SP and SC,
    // and the product is joined only to reach its fiscal classification. CODIGO_BEM_ATUAL is the
    // code the asset has in BEM, next to the CODIGO_BEM read from the line.
    return {
        QStringLiteral("SELECT /*PRG# 4488*/ X.* FROM ("),
        QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR, %1,").arg(colunasLidas()),
        QStringLiteral("       U.DESCRICAO UNIDADE_MEDIDA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, N.NOME DESCRICAO_NATUREZA_OPERACAO,"),
        QStringLiteral("       B.CODIGO_BEM CODIGO_BEM_ATUAL, B.DESCRICAO DESC_BEM, TB.DESCRICAO DESC_TIPO_BAIXA, OC.DESCRICAO DESC_OBJETO_CUSTO,"),
        QStringLiteral("       L.DESCRICAO DESC_LOCAL, SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS,"),
        QStringLiteral("       SC.DESCRICAO DESCRICAO_SITUACAO_COFINS, CF.ID_CLASSIFICACAO_FISCAL, CF.UNIDADE_TRIBUTAVEL,"),
        QStringLiteral("       A.NOME DESCRICAO_ALMOXARIFADO"),
        QStringLiteral("  FROM TRELM_MAT.ITEM_NOTA_SERVICO I"),
        QStringLiteral("  LEFT JOIN TRELM_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA"),
        QStringLiteral("  LEFT JOIN TRELM_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.BEM B ON B.ID_BEM = I.ID_BEM"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.TIPO_BAIXA_BEM TB ON TB.ID_TIPO_BAIXA_BEM = I.ID_TIPO_BAIXA_BEM"),
        QStringLiteral("  LEFT JOIN TRELM_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.LOCAL L ON L.ID_LOCAL = I.ID_LOCAL_BEM"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC ON SC.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_COFINS"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"),
        QStringLiteral("  LEFT JOIN TRELM_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO"),
        QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
        QStringLiteral(") X"),
        QStringLiteral(" ORDER BY X.CONTADOR")};
}

// Fills the three lists in one pass over the written columns, so each value stands at the same
// position as its column in the INSERT. The fields added by the lookups are in no list and are
// therefore not written.
dataset::UpdateSql UpdateItemServico()
{
    QStringList colunas, valores, alteracao;
    for (const char* c : kColunasItem) {
        const QString coluna = QString::fromLatin1(c);
        colunas << coluna;
        valores << valorGravado(coluna);
        alteracao << coluna + QStringLiteral(" = ") + valorGravado(coluna);
    }
    // Added after the loop and only to the update, so an INSERT does not mention this column and
    // the database gives it its initial value.
    alteracao << QStringLiteral("OPERACAO_ST_DIEF = :OPERACAO_ST_DIEF");
    dataset::UpdateSql u;
    // The key is not in the shared list, so it is put first by hand in both halves of the INSERT.
    u.insertSql << QStringLiteral("INSERT /*PRG# 4488*/ INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, %1)")
                       .arg(colunas.join(QStringLiteral(", ")))
                << QStringLiteral("VALUES (:SEQUENCIAL_ITEM_NOTA_SERVICO, %1)").arg(valores.join(QStringLiteral(", ")));
    // The SET does not touch the key; the row is found by its :OLD_ value.
    u.modifySql << QStringLiteral("UPDATE /*PRG# 4488*/ TRELM_MAT.ITEM_NOTA_SERVICO SET %1").arg(alteracao.join(QStringLiteral(", ")))
                << QStringLiteral(" WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO");
    u.deleteSql << QStringLiteral("DELETE /*PRG# 4488*/ FROM TRELM_MAT.ITEM_NOTA_SERVICO")
                << QStringLiteral(" WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO");
    return u;
}

} // namespace trelm::sales_invoices
