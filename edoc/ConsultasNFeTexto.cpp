#include "edoc/ConsultasNFeTexto.h"

#include "platform/db/Session.h"

namespace trelm::edoc {

namespace {

std::vector<LinhaNFe> linhas(const db::Result& r)
{
    std::vector<LinhaNFe> saida;
    saida.reserve(size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaNFe l;
        for (int c = 0; c < r.columnCount(); ++c)
            l.set(r.column(c).name, r.value(i, c).toString());
        saida.push_back(std::move(l));
    }
    return saida;
}

[[noreturn]] void indisponivel(const QString& tpnf)
{
    throw std::runtime_error(QStringLiteral("O arquivo NF-e de notas do tipo \"%1\" ainda não está disponível nesta "
                                            "instalação.")
                                 .arg(tpnf)
                                 .toStdString());
}

// Money as the emitter reads it, and in the Brazilian form of the remarks.
#define DINHEIRO(x) "TO_CHAR(NVL(" x ", 0), 'FM999999999999990.00')"
#define BRASIL(x) "TRANSLATE(TO_CHAR(NVL(" x ", 0), 'FM999,999,999,990.00'), ',.', '.,')"

} // namespace

QStringList SqlNFTextoFaturamentoEntrada()
{
    return {
        "/*PRG #8110*/ SELECT NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, NE.CODIGO_EMPRESA, NE.ID_NOTA_FISCAL,",
        "       EN.ID_ENTIDADE, A.ID_ACERTO, NE.ID_PROPRIEDADE_RURAL, NE.ID_ORDEM_COMPRA_GADO,",
        "       NVL(TRIM(P.VERSAO_XML_NFE), ' ') VERSAO,",
        "       'NFe' || TRELM_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'EG') ID,",
        "       TRELM.CODIGO_UF_IBGE(E.UF) CUF, LPAD(NE.SEQUENCIAL_NOTA_ENTRADA, 9, '0') CNF,",
        "       NVL(SUBSTR((SELECT X.CODIGO || ' ' || NO.NOME",
        "                     FROM (SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) CODIGO FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                            WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) X",
        "                     LEFT JOIN TRELM_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = X.CODIGO),",
        "                   1, 60), ' ') NATOP,",
        // The payment forms' days: all on the issue date a cash sale, later a term one, none other.
        "       CASE WHEN NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = A.ID_ACERTO)",
        "            THEN '2'",
        "            WHEN (SELECT SUM(TRUNC(F.DATA) - TRUNC(NE.DATA_EMISSAO)) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F",
        "                   WHERE F.ID_ACERTO = A.ID_ACERTO) = 0 THEN '0' ELSE '1' END INDPAG,",
        "       '55' MOD, NVL(NULLIF(TRELM.SO_NUMERO(NE.SERIE), ''), '1') SERIE, NE.NOTA_ENTRADA NNF,",
        "       NVL(TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') DEMI, NVL(TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD'), ' ') DSAIENT,",
        "       '0' TPNF, NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUNFG, TO_CHAR(NVL(P.FORMATO_IMPRESSAO_DANFE, 1)) TPIMP,",
        "       '1' TPEMIS, SUBSTR(TRELM_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'EG'), 44, 1) CDV,",
        "       TO_CHAR(NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2)) TPAMB, '1' FINNFE, '3' PROCEMI,",
        "       NVL(TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE), ' ') VERPROC,",
        "       TRIM(E.RAZAO_SOCIAL) XNOME, NVL(TRIM(E.NOME_FANTASIA), ' ') XFANT,",
        "       TRELM.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J') IE, ' ' IEST, ' ' IM, ' ' CNAE,",
        "       LPAD(TRELM.SO_NUMERO(E.CNPJ), 14, '0') CNPJ,",
        "       NVL(TRIM(E.ENDERECO), ' ') XLGR, NVL(TRIM(E.NUMERO), 'SN') NRO, ' ' XCPL, NVL(TRIM(E.BAIRRO), ' ') XBAIRRO,",
        "       NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUN, NVL(INITCAP(CI.DESCRICAO), ' ') XMUN, E.UF UF,",
        "       TRANSLATE(E.CEP, 'X-', 'X') CEP, '1058' CPAIS, 'BRASIL' XPAIS, ' ' FONE,",
        "       NVL(TRIM(EN.NOME), NVL(TRIM(FO.RAZAO_SOCIAL), ' ')) XNOMEDEST,",
        "       CASE WHEN PR.INSCRICAO_PRODUTOR IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIP.UF, EN.UF), 'P')",
        "            ELSE TRELM.COMPLETAR_IE(EN.RG_INSCRICAO, EN.UF, 'J') END IEDEST,",
        "       ' ' ISUF,",
        "       CASE WHEN NVL(TRELM.SO_NUMERO(PC.CNPJ), '') <> '' OR NVL(FO.TIPO_PESSOA, ' ') = 'J' THEN '02' ELSE '03' END",
        "         TAG_E02_03,",
        "       CASE WHEN NVL(TRELM.SO_NUMERO(PC.CNPJ), '') <> '' THEN LPAD(TRELM.SO_NUMERO(PC.CNPJ), 14, '0')",
        "            WHEN NVL(FO.TIPO_PESSOA, ' ') = 'J' THEN LPAD(TRELM.SO_NUMERO(NVL(FO.CGC, EN.CPF_CNPJ)), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(NVL(EN.CPF_CNPJ, FO.CGC)), 11, '0') END CNPJDEST,",
        "       NVL(TRIM(NVL(CEPP.LOGRADOURO, EN.ENDERECO)), ' ') XLGRDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(TRIM(EN.NUMERO), 'SN') END NRODEST,",
        "       ' ' XCPLDEST, NVL(TRIM(CEPP.BAIRRO), 'Sem bairro') XBAIRRODEST,",
        "       NVL(NVL(CIP.CODIGO_MUNICIPIO_IBGE, CIE.CODIGO_MUNICIPIO_IBGE), ' ') CMUNDEST,",
        "       NVL(INITCAP(NVL(CIP.DESCRICAO, EN.CIDADE)), ' ') XMUNDEST, NVL(NVL(CIP.UF, EN.UF), ' ') UFDEST,",
        "       NVL(TRANSLATE(PR.CEP, 'X-', 'X'), ' ') CEPDEST, '1058' CPAISDEST, 'BRASIL' XPAISDEST,",
        "       NVL(TRANSLATE(SUBSTR(LPAD(TRELM.SO_NUMERO(EN.FONE), 11, ' '), 2, 10), 'X ', 'X'), ' ') FONEDEST,",
        "       " DINHEIRO("NE.BASE_ICMS") " VBC_ICMS, " DINHEIRO("NE.VALOR_ICMS") " VICMS,",
        "       '0.00' VBCST_ICMS, '0.00' VST, " DINHEIRO("NE.TOTAL_PRODUTOS") " VPROD,",
        "       " DINHEIRO("NE.FRETE") " VFRETE, ' ' VSEG, " DINHEIRO("NE.DESCONTOS") " VDESC, ' ' VII,",
        "       " DINHEIRO("NE.VALOR_IPI") " VIPI,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_CREDITADO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T"
        "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 3)")
        " VPIS,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_CREDITADO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T"
        "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 4)")
        " VCOFINS,",
        "       " DINHEIRO("NE.DESPESAS_ACESSORIAS") " VOUTRO, " DINHEIRO("NE.VALOR_TOTAL") " VNF,",
        "       NE.SEQUENCIAL_TRANSPORTADORA, CASE WHEN NE.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
        "       NVL(TRIM(TR.RAZAO_SOCIAL), ' ') XNOME_TRANS, ' ' IE_TRANS, NVL(TRIM(TR.CIDADE), ' ') XENDER_TRANS,",
        "       NVL(TR.UF, ' ') UF_TRANS, NVL(INITCAP(TR.CIDADE), ' ') XMUN_TRANS,",
        "       CASE WHEN NVL(TRELM.SO_NUMERO(TR.CGC), '') <> '' THEN 'X04|' || LPAD(TRELM.SO_NUMERO(TR.CGC), 14, '0')",
        "            ELSE 'X05| ' END CPF_CNPJ_TRANS,",
        "       NVL(TRANSLATE(NE.PLACA_VEICULO, 'X- .', 'X'), ' ') PLACA,",
        "       NVL(NE.UF_PLACA, ' ') UF_PLACA, ' ' RNTC,",
        "       TO_CHAR(NVL((SELECT SUM(I.QUANTIDADE_CABECAS) FROM TRELM_PEC.ITEM_ESPECIE_NOTA I",
        "                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0)) QVOL,",
        "       NVL(TRIM(NE.ESPECIE_VOLUMES), ' ') ESP, ' ' MARCA, ' ' NVOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NE.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END PESOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NE.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END PESOB,",
        "       NVL(TRIM(SUBSTR(NE.OBSERVACOES, 1, 255)), ' ') INFADFISCO,",
        "       NVL(CASE WHEN NVL(NE.DESCONTOS, 0) > 0 THEN 'Desconto: ' || " BRASIL("NE.DESCONTOS") " || ' ' END",
        "           || CASE WHEN NVL(NE.ICMS_REC_ORIGEM, 0) > 0",
        "                   THEN 'ICMS rec. na origem: ' || " BRASIL("NE.ICMS_REC_ORIGEM") " || ' ' END",
        "           || CASE WHEN NE.OBSERVACOES_ADICIONAIS IS NOT NULL",
        "                   THEN TRANSLATE(NE.OBSERVACOES_ADICIONAIS, 'X' || CHR(13) || CHR(10), 'X') || '. ' END,",
        "           ' ') INFCPL,",
        "       TO_CHAR(NVL(A.ACERTO_PESSOA_JURIDICA, 0)) EMITENTE",
        "  FROM TRELM_MAT.NOTA_ENTRADA NE",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  JOIN TRELM_FIN.CEP CEPE ON CEPE.CEP = E.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FO.ID_ENTIDADE",
        "  LEFT JOIN TRELM_FIN.CIDADE CIE ON CIE.DESCRICAO = EN.CIDADE AND CIE.UF = EN.UF",
        "  LEFT JOIN TRELM_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = EN.ID_ENTIDADE",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEPP ON CEPP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CIP ON CIP.CODIGO_CIDADE = CEPP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN TRELM_PEC.ACERTO A",
        "         ON A.ID_ACERTO = (SELECT MAX(AN.ID_ACERTO) FROM TRELM_PEC.ACERTO_NOTA_FISCAL AN",
        "                            WHERE AN.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)",
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 1)",
        " ORDER BY LPAD(NE.NOTA_ENTRADA, 15, '0')",
    };
}

