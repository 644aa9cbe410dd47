// The queries of the NF-e text file's outgoing kinds: a loading's invoice ("F"), a hand-typed
// invoice ("A"), an outgoing return to a supplier ("DE"), with their items and references, the
// complementary remarks of every kind and the receivables of the billing records.

#include "edoc/ConsultasNFeTexto.h"
#include "edoc/ConsultasNFeTextoComum.h"

namespace trelm::edoc {

using namespace texto;

namespace {

// A typed invoice's totals: its discount is what the note editor keeps in DESCONTO_VALOR, the
// lines' own discounts and the note's discount rows, as its items carry them; its document total
// is the NF-e's (products less discount plus ST, freight, expenses and IPI), without the freight
// when the file leaves the freight out, so that the total is the sum of the file's own fields.
QStringList totaisAvulsa()
{
    // Both arguments are SQL text pasted into the column list, so the query that uses them must
    // have NS and P in its FROM, as SqlNFTextoAvulsa does. P is left-joined there, so a company
    // without a parameters row gives a null setting, which NVL reads as 1: the function gets 0
    // only for a stored 0, and 1 for 1, null or a missing row. The "Vlr frete" remark in that
    // query reads the same setting with the same default. Change the two together, or the remark
    // and the total could disagree about whether the freight is shown.
    return totaisSaida(QStringLiteral("NS.DESCONTO_VALOR"),
                       QStringLiteral("TRELM_NFE.PKG_NOTA_FISCAL.TOTAL_NFE_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA,"
                                      " CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 0 THEN 0 ELSE 1 END)"));
}

// An invoiced note's discount is kept in its discount rows: the ones its total took off, all of
// them but the special ones ("ES") in a company of the line-of-business variant.
QStringList totaisFaturamento()
{
    // The subquery is correlated to NS and also reads E, so the calling query must join both. With
    // rows of 10.00 and of 5.00 typed "ES", a FRIG or SOAP company gets 10.00 and another company
    // 15.00. NVL on RAMO_ATIVIDADE matters: NULL NOT IN (...) is unknown rather than true, so a
    // company without a line of business would otherwise lose its "ES" rows too. In a FRIG or SOAP
    // company a row with a null TIPO is left out as well, since null <> 'ES' is not true. A note
    // without discount rows yields null, not zero.
    return totaisSaida(QStringLiteral("(SELECT SUM(D.VALOR) FROM TRELM_MAT.NOTA_SAIDA_DESCONTO D"
                                      " WHERE D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                                      " AND (NVL(E.RAMO_ATIVIDADE, ' ') NOT IN ('FRIG', 'SOAP') OR D.TIPO <> 'ES'))"));
}

// The identification of an outgoing invoice NS (version, key, operation, number, dates, town,
// environment) with the kind's payment indicator and purpose, then the company.
QStringList identificacaoSaida(const char* indPag, const char* finNFe)
{
    // indPag and finNFe are spliced in as SQL expressions, not bound as values: a constant must
    // bring its own quotes ("'1'"), and an expression may use only aliases the caller joins, such
    // as CPG or CP. The fixed columns need NS, P, E and CI. CNF is the internal sequence number
    // padded to nine digits (1234 gives 000001234), while NNF is the printed note number. CDV is
    // character 44 of the bare key, taken before the 'NFe' prefix of ID is added. The last own
    // column ends in a comma because colunasEmitente continues the same SELECT list.
    return QStringList{
        "       NVL(TRIM(P.VERSAO_XML_NFE), ' ') VERSAO,",
        "       'NFe' || TRELM_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') ID,",
        "       TRELM.CODIGO_UF_IBGE(E.UF) CUF, LPAD(NS.SEQUENCIAL_NOTA_SAIDA, 9, '0') CNF,",
        "       NVL(SUBSTR(TRELM_VEN.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60), ' ') NATOP,",
        QStringLiteral("       %1 INDPAG, '55' MOD,").arg(QLatin1String(indPag)),
        "       NVL(NULLIF(TRELM.SO_NUMERO(TO_CHAR(NS.SERIE)), ''), '1') SERIE, TO_CHAR(NS.NOTA_SAIDA) NNF,",
        "       NVL(TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') DEMI, NVL(TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD'), ' ') DSAIENT,",
        "       '1' TPNF, NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUNFG, TO_CHAR(NVL(P.FORMATO_IMPRESSAO_DANFE, 1)) TPIMP,",
        "       '1' TPEMIS, SUBSTR(TRELM_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S'), 44, 1) CDV,",
        "       TO_CHAR(NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2)) TPAMB,",
        QStringLiteral("       %1 FINNFE, '3' PROCEMI,").arg(QLatin1String(finNFe)),
        "       NVL(TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE), ' ') VERPROC,",
    } + colunasEmitente();
}

} // namespace

// Selects the notes whose numbers stand in CLAUSULA_IN under CHAVE 1, so that list must be filled
// before the query runs; SEQUENCIAL_NOTA is then what the item and reference queries bind. The
// company's postal code is an inner join, so a company whose CEP is not registered returns no
// note, while the other lookups are left joins. The 'X' in the TRANSLATE calls is needed because
// Oracle returns null for an empty replacement string: X maps to itself and the rest is deleted,
// so ABC-1234 becomes ABC1234. Weights round to the company's decimals but print three: with 2,
// 12.346 becomes 12.350.
QStringList SqlNFTextoAvulsa()
{
    // A hand-typed outgoing invoice, the settlement's return invoice among them: the customer,
    // or the rancher (supplier) when the invoice names no customer, at the invoice's rural
    // property when it names one.
    return QStringList{
        "/*PRG #8110*/ SELECT NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, NS.CODIGO_EMPRESA, NS.ID_NOTA_FISCAL,",
        "       NVL(C.ID_ENTIDADE, FO.ID_ENTIDADE) ID_ENTIDADE,",
    } + identificacaoSaida("NVL(TO_CHAR(CPG.TIPO_CONDICAO), '0')",
                           "CASE WHEN NVL(CP.NOTA_COMPLEMENTO, 0) = 1 THEN '2' ELSE '1' END") + QStringList{
        "       NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) TIPO_DEST,",
        "       NVL(TRIM(NVL(C.RAZAO_SOCIAL, NVL(EN.NOME, FO.RAZAO_SOCIAL))), ' ') XNOMEDEST,",
        // A farming company's invoice to a rural property: the property's registration as a company's.
        "       CASE WHEN E.RAMO_ATIVIDADE = 'AGRI' AND PR.ID_PROPRIEDADE_RURAL IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIP.UF, NVL(C.UF, FO.UF)), 'J')",
        "            WHEN PR.INSCRICAO_PRODUTOR IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIP.UF, NVL(C.UF, FO.UF)), 'P')",
        "            ELSE TRELM.COMPLETAR_IE(NVL(C.INSCRICAO_ESTADUAL, FO.INSCRICAO_ESTADUAL), NVL(C.UF, FO.UF), 'J') END IEDEST,",
        "       NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,",
        "       CASE WHEN NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) = 'J' THEN '02' ELSE '03' END TAG_E02_03,",
        "       CASE WHEN NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) = 'J'",
        "            THEN LPAD(TRELM.SO_NUMERO(NVL(C.CGC, FO.CGC)), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(NVL(NVL(C.CGC, FO.CGC), EN.CPF_CNPJ)), 11, '0') END CNPJDEST,",
        "       NVL(TRIM(CASE WHEN E.RAMO_ATIVIDADE = 'AGRI' AND PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.ENDERECO, CEPP.LOGRADOURO)",
        "                     WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(CEPP.LOGRADOURO, PR.DESCRICAO)",
        "                     ELSE NVL(C.ENDERECO, FO.ENDERECO) END), ' ') XLGRDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(TRIM(NVL(C.NUMERO, FO.NUMERO)), 'SN') END",
        "         NRODEST,",
        "       ' ' XCPLDEST,",
        "       CASE WHEN E.RAMO_ATIVIDADE = 'AGRI' AND PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'Sem bairro'",
        "            WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TRIM(CEPP.BAIRRO), 'Sem bairro')",
        "            ELSE NVL(TRIM(NVL(C.BAIRRO, FO.BAIRRO)), ' ') END XBAIRRODEST,",
        // The property's town when the invoice names one, else the customer's by its postal code.
        "       NVL(NVL(CIP.CODIGO_MUNICIPIO_IBGE, CIC.CODIGO_MUNICIPIO_IBGE), ' ') CMUNDEST,",
        "       NVL(INITCAP(NVL(CIP.DESCRICAO, NVL(C.CIDADE, FO.CIDADE))), ' ') XMUNDEST,",
        "       NVL(NVL(CIP.UF, NVL(C.UF, FO.UF)), ' ') UFDEST,",
        "       NVL(TRANSLATE(NVL(PR.CEP, C.CEP), 'X-', 'X'), ' ') CEPDEST, '1058' CPAISDEST, 'BRASIL' XPAISDEST,",
        "       CASE WHEN E.RAMO_ATIVIDADE = 'AGRI' AND PR.ID_PROPRIEDADE_RURAL IS NOT NULL",
        "            THEN " FONE("PR.TELEFONE") " ELSE " FONE("FO.FONE") " END FONEDEST,",
    } + totaisAvulsa() + QStringList{
        "       NS.SEQUENCIAL_TRANSPORTADORA, CASE WHEN NS.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
    } + colunasTransportadoraSaida({"NVL(C.RAZAO_SOCIAL, FO.RAZAO_SOCIAL)", "NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA)",
                                     "NVL(C.CGC, FO.CGC)", "NVL(C.INSCRICAO_ESTADUAL, FO.INSCRICAO_ESTADUAL)",
                                     "NVL(C.ENDERECO, FO.ENDERECO)", "NVL(C.NUMERO, FO.NUMERO)",
                                     "NVL(C.CIDADE, FO.CIDADE)", "NVL(C.UF, FO.UF)"}) + QStringList{
        "       NVL(TRANSLATE(NS.PLACA_VEICULO, 'X- .', 'X'), ' ') PLACA,",
        "       NVL(NS.UF_PLACA, ' ') UF_PLACA, ' ' RNTC,",
        "       NVL(TO_CHAR(NS.QUANTIDADE_VOLUMES), ' ') QVOL, NVL(TRIM(NS.ESPECIE_VOLUMES), ' ') ESP,",
        "       NVL(TRIM(NS.MARCA), ' ') MARCA, ' ' NVOL,",
        "       TO_CHAR(ROUND(NVL(NS.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') PESOL,",
        "       TO_CHAR(ROUND(NVL(NS.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') PESOB,",
        "       NVL(TRIM(SUBSTR(NS.OBSERVACOES, 1, 255)), ' ') INFADFISCO,",
        "       NVL(TRANSLATE(",
        "           CASE WHEN NVL(NS.FRETE, 0) > 0 AND NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 1",
        "                THEN 'Vlr frete: ' || " BRASIL("NS.FRETE") " || '. ' END",
        "           || CASE WHEN NS.OBSERVACOES_CORPO IS NOT NULL THEN NS.OBSERVACOES_CORPO || '. ' END",
        "           || CASE WHEN NS.OBSERVACOES_ADICIONAIS IS NOT NULL THEN NS.OBSERVACOES_ADICIONAIS || '. ' END,",
        "           'X' || CHR(13) || CHR(10) || CHR(9), 'X'), ' ') INFCPL,",
        "       TO_CHAR(NS.SEQUENCIAL_CATEGORIA_PEDIDO) CATEGORIA, SUBSTR(NS.ESPECIE, 1, 3) ESPECIE, '0' EMITENTE",
        "  FROM TRELM_MAT.NOTA_SAIDA NS",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  JOIN TRELM_FIN.CEP CEPE ON CEPE.CEP = E.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(C.ID_ENTIDADE, FO.ID_ENTIDADE)",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEPP ON CEPP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CIP ON CIP.ID_CIDADE = CEPP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_FIN.CEP CEPC ON CEPC.CEP = C.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEPC.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C1.NUMERO FROM TRELM.CLAUSULA_IN C1 WHERE C1.CHAVE = 1)",
    };
}

// The lateral row X works out the unit and the four tax situations once per item, with their
// defaults, and the SELECT list derives its values and tag choices from them. The ICMS situation
// is padded to three digits and its last two kept: 20 becomes 020 and then CST 20, tag 04; a null
// becomes 040, then CST 40, tag 06. Codes the DECODE does not list, such as 41, also fall to 06.
// For PIS and COFINS a null becomes 07, which leads to tag 04. A new situation code therefore
// needs its entry in the matching DECODE, or it silently takes the default.
QStringList SqlNFTextoItemAvulsa()
{
    // NITEM is numbered by the same column that orders the result, so the numbers follow the row
    // order; change both together. The quantity is the weight when the unit is KG, else the count,
    // and that choice is repeated in QCOM, VPROD and QTRIB and has to stay equal there. With unit
    // KG, weight 12.5, count 2 and price 10, the quantity is 12.5000 and the product value 125,
    // while the description still ends in (2). A discount of 1.00 with a share of 0.50 gives 1.50;
    // a sum of zero gives a blank. The ST columns stay blank unless MODALIDADE_ICMS_ST is set.
    return QStringList{
        "/*PRG #8110*/ SELECT TO_CHAR(ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)) NITEM, ' ' INFADPROD,",
        "       NVL(NVL(TO_CHAR(I.CODIGO_PRODUTO), TO_CHAR(I.ID_ESPECIE_GADO)),",
        "           'CFOP' || TO_CHAR(I.CODIGO_NATUREZA_OPERACAO)) CPROD, ' ' CEAN,",
        "       SUBSTR(NVL(I.DESCRICAO, ' ') || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0)) || ')', 1, 120) XPROD,",
        "       LPAD(NVL(TRANSLATE(I.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0') NCM, ' ' EX_TIPI, ' ' GENERO,",
        "       NVL(LPAD(TO_CHAR(I.CODIGO_NATUREZA_OPERACAO), 4, '0'), ' ') CFOP, X.UN UCOM,",
        "       TO_CHAR(NVL(CASE WHEN X.UN = 'KG' THEN I.PESO ELSE I.QUANTIDADE END, 0),",
        "               'FM999999999990.0000') QCOM,",
        "       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM999999999990.0000') VUNCOM,",
        "       " DINHEIRO("NVL(CASE WHEN X.UN = 'KG' THEN I.PESO ELSE I.QUANTIDADE END, 0) * I.VALOR_UNITARIO")
        " VPROD,",
        "       ' ' CEANTRIB, X.UN UTRIB,",
        "       TO_CHAR(NVL(CASE WHEN X.UN = 'KG' THEN I.PESO ELSE I.QUANTIDADE END, 0),",
        "               'FM999999999990.0000') QTRIB,",
        "       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM999999999990.0000') VUNTRIB, ' ' VFRETE, ' ' VSEG,",
        // The line's own discount and its share of the note's discount rows, as the NF-e's items carry them.
        "       CASE WHEN ROUND(NVL(I.DESCONTO_VALOR, 0), 2) + NVL(I.VALOR_DESCONTO_RATEIO, 0) = 0 THEN ' '",
        "            ELSE " DINHEIRO("ROUND(NVL(I.DESCONTO_VALOR, 0), 2) + NVL(I.VALOR_DESCONTO_RATEIO, 0)") " END VDESC,",
        "       DECODE(X.CST, '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07', '60', '08',",
        "              '70', '09', '90', '10', '06') TAG_N,",
        "       '0' ORIG, X.CST, NVL(TO_CHAR(I.MODALIDADE_ICMS), '3') MODBC,",
        "       " DINHEIRO("I.BASE_CALCULO_ICMS") " VBC, TO_CHAR(NVL(I.ALIQUOTA_ICMS_NFE, 0), 'FM99990.00') PICMS,",
        "       " DINHEIRO("I.VALOR_ICMS_NFE") " VICMS,",
        "       CASE WHEN NVL(I.REDUCAO_BASE_ICMS, 0) = 0 THEN ' ' ELSE TO_CHAR(I.REDUCAO_BASE_ICMS, 'FM99990.00') END PREDBC,",
        "       NVL(TO_CHAR(I.MODALIDADE_ICMS_ST), ' ') MODBCST, ' ' PMVAST,",
        "       CASE WHEN NVL(I.REDUCAO_BASE_ICMS_ST, 0) = 0 THEN ' ' ELSE TO_CHAR(I.REDUCAO_BASE_ICMS_ST, 'FM99990.00') END",
        "         PREDBCST,",
        "       CASE WHEN I.MODALIDADE_ICMS_ST IS NULL THEN ' ' ELSE " DINHEIRO("I.BASE_CALCULO_ICMS_ST") " END VBCST,",
        "       CASE WHEN I.MODALIDADE_ICMS_ST IS NULL THEN ' ' ELSE TO_CHAR(NVL(I.ALIQUOTA_ICMS_ST, 0), 'FM99990.00') END",
        "         PICMSST,",
        "       CASE WHEN I.MODALIDADE_ICMS_ST IS NULL THEN ' ' ELSE " DINHEIRO("I.VALOR_ICMS_ST") " END VICMSST,",
        "       CASE WHEN NVL((SELECT MAX(CT.RECUPERA_IPI) FROM TRELM.CONFIG_TRELM CT), 0) = 1 THEN 'SIM' ELSE 'NAO' END",
        "         CRIA_TAG_O,",
        "       ' ' CLENQ, ' ' CNPJPROD, ' ' CSELO, ' ' QSELO, '999' CENQ,",
        "       CASE WHEN X.CST_IPI IN ('00', '49', '50', '99') THEN '07' ELSE '08' END TAG_O07_O08, X.CST_IPI,",
        // The line editor keeps the IPI's rate in IPI and its amount in IPI_VALOR.
        "       " DINHEIRO("I.IPI_VALOR") " VIPI, " DINHEIRO("I.BASE_CALCULO_IPI") " VBCIPI,",
        "       TO_CHAR(NVL(I.IPI, 0), 'FM99990.00') PIPI,",
        "       DECODE(X.CST_PIS, '01', '02', '02', '02', '03', '03', '04', '04', '06', '04', '07', '04', '08', '04',",
        "              '09', '04', '99', '05', '04') TAG_Q,",
        "       X.CST_PIS, " DINHEIRO("I.BASE_CALCULO_PIS") " VBC_PIS, TO_CHAR(NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0), 'FM99990.00') PPIS,",
        "       " DINHEIRO("I.VALOR_PIS_NFE") " VPIS, TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM999999999990.0000') QBCPROD,",
        "       TO_CHAR(NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0), 'FM999999999990.0000') VALIQPROD,",
        "       DECODE(X.CST_COFINS, '01', '02', '02', '02', '03', '03', '04', '04', '06', '04', '07', '04', '08', '04',",
        "              '09', '04', '99', '05', '04') TAG_S,",
        "       X.CST_COFINS CST_CONFINS, " DINHEIRO("I.BASE_CALCULO_COFINS") " VBC_COFINS,",
        "       TO_CHAR(NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0), 'FM99990.00') PCOFINS, " DINHEIRO("I.VALOR_COFINS_NFE") " VCOFINS,",
        "       TO_CHAR(NVL(I.QUANTIDADE, 0), 'FM999999999990.0000') QBCPROD_COFINS,",
        "       TO_CHAR(NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0), 'FM999999999990.0000') VALIQPROD_COFINS",
        "  FROM TRELM_MAT.ITEM_NOTA_SERVICO I",
        // The line editor keeps the ICMS situation in CODIGO_SITUACAO_TRIBUTARIA.
        "  CROSS JOIN LATERAL (SELECT SUBSTR(LPAD(NVL(TO_CHAR(NVL(I.SITUACAO_TRIBUTARIA_ICMS, I.CODIGO_SITUACAO_TRIBUTARIA)), '040'), 3, '0'), 2, 2) CST,",
        "                             NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_IPI), '52') CST_IPI,",
        "                             NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_PIS), '07') CST_PIS,",
        "                             NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_COFINS), '07') CST_COFINS,",
        // The product's weight unit when it has one, else the item's.
        "                             NVL(NVL((SELECT MAX(TRIM(PR.CODIGO_UNIDADE_PESO)) FROM TRELM_VEN.PRODUTO PR",
        "                                       WHERE PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO), I.CODIGO_UNIDADE_MEDIDA), 'UN') UN",
        "                        FROM DUAL) X",
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO",
    };
}

// Gathers references from two sources: the note named in ID_NOTA_FISCAL_REFERENCIA (TIPO 'C'), and
// the incoming invoices of types F and P of the settlement whose return invoice is this note (TIPO
// 'D'). The UNION takes its column names from the first SELECT and matches the second by position,
// so both must keep the same ten columns in the same order with matching types; that is why the
// first converts its document number with TO_CHAR. The state and CNPJ are those of the outgoing
// note's company in the first part, and of the incoming invoice's company in the second.
QStringList SqlNFTextoReferenciadasAvulsa()
{
    // ORDER BY 10, 7 sorts by ORDEM and then by NNF, by position: a column inserted before either
    // of them shifts the numbers and must be reflected there. A note that names one document and
    // also closes a settlement with invoices 150 and 200 gives the named document first, then 150,
    // then 200. UNION ALL does not merge the sources, so a document reached by both appears twice.
    // A note with neither source gives no rows. An incoming invoice without an access key still
    // gets a row, with a blank REFNFE and its state, month, series and number filled.
    return QStringList{
        "/*PRG #8110*/ SELECT NR.CHAVE_ACESSO REFNFE, TRELM.CODIGO_UF_IBGE(E.UF) CUF, TO_CHAR(NR.DATA_EMISSAO, 'YYMM') AAMM,",
        "       TRELM.SO_NUMERO(E.CNPJ) CNPJ, '01' MOD, NVL(NR.SERIE, ' ') SERIE, TO_CHAR(NR.NUMERO_DOCUMENTO) NNF,",
        "       ' Nota fiscal Nro. ' || TO_CHAR(NR.NUMERO_DOCUMENTO) || ' emitida em: '",
        "       || TO_CHAR(NR.DATA_EMISSAO, 'DD/MM/YYYY') OBSERVACAO, 'C' TIPO, 1 ORDEM",
        "  FROM TRELM_MAT.NOTA_SAIDA NS",
        "  JOIN TRELM_NFE.NOTA_FISCAL NR ON NR.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        "UNION ALL",
        "SELECT NVL(NE.CHAVE_ACESSO_NFE, ' '), TRELM.CODIGO_UF_IBGE(E.UF), TO_CHAR(NE.DATA_EMISSAO, 'YYMM'),",
        "       TRELM.SO_NUMERO(E.CNPJ), '01', NVL(NE.SERIE, ' '), NE.NOTA_ENTRADA,",
        "       ' Nota fiscal Nro. ' || NE.NOTA_ENTRADA || ' emitida em: ' || TO_CHAR(NE.DATA_EMISSAO, 'DD/MM/YYYY'),",
        "       'D', 2",
        "  FROM TRELM_PEC.ACERTO A",
        "  JOIN TRELM_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO AND AN.TIPO_NOTA IN ('F', 'P')",
        "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        " WHERE A.SEQ_NOTA_SAIDA_DEVOLUCAO = :SEQUENCIAL_NOTA",
        " ORDER BY 10, 7",
    };
}

// :TPNF switches the parts on, and :SEQUENCIAL_NOTA changes meaning with it: an outgoing note for
// "F", "A" and "DE", an incoming one for "FE" and "DS", so the two must be bound as a matching
// pair. The HAVING in the first part is essential, because a SUM without GROUP BY returns one row
// even when nothing matches and would add a remark with no amount. There a base of 1000, reduction
// 10 and rate 12 give (1000 - 100) x 12% = 108, rounded per item before summing. The plain UNION
// over the three item tables lists a product once however often it was sold.
QStringList SqlNFTextoInfCpl()
{
    // The complementary remarks of a note, in five parts: the ICMS not charged to a public body
    // ("F"); one line per distinct taxed row of ICMS, PIS or COFINS of categories that do not tax
    // the freight and are not casings ("F", "A"); the remarks of the ICMS group rows of the note's
    // products for its category and the addressee's region ("F", "A", "DE"); those of the cattle
    // settings' group for the return operation of the rancher's state ("FE"); and those of the
    // outgoing invoices a customer gives back ("DS").
    return QStringList{
        "/*PRG #8110*/ SELECT X.OBSERVACAO FROM (",
        "SELECT 1 PARTE, 'VALOR DO ICMS DESCONTADO R$ '",
        "       || " BRASIL("SUM(ROUND((B.BASE - ROUND(B.BASE * B.RED / 100, 2)) * B.AL / 100, 2))") " OBSERVACAO",
        "  FROM (SELECT ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE ELSE NVL(I.PESO, I.QUANTIDADE) END",
        "                     * NVL(I.VALOR_UNITARIO, 0) * (1 - NVL(I.DESCONTO, 0) / 100), 2) BASE,",
        "               NVL(I.ALIQUOTA_REDUCAO, 0) RED, NVL(I.ALIQUOTA_ICMS, 0) AL",
        "          FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) B",
        " WHERE :TPNF = 'F'",
        "   AND EXISTS (SELECT 1 FROM TRELM_MAT.NOTA_SAIDA NS",
        "                 LEFT JOIN TRELM_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        "                 JOIN TRELM_VEN.CATEGORIA_PEDIDO CP",
        "                   ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, PE.SEQUENCIAL_CATEGORIA_PEDIDO)",
        "                WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NVL(CP.VENDA_ORGAO_PUBLICO, 0) = 1)",
        "HAVING COUNT(*) > 0",
        "UNION ALL",
        "SELECT DISTINCT 2, 'Nat. Op.: ' || T.CODIGO_NATUREZA_OPERACAO || ' Base Calc. Prod.: '",
        "       || " BRASIL("T.BASE_CALCULO") " || ' Valor '",
        "       || DECODE(T.CODIGO_TIPO_IMPOSTO, 1, 'ICMS', 3, 'PIS', 4, 'COFINS') || ' Prod.: '",
        "       || " BRASIL("T.IMPOSTO_DEBITADO") " || ' Aliq.: ' || " BRASIL("T.ALIQUOTA") " || ' '",
        "       || SUBSTR(NVL(T.OBSERVACOES, ''), 1, 20) || '; '",
        "  FROM TRELM_FIS.TRIBUTACAO_SAIDA T",
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND :TPNF IN ('F', 'A')",
        "   AND T.CODIGO_TIPO_IMPOSTO IN (1, 3, 4) AND T.CODIGO_TIPO_TRIBUTACAO = 1",
        "   AND NVL(CP.CALCULA_ICMS_SOBRE_FRETE, 0) = 0 AND NVL(CP.CATEGORIA_SEROSA, 0) = 0",
        "UNION ALL",
        "SELECT DISTINCT 3, TRIM(IG.OBSERVACAO)",
        "  FROM TRELM_MAT.NOTA_SAIDA NS",
        "  LEFT JOIN TRELM_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR",
        "  JOIN TRELM_MAT.ESTADO ES ON ES.UF = CASE WHEN :TPNF = 'DE' THEN FO.UF ELSE NVL(C.UF, FO.UF) END",
        "  JOIN (SELECT I.SEQUENCIAL_PRODUTO FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I",
        "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        "        UNION",
        "        SELECT PR.SEQUENCIAL_PRODUTO FROM TRELM_MAT.ITEM_NOTA_SERVICO I",
        "          JOIN TRELM_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
        "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        "        UNION",
        "        SELECT PR.SEQUENCIAL_PRODUTO FROM TRELM_MAT.ITEM_NOTA_DEVOLUCAO I",
        "          JOIN TRELM_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) IT ON 1 = 1",
        "  JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
        "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS",
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, PE.SEQUENCIAL_CATEGORIA_PEDIDO)",
        "   AND IG.DESTINO = TO_CHAR(ES.CODIGO_REGIAO_UF)",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND :TPNF IN ('F', 'A', 'DE')",
        "   AND TRIM(IG.OBSERVACAO) IS NOT NULL",
        "UNION ALL",
        "SELECT DISTINCT 4, TRIM(IG.OBSERVACAO) || '; '",
        "  FROM TRELM_MAT.NOTA_ENTRADA NE",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  JOIN TRELM_PEC.PARAMETROS PP ON PP.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
        "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PP.SEQUENCIAL_GRUPO_ICMS",
        "   AND IG.CODIGO_NATUREZA_OPERACAO = CASE WHEN NVL(PR.UF, FO.UF) = E.UF THEN PP.NATUREZA_DEV_DENTRO_ESTADO",
        "                                          ELSE PP.NATUREZA_DEV_FORA_ESTADO END",
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND :TPNF = 'FE' AND TRIM(IG.OBSERVACAO) IS NOT NULL",
        "UNION ALL",
        "SELECT DISTINCT 5, TRIM(IG.OBSERVACAO)",
        "  FROM TRELM_VEN.DEVOLUCAO_CLIENTE DC",
        "  JOIN TRELM_VEN.DEVOLUCAO_CLIENTE_ITEM DI ON DI.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DI.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN TRELM_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  JOIN TRELM_MAT.ESTADO ES ON ES.UF = C.UF",
        "  JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO",
        "  JOIN TRELM_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS",
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, PE.SEQUENCIAL_CATEGORIA_PEDIDO)",
        "   AND IG.DESTINO = TO_CHAR(ES.CODIGO_REGIAO_UF)",
        " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND :TPNF = 'DS' AND TRIM(IG.OBSERVACAO) IS NOT NULL",
        ") X ORDER BY X.PARTE, X.OBSERVACAO",
    };
}

