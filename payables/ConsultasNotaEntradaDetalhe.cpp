/*
 * Supplies the SQL texts of the invoice editor: line, tax and payable lists, look-ups of typed
 * codes, blocks that run tax procedures, and pick lists. The functions keep no state and run
 * nothing; each returns a fixed text, which in a few cases a flag extends with a further fixed
 * condition. Values never enter the text, so the caller has to bind every parameter the text
 * names, including those a flag brings in. Statements come back as a list of lines, and pick lists
 * as one string whose quoted column aliases serve as headings. Look-ups and pick lists on the same
 * table often share conditions, and these should be changed together.
 */
#include "payables/ConsultasNotaEntradaDetalhe.h"

namespace trelm::payables {

namespace {
// Decodes the text as UTF-8 and cuts it at each line feed, one list entry per line. The texts end
// without a line feed, as a final one would add an empty entry.
QStringList linhas(const char* texto)
{
    return QString::fromUtf8(texto).split('\n');
}
} // namespace

// The joins are outer ones, so an item without a unit, a tax situation or a classification still
// appears, with null descriptions. The one PIS/COFINS description is looked up by the PIS
// situation; the COFINS code is returned without a description of its own.
QStringList SqlItemNota()
{
    // "Valor Total" is worked out on each read: price times weight when the unit is exactly 'KG',
    // price times quantity for any other unit or none. With price 5, weight 200 and quantity 10 it
    // gives 1000 for 'KG' and 50 otherwise. Null factors count as 0. QUANTIDADE_TOTAL is a window
    // sum, so every row carries the total of the whole invoice and no second query is needed.
    return linhas(
        "SELECT I.ID_ITEM_DESCRICAO_NOTA, I.SEQUENCIAL_NOTA_ENTRADA, I.DESCRICAO, I.DESCRICAO_ITEM,\n"
        "       I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.PESO, I.VALOR_UNITARIO, I.VALOR_TOTAL_ITEM,\n"
        "       I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS, I.REDUCAO_ICMS, I.SITUACAO_TRIBUTARIA_IPI, I.ALIQUOTA_IPI,\n"
        "       I.VALOR_IPI, I.ALIQUOTA_IPI_NFE, I.CODIGO_NATUREZA_OPERACAO, I.ICMS_DIFERIDO, I.ID_ESPECIE_GADO,\n"
        "       I.SITUACAO_TRIBUTARIA_ICMS, I.CODIGO_BASE_CREDITO_PISCOFINS, I.CODIGO_TIPO_CREDITO_PISCOFINS,\n"
        "       I.SITUACAO_TRIBUTARIA_PIS, I.SITUACAO_TRIBUTARIA_COFINS, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS,\n"
        "       I.ALIQUOTA_PERCENTUAL_PIS, I.ALIQUOTA_PERCENTUAL_COFINS, I.CRED_PRESUMIDO_PISCOFINS, I.VALOR_PIS_NFE,\n"
        "       I.VALOR_COFINS_NFE, SUBSTR(I.DESCRICAO, 1, 250) DESCRICAO_ITEM_GRADE,\n"
        // The classification is kept by its key: code and description are read back from it.
        "       I.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_CLASSIFICACAO CODIGO_CLASSIFICACAO_FISCAL,\n"
        "       SUBSTR(CF.DESCRICAO, 1, 254) DESCRICAO_CLASSIFICACAO_FISCAL,\n"
        "       U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, S.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS_COFINS,\n"
        "       NVL(I.VALOR_UNITARIO, 0) * DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', NVL(I.PESO, 0), NVL(I.QUANTIDADE, 0))\n"
        "         \"Valor Total\",\n"
        "       SUM(NVL(I.QUANTIDADE, 0)) OVER () QUANTIDADE_TOTAL\n"
        "  FROM TRELM_PEC.ITEM_DESCRICAO_NOTA I\n"
        "  LEFT JOIN TRELM_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS\n"
        "  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = I.ID_CLASSIFICACAO_FISCAL\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY I.ID_ITEM_DESCRICAO_NOTA");
}

// The species is an inner join, so an item whose species is not found is left out, while a missing
// unit or tax situation only leaves its description null. Unlike in SqlItemNota, the total is
// quantity times price whatever the unit is: 10 head at 1500 give 15000, and the weight plays no
// part. The species name is returned under two column names.
QStringList SqlItemEspecieNota()
{
    return linhas(
        "SELECT I.*, E.DESCRICAO, E.DESCRICAO DESCRICAO_ESPECIE, U.DESCRICAO DESC_UNIDADE_MEDIDA,\n"
        "       NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) \"TOTAL DOS PRODUTOS\",\n"
        "       S.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO DESCRICAO_SITUACAO_IPI,\n"
        "       SP.DESCRICAO DESCRICAO_SITUACAO_PIS_COFINS\n"
        "  FROM TRELM_PEC.ITEM_ESPECIE_NOTA I\n"
        "  JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
        "  LEFT JOIN TRELM_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY I.ID_ITEM_ESPECIE_NOTA");
}

// Reads the view, not the table, and keeps tax types 1 and 2 only. The order by operation nature
// first keeps the lines of one nature together.
QStringList SqlTributacaoNota()
{
    return linhas(
        "SELECT T.*\n"
        "  FROM TRELM_MAT.V_TRIBUTACAO_ENTRADA T\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND T.CODIGO_TIPO_IMPOSTO IN (1, 2)\n"
        "   AND T.CODIGO_TIPO_TRIBUTACAO IN (1, 2, 3, 4, 5)\n"
        " ORDER BY T.CODIGO_NATUREZA_OPERACAO, T.CODIGO_TIPO_IMPOSTO, T.SEQUENCIAL_TRIBUTACAO_ENTRADA");
}

// For country 55 the tax types 1 and 2 are left out, which are the ones SqlTributacaoNota lists;
// for another country every type is shown. A null :CODIGO_PAIS makes the comparison unknown, so
// types 1 and 2 are left out then too. TOTAL_IMPOSTOS repeats the sum of all returned lines on
// each row, with null credits taken as 0.
QStringList SqlOutraTributacao()
{
    return linhas(
        "SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SEQUENCIAL_NOTA_ENTRADA, T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO,\n"
        "       TI.DESCRICAO NOME_IMPOSTO, T.CODIGO_NATUREZA_OPERACAO, N.NOME NOME_NATUREZA, T.BASE_CALCULO,\n"
        "       T.ALIQUOTA, T.IMPOSTO_CREDITADO, T.ORIGEM,\n"
        "       SUM(NVL(T.IMPOSTO_CREDITADO, 0)) OVER () TOTAL_IMPOSTOS\n"
        "  FROM TRELM_MAT.TRIBUTACAO_ENTRADA T\n"
        "  LEFT JOIN TRELM_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  LEFT JOIN TRELM_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND T.CODIGO_TIPO_TRIBUTACAO = 1\n"
        "   AND (:CODIGO_PAIS <> 55 OR T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2))\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.SEQUENCIAL_TRIBUTACAO_ENTRADA");
}

// Both halves of the union are built from the same column and join texts, so their columns stay
// equal in number and order; a column added to the shared text reaches both. The tax number is the
// supplier's or else the client's. Above 11 digits it goes through FORMATA_CNPJ; otherwise it is
// padded to 11 and punctuated, so 1234567890 becomes 012.345.678-90.
QStringList SqlTituloPagarNota()
{
    // The invoice's own payables (without instalment rows) and those that pay part of it through
    // TRELM_MAT.VENCIMENTOS_NOTA, with the part they pay.
    const char* const colunas =
        "       T.*, ES.DESCRICAO DESCRICAO_ESPECIE, I.DESCRICAO DESCRICAO_INDICE,\n"
        "       DECODE(T.CODIGO_FORNECEDOR, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
        "       DECODE(SIGN(LENGTH(NVL(F.CGC, C.CGC)) - 11), 1, TRELM.FORMATA_CNPJ(NVL(F.CGC, C.CGC)),\n"
        "              SUBSTR(LPAD(NVL(F.CGC, C.CGC), 11, '0'), 1, 3) || '.' || SUBSTR(LPAD(NVL(F.CGC, C.CGC), 11, '0'), 4, 3)\n"
        "              || '.' || SUBSTR(LPAD(NVL(F.CGC, C.CGC), 11, '0'), 7, 3) || '-'\n"
        "              || SUBSTR(LPAD(NVL(F.CGC, C.CGC), 11, '0'), 10, 2)) CGC_FORNECEDOR,\n"
        "       SUBSTR(TRELM_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), 1, 40) DESCRICAO_TITULO,\n"
        "       TRELM_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO_TITULO,\n"
        "       N.NOTA_ENTRADA, N.DATA_EMISSAO DATA_EMISSAO_NOTA, B.NOME NOME_BANCO\n";
    // These joins refer to the alias T, so each half must name TITULO_PAGAR as T before them. The
    // user needs permission for both the payable's company and its local company; when the local
    // one is null the payable's own company is tested again. The name and tax number columns rely
    // on supplier and client being outer joins, since a payable may have just one of them.
    const char* const juncoes =
        "  JOIN TRELM_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND TRELM.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        "  JOIN TRELM_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA)\n"
        "   AND TRELM.PERMISSAO_EMPRESA(EL.CODIGO_EMPRESA) = 1\n"
        "  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n";
    // NOT EXISTS keeps a payable that has instalment rows out of the first half; it comes only
    // from the second, once for each of its rows for this invoice. VALOR_TITULO differs between
    // the halves: a payable of 1000 that pays 300 of this invoice shows 300. Binding 0 as
    // :CODIGO_EMPRESA switches the company condition off. The outer SELECT lets the ORDER BY name
    // columns of the whole union. The UTF-8 buffer lives until the full expression ends, long
    // enough for linhas to copy it.
    return linhas((QStringLiteral(
        "SELECT /*PRG# 3337*/ * FROM (\n"
        "SELECT T.VALOR VALOR_TITULO,\n") + QString::fromUtf8(colunas) + QStringLiteral(
        "  FROM TRELM_FIN.TITULO_PAGAR T\n") + QString::fromUtf8(juncoes) + QStringLiteral(
        "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
        "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   AND (:CODIGO_EMPRESA = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "UNION ALL\n"
        "SELECT V.VALOR_PAGO VALOR_TITULO,\n") + QString::fromUtf8(colunas) + QStringLiteral(
        "  FROM TRELM_MAT.VENCIMENTOS_NOTA V\n"
        "  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n") +
        QString::fromUtf8(juncoes) + QStringLiteral(
        "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND (:CODIGO_EMPRESA = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        ") X ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR")).toUtf8().constData());
}

// Only settlements in situation 'C' are listed. The net value is returned twice, under its own
// name and as "Valor Total". Order, property, owner and invoice are outer joins, so a settlement
// lacking one of them is still shown.
QStringList SqlAcertoNota()
{
    // The whole producer-invoice list is read: writing back a cut list would lose numbers.
    return linhas(
        "SELECT /*PRG# 3337*/ DISTINCT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO,\n"
        "       A.DATA, A.USUARIO, A.ID_PROPRIEDADE_RURAL, P.INSCRICAO_PRODUTOR, P.DESCRICAO,\n"
        "       A.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL,\n"
        "       A.VALOR_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_DESPESAS, A.VALOR_LIQUIDO, A.VALOR_LIQUIDO \"Valor Total\",\n"
        "       A.NOTA_FISCAL_PRODUTOR, A.DATA_ICMS, A.ESPECIE_ICMS, A.CIDADE_ICMS, A.ENCERRADO, A.SITUACAO_ACERTO,\n"
        "       A.CANCELADO\n"
        "  FROM TRELM_PEC.ACERTO A\n"
        "  LEFT JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "  LEFT JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND A.SITUACAO_ACERTO = 'C'\n"
        " ORDER BY A.ID_ACERTO");
}

// Has no condition on the situation, so it can return settlements that SqlAcertoNota leaves out.
// An invoice without settlements gives no row, and with several the lowest ID_ACERTO comes first.
QStringList SqlConsultaAcerto()
{
    return linhas(
        "SELECT A.ENCERRADO FROM TRELM_PEC.ACERTO A\n"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY A.ID_ACERTO");
}

// A sum without GROUP BY returns one row in every case. When no calculated line of type 5 or 11
// exists, VALOR is null and not 0, and the reader has to allow for that.
QStringList SqlOutrosImpostos()
{
    return linhas(
        "SELECT SUM(T.IMPOSTO_CREDITADO) VALOR FROM TRELM_MAT.TRIBUTACAO_ENTRADA T\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND T.IMPOSTO_CALCULADO = 1 AND T.CODIGO_TIPO_IMPOSTO IN (11, 5)");
}

// The switches come back as stored, so they may be null, and a company without parameters gives no
// row at all.
QStringList SqlParametrosNota()
{
    return linhas(
        "SELECT P.UTILIZA_NFE, P.IDENTIFICACAO_AMBIENTE_NFE, P.CONTROLA_NUMERACAO_NOTA\n"
        "  FROM TRELM_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// The block commits, which ends the whole transaction of the session: work pending on the same
// connection is made permanent with it and can't be rolled back afterwards. The same holds for the
// three blocks that follow. The invoice must already be written where this session can see it.
QStringList SqlTributacaoUruguai()
{
    return linhas(
        "begin\n"
        "  trelm_mat.pkg_tributacao_entrada.gera_tributacao_uruguai(p_sequencial_nota_entrada => "
        ":p_sequencial_nota_entrada);\n"
        "  commit;\n"
        "end;");
}

// The invoice is passed by position here, and the bind has no "p_" prefix as in the block before,
// so the two can't share their binding code unchanged.
QStringList SqlCalculaOutrosImpostos()
{
    return linhas(
        "begin \n"
        "trelm_mat.pkg_tributacao_entrada.calcula_outros_impostos(:sequencial_nota_entrada); \n"
        "commit; \n"
        "end; ");
}

// The binds are :NOTA_ENTRADA and :CODIGO_EMPRESA, not the :SEQUENCIAL_NOTA_ENTRADA of the
// queries. The third argument is fixed at 1 in the text.
QStringList SqlGeraTributacaoFaturamento()
{
    return linhas("BEGIN\n"
                  "TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:NOTA_ENTRADA, :CODIGO_EMPRESA, 1);\n"
                  "COMMIT;\n"
                  "END;");
}

// Takes the same two binds as SqlGeraTributacaoFaturamento, but its procedure has no third
// argument.
QStringList SqlGeraTributacaoAvulsa()
{
    return linhas("BEGIN\n"
                  "TRELM_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:NOTA_ENTRADA, :CODIGO_EMPRESA);\n"
                  "COMMIT;\n"
                  "END;");
}

// The company refers to its country by ID_PAIS, while SqlOutraTributacao, SqlTipoImpostoPais and
// PesquisaTipoImposto expect CODIGO_PAIS; this look-up turns one into the other. A company without
// a country gives no row.
QStringList SqlPaisEmpresa()
{
    return linhas(
        "SELECT P.CODIGO_PAIS FROM TRELM_FIS.PAIS P, TRELM_FIS.EMPRESA E\n"
        " WHERE P.ID_PAIS = E.ID_PAIS AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Reads the stored row, so edits not yet written to the database are not seen.
QStringList SqlUsoInternoSituacao()
{
    return linhas(
        "SELECT USO_INTERNO, SITUACAO FROM TRELM_MAT.NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

// Counts other invoices of the supplier with the same number; company, species and series play no
// part. The invoice being edited is excluded by its key. For a new one the key is null, and a
// comparison with null would match no row and always count 0, so NVL turns it into -1 and all
// stored invoices are compared.
QStringList SqlNotaDuplicada()
{
    return linhas(
        "SELECT COUNT(*) FROM TRELM_MAT.NOTA_ENTRADA\n"
        " WHERE NOTA_ENTRADA = :NOTA_ENTRADA AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        "   AND SEQUENCIAL_NOTA_ENTRADA <> NVL(:SEQUENCIAL_NOTA_ENTRADA, -1)");
}

// Gives one row per operation nature used in the invoice's tax lines, so an invoice with mixed
// natures returns several rows and one without tax lines returns none.
QStringList SqlNaturezasNota()
{
    return linhas(
        "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO FROM TRELM_MAT.TRIBUTACAO_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_NATUREZA_OPERACAO IS NOT NULL\n"
        " ORDER BY 1");
}

// Accepts natures of operation 'E' only: an existing code of another operation gives no row, just
// like an unknown one. PesquisaNatureza offers by the same rule.
QStringList SqlNaturezaOperacao()
{
    return linhas(
        "SELECT NOME, TIPO_NATUREZA FROM TRELM_MAT.NATUREZA_OPERACAO\n"
        " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO AND OPERACAO = 'E'");
}

// The state comes from the city of the rural property's postal code, and from the supplier's
// entity only when that finds none. A null or 0 property means any property of the entity, and MAX
// then reduces several states to one: properties in GO and MT give MT, while binding the one in GO
// gives GO. Without MAX, several properties would make the scalar subquery fail.
QStringList SqlUFFornecedor()
{
    return linhas(
        "SELECT NVL((SELECT MAX(C.UF) FROM TRELM_PEC.PROPRIEDADE_RURAL P, TRELM_FIN.CEP CP, TRELM_FIN.CIDADE C\n"
        "             WHERE P.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "               AND (P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL OR NVL(:ID_PROPRIEDADE_RURAL, 0) = 0)\n"
        "               AND CP.CEP = P.CEP AND C.ID_CIDADE = CP.CODIGO_CIDADE),\n"
        "           (SELECT MAX(E.UF) FROM TRELM_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)) UF\n"
        "  FROM TRELM_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
}

// ID_ENTIDADE is returned as well because PesquisaPropriedadeRural binds it to list the supplier's
// properties.
QStringList SqlFornecedor()
{
    return linhas(
        "SELECT RAZAO_SOCIAL, CGC, ID_ENTIDADE FROM TRELM_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
}

// An inactive category gives no row, the same condition PesquisaCategoria applies, so a typed code
// and a picked one follow one rule.
QStringList SqlNomeCategoriaAtiva()
{
    return linhas(
        "SELECT DESCRICAO FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND ATIVA = 1");
}

// Null switches are read as 0, except METODO_PIS_COFINS, which can come back null. There is no
// condition, so the settings hold for all companies.
QStringList SqlConfigNota()
{
    return linhas(
        "SELECT NVL(VALOR_LIQUIDO_TOTAL_NOTA, 0) VALOR_LIQUIDO_TOTAL_NOTA, NVL(INTEGRACAO_INAC, 0) INTEGRACAO_INAC,\n"
        "       NVL(DOCUMENTO_NOTA_ENTRADA, 0) DOCUMENTO_NOTA_ENTRADA,\n"
        "       NVL(VISUALIZA_NUMERO_COMPLEMENTO, 0) VISUALIZA_NUMERO_COMPLEMENTO,\n"
        "       NVL(UTILIZA_OBJETO_CUSTO_ENTRADA, 0) UTILIZA_OBJETO_CUSTO_ENTRADA, METODO_PIS_COFINS\n"
        "  FROM TRELM.CONFIG_TRELM");
}

// The owner is an outer join: an order without one still gives its currency, with a null NOME.
QStringList SqlOrdemCompraNota()
{
    // An order whose currency is not found yields no row.
    return linhas(
        "SELECT P.NOME, O.CODIGO_INDICE, I.DESCRICAO DESCRICAO_INDICE\n"
        "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O\n"
        "  JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = O.CODIGO_INDICE\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
        " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

// Always returns one row, and 0 means the empenho can't be used. It must be active, and its
// account must have no child accounts and belong to the company or to one that has it as a branch.
// If both hold the account the count is above 1, so the test is for more than 0, not for exactly
// 1.
QStringList SqlEmpenhoContaContabil()
{
    return linhas(
        "SELECT COUNT(*) QUANTIDADE\n"
        "  FROM TRELM_GER.EMPENHO E, TRELM_FIS.CONTA_CONTABIL C\n"
        " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
        "   AND NVL(E.ATIVO, 0) = 1\n"
        "   AND C.CONTA = E.CODIGO_EMPENHO\n"
        "   AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0\n"
        "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
        "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))");
}

// A count of 0 means that PesquisaObjetoCusto(true) would have nothing to offer for the same
// :CONTA.
QStringList SqlObjetosCustoConta()
{
    return linhas("SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CONTA = :CONTA");
}

// Derives the ICMS situation from the invoice in steps: the state of origin, then the nature for
// inside or outside the company's state, then the ICMS group item for that nature and the state's
// region. Several group items may match; they come in key order, so the first row is a stable
// choice.
QStringList SqlSituacaoIcmsPadrao()
{
    // The property's city takes precedence over the invoice's own state. With an invoice in MT, a
    // property in GO and a company in GO, the nature for inside the state is used. A company
    // without parameters gets a null nature, and an origin without a state a null region; either
    // one fails the inner join to the group items, so no row is returned. The region is turned
    // into text to be compared with DESTINO.
    return linhas(
        "SELECT S.CODIGO_SITUACAO_TRIBUTARIA, S.DESCRICAO\n"
        "  FROM (SELECT CASE WHEN P.CODIGO_EMPRESA IS NULL THEN NULL\n"
        "                    WHEN NVL(C.UF, N.UF) = E.UF THEN P.NATUREZA_DENTRO_ESTADO\n"
        "                    ELSE P.NATUREZA_FORA_ESTADO END NATUREZA,\n"
        "               TO_CHAR(ES.CODIGO_REGIAO_UF) REGIAO\n"
        "          FROM TRELM_MAT.NOTA_ENTRADA N\n"
        "          JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "          LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
        "          LEFT JOIN TRELM_FIN.CEP CP ON CP.CEP = PR.CEP\n"
        "          LEFT JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CP.CODIGO_CIDADE\n"
        "          LEFT JOIN TRELM_MAT.ESTADO ES ON ES.UF = NVL(C.UF, N.UF)\n"
        "          LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X\n"
        "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS G ON G.CODIGO_NATUREZA_OPERACAO = X.NATUREZA AND G.DESTINO = X.REGIAO\n"
        "  JOIN TRELM_FIS.SITUACAO_TRIBUTARIA S ON S.CODIGO_SITUACAO_TRIBUTARIA = G.CODIGO_SITUACAO_TRIBUTARIA\n"
        " ORDER BY G.SEQUENCIAL_ITEM_GRUPO_ICMS");
}

// The three situation look-ups, for ICMS, IPI and PIS/COFINS, use the same bind name :CODIGO and
// return DESCRICAO and CODIGO_TIPO_TRIBUTACAO, so one routine can serve them all. An unknown code
// gives no row.
QStringList SqlSituacaoIcms()
{
    return linhas(
        "SELECT DESCRICAO, CODIGO_TIPO_TRIBUTACAO FROM TRELM_FIS.SITUACAO_TRIBUTARIA\n"
        " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO");
}

QStringList SqlSituacaoIpi()
{
    return linhas(
        "SELECT DESCRICAO, CODIGO_TIPO_TRIBUTACAO FROM TRELM_FIS.SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE CODIGO_SITUACAO_IPI = :CODIGO");
}

// Does not filter by OPERACAO but returns it, so a caller can tell a code of another operation
// from an unknown one. PesquisaSituacaoPisCofins offers only those of operation 'E'.
QStringList SqlSituacaoPisCofins()
{
    return linhas(
        "SELECT OPERACAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, SUBSTR(DESCRICAO, 1, 254) DESCRICAO\n"
        "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO");
}

QStringList SqlEspecieGado()
{
    return linhas("SELECT DESCRICAO, CODIGO_UNIDADE_MEDIDA FROM TRELM_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO");
}

// Gives a row only when the tax type is assigned to the country with ENTRADA = 1, so a type that
// exists but is not assigned looks the same as an unknown one.
QStringList SqlTipoImpostoPais()
{
    return linhas(
        "SELECT T.DESCRICAO FROM TRELM_FIS.PAIS P, TRELM_FIS.PAIS_TIPO_IMPOSTO PT, TRELM_FIS.TIPO_IMPOSTO T\n"
        " WHERE PT.ID_PAIS = P.ID_PAIS AND T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO AND PT.ENTRADA = 1\n"
        "   AND P.CODIGO_PAIS = :CODIGO_PAIS AND PT.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO");
}

// The name is the first column and the code the second, as in the category, currency and payment
// condition lists; the remaining lists put the code or key first. Code that takes the chosen value
// by position depends on this. The entity is an inner join, so a supplier without one is not
// offered.
QString PesquisaFornecedor()
{
    return QString::fromUtf8(
        "SELECT F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\", E.NOME \"Fantasia\"\n"
        "  FROM TRELM_MAT.FORNECEDOR F JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE");
}

QString PesquisaCategoria()
{
    return QString::fromUtf8("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA \"Código\"\n"
                             "  FROM TRELM_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1");
}

QString PesquisaMoeda()
{
    return QString::fromUtf8("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM TRELM_FIN.INDICE");
}

QString PesquisaCondicaoPagamento()
{
    return QString::fromUtf8("SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                             "  FROM TRELM_VEN.CONDICAO_PAGAMENTO");
}

QString PesquisaTransportadora()
{
    return QString::fromUtf8("SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
                             "  FROM TRELM_VEN.TRANSPORTADORA");
}

// The flag changes the binds as well as the rows: without it the text has no parameter, with it
// :CODIGO_EMPRESA must be bound.
QString PesquisaEmpenho(bool planoUnificado)
{
    QString sql = QString::fromUtf8("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"\n"
                                    "  FROM TRELM_GER.EMPENHO E");
    // EXISTS is used in place of a join so that an empenho whose account is held by both the
    // company and its head company is listed once. Only accounts without child accounts qualify,
    // as in SqlEmpenhoContaContabil.
    if (planoUnificado)
        sql += QString::fromUtf8(
            "\n WHERE EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL C\n"
            "                WHERE C.CONTA = E.CODIGO_EMPENHO\n"
            "                  AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0\n"
            "                  AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "                       OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F\n"
            "                                                WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))");
    return sql;
}

// The base text already has a WHERE, so the extra condition starts with AND. :CONTA exists only
// when the flag is set.
QString PesquisaObjetoCusto(bool daConta)
{
    QString sql = QString::fromUtf8("SELECT G.CODIGO_OBJETO_CUSTO \"Código\", G.DESCRICAO \"Descrição\"\n"
                                    "  FROM TRELM_GER.OBJETO_CUSTO G WHERE NVL(G.ATIVO, 0) = 1");
    if (daConta)
        sql += QString::fromUtf8("\n   AND G.CODIGO_OBJETO_CUSTO IN (SELECT O.CODIGO_OBJETO_CUSTO\n"
                                 "                                   FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
                                 "                                  WHERE O.CONTA = :CONTA)");
    return sql;
}

// :ID_ENTIDADE is the entity's key, as SqlFornecedor returns it, and not the supplier's code.
QString PesquisaPropriedadeRural()
{
    return QString::fromUtf8(
        "SELECT ID_PROPRIEDADE_RURAL \"Propriedade Rural\", DESCRICAO \"Descrição\", INSCRICAO_PRODUTOR \"Inscrição\",\n"
        "       CEP \"Cep\", CNPJ_PROPRIEDADE \"CNPJ Propriedade\", ENDERECO \"Endereço\", TELEFONE \"Telefone\"\n"
        "  FROM TRELM_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = :ID_ENTIDADE");
}

// NVL keeps orders without a situation; a null compared with 'CA' would be unknown and drop them.
// With the flag set, the condition on the owner also removes orders that have no owner, despite
// the outer join, and :CODIGO_FORNECEDOR is compared with the owner's entity code.
QString PesquisaOrdemCompra(bool doFornecedor)
{
    return QString::fromUtf8(
               "SELECT O.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", P.NOME \"Pecuarista\"\n"
               "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O\n"
               "  LEFT JOIN TRELM_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
               " WHERE NVL(O.SITUACAO, ' ') <> 'CA'") +
           (doFornecedor ? QStringLiteral(" AND P.CODIGO_ENTIDADE = :CODIGO_FORNECEDOR") : QString());
}

// :TIPO_NATUREZA is in the text only when the flag is set. The added condition begins with a space
// because the base text ends right after 'E'.
QString PesquisaNatureza(bool porTipo)
{
    return QString::fromUtf8("SELECT CODIGO_NATUREZA_OPERACAO \"Código Natureza\", NOME \"Nome\"\n"
                             "  FROM TRELM_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E'") +
           (porTipo ? QStringLiteral(" AND TIPO_NATUREZA = :TIPO_NATUREZA") : QString());
}

QString PesquisaUnidade()
{
    return QString::fromUtf8("SELECT CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Unidade de Medida\"\n"
                             "  FROM TRELM_MAT.UNIDADE_MEDIDA");
}

// Offers the classification's code, while the item line stores ID_CLASSIFICACAO_FISCAL; the chosen
// code must be resolved to that key before it can be kept.
QString PesquisaClassificacaoFiscal()
{
    return QString::fromUtf8("SELECT CODIGO_CLASSIFICACAO \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\"\n"
                             "  FROM TRELM_FIS.CLASSIFICACAO_FISCAL");
}

// This list and the credit type list carry their own ORDER BY, so a further condition can't simply
// be added at the end as the flags of other lists do.
QString PesquisaBaseCredito()
{
    return QString::fromUtf8("SELECT CODIGO_CREDITO \"Código\", DESCRICAO \"Descrição\"\n"
                             "  FROM TRELM_FIS.BASE_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO");
}

QString PesquisaTipoCredito()
{
    return QString::fromUtf8("SELECT CODIGO_CREDITO \"Código\", DESCRICAO \"Descrição\"\n"
                             "  FROM TRELM_FIS.TIPO_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO");
}

QString PesquisaEspecieGado()
{
    return QString::fromUtf8("SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Espécie Gado\", SEXO \"Sexo\"\n"
                             "  FROM TRELM_PEC.ESPECIE_GADO");
}

QString PesquisaSituacaoIcms()
{
    return QString::fromUtf8("SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\"\n"
                             "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA");
}

QString PesquisaSituacaoIpi()
{
    return QString::fromUtf8("SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\"\n"
                             "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_IPI");
}

// Restricted to operation 'E'. The description is cut to 254 characters, as in
// SqlSituacaoPisCofins.
QString PesquisaSituacaoPisCofins()
{
    return QString::fromUtf8("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\"\n"
                             "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E'");
}

// Lists the tax types assigned to the country for entries, by the same conditions as
// SqlTipoImpostoPais. The flag further removes types 1, 2, 3, 4 and 11; SqlTipoImpostoPais has no
// such exclusion and still finds them.
QString PesquisaTipoImposto(bool semGerados)
{
    return QString::fromUtf8(
               "SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
               "  FROM TRELM_FIS.PAIS P JOIN TRELM_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS\n"
               "  JOIN TRELM_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO\n"
               " WHERE PT.ENTRADA = 1 AND P.CODIGO_PAIS = :CODIGO_PAIS") +
           (semGerados ? QStringLiteral(" AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)") : QString());
}

} // namespace trelm::payables