QStringList SqlNFTextoItemFaturamentoEntrada()
{
    // Cattle species items, description items, then the ICMS paid at origin as one more item.
    return {
        "/*PRG #8110*/ SELECT TO_CHAR(ROW_NUMBER() OVER (ORDER BY X.PARTE, X.ID)) NITEM, ' ' INFADPROD,",
        "       X.CPROD, ' ' CEAN, X.XPROD, X.NCM, ' ' EX_TIPI, ' ' GENERO, N.CFOP_NOTA CFOP, X.UCOM,",
        "       TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QCOM, TO_CHAR(NVL(X.VU, 0), 'FM999999999990.0000') VUNCOM,",
        "       " DINHEIRO("X.VT") " VPROD, ' ' CEANTRIB, X.UCOM UTRIB,",
        "       TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QTRIB, TO_CHAR(NVL(X.VU, 0), 'FM999999999990.0000') VUNTRIB,",
        "       ' ' VFRETE, ' ' VSEG, ' ' VDESC,",
        "       DECODE(X.CST, '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07', '60', '08',",
        "              '70', '09', '90', '10', '06') TAG_N,",
        "       '0' ORIG, X.CST, '3' MODBC,",
        "       CASE WHEN N.SEM_ICMS = 1 THEN '0.00' ELSE " DINHEIRO("X.BC") " END VBC,",
        "       TO_CHAR(NVL(X.AL, 0), 'FM99990.00') PICMS, " DINHEIRO("X.BC * X.AL / 100") " VICMS,",
        "       CASE WHEN NVL(X.RED, 0) = 0 THEN ' ' ELSE TO_CHAR(X.RED, 'FM99990.00') END PREDBC,",
        "       ' ' MODBCST, ' ' PMVAST, ' ' PREDBCST, ' ' VBCST, ' ' PICMSST, ' ' VICMSST,",
        "       CASE WHEN NVL((SELECT MAX(CT.RECUPERA_IPI) FROM TRELM.CONFIG_TRELM CT), 0) = 1 THEN 'SIM' ELSE 'NAO' END",
        "         CRIA_TAG_O,",
        "       ' ' CLENQ, ' ' CNPJPROD, ' ' CSELO, ' ' QSELO, '999' CENQ,",
        "       CASE WHEN X.CST_IPI IN ('00', '49', '50', '99') THEN '07' ELSE '08' END TAG_O07_O08,",
        "       X.CST_IPI, " DINHEIRO("X.VIPI") " VIPI, " DINHEIRO("X.BIPI") " VBCIPI, TO_CHAR(NVL(X.AIPI, 0), 'FM99990.00') PIPI,",
        "       DECODE(X.CST_PIS, '01', '02', '02', '02', '03', '03', '04', '04', '06', '04', '07', '04', '08', '04',",
        "              '09', '04', '99', '05', '04') TAG_Q,",
        "       X.CST_PIS, " DINHEIRO("X.BPIS") " VBC_PIS, TO_CHAR(NVL(X.APIS, 0), 'FM99990.00') PPIS,",
        "       " DINHEIRO("X.VPIS") " VPIS, TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QBCPROD,",
        "       TO_CHAR(NVL(X.APIS, 0), 'FM999999999990.0000') VALIQPROD,",
        "       DECODE(X.CST_COFINS, '01', '02', '02', '02', '03', '03', '04', '04', '06', '04', '07', '04', '08', '04',",
        "              '09', '04', '99', '05', '04') TAG_S,",
        "       X.CST_COFINS CST_CONFINS, " DINHEIRO("X.BCOF") " VBC_COFINS, TO_CHAR(NVL(X.ACOF, 0), 'FM99990.00') PCOFINS,",
        "       " DINHEIRO("X.VCOF") " VCOFINS, TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QBCPROD_COFINS,",
        "       TO_CHAR(NVL(X.ACOF, 0), 'FM999999999990.0000') VALIQPROD_COFINS",
        "  FROM (SELECT 1 PARTE, I.ID_ITEM_ESPECIE_NOTA ID, NVL(TO_CHAR(I.ID_ESPECIE_GADO), ' ') CPROD,",
        "               NVL(G.DESCRICAO, ' ') XPROD, '01022990' NCM, NVL(I.CODIGO_UNIDADE_MEDIDA, 'CB') UCOM,",
        "               I.QUANTIDADE Q, I.VALOR_UNITARIO VU, I.VALOR_TOTAL VT,",
        "               SUBSTR(LPAD(NVL(I.SITUACAO_TRIBUTARIA_ICMS, '040'), 3, '0'), 2, 2) CST,",
        "               I.BASE_CALCULO_ICMS BC, I.ALIQUOTA_ICMS AL, I.REDUCAO_BASE_ICMS RED,",
        "               NVL(I.SITUACAO_TRIBUTARIA_IPI, '52') CST_IPI, I.VALOR_IPI_NFE VIPI, I.BASE_CALCULO_IPI BIPI,",
        "               I.ALIQUOTA_IPI_NFE AIPI, NVL(I.SITUACAO_TRIBUTARIA_PIS, '07') CST_PIS, I.BASE_CALCULO_PIS BPIS,",
        "               I.ALIQUOTA_PERCENTUAL_PIS APIS, I.VALOR_PIS_NFE VPIS,",
        "               NVL(I.SITUACAO_TRIBUTARIA_COFINS, '07') CST_COFINS, I.BASE_CALCULO_COFINS BCOF,",
        "               I.ALIQUOTA_PERCENTUAL_COFINS ACOF, I.VALOR_COFINS_NFE VCOF",
        "          FROM TRELM_PEC.ITEM_ESPECIE_NOTA I",
        "          LEFT JOIN TRELM_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
        "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
        "        UNION ALL",
        "        SELECT 2, D.ID_ITEM_DESCRICAO_NOTA, NVL(TO_CHAR(D.ID_ESPECIE_GADO), ' '),",
        "               NVL(SUBSTR(NVL(D.DESCRICAO_ITEM, D.DESCRICAO), 1, 120), ' '), '01022990',",
        "               NVL(D.CODIGO_UNIDADE_MEDIDA, 'CB'), NVL(D.QUANTIDADE, D.PESO), D.VALOR_UNITARIO, D.VALOR_TOTAL_ITEM,",
        "               SUBSTR(LPAD(NVL(D.SITUACAO_TRIBUTARIA_ICMS, '040'), 3, '0'), 2, 2), D.VALOR_TOTAL_ITEM,",
        "               D.ALIQUOTA_ICMS, D.REDUCAO_ICMS, NVL(D.SITUACAO_TRIBUTARIA_IPI, '52'), D.VALOR_IPI, NULL,",
        "               D.ALIQUOTA_IPI_NFE, NVL(D.SITUACAO_TRIBUTARIA_PIS, '07'), D.BASE_CALCULO_PIS,",
        "               D.ALIQUOTA_PERCENTUAL_PIS, D.VALOR_PIS_NFE, NVL(D.SITUACAO_TRIBUTARIA_COFINS, '07'),",
        "               D.BASE_CALCULO_COFINS, D.ALIQUOTA_PERCENTUAL_COFINS, D.VALOR_COFINS_NFE",
        "          FROM TRELM_PEC.ITEM_DESCRICAO_NOTA D",
        "         WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
        "        UNION ALL",
        "        SELECT 3, 0, 'CFOP' || NVL(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                           WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)), ''),",
        "               'DESPESAS ACESSORIAS-ADICIONAL DE CUSTO', '00000000', 'UN', 1, A.ICMS_ORIGEM, A.ICMS_ORIGEM,",
        "               '90', A.ICMS_ORIGEM, 0, 0, '52', 0, 0, 0, '07', 0, 0, 0, '07', 0, 0, 0",
        "          FROM TRELM_PEC.ACERTO A",
        "         WHERE A.ID_ACERTO = (SELECT MAX(AN.ID_ACERTO) FROM TRELM_PEC.ACERTO_NOTA_FISCAL AN",
        "                               WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)",
        "           AND NVL(A.ICMS_ORIGEM, 0) > 0) X",
        "  CROSS JOIN (SELECT CASE WHEN NVL(NE.VALOR_ICMS, 0) = 0 THEN 1 ELSE 0 END SEM_ICMS,",
        "                     NVL(LPAD(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                        WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)), 4, '0'),",
        "                         ' ') CFOP_NOTA",
        "                FROM TRELM_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA) N",
        " ORDER BY X.PARTE, X.ID",
    };
}