// Each row is one installment, and the SUM() OVER () columns repeat the totals of the whole set on
// it. Two titles of 500 with a 2% discount and index 1 give VORIG 1000, VDESC 20 and VLIQ 980 on
// both rows, with VDUP 500 each. Titles are picked with IN rather than a join, so one with several
// relationship rows is not summed twice. A relationship by order counts only when it names no
// note, which keeps out titles tied to another note of the same order. NOT EXISTS keeps titles
// without a representative. The discount is rounded once, after summing, so VLIQ equals VORIG less
// VDESC.
QStringList SqlNFTextoTitulo()
{
    // The receivables of the note or of its order, without those of a dealer (a representative
    // whose commission type is of composition "R"). The discount is each title's own rate on its
    // value, so a rate repeated on every installment is counted once over the whole.
    return QStringList{
        "/*PRG #8110*/ SELECT :NFAT NFAT, " DINHEIRO("SUM(T.VALOR_ORIGINAL) OVER ()") " VORIG,",
        "       CASE WHEN ROUND(SUM(T.VALOR_DESCONTO) OVER (), 2) = 0 THEN ' '",
        "            ELSE " DINHEIRO("ROUND(SUM(T.VALOR_DESCONTO) OVER (), 2)") " END VDESC,",
        "       " DINHEIRO("SUM(T.VALOR_ORIGINAL) OVER () - ROUND(SUM(T.VALOR_DESCONTO) OVER (), 2)") " VLIQ,",
        "       T.NUMERO_TITULO NDUP, TO_CHAR(T.VENCIMENTO, 'YYYY-MM-DD') DVENC, " DINHEIRO("T.VALOR") " VDUP",
        "  FROM (SELECT R.NUMERO_TITULO, R.VALOR,",
        "               R.VALOR * NVL(TRELM_FIN.VALOR_INDICE(NVL(R.CODIGO_INDICE, 1), R.DATA_EMISSAO), 1) VALOR_ORIGINAL,",
        "               R.VALOR * NVL(TRELM_FIN.VALOR_INDICE(NVL(R.CODIGO_INDICE, 1), R.DATA_EMISSAO), 1)",
        "                 * NVL(R.DESCONTO, 0) / 100 VALOR_DESCONTO,",
        "               CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN NVL(R.DATA_VENCIMENTO_ORIGINAL, R.DATA_VENCIMENTO)",
        "                    ELSE R.DATA_VENCIMENTO END VENCIMENTO",
        "          FROM TRELM_FIN.TITULO_RECEBER R",
        "          LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = R.ID_ESPECIE_COBRANCA",
        "         WHERE R.SEQUENCIAL_TITULO_RECEBER IN (",
        "                 SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
        "                   JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        "                  WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        "                     OR (RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND RT.SEQUENCIAL_NOTA_SAIDA IS NULL))",
        "           AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.REPRESENTANTE RP",
        "                             JOIN TRELM_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO",
        "                            WHERE RP.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND TC.COMPOSICAO = 'R')) T",
        " ORDER BY T.VENCIMENTO, T.NUMERO_TITULO",
    };
}

