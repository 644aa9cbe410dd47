/*
 * Builds the SQL texts for editing a manual note beyond its lines: tax lines, receivables,
 * referenced documents, containers, and the searches and checks on typed codes. Nothing runs here,
 * and values arrive as named binds whose names differ between texts, so a caller must use the ones
 * in each statement. SqlTributacao and SqlContainer each pair with an Update function whose binds
 * carry the query's field names. The blocks that delete a receivable or a referenced document
 * commit by themselves; the other statements contain no COMMIT and leave that to the caller.
 */
#include "sales_invoices/ConsultasItensNotaAvulsa.h"

namespace trelm::sales_invoices {

// The state is renamed, so the caller reads it as uf_cliente_fornecedor.
QString SqlUfNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ uf uf_cliente_fornecedor FROM TRELM_MAT.NOTA_SAIDA\n"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
}

// Only natures with OPERACAO 'S' are found; another code returns no row. The name comes back as
// NOME with or without upper case, so the caller reads the same field either way.
QString SqlNaturezaSaida(bool maiusculas)
{
    return QStringLiteral("SELECT /*PRG# 4488*/ TIPO_NATUREZA, %1 NOME FROM TRELM_MAT.NATUREZA_OPERACAO\n"
                          " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO AND OPERACAO = 'S'")
        .arg(maiusculas ? QStringLiteral("UPPER(NOME)") : QStringLiteral("NOME"));
}

// The 'S' test on the nature is part of the join, so a tax line whose nature does not match stays
// in the list. Its name is then empty and the joined text ends at the dash, as in "5102 - ",
// because Oracle treats null as empty when joining text. A taxation type outside the CASE, such as
// 4, shows no description.
QString SqlTributacao()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ T.*, N.NOME NOME_NATUREZA_OPERACAO,\n"
        "       T.CODIGO_NATUREZA_OPERACAO || ' - ' || N.NOME CODIGO_NOME_NATUREZA_OPERACAO,\n"
        "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,\n"
        "       CASE T.CODIGO_TIPO_TRIBUTACAO WHEN 1 THEN 'Tributado' WHEN 2 THEN 'Isentas' WHEN 3 THEN 'Outras'\n"
        "            WHEN 5 THEN 'Substituição' END DESCRICAO_TIPO_TRIBUTACAO\n"
        "  FROM TRELM_FIS.TRIBUTACAO_SAIDA T\n"
        "  LEFT JOIN TRELM_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO AND N.OPERACAO = 'S'\n"
        "  LEFT JOIN TRELM_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY T.SEQUENCIAL_TRIBUTACAO_SAIDA");
}

// Writes only the table's own columns; the names and descriptions that SqlTributacao adds are left
// out.
dataset::UpdateSql UpdateTributacao()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral(
        "INSERT INTO TRELM_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO,\n"
        "  CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES, ALIQUOTA_ICMS_CORRESP)\n"
        "VALUES (:SEQUENCIAL_TRIBUTACAO_SAIDA, :SEQUENCIAL_NOTA_SAIDA, :CODIGO_NATUREZA_OPERACAO, :CODIGO_TIPO_IMPOSTO,\n"
        "  :CODIGO_TIPO_TRIBUTACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_DEBITADO, :OBSERVACOES, :ALIQUOTA_ICMS_CORRESP)");
    // The key is in the SET as well, so the WHERE needs the separate :OLD_ value to find the row
    // if the key was changed.
    u.modifySql << QStringLiteral(
        "UPDATE TRELM_FIS.TRIBUTACAO_SAIDA SET SEQUENCIAL_TRIBUTACAO_SAIDA = :SEQUENCIAL_TRIBUTACAO_SAIDA,\n"
        "  SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        "  CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO,\n"
        "  BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA, IMPOSTO_DEBITADO = :IMPOSTO_DEBITADO,\n"
        "  OBSERVACOES = :OBSERVACOES, ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA");
    return u;
}

// A PL/SQL call and not a query, so it returns no rows. The semicolon after END belongs to the
// block and must stay.
QString SqlGeraTributacao()
{
    return QStringLiteral("BEGIN\n  TRELM_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:SEQUENCIAL_NOTA_SAIDA);\nEND;");
}