QStringList SqlNFTextoAvulsa()
{
    // A hand-typed outgoing invoice, the settlement's return invoice among them: the customer,
    // or the rancher (supplier) when the invoice names no customer, at the invoice's rural
    // property when it names one.
    return {
        "/*PRG #8110*/ SELECT NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, NS.CODIGO_EMPRESA, NS.ID_NOTA_FISCAL,",
        "       NVL(C.ID_ENTIDADE, FO.ID_ENTIDADE) ID_ENTIDADE,",
        "       NVL(TRIM(P.VERSAO_XML_NFE), ' ') VERSAO,",
        "       'NFe' || TRELM_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') ID,",
        "       TRELM.CODIGO_UF_IBGE(E.UF) CUF, LPAD(NS.SEQUENCIAL_NOTA_SAIDA, 9, '0') CNF,",
        "       NVL(SUBSTR(TRELM_VEN.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60), ' ') NATOP,",
        "       NVL(TO_CHAR(CPG.TIPO_CONDICAO), '0') INDPAG, '55' MOD,",
        "       NVL(NULLIF(TRELM.SO_NUMERO(TO_CHAR(NS.SERIE)), ''), '1') SERIE, TO_CHAR(NS.NOTA_SAIDA) NNF,",
        "       NVL(TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') DEMI, NVL(TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD'), ' ') DSAIENT,",
        "       '1' TPNF, NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUNFG, TO_CHAR(NVL(P.FORMATO_IMPRESSAO_DANFE, 1)) TPIMP,",
        "       '1' TPEMIS, SUBSTR(TRELM_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S'), 44, 1) CDV,",
        "       TO_CHAR(NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2)) TPAMB,",
        "       CASE WHEN NVL(CP.NOTA_COMPLEMENTO, 0) = 1 THEN '2' ELSE '1' END FINNFE, '3' PROCEMI,",
        "       NVL(TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE), ' ') VERPROC,",
        "       TRIM(E.RAZAO_SOCIAL) XNOME, NVL(TRIM(E.NOME_FANTASIA), ' ') XFANT,",
        "       TRELM.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J') IE, ' ' IEST, ' ' IM, ' ' CNAE,",
        "       LPAD(TRELM.SO_NUMERO(E.CNPJ), 14, '0') CNPJ,",
        "       NVL(TRIM(E.ENDERECO), ' ') XLGR, NVL(TRIM(E.NUMERO), 'SN') NRO, ' ' XCPL, NVL(TRIM(E.BAIRRO), ' ') XBAIRRO,",
        "       NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUN, NVL(INITCAP(CI.DESCRICAO), ' ') XMUN, E.UF UF,",
        "       TRANSLATE(E.CEP, 'X-', 'X') CEP, '1058' CPAIS, 'BRASIL' XPAIS, ' ' FONE,",
        "       NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) TIPO_DEST,",
        "       NVL(TRIM(NVL(C.RAZAO_SOCIAL, NVL(EN.NOME, FO.RAZAO_SOCIAL))), ' ') XNOMEDEST,",
        "       CASE WHEN PR.INSCRICAO_PRODUTOR IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIP.UF, NVL(C.UF, FO.UF)), 'P')",
        "            ELSE TRELM.COMPLETAR_IE(NVL(C.INSCRICAO_ESTADUAL, FO.INSCRICAO_ESTADUAL), NVL(C.UF, FO.UF), 'J') END IEDEST,",
        "       NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,",
        "       CASE WHEN NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) = 'J' THEN '02' ELSE '03' END TAG_E02_03,",
        "       CASE WHEN NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) = 'J'",
        "            THEN LPAD(TRELM.SO_NUMERO(NVL(C.CGC, FO.CGC)), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(NVL(NVL(C.CGC, FO.CGC), EN.CPF_CNPJ)), 11, '0') END CNPJDEST,",
        "       NVL(TRIM(CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(CEPP.LOGRADOURO, PR.DESCRICAO)",
        "                     ELSE NVL(C.ENDERECO, FO.ENDERECO) END), ' ') XLGRDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(TRIM(NVL(C.NUMERO, FO.NUMERO)), 'SN') END",
        "         NRODEST,",
        "       ' ' XCPLDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TRIM(CEPP.BAIRRO), 'Sem bairro')",
        "            ELSE NVL(TRIM(NVL(C.BAIRRO, FO.BAIRRO)), ' ') END XBAIRRODEST,",
        "       NVL(CIP.CODIGO_MUNICIPIO_IBGE, ' ') CMUNDEST,",
        "       NVL(INITCAP(NVL(CIP.DESCRICAO, NVL(C.CIDADE, FO.CIDADE))), ' ') XMUNDEST,",
        "       NVL(NVL(CIP.UF, NVL(C.UF, FO.UF)), ' ') UFDEST,",
        "       NVL(TRANSLATE(NVL(PR.CEP, C.CEP), 'X-', 'X'), ' ') CEPDEST, '1058' CPAISDEST, 'BRASIL' XPAISDEST,",
        "       NVL(TRANSLATE(SUBSTR(LPAD(TRELM.SO_NUMERO(FO.FONE), 11, ' '), 2, 10), 'X ', 'X'), ' ') FONEDEST,",
        "       " DINHEIRO("TRELM_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)") " VBC_ICMS,",
        "       " DINHEIRO("TRELM_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)") " VICMS,",
        "       " DINHEIRO("TRELM_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)") " VBCST_ICMS,",
        "       " DINHEIRO("TRELM_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)") " VST,",
        "       " DINHEIRO("NS.TOTAL_PRODUTOS") " VPROD,",
        "       CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 0 THEN ' ' ELSE " DINHEIRO("NS.FRETE") " END VFRETE,",
        "       ' ' VSEG, " DINHEIRO("NS.DESCONTO_VALOR") " VDESC, ' ' VII, " DINHEIRO("NS.VALOR_IPI") " VIPI,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_DEBITADO) FROM TRELM_FIS.TRIBUTACAO_SAIDA T"
        "                    WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 3)")
        " VPIS,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_DEBITADO) FROM TRELM_FIS.TRIBUTACAO_SAIDA T"
        "                    WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 4)")
        " VCOFINS,",
        "       " DINHEIRO("NS.DESPESAS_ACESSORIAS") " VOUTRO, " DINHEIRO("NS.VALOR_TOTAL") " VNF,",
        "       NS.SEQUENCIAL_TRANSPORTADORA, CASE WHEN NS.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
        // A carrier without a CNPJ: the customer carries on FOB, the company on CIF.
        "       NVL(TRIM(CASE WHEN NVL(TRELM.SO_NUMERO(TR.CGC), '') <> '' THEN TR.RAZAO_SOCIAL",
        "                     WHEN TR.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND NS.TIPO_FRETE = 'C' THEN E.RAZAO_SOCIAL",
        "                     WHEN TR.SEQUENCIAL_TRANSPORTADORA IS NOT NULL THEN NVL(C.RAZAO_SOCIAL, FO.RAZAO_SOCIAL) END),",
        "           ' ') XNOME_TRANS,",
        "       ' ' IE_TRANS, NVL(TRIM(TR.CIDADE), ' ') XENDER_TRANS, NVL(TR.UF, ' ') UF_TRANS,",
        "       NVL(INITCAP(TR.CIDADE), ' ') XMUN_TRANS,",
        "       CASE WHEN NVL(TRELM.SO_NUMERO(TR.CGC), '') <> '' THEN 'X04|' || LPAD(TRELM.SO_NUMERO(TR.CGC), 14, '0')",
        "            WHEN TR.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND NS.TIPO_FRETE = 'C'",
        "            THEN 'X04|' || LPAD(TRELM.SO_NUMERO(E.CNPJ), 14, '0')",
        "            ELSE 'X05| ' END CPF_CNPJ_TRANS,",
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
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(C.ID_ENTIDADE, FO.ID_ENTIDADE)",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEPP ON CEPP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CIP ON CIP.CODIGO_CIDADE = CEPP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C1.NUMERO FROM TRELM.CLAUSULA_IN C1 WHERE C1.CHAVE = 1)",
    };
}