// The tax rows are tested with EXISTS, since joining them would repeat the note once per row. A
// missing environment setting counts as 2, so such a company's notes pass the fiscal-validity
// filter. A foreign customer (TIPO_PESSOA 'E') gets town 9999999, state EX and a blank CNPJDEST,
// but a rural property, when joined, decides the address first. The INFCPL pieces have no ELSE:
// Oracle concatenates null as nothing, so an absent seal or driver drops out with its label.
// Freight of 200 at 12% prints an ICMS of 24. The SUFRAMA remark still appears on the
// registration's last valid day.
QStringList SqlNFTextoFaturamento()
{
    // An outgoing invoice of a loading: the customer, the order's delivery place, the loading's
    // plate, seal and driver. Only invoices with tax rows; in production not those of categories
    // that make documents without fiscal validity.
    return QStringList{
        "/*PRG #8110*/ SELECT NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, NS.CODIGO_EMPRESA, NS.ID_NOTA_FISCAL, C.ID_ENTIDADE,",
        "       NS.SEQUENCIAL_ROMANEIO, PE.SEQUENCIAL_LOCAL_ENTREGA, E.CNPJ CNPJ_EMPRESA, E.SIF, E.RAZAO_SOCIAL RAZAO_EMPRESA,",
    } + identificacaoSaida("NVL(TO_CHAR(CPG.TIPO_CONDICAO), '0')", "'1'") + QStringList{
        "       C.TIPO_PESSOA TIPO_DEST, NVL(TRIM(C.RAZAO_SOCIAL), ' ') XNOMEDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIP.UF, C.UF), 'J')",
        "            ELSE TRELM.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, 'J') END IEDEST, NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,",
        "       CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END TAG_E02_03,",
        "       CASE WHEN C.TIPO_PESSOA = 'E' THEN ' '",
        "            WHEN C.TIPO_PESSOA = 'J' THEN LPAD(TRELM.SO_NUMERO(C.CGC), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(C.CGC), 11, '0') END CNPJDEST,",
        // A farming company delivers to the rural property the invoice names (PR is joined only then).
        "       NVL(TRIM(CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.ENDERECO, CEPP.LOGRADOURO) ELSE C.ENDERECO END),",
        "           ' ') XLGRDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(TRIM(C.NUMERO), 'SN') END NRODEST, ' ' XCPLDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'Sem bairro' ELSE NVL(TRIM(C.BAIRRO), ' ') END XBAIRRODEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(CIP.CODIGO_MUNICIPIO_IBGE, ' ')",
        "            WHEN C.TIPO_PESSOA = 'E' THEN '9999999' ELSE NVL(CID.CODIGO_MUNICIPIO_IBGE, ' ') END CMUNDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(INITCAP(CIP.DESCRICAO), ' ')",
        "            WHEN C.TIPO_PESSOA = 'E' THEN 'Exterior' ELSE NVL(INITCAP(NVL(CID.DESCRICAO, C.CIDADE)), ' ') END XMUNDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(CIP.UF, ' ')",
        "            WHEN C.TIPO_PESSOA = 'E' THEN 'EX' ELSE NVL(C.UF, ' ') END UFDEST,",
        "       NVL(TRANSLATE(CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.CEP ELSE C.CEP END, 'X-', 'X'), ' ') CEPDEST,",
        "       CASE WHEN C.TIPO_PESSOA = 'E' AND PR.ID_PROPRIEDADE_RURAL IS NULL THEN NVL(PA.CODIGO_BACEN, ' ')",
        "            ELSE '1058' END CPAISDEST,",
        "       CASE WHEN C.TIPO_PESSOA = 'E' AND PR.ID_PROPRIEDADE_RURAL IS NULL THEN NVL(UPPER(TRIM(PA.DESCRICAO)), ' ')",
        "            ELSE 'BRASIL' END XPAISDEST,",
        // The property's phone when it is the addressee, else the customer's.
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN " FONE("PR.TELEFONE")
        "            ELSE " FONE("TRELM_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(C.ID_ENTIDADE)") " END FONEDEST,",
        "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN ' '",
        "            WHEN C.TIPO_PESSOA = 'J' THEN LPAD(TRELM.SO_NUMERO(C.CGC), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(C.CGC), 11, '0') END CNPJENTR,",
        "       NVL(TRIM(LE.ENDERECO), ' ') XLGRENTR, NVL(TRIM(LE.NUMERO), 'SN') NROENTR, ' ' XCPLENTR,",
        // The place's own town (by the town's code) comes before the town of its postal code (by
        // the town's id); each is the whole town, never a mix of the two.
        "       NVL(TRIM(LE.BAIRRO), ' ') XBAIRROENTR,",
        "       NVL(CASE WHEN CILP.ID_CIDADE IS NOT NULL THEN CILP.CODIGO_MUNICIPIO_IBGE ELSE CILC.CODIGO_MUNICIPIO_IBGE END,",
        "           ' ') CMUNENTR,",
        "       NVL(INITCAP(NVL(CASE WHEN CILP.ID_CIDADE IS NOT NULL THEN CILP.DESCRICAO ELSE CILC.DESCRICAO END, LE.CIDADE)),",
        "           ' ') XMUNENTR, NVL(LE.UF, ' ') UFENTR,",
    } + totaisFaturamento() + QStringList{
        "       NS.SEQUENCIAL_TRANSPORTADORA, CASE WHEN NS.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
    } + colunasTransportadoraSaida({"C.RAZAO_SOCIAL", "C.TIPO_PESSOA", "C.CGC", "C.INSCRICAO_ESTADUAL", "C.ENDERECO",
                                     "C.NUMERO", "NVL(CID.DESCRICAO, C.CIDADE)", "C.UF"}) + QStringList{
        "       NVL(TRANSLATE(R.PLACA_VEICULO, 'X- .', 'X'), ' ') PLACA, NVL(R.UF_PLACA, ' ') UF_PLACA, ' ' RNTC,",
        "       NVL(TO_CHAR(NS.QUANTIDADE_VOLUMES), ' ') QVOL, NVL(TRIM(NS.ESPECIE_VOLUMES), ' ') ESP,",
        "       NVL(TRIM(NS.MARCA), ' ') MARCA, ' ' NVOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_SAIDA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NS.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END PESOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_SAIDA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NS.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END PESOB,",
        "       NVL(TRIM(R.NUMERO_LACRE), ' ') NLACRE,",
        "       NVL(TRIM(SUBSTR(NS.OBSERVACOES, 1, 255)), ' ') INFADFISCO,",
        "       NVL(TRANSLATE(",
        "           CASE WHEN C.TIPO_PESSOA = 'E' THEN 'País destino: ' || TRIM(PA.DESCRICAO) || '. ' END",
        "           || CASE WHEN NS.SEQUENCIAL_ROMANEIO IS NOT NULL THEN 'Romaneio: ' || NS.SEQUENCIAL_ROMANEIO || '. ' END",
        "           || CASE WHEN PE.NUMERO_PEDIDO IS NOT NULL THEN 'Nro pedido: ' || PE.NUMERO_PEDIDO || '. ' END",
        "           || CASE WHEN PE.ORDEM_CARREGAMENTO IS NOT NULL THEN 'Seq.: ' || PE.ORDEM_CARREGAMENTO || '. ' END",
        "           || CASE WHEN FU.NOME IS NOT NULL THEN 'Motorista: ' || FU.NOME || '. ' END",
        "           || CASE WHEN NVL(NS.FRETE, 0) > 0 AND NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 1",
        "                   THEN 'Valor frete: ' || " BRASIL("NS.FRETE") " || '. ' END",
        "           || CASE WHEN NVL(NS.FRETE, 0) > 0 AND NVL(P.IMPRIME_ICMS_FRETE_NOTA, 0) = 1",
        "                   THEN ' Base Cálculo Frete: ' || " BRASIL("NS.FRETE") " || ' Valor ICMS frete: '",
        "                        || " BRASIL("NS.FRETE * NVL(NS.ALIQUOTA_FRETE, 0) / 100") " || ' Aliq.: '",
        "                        || " BRASIL("NS.ALIQUOTA_FRETE") " || '. ' END",
        "           || CASE WHEN R.NUMERO_LACRE IS NOT NULL THEN 'Nro lacre: ' || R.NUMERO_LACRE || '. ' END",
        "           || CASE WHEN NS.OBSERVACOES_CORPO IS NOT NULL THEN NS.OBSERVACOES_CORPO || '. ' END",
        "           || CASE WHEN NVL(CP.VALIDA_SUFRAMA, 0) = 1 AND TRIM(C.SUFRAMA) IS NOT NULL",
        "                        AND TRUNC(C.DATA_VALIDADE_SUFRAMA) >= TRUNC(NS.DATA_EMISSAO)",
        "                   THEN 'Cadastro SUFRAMA nro: ' || TRIM(C.SUFRAMA) || ' Validade: '",
        "                        || TO_CHAR(C.DATA_VALIDADE_SUFRAMA, 'DD/MM/YYYY') || '. ' END",
        "           || CASE WHEN NVL(P.UTILIZA_SELO_FISCAL, 0) = 1 AND NS.SELO_FISCAL IS NOT NULL",
        "                   THEN 'Esta NF-e acompanha selo fiscal nro. ' || NS.SELO_FISCAL || '. ' END",
        "           || CASE WHEN NS.OBSERVACOES_ADICIONAIS IS NOT NULL THEN NS.OBSERVACOES_ADICIONAIS || '. ' END,",
        "           'X' || CHR(13) || CHR(10), 'X'), ' ') INFCPL,",
        "       TO_CHAR(PE.SEQUENCIAL_CATEGORIA_PEDIDO) CATEGORIA, SUBSTR(NS.ESPECIE, 1, 3) ESPECIE, '0' EMITENTE",
        "  FROM TRELM_MAT.NOTA_SAIDA NS",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  JOIN TRELM_FIN.CEP CEPE ON CEPE.CEP = E.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  LEFT JOIN TRELM_FIS.PAIS PA ON PA.ID_PAIS = C.ID_PAIS",
        "  LEFT JOIN TRELM_FIN.CEP CEPD ON CEPD.CEP = C.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEPD.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR",
        "         ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL AND E.RAMO_ATIVIDADE = 'AGRI'",
        "  LEFT JOIN TRELM_FIN.CEP CEPP ON CEPP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CIP ON CIP.ID_CIDADE = CEPP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO,",
        "                                                                                   PE.SEQUENCIAL_CATEGORIA_PEDIDO)",
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CPG",
        "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(NS.SEQUENCIAL_CONDICAO_PAGAMENTO, PE.SEQUENCIAL_CONDICAO_PAGAMENTO)",
        "  LEFT JOIN TRELM_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA",
        "  LEFT JOIN TRELM_FIN.CEP CEPL ON CEPL.CEP = LE.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CILP ON CILP.CODIGO_CIDADE = LE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_FIN.CIDADE CILC ON CILC.ID_CIDADE = CEPL.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
        "  LEFT JOIN TRELM_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C1.NUMERO FROM TRELM.CLAUSULA_IN C1 WHERE C1.CHAVE = 1)",
        "   AND EXISTS (SELECT 1 FROM TRELM_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)",
        "   AND (NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2 OR NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 1)",
        " ORDER BY NS.NOTA_SAIDA",
    };
}

