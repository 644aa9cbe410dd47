/*
 * Builds the Oracle statements from which a point-of-sale receipt is written as an electronic
 * note, either NFC-e or NF-e. Nothing runs here: each public function returns SQL text, and the
 * caller binds the receipt as :P_ID_CUPOM plus the other names that the text mentions. Header,
 * totals, items, payments and change are separate statements whose column aliases name the target
 * tag and its layout position, and a null column stands for a tag without a value. Some binds
 * carry facts found by another statement, such as :PEXISTECST900 in the totals and :ENVIOU_B25C
 * and :CNPJ_INTERMED in the payments. The small helpers at the top produce SQL fragments, so the
 * rules for codes, amounts and validity dates are spelled once and pasted into several statements.
 */
#include "edoc/ConsultasTx2NFCe.h"

#include "edoc/GeradorTx2NFCe.h"

#include <QStringList>

namespace trelm::edoc {

namespace {

// The line break is part of the SQL and not just for looks: several statements carry a "--"
// comment after ID_CUPOM, and only the newline ends it. Joined with blanks, the FROM clause and
// everything after it would become comment text.
QString linhas(const QStringList& sql) { return sql.join(QLatin1Char('\n')); }

// "campo IN (...)" over one of the situation-code lists.
QString em(ListaCST lista, const QString& campo = QStringLiteral("I.ICMS_CST"))
{
    // The codes go in as quoted literals, not binds, so they must not contain a quote. Codes 00
    // and 20 would give I.ICMS_CST IN ('00', '20'). An empty list gives IN (''), which Oracle
    // treats as a comparison with null and which therefore matches no row. The default column fits
    // queries that call CUPOM_ITEM I; others must pass their own alias.
    return campo + QStringLiteral(" IN ('") + codigosCST(lista).join(QStringLiteral("', '")) + QStringLiteral("')");
}

// An amount as the layout writes it (the database's formatting, 2 decimals unless told).
QString valor(const QString& expressao, int casas = 2)
{
    // The expression is pasted in as text, so it may be a column, a whole SUM or a subselect:
    // valor("X.QUANTIDADE", 4) gives TRELM_PDV.FORMAT_VALOR_NFCE(X.QUANTIDADE, 4). It must not
    // contain a place marker such as %1, because the second arg() runs over text that already
    // holds the expression.
    return QStringLiteral("TRELM_PDV.FORMAT_VALOR_NFCE(%1, %2)").arg(expressao).arg(casas);
}

// Needed wherever columns are added or subtracted inside a SUM: one null operand makes the whole
// row's expression null, and SUM skips it. An item with gross 100 and a null discount would then
// drop out of the total instead of counting as 100.
QString nvl(const char* coluna) { return QStringLiteral("NVL(%1, 0)").arg(QLatin1String(coluna)); }

// 1 when the technical note's version is in force today for the receipt's company, model and
// environment; 0 otherwise (also when it has no date).
QString vigente(const char* nota, const char* versao)
{
    // The note goes in quoted and the version bare, so "1.10" reaches the database as the number
    // 1.1. A null date makes the comparison unknown and falls to ELSE 0. TRUNC takes today at
    // midnight, so a note dated today already counts. Every statement that embeds this text also
    // needs :EMPRESA, :MODELO_DOC and :AMBIENTE bound; a null model is taken as 65.
    return QStringLiteral("CASE WHEN TRELM_PDV.DATAVIGENCIANOTATECNICA('%1', %2, :EMPRESA, NVL(:MODELO_DOC, '65'),"
                          " :AMBIENTE) <= TRUNC(SYSDATE) THEN 1 ELSE 0 END")
        .arg(QLatin1String(nota), QLatin1String(versao));
}

// The card brand code of an upper-cased description: the first pattern that matches.
QString bandeira(const QString& descricao)
{
    // The CASE is grown one WHEN per entry of the list, so the list must hold at least one entry:
    // a CASE with only an ELSE is not valid SQL.
    QString sql = QStringLiteral("CASE");
    // List order is the priority, so a narrow pattern has to stand before a wider one that would
    // also match. The three values are filled in by a single arg() call, which leaves any percent
    // sign inside the LIKE pattern untouched; chained calls could mistake one for a place marker.
    for (const auto& [padrao, codigo] : bandeirasCartaoNFCe())
        sql += QStringLiteral(" WHEN %1 LIKE '%2' THEN '%3'").arg(descricao, padrao, codigo);
    // A null description matches no LIKE, so it ends here with 99 just like an unknown brand.
    return sql + QStringLiteral(" ELSE '99' END");
}

// Only eleven zeros count as "no CPF"; a null CPF does not. The NVL keeps the test true or false,
// never unknown, which matters because it is also used behind NOT: an unknown there would not
// select the branch. The parentheses make NOT cover the whole condition.
const QString kSemCPF = QStringLiteral("(NVL(X.CPF, ' ') = '00000000000')");
// NFC-e, or an NF-e of the layouts that carry the consumer-sale tags.
const QString kNovoLeiaute = QStringLiteral("(:PTIPO_ENVIO = 'NFCE' OR NVL(:PVERSAO_XML_NFE, ' ') IN ('3.10', '4.00'))");
// Parenthesised so that it can be combined with AND or NOT. If :PTIPO_ENVIO is bound null the test
// is unknown, and a CASE on it falls through to its later branches, for example to SERIE_NFE
// instead of SERIE.
const QString kNFCe = QStringLiteral("(:PTIPO_ENVIO = 'NFCE')");

} // namespace

// MAX without GROUP BY always returns exactly one row, even for a receipt without such an item;
// ID_CUPOM is then null. The caller must therefore look at the value and not at whether a row came
// back.
QString SqlExisteCST900NFCe()
{
    return QStringLiteral("SELECT /*Q_existeCST900_NFCe*/ MAX(I.ID_CUPOM) ID_CUPOM FROM TRELM_PDV.CUPOM_ITEM I"
                          " WHERE I.ID_CUPOM = :P_ID_CUPOM AND I.ICMS_CST = '900'");
}

// Gathers what is needed around the receipt before its tags are written. Model, order category and
// till are outer joined, so a receipt lacking one of them still gives its row with those columns
// null; only an unknown receipt gives no row. DATA_SERVIDOR is the database's clock, not that of
// the machine running the program.
QString SqlDadosCupomNFCe()
{
    return linhas({
        "SELECT C.CODIGO_EMPRESA, M.CODIGO MODELO, C.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA, C.EMAIL,",
        "       TRELM_PDV.SO_NUMERO(CP.CNPJ_INTERMEDIADOR) CNPJ_INTERMED, CP.IDENTIFICACAO_PERFIL ID_PERFIL,",
        "       V.FORMA_IMPRESSAO, V.NFCE_IMPRESSORA, SYSDATE DATA_SERVIDOR",
        "  FROM TRELM_PDV.CUPOM C",
        "  LEFT JOIN TRELM_PDV.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
        "  LEFT JOIN TRELM_PDV.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO",
        "  LEFT JOIN TRELM_PDV.PDV V ON V.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
        " WHERE C.ID_CUPOM = :P_ID_CUPOM",
    });
}

// The inner query X collects the receipt, parameters, company, customer and rural property under
// distinct aliases, and the outer one turns them into tags, so a new source column must be added
// in both. PARAMETROS and EMPRESA are inner joined: without them there is no header row at all.
// Cities are found through the digits of the postal code, first in CEP and then in CIDADE; an
// unknown postal code leaves city name and IBGE code null, and for the company also CUF_B02, which
// is cut from that code.
QString SqlTagsNFCe()
{
    // An eleven-zero CPF stands for a buyer who is not identified: name, address, country and
    // SUFRAMA then come out null. In XNOME_E04 this test stands before the one for environment 2,
    // so such a receipt does not get the homologation text as its buyer name either.
    const QString semCPF = kSemCPF;
    // The buyer's address: the receipt's rural property when it has one, else the customer.
    auto comprador = [&](const char* propriedade, const char* cliente) {
        // The choice hangs on whether the receipt has a property, not on whether the single field
        // is filled. A property without a district gives a null XBAIRRO_E09 instead of borrowing
        // the customer's, so the two addresses are never mixed.
        return QStringLiteral("CASE WHEN %1 THEN NULL WHEN X.ID_PROPRIEDADE_RURAL IS NOT NULL THEN %2 ELSE %3 END")
            .arg(semCPF, QLatin1String(propriedade), QLatin1String(cliente));
    };
    // The registration typed on the receipt goes before the one in the customer's record. In
    // Oracle, TRIM of a text of blanks is null, so the emptiness test below also catches a blank
    // one.
    const QString ieComprador = QStringLiteral("TRIM(NVL(X.IE_CUPOM, X.IE_CLIENTE))");
    // arg() replaces both occurrences of %1 here. The outer parentheses hold the OR together when
    // the text is placed behind an AND. For an NF-e of layout 3.10 or 4.00, a registration of
    // "Isento" gives a null IE_E17 and indicator 2; person types E and F and non-contributors are
    // tested earlier and get 9, and the rest get 1.
    const QString ieVazia =
        QStringLiteral("(%1 IS NULL OR UPPER(%1) IN ('ISENTO', 'ISENTA'))").arg(ieComprador);
    // Several columns are cut from longer values. An IBGE code 3550308 gives CUF_B02 35, and the
    // check digit is the 44th character of the access key. Phones come out with eleven digits:
    // 1133334444 is padded to 001133334444 and loses its first digit, leaving 01133334444.
    // NATOP_B04 is the operation with the highest summed item value, the lower code winning a tie,
    // cut to 60 characters. The length of X.CPF decides the buyer's tag: 14 characters go to
    // CNPJ_E02, fewer to CPF_E03.
    return linhas({
        "SELECT /*Q_TagsNFCe*/ :PTIPO_ENVIO || X.CHAVE_ACESSO ID_A03,",
        "       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN X.VERSAO_XML ELSE X.VERSAO_XML_NFCE END VERSAO_A02,",
        "       SUBSTR(TO_CHAR(X.IBGE_EMPRESA), 1, 2) CUF_B02,",
        "       NVL(X.SENHA_CHAVE_ACESSO, TO_CHAR(X.ID_CUPOM)) CNF_B03,",
        "       (SELECT SUBSTR(N.CODIGO_NATUREZA_OPERACAO || ' ' || NVL(N.DESCRICAO, ' '), 1, 60)",
        "          FROM TRELM_PDV.CUPOM_ITEM NI",
        "          JOIN TRELM_PDV.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = NI.CODIGO_NATUREZA_OPERACAO",
        "         WHERE NI.ID_CUPOM = X.ID_CUPOM",
        "         GROUP BY N.CODIGO_NATUREZA_OPERACAO, N.DESCRICAO",
        "         ORDER BY SUM(NVL(NI.VALOR_TOTAL, 0)) DESC, N.CODIGO_NATUREZA_OPERACAO",
        "         FETCH FIRST 1 ROWS ONLY) NATOP_B04,",
        "       CASE WHEN :PVERSAO_XML_NFE = '3.10' THEN TRELM_PDV.RETORNA_FORMA_PGTO_NFCE(X.ID_CUPOM) END INDPAG_B05,",
        "       X.CODIGO_MODELO_DOCUMENTO MOD_B06,",
        "       CASE WHEN " + kNFCe + " THEN X.SERIE ELSE X.SERIE_NFE END SERIE_B07,",
        "       CASE WHEN " + kNFCe + " THEN TO_CHAR(X.NUMERO_CUPOM) ELSE TO_CHAR(X.NUMERO_DOCUMENTO) END NNF_B08,",
        "       CASE WHEN " + kNovoLeiaute + " THEN TRELM_PDV.FORMAT_DATE_NFCE(X.DATA_EMISSAO) END DHEMI_B09,",
        "       CASE WHEN NOT " + kNovoLeiaute + " THEN",
        "            TO_CHAR(X.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(X.DATA_EMISSAO, 'HH24:MI:SS') END DEMI_B09,",
        "       '1' TPNF_B11,",
        "       CASE WHEN " + kNovoLeiaute + " THEN '1' END IDDEST_B11A,",
        "       X.IBGE_EMPRESA CMUNFG_B12,",
        "       CASE WHEN " + kNFCe + " THEN '4' ELSE '1' END TPIMP_B21,",
        "       X.TIPO_EMISSAO_NFCE TPEMIS_B22,",
        "       SUBSTR(X.CHAVE_ACESSO, 44, 1) CDV_B23,",
        "       X.IDENTIFICACAO_AMBIENTE_NFCE TPAMB_B24,",
        "       '1' FINNFE_B25,",
        "       CASE WHEN " + kNovoLeiaute + " THEN '1' END INDFINAL_B25A,",
        "       CASE WHEN " + kNovoLeiaute + " THEN '1' END INDPRES_B25B,",
        "       CASE WHEN " + kNovoLeiaute + " AND " + vigente("2020.006", "1.10") + " = 1",
        "            THEN TO_CHAR(NVL(X.UTILIZA_INTERMEDIADOR, 0)) END indIntermed_b25c,",
        "       '0' PROCEMI_B26,",
        "       '0' VERPROC_B27,",
        "       LPAD(NVL(TRELM_PDV.SO_NUMERO(X.CGC), '0'), 14, '0') CNPJ_C02,",
        "       X.RAZAO_SOCIAL_EMPRESA XNOME_C03,",
        "       X.NOME_FANTASIA XFANT_C04,",
        "       TRIM(X.ENDERECO_EMPRESA) XLGR_C06,",
        "       NVL(TRIM(X.NUMERO_EMPRESA), 'SN') NRO_C07,",
        "       NULL XCPL_C08,",
        "       TRIM(X.BAIRRO_EMPRESA) XBAIRRO_C09,",
        "       X.IBGE_EMPRESA CMUN_C10,",
        "       TRIM(X.CIDADE_EMPRESA) XMUN_C11,",
        "       X.UF_EMPRESA UF_C12,",
        "       TRELM_PDV.SO_NUMERO(X.CEP_EMPRESA) CEP_C13,",
        "       '1058' CPAIS_C14,",
        "       'BRASIL' XPAIS_C15,",
        "       SUBSTR(LPAD(TRELM_PDV.SO_NUMERO(X.FONE_EMPRESA), 12, '0'), 2) FONE_C16,",
        "       TRELM_PDV.SO_NUMERO(X.IE_EMPRESA) IE_C17,",
        "       X.REGIME_TRIBUTARIO CRT_C21,",
        "       CASE WHEN X.CNPJ_PROPRIEDADE IS NULL THEN",
        "                 CASE WHEN LENGTH(X.CPF) = 14 AND NOT " + semCPF + " AND NVL(X.UF_CLIENTE, ' ') <> 'EX'",
        "                      THEN X.CPF END",
        "            WHEN X.CPF IS NOT NULL THEN TRELM_PDV.SO_NUMERO(X.CNPJ_PROPRIEDADE) END CNPJ_E02,",
        "       CASE WHEN X.CNPJ_PROPRIEDADE IS NULL AND LENGTH(X.CPF) < 14 AND NOT " + semCPF,
        "             AND NVL(X.UF_CLIENTE, ' ') <> 'EX' THEN X.CPF END CPF_E03,",
        "       CASE WHEN " + semCPF + " THEN NULL",
        "            WHEN X.IDENTIFICACAO_AMBIENTE_NFCE = 2 AND X.CPF IS NOT NULL",
        "            THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'",
        "            ELSE X.RAZAO_SOCIAL_CLIENTE END XNOME_E04,",
        "       " + comprador("TRIM(X.ENDERECO_PROPRIEDADE)", "TRIM(X.ENDERECO_CLIENTE)") + " XLGR_E06,",
        "       " + comprador("NVL(TRIM(X.NUMERO_PROPRIEDADE), 'S/N')", "NVL(TRIM(X.NUMERO_CLIENTE), 'S/N')") + " NRO_E07,",
        "       NULL XCPL_E08,",
        "       " + comprador("X.BAIRRO_PROPRIEDADE", "X.BAIRRO_CLIENTE") + " XBAIRRO_E09,",
        "       " + comprador("X.IBGE_PROPRIEDADE", "X.IBGE_CLIENTE") + " CMUN_E10,",
        "       " + comprador("INITCAP(X.CIDADE_PROPRIEDADE)", "INITCAP(X.CIDADE_CLIENTE)") + " XMUN_E11,",
        "       " + comprador("X.UF_PROPRIEDADE", "X.UF_CIDADE_CLIENTE") + " UF_E12,",
        "       " + comprador("TRELM_PDV.SO_NUMERO(X.CEP_PROPRIEDADE)", "TRELM_PDV.SO_NUMERO(X.CEP_CLIENTE)") + " CEP_E13,",
        "       CASE WHEN " + semCPF + " THEN NULL ELSE '1058' END CPAIS_E14,",
        "       CASE WHEN " + semCPF + " THEN NULL ELSE 'BRASIL' END XPAIS_E15,",
        "       " + comprador("SUBSTR(LPAD(TRELM_PDV.SO_NUMERO(X.FONE_PROPRIEDADE), 12, '0'), 2)",
                              "SUBSTR(LPAD(TRELM_PDV.SO_NUMERO(X.FONE_CLIENTE), 12, '0'), 2)") + " FONE_E16,",
        "       CASE WHEN " + kNFCe + " THEN NULL",
        "            WHEN " + kNovoLeiaute + " AND " + ieVazia + " THEN NULL",
        "            ELSE TRELM_PDV.SO_NUMERO(" + ieComprador + ") END IE_E17,",
        "       CASE WHEN " + kNFCe + " THEN CASE WHEN NVL(:PVERSAO_XML, ' ') <> '3.00' THEN '9' END",
        "            WHEN " + kNovoLeiaute + " THEN",
        "                 CASE WHEN X.TIPO_PESSOA IN ('E', 'F') OR NVL(X.NAO_CONTRIBUINTE_ICMS, 0) = 1 THEN '9'",
        "                      WHEN " + ieVazia + " THEN '2' ELSE '1' END END INDIEDEST_E16A,",
        "       CASE WHEN " + semCPF + " THEN NULL ELSE X.SUFRAMA END ISUF_E18,",
        "       X.OBSERVACOES INFCPL_Z03,",
        "       CASE WHEN " + kNFCe + " AND NVL(:PVERSAO_XML, ' ') <> '3.10' THEN",
        "            " + valor("(SELECT SUM(NVL(D.VALOR_DESONERACAO_BENEFICIO, 0)) FROM TRELM_PDV.CUPOM_ITEM D"
                               " WHERE D.ID_CUPOM = X.ID_CUPOM)") + " END VICMSDESON_W04A,",
        "       CASE WHEN NVL(:PVERSAO_XML, ' ') <> '3.10' THEN '0.00' END VFCP_W04H,",
        "       X.CNPJ_RESP_TECNICO CNPJ_ZD02,",
        "       X.NOME_RESP_TECNICO XCONTATO_ZD04,",
        "       X.EMAIL_RESP_TECNICO EMAIL_ZD05,",
        "       X.FONE_RESP_TECNICO FONE_ZD06,",
        "       X.ID_CUPOM -- the receipt: never written, it must stay the last column",
        "  FROM (SELECT C.ID_CUPOM, C.CHAVE_ACESSO, C.SENHA_CHAVE_ACESSO, C.CODIGO_MODELO_DOCUMENTO, C.SERIE,",
        "               C.SERIE_NFE, C.NUMERO_CUPOM, C.NUMERO_DOCUMENTO, C.DATA_EMISSAO, C.TIPO_EMISSAO_NFCE, C.CPF,",
        "               C.OBSERVACOES, C.ID_PROPRIEDADE_RURAL, C.INSCRICAO_ESTADUAL IE_CUPOM,",
        "               P.VERSAO_XML, P.VERSAO_XML_NFCE, P.IDENTIFICACAO_AMBIENTE_NFCE, P.CNPJ_RESP_TECNICO,",
        "               P.NOME_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO, CP.UTILIZA_INTERMEDIADOR,",
        "               E.CGC, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.NOME_FANTASIA, E.ENDERECO ENDERECO_EMPRESA,",
        "               E.NUMERO NUMERO_EMPRESA, E.BAIRRO BAIRRO_EMPRESA, E.CIDADE CIDADE_EMPRESA, E.UF UF_EMPRESA,",
        "               E.CEP CEP_EMPRESA, E.FONE FONE_EMPRESA, E.INSCRICAO_ESTADUAL IE_EMPRESA, E.REGIME_TRIBUTARIO,",
        "               CE.CODIGO_MUNICIPIO_IBGE IBGE_EMPRESA,",
        "               CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.ENDERECO ENDERECO_CLIENTE, CL.NUMERO NUMERO_CLIENTE,",
        "               CL.BAIRRO BAIRRO_CLIENTE, CL.CEP CEP_CLIENTE, CL.FONE FONE_CLIENTE, CL.TIPO_PESSOA,",
        "               CL.INSCRICAO_ESTADUAL IE_CLIENTE, CL.SUFRAMA, NVL(CL.UF, CC.UF) UF_CLIENTE,",
        "               CC.UF UF_CIDADE_CLIENTE, CC.DESCRICAO CIDADE_CLIENTE, CC.CODIGO_MUNICIPIO_IBGE IBGE_CLIENTE,",
        "               EN.NAO_CONTRIBUINTE_ICMS,",
        "               PR.CNPJ_PROPRIEDADE, PR.ENDERECO ENDERECO_PROPRIEDADE, PR.NUMERO NUMERO_PROPRIEDADE,",
        "               PR.BAIRRO BAIRRO_PROPRIEDADE, PR.CEP CEP_PROPRIEDADE, PR.FONE FONE_PROPRIEDADE,",
        "               CPR.UF UF_PROPRIEDADE, CPR.DESCRICAO CIDADE_PROPRIEDADE, CPR.CODIGO_MUNICIPIO_IBGE IBGE_PROPRIEDADE",
        "          FROM TRELM_PDV.CUPOM C",
        "          JOIN TRELM_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        "          JOIN TRELM_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        "          LEFT JOIN TRELM_PDV.CEP EC ON EC.CEP = TRELM_PDV.SO_NUMERO(E.CEP)",
        "          LEFT JOIN TRELM_PDV.CIDADE CE ON CE.ID_CIDADE = EC.ID_CIDADE",
        "          LEFT JOIN TRELM_PDV.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO",
        "          LEFT JOIN TRELM_PDV.CLIENTE CL ON CL.ID_CLIENTE = C.ID_CLIENTE",
        "          LEFT JOIN TRELM_PDV.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE",
        "          LEFT JOIN TRELM_PDV.CEP LC ON LC.CEP = TRELM_PDV.SO_NUMERO(CL.CEP)",
        "          LEFT JOIN TRELM_PDV.CIDADE CC ON CC.ID_CIDADE = LC.ID_CIDADE",
        "          LEFT JOIN TRELM_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL",
        "          LEFT JOIN TRELM_PDV.CEP PC ON PC.CEP = TRELM_PDV.SO_NUMERO(PR.CEP)",
        "          LEFT JOIN TRELM_PDV.CIDADE CPR ON CPR.ID_CIDADE = PC.ID_CIDADE",
        "         WHERE C.ID_CUPOM = :P_ID_CUPOM) X",
    });
}

// One row per receipt, and none when the receipt has no items. REGIME_TRIBUTARIO is in the GROUP
// BY because VBC_W03 uses it outside a SUM; a receipt has one company, so this does not split the
// row. VNF_W16 is gross less both discounts plus ST, both surcharges and IPI: 200 - 15 - 5 + 12 +
// 4 + 0 + 6 = 202. vTotTrib_W16a chooses per item, taking the approximate tax when it is above
// zero and the total tax otherwise.
QString SqlTagsNFCeSomaTotais()
{
    // The same list decides in SqlTagsNFCeItem which items show VBC_N15 and VICMS_N17. Keep both
    // on one list, or the totals will include amounts that no item shows.
    const QString l3 = em(ListaCST::L3);
    // With the NVL, a missing version counts as "not 3.10" and the columns that depend on it are
    // zero. Without it the comparison would be unknown and they would be null, as they are meant
    // to be only for 3.10.
    const QString naoLeiaute310 = QStringLiteral("NVL(:PVERSAO_XML_NFE, ' ') <> '3.10'");
    // VBC_W03 is forced to zero for a company of tax regime 1 unless the receipt has an item with
    // code 900, so :PEXISTECST900 must be bound as 0 when there is none. Left null, the test is
    // unknown and the summed base is written instead.
    return linhas({
        "SELECT /*Q_TagsNFCe_Soma_Totais*/",
        "       CASE WHEN SUM(" + nvl("I.ICMS_BASE_CALCULO") + ") = 0 OR (E.REGIME_TRIBUTARIO = 1 AND :PEXISTECST900 = 0)",
        "            THEN '0.00'",
        "            ELSE " + valor("SUM(CASE WHEN " + l3 + " THEN " + nvl("I.ICMS_BASE_CALCULO") + " ELSE 0 END)") + " END VBC_W03,",
        "       " + valor("SUM(CASE WHEN " + l3 + " THEN " + nvl("I.ICMS_VALOR") + " ELSE 0 END)") + " VICMS_W04,",
        "       " + valor("SUM(CASE WHEN " + em(ListaCST::L8) + " THEN " + nvl("I.ICMS_ST_BASE_CALCULO") + " ELSE 0 END)") + " VBCST_W05,",
        "       " + valor("SUM(" + nvl("I.ICMS_ST_VALOR") + ")") + " VST_W06,",
        "       CASE WHEN " + naoLeiaute310 + " THEN '0.00' END VFCPST_W06A,",
        "       CASE WHEN " + naoLeiaute310 + " THEN '0.00' END VFCPSTRET_W06B,",
        "       " + valor("SUM(" + nvl("I.VALOR_BRUTO") + ")") + " VPROD_W07,",
        // Receipts carry no import tax: the group's import-tax total is zero.
        "       '0.00' VII_W11,",
        "       " + valor("SUM(" + nvl("I.IPI_VALOR") + ")") + " VIPI_W12,",
        "       CASE WHEN " + naoLeiaute310 + " THEN '0' END VIPIDEVOL_W12A,",
        "       " + valor("SUM(" + nvl("I.PIS_VALOR") + ")") + " VPIS_W13,",
        "       " + valor("SUM(" + nvl("I.COFINS_VALOR") + ")") + " VCOFINS_W14,",
        "       " + valor("SUM(" + nvl("I.VALOR_ACRESCIMO") + " + " + nvl("I.VALOR_ACRESCIMO_VENDA") + ")") + " VOUTRO_W15,",
        "       NVL(" + valor("SUM(" + nvl("I.VALOR_DESCONTO") + " + " + nvl("I.VALOR_DESCONTO_VENDA") + ")") + ", '0.00') VDESC_W10,",
        "       " + valor("SUM(" + nvl("I.VALOR_BRUTO") + " - " + nvl("I.VALOR_DESCONTO") + " - " + nvl("I.VALOR_DESCONTO_VENDA")
                      + " + " + nvl("I.ICMS_ST_VALOR") + " + " + nvl("I.VALOR_ACRESCIMO") + " + "
                      + nvl("I.VALOR_ACRESCIMO_VENDA") + " + " + nvl("I.IPI_VALOR") + ")") + " VNF_W16,",
        "       " + valor("SUM(CASE WHEN NVL(I.VALOR_APROXIMADO_TRIBUTOS, 0) > 0 THEN I.VALOR_APROXIMADO_TRIBUTOS"
                          " ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END)") + " vTotTrib_W16a,",
        "       " + valor("SUM(" + nvl("I.VALOR_DESONERACAO_BENEFICIO") + ")") + " vICMSDeson_W04a,",
        "       CASE WHEN " + naoLeiaute310 + " THEN '0.00' END VFCP_W04H,",
        "       '0.00' VFRETE_W08,",
        "       '0.00' VSEG_W09,",
        "       '9' MODFRETE_X02,",
        "       I.ID_CUPOM -- the receipt: never written, it must stay the last column",
        "  FROM TRELM_PDV.CUPOM_ITEM I",
        "  JOIN TRELM_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM",
        "  JOIN TRELM_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        " WHERE I.ID_CUPOM = :P_ID_CUPOM",
        " GROUP BY I.ID_CUPOM, E.REGIME_TRIBUTARIO",
    });
}

// One row per item, with NITEM counted afresh from 1: insertion sequences 12, 15 and 19 become
// items 1, 2 and 3. The outer ORDER BY is still needed, since numbering rows does not promise
// their order. Product and fiscal classification are outer joined, so an item without them is kept
// with null columns. The receipt must also belong to :EMPRESA, otherwise no row is returned.
QString SqlTagsNFCeItem()
{
    // V3 is worked out in the inner query from the company's parameters, not from a bind:
    // VERSAO_XML for an NFE receipt, VERSAO_XML_NFCE for the others, looking at the first
    // character. Version 3.10 gives 1 and 4.00 gives 0; a missing version also gives 0 and is
    // handled like the newer layout.
    const QString v4 = QStringLiteral("X.V3 = 0");
    // There is no ELSE, so the column is null when the condition is false and also when it is
    // unknown, for example on a null situation code.
    auto para = [](const QString& condicao, const QString& expressao) {
        // The condition stands alone between WHEN and THEN, so an OR in it needs no parentheses
        // until the caller joins it to something else with AND.
        return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condicao, expressao);
    };
    const QString l3 = em(ListaCST::L3, "X.ICMS_CST");
    // Governs the substitution columns MODBCST_N18, VBCST_N21, PICMSST_N22 and VICMSST_N23. The
    // margin PMVAST_N19 follows a narrower rule of its own, codes 201 and 202 only.
    const QString l4 = em(ListaCST::L4, "X.ICMS_CST");
    // The NVL makes a receipt without a type count as NF-e here, so it gets the IPI columns.
    // CST_O09 also asks for an IPI value above zero, and takes the last two of three digits: 50 is
    // padded to 050 and gives 50.
    const QString nfe = QStringLiteral("NVL(X.TIPO_NOTA, ' ') <> 'NFCE'");
    // The second half catches every code outside the listed ones, so 49 or 99 get base and rate
    // just like 01 and 02, while 03, 04 and 06 to 09 do not. A null code makes both halves unknown
    // and leaves the columns null.
    const QString pisBase = QStringLiteral("(X.PIS_CST IN ('01', '02') OR X.PIS_CST NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))");
    // Differs from the base rule only by code 03, which is taxed by quantity: such an item has
    // VPIS_Q09 and QBCPROD_Q10, but null VBC_Q07 and PPIS_Q08.
    const QString pisValor = QStringLiteral("(X.PIS_CST IN ('01', '02', '03') OR X.PIS_CST NOT IN ('01', '02', '03', '04', '06', '07', '08', '09'))");
    // Derived from the PIS text so that both taxes follow the same code rules; a change to the PIS
    // conditions changes COFINS too. The copy is needed because replace() alters the string it is
    // called on.
    const QString cofinsBase = QString(pisBase).replace("PIS_CST", "COFINS_CST");
    const QString cofinsValor = QString(pisValor).replace("PIS_CST", "COFINS_CST");
    // In environment 2 only the first item's description gives way to the homologation text. NCM
    // is padded to eight digits, 1012100 becoming 01012100, except the value 99, which is kept as
    // it is. CST_N12 drops the first character of the three-character code, so 060 gives 60,
    // whereas CSOSN_N12A writes its codes whole. Discount and surcharge columns add the item's own
    // and the sale's share, and stay null when the sum is zero.
    return linhas({
        "SELECT /*Q_TagsNFCeItem*/ TO_CHAR(X.NITEM) NITEM_H02,",
        "       CASE WHEN " + v4 + " THEN X.CODIGO_BARRA ELSE ' ' END CEAN_I03,",
        "       TO_CHAR(X.CODIGO_PRODUTO) CPROD_I02,",
        "       CASE WHEN X.IDENTIFICACAO_AMBIENTE_NFCE = 2 AND X.NITEM = 1",
        "            THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' ELSE X.DESCRICAO END XPROD_I04,",
        "       CASE WHEN X.CODIGO_NCM = '99' THEN '99' ELSE LPAD(TRELM_PDV.SO_NUMERO(X.CODIGO_NCM), 8, '0') END NCM_I05,",
        "       LPAD(TRELM_PDV.SO_NUMERO(X.CODIGO_CEST), 7, '0') CEST_I05c,",
        "       " + para(v4, "X.CODIGO_BENEFICIO_ICMS") + " cBenef_I05f,",
        "       X.CODIGO_NATUREZA_OPERACAO CFOP_I08,",
        "       X.CODIGO_UNIDADE_MEDIDA UCOM_I09,",
        "       " + valor("X.QUANTIDADE", 4) + " QCOM_I10,",
        "       " + valor("X.VALOR_UNITARIO") + " VUNCOM_I10A,",
        "       " + valor("X.VALOR_BRUTO") + " VPROD_I11,",
        "       " + para(v4, "X.CODIGO_BARRA") + " cEANTrib_I12,",
        "       X.CODIGO_UNIDADE_MEDIDA UTRIB_I13,",
        "       " + valor("X.QUANTIDADE", 4) + " QTRIB_I14,",
        "       " + valor("X.VALOR_UNITARIO") + " VUNTRIB_I14A,",
        "       " + para(em(ListaCST::L1, "X.ICMS_CST"), "TO_CHAR(CASE WHEN X.ORIGEM = 9 THEN 0 ELSE X.ORIGEM END)") + " ORIG_N11,",
        "       " + para(em(ListaCST::L2, "X.ICMS_CST"), "SUBSTR(X.ICMS_CST, 2, 2)") + " CST_N12,",
        "       " + para(l3, "TO_CHAR(X.ORIGEM)") + " MODBC_N13,",
        "       " + para(l3, valor("X.ICMS_BASE_CALCULO")) + " VBC_N15,",
        "       " + para(l3, valor("X.ICMS_ALIQUOTA")) + " PICMS_N16,",
        "       " + para(l3, valor("X.ICMS_VALOR")) + " VICMS_N17,",
        "       " + para(v4 + " AND " + em(ListaCST::L6, "X.ICMS_CST") + " AND X.VALOR_DESONERACAO_BENEFICIO > 0",
                     valor("X.VALOR_DESONERACAO_BENEFICIO")) + " vICMSDeson_N28a,",
        "       " + para(v4 + " AND ((" + em(ListaCST::L7, "X.ICMS_CST") + " AND X.VALOR_DESONERACAO_BENEFICIO IS NOT NULL)"
                     " OR (X.CODIGO_BENEFICIO_ICMS IS NOT NULL AND X.VALOR_DESONERACAO_BENEFICIO IS NOT NULL"
                     " AND X.ICMS_MODALIDADE IS NOT NULL))", "TO_CHAR(X.ICMS_MODALIDADE)") + " MOTDESICMS_N28,",
        "       " + para(l4, "TO_CHAR(X.ICMS_MODALIDADE)") + " MODBCST_N18,",
        "       " + para("X.ICMS_CST IN ('201', '202')", valor("X.ICMS_ST_MARGEM_LUCRO")) + " PMVAST_N19,",
        "       " + para(l4, valor("X.ICMS_ST_BASE_CALCULO")) + " VBCST_N21,",
        "       " + para(l4, valor("X.ICMS_ALIQUOTA")) + " PICMSST_N22,",
        "       " + para(l4, valor("X.ICMS_ST_VALOR")) + " VICMSST_N23,",
        "       " + para(em(ListaCST::L5, "X.ICMS_CST") + " AND NVL(X.ICMS_ALIQUOTA_REDUCAO, 0) <> 0",
                     valor("X.ICMS_ALIQUOTA_REDUCAO")) + " PREDBC_N14,",
        "       " + para("X.ICMS_CST IN ('101', '102', '201', '202', '500', '900')", "X.ICMS_CST") + " CSOSN_N12A,",
        "       " + para("X.ICMS_CST IN ('101', '201', '900') AND NVL(X.ICMS_ALIQUOTA, 0) <> 0", "TO_CHAR(X.ICMS_ALIQUOTA)") + " PCREDSN_N29,",
        "       " + para("X.ICMS_CST IN ('101', '201', '900') AND NVL(X.ICMS_VALOR, 0) <> 0", "TO_CHAR(X.ICMS_VALOR)") + " VCREDICMSSN_N30,",
        "       " + para(nfe, "'999'") + " CENQ_O06,",
        "       " + para(nfe + " AND X.IPI_VALOR > 0", "SUBSTR(LPAD(X.IPI_CST, 3, '0'), 2, 2)") + " CST_O09,",
        "       " + para(nfe, valor("X.IPI_BASE_CALCULO")) + " vBC_O10,",
        "       " + para(nfe, "TO_CHAR(X.IPI_ALIQUOTA)") + " pIPI_O13,",
        "       " + para(nfe, valor("X.IPI_VALOR")) + " vIPI_O14,",
        "       X.PIS_CST CST_Q06,",
        "       " + para(pisBase, valor("X.PIS_BASE_CALCULO")) + " VBC_Q07,",
        "       " + para(pisBase, valor("X.PIS_ALIQUOTA")) + " PPIS_Q08,",
        "       " + para(pisValor, valor("X.PIS_VALOR")) + " VPIS_Q09,",
        "       " + para("X.PIS_CST = '03'", "TO_CHAR(X.QUANTIDADE)") + " QBCPROD_Q10,",
        "       " + para("X.PIS_CST = '03'", valor("X.PIS_VALOR")) + " VALIQPROD_Q11,",
        "       X.COFINS_CST CST_S06,",
        "       " + para(cofinsBase, valor("X.COFINS_BASE_CALCULO")) + " VBC_S07,",
        "       " + para(cofinsBase, valor("X.COFINS_ALIQUOTA")) + " PCOFINS_S08,",
        "       " + para(cofinsValor, valor("X.COFINS_VALOR")) + " VCOFINS_S11,",
        "       " + para("X.COFINS_CST = '03'", valor("X.QUANTIDADE")) + " QBCPROD_S09,",
        "       " + para("X.COFINS_CST = '03'", valor("X.COFINS_VALOR")) + " VALIQPROD_S10,",
        "       " + para("NVL(X.VALOR_DESCONTO, 0) + NVL(X.VALOR_DESCONTO_VENDA, 0) <> 0",
                     valor("NVL(X.VALOR_DESCONTO, 0) + NVL(X.VALOR_DESCONTO_VENDA, 0)")) + " VDESC_I17,",
        "       " + para("NVL(X.VALOR_ACRESCIMO, 0) + NVL(X.VALOR_ACRESCIMO_VENDA, 0) <> 0",
                     valor("NVL(X.VALOR_ACRESCIMO, 0) + NVL(X.VALOR_ACRESCIMO_VENDA, 0)")) + " VOUTRO_I17A,",
        "       '1' INDTOT_I17B,",
        "       " + valor("CASE WHEN NVL(X.VALOR_APROXIMADO_TRIBUTOS, 0) > 0 THEN X.VALOR_APROXIMADO_TRIBUTOS"
                          " ELSE X.VALOR_TOTAL_TRIBUTOS END") + " vTotTrib_M02,",
        "       X.ID_CUPOM -- the receipt: never written, it must stay the last column",
        // Every item once, in the order it was rung up (two equal lines stay two items).
        "  FROM (SELECT I.*, C.TIPO_NOTA, P.IDENTIFICACAO_AMBIENTE_NFCE, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
        "               PR.CODIGO_UNIDADE_MEDIDA, CF.CODIGO_NCM, CF.CODIGO_CEST,",
        "               ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_INS) NITEM,",
        "               CASE WHEN SUBSTR(CASE WHEN C.TIPO_NOTA = 'NFE' THEN P.VERSAO_XML ELSE P.VERSAO_XML_NFCE END, 1, 1) = '3'",
        "                    THEN 1 ELSE 0 END V3",
        "          FROM TRELM_PDV.CUPOM_ITEM I",
        "          JOIN TRELM_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM",
        "          JOIN TRELM_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        "          LEFT JOIN TRELM_PDV.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "          LEFT JOIN TRELM_PDV.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL",
        "         WHERE I.ID_CUPOM = :P_ID_CUPOM AND C.CODIGO_EMPRESA = :EMPRESA) X",
        " ORDER BY X.NITEM",
    });
}