// The bind is :SEQUENCIAL_NOTA here, not :SEQUENCIAL_NOTA_SAIDA as in SqlGeraTributacao.
QString SqlRateioDesconto()
{
    return QStringLiteral("BEGIN\n  TRELM_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(:SEQUENCIAL_NOTA);\nEND;");
}

// One row always comes back, and a note without discounts gives 0 and not null.
QString SqlSomaDescontosNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ NVL(SUM(VALOR), 0) FROM TRELM_MAT.NOTA_SAIDA_DESCONTO\n"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
}

// Used as a yes or no: 0 means that the tax does not exist, is not flagged for outgoing notes
// (SAIDA = 1) or is not linked to the company's country.
QString SqlTipoImpostoSaida()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM TRELM_FIS.EMPRESA E\n"
                          "  JOIN TRELM_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
                          "  JOIN TRELM_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS\n"
                          "  JOIN TRELM_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO\n"
                          " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND T.SAIDA = 1 AND T.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO");
}

// Leaves out the same five codes as SqlPesquisaTipoImposto, so a typed code finds a description
// only if the search does not exclude it. Country and SAIDA are not tested here;
// SqlTipoImpostoSaida tests those. The two exclusion lists must be changed together.
QString SqlDescricaoTipoImposto()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO FROM TRELM_FIS.TIPO_IMPOSTO\n"
                          " WHERE CODIGO_TIPO_IMPOSTO = :CODIGO AND CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)");
}

// The kind is spliced between quotes in the text and not bound, so any value other than "DE" or
// "EI" is replaced by "FE" before it gets there. An unknown "XX" therefore lists the "FE" natures.
QString SqlPesquisaNaturezaTributacao(const QString& tipoNatureza)
{
    // The kind is one of three fixed words chosen by the caller, never typed text.
    const QString tipo = tipoNatureza == QLatin1String("DE") || tipoNatureza == QLatin1String("EI") ? tipoNatureza : QStringLiteral("FE");
    // The double-quoted alias is the result's column name, accents and case included, so code that
    // reads this column by name must expect "Nome" for "DE" and "Descrição" for the other two.
    const QString nome = tipo == QLatin1String("DE") ? QStringLiteral("\"Nome\"") : QStringLiteral("\"Descrição\"");
    return QStringLiteral("SELECT /*PRG# 4488*/ UPPER(NOME) %1, CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                          "  FROM TRELM_MAT.NATUREZA_OPERACAO\n"
                          " WHERE TIPO_NATUREZA = '%2' AND OPERACAO = 'S'\n"
                          " ORDER BY UPPER(NOME)")
        .arg(nome, tipo);
}

// Offers the taxes of the company's country flagged for outgoing notes, without the codes that
// SqlDescricaoTipoImposto also refuses.
QString SqlPesquisaTipoImposto()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
                          "  FROM TRELM_FIS.EMPRESA E\n"
                          "  JOIN TRELM_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
                          "  JOIN TRELM_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS\n"
                          "  JOIN TRELM_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO\n"
                          " WHERE E.CODIGO_EMPRESA = :codigo_empresa AND T.SAIDA = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)\n"
                          " ORDER BY T.CODIGO_TIPO_IMPOSTO");
}

// The price table is the one named in CONFIG_TRELM, which must hold at most one row for the
// comparison to work. No configured table, no price, or a price of zero all give no row. The
// product is found by its code, not by its internal key.
QString SqlPrecoPauta()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ IP.PRECO FROM TRELM_VEN.ITEM_PRECO IP\n"
                          "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                          " WHERE IP.SEQUENCIAL_TABELA_PRECO = (SELECT TABELA_PAUTA FROM TRELM.CONFIG_TRELM)\n"
                          "   AND IP.PRECO > 0 AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO");
}

// A count of 0 covers both an unknown code and an inactive cost object; the caller cannot tell
// them apart.
QString SqlObjetoCustoAtivo()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM TRELM_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CODIGO AND ATIVO = 1");
}

// Gives 1 or more only when the write-off type exists and is classed 'T'; an unknown id gives 0
// like any other class.
QString SqlTipoBaixaTransferencia()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM TRELM_FIS.TIPO_BAIXA_BEM WHERE ID_TIPO_BAIXA_BEM = :ID AND CLASSIFICACAO = 'T'");
}