// Works in three steps: QL settles the quantity, X0 the item's values, and X adds the tax
// situation under the column names that the SELECT list reads. Quantity 10 at 5.00 with 10%
// discount gives VT 45.00; with rate 12 and reduction 20 the CST is 20 and the base 36.00, without
// reduction it is 00 and 45.00, and at rate zero it is 40 with base 0. Lots of 9.8 and 10.1 give
// 19.9 for a weighed item. IPI, PIS and COFINS are constant zeros here. A product without a listed
// price above zero gets no remark, as a comparison with null is never true.
QStringList SqlNFTextoItemFaturamento()
{
    // An item sold below the product's price in the fiscal price list (TABELA_PAUTA) says so.
    return colunasItem(true) + QStringList{
        "  FROM (SELECT I.ID_ITEM_SAIDA_PRODUTO ID, NVL(TO_CHAR(PR.CODIGO_PRODUTO), ' ') CPROD,",
        "               SUBSTR(NVL(PR.DESCRICAO, ' ') || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0)) || ')', 1, 120) XPROD,",
        "               LPAD(NVL(TRANSLATE(CF.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0') NCM,",
        "               NVL(LPAD(TO_CHAR(I.CODIGO_NATUREZA_OPERACAO), 4, '0'), ' ') CFOP,",
        "               NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(PR.CODIGO_UNIDADE_MEDIDA, 'UN')) UCOM,",
        "               QL.Q Q,",
        "               I.VALOR_UNITARIO VU,",
        "               ROUND(QL.Q",
        "                     * NVL(I.VALOR_UNITARIO, 0) * (1 - NVL(I.DESCONTO, 0) / 100), 2) VT,",
        "               '000' ICMS, NVL(I.ALIQUOTA_ICMS, 0) AL_ICMS, NVL(I.ALIQUOTA_REDUCAO, 0) RED_ICMS,",
        "               CASE WHEN NVL(I.VALOR_UNITARIO, 0) < (SELECT MAX(IP.PRECO) FROM TRELM_VEN.ITEM_PRECO IP",
        "                                                       JOIN TRELM.CONFIG_TRELM CT",
        "                                                         ON CT.TABELA_PAUTA = IP.SEQUENCIAL_TABELA_PRECO",
        "                                                      WHERE IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "                                                        AND IP.PRECO > 0)",
        "                    THEN 'Pauta Fiscal: Prod.: ' || PR.CODIGO_PRODUTO || ' Valor Pauta: '",
        "                         || " BRASIL("(SELECT MAX(IP.PRECO) FROM TRELM_VEN.ITEM_PRECO IP JOIN TRELM.CONFIG_TRELM CT"
        "                                       ON CT.TABELA_PAUTA = IP.SEQUENCIAL_TABELA_PRECO"
        "                                      WHERE IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND IP.PRECO > 0)")
        " || '.' END INFADPROD",
        "          FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I",
        "          LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "          LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL",
        // Counted in units, or weighed: the weights of the lots shipped for the item, else its own.
        "          CROSS JOIN LATERAL (SELECT CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE",
        "                                          ELSE NVL((SELECT SUM(L.PESO) FROM TRELM_VEN.ITEM_PEDIDO_LOTE L",
        "                                                     WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO),",
        "                                                   NVL(I.PESO, I.QUANTIDADE)) END Q FROM DUAL) QL",
        "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) X0",
        "  CROSS JOIN LATERAL (SELECT X0.ID, X0.CPROD, X0.XPROD, X0.NCM, X0.CFOP, X0.UCOM, X0.Q, X0.VU, X0.VT, X0.INFADPROD,",
        "                             CASE WHEN X0.AL_ICMS > 0 THEN CASE WHEN X0.RED_ICMS > 0 THEN '20' ELSE '00' END",
        "                                  ELSE '40' END CST,",
        "                             CASE WHEN X0.AL_ICMS > 0 THEN ROUND(X0.VT * (1 - X0.RED_ICMS / 100), 2) ELSE 0 END BC,",
        "                             X0.AL_ICMS AL, X0.RED_ICMS RED, '52' CST_IPI, 0 VIPI, 0 BIPI, 0 AIPI, '07' CST_PIS,",
        "                             0 BPIS, 0 APIS, 0 VPIS,",
        "                             '07' CST_COFINS, 0 BCOF, 0 ACOF, 0 VCOF FROM DUAL) X",
        " ORDER BY X.ID",
    };
}