QStringList SqlNFTextoItemAvulsa()
{
    return {
        "/*PRG #8110*/ SELECT TO_CHAR(ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)) NITEM, ' ' INFADPROD,",
        "       NVL(NVL(TO_CHAR(I.CODIGO_PRODUTO), TO_CHAR(I.ID_ESPECIE_GADO)),",
        "           'CFOP' || TO_CHAR(I.CODIGO_NATUREZA_OPERACAO)) CPROD, ' ' CEAN,",
        "       SUBSTR(NVL(I.DESCRICAO, ' ') || ' (' || TO_CHAR(NVL(I.QUANTIDADE, 0)) || ')', 1, 120) XPROD,",
        "       LPAD(NVL(TRANSLATE(I.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0') NCM, ' ' EX_TIPI, ' ' GENERO,",
        "       NVL(LPAD(TO_CHAR(I.CODIGO_NATUREZA_OPERACAO), 4, '0'), ' ') CFOP, NVL(I.CODIGO_UNIDADE_MEDIDA, 'UN') UCOM,",
        "       TO_CHAR(NVL(CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END, 0),",
        "               'FM999999999990.0000') QCOM,",
        "       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM999999999990.0000') VUNCOM,",
        "       " DINHEIRO("NVL(CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END, 0) * I.VALOR_UNITARIO")
        " VPROD,",
        "       ' ' CEANTRIB, NVL(I.CODIGO_UNIDADE_MEDIDA, 'UN') UTRIB,",
        "       TO_CHAR(NVL(CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END, 0),",
        "               'FM999999999990.0000') QTRIB,",
        "       TO_CHAR(NVL(I.VALOR_UNITARIO, 0), 'FM999999999990.0000') VUNTRIB, ' ' VFRETE, ' ' VSEG,",
        "       CASE WHEN NVL(I.DESCONTO_VALOR, 0) = 0 THEN ' ' ELSE " DINHEIRO("I.DESCONTO_VALOR") " END VDESC,",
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
        "       " DINHEIRO("I.VALOR_IPI_NFE") " VIPI, " DINHEIRO("I.BASE_CALCULO_IPI") " VBCIPI,",
        "       TO_CHAR(NVL(I.ALIQUOTA_IPI_NFE, 0), 'FM99990.00') PIPI,",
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
        "  CROSS JOIN LATERAL (SELECT SUBSTR(LPAD(NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_ICMS), '040'), 3, '0'), 2, 2) CST,",
        "                             NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_IPI), '52') CST_IPI,",
        "                             NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_PIS), '07') CST_PIS,",
        "                             NVL(TO_CHAR(I.SITUACAO_TRIBUTARIA_COFINS), '07') CST_COFINS FROM DUAL) X",
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO",
    };
}