QString SqlIdBem() { return QStringLiteral("SELECT /*PRG# 4488*/ ID_BEM FROM TRELM_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM"); }

QString SqlSituacaoPisCofins()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO FROM TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO");
}

// Tests only that a stock record exists for the material in that warehouse. The quantity is not
// looked at, so a record with nothing in stock still counts.
QString SqlEstoqueMaterial()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM TRELM_MAT.ESTOQUE\n"
                          " WHERE CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND CODIGO_MATERIAL = :MATERIAL");
}

// An empty flag comes back as 0, while a code that is not an outgoing nature returns no row at
// all, so the caller has to handle both.
QString SqlCfopCombustivel()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ NVL(CFOP_COMBUSTIVEL, 0) FROM TRELM_MAT.NATUREZA_OPERACAO\n"
                          " WHERE CODIGO_NATUREZA_OPERACAO = :CFOP AND OPERACAO = 'S'");
}

// The ANP data belong to the material, so a product with no material linked returns no row.
QString SqlAnpProduto()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ M.CODIGO_PRODUTO_ANP, M.DESCRICAO_PRODUTO_ANP\n"
                          "  FROM TRELM_VEN.PRODUTO P JOIN TRELM_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                          " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO");
}

// The delete in UpdateItemServico names only the line's own table, so the export data of a line
// are removed by this separate statement, keyed by the line.
QString SqlExcluiExportacaoItem()
{
    return QStringLiteral("DELETE FROM TRELM_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM");
}

// The receivables are reached through the link table, since TITULO_RECEBER is not filtered by note
// directly. The lookups are left joins, so an empty or unknown code does not hide a receivable.
// Descriptions that come from database functions are cut to 40 characters, which also keeps the
// field's width fixed. A receivable without a representative passes 0 to the function instead of
// null.
QString SqlTituloReceberNota()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ T.*, ET.CODIGO_ESPECIE CODIGO_ESPECIE_TITULO, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
        "       EM.DESCRICAO DESCRICAO_EMPENHO, EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, I.DESCRICAO DESCRICAO_INDICE,\n"
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       SUBSTR(TRELM_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO_TITULO,\n"
        "       SUBSTR(TRELM_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       TRELM_FIN.DATA_LIQUIDACAO(T.SEQUENCIAL_TITULO_RECEBER) DATA_LIQUIDACAO,\n"
        "       COALESCE(T.VALOR - T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO\n"
        "  FROM TRELM_FIN.TITULO_RECEBER T\n"
        "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO ET ON ET.CODIGO_ESPECIE = T.CODIGO_ESPECIE\n"
        "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN TRELM_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA_ORIGEM\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");
}

// There is no NVL here, so a note without receivables gives one row holding null, not 0 as
// SqlSomaDescontosNota does. The bind is :sequencial_nota.
QString SqlSomaTitulosNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ SUM(T.VALOR) FROM TRELM_FIN.TITULO_RECEBER T\n"
                          "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                          " WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota");
}

// Read by the receivable's key, so it gives at most one row if that key is unique. An empty
// received value comes back as 0, while the two dates may be null.
QString SqlRecebimentoTitulo()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ TRELM_FIN.DATA_LIQUIDACAO(SEQUENCIAL_TITULO_RECEBER) DATA_LIQUIDACAO,\n"
                          "       NVL(VALOR_RECEBIDO, 0) VALOR_RECEBIDO, DATA_BAIXA\n"
                          "  FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
}

// The link rows refer to the receivable, so they go first; the other way round a foreign key would
// refuse the delete or links would be left without a receivable. The COMMIT also makes permanent
// whatever the same session had pending, so the block must not run in the middle of work that may
// still be rolled back.
QString SqlExcluiTitulo()
{
    return QStringLiteral("BEGIN\n"
                          "  DELETE FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber;\n"
                          "  DELETE FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber;\n"
                          "  COMMIT;\n"
                          "END;");
}