// A note appears only if it has a return record, since ND is an inner join. PA is joined only when
// PR found nothing: both are looked up with the same ID_PROPRIEDADE_RURAL, and without that
// condition a number present in both tables would mix two properties in the NVL pairs. A
// property's registration is completed with 'P' and the supplier's with 'J', for the state of the
// postal code's town, then the property's, then the supplier's. Payment indicator and purpose are
// quoted constants, so this query needs no CPG or CP. Freight type 'C' gives MODFRETE 0; any other
// value, or none, gives 1.
QStringList SqlNFTextoDevolucaoEntrada()
{
    // An outgoing return of goods to a supplier: the supplier at the invoice's rural property
    // when it names one (the cattle side's property, else the farm-input side's); carrier, freight
    // type, plate, volumes and weights of the return record (ND).
    return QStringList{
        "/*PRG #8110*/ SELECT NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, NS.CODIGO_EMPRESA, NS.ID_NOTA_FISCAL, FO.ID_ENTIDADE,",
    } + identificacaoSaida("'0'", "'1'") + QStringList{
        "       FO.TIPO_PESSOA TIPO_DEST, NVL(TRIM(FO.RAZAO_SOCIAL), ' ') XNOMEDEST,",
        "       CASE WHEN TRIM(PR.INSCRICAO_PRODUTOR) IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(NVL(CID.UF, PR.UF), FO.UF), 'P')",
        "            WHEN TRIM(PA.INSCRICAO_ESTADUAL) IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PA.INSCRICAO_ESTADUAL, NVL(NVL(CID.UF, PA.UF), FO.UF), 'P')",
        "            ELSE TRELM.COMPLETAR_IE(FO.INSCRICAO_ESTADUAL, FO.UF, 'J') END IEDEST,",
        "       ' ' ISUF, CASE WHEN FO.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END TAG_E02_03,",
        "       CASE WHEN FO.TIPO_PESSOA = 'J' THEN LPAD(TRELM.SO_NUMERO(FO.CGC), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(FO.CGC), 11, '0') END CNPJDEST,",
        "       NVL(TRIM(CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PR.ENDERECO, CEPD.LOGRADOURO)",
        "                     WHEN PA.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(PA.ENDERECO, CEPD.LOGRADOURO)",
        "                     ELSE FO.ENDERECO END), ' ') XLGRDEST,",
        "       CASE WHEN NVL(PR.ID_PROPRIEDADE_RURAL, PA.ID_PROPRIEDADE_RURAL) IS NOT NULL THEN 'SN'",
        "            ELSE NVL(TRIM(FO.NUMERO), 'SN') END NRODEST, ' ' XCPLDEST,",
        "       CASE WHEN NVL(PR.ID_PROPRIEDADE_RURAL, PA.ID_PROPRIEDADE_RURAL) IS NOT NULL",
        "            THEN NVL(TRIM(NVL(NVL(PR.BAIRRO, PA.BAIRRO), CEPD.BAIRRO)), 'Sem bairro')",
        "            ELSE NVL(TRIM(FO.BAIRRO), ' ') END XBAIRRODEST,",
        "       NVL(CID.CODIGO_MUNICIPIO_IBGE, ' ') CMUNDEST,",
        "       NVL(INITCAP(NVL(CID.DESCRICAO, NVL(NVL(PR.CIDADE, PA.CIDADE), FO.CIDADE))), ' ') XMUNDEST,",
        "       NVL(NVL(CID.UF, NVL(NVL(PR.UF, PA.UF), FO.UF)), ' ') UFDEST,",
        "       NVL(TRANSLATE(NVL(PR.CEP, PA.CEP), 'X-', 'X'), ' ') CEPDEST, '1058' CPAISDEST, 'BRASIL' XPAISDEST,",
        "       " FONE("FO.FONE") " FONEDEST,",
    } + totaisSaida() + QStringList{
        "       TR.SEQUENCIAL_TRANSPORTADORA, CASE WHEN ND.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
    } + colunasTransportadora() + QStringList{
        "       NVL(TRANSLATE(ND.PLACA, 'X- .', 'X'), ' ') PLACA, NVL(NS.UF_PLACA, ' ') UF_PLACA, ' ' RNTC,",
        "       NVL(TO_CHAR(ND.VOLUMES, 'FM999999999990'), ' ') QVOL, NVL(TRIM(NS.ESPECIE_VOLUMES), ' ') ESP,",
        "       NVL(TRIM(NS.MARCA), ' ') MARCA, ' ' NVOL,",
        "       TO_CHAR(ROUND(NVL(ND.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') PESOL,",
        "       TO_CHAR(ROUND(NVL(ND.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') PESOB,",
        "       NVL(TRIM(SUBSTR(NS.OBSERVACOES, 1, 255)), ' ') INFADFISCO,",
        "       NVL(TRANSLATE(",
        "           CASE WHEN NS.OBSERVACOES_CORPO IS NOT NULL THEN NS.OBSERVACOES_CORPO || '. ' END",
        "           || CASE WHEN NS.OBSERVACOES_ADICIONAIS IS NOT NULL THEN NS.OBSERVACOES_ADICIONAIS || '.' END,",
        "           'X' || CHR(13) || CHR(10), 'X'), ' ') INFCPL,",
        "       TO_CHAR(NS.SEQUENCIAL_CATEGORIA_PEDIDO) CATEGORIA, SUBSTR(NS.ESPECIE, 1, 3) ESPECIE, '0' EMITENTE",
        "  FROM TRELM_MAT.NOTA_SAIDA NS",
        "  JOIN TRELM_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  JOIN TRELM_FIN.CEP CEPE ON CEPE.CEP = E.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_AGR.PROPRIEDADE_RURAL PA",
        "         ON PA.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL AND PR.ID_PROPRIEDADE_RURAL IS NULL",
        "  LEFT JOIN TRELM_FIN.CEP CEPD ON CEPD.CEP = NVL(PR.CEP, PA.CEP)",
        "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEPD.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = ND.CODIGO_TRANSPORTADORA",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C1.NUMERO FROM TRELM.CLAUSULA_IN C1 WHERE C1.CHAVE = 1)",
        " ORDER BY NS.NOTA_SAIDA",
    };
}