// One row per payment. A line of origin T counts only when it has a CRT operation and no CNC one,
// so a cancelled card payment disappears; lines of origin M or without origin always count, and
// other origins are left out. T lines come first, then the rest, each group by its id, which keeps
// the order the same from run to run.
QString SqlParteNFCe()
{
    // Layout 3 writes the payment value as stored and no change. Other versions, a missing one
    // included, add the change back to cash (01) and report it in vTroco_YA09: a stored 80 with
    // change 20 gives vPag 100 and vTroco 20, against 80 and null in layout 3. The change belongs
    // to the receipt, so each cash line carries it in full.
    const QString leiaute3 = QStringLiteral("SUBSTR(NVL(:PVERSAO_XML, ' '), 1, 1) = '3'");
    // ORIGEM_LINHA is made in the inner query, where everything but T becomes M. T lines get
    // tpIntegra 1 along with brand and authorisation; card types 03 and 04 entered otherwise get
    // 2, and other payments null.
    const QString tef = QStringLiteral("X.ORIGEM_LINHA = 'T'");
    // In CNPJ_YA05 the intermediary goes before the card operator, but only while version 1.10 of
    // the note is in force and the header was sent with indicator 1; hence the header has to be
    // produced before :ENVIOU_B25C can be bound. The three validity flags are computed in the
    // inner query so that the outer columns can test them by name. CNPJReceb_YA07a treats a
    // company without a person type as J and is null for F.
    return linhas({
        "SELECT /*Q_ParteNFCe*/ X.TPAG tPag_YA02,",
        "       CASE WHEN X.NT2020006_120 = 1 AND X.TPAG = '99' THEN NVL(X.DESC_MEIO_PAGAMENTO_SEFAZ, X.DESCRICAO_FORMA) END xPag_YA02a,",
        "       CASE WHEN " + leiaute3 + " THEN " + valor("X.VALOR"),
        "            WHEN X.TPAG = '01' THEN " + valor("NVL(X.VALOR, 0) + NVL(X.VALOR_TROCO, 0)"),
        "            ELSE " + valor("X.VALOR") + " END vPag_YA03,",
        "       CASE WHEN " + tef + " THEN '1' WHEN X.TPAG IN ('03', '04') THEN '2' END tpIntegra_YA04a,",
        "       CASE WHEN X.NT2020006_110 = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED",
        "            WHEN " + tef + " THEN X.CNPJ_OPERADORA END CNPJ_YA05,",
        "       CASE WHEN " + tef + " THEN " + bandeira("UPPER(NVL(X.DESCRICAO_OPERADORA, X.NOME_ADM_CARTAO))") + " END tBand_YA06,",
        "       CASE WHEN " + tef + " THEN X.PROTOCOLO_AUTORIZACAO END cAut_YA07,",
        "       CASE WHEN NOT " + leiaute3 + " AND X.TPAG = '01' THEN " + valor("NVL(X.VALOR_TROCO, 0)") + " END vTroco_YA09,",
        "       CASE WHEN X.NT2023004 = 1 THEN TRELM_PDV.SO_NUMERO(X.CNPJ_ENTIDADE_OPERADORA) END CNPJPag_YA03c,",
        "       CASE WHEN X.NT2023004 = 1 THEN X.UF_ENTIDADE_OPERADORA END UFPag_YA03d,",
        "       CASE WHEN X.NT2023004 = 1 AND NVL(X.TIPO_PESSOA_EMPRESA, 'J') <> 'F'",
        "            THEN LPAD(NVL(TRELM_PDV.SO_NUMERO(X.CGC_EMPRESA), '0'), 14, '0') END CNPJReceb_YA07a,",
        "       X.ID_CUPOM -- the receipt: never written, it must stay the last column",
        "  FROM (SELECT R.ID_CUPOM, R.ID_CUPOM_RECEBIMENTO, R.VALOR, R.NOME_ADM_CARTAO, R.PROTOCOLO_AUTORIZACAO,",
        "               CASE WHEN R.ORIGEM = 'T' THEN 'T' ELSE 'M' END ORIGEM_LINHA,",
        "               F.CODIGO_FORMA_PGTO_SEFAZ TPAG, F.DESCRICAO DESCRICAO_FORMA, C.VALOR_TROCO,",
        "               C.DESC_MEIO_PAGAMENTO_SEFAZ, O.DESCRICAO DESCRICAO_OPERADORA,",
        "               VE.CPF_CNPJ CNPJ_ENTIDADE_OPERADORA, VE.UF UF_ENTIDADE_OPERADORA,",
        "               FE.TIPO_PESSOA TIPO_PESSOA_EMPRESA, FE.CGC CGC_EMPRESA,",
        // The operator's entity, else the entity of the network's operator named like the card's
        // administrator; no line when neither is known.
        "               TRELM_PDV.SO_NUMERO(NVL(OE.CPF_CNPJ,",
        "                   (SELECT RE.CPF_CNPJ FROM TRELM_PDV.CARTAO_OPERADORA RO",
        "                      JOIN TRELM_PDV.ENTIDADE RE ON RE.ID_ENTIDADE = RO.ID_ENTIDADE",
        "                     WHERE RO.REDE_CARTAO = R.REDE_CARTAO",
        "                       AND UPPER(RO.DESCRICAO) LIKE '%' || UPPER(R.NOME_ADM_CARTAO) || '%'",
        "                     ORDER BY RO.ID_ENTIDADE DESC",
        "                     FETCH FIRST 1 ROWS ONLY))) CNPJ_OPERADORA,",
        "               " + vigente("2020.006", "1.20") + " NT2020006_120,",
        "               " + vigente("2020.006", "1.10") + " NT2020006_110,",
        "               " + vigente("2023.004", "1.11") + " NT2023004",
        "          FROM TRELM_PDV.CUPOM_RECEBIMENTO R",
        "          JOIN TRELM_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM",
        "          LEFT JOIN TRELM_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO",
        "          LEFT JOIN TRELM_PDV.CARTAO_OPERADORA O ON O.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA",
        "          LEFT JOIN TRELM_PDV.ENTIDADE OE ON OE.ID_ENTIDADE = O.ID_ENTIDADE",
        "          LEFT JOIN TRELM_VEN.ENTIDADE VE ON VE.ID_ENTIDADE = O.ID_ENTIDADE",
        "          LEFT JOIN TRELM_FIS.EMPRESA FE ON FE.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        "         WHERE R.ID_CUPOM = :P_ID_CUPOM",
        "           AND ((R.ORIGEM = 'T'",
        "                 AND EXISTS (SELECT 1 FROM TRELM_PDV.TEF_OPERACAO T",
        "                              WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT')",
        "                 AND NOT EXISTS (SELECT 1 FROM TRELM_PDV.TEF_OPERACAO T",
        "                                  WHERE T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC'))",
        "                OR NVL(R.ORIGEM, 'M') = 'M')) X",
        " ORDER BY CASE WHEN X.ORIGEM_LINHA = 'T' THEN 0 ELSE 1 END, X.ID_CUPOM_RECEBIMENTO",
    });
}

// The receipt's change on its own, read without regard to the layout version or to how the receipt
// was paid, unlike vTroco_YA09 in the payment rows.
QString SqlTagsNFCeExtra()
{
    return linhas({
        "SELECT /*Q_TagsNFCeExtra*/ " + valor("C.VALOR_TROCO") + " ValorTroco,",
        "       C.ID_CUPOM -- the receipt: never written, it must stay the last column",
        "  FROM TRELM_PDV.CUPOM C",
        " WHERE C.ID_CUPOM = :P_ID_CUPOM",
    });
}

} // namespace trelm::edoc