QString SqlDocumentosNota()
{
    // A key is stored as typed: model, series and number are read from it only when they are
    // digits, so one odd key cannot make the whole list fail.
    const QString decodifica = QStringLiteral(
        "LENGTH(D.CHAVE_ACESSO) = 44 AND NVL(LENGTH(LTRIM(SUBSTR(D.CHAVE_ACESSO, 21, 14), '0123456789')), 0) = 0");
    // The first half lists references to documents in NOTA_FISCAL, the second those known only by
    // key. The second requires an empty reference, so no entry shows in both. Of the key,
    // characters 21 to 34 are read: "55001000012345" gives model 55, series 001 and number 12345.
    // LTRIM strips leading digits, so anything left means a character that is not a digit. The
    // test sits in a CASE and not in the WHERE, so an odd key is still listed, with those three
    // fields empty.
    return QStringLiteral(
               "SELECT /*PRG# 4488*/ M.CODIGO MODELO, CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN 'Entrada' ELSE 'Saída' END TIPO_DOCUMENTO,\n"
               "       NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO,\n"
               "       D.ID_NOTA_SAIDA_DOCUMENTOS\n"
               "  FROM TRELM_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
               "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA\n"
               "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
               " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
               "UNION ALL\n"
               "SELECT CASE WHEN %1 THEN SUBSTR(D.CHAVE_ACESSO, 21, 2) END MODELO, 'Terceiro' TIPO_DOCUMENTO,\n"
               "       'NFe' ESPECIE, CASE WHEN %1 THEN SUBSTR(D.CHAVE_ACESSO, 23, 3) END SERIE,\n"
               "       CASE WHEN %1 THEN TO_NUMBER(SUBSTR(D.CHAVE_ACESSO, 26, 9)) END NUMERO_DOCUMENTO,\n"
               "       NULL CATEGORIA, NULL DATA_EMISSAO, NULL VALOR_TOTAL, D.CHAVE_ACESSO, D.ID_NOTA_SAIDA_DOCUMENTOS\n"
               "  FROM TRELM_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
               " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND D.ID_NOTA_FISCAL_REFERENCIADA IS NULL\n"
               "   AND D.CHAVE_ACESSO IS NOT NULL")
        .arg(decodifica);
}

// Removes only the reference, not the document it points to. It commits like SqlExcluiTitulo, so
// the session's pending changes become permanent with it.
QString SqlExcluiDocumentoNota()
{
    return QStringLiteral("BEGIN\n"
                          "  DELETE FROM TRELM_MAT.NOTA_SAIDA_DOCUMENTOS WHERE ID_NOTA_SAIDA_DOCUMENTOS = :id_nota_saida_documentos;\n"
                          "  COMMIT;\n"
                          "END;");
}

// SELECIONAR starts at 0 on every row, so nothing is selected at first. A :categoria of 0 turns
// that filter off, and both ends of the date range are included. Documents the note already
// references are left out by the NOT EXISTS. The last condition keeps a note from referencing
// itself; it is skipped for incoming documents, type 0, and its NVL lets through a document with
// no SEQUENCIAL_NOTA, which a comparison with null would drop.
QString SqlDocumentosReferenciaveis()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ 0 SELECIONAR, NF.ID_NOTA_FISCAL, M.CODIGO MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,\n"
        "       NF.CATEGORIA, NF.DATA_EMISSAO, NF.CHAVE_ACESSO\n"
        "  FROM TRELM_NFE.NOTA_FISCAL NF\n"
        "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        "  JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
        " WHERE E.CODIGO_ENTIDADE = :codigo_entidade\n"
        "   AND (NF.CATEGORIA = :categoria OR :categoria = 0)\n"
        "   AND NF.TIPO_DOCUMENTO = :tipo_documento\n"
        "   AND NF.DATA_EMISSAO BETWEEN :data_inicial AND :data_final\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "                    WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND D.ID_NOTA_FISCAL_REFERENCIADA = NF.ID_NOTA_FISCAL)\n"
        "   AND (NF.TIPO_DOCUMENTO = 0 OR NVL(NF.SEQUENCIAL_NOTA, 0) <> :sequencial_nota_saida)\n"
        " ORDER BY NF.DATA_EMISSAO");
}

// Does not commit, unlike the block that deletes a reference, so the caller must. What is filled
// decides where SqlDocumentosNota shows the row: with the document's id it goes to the first half,
// with only the key to the second, and with neither it is not listed.
QString SqlInsereDocumentoNota()
{
    return QStringLiteral("BEGIN\n"
                          "  INSERT INTO TRELM_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA,\n"
                          "    ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO)\n"
                          "  VALUES (:ID, :SEQUENCIAL_NOTA_SAIDA, :ID_NOTA_FISCAL_REFERENCIADA, :CHAVE_ACESSO);\n"
                          "END;");
}

