/*
 * Builds the Oracle query texts for service invoices (NFS-e): the list, the billing text, the tag
 * row of a note, its receivable titles and its service items. Nothing is run here; the caller
 * binds :CHAVE for the list and :ID_NOTA_FISCAL for the others. The two tag queries also take
 * :DADOS_IMPRESSAO, a key=value text parted by '|' like the one the billing query produces, so
 * that text has to be ready before they run. They share one FROM/WHERE block and end in opposite
 * tests on the company's city, so a note gets a row from at most one of them.
 */
#include "edoc/ConsultasNFSe.h"

namespace trelm::edoc {

// Lists the notes whose ids were stored in CLAUSULA_IN under :CHAVE beforehand; a key with no rows
// gives an empty list. SEL comes back as 1 for situations P and D and as 0 for others, which
// serves as the initial selection. The model is taken from the note itself and falls back to that
// of the order category when the note has none.
QString SqlNFSe()
{
    // The outer joins keep a note that has no NOTA_SAIDA, model or category. The title is read
    // through a MIN subquery instead of a join because a note with three titles would otherwise
    // appear three times.
    return QStringLiteral(
        "SELECT /*9038*/ CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, NVL(M.CODIGO, MC.CODIGO) MODELO,\n"
        "       N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO,\n"
        "       SUBSTR(TRELM_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(TRELM_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.CATEGORIA,\n"
        "       N.ID_ENTIDADE_DEST, N.CODIGO_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
        "       N.VALOR_TOTAL, N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'dd/mm/yyyy') CRIACAO,\n"
        "       N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO,\n"
        "       S.SEQUENCIAL_NOTA_SAIDA, N.USUARIO_CRIACAO,\n"
        "       (SELECT MIN(R.SEQUENCIAL_TITULO_RECEBER) FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "         WHERE R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_TITULO_RECEBER,\n"
        "       CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL\n"
        "  FROM TRELM.CLAUSULA_IN C\n"
        "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = C.NUMERO\n"
        "  LEFT JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE C.CHAVE = :CHAVE\n"
        " ORDER BY N.ESPECIE, N.SERIE, S.NOTA_SAIDA");
}

// Condenses the titles of a note into a single text row. Two titles of 100.00 and 50.50 give
// ValorTotalLiquido=150.50 and 'Parcelado' as the due date, while a single title shows its own
// date. The number and the address go through MAX because the query has no GROUP BY.
QString SqlDadosImpressaoNFSe()
{
    // An aggregate without GROUP BY returns one row even when nothing matches; the HAVING turns
    // that into no row at all, so a note without titles yields an empty result and not a text with
    // blank values.
    return QStringLiteral(
        "SELECT 'NumeroFatura=' || MAX(T.NUMERO_TITULO) || '|ValorTotalLiquido=' || TO_CHAR(SUM(T.VALOR), 'FM9999999999990.00')\n"
        "       || '|DataVencimentoFatura=' || CASE WHEN COUNT(*) = 1 THEN TO_CHAR(MAX(T.DATA_VENCIMENTO), 'DD/MM/YYYY')\n"
        "                                           ELSE 'Parcelado' END\n"
        "       || '|PrestacaoServ=xxxxx|ValorExtenso=' || TRIM(TRELM.EXTENSO(SUM(T.VALOR)))\n"
        "       || '|EndCobranca=' || MAX(NVL(CL.ENDERECO_COBRANCA, CL.ENDERECO)) DADOS\n"
        "  FROM TRELM_MAT.NOTA_SAIDA S\n"
        "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "HAVING COUNT(*) > 0");
}

namespace {

// The sums over the note's service items (PIS and COFINS over their bases, the others over the
// item's total), the company's municipal registration (555555 in the test environment) and the
// company's city code through its postal code.
const char* const kBaseTags =
    "  FROM TRELM_NFE.NOTA_FISCAL N\n"
    "  JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = E.CEP\n"
    "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
    "  LEFT JOIN TRELM_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
    "  LEFT JOIN (SELECT I.SEQUENCIAL_NOTA_SAIDA,\n"
    "                    SUM(ROUND(NVL(I.BASE_CALCULO_PIS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0) / 100, 2)) PIS,\n"
    "                    SUM(ROUND(NVL(I.BASE_CALCULO_COFINS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0) / 100, 2)) COFINS,\n"
    "                    SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.CSLL, 0) / 100, 2)) CSLL,\n"
    "                    SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.IRRF, 0) / 100, 2)) IRRF,\n"
    "                    SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.INSS, 0) / 100, 2)) INSS,\n"
    "                    SUM(I.QUANTIDADE) QUANTIDADE, MAX(I.DESCRICAO) DESCRICAO, MAX(I.VALOR_UNITARIO) VALOR_UNITARIO,\n"
    "                    MAX(I.CODIGO_NATUREZA_OPERACAO) NATUREZA\n"
    "               FROM TRELM_MAT.ITEM_NOTA_SERVICO I GROUP BY I.SEQUENCIAL_NOTA_SAIDA) IT\n"
    "         ON IT.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n";

// A macro and not a constant, because it is pasted between string literals inside QStringLiteral,
// which needs one literal at compile time. PARAMETROS is outer joined: without a row there the
// comparison is not true and the real registration is used.
#define PRESTADOR "CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFE = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END"
// The argument must be a string literal holding an SQL expression. The result has a dot, two
// decimals and no padding: 1234.5 becomes '1234.50' and 0 becomes '0.00', while a null stays null.
#define MOEDA(x) "TO_CHAR(" x ", 'FM9999999999990.00')"

} // namespace

// Tag row for companies outside Birigui; the quoted aliases keep the exact case of the tag names.
// Service items are summed per note before the join, so their number never multiplies the row.
// Taxes are rounded per item and then added: two items with a base of 10.05 at 0.65% give 0.07 +
// 0.07 = 0.14, where rounding the total would give 0.13.
QString SqlTagsNFSe()
{
    // The shared block ends with its WHERE line and a line break, so it must come after the column
    // list and only further AND conditions may follow it.
    return QStringLiteral(
               "SELECT N.NUMERO_DOCUMENTO \"NumeroRps\", N.SERIE \"SerieRps\", TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') \"DataEmissao\",\n"
               "       6 \"TipoTributacao\", CI.CODIGO_MUNICIPIO_IBGE \"CodigoCidadePrestacao\",\n"
               "       N.NOME_DEST \"RazaoSocialTomador\", N.ENDERECO_DEST \"EnderecoTomador\", N.NUMERO_DEST \"NumeroTomador\",\n"
               "       N.MUNICIPIO_DEST \"DescricaoCidadeTomador\", N.CODIGO_MUNICIPIO_DEST \"CodigoCidadeTomador\",\n"
               "       N.UF_DEST \"UfTomador\", N.PAIS_DEST \"PaisTomador\", N.FONE_DEST \"TelefoneTomador\", N.CEP_DEST \"CepTomador\",\n"
               "       N.BAIRRO_DEST \"BairroTomador\", N.CNPJ_CPF_DEST \"CpfCnpjTomador\", N.IE_DEST \"InscricaoEstadualTomador\",\n"
               "       " PRESTADOR " \"InscricaoMunicipalPrestador\", E.RAZAO_SOCIAL \"razaoSocialPrestador\",\n"
               "       S.CODIGO_ATIVIDADE_SERVICO \"CodigoTributacaoMunicipio\", D.INSCRICAO_MUNICIPAL \"InscricaoMunicipalTomador\",\n"
               "       " MOEDA("IT.PIS") " \"ValorPis\", " MOEDA("IT.COFINS") " \"ValorCofins\", " MOEDA("IT.CSLL") " \"ValorCsll\",\n"
               "       " MOEDA("IT.IRRF") " \"ValorIr\", " MOEDA("IT.INSS") " \"ValorInss\", IT.QUANTIDADE \"QuantidadeServicos\",\n"
               "       IT.DESCRICAO \"DiscriminacaoServico\", " MOEDA("IT.VALOR_UNITARIO") " \"ValorUnitarioServico\",\n"
               "       (SELECT MAX(X.ALIQUOTA_ISSQN_NFE) FROM TRELM_NFE.ITEM_NOTA X WHERE X.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) \"AliquotaISS\",\n"
               "       2 \"IssRetido\", N.ID_NOTA_FISCAL \"idIntegracao\",\n"
               "       :DADOS_IMPRESSAO || '|Observacao=' || S.OBSERVACOES_CORPO \"dadosimpressao\", N.ID_NOTA_FISCAL\n")
           + QString::fromLatin1(kBaseTags) + QStringLiteral("   AND UPPER(E.CIDADE) <> 'BIRIGUI'");
}

// Counterpart of SqlTagsNFSe for Birigui, with that layout's own tag names and dates as 05/03/2024
// where the other writes 2024-03-05. It also needs the carrier, which the shared block doesn't
// join.
QString SqlTagsNFSeBirigui()
{
    // The carrier join is inserted by replacing the start of the ENTIDADE join in a temporary
    // copy, leaving kBaseTags unchanged. The search text must match that line exactly, spaces
    // included: if it is edited there alone, nothing is replaced and the TR columns have no table
    // behind them. The outer join keeps notes without a carrier.
    return QStringLiteral(
               "SELECT N.NUMERO_DOCUMENTO \"Numerort\", N.SERIE \"codigoseriert\", TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') \"DataEmissaoRT\",\n"
               "       0 \"NumeroNfd\", N.SERIE \"CodSerieDocumento\", IT.NATUREZA \"CodNaturezaOperacao\",\n"
               "       CI.CODIGO_MUNICIPIO_IBGE \"CodigoCidade\", " PRESTADOR " \"InscricaoMunicipalEmissor\",\n"
               "       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') \"DataEmissao\", N.NOME_DEST \"RazaoTomador\",\n"
               "       N.NOME_DEST \"NomeFantasiaTomador\", N.ENDERECO_DEST \"EnderecoTomador\", N.NUMERO_DEST \"NumeroEnderecoTomador\",\n"
               "       N.MUNICIPIO_DEST \"CidadeTomador\", N.UF_DEST \"EstadoTomador\", N.PAIS_DEST \"PaisTomador\",\n"
               "       N.FONE_DEST \"FoneTomador\", N.FONE_DEST \"FaxTomador\", N.CEP_DEST \"CepTomador\", N.BAIRRO_DEST \"BairroTomador\",\n"
               "       E.EMAIL_FINANCEIRO \"EmailTomador\", N.TIPO_DEST \"tppessoa\", N.CNPJ_CPF_DEST \"CpfCnpjTomador\",\n"
               "       N.IE_DEST \"InscricaoEstadualTomador\", D.INSCRICAO_MUNICIPAL \"InscricaoMunicipalTomador\",\n"
               "       S.OBSERVACOES_CORPO \"Observacao\", TR.RAZAO_SOCIAL \"RazaoTransportadora\", TR.CGC \"CpfCnpjTransportadora\",\n"
               "       '' \"EnderecoTransportadora\", " MOEDA("IT.PIS") " \"Pis\", " MOEDA("IT.COFINS") " \"Cofins\",\n"
               "       " MOEDA("IT.CSLL") " \"Csll\", " MOEDA("IT.IRRF") " \"Irrf\", " MOEDA("IT.INSS") " \"Inss\",\n"
               "       '' \"DescDeducoesConstrucao\", 0 \"TotalDeducoesConstrucao\", 'True' \"TributadoNoMunicipio\",\n"
               "       :DADOS_IMPRESSAO \"DADOSIMPRESSAO\", N.ID_NOTA_FISCAL \"idIntegracao\", N.ID_NOTA_FISCAL\n")
           + QString::fromLatin1(kBaseTags).replace(
                 QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE D"),
                 QStringLiteral("  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
                                "  LEFT JOIN TRELM_VEN.ENTIDADE D"))
           + QStringLiteral("   AND UPPER(E.CIDADE) = 'BIRIGUI'");
}

// One row per title of the note, by due date and then by number so that equal dates keep a stable
// order. CONT repeats the total on every row: with three titles each row carries 3, so a reader
// knows the number of instalments from the first one. A note without titles gives no rows.
QString SqlFaturaNFSe()
{
    return QStringLiteral(
        "SELECT T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, COUNT(*) OVER () CONT\n"
        "  FROM TRELM_MAT.NOTA_SAIDA S\n"
        "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
}

// One row per service item, in item key order, with the activity code repeated from the note.
// There is no city test here, unlike in SqlTagsNFSeBirigui, so the caller decides when these rows
// apply. Items with ISS 2 and 3 yield those two rates on separate rows, whereas SqlTagsNFSe
// reports one maximum rate for the whole note.
QString SqlItensNFSeBirigui()
{
    return QStringLiteral(
        "SELECT I.QUANTIDADE \"Quantidade\", I.DESCRICAO \"Descricao\", S.CODIGO_ATIVIDADE_SERVICO \"Codatividade\",\n"
        "       TO_CHAR(I.VALOR_UNITARIO, 'FM9999999999990.00') \"ValorUnitario\",\n"
        // each line at its own ISS rate: the city charges every line by what the line says
        "       I.ISS \"Aliquota\", 'False' \"ImpostoRetido\", I.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        "  FROM TRELM_MAT.NOTA_SAIDA S\n"
        "  JOIN TRELM_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO");
}

} // namespace trelm::edoc