// The two item tables number their rows independently, so each branch adds its own offset: cattle
// item 7 becomes 1000000000007 and material item 3 becomes 2000000000003. That keeps the ids
// distinct and puts the cattle first under ORDER BY X.ID, as long as the table ids stay below
// 1000000000000. The CFOP comes from the return's header, so the items of a note share it;
// operation 5202 gives the cattle the code CFOP5202. A quantity of 3 at 12.335 totals 37.01. The
// second SELECT has no aliases and is matched by position, so its 25 columns must stay in step
// with the first.
QStringList SqlNFTextoItemDevolucaoEntrada()
{
    // The cattle given back ("CFOP" + the return's operation as their code), then the materials;
    // typed unit and quantity, total = quantity x unit value.
    return colunasItem() + QStringList{
        "  FROM (SELECT 1000000000000 + D.ID_ITEM_NOTA_DEVOLUCAO ID,",
        "               'CFOP' || LPAD(TRELM.SO_NUMERO(ND.OPERACAO), 4, '0') CPROD,",
        "               NVL(SUBSTR(D.DESCRICAO, 1, 120), ' ') XPROD, '00000000' NCM,",
        "               NVL(LPAD(TRELM.SO_NUMERO(ND.OPERACAO), 4, '0'), ' ') CFOP, NVL(TRIM(D.UNIDADE), 'UN') UCOM,",
        "               D.QUANTIDADE Q, D.VALOR_UNITARIO VU, ROUND(NVL(D.QUANTIDADE, 0) * NVL(D.VALOR_UNITARIO, 0), 2) VT,",
        "               '40' CST, 0 BC, 0 AL, 0 RED, '52' CST_IPI, 0 VIPI, 0 BIPI, 0 AIPI,",
        "               '07' CST_PIS, 0 BPIS, 0 APIS, 0 VPIS, '07' CST_COFINS, 0 BCOF, 0 ACOF, 0 VCOF",
        "          FROM TRELM_PEC.ITEM_NOTA_DEVOLUCAO D",
        "          JOIN TRELM_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA",
        "         WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        "        UNION ALL",
        "        SELECT 2000000000000 + M.ID_ITEM_NOTA_DEVOLUCAO, NVL(TO_CHAR(M.CODIGO_MATERIAL), ' '),",
        "               NVL(SUBSTR(MA.NOME, 1, 120), ' '), LPAD(NVL(TRANSLATE(CF.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0'),",
        "               NVL(LPAD(TRELM.SO_NUMERO(ND.OPERACAO), 4, '0'), ' '),",
        "               NVL(TRIM(M.UNIDADE), NVL(MA.CODIGO_UNIDADE_MEDIDA, 'UN')),",
        "               M.QUANTIDADE, M.VALOR_UNITARIO, ROUND(NVL(M.QUANTIDADE, 0) * NVL(M.VALOR_UNITARIO, 0), 2),",
        "               '40', 0, 0, 0, '52', 0, 0, 0, '07', 0, 0, 0, '07', 0, 0, 0",
        "          FROM TRELM_MAT.ITEM_NOTA_DEVOLUCAO M",
        "          JOIN TRELM_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = M.SEQUENCIAL_NOTA_SAIDA",
        "          LEFT JOIN TRELM_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
        "          LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = MA.ID_CLASSIFICACAO_FISCAL",
        "         WHERE M.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) X",
        " ORDER BY X.ID",
    };
}