QStringList SqlNFTextoReferenciadasAvulsa()
{
    return {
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

QStringList SqlNFTextoInfCplAvulsa()
{
    // One line per distinct taxed row of ICMS, PIS or COFINS of categories that do not tax the
    // freight and are not casings.
    return {
        "/*PRG #8110*/ SELECT DISTINCT 'Nat. Op.: ' || T.CODIGO_NATUREZA_OPERACAO || ' Base Calc. Prod.: '",
        "       || " BRASIL("T.BASE_CALCULO") " || ' Valor '",
        "       || DECODE(T.CODIGO_TIPO_IMPOSTO, 1, 'ICMS', 3, 'PIS', 4, 'COFINS') || ' Prod.: '",
        "       || " BRASIL("T.IMPOSTO_DEBITADO") " || ' Aliq.: ' || " BRASIL("T.ALIQUOTA") " || ' '",
        "       || SUBSTR(NVL(T.OBSERVACOES, ''), 1, 20) || '; ' OBSERVACAO",
        "  FROM TRELM_FIS.TRIBUTACAO_SAIDA T",
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND :TPNF IN ('F', 'A')",
        "   AND T.CODIGO_TIPO_IMPOSTO IN (1, 3, 4) AND T.CODIGO_TIPO_TRIBUTACAO = 1",
        "   AND NVL(CP.CALCULA_ICMS_SOBRE_FRETE, 0) = 0 AND NVL(CP.CATEGORIA_SEROSA, 0) = 0",
    };
}

QStringList SqlNFTextoTitulo()
{
    return {
        "/*PRG #8110*/ SELECT :NFAT NFAT,",
        "       " DINHEIRO("SUM(T.VALOR * NVL(TRELM_FIN.VALOR_INDICE(NVL(T.CODIGO_INDICE, 1), T.DATA_EMISSAO), 1)) OVER ()")
        " VORIG,",
        "       ' ' VDESC,",
        "       " DINHEIRO("SUM(T.VALOR * NVL(TRELM_FIN.VALOR_INDICE(NVL(T.CODIGO_INDICE, 1), T.DATA_EMISSAO), 1)) OVER ()")
        " VLIQ,",
        "       T.NUMERO_TITULO NDUP, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC, " DINHEIRO("T.VALOR") " VDUP",
        "  FROM TRELM_FIN.TITULO_RECEBER T",
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (",
        "         SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R",
        "           JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA",
        "          WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        "             OR (R.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_NOTA_SAIDA IS NULL))",
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO",
    };
}

QStringList SqlRelatorioConferencia()
{
    return {
        "/*PRG #8110*/ SELECT N.ID_NOTA ID_NOTA_FISCAL, N.NOME_EMIT, N.ENDERECO_EMIT || ', ' || N.NUMERO_EMIT || ' - '",
        "       || N.BAIRRO_EMIT ENDERECO_EMIT, N.MUNICIPIO_EMIT || ' - ' || N.UF_EMIT || ' - CEP ' || N.CEP_EMIT MUNICIPIO_EMIT,",
        "       N.NUMERO_DOCUMENTO, N.SERIE, TRELM.FORMATA_CNPJ(N.CNPJ_EMIT) CNPJ_EMIT_F, N.NATUREZA_OPERACAO, N.CHAVE_ACESSO,",
        "       N.NOME_DEST, TRELM.FORMATA_CNPJ(N.DOCUMENTO_DEST) CNPJ_DEST_F,",
        "       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA, LPAD(N.ID_NOTA, 8, '0') NOTA_SAIDA,",
        "       TO_CHAR(TO_DATE(SUBSTR(N.DH_EMISSAO, 1, 10), 'YYYY-MM-DD'), 'DD/MM/YYYY') DATA_EMISSAO,",
        "       TO_CHAR(TO_DATE(SUBSTR(N.DH_SAIDA_ENTRADA, 1, 10), 'YYYY-MM-DD'), 'DD/MM/YYYY') DATA_SAIDA,",
        "       TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,",
        "       DECODE(N.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 2, 'OUTROS') DESCRICAO_FATURAMENTO,",
        "       DECODE(N.MODALIDADE_FRETE, 0, 1, 1, 2) MODALIDADE_FRETES, TRELM.FORMATA_CNPJ(N.DOCUMENTO_TRANSP) CNPJ_TRANSP_F,",
        "       N.BASE_ICMS, N.VALOR_ICMS, N.VPROD, N.VFRETE, N.VNF, N.PESO_BRUTO, N.PESO_LIQUIDO,",
        "       I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE_TRIBUTAVEL, I.QUANTIDADE, I.VALOR_UNITARIO VALOR_UNITARIO_N,",
        "       I.TOTAL_ITEM, I.CST_ICMS",
        "  FROM TRELM_NFE.VW_NFE2 N",
        "  LEFT JOIN TRELM_NFE.VW_ITEM_NFE2 I ON I.ID_NOTA_FISCAL = N.ID_NOTA",
        " WHERE N.ID_NOTA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 2)",
        " ORDER BY N.ID_NOTA, I.NUMERO_ITEM",
    };
}

std::optional<NotaSolicitada> ConsultasNFeTexto::exibicao(const QString& tpnf, double sequencia)
{
    db::Params p;
    p.set(QStringLiteral("SEQ"), sequencia, db::FieldType::Float);
    const bool saida = !tipoEntrada(tpnf);
    const db::Result r = sessao_.execute(
        saida ? QStringLiteral("SELECT LPAD(NS.NOTA_SAIDA, 9, '0'), LPAD(NS.SERIE, 3, '0'),"
                               " NS.CODIGO_CLIENTE || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 40)"
                               " FROM TRELM_MAT.NOTA_SAIDA NS LEFT JOIN TRELM_FIN.CLIENTE C"
                               " ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ")
              : QStringLiteral("SELECT LPAD(NE.NOTA_ENTRADA, 9, '0'), LPAD(NE.SERIE, 3, '0'),"
                               " NVL(TO_CHAR(EN.ID_ENTIDADE), TO_CHAR(NE.CODIGO_FORNECEDOR)) || ' - '"
                               " || SUBSTR(NVL(EN.NOME, F.RAZAO_SOCIAL), 1, 40)"
                               " FROM TRELM_MAT.NOTA_ENTRADA NE"
                               " LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
                               " LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"
                               " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQ"),
        p);
    if (!r.rowCount())
        return std::nullopt;
    return NotaSolicitada{QString::number(qint64(sequencia)), r.value(0, 0).toString(), r.value(0, 1).toString(),
                          r.value(0, 2).toString()};
}

std::vector<LinhaNFe> ConsultasNFeTexto::cabecalhos(const QString& tpnf)
{
    if (tpnf == QLatin1String("FE"))
        return linhas(sessao_.execute(SqlNFTextoFaturamentoEntrada().join('\n')));
    if (tpnf == QLatin1String("A"))
        return linhas(sessao_.execute(SqlNFTextoAvulsa().join('\n')));
    indisponivel(tpnf);
}

std::vector<LinhaNFe> ConsultasNFeTexto::itens(const QString& tpnf, const QString& sequencia)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), sequencia.toDouble(), db::FieldType::Float);
    if (tpnf == QLatin1String("FE"))
        return linhas(sessao_.execute(SqlNFTextoItemFaturamentoEntrada().join('\n'), p));
    if (tpnf == QLatin1String("A"))
        return linhas(sessao_.execute(SqlNFTextoItemAvulsa().join('\n'), p));
    indisponivel(tpnf);
}