QString SqlCnpjCliente() { return QStringLiteral("SELECT /*PRG# 4488*/ CGC FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"); }

// The tax numbers to search for must already be in CLAUSULA_IN, in CARACTER under key 0. A note
// matches through its customer's number, the customer's CGC_MATRIZ or its supplier's number, hence
// the left joins to both. The company is not a bind but comes from GET_EMPRESA in the database, so
// it depends on what the session has set there.
QString SqlPesquisaNotaReferenciada(bool comSerie)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG#4331*/ N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NOTA_SAIDA \"Nota Saída\", N.DATA_SAIDA \"Data Saída\",\n"
        "       N.DATA_EMISSAO \"Data Emissão\", N.VALOR_TOTAL \"Valor Total\", N.CODIGO_EMPRESA \"Codigo Empresa\",\n"
        "       N.ID_NOTA_FISCAL \"Id Nota\"\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        " WHERE N.CODIGO_EMPRESA = TRELM.PKG_TRELM.GET_EMPRESA\n"
        "   AND N.SITUACAO NOT IN ('C', 'R')\n"
        "   AND N.ID_NOTA_FISCAL IS NOT NULL\n"
        "   AND (C.CGC IN (SELECT CARACTER FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "        OR C.CGC_MATRIZ IN (SELECT CARACTER FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "        OR F.CGC IN (SELECT CARACTER FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0))\n");
    // :SERIE_REFERENCIADA exists in the text only when `comSerie` is true, so the caller must bind
    // it only then.
    if (comSerie)
        sql += QStringLiteral("   AND N.SERIE = :SERIE_REFERENCIADA\n");
    // Column 2 is the series, so a column added before it would change the order of the list.
    return sql + QStringLiteral(" ORDER BY 2");
}

// Returns the same columns as SqlNotaPorNumero, so a caller can read either result the same way.
QString SqlNotaPorIdNfe()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM TRELM_MAT.NOTA_SAIDA\n"
                          " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
}

// The stored series is turned into a number before the comparison, so "001" matches 1; :SERIE is
// therefore to be bound as a number.
QString SqlNotaPorNumero()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM TRELM_MAT.NOTA_SAIDA\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND NOTA_SAIDA = :NOTA_SAIDA AND ESPECIE = :ESPECIE\n"
                          "   AND TO_NUMBER(SERIE) = :SERIE");
}

QString SqlPesquisaCategoriaEntrada()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\"\n"
                          "  FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY 1");
}

// Outgoing categories come from the orders' table, CATEGORIA_PEDIDO, and not from a table of their
// own as the incoming ones do.
QString SqlPesquisaCategoriaSaida()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\"\n"
                          "  FROM TRELM_VEN.CATEGORIA_PEDIDO ORDER BY 1");
}

// EXISTS is used instead of joins so that an entity that is both supplier and customer, or has
// several such records, is listed once. Entities that are neither are left out.
QString SqlPesquisaEntidadeReferencia()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\" FROM TRELM_VEN.ENTIDADE E\n"
                          " WHERE EXISTS (SELECT 1 FROM TRELM_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)\n"
                          "    OR EXISTS (SELECT 1 FROM TRELM_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)\n"
                          " ORDER BY 2");
}

QString SqlPesquisaPdv()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ CODIGO_PDV \"Código\", NOME \"Nome\", MODELO \"Modelo\", NUMERO_SERIE \"Numero de Série\"\n"
                          "  FROM TRELM_FIN.PDV WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY CODIGO_PDV");
}

// Turns a typed code into the SEQUENCIAL_PDV that SqlCupons filters by. The company is part of the
// search, so the same code in another company is not found.
QString SqlPdv()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ SEQUENCIAL_PDV, NOME FROM TRELM_FIN.PDV\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CODIGO_PDV = :CODIGO_PDV");
}