// Goes from the return record through its ENTRADA_NOTA_DEVOLUCAO links to the incoming invoices; a
// return without links gives no rows. The state and CNPJ come from the outgoing note's company,
// not from each incoming invoice's. An access key that is null or only spaces ends up as a single
// blank, because Oracle's TRIM turns spaces into null and NVL replaces that. The number is padded
// to 15 characters for sorting, so 9 comes before 10; compared as plain text, 10 would come first.
// There is a single source here, so the result has no ORDEM column, unlike that of
// SqlNFTextoReferenciadasAvulsa.
QStringList SqlNFTextoReferenciadasDevEntrada()
{
    // The incoming invoices the return gives back, as the company's own documents.
    return QStringList{
        "/*PRG #8110*/ SELECT NVL(TRIM(NE.CHAVE_ACESSO_NFE), ' ') REFNFE, TRELM.CODIGO_UF_IBGE(E.UF) CUF,",
        "       TO_CHAR(NE.DATA_EMISSAO, 'YYMM') AAMM, TRELM.SO_NUMERO(E.CNPJ) CNPJ, '01' MOD,",
        "       NVL(NE.SERIE, ' ') SERIE, NE.NOTA_ENTRADA NNF,",
        "       ' Nota fiscal Nro. ' || NE.NOTA_ENTRADA || ' emitida em: ' || TO_CHAR(NE.DATA_EMISSAO, 'DD/MM/YYYY')",
        "         OBSERVACAO, 'D' TIPO",
        "  FROM TRELM_MAT.NOTA_DEVOLUCAO ND",
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA",
        "  JOIN TRELM_MAT.ENTRADA_NOTA_DEVOLUCAO EN ON EN.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO",
        "  JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = EN.SEQUENCIAL_NOTA_ENTRADA",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        " ORDER BY LPAD(NE.NOTA_ENTRADA, 15, '0')",
    };
}

} // namespace trelm::edoc