std::vector<LinhaNFe> ConsultasNFeTexto::referencias(const QString& tpnf, const QString& sequencia)
{
    if (tpnf != QLatin1String("A"))
        indisponivel(tpnf);
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), sequencia.toDouble(), db::FieldType::Float);
    return linhas(sessao_.execute(SqlNFTextoReferenciadasAvulsa().join('\n'), p));
}

QStringList ConsultasNFeTexto::infCpl(const QString& sequencia, const QString& empresa, const QString& tpnf)
{
    // The per-tax lines of the outgoing kinds; the ICMS groups' remarks are not kept in this
    // installation.
    QStringList saida;
    if (tpnf != QLatin1String("F") && tpnf != QLatin1String("A"))
        return saida;
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), sequencia.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("TPNF"), tpnf, db::FieldType::String);
    const db::Result r = sessao_.execute(SqlNFTextoInfCplAvulsa().join('\n'), p);
    for (int i = 0; i < r.rowCount(); ++i)
        saida << r.value(i, 0).toString();
    return saida;
}

QString ConsultasNFeTexto::totalNFP(const LinhaNFe& cabecalho)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), cabecalho[QStringLiteral("ID_ORDEM_COMPRA_GADO")].toDouble(),
          db::FieldType::Float);
    p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), cabecalho[QStringLiteral("ID_PROPRIEDADE_RURAL")].toDouble(),
          db::FieldType::Float);
    const db::Result r = sessao_.execute(
        QStringLiteral("/*PRG #8110*/ SELECT 'Total NFP.: ' || " BRASIL("SUM(N.VALOR_TOTAL)") " || ';' NFP_VALOR_TOTAL"
                       " FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                       " AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL HAVING COUNT(*) > 0"),
        p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

QStringList ConsultasNFeTexto::npr(const QString& idAcerto)
{
    QStringList saida;
    if (idAcerto.trimmed().isEmpty())
        return saida;
    db::Params p;
    p.set(QStringLiteral("ID_ACERTO"), idAcerto.toDouble(), db::FieldType::Float);
    const db::Result r = sessao_.execute(
        QStringLiteral("/*PRG #8110*/ SELECT ' Vlr.: ' || " BRASIL("F.VALOR") " || ' Venc.: ' || TO_CHAR(F.DATA, 'DD/MM/YYYY')"
                       " || ';' NPR FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = :ID_ACERTO"
                       " ORDER BY F.DATA, F.ID_ACERTO_FORMA_PAGAMENTO"),
        p);
    for (int i = 0; i < r.rowCount(); ++i)
        saida << r.value(i, 0).toString();
    return saida;
}

std::vector<LinhaNFe> ConsultasNFeTexto::titulos(const QString& sequencia, const QString& nfat)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), sequencia.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("NFAT"), nfat, db::FieldType::String);
    return linhas(sessao_.execute(SqlNFTextoTitulo().join('\n'), p));
}

} // namespace trelm::edoc