// The first half lists coupons in status A that a note points to; the second lists notes of model
// 2D with no coupon, and that null test keeps the halves from overlapping. :NUMERO and :ID_NOTA
// each turn their filter off when 0. The till and company parameter joins add no columns, but a
// coupon without either row is left out. Values become text with two decimals, so 1234.5 shows as
// 1234 and 50 with the session's decimal sign between them. ORDER BY 2 sorts by document number
// across both halves.
QString SqlCupons()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ * FROM (\n"
        "SELECT C.ESPECIE \"Espécie\", NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) \"Num. Cupom\",\n"
        "       SUBSTR(NVL(C.SERIE_NFE, C.SERIE), 1, 3) \"Série\", C.DATA_EMISSAO \"Data Emissão\",\n"
        "       TO_CHAR(C.VALOR_LIQUIDO, 'FM999999999D00') \"Valor\", N.ID_NOTA_FISCAL \"Id Nota\"\n"
        "  FROM TRELM_PDV.CUPOM C\n"
        "  JOIN TRELM_PDV.PDV P ON P.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
        "  JOIN TRELM_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.ID_CUPOM = C.ID_CUPOM\n"
        " WHERE NVL(C.MODELO, ' ') <> '55' AND C.SITUACAO = 'A' AND C.SEQUENCIAL_PDV = :SEQUENCIAL_PDV\n"
        "   AND C.DATA_EMISSAO >= :DATA\n"
        "   AND (NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) = :NUMERO OR :NUMERO = 0)\n"
        "   AND (N.ID_NOTA_FISCAL = :ID_NOTA OR :ID_NOTA = 0)\n"
        "UNION ALL\n"
        "SELECT N.ESPECIE, N.NOTA_SAIDA, SUBSTR(TO_CHAR(N.SERIE), 1, 3), N.DATA_EMISSAO, TO_CHAR(N.VALOR_TOTAL, 'FM999999999D00'), N.ID_NOTA_FISCAL\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE N.SITUACAO = 'I' AND N.ID_CUPOM IS NULL AND M.CODIGO = '2D'\n"
        "   AND N.SEQUENCIAL_PONTO_VENDA = :SEQUENCIAL_PDV AND N.DATA_EMISSAO >= :DATA\n"
        "   AND (N.NOTA_SAIDA = :NUMERO OR :NUMERO = 0)\n"
        "   AND (N.ID_NOTA_FISCAL = :ID_NOTA OR :ID_NOTA = 0)\n"
        ") X ORDER BY 2");
}

// Selects exactly the columns that UpdateContainer binds, so a new column has to be added in both.
QString SqlContainer()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ ID_NOTA_SAIDA_ORDEM_SERVICO, SEQUENCIAL_NOTA_SAIDA, NUMERO_OS, NUMERO_CONTAINER, TIPO_CONTAINER\n"
                          "  FROM TRELM_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                          " ORDER BY ID_NOTA_SAIDA_ORDEM_SERVICO");
}

// The update can move a row to another note but not change its key, which appears only in the
// WHERE.
dataset::UpdateSql UpdateContainer()
{
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_MAT.NOTA_SAIDA_ORDEM_SERVICO (ID_NOTA_SAIDA_ORDEM_SERVICO, SEQUENCIAL_NOTA_SAIDA, NUMERO_OS,\n"
                                  "  NUMERO_CONTAINER, TIPO_CONTAINER)\n"
                                  "VALUES (:ID_NOTA_SAIDA_ORDEM_SERVICO, :SEQUENCIAL_NOTA_SAIDA, :NUMERO_OS, :NUMERO_CONTAINER, :TIPO_CONTAINER)");
    u.modifySql << QStringLiteral("UPDATE TRELM_MAT.NOTA_SAIDA_ORDEM_SERVICO SET SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA,\n"
                                  "  NUMERO_OS = :NUMERO_OS, NUMERO_CONTAINER = :NUMERO_CONTAINER, TIPO_CONTAINER = :TIPO_CONTAINER\n"
                                  " WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO");
    return u;
}

// Sorted by description and not by code, so the list reads alphabetically.
QString SqlTipoContainer() { return QStringLiteral("SELECT /*PRG# 4488*/ CODIGO, DESCRICAO FROM TRELM_FIS.V_TIPO_CONTAINER ORDER BY DESCRICAO"); }

} // namespace trelm::sales_invoices
